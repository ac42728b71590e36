/*
 * Checks the rules AdController applies around an advertising service: when an interstitial may
 * show, what a rewarded advert pays out and how each result gets back to the caller. A fake
 * service stores the result handler of each advert instead of playing it, and a test fires the
 * handler when it wants the advert to end. Time moves only by stepping the engine, so waits are
 * exact to within a step. Both kinds of advert share one gate: the game time of the last advert,
 * which begins at zero and must be more than 30 s ago for an interstitial.
 */
#include "core/AdController.h"
#include "core/AnalyticsController.h"
#include "ServicesFixture.h"

namespace {

// Records what the controller asks of the advertising service; results are
// reported when the test says so.
class FakeAdService : public AdService {
public:
    // The placement is kept as an owned string, since Show receives only a view that may not
    // outlive the call.
    struct Shown {
        std::string placement;
        ResultHandler handler;
    };
    bool rewardedReady = true;
    bool interstitialReady = true;
    bool testMode = false;
    int initializeCount = 0;
    std::vector<Shown> shown;
    bool banner = false;
    BannerPosition position = BannerPosition::BottomCenter;

    void Initialize(const std::string&, bool test) override {
        testMode = test;
        ++initializeCount;
    }
    // Any placement other than "rewardedVideo" is answered with the interstitial flag.
    bool IsReady(std::string_view placement) override {
        return placement == "rewardedVideo" ? rewardedReady : interstitialReady;
    }
    void Show(std::string_view placement, ResultHandler handler) override {
        shown.push_back({std::string(placement), std::move(handler)});
    }
    void SetBannerPosition(BannerPosition p) override { position = p; }
    void ShowBanner(std::string_view) override { banner = true; }
    void HideBanner() override { banner = false; }
    bool IsBannerShown() const override { return banner; }

    // Reports to the newest advert only and leaves it in the list, so Count still includes it and
    // a second call would report to the same handler again. An interstitial may have been shown
    // without a handler, which the second check turns into a readable failure.
    void Finish(AdResult result) {
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(shown.back().handler) << "this advert has no result handler";
        shown.back().handler(result);
    }
    int Count(std::string_view placement) const {
        int n = 0;
        for (auto& s : shown) n += s.placement == placement;
        return n;
    }
};

struct AdsTest : ServicesFixture {
    AdController* ads = nullptr;
    FakeAdService* fake = nullptr;
    int rewards = 0;
    std::vector<AdResult> results;

    void SetUp() override {
        ServicesFixture::SetUp();
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        MakeStore();
        // Without an analytics component there would be no usage file for the reward_ad_finished
        // checks to read.
        Spawn<AnalyticsController>("Analytics");
        ads = Spawn<AdController>("Ads");
        auto service = std::make_unique<FakeAdService>();
        // The raw pointer is taken before ownership moves to the controller. It is valid only
        // until the controller is destroyed or given another service.
        fake = service.get();
        ads->SetService(std::move(service));
    }
    void SetWins(int wins) { store->storeData.wins = wins; }
    void Rewarded() {
        ads->ShowRewardAd([this] { ++rewards; }, [this](AdResult r) { results.push_back(r); });
    }
    // Game time now, relative to start-up.
    static float Now() { return eng::Time::time(); }
    // Takes an absolute time, not a duration, and may overshoot by part of a step. Tests that need
    // a gap pass Now() plus the gap.
    static void StepTo(float seconds) {
        while (Now() < seconds) eng::Engine::Step();
    }
    std::string UsageEvents() { return ReadFile(dataDir / AnalyticsController::FileName); }
};

TEST_F(AdsTest, InterstitialNeedsFiveWinsAndMoreThanThirtySecondsSinceStartUp) {
    SetWins(4);
    // Past the 30 s gate, so the win count is the only reason left for the refusal.
    StepTo(31);
    EXPECT_FALSE(ads->ShowNonRewardAd()) << "4 wins";
    SetWins(5);
    // The refusal did not count as an advert: the first one comes now.
    EXPECT_TRUE(ads->ShowNonRewardAd());
    EXPECT_EQ(fake->Count("video"), 1);
}

TEST_F(AdsTest, StartUpCountsAsTheLastAdvert) {
    SetWins(5);
    // No advert has been shown yet, so the gap is measured from zero: 30.0 is refused because the
    // comparison is strict, and 30.1 passes.
    StepTo(30.0f);
    EXPECT_FALSE(ads->ShowNonRewardAd()) << "exactly 30 s is not more than 30 s";
    StepTo(30.1f);
    EXPECT_TRUE(ads->ShowNonRewardAd());
}

TEST_F(AdsTest, TwoRequestsTwentySecondsApartShowOneAdvertThirtyOneApartTwo) {
    SetWins(5);
    // Each case first waits 31 s so its opening request is let through. With a gap of 20 the
    // second request is refused, leaving 1 advert; with 31 it passes, making 2. Clearing the list
    // keeps the first case out of the second count.
    struct Case { float gap; int shown; };
    for (Case c : {Case{20, 1}, Case{31, 2}}) {
        fake->shown.clear();
        StepTo(Now() + 31);
        ads->ShowNonRewardAd();
        StepTo(Now() + c.gap);
        ads->ShowNonRewardAd();
        EXPECT_EQ(fake->Count("video"), c.shown) << "gap " << c.gap;
    }
}

TEST_F(AdsTest, InterstitialNotReadyLeavesTheGateAlone) {
    SetWins(5);
    StepTo(31);
    fake->interstitialReady = false;
    EXPECT_FALSE(ads->ShowNonRewardAd());
    // Had the failed request stored its time of about 31, the retry below would be refused for
    // another 30 s.
    EXPECT_EQ(ads->_lastNonRewardedAdShowedTime, 0.0f);
    fake->interstitialReady = true;
    EXPECT_TRUE(ads->ShowNonRewardAd());
}

TEST_F(AdsTest, RemovedAdvertsStopInterstitialsButNotRewardedOnes) {
    SetWins(10);
    store->storeData.popAdsRemoved = true;
    StepTo(31);
    EXPECT_FALSE(ads->ShowNonRewardAd());
    EXPECT_TRUE(Logged("popAdsRemoved"));
    // Removing adverts covers only the ones that interrupt play; a rewarded advert is the player's
    // own choice and still pays out.
    Rewarded();
    fake->Finish(AdResult::Finished);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, WatchedRewardedAdvertGrantsTracksAndRestartsTheGate) {
    SetWins(5);
    StepTo(40);
    Rewarded();
    EXPECT_EQ(rewards, 0) << "nothing before the advert ends";
    ASSERT_EQ(fake->Count("rewardedVideo"), 1);
    fake->Finish(AdResult::Finished);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    EXPECT_NE(UsageEvents().find("reward_ad_finished"), std::string::npos);

    // At 50 s the start-up wait is long over, so the refusal can only come from the rewarded
    // advert at 40 s. The gate opens after 70 s, hence 70.1 below.
    StepTo(50); // 10 s after the rewarded advert
    EXPECT_FALSE(ads->ShowNonRewardAd());
    StepTo(70.1f);
    EXPECT_TRUE(ads->ShowNonRewardAd());
}

TEST_F(AdsTest, SkippedOrFailedAdvertReportsBackWithoutAReward) {
    // Counters are reset for each result, so the second pass cannot succeed on what the first one
    // left.
    for (AdResult r : {AdResult::Skipped, AdResult::Failed}) {
        rewards = 0;
        results.clear();
        Rewarded();
        fake->Finish(r);
        EXPECT_EQ(rewards, 0) << ToString(r);
        EXPECT_EQ(results, std::vector<AdResult>{r});
    }
    EXPECT_EQ(UsageEvents().find("reward_ad_finished"), std::string::npos);
}

TEST_F(AdsTest, SkippedAdvertStillRestartsTheInterstitialGate) {
    SetWins(5);
    StepTo(40);
    Rewarded();
    fake->Finish(AdResult::Skipped);
    // 45 s since start-up would be enough, but only 5 s have passed since the skipped advert.
    StepTo(45);
    EXPECT_FALSE(ads->ShowNonRewardAd()) << "the player just saw an advert";
}

TEST_F(AdsTest, NotReadyReportsAtOnceAndGrantsNothing) {
    // The refusal is reported within the call itself, without a step, and Show is never reached.
    fake->rewardedReady = false;
    Rewarded();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::NotReady}) << "the caller can show a message and go on";
    EXPECT_TRUE(fake->shown.empty());
    EXPECT_TRUE(Logged("rewardedVideo not ready!"));
}

TEST_F(AdsTest, DevelopmentGrantsAtOnceAndRecordsNothing) {
    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    // A service that is not ready would normally end in NotReady, so the Finished result shows
    // that DEVELOPMENT decides before the service is consulted.
    fake->rewardedReady = false; // not even asked
    Rewarded();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    EXPECT_TRUE(fake->shown.empty());
    EXPECT_FALSE(Logged("not ready"));
    // The file must not exist at all, so this also fails if any other event was recorded since
    // SetUp.
    EXPECT_FALSE(std::filesystem::exists(dataDir / AnalyticsController::FileName));
}

TEST_F(AdsTest, ServiceIsInitialisedInTestModeOnlyInDevelopment) {
    // The one call comes from SetService in SetUp, under PRODUCTION. The mode is chosen when a
    // service is handed over, which is why the environment is switched before the second one is
    // set.
    EXPECT_EQ(fake->initializeCount, 1);
    EXPECT_FALSE(fake->testMode);
    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    auto service = std::make_unique<FakeAdService>();
    auto* dev = service.get();
    ads->SetService(std::move(service));
    EXPECT_TRUE(dev->testMode);
}

TEST_F(AdsTest, ResultAfterTheControllerIsGoneIsDropped) {
    Rewarded();
    // Copied out because the fake and its list are destroyed together with the controller. Calling
    // the copy imitates an advert that ends late: it must neither touch the dead controller nor
    // reach the caller.
    auto handler = fake->shown.back().handler;
    eng::GameObject::DestroyImmediate(ads->gameObject()); // the fake goes with it
    handler(AdResult::Finished);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsTest, BannerShowsAtTheTopAndHides) {
    ads->ShowBannerAds();
    EXPECT_TRUE(fake->banner);
    // The fake starts at BottomCenter, so TopCenter can only have been set by the controller.
    EXPECT_EQ(fake->position, BannerPosition::TopCenter);
    ads->HideBannerAds();
    EXPECT_FALSE(fake->banner);
}

} // namespace
