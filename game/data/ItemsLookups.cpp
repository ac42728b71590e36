// Catalogue lookups: linear scans over the typed lists, as the content is
// small and loaded once.
#include "data/Items.h"

#include "engine/core/log.h"

namespace {

// Duplicate ids are tolerated: the earliest record in the list wins. The result points into the
// vector's own storage, so it stays valid only as long as that list is neither changed nor
// destroyed, and an id without a record gives null.
template <class T>
const T* FirstById(const std::vector<T>& list, int id) {
    for (const T& r : list)
        if (r.itemId == id) return &r;
    return nullptr;
}

} // namespace

const Data::SceneItemData* Items::GetSceneItemById(int itemId) const { return FirstById(_sceneItems, itemId); }
const Data::ResourceItemData* Items::GetResourceItem(int itemId) const { return FirstById(_resourceItems, itemId); }
const Data::MarketItemData* Items::GetMarketItem(int itemId) const { return FirstById(_marketItems, itemId); }
const Data::BoosterPackItemData* Items::GetBoosterPackItem(int itemId) const { return FirstById(_boosterPackItems, itemId); }
const Data::ShopItemData* Items::GetShopItem(int itemId) const { return FirstById(_shopItems, itemId); }
const Data::CrateItemData* Items::GetCrateItem(int itemId) const { return FirstById(_crateItems, itemId); }
const Data::SpinWheelItemData* Items::GetSpinWheelItem(int itemId) const { return FirstById(_spinWheelItems, itemId); }
const Data::QuestItemData* Items::GetQuestItem(int itemId) const { return FirstById(_questItems, itemId); }
const Data::DailyRewardItemData* Items::GetDailyRewardItem(int itemId) const { return FirstById(_dailyRewardItems, itemId); }
const Data::MenuItemData* Items::GetMenuItem(int itemId) const { return FirstById(_menuItems, itemId); }
const Data::KingdomItemData* Items::GetKingdomItem(int itemId) const { return FirstById(_kingdomItems, itemId); }
const Data::PetItemData* Items::GetPetItem(int itemId) const { return FirstById(_petItems, itemId); }
const Data::LocationItemData* Items::GetLocationItem(int locationId) const { return FirstById(_locationItems, locationId); }
const Data::BossItemData* Items::GetBossItem(int bossId) const { return FirstById(_bossItems, bossId); }
const Data::ProjectileItemData* Items::GetProjectileItem(int projectileId) const {
    return FirstById(_projectileItems, projectileId);
}
const Data::DialoguesData* Items::GetDialogueItem(int itemId) const { return FirstById(_dialoguesItems, itemId); }
const Data::LocalNotificationData* Items::GetLocalNotificationItem(int itemId) const {
    return FirstById(_localNotificationItems, itemId);
}
const Data::UnitLevelItemData* Items::GetUnitLevelItemById(int itemId) const { return FirstById(_unitLevelItems, itemId); }
const Data::MissionItemData* Items::GetMissionItemFromId(int itemId) const { return FirstById(_missionItems, itemId); }

// Matches on the mission a tutorial targets, not on its own item id, so FirstById does not fit
// here. If two tutorials target one mission, the earlier one is used.
const Data::TutorialItemData* Items::GetTutorialItem(int mission) const {
    for (const auto& t : _tutorialItems)
        if (t.targettedMission == mission) return &t;
    return nullptr;
}

// Pads to at least two digits: 7 gives "CAMPAIGN_07", 12 gives "CAMPAIGN_12" and 100 gives
// "CAMPAIGN_100". The text must equal the record names exactly, because GetMissionItem compares
// whole strings.
std::string Items::MissionNameFor(int mission) {
    // 642 is the custom battle's number, never a campaign level.
    if (mission == 642) return "CUSTOM_CAMPAIGN";
    return (mission > 9 ? "CAMPAIGN_" : "CAMPAIGN_0") + std::to_string(mission);
}

// Unlike the id lookups, the last record of that name wins, so the scan must run to the end.
// Returning at the first hit would change which record is used when a name occurs twice.
const Data::MissionItemData* Items::GetMissionItem(int mission) const {
    const std::string name = MissionNameFor(mission);
    const Data::MissionItemData* last = nullptr;
    for (const auto& m : _missionItems)
        if (m.name == name) last = &m;
    return last;
}

// Goes from boss to mission in two steps. linkedMission holds a mission record's item id, not a
// mission number, so it must go through GetMissionItemFromId and not GetMissionItem. Null means
// either step failed, but only a missing boss is logged here.
const Data::MissionItemData* Items::GetLinkedMissionItemFromBossId(int bossId) const {
    const Data::BossItemData* boss = GetBossItem(bossId);
    if (!boss) {
        eng::Log::Warning("Items: boss " + std::to_string(bossId) + " has no record");
        return nullptr;
    }
    return GetMissionItemFromId(boss->linkedMission);
}

// Levels are positions counted from 1, so level 1 is row 0 and the last valid level equals the row
// count. The row's own itemId plays no part, so reordering the list changes what each level means.
// Testing for less than 1 first keeps a negative level from reaching the unsigned cast.
const Data::UnitLevelItemData* Items::GetUnitLevelItem(int level) const {
    if (level < 1 || size_t(level) > _unitLevelItems.size()) return nullptr;
    return &_unitLevelItems[size_t(level - 1)];
}

// Same position rule as GetUnitLevelItem, but over the separate boss table, whose length may
// differ.
const Data::UnitLevelItemData* Items::GetBossLevelItem(int level) const {
    if (level < 1 || size_t(level) > _bossLevelItems.size()) return nullptr;
    return &_bossLevelItems[size_t(level - 1)];
}

const Data::ItemData* Items::GetItemByName(std::string_view groupName, std::string_view itemName) const {
    for (const Data::ItemData& e : _items)
        if (e.parentGroup == groupName && e.name == itemName) return &e;
    return nullptr;
}

// Keeps only the id of each pair, in the list's order, and drops the position. A missing list
// gives an empty result and a warning.
std::vector<int> Items::GetNPCList() const {
    std::vector<int> out;
    const Data::MarketItemData* list = GetMarketItem(265);
    if (!list) {
        eng::Log::Warning("Items: market list 265 (opponent units) has no record");
        return out;
    }
    for (const auto& [id, pos] : list->items) out.push_back(id);
    return out;
}

// Units of list 159 come before those of list 645. One missing list is logged and the other is
// still read. Nothing removes duplicates, so an id in both lists would appear twice.
std::vector<int> Items::GetUnlockedUnits() const {
    std::vector<int> out;
    for (int listId : {159, 645}) {
        const Data::MarketItemData* list = GetMarketItem(listId);
        if (!list) {
            eng::Log::Warning("Items: market list " + std::to_string(listId) + " has no record");
            continue;
        }
        for (int id : list->GetItems()) {
            // The player's own lock test decides when it is set. Otherwise the wins and rank rule
            // applies, which counts an id without a scene record as locked.
            const bool locked = player.isItemLocked ? player.isItemLocked(id) : IsItemLockedByRank(id, _Wins(), _Rank());
            if (!locked) out.push_back(id);
        }
    }
    return out;
}

// Rows are found by position: mission 1 is the first row, and a mission beyond the table gives
// null.
const Data::WordMissionData* Items::GetWordMissionData(int mission) const {
    if (mission < 1 || size_t(mission) > _wordMissionItems.size()) return nullptr;
    return &_wordMissionItems[size_t(mission - 1)];
}

// The reward is booked under resource id 148. A mission without a row gives an empty map, not an
// entry of zero.
Data::IdCountMap Items::GetRewardsFromMission(int mission) const {
    Data::IdCountMap out;
    if (const Data::WordMissionData* row = GetWordMissionData(mission)) out.Append(148, row->reward);
    return out;
}

// The limit is the separately kept row count, so it must not exceed the size of the cost table. An
// empty optional means there is no such upgrade, which callers can tell apart from a cost of 0.
std::optional<int> Items::GetHouseUpgradeCost(int upgrade) const {
    if (!_houseUpgradeCosts || upgrade < 1 || size_t(upgrade) > _houseUpgradeRows) return std::nullopt;
    return (*_houseUpgradeCosts)[size_t(upgrade - 1)];
}

int Items::GetTokenResourceFromMission(int mission) const {
    // Every slot counts, the last row's included.
    if (!_tokens || mission < 1 || size_t(mission) > _tokens->size()) return 0;
    return (*_tokens)[size_t(mission - 1)];
}

int Items::GetFoodResourceFromMission(int) const { return 0; }
