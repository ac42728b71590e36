#pragma once
// Small steps the common windows share: usage events, labels through the
// localisation path, the "open and active" test of a class-wide window,
// the window whose chrome applies after a window closes, and opening a web
// address that is a deployment setting.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace eng {
class Text;
class Toggle;
}
class ClosableWindowCtrl;

namespace CommonUI {

// AnalyticsController::Track when the service exists.
void Track(std::string_view eventName);
// Utils::ChangeText on a label that may be absent.
void SetText(const eng::Handle<eng::Text>& label, const std::string& text);
// "ON" / "OFF".
inline const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// The music and sound-effects switches of the settings and pause windows.
// Apply* hands the toggle's state to SoundController, relabels the switch,
// reports a switch-off and plays the tap (unheard when effects just went off).
// Both do nothing to the sound when the toggle or the controller is absent.
void ApplyMusicSwitch(const eng::Handle<eng::Toggle>& toggle, const eng::Handle<eng::Text>& label);
void ApplySoundEffectsSwitch(const eng::Handle<eng::Toggle>& toggle, const eng::Handle<eng::Text>& label);
// Labels both switches from the controller's current state.
void LabelSoundSwitches(const eng::Handle<eng::Text>& music, const eng::Handle<eng::Text>& effects);

template <class W>
bool IsOpen() {
    W* w = W::instance.Get();
    return w && w->IsActive();
}

// InitUI again on each window W that is open, in the order given; a window
// that closes over the village or the HUD lets their top bars show anew.
template <class... W>
void ReinitOpen() {
    (..., [] {
        if (W* w = W::instance.Get(); w && w->IsActive()) w->InitUI();
    }());
}

// The window drawn on top of the normal window layer that is open, not
// closing and not `except`; message windows, which keep the chrome of the
// window beneath, are passed over. nullptr when there is none.
ClosableWindowCtrl* TopOpenWindow(const ClosableWindowCtrl* except);

// Opens the address stored under the deployment setting `settingKey`.
// Logs and does nothing when the setting is absent or not an http(s)
// address. Returns the address opened ("" when none). The privacy policy's
// setting defaults to the page shipped in the data folder, "privacy.html".
std::string OpenWebAddress(std::string_view settingKey);
inline constexpr const char* privacyPolicySetting = "privacy_policy_url";
inline constexpr const char* privacyPageFile = "privacy.html";
// Replaces how addresses are opened (tests); empty: the desktop's opener.
void SetWebOpener(std::function<void(const std::string&)> opener);

} // namespace CommonUI
