#pragma once
// The settings window: music and sound switches, controls, feedback, the
// privacy policy, a profile reset and, in DEVELOPMENT and STAGING builds,
// the developer buttons of RightContainer. A new object per show (menu
// panel shown, back entry pushed).
//
// Set-up never acts on the switches: while SetOptions sets them from the
// stored "is_music_on" / "is_sound_effects_on" (missing reads as on),
// `_isInitializing` makes their handlers return. A player's flip calls the
// sound controller, rewrites "ON"/"OFF", records "music_button_off" /
// "sound_fx_off" when switching off and taps "button_tap".
//
// Reset asks first (an alert: CANCEL green, RESET red); confirming wipes the
// profile and restarts to the hub through Main::Restart(true). The back
// entry only closes the window; the window manager then gives the chrome
// back to the newest open window beneath.
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Text;
class Toggle;
} // namespace eng

class SettingsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<SettingsWindowCtrl> instance;
    // Deployment setting holding the privacy policy's web address.
    static constexpr const char* PrivacyPolicySetting = "privacy_policy_url";

    eng::Handle<eng::GameObject> MainContainer; // optional
    eng::Handle<eng::Toggle> SoundButtonToggle;
    eng::Handle<eng::Toggle> MusicButtonToggle;
    eng::Handle<eng::Text> SoundEffectsButtonLabel;
    eng::Handle<eng::Text> MusicButtonLabel;
    eng::Handle<eng::GameObject> RightContainer;
    bool _isInitializing = false;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickBackButton() override;
    void BackButtonStack() override;

    void OnClickMusicButton();
    void OnClickSoundEffectsButton();
    void OnClickControlsButton();
    void OnClickFeedbackButton();
    void OnClickPrivacyPolicyButton();
    void OnClickResetButton();
    // Developer buttons (RightContainer). The coin grant closes the window and
    // flies ten coins to the counter of the screen beneath.
    void OnClickCoinsButton();
    void OnClickEnergyButton();
    void OnClickUnlockAllButton();
    void OnClickKeysButton();
    void ShowMainContainer();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

namespace CommonUI {
// Reads "is_music_on" / "is_sound_effects_on" (missing: on) as the switches
// show them.
bool StoredMusicOn();
bool StoredSoundEffectsOn();
} // namespace CommonUI
