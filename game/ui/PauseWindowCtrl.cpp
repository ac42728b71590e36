/*
 * Freezes a running level while its menu is shown and offers the ways out of it. SetOptions stops
 * time, marks the scene controller as paused and loads the sound switches; _LeavePause undoes the
 * first two and is shared by resume, home and retry. Player flips reach the switch handlers
 * through the subscriptions made in Awake, while _isInitializing holds those handlers back during
 * set-up.
 */
#include "ui/PauseWindowCtrl.h"

#include "core/AdController.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/CommonUIHelpers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/StateChangerCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

eng::Handle<PauseWindowCtrl> PauseWindowCtrl::instance;

void PauseWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // The listeners hold a handle instead of `this`, so a flip after the window is destroyed does
    // nothing.
    eng::Handle<PauseWindowCtrl> self(this);
    if (eng::Toggle* t = MusicButtonToggle.Get())
        t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnClickMusicButton(); }, Id());
    if (eng::Toggle* t = SoundButtonToggle.Get())
        t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnClickSoundEffectsButton(); }, Id());
}

void PauseWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void PauseWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    // SetIsOn below can notify the listeners from Awake. While this flag is set their handlers
    // return at once, so loading the switches isn't taken for a player's flip.
    _isInitializing = true;
    eng::Time::SetTimeScale(0.0f);
    SceneController* sc = SceneController::instance.Get();
    if (sc) sc->isPaused = true;
    // Without a scene controller the title reads "MISSION 0".
    CommonUI::SetText(MissionText, "MISSION " + std::to_string(sc ? sc->currentMission : 0));
    // The sound controller's switches are the real state; the stored keys
    // stand in when there is none.
    SoundController* sound = SoundController::instance.Get();
    if (eng::Toggle* t = MusicButtonToggle.Get()) t->SetIsOn(sound ? sound->isMusicOn : CommonUI::StoredMusicOn());
    if (eng::Toggle* t = SoundButtonToggle.Get())
        t->SetIsOn(sound ? sound->isSoundEffectsOn : CommonUI::StoredSoundEffectsOn());
    // Runs after both switches are set, and still under the flag.
    CommonUI::LabelSoundSwitches(MusicButtonLabel, SoundEffectsButtonLabel);
    _isInitializing = false;
}

// Going back must resume as the button does; a bare Close would leave time at scale 0.
void PauseWindowCtrl::BackButtonStack() { OnClickResumeButton(); }

// The counterpart of the pause in SetOptions. The scale goes to 1 whatever it was before the
// pause, so a slowed or sped-up game returns at normal speed.
void PauseWindowCtrl::_LeavePause() {
    eng::Time::SetTimeScale(1.0f);
    if (SceneController* sc = SceneController::instance.Get()) sc->isPaused = false;
}

void PauseWindowCtrl::OnClickResumeButton() {
    _LeavePause();
    Close();
}

// The advert is requested while the game is still paused. The pause ends before the mission is
// unloaded, so the village doesn't start with time stopped, and the level's overlay closes before
// this window does.
void PauseWindowCtrl::OnClickHomeButton() {
    if (AdController* ads = AdController::instance.Get()) ads->ShowNonRewardAd();
    _LeavePause();
    if (SceneController* sc = SceneController::instance.Get()) sc->UnloadMission();
    if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    Close();
}

void PauseWindowCtrl::OnClickRetryButton() {
    // The pause ends first, so the mission restarts with time running and isPaused cleared.
    _LeavePause();
    if (SceneController* sc = SceneController::instance.Get()) sc->RestartMission();
    Close();
}

void PauseWindowCtrl::OnClickControlsButton() {
    // Closes without _LeavePause, so time stays at scale 0 behind the controls window.
    if (PauseWindowCtrl* w = instance.Get()) w->Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowControlsWindow();
}

void PauseWindowCtrl::OnClickMuteButton() {
    SoundController* sound = SoundController::instance.Get();
    if (!sound) return;
    // True only when both sounds are off. With music on and effects off, m is false and the click
    // mutes; with both off, m is true and the click unmutes.
    const bool m = !sound->isSoundEffectsOn && !sound->isMusicOn;
    sound->Mute(!m);
    // Receives the state from before the click: false when the click has just muted, true when it
    // has just unmuted.
    if (StateChangerCtrl* changer = SoundButtonStateChanger.Get()) changer->ChangeState(m);
    // The controller's switches are read again after Mute, so the toggles follow what it actually
    // did.
    _ShowSoundState();
}

void PauseWindowCtrl::_ShowSoundState() {
    SoundController* sound = SoundController::instance.Get();
    if (!sound) return;
    // Set without notifying, because _isInitializing is false here and the handlers would
    // otherwise treat the change as a player's flip.
    if (eng::Toggle* t = MusicButtonToggle.Get()) t->SetIsOnWithoutNotify(sound->isMusicOn);
    if (eng::Toggle* t = SoundButtonToggle.Get()) t->SetIsOnWithoutNotify(sound->isSoundEffectsOn);
    CommonUI::LabelSoundSwitches(MusicButtonLabel, SoundEffectsButtonLabel);
}



void PauseWindowCtrl::OnClickMusicButton() {
    if (_isInitializing) return;
    CommonUI::ApplyMusicSwitch(MusicButtonToggle, MusicButtonLabel);
}

void PauseWindowCtrl::OnClickSoundEffectsButton() {
    if (_isInitializing) return;
    CommonUI::ApplySoundEffectsSwitch(SoundButtonToggle, SoundEffectsButtonLabel);
}

const eng::InvokeTable* PauseWindowCtrl::GetInvokeTable() const {
    // The two sound switches have no entry here; their handlers are reached through the
    // subscriptions in Awake.
    static const auto table = eng::MakeInvokeTable<PauseWindowCtrl>(
        {{"OnClickResumeButton", &PauseWindowCtrl::OnClickResumeButton},
         {"OnClickHomeButton", &PauseWindowCtrl::OnClickHomeButton},
         {"OnClickRetryButton", &PauseWindowCtrl::OnClickRetryButton},
         {"OnClickControlsButton", &PauseWindowCtrl::OnClickControlsButton},
         {"OnClickMuteButton", &PauseWindowCtrl::OnClickMuteButton}},
        &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& PauseWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PauseWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("MissionText", &PauseWindowCtrl::MissionText)
        .Add("SoundButtonStateChanger", &PauseWindowCtrl::SoundButtonStateChanger)
        .Add("PlayButtonResourceItem", &PauseWindowCtrl::PlayButtonResourceItem)
        .Add("SoundButtonToggle", &PauseWindowCtrl::SoundButtonToggle)
        .Add("MusicButtonToggle", &PauseWindowCtrl::MusicButtonToggle)
        .Add("SoundEffectsButtonLabel", &PauseWindowCtrl::SoundEffectsButtonLabel)
        .Add("MusicButtonLabel", &PauseWindowCtrl::MusicButtonLabel);
    return table;
}

PARKHAVEN_COMPONENT(PauseWindowCtrl);
