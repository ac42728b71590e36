#pragma once
// The pause window of a level: one reused object ("pause_window"); its back
// entry (the back key, the chrome's back arrow) resumes. While it is shown
// game time stands still (time scale 0) and SceneController::isPaused is
// set; only resume, home and retry end that. The controls button closes it
// and keeps the pause: every way out of the controls window reopens it while
// a level runs.
//
// The switches and their "ON"/"OFF" labels show the sound controller's real
// state after every set-up and after mute (set without running the
// switches' handlers); a player's flip acts as in the settings window.
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
class Toggle;
} // namespace eng
class StateChangerCtrl;
class ResourceItemCtrl;

class PauseWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PauseWindowCtrl> instance;

    eng::Handle<eng::Text> MissionText;
    eng::Handle<StateChangerCtrl> SoundButtonStateChanger;
    eng::Handle<ResourceItemCtrl> PlayButtonResourceItem; // not used
    eng::Handle<eng::Toggle> SoundButtonToggle;
    eng::Handle<eng::Toggle> MusicButtonToggle;
    eng::Handle<eng::Text> SoundEffectsButtonLabel;
    eng::Handle<eng::Text> MusicButtonLabel;
    bool _isInitializing = false;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void BackButtonStack() override;

    void OnClickResumeButton();
    void OnClickHomeButton() override;
    void OnClickRetryButton();
    void OnClickControlsButton();
    void OnClickMuteButton();
    void OnClickMusicButton();
    void OnClickSoundEffectsButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _LeavePause();
    void _ShowSoundState();
};
