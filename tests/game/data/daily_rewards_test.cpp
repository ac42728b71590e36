// Item levels and the two daily-reward tracks, on a real preference store
// in a temporary folder and a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "content_fixture.h"
#include "data/ContentConfig.h"
#include "engine/prefs/prefs.h"

using namespace content_test;

namespace {

// These tests run the item-level and daily-reward methods of Items against a real preference store
// and a clock that moves when a test moves it. SetUp opens the store, fixes the time and loads
// three day rewards, two timed gifts and the list that orders the days. A test then calls a
// method, shifts the time with Advance and checks both the answer and the stored keys. The store,
// the clock override and ContentConfig::env are shared by the process, so TearDown puts them back
// before the next test.
struct DailyRewards : testing::Test {
    void SetUp() override {
        dir = UniqueTempDir("content_daily");
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
        eng::Prefs::DeleteAll();
        utcNow = eng::DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);
        // The lambda reads utcNow through this at each call, so Advance takes effect at once. It
        // points into the fixture, which is why TearDown must remove it before the fixture is
        // destroyed.
        eng::DateTime::SetClockOverride([this] { return utcNow; });

        ContentBuilder b;
        for (int day = 0; day < 3; ++day)
            b.Add("DAILY_REWARDS", Item(571 + day, std::to_string(day + 1), {{"C", {{"n", std::to_string(day + 1)}, {"t", 86400}}}}));
        b.Add("DAILY_REWARDS", Item(197, "GIFT", {{"C", {{"t", 5400}}}}));
        b.Add("DAILY_REWARDS", Item(198, "SHORT", {{"C", {{"t", 1800}}}}));
        // The list maps each id to its position in the track: 571 is at 0, 572 at 1 and 573 at 2.
        b.Add("MARKET", Item(544, "SEVEN", {{"C", {{"il", IdCounts({{571, 0}, {572, 1}, {573, 2}})}}}}));
        ASSERT_TRUE(Load(items, b.Text()).ok());
    }
    void TearDown() override {
        eng::DateTime::SetClockOverride(nullptr);
        eng::Prefs::Close();
        // The folder goes after Close, so the store no longer works on files that are being
        // deleted.
        std::filesystem::remove_all(dir);
        // One test switches this global to STAGING, and without the reset the short wait would
        // leak into tests that expect a full day.
        ContentConfig::env = Data::ENVIRONMENT::PRODUCTION;
    }
    void Advance(double seconds) { utcNow = utcNow.AddSeconds(seconds); }
    double SecondsBeforeNow(const eng::DateTime& t) { return (eng::DateTime::Now() - t).TotalSeconds(); }

    std::filesystem::path dir;
    eng::DateTime utcNow;
    Items items;
};

// Reading a level has a side effect: a missing key is written as 0. The first HasKey must
// therefore come before the first GetItemLevel.
TEST_F(DailyRewards, ItemLevelsStoreZeroWhenAbsent) {
    EXPECT_FALSE(eng::Prefs::HasKey("item_level_12"));
    EXPECT_EQ(items.GetItemLevel(12), 0);
    EXPECT_TRUE(eng::Prefs::HasKey("item_level_12"));
    items.SetItemLevel(12, 3);
    EXPECT_EQ(items.GetItemLevel(12), 3);
}

TEST_F(DailyRewards, DailyTrackPositionsAndDefaultTime) {
    EXPECT_EQ(items.GetIndexFromDailyReward(572), 1);
    EXPECT_EQ(items.GetIndexFromDailyReward(999), -1);
    EXPECT_EQ(items.GetDailyRewardFromIndex(0), 571);
    // SetUp adds five DAILY_REWARDS records, the three days plus 197 and 198, so the valid indices
    // are 0 to 4 and 5 is the first one past the end.
    EXPECT_EQ(items.GetDailyRewardFromIndex(5), -1) << "index equal to the count";
    EXPECT_EQ(items.GetDailyRewardFromIndex(-1), -1);
    EXPECT_EQ(items.GetLastCollectedDailyRewardIndex(), -1);

    // A fresh profile stores now, so the first reward waits a full day.
    const eng::DateTime first = items.GetLastCollectedTimeOfDailyReward();
    EXPECT_EQ(first, eng::DateTime::Now());
    // The minute separates the two cases: a default worked out again would now be 60 seconds later
    // than the first one.
    Advance(60);
    EXPECT_EQ(items.GetLastCollectedTimeOfDailyReward(), first) << "stored, not recomputed";

    items.SetDailyRewardCollected(2);
    EXPECT_EQ(items.GetLastCollectedDailyRewardIndex(), 2);
    EXPECT_EQ(items.GetLastCollectedTimeOfDailyReward(), eng::DateTime::Now());
    // The stored text is the one invariant form.
    EXPECT_EQ(eng::Prefs::GetString("daily_reward_collected_time"), eng::DateTime::Now().ToString());

    // Text that can't be read as a time gives the current time, so a damaged value starts the wait
    // again instead of unlocking a reward.
    eng::Prefs::SetString("daily_reward_collected_time", "yesterday");
    EXPECT_EQ(items.GetLastCollectedTimeOfDailyReward(), eng::DateTime::Now()) << "unreadable text is replaced";
}

TEST_F(DailyRewards, TimedRewardDefaultIsOneFullWaitAgo) {
    struct Case { int id; double secondsAgo; };
    // The default lies the record's wait plus 10 seconds in the past: 86400 gives 86410, 5400
    // gives 5410 and 1800 gives 1810. A reward that was never taken is thus already due.
    for (Case c : {Case{571, 86410.0}, Case{197, 5410.0}, Case{198, 1810.0}}) {
        auto t = items.GetLastCollectedTimeOfReward(c.id);
        ASSERT_TRUE(t.has_value()) << c.id;
        EXPECT_DOUBLE_EQ(SecondsBeforeNow(*t), c.secondsAgo) << c.id;
        EXPECT_FALSE(eng::Prefs::HasKey("daily_reward_" + std::to_string(c.id))) << "nothing is stored";
    }
    EXPECT_FALSE(items.GetLastCollectedTimeOfReward(999).has_value()) << "no record: nothing";
    const eng::DateTime stored = eng::DateTime::Now().AddSeconds(-30);
    items.SetRewardCollected(197, stored);
    EXPECT_EQ(items.GetLastCollectedTimeOfReward(197), stored);
}

TEST_F(DailyRewards, SevenDayTrackReadinessAndTomorrow) {
    EXPECT_EQ(items.GetSevenDaysRewards(), (std::vector<int>{571, 572, 573}));
    // Called for its side effect. It stores the current time, and the day measured below starts
    // from it.
    items.GetLastCollectedTimeOfDailyReward(); // a fresh profile: stored as now
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), -1) << "less than a day";
    EXPECT_EQ(items.GetTomorrowsReward(), 571);
    // Exactly 86400 seconds is enough, so the limit itself counts as a full day.
    Advance(86400);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), 571);
    EXPECT_EQ(items.GetTomorrowsReward(), 572);

    // Claiming: the reward counts as collected, the next one is not ready yet.
    items.SetRewardCollected(571, eng::DateTime::Now());
    // A claim takes two calls: SetRewardCollected marks the id, and this one stores the track
    // index and restarts the day.
    items.SetDailyRewardCollected(0);
    EXPECT_TRUE(items.IsDailyRewardCollected(571));
    EXPECT_EQ(items.GetCollectedDailyRewards(), std::vector<int>{571});
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), -1);
    EXPECT_EQ(items.GetTomorrowsReward(), 572);
    Advance(86400);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), 572);
    items.SetRewardCollected(572, eng::DateTime::Now());
    items.SetDailyRewardCollected(1);
    Advance(86400);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), 573);
    EXPECT_EQ(items.GetTomorrowsReward(), -1) << "the ready reward is the last";
    // The track's own time is not renewed here. By the check below it is two days old, so the -1
    // comes from having nothing left and not from the wait.
    items.SetRewardCollected(573, eng::DateTime::Now());
    Advance(86400);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), -1) << "all collected";
    EXPECT_EQ(items.GetTomorrowsReward(), -1);
}

TEST_F(DailyRewards, TestBuildsWaitTwentySeconds) {
    // The switch comes after SetUp has loaded the records, so the 20-second wait applies without a
    // reload. 19 seconds is too short and 20 is enough.
    ContentConfig::env = Data::ENVIRONMENT::STAGING;
    items.GetLastCollectedTimeOfDailyReward();
    Advance(19);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), -1);
    Advance(1);
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), 571);
}

// An old save's "daily_rewards" object is kept key by key, whatever date form
// the old version wrote, so a migrated player does not wait a day again.
TEST_F(DailyRewards, MigrationKeepsEveryDailyRewardKeyOfTheOldSave) {
    // With no old data the rewards get the minimum date-time, which differs from the default of a
    // missing key, one full wait ago.
    items.SetDailyRewardsFromData(nullptr);
    for (int id : {571, 572, 573, 197, 198}) {
        EXPECT_EQ(items.GetLastCollectedTimeOfReward(id), eng::DateTime::MinValue()) << id;
        EXPECT_FALSE(items.IsDailyRewardCollected(id)) << "the minimum date-time means never collected";
    }
    eng::Prefs::DeleteAll();
    // The phone's general form, 25 hours ago, on the 12-hour clock.
    const eng::DateTime dayAgo = eng::DateTime::Now().AddSeconds(-25 * 3600.0);
    char general[64];
    // Adding 11, taking the remainder by 12 and adding 1 turns hour 0 into 12 and 13 into 1. Here
    // 25 hours before noon on 1 June gives "5/31/2024 11:00:00 AM".
    std::snprintf(general, sizeof general, "%d/%d/%04d %d:%02d:%02d %s", dayAgo.Month(), dayAgo.Day(), dayAgo.Year(),
                  (dayAgo.Hour() + 11) % 12 + 1, dayAgo.Minute(), dayAgo.Second(), dayAgo.Hour() < 12 ? "AM" : "PM");
    const std::string invariant = "2024-05-30T08:15:00";
    Json old = Json::object();
    old["daily_reward_571"] = invariant;
    old["daily_reward_572"] = "5/30/2024 8:15:00 PM";
    old["daily_reward_573"] = "1/1/0001 12:00:00 AM";
    old["daily_reward_198"] = "30.05.2024 08h15";
    old["daily_reward_collected_time"] = general;
    old["last_daily_reward_index"] = 1;
    old["ParkingStoreKey"] = "{}";
    old["item_level_12"] = 9;
    items.SetDailyRewardsFromData(&old);

    for (const char* key : {"daily_reward_571", "daily_reward_572", "daily_reward_573", "daily_reward_198",
                            "daily_reward_collected_time"})
        EXPECT_EQ(eng::Prefs::GetString(key), old[key].get<std::string>()) << key << " kept as the save held it";
    EXPECT_EQ(items.GetLastCollectedDailyRewardIndex(), 1);
    EXPECT_TRUE(items.IsDailyRewardCollected(571));
    EXPECT_EQ(*items.GetLastCollectedTimeOfReward(572), eng::DateTime::FromParts(2024, 5, 30, 20, 15, 0, 0));
    EXPECT_FALSE(items.IsDailyRewardCollected(573)) << "the old minimum date-time is still never collected";
    EXPECT_NEAR(SecondsBeforeNow(*items.GetLastCollectedTimeOfReward(198)), 0.0, 1.0)
        << "a time in no known form counts as no time elapsed";
    EXPECT_NEAR(SecondsBeforeNow(items.GetLastCollectedTimeOfDailyReward()), 25 * 3600.0, 1.0);
    // Index 1 means two days are done, and 25 hours is more than one day. 573 holds the minimum
    // date-time, so it still counts as open.
    EXPECT_EQ(items.GetDailyRewardReadyForCollect(), 573) << "two collected, and a day has passed since the last";
    EXPECT_FALSE(eng::Prefs::HasKey("ParkingStoreKey")) << "an old save reaches only the daily-reward keys";
    EXPECT_FALSE(eng::Prefs::HasKey("item_level_12"));
}

} // namespace
