// The opening catalogue: one show operation per window.
#include "engine/core/timers.h"
#include "progression/TutorialController.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "data/SceneItemData.h"
#include "progression/ShopWindowCtrl.h"
#include "ui/CatalogueWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

namespace {

// Builds the option object in the type a given window expects, with noQueue already set, so the
// show methods below only fill in what differs. The returned pointer must convert to
// ClosableWindowOptionsPtr to be passed to _ShowWindow.
template <class O>
std::shared_ptr<O> NewOptions() {
    auto o = std::make_shared<O>();
    o->noQueue = true;
    return o;
}

// An empty or dead handle counts as not shown, so callers need no null check of their own.
bool IsShown(const eng::Handle<eng::GameObject>& obj) {
    eng::GameObject* go = obj.Get();
    return go && go->activeSelf();
}

} // namespace

// The one exit to the window system for the show methods here. Without a live WindowController the
// request is dropped silently: nothing is queued for later, and callbacks stored in the options
// are discarded with them.
void UIController::_ShowWindow(const std::string& prefab, ClosableWindowOptionsPtr options) {
    if (WindowController* wc = WindowController::instance.Get()) wc->ShowWindow(prefab, std::move(options));
}

void UIController::ShowGameOverlayWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "game_overlay_window";
    _ShowWindow(GameOverlayWindow, o);
}

// Closes the battle HUD before the result is requested, so the two do not overlap. A missing HUD
// only skips that step; the result window is requested either way.
void UIController::ShowResultWindow(bool victory) {
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    auto o = NewOptions<ResultWindowOptions>();
    o->victory = victory;
    o->showCoinResourcePanel = true;
    o->showBonusResourcePanel = true;
    o->showKeyResourcePanel = true;
    _ShowWindow(ResultWindow, o);
}

// As with the result window, the HUD is closed first. The options carry nothing beyond the
// defaults of their type and the noQueue flag.
void UIController::ShowRestorePositionWindow() {
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    _ShowWindow(RestorePositionWindow, NewOptions<RestorePositionWindowOptions>());
}

// The callback is moved into the options and is not called here; when it runs is up to the window.
// If no WindowController is alive, it is dropped along with the request.
void UIController::ShowLoadingWindow(WindowCallback callback) {
    auto o = NewOptions<LoadingWindowOptions>();
    o->callback = std::move(callback);
    o->popupOverlay = true;
    _ShowWindow(LoadingWindow, o);
}

// Unlike ShowResultWindow, this leaves the battle HUD open and asks for no resource panels.
void UIController::ShowMultiplayerResultWindow(bool victory) {
    auto o = NewOptions<ResultWindowMultiplayerOptions>();
    o->victory = victory;
    _ShowWindow(ResultWindowMultiplayer, o);
}

// The village is the main menu, so this call shares its short delay. The MainMenuWindow prefab is
// reached through ShowClassicMainMenuWindow instead.
void UIController::ShowMainMenuWindow() { ShowVillageWindow(); }

void UIController::ShowClassicMainMenuWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->isOverAnotherWindow = true;
    o->showMenu = true;
    o->showCoinResourcePanel = true;
    o->showDiamondResourcePanel = true;
    _ShowWindow(MainMenuWindow, o);
}

void UIController::ShowVillageWindow() {
    // Game time: with the time scale at 0 the village waits until time runs.
    eng::Handle<UIController> self(this);
    // The timer holds a handle rather than this, because the controller may be destroyed within
    // the 0.1 seconds; the request is then skipped. Calls are not merged: two calls in quick
    // succession start two timers and make two requests, both with the same singleton key.
    eng::Timers::After(0.1f, [self] {
        if (UIController* ui = self.Get()) ui->_RequestVillageWindow();
    }, {.realTime = false, .owner = Id()});
}

// Runs when the timer of ShowVillageWindow fires, so the options are built at that moment and not
// when the caller asked.
void UIController::_RequestVillageWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "village_window";
    o->isOverAnotherWindow = true;
    o->showMenu = true;
    _ShowWindow(VillageWindow, o);
}

// OnSuccess only travels with the options; nothing here tells whether the purchase went through.
void UIController::ShowBoosterPackPurchaseWindow(int itemId, WindowCallback OnSuccess) {
    auto o = NewOptions<BoosterPackPurchaseWindowOptions>();
    o->itemId = itemId;
    o->OnSuccess = std::move(OnSuccess);
    o->singleton = "boster_pack_purchase_window";
    _ShowWindow(BoosterPackPurchaseWindow, o);
}

// The mission type is what sets this apart from ShowLocationsWindow, which opens the same prefab
// without one.
void UIController::ShowMissionsWindow(Data::MissionType missionType) {
    auto o = NewOptions<MissionsWindowOptions>();
    o->missionType = missionType;
    o->showMenu = true;
    _ShowWindow(MissionsWindow, o);
}

void UIController::ShowModeSelectionWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->showMenu = true;
    _ShowWindow(ModeSelectionWindow, o);
}

// The flag is passed on untouched; the map button of the village passes false.
void UIController::ShowMapsWindow(bool showingUnlocking) {
    auto o = NewOptions<MapsWindowOptions>();
    o->showingUnlocking = showingUnlocking;
    _ShowWindow(MapsWindow, o);
}

void UIController::ShowCustomBattleWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "custom_battle_window";
    o->showMenuButton = true;
    _ShowWindow(CustomBattleWindow, o);
}

// Opens the MissionsWindow prefab, like ShowMissionsWindow, but with the plain option type, so the
// window receives no mission type and must cope without it.
void UIController::ShowLocationsWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "missions_window";
    o->showMenuButton = true;
    o->showCoinResourcePanel = true;
    _ShowWindow(MissionsWindow, o);
}

void UIController::ShowTroopsWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "units_window";
    o->showCoinResourcePanel = true;
    _ShowWindow(TroopsWindow, o);
}

// The mission number is forwarded without a range check, so the caller answers for it being valid.
void UIController::ShowDeckWindow(int mission) {
    auto o = NewOptions<DeckWindowOptions>();
    o->mission = mission;
    _ShowWindow(DeckWindow, o);
}

void UIController::ShowTruckWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "truck_window";
    o->showMenuButton = true;
    o->showCoinResourcePanel = true;
    _ShowWindow(TruckWindow, o);
}

void UIController::ShowDailyRewardsWindow() {
    auto o = NewOptions<DailyRewardsWindowOptions>();
    o->showMenu = true;
    _ShowWindow(DailyRewardsWindow, o);
}

// Does nothing while the shop is already active, so callers may ask again freely. The unlock
// button of the village relies on this: a failed payment has opened the shop before that button
// asks for it too. A shop instance that exists but is inactive does not block the request.
void UIController::ShowShopWindow() {
    if (ShopWindowCtrl* shop = ShopWindowCtrl::instance.Get(); shop && shop->IsActive()) return;
    auto o = NewOptions<ShopWindowOptions>();
    o->showCoinResourcePanel = true;
    o->showKeyResourcePanel = true;
    o->showDiamondResourcePanel = true;
    o->showMenu = true;
    o->isOverAnotherWindow = true;
    _ShowWindow(ShopWindow, o);
}

// Pausing is refused while a tutorial is playing. Without a TutorialController no tutorial can be
// playing, so the pause window is requested as usual.
void UIController::ShowPauseWindow() {
    if (TutorialController* tutorial = TutorialController::instance.Get(); tutorial && tutorial->isTutorialPlaying) return;
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "pause_window";
    _ShowWindow(PauseWindow, o);
}

void UIController::ShowControlsWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "controls_window";
    _ShowWindow(ControlsWindow, o);
}

// The four arguments are stored as given, empty strings included. The fixed singleton key is the
// same for each tutorial step, whatever its caption.
void UIController::ShowTutorialWindow(const std::string& caption, const std::string& description,
                                      TutorialWindowOptions::DescriptionAnimationType animationType,
                                      const std::string& imageName) {
    auto o = NewOptions<TutorialWindowOptions>();
    o->caption = caption;
    o->description = description;
    o->animationType = animationType;
    o->imageName = imageName;
    o->singleton = "tutorial_window";
    _ShowWindow(TutorialWindow, o);
}

void UIController::ShowTutorialMessageWindow(const std::string& message, float delay) {
    // A newer message replaces the one still waiting.
    StopRoutine(_pendingTutorialMessage);
    // Only one message can be waiting. If A is requested with a delay of 2 seconds and B half a
    // second later with a delay of 1, A's routine is stopped and B alone is shown, about one
    // second after its own request. The handle has to be kept, since HideTutorialMessageWindow
    // uses it to stop the wait.
    _pendingTutorialMessage = StartRoutine(_ShowTutorialMessageAfter(message, delay));
}

// The message is taken by value on purpose: the coroutine goes on after its caller has returned,
// and a reference parameter could by then point to a destroyed string.
eng::Routine UIController::_ShowTutorialMessageAfter(std::string message, float delay) {
    co_await eng::WaitForSeconds{delay};
    auto o = NewOptions<TutorialMessageWindowOptions>();
    // Moving is fine because this is the coroutine's own copy and it is not read again.
    o->message = std::move(message);
    o->singleton = "tutorial_message_window";
    o->isOverAnotherWindow = true;
    _ShowWindow(TutorialMessageWindow, o);
}

void UIController::ShowMultiplayerWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->title = "MULTIPLAYER";
    o->showMenuButton = true;
    _ShowWindow(MultiplayerWindow, o);
}

void UIController::ShowLocalGameWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->title = "LOCAL MULTIPLAYER";
    o->showMenuButton = true;
    _ShowWindow(LocalGameWindow, o);
}

// The time is passed on unchecked; the village uses 1.0 for its locked vehicle notice. No resource
// panels are requested here, in contrast to ShowLogWindow.
void UIController::ShowMessageWindow(const std::string& message, float time) {
    auto o = NewOptions<MessageWindowOptions>();
    o->message = message;
    o->time = time;
    o->isOverAnotherWindow = true;
    _ShowWindow(MessageWindow, o);
}

// Takes the same arguments as ShowMessageWindow but also asks for the coin, bonus and key panels.
void UIController::ShowLogWindow(const std::string& message, float time) {
    auto o = NewOptions<LogWindowOptions>();
    o->message = message;
    o->time = time;
    o->isOverAnotherWindow = true;
    o->showCoinResourcePanel = true;
    o->showBonusResourcePanel = true;
    o->showKeyResourcePanel = true;
    _ShowWindow(LogWindow, o);
}

// Each button label belongs to the callback with the same number, so the order of the arguments
// matters. The heading goes into alerttitle, not into the title field that windows such as
// feedback and profile set.
void UIController::ShowAlertWindow(const std::string& title, const std::string& message,
                                   const std::string& button1String, const std::string& button2String,
                                   WindowCallback button1Callback, WindowCallback button2Callback,
                                   bool enableCloseButton) {
    auto o = NewOptions<AlertWindowOptions>();
    o->alerttitle = title;
    o->message = message;
    o->button1String = button1String;
    o->button2String = button2String;
    o->button1Callback = std::move(button1Callback);
    o->button2Callback = std::move(button2Callback);
    o->enableCloseButton = enableCloseButton;
    o->isOverAnotherWindow = true;
    _ShowWindow(AlertWindow, o);
}

void UIController::ShowSettingsWindow() {
    auto o = NewOptions<SettingsWindowOptions>();
    o->showMenu = true;
    o->isOverAnotherWindow = true;
    _ShowWindow(SettingsWindow, o);
}

void UIController::ShowDrivingSchoolWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->showMenu = true;
    _ShowWindow(DrivingSchoolWindow, o);
}

// The number goes into dealIndex, and the village passes 0 and 1. ShowDealPopupWindow fills dealId
// instead, with values such as 682, so a number meant for one must not be handed to the other.
void UIController::ShowDealWindow(int dealIndex) {
    auto o = NewOptions<DealWindowOptions>();
    o->dealIndex = dealIndex;
    o->showMenu = true;
    _ShowWindow(DealWindow, o);
}

void UIController::ShowPetsWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "pets_window";
    o->isOverAnotherWindow = true;
    o->showMenuButton = true;
    o->showCoinResourcePanel = true;
    o->showXPResourcePanel = true;
    o->showDiamondResourcePanel = true;
    _ShowWindow(PetsWindow, o);
}

void UIController::ShowFeedbackWindow() {
    auto o = NewOptions<FeedbackWindowOptions>();
    o->singleton = "feedback_window";
    o->title = "FEEDBACK";
    o->showMenuButton = true;
    _ShowWindow(FeedbackWindow, o);
}

// Uses the option type of the feedback window; the singleton key, the title and the prefab are
// what tell the two requests apart.
void UIController::ShowProfileWindow() {
    auto o = NewOptions<FeedbackWindowOptions>();
    o->singleton = "profile_window";
    o->title = "PROFILE";
    o->showMenuButton = true;
    _ShowWindow(ProfileWindow, o);
}

void UIController::ShowMissionLoadingWindow(int mission) {
    auto o = NewOptions<MissionLoadingWindowOptions>();
    o->mission = mission;
    o->singleton = "mission_loading_window";
    _ShowWindow(MissionLoadingWindow, o);
}

// Sound is switched off in the options, as it is for ShowResourceExpenditureWindow.
void UIController::ShowCollectRewardsWindow() {
    auto o = NewOptions<CollectRewardsWindowOptions>();
    o->isOverAnotherWindow = true;
    o->enableSound = false;
    _ShowWindow(CollectRewardsWindow, o);
}

// Both levels are passed on in the order new, then previous; they are not compared, so swapped
// arguments would go unnoticed here.
void UIController::ShowNewRankWindow(int level, int previousLevel) {
    auto o = NewOptions<NewLevelWindowOptions>();
    o->level = level;
    o->previousLevel = previousLevel;
    _ShowWindow(NewRankWindow, o);
}

void UIController::ShowRateAppWindow() {
    auto o = NewOptions<RateAppWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(RateAppWindow, o);
}

void UIController::ShowStarClickWindow() {
    auto o = NewOptions<StarClickWindowOptions>();
    o->showMenuButton = false;
    o->isOverAnotherWindow = true;
    _ShowWindow(StarClickWindow, o);
}

void UIController::ShowNewFeatureWindow(const std::string& title, const std::string& headLine,
                                        const std::string& thumb, const std::string& descriptions) {
    auto o = NewOptions<NewFeatureWindowOptions>();
    o->title = title;
    o->headLine = headLine;
    o->thumb = thumb;
    o->descriptions = descriptions;
    o->isOverAnotherWindow = true;
    _ShowWindow(NewFeatureWindow, o);
}

void UIController::ShowShareAppWindow() {
    auto o = NewOptions<ShareAppWindowOptions>();
    o->showCoinResourcePanel = true;
    o->isOverAnotherWindow = true;
    _ShowWindow(ShareAppWindow, o);
}

void UIController::ShowWatchAndEarnWindow() {
    auto o = NewOptions<WatchAndEarnWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(WatchAndEarnWindow, o);
}

void UIController::ShowOutOfEnergyWindow() {
    auto o = NewOptions<OutOfEnergyWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(OutOfEnergyWindow, o);
}

// Shares RateAppWindowOptions with ShowRateAppWindow, so a field added to that type reaches both
// windows.
void UIController::ShowFuelRewardAdWindow() {
    auto o = NewOptions<RateAppWindowOptions>();
    o->showCoinResourcePanel = true;
    o->isOverAnotherWindow = true;
    _ShowWindow(FuelRewardAdWindow, o);
}

// The callback is only stored in the options. Nothing here reports a window that could not be
// opened, so callers should not count on being called back.
void UIController::ShowAdWindow(WindowCallback callback) {
    auto o = NewOptions<AdWindowOptions>();
    o->callback = std::move(callback);
    o->isOverAnotherWindow = true;
    _ShowWindow(adWindow, o);
}

void UIController::ShowLoginWindow() { _ShowWindow(LoginWindow, NewOptions<ClosableWindowOptions>()); }

// The panel flags copy what is on screen at the moment of the call. With coins visible and keys
// hidden, the options ask for coins and not for keys. The bonus and XP panels are not copied and
// keep the defaults of the option type.
void UIController::ShowOverlayMessageWindow(const std::string& message, float autoCloseTime) {
    auto o = NewOptions<OverlayMessageWindowOptions>();
    o->message = message;
    o->autoCloseTime = autoCloseTime;
    o->isOverAnotherWindow = true;
    o->showMenu = true;
    // Leave these counters as they are now.
    if (WindowController* wc = WindowController::instance.Get()) {
        o->showCoinResourcePanel = IsShown(wc->CoinResourcePanel);
        o->showKeyResourcePanel = IsShown(wc->KeyResourcePanel);
        o->showDiamondResourcePanel = IsShown(wc->DiamondResourcePanel);
    }
    _ShowWindow(OverlayMessageWindow, o);
}

void UIController::ShowPurchaseItemWindow(int shopItemId) {
    auto o = NewOptions<PurchaseItemWindowOptions>();
    o->shopItemId = shopItemId;
    o->showCoinResourcePanel = true;
    o->isOverAnotherWindow = true;
    _ShowWindow(PurchaseItemWindow, o);
}

// The crate id and the random flag are forwarded together without being checked against each
// other.
void UIController::ShowCrateOpenWindow(int crateId, bool isRandom) {
    auto o = NewOptions<CrateOpenWindowOptions>();
    o->crateId = crateId;
    o->isRandom = isRandom;
    o->showCoinResourcePanel = true;
    _ShowWindow(CrateOpenWindow, o);
}

void UIController::ShowCrateCollectionWindow() {
    auto o = NewOptions<CrateCollectionWindowOptions>();
    o->singleton = "crate_collection_window";
    o->showCoinResourcePanel = true;
    o->showKeyResourcePanel = true;
    _ShowWindow(CrateCollectionWindow, o);
}

// Carries the item, the amount and the two scene objects to the window. from and target are stored
// as given, null included, so a caller without a start or end object leaves that case to the
// window.
void UIController::ShowResourceExpenditureWindow(int itemId, WindowCallback callback, int count,
                                                 eng::GameObject* from, eng::GameObject* target) {
    auto o = NewOptions<ResourceExpenditureWindowOptions>();
    o->itemId = itemId;
    o->callback = std::move(callback);
    o->count = count;
    o->from = from;
    o->target = target;
    o->popupOverlay = true;
    o->enableSound = false;
    _ShowWindow(ResourceExpenditureWindow, o);
}

void UIController::ShowDealPopupWindow(int dealId) {
    auto o = NewOptions<DealPopupWindowOptions>();
    o->dealId = dealId;
    o->isOverAnotherWindow = true;
    _ShowWindow(DealPopupWindow, o);
}

// A route without arguments to one fixed deal; offering another one means changing the id here.
void UIController::ShowPopupDeal() { ShowDealPopupWindow(682); }

void UIController::ShowRemoveAdsWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(RemoveAdsWindow, o);
}

void UIController::ShowPVPWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(PVPWindow, o);
}

void UIController::ShowSocialMediaWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(SocialMediaWindow, o);
}

// The wheel is picked by id, yet the singleton key is the same for all wheels.
void UIController::ShowSpinWheelWindow(int spinWheelId) {
    auto o = NewOptions<SpinWheelWindowOptions>();
    o->spinWheelId = spinWheelId;
    o->singleton = "spin_wheel_window";
    o->showCoinResourcePanel = true;
    _ShowWindow(SpinWheelWindow, o);
}

void UIController::ShowQuestsWindow() {
    auto o = NewOptions<QuestsWindowOptions>();
    o->singleton = "quest_window";
    o->showCoinResourcePanel = true;
    _ShowWindow(QuestsWindow, o);
}

// The record pointer is not checked for null here; the window gets exactly what the caller had.
void UIController::ShowQuestBoostWindow(const Data::QuestItemData* questItem) {
    auto o = NewOptions<QuestBoostWindowOptions>();
    o->questItem = questItem;
    o->isOverAnotherWindow = true;
    _ShowWindow(QuestBoostWindow, o);
}

void UIController::ShowGarageWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "garage_window";
    o->showMenu = true;
    _ShowWindow(GarageWindow, o);
}

void UIController::ShowQuitWindow() {
    auto o = NewOptions<ClosableWindowOptions>();
    o->singleton = "quit_window";
    o->isOverAnotherWindow = true;
    _ShowWindow(QuitWindow, o);
}

// One window serves all the modes, and the mode in its options is the only thing that tells the
// requests apart.
void UIController::ShowTutorialActionWindow(TutorialActionWindowMode mode) {
    auto o = NewOptions<TutorialActionWindowOptions>();
    o->mode = mode;
    o->isOverAnotherWindow = true;
    _ShowWindow(TutorialActionWindow, o);
}

void UIController::ShowModeFinishedWindow() {
    auto o = NewOptions<ModeFinishedWindowOptions>();
    o->isOverAnotherWindow = true;
    _ShowWindow(ModeFinishedWindow, o);
}

// Acts only on an overlay message that already has a controller instance; with none, the call does
// nothing.
void UIController::CloseOverlayMessageWindow() {
    if (OverlayMessageWindowCtrl* w = OverlayMessageWindowCtrl::instance.Get()) w->Close();
}

void UIController::HideTutorialMessageWindow() {
    // A message still waiting for its delay must not appear afterwards.
    StopRoutine(_pendingTutorialMessage);
    // A message is either still waiting or already open. Stopping the routine covers the first
    // case and closing the window the second, so both steps are needed.
    if (TutorialMessageWindowCtrl* w = TutorialMessageWindowCtrl::instance.Get()) w->Close();
}

// The HUD is requested first so that there can be an instance to notify. If none exists right
// after the request, the notification is skipped and not repeated later.
void UIController::OnMissionLoaded() {
    ShowGameOverlayWindow();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnMissionLoaded();
}

// The counterpart of OnMissionLoaded. If the result window has already closed the HUD and its
// instance is gone, nothing is left to do.
void UIController::OnMissionUnloaded() {
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
}

// Offers the trench action only for a unit whose item data has runAndHit set; a null unit or one
// without item data is ignored. The button receives the trench index the unit has at this moment.
void UIController::OnUnitReachedTrench(SceneItemBaseCtrl* unit) {
    if (!unit || !unit->itemData || !unit->itemData->runAndHit) return;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get())
        hud->ShowTrenchActionButton(unit->currentTrenchIndex);
}
