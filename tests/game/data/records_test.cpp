// Record fills: the reading rules, defaults, scaled values and content
// errors of the typed records.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "data/ContentConfig.h"
#include "data/Data.h"

using namespace content_test;

namespace {

// The tests here feed small JSON items to the typed records through SetData and compare the fields
// that come out. They pin down which values are scaled, which default a missing or malformed key
// gets, and which content makes SetData return false with a reason in its second argument. Several
// tests fill one record object repeatedly, so they also show that a fill replaces what the
// previous one left. The helpers for paths, numbers in texts and reward scaling are tested
// directly, since the expected record values rest on the same rules.
Json Parse(const char* text) { return Json::parse(text); }

TEST(ContentValues, ScalingUsesSinglePrecision) {
    // Promoting to double turns 10 * 1.8f into 18.0000004 and rounds up to 19.
    struct Case { int raw; int scaled; };
    // The product is rounded up: 1 gives 1.8 and becomes 2, 3 gives 5.4 and becomes 6. The exact
    // products 9, 18, 27 and 180 must stay as they are, and 0 stays 0.
    for (Case c : {Case{10, 18}, Case{5, 9}, Case{100, 180}, Case{15, 27}, Case{1, 2}, Case{3, 6}, Case{0, 0}})
        EXPECT_EQ(Data::Fill::ScaleReward(c.raw, ContentConfig::rewardsMultiplier), c.scaled) << c.raw;

    Data::UnitLevelItemData level;
    for (auto [ur, stored] : {std::pair{5, 9}, std::pair{10, 18}, std::pair{3, 6}}) {
        Json item = Item(1, "LEVEL_2", {{"C", {{"ur", ur}}}});
        ASSERT_TRUE(level.SetData(item));
        EXPECT_EQ(level.unlockRank, stored) << ur;
    }
    // Without "ur" the rank is taken as 1 before scaling, so the result is 2 and not 1. The level
    // number comes from the digits after "LEVEL_" in the name.
    Json noRank = Item(1, "LEVEL_2");
    ASSERT_TRUE(level.SetData(noRank));
    EXPECT_EQ(level.unlockRank, 2) << "a missing rank is 1, stored as ceil(1.8)";
    EXPECT_EQ(level.level, 2);
}

TEST(ContentValues, PathGettersTruncateAndDefault) {
    Json d = Parse(R"({"C": {"a": 2.9, "b": -2.9, "f1": 1, "f15": 1.5, "f2": 2, "f0": 0, "s": "x%y", "n": 4}})");
    EXPECT_EQ(JsonPath::GetInt(&d, {"C", "a"}, 0), 2);
    // Fractions are cut toward zero, so -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(JsonPath::GetInt(&d, {"C", "b"}, 0), -2);
    // A number is true when its whole part is 1, so 1.5 is true while 2 is false. The fallback
    // passed is the opposite of the expected answer each time, so a getter that merely returned
    // its fallback would fail.
    EXPECT_TRUE(JsonPath::GetBool(&d, {"C", "f1"}, false));
    EXPECT_TRUE(JsonPath::GetBool(&d, {"C", "f15"}, false));
    EXPECT_FALSE(JsonPath::GetBool(&d, {"C", "f2"}, true));
    EXPECT_FALSE(JsonPath::GetBool(&d, {"C", "f0"}, true));
    EXPECT_EQ(JsonPath::GetInt(&d, {"C", "missing"}, 7), 7);
    EXPECT_EQ(JsonPath::GetInt(&d, {"C", "n", "deeper"}, 7), 7) << "a number has no members";
    EXPECT_EQ(JsonPath::GetString(&d, {"C", "n"}, "def"), "def") << "a number is no text";
    EXPECT_EQ(JsonPath::GetInt(nullptr, {"C"}, 5), 5);
    Json number = 3;
    // An empty path names the root itself, and a bare number there still gives the fallback.
    EXPECT_EQ(JsonPath::GetInt(&number, {}, 9), 9) << "a number is no container";
    EXPECT_FALSE(JsonPath::GetOptString(&d, {"C", "none"}).has_value());
}

TEST(ContentValues, NumbersInTextsAreStrict) {
    int i = 0;
    float f = 0;
    EXPECT_TRUE(ContentText::ParseInt("-12", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(ContentText::ParseInt("+7", i));
    EXPECT_EQ(i, 7);
    // Nothing may surround the digits except one sign, and the value must fit an int: 99999999999
    // is refused and not wrapped.
    for (const char* bad : {"", "12a", " 12", "1.5", "+-3", "99999999999", "0x10"}) EXPECT_FALSE(ContentText::ParseInt(bad, i)) << bad;
    // The trimmed form drops a leading space and a trailing carriage return, which files with
    // Windows line ends leave on the last column.
    EXPECT_TRUE(ContentText::ParseIntTrimmed(" 42\r", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(ContentText::ParseFloat("0.5", f));
    EXPECT_FLOAT_EQ(f, 0.5f);
    // ParseFloat accepts outer spaces and exponents, unlike the plain ParseInt above, which
    // refuses " 12".
    EXPECT_TRUE(ContentText::ParseFloat(" 1e2 ", f));
    EXPECT_FLOAT_EQ(f, 100.0f);
    // The decimal sign is a point whatever the locale, so "0,5" is an error and not 0 or 5. The
    // words for infinity and not-a-number are refused too, so they can't reach later arithmetic.
    for (const char* bad : {"0,5", "1.5.2", "abc", "", "inf", "nan"}) EXPECT_FALSE(ContentText::ParseFloat(bad, f)) << bad;
}

TEST(ContentValues, CostAndOneKeyLinkDefaults) {
    Data::CostData cost;
    // A cost is an object with one key: the key is the type and the value the amount, here type
    // 148 and amount 250.
    Json c250 = Parse(R"({"148": 250})");
    cost.SetData(&c250);
    EXPECT_EQ(cost.costType, 148);
    EXPECT_EQ(cost.cost, 250);
    // The same object is filled again with null, and both fields must go back to -1 instead of
    // keeping 148 and 250.
    cost.SetData(nullptr);
    EXPECT_EQ(cost.costType, -1);
    EXPECT_EQ(cost.cost, -1);
    // A key that is no number gives type 0 and also drops the amount: cost is -1 although the JSON
    // holds 250.
    Json word = Parse(R"({"coins": 250})");
    cost.SetData(&word);
    EXPECT_EQ(cost.costType, 0);
    EXPECT_EQ(cost.cost, -1);

    Data::SceneItemData unit;
    // A link is stored as the key of a one-key object, so "30" links to 30. For a key that is no
    // number the fallback depends on the field: nextLevel becomes -1 but linkedProjectile becomes
    // 0.
    Json links = Item(1, "U", Parse(R"({"C": {"nl": {"next": 1}, "pl": {"30": 1}}, "A": {"lp": {"shell": 1}}})"));
    ASSERT_TRUE(unit.SetData(links));
    EXPECT_EQ(unit.nextLevel, -1);
    EXPECT_EQ(unit.parentLevel, 30);
    EXPECT_EQ(unit.linkedProjectile, 0);
    // A missing link has the fallbacks the other way round: nextLevel is 0 and linkedProjectile is
    // -1. Code that tests for "no link" must therefore know which field it reads.
    Json none = Item(2, "U", Json::object());
    ASSERT_TRUE(unit.SetData(none));
    EXPECT_EQ(unit.nextLevel, 0);
    EXPECT_EQ(unit.parentLevel, 0);
    EXPECT_EQ(unit.linkedProjectile, -1);
    EXPECT_FALSE(unit.hireCost.has_value());
    EXPECT_EQ(unit.cost.costType, -1);

    Data::BossItemData boss;
    Json noLinks = Item(3, "B", Json::object());
    ASSERT_TRUE(boss.SetData(noLinks));
    EXPECT_EQ(boss.linkedUnit, -1);
    EXPECT_EQ(boss.linkedMission, -1);
    // For a boss a missing link is -1, while a link with an unreadable key is 0.
    Json badLink = Item(3, "B", Parse(R"({"C": {"lu": {"tank": 1}, "lm": {"2020": 1}}})"));
    ASSERT_TRUE(boss.SetData(badLink));
    EXPECT_EQ(boss.linkedUnit, 0);
    EXPECT_EQ(boss.linkedMission, 2020);
}

TEST(ContentValues, RenderDataDefaultsDependOnTheSection) {
    Data::SceneItemData unit;
    Json without = Item(1, "U", Json::object());
    ASSERT_TRUE(unit.SetData(without));
    EXPECT_FALSE(unit.renderData.showShadow);
    EXPECT_FALSE(unit.renderData.randomizePosition);
    EXPECT_FALSE(unit.renderData.invisibleOnOutOfScreen);
    EXPECT_FALSE(unit.renderData.thumbName.has_value());

    // An "R" section that is present but empty differs from a missing one: randomizePosition and
    // invisibleOnOutOfScreen turn true, while showShadow stays false.
    Json empty = Item(1, "U", Parse(R"({"R": {}})"));
    ASSERT_TRUE(unit.SetData(empty));
    EXPECT_FALSE(unit.renderData.showShadow);
    EXPECT_TRUE(unit.renderData.randomizePosition);
    EXPECT_TRUE(unit.renderData.invisibleOnOutOfScreen);

    // An explicit 0 for "rp" must win over the default of true that the section brings.
    Json set = Item(1, "U", Parse(R"({"R": {"psn": "Tank", "ss": 1, "rp": 0, "th": "t"}})"));
    ASSERT_TRUE(unit.SetData(set));
    EXPECT_EQ(unit.renderData.prefabSpriteName.value_or(""), "Tank");
    EXPECT_TRUE(unit.renderData.showShadow);
    EXPECT_FALSE(unit.renderData.randomizePosition);
    EXPECT_EQ(unit.renderData.thumbName.value_or(""), "t");
}

TEST(SceneItemRecord, ScaledFieldsAndParsedTexts) {
    Data::SceneItemData unit;
    // Hire rewards scale by id: 155 goes from 10 to 18, while 148 stays at 10. In names a percent
    // sign stands for a space. The "atv" text holds minimum, maximum and cycles, split by colons.
    Json item = Item(56, "RIFLEMAN", Parse(R"({
        "C": {"n": "Field%gun", "hr": [{"155": 10}, {"148": 10}], "ptn": 5},
        "W": {"s": 4},
        "A": {"atv": "0.5:1.5:3", "af": "flash"}})"));
    ASSERT_TRUE(unit.SetData(item));
    EXPECT_EQ(unit.name, "Field gun");
    EXPECT_EQ(unit.hireRewards.Get(155), 18);
    EXPECT_EQ(unit.hireRewards.Get(148), 10);
    // With "s" at 4 the speed reads 5, and with "ptn" at 5 the preparation time reads 4, so
    // neither field holds the raw number from the content.
    EXPECT_FLOAT_EQ(unit.speed, 5.0f);
    EXPECT_FLOAT_EQ(unit.prepareTimeNew, 4.0f);
    EXPECT_FLOAT_EQ(unit.attackStartTimeMin, 0.5f);
    EXPECT_FLOAT_EQ(unit.attackStartTimeMax, 1.5f);
    EXPECT_EQ(unit.attackCycles, 3);
    ASSERT_TRUE(unit.attackFXs.has_value());
    // A single string in "af" is accepted as a list of one.
    EXPECT_EQ(*unit.attackFXs, std::vector<std::string>{"flash"});
    EXPECT_EQ(unit.bunchCount, 1);
    EXPECT_TRUE(unit.isAttackableByUnits);
    EXPECT_FLOAT_EQ(unit.attackSoundVolume, 1.0f);

    // The record still holds the values of the first item, so these checks fail if a fill leaves
    // an absent field untouched.
    Json plain = Item(57, "U", Json::object());
    ASSERT_TRUE(unit.SetData(plain));
    EXPECT_EQ(unit.attackCycles, -1);
    EXPECT_FALSE(unit.attackFXs.has_value()) << "absent, not empty";
    EXPECT_FLOAT_EQ(unit.airAttackWaitTime, 0.0f);
}

TEST(SceneItemRecord, ContentErrorsAreReported) {
    struct Case { const char* data; const char* expect; };
    // Each row breaks one rule: an "atv" with two parts, one with a word for a number, a wait that
    // is no number, an id listed twice, a key that is no integer and an entry without a key.
    const Case cases[] = {
        {R"({"A": {"atv": "0.5:1.5"}})", "atv"},
        {R"({"A": {"atv": "a:1:2"}})", "atv"},
        {R"({"AAIR": {"wt": "soon"}})", "wt"},
        {R"({"A": {"aaf": [{"56": 1}, {"56": 2}]}})", "occurs twice"},
        {R"({"C": {"hr": [{"x1": 5}]}})", "not a decimal integer"},
        {R"({"NPC": {"uu": [{}]}})", "one-key"},
    };
    for (const Case& c : cases) {
        Data::SceneItemData unit;
        Json item = Item(1, "U", Parse(c.data));
        std::string why;
        EXPECT_FALSE(unit.SetData(item, &why)) << c.data;
        // The reason is checked as well, so a refusal for some other cause does not pass as the
        // expected one.
        EXPECT_NE(why.find(c.expect), std::string::npos) << why;
    }
    Data::SceneItemData unit;
    Json noData = Json{{"id", 1}, {"name", "U"}};
    std::string why;
    EXPECT_FALSE(unit.SetData(noData, &why));
    EXPECT_NE(why.find("\"data\""), std::string::npos);
    // The ids and counts are parallel lists: the entries at one index belong together, here 264
    // with 1 and 264 with 2. Merging repeated ids would break that pairing.
    Json repeats = Item(1, "U", Parse(R"({"SI": {"ri": [{"264": 1}, {"264": 2}]}})"));
    ASSERT_TRUE(unit.SetData(repeats)) << "required items may repeat an id";
    EXPECT_EQ(unit.requiredItems, (std::vector<int>{264, 264}));
    EXPECT_EQ(unit.numberOfItemsRequired, (std::vector<int>{1, 2}));
}

TEST(MissionRecord, FillRules) {
    Data::MissionItemData mission;
    // The keys of "T" count trenches in two ways: "t2sc" fills index 2 of the list, while
    // "1:30,3:45" in "hot" counts from 1 and fills indices 0 and 2.
    Json item = Item(2001, "CAMPAIGN_01", Parse(R"({
        "C": {"dff": "Hard", "wml": "0.2:0.8", "r": [{"148": 100}, {"155": 5}, {"678": 1}]},
        "T": {"t2sc": 3, "hot": "1:30,3:45"}})"));
    ASSERT_TRUE(mission.SetData(item));
    EXPECT_EQ(mission.difficulty, Data::Difficulty::EASY) << "case differs: the constructor's EASY stays";
    EXPECT_FLOAT_EQ(mission.wearMaskLogicMin, 0.2f);
    EXPECT_FLOAT_EQ(mission.wearMaskLogicMax, 0.8f);
    // Mission rewards scale 148 as well, from 100 to 180, unlike the hire rewards of a unit. 678
    // stays at 1, and the entries keep the order of the content.
    EXPECT_EQ(mission.rewards.entries(), (std::vector<std::pair<int, int>>{{148, 180}, {155, 9}, {678, 1}}));
    ASSERT_EQ(mission.trenchUnitsDataList.size(), 5u);
    for (size_t t = 0; t < 5; ++t) EXPECT_EQ(mission.trenchUnitsDataList[t].has_value(), t == 2) << t;
    EXPECT_EQ(mission.trenchUnitsDataList[2]->stationaryCount, 3);
    EXPECT_FALSE(mission.trenchUnitsDataList[2]->units.has_value());
    ASSERT_TRUE(mission.holdingTrenches.has_value());
    EXPECT_EQ((*mission.holdingTrenches)[0], 30);
    EXPECT_EQ((*mission.holdingTrenches)[2], 45);
    // A trench that "hot" does not name holds 0.
    EXPECT_EQ((*mission.holdingTrenches)[1], 0);
    EXPECT_FLOAT_EQ(mission.timeout, -1.0f);

    Json plain = Item(2002, "CAMPAIGN_02");
    Data::MissionItemData defaults;
    ASSERT_TRUE(defaults.SetData(plain));
    // A missing difficulty gives MEDIUM, whereas an unknown word leaves EASY. The two cases must
    // not be merged.
    EXPECT_EQ(defaults.difficulty, Data::Difficulty::MEDIUM);
    EXPECT_FALSE(defaults.holdingTrenches.has_value());

    // Refused are a "wt" with a single number, a holding entry for trench 11 and an entry without
    // a colon.
    for (const char* bad : {R"({"C": {"wt": "2"}})", R"({"T": {"hot": "11:30"}})", R"({"T": {"hot": "1-30"}})"}) {
        Json b = Item(3, "M", Parse(bad));
        std::string why;
        EXPECT_FALSE(Data::MissionItemData{}.SetData(b, &why)) << bad;
    }
}

TEST(WordMissionRecord, LettersGridAndReward) {
    // A letter appears as often as the one word that needs it most, not as often as in the words
    // together: "loop" and "pool" share one l, two o and one p.
    EXPECT_EQ(Data::WordMissionData::_GetBuildingLettersFromWords({"loop", "pool"}), (std::vector<char>{'l', 'o', 'o', 'p'}));
    // The second a is added when "aab" is reached, the first word that needs two, so it comes
    // after b.
    EXPECT_EQ(Data::WordMissionData::_GetBuildingLettersFromWords({"ab", "ba", "aab"}), (std::vector<char>{'a', 'b', 'a'}));

    Data::WordMissionData row;
    // The row has four columns split by commas, and its words are split by semicolons. Empty words
    // and the stray carriage return are dropped, and the reward is trimmed before it is read.
    ASSERT_TRUE(row.SetData("-T-,loop;pool;;\r,abcdefghijklmnopqrstuvwxyz, 120\r"));
    EXPECT_EQ(row.words, (std::vector<std::string>{"loop", "pool"}));
    EXPECT_EQ(row.letters, (std::vector<std::string>{"l", "o", "o", "p"}));
    EXPECT_EQ(row.crossword.size(), 25u) << "26 characters keep the first 25";
    EXPECT_EQ(row.reward, 120);
    ASSERT_TRUE(row.SetData("1,word,abcdefghijklmnopqrstuvwxy,5"));
    EXPECT_EQ(row.crossword.size(), 25u);

    std::string why;
    // A row with three columns and a reward that is no number are both refused.
    EXPECT_FALSE(row.SetData("1,word,grid", &why));
    EXPECT_FALSE(row.SetData("1,word,grid,lots", &why));
}

TEST(EconomyRecords, ListsCratesAndTimes) {
    Data::MarketItemData market;
    // Here the value is the position of the id, not an amount: 7 has position 0 and 12 has
    // position 1, so the list reads 7, 12 whatever the order in the file.
    Json list = Item(159, "L", Parse(R"({"C": {"il": [{"12": 1}, {"7": 0}]}})"));
    ASSERT_TRUE(market.SetData(list));
    EXPECT_EQ(market.GetItems(), (std::vector<int>{7, 12}));
    // The positions must fill 0 to count minus 1 without gaps: 2 is too high for two entries, a
    // second 0 collides, and -1 is below the range.
    for (const char* bad : {R"({"C": {"il": [{"12": 2}, {"7": 0}]}})", R"({"C": {"il": [{"12": 0}, {"7": 0}]}})",
                            R"({"C": {"il": [{"12": -1}]}})"}) {
        Json b = Item(1, "L", Parse(bad));
        std::string why;
        EXPECT_FALSE(market.SetData(b, &why)) << bad;
        EXPECT_NE(why.find("position"), std::string::npos) << why;
    }

    Data::CrateItemData crate;
    Json c = Item(291, "C", Parse(R"({"C": {"cr": "100,200,300"}})"));
    ASSERT_TRUE(crate.SetData(c));
    EXPECT_EQ(crate.GetCoinRewardsForKingdom(1), 200);
    // A kingdom past the end of the list gets the last value, 300, while a crate without any list
    // gives 0.
    EXPECT_EQ(crate.GetCoinRewardsForKingdom(7), 300);
    EXPECT_EQ(crate.numberOfRandomItems, 2);
    Json noCoins = Item(292, "C");
    ASSERT_TRUE(crate.SetData(noCoins));
    EXPECT_EQ(crate.GetCoinRewardsForKingdom(0), 0);

    Data::DailyRewardItemData daily;
    Data::ShopItemData shop;
    Json day = Item(571, "D", Parse(R"({"C": {"t": 86400}})"));
    Json hundred = Item(572, "D", Parse(R"({"C": {"t": 100}})"));
    Json offer = Item(310, "S", Parse(R"({"C": {"ot": 3600}})"));
    ASSERT_TRUE(daily.SetData(day));
    EXPECT_EQ(daily.time, 86400);
    EXPECT_TRUE(daily.showTimer);
    ASSERT_TRUE(shop.SetData(offer));
    EXPECT_FLOAT_EQ(shop.offerTime, 3600.0f);
    EXPECT_EQ(shop.discount, -1);
    // SetData reads this global while it fills, so the same JSON now gives other times: a day
    // becomes 20 seconds, 100 seconds become 0 and an offer of 3600 becomes 15. Records filled
    // earlier keep their times until they are filled again.
    ContentConfig::env = Data::ENVIRONMENT::STAGING;
    ASSERT_TRUE(daily.SetData(day));
    EXPECT_EQ(daily.time, 20);
    ASSERT_TRUE(daily.SetData(hundred));
    EXPECT_EQ(daily.time, 0);
    ASSERT_TRUE(shop.SetData(offer));
    EXPECT_FLOAT_EQ(shop.offerTime, 15.0f);
    // Later tests in the same process share the setting and expect production times.
    ContentConfig::env = Data::ENVIRONMENT::PRODUCTION;

    Data::SpinWheelItemData wheel;
    Json w = Item(794, "W", Parse(R"({"C": {"lri": [{"148": 500}, {"148": 900}]}})"));
    ASSERT_TRUE(wheel.SetData(w));
    EXPECT_EQ(wheel.rewards.size(), 2u) << "a wheel may repeat an id";

    Data::QuestItemData quest;
    // The quest goal is a one-key object too: 727 is the goal's id, which is the value of
    // REACH_RANK, and 10 the number to reach.
    Json q = Item(751, "Q", Parse(R"({"C": {"lqg": {"727": 10}}})"));
    ASSERT_TRUE(quest.SetData(q));
    EXPECT_EQ(quest.linkedQuestId, int(Data::QuestGoals::REACH_RANK));
    EXPECT_EQ(quest.linkedQuestValue, 10);
    EXPECT_EQ(quest.unlockRank, 1);

    Data::BoosterPackItemData pack;
    Json p = Item(106, "P");
    ASSERT_TRUE(pack.SetData(p));
    // A pack without a rank gets 99999 and so stays locked in practice, while the quest above
    // falls back to rank 1.
    EXPECT_EQ(pack.unlockRank, 99999);
    EXPECT_FLOAT_EQ(pack.GetLevelDuration(), 0.0f);
}

TEST(WorldRecords, FillRules) {
    Data::KingdomItemData kingdom;
    // The costs fill a fixed array of ten from the front, and the unused places are 0.
    Json k = Item(851, "K", Parse(R"({"C": {"upc": "100,250,600"}})"));
    ASSERT_TRUE(kingdom.SetData(k));
    EXPECT_EQ(kingdom.upgradeCosts, (std::array<int, 10>{100, 250, 600, 0, 0, 0, 0, 0, 0, 0}));
    // The list is required, so a missing one fails just as eleven values or a word among the
    // numbers do.
    for (const char* bad : {R"({"C": {}})", R"({"C": {"upc": "1,2,3,4,5,6,7,8,9,10,11"}})", R"({"C": {"upc": "1,two"}})"}) {
        Json b = Item(1, "K", Parse(bad));
        EXPECT_FALSE(kingdom.SetData(b)) << bad;
    }

    Data::LocationItemData location;
    // The text must match the content's own spelling, not the enumerator: "INTENSE_WAR" is unknown
    // and gives LOCATION_1, while "INTENSE_WW" selects INTENSE_WAR.
    Json l1 = Item(449, "L", Parse(R"({"C": {"lt": "INTENSE_WAR"}})"));
    Json l2 = Item(449, "L", Parse(R"({"C": {"lt": "INTENSE_WW"}})"));
    ASSERT_TRUE(location.SetData(l1));
    EXPECT_EQ(location.locationType, Data::LocationType::LOCATION_1);
    ASSERT_TRUE(location.SetData(l2));
    EXPECT_EQ(location.locationType, Data::LocationType::INTENSE_WAR);
    EXPECT_EQ(location.startMisison, -1);

    Data::DialoguesData lines;
    // Commas separate the lines, and the trailing one yields an empty last line. The doubled
    // backslash survives JSON parsing as a backslash and an n, which the record itself turns into
    // a line break.
    Json two = Item(269, "D", Parse(R"({"C": {"dsc": "Go%on!,Hold\\nfast,"}})"));
    ASSERT_TRUE(lines.SetData(two));
    EXPECT_EQ(lines.dialogues, (std::vector<std::string>{"Go on!", "Hold\nfast", ""}));
    Json none = Item(271, "D");
    ASSERT_TRUE(lines.SetData(none));
    // Missing text gives one empty line, not an empty list.
    EXPECT_EQ(lines.dialogues, std::vector<std::string>{""});

    Data::LocalNotificationData note;
    // The escape is doubled here as well, so JSON passes it on as plain characters and the record
    // decodes it to the two UTF-8 bytes of the letter.
    Json n = Item(953, "N", Parse(R"({"C": {"n": "Caf\\u00e9%time"}})"));
    ASSERT_TRUE(note.SetData(n));
    EXPECT_EQ(note.name, "Caf\xc3\xa9 time");
    EXPECT_FLOAT_EQ(note.time, -1.0f);

    Data::UnitLevelItemData level;
    Json named = Item(3002, "LEVEL_2", Parse(R"({"C": {"ur": 3, "r": [{"155": 5}]}})"));
    ASSERT_TRUE(level.SetData(named));
    EXPECT_EQ(level.level, 2);
    EXPECT_EQ(level.unlockRank, 6);
    EXPECT_EQ(level.rewards.Get(155), 9);
    // The level comes from the name, so a name without a number can't be filled.
    Json unnamed = Item(3003, "LEVEL");
    EXPECT_FALSE(level.SetData(unnamed));

    Data::PlayerLevelItemData rank;
    Json r = Item(3201, "RANK_1");
    ASSERT_TRUE(rank.SetData(r));
    // A rank without a requirement gets a very high one, so a gap in the content does not hand the
    // rank out for free.
    EXPECT_EQ(rank.requiredXP, 999999);

    Data::ProjectileItemData shell;
    Json s = Item(432, "P");
    ASSERT_TRUE(shell.SetData(s));
    EXPECT_TRUE(shell.alignWithDirection);
    EXPECT_FALSE(shell.renderData.has_value());

    // A caret in a translation is read as a comma.
    Data::LocalizationData row({"key", "a^b", "c"});
    EXPECT_EQ(row.translations, (std::vector<std::string>{"key", "a,b", "c"}));
}

// Content refers to these numbers, so a reordered enumeration would compile and still change the
// meaning of the data.
TEST(Enumerations, ValuesAreDataFormats) {
    EXPECT_EQ(int(Data::Difficulty::EASY), -1);
    EXPECT_EQ(int(Data::MapLength::SHORT), -1);
    EXPECT_EQ(int(Data::LocationType::LOCATION_2), 3);
    std::vector<int> ids;
    for (auto id : Data::AllLocationIDs) ids.push_back(int(id));
    EXPECT_EQ(ids, (std::vector<int>{445, 446, 448, 449, 450, 627})) << "ascending order of value";
}

} // namespace
