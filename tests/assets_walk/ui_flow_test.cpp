// The shipped UI root and window templates, headless: every show operation
// opens a window of its own class, and a session of opening, stacking and
// closing windows through the UI root and the back button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

namespace {

// Each test gets a fresh engine with its own UI root. The three pointers refer to objects of that
// root and must not be used once TearDown has shut the engine down.
struct ShippedUI : testing::Test {
    UIController* ui = nullptr;
    WindowController* wc = nullptr;
    MenuPanelCtrl* menu = nullptr;
    void SetUp() override {
        eng::Engine::Init({});
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        // Cleared after the roots are set, so that templates cached by an earlier test under other
        // roots are not reused.
        eng::Templates::ClearCache();
        ASSERT_NE(eng::Templates::Instantiate("UI/UIRoot"), nullptr);
        ui = UIController::instance.Get();
        wc = WindowController::instance.Get();
        menu = MenuPanelCtrl::instance.Get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the three
        // pointers unchecked. TearDown still runs and shuts the engine down.
        ASSERT_TRUE(ui && wc && menu);
        Step(0.05f);
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // Turns seconds into frames at 64 to the second, rounded to the nearest: 0.2 s is 12.8 and
    // gives 13 frames, 0.05 s is 3.2 and gives 3.
    static void Step(float seconds) {
        for (int i = 0, n = int(seconds * 64.0f + 0.5f); i < n; ++i) eng::Engine::Step();
    }
    // typeid on the dereferenced pointer yields the object's real class, not ClosableWindowCtrl,
    // and the registry turns that into a name. A null window or an unregistered class gives "?",
    // which matches no expected name.
    static std::string ClassOf(const ClosableWindowCtrl* w) {
        const eng::ComponentInfo* info = w ? eng::ComponentRegistry::Find(typeid(*w)) : nullptr;
        return info ? info->name : "?";
    }
};

} // namespace

TEST_F(ShippedUI, EveryShowOperationOpensItsWindowClass) {
    using U = UIController;
    // Pairs the expected class name with the call that should open it. A class may appear twice:
    // ShowMissionsWindow and ShowLocationsWindow both open MissionsWindowCtrl, and
    // ShowMainMenuWindow is expected to open the village. The lambdas capture nothing and get the
    // controller as an argument. Arguments such as empty callbacks and null pointers are the least
    // each call needs to open its window, so a new entry should do the same.
    const std::pair<const char*, std::function<void(U&)>> ops[] = {
        {"ResultWindowCtrl", [](U& u) { u.ShowResultWindow(false); }},
        {"RestorePositionWindowCtrl", [](U& u) { u.ShowRestorePositionWindow(); }},
        {"LoadingWindowCtrl", [](U& u) { u.ShowLoadingWindow({}); }},
        {"ResultWindowMultiplayerCtrl", [](U& u) { u.ShowMultiplayerResultWindow(true); }},
        {"VillageWindowCtrl", [](U& u) { u.ShowMainMenuWindow(); }},
        {"BoosterPackPurchaseWindowCtrl", [](U& u) { u.ShowBoosterPackPurchaseWindow(649, {}); }},
        {"MissionsWindowCtrl", [](U& u) { u.ShowMissionsWindow(Data::MissionType::STARTER); }},
        {"ModeSelectionWindowCtrl", [](U& u) { u.ShowModeSelectionWindow(); }},
        {"MapsWindowCtrl", [](U& u) { u.ShowMapsWindow(false); }},
        {"CustomBattleWindowCtrl", [](U& u) { u.ShowCustomBattleWindow(); }},
        {"MissionsWindowCtrl", [](U& u) { u.ShowLocationsWindow(); }},
        {"TroopsWindowCtrl", [](U& u) { u.ShowTroopsWindow(); }},
        {"DeckWindowCtrl", [](U& u) { u.ShowDeckWindow(1); }},
        {"TruckWindowCtrl", [](U& u) { u.ShowTruckWindow(); }},
        {"DailyRewardsWindowCtrl", [](U& u) { u.ShowDailyRewardsWindow(); }},
        {"ShopWindowCtrl", [](U& u) { u.ShowShopWindow(); }},
        {"PauseWindowCtrl", [](U& u) { u.ShowPauseWindow(); }},
        {"ControlsWindowCtrl", [](U& u) { u.ShowControlsWindow(); }},
        {"TutorialWindowCtrl", [](U& u) { u.ShowTutorialWindow("a", "b", {}, ""); }},
        {"TutorialMessageWindowCtrl", [](U& u) { u.ShowTutorialMessageWindow("Tap", 0.0f); }},
        {"MultiplayerWindowCtrl", [](U& u) { u.ShowMultiplayerWindow(); }},
        {"LocalGameWindowCtrl", [](U& u) { u.ShowLocalGameWindow(); }},
        {"MessageWindowCtrl", [](U& u) { u.ShowMessageWindow("No Cash!", 0.0f); }},
        {"LogWindowCtrl", [](U& u) { u.ShowLogWindow("Good!", 0.0f); }},
        {"AlertWindowCtrl", [](U& u) { u.ShowAlertWindow("T", "M", "Yes", "No", {}, {}, false); }},
        {"SettingsWindowCtrl", [](U& u) { u.ShowSettingsWindow(); }},
        {"DrivingSchoolWindowCtrl", [](U& u) { u.ShowDrivingSchoolWindow(); }},
        {"DealWindowCtrl", [](U& u) { u.ShowDealWindow(0); }},
        {"PetsWindowCtrl", [](U& u) { u.ShowPetsWindow(); }},
        {"FeedbackWindowCtrl", [](U& u) { u.ShowFeedbackWindow(); }},
        {"ProfileWindowCtrl", [](U& u) { u.ShowProfileWindow(); }},
        {"MissionLoadingWindowCtrl", [](U& u) { u.ShowMissionLoadingWindow(1); }},
        {"CollectRewardsWindowCtrl", [](U& u) { u.ShowCollectRewardsWindow(); }},
        {"NewRankWindowCtrl", [](U& u) { u.ShowNewRankWindow(2); }},
        {"RateAppWindowCtrl", [](U& u) { u.ShowRateAppWindow(); }},
        {"StarClickWindowCtrl", [](U& u) { u.ShowStarClickWindow(); }},
        {"NewFeatureWindowCtrl", [](U& u) { u.ShowNewFeatureWindow("Carnival", "", "", ""); }},
        {"ShareAppWindowCtrl", [](U& u) { u.ShowShareAppWindow(); }},
        {"WatchAndEarnWindowCtrl", [](U& u) { u.ShowWatchAndEarnWindow(); }},
        {"OutOfEnergyWindowCtrl", [](U& u) { u.ShowOutOfEnergyWindow(); }},
        {"FuelRewardAdWindowCtrl", [](U& u) { u.ShowFuelRewardAdWindow(); }},
        {"AdWindowCtrl", [](U& u) { u.ShowAdWindow({}); }},
        {"LoginWindowCtrl", [](U& u) { u.ShowLoginWindow(); }},
        {"OverlayMessageWindowCtrl", [](U& u) { u.ShowOverlayMessageWindow("Wait", -1.0f); }},
        {"PurchaseItemWindowCtrl", [](U& u) { u.ShowPurchaseItemWindow(1); }},
        {"CrateOpenWindowCtrl", [](U& u) { u.ShowCrateOpenWindow(291, false); }},
        {"CrateCollectionWindowCtrl", [](U& u) { u.ShowCrateCollectionWindow(); }},
        {"ResourceExpenditureWindowCtrl", [](U& u) { u.ShowResourceExpenditureWindow(148, {}, 3, nullptr, nullptr); }},
        {"DealPopupWindowCtrl", [](U& u) { u.ShowPopupDeal(); }},
        {"RemoveAdsWindowCtrl", [](U& u) { u.ShowRemoveAdsWindow(); }},
        {"PVPWindowCtrl", [](U& u) { u.ShowPVPWindow(); }},
        {"SocialMediaWindowCtrl", [](U& u) { u.ShowSocialMediaWindow(); }},
        {"SpinWheelWindowCtrl", [](U& u) { u.ShowSpinWheelWindow(1); }},
        {"QuestsWindowCtrl", [](U& u) { u.ShowQuestsWindow(); }},
        {"QuestBoostWindowCtrl", [](U& u) { u.ShowQuestBoostWindow(nullptr); }},
        {"GarageWindowCtrl", [](U& u) { u.ShowGarageWindow(); }},
        {"QuitWindowCtrl", [](U& u) { u.ShowQuitWindow(); }},
        {"TutorialActionWindowCtrl", [](U& u) { u.ShowTutorialActionWindow(TutorialActionWindowMode::CONTROL_SELECTION); }},
        {"ModeFinishedWindowCtrl", [](U& u) { u.ShowModeFinishedWindow(); }},
    };
    // All entries run in one engine session, one after another. Each window is closed and given
    // time to leave before the next, so that lastShownWindow refers to the entry being tested.
    for (auto& [cls, show] : ops) {
        SCOPED_TRACE(cls);
        show(*ui);
        // Eight frames. A 0.1 s delay is 6.4 frames, so it has run out by the seventh.
        Step(0.125f); // the village opens 0.1 s later
        ClosableWindowCtrl* w = wc->lastShownWindow();
        // Fatal, because w is dereferenced below: a show operation that opens nothing ends the
        // test and the later entries are not tried. A wrong class is only recorded and the loop
        // goes on.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ClassOf(w), cls);
        w->Close();
        Step(0.5f); // hide animations end
    }
}

TEST_F(ShippedUI, OpenStackAndCloseThroughTheBackButton) {
    // The hub, then two windows over it that register back actions.
    ui->ShowVillageWindow();
    // Thirteen frames, more than the village's 0.1 s opening delay, so the lookup by name below
    // finds it.
    Step(0.2f);
    ClosableWindowCtrl* village = wc->GetSingleton("village_window");
    ASSERT_NE(village, nullptr);
    // With the hub alone on screen the filler panel is on and the back button is hidden. The
    // button appears once the daily rewards open over it.
    EXPECT_TRUE(wc->MenuFillerPanel->activeSelf());
    EXPECT_FALSE(wc->BackButton->activeSelf());

    ui->ShowDailyRewardsWindow();
    ClosableWindowCtrl* daily = wc->lastShownWindow();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(wc->BackButton->activeSelf());
    // Taken while the daily rewards are open, so that the check after the back press can show that
    // the stack has shrunk.
    const size_t withDaily = menu->backButtonActionStack().size();
    ASSERT_GE(withDaily, 2u) << "the village's quit entry and the daily rewards' own";
    // Lets the show animation end before back is pressed.
    Step(0.5f);

    // Back closes the newest window, its own entry goes with it, and the
    // village shows again.
    eng::Handle<ClosableWindowCtrl> dailyHandle(daily);
    // The window is still a live object right after this call, which is why daily can be
    // dereferenced on the next line. After the following Step it may only be asked about through
    // the handle taken above.
    menu->OnClickBackButton();
    EXPECT_TRUE(daily->IsClosing()) << "the hide animation plays";
    Step(0.5f);
    EXPECT_FALSE(dailyHandle.IsAlive()) << "an unnamed window is destroyed";
    // The village pointer was taken before the daily rewards opened and is still good: the hub
    // stayed in existence underneath.
    EXPECT_TRUE(village->IsActive());
    EXPECT_LT(menu->backButtonActionStack().size(), withDaily);

    // On the village, back asks to quit.
    menu->OnClickBackButton();
    // The quit window is found by its name rather than as the last shown one, which also proves
    // that it is registered as a singleton.
    ClosableWindowCtrl* quit = wc->GetSingleton("quit_window");
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsActive());
    quit->Close();
    Step(0.5f);
    // Dereferencing quit after the close is allowed only because a named window outlives it. The
    // same line for the unnamed daily rewards would touch a destroyed object.
    EXPECT_FALSE(quit->gameObject()->activeSelf()) << "named: kept, inactive";

    // The overlay message blocks the back button while it is open.
    ui->ShowOverlayMessageWindow("Please wait", 1.5f);
    // Counted with the overlay open, so the number includes the overlay's own entry. That is why
    // the final check expects one less.
    const size_t entries = menu->backButtonActionStack().size();
    menu->OnClickBackButton();
    // An unchanged count means that the press neither closed the overlay nor ran and removed the
    // entry of a window beneath it.
    EXPECT_EQ(menu->backButtonActionStack().size(), entries);
    // 128 frames: the message's 1.5 s takes 96 and the remaining 32 leave time for the hide
    // animation.
    Step(2.0f);
    EXPECT_EQ(menu->backButtonActionStack().size(), entries - 1) << "it closed by itself and took its entry";
}
