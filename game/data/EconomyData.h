#pragma once
// Economy records: ordered id lists ("MARKET"), shop offers ("SHOP"),
// crates ("CRATES"), daily and seven-day rewards ("DAILY_REWARDS"), spin
// wheels ("SPIN_WHEELS"), quests ("QUEST_ITEMS"), booster packs
// ("BOOSTER_PACKS") and booster levels (the three "BOOSTER_..._LEVELS").
// Values are read from section "C" unless noted. Times are seconds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataShared.h"

namespace Data {

// An ordered list of item ids: `items` maps each id to its position.
// Positions are distinct and run from 0 to size - 1 (checked at load).
struct MarketItemData {
    int itemId = 0;
    const Json* data = nullptr;
    IdCountMap items; // id -> position, in content order
    std::string name;
    std::string thumb;
    bool isHidden = false;

    bool SetData(const Json& item, std::string* error = nullptr);
    // The ids placed at their positions.
    std::vector<int> GetItems() const;
};

struct ShopItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    std::string centerText;
    std::string spriteName;
    std::string prefabName;
    int discount = -1; // percent; -1 means none
    bool isBestDeal = false;
    bool isHotDeal = false;
    CostData cost; // cost type 274: real money; 697: a rewarded advert
    IdCountMap rewards;
    IdCountMap gifts;
    IdCountMap linkedRewardItems;
    std::string id; // the store's product identifier
    bool isDealItem = false;
    std::optional<std::string> analyticsEventName;
    float offerTime = 0.0f; // 15 in test builds, whatever the content says
    bool isHidden = false;

    bool SetData(const Json& item, std::string* error = nullptr);
};

struct CrateItemData {
    int itemId = 0;
    const Json* data = nullptr;
    IdCountMap guaranteed;
    int numberOfRandomItems = 2;
    IdCountMap randomItems;
    std::string spriteName;
    CostData cost;
    std::optional<std::vector<int>> coinRewards; // per kingdom index

    bool SetData(const Json& item, std::string* error = nullptr);
    // Coins for a kingdom index (0 or more); past the end: the last entry;
    // 0 without a list.
    int GetCoinRewardsForKingdom(int kingdomIndex) const;
};

struct DailyRewardItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    std::string prefabName;
    int unlockRank = 0;
    IdCountMap rewards;
    IdCountMap gifts;
    std::vector<int> linkedRewards;
    int time = 0; // wait in seconds; divided by 4320 in test builds
    bool oneTimeUse = false;
    bool showTimer = true;
    std::string spriteName;

    bool SetData(const Json& item, std::string* error = nullptr);
};

struct SpinWheelItemData {
    int itemId = 0;
    const Json* data = nullptr;
    CostData cost;
    // One pair per slot in content order; an id may repeat.
    std::vector<std::pair<int, int>> rewards;
    std::optional<std::string> backgroundSpriteName;
    std::optional<std::string> baseSpriteName;
    std::optional<std::string> downSpriteName;
    std::optional<std::string> topSpriteName;
    std::optional<std::string> swordSpriteName;
    std::optional<std::string> wheelSpriteName;

    bool SetData(const Json& item, std::string* error = nullptr);
};

struct QuestItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    int linkedQuestId = 0;    // a QuestGoals value
    int linkedQuestValue = 0; // target the goal must reach
    IdCountMap reward;
    int unlockRank = 1;
    std::optional<std::string> thumbName;

    bool SetData(const Json& item, std::string* error = nullptr);
};

struct BoosterPackItemData {
    int itemId = 0;
    const Json* data = nullptr;
    std::string name;
    std::string description;
    CostData cost;
    float duration = 0.0f;
    float durationMax = 0.0f;
    int unlockRank = 99999;
    std::string spriteName;
    std::optional<std::string> analyticsEventdata;

    bool SetData(const Json& item, std::string* error = nullptr);
    float GetLevelDuration() const { return 0.0f; }
};

struct BoosterLevelItemData {
    int itemId = 0;
    const Json* data = nullptr;
    CostData cost;

    bool SetData(const Json& item, std::string* error = nullptr);
};

} // namespace Data
