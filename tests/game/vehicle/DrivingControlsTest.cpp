// The HUD's steering controls and the controls window: the stored control
// type (and what a damaged value reads as), panels, the change-button cycle,
// the BUTTON ramp through the frame loop, the slider, and the window's toggles.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/LocalStore.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "vehicle/ControlsWindowCtrl.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/SteeringWheelCtrl.h"

namespace {
using CT = Data::ControlsType;

// Builds the HUD by hand with one panel for each control type, and opens preferences in a folder
// of its own, since the chosen type is read from and written to storage.
struct ControlsFixture : testing::Test {
    std::filesystem::path dir;
    DrivingControlsCtrl* hud = nullptr;
    eng::GameObject *slidePanel = nullptr, *steerPanel = nullptr, *buttonPanel = nullptr, *interior = nullptr;
    eng::Slider* slider = nullptr;
    SteeringWheelCtrl* wheel = nullptr;

    void SetUp() override {
        // The test's name is part of the path, so tests do not read each other's stored control
        // type. The folder is also emptied first, in case an earlier run left one behind.
        dir = std::filesystem::temp_directory_path() /
              ("parkhaven_controls_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Engine::Init({});
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
        // All references are assigned before EndConstruction, so the HUD component does not start
        // with missing panels, slider or wheel.
        eng::GameObject::BeginConstruction();
        auto* root = eng::GameObject::Create("GameOverlayWindow");
        slidePanel = eng::GameObject::Create("ControlsPanelSlideType", root->transform());
        steerPanel = eng::GameObject::Create("ControlsPanelSteerType", root->transform());
        buttonPanel = eng::GameObject::Create("ControlsPanelButtonType", root->transform());
        interior = eng::GameObject::Create("Interior", root->transform());
        slider = eng::GameObject::Create("Slider", slidePanel->transform())->AddComponent<eng::Slider>();
        wheel = eng::GameObject::Create("Wheel", steerPanel->transform())->AddComponent<SteeringWheelCtrl>();
        hud = root->AddComponent<DrivingControlsCtrl>();
        hud->ControlsPanelSlideType = slidePanel;
        hud->ControlsPanelSteerType = steerPanel;
        hud->ControlsPanelButtonType = buttonPanel;
        hud->Interior = interior;
        hud->SteeringSlider = slider;
        hud->SteeringWheel = wheel;
        eng::GameObject::EndConstruction();
    }
    void TearDown() override {
        // The reverse order of SetUp: the engine's objects go first, while preferences are still
        // open, and the folder is deleted only after the preferences are closed.
        eng::Engine::Shutdown();
        eng::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Checks all three panels, so it fails both when the right one is hidden and when a second one
    // is left showing.
    void ExpectPanels(CT t) {
        EXPECT_EQ(slidePanel->activeSelf(), t == CT::SLIDE);
        EXPECT_EQ(steerPanel->activeSelf(), t == CT::STEER);
        EXPECT_EQ(buttonPanel->activeSelf(), t == CT::BUTTON);
    }
};
} // namespace

TEST_F(ControlsFixture, StoredTypeShowsItsPanelAndDamagedValuesReadAsSteer) {
    // This has to come before anything is stored, because it tests the fallback for a key that
    // does not exist.
    EXPECT_EQ(DrivingControlsCtrl::StoredControlType(), CT::STEER) << "missing key: STEER";
    hud->RefreshControlsMode();
    ExpectPanels(CT::STEER);
    struct { int stored; CT shown; } cases[] = {{0, CT::SLIDE}, {2, CT::BUTTON}, {1, CT::STEER}, {7, CT::STEER}, {-3, CT::STEER}};
    for (auto c : cases) {
        // Writes the raw number under the key, since 7 and -3 match no control type. The valid
        // numbers are 0 for SLIDE, 1 for STEER and 2 for BUTTON.
        eng::Prefs::SetInt("control_type", c.stored);
        hud->RefreshControlsMode();
        EXPECT_EQ(hud->currentControlsType(), c.shown) << "stored " << c.stored;
        ExpectPanels(c.shown);
    }
}

TEST_F(ControlsFixture, ChangeButtonCyclesAndStoresEachChoice) {
    LocalStore::SetControlType(CT::SLIDE);
    hud->RefreshControlsMode();
    // Starting from SLIDE, three clicks visit every type and come back to it, and the fourth shows
    // that the cycle goes round again.
    const CT order[] = {CT::STEER, CT::BUTTON, CT::SLIDE, CT::STEER};
    for (CT expected : order) {
        hud->OnClickControlsChangeButton();
        EXPECT_EQ(eng::Prefs::GetInt("control_type", -1), int(expected)) << "stored at once";
        EXPECT_EQ(hud->currentControlsType(), expected);
        ExpectPanels(expected);
    }
}

// Reads one steering value from three sources, depending on the type in use. Storing a type does
// not switch the HUD by itself, so each part calls RefreshControlsMode before reading.
TEST_F(ControlsFixture, SteerInputByType) {
    LocalStore::SetControlType(CT::SLIDE);
    hud->RefreshControlsMode();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "the refresh puts the slider in the middle";
    EXPECT_FLOAT_EQ(hud->GetSteerInput(), 0.0f);
    slider->SetValue(0.8f);
    // The slider runs from 0 to 1 and steering from -1 to 1, so the value is doubled and reduced
    // by 1: 0.8 gives 0.6, and the middle, 0.5, gives 0.
    EXPECT_NEAR(hud->GetSteerInput(), 0.6f, 1e-5f);
    for (int i = 0; i < 10; ++i) eng::Engine::Step();
    EXPECT_NEAR(hud->GetSteerInput(), 0.6f, 1e-5f) << "the slider stays where it was left";

    LocalStore::SetControlType(CT::STEER);
    hud->RefreshControlsMode();
    wheel->SetCenterPoint({0, 0});
    // Pressed straight above the centre and dragged to its right, the pointer turns 90 degrees
    // clockwise. The wheel's stop is at 200 degrees, so the steering is 90 / 200 = 0.45.
    wheel->PressAt({0, 100});
    wheel->DragAt({100, 0});
    EXPECT_NEAR(hud->GetSteerInput(), 90.0f / 200.0f, 1e-5f);

    LocalStore::SetControlType(CT::BUTTON);
    hud->RefreshControlsMode();
    EXPECT_FLOAT_EQ(hud->GetSteerInput(), 0.0f);
    hud->OnPressedRightSteerButton();
    // The button value moves by 2 per second: 16 frames of 1/64 s give 0.5. It falls at the same
    // rate after release, so another 16 frames bring it to 0.
    for (int i = 0; i < 16; ++i) eng::Engine::Step(); // a 0.25 s tap
    EXPECT_NEAR(hud->GetSteerInput(), 0.5f, 1e-4f);
    hud->OnReleasedRightSteerButton();
    for (int i = 0; i < 16; ++i) eng::Engine::Step();
    EXPECT_NEAR(hud->GetSteerInput(), 0.0f, 1e-4f) << "falls back within the next 0.25 s";
    hud->OnPressedLeftSteerButton();
    // 100 frames are about 1.56 s, enough for more than 3 at that rate, so the value has to be
    // limited at -1.
    for (int i = 0; i < 100; ++i) eng::Engine::Step();
    EXPECT_FLOAT_EQ(hud->GetSteerInput(), -1.0f);
    // The left button was never released, so both are now down. They cancel out and the value is
    // frozen, not returned to the middle.
    hud->OnPressedRightSteerButton();
    eng::Engine::Step();
    EXPECT_FLOAT_EQ(hud->GetSteerInput(), -1.0f) << "both held: no change";
    hud->RefreshControlsMode();
    EXPECT_FLOAT_EQ(hud->steerButtonValue(), 0.0f) << "the refresh zeroes the button value";
}

// The toggles and the stored type have to agree in both directions. Setting up the window only
// reads the type, while a pick by the player writes it and also reaches the HUD.
TEST_F(ControlsFixture, ControlsWindowTogglesFollowAndStoreTheType) {
    eng::GameObject::BeginConstruction();
    auto* win = eng::GameObject::Create("ControlsWindow");
    auto* group = win->AddComponent<eng::ToggleGroup>();
    eng::Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        toggles[i] = eng::GameObject::Create("T" + std::to_string(i), win->transform())->AddComponent<eng::Toggle>();
        // The group lets one toggle be on at a time, so switching one on also switches another
        // off, and handlers may see both changes.
        toggles[i]->SetGroup(group);
    }
    auto* w = win->AddComponent<ControlsWindowCtrl>();
    w->SlideToggle = toggles[0];
    w->SteerToggle = toggles[1];
    w->ButtonToggle = toggles[2];
    eng::GameObject::EndConstruction();

    LocalStore::SetControlType(CT::BUTTON);
    hud->RefreshControlsMode();
    // Setting the options is what makes the window load the stored type into its toggles. The type
    // is BUTTON here, so a handler that reacted to this set-up by storing another toggle's type
    // would change the 2 checked below.
    w->SetOptions(std::make_shared<ClosableWindowOptions>());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn()) << "the stored type is switched on";
    EXPECT_EQ(eng::Prefs::GetInt("control_type", -1), 2) << "the window's own set-up stores nothing new";

    // The test does not refresh the HUD after this. The toggle's handler has to store the type and
    // update the HUD on its own.
    toggles[0]->SetIsOn(true); // the player picks the slider
    EXPECT_EQ(eng::Prefs::GetInt("control_type", -1), 0);
    EXPECT_EQ(hud->currentControlsType(), CT::SLIDE) << "the HUD's controls follow at once";
    ExpectPanels(CT::SLIDE);
}
