#pragma once
// The advertising service AdController talks to. A phone has a real one;
// this game ships LocalAdService, an honest stand-in that plays an in-game
// advert window. Tests hand AdController their own implementation.
//
// Placements are names the service knows ("rewardedVideo", "video",
// "Banner"). Show reports exactly one result per call, on the main thread,
// never from inside Show itself.
#include <functional>
#include <string>
#include <string_view>

enum class AdResult {
    Finished, // watched to the end
    Skipped,  // closed before the end
    Failed,   // could not be shown
    NotReady, // nothing to show for the placement (reported by AdController)
};
const char* ToString(AdResult result);

enum class BannerPosition { TopCenter, BottomCenter };

class AdService {
public:
    using ResultHandler = std::function<void(AdResult)>;
    virtual ~AdService() = default;

    virtual void Initialize(const std::string& appId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placement) = 0;
    // handler may be empty (interstitials ignore their result).
    virtual void Show(std::string_view placement, ResultHandler handler) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerShown() const = 0;
};

// The stand-in: an advert "video" in an in-game window that counts down and
// can be closed (see AdVideoWindowCtrl). Ready whenever a window manager is
// up; a window that cannot be built reports Failed on the next frame. The
// banner is kept as state (position, shown) and logged.
class LocalAdService : public AdService {
public:
    static constexpr float RewardedSeconds = 5.0f;
    static constexpr float InterstitialSeconds = 3.0f;

    void Initialize(const std::string& appId, bool testMode) override;
    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, ResultHandler handler) override;
    void SetBannerPosition(BannerPosition position) override { _bannerPosition = position; }
    void ShowBanner(std::string_view placement) override;
    void HideBanner() override;
    bool IsBannerShown() const override { return _bannerShown; }

    bool initialized() const { return _initialized; }
    bool testMode() const { return _testMode; }
    BannerPosition bannerPosition() const { return _bannerPosition; }

private:
    bool _initialized = false;
    bool _testMode = false;
    bool _bannerShown = false;
    BannerPosition _bannerPosition = BannerPosition::BottomCenter;
};
