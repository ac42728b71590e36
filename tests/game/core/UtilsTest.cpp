// Shared helpers: path getters, text escapes, tree search, shuffle, level values.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "core/Extensions.h"
#include "core/Utils.h"

using Json = nlohmann::ordered_json;

// Pins down the results of the shared helpers, edge cases included: JSON path getters, text
// escapes, string and date comparisons, tree search, shuffling, level values, lock rules and the
// build environment. The first groups call plain functions with literal input. The level and lock
// test needs the core fixture, because those helpers read the catalogue through Items::instance
// and the profile in the store. Where a test swaps a process-wide value, such as the catalogue
// pointer or the environment, it puts the old one back.
TEST(UtilsJson, PathGettersWalkAndDefault) {
    Json doc = Json::parse(R"({"C": {"a": 2.9, "b": -2.9, "one": 1, "onehalf": 1.5, "two": 2, "zero": 0,
                                      "s": "text", "n": 5, "list": [1, 2]}})");
    // Fractions are cut toward zero: 2.9 gives 2, and -2.9 gives -2 where rounding down would give
    // -3.
    EXPECT_EQ(Utils::GetInt(&doc, {"C", "a"}, 0), 2);
    EXPECT_EQ(Utils::GetInt(&doc, {"C", "b"}, 0), -2);
    // 1 and 1.5 read as true, 2 and 0 as false, which fits cutting to an integer and comparing
    // with 1. Each default is the opposite of the expected result, so falling back to it would
    // show.
    EXPECT_TRUE(Utils::GetBool(&doc, {"C", "one"}, false));
    EXPECT_TRUE(Utils::GetBool(&doc, {"C", "onehalf"}, false));
    EXPECT_FALSE(Utils::GetBool(&doc, {"C", "two"}, true));
    EXPECT_FALSE(Utils::GetBool(&doc, {"C", "zero"}, true));
    EXPECT_EQ(Utils::GetString(&doc, {"C", "s"}, "d"), "text");
    EXPECT_FLOAT_EQ(Utils::GetFloat(&doc, {"C", "a"}, 0.0f), 2.9f);
    // Missing keys, a key through a number node, an absent document.
    EXPECT_EQ(Utils::GetInt(&doc, {"C", "missing"}, 7), 7);
    // "n" holds a number, so the walk cannot go deeper and gives the default instead of throwing.
    // A text key into a list ends the same way.
    EXPECT_EQ(Utils::GetInt(&doc, {"C", "n", "deeper"}, 7), 7);
    EXPECT_EQ(Utils::GetString(&doc, {"C", "list", "x"}, "d"), "d");
    EXPECT_EQ(Utils::GetInt(nullptr, {"C"}, 3), 3);
    EXPECT_EQ(Utils::GetObject(&doc, {"Z"}), nullptr);
    // Compares addresses: the getter points into the document and makes no copy, so the result
    // lives only as long as the document.
    EXPECT_EQ(Utils::GetObject(&doc, {"C"}), &doc["C"]);
}

TEST(UtilsText, NonAsciiEscapesRoundTrip) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // The surrogate pair is worked out from U+1F697 less 0x10000, which is 0xF697. Its upper ten
    // bits, 0x3D, added to 0xD800 give d83d, and its lower ten, 0x297, added to 0xDC00 give de97.
    const Case cases[] = {
        {"caf\xC3\xA9", "caf\\u00e9"},                    // U+00E9
        {"\xE2\x82\xAC 5", "\\u20ac 5"},                   // U+20AC, three UTF-8 bytes, one unit
        {"go \xF0\x9F\x9A\x97!", "go \\ud83d\\ude97!"},     // U+1F697: two surrogate units
        {"plain ascii \\n", "plain ascii \\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Utils::EncodeNonAsciiCharacters(c.text), c.encoded);
        EXPECT_EQ(Utils::DecodeEncodedNonAsciiCharacters(c.encoded), c.text);
    }
    EXPECT_EQ(Utils::DecodeEncodedNonAsciiCharacters("Caf\\u00C9"), "Caf\xC3\x89") << "upper-case hex reads too";
    EXPECT_EQ(Utils::DecodeEncodedNonAsciiCharacters("end \\u00e"), "end \\u00e") << "three digits: unchanged";
    EXPECT_EQ(Utils::DecodeEncodedNonAsciiCharacters("\\uzz12 \\u12g4"), "\\uzz12 \\u12g4") << "not hex: unchanged";
    // Half a pair stands for no character, so the decoder writes U+FFFD, whose UTF-8 bytes are EF
    // BF BD.
    EXPECT_EQ(Utils::DecodeEncodedNonAsciiCharacters("\\ud83d alone"), "\xEF\xBF\xBD alone") << "a lone surrogate";
}

TEST(UtilsText, SortAndCount) {
    // The longest comes first, and equal lengths keep their input order: "ab" stays before "gh"
    // and "c" before "i".
    EXPECT_EQ(Utils::SortByLength({"ab", "c", "def", "gh", "i"}), (std::vector<std::string>{"def", "ab", "gh", "c", "i"}));
    EXPECT_EQ(Utils::GetCharacterCountInString("loop", 'o'), 2);
    EXPECT_EQ(Utils::GetCharacterCountInString(std::vector<char>{'p', 'o', 'o', 'l'}, 'l'), 1);
    // The two differ only in the part after the seconds and in their kind, and both are ignored.
    // One whole second more makes them unequal.
    auto a = eng::DateTime::FromParts(2024, 5, 6, 7, 8, 9, 1234);
    auto b = eng::DateTime::FromParts(2024, 5, 6, 7, 8, 9, 9999, eng::DateTimeKind::Utc);
    EXPECT_TRUE(Utils::IsDateTimeEquals(a, b));
    EXPECT_FALSE(Utils::IsDateTimeEquals(a, a.AddSeconds(1)));
}

// Gives the scene tests a suite name of their own, as googletest does not allow TEST and TEST_F to
// share one.
class UtilsScene : public CoreTest {};

TEST_F(UtilsScene, FindDeepChildPrefersDirectChildrenThenDepthFirst) {
    eng::GameObject* root = eng::GameObject::Create("root");
    auto add = [](const char* name, eng::GameObject* parent) { return eng::GameObject::Create(name, parent->transform()); };
    eng::GameObject* a = add("a", root);
    // The inner call runs first, which puts this target three levels below root. The one under b
    // is only two levels down, so a breadth-first search would return that one instead.
    eng::GameObject* deepTarget = add("target", add("a1", a));
    eng::GameObject* b = add("b", root);
    eng::GameObject* bTarget = add("target", b);
    EXPECT_EQ(Extensions::FindDeepChild(root->transform(), "target"), deepTarget->transform())
        << "first child's subtree is searched before the second child's";
    eng::GameObject* direct = add("target", root);
    // The direct child is both inactive and last in order, so its win shows that neither of these
    // counts against it.
    direct->SetActive(false);
    EXPECT_EQ(Extensions::FindDeepChild(root->transform(), "target"), direct->transform()) << "a direct child wins";
    EXPECT_EQ(Extensions::FindDeepChild(b->transform(), "target"), bTarget->transform());
    EXPECT_EQ(Extensions::FindDeepChild(root->transform(), "nothing"), nullptr);
    EXPECT_EQ(Extensions::FindDeepChild(nullptr, "target"), nullptr);
}

TEST(ExtensionsShuffle, SeededShuffleIsReproducibleAndAPermutation) {
    std::vector<int> empty, one{1};
    Extensions::Shuffle(empty, 3);
    Extensions::Shuffle(one, 3);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{1});
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[size_t(i)] = b[size_t(i)] = i;
    Extensions::Shuffle(a, 42);
    Extensions::Shuffle(b, 42);
    EXPECT_EQ(a, b);
    // Sorting must give back 0 to 19, which proves that no value was lost or doubled.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[size_t(i)], i);
    // Two elements: exactly one pick, k in [0, 2).
    int swapped = 0;
    // The seeds are fixed, so the count is the same on every run. A shuffle that never swapped
    // would give 0, and one that always did would give 64.
    for (int seed = 0; seed < 64; ++seed) {
        std::vector<int> two{1, 2};
        Extensions::Shuffle(two, seed);
        swapped += two[0] == 2;
    }
    EXPECT_GT(swapped, 0);
    EXPECT_LT(swapped, 64);
}

TEST_F(UtilsScene, LevelValuesAndLockRules) {
    NewStore();
    Data::SceneItemData unit;
    unit.hitPoints = 100;
    unit.hitPointsMax = 200;
    unit.speed = 3.5f;
    const float units = float(Catalogue().GetUnitLevels().size());
    const float bosses = float(Catalogue().GetBossLevels().size());
    using T = ConfigurationItemComponentCtrl::Type;
    // Damage grows evenly from hitPoints toward hitPointsMax over the number of levels. With ten
    // unit levels, level 3 would give 100 + 10 * 3 = 130. The guard keeps this formula from
    // dividing by zero.
    if (units > 0) EXPECT_FLOAT_EQ(Utils::GetLevelItemValue(unit, 3, false, int(T::DAMAGE)), 100.0f + 100.0f / units * 3.0f);
    // Bosses count one step less: with ten boss levels, level 3 would give 100 + 10 * 2 = 120.
    if (bosses > 0) EXPECT_FLOAT_EQ(Utils::GetLevelItemValue(unit, 3, true, int(T::DAMAGE)), 100.0f + 100.0f / bosses * 2.0f);
    // Speed is returned as it stands whatever the level, and a type number the helper does not
    // know gives 0.
    EXPECT_FLOAT_EQ(Utils::GetLevelItemValue(unit, 9, false, int(T::SPEED)), 3.5f);
    EXPECT_FLOAT_EQ(Utils::GetLevelItemValue(unit, 9, false, 17), 0.0f);

    // Without level records the base value (no division by zero).
    Items none;
    // The helper reaches the catalogue through this pointer. The empty one is a local, so the
    // pointer has to be set back before the test ends.
    Items::instance = &none;
    EXPECT_FLOAT_EQ(Utils::GetLevelItemValue(unit, 4, false, int(T::DAMAGE)), 100.0f);
    Items::instance = &Catalogue();

    EXPECT_TRUE(Utils::IsVehicleUnlocked(0));
    EXPECT_FALSE(Utils::IsVehicleUnlocked(1));
    Utils::UnlockVehicle(1);
    EXPECT_TRUE(Utils::IsVehicleUnlocked(1));
    EXPECT_FALSE(Utils::IsVehicleUnlocked(2));
    store->storeData.allVehiclesUnlocked = true;
    EXPECT_TRUE(Utils::IsVehicleUnlocked(2));
    EXPECT_TRUE(Utils::IsItemLocked(-12345)) << "no record: locked";

    for (const Data::SceneItemData& item : Catalogue().GetAllSceneItems()) {
        // An item with a rank below 1 has no locked side to test, as one win less would be
        // negative.
        if (!item.isVehicle || item.unlockRank < 1) continue;
        // The rank is set very high, so comparing it by mistake would unlock the vehicle in the
        // first check.
        store->storeData.currentRank = 1000;
        store->storeData.wins = item.unlockRank - 1;
        EXPECT_TRUE(Utils::IsItemLocked(item.itemId)) << "vehicles compare classic wins, not the rank";
        // The limit is inclusive: wins equal to unlockRank are enough.
        store->storeData.wins = item.unlockRank;
        EXPECT_FALSE(Utils::IsItemLocked(item.itemId));
        break;
    }
}

#include "config/__Config.h"

TEST(BuildConfiguration, EnvironmentNamesAndTheThreeTests) {
    // The environment is shared by the process, so it is kept here and restored at the end.
    const Data::ENVIRONMENT saved = __Config::env;
    struct Case {
        const char* name;
        bool development, developmentOrStaging, notProduction;
    };
    // STAGING has to stay last, because the check after the loop expects it to be still in force
    // once the unknown name is refused.
    const Case cases[] = {
        {"PRODUCTION", false, false, false},
        {"DEVELOPMENT", true, true, true},
        {"STAGING", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(__Config::ApplyEnvironmentName(c.name));
        EXPECT_EQ(__Config::IsDevelopment(), c.development);
        EXPECT_EQ(__Config::IsDevelopmentOrStaging(), c.developmentOrStaging);
        EXPECT_EQ(__Config::IsNotProduction(), c.notProduction);
        EXPECT_STREQ(__Config::EnvironmentName(__Config::env), c.name);
        EXPECT_EQ(ContentConfig::env, __Config::env) << "the content reader sees the same environment";
    }
    // Names are matched with their case, so the lower-case form counts as unknown.
    EXPECT_FALSE(__Config::ApplyEnvironmentName("production"));
    EXPECT_EQ(__Config::env, Data::ENVIRONMENT::STAGING) << "an unknown name changes nothing";
    EXPECT_EQ(__Config::localMultiplayerPort, 9999);
    EXPECT_FLOAT_EQ(__Config::rewardsMultiplier, 0.8f);
    __Config::env = saved;
}
