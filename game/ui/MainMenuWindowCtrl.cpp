/*
 * Drives a menu window whose buttons depend on stored progress. Awake subscribes to the sound
 * switches and to the scene controller's refresh events, and SetOptions then publishes the
 * instance, runs Refresh and copies the stored sound settings into the switches. Refresh reads the
 * profile store afresh each time, so it can be called again after any change of progress, energy
 * or sign-in state. The click handlers either close this window before opening the next one or
 * open a window while leaving the menu in place. `_settingUp` separates the switches being set by
 * code from a player's flip.
 */
#include "ui/MainMenuWindowCtrl.h"

#include "core/GameServicesController.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "core/AdController.h"
#include "ui/CommonUIHelpers.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/NotifyButtonCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/StateChangerCtrl.h"
#include "ui/UIController.h"

eng::Handle<MainMenuWindowCtrl> MainMenuWindowCtrl::instance;

namespace {
void Show(const eng::Handle<eng::GameObject>& h, bool on) {
    if (eng::GameObject* go = h.Get()) go->SetActive(on);
}
template <class C>
void ShowComp(const eng::Handle<C>& h, bool on) {
    if (C* c = h.Get()) c->gameObject()->SetActive(on);
}
// A missing key reads -1 and so counts as not done, like any other value except 1.
bool NotDone(const char* key) { return LocalStore::GetDataInt(key, -1) != 1; }
UIController* UI() { return UIController::instance.Get(); }
GameServicesController::ConnectionStatus Connection() {
    GameServicesController* gs = GameServicesController::instance.Get();
    // Without a services controller the state reads as NOT_CONNECTED, so Refresh treats the player
    // as signed out.
    return gs ? gs->connectionStatus : GameServicesController::ConnectionStatus::NOT_CONNECTED;
}
} // namespace

void MainMenuWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    // The handlers keep a handle instead of a raw pointer and resolve it on each call, so a call
    // that arrives after the window is gone does nothing.
    eng::Handle<MainMenuWindowCtrl> self(this);
    // Both switches of a pair lead to the same handler, which reads the state from the "on" switch
    // alone. It may therefore run twice for one flip.
    for (auto* h : {&SoundEffectsOnToggle, &SoundEffectsOffToggle})
        if (eng::Toggle* t = h->Get())
            t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnChangeSoundEffectsToggle(); }, Id());
    for (auto* h : {&MusicOnToggle, &MusicOffToggle})
        if (eng::Toggle* t = h->Get())
            t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnChangeMusicToggle(); }, Id());
    // The energy refill and unlocks raise these; the scene controller
    // outlives every window, so the owner id is enough to leave.
    if (SceneController* sc = SceneController::instance.Get()) {
        auto refresh = [self] {
            // The subscription begins in Awake, before SetOptions has supplied any options; an
            // event raised in between is ignored.
            if (auto* w = self.Get(); w && w->options) w->Refresh();
        };
        sc->OnRefreshMainMenu.Subscribe(refresh, Id());
        sc->OnUnlocksChanged.Subscribe(refresh, Id());
    }
}

void MainMenuWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // `instance` belongs to the window that last ran SetOptions; an older one being destroyed must
    // not clear it.
    if (instance.Get() == this) instance.Reset();
}

void MainMenuWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    // Set before the base call and Refresh, so code reached from them can already find this
    // window.
    instance = this;
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    if (SoundController* sound = SoundController::instance.Get()) sound->PlayMenuBGMIfNotExists();
    Refresh();
    // Without the store the switches keep the state they had.
    if (!LocalStore::instance) return;
    const StoreData& r = LocalStore::instance->storeData;
    // Setting a switch can raise its change event. Without this flag, loading a stored "off" would
    // run the handler as if the player had flipped it and record an "off" event. It must be
    // cleared after the last switch, or later flips would be ignored.
    _settingUp = true;
    if (eng::Toggle* t = SoundEffectsOnToggle.Get()) t->SetIsOn(r.isSoundEffectsOn);
    if (eng::Toggle* t = SoundEffectsOffToggle.Get()) t->SetIsOn(!r.isSoundEffectsOn);
    if (eng::Toggle* t = MusicOnToggle.Get()) t->SetIsOn(r.isMusicOn);
    if (eng::Toggle* t = MusicOffToggle.Get()) t->SetIsOn(!r.isMusicOn);
    _settingUp = false;
}

void MainMenuWindowCtrl::ShowMenuPanel() {
    Show(ProfilePanel, true);
    Show(SettingsPanel, false);
    Show(MenuPanel, true);
}

void MainMenuWindowCtrl::ShowSettingsPanel() {
    Show(ProfilePanel, false);
    Show(SettingsPanel, true);
    Show(MenuPanel, false);
}

// Brings the whole window up to date from the store. It returns to the button page first, so a
// refresh event that arrives while the settings page is showing also leaves that page.
void MainMenuWindowCtrl::Refresh() {
    ShowMenuPanel();
    // Hidden ahead of the store check, so the sign-in button does not stay visible when the method
    // returns early.
    Show(GPGLoginButton, false);
    if (ResourcePanelCtrl* fuel = ResourcePanelCtrl::fuelResourceInstance.Get()) fuel->Refresh();
    RefreshUserProfile();
    RefreshDailyRewards();
    // The panel, profile and reward steps above do their own null checks; from here on every
    // button needs the record. Without it the buttons below keep their previous visibility.
    if (!LocalStore::instance) return;
    const StoreData& r = LocalStore::instance->storeData;
    const int w = r.wins;
    // The limits mix > and >=. With w = 7 the shop and the truck have just appeared (7 > 6), while
    // the rate button (w > 9) and the locations (w > 24) are still hidden; the remove-ads button
    // shows from the second win.
    Show(ShopButton, w > 6);
    Show(NoAdsButton, w >= 2 && !r.popAdsRemoved);
    ShowComp(TroopsButton, w > 1);
    if (NotifyButtonCtrl* troops = TroopsButton.Get()) {
        // A missing catalogue counts as zero units, which turns the badge off.
        const size_t n = Items::instance ? Items::instance->GetUpgradeAvailableUnits().size() : 0;
        troops->ShowNotificationComponent(n > 0, std::to_string(n));
    }
    ShowComp(TruckButton, w > 6);
    if (NotifyButtonCtrl* truck = TruckButton.Get()) truck->ShowNotificationComponent(false, "");
    Show(LocationsButton, w > 24);
    Show(PVPButton, w >= 20 && NotDone("pvp_button_clicked"));
    Show(RateButton, w > 9 && NotDone("rated_app"));
    Show(SocialMediaButton,
         w > 24 && (NotDone("facebook_subscribed") || NotDone("youtube_subscribed") || NotDone("instagram_subscribed")));
    Show(ShareButton, w > 14 && NotDone("shared_app"));
    // Energy 1 shows the advert button, energy 2 hides it.
    ShowComp(FuelRewardAdButton, r.energyCount < 2);
    // The two tests are not opposites: while the state is CONNECTING neither the sign-in button
    // nor the leaderboard shows.
    Show(GPGLoginButton, w > 4 && Connection() == GameServicesController::ConnectionStatus::NOT_CONNECTED);
    Show(LeaderboardButton, Connection() == GameServicesController::ConnectionStatus::CONNECTED);
}

// Can be called by itself to update the name and rank without touching the buttons; the texts stay
// as they were when there is no store.
void MainMenuWindowCtrl::RefreshUserProfile() {
    if (!LocalStore::instance) return;
    const StoreData& r = LocalStore::instance->storeData;
    CommonUI::SetText(NicknameText, r.nickname);
    CommonUI::SetText(RankLabel, "RANK");
    CommonUI::SetText(RankText, std::to_string(r.currentRank));
}

void MainMenuWindowCtrl::RefreshDailyRewards() {
    NotifyButtonCtrl* daily = DailyRewardsButton.Get();
    if (!daily) return;
    // -1 stands for no reward ready. The result says that something can be collected, not how
    // much, so the badge carries a mark instead of a number.
    const bool ready = Items::instance && Items::instance->GetDailyRewardReadyForCollect() != -1;
    daily->ShowNotificationComponent(ready, "!");
}

// Compares the time since the last collection with the reward's waiting time in seconds. The
// fraction is cut off first: with a wait of 3600, 3599.9 seconds become 3599 and are not enough,
// while 3600 are. If the clock now reads earlier than the stored time, the difference is negative
// and a positive wait is not met.
bool MainMenuWindowCtrl::_IsRewardReadyToCollect(const Data::DailyRewardItemData& rewardData) const {
    if (!Items::instance) return false;
    const std::optional<eng::DateTime> t = Items::instance->GetLastCollectedTimeOfReward(rewardData.itemId);
    if (!t) return true; // never collected
    const double seconds = (eng::DateTime::Now() - *t).TotalSeconds();
    return static_cast<long long>(seconds) >= rewardData.time;
}

// Back does not close this window; it returns to the button page and evaluates the buttons again.
void MainMenuWindowCtrl::OnClickBackButton() { Refresh(); }

// Expands to two statements ending in an open `if`, so use it as a whole function body and not
// under an unbraced condition, where only Close would be conditional. The window closes even when
// there is no UI controller to open the next one.
#define CLOSE_THEN(call) \
    Close();             \
    if (UIController* ui = UI()) ui->call

void MainMenuWindowCtrl::OnClickMissionsButton() { CLOSE_THEN(ShowMissionsWindow(Data::MissionType::STARTER)); }
void MainMenuWindowCtrl::OnClickCampaignButton() { CLOSE_THEN(ShowMissionsWindow(Data::MissionType::STARTER)); }
void MainMenuWindowCtrl::OnClickMultiplayerButton() { CLOSE_THEN(ShowMultiplayerWindow()); }
void MainMenuWindowCtrl::OnClickProfilePanel() { CLOSE_THEN(ShowProfileWindow()); }
void MainMenuWindowCtrl::OnClickUpgradeTroopsButton() { CLOSE_THEN(ShowTroopsWindow()); }
void MainMenuWindowCtrl::OnClickTruckButton() { CLOSE_THEN(ShowTruckWindow()); }
void MainMenuWindowCtrl::OnClickDailyRewardsButton() { CLOSE_THEN(ShowDailyRewardsWindow()); }
void MainMenuWindowCtrl::OnClickLocationsButton() { CLOSE_THEN(ShowLocationsWindow()); }
void MainMenuWindowCtrl::OnClickCustomBattleButton() { CLOSE_THEN(ShowCustomBattleWindow()); }
#undef CLOSE_THEN

// The handlers from here to the social media button do not call Close, so this menu stays beneath
// the window they open.
void MainMenuWindowCtrl::OnClickShopButton() { if (UIController* ui = UI()) ui->ShowShopWindow(); }
void MainMenuWindowCtrl::OnClickRateButton() { if (UIController* ui = UI()) ui->ShowRateAppWindow(); }
void MainMenuWindowCtrl::OnClickShareButton() { if (UIController* ui = UI()) ui->ShowShareAppWindow(); }
void MainMenuWindowCtrl::OnClickFuelRewardAdButton() { if (UIController* ui = UI()) ui->ShowFuelRewardAdWindow(); }
void MainMenuWindowCtrl::OnClickRemoveAdsButton() { if (UIController* ui = UI()) ui->ShowRemoveAdsWindow(); }
void MainMenuWindowCtrl::OnClickPVPWindow() { if (UIController* ui = UI()) ui->ShowPVPWindow(); }
void MainMenuWindowCtrl::OnClickSocialMediaButton() { if (UIController* ui = UI()) ui->ShowSocialMediaWindow(); }

void MainMenuWindowCtrl::OnClickLeaderboardButton() {
    if (GameServicesController* gs = GameServicesController::instance.Get()) gs->ShowLeaderboardUI("Highest XP");
}

void MainMenuWindowCtrl::OnClickAdButton() {
    if (AdController* ads = AdController::instance.Get()) ads->ShowRewardAd([] { eng::Log::Info("Ad Show Success"); });
}

void MainMenuWindowCtrl::OnClickGPGLoginButton() {
    if (Connection() != GameServicesController::ConnectionStatus::CONNECTING) CommonUI::Track("tap_gpg_login_button");
}

void MainMenuWindowCtrl::OnClickSettingsButton() {
    eng::GameObject* settings = SettingsPanel.Get();
    // The button works as a switch. Leaving the settings page goes through Refresh, so the buttons
    // are evaluated again; a missing panel takes the other branch, where Show skips null handles.
    if (settings && settings->activeSelf()) Refresh();
    else ShowSettingsPanel();
}

// Swaps the pages without evaluating the buttons again, unlike the settings button.
void MainMenuWindowCtrl::OnClickSettingsBackButton() { ShowMenuPanel(); }

// The constant is the name of a setting, not an address.
void MainMenuWindowCtrl::OnClickPrivacyPolicyButton() { CommonUI::OpenWebAddress(PrivacyPolicySetting); }

// Passes the "on" switch's state to the sound controller, whichever switch of the pair raised the
// event. The tracking test reads the controller afterwards, so it follows the state that took
// effect and not the one requested.
void MainMenuWindowCtrl::OnChangeSoundEffectsToggle() {
    SoundController* sound = SoundController::instance.Get();
    eng::Toggle* on = SoundEffectsOnToggle.Get();
    if (_settingUp || !sound || !on) return;
    sound->SoundEffectsOn(on->isOn());
    if (!sound->isSoundEffectsOn) CommonUI::Track("sound_fx_off");
}

void MainMenuWindowCtrl::OnChangeMusicToggle() {
    SoundController* sound = SoundController::instance.Get();
    eng::Toggle* on = MusicOnToggle.Get();
    // `_settingUp` is tested before anything reaches the controller, so loading the stored state
    // neither changes the music nor records an event.
    if (_settingUp || !sound || !on) return;
    sound->MusicOn(on->isOn());
    if (!sound->isMusicOn) CommonUI::Track("music_off");
}

// Built once on the first call and shared by all instances. The two switch handlers are not listed
// because Awake subscribes them directly; a new button handler needs an entry here to be reachable
// by name.
const eng::InvokeTable* MainMenuWindowCtrl::GetInvokeTable() const {
    using M = MainMenuWindowCtrl;
    static const auto table = eng::MakeInvokeTable<M>(
        {{"OnClickMissionsButton", &M::OnClickMissionsButton},
         {"OnClickCampaignButton", &M::OnClickCampaignButton},
         {"OnClickMultiplayerButton", &M::OnClickMultiplayerButton},
         {"OnClickProfilePanel", &M::OnClickProfilePanel},
         {"OnClickUpgradeTroopsButton", &M::OnClickUpgradeTroopsButton},
         {"OnClickTruckButton", &M::OnClickTruckButton},
         {"OnClickDailyRewardsButton", &M::OnClickDailyRewardsButton},
         {"OnClickLocationsButton", &M::OnClickLocationsButton},
         {"OnClickCustomBattleButton", &M::OnClickCustomBattleButton},
         {"OnClickShopButton", &M::OnClickShopButton},
         {"OnClickRateButton", &M::OnClickRateButton},
         {"OnClickShareButton", &M::OnClickShareButton},
         {"OnClickFuelRewardAdButton", &M::OnClickFuelRewardAdButton},
         {"OnClickRemoveAdsButton", &M::OnClickRemoveAdsButton},
         {"OnClickPVPWindow", &M::OnClickPVPWindow},
         {"OnClickSocialMediaButton", &M::OnClickSocialMediaButton},
         {"OnClickLeaderboardButton", &M::OnClickLeaderboardButton},
         {"OnClickAdButton", &M::OnClickAdButton},
         {"OnClickGPGLoginButton", &M::OnClickGPGLoginButton},
         {"OnClickSettingsButton", &M::OnClickSettingsButton},
         {"OnClickSettingsBackButton", &M::OnClickSettingsBackButton},
         {"OnClickPrivacyPolicyButton", &M::OnClickPrivacyPolicyButton}},
        &WindowInvokeTable());
    return &table;
}

// The strings are separate from the C++ names: renaming a member does not change the name it is
// registered under. Runtime state such as `_settingUp` is left out.
const eng::FieldTable& MainMenuWindowCtrl::Fields() {
    using M = MainMenuWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<M>()
        .Base<ClosableWindowCtrl>()
        .Add("SoundButtonStateChanger", &M::SoundButtonStateChanger)
        .Add("CoinResourcePanel", &M::CoinResourcePanel)
        .Add("FuelTimer", &M::FuelTimer)
        .Add("ShopButton", &M::ShopButton)
        .Add("TroopsButton", &M::TroopsButton)
        .Add("TruckButton", &M::TruckButton)
        .Add("NoAdsButton", &M::NoAdsButton)
        .Add("RateButton", &M::RateButton)
        .Add("SocialMediaButton", &M::SocialMediaButton)
        .Add("ShareButton", &M::ShareButton)
        .Add("GPGLoginButton", &M::GPGLoginButton)
        .Add("LeaderboardButton", &M::LeaderboardButton)
        .Add("TrainButton", &M::TrainButton)
        .Add("PVPButton", &M::PVPButton)
        .Add("LocationsButton", &M::LocationsButton)
        .Add("DailyRewardsButton", &M::DailyRewardsButton)
        .Add("FuelRewardAdButton", &M::FuelRewardAdButton)
        .Add("ProfilePanel", &M::ProfilePanel)
        .Add("NicknameText", &M::NicknameText)
        .Add("RankLabel", &M::RankLabel)
        .Add("RankText", &M::RankText)
        .Add("NewCampaignButton", &M::NewCampaignButton)
        .Add("MenuPanel", &M::MenuPanel)
        .Add("SettingsPanel", &M::SettingsPanel)
        .Add("SoundEffectsOnToggle", &M::SoundEffectsOnToggle)
        .Add("SoundEffectsOffToggle", &M::SoundEffectsOffToggle)
        .Add("MusicOnToggle", &M::MusicOnToggle)
        .Add("MusicOffToggle", &M::MusicOffToggle);
    return table;
}

PARKHAVEN_COMPONENT(MainMenuWindowCtrl);
