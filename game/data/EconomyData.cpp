/*
 * Fills the economy records from their item objects. Each SetData reads the header first, which
 * sets the data pointer the later reads start from, then takes the fields with a default for
 * absent ones. Id lists and goal ids are checked strictly: the first bad one ends the fill with
 * false and leaves the record half filled, so the caller must drop it. Lists are emptied before
 * they are read because the list helpers append. In test builds the shop offer time and the daily
 * reward wait differ from the content.
 */
#include "data/EconomyData.h"

#include "data/ContentConfig.h"

namespace Data {

using JsonPath::GetBool;
using JsonPath::GetFloat;
using JsonPath::GetInt;
using JsonPath::GetObject;
using JsonPath::GetOptString;
using JsonPath::GetString;

bool MarketItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    items.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "il"}, items, "\"C\"/\"il\"", error)) return false;
    // GetItems places each id at its position: positions must fill 0..n-1.
    std::vector<bool> used(items.size(), false);
    // With n entries, n distinct positions inside 0..n-1 leave no gap, so these two tests are
    // enough. Two ids with positions 0 and 2 fail, because 2 is not below the size of 2.
    for (const auto& [id, pos] : items) {
        if (pos < 0 || size_t(pos) >= items.size())
            return Fill::Fail(error, "\"C\"/\"il\": position " + std::to_string(pos) + " of id " + std::to_string(id) +
                                         " is outside 0.." + std::to_string(int(items.size()) - 1));
        if (used[size_t(pos)])
            return Fill::Fail(error, "\"C\"/\"il\": position " + std::to_string(pos) + " is used twice");
        used[size_t(pos)] = true;
    }
    name = Fill::DisplayString(data, {"C", "n"});
    thumb = GetString(data, {"C", "th"}, "");
    isHidden = GetBool(data, {"C", "ih"}, false);
    return true;
}

std::vector<int> MarketItemData::GetItems() const {
    // Inverts the map: id 12 at position 1 and id 7 at position 0 give {7, 12}. The range test
    // matters for a record whose items were not filled by SetData, where the position checks have
    // not run.
    std::vector<int> out(items.size(), 0);
    for (const auto& [id, pos] : items)
        if (pos >= 0 && size_t(pos) < out.size()) out[size_t(pos)] = id;
    return out;
}

bool ShopItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    description = Fill::DisplayString(data, {"C", "dsc"});
    centerText = Fill::DisplayString(data, {"C", "ctrt"});
    spriteName = GetString(data, {"C", "spn"}, "");
    prefabName = GetString(data, {"C", "pn"}, "");
    id = GetString(data, {"C", "id"}, "");
    discount = GetInt(data, {"C", "disc"}, -1);
    isBestDeal = GetBool(data, {"C", "ibd"}, false);
    isHotDeal = GetBool(data, {"C", "ihd"}, false);
    isDealItem = GetBool(data, {"C", "idi"}, false);
    // The test value replaces "ot" outright, so even an offer without a time gets 15 seconds.
    offerTime = ContentConfig::IsTestEnvironment() ? 15.0f : GetFloat(data, {"C", "ot"}, 0.0f);
    rewards.Clear();
    gifts.Clear();
    linkedRewardItems.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "r"}, rewards, "\"C\"/\"r\"", error)) return false;
    if (!Fill::ReadIdCountMap(data, {"C", "g"}, gifts, "\"C\"/\"g\"", error)) return false;
    if (!Fill::ReadIdCountMap(data, {"C", "lri"}, linkedRewardItems, "\"C\"/\"lri\"", error)) return false;
    // Outside the strict checks: a missing "c" gives -1 for both cost fields, and a malformed one
    // does not fail the offer.
    cost.SetData(GetObject(data, {"C", "c"}));
    isHidden = GetBool(data, {"C", "ih"}, false);
    analyticsEventName = GetOptString(data, {"AN", "aen"});
    return true;
}

bool CrateItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    coinRewards.reset();
    // An absent or empty text means no list and leaves nullopt. "10,20,30" gives three entries,
    // while one part that is no integer fails the whole crate.
    if (auto cr = GetOptString(data, {"C", "cr"}); cr && !cr->empty()) {
        std::vector<int> coins;
        for (const std::string& part : ContentText::Split(*cr, ',')) {
            int v = 0;
            if (!ContentText::ParseIntTrimmed(part, v))
                return Fill::Fail(error, "\"C\"/\"cr\": \"" + part + "\" is not an integer");
            coins.push_back(v);
        }
        coinRewards = std::move(coins);
    }
    guaranteed.Clear();
    randomItems.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "grnt"}, guaranteed, "\"C\"/\"grnt\"", error)) return false;
    numberOfRandomItems = GetInt(data, {"C", "nri"}, 2);
    if (!Fill::ReadIdCountMap(data, {"C", "rnd"}, randomItems, "\"C\"/\"rnd\"", error)) return false;
    spriteName = Fill::DisplayString(data, {"C", "spn"});
    cost.SetData(GetObject(data, {"C", "c"}));
    return true;
}

int CrateItemData::GetCoinRewardsForKingdom(int kingdomIndex) const {
    if (!coinRewards || coinRewards->empty()) return 0;
    // Out-of-range indexes are clamped to the ends. With 10,20,30 an index of -1 gives 10, 1 gives
    // 20 and 5 gives 30.
    if (kingdomIndex < 0) kingdomIndex = 0;
    if (size_t(kingdomIndex) >= coinRewards->size()) return coinRewards->back();
    return (*coinRewards)[size_t(kingdomIndex)];
}

bool DailyRewardItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    description = Fill::DisplayString(data, {"C", "dsc"});
    name = Fill::DisplayString(data, {"C", "n"});
    prefabName = GetString(data, {"C", "pn"}, "");
    // Whole seconds; the integer division below turns a test-build wait shorter than 4320 s into
    // 0, so 3600 becomes 0 and 10000 becomes 2.
    time = GetInt(data, {"C", "t"}, 0);
    // A day of 86400 s lasts 20 s in test builds.
    if (ContentConfig::IsTestEnvironment()) time = time / 4320;
    unlockRank = GetInt(data, {"C", "ur"}, 0);
    oneTimeUse = GetBool(data, {"C", "otu"}, false);
    showTimer = GetBool(data, {"C", "st"}, true);
    rewards.Clear();
    gifts.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "r"}, rewards, "\"C\"/\"r\"", error)) return false;
    if (!Fill::ReadIdCountMap(data, {"C", "g"}, gifts, "\"C\"/\"g\"", error)) return false;
    linkedRewards.clear();
    if (!Fill::ReadIdList(GetObject(data, {"C", "lri"}), linkedRewards, "\"C\"/\"lri\"", error)) return false;
    spriteName = GetString(data, {"C", "spn"}, "");
    return true;
}

bool SpinWheelItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    cost.SetData(GetObject(data, {"C", "c"}));
    rewards.clear();
    std::vector<IdCountMap::Entry> lri;
    // Uniqueness is not asked for, since two slots of a wheel may hold the same id. That is also
    // why the slots go to a plain vector of pairs instead of an IdCountMap, whose lookups stop at
    // the first match.
    if (!Fill::ReadIdCountEntries(GetObject(data, {"C", "lri"}), lri, false, "\"C\"/\"lri\"", error)) return false;
    rewards.assign(lri.begin(), lri.end());
    backgroundSpriteName = GetOptString(data, {"C", "bg"});
    baseSpriteName = GetOptString(data, {"C", "bi"});
    downSpriteName = GetOptString(data, {"C", "di"});
    topSpriteName = GetOptString(data, {"C", "ti"});
    swordSpriteName = GetOptString(data, {"C", "si"});
    wheelSpriteName = GetOptString(data, {"C", "wi"});
    return true;
}

bool QuestItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    description = Fill::DisplayString(data, {"C", "dsc"});
    thumbName = GetOptString(data, {"C", "th"});
    linkedQuestId = 0;
    linkedQuestValue = 0;
    // A missing goal leaves both values at 0. Once the object is there its key must be an integer,
    // but a value that is no number is taken as 0 without failing the quest.
    if (const Json* lqg = GetObject(data, {"C", "lqg"}); lqg && lqg->is_object()) {
        if (lqg->empty() || !ContentText::ParseInt(lqg->begin().key(), linkedQuestId))
            return Fill::Fail(error, "\"C\"/\"lqg\": the goal id is not an integer");
        auto v = JsonPath::NumberAsFloat(lqg->begin().value());
        linkedQuestValue = v ? JsonPath::TruncateToInt(*v) : 0;
    }
    reward.Clear();
    if (!Fill::ReadIdCountMap(data, {"C", "r"}, reward, "\"C\"/\"r\"", error)) return false;
    unlockRank = GetInt(data, {"C", "ur"}, 1);
    return true;
}

bool BoosterPackItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    name = Fill::DisplayString(data, {"C", "n"});
    description = Fill::DisplayString(data, {"C", "dsc"});
    cost.SetData(GetObject(data, {"C", "c"}));
    duration = GetFloat(data, {"C", "d"}, 0.0f);
    durationMax = GetFloat(data, {"C", "dmx"}, 0.0f);
    // A pack without "ur" gets 99999, where a daily reward gets 0 and a quest 1.
    unlockRank = GetInt(data, {"C", "ur"}, 99999);
    analyticsEventdata = GetOptString(data, {"AN", "aen"});
    spriteName = Fill::DisplayString(data, {"C", "spn"});
    return true;
}

// A level takes its price from the content and nothing else; one without "c" gets -1 for both cost
// fields and still loads.
bool BoosterLevelItemData::SetData(const Json& item, std::string* error) {
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;
    cost.SetData(GetObject(data, {"C", "c"}));
    return true;
}

} // namespace Data
