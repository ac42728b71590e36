/*
 * Runs the countdown of one advert and turns each way it can end into a single result. SetOptions
 * arms the countdown and Update drains it by unscaled time. The close button, Close and OnDisable
 * all end in _Report, where the _playing flag lets just the first of them through; later calls in
 * the same closing sequence find the flag cleared and report nothing.
 */
#include "core/AdVideoWindowCtrl.h"

#include <cmath>

#include "core/LocalizationController.h"
#include "engine/core/time.h"
#include "ui/UIBindings.h"

const eng::FieldTable& AdVideoWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AdVideoWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("CountdownText", &AdVideoWindowCtrl::CountdownText)
                                             .Add("PlacementText", &AdVideoWindowCtrl::PlacementText)
                                             .Add("CloseButton", &AdVideoWindowCtrl::CloseButton);
    return table;
}
PARKHAVEN_COMPONENT(AdVideoWindowCtrl);

namespace {
// Falls back to the key itself when no LocalizationController is alive, which is why the keys are
// readable text.
std::string Localized(const std::string& word) {
    if (auto* loc = LocalizationController::instance.Get()) return loc->GetLocalizedWord(word);
    return word;
}
} // namespace

void AdVideoWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    if (eng::Button* b = CloseButton.Get()) {
        // The click closure keeps a handle and checks it at click time, so it does not depend on
        // the window still being there.
        eng::Handle<AdVideoWindowCtrl> self(this);
        UIBindings::BindClick(b, [self] {
            if (AdVideoWindowCtrl* w = self.Get()) w->OnClickCloseButton();
        });
    }
}

void AdVideoWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    // A window shown again while one advert plays ends that one first.
    if (_playing) _Report(AdResult::Skipped);
    _options = OptionsAs<AdVideoWindowOptions>(newOptions);
    ClosableWindowCtrl::SetOptions(newOptions);
    // Missing options or a negative length give 0, so the next Update finishes the advert at once.
    _remaining = _options ? std::max(0.0f, _options->seconds) : 0.0f;
    _playing = true;
    if (eng::Text* t = PlacementText.Get()) t->text = Localized("ADVERTISEMENT");
    _RefreshLabel();
}

void AdVideoWindowCtrl::_RefreshLabel() {
    eng::Text* t = CountdownText.Get();
    if (!t) return;
    // Rounds up, so the label shows 0 only when no time is left: 4.2 shows 5 and 0.3 shows 1.
    int whole = int(std::ceil(std::max(0.0f, _remaining)));
    if (_options && _options->rewarded) {
        std::string text = Localized("Reward in {0} s");
        // A translation without {0} is shown as it is, with no number.
        if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(whole));
        t->text = text;
    } else {
        t->text = std::to_string(whole);
    }
}

void AdVideoWindowCtrl::Update() {
    ClosableWindowCtrl::Update();
    if (!_playing) return;
    _remaining -= eng::Time::unscaledDeltaTime();
    if (_remaining <= 0.0f) {
        _remaining = 0.0f;
        // Report before Close: Close reports Skipped while _playing is still set, so the other
        // order would turn a full watch into a skip.
        _Report(AdResult::Finished);
        Close();
        return;
    }
    _RefreshLabel();
}

void AdVideoWindowCtrl::OnClickCloseButton() {
    if (_playing) _Report(AdResult::Skipped);
    Close();
}

void AdVideoWindowCtrl::Close() {
    if (_playing) _Report(AdResult::Skipped);
    ClosableWindowCtrl::Close();
}

void AdVideoWindowCtrl::OnDisable() {
    // Closed from outside (close-all, scene end): the caller still hears back.
    if (_playing) _Report(AdResult::Skipped);
}

void AdVideoWindowCtrl::_Report(AdResult result) {
    if (!_playing) return;
    // Cleared before the handler runs, so a handler that closes this window cannot cause a second
    // report.
    _playing = false;
    // The local pointer keeps these options alive even if the handler leads to SetOptions
    // replacing _options.
    auto options = _options;
    if (options && options->onResult) {
        auto handler = options->onResult;
        options->onResult = nullptr; // once only
        handler(result);
    }
}
