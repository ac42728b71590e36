#pragma once
// The classic main menu: a home screen of an earlier design (profile panel,
// a grid of buttons to every part of the game, a settings page). The game's
// home is the village; no show operation opens this window, but the energy
// refill, adverts removal and the engagement windows refresh it while
// `instance` (set in SetOptions) exists.
//
// Refresh shows the button page and sets each button's visibility from the
// stored win count w (shop w > 6, remove-ads w >= 2 and adverts not removed,
// troops w > 1 with a badge counting upgradable units, truck w > 6,
// locations w > 24, player-versus-player w >= 20 until "pvp_button_clicked",
// rate w > 9 until "rated_app", social w > 24 until all three follow keys are
// 1, share w > 14 until "shared_app", energy advert while energy < 2,
// sign-in w > 4 while not connected, leaderboard while connected).
// The sound switches are on/off pairs; set-up does not run their handlers.
#include "engine/core/datetime.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
class Toggle;
} // namespace eng
namespace Data {
struct DailyRewardItemData;
}
class StateChangerCtrl;
class ResourcePanelCtrl;
class CountDownTimerCtrl;
class NotifyButtonCtrl;

class MainMenuWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MainMenuWindowCtrl> instance;
    static constexpr const char* PrivacyPolicySetting = "privacy_policy_url";

    eng::Handle<StateChangerCtrl> SoundButtonStateChanger;
    eng::Handle<ResourcePanelCtrl> CoinResourcePanel;
    eng::Handle<CountDownTimerCtrl> FuelTimer;
    eng::Handle<eng::GameObject> ShopButton;
    eng::Handle<NotifyButtonCtrl> TroopsButton;
    eng::Handle<NotifyButtonCtrl> TruckButton;
    eng::Handle<eng::GameObject> NoAdsButton;
    eng::Handle<eng::GameObject> RateButton;
    eng::Handle<eng::GameObject> SocialMediaButton;
    eng::Handle<eng::GameObject> ShareButton;
    eng::Handle<eng::GameObject> GPGLoginButton; // optional
    eng::Handle<eng::GameObject> LeaderboardButton;
    eng::Handle<eng::GameObject> TrainButton;
    eng::Handle<eng::GameObject> PVPButton;
    eng::Handle<eng::GameObject> LocationsButton;
    eng::Handle<NotifyButtonCtrl> DailyRewardsButton;
    eng::Handle<NotifyButtonCtrl> FuelRewardAdButton;
    eng::Handle<eng::GameObject> ProfilePanel;
    eng::Handle<eng::Text> NicknameText;
    eng::Handle<eng::Text> RankLabel;
    eng::Handle<eng::Text> RankText;
    eng::Handle<eng::GameObject> NewCampaignButton;
    eng::Handle<eng::GameObject> MenuPanel;
    eng::Handle<eng::GameObject> SettingsPanel;
    eng::Handle<eng::Toggle> SoundEffectsOnToggle;
    eng::Handle<eng::Toggle> SoundEffectsOffToggle;
    eng::Handle<eng::Toggle> MusicOnToggle;
    eng::Handle<eng::Toggle> MusicOffToggle;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickBackButton() override;
    void Refresh();
    void RefreshUserProfile();
    void RefreshDailyRewards();
    void ShowMenuPanel();
    void ShowSettingsPanel();
    bool _IsRewardReadyToCollect(const Data::DailyRewardItemData& rewardData) const;

    void OnClickMissionsButton();
    void OnClickCampaignButton();
    void OnClickMultiplayerButton();
    void OnClickProfilePanel();
    void OnClickUpgradeTroopsButton();
    void OnClickTruckButton();
    void OnClickDailyRewardsButton();
    void OnClickLocationsButton();
    void OnClickCustomBattleButton();
    void OnClickShopButton();
    void OnClickRateButton();
    void OnClickShareButton();
    void OnClickFuelRewardAdButton();
    void OnClickRemoveAdsButton();
    void OnClickPVPWindow();
    void OnClickSocialMediaButton();
    void OnClickLeaderboardButton();
    void OnClickAdButton();
    void OnClickGPGLoginButton();
    void OnClickSettingsButton();
    void OnClickSettingsBackButton();
    void OnClickPrivacyPolicyButton();
    void OnChangeSoundEffectsToggle();
    void OnChangeMusicToggle();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    bool _settingUp = false;
};
