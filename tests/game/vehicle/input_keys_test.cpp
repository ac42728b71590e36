// Keyboard play on the shipped game: the key map of the input service, a
// level started from the normally booted hub driven by keys alone, and what
// Escape (the back key) and R do in each state of the game.
#include <cmath>
#include <functional>
#include <initializer_list>

#include "VillageFixture.h"
#include "engine/input/input.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/QuitWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/ControlsWindowCtrl.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/SteeringWheelCtrl.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/presentation.h"
#include "vehicle/InputSystem.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
using K = eng::KeyCode;

// One row of the table: the keys held down together, the gear, and the result Combine should give
// for them. Motor and steer are signed, from -1 to 1.
struct KeyCase {
    const char* name;
    // An initializer_list does not own its elements. That is fine for this table, whose backing
    // arrays live as long as the namespace-scope constant, but a row assembled inside a function
    // and copied out would dangle.
    std::initializer_list<K> held;
    bool reversing;
    float motor, steer;
    bool hand;
};

// Down and S set the hand brake and never give a negative motor; only the gear turns the sign. Up
// with S in reverse therefore yields motor -1 and hand true at once, so braking does not cancel
// the throttle.
const KeyCase kKeyCases[] = {
    {"nothing", {}, false, 0, 0, false},
    {"up arrow", {K::UpArrow}, false, 1, 0, false},
    {"W", {K::W}, false, 1, 0, false},
    {"right arrow", {K::RightArrow}, false, 0, 1, false},
    {"D", {K::D}, false, 0, 1, false},
    {"left arrow", {K::LeftArrow}, false, 0, -1, false},
    {"A", {K::A}, false, 0, -1, false},
    {"space", {K::Space}, false, 0, 0, true},
    {"down arrow brakes", {K::DownArrow}, false, 0, 0, true},
    {"S brakes", {K::S}, false, 0, 0, true},
    {"W and A together", {K::W, K::A}, false, 1, -1, false},
    {"both steering keys: right wins", {K::A, K::D}, false, 0, 1, false},
    {"reverse gear with W", {K::W}, true, -1, 0, false},
    {"reverse gear with up arrow and brake", {K::UpArrow, K::S}, true, -1, 0, true},
    {"R and Escape do not drive", {K::R, K::Escape}, false, 0, 0, false},
};

// Calls ReadKeys and Combine directly, with no level loaded and no vehicle, so a failure here
// points at the key map itself. As a plain TEST it has to start and shut down the engine on its
// own.
TEST(InputKeys, ArrowsAndWasdDriveSpaceAndDownBrake) {
    eng::Engine::Init({});
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // The rows never release their keys, so each one starts by dropping the previous row's.
        // Otherwise the W of the third row would still be down for the right arrow row and give
        // motor 1 instead of 0.
        eng::Input::Reset();
        for (K k : c.held) eng::Input::InjectKey(k, true);
        eng::Engine::Step();
        InputSystem::Result r = InputSystem::Combine(InputSystem::ReadKeys(), c.reversing);
        EXPECT_FLOAT_EQ(r.motor, c.motor);
        EXPECT_FLOAT_EQ(r.steer, c.steer);
        EXPECT_EQ(r.hand, c.hand);
    }
    // Leaves no key held for whichever test runs next in this process.
    eng::Input::Reset();
    eng::Engine::Shutdown();
}

// Presses and releases a key over two frames, as a player's tap does.
void Tap(K key) {
    // Down and up go into separate frames. Without the step between them, code that polls the keys
    // once per frame could see only the released state.
    eng::Input::InjectKey(key, true);
    eng::Engine::Step();
    eng::Input::InjectKey(key, false);
    eng::Engine::Step();
}

// A null window counts as not open, so windows that were never created can be checked too. One
// that is still playing its closing also counts as not open, although it is active.
bool Open(const ClosableWindowCtrl* w) { return w && w->IsActive() && !w->IsClosing(); }
bool PauseOpen() { return Open(PauseWindowCtrl::instance.Get()); }
bool QuitOpen() { return Open(QuitWindowCtrl::instance.Get()); }
bool HudOpen() { return Open(GameOverlayWindowCtrl::instance.Get()); }
} // namespace

// Level start and key holding for the tests below. The helpers are public because the BackCase
// functions are not members and reach StartLevel through a reference to the fixture.
class KeyboardPlay : public VillageTest {
public:
    // Starts a level the way the hub's level list does and waits until the
    // stage has handed the vehicle to the player.
    void StartLevel(int level) {
        DefaultButtonCtrl::EnableAllButtons();
        // A failed assertion in this helper returns from the helper only. A caller that goes on to
        // use the level has to look at HasFatalFailure itself.
        ASSERT_TRUE(SC()->LoadCampaign(level));
        // At most 960 frames, so a level that never hands over control ends in the assertion below
        // and does not hang the run.
        for (int i = 0; i < 64 * 15; ++i) {
            GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
            // Both conditions are needed: the HUD controls must be showing, and the vehicle must
            // no longer be held by its isFinishedEnded flag.
            if (hud && hud->Container && hud->Container->activeSelf() && !SC()->currentVehicle->isFinishedEnded) break;
            eng::Engine::Step();
        }
        // The loop also ends by running out of frames, so the HUD is looked up and tested again
        // before the level counts as started.
        GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
        ASSERT_TRUE(hud && hud->Container && hud->Container->activeSelf()) << "control never reached the player";
        ASSERT_TRUE(SC()->missionStarted);
    }
    static VehicleItemBaseCtrl* Vehicle() { return SC()->currentVehicle.Get(); }
    static void Hold(std::initializer_list<K> keys, float seconds) {
        for (K k : keys) eng::Input::InjectKey(k, true);
        StepSeconds(seconds);
        for (K k : keys) eng::Input::InjectKey(k, false);
        // One more frame lets the input readers notice the release. The check that motorInput is
        // back at 0 right after Hold depends on it.
        eng::Engine::Step();
    }
};

TEST_F(KeyboardPlay, ALevelFromTheNormalBootIsDrivenByKeysAlone) {
    // The boot itself carries what driving needs; no autoplay helper ran.
    ASSERT_TRUE(InputSystem::instance);
    ASSERT_TRUE(CameraSmoothFollow::instance);
    ASSERT_TRUE(SC()->CameraStartingTarget);
    StartLevel(2);
    VehicleItemBaseCtrl* v = Vehicle();
    ASSERT_TRUE(v);
    const glm::vec3 start = v->transform()->position();
    const glm::vec3 forward = v->transform()->forward();
    Hold({K::W}, 1.5f);
    // Projecting the displacement on the heading taken before the drive gives a signed distance: a
    // move of (0, 0, 3) with heading (0, 0, 1) gives 3, while rolling backwards gives a negative
    // number and fails.
    const glm::vec3 moved = v->transform()->position() - start;
    EXPECT_GT(glm::dot(moved, forward), 1.0f) << "W drives forward";
    EXPECT_FLOAT_EQ(InputSystem::instance->motorInput, 0.0f) << "released";

    const float yaw = v->transform()->eulerAngles().y;
    Hold({K::UpArrow, K::D}, 1.0f);
    // The remainder brings the difference into -180 to 180, so crossing north does no harm: from
    // 350 to 10 degrees the raw difference is -340 and the result 20.
    float turned = std::remainder(v->transform()->eulerAngles().y - yaw, 360.0f);
    EXPECT_GT(turned, 2.0f) << "right turns clockwise seen from above";

    Hold({K::Space}, 2.0f);
    // Pressed by hand and not through Hold, because Hold releases its keys before it returns and
    // the brake has to be read while the key is down.
    eng::Input::InjectKey(K::Space, true);
    eng::Engine::Step();
    EXPECT_TRUE(InputSystem::instance->handBrake);
    eng::Input::InjectKey(K::Space, false);
}

// What Escape does in each state of the game.
struct BackCase {
    // Becomes the last part of the generated test name, so it must be unique and made of letters,
    // digits and underscores only.
    const char* name;
    // Brings the game into the state under test. It gets the fixture so that it can start a level;
    // expect needs none, as it reads window instances and static accessors.
    std::function<void(KeyboardPlay&)> setUp;
    std::function<void()> expect;
};

class BackKey : public KeyboardPlay, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, EscapeIsBack) {
    GetParam().setUp(*this);
    // An assertion that fails inside setUp ends just that function. Without this check Escape
    // would be tapped in the wrong state and bury the real failure under later ones.
    if (HasFatalFailure()) return;
    Tap(K::Escape);
    // Time passes before the check, so a window that opens or closes a little after the key press
    // is still judged correctly.
    StepSeconds(0.6f);
    GetParam().expect();
}

INSTANTIATE_TEST_SUITE_P(
    States, BackKey,
    testing::Values(
        BackCase{"HubAsksToQuit", [](KeyboardPlay&) {}, [] { EXPECT_TRUE(QuitOpen()); }},
        BackCase{"WindowOverTheHubCloses",
                 [](KeyboardPlay&) {
                     UIController::instance->ShowSettingsWindow();
                     VillageTest::StepSeconds(0.6f);
                 },
                 [] {
                     EXPECT_FALSE(Open(SettingsWindowCtrl::instance.Get()));
                     EXPECT_FALSE(QuitOpen()) << "only the top window goes";
                     EXPECT_TRUE(VillageTest::V()->IsActive());
                 }},
        BackCase{"LevelPauses", [](KeyboardPlay& t) { t.StartLevel(2); },
                 [] {
                     EXPECT_TRUE(PauseOpen());
                     EXPECT_TRUE(VillageTest::SC()->isPaused);
                     EXPECT_TRUE(VillageTest::SC()->missionStarted) << "the level still runs under the pause";
                     EXPECT_FALSE(QuitOpen());
                 }},
        BackCase{"PauseResumes",
                 [](KeyboardPlay& t) {
                     t.StartLevel(2);
                     if (t.HasFatalFailure()) return;
                     // This first Escape only brings up the pause. The one under test is the
                     // second, tapped by the test body, and the assertion below makes sure the two
                     // are not confused.
                     Tap(K::Escape);
                     VillageTest::StepSeconds(0.6f);
                     ASSERT_TRUE(PauseOpen());
                 },
                 [] {
                     EXPECT_FALSE(PauseOpen());
                     EXPECT_FALSE(VillageTest::SC()->isPaused);
                     EXPECT_TRUE(HudOpen()) << "back in the level";
                     EXPECT_TRUE(VillageTest::SC()->missionStarted);
                 }},
        BackCase{"ControlsWindowReturnsToThePause",
                 [](KeyboardPlay& t) {
                     t.StartLevel(2);
                     if (t.HasFatalFailure()) return;
                     Tap(K::Escape);
                     VillageTest::StepSeconds(0.6f);
                     ASSERT_TRUE(PauseOpen());
                     PauseWindowCtrl::instance->OnClickControlsButton();
                     VillageTest::StepSeconds(0.6f);
                     ASSERT_TRUE(Open(ControlsWindowCtrl::instance.Get()));
                 },
                 [] {
                     // Escape must undo one step and no more: the controls window goes, the pause
                     // window is there again and the level stays paused. A jump straight back to
                     // driving would fail the next two checks.
                     EXPECT_FALSE(Open(ControlsWindowCtrl::instance.Get()));
                     EXPECT_TRUE(PauseOpen());
                     EXPECT_TRUE(VillageTest::SC()->isPaused);
                 }}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The rows share one started level, so their order matters: the two environments in which R does
// nothing come first, and the one that ends the level comes last.
TEST_F(KeyboardPlay, RLosesTheLevelOnlyInDevelopment) {
    const struct {
        Data::ENVIRONMENT env;
        bool defeats;
    } cases[] = {{Data::ENVIRONMENT::PRODUCTION, false},
                 {Data::ENVIRONMENT::STAGING, false},
                 {Data::ENVIRONMENT::DEVELOPMENT, true}};
    StartLevel(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(__Config::EnvironmentName(c.env));
        // Switched while the level is running, so the expected results hold only if the
        // environment is looked up when R is pressed and not remembered from the start.
        __Config::env = c.env;
        Tap(K::R);
        StepSeconds(0.2f);
        EXPECT_EQ(!SC()->missionStarted, c.defeats);
        EXPECT_EQ(Open(RestorePositionWindowCtrl::instance.Get()), c.defeats);
    }
}

namespace {
// Screen centre of a UI object (screen-space canvas: world corners are pixels).
glm::vec2 ScreenCentre(eng::GameObject* go) {
    // A null object and one without a RectTransform both give (-1, -1), which callers catch by
    // asserting that x is not negative.
    auto* rt = go ? go->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return {-1, -1};
    auto c = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 120) give (200, 80).
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}
} // namespace

TEST_F(KeyboardPlay, TheMouseHoldsThePedalsAndTurnsTheWheel) {
    // As the app runs: a 1280 x 720 screen, the renderer (UI layout) and the
    // UI event system that turns the mouse into pointer presses.
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    // Set up before the level starts, so that the HUD is laid out by the time its corners are read
    // as pixel positions.
    eng::InstallPresentation();
    StartLevel(2);
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    DrivingControlsCtrl* controls = DrivingControlsCtrl::instance.Get();
    ASSERT_TRUE(hud && controls);
    const struct {
        const char* name;
        eng::GameObject* panel;
        // A pointer to member, so one loop can read a different flag of the same controls object
        // for each pedal.
        bool DrivingControlsCtrl::*flag;
    } pedals[] = {{"GO pedal", hud->ThrottlePanel.Get(), &DrivingControlsCtrl::throttle},
                  {"brake pedal", hud->BrakePanel.Get(), &DrivingControlsCtrl::brake}};
    for (const auto& p : pedals) {
        SCOPED_TRACE(p.name);
        const glm::vec2 at = ScreenCentre(p.panel);
        ASSERT_GE(at.x, 0.0f);
        eng::Input::InjectMouseMove(at);
        eng::Input::InjectMouseButton(0, true, at);
        // Half a second of holding: a flag that was set for the first frame only would fail the
        // check.
        StepSeconds(0.5f);
        EXPECT_TRUE(controls->*p.flag) << "held while the button is down";
        eng::Input::InjectMouseButton(0, false, at);
        StepSeconds(0.1f);
        EXPECT_FALSE(controls->*p.flag) << "let go with the button";
    }

    // The steering wheel (the default control type): drag over its top to the right.
    ASSERT_EQ(controls->currentControlsType(), Data::ControlsType::STEER);
    // A missing wheel is passed on as null; ScreenCentre turns it into the negative marker and the
    // assertion stops the test.
    eng::GameObject* wheel = controls->SteeringWheel ? controls->SteeringWheel->gameObject() : nullptr;
    const glm::vec2 centre = ScreenCentre(wheel);
    ASSERT_GE(centre.x, 0.0f);
    const glm::vec2 top = centre + glm::vec2(0, 60);
    eng::Input::InjectMouseMove(top);
    eng::Input::InjectMouseButton(0, true, top);
    eng::Engine::Step();
    for (int i = 1; i <= 10; ++i) {
        // Sine and cosine are swapped against the usual circle, so the angle runs clockwise from
        // the top: step 5 is 45 degrees at about (42, 42) from the centre, and step 10 is 90
        // degrees at (60, 0), the right side.
        const float a = glm::radians(9.0f * float(i));
        eng::Input::InjectMouseMove(centre + 60.0f * glm::vec2(std::sin(a), std::cos(a)));
        eng::Engine::Step();
    }
    EXPECT_GT(controls->GetSteerInput(), 0.2f) << "dragged clockwise: steers right";
    // No key is down here, so this value can only have come from the wheel, which shows that its
    // angle reaches the driving input.
    EXPECT_GT(InputSystem::instance->steerInput, 0.2f);
    eng::Input::InjectMouseButton(0, false, centre);
    StepSeconds(2.0f);
    EXPECT_NEAR(controls->GetSteerInput(), 0.0f, 0.05f) << "the wheel springs back when let go";

    // A plain button: a click on the HUD's pause button.
    const glm::vec2 pause = ScreenCentre(hud->PauseButton.Get());
    eng::Input::InjectMouseMove(pause);
    eng::Input::InjectMouseButton(0, true, pause);
    // The press gets a frame of its own before the release, for the same reason as in Tap.
    eng::Engine::Step();
    eng::Input::InjectMouseButton(0, false, pause);
    StepSeconds(0.6f);
    EXPECT_TRUE(PauseOpen());
}
