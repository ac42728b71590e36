// Pet hunger arithmetic on the two stored keys: growth by whole periods
// without counting the same time twice, the full state, a clock set back,
// feeding, and the texts and rewards by hunger value.
#include <gtest/gtest.h>

#include "game/core/CoreFixture.h"
#include "vehicle/PetHunger.h"

namespace {

constexpr int kPet = 871;

class PetHungerTest : public CoreTest {
public:
    // A stored value whose period started `secondsAgo` seconds before now.
    void Store(int value, double secondsAgo) {
        LocalStore::SetData(PetHunger::ValueKey(kPet), value);
        LocalStore::SetData(PetHunger::StartTimeKey(kPet), eng::DateTime::Now().AddSeconds(-secondsAgo).ToString());
    }
    // Seconds from the stored start time to now.
    double StartAge() const {
        auto t = eng::DateTime::Parse(LocalStore::GetDataString(PetHunger::StartTimeKey(kPet), ""));
        return t ? (eng::DateTime::Now() - *t).TotalSeconds() : -1.0;
    }
};

TEST_F(PetHungerTest, ReadingAddsWholePeriodsOnce) {
    struct Case {
        int stored;
        double secondsAgo;
        int expected;
        double startAgeAfter; // the part of a period not yet counted
    };
    const Case cases[] = {
        {2, 1000, 3, 100},   // one period, the rest carries over
        {2, 899, 2, 899},    // not yet a whole period
        {1, 1800, 3, 0},     // two periods
        {1, 100000, 4, 100000 - 2700}, // clamped at very hungry: only applied periods move the start
        {3, 899, 3, 899},
        {4, 100000, 4, 100000}, // very hungry never changes on reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.secondsAgo << " s ago");
        Store(c.stored, c.secondsAgo);
        EXPECT_EQ(PetHunger::Read(kPet), c.expected);
        EXPECT_EQ(PetHunger::Stored(kPet), c.expected) << "the reading is stored";
        EXPECT_NEAR(StartAge(), c.startAgeAfter, 1e-3);
    }
}

TEST_F(PetHungerTest, LaterReadingsDoNotCountTheSameTimeAgain) {
    Store(2, 1000);
    EXPECT_EQ(PetHunger::Read(kPet), 3);
    AdvanceClock(100); // 1100 s since feeding: still only one period
    EXPECT_EQ(PetHunger::Read(kPet), 3);
    EXPECT_EQ(PetHunger::Read(kPet), 3) << "reading again changes nothing";
    AdvanceClock(700); // 1800 s since feeding: the second period
    EXPECT_EQ(PetHunger::Read(kPet), 4);
}

TEST_F(PetHungerTest, NeverFedPetIsVeryHungryAndMissingOrBadTimeCountsAsNoTime) {
    EXPECT_EQ(PetHunger::Read(kPet), 4);
    EXPECT_EQ(LocalStore::GetDataInt(PetHunger::ValueKey(kPet), -1), 4) << "the default is stored";
    for (const char* bad : {"", "yesterday", "2024-13-45T00:00:00"}) {
        SCOPED_TRACE(bad);
        LocalStore::SetData(PetHunger::ValueKey(kPet), 2);
        LocalStore::SetData(PetHunger::StartTimeKey(kPet), bad);
        AdvanceClock(5000);
        EXPECT_EQ(PetHunger::ElapsedSeconds(kPet), 0);
        EXPECT_EQ(PetHunger::Read(kPet), 2);
    }
}

TEST_F(PetHungerTest, ClockSetBackCountsAsNoTimeAndTimeCountsOnFromThere) {
    Store(2, 0);
    AdvanceClock(-7200); // the player sets the clock two hours back
    EXPECT_EQ(PetHunger::ElapsedSeconds(kPet), 0);
    EXPECT_EQ(PetHunger::Read(kPet), 2) << "negative time neither lowers nor raises the hunger";
    EXPECT_EQ(PetHunger::FullSecondsLeft(kPet), 0);
    AdvanceClock(900);
    EXPECT_EQ(PetHunger::Read(kPet), 3) << "a period after the clock went back counts again";

    // A full pet whose clock goes back stays full for its whole hour from then.
    Store(1, 0);
    EXPECT_EQ(PetHunger::Feed(kPet), 0);
    AdvanceClock(-600);
    EXPECT_EQ(PetHunger::FullSecondsLeft(kPet), 3600);
    EXPECT_EQ(PetHunger::Read(kPet), 0);
}

TEST_F(PetHungerTest, FullLastsAnHourThenGrowsFromThere) {
    LocalStore::SetData(PetHunger::ValueKey(kPet), 1);
    EXPECT_EQ(PetHunger::Feed(kPet), 0);
    EXPECT_EQ(PetHunger::FullSecondsLeft(kPet), 3600);
    AdvanceClock(3599);
    EXPECT_EQ(PetHunger::Read(kPet), 0);
    EXPECT_EQ(PetHunger::FullSecondsLeft(kPet), 1);
    AdvanceClock(1);
    EXPECT_EQ(PetHunger::Read(kPet), 1);
    EXPECT_EQ(PetHunger::FullSecondsLeft(kPet), 0);
    AdvanceClock(899);
    EXPECT_EQ(PetHunger::Read(kPet), 1);
    AdvanceClock(1);
    EXPECT_EQ(PetHunger::Read(kPet), 2);
    // Long away: the hour, then periods up to very hungry.
    LocalStore::SetData(PetHunger::ValueKey(kPet), 1);
    PetHunger::Feed(kPet);
    AdvanceClock(3600 + 2 * 900 + 10);
    EXPECT_EQ(PetHunger::Read(kPet), 3);
}

TEST_F(PetHungerTest, FeedingLowersTheCurrentValueAndRestartsThePeriod) {
    struct Case {
        int stored;
        double secondsAgo;
        int after;
    };
    const Case cases[] = {
        {4, 0, 3},
        {1, 0, 0},
        {0, 0, 0},     // never below full
        {1, 1000, 1},  // grown to 2 first, then fed: the growth is not lost
        {7, 0, 3},     // a stored value out of range reads as very hungry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", " << c.secondsAgo << " s ago");
        Store(c.stored, c.secondsAgo);
        EXPECT_EQ(PetHunger::Feed(kPet), c.after);
        EXPECT_EQ(PetHunger::Stored(kPet), c.after);
        EXPECT_NEAR(StartAge(), 0.0, 1e-3) << "the feeding starts a new period";
    }
}

TEST_F(PetHungerTest, TextsAndRewardsByHunger) {
    struct Case {
        int hunger;
        const char* text;
        int resource; // 0: no reward
        int count;
    };
    const Case cases[] = {
        {0, "Very hungry!", 0, 0},         // the label is hidden when full
        {1, "Peckish", 257, 5},
        {2, "A little hungry", 257, 3},
        {3, "Hungry", 148, 1000},
        {4, "Very hungry!", 148, 100},
        {5, "Very hungry!", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        EXPECT_EQ(PetHunger::Text(c.hunger), c.text);
        auto r = PetHunger::RewardFor(c.hunger);
        EXPECT_EQ(r.has_value(), c.resource != 0);
        if (r) {
            EXPECT_EQ(r->resourceId, c.resource);
            EXPECT_EQ(r->count, c.count);
        }
    }
}

} // namespace
