// The opening catalogue of the UI root: for every show operation, the
// template, the options type, the cache name, the title and the flags; and
// the steps some operations take before the request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>

#include "UITestScene.h"
#include "core/SceneController.h"
#include "engine/core/time.h"
#include "progression/ShopWindowCtrl.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourceExpenditureWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace {

// Turns the options into a text that a catalogue row can state. The words come in the fixed order
// of the add calls, so a row must list them in that order: "coin key diamond menu over" matches,
// the same words shuffled do not. Two flags are read inverted: queued means noQueue is off and
// silent means enableSound is off. An empty text therefore stands for a window that is not queued,
// has sound and has none of the other flags set.
std::string Flags(const ClosableWindowOptions& o) {
    std::string s;
    auto add = [&](bool on, const char* name) {
        // The space goes in front of a word only when something is already there, so the text
        // never starts or ends with one and can be compared exactly.
        if (on) s += (s.empty() ? "" : " ") + std::string(name);
    };
    add(!o.noQueue, "queued");
    add(o.showMenuButton, "menuButton");
    add(o.showCoinResourcePanel, "coin");
    add(o.showXPResourcePanel, "xp");
    add(o.showBonusResourcePanel, "bonus");
    add(o.showKeyResourcePanel, "key");
    add(o.showDiamondResourcePanel, "diamond");
    add(o.showMenu, "menu");
    add(o.isOverAnotherWindow, "over");
    add(o.popupOverlay, "popup");
    add(!o.enableSound, "silent");
    add(o.alwaysTop, "top");
    return s;
}

// One expected opening: show makes the call, and the remaining fields are compared with the window
// that results. An empty singleton means the window is requested without a cache name. The strings
// are plain pointers, so they have to be literals or otherwise outlive the table.
struct Row {
    const char* operation;
    std::function<void(UIController&)> show;
    std::type_index options;
    const char* templateName;
    const char* singleton;
    const char* title;
    const char* flags;
    // For options that go beyond the shared base fields. Rows without such values leave it empty,
    // and the test skips an empty function instead of calling it.
    std::function<void(const ClosableWindowOptions&)> check = {};
};

// Names an options type in a row. The test compares it with the exact runtime type, so a class
// derived from the expected one does not pass as that one.
template <class T>
std::type_index T_() {
    return std::type_index(typeid(T));
}

// The cast to a reference throws std::bad_cast when the type is wrong, where a pointer cast would
// give null. A row's check can thus read the fields directly, and a wrong type ends as a failed
// test and not as a read through null.
template <class T>
const T& As(const ClosableWindowOptions& o) {
    return dynamic_cast<const T&>(o);
}

// The expected strings are compared letter by letter, so they carry the names exactly as the
// operations use them, such as boster_pack_purchase_window. Two operations may share a template:
// ShowMainMenuWindow and ShowVillageWindow expect the same window and cache name, while
// ShowLocationsWindow opens the MissionsWindow template under a cache name that ShowMissionsWindow
// does not use. A new show operation is covered only once it has a row here.
const std::vector<Row>& Catalogue() {
    using U = UIController;
    // Built on the first call and then kept, so the reference returned stays valid. The rows hold
    // no scene or window; each show function gets its UIController passed in.
    static const std::vector<Row> rows = {
        {"ShowGameOverlayWindow", [](U& u) { u.ShowGameOverlayWindow(); }, T_<ClosableWindowOptions>(), "GameOverlayWindow", "game_overlay_window", "", ""},
        {"ShowResultWindow", [](U& u) { u.ShowResultWindow(true); }, T_<ResultWindowOptions>(), "ResultWindow", "", "", "coin bonus key",
         [](auto& o) { EXPECT_TRUE(As<ResultWindowOptions>(o).victory); }},
        {"ShowRestorePositionWindow", [](U& u) { u.ShowRestorePositionWindow(); }, T_<RestorePositionWindowOptions>(), "RestorePositionWindow", "", "", ""},
        {"ShowLoadingWindow", [](U& u) { u.ShowLoadingWindow([] {}); }, T_<LoadingWindowOptions>(), "LoadingWindow", "", "", "popup",
         [](auto& o) { EXPECT_TRUE(bool(As<LoadingWindowOptions>(o).callback)); }},
        {"ShowMultiplayerResultWindow", [](U& u) { u.ShowMultiplayerResultWindow(true); }, T_<ResultWindowMultiplayerOptions>(), "ResultWindowMultiplayer", "", "", "",
         [](auto& o) { EXPECT_TRUE(As<ResultWindowMultiplayerOptions>(o).victory); }},
        {"ShowMainMenuWindow", [](U& u) { u.ShowMainMenuWindow(); }, T_<ClosableWindowOptions>(), "VillageWindow", "village_window", "", "menu over"},
        {"ShowVillageWindow", [](U& u) { u.ShowVillageWindow(); }, T_<ClosableWindowOptions>(), "VillageWindow", "village_window", "", "menu over"},
        {"ShowBoosterPackPurchaseWindow", [](U& u) { u.ShowBoosterPackPurchaseWindow(649, [] {}); }, T_<BoosterPackPurchaseWindowOptions>(), "BoosterPackPurchaseWindow", "boster_pack_purchase_window", "", "",
         [](auto& o) { EXPECT_EQ(As<BoosterPackPurchaseWindowOptions>(o).itemId, 649); EXPECT_TRUE(bool(As<BoosterPackPurchaseWindowOptions>(o).OnSuccess)); }},
        {"ShowMissionsWindow", [](U& u) { u.ShowMissionsWindow(Data::MissionType::ADVANCE_PARKING); }, T_<MissionsWindowOptions>(), "MissionsWindow", "", "", "menu",
         [](auto& o) { EXPECT_EQ(As<MissionsWindowOptions>(o).missionType, Data::MissionType::ADVANCE_PARKING); }},
        {"ShowModeSelectionWindow", [](U& u) { u.ShowModeSelectionWindow(); }, T_<ClosableWindowOptions>(), "ModeSelectionWindow", "", "", "menu"},
        {"ShowMapsWindow", [](U& u) { u.ShowMapsWindow(true); }, T_<MapsWindowOptions>(), "MapsWindow", "", "", "",
         [](auto& o) { EXPECT_TRUE(As<MapsWindowOptions>(o).showingUnlocking); }},
        {"ShowCustomBattleWindow", [](U& u) { u.ShowCustomBattleWindow(); }, T_<ClosableWindowOptions>(), "CustomBattleWindow", "custom_battle_window", "", "menuButton"},
        {"ShowLocationsWindow", [](U& u) { u.ShowLocationsWindow(); }, T_<ClosableWindowOptions>(), "MissionsWindow", "missions_window", "", "menuButton coin"},
        {"ShowTroopsWindow", [](U& u) { u.ShowTroopsWindow(); }, T_<ClosableWindowOptions>(), "TroopsWindow", "units_window", "", "coin"},
        {"ShowDeckWindow", [](U& u) { u.ShowDeckWindow(7); }, T_<DeckWindowOptions>(), "DeckWindow", "", "", "",
         [](auto& o) { EXPECT_EQ(As<DeckWindowOptions>(o).mission, 7); }},
        {"ShowTruckWindow", [](U& u) { u.ShowTruckWindow(); }, T_<ClosableWindowOptions>(), "TruckWindow", "truck_window", "", "menuButton coin"},
        {"ShowDailyRewardsWindow", [](U& u) { u.ShowDailyRewardsWindow(); }, T_<DailyRewardsWindowOptions>(), "DailyRewardsWindow", "", "", "menu"},
        {"ShowShopWindow", [](U& u) { u.ShowShopWindow(); }, T_<ShopWindowOptions>(), "ShopWindow", "", "", "coin key diamond menu over",
         [](auto& o) { EXPECT_EQ(As<ShopWindowOptions>(o).focusItemId, -1); EXPECT_TRUE(As<ShopWindowOptions>(o).includedShopSets.empty()); }},
        {"ShowPauseWindow", [](U& u) { u.ShowPauseWindow(); }, T_<ClosableWindowOptions>(), "PauseWindow", "pause_window", "", ""},
        {"ShowControlsWindow", [](U& u) { u.ShowControlsWindow(); }, T_<ClosableWindowOptions>(), "ControlsWindow", "controls_window", "", ""},
        {"ShowTutorialWindow", [](U& u) { u.ShowTutorialWindow("Cap", "Desc", TutorialWindowOptions::DescriptionAnimationType::MIDDLE_LEFT_TO_RIGHT, "img"); },
         T_<TutorialWindowOptions>(), "TutorialWindow", "tutorial_window", "", "",
         [](auto& o) {
             // All four arguments are compared, since caption, description and image are texts of
             // the same kind and a mix-up between them would still compile.
             auto& t = As<TutorialWindowOptions>(o);
             EXPECT_EQ(t.caption, "Cap");
             EXPECT_EQ(t.description, "Desc");
             EXPECT_EQ(t.animationType, TutorialWindowOptions::DescriptionAnimationType::MIDDLE_LEFT_TO_RIGHT);
             EXPECT_EQ(t.imageName, "img");
         }},
        {"ShowTutorialMessageWindow", [](U& u) { u.ShowTutorialMessageWindow("Tap here", 0.0f); }, T_<TutorialMessageWindowOptions>(), "TutorialMessageWindow", "tutorial_message_window", "", "over",
         [](auto& o) { EXPECT_EQ(As<TutorialMessageWindowOptions>(o).message, "Tap here"); }},
        {"ShowMultiplayerWindow", [](U& u) { u.ShowMultiplayerWindow(); }, T_<ClosableWindowOptions>(), "MultiplayerWindow", "", "MULTIPLAYER", "menuButton"},
        {"ShowLocalGameWindow", [](U& u) { u.ShowLocalGameWindow(); }, T_<ClosableWindowOptions>(), "LocalGameWindow", "", "LOCAL MULTIPLAYER", "menuButton"},
        {"ShowMessageWindow", [](U& u) { u.ShowMessageWindow("No Cash!", 2.0f); }, T_<MessageWindowOptions>(), "MessageWindow", "", "", "over",
         [](auto& o) { EXPECT_EQ(As<MessageWindowOptions>(o).message, "No Cash!"); EXPECT_EQ(As<MessageWindowOptions>(o).time, 2.0f); }},
        {"ShowLogWindow", [](U& u) { u.ShowLogWindow("Good!", 1.5f); }, T_<LogWindowOptions>(), "LogWindow", "", "", "coin bonus key over",
         [](auto& o) { EXPECT_EQ(As<LogWindowOptions>(o).message, "Good!"); EXPECT_EQ(As<LogWindowOptions>(o).time, 1.5f); }},
        {"ShowAlertWindow", [](U& u) { u.ShowAlertWindow("T", "M", "Yes", "No", [] {}, {}, true); }, T_<AlertWindowOptions>(), "AlertWindow", "", "", "over",
         [](auto& o) {
             // The call passes a first callback, an empty second one and true for the close
             // button, so the checks below can tell the two callbacks apart. The row's title
             // column is empty for the same reason as the check on title.
             auto& a = As<AlertWindowOptions>(o);
             EXPECT_EQ(a.alerttitle, "T");
             EXPECT_TRUE(a.title.empty()) << "the alert's title goes into alerttitle only";
             EXPECT_EQ(a.message, "M");
             EXPECT_EQ(a.button1String, "Yes");
             EXPECT_EQ(a.button2String, "No");
             EXPECT_TRUE(bool(a.button1Callback));
             EXPECT_FALSE(bool(a.button2Callback));
             EXPECT_TRUE(a.enableCloseButton);
         }},
        {"ShowSettingsWindow", [](U& u) { u.ShowSettingsWindow(); }, T_<SettingsWindowOptions>(), "SettingsWindow", "", "", "menu over"},
        {"ShowDrivingSchoolWindow", [](U& u) { u.ShowDrivingSchoolWindow(); }, T_<ClosableWindowOptions>(), "DrivingSchoolWindow", "", "", "menu"},
        {"ShowDealWindow", [](U& u) { u.ShowDealWindow(3); }, T_<DealWindowOptions>(), "DealWindow", "", "", "menu",
         [](auto& o) { EXPECT_EQ(As<DealWindowOptions>(o).dealIndex, 3); }},
        {"ShowPetsWindow", [](U& u) { u.ShowPetsWindow(); }, T_<ClosableWindowOptions>(), "PetsWindow", "pets_window", "", "menuButton coin xp diamond over"},
        {"ShowFeedbackWindow", [](U& u) { u.ShowFeedbackWindow(); }, T_<FeedbackWindowOptions>(), "FeedbackWindow", "feedback_window", "FEEDBACK", "menuButton"},
        {"ShowProfileWindow", [](U& u) { u.ShowProfileWindow(); }, T_<FeedbackWindowOptions>(), "ProfileWindow", "profile_window", "PROFILE", "menuButton"},
        {"ShowMissionLoadingWindow", [](U& u) { u.ShowMissionLoadingWindow(12); }, T_<MissionLoadingWindowOptions>(), "MissionLoadingWindow", "mission_loading_window", "", "",
         [](auto& o) { EXPECT_EQ(As<MissionLoadingWindowOptions>(o).mission, 12); }},
        {"ShowCollectRewardsWindow", [](U& u) { u.ShowCollectRewardsWindow(); }, T_<CollectRewardsWindowOptions>(), "CollectRewardsWindow", "", "", "over silent"},
        {"ShowNewRankWindow", [](U& u) { u.ShowNewRankWindow(4); }, T_<NewLevelWindowOptions>(), "NewRankWindow", "", "", "",
         [](auto& o) { EXPECT_EQ(As<NewLevelWindowOptions>(o).level, 4); }},
        {"ShowRateAppWindow", [](U& u) { u.ShowRateAppWindow(); }, T_<RateAppWindowOptions>(), "RateAppWindow", "", "", "over"},
        {"ShowStarClickWindow", [](U& u) { u.ShowStarClickWindow(); }, T_<StarClickWindowOptions>(), "StarClickWindow", "", "", "over"},
        {"ShowNewFeatureWindow", [](U& u) { u.ShowNewFeatureWindow("Carnival", "Head", "icon_star", "Desc"); }, T_<NewFeatureWindowOptions>(), "NewFeatureWindow", "", "Carnival", "over",
         [](auto& o) {
             // The first argument, Carnival, is not checked here because it lands in the shared
             // title field, which the row's title column compares.
             auto& n = As<NewFeatureWindowOptions>(o);
             EXPECT_EQ(n.headLine, "Head");
             EXPECT_EQ(n.thumb, "icon_star");
             EXPECT_EQ(n.descriptions, "Desc");
         }},
        {"ShowShareAppWindow", [](U& u) { u.ShowShareAppWindow(); }, T_<ShareAppWindowOptions>(), "ShareAppWindow", "", "", "coin over"},
        {"ShowWatchAndEarnWindow", [](U& u) { u.ShowWatchAndEarnWindow(); }, T_<WatchAndEarnWindowOptions>(), "WatchAndEarnWindow", "", "", "over"},
        {"ShowOutOfEnergyWindow", [](U& u) { u.ShowOutOfEnergyWindow(); }, T_<OutOfEnergyWindowOptions>(), "OutOfEnergyWindow", "", "", "over"},
        {"ShowFuelRewardAdWindow", [](U& u) { u.ShowFuelRewardAdWindow(); }, T_<RateAppWindowOptions>(), "FuelRewardAdWindow", "", "", "coin over"},
        {"ShowAdWindow", [](U& u) { u.ShowAdWindow([] {}); }, T_<AdWindowOptions>(), "adWindow", "", "", "over",
         [](auto& o) { EXPECT_TRUE(bool(As<AdWindowOptions>(o).callback)); }},
        {"ShowLoginWindow", [](U& u) { u.ShowLoginWindow(); }, T_<ClosableWindowOptions>(), "LoginWindow", "", "", ""},
        {"ShowOverlayMessageWindow", [](U& u) { u.ShowOverlayMessageWindow("Wait", 1.5f); }, T_<OverlayMessageWindowOptions>(), "OverlayMessageWindow", "", "", "menu over",
         [](auto& o) { EXPECT_EQ(As<OverlayMessageWindowOptions>(o).message, "Wait"); EXPECT_EQ(As<OverlayMessageWindowOptions>(o).autoCloseTime, 1.5f); }},
        {"ShowPurchaseItemWindow", [](U& u) { u.ShowPurchaseItemWindow(77); }, T_<PurchaseItemWindowOptions>(), "PurchaseItemWindow", "", "", "coin over",
         [](auto& o) { EXPECT_EQ(As<PurchaseItemWindowOptions>(o).shopItemId, 77); }},
        {"ShowCrateOpenWindow", [](U& u) { u.ShowCrateOpenWindow(291, true); }, T_<CrateOpenWindowOptions>(), "CrateOpenWindow", "", "", "coin",
         [](auto& o) { EXPECT_EQ(As<CrateOpenWindowOptions>(o).crateId, 291); EXPECT_TRUE(As<CrateOpenWindowOptions>(o).isRandom); }},
        {"ShowCrateCollectionWindow", [](U& u) { u.ShowCrateCollectionWindow(); }, T_<CrateCollectionWindowOptions>(), "CrateCollectionWindow", "crate_collection_window", "", "coin key"},
        {"ShowResourceExpenditureWindow", [](U& u) { u.ShowResourceExpenditureWindow(148, [] {}, 5, nullptr, nullptr); }, T_<ResourceExpenditureWindowOptions>(), "ResourceExpenditureWindow", "", "", "popup silent",
         [](auto& o) {
             // The call passes null for both ends of the flight, which must arrive as dead
             // handles, while the item, the count and the callback are carried over unchanged.
             auto& r = As<ResourceExpenditureWindowOptions>(o);
             EXPECT_EQ(r.itemId, 148);
             EXPECT_EQ(r.count, 5);
             EXPECT_TRUE(bool(r.callback));
             EXPECT_FALSE(r.from.IsAlive());
             EXPECT_FALSE(r.target.IsAlive());
         }},
        {"ShowDealPopupWindow", [](U& u) { u.ShowDealPopupWindow(700); }, T_<DealPopupWindowOptions>(), "DealPopupWindow", "", "", "over",
         [](auto& o) { EXPECT_EQ(As<DealPopupWindowOptions>(o).dealId, 700); }},
        {"ShowPopupDeal", [](U& u) { u.ShowPopupDeal(); }, T_<DealPopupWindowOptions>(), "DealPopupWindow", "", "", "over",
         [](auto& o) { EXPECT_EQ(As<DealPopupWindowOptions>(o).dealId, 682); }},
        {"ShowRemoveAdsWindow", [](U& u) { u.ShowRemoveAdsWindow(); }, T_<ClosableWindowOptions>(), "RemoveAdsWindow", "", "", "over"},
        {"ShowPVPWindow", [](U& u) { u.ShowPVPWindow(); }, T_<ClosableWindowOptions>(), "PVPWindow", "", "", "over"},
        {"ShowSocialMediaWindow", [](U& u) { u.ShowSocialMediaWindow(); }, T_<ClosableWindowOptions>(), "SocialMediaWindow", "", "", "over"},
        {"ShowSpinWheelWindow", [](U& u) { u.ShowSpinWheelWindow(5); }, T_<SpinWheelWindowOptions>(), "SpinWheelWindow", "spin_wheel_window", "", "coin",
         [](auto& o) { EXPECT_EQ(As<SpinWheelWindowOptions>(o).spinWheelId, 5); }},
        {"ShowQuestsWindow", [](U& u) { u.ShowQuestsWindow(); }, T_<QuestsWindowOptions>(), "QuestsWindow", "quest_window", "", "coin"},
        {"ShowQuestBoostWindow", [](U& u) { u.ShowQuestBoostWindow(nullptr); }, T_<QuestBoostWindowOptions>(), "QuestBoostWindow", "", "", "over"},
        {"ShowGarageWindow", [](U& u) { u.ShowGarageWindow(); }, T_<ClosableWindowOptions>(), "GarageWindow", "garage_window", "", "menu"},
        {"ShowQuitWindow", [](U& u) { u.ShowQuitWindow(); }, T_<ClosableWindowOptions>(), "QuitWindow", "quit_window", "", "over"},
        {"ShowTutorialActionWindow", [](U& u) { u.ShowTutorialActionWindow(TutorialActionWindowMode::COLLISION_TIP); }, T_<TutorialActionWindowOptions>(), "TutorialActionWindow", "", "", "over",
         [](auto& o) { EXPECT_EQ(As<TutorialActionWindowOptions>(o).mode, TutorialActionWindowMode::COLLISION_TIP); }},
        {"ShowModeFinishedWindow", [](U& u) { u.ShowModeFinishedWindow(); }, T_<ModeFinishedWindowOptions>(), "ModeFinishedWindow", "", "", "over"},
    };
    return rows;
}

} // namespace

TEST(Catalogue, EveryOperationOpensItsTemplateWithItsOptions) {
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.operation);
        // Each row gets a scene of its own, so no cached window, open window or pending opening
        // from the row before can be taken for this row's result.
        UITestScene s;
        row.show(*s.ui);
        // An eighth of a second is longer than the tenth that ShowVillageWindow waits, and it also
        // covers the tutorial message asked for with a delay of 0. An operation with a longer
        // delay would need a longer wait here.
        UITestScene::StepSeconds(0.125f); // the deferred openings
        ClosableWindowCtrl* w = s.wc->lastShownWindow();
        // The assertion leaves the whole test, not just this row: if an operation opens nothing,
        // the rows after it are not run. The expectations further down let the loop go on.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->gameObject()->name, row.templateName);
        ASSERT_NE(w->options, nullptr);
        const ClosableWindowOptions& o = *w->options;
        // The record is reached through a reference to the base class, and typeid then gives the
        // type the object was created with. A plain ClosableWindowOptions where a row asks for its
        // own type is therefore noticed.
        EXPECT_EQ(std::type_index(typeid(o)), row.options) << "options type";
        EXPECT_EQ(o.singleton, row.singleton);
        EXPECT_EQ(o.title, row.title);
        EXPECT_EQ(Flags(o), row.flags);
        if (row.check) row.check(o);
        // The cast is unchecked and relies on the opened window being a ProbeWindowCtrl. It would
        // be wrong for a template that names a real controller, as several tests below write. The
        // count of 1 means that the options reached the window once and were not applied a second
        // time.
        EXPECT_EQ(static_cast<ProbeWindowCtrl*>(w)->setOptionsCount, 1);
    }
}

TEST(Catalogue, ShowResultWindowClosesTheHudFirst) {
    UITestScene s;
    // The template names the real controller, so that GameOverlayWindowCtrl::instance is filled in
    // when the window opens; the test needs it to get hold of the HUD.
    s.WriteTemplate("UI/GameOverlayWindow", R"({"name": "Hud", "components": [{"type": "GameOverlayWindowCtrl"}]})");
    s.ui->ShowGameOverlayWindow();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    ASSERT_NE(hud, nullptr);
    s.ui->ShowResultWindow(true);
    // The pointer is still read after the HUD was closed. This works because the window has a
    // cache name and is only made inactive; a window without a name could be gone by the end of
    // the frame.
    EXPECT_FALSE(hud->IsActive()) << "the HUD was closed (kept, as it is named)";
    EXPECT_EQ(s.wc->lastShownWindow()->gameObject()->name, "ResultWindow");
    // The counters follow the flags of the result window, "coin bonus key": coin is among them and
    // must be visible, xp is not and must be hidden.
    EXPECT_TRUE(s.wc->CoinResourcePanel->activeSelf());
    EXPECT_FALSE(s.wc->XPResourcePanel->activeSelf());
}

TEST(Catalogue, ShopIsNotOpenedAgainWhileOpen) {
    UITestScene s;
    s.WriteTemplate("UI/ShopWindow", R"({"name": "Shop", "components": [{"type": "ShopWindowCtrl"}]})");
    s.ui->ShowShopWindow();
    ShopWindowCtrl* shop = ShopWindowCtrl::instance.Get();
    ASSERT_NE(shop, nullptr);
    // Remembers the record of the first opening. A second set-up would bring a record of its own,
    // so finding the same pointer after the second call shows that the request was dropped before
    // it reached the window.
    const auto firstOptions = shop->options;
    s.ui->ShowShopWindow();
    EXPECT_EQ(shop->options, firstOptions) << "no second set-up";
    EXPECT_EQ(s.wc->lastShownWindow(), shop);
    // The close is followed by one frame before the shop is asked for again, so that the old
    // window no longer counts as open. After this the old pointer is not used; the last check
    // looks the instance up afresh.
    shop->Close();
    eng::Engine::Step();
    s.ui->ShowShopWindow();
    EXPECT_NE(ShopWindowCtrl::instance.Get(), nullptr) << "a closed shop opens again";
}

TEST(Catalogue, PauseIsRefusedDuringATutorial) {
    UITestScene s;
    // The tutorial controller sits on the scene's root and the test switches its flag directly,
    // with no tutorial started. The refusal thus depends on the flag alone, and clearing it is
    // enough for the same call to succeed.
    auto* tutorial = s.root->AddComponent<TutorialController>();
    tutorial->isTutorialPlaying = true;
    s.ui->ShowPauseWindow();
    EXPECT_EQ(s.wc->lastShownWindow(), nullptr);
    tutorial->isTutorialPlaying = false;
    s.ui->ShowPauseWindow();
    ASSERT_NE(s.wc->lastShownWindow(), nullptr);
    EXPECT_EQ(s.wc->lastShownWindow()->gameObject()->name, "PauseWindow");
}

TEST(Catalogue, VillageOpensAfterATenthOfGameTimeAndNotWhileTimeStands) {
    UITestScene s;
    s.ui->ShowVillageWindow();
    // Five frames of 1/64 s leave the opening pending. Two seconds with the time scale at 0 must
    // add nothing to that. Three more frames make 8/64 = 0.125 s of game time, which is past 0.1
    // s, and the window is there.
    UITestScene::StepSeconds(5.0f / 64.0f); // 0.078 s
    EXPECT_EQ(s.wc->GetSingleton("village_window"), nullptr) << "not before 0.1 s";
    eng::Time::SetTimeScale(0.0f);
    UITestScene::StepSeconds(2.0f);
    EXPECT_EQ(s.wc->GetSingleton("village_window"), nullptr) << "game time stands still";
    // The time scale is global, so it has to go back to 1 for the tests that follow as well. The
    // check before it is an expectation and not an assertion, so this line is reached even when
    // that check fails.
    eng::Time::SetTimeScale(1.0f);
    UITestScene::StepSeconds(3.0f / 64.0f);
    ClosableWindowCtrl* village = s.wc->GetSingleton("village_window");
    ASSERT_NE(village, nullptr);
    EXPECT_TRUE(village->IsActive());
}

TEST(Catalogue, OverlayMessageKeepsTheCountersAsTheyAre) {
    UITestScene s;
    // The panels are set to on, off, on, so neither switching all counters off nor switching all
    // on would pass. The window's own flags name no counter, so the coin and diamond panels would
    // be lost if those flags were applied in the usual way.
    s.wc->CoinResourcePanel->SetActive(true);
    s.wc->KeyResourcePanel->SetActive(false);
    s.wc->DiamondResourcePanel->SetActive(true);
    s.ui->ShowOverlayMessageWindow("Busy", -1.0f);
    EXPECT_TRUE(s.wc->CoinResourcePanel->activeSelf());
    EXPECT_FALSE(s.wc->KeyResourcePanel->activeSelf());
    EXPECT_TRUE(s.wc->DiamondResourcePanel->activeSelf());
}

TEST(Catalogue, APendingTutorialMessageIsCancelledWhenHiddenOrReplaced) {
    UITestScene s;
    // Timeline in game seconds: the first message is due at 0.5. The second is asked for at 0.25
    // and is due at 0.75. At 0.625 nothing may be open, although the first would have been due; at
    // 0.875 the second is open.
    s.ui->ShowTutorialMessageWindow("first", 0.5f);
    UITestScene::StepSeconds(0.25f);
    s.ui->ShowTutorialMessageWindow("second", 0.5f);
    UITestScene::StepSeconds(0.375f); // the first would be due now
    EXPECT_EQ(s.wc->lastShownWindow(), nullptr) << "the replaced message never shows";
    UITestScene::StepSeconds(0.25f);
    ASSERT_NE(s.wc->lastShownWindow(), nullptr);
    EXPECT_EQ(OptionsAs<TutorialMessageWindowOptions>(s.wc->lastShownWindow()->options)->message, "second");

    s.wc->lastShownWindow()->Close();
    s.ui->ShowTutorialMessageWindow("third", 0.5f);
    // Hidden before a single frame has run, so the message is still waiting and there is no window
    // to close; what has to go is the pending request. The full second that follows is twice its
    // delay.
    s.ui->HideTutorialMessageWindow();
    EXPECT_FALSE(s.ui->HasPendingTutorialMessage());
    UITestScene::StepSeconds(1.0f);
    // The window closed above is still reported as the last one shown, and its options can still
    // be read. Finding the second text there means that nothing was opened after it.
    EXPECT_EQ(OptionsAs<TutorialMessageWindowOptions>(s.wc->lastShownWindow()->options)->message, "second")
        << "a hidden message does not appear later";
}

TEST(Catalogue, ResourceFlightCallsBackOnceAfterHalfASecondAndClosesAfterThree) {
    UITestScene s;
    // The real controller is needed here because the callback and the closing are its work. The
    // template is written before the window is asked for, so that this opening picks it up.
    s.WriteTemplate("UI/ResourceExpenditureWindow",
                    R"({"name": "Flight", "components": [{"type": "ResourceExpenditureWindowCtrl"}]})");
    int calls = 0;
    s.ui->ShowResourceExpenditureWindow(148, [&] { ++calls; }, 0, nullptr, nullptr);
    ClosableWindowCtrl* w = s.wc->lastShownWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ResourceExpenditureWindowCtrl::instance.Get(), w);
    EXPECT_TRUE(w->options->popupOverlay);
    EXPECT_EQ(w->transform()->parent(), s.wc->PopupOverlay->transform()) << "on the popup layer";
    // The window is destroyed during the test, so its end is watched through a handle, which can
    // tell when its object is gone. The raw pointer must not be used after the last wait.
    eng::Handle<ClosableWindowCtrl> h(w);
    // Timeline in game seconds: nothing at 0.4, and the paused second does not count. At 0.6 the
    // callback, due at 0.5, has run. The close follows 3 s after it, at about 3.5, so the window
    // is alive at 3.4 and gone at 3.7.
    UITestScene::StepSeconds(0.4f);
    EXPECT_EQ(calls, 0);
    eng::Time::SetTimeScale(0.0f);
    UITestScene::StepSeconds(1.0f);
    EXPECT_EQ(calls, 0) << "game time: waits while paused";
    // Set back before the flight goes on, since the rest of the wait runs on game time, and also
    // because the scale would otherwise stay at 0 for later tests.
    eng::Time::SetTimeScale(1.0f);
    UITestScene::StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    UITestScene::StepSeconds(2.8f);
    EXPECT_TRUE(h.IsAlive());
    UITestScene::StepSeconds(0.3f);
    EXPECT_FALSE(h.IsAlive()) << "closed and destroyed 3 s after the callback";
    // Checked again after the window is gone: closing must not run the callback a second time.
    EXPECT_EQ(calls, 1);
}
