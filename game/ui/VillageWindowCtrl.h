#pragma once
// The village hub, the home screen. Shown through
// UIController::ShowVillageWindow under the cache name "village_window".
// The window base treats it apart: its chrome shows the menu filler instead of
// the back button, and each show pushes the shared quit action on the back
// stack instead of its own.
//
// Every opening (SetOptions) re-reads the stored "vehicle_index", shows the
// menu scene with that vehicle, restarts the menu music, arms the daily
// reminder, refreshes the lock, the remove-ads button and the kingdom view
// (created on the first opening), and on a fresh profile in PRODUCTION points
// the tutorial arrow at the play button with every other button filtered out.
//
// Carousel: left/right wrap around SceneController::Vehicles. A locked
// vehicle can be looked at; "vehicle_index" only ever names an unlocked one.
// Prices (coins) by index: 0, 5000, 15000, 30000, 60000, 90000, 0 from 6 on.
//
// Kingdom: one upgrade (xp + 1) costs Items::GetHouseUpgradeCost(xp + 1)
// coins. While an upgrade is building (upgradeTime seconds) further upgrades
// are refused. Timers of this window (daily reminder, upgrade completion,
// particle, tutorial step 3) are owned by it: Close finishes a building
// upgrade at once (its energy is not lost) and cancels the rest.
//
// Tutorial 693 (house upgrade): upgrade button at xp <= 1 -> arrow on the
// panel's buy button; buying -> after upgradeTime the arrow moves to play and
// the tutorial is played. A purchase that fails (no coins: the shop opens)
// clears the filter and the arrow and skips that step, so the shop works.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
}
class DefaultButtonCtrl;
class KingdomComponentCtrl;
class PinchableZoomComponent;

class VillageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<VillageWindowCtrl> instance;

    // ---- scene-configured references ----
    std::vector<std::string> KingdomComponentPrefabs; // template paths; chosen by last path segment
    eng::Handle<eng::GameObject> BottomContainer;
    eng::Handle<eng::GameObject> UpgradePanel;
    eng::Handle<DefaultButtonCtrl> UpgradePanelButton;
    eng::Handle<eng::GameObject> FreeCoinAdsButton;
    eng::Handle<eng::GameObject> KingdomComponentPanel;
    eng::Handle<eng::GameObject> UpgradeParticle;
    eng::Handle<eng::GameObject> UpgradeButton;
    eng::Handle<DefaultButtonCtrl> PlayButton;
    eng::Handle<eng::GameObject> NoAdsButton;
    eng::Handle<eng::GameObject> RemoveAdsShopItem;
    eng::Handle<eng::GameObject> SpinWheelButton;
    eng::Handle<eng::GameObject> QuestButton;
    eng::Handle<eng::GameObject> LockIcon;
    eng::Handle<eng::GameObject> UnlockButton;
    // Price labels (coins) of the next upgrade and of the selected vehicle.
    eng::Handle<eng::Text> UpgradeCostText;
    eng::Handle<eng::Text> UnlockPriceText;
    // Optional labels: vehicle name, "n / count", kingdom name and progress.
    eng::Handle<eng::Text> VehicleNameText;
    eng::Handle<eng::Text> VehicleCountText;
    eng::Handle<eng::Text> KingdomNameText;
    eng::Handle<eng::Text> KingdomLevelText;
    eng::Handle<PinchableZoomComponent> ZoomComponent;

    // ---- state ----
    float upgradeTime = 4.0f; // 1 s in DEVELOPMENT
    int _selectedVehicleIndex = 0;
    int cost = 1000;

    static int VehiclePrice(int vehicleIndex);

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;

    void RefreshLock();
    void Refresh();
    void InitKingdom();
    std::string GetKingdomComponentPrefab(const std::string& name) const;
    int GetSelectedVehicleIndex() const { return _selectedVehicleIndex; }
    void ShowUpgradePanel(bool isTrue);
    void RefreshUpgradePanel();
    void ShowUpgradeParticle(glm::vec3 pos);
    void HideUpgradeParticle();
    void InitDailyRewards();
    void RefreshUpgradeButton() {}
    bool IsUpgradeBuilding() const { return _upgradeTimer.IsPending(); }
    KingdomComponentCtrl* kingdomComponent() const;

    // ---- handlers ----
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickUnlockButton();
    void OnClickPlayButton();
    void OnClickGarageButton();
    void OnClickDrivingSchoolButton();
    void OnClickDrivingSchoolWindow() { OnClickDrivingSchoolButton(); }
    void OnClickUpgradeButton();
    void OnClickUpgradePanel();
    void OnClickUpgradePanelCloseButton();
    void OnClickFreeCoinAdsButton();
    void OnClickShopButton();
    void OnClickSpinWheelButton();
    void OnClickQuestButton();
    void OnClickLootButton();
    void OnClickRateUsButton();
    void OnClickRemoveAdsButton();
    void OnClickPremiumButton();
    void OnClickOpportunityButton();
    // The classic main menu over the hub.
    void OnClickMoreButton();
    void OnClickDailyRewardsButton();
    void OnClickPetsButton();
    void OnClickSettingsButton();
    void OnClickMapButton();

    // ---- tutorial 693 ----
    void PlayTutorialUpgrade();
    void PlayKingdomPoppingOutTween();
    void PlayTutorialUpgradeStep1();
    void PlayTutorialUpgradeStep2();
    void PlayTutorialUpgradeStep3();

    void Awake() override;
    void OnDestroy() override;

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _Select(int index);
    void _RefreshLabels();
    void _FinishUpgrade();
    eng::Routine _PoppingOut();
    bool _TutorialPlayed() const;

    eng::Handle<KingdomComponentCtrl> _kingdomComponent;
    eng::TimerHandle _dailyTimer;
    eng::TimerHandle _upgradeTimer;
    eng::TimerHandle _particleTimer;
    eng::TimerHandle _tutorialTimer;
    eng::RoutineHandle _poppingOut;
};
