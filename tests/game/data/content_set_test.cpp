// The shipped content set and the content validator: the set passes every
// check; broken copies fail naming the problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content_fixture.h"
#include "data/ContentValidator.h"
#include "data/Items.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, which Json::parse then rejects with an exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// validator opens the file.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string Joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const auto& p : problems) all += "  " + p + "\n";
    return all;
}

// This is a plain substring search, so a text ending in a number also matches longer ids: "shop
// product 31" would be found in a problem about product 310.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

// A copy of the shipped set that a test may break.
struct BrokenCopy : testing::Test {
    // Just the four content files are copied. A test that needs card templates has to bring the UI
    // folder itself.
    void SetUp() override {
        dir = content_test::UniqueTempDir("content_copy");
        for (const char* f : {"appconfig.txt", "missionconfig.csv", "house_upgrades_economy.csv", "token_and_food_configs.csv"})
            fs::copy_file(fs::path(PARKHAVEN_SOURCE_ASSETS) / f, dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }
    Json Config() { return Json::parse(ReadFile(dir / "appconfig.txt")); }
    // Edits to the parsed tree count only once they are saved here, because the validator reads
    // the folder and not the tree.
    void SaveConfig(const Json& j) { WriteFile(dir / "appconfig.txt", j.dump(1)); }
    // The items array of a group found anywhere in the tree.
    static Json* FindGroup(Json& group, const std::string& name) {
        // Searches depth first and returns the group object, from which callers take "items". The
        // pointer leads into the caller's tree, so changes made through it are part of what
        // SaveConfig writes. A name that is not found gives null.
        for (Json& sub : group["subgroups"]) {
            auto it = sub.begin();
            if (it.key() == name) return &it.value();
            if (Json* found = FindGroup(it.value(), name)) return found;
        }
        return nullptr;
    }
    fs::path dir;
};

// Validate returns the problems as a list, while Run writes a report to the stream and returns 0
// or 1. Both are checked because they are separate entry points.
TEST(ContentSet, ShippedContentPassesEveryCheck) {
    const auto problems = ContentValidator::Validate(PARKHAVEN_SOURCE_ASSETS);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
    std::ostringstream out;
    EXPECT_EQ(ContentValidator::Run(PARKHAVEN_SOURCE_ASSETS, out), 0);
    EXPECT_NE(out.str().find("content ok"), std::string::npos);
}

TEST(ContentSet, ShippedContentFitsTheDrivingGame) {
    Items items;
    ASSERT_TRUE(items.LoadFromFolder(PARKHAVEN_SOURCE_ASSETS).ok());
    EXPECT_EQ(items.missionsCount, 50);
    // Driving levels go up to 100 although missionsCount is 50, so the content needs mission
    // records beyond that count.
    for (int level = 1; level <= 100; ++level) {
        EXPECT_NE(items.GetMissionItem(level), nullptr) << level;
        EXPECT_GT(items.GetRewardsFromMission(level).Get(148), 0) << "driving level " << level << " pays its row";
    }
    EXPECT_GE(items.GetAlLessonItems().size(), 12u);
    const auto* kingdoms = items.GetMarketItem(680);
    // A fatal check, since the next lines dereference the pointer.
    ASSERT_NE(kingdoms, nullptr);
    // Each kingdom has ten upgrades. With 5 kingdoms, for example, upgrades 1 to 50 would belong
    // to them and 51 must have no cost, so adding a kingdom to the content also requires ten more
    // cost rows.
    const int upgrades = 10 * int(kingdoms->items.size());
    EXPECT_TRUE(items.GetHouseUpgradeCost(upgrades).has_value());
    EXPECT_FALSE(items.GetHouseUpgradeCost(upgrades + 1).has_value()) << "past the last kingdom: not purchasable";
    EXPECT_GT(items.missionReward, 0);
    EXPECT_GT(items.skipCost, 0);
    EXPECT_EQ(items.GetSpinWheelItem(794)->rewards.size(), 8u);
}

TEST_F(BrokenCopy, MissingMaxUnitsCountsFailsNamingIt) {
    Json j = Config();
    Json* configs = FindGroup(j["groups"][0]["ROOT"], "GAME_CONFIGS");
    ASSERT_NE(configs, nullptr);
    Json& items = (*configs)["items"];
    // Erasing moves the next entry into position i, so i steps back to visit it. At i = 0 the
    // unsigned value wraps around and the loop's increment brings it back to 0.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]["name"] == "MAX_UNITS_COUNTS") items.erase(i--);
    SaveConfig(j);
    std::ostringstream out;
    // The loop above takes out each entry with this name, and the one missing config is enough to
    // make Run return 1.
    EXPECT_EQ(ContentValidator::Run(dir.string(), out), 1);
    EXPECT_NE(out.str().find("MAX_UNITS_COUNTS"), std::string::npos) << out.str();
}

TEST_F(BrokenCopy, TheOpponentsListsTimesAndEmergencyCeilingAreChecked) {
    Json j = Config();
    // root refers into j, so the edits below reach the file when j is saved. Three separate faults
    // go into one copy, which also shows that the validator continues after the first problem.
    Json& root = j["groups"][0]["ROOT"];
    // 9999 has no record. Its position is the current length of the list, which keeps the added
    // entry in the same form as the others.
    for (Json& list : (*FindGroup(root, "MARKET"))["items"])
        if (list["id"] == 265) list["data"]["C"]["il"].push_back(Json{{"9999", list["data"]["C"]["il"].size()}});
    // The value is set to 0 and not removed, so a zero preparation time must be reported like a
    // missing one.
    for (Json& unit : (*FindGroup(root, "INFANTRY"))["items"])
        if (unit["id"] == 57) unit["data"]["C"]["ptn"] = 0;
    for (Json& config : (*FindGroup(root, "GAME_CONFIGS"))["items"])
        if (config["name"] == "MAX_UNITS_COUNTS")
            for (size_t i = 0; i < config["data"]["C"]["uc"].size(); ++i)
                if (config["data"]["C"]["uc"][i].contains("549")) config["data"]["C"]["uc"].erase(i--);
    SaveConfig(j);
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "market list 265 names 9999")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "unit 57 of market list 159 has no preparation time")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "no maximum for the reserve guard 549")) << Joined(problems);
}

// Covers two kinds of broken link: an id that must exist but was deleted, and an id that is named
// but has no record.
TEST_F(BrokenCopy, MissingFixedIdsAndDanglingReferencesAreListed) {
    Json j = Config();
    Json& root = j["groups"][0]["ROOT"];
    Json& shop = (*FindGroup(root, "SINGLES"))["items"];
    for (size_t i = 0; i < shop.size(); ++i)
        if (shop[i]["id"] == 825) shop.erase(i--);
    Json& bosses = (*FindGroup(root, "BOSSES"))["items"];
    // Replaces the linked missions of the first boss with the single id 9999.
    bosses[0]["data"]["C"]["lm"] = Json{{"9999", 1}};
    SaveConfig(j);
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "shop product 825 is missing")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "linked mission has no record")) << Joined(problems);
}

TEST_F(BrokenCopy, RealMoneyPricesSelfPayingProductsAndMissingCardTemplatesAreRefused) {
    // Copying a folder creates its last level only, so UI must exist first. Without a recursive
    // option just the files directly in ShopItems are copied.
    fs::create_directories(dir / "UI");
    fs::copy(fs::path(PARKHAVEN_SOURCE_ASSETS) / "UI" / "ShopItems", dir / "UI" / "ShopItems");
    fs::remove(dir / "UI" / "ShopItems" / "ShopItemMap.json");
    Json j = Config();
    Json& root = j["groups"][0]["ROOT"];
    Json& cash = (*FindGroup(root, "CASH_SET"))["items"];
    // Each changed product breaks one price rule: 314 now costs 199 of 274, and 316 costs 5 of the
    // currency it pays 10 of.
    for (Json& item : cash) {
        if (item["id"] == 314) item["data"]["C"]["c"] = Json{{"274", 199}};          // real money
        if (item["id"] == 316) item["data"]["C"]["c"] = Json{{"257", 5}};            // 5 fuel for 10 fuel
    }
    SaveConfig(j);
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "shop product 314: priced in real money")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "shop product 316: returns more of its own currency")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "shop product 351: card template \"ShopItemMap\" does not exist")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "shop product 404: card template")) << Joined(problems);
    // Product 310 was not changed and must stay out of the report, which shows that the price
    // checks do not hit every product.
    EXPECT_FALSE(Mentions(problems, "shop product 310")) << Joined(problems);
}

TEST_F(BrokenCopy, WordRowsThatCollideWithLaneLayoutsOrCannotBePlayedAreFound) {
    std::string csv = ReadFile(dir / "missionconfig.csv");
    // Line 5: a word with an x adds barbed wire to battle mission 5's lane.
    std::vector<std::string> lines;
    std::stringstream in(csv);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A fatal check, because lines[4] to lines[6] are written below and a shorter file would be
    // indexed past its end.
    ASSERT_GT(lines.size(), 10u);
    lines[4] = "-----T----T--,box;ox,####box##o#####x###########,120";
    // Line 6: a word that is nowhere in the grid.
    lines[5] = "-----T----T--,gate;zzz,###a####g#gate##t####e###,110";
    // Line 7: no trench for battle mission 7.
    lines[6] = "-----,pint;pin;pit," + lines[6].substr(lines[6].find(',', lines[6].find(',') + 1) + 1);
    // The whole file is written again, with the other rows unchanged, so that line numbers in the
    // report match the shipped file.
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    WriteFile(dir / "missionconfig.csv", out);
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "line 5: column 2 holds a lane layout character")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "word level 5: \"zzz\" is not placed")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "line 7: column 1 holds no trench")) << Joined(problems);
}

// A grid is 25 characters read as five rows of five, so cell i lies in row i / 5 and column i % 5.
// The result has one flag for each word passed in.
TEST(WordPlacement, FollowsTheGamesSearch) {
    // cats takes row 0; the cat inside it is all taken, so cat is searched
    // further and found in a column.
    const std::string grid = "cats#"
                             "a####"
                             "t####"
                             "#####"
                             "#####";
    // cats covers cells 0 to 3. cat is then found in cells 0, 5 and 10, sharing the c, so a word
    // may reuse taken cells as long as not all of its cells are taken.
    EXPECT_EQ(ContentValidator::PlaceWords(grid, {"cat", "cats"}), (std::vector<bool>{true, true}));
    // After two matching letters the third a breaks the match and is not
    // tried again as a first letter.
    EXPECT_EQ(ContentValidator::PlaceWords("aaab####################a", {"aab"}), std::vector<bool>{false});
    // A run that wraps from one row into the next is rejected.
    EXPECT_EQ(ContentValidator::PlaceWords("####c" "at###" "#####" "#####" "#####", {"cat"}), std::vector<bool>{false});
    // The same word placed in cells 2, 7 and 12 is accepted, so the rejection above is due to the
    // wrap and not to the word.
    EXPECT_EQ(ContentValidator::PlaceWords("##c##" "##a##" "##t##" "#####" "#####", {"cat"}), std::vector<bool>{true});
}

} // namespace

namespace {
// Five records are broken in different ways and saved once, so each rule has to report its own
// record even when the others fail too.
TEST_F(BrokenCopy, RewardWindowRulesAreChecked) {
    Json j = Config();
    Json& root = j["groups"][0]["ROOT"];
    // Quest 753 exists, so this is no dangling id: it is reported because of its goal, 727, in
    // this list.
    for (Json& m : (*FindGroup(root, "MARKET"))["items"])
        if (m["id"] == 744) m["data"]["C"]["il"].push_back(Json{{"753", 16}}); // "Rising star": reach a rank
    Json& days = (*FindGroup(root, "DAILY_REWARDS"))["items"];
    for (Json& d : days) {
        if (d["id"] == 573) d["data"]["C"]["r"].push_back(Json{{"678", 1}}); // keys the window never pays
        if (d["id"] == 575) d["data"]["C"]["lri"] = Json::array({Json{{"545", 1}}});
        // The report shows the % as a space, so the expected message below reads "Free gift".
        if (d["id"] == 197) d["data"]["C"]["n"] = "Free%gift";
    }
    for (Json& q : (*FindGroup(root, "QUEST_ITEMS"))["items"])
        if (q["id"] == 751) q["data"]["C"]["th"] = "quest_no_such_picture";
    SaveConfig(j);
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "quest 753 in list 744 has goal 727")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "daily reward 573: the daily window pays coins only, not 678")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "daily reward 575: linked unlock 545 is never applied")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "daily reward 197: is day 8 of the cycle but reads \"Free gift\"")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "quest 751: no picture \"quest_no_such_picture\"")) << Joined(problems);
    // Reward 571 was left alone and must not be named, which keeps the daily checks from passing
    // by reporting every day.
    EXPECT_FALSE(Mentions(problems, "daily reward 571")) << Joined(problems);
}
} // namespace
