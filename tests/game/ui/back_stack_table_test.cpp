// The back key and the top bar on the shipped game, headless: every window
// the hub (and the windows it opens) can open answers Escape first: it
// closes, the window it was opened over is on top again with its own top
// bar, and the quit question never comes up while a window is open. The top
// bar also comes back when a window closes by its back arrow or its X.
#include <functional>
#include <string>
#include <vector>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/core/ShippedGameFixture.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/ModeSelectionWindowCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/QuitWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowController.h"
#include "vehicle/ControlsWindowCtrl.h"

namespace {

// What the top bar shows, part by part.
struct Chrome {
    // TopBar fills these by position, so the order here and the order there must change together.
    // A swap would still compile, since all are bool.
    bool coins, energy, keys, xp, bonus, menuButton, back, filler, rank, menu;
    bool operator==(const Chrome&) const = default;
    // Gives text such as "coins+ energy- ", so a failed comparison shows which part differs.
    std::string Describe() const {
        std::string s;
        auto add = [&s](const char* n, bool on) { s += std::string(n) + (on ? "+ " : "- "); };
        add("coins", coins), add("energy", energy), add("keys", keys), add("xp", xp), add("bonus", bonus);
        add("menuButton", menuButton), add("back", back), add("filler", filler), add("rank", rank), add("menu", menu);
        return s;
    }
};

class ShippedGameBack : public ShippedGameTest {
public:
    void SetUp() override {
        ShippedGameTest::SetUp();
        ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
        // Loading goes on over many frames, so the hub is polled for up to 30 seconds before
        // anything touches it.
        ASSERT_TRUE(StepUntil([] { return Open(VillageWindowCtrl::instance.Get()); }, 30.0f));
        // A player past the first level: the first-time filter is off and the
        // rank reads 1.
        LocalStore::instance->storeData.wins = 1;
        LocalStore::instance->storeData.coinCount = 100000;
        LocalStore::instance->SaveStoreData();
        // The hub was already open when wins changed, so the rank text is refreshed by hand before
        // a test takes its baseline.
        WindowController::instance->RefreshRankText();
        DefaultButtonCtrl::EnableAllButtons();
        UIController::instance->HideTutorialArrow();
        Settle();
    }

    static void Settle(float seconds = 0.6f) {
        // The condition never holds, so the whole time is stepped through. The result says nothing
        // here and is dropped.
        StepUntil([] { return false; }, seconds);
    }
    static bool Open(const ClosableWindowCtrl* w) { return WindowController::IsOpen(w); }
    static WindowController* WC() { return WindowController::instance.Get(); }
    static VillageWindowCtrl* Village() { return VillageWindowCtrl::instance.Get(); }
    static UIController* UI() { return UIController::instance.Get(); }
    static ClosableWindowCtrl* Top() { return WC()->TopWindow(); }
    static std::string ClassOf(const ClosableWindowCtrl* w) {
        // typeid on the dereferenced pointer gives the real class of the window, not
        // ClosableWindowCtrl, so the name can be compared with the class names in the case table.
        // A null window or an unregistered class reads as "none".
        const eng::ComponentInfo* info = w ? eng::ComponentRegistry::Find(typeid(*w)) : nullptr;
        return info ? info->name : "none";
    }
    static bool QuitAsked() {
        QuitWindowCtrl* q = QuitWindowCtrl::instance.Get();
        // The quit window may exist and be inactive, so being present is not enough.
        return q && q->IsActive();
    }
    static Chrome TopBar() {
        WindowController* wc = WC();
        auto on = [](const eng::Handle<eng::GameObject>& h) { return h.Get() && h->activeSelf(); };
        // The values follow the field order of Chrome; energy is read from the diamond panel. A
        // part that is unset or destroyed counts as off, so a missing panel shows up as a
        // difference and not as a crash.
        return {on(wc->CoinResourcePanel), on(wc->DiamondResourcePanel), on(wc->KeyResourcePanel), on(wc->XPResourcePanel),
                on(wc->BonusResourcePanel), on(wc->MenuButton), on(wc->BackButton), on(wc->MenuFillerPanel),
                wc->RankText && wc->RankText->gameObject()->activeSelf(),
                wc->MenuPanel && wc->MenuPanel->gameObject()->activeSelf()};
    }
    static void Escape() {
        // The key is down for exactly one frame, so it counts as a single press. Settling
        // afterwards lets the release be seen and the closing animation finish.
        eng::Input::InjectKey(eng::KeyCode::Escape, true);
        eng::Engine::Step();
        eng::Input::InjectKey(eng::KeyCode::Escape, false);
        Settle();
    }
    static bool PressAndSettle(const eng::Component* under, const std::string& path) {
        // When the press fails no time is stepped, and the caller learns that the window has no
        // such control.
        if (!Press(under, path)) return false;
        Settle();
        return true;
    }
    static bool BackArrow() { return PressAndSettle(WC(), "Chrome/BackButton"); }
    static bool FrameX(const ClosableWindowCtrl* w) { return PressAndSettle(w, "Panel/CloseButton"); }
};

struct Case {
    // More than a label: a case that opens over another window must have "from" in its name,
    // because the top bar test skips cases by that word.
    const char* name;
    // Opens whatever must be open beneath, then the window itself.
    std::function<void()> openBeneath;
    // Called after openBeneath has settled; it must leave a window of class windowClass on top.
    std::function<void()> open;
    const char* windowClass;
};

std::vector<Case> HubCases() {
    auto village = [] {};
    auto settings = [] { ShippedGameBack::Village()->OnClickSettingsButton(); };
    // Wraps a button handler so that the village is looked up when the case runs, not when the
    // table is built. The table thus never holds a pointer to a hub that has since been replaced.
    auto V = [](void (VillageWindowCtrl::*fn)()) { return [fn] { (ShippedGameBack::Village()->*fn)(); }; };
    return {
        {"shop", village, V(&VillageWindowCtrl::OnClickShopButton), "ShopWindowCtrl"},
        {"daily rewards", village, V(&VillageWindowCtrl::OnClickDailyRewardsButton), "DailyRewardsWindowCtrl"},
        {"spin wheel", village, V(&VillageWindowCtrl::OnClickSpinWheelButton), "SpinWheelWindowCtrl"},
        {"quests", village, V(&VillageWindowCtrl::OnClickQuestButton), "QuestsWindowCtrl"},
        {"pets", village, V(&VillageWindowCtrl::OnClickPetsButton), "PetsWindowCtrl"},
        {"kingdom map", village, V(&VillageWindowCtrl::OnClickMapButton), "MapsWindowCtrl"},
        {"settings", village, V(&VillageWindowCtrl::OnClickSettingsButton), "SettingsWindowCtrl"},
        {"garage", village, V(&VillageWindowCtrl::OnClickGarageButton), "GarageWindowCtrl"},
        {"driving school", village, V(&VillageWindowCtrl::OnClickDrivingSchoolButton), "DrivingSchoolWindowCtrl"},
        {"no ads", village, V(&VillageWindowCtrl::OnClickRemoveAdsButton), "RemoveAdsWindowCtrl"},
        {"crates", village, V(&VillageWindowCtrl::OnClickLootButton), "CrateCollectionWindowCtrl"},
        {"rate us", village, V(&VillageWindowCtrl::OnClickRateUsButton), "RateAppWindowCtrl"},
        {"premium deal", village, V(&VillageWindowCtrl::OnClickPremiumButton), "DealWindowCtrl"},
        {"mode selection", village, V(&VillageWindowCtrl::OnClickPlayButton), "ModeSelectionWindowCtrl"},
        {"feedback (from settings)", settings,
         [] { SettingsWindowCtrl::instance->OnClickFeedbackButton(); }, "FeedbackWindowCtrl"},
        {"controls (from settings)", settings,
         [] { SettingsWindowCtrl::instance->OnClickControlsButton(); }, "ControlsWindowCtrl"},
        {"reset question (from settings)", settings,
         [] { SettingsWindowCtrl::instance->OnClickResetButton(); }, "AlertWindowCtrl"},
        {"level map (from mode selection)", [] { ShippedGameBack::Village()->OnClickPlayButton(); },
         [] { ShippedGameBack::UI()->ShowMissionsWindow(Data::MissionType::STARTER); }, "MissionsWindowCtrl"},
    };
}

} // namespace

TEST_F(ShippedGameBack, EscapeClosesTheTopWindowAndTheOneBeneathComesBackWithItsTopBar) {
    const Chrome hub = TopBar();
    for (const Case& c : HubCases()) {
        SCOPED_TRACE(c.name);
        c.openBeneath();
        Settle();
        // Held as a handle because opening the next window may close this one, as the settings
        // window does for feedback.
        const eng::Handle<ClosableWindowCtrl> under(Top());
        ASSERT_TRUE(under.IsAlive());
        const Chrome before = TopBar();
        c.open();
        Settle();
        ClosableWindowCtrl* opened = Top();
        ASSERT_EQ(ClassOf(opened), c.windowClass);
        eng::Handle<ClosableWindowCtrl> handle(opened);
        // What the window was opened over (the settings window closes itself
        // when it opens the feedback window; the garage and the driving
        // school take the hub's place, and back leads home).
        ClosableWindowCtrl* beneath = WC()->TopWindow(opened);
        const std::string beneathClass = beneath ? ClassOf(beneath) : "VillageWindowCtrl";
        // The bar from before is expected only if the same window is still beneath. For the shop
        // that is the village, so before applies. For feedback the settings window has closed
        // itself and the village lies beneath instead, so the hub's bar is expected. For a window
        // that takes the hub's place, beneath is null and the hub's bar applies again.
        const Chrome expected = beneath && beneath == under.Get() ? before : hub;

        Escape();
        // An unnamed window is destroyed by its close while a named one is merely deactivated, so
        // liveness is tested before the pointer is used.
        EXPECT_FALSE(handle.IsAlive() && Open(handle.Get())) << "Escape closes the top window";
        EXPECT_FALSE(QuitAsked()) << "no quit question while a window was open";
        EXPECT_EQ(ClassOf(Top()), beneathClass) << "the window beneath is on top again";
        EXPECT_EQ(TopBar(), expected) << "now " << TopBar().Describe() << "\nwas " << expected.Describe();

        // Back to the bare hub for the next case.
        for (int i = 0; i < 5 && Top() && Top() != Village(); ++i) Escape();
        // The loop stops as soon as the village is on top. One more Escape there would bring up
        // the quit question and spoil the cases that follow.
        ASSERT_EQ(Top(), Village());
        ASSERT_FALSE(QuitAsked());
    }
    // Only on the bare hub does back ask to quit.
    Escape();
    EXPECT_TRUE(QuitAsked());
}

TEST_F(ShippedGameBack, TheHubsTopBarComesBackHoweverAWindowCloses) {
    const Chrome hub = TopBar();
    // The later checks compare with this baseline, so it is verified first; a hub that began with
    // a wrong bar would otherwise match itself.
    EXPECT_TRUE(hub.coins && hub.energy && hub.rank && hub.filler && !hub.back) << hub.Describe();
    // Follows from the single win stored in SetUp.
    EXPECT_EQ(WC()->RankText->text, "Rank 1");
    enum class Path { Escape, BackArrow, FrameX };
    for (const Case& c : HubCases()) {
        if (std::string(c.name).find("from") != std::string::npos) continue; // opened over another window
        for (Path path : {Path::Escape, Path::BackArrow, Path::FrameX}) {
            SCOPED_TRACE(std::string(c.name) + (path == Path::Escape ? " / Escape" : path == Path::BackArrow ? " / back arrow" : " / X"));
            c.open();
            Settle();
            ClosableWindowCtrl* w = Top();
            ASSERT_EQ(ClassOf(w), c.windowClass);
            // Starts true because Escape reports nothing; the two button paths overwrite it with
            // whether their control could be pressed.
            bool closed = true;
            if (path == Path::Escape) Escape();
            else if (path == Path::BackArrow) closed = BackArrow();
            else closed = FrameX(w);
            if (!closed) {
                // This window has no such control: leave by Escape.
                Escape();
                // Skips the bar comparison, which the Escape pass for this window has already
                // made. The next pass still depends on that Escape having led back to the hub.
                continue;
            }
            for (int i = 0; i < 5 && Top() && Top() != Village(); ++i) Escape(); // the mode selection leads on
            ASSERT_EQ(Top(), Village());
            EXPECT_EQ(TopBar(), hub) << "now " << TopBar().Describe() << "\nhub " << hub.Describe();
            EXPECT_FALSE(QuitAsked());
        }
    }
}

TEST_F(ShippedGameBack, BuildPanelClosesBeforeTheHubAsksToQuit) {
    // The build panel belongs to the village and is not a window of its own, so the back key has
    // to be handled in two stages: the first press hides the panel, and the second finds the bare
    // hub and asks to quit.
    Village()->OnClickUpgradeButton();
    Settle();
    ASSERT_TRUE(Village()->UpgradePanel->activeSelf());
    Escape();
    EXPECT_FALSE(Village()->UpgradePanel->activeSelf());
    EXPECT_FALSE(QuitAsked());
    Escape();
    EXPECT_TRUE(QuitAsked());
}

TEST_F(ShippedGameBack, InALevelPauseResumeAndControlsKeepTheHudsTopBar) {
    SceneController* sc = SceneController::instance.Get();
    Village()->OnClickPlayButton();
    Settle();
    ASSERT_TRUE(StepUntil([] { return Open(ModeSelectionWindowCtrl::instance.Get()); }, 2.0f));
    ASSERT_TRUE(Press(ModeSelectionWindowCtrl::instance.Get(), "Body/StarterCard/Button"));
    // The level list picks its item some time after the window appears. Play is pressed once there
    // is a selection, so that it has a level to start.
    ASSERT_TRUE(StepUntil([] { return MissionsWindowCtrl::instance && MissionsWindowCtrl::instance->selectedItem; }, 2.0f));
    ASSERT_TRUE(Press(MissionsWindowCtrl::instance.Get(), "Body/Bottom/PlayButton"));
    ASSERT_TRUE(sc->missionStarted);
    Settle(2.0f);
    // The level's own baseline, taken after two seconds so that the change from hub to HUD is
    // over. It differs from the hub's bar in having neither rank nor back arrow.
    const Chrome hud = TopBar();
    EXPECT_FALSE(hud.back) << "no back arrow in a level";
    EXPECT_FALSE(hud.rank);

    auto paused = [] { return Open(PauseWindowCtrl::instance.Get()); };
    Escape();
    ASSERT_TRUE(paused()) << "Escape in a level pauses";
    // The time scale is checked along with the window, since a pause that shows its window while
    // the game runs on would be as wrong as a resume that leaves time stopped.
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    Escape();
    EXPECT_FALSE(paused()) << "Escape in the pause resumes";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(TopBar(), hud) << "no dead back arrow after resuming: " << TopBar().Describe();

    // Pause -> controls; each way out comes back to the pause, still paused.
    const std::vector<std::pair<const char*, std::function<void(ControlsWindowCtrl*)>>> exits = {
        {"Escape", [](ControlsWindowCtrl*) { Escape(); }},
        {"Done", [](ControlsWindowCtrl* c) { ASSERT_TRUE(PressAndSettle(c, "Body/DoneButton")); }},
        {"X", [](ControlsWindowCtrl* c) { ASSERT_TRUE(FrameX(c)); }},
        {"back arrow", [](ControlsWindowCtrl*) { ASSERT_TRUE(BackArrow()); }},
    };
    for (auto& [name, leave] : exits) {
        SCOPED_TRACE(name);
        // After the first round the pause window is already open. An unconditional Escape would
        // resume the game instead of pausing it.
        if (!paused()) Escape();
        ASSERT_TRUE(paused());
        PauseWindowCtrl::instance->OnClickControlsButton();
        Settle();
        ControlsWindowCtrl* controls = ControlsWindowCtrl::instance.Get();
        ASSERT_TRUE(Open(controls));
        // The pause window gives way while the controls are open, so its return further down is a
        // real change and not a window that never left.
        EXPECT_FALSE(paused());
        // An ASSERT inside one of these lambdas leaves just the lambda, so the checks below still
        // run when the press fails.
        leave(controls);
        EXPECT_FALSE(Open(controls));
        EXPECT_TRUE(paused()) << "the pause window is back";
        EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "time runs again only through Resume";
    }
    // The last round ended paused, so resuming here needs no new pause. The bar must then match
    // the HUD's after four trips through the controls window.
    PauseWindowCtrl::instance->OnClickResumeButton();
    Settle();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(TopBar(), hud);

    // Home from the HUD itself: the hub with its whole top bar, rank included.
    GameOverlayWindowCtrl* overlay = GameOverlayWindowCtrl::instance.Get();
    ASSERT_TRUE(PressAndSettle(overlay, "HomeButton"));
    // Going home unloads the level over several frames, so the hub is polled for before its bar is
    // read.
    ASSERT_TRUE(StepUntil([] { return Open(Village()); }, 2.0f));
    Settle();
    EXPECT_FALSE(sc->missionStarted);
    const Chrome hub = TopBar();
    EXPECT_TRUE(hub.rank && hub.coins && hub.filler && !hub.back) << hub.Describe();
}
