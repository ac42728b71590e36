/*
 * Stands between the game and a replaceable advertising service. Rewarded adverts report through
 * callbacks, interstitials must pass checks on removal, wins and time, and banner calls go
 * straight to the service. Rewarded adverts and interstitials share one timestamp, so watching
 * either kind delays the next interstitial.
 */
#include "core/AdController.h"

#include "config/__Config.h"
#include "core/AnalyticsController.h"
#include "core/LocalStore.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/settings.h"
#include "ui/UIController.h"

eng::Handle<AdController> AdController::instance;

const eng::FieldTable& AdController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AdController>();
    return table;
}
PARKHAVEN_COMPONENT(AdController);

const char* ToString(AdResult result) {
    switch (result) {
    case AdResult::Finished: return "finished";
    case AdResult::Skipped: return "skipped";
    case AdResult::Failed: return "failed";
    case AdResult::NotReady: return "not ready";
    }
    return "?";
}

void AdController::Awake() {
    instance = this;
    _InitService();
}

void AdController::OnDestroy() {
    // A controller that has already been replaced must not clear its successor's handle.
    if (instance.Get() == this) instance.Reset();
}

void AdController::SetService(std::unique_ptr<AdService> service) {
    // Null selects the local service, so _service is never empty and the other methods can use it
    // unchecked.
    _service = service ? std::move(service) : std::make_unique<LocalAdService>();
    _InitService();
}

void AdController::_InitService() {
    _service->Initialize(eng::Settings::Get(AppIdSetting, ""), __Config::IsDevelopment());
}

void AdController::ShowRewardAd(std::function<void()> onReward, std::function<void(AdResult)> onDone) {
    eng::Log::Info("ShowRewardAd");
    // Here, as in the not-ready case below, callbacks run before ShowRewardAd returns, so callers
    // must have their state ready beforehand.
    if (__Config::IsDevelopment()) {
        if (onReward) onReward();
        if (onDone) onDone(AdResult::Finished);
        return;
    }
    if (!_service->IsReady(RewardedPlacement)) {
        eng::Log::Info("rewardedVideo not ready!");
        if (onDone) onDone(AdResult::NotReady);
        return;
    }
    eng::Handle<AdController> self(this);
    _service->Show(RewardedPlacement, [self, onReward = std::move(onReward), onDone = std::move(onDone)](AdResult r) {
        AdController* ads = self.Get();
        if (!ads) return;
        // A failed advert leaves the time alone and so does not hold back the next interstitial.
        if (r == AdResult::Finished || r == AdResult::Skipped) ads->_lastNonRewardedAdShowedTime = eng::Time::time();
        if (r == AdResult::Finished) {
            if (AnalyticsController::instance) AnalyticsController::instance->Track("reward_ad_finished");
            if (onReward) onReward();
        } else {
            eng::Log::Info(std::string("rewardedVideo ") + ToString(r) + ": no reward");
        }
        if (onDone) onDone(r);
    });
}

bool AdController::ShowNonRewardAd() {
    LocalStore* store = LocalStore::instance;
    if (store && store->storeData.popAdsRemoved) {
        eng::Log::Info("popAdsRemoved");
        return false;
    }
    // A missing store counts as too little progress; 4 wins are refused and 5 pass.
    if (!store || store->storeData.wins < MinWinsForInterstitial) return false;
    // After an advert at 100 s, a call at 130 s is still refused and one just later passes.
    if (eng::Time::time() - _lastNonRewardedAdShowedTime <= InterstitialGapSeconds) return false;
    if (__Config::IsDevelopment()) {
        if (!UIController::instance) return false;
        UIController::instance->ShowAdWindow(nullptr);
    } else {
        if (!_service->IsReady(InterstitialPlacement)) return false;
        _service->Show(InterstitialPlacement, {});
    }
    // Reached only once something was shown, so a refused attempt does not restart the gap.
    _lastNonRewardedAdShowedTime = eng::Time::time();
    return true;
}

void AdController::ShowBannerAds() {
    _service->SetBannerPosition(BannerPosition::TopCenter);
    _service->ShowBanner(BannerPlacement);
}

void AdController::HideBannerAds() { _service->HideBanner(); }
