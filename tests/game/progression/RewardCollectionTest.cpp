// Reward collection: the one path by which granted resources reach the profile.
#include "ProgressionFixture.h"
#include "engine/core/time.h"

namespace {
// Builds a grant from pairs of resource id and count. In these tests 148 stands for coins and 155
// for experience.
SceneController::RewardMap Rewards(std::initializer_list<std::pair<int, int>> entries) {
    SceneController::RewardMap m;
    for (auto [id, count] : entries) m.Set(id, count);
    return m;
}
} // namespace

// The second grant arrives while the first still waits for its timer. Opening the new window
// credits the first 500 at once, and the remaining 300 follow on the new window's timer, giving
// 800.
TEST_F(ProgressionTest, TwoGrantsInOneFrameCreditOnceEach) {
    const int coins = Coins(), xp = Profile().xp;
    int coinEvents = 0;
    // Expects one event per batch, two in all. A repeated credit would raise the count even if the
    // total were put right afterwards.
    sc->OnChangeCoinCountEvent.Subscribe([&] { ++coinEvents; });
    sc->AddToEarnedRewards(Rewards({{148, 500}, {155, 20}}));
    sc->CheckAndUpdateEarnedRewards();
    CollectRewardsWindowCtrl* first = CollectRewardsWindowCtrl::instance.Get();
    ASSERT_NE(first, nullptr);
    sc->AddToEarnedRewards(Rewards({{148, 300}}));
    sc->CheckAndUpdateEarnedRewards();
    EXPECT_EQ(Coins(), coins + 500) << "the waiting batch is credited before the next joins";
    EXPECT_NE(CollectRewardsWindowCtrl::instance.Get(), first);
    StepSeconds(1.5f);
    EXPECT_EQ(Coins(), coins + 800);
    EXPECT_EQ(Profile().xp, xp + 20);
    EXPECT_EQ(coinEvents, 2);
    EXPECT_TRUE(sc->earnedRewards.empty());
    EXPECT_EQ(probe->Count("CollectRewardsWindow"), 0) << "every collection window closed";
    // Runs well past the half second of both timers, so a timer left from the replaced window
    // would have fired by now.
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), coins + 800) << "no late timer credits again";
}

TEST_F(ProgressionTest, CollectionRunsOnRealTimeEvenWhilePaused) {
    const int coins = Coins();
    // Pausing sets the time scale to 0, so a timer on scaled time would never run out.
    sc->Pause(true);
    sc->AddToEarnedRewards(Rewards({{148, 40}}));
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.4f);
    EXPECT_EQ(Coins(), coins) << "not before half a second";
    // Brings the wait to 0.6 s, just over the half second, after 0.4 s had paid nothing.
    StepSeconds(0.2f);
    EXPECT_EQ(Coins(), coins + 40);
    // The credit must not resume the game as a side effect.
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    sc->Pause(false);
}

TEST_F(ProgressionTest, OnlyTheSevenStoredCountersAreCredited) {
    // Profile() returns a reference, so a copy is needed to keep the old counts. Ids 151, 677 and
    // 999 have no stored counter; they must still leave the pending map, or they would come back
    // with the next grant.
    StoreData before = Profile();
    sc->AddToEarnedRewards(Rewards({{151, 5}, {677, 3}, {148, 10}, {272, 2}, {257, 1}, {678, 4}, {792, 6}, {793, 7}, {999, 9}}));
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.6f);
    EXPECT_EQ(Coins(), before.coinCount + 10);
    EXPECT_EQ(Profile().cashCount, before.cashCount + 2);
    EXPECT_EQ(Profile().energyCount, before.energyCount + 1);
    EXPECT_EQ(Profile().keyCount, before.keyCount + 4);
    EXPECT_EQ(Profile().foodCount, before.foodCount + 6);
    EXPECT_EQ(Profile().tokenCount, before.tokenCount + 7);
    EXPECT_EQ(sc->currentCouragePoints(), 0) << "courage is a battle counter, not a profile one";
    EXPECT_TRUE(sc->earnedRewards.empty());
}

TEST_F(ProgressionTest, StopImmediateCreditsOnceAndAnOrphanedTimerStillCollects) {
    const int coins = Coins();
    sc->AddToEarnedRewards(Rewards({{148, 70}}));
    sc->CheckAndUpdateEarnedRewards();
    CollectRewardsWindowCtrl* w = CollectRewardsWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    // The first call credits the 70 and cancels the timer; the second finds nothing left to pay.
    w->StopImmediate();
    w->StopImmediate();
    EXPECT_EQ(Coins(), coins + 70);
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), coins + 70) << "the cancelled timer does not credit again";

    // A window destroyed before its timer: the grant is not stranded.
    sc->AddToEarnedRewards(Rewards({{148, 5}}));
    sc->CheckAndUpdateEarnedRewards();
    ASSERT_TRUE(CollectRewardsWindowCtrl::instance);
    // The timer outlives its window here, so the 5 coins still arrive: 70 + 5 gives the 75 below.
    eng::GameObject::Destroy(CollectRewardsWindowCtrl::instance->gameObject());
    StepSeconds(1.0f);
    EXPECT_EQ(Coins(), coins + 75);
}

// Experience and gifts go through one collection. The experience lifts the rank, the booster ids
// go to the inventory, and the coin id in the gift map is dropped without being paid.
TEST_F(ProgressionTest, ARankRiseOpensTheNewRankWindowAndGiftsAreKept) {
    const int rank = Profile().currentRank;
    sc->AddToEarnedRewards(Rewards({{155, 5000}}));
    sc->AddToEarnedGifts(Rewards({{107, 2}, {148, 5}}));
    const int coins = Coins();
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.6f);
    EXPECT_GT(Profile().currentRank, rank);
    EXPECT_EQ(probe->Count("NewRankWindow"), 1);
    EXPECT_EQ(BoosterInventory::Count(107), 2) << "booster-pack gifts are kept";
    EXPECT_EQ(Coins(), coins) << "a coin id among the gifts is not a reward";
    EXPECT_TRUE(sc->earnedGifts.empty());

    // Only gifts waiting: opens, credits them, closes; the rank is unchanged now.
    sc->AddToEarnedGifts(Rewards({{106, 1}}));
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.6f);
    EXPECT_EQ(BoosterInventory::Count(106), 1);
    // Still 1: this is the window from the first collection, and a second one would mean that an
    // unchanged rank had been announced.
    EXPECT_EQ(probe->Count("NewRankWindow"), 1);
    EXPECT_EQ(probe->Count("CollectRewardsWindow"), 0);
}
