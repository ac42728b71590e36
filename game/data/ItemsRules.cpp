// Game constants of "GAME_CONFIGS" and the rules that combine content with
// the player's progress.
#include <cmath>

#include "data/ContentConfig.h"
#include "data/Items.h"
#include "engine/core/log.h"

// Without a callback the player counts as having no wins and rank 1, so the lock and reward rules
// still work with no progress attached.
int Items::_Wins() const { return player.wins ? player.wins() : 0; }
int Items::_Rank() const { return player.currentRank ? player.currentRank() : 1; }

// The item list must be filled before this runs, since every constant is looked up there by name.
// An earlier failure makes it return at once, and a failure in the unit caps leaves the constants
// after them unread.
void Items::InitGameConfigs() {
    if (_failed) return;
    // A missing item leaves the field at the value it had, while an item that exists but holds no
    // number sets it to 0.
    auto constant = [&](std::string_view name, int& field) {
        if (const Data::ItemData* e = GetItemByName("GAME_CONFIGS", name))
            field = JsonPath::GetInt(e->data, {"data", "C", "v"}, 0);
    };
    constant("MONEY_RESOURCE_BONUS_THRESHOLD_L", moneyBonusThresholdLimit);
    constant("MISSION_COST", missionCost);

    // The one required entry: the battle rules cap every unit kind by it.
    maxCounts.Clear();
    const std::string where = std::string("appconfig.txt: group \"GAME_CONFIGS\", item \"MAX_UNITS_COUNTS\": ");
    const Data::ItemData* mc = GetItemByName("GAME_CONFIGS", "MAX_UNITS_COUNTS");
    if (!mc) {
        _Fail("appconfig.txt: group \"GAME_CONFIGS\" lacks the required item \"MAX_UNITS_COUNTS\"");
        return;
    }
    // GetObject returns a node of whatever kind it finds, so the list test has to be made here.
    const Json* uc = JsonPath::GetObject(mc->data, {"data", "C", "uc"});
    if (!uc || !uc->is_array()) {
        _Fail(where + "\"data\"/\"C\"/\"uc\" must be a list of one-key objects");
        return;
    }
    // Only the first key of each entry is read: {"12": 5.9} caps unit 12 at 5, since the count is
    // truncated toward zero.
    for (const Json& element : *uc) {
        if (!element.is_object() || element.empty()) {
            _Fail(where + "an entry of \"uc\" has no key");
            return;
        }
        int unitId = 0;
        if (!ContentText::ParseInt(element.begin().key(), unitId)) {
            _Fail(where + "unit id \"" + element.begin().key() + "\" is not a decimal integer");
            return;
        }
        auto count = JsonPath::NumberAsFloat(element.begin().value());
        if (!count) {
            _Fail(where + "the count of unit " + std::to_string(unitId) + " is not a number");
            return;
        }
        // A repeated unit is an error, so the cap never depends on which entry came first.
        if (maxCounts.Contains(unitId)) {
            _Fail(where + "unit " + std::to_string(unitId) + " occurs twice");
            return;
        }
        maxCounts.Append(unitId, JsonPath::TruncateToInt(*count));
    }

    missionsCount = 50;
    constant("MISSION_REWARD", missionReward);
    constant("SKIP_COST", skipCost);
    constant("COLOR_COST", colorCost);
    constant("RIM_COST", rimCost);
    constant("DECAL_COST", stickerCost);
    constant("STEER_COST", steerCost);
    constant("MORE_COINS_AD_REWARD", moreCoinAdsReward);
}

// Walks from the highest level down, so the first requirement met is the best rank. With
// requirements 0, 100 and 300, 150 XP stops at index 1 and gives rank 2. An empty table gives 0,
// which is not a rank a filled table can return.
int Items::GetPlayerRankFromXP(int xp) const {
    if (_playerLevelItems.empty()) return 0;
    for (size_t i = _playerLevelItems.size(); i-- > 0;)
        if (_playerLevelItems[i].requiredXP <= xp) return int(i) + 1;
    // Below every level's requirement the player holds the first rank.
    return 1;
}

// An empty map means a known mission type whose record is missing or grants nothing; an empty
// optional means the type has no rewards defined here.
std::optional<Data::IdCountMap> Items::GetRewardsFromMission(int mission, Data::MissionType missionType) const {
    switch (missionType) {
    case Data::MissionType::STARTER: {
        const Data::MissionItemData* record = GetMissionItem(mission);
        if (!record) return Data::IdCountMap{};
        // With 4 wins mission 5 still pays its main rewards; from 5 wins on it pays subRewards.
        const Data::IdCountMap& source = _Wins() < mission ? record->rewards : record->subRewards;
        if (mission <= 150) return source;
        // Only coins and experience were multiplied when read; undo that.
        Data::IdCountMap out;
        // With a multiplier of 0.5 the divisor is 1.5, so 150 becomes 100 and 151 becomes 101,
        // because a fraction is rounded up.
        const float divisor = 1.0f + ContentConfig::rewardsMultiplier;
        for (const auto& [id, v] : source) {
            if (id == 148 || id == 155) {
                const float quotient = static_cast<float>(v) / divisor;
                out.Append(id, JsonPath::TruncateToInt(std::ceil(quotient)));
            } else {
                out.Append(id, v);
            }
        }
        return out;
    }
    case Data::MissionType::ADVANCE_PARKING: {
        Data::IdCountMap out;
        // For this type the mission argument is a boss id, and the boss record holds the rewards.
        if (const Data::BossItemData* boss = GetBossItem(mission)) out = boss->rewards;
        return out;
    }
    default:
        return std::nullopt;
    }
}

// The result has a fixed length set by wins: 3 slots up to 300, 4 from 301 to 599 and 5 from 600.
// Slots that find no quest stay 0, so callers must treat 0 as empty.
std::vector<int> Items::GetAcivedQuests() const {
    const int wins = _Wins();
    const size_t slotCount = wins <= 300 ? 3 : (wins < 600 ? 4 : 5);
    std::vector<int> slots(slotCount, 0);
    const Data::MarketItemData* list = GetMarketItem(744);
    if (!list) {
        eng::Log::Warning("Items: market list 744 (quests) has no record");
        return slots;
    }
    std::vector<int> goalsTaken;
    size_t next = 0;
    for (int questId : list->GetItems()) {
        if (next >= slots.size()) break;
        const Data::QuestItemData* quest = GetQuestItem(questId);
        if (!quest) {
            eng::Log::Warning("Items: quest " + std::to_string(questId) + " of list 744 has no record");
            continue;
        }
        if (player.isQuestClaimed && player.isQuestClaimed(quest->itemId)) continue;
        bool taken = false;
        // Only one quest per linkedQuestId is shown at a time. If quests 10 and 11 share a link,
        // 11 is passed over until 10 is claimed, so the order of the list decides which comes
        // first.
        for (int g : goalsTaken) taken = taken || g == quest->linkedQuestId;
        if (taken) continue;
        slots[next++] = quest->itemId;
        goalsTaken.push_back(quest->linkedQuestId);
    }
    return slots;
}

int Items::GetHintCost(int mission) const {
    struct Band { int last; int coins; };
    static constexpr Band kBands[] = {
        {20, 800},     {50, 1000},    {100, 2000},   {150, 3000},   {250, 4000},   {350, 4500},   {500, 5000},
        {650, 5500},   {850, 6000},   {1050, 6500},  {1300, 7000},  {1550, 7500},  {1850, 8000},  {2150, 8500},
        {2500, 9000},  {2850, 9500},  {3250, 10000}, {3650, 10500}, {4050, 11000},
    };
    if (mission < 1) return 800;
    // Each bound is inclusive and the first match wins, so the bands must stay in ascending order:
    // mission 20 costs 800 and mission 21 costs 1000.
    for (const Band& b : kBands)
        if (mission <= b.last) return b.coins;
    return 800;
}

int Items::GetBonusFromWinStreak(int) const { return 50; }

// Vehicles are compared by wins, everything else by rank, though both use the unlockRank field.
// Reaching the value exactly unlocks the item, and an id without a record stays locked.
bool Items::IsItemLockedByRank(int itemId, int wins, int currentRank) const {
    const Data::SceneItemData* record = GetSceneItemById(itemId);
    if (!record) return true;
    const int value = record->isVehicle ? wins : currentRank;
    return value < record->unlockRank;
}

std::vector<int> Items::GetUpgradeAvailableUnits() const {
    std::vector<int> out;
    const Data::MarketItemData* list = GetMarketItem(159);
    if (!list) {
        eng::Log::Warning("Items: market list 159 (ground units) has no record");
        return out;
    }
    for (int id : list->GetItems()) {
        if (id == 68) continue; // the mask item is never upgraded
        const bool locked = player.isItemLocked ? player.isItemLocked(id) : IsItemLockedByRank(id, _Wins(), _Rank());
        if (locked) continue;
        // This read can write: GetItemLevel stores a 0 for a unit that has no saved level yet.
        const int level = GetItemLevel(id);
        // A level equal to the row count is the maximum. With 10 rows, level 9 can still move to
        // row 10 while level 10 is skipped. After this test the next row can be missing only if
        // the saved level is negative.
        if (level >= int(_unitLevelItems.size())) continue;
        const Data::UnitLevelItemData* next = GetUnitLevelItem(level + 1);
        if (!next) {
            eng::Log::Warning("Items: unit " + std::to_string(id) + " has no unit level " + std::to_string(level + 1));
            continue;
        }
        if (_Rank() < next->unlockRank) continue;
        // Unlike the lock test, this has no fallback: without the callback nothing counts as
        // affordable and the result is empty.
        if (!player.isCostAvailable || !player.isCostAvailable(next->cost.costType, next->cost.cost)) continue;
        out.push_back(id);
    }
    return out;
}
