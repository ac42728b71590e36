// --validate-content on the units: a strike or aircraft whose record could
// not act under the live rules is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "../data/content_fixture.h"
#include "data/ContentValidator.h"
#include "data/JsonPath.h"

namespace fs = std::filesystem;

namespace {
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += p + "\n";
    return s;
}
// Every item record of the tree, by id.
void ForEachItem(Json& node, const std::function<void(Json&)>& f) {
    // Calls f on a record before walking its children, so f may edit the record's data without
    // upsetting a loop already running over it. Nodes go by reference, so edits land in the tree,
    // and plain values end the walk.
    if (node.is_object()) {
        if (node.contains("id") && node.contains("data")) f(node);
        for (auto& [k, v] : node.items()) ForEachItem(v, f);
    } else if (node.is_array()) {
        for (Json& v : node) ForEachItem(v, f);
    }
}
} // namespace

// Breaks two records in a copied config, alters a third within the rules, and expects the
// validator to name only the first two.
TEST(UnitContent, AStrikeThatCannotActIsNamed) {
    const fs::path dir = content_test::UniqueTempDir("unit_content");
    for (const char* f : {"appconfig.txt", "missionconfig.csv", "house_upgrades_economy.csv", "token_and_food_configs.csv"})
        fs::copy_file(fs::path(PARKHAVEN_SOURCE_ASSETS) / f, dir / f);
    fs::copy(fs::path(PARKHAVEN_SOURCE_ASSETS) / "Prefabs", dir / "Prefabs", fs::copy_options::recursive);
    Json tree;
    {
        // The inner block closes the file before it is rewritten below.
        std::ifstream in(dir / "appconfig.txt");
        tree = Json::parse(in);
    }
    ForEachItem(tree, [](Json& item) {
        const int id = item["id"].get<int>();
        if (id == 141) item["data"].erase("AAIR");                // no air damage, cycles' speed
        // 0.2 s is over before the 1 s wait, so no blast would ever come.
        if (id == 646) item["data"]["A"]["ht"] = 0.2;             // gone before its 1 s wait ends
        if (id == 648) item["data"]["A"]["ht"] = 5.0;             // long enough: fine
    });
    {
        // Closing the stream at the end of this block flushes the new config to disk before
        // Validate reads it.
        std::ofstream out(dir / "appconfig.txt", std::ios::binary);
        out << tree.dump();
    }
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "scene item 141: a jet or bomber without an air hit speed")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "scene item 646: an air strike that leaves before its first blast")) << Joined(problems);
    EXPECT_FALSE(Mentions(problems, "scene item 648")) << Joined(problems);
    // The checks above are EXPECTs, so a failed one still reaches this clean-up.
    fs::remove_all(dir);
}
