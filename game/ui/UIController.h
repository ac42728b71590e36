#pragma once
// The UI root of the main scene (class-wide `instance`) and the one entry
// point for opening windows.
//
// Every show operation makes a fresh options record of the window's own type
// (defaults of that type, noQueue set), fills what the operation names and
// hands it with the window's template to WindowController::ShowWindow. Only
// ShowVillageWindow (0.1 s of game time later, on the timer service) and
// ShowTutorialMessageWindow (after `delay` seconds of game time, a routine
// on this object) are deferred; a newer tutorial message, or hiding it,
// cancels the one still pending.
//
// Root services: shared sprites by name, unit preview and shop card
// templates, skin colours, grayscale images, the one tutorial arrow, the
// popup bubble with its blocker and the battle message log (at most three
// lines; the oldest goes first when full, and each line expires after
// messageLogLifetime seconds of game time).
//
// Template fields are template paths ("UI/SettingsWindow"); each defaults to
// "UI/" followed by the field name so a scene need not list them.
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"
#include "ui/WindowOptions.h"

namespace eng {
class Image;
class Material;
} // namespace eng
class PopupComponentCtrl;
class SceneItemBaseCtrl;
class TutorialArrowCtrl;
struct PopupComponentOptions;

class UIController : public eng::Component {
public:
    static eng::Handle<UIController> instance;

    // ---- window templates ----
    std::string GameOverlayWindow = "UI/GameOverlayWindow";
    std::string ResultWindow = "UI/ResultWindow";
    std::string RestorePositionWindow = "UI/RestorePositionWindow";
    std::string LoadingWindow = "UI/LoadingWindow";
    std::string ResultWindowMultiplayer = "UI/ResultWindowMultiplayer";
    std::string MainMenuWindow = "UI/MainMenuWindow";
    std::string MissionsWindow = "UI/MissionsWindow";
    std::string ModeSelectionWindow = "UI/ModeSelectionWindow";
    std::string MapsWindow = "UI/MapsWindow";
    std::string PauseWindow = "UI/PauseWindow";
    std::string ControlsWindow = "UI/ControlsWindow";
    std::string MessageLogItem = "UI/Parts/MessageLogItem";
    std::string BoosterPackPurchaseWindow = "UI/BoosterPackPurchaseWindow";
    std::string TutorialWindow = "UI/TutorialWindow";
    std::string TutorialMessageWindow = "UI/TutorialMessageWindow";
    std::string LocalGameWindow = "UI/LocalGameWindow";
    std::string MessageWindow = "UI/MessageWindow";
    std::string LogWindow = "UI/LogWindow";
    std::string AlertWindow = "UI/AlertWindow";
    std::string SettingsWindow = "UI/SettingsWindow";
    std::string MultiplayerWindow = "UI/MultiplayerWindow";
    std::string FeedbackWindow = "UI/FeedbackWindow";
    std::string ProfileWindow = "UI/ProfileWindow";
    std::string TroopsWindow = "UI/TroopsWindow";
    std::string DeckWindow = "UI/DeckWindow";
    std::string TruckWindow = "UI/TruckWindow";
    std::string DailyRewardsWindow = "UI/DailyRewardsWindow";
    std::string MissionLoadingWindow = "UI/MissionLoadingWindow";
    std::string CollectRewardsWindow = "UI/CollectRewardsWindow";
    std::string NewRankWindow = "UI/NewRankWindow";
    std::string RateAppWindow = "UI/RateAppWindow";
    std::string NewFeatureWindow = "UI/NewFeatureWindow";
    std::string WatchAndEarnWindow = "UI/WatchAndEarnWindow";
    std::string OutOfEnergyWindow = "UI/OutOfEnergyWindow";
    std::string ShareAppWindow = "UI/ShareAppWindow";
    std::string adWindow = "UI/AdWindow";
    std::string FuelRewardAdWindow = "UI/FuelRewardAdWindow";
    std::string LoginWindow = "UI/LoginWindow";
    std::string ShopWindow = "UI/ShopWindow";
    std::string OverlayMessageWindow = "UI/OverlayMessageWindow";
    std::string PurchaseItemWindow = "UI/PurchaseItemWindow";
    std::string CrateOpenWindow = "UI/CrateOpenWindow";
    std::string DealPopupWindow = "UI/DealPopupWindow";
    std::string RemoveAdsWindow = "UI/RemoveAdsWindow";
    std::string PVPWindow = "UI/PVPWindow";
    std::string SocialMediaWindow = "UI/SocialMediaWindow";
    std::string CustomBattleWindow = "UI/CustomBattleWindow";
    std::string BossesWindow = "UI/BossesWindow";
    std::string CrateCollectionWindow = "UI/CrateCollectionWindow";
    std::string SpinWheelWindow = "UI/SpinWheelWindow";
    std::string ResourceExpenditureWindow = "UI/ResourceExpenditureWindow";
    std::string QuestsWindow = "UI/QuestsWindow";
    std::string QuestBoostWindow = "UI/QuestBoostWindow";
    std::string StarClickWindow = "UI/StarClickWindow";
    std::string VillageWindow = "UI/VillageWindow";
    std::string PetsWindow = "UI/PetsWindow";
    std::string DrivingSchoolWindow = "UI/DrivingSchoolWindow";
    std::string DealWindow = "UI/DealWindow";
    std::string GarageWindow = "UI/GarageWindow";
    std::string QuitWindow = "UI/QuitWindow";
    std::string TutorialActionWindow = "UI/TutorialActionWindow";
    std::string ModeFinishedWindow = "UI/ModeFinishedWindow";

    // ---- element templates ----
    std::string TutorialArrow = "UI/Parts/TutorialArrow";
    std::string ResourceItem = "UI/Parts/ResourceItem";
    std::string GiftItem;
    std::string BoosterPackItem = "UI/Parts/BoosterPackItem";
    std::string RewardItem;
    std::string ToolTipComponent = "UI/Parts/ToolTipComponent";
    std::string PopupComponent = "UI/Parts/PopupComponent";

    // Shared sprites by name; empty: every sprite the registry knows.
    std::vector<std::string> sprites;
    // Unit preview templates (their root carries the preview component).
    std::vector<std::string> ArmatureUIPrefabs;
    std::shared_ptr<eng::Material> grayscaleMaterial;
    eng::Handle<eng::GameObject> BG;
    eng::Handle<eng::GameObject> Design;
    eng::Handle<eng::GameObject> MessageLogContainer;
    eng::Handle<eng::GameObject> FPSCounter;
    eng::Handle<eng::GameObject> SocketConnectionIndicator;
    eng::Handle<eng::GameObject> PopupOverlay;
    eng::Handle<eng::GameObject> PopupBlocker;
    eng::Color couragePointsColor = eng::Color::White();
    eng::Color ragePointsColor = eng::Color::White();
    eng::Color coinColor = eng::Color::White();
    eng::Color fuelColor = eng::Color::White();
    eng::Color xpColor = eng::Color::White();
    // One colour per Data::SkinColor value, indexed by the value.
    std::vector<eng::Color> skinColors;
    // Shop card templates, found by their root object's name.
    std::vector<std::string> ShopItemPrefabs = {
        "UI/ShopItems/ShopItemDefault",  "UI/ShopItems/ShopItemCratePack",   "UI/ShopItems/ShopItemMap",
        "UI/ShopItems/ShopItemWatchAd",  "UI/ShopItems/ShopItemRemoveAds",   "UI/ShopItems/ShopItemValue",
        "UI/ShopItems/DealPremiumPack",  "UI/ShopItems/DealOpportunityPack", "UI/ShopItems/DealPopupUnlockAll"};
    // Seconds of game time a message-log line stays.
    float messageLogLifetime = 3.0f;

    // ---- the opening catalogue ----
    void ShowGameOverlayWindow();
    void ShowResultWindow(bool victory);
    void ShowRestorePositionWindow();
    void ShowLoadingWindow(WindowCallback callback);
    void ShowMultiplayerResultWindow(bool victory);
    void ShowMainMenuWindow();
    // The classic main menu (a grid of buttons to every part of the game),
    // over the village; the village's More button opens it.
    void ShowClassicMainMenuWindow();
    void ShowVillageWindow();
    void ShowBoosterPackPurchaseWindow(int itemId, WindowCallback OnSuccess);
    void ShowMissionsWindow(Data::MissionType missionType);
    void ShowModeSelectionWindow();
    void ShowMapsWindow(bool showingUnlocking);
    void ShowCustomBattleWindow();
    void ShowLocationsWindow();
    void ShowTroopsWindow();
    void ShowDeckWindow(int mission);
    void ShowTruckWindow();
    void ShowDailyRewardsWindow();
    void ShowShopWindow();
    void ShowPauseWindow();
    void ShowControlsWindow();
    void ShowTutorialWindow(const std::string& caption, const std::string& description,
                            TutorialWindowOptions::DescriptionAnimationType animationType, const std::string& imageName);
    void ShowTutorialMessageWindow(const std::string& message, float delay);
    void ShowMultiplayerWindow();
    // ---- the hub's battle entries (battle/play/BattleEntries.cpp) ----
    // The village's BATTLE panel runs these through its buttons' `service`;
    // each folds the panel away and opens over the hub.
    void ShowBossesWindow();
    // The deck of the first campaign battle 1..100 not won ("battle_won_" +
    // record id); every one won: battle 100.
    void OnClickBattleCampaignButton();
    void OnClickBossesButton();
    void OnClickCustomBattleButton();
    void OnClickQuickGameButton();
    void OnClickLocalGameButton();
    void OnClickTroopsButton();
    void OnClickTruckButton();
    static int NextBattleCampaignMission();
    void ShowLocalGameWindow();
    void ShowMessageWindow(const std::string& message, float time);
    void ShowLogWindow(const std::string& message, float time);
    void ShowAlertWindow(const std::string& title, const std::string& message, const std::string& button1String,
                         const std::string& button2String, WindowCallback button1Callback,
                         WindowCallback button2Callback, bool enableCloseButton);
    void ShowSettingsWindow();
    void ShowDrivingSchoolWindow();
    void ShowDealWindow(int dealIndex);
    void ShowPetsWindow();
    void ShowFeedbackWindow();
    void ShowProfileWindow();
    void ShowMissionLoadingWindow(int mission);
    void ShowCollectRewardsWindow();
    // `previousLevel` -1: the rank below `level`.
    void ShowNewRankWindow(int level, int previousLevel = -1);
    void ShowRateAppWindow();
    void ShowStarClickWindow();
    void ShowNewFeatureWindow(const std::string& title, const std::string& headLine, const std::string& thumb,
                              const std::string& descriptions);
    void ShowShareAppWindow();
    void ShowWatchAndEarnWindow();
    void ShowOutOfEnergyWindow();
    void ShowFuelRewardAdWindow();
    void ShowAdWindow(WindowCallback callback);
    void ShowLoginWindow();
    void ShowOverlayMessageWindow(const std::string& message, float autoCloseTime);
    void ShowPurchaseItemWindow(int shopItemId);
    void ShowCrateOpenWindow(int crateId, bool isRandom);
    void ShowCrateCollectionWindow();
    void ShowResourceExpenditureWindow(int itemId, WindowCallback callback, int count, eng::GameObject* from,
                                       eng::GameObject* target);
    void ShowDealPopupWindow(int dealId);
    void ShowPopupDeal();
    void ShowRemoveAdsWindow();
    void ShowPVPWindow();
    void ShowSocialMediaWindow();
    void ShowSpinWheelWindow(int spinWheelId);
    void ShowQuestsWindow();
    void ShowQuestBoostWindow(const Data::QuestItemData* questItem);
    void ShowGarageWindow();
    void ShowQuitWindow();
    void ShowTutorialActionWindow(TutorialActionWindowMode mode);
    void ShowModeFinishedWindow();

    void CloseOverlayMessageWindow();
    void HideTutorialMessageWindow();
    void OnMissionLoaded();
    void OnMissionUnloaded();
    void OnUnitReachedTrench(SceneItemBaseCtrl* unit);

    // ---- root services ----
    std::shared_ptr<eng::Sprite> GetSpriteByName(std::string_view name) const;
    // The root object of the first preview template whose item id matches,
    // kept inactive as the pattern to copy; nullptr when none matches.
    eng::GameObject* GetArmatureUIPrefabById(int id);
    // The first shop card template whose root object is named `name`.
    eng::GameObject* GetShopItemPrefabByName(std::string_view name);
    eng::Color GetSkinColor(Data::SkinColor skin) const;
    void SetGrayscaleImage(eng::Image* image, bool isTrue);
    void ShowTutorialArrow(eng::GameObject* target, float angle);
    void HideTutorialArrow();
    void ShowPopup(std::shared_ptr<PopupComponentOptions> data);
    void HidePopup();
    void ShowMessageLog(const std::string& message, eng::Color color, bool topPriority);

    TutorialArrowCtrl* tutorialArrow() const;
    // Lines of the message log on screen now.
    size_t messageLogCount() const;
    bool HasPendingTutorialMessage() const { return _pendingTutorialMessage.IsRunning(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _ShowWindow(const std::string& prefab, ClosableWindowOptionsPtr options);
    void _RequestVillageWindow();
    eng::Routine _ShowTutorialMessageAfter(std::string message, float delay);
    eng::GameObject* _Pattern(const std::string& path);

    eng::Handle<TutorialArrowCtrl> _tutorialArrowInstance;
    eng::RoutineHandle _pendingTutorialMessage;
    // Lines of the message log, oldest first.
    std::vector<eng::Handle<eng::GameObject>> _messageLogLines;
    // Templates loaded once as inactive patterns for lookups by content.
    eng::Handle<eng::GameObject> _patternHolder;
    std::vector<std::pair<std::string, eng::Handle<eng::GameObject>>> _patterns;
};
