/*
 * Helpers that windows call to reach shared services, most of which tolerate a missing controller
 * or label. The sound switches push the toggle's state into SoundController first and then label
 * from the controller, so the text shows what the controller holds. OpenWebAddress resolves a
 * setting to an address and hands it to the replaceable opener, or to the desktop's when none is
 * set.
 */
#include "ui/CommonUIHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/AnalyticsController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/net/settings.h"
#include "engine/templates/assets.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/MessageWindowCtrl.h"
#include "ui/UIBindings.h"
#include "ui/WindowController.h"

namespace CommonUI {

namespace {
// The function-local static is built on first use, so SetWebOpener may be called at any point of
// start-up. An empty function means that DesktopOpen is used.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

void DesktopOpen(const std::string& url) {
    // No shell: the address is one argument of the desktop's opener, which
    // is not waited for (the main thread never blocks on a browser).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    eng::Process::Start({"xdg-open", url});
}
} // namespace

void Track(std::string_view eventName) {
    if (AnalyticsController* a = AnalyticsController::instance.Get()) a->Track(eventName);
}

void SetText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.Get()) Utils::ChangeText(t, text);
}

ClosableWindowCtrl* TopOpenWindow(const ClosableWindowCtrl* except) {
    WindowController* wc = WindowController::instance.Get();
    if (!wc) return nullptr;
    eng::GameObject* layer = wc->Overlay.Get();
    if (!layer) return nullptr;
    const auto& children = layer->transform()->children();
    // Children are walked from last to first because later siblings are drawn over earlier ones,
    // so the first match is the topmost window.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject* go = (*it)->gameObject();
        // An object being destroyed can still be listed among the children, and a closed window
        // kept for reuse is merely inactive; neither counts as open.
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        auto* w = go->GetComponent<ClosableWindowCtrl>();
        if (!w || w == except || w->IsClosing()) continue;
        if (go->GetComponent<MessageWindowCtrl>()) continue;
        return w;
    }
    return nullptr;
}

namespace {
// Our own page: the only local file opened, never one a setting names.
std::string ShippedPrivacyPage() {
    // The error_code overloads report a failed path lookup through `ec` instead of throwing, so a
    // missing page ends as an empty string.
    std::error_code ec;
    const auto page = std::filesystem::absolute(std::filesystem::path(eng::Assets::Root()) / privacyPageFile, ec);
    return !ec && std::filesystem::is_regular_file(page, ec) ? "file://" + page.string() : "";
}
} // namespace

std::string OpenWebAddress(std::string_view settingKey) {
    std::string url = eng::Settings::Get(settingKey, "");
    if (url.empty() && settingKey == privacyPolicySetting) url = ShippedPrivacyPage();
    else if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) url.clear();
    if (url.empty()) {
        eng::Log::Info("No web address set for " + std::string(settingKey));
        return "";
    }
    eng::Log::Info("Opening " + std::string(settingKey));
    if (Opener()) Opener()(url);
    else DesktopOpen(url);
    return url;
}

void SetWebOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

void ApplyMusicSwitch(const eng::Handle<eng::Toggle>& toggle, const eng::Handle<eng::Text>& label) {
    SoundController* sound = SoundController::instance.Get();
    if (sound && toggle.Get()) sound->MusicOn(toggle.Get()->isOn());
    // Without a controller the label reads "OFF", whatever the toggle shows.
    SetText(label, OnOff(sound && sound->isMusicOn));
    if (!sound) return;
    if (!sound->isMusicOn) Track("music_button_off");
    UIBindings::PlayEffect("button_tap");
}

void ApplySoundEffectsSwitch(const eng::Handle<eng::Toggle>& toggle, const eng::Handle<eng::Text>& label) {
    SoundController* sound = SoundController::instance.Get();
    if (sound && toggle.Get()) sound->SoundEffectsOn(toggle.Get()->isOn());
    SetText(label, OnOff(sound && sound->isSoundEffectsOn));
    if (!sound) return;
    if (!sound->isSoundEffectsOn) Track("sound_fx_off");
    UIBindings::PlayEffect("button_tap");
}

void LabelSoundSwitches(const eng::Handle<eng::Text>& music, const eng::Handle<eng::Text>& effects) {
    SoundController* sound = SoundController::instance.Get();
    SetText(music, OnOff(sound && sound->isMusicOn));
    SetText(effects, OnOff(sound && sound->isSoundEffectsOn));
}

} // namespace CommonUI
