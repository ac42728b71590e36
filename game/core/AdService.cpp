/*
 * Plays adverts in an in-game window. Show packs the placement and the result handler into window
 * options and asks WindowController to open the advert window; from then on AdVideoWindowCtrl
 * reports the result through those options, and Show arranges a report itself when no usable
 * window came up. The banner has no window here: it is a flag with log lines on each change.
 */
#include "core/AdService.h"

#include <memory>

#include "core/AdVideoWindowCtrl.h"
#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "engine/templates/templates.h"
#include "ui/WindowController.h"

void LocalAdService::Initialize(const std::string&, bool testMode) {
    _initialized = true;
    _testMode = testMode;
    eng::Log::Info(std::string("Ads: local advert service ready") + (testMode ? " (test mode)" : ""));
}

// The placement is ignored, so every name gets the same answer.
bool LocalAdService::IsReady(std::string_view) {
    return _initialized && WindowController::instance && eng::Templates::Exists(AdVideoWindowCtrl::TemplatePath);
}

void LocalAdService::Show(std::string_view placement, ResultHandler handler) {
    auto options = std::make_shared<AdVideoWindowOptions>();
    options->placement = std::string(placement);
    options->rewarded = placement == "rewardedVideo";
    options->seconds = options->rewarded ? RewardedSeconds : InterstitialSeconds;
    options->noQueue = true;
    options->isOverAnotherWindow = true;
    options->popupOverlay = true;
    options->enableSound = false;
    options->onResult = handler;

    WindowController* wc = WindowController::instance.Get();
    ClosableWindowCtrl* window = wc ? wc->ShowWindow(AdVideoWindowCtrl::TemplatePath, options) : nullptr;
    // A window without this controller would never call onResult, so it is closed and treated as a
    // failure to show.
    if (window && !dynamic_cast<AdVideoWindowCtrl*>(window)) {
        eng::Log::Warning("Ads: the advert window template has no AdVideoWindowCtrl");
        window->Close();
        window = nullptr;
    }
    // An empty onResult means that there is no caller to tell, or that the window has already used
    // it up, so no second result follows.
    if (!window && options->onResult) {
        // Never report from inside Show: the caller may not be ready for it.
        options->onResult = nullptr;
        // The lambda calls its own copy of handler, because the one in the options has just been
        // cleared.
        eng::Timers::After(0.0f, [handler] { if (handler) handler(AdResult::Failed); }, {.realTime = true});
    }
}

void LocalAdService::ShowBanner(std::string_view placement) {
    if (!_bannerShown) eng::Log::Info("Ads: banner '" + std::string(placement) + "' shown");
    _bannerShown = true;
}

void LocalAdService::HideBanner() {
    if (_bannerShown) eng::Log::Info("Ads: banner hidden");
    _bannerShown = false;
}
