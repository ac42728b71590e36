// Lookups and the rules that combine content with the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content_fixture.h"
#include "engine/prefs/prefs.h"

using namespace content_test;

namespace {

// Used where a record is easier to read as raw JSON than as nested braces. Malformed text throws
// instead of giving an empty value.
Json Parse(const char* text) { return Json::parse(text); }

// A mission record whose reward list "r" pays one currency: 10 coins become {"C": {"r": [{"148":
// 10}]}}.
Json Mission(int id, const std::string& name, int coins) {
    return Item(id, name, {{"C", {{"r", IdCounts({{148, coins}})}}}});
}

// GetMissionItem turns a level into a record name and searches for that, while
// GetMissionItemFromId compares ids. Duplicates resolve in opposite directions: the first shop
// record keeps an id, the last mission record keeps a name. A change to how the lookups are filled
// can therefore break one half of this test and leave the other passing.
TEST(CatalogueLookups, FirstIdWinsAndLastMissionNameWins) {
    ContentBuilder b;
    b.Add("SHOP", Item(310, "FIRST", {{"C", {{"n", "first"}}}})).Add("SHOP", Item(310, "SECOND", {{"C", {{"n", "second"}}}}));
    b.Add("MISSIONS", Mission(2007, "CAMPAIGN_07", 10))
        .Add("MISSIONS", Mission(2010, "CAMPAIGN_10", 20))
        .Add("MISSIONS", Mission(2011, "CAMPAIGN_07", 30))
        .Add("MISSIONS", Mission(642, "CUSTOM_CAMPAIGN", 40))
        .Add("MISSIONS", Mission(2642, "CAMPAIGN_642", 50))
        .Add("MISSIONS", Mission(2000, "CAMPAIGN_00", 60));
    // Both tutorials carry "tm" 3 and the higher id comes first, so a lookup ordered by id would
    // return 117 and fail.
    b.Add("TUTORIALS", Item(900, "A", {{"C", {{"tm", 3}}}})).Add("TUTORIALS", Item(117, "B", {{"C", {{"tm", 3}}}}));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    // The product name is read from "n" inside the data, which is why "first" is expected and not
    // the record name "FIRST".
    EXPECT_EQ(items.GetShopItem(310)->name, "first");
    EXPECT_EQ(items.GetShopItem(311), nullptr);
    EXPECT_EQ(items.GetMissionItem(7)->itemId, 2011) << "the last record named CAMPAIGN_07";
    EXPECT_EQ(items.GetMissionItem(10)->itemId, 2010);
    EXPECT_EQ(items.GetMissionItem(642)->itemId, 642) << "642 seeks CUSTOM_CAMPAIGN, never CAMPAIGN_642";
    EXPECT_EQ(items.GetMissionItem(0)->itemId, 2000);
    EXPECT_EQ(items.GetMissionItem(5), nullptr);
    // Levels below 10 are padded to two digits, and building the name needs no matching record:
    // level 5 has none in this content.
    EXPECT_EQ(Items::MissionNameFor(5), "CAMPAIGN_05");
    EXPECT_EQ(Items::MissionNameFor(12), "CAMPAIGN_12");
    EXPECT_EQ(items.GetMissionItemFromId(2011)->name, "CAMPAIGN_07");
    EXPECT_EQ(items.GetTutorialItem(3)->itemId, 900) << "the first tutorial of the level, whatever its id";
    EXPECT_EQ(items.GetTutorialItem(4), nullptr);
}

TEST(CatalogueLookups, LevelListsAreAddressedFromOne) {
    ContentBuilder b;
    // Level i gets id 3000 + i or 3100 + i, so a lookup that is off by one shows up as the
    // neighbouring id or as null.
    for (int i = 1; i <= 5; ++i) {
        b.Add("UNIT_LEVEL", Item(3000 + i, "LEVEL_" + std::to_string(i)));
        b.Add("BOSS_LEVEL", Item(3100 + i, "BOSSLEVEL_" + std::to_string(i)));
    }
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    EXPECT_EQ(items.GetUnitLevelItem(5)->itemId, 3005);
    EXPECT_EQ(items.GetUnitLevelItem(1)->itemId, 3001);
    // 0 and 6 are the nearest positions outside a list of five. Both must give null instead of
    // reading past an end.
    EXPECT_EQ(items.GetUnitLevelItem(0), nullptr);
    EXPECT_EQ(items.GetUnitLevelItem(6), nullptr);
    EXPECT_EQ(items.GetBossLevelItem(4)->itemId, 3104);
    EXPECT_EQ(items.GetBossLevelItem(5)->itemId, 3105) << "the last boss level is reachable";
    EXPECT_EQ(items.GetBossLevelItem(6), nullptr);
    EXPECT_EQ(items.GetUnitLevelItemById(3003)->level, 3);
}

TEST(CatalogueLookups, NamedEntriesOnlyDirectlyInTheirGroup) {
    ContentBuilder b;
    b.Add("GAME_CONFIGS", Item(2, "SKIP_COST", {{"C", {{"v", 500}}}}));
    b.Add("GAME_CONFIGS", Item(3, "MISSION_REWARD", Json::object()));
    // MORE is nested in GAME_CONFIGS and holds COLOR_COST with the value 9. If the config search
    // descended into subgroups, colorCost would become 9 below.
    b.Subgroups("GAME_CONFIGS").push_back(Named("MORE", Group(Json::array({Item(4, "COLOR_COST", {{"C", {{"v", 9}}}})}))));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    EXPECT_EQ(items.skipCost, 500);
    EXPECT_EQ(items.missionReward, 0) << "an entry without a value gives 0";
    EXPECT_EQ(items.colorCost, 0) << "entries in a subgroup are not found";
    EXPECT_EQ(items.GetItemByName("GAME_CONFIGS", "COLOR_COST"), nullptr);
    EXPECT_EQ(items.GetItemByName("MORE", "COLOR_COST")->id, 4);
    // This maximum comes from the MAX_UNITS_COUNTS entry that the ContentBuilder constructor adds,
    // not from a record of this test.
    EXPECT_EQ(items.maxCounts.Get(58), 3);
}

// The rank is that of the highest threshold reached, and reaching it exactly counts: with
// thresholds 0, 100 and 300, 299 experience still gives rank 2 and 300 gives rank 3.
TEST(CatalogueRules, PlayerRankFromExperience) {
    ContentBuilder b;
    for (auto [id, xp] : {std::pair{1, 0}, std::pair{2, 100}, std::pair{3, 300}})
        b.Add("PLAYER_LEVEL", Item(3200 + id, "RANK_" + std::to_string(id), {{"C", {{"rxp", xp}}}}));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    struct Case { int xp; int rank; };
    for (Case c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3}, Case{5000, 3}, Case{-1, 1}})
        EXPECT_EQ(items.GetPlayerRankFromXP(c.xp), c.rank) << c.xp;

    // Here even the first rank asks for 10 experience, so 5 reaches none of them. The earlier
    // content starts at 0, where only a negative value can do that.
    ContentBuilder above;
    above.Add("PLAYER_LEVEL", Item(3201, "RANK_1", {{"C", {{"rxp", 10}}}}));
    above.Add("PLAYER_LEVEL", Item(3202, "RANK_2", {{"C", {{"rxp", 20}}}}));
    ASSERT_TRUE(Load(items, above.Text()).ok());
    EXPECT_EQ(items.GetPlayerRankFromXP(5), 1) << "no level qualifies: the first rank";
    // Loading again into the same object replaces the previous ranks. If RANK_1 and RANK_2 had
    // survived, 50 would give 2.
    ASSERT_TRUE(Load(items, ContentBuilder().Text()).ok());
    EXPECT_EQ(items.GetPlayerRankFromXP(50), 0) << "no ranks at all";
}

TEST(CatalogueRules, HintCostTable) {
    // Nothing is loaded before the calls, so the hint prices and the streak bonus must not depend
    // on content.
    Items items;
    struct Case { int level; int coins; };
    // Several cases sit on both sides of a band edge: 20 and 21 step from 800 to 1000, 150 and 151
    // from 3000 to 4000. Levels below 1 and above 4050 fall back to 800, so the price does not
    // keep rising after the last band.
    for (Case c : {Case{0, 800}, Case{-4, 800}, Case{1, 800}, Case{20, 800}, Case{21, 1000}, Case{50, 1000},
                   Case{51, 2000}, Case{150, 3000}, Case{151, 4000}, Case{650, 5500}, Case{651, 6000},
                   Case{3650, 10500}, Case{4050, 11000}, Case{4051, 800}})
        EXPECT_EQ(items.GetHintCost(c.level), c.coins) << c.level;
    EXPECT_EQ(items.GetBonusFromWinStreak(1), 50);
    EXPECT_EQ(items.GetBonusFromWinStreak(99), 50);
}

// Campaign coins pass through two steps: loading multiplies them by 1.8, and reading divides them
// back from level 151 on. The win count decides between "r" and "sr". Bosses are looked up by
// their id, and their 5000 coins come out unscaled.
TEST(CatalogueRules, MissionRewardsByTypeAndWins) {
    ContentBuilder b;
    b.Add("MISSIONS", Item(2040, "CAMPAIGN_40", Parse(R"({"C": {"r": [{"148": 100}], "sr": [{"148": 10}]}})")));
    b.Add("MISSIONS", Item(2041, "CAMPAIGN_41", Parse(R"({"C": {"r": [{"148": 50}], "sr": [{"148": 5}]}})")));
    b.Add("MISSIONS", Item(2150, "CAMPAIGN_150", Parse(R"({"C": {"r": [{"148": 100}]}})")));
    b.Add("MISSIONS", Item(2151, "CAMPAIGN_151",
                           Parse(R"({"C": {"r": [{"148": 100}, {"155": 10}, {"678": 18}, {"257": 90}]}})")));
    b.Add("BOSSES", Item(224, "BOSS", Parse(R"({"C": {"r": [{"148": 5000}, {"678": 3}]}})")));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    // With 40 wins, level 40 counts as already won and level 41 as the next one, so the first two
    // checks sit on either side of that boundary. They expect 10 * 1.8 = 18 and 50 * 1.8 = 90.
    int wins = 40;
    // The hook captures the variable by reference, so assigning wins later changes what Items sees
    // without installing the hook again.
    items.player.wins = [&] { return wins; };
    using MT = Data::MissionType;
    EXPECT_EQ(items.GetRewardsFromMission(40, MT::STARTER)->Get(148), 18) << "a replay pays the sub rewards";
    EXPECT_EQ(items.GetRewardsFromMission(41, MT::STARTER)->Get(148), 90) << "a first win pays the rewards";
    EXPECT_EQ(items.GetRewardsFromMission(150, MT::STARTER)->Get(148), 180) << "up to 150: as stored";
    // From 151 on the scaled coins (180) and experience (18) are divided back;
    // other ids were never multiplied and stay.
    wins = 0;
    auto late = items.GetRewardsFromMission(151, MT::STARTER);
    ASSERT_TRUE(late.has_value());
    // If 678 and 257 were divided too, their 18 and 90 would come out as 10 and 50. The entries
    // are also compared in content order, so a map sorted by id would fail.
    EXPECT_EQ(late->entries(), (std::vector<std::pair<int, int>>{{148, 100}, {155, 10}, {678, 18}, {257, 90}}));
    EXPECT_TRUE(items.GetRewardsFromMission(99, MT::STARTER)->empty()) << "no record: an empty map";
    EXPECT_EQ(items.GetRewardsFromMission(224, MT::ADVANCE_PARKING)->entries(),
              (std::vector<std::pair<int, int>>{{148, 5000}, {678, 3}}));
    // An unknown boss gives a present but empty map, while the two types below give no value at
    // all. Code that dereferences the result must tell these cases apart.
    EXPECT_TRUE(items.GetRewardsFromMission(999, MT::ADVANCE_PARKING)->empty());
    EXPECT_FALSE(items.GetRewardsFromMission(40, MT::CHALLENGES).has_value());
    EXPECT_FALSE(items.GetRewardsFromMission(40, MT::CUSTOM).has_value());
}

TEST(CatalogueRules, DividingBackUsesSinglePrecision) {
    // The stored values of 100, 10 and 50 (180, 18, 90) come back exactly.
    ContentBuilder b;
    b.Add("MISSIONS", Item(2200, "CAMPAIGN_200", Parse(R"({"C": {"r": [{"148": 100}, {"155": 10}]}})")));
    b.Add("MISSIONS", Item(2201, "CAMPAIGN_201", Parse(R"({"C": {"r": [{"148": 50}]}})")));
    b.Add("MISSIONS", Item(2202, "CAMPAIGN_202", Parse(R"({"C": {"r": [{"148": 56}]}})")));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    using MT = Data::MissionType;
    // The division rounds up, so it has no tolerance: a quotient slightly above 50 would become
    // 51. The precision used for 90 / 1.8 therefore decides whether the stored value returns to
    // 50.
    EXPECT_EQ(items.GetRewardsFromMission(200, MT::STARTER)->Get(148), 100);
    EXPECT_EQ(items.GetRewardsFromMission(200, MT::STARTER)->Get(155), 10);
    EXPECT_EQ(items.GetRewardsFromMission(201, MT::STARTER)->Get(148), 50);
    // 56 is stored as ceil(100.8) = 101, which divides back to ceil(56.1) = 57:
    // the round trip is exact only where v * 1.8 is a whole number.
    EXPECT_EQ(items.GetRewardsFromMission(202, MT::STARTER)->Get(148), 57);
}

// The key under "lqg" is the goal and 5 is its amount. The amount is the same for all quests here,
// so they differ by id and goal only.
Json Quest(int id, int goal) { return Item(id, "Q", {{"C", {{"lqg", {{std::to_string(goal), 5}}}}}}); }

// The slots are filled from market list 744, leaving out claimed quests and quests whose goal
// already holds a slot. A slot that cannot be filled holds 0.
TEST(CatalogueRules, ActiveQuestSlotsAndGoals) {
    ContentBuilder b;
    b.Add("QUEST_ITEMS", Quest(751, 728))
        .Add("QUEST_ITEMS", Quest(752, 728))
        .Add("QUEST_ITEMS", Quest(753, 729))
        .Add("QUEST_ITEMS", Quest(754, 730))
        .Add("QUEST_ITEMS", Quest(755, 731))
        .Add("QUEST_ITEMS", Quest(756, 738));
    b.Add("MARKET", Item(744, "QUESTS", {{"C", {{"il", IdCounts({{751, 0}, {752, 1}, {753, 2}, {754, 3}, {755, 4}, {756, 5}})}}}}));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    int wins = 0;
    std::set<int> claimed;
    items.player.wins = [&] { return wins; };
    items.player.isQuestClaimed = [&](int id) { return claimed.count(id) > 0; };
    struct Case { int wins; size_t slots; };
    // The fourth slot opens at 301 wins, not at 300, and the fifth at 600.
    for (Case c : {Case{0, 3}, Case{300, 3}, Case{301, 4}, Case{599, 4}, Case{600, 5}}) {
        wins = c.wins;
        EXPECT_EQ(items.GetAcivedQuests().size(), c.slots) << c.wins;
    }
    wins = 0;
    // 751 takes goal 728, so 752 with the same goal is passed over, and 753 and 754 fill the other
    // two slots with goals 729 and 730.
    EXPECT_EQ(items.GetAcivedQuests(), (std::vector<int>{751, 753, 754})) << "752 shares the goal of 751";
    claimed = {751};
    EXPECT_EQ(items.GetAcivedQuests(), (std::vector<int>{752, 753, 754})) << "a claimed quest frees its goal";
    claimed = {751, 752, 753, 754, 755, 756};
    // Even with nothing left to offer, the result keeps its three entries.
    EXPECT_EQ(items.GetAcivedQuests(), (std::vector<int>{0, 0, 0}));

    ContentBuilder noList;
    ASSERT_TRUE(Load(items, noList.Text()).ok());
    EXPECT_EQ(items.GetAcivedQuests(), (std::vector<int>{0, 0, 0})) << "a missing list gives empty slots";
}

struct UnitRules : testing::Test {
    void SetUp() override {
        _dir = UniqueTempDir("content_rules");
        // If the store cannot be opened, the fatal check ends SetUp and the test body is skipped,
        // but TearDown still runs.
        ASSERT_TRUE(eng::Prefs::Open(_dir.string()));
        eng::Prefs::DeleteAll();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so it has no files open there during
        // the removal.
        eng::Prefs::Close();
        std::filesystem::remove_all(_dir);
    }
    std::filesystem::path _dir;
};

// Follows units from locked to fully upgraded. Unlocking depends on rank, or on wins for vehicles.
// An upgrade is offered when the unit is unlocked, the next level's rank is reached and the player
// can pay.
TEST_F(UnitRules, UnlockedAndUpgradeableUnits) {
    ContentBuilder b;
    b.Add("SCENE_ITEMS", Item(56, "RIFLEMAN", {{"C", {{"ur", 1}}}}))
        .Add("SCENE_ITEMS", Item(58, "SNIPER", {{"C", {{"ur", 3}}}}))
        .Add("SCENE_ITEMS", Item(68, "MASK", {{"C", {{"ur", 1}}}}))
        .Add("SCENE_ITEMS", Item(141, "JET", {{"C", {{"ur", 1}}}}))
        .Add("SCENE_ITEMS", Item(901, "CAR", {{"C", {{"ur", 5}, {"iv", 1}}}}));
    // 77 is listed without a record, and 56 stands in both the ground and the air list, which is
    // why it appears twice among the unlocked units.
    b.Add("MARKET", Item(159, "GROUND", {{"C", {{"il", IdCounts({{58, 1}, {56, 0}, {68, 2}, {901, 3}, {77, 4}})}}}}));
    b.Add("MARKET", Item(645, "AIR", {{"C", {{"il", IdCounts({{141, 0}, {56, 1}})}}}}));
    b.Add("MARKET", Item(265, "NPC", {{"C", {{"il", IdCounts({{58, 1}, {56, 0}})}}}}));
    // Level i costs 100 * i of 148 and stores "ur" i. After scaling by 1.8 and rounding up, the
    // three levels need ranks 2, 4 and 6.
    for (int i = 1; i <= 3; ++i)
        b.Add("UNIT_LEVEL", Item(3000 + i, "LEVEL_" + std::to_string(i),
                                 Json{{"C", Json{{"c", Json{{"148", 100 * i}}}, {"ur", i}}}}));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    int wins = 4, rank = 2;
    items.player.wins = [&] { return wins; };
    items.player.currentRank = [&] { return rank; };
    EXPECT_EQ(items.GetNPCList(), (std::vector<int>{58, 56})) << "content order, not position order";
    // 58 needs rank 3, the car 5 wins, 77 has no record: all locked.
    EXPECT_EQ(items.GetUnlockedUnits(), (std::vector<int>{56, 68, 141, 56}));
    wins = 5;
    EXPECT_EQ(items.GetUnlockedUnits(), (std::vector<int>{56, 68, 901, 141, 56})) << "vehicles unlock by wins";

    std::vector<std::pair<int, int>> asked;
    items.player.isCostAvailable = [&](int type, int cost) {
        asked.emplace_back(type, cost);
        return true;
    };
    // Level 0 is stored for units never upgraded; the next level (1) needs
    // rank ceil(1.8) = 2. The mask (68) is never offered.
    EXPECT_EQ(items.GetUpgradeAvailableUnits(), (std::vector<int>{56, 901}));
    EXPECT_EQ(items.GetItemLevel(56), 0);
    // The first question is about 56, whose next level is 1. The price reaches the hook as stored,
    // 100, without the factor applied to ranks.
    EXPECT_EQ(asked.front(), (std::pair<int, int>{148, 100}));
    items.SetItemLevel(56, 1);
    EXPECT_EQ(items.GetUpgradeAvailableUnits(), (std::vector<int>{901})) << "level 2 needs rank 4";
    // Rank 6 opens 58, which needs 3, and would also satisfy level 3, so 56 leaves the list
    // because it has no further level and not because of rank.
    rank = 6;
    items.SetItemLevel(56, 3);
    EXPECT_EQ(items.GetUpgradeAvailableUnits(), (std::vector<int>{58, 901})) << "fully upgraded units drop out";
    items.player.isCostAvailable = [](int, int) { return false; };
    EXPECT_TRUE(items.GetUpgradeAvailableUnits().empty());
}

} // namespace
