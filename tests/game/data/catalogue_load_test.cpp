// Loading the configuration tree and the three tables: walk order, the
// group index, content errors that stop the load, and the CSV rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

using namespace content_test;

namespace {

// Builds small configuration trees and CSV texts in memory, loads them into an Items catalogue and
// checks what comes out. The tests start from the ContentBuilder's tree, which loads without
// errors, and change the part they are about, so that a failure can be tied to that change. The
// returned report tells whether the configuration loaded and lists the errors, while the getters
// of Items show walk order, looked-up values and the answers for absent rows. The last test goes
// through LoadConfigs instead and reads the texts from files in a temporary folder.
Json Parse(const char* text) { return Json::parse(text); }

TEST(CatalogueLoad, TypedGroupAnywhereIsWalkedItemsFirstThenSubgroupsDepthFirst) {
    ContentBuilder b;
    // Takes away the builder's own group, so that the nested one added below is the only place
    // with this name.
    b.Remove("RESOURCE_ITEMS");
    // RESOURCE_ITEMS sits two levels down, with nested subgroups.
    Json inner = Group(Json::array({Item(3, "C")}), Json::array({Named("DEEP", Group(Json::array({Item(4, "D")})))}));
    // The ids are numbered in the expected walk order: own items 1 and 2, then FIRST with 3 and
    // its subgroup DEEP with 4, and SECOND with 5 at the end. A breadth-first walk would put 5
    // before 4.
    Json resources = Group(Json::array({Item(1, "A"), Item(2, "B")}),
                           Json::array({Named("FIRST", inner), Named("SECOND", Group(Json::array({Item(5, "E")})))}));
    b.Subgroups("WRAPPER").push_back(Named("RESOURCE_ITEMS", resources));
    b.Add("WRAPPER", Item(99, "LOOSE"));
    Items items;
    auto report = Load(items, b.Text());
    ASSERT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors[0]);
    std::vector<int> order;
    for (const auto& r : items.GetAllResourceItems()) order.push_back(r.itemId);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    // Only direct children are listed, so DEEP, which sits inside FIRST, does not appear.
    EXPECT_EQ(*items.GetSubgroups("RESOURCE_ITEMS"), (std::vector<std::string>{"FIRST", "SECOND"}));
    // Items outside every typed group are only raw entries.
    const auto loose = items.GetItemsByGroup("WRAPPER");
    ASSERT_EQ(loose.size(), 1u);
    EXPECT_EQ(loose[0]->id, 99);
    EXPECT_EQ(items.GetResourceItem(99), nullptr);
}

TEST(CatalogueLoad, EmptyTypedGroupLoadsAndMissingOneStopsTheLoad) {
    ContentBuilder ok;
    Items items;
    EXPECT_TRUE(Load(items, ok.Text()).ok());
    EXPECT_TRUE(items.IsPopulated());
    EXPECT_EQ(items.missionsCount, 50);

    ContentBuilder missing;
    missing.Remove("SHOP");
    // The same Items object is loaded again on purpose: it was populated a moment ago, and a
    // failed load must not leave it looking populated.
    auto report = Load(items, missing.Text());
    EXPECT_FALSE(report.configLoaded);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("\"SHOP\""), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("appconfig.txt"), std::string::npos);
    EXPECT_FALSE(items.IsPopulated());
}

TEST(CatalogueLoad, ContentErrorsNameFileGroupAndItem) {
    // Edit breaks a fresh builder in one way, and expect is a piece of text that the first error
    // has to contain.
    struct Case { const char* what; std::function<void(ContentBuilder&)> edit; const char* expect; };
    const Case cases[] = {
        {"no MAX_UNITS_COUNTS", [](ContentBuilder& b) { b.Items("GAME_CONFIGS") = Json::array(); }, "MAX_UNITS_COUNTS"},
        {"repeated unit cap",
         [](ContentBuilder& b) {
             // Two entries for id 58 with different counts are refused, rather than one of them
             // winning without notice.
             b.Items("GAME_CONFIGS")[0]["data"]["C"]["uc"] = IdCounts({{58, 3}, {58, 4}});
         },
         "occurs twice"},
        {"bad unit id",
         [](ContentBuilder& b) { b.Items("GAME_CONFIGS")[0]["data"]["C"]["uc"] = Parse(R"([{"five": 3}])"); },
         "decimal integer"},
        {"repeated id in a reward list",
         [](ContentBuilder& b) {
             // Id 148 appears twice in one reward list. The message has to give the item's id and
             // name, so that the entry can be found in the tree.
             b.Add("SHOP", Item(310, "COINS", {{"C", {{"r", IdCounts({{148, 5}, {148, 6}})}}}}));
         },
         "item 310 \"COINS\""},
        {"scene item without data",
         [](ContentBuilder& b) { b.Add("SCENE_ITEMS", Json{{"id", 56}, {"name", "RIFLEMAN"}}); }, "\"SCENE_ITEMS\""},
        {"item without a name", [](ContentBuilder& b) { b.Add("MAPS", Json{{"id", 461}}); }, "text \"name\""},
        {"group without items",
         [](ContentBuilder& b) { b.Subgroups("MAPS").push_back(Named("BROKEN", Json{{"subgroups", Json::array()}})); },
         "\"BROKEN\""},
    };
    for (const Case& c : cases) {
        // A new builder for each case keeps one broken edit from hiding the next.
        ContentBuilder b;
        c.edit(b);
        Items items;
        auto report = Load(items, b.Text());
        EXPECT_FALSE(report.configLoaded) << c.what;
        ASSERT_FALSE(report.errors.empty()) << c.what;
        EXPECT_NE(report.errors[0].find(c.expect), std::string::npos) << c.what << ": " << report.errors[0];
    }
    Items items;
    // These go from no text at all to well-formed JSON that lacks the expected groups. Each has to
    // end in a report, not in an exception.
    for (const char* broken : {"", "not json", "{}", R"({"groups": []})", R"({"groups": [{}]})"}) {
        auto report = Load(items, broken);
        EXPECT_FALSE(report.configLoaded) << broken;
    }
    // A configuration that could not be read at all counts as a failed load too.
    EXPECT_FALSE(items.LoadFromTexts(std::nullopt, std::nullopt, std::nullopt, std::nullopt).configLoaded);
}

TEST(CatalogueLoad, SelfNamedOrCyclicGroupsAreRejectedNotWalkedForever) {
    // A group holding its own name.
    ContentBuilder self;
    // Groups are found by name, so a subgroup with its parent's name would lead the walk back to
    // where it came from.
    self.Subgroups("MAPS").push_back(Named("MAPS", Group()));
    // A group holding an ancestor's name.
    ContentBuilder ancestor;
    ancestor.Subgroups("MAPS").push_back(Named("WORLD", Group(Json::array(), Json::array({Named("MAPS", Group())}))));
    // A cycle that no single path shows: A holds B here, B holds A elsewhere.
    ContentBuilder across;
    // The walk goes from MAPS to A to B. Looking up B by name also brings in the one under SPARE,
    // which leads to A again, although neither branch repeats a name by itself.
    across.Subgroups("MAPS").push_back(Named("A", Group(Json::array(), Json::array({Named("B", Group())}))));
    across.Subgroups("SPARE").push_back(Named("B", Group(Json::array(), Json::array({Named("A", Group())}))));
    for (ContentBuilder* b : {&self, &ancestor, &across}) {
        Items items;
        auto report = Load(items, b->Text());
        EXPECT_FALSE(report.configLoaded);
        ASSERT_FALSE(report.errors.empty());
        EXPECT_NE(report.errors[0].find("MAPS"), std::string::npos) << report.errors[0];
    }
    // Deep nesting is bounded as well.
    Json deep = Group();
    // Each pass wraps the group made so far, so G0 ends up innermost and G199 outermost, 200
    // levels below TOP.
    for (int i = 0; i < 200; ++i) deep = Group(Json::array(), Json::array({Named("G" + std::to_string(i), deep)}));
    ContentBuilder nested;
    nested.Subgroups("MAPS").push_back(Named("TOP", deep));
    Items items;
    EXPECT_FALSE(Load(items, nested.Text()).configLoaded);
    // So is a chain of names defined one level deep each: C0 holds C1 here,
    // C1 holds C2 there, and so on.
    ContentBuilder chain;
    chain.Subgroups("MAPS").push_back(Named("C0", Group()));
    // Each definition is shallow in the text, but following the names leads from C0 to C300.
    // Limiting the nesting of the JSON alone would not stop this walk.
    for (int i = 0; i < 300; ++i)
        chain.Subgroups("CHAIN" + std::to_string(i))
            .push_back(Named("C" + std::to_string(i), Group(Json::array(), Json::array({Named("C" + std::to_string(i + 1), Group())}))));
    auto report = Load(items, chain.Text());
    EXPECT_FALSE(report.configLoaded);
    ASSERT_FALSE(report.errors.empty());
    // The wording shows that the depth limit ended the walk, since no name in this chain leads
    // back to itself.
    EXPECT_NE(report.errors[0].find("deeper than"), std::string::npos) << report.errors[0];
}

TEST(CatalogueLoad, RepeatedSubgroupNameIsWalkedTwice) {
    ContentBuilder b;
    b.Subgroups("MAPS").push_back(Named("SET", Group(Json::array({Item(461, "A")}))));
    b.Subgroups("MAPS").push_back(Named("SET", Group(Json::array({Item(462, "B")}))));
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    EXPECT_EQ(*items.GetSubgroups("MAPS"), (std::vector<std::string>{"SET", "SET"}));
    // The index merges both places, and each mention walks every item of the name.
    EXPECT_EQ(items.GetAllMapItems().size(), 4u);
}

TEST(CatalogueLoad, ItemIdsAreTruncated) {
    ContentBuilder b;
    b.Add("MAPS", Item(0, "A")).Items("MAPS")[0]["id"] = 12.9;
    // This is the second item added to the same group, hence index 1. The cut goes toward zero, so
    // -3.5 gives -3 and not -4.
    b.Add("MAPS", Item(0, "B")).Items("MAPS")[1]["id"] = -3.5;
    Items items;
    ASSERT_TRUE(Load(items, b.Text()).ok());
    EXPECT_EQ(items.GetAllMapItems()[0].itemId, 12);
    EXPECT_EQ(items.GetAllMapItems()[1].itemId, -3);
}

// The name labels a case in failure messages. Within one test the texts hold the same rows with
// different line endings or blank lines, so a single set of expectations fits them all.
struct CsvCase {
    const char* name;
    const char* text;
};

TEST(CatalogueTables, MissionConfigHeaderIsTheFirstNonEmptyLine) {
    // Commas part the columns and semicolons the words inside one: "1,ab;ba,abba,10" is mission 1
    // with the words "ab" and "ba" and a reward of 10.
    const CsvCase cases[] = {
        {"LF", "head\n1,ab;ba,abba,10\n2,cd,cddc,20"},
        {"trailing LF", "head\n1,ab;ba,abba,10\n2,cd,cddc,20\n"},
        {"CRLF", "head\r\n1,ab;ba,abba,10\r\n2,cd,cddc,20\r\n"},
        {"empty first line", "\nhead\n1,ab;ba,abba,10\n\n2,cd,cddc,20\n"},
        {"CRLF empty first line", "\r\nhead\r\n1,ab;ba,abba,10\r\n\r\n2,cd,cddc,20\r\n"},
    };
    for (const CsvCase& c : cases) {
        Items items;
        ASSERT_TRUE(Load(items, ContentBuilder().Text(), c.text).ok()) << c.name;
        // Blank lines between rows are passed over as well: two of the cases have one between
        // missions 1 and 2 and still give two missions.
        ASSERT_EQ(items.GetWordMissionItems().size(), 2u) << c.name;
        EXPECT_EQ(items.GetWordMissionData(1)->words, (std::vector<std::string>{"ab", "ba"})) << c.name;
        EXPECT_EQ(items.GetWordMissionData(2)->reward, 20) << c.name;
        // Missions count from 1, so 0 and 3 are the nearest numbers outside a table of two.
        EXPECT_EQ(items.GetWordMissionData(0), nullptr);
        EXPECT_EQ(items.GetWordMissionData(3), nullptr);
        // The reward column is paid out as a count of item 148.
        EXPECT_EQ(items.GetRewardsFromMission(2).Get(148), 20);
        EXPECT_TRUE(items.GetRewardsFromMission(3).empty());
        EXPECT_EQ(*items.GetMissionConfig(), c.text) << "the raw text is kept for the battle lanes";
    }
    Items items;
    auto report = Load(items, ContentBuilder().Text(), "head\n1,ab,abba,10\nbroken\n3,cd,cddc,30\n");
    ASSERT_EQ(items.GetWordMissionItems().size(), 1u) << "reading stops at the broken line";
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("missionconfig.csv line 3"), std::string::npos) << report.errors[0];
}

TEST(CatalogueTables, HouseCostsHaveNoHeader) {
    const CsvCase cases[] = {
        {"LF", "1,300\n2,350\n3,400"},
        {"trailing LF", "1,300\n2,350\n3,400\n"},
        {"CRLF", "1,300\r\n2,350\r\n3,400\r\n"},
    };
    for (const CsvCase& c : cases) {
        Items items;
        ASSERT_TRUE(Load(items, ContentBuilder().Text(), std::nullopt, c.text).ok()) << c.name;
        EXPECT_EQ(items.GetHouseUpgradeCost(1), 300) << c.name;
        EXPECT_EQ(items.GetHouseUpgradeCost(3), 400) << c.name;
        EXPECT_EQ(items.GetHouseUpgradeCost(0), std::nullopt) << c.name;
        EXPECT_EQ(items.GetHouseUpgradeCost(4), std::nullopt) << c.name << ": the slot of a trailing LF is no upgrade";
        EXPECT_EQ(items.GetHouseUpgradeCost(5), std::nullopt) << "beyond the table: not purchasable";
    }
    // Loaded without a cost table, so the lookup has to cope with there being none.
    Items items;
    ASSERT_TRUE(Load(items, ContentBuilder().Text()).ok());
    EXPECT_EQ(items.GetHouseUpgradeCost(1), std::nullopt) << "before the table is read";
    auto report = Load(items, ContentBuilder().Text(), std::nullopt, "upgrade,cost\n1,300\n");
    EXPECT_EQ(report.errors.size(), 1u);
    // Splitting this text at its line feeds gives three pieces, the last one empty, and each has a
    // slot. Reading ends at the first, so all three keep their 0.
    EXPECT_EQ(*items.GetHouseUpgradeCosts(), (std::vector<int>{0, 0, 0})) << "a header line ends the reading";
    // The slot for upgrade 1 exists but holds 0, so a 0 must read as "no upgrade" and not as a
    // free one.
    EXPECT_EQ(items.GetHouseUpgradeCost(1), std::nullopt) << "no row was read: nothing is purchasable";
}

TEST(CatalogueTables, TokenTableSkipsItsFirstLineWhateverItHolds) {
    // The empty header case sets this table apart from the mission table: the blank line itself is
    // the header. Skipping to the first non-empty line would lose mission 1.
    const CsvCase cases[] = {
        {"LF", "h\n1,5,0\n2,6,0\n3,7,0"},
        {"trailing LF", "h\n1,5,0\n2,6,0\n3,7,0\n"},
        {"CRLF", "h\r\n1,5,0\r\n2,6,0\r\n3,7,0\r\n"},
        {"empty header", "\n1,5,0\n2,6,0\n3,7,0\n"},
    };
    for (const CsvCase& c : cases) {
        Items items;
        ASSERT_TRUE(Load(items, ContentBuilder().Text(), std::nullopt, std::nullopt, c.text).ok()) << c.name;
        EXPECT_EQ(items.GetTokenResourceFromMission(1), 5) << c.name;
        EXPECT_EQ(items.GetTokenResourceFromMission(3), 7) << c.name << ": the last row pays too";
        EXPECT_EQ(items.GetTokenResourceFromMission(4), 0) << c.name;
        EXPECT_EQ(items.GetTokenResourceFromMission(0), 0) << c.name;
        EXPECT_EQ(items.GetFoodResourceFromMission(1), 0);
    }
    Items items;
    // The load still reports success here, unlike the house table, where a row that is not numeric
    // ends the reading with an error.
    ASSERT_TRUE(Load(items, ContentBuilder().Text(), std::nullopt, std::nullopt, "h\n1,many,0\n2,4,0\n").ok());
    EXPECT_EQ(items.GetTokenResourceFromMission(1), 0) << "no integer gives 0 and reading goes on";
    EXPECT_EQ(items.GetTokenResourceFromMission(2), 4);
    EXPECT_EQ(Items().GetTokenResourceFromMission(1), 0) << "unset table";
}

// LoadConfigs wants a component to run on, and an empty one is enough.
class Host : public eng::Component {};

TEST(CatalogueLoad, LoadConfigsRunsOnTheHostAndReportsFailure) {
    eng::Engine::Init({});
    const std::string dir = UniqueTempDir("content_load").string();
    auto write = [&](const char* name, const std::string& text) {
        // Binary mode keeps the line endings exactly as given. The stream is a temporary, so the
        // file is closed and complete when the statement ends.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    };
    write("appconfig.txt", ContentBuilder().Text());
    write("missionconfig.csv", "head\n1,ab,abba,10\n");
    write("house_upgrades_economy.csv", "1,300\n");
    write("token_and_food_configs.csv", "h\n1,3,0\n");
    Host* host = eng::GameObject::Create("Loader")->AddComponent<Host>();
    {
        // The inner block ends the catalogue's life before the engine is shut down.
        Items items;
        int loaded = 0;
        std::string failure;
        items.LoadConfigs(host, dir, [&] { ++loaded; }, [&](const std::string& e) { failure = e; });
        // Checked without stepping the engine, so the callback has to have run by the time
        // LoadConfigs returns.
        EXPECT_EQ(loaded, 1);
        EXPECT_TRUE(failure.empty());
        EXPECT_EQ(items.GetWordMissionItems().size(), 1u);
        EXPECT_EQ(items.GetHouseUpgradeCost(1), 300);
        EXPECT_EQ(items.GetTokenResourceFromMission(1), 3);

        // Only the configuration goes. The three tables are still there, and they must not be
        // enough to report success.
        std::filesystem::remove(dir + "/appconfig.txt");
        loaded = 0;
        items.LoadConfigs(host, dir, [&] { ++loaded; }, [&](const std::string& e) { failure = e; });
        EXPECT_EQ(loaded, 0) << "no callback without content";
        EXPECT_NE(failure.find("appconfig.txt"), std::string::npos) << failure;
    }
    eng::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}

} // namespace
