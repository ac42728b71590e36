// Named wall-clock timers and the deal rotation built on them.
#include "CoreFixture.h"

class MarkedTimerTest : public CoreTest {};

TEST_F(MarkedTimerTest, ElapsedTimeAtMillisecondsAndAClockSetBack) {
    LocalStore& s = NewStore();
    MarkedTimer& t = s.markedTimer;
    EXPECT_EQ(t.GetElapsedTime("timer_unknown"), 0.0f);
    t.Register("timer_a");
    AdvanceClock(90);
    EXPECT_FLOAT_EQ(t.GetElapsedTime("timer_a"), 90.0f);
    t.Register("timer_a"); // keeps the first mark
    EXPECT_FLOAT_EQ(t.GetElapsedTime("timer_a"), 90.0f);
    t.ResetTimer("timer_a");
    AdvanceClock(1.5);
    EXPECT_FLOAT_EQ(t.GetElapsedTime("timer_a"), 1.5f);
    AdvanceClock(0.0004);
    EXPECT_FLOAT_EQ(t.GetElapsedTime("timer_a"), 1.5f) << "millisecond resolution";

    // The clock goes back an hour: no time has elapsed, not a wrapped eternity.
    AdvanceClock(-3600);
    EXPECT_EQ(t.GetElapsedTime("timer_a"), 0.0f);
    eng::Prefs::SetString("timer_b", "12ab");
    EXPECT_EQ(t.GetElapsedTime("timer_b"), 0.0f);
    // Marks are UTC ticks in decimal text.
    EXPECT_EQ(eng::Prefs::GetString("timer_a", ""), std::to_string(now.AddSeconds(3600 - 1.5004).Ticks()));
}

TEST_F(MarkedTimerTest, DealRotation) {
    SceneController* sc = NewSceneController();
    const std::vector<int> deals = Catalogue().GetMarketItem(308)->GetItems();
    ASSERT_GE(deals.size(), 2u);
    auto timerOf = [](int dealId) { return "timer_" + CoreTest::Catalogue().GetShopItem(dealId)->id; };
    const float offer = Catalogue().GetShopItem(deals[1])->offerTime;
    ASSERT_GT(offer, 10.0f);

    // First call ever: the first deal, its timer started.
    EXPECT_EQ(sc->GetCurrentDealIndex(), 0);
    EXPECT_TRUE(eng::Prefs::HasKey(timerOf(deals[0])));

    // Running offer: position kept, timer untouched.
    eng::Prefs::SetInt("last_showed_deal_index", 1);
    store->markedTimer.ResetTimer(timerOf(deals[1]));
    AdvanceClock(10);
    EXPECT_EQ(sc->GetCurrentDealIndex(), 1);
    EXPECT_FLOAT_EQ(store->markedTimer.GetElapsedTime(timerOf(deals[1])), 10.0f);

    // The last deal's offer ran out: back to the first, its timer restarted.
    const int last = int(deals.size()) - 1;
    eng::Prefs::SetInt("last_showed_deal_index", last);
    store->markedTimer.ResetTimer(timerOf(deals[size_t(last)]));
    AdvanceClock(Catalogue().GetShopItem(deals[size_t(last)])->offerTime + 1);
    EXPECT_EQ(sc->GetCurrentDealIndex(), 0);
    EXPECT_EQ(store->markedTimer.GetElapsedTime(timerOf(deals[0])), 0.0f);
    EXPECT_EQ(eng::Prefs::GetInt("last_showed_deal_index", -1), 0);

    // A stored position outside the list counts as 0.
    eng::Prefs::SetInt("last_showed_deal_index", 99);
    AdvanceClock(1);
    EXPECT_EQ(sc->GetCurrentDealIndex(), 0);
}
