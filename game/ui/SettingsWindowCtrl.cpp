/*
 * Runs the settings window: it fills the switches from stored values, passes a player's flips to
 * the CommonUI helpers and sends the other buttons to the UI, scene and store singletons. Awake
 * subscribes to both toggles, and SetOptions later sets them under a flag that mutes those
 * subscriptions. The singletons are looked up at click time, and a call whose singleton is absent
 * is skipped.
 */
#include "ui/SettingsWindowCtrl.h"

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/Main.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"

eng::Handle<SettingsWindowCtrl> SettingsWindowCtrl::instance;

namespace CommonUI {
// Only a stored 1 reads as on; the default of 1 covers a missing key, while 0 or 2 would read as
// off.
bool StoredMusicOn() { return LocalStore::GetDataInt(SoundController::MusicKey, 1) == 1; }
bool StoredSoundEffectsOn() { return LocalStore::GetDataInt(SoundController::SoundEffectsKey, 1) == 1; }
} // namespace CommonUI

void SettingsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // The callbacks hold a handle instead of a bare this, so a raise after the window is gone
    // finds null and does nothing. They ignore the new value because the handlers pass the toggle
    // itself on.
    eng::Handle<SettingsWindowCtrl> self(this);
    if (eng::Toggle* t = MusicButtonToggle.Get())
        t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnClickMusicButton(); }, Id());
    if (eng::Toggle* t = SoundButtonToggle.Get())
        t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnClickSoundEffectsButton(); }, Id());
}

void SettingsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // A newer window may have taken the slot in its own Awake; clearing without this test would
    // drop that window's entry.
    if (instance.Get() == this) instance.Reset();
}

void SettingsWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    // Must stay set until both toggles hold their stored values. A return added further down has
    // to clear it too, or the two switches would ignore the player from then on.
    _isInitializing = true;
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    CommonUI::LabelSoundSwitches(MusicButtonLabel, SoundEffectsButtonLabel);
    // Set in both directions, so the state saved in the template does not matter.
    if (eng::GameObject* right = RightContainer.Get()) right->SetActive(__Config::IsDevelopmentOrStaging());
    ShowMainContainer();
    if (eng::Toggle* t = MusicButtonToggle.Get()) t->SetIsOn(CommonUI::StoredMusicOn());
    if (eng::Toggle* t = SoundButtonToggle.Get()) t->SetIsOn(CommonUI::StoredSoundEffectsOn());
    _isInitializing = false;
}



void SettingsWindowCtrl::ShowMainContainer() {
    if (eng::GameObject* main = MainContainer.Get()) main->SetActive(true);
}

void SettingsWindowCtrl::OnClickMusicButton() {
    if (_isInitializing) return;
    CommonUI::ApplyMusicSwitch(MusicButtonToggle, MusicButtonLabel);
}

void SettingsWindowCtrl::OnClickSoundEffectsButton() {
    if (_isInitializing) return;
    CommonUI::ApplySoundEffectsSwitch(SoundButtonToggle, SoundEffectsButtonLabel);
}

void SettingsWindowCtrl::OnClickControlsButton() {
    if (UIController* ui = UIController::instance.Get()) ui->ShowControlsWindow();
}

void SettingsWindowCtrl::OnClickFeedbackButton() {
    // Feedback takes this window's place, whereas the controls window is opened without closing
    // this one.
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowFeedbackWindow();
}

void SettingsWindowCtrl::OnClickPrivacyPolicyButton() { CommonUI::OpenWebAddress(PrivacyPolicySetting); }

void SettingsWindowCtrl::OnClickResetButton() {
    UIController* ui = UIController::instance.Get();
    // Without a UI controller the question cannot be asked, so nothing is erased.
    if (!ui) return;
    // Wiping the profile cannot be undone: ask first.
    eng::Handle<SettingsWindowCtrl> self(this);
    ui->ShowAlertWindow(
        // The safe choice is the green one; the destructive one is red.
        "RESET", "Erase all progress and start again?", "CANCEL", "RESET", nullptr,
        [self] {
            // The alert can be answered after this window has gone, so the handle and the active
            // test guard only the Close. The reset below runs either way: through Main with a
            // restart, or, when Main is absent, directly on the store.
            if (SettingsWindowCtrl* w = self.Get(); w && w->IsActive()) w->Close();
            if (Main* main = Main::instance.Get()) main->Restart(true);
            else if (LocalStore::instance) LocalStore::instance->ResetLocalStore();
        },
        true);
}

void SettingsWindowCtrl::OnClickCoinsButton() {
    SceneController* sc = SceneController::instance.Get();
    // Both are checked before anything visible happens, so coins never fly and the window never
    // closes without the grant that follows.
    if (!sc || !LocalStore::instance) return;
    // Back to the screen beneath so the coins are seen landing on its counter.
    eng::GameObject* from = RightContainer.Get();
    // Called before Close, while the container the coins start from still belongs to an open
    // window. The 10 here is separate from the amount granted below.
    if (UIController* ui = UIController::instance.Get()) ui->ShowResourceExpenditureWindow(148, nullptr, 10, from, nullptr);
    Close();
    // Passes the new total, not the difference: with 250 coins stored the call gets 1250.
    sc->UpdateCoin(LocalStore::instance->storeData.coinCount + 1000);
}

void SettingsWindowCtrl::OnClickEnergyButton() {
    if (SceneController* sc = SceneController::instance.Get(); sc && RemoteConfig::instance)
        sc->UpdateEnergy(RemoteConfig::instance->GetEnergyMaxCount());
}

void SettingsWindowCtrl::OnClickUnlockAllButton() {
    if (SceneController* sc = SceneController::instance.Get()) {
        sc->UnlockAllVehicles();
        sc->UnlockAllColors();
        sc->UnlockAllRims();
        sc->UnlockAllStickers();
        sc->UnlockAllSteers();
    }
}

void SettingsWindowCtrl::OnClickKeysButton() {
    if (SceneController* sc = SceneController::instance.Get(); sc && LocalStore::instance)
        sc->UpdateKey(LocalStore::instance->storeData.keyCount + 5);
}

void SettingsWindowCtrl::OnClickBackButton() {
    eng::GameObject* main = MainContainer.Get();
    // Back is ignored while the main container exists but is switched off. A window without that
    // container is not held back by this test.
    if (main && !main->activeSelf()) return;
    ClosableWindowCtrl::OnClickBackButton();
}

// Goes straight to Close and so skips the container test in OnClickBackButton.
void SettingsWindowCtrl::BackButtonStack() { Close(); }

// The window manager gives the chrome back to the newest open window.
void SettingsWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

const eng::InvokeTable* SettingsWindowCtrl::GetInvokeTable() const {
    // The music and sound handlers are left out because they are reached through the toggle
    // subscriptions made in Awake. The base window's table is passed along as the parent.
    static const auto table = eng::MakeInvokeTable<SettingsWindowCtrl>(
        {{"OnClickControlsButton", &SettingsWindowCtrl::OnClickControlsButton},
         {"OnClickFeedbackButton", &SettingsWindowCtrl::OnClickFeedbackButton},
         {"OnClickPrivacyPolicyButton", &SettingsWindowCtrl::OnClickPrivacyPolicyButton},
         {"OnClickResetButton", &SettingsWindowCtrl::OnClickResetButton},
         {"OnClickBackButton", &SettingsWindowCtrl::OnClickBackButton},
         {"OnClickCoinsButton", &SettingsWindowCtrl::OnClickCoinsButton},
         {"OnClickEnergyButton", &SettingsWindowCtrl::OnClickEnergyButton},
         {"OnClickUnlockAllButton", &SettingsWindowCtrl::OnClickUnlockAllButton},
         {"OnClickKeysButton", &SettingsWindowCtrl::OnClickKeysButton}},
        &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& SettingsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SettingsWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("MainContainer", &SettingsWindowCtrl::MainContainer)
        .Add("SoundButtonToggle", &SettingsWindowCtrl::SoundButtonToggle)
        .Add("MusicButtonToggle", &SettingsWindowCtrl::MusicButtonToggle)
        .Add("SoundEffectsButtonLabel", &SettingsWindowCtrl::SoundEffectsButtonLabel)
        .Add("MusicButtonLabel", &SettingsWindowCtrl::MusicButtonLabel)
        .Add("RightContainer", &SettingsWindowCtrl::RightContainer);
    return table;
}

PARKHAVEN_COMPONENT(SettingsWindowCtrl);
