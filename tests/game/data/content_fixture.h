/*
 * Lets a test describe its game content in a few calls and load it without asset files. The free
 * functions make the JSON pieces, ContentBuilder collects them by group, Text() serialises the
 * whole tree, and Load passes that string to Items. Text() is a snapshot, so records added later
 * need another Text() and Load before Items sees them. Tests that do need files on disk get their
 * own folder from UniqueTempDir.
 */
#pragma once
// Builds small content documents: every typed group present and empty,
// "GAME_CONFIGS" holding "MAX_UNITS_COUNTS", and helpers to add items.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/Items.h"

namespace content_test {

inline const std::vector<std::string>& TypedGroups() {
    static const std::vector<std::string> names = {
        "RESOURCE_ITEMS", "BOOSTER_PACKS", "BOOSTER_2X_ATTACK_LEVELS", "BOOSTER_2X_PRODUCTION_LEVELS",
        "BOOSTER_SHIELD_LEVELS", "SCENE_ITEMS", "PLAYER_LEVEL", "UNIT_LEVEL", "BOSS_LEVEL", "MISSIONS", "TUTORIALS",
        "MARKET", "DAILY_REWARDS", "DIALOGUES", "BOSSES", "LOCATIONS", "MAPS", "PROJECTILES", "SHOP", "CRATES",
        "MENU_ITEMS", "KINGDOM_ITEMS", "PET_ITEMS", "LOCAL_NOTIFICATION", "QUEST_ITEMS", "SPIN_WHEELS",
        "DRIVING_SCHOOL_LESSONS"};
    return names;
}

inline Json Item(int id, std::string name, Json data = Json::object()) {
    Json item = Json::object();
    item["id"] = id;
    item["name"] = std::move(name);
    item["data"] = std::move(data);
    return item;
}

inline Json Group(Json items = Json::array(), Json subgroups = Json::array()) {
    Json g = Json::object();
    g["subgroups"] = std::move(subgroups);
    g["items"] = std::move(items);
    return g;
}

// Groups are stored as one-key objects, the key being the group's name. Code that walks the tree
// relies on there being exactly one key.
inline Json Named(const std::string& name, Json group) {
    Json o = Json::object();
    o[name] = std::move(group);
    return o;
}

// A one-key object list from (id, count) pairs.
inline Json IdCounts(std::initializer_list<std::pair<int, int>> pairs) {
    Json list = Json::array();
    // A braced list of pairs that start with a string becomes a JSON object, so {148, 10} is added
    // as {"148": 10}. Keeping one object per pair preserves the order and allows an id to repeat.
    for (auto [id, n] : pairs) list.push_back(Json{{std::to_string(id), n}});
    return list;
}

class ContentBuilder {
public:
    ContentBuilder() {
        for (const auto& name : TypedGroups()) _groups.emplace_back(name, Group());
        // Takes id 1 and allows three of unit 58. Tests that add their own configs start at id 2.
        _groups.emplace_back("GAME_CONFIGS", Group(Json::array({Item(1, "MAX_UNITS_COUNTS", {{"C", {{"uc", IdCounts({{58, 3}})}}}})})));
    }
    // Items of a top-level group (created when missing).
    Json& Items(const std::string& group) { return Find(group)["items"]; }
    // The reference points into the builder's group vector. Adding a group that does not exist
    // yet, or removing one, can leave it dangling, so use it at once.
    Json& Subgroups(const std::string& group) { return Find(group)["subgroups"]; }
    ContentBuilder& Add(const std::string& group, Json item) {
        Items(group).push_back(std::move(item));
        return *this;
    }
    void Remove(const std::string& group) {
        std::erase_if(_groups, [&](const auto& g) { return g.first == group; });
    }
    std::string Text() const {
        Json root = Group();
        // Groups are written in insertion order, the typed ones first. The result has the shape
        // {"groups": [{"ROOT": {"subgroups": [...], "items": []}}]}.
        for (const auto& [name, g] : _groups) root["subgroups"].push_back(Named(name, g));
        return Json{{"groups", Json::array({Named("ROOT", root)})}}.dump();
    }

private:
    Json& Find(const std::string& group) {
        for (auto& [name, g] : _groups)
            if (name == group) return g;
        // An unknown name is created as an empty group at the end, so a misspelt group name gives
        // a new group and no error.
        _groups.emplace_back(group, Group());
        return _groups.back().second;
    }
    std::vector<std::pair<std::string, Json>> _groups;
};

// A fresh folder of its own for the running test: test processes run in
// parallel and must not share a preference store or a content copy.
inline std::filesystem::path UniqueTempDir(const std::string& tag) {
    // There is no current test outside a running one, and the name then holds just the tag and the
    // process id.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = tag + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "") + "_" +
                             std::to_string(::getpid());
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / name;
    // Process ids are reused, so a folder left by an earlier run may have the same name. It is
    // emptied before use.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline Items::LoadReport Load(Items& items, const std::string& appConfig,
                              std::optional<std::string> mission = std::nullopt,
                              std::optional<std::string> house = std::nullopt,
                              std::optional<std::string> tokens = std::nullopt) {
    return items.LoadFromTexts(appConfig, mission, house, tokens);
}

} // namespace content_test
