#pragma once
// The one entry point to adverts: rewarded adverts (a feature grants its
// reward when one is watched), interstitials between screens (gated by
// progress and time) and the village banner.
//
// ShowRewardAd(onReward, onDone):
//   - DEVELOPMENT: onReward at once, then onDone(Finished); nothing is shown.
//   - no rewarded advert ready: logs "rewardedVideo not ready!" and calls
//     onDone(NotReady) at once; no reward.
//   - otherwise the advert plays; when it ends, onReward runs only when it
//     was watched to the end (Finished, which also tracks
//     "reward_ad_finished"); onDone always runs last with the result, so a
//     caller can tell the player why nothing was granted and carry on.
//   Any advert that was shown (finished or skipped) restarts the
//   interstitial gate. Callbacks never run after the controller is gone.
//
// ShowNonRewardAd() shows an interstitial only when adverts are not removed,
// the player has at least 5 classic wins, and more than 30 s of game time
// have passed since the last advert (or since start-up). In DEVELOPMENT the
// placeholder advert window opens instead. When nothing is ready nothing
// changes.
//
// The service is LocalAdService unless SetService replaced it; it is
// initialised once, on Awake, with the setting "ad_app_id" and test mode in
// DEVELOPMENT. `instance` is the live controller.
#include <functional>
#include <memory>

#include "core/AdService.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class AdController : public eng::Component {
public:
    static eng::Handle<AdController> instance;
    static constexpr const char* RewardedPlacement = "rewardedVideo";
    static constexpr const char* InterstitialPlacement = "video";
    static constexpr const char* BannerPlacement = "Banner";
    static constexpr const char* AppIdSetting = "ad_app_id";
    static constexpr int MinWinsForInterstitial = 5;
    static constexpr float InterstitialGapSeconds = 30.0f;

    // Game time (s since start-up) of the last advert shown; starts at 0.
    float _lastNonRewardedAdShowedTime = 0.0f;

    void ShowRewardAd(std::function<void()> onReward, std::function<void(AdResult)> onDone = {});
    // True when an interstitial (or the development placeholder) was shown.
    bool ShowNonRewardAd();
    void ShowBannerAds();
    void HideBannerAds();

    // Replaces the advertising service (tests); initialises it as Awake would.
    void SetService(std::unique_ptr<AdService> service);
    AdService& service() { return *_service; }

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    void _InitService();
    std::unique_ptr<AdService> _service = std::make_unique<LocalAdService>();
};
