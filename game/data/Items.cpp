/*
 * Loads four content files into one catalogue of typed records. The JSON configuration is walked
 * twice: the first walk flattens its group tree into raw items and a map from group name to
 * subgroup names, and the second walks that map once per record type and fills the typed lists
 * from the raw items. The records point into the parsed document, so the lists must be emptied
 * before the document is replaced. The first configuration error is stored and stops the walks
 * after it. The three CSV tables are read separately and cannot fail it.
 */
#include "data/Items.h"

#include <fstream>
#include <sstream>

#include "data/ContentTables.h"
#include "engine/core/boot_phases.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace {

constexpr const char* kConfigFile = "appconfig.txt";
constexpr const char* kMissionFile = "missionconfig.csv";
constexpr const char* kHouseFile = "house_upgrades_economy.csv";
constexpr const char* kTokenFile = "token_and_food_configs.csv";

// Deeper trees are no hand-made content; the limit keeps the walk's
// recursion bounded whatever the file holds.
constexpr size_t kMaxGroupDepth = 64;
// Repeated subgroup names are walked once per mention; this caps the total
// so a pathological tree cannot make the typed walks explode.
constexpr int kTypedWalkBudget = 100000;

// nullopt means the file could not be opened or read, while an empty file gives an empty string;
// the loaders treat the two differently. Binary mode keeps the bytes as stored, line endings
// included.
std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

std::string JoinPath(const std::string& folder, const char* file) {
    if (folder.empty()) return file;
    if (folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Used for items that may themselves be malformed, so each part is tested before it is read. Id
// 445 and name "Bridge" give item 445 "Bridge"; a value that is no object gives just "item".
std::string DescribeItem(const Json& item) {
    std::string text = "item";
    if (item.is_object()) {
        if (auto id = item.find("id"); id != item.end() && id->is_number()) text += " " + id->dump();
        if (auto name = item.find("name"); name != item.end() && name->is_string())
            text += " " + Quote(name->get_ref<const std::string&>());
    }
    return text;
}

} // namespace

// The newest catalogue becomes the current one and remembers its predecessor, which the destructor
// puts back. Catalogues that overlap must therefore end in reverse order of construction.
Items::Items() : _previousInstance(instance) { instance = this; }

Items::~Items() {
    if (instance == this) instance = _previousInstance;
}

// Has to run before each load, because the fills append to these lists. The error flag must be
// cleared as well: while it is set, the walks return at once.
void Items::Init() {
    _groupsDictionary.clear();
    _items.clear();
    _wordMissionItems.clear();
    _resourceItems.clear();
    _boosterPackItems.clear();
    _booster2xAttackLevelItems.clear();
    _booster2xProductionLevelItems.clear();
    _boosterShieldLevelItems.clear();
    _sceneItems.clear();
    _playerLevelItems.clear();
    _unitLevelItems.clear();
    _bossLevelItems.clear();
    _missionItems.clear();
    _tutorialItems.clear();
    _marketItems.clear();
    _dailyRewardItems.clear();
    _dialoguesItems.clear();
    _bossItems.clear();
    _locationItems.clear();
    _mapItems.clear();
    _projectileItems.clear();
    _shopItems.clear();
    _crateItems.clear();
    _menuItems.clear();
    _kingdomItems.clear();
    _petItems.clear();
    _localNotificationItems.clear();
    _questItems.clear();
    _spinWheelItems.clear();
    _lessonItems.clear();
    _failed = false;
    _populated = false;
    _error.clear();
}

// Keeps the first error, since what fails after it is likely a consequence. It is logged once, and
// _error holds it until Init.
void Items::_Fail(std::string message) {
    if (_failed) return;
    _failed = true;
    _error = std::move(message);
    eng::Log::Error(_error);
}

bool Items::_FailRecord(std::string_view group, const Json& item, const std::string& why) {
    _Fail(std::string(kConfigFile) + ": group " + Quote(group) + ", " + DescribeItem(item) + ": " + why);
    return false;
}

// ---- the JSON configuration ----

bool Items::_ReadConfig(const std::optional<std::string>& text) {
    if (!text) {
        _Fail(std::string(kConfigFile) + ": the file could not be read");
        return false;
    }
    // With exceptions off, the parser answers bad text with a discarded value. The result is
    // checked before it moves into _config, so bad text leaves the previous document in place.
    auto doc = std::make_unique<Json>(Json::parse(*text, nullptr, /*allow_exceptions=*/false));
    if (doc->is_discarded()) {
        _Fail(std::string(kConfigFile) + ": not valid JSON");
        return false;
    }
    // Frees the previous document. The new one sits behind a pointer and must not be changed
    // afterwards, so that the addresses taken by the records stay valid.
    _config = std::move(doc);

    // Has to come first: it builds _items and _groupsDictionary, from which the typed walks below
    // read. The order matters for scene items too, whose fill receives this catalogue while the
    // resource and booster lists are filled and the later ones are still empty.
    PopulateAllItems();
    PopulateAllResourceItems();
    PopulateAllBoosterPackItems();
    PopulateAllSceneItems();
    PopulateAllLevelItems();
    PopulateAllMissionItems();
    PopulateAllTutorialItems();
    PopulateAllMarketItems();
    PopulateAllDailyRewards();
    PopulateAllDialogues();
    PopulateAllBossItems();
    PopulateAllLocationItems();
    PopulateAllMapItems();
    InitGameConfigs();
    PopulateAllProjectileItems();
    PopulateAllShopItems();
    PopulateAllCrateItems();
    PopulateAllMenuItems();
    PopulateAllKingdomItems();
    PopulateAllPetItems();
    PopulateAllLocalNotifications();
    PopulateAllQuestItems();
    PopulateAllSpinWheelItems();
    PopulateAllLessonItems();
    // After a failure the lists filled so far stay as they are, so _populated tells a complete
    // catalogue from a partial one.
    _populated = !_failed;
    return _populated;
}

void Items::PopulateAllItems() {
    if (_failed) return;
    const Json* groups = _config ? JsonPath::GetObject(_config.get(), {"groups"}) : nullptr;
    if (!groups || !groups->is_array() || groups->empty()) {
        _Fail(std::string(kConfigFile) + ": the document needs a non-empty \"groups\" array");
        return;
    }
    _walkStack.clear();
    // The first element of the array alone is walked, from its "ROOT" key. Without that key the
    // walk adds nothing, and the first typed walk then fails with its group reported as missing.
    _TraverseReccursivelyThroughGroupForPopulateItems((*groups)[0], "ROOT");
}

// A group is an object keyed by its own name, such as {"MAPS": {"subgroups": [...], "items":
// [...]}}, so the name passed in is also the key to look up. Items of a group enter _items before
// those of its subgroups, and document order is kept within each.
void Items::_TraverseReccursivelyThroughGroupForPopulateItems(const Json& groups, const std::string& parentGroup) {
    if (_failed || !groups.is_object()) return;
    auto found = groups.find(parentGroup);
    if (found == groups.end()) return;
    if (_walkStack.size() >= kMaxGroupDepth) {
        _Fail(std::string(kConfigFile) + ": group " + Quote(parentGroup) + " is nested deeper than " +
              std::to_string(kMaxGroupDepth) + " levels");
        return;
    }
    // Creating the entry here gives a group without subgroups an empty list, so the typed walk can
    // tell it from a missing group. A name met at a second place adds to the same list.
    auto& index = _groupsDictionary[parentGroup];
    const Json& group = *found;
    const Json* subgroups = JsonPath::GetObject(&group, {"subgroups"});
    const Json* items = JsonPath::GetObject(&group, {"items"});
    if (!subgroups || !subgroups->is_array() || !items || !items->is_array()) {
        _Fail(std::string(kConfigFile) + ": group " + Quote(parentGroup) + " needs both \"subgroups\" and \"items\" arrays");
        return;
    }
    for (const Json& element : *items) {
        const Json* id = JsonPath::GetObject(&element, {"id"});
        const Json* name = JsonPath::GetObject(&element, {"name"});
        if (!id || !id->is_number() || !name || !name->is_string()) {
            _FailRecord(parentGroup, element, "an item needs a numeric \"id\" and a text \"name\"");
            return;
        }
        Data::ItemData entry;
        entry.id = JsonPath::TruncateToInt(*JsonPath::NumberAsFloat(*id));
        entry.parentGroup = parentGroup;
        entry.SetData(element);
        _items.push_back(std::move(entry));
    }
    // Pushed after the early returns, so those need no pop; from here on errors leave the loop by
    // break and reach the pop_back below.
    _walkStack.push_back(parentGroup);
    for (const Json& element : *subgroups) {
        if (!element.is_object() || element.empty()) {
            _Fail(std::string(kConfigFile) + ": group " + Quote(parentGroup) + " has a subgroup entry without a name");
            break;
        }
        const std::string& child = element.begin().key();
        // Names alone link groups in the dictionary, so A below A would make the typed walk of A
        // enter itself again. Siblings may share a name; that is not an error here.
        for (const std::string& ancestor : _walkStack) {
            if (ancestor == child) {
                _Fail(std::string(kConfigFile) + ": group " + Quote(parentGroup) + " holds a subgroup named " +
                      Quote(child) + ", its own or an ancestor's name");
                break;
            }
        }
        if (_failed) break;
        index.push_back(child); // map references survive the nested walk's insertions

        _TraverseReccursivelyThroughGroupForPopulateItems(element, child);
        if (_failed) break;
    }
    _walkStack.pop_back();
}

// Gives the group's own items, not those of its subgroups, in document order; a name used at
// several places yields the items of them all. The pointers lead into _items and hold until it
// grows or is cleared, so the typed walks have to run after the raw one.
std::vector<const Data::ItemData*> Items::GetItemsByGroup(std::string_view groupName) const {
    std::vector<const Data::ItemData*> out;
    for (const Data::ItemData& e : _items)
        if (e.parentGroup == groupName) out.push_back(&e);
    return out;
}

const std::vector<std::string>* Items::GetSubgroups(std::string_view groupName) const {
    auto it = _groupsDictionary.find(groupName);
    return it == _groupsDictionary.end() ? nullptr : &it->second;
}

template <class T>
void Items::_TraverseTyped(const std::string& group, std::vector<T>& list) {
    if (_failed) return;
    // Counts visits, not depth. Seventeen groups that each name the next one twice would take 1 +
    // 2 + 4 + ... + 65536 = 131071 visits, which the depth limit of 64 would let pass.
    if (--_typedWalkBudget < 0) {
        _Fail(std::string(kConfigFile) + ": the group tree repeats subgroups too often to walk");
        return;
    }
    for (const Data::ItemData* entry : GetItemsByGroup(group)) {
        T record;
        if constexpr (std::is_same_v<T, Data::MissionItemData>) record.name = entry->name;
        std::string why;
        bool filled = false;
        if constexpr (std::is_same_v<T, Data::SceneItemData>) filled = record.SetData(*entry->data, &why, this);
        else filled = record.SetData(*entry->data, &why);
        if (!filled) {
            _FailRecord(group, *entry->data, why);
            return;
        }
        list.push_back(std::move(record));
    }
    // Testing this after the items changes nothing: a name unknown to the dictionary has no raw
    // items either. A typed group without any content must still be present in the file, with two
    // empty arrays.
    auto it = _groupsDictionary.find(group);
    if (it == _groupsDictionary.end()) {
        _Fail(std::string(kConfigFile) + ": required group " + Quote(group) + " is missing");
        return;
    }
    // A name met at two places merges both places' subgroups, so a cycle can
    // form across the tree even when no path repeats a name.
    for (const std::string& ancestor : _walkStack) {
        if (ancestor == group) {
            std::string path;
            for (const std::string& g : _walkStack) path += g + " > ";
            _Fail(std::string(kConfigFile) + ": group " + Quote(group) + " is reached again below itself (" + path +
                  group + ")");
            return;
        }
    }
    // Names defined at different places can chain into a path longer than
    // any single place shows; keep the recursion bounded.
    if (_walkStack.size() >= kMaxGroupDepth) {
        _Fail(std::string(kConfigFile) + ": group " + Quote(group) + " lies deeper than " +
              std::to_string(kMaxGroupDepth) + " levels below " + Quote(_walkStack.front()));
        return;
    }
    _walkStack.push_back(group);
    // A child named twice is walked twice. If X stands at two places below one typed group with
    // one item each, both visits collect both items and the list gets four records.
    const std::vector<std::string> children = it->second;
    for (const std::string& child : children) {
        _TraverseTyped(child, list);
        if (_failed) break;
    }
    _walkStack.pop_back();
}

// One walk per typed group, all alike.
#define PH_TYPED_WALK(Op, List)                                                            \
    void Items::Op(const std::string& parentGroup) {                                      \
        _walkStack.clear();                                                                \
        _typedWalkBudget = kTypedWalkBudget;                                               \
        _TraverseTyped(parentGroup, List);                                                 \
    }
// Each walk appends without emptying its list, so running one twice without Init doubles the
// records. The stack is shared with the raw walk and the other typed ones; clearing it makes the
// named group the front, which the depth message quotes.
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateResourceItems, _resourceItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBoosterPackItems, _boosterPackItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBooster2XAttackLevelItems, _booster2xAttackLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBooster2xProductionLevelItems, _booster2xProductionLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBoosterShieldLevelItems, _boosterShieldLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateSceneItems, _sceneItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulatePlayerLevelItems, _playerLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateUnitLevelItems, _unitLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBossLevelItems, _bossLevelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateMissionItems, _missionItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateTutorialItems, _tutorialItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateMarketItems, _marketItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateDailyRewardItems, _dailyRewardItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateDialogues, _dialoguesItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateBossItems, _bossItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateLocationItems, _locationItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateMapItems, _mapItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateProjectileItems, _projectileItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateShopItems, _shopItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateCrateItems, _crateItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateMenuItems, _menuItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateKingdomItems, _kingdomItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulatePetItems, _petItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateLocalNotificationItems, _localNotificationItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateLocalQuestItems, _questItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateSpinWheelItems, _spinWheelItems)
PH_TYPED_WALK(_TraverseReccursivelyThroughGroupForPopulateLessonItems, _lessonItems)
#undef PH_TYPED_WALK

void Items::PopulateAllResourceItems() { _TraverseReccursivelyThroughGroupForPopulateResourceItems("RESOURCE_ITEMS"); }
// Packs and their levels are four separate groups with four lists. Each must exist; when one is
// missing, the walks after it return at once and their lists stay empty.
void Items::PopulateAllBoosterPackItems() {
    _TraverseReccursivelyThroughGroupForPopulateBoosterPackItems("BOOSTER_PACKS");
    _TraverseReccursivelyThroughGroupForPopulateBooster2XAttackLevelItems("BOOSTER_2X_ATTACK_LEVELS");
    _TraverseReccursivelyThroughGroupForPopulateBooster2xProductionLevelItems("BOOSTER_2X_PRODUCTION_LEVELS");
    _TraverseReccursivelyThroughGroupForPopulateBoosterShieldLevelItems("BOOSTER_SHIELD_LEVELS");
}
void Items::PopulateAllSceneItems() { _TraverseReccursivelyThroughGroupForPopulateSceneItems("SCENE_ITEMS"); }
void Items::PopulateAllLevelItems() {
    _TraverseReccursivelyThroughGroupForPopulatePlayerLevelItems("PLAYER_LEVEL");
    _TraverseReccursivelyThroughGroupForPopulateUnitLevelItems("UNIT_LEVEL");
    _TraverseReccursivelyThroughGroupForPopulateBossLevelItems("BOSS_LEVEL");
}
void Items::PopulateAllMissionItems() { _TraverseReccursivelyThroughGroupForPopulateMissionItems("MISSIONS"); }
void Items::PopulateAllTutorialItems() { _TraverseReccursivelyThroughGroupForPopulateTutorialItems("TUTORIALS"); }
void Items::PopulateAllMarketItems() { _TraverseReccursivelyThroughGroupForPopulateMarketItems("MARKET"); }
void Items::PopulateAllDailyRewards() { _TraverseReccursivelyThroughGroupForPopulateDailyRewardItems("DAILY_REWARDS"); }
void Items::PopulateAllDialogues() { _TraverseReccursivelyThroughGroupForPopulateDialogues("DIALOGUES"); }
void Items::PopulateAllBossItems() { _TraverseReccursivelyThroughGroupForPopulateBossItems("BOSSES"); }
void Items::PopulateAllLocationItems() { _TraverseReccursivelyThroughGroupForPopulateLocationItems("LOCATIONS"); }
void Items::PopulateAllMapItems() { _TraverseReccursivelyThroughGroupForPopulateMapItems("MAPS"); }
void Items::PopulateAllProjectileItems() { _TraverseReccursivelyThroughGroupForPopulateProjectileItems("PROJECTILES"); }
void Items::PopulateAllShopItems() { _TraverseReccursivelyThroughGroupForPopulateShopItems("SHOP"); }
void Items::PopulateAllCrateItems() { _TraverseReccursivelyThroughGroupForPopulateCrateItems("CRATES"); }
void Items::PopulateAllMenuItems() { _TraverseReccursivelyThroughGroupForPopulateMenuItems("MENU_ITEMS"); }
void Items::PopulateAllKingdomItems() { _TraverseReccursivelyThroughGroupForPopulateKingdomItems("KINGDOM_ITEMS"); }
void Items::PopulateAllPetItems() { _TraverseReccursivelyThroughGroupForPopulatePetItems("PET_ITEMS"); }
void Items::PopulateAllLocalNotifications() {
    _TraverseReccursivelyThroughGroupForPopulateLocalNotificationItems("LOCAL_NOTIFICATION");
}
void Items::PopulateAllQuestItems() { _TraverseReccursivelyThroughGroupForPopulateLocalQuestItems("QUEST_ITEMS"); }
void Items::PopulateAllSpinWheelItems() { _TraverseReccursivelyThroughGroupForPopulateSpinWheelItems("SPIN_WHEELS"); }
void Items::PopulateAllLessonItems() {
    _TraverseReccursivelyThroughGroupForPopulateLessonItems("DRIVING_SCHOOL_LESSONS");
}

// ---- the CSV tables ----

void Items::_ReadMissionConfig(const std::optional<std::string>& text, std::vector<std::string>* errors) {
    // An unreadable table is no error and leaves the fields as they are; an empty one still
    // replaces the stored text but is not parsed.
    if (!text) return;
    _missionConfig = *text;
    if (text->empty()) return;
    auto table = ContentTables::ReadWordMissions(*text);
    // The rows are taken over before the error is looked at, so whatever the reader returned stays
    // in use even when it reports a problem.
    _wordMissionItems = std::move(table.rows);
    if (table.error) {
        eng::Log::Error(*table.error);
        if (errors) errors->push_back(*table.error);
    }
}

void Items::_ReadHouseUpgrades(const std::optional<std::string>& text, std::vector<std::string>* errors) {
    if (!text) return;
    _houseUpgradesConfig = *text;
    if (text->empty()) return;
    auto table = ContentTables::ReadHouseUpgradeCosts(*text);
    _houseUpgradeCosts = std::move(table.slots);
    _houseUpgradeRows = table.rowsRead;
    if (table.error) {
        // Not passed to _Fail: a table error leaves _failed alone, so the configuration still
        // counts as loaded. errors is null on the LoadConfigs path, where the log is the one
        // trace.
        eng::Log::Error(*table.error);
        if (errors) errors->push_back(*table.error);
    }
}

void Items::_ReadTokens(const std::optional<std::string>& text, std::vector<std::string>* errors) {
    if (!text) return;
    _tokenAndFoodConfig = *text;
    if (text->empty()) return;
    auto table = ContentTables::ReadTokens(*text);
    _tokens = std::move(table.slots);
    if (table.error) {
        eng::Log::Error(*table.error);
        if (errors) errors->push_back(*table.error);
    }
}

// ---- entry points ----

Items::LoadReport Items::LoadFromTexts(const std::optional<std::string>& appConfig,
                                       const std::optional<std::string>& missionConfig,
                                       const std::optional<std::string>& houseUpgrades,
                                       const std::optional<std::string>& tokenAndFood) {
    LoadReport report;
    Init();
    report.configLoaded = _ReadConfig(appConfig);
    if (!report.configLoaded) report.errors.push_back(_error);
    // The tables are read even when the configuration failed, so one report can name faults in all
    // four files.
    _ReadMissionConfig(missionConfig, &report.errors);
    _ReadHouseUpgrades(houseUpgrades, &report.errors);
    _ReadTokens(tokenAndFood, &report.errors);
    return report;
}

Items::LoadReport Items::LoadFromFolder(const std::string& dataFolder) {
    // A file that cannot be read arrives as nullopt. For the configuration that is an error, while
    // a missing table is passed over and gives no entry in the report.
    return LoadFromTexts(ReadTextFile(JoinPath(dataFolder, kConfigFile)), ReadTextFile(JoinPath(dataFolder, kMissionFile)),
                         ReadTextFile(JoinPath(dataFolder, kHouseFile)), ReadTextFile(JoinPath(dataFolder, kTokenFile)));
}

namespace {

// Desktop builds read the data folder as plain files, so no routine waits;
// they stay routines so a platform that reads by request can wait inside.
eng::Routine LoadConfigRoutine(Items* items, std::string path, std::function<bool(const std::optional<std::string>&)> run,
                               std::function<void()> callback, std::function<void(const std::string&)> onFailed) {
    // path and the functions are parameters by value, so they live in the routine's own frame and
    // survive a wait; items is a plain pointer and has to outlive the routine.
    bool read = false;
    {
        // The inner block ends the phase before the callbacks run, so their time is not counted as
        // content loading.
        eng::BootPhases::Scope phase("content");
        read = run(ReadTextFile(path));
    }
    if (read) {
        // Reports the configuration alone. The table routines are started after this one, so a
        // callback must not count on their data being there.
        if (callback) callback();
    } else if (onFailed) {
        onFailed(items->LoadError());
    }
    co_return;
}

eng::Routine LoadTableRoutine(std::string path, std::function<void(const std::optional<std::string>&)> run) {
    eng::BootPhases::Scope phase("content");
    run(ReadTextFile(path));
    co_return;
}

} // namespace

void Items::LoadConfigs(eng::Component* host, std::string dataFolder, std::function<void()> callback,
                        std::function<void(const std::string&)> onFailed) {
    // Done at once and not inside a routine, so no records of an earlier load can be seen while
    // the new one is pending.
    Init();
    auto start = [host](eng::Routine r) {
        if (host) host->StartRoutine(std::move(r));
        else eng::Routines::Start({}, std::move(r));
    };
    // The lambdas hold this, so the catalogue has to live until all four routines are done.
    start(LoadConfigRoutine(
        this, JoinPath(dataFolder, kConfigFile), [this](const std::optional<std::string>& t) { return _ReadConfig(t); },
        std::move(callback), std::move(onFailed)));
    start(LoadTableRoutine(JoinPath(dataFolder, kMissionFile),
                           [this](const std::optional<std::string>& t) { _ReadMissionConfig(t, nullptr); }));
    start(LoadTableRoutine(JoinPath(dataFolder, kHouseFile),
                           [this](const std::optional<std::string>& t) { _ReadHouseUpgrades(t, nullptr); }));
    start(LoadTableRoutine(JoinPath(dataFolder, kTokenFile),
                           [this](const std::optional<std::string>& t) { _ReadTokens(t, nullptr); }));
}
