/*
 * Checks loaded game content against the ids, prices, lists and layouts the game counts on, and
 * turns mismatches into lines of text. Validate loads a folder into an Items catalogue, gives up
 * early if the configuration did not load, and otherwise joins the load errors with the findings
 * of ValidateCatalogue and of further checks for stages, units, renderers and words.
 * ValidateCatalogue hands one Checker through the Check functions, which append to its shared
 * problem list, so one failed expectation does not stop the next. Report prints the list and
 * returns 0 or 1. FirstMissingFile is a separate test of the folder that needs no catalogue.
 */
#include "data/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include "data/Items.h"
#include "engine/render/sprites.h"
#include "progression/RewardArt.h"

namespace ContentValidator {

namespace {

// Resources that the reward collection credits to the profile.
const std::set<int> kCreditedResources = {148, 155, 257, 272, 678, 792, 793};
// Cost types that are no resource: real money and a rewarded advert.
constexpr int kRealMoney = 274;
// CheckCost accepts these two ids without asking for a resource record. CheckRecords then refuses
// 274 again for shop products, while 697 stays a valid price there.
constexpr int kRewardedAdvert = 697;
// Linked unlocks the game applies when a product or daily reward is granted.
const std::set<int> kAchievements = {306, 307, 345, 402, 406, 407, 545, 789, 798, 799, 800, 801, 832, 833};

// Collects problems for one run over one catalogue. It keeps a reference to the Items, not a copy,
// so the catalogue must outlive the checker.
class Checker {
public:
    explicit Checker(const Items& items) : _items(items) {}
    std::vector<std::string> problems;

    void Problem(std::string text) { problems.push_back(std::move(text)); }
    // The caller builds the text before the call, even when ok is true. A null test such as "d &&
    // ..." therefore protects only the condition: the text must not read through a pointer that
    // may be null.
    void Expect(bool ok, const std::string& text) {
        if (!ok) Problem(text);
    }

    bool IsResource(int id) const { return _items.GetResourceItem(id) != nullptr; }
    // Walks the whole item list, whatever group an item belongs to. That suits ids with no typed
    // getter in use here, such as the achievements.
    bool IsItem(int id) const {
        for (const auto& e : _items.GetAllItems())
            if (e.id == id) return true;
        return false;
    }

    // A price counts as absent only when type and amount are both -1; that is a problem just for
    // owners whose price is required. If only one of them is -1, the normal tests run and report
    // it: type -1 with cost 5 is an unknown cost type, and type 148 with cost -1 is a negative
    // price.
    void CheckCost(const Data::CostData& c, const std::string& owner, bool required) {
        if (c.costType == -1 && c.cost == -1) {
            Expect(!required, owner + ": has no price");
            return;
        }
        Expect(c.costType == kRealMoney || c.costType == kRewardedAdvert || IsResource(c.costType),
               owner + ": cost type " + std::to_string(c.costType) + " is neither a resource nor 274/697");
        Expect(c.cost >= 0, owner + ": negative price");
    }

    // Shared by products, daily rewards, quests, bosses and missions. An empty map passes, so
    // owners that must pay something test for that themselves.
    void CheckRewards(const Data::IdCountMap& rewards, const std::string& owner) {
        for (const auto& [id, count] : rewards) {
            Expect(kCreditedResources.count(id) > 0,
                   owner + ": reward id " + std::to_string(id) + " is no resource the reward collection credits");
            // Experience is the kingdom's build progress: one house upgrade
            // adds 1, so no reward may grant it.
            Expect(id != 155, owner + ": grants experience (155), which is the kingdom's build progress");
            Expect(count > 0, owner + ": reward " + std::to_string(id) + " has count " + std::to_string(count));
        }
    }

    const Items& _items;
};

// Gives the owner label used in messages, such as "crate 694", for any record type that has an
// itemId.
template <class T>
std::string Name(const char* kind, const T& record) {
    return std::string(kind) + " " + std::to_string(record.itemId);
}

// Reports the records that are needed under a fixed id. The later checks look many of them up
// again and quietly skip a null result, because the absence has already been reported here. When a
// later check starts to depend on a new fixed id, add that id here too, or its absence goes
// unnoticed.
void CheckFixedIds(Checker& c, const Items& items) {
    for (int id : {148, 151, 152, 155, 257, 272, 677, 678, 792, 793}) {
        const auto* r = items.GetResourceItem(id);
        if (!r) {
            c.Problem("resource " + std::to_string(id) + " is missing");
            // Without a record there is no icon or count to read, so the remaining tests for this
            // id are skipped.
            continue;
        }
        c.Expect(!r->spriteName.empty(), "resource " + std::to_string(id) + " has no icon");
        // Both ends are allowed: with a max of 100, initial counts of 0 and 100 pass, while -1 and
        // 101 are reported.
        c.Expect(r->initialCount >= 0 && r->max >= r->initialCount,
                 "resource " + std::to_string(id) + ": initial count outside 0..max");
    }
    for (int id : {159, 223, 260, 265, 286, 308, 451, 544, 645, 680, 681, 744, 791})
        c.Expect(items.GetMarketItem(id) != nullptr, "market list " + std::to_string(id) + " is missing");
    for (int id : {56, 57, 58, 59, 66, 68, 73, 74, 75, 76, 90, 115, 141, 153, 195, 211, 250, 251, 252, 263, 264,
                   348, 349, 411, 549, 643, 644, 646, 647, 648})
        c.Expect(items.GetSceneItemById(id) != nullptr, "scene item " + std::to_string(id) + " is missing");
    for (int id : {106, 107, 108, 649, 650, 651, 652})
        c.Expect(items.GetBoosterPackItem(id) != nullptr, "booster pack " + std::to_string(id) + " is missing");
    for (int id : {283, 293, 534, 351, 404, 682, 696, 749, 797, 802, 803, 825, 829})
        c.Expect(items.GetShopItem(id) != nullptr, "shop product " + std::to_string(id) + " is missing");
    for (int id : {291, 292, 535, 694})
        c.Expect(items.GetCrateItem(id) != nullptr, "crate " + std::to_string(id) + " is missing");
    for (int id : {794, 796}) {
        const auto* w = items.GetSpinWheelItem(id);
        // The slot count is read only in the else branch, where the wheel is known to exist.
        if (!w) c.Problem("spin wheel " + std::to_string(id) + " is missing");
        else c.Expect(w->rewards.size() == 8, "spin wheel " + std::to_string(id) + " needs 8 slots");
    }
    c.Expect(items.GetDailyRewardItem(197) != nullptr, "timed daily reward 197 is missing");
    for (int id : {269, 271}) {
        const auto* d = items.GetDialogueItem(id);
        // The tests run from left to right: the record must exist before its list is read, and the
        // list must hold an entry before front() may be called.
        c.Expect(d && !d->dialogues.empty() && !d->dialogues.front().empty(),
                 "dialogue set " + std::to_string(id) + " is missing or empty");
    }
    // Pairs each location id with the type its record must carry. A record under the right id but
    // with another type is reported just like one without an event name.
    const std::map<int, Data::LocationType> locations = {
        {445, Data::LocationType::LOCATION_1}, {446, Data::LocationType::LOCATION_2},
        {448, Data::LocationType::COLDWAR},    {449, Data::LocationType::INTENSE_WAR},
        {450, Data::LocationType::LOCATION_3}, {627, Data::LocationType::LOCATION_4}};
    for (const auto& [id, type] : locations) {
        const auto* l = items.GetLocationItem(id);
        if (!l) c.Problem("location " + std::to_string(id) + " is missing");
        else c.Expect(l->locationType == type && !l->eventName.empty(),
                      "location " + std::to_string(id) + " has the wrong type or no event name");
    }
    for (int id : {747, 748})
        c.Expect(items.GetQuestItem(id) != nullptr, "filler quest " + std::to_string(id) + " is missing");
    // The ids are gathered into a set first, so the five fixed tutorials are matched by itemId
    // whatever level they target.
    std::set<int> tutorialIds;
    for (const auto& t : items.GetAllTutorialItems()) tutorialIds.insert(t.itemId);
    for (int id : {112, 117, 118, 664, 693})
        c.Expect(tutorialIds.count(id) > 0, "tutorial " + std::to_string(id) + " is missing");
    const auto* intro = items.GetTutorialItem(1);
    c.Expect(intro && intro->eventName == "TUTORIAL_INTRO", "level 1 has no \"TUTORIAL_INTRO\" tutorial");
    for (int id : {666, 668, 669, 676})
        c.Expect(items.GetMenuItem(id) != nullptr, "menu entry " + std::to_string(id) + " is missing");
    for (int id : kAchievements)
        c.Expect(c.IsItem(id), "achievement " + std::to_string(id) + " has no item");

    // Includes 101, the local-network battle. CheckNetworkMission relies on this loop to report a
    // missing record and returns without a word in that case.
    for (int n = 1; n <= 101; ++n)
        c.Expect(items.GetMissionItem(n) != nullptr, "mission " + Items::MissionNameFor(n) + " is missing");
    c.Expect(items.GetMissionItem(642) != nullptr, "mission \"CUSTOM_CAMPAIGN\" (642) is missing");

    // Fixed wiring of products to the unlocks they grant.
    const std::map<int, int> productUnlocks = {{682, 799}, {825, 306}, {749, 789}, {797, 798}, {351, 345}, {404, 402}};
    // Every product named in this map is also in the fixed product list above, so a missing one is
    // skipped here instead of being reported twice.
    for (const auto& [product, unlock] : productUnlocks)
        if (const auto* s = items.GetShopItem(product))
            c.Expect(s->linkedRewardItems.Contains(unlock),
                     "shop product " + std::to_string(product) + " must unlock " + std::to_string(unlock));
    for (int product : {696, 749, 797})
        if (const auto* s = items.GetShopItem(product))
            c.Expect(s->cost.costType == kRewardedAdvert, "shop product " + std::to_string(product) +
                                                              " must be claimed by a rewarded advert (697)");
}

// Checks the named constants by their raw JSON, then the unit maximums. A maximum for a unit
// without a scene item is reported, and so is a maximum of 0 or less.
void CheckConstants(Checker& c, const Items& items) {
    for (const char* name : {"MONEY_RESOURCE_BONUS_THRESHOLD_L", "MISSION_COST", "MISSION_REWARD", "SKIP_COST",
                             "COLOR_COST", "RIM_COST", "DECAL_COST", "STEER_COST", "MORE_COINS_AD_REWARD",
                             "RATE_APP_REWARD", "SHARE_APP_REWARD"}) {
        const Data::ItemData* e = items.GetItemByName("GAME_CONFIGS", name);
        const Json* v = e ? JsonPath::GetObject(e->data, {"data", "C", "v"}) : nullptr;
        // The is_number test refuses a value stored as text. The default of -1 makes a failed read
        // miss the "above 0" test too, so it cannot pass as a valid constant.
        c.Expect(v && v->is_number() && JsonPath::GetInt(e->data, {"data", "C", "v"}, -1) > 0,
                 std::string("\"GAME_CONFIGS\" needs a positive \"") + name + "\"");
    }
    c.Expect(!items.maxCounts.empty(), "\"MAX_UNITS_COUNTS\" lists no unit");
    for (const auto& [unit, count] : items.maxCounts) {
        c.Expect(items.GetSceneItemById(unit) != nullptr, "\"MAX_UNITS_COUNTS\" names unknown unit " + std::to_string(unit));
        c.Expect(count > 0, "\"MAX_UNITS_COUNTS\": unit " + std::to_string(unit) + " allows no unit");
    }
}

void CheckMarketLists(Checker& c, const Items& items) {
    // Runs the same three tests on one market list: it is not empty, it has no duplicates, and
    // each id satisfies the exists function passed in. The kind is used only in the message.
    auto members = [&](int listId, const char* kind, auto exists) {
        const auto* list = items.GetMarketItem(listId);
        // Each list passed to this function is among the fixed market lists in CheckFixedIds,
        // which already reports a missing one.
        if (!list) return;
        c.Expect(!list->items.empty(), "market list " + std::to_string(listId) + " is empty");
        std::set<int> seen;
        for (int id : list->GetItems()) {
            // insert returns false in its second field when the id is already in the set. An id
            // listed three times is therefore reported twice, once for each repeat.
            c.Expect(seen.insert(id).second, "market list " + std::to_string(listId) + " lists " + std::to_string(id) + " twice");
            c.Expect(exists(id), "market list " + std::to_string(listId) + " names " + std::to_string(id) +
                                     ", which is no " + kind);
        }
    };
    auto scene = [&](int id) { return items.GetSceneItemById(id) != nullptr; };
    members(159, "scene item", scene);
    members(645, "scene item", scene);
    members(260, "scene item", scene);
    members(265, "scene item", scene);
    // The computer opponent paces itself by these times and weighs each unit
    // by their inverse; its emergency unit needs a ceiling.
    for (int listId : {159, 645})
        if (const auto* list = items.GetMarketItem(listId))
            for (int id : list->GetItems())
                if (const Data::SceneItemData* d = items.GetSceneItemById(id))
                    c.Expect(d->prepareTimeNew > 0.0f, "unit " + std::to_string(id) + " of market list " +
                                                           std::to_string(listId) + " has no preparation time (\"ptn\")");
    // Only the presence of an entry is tested here; CheckConstants has already tested that the
    // counts are above 0.
    c.Expect(items.maxCounts.Find(549) != nullptr, "\"MAX_UNITS_COUNTS\" has no maximum for the reserve guard 549");
    members(223, "boss", [&](int id) { return items.GetBossItem(id) != nullptr; });
    members(451, "booster pack", [&](int id) { return items.GetBoosterPackItem(id) != nullptr; });
    for (int list : {286, 681, 308}) members(list, "shop product", [&](int id) { return items.GetShopItem(id) != nullptr; });
    members(544, "daily reward", [&](int id) { return items.GetDailyRewardItem(id) != nullptr; });
    members(680, "kingdom", [&](int id) { return items.GetKingdomItem(id) != nullptr; });
    members(744, "quest", [&](int id) { return items.GetQuestItem(id) != nullptr; });
    members(791, "pet", [&](int id) { return items.GetPetItem(id) != nullptr; });
    // List 308 has stricter needs than the other two product lists: its members must also carry an
    // offer time and a card template. Ids without a product record are skipped, since the list
    // check above reports them.
    if (const auto* deals = items.GetMarketItem(308))
        for (int id : deals->GetItems())
            if (const auto* s = items.GetShopItem(id))
                c.Expect(s->offerTime > 0 && !s->prefabName.empty(),
                         "deal " + std::to_string(id) + " needs an offer time and its own card template");
}

void CheckRecords(Checker& c, const Items& items) {
    // Maps each id to the group in which it was first seen.
    std::map<int, std::string> ids;
    for (const auto& e : items.GetAllItems()) {
        // emplace leaves an existing entry alone, so the message names the first group and the
        // current one. If groups A, B and C share an id, the reports read A and B, then A and C.
        auto [it, fresh] = ids.emplace(e.id, e.parentGroup);
        c.Expect(fresh, "item id " + std::to_string(e.id) + " is used in \"" + it->second + "\" and \"" + e.parentGroup + "\"");
    }
    for (const auto& s : items.GetAllShopItems()) {
        const std::string owner = Name("shop product", s);
        c.CheckCost(s.cost, owner, true);
        // No store here: every product has an in-game price.
        c.Expect(s.cost.costType != kRealMoney, owner + ": priced in real money (274), which no store here sells");
        // Compares like with like: only the part of the reward paid in the product's own cost type
        // counts. A product that costs 50 of resource 148 may return 50 of it but not 60, which
        // would let a player gain by buying it again and again.
        c.Expect(s.rewards.Get(s.cost.costType, 0) <= s.cost.cost,
                 owner + ": returns more of its own currency than it costs");
        c.CheckRewards(s.rewards, owner);
        // A product may consist of linked unlocks alone, so an empty reward map is a problem only
        // when there is no unlock either.
        c.Expect(!s.rewards.empty() || !s.linkedRewardItems.empty(), owner + ": grants nothing");
        for (const auto& [id, n] : s.linkedRewardItems)
            c.Expect(kAchievements.count(id) > 0, owner + ": linked unlock " + std::to_string(id) + " is unknown");
    }
    for (const auto& crate : items.GetAllCrateItems()) {
        const std::string owner = Name("crate", crate);
        // Crate 694 is the one crate that may go without a price, and below it is also excused
        // from the coins for each kingdom.
        c.CheckCost(crate.cost, owner, crate.itemId != 694);
        for (const auto& [id, n] : crate.randomItems)
            c.Expect(kCreditedResources.count(id) > 0, owner + ": random entry " + std::to_string(id) + " is no resource");
        // coinRewards may be absent, so its presence is tested before its size. With 8 kingdom
        // records, 8 or more entries pass and 7 are reported; adding a kingdom therefore means
        // extending the priced crates as well.
        if (crate.itemId != 694)
            c.Expect(crate.coinRewards && crate.coinRewards->size() >= items.GetAllKingdomItems().size(),
                     owner + ": needs coins for every kingdom");
    }
    for (const auto& w : items.GetAllSpinWheelItems()) {
        c.CheckCost(w.cost, Name("spin wheel", w), true);
        for (const auto& [id, n] : w.rewards)
            c.Expect(kCreditedResources.count(id) > 0 && id != 155 && n > 0,
                     Name("spin wheel", w) + ": slot " + std::to_string(id) + " is no creditable reward");
    }
    for (const auto& d : items.GetAllDailyRewards()) {
        c.CheckRewards(d.rewards, Name("daily reward", d));
        c.Expect(d.time > 0, Name("daily reward", d) + ": needs a waiting time");
    }
    for (const auto& q : items.GetAllQuestItems()) {
        // Goal 727 is known here, so a quest record may use it. CheckRewardWindows refuses it only
        // for quests that are members of list 744.
        const std::set<int> goals = {727, 728, 729, 730, 731, 738};
        c.Expect(goals.count(q.linkedQuestId) > 0, Name("quest", q) + ": unknown goal " + std::to_string(q.linkedQuestId));
        c.Expect(q.linkedQuestValue > 0, Name("quest", q) + ": needs a target above 0");
        c.CheckRewards(q.reward, Name("quest", q));
        c.Expect(!q.reward.empty(), Name("quest", q) + ": has no reward");
    }
    for (const auto& b : items.GetAllBossItems()) {
        c.Expect(items.GetSceneItemById(b.linkedUnit) != nullptr, Name("boss", b) + ": linked unit has no record");
        c.Expect(items.GetMissionItemFromId(b.linkedMission) != nullptr, Name("boss", b) + ": linked mission has no record");
        for (const auto& [levelId, rank] : b.levelUnlocks) {
            // The unlock key is compared with the itemId of the boss levels, not with a position
            // or rank, so it must hold an item id.
            bool isBossLevel = false;
            for (const auto& l : items.GetBossLevels()) isBossLevel = isBossLevel || l.itemId == levelId;
            c.Expect(isBossLevel, Name("boss", b) + ": unlock names " + std::to_string(levelId) + ", no boss level");
        }
        c.CheckRewards(b.rewards, Name("boss", b));
    }
    for (const auto& m : items.GetAllMissionItems()) {
        c.CheckRewards(m.rewards, "mission " + m.name);
        c.CheckRewards(m.subRewards, "mission " + m.name);
        // A trench entry may be null, and its unit list may be absent; both mean there is nothing
        // to check for that trench.
        for (const auto& trench : m.trenchUnitsDataList)
            if (trench && trench->units)
                for (int unit : *trench->units)
                    c.Expect(items.GetSceneItemById(unit) != nullptr, "mission " + m.name + ": trench unit " +
                                                                          std::to_string(unit) + " has no record");
    }
    for (const auto& s : items.GetAllSceneItems()) {
        // A projectile id of 0 or below means that the item has no linked projectile.
        if (s.linkedProjectile > 0)
            c.Expect(items.GetProjectileItem(s.linkedProjectile) != nullptr,
                     Name("scene item", s) + ": linked projectile has no record");
        for (int r : s.requiredItems)
            c.Expect(items.GetSceneItemById(r) != nullptr, Name("scene item", s) + ": requires unknown item " + std::to_string(r));
        // Compares the number of entries in the raw JSON with the number that were loaded, so an
        // entry dropped while loading shows up: 3 entries under "gr" but 2 in gainResources is
        // reported. An item without "gr" passes.
        const Json* gr = JsonPath::GetObject(s.data, {"C", "gr"});
        c.Expect(!gr || gr->size() == s.gainResources.size(), Name("scene item", s) + ": gains a resource that has no record");
        // Cost type -1 skips the check whatever the amount is, so a scene item may carry an amount
        // without a type. CheckCost alone would report that as an unknown cost type.
        if (s.cost.costType != -1) c.CheckCost(s.cost, Name("scene item", s), false);
    }
    for (const auto& l : items.GetAllLocationItems()) {
        c.CheckCost(l.cost, Name("location", l), false);
        c.Expect(l.startMisison >= 1 && l.endMission >= l.startMisison, Name("location", l) + ": bad mission range");
    }
    const auto& levels = items.GetUnitLevels();
    c.Expect(!levels.empty(), "no unit levels");
    // The number of player ranks is the highest rank a unit level may ask for: with 30 ranks, an
    // unlockRank of 30 passes and 31 is reported.
    const int ranks = int(items.GetAllPlayerLevels().size());
    for (size_t i = 0; i < levels.size(); ++i) {
        // Position and level number must agree: the entry at index 0 is level 1, the next is level
        // 2, and so on without gaps.
        c.Expect(levels[i].level == int(i) + 1, "unit level " + std::to_string(levels[i].itemId) + " is out of order");
        c.Expect(levels[i].unlockRank <= ranks, "unit level " + std::to_string(i + 1) + " needs an unreachable rank");
        c.CheckCost(levels[i].cost, "unit level " + std::to_string(i + 1), true);
    }
    const auto& players = items.GetAllPlayerLevels();
    c.Expect(!players.empty() && players.front().requiredXP == 0, "the first player rank must need 0 experience");
    // Starts at 1 because each rank is compared with the one before it; with no ranks or a single
    // one the loop does not run. Equal values fail too, since two ranks would then be reached at
    // the same moment.
    for (size_t i = 1; i < players.size(); ++i)
        c.Expect(players[i].requiredXP > players[i - 1].requiredXP, "player ranks must need rising experience");
    std::map<int, int> targeted;
    // Tutorials with a target below 1 aim at no level and may be as many as they like. The counter
    // is raised before it is compared, so the first tutorial for a level passes and each further
    // one is reported.
    for (const auto& t : items.GetAllTutorialItems())
        if (t.targettedMission >= 1)
            c.Expect(++targeted[t.targettedMission] == 1,
                     "two tutorials target level " + std::to_string(t.targettedMission) + "; only the first plays");
    for (const auto& bp : items.GetAllBoosterPackItems()) c.CheckCost(bp.cost, Name("booster pack", bp), true);
}

// Covers the driving lessons, the kingdoms with their upgrade prices, the first pet and the
// seven-day rewards.
void CheckWorld(Checker& c, const Items& items) {
    const auto& lessons = items.GetAlLessonItems();
    c.Expect(lessons.size() >= 12, "the driving school needs at least 12 lessons, found " + std::to_string(lessons.size()));
    std::set<std::string> descriptions;
    for (const auto& l : lessons) {
        c.Expect(!l.name.empty() && !l.description.empty() && l.thumbName && !l.thumbName->empty(),
                 Name("lesson", l) + " needs a name, a description (its test question) and a picture");
        // The descriptions serve as test questions, so two lessons with the same text could not be
        // told apart by the question.
        c.Expect(descriptions.insert(l.description).second, Name("lesson", l) + ": its test question repeats another");
    }
    const auto* kingdoms = items.GetMarketItem(680);
    const auto& costs = items.GetHouseUpgradeCosts();
    if (kingdoms) {
        const auto ids = kingdoms->GetItems();
        for (size_t k = 0; k < ids.size(); ++k) {
            const auto* kingdom = items.GetKingdomItem(ids[k]);
            // CheckMarketLists has already reported an id in list 680 that is no kingdom. The
            // position k still counts, so the kingdoms after it keep their own block of upgrades.
            if (!kingdom) continue;
            c.Expect(!kingdom->prefabName.empty() && kingdom->analyticsEventName,
                     "kingdom " + std::to_string(ids[k]) + " needs a template and an event name");
            for (size_t j = 0; j < 10; ++j) {
                // Upgrades are numbered from 1 through the whole list, ten for each kingdom in the
                // order of list 680. The third kingdom (k = 2) and its fourth upgrade (j = 3) give
                // 2 * 10 + 3 + 1 = 24. Reordering the list therefore changes which prices each
                // kingdom is compared with.
                const auto cost = items.GetHouseUpgradeCost(int(k * 10 + j + 1));
                if (!cost || *cost <= 0) {
                    c.Problem("house upgrade " + std::to_string(k * 10 + j + 1) + " has no price");
                    continue;
                }
                // The same price is held twice, in the kingdom record and in the house table, and
                // both must change together.
                c.Expect(kingdom->upgradeCosts[j] == *cost, "kingdom " + std::to_string(ids[k]) + " upgrade " +
                                                                std::to_string(j + 1) + " differs from the house table");
            }
        }
    }
    c.Expect(costs.has_value(), "house_upgrades_economy.csv was not read");
    if (const auto* pets = items.GetMarketItem(791); pets && !pets->items.empty()) {
        const auto* pet = items.GetPetItem(pets->GetItems().front());
        c.Expect(pet && !pet->prefabName.empty() && !pet->petWorldName.empty(), "the first pet needs both templates");
    }
    for (int id : items.GetSevenDaysRewards()) {
        const auto* d = items.GetDailyRewardItem(id);
        int day = 0;
        c.Expect(d && ContentText::ParseInt(d->name, day), "seven-day reward " + std::to_string(id) + " must be named by its day number");
    }
}

// Case matters: the lane layout uses capital T and B, so ordinary lower-case t and b in words are
// fine. The x is lower case, so one in any column after the first is reported, even inside a word.
bool IsLayoutChar(char ch) { return ch == '-' || ch == 'x' || ch == 'T' || ch == 'B'; }

// First checks the parsed word rows, then the raw text of the same file, which also serves as
// battle lanes. The two parts count differently: rows leave out the header and empty lines, while
// the raw part numbers every line of the file.
void CheckWordLevels(Checker& c, const Items& items) {
    const auto& rows = items.GetWordMissionItems();
    c.Expect(rows.size() >= 100, "missionconfig.csv needs a row for each of the 100 driving levels, found " +
                                     std::to_string(rows.size()));
    if (!rows.empty()) {
        const auto& w = rows[0].words;
        c.Expect(std::find(w.begin(), w.end(), "word") != w.end(), "word level 1 must contain \"word\"");
    }
    if (rows.size() >= 2) {
        // Works on a sorted copy, so the two words may stand in either order in the file. A third
        // word makes the comparison fail.
        auto w = rows[1].words;
        std::sort(w.begin(), w.end());
        c.Expect(w == std::vector<std::string>{"coin", "icon"}, "word level 2 must hold exactly \"coin\" and \"icon\"");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string level = "word level " + std::to_string(i + 1);
        const size_t len = row.crossword.size();
        // Finds the largest n whose square fits in the cell count, without floating point. 16
        // cells give n = 4 and pass; 15 give n = 3, and 9 is not 15; 4 cells are a square but fall
        // below the smallest side of 3.
        size_t n = 0;
        while ((n + 1) * (n + 1) <= len) ++n;
        c.Expect(n >= 3 && n * n == len, level + ": the crossword is not a square grid");
        c.Expect(row.words.size() >= 2, level + ": needs at least two words");
        c.Expect(row.reward > 0, level + ": pays no coins");
        std::set<std::string> distinct(row.words.begin(), row.words.end());
        c.Expect(distinct.size() == row.words.size(), level + ": repeats a word");
        for (const std::string& word : row.words) {
            for (char ch : word) {
                // Counts how often the word needs this letter and how often the wheel offers it.
                // For "noon", a wheel with n, o and o has one n where two are needed, so the word
                // is reported. Wheel entries longer than one character match nothing.
                const auto need = std::count(word.begin(), word.end(), ch);
                const auto have = std::count_if(row.letters.begin(), row.letters.end(),
                                                [&](const std::string& l) { return l.size() == 1 && l[0] == ch; });
                c.Expect(have >= need, level + ": the wheel cannot spell \"" + word + "\"");
                // One report for each word is enough; without the break, a repeated or second
                // missing letter would give the same message again.
                if (have < need) break;
            }
        }
        // Missions are numbered from 1, so row 0 asks for mission 1. If that level has 5 tokens,
        // at least one of its words must be exactly 5 characters long; with 0 tokens there is no
        // such demand.
        const int tokens = items.GetTokenResourceFromMission(int(i) + 1);
        if (tokens > 0)
            c.Expect(std::any_of(row.words.begin(), row.words.end(), [&](const std::string& w) { return int(w.size()) == tokens; }),
                     level + ": " + std::to_string(tokens) + " tokens need a word of that length");
    }
    // Raw line N is also the lane of battle mission N: layout characters may
    // only stand in column 1, which the word reader skips.
    const auto& text = items.GetMissionConfig();
    if (!text) {
        c.Problem("missionconfig.csv was not read");
        return;
    }
    const auto lines = ContentText::Split(*text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const auto columns = ContentText::Split(lines[i], ',');
        const std::string where = "missionconfig.csv line " + std::to_string(i + 1);
        c.Expect(columns[0].find('T') != std::string::npos, where + ": column 1 holds no trench for battle mission " +
                                                                std::to_string(i + 1));
        for (size_t k = 1; k < columns.size(); ++k)
            c.Expect(std::none_of(columns[k].begin(), columns[k].end(), IsLayoutChar),
                     where + ": column " + std::to_string(k + 1) + " holds a lane layout character (- x T B)");
    }
}

} // namespace

// The list is built once and returned by reference. Its order decides which file FirstMissingFile
// names when several are missing.
const std::vector<std::string>& RequiredFiles() {
    static const std::vector<std::string> files = {"appconfig.txt",          "missionconfig.csv",
                                                   "token_and_food_configs.csv", "house_upgrades_economy.csv",
                                                   "Scenes/LoaderScene.json", "UI/UIRoot.json"};
    return files;
}

// Returns an empty string when each required file exists and can be read, otherwise a message
// about the first that fails. The calls that take ec report errors through it instead of throwing,
// so an unreadable path also ends as a message.
std::string FirstMissingFile(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool isFolder = fs::is_directory(assetsDir, ec);
    for (const std::string& name : RequiredFiles()) {
        const fs::path file = fs::path(assetsDir) / name;
        // If the path itself is no folder, the first pass returns at once, so the message names
        // the first entry of the list.
        if (!isFolder) return std::string(fs::exists(assetsDir, ec) ? "not a folder" : "no such folder") +
                              " (first missing file: " + name + ")";
        if (!fs::is_regular_file(file, ec)) return "missing file " + name;
        std::ifstream in(file, std::ios::binary);
        char c;
        // Opening a file does not prove that it can be read, so one byte is fetched. An empty file
        // passes: get fails, but it sets the end-of-file flag. A failure without that flag is a
        // read error.
        if (!in || (!in.get(c) && !in.eof())) return "cannot read file " + name;
    }
    return "";
}

// What the reward windows rely on.
// The local-network battle (mission 101): the other player holds the enemy
// side, so no garrison waits there and no clock ends the match.
static void CheckNetworkMission(Checker& c, const Items& items) {
    // CheckFixedIds has already reported a missing mission 101, so returning here hides nothing.
    const Data::MissionItemData* m = items.GetMissionItem(101);
    if (!m) return; // the stage's own lane and no record: nothing to hold
    for (size_t t = 0; t < m->trenchUnitsDataList.size(); ++t) {
        const auto& d = m->trenchUnitsDataList[t];
        // A null trench entry means no garrison. Otherwise the unit list must be absent or empty
        // and the stationary count must be 0, as either would place soldiers there.
        c.Expect(!d || ((!d->units || d->units->empty()) && d->stationaryCount == 0),
                 "mission 101 (local network) has a garrison in trench " + std::to_string(t));
    }
    // -1 stands for no time limit and is held exactly by a float, so a direct comparison works. A
    // timeout of 0 is reported as well.
    c.Expect(m->timeout == -1.0f, "mission 101 (local network) has a timeout");
    c.Expect(!m->holdingTrenches, "mission 101 (local network) has holding trenches");
}

static void CheckRewardWindows(Checker& c, const Items& items) {
    // A quest holds its slot until claimed, so list 744 takes only goals
    // something reports (reaching a rank, 727, is never reported).
    const std::set<int> reported = {728, 729, 730, 731, 738};
    if (const auto* list = items.GetMarketItem(744))
        for (int id : list->GetItems())
            if (const auto* q = items.GetQuestItem(id))
                c.Expect(reported.count(q->linkedQuestId) > 0,
                         "quest " + std::to_string(id) + " in list 744 has goal " + std::to_string(q->linkedQuestId) +
                             ", which nothing reports: it would block its slot");
    // The daily window pays coins only and applies only 801; every record
    // of the group is a day of the cycle and its name reads as its day.
    const auto& cycle = items.GetAllDailyRewards();
    // The position in the list is the day: the record at index 2 is day 3 and must be named
    // exactly "3". Inserting a record in the middle means renaming all that follow.
    for (size_t i = 0; i < cycle.size(); ++i) {
        const auto& d = cycle[i];
        const std::string owner = Name("daily reward", d);
        c.Expect(!d.rewards.empty(), owner + ": pays nothing");
        for (const auto& [id, n] : d.rewards)
            c.Expect(id == 148, owner + ": the daily window pays coins only, not " + std::to_string(id));
        c.Expect(d.gifts.empty(), owner + ": the daily window pays no gifts");
        for (int l : d.linkedRewards) c.Expect(l == 801, owner + ": linked unlock " + std::to_string(l) + " is never applied");
        c.Expect(d.name == std::to_string(i + 1), owner + ": is day " + std::to_string(i + 1) + " of the cycle but reads \"" + d.name + "\"");
    }
    // Index 6 is day 7. The size test keeps the access in range, so a cycle shorter than seven
    // days is not checked for the rims.
    if (cycle.size() >= 7) {
        const auto& l = cycle[6].linkedRewards;
        c.Expect(std::find(l.begin(), l.end(), 801) != l.end(), "daily reward " + std::to_string(cycle[6].itemId) + " (day 7) unlocks no rims (801)");
    }
    // Every picture the reward windows take from the content exists.
    auto picture = [&](const std::string& name, const std::string& owner) {
        // An empty name passes and means that no picture is asked for. Otherwise it is enough that
        // one of the two sources knows the name.
        c.Expect(name.empty() || RewardArt::Has(name) || eng::Sprites::Exists(name), owner + ": no picture \"" + name + "\"");
    };
    for (const auto& q : items.GetAllQuestItems())
        if (q.thumbName) picture(*q.thumbName, Name("quest", q));
    for (const auto& d : cycle) picture(d.spriteName, Name("daily reward", d));
    // Each of the six names may be unset. The loop variable n points at the member, *n tests
    // whether it holds a name, and **n is that name.
    for (const auto& w : items.GetAllSpinWheelItems())
        for (const auto* n : {&w.backgroundSpriteName, &w.baseSpriteName, &w.downSpriteName, &w.topSpriteName,
                              &w.swordSpriteName, &w.wheelSpriteName})
            if (*n) picture(**n, Name("spin wheel", w));
    for (const auto& crate : items.GetAllCrateItems()) picture(crate.spriteName, Name("crate", crate));
}

// The order of the calls is the order of the report, with missing fixed records first. The groups
// do not depend on each other's results, because each tolerates missing records on its own.
std::vector<std::string> ValidateCatalogue(const Items& items) {
    Checker c(items);
    CheckFixedIds(c, items);
    CheckConstants(c, items);
    CheckMarketLists(c, items);
    CheckRecords(c, items);
    CheckWorld(c, items);
    CheckWordLevels(c, items);
    CheckRewardWindows(c, items);
    CheckNetworkMission(c, items);
    // A member of a local object is not moved out automatically on return; without std::move the
    // whole list would be copied.
    return std::move(c.problems);
}

// Returns a changeable reference to one string shared by the whole program. It starts empty, and a
// caller that has a folder of generated assets must assign it before calling Validate, which reads
// it to widen the search and to decide whether render names are checked.
std::string& GeneratedAssets() {
    static std::string dir;
    return dir;
}

// Returns every problem found, with the load errors first; an empty list means the content passed.
std::vector<std::string> Validate(const std::string& assetsDir) {
    Items items;
    Items::LoadReport report = items.LoadFromFolder(assetsDir);
    std::vector<std::string> problems = report.errors;
    // Without a configuration the catalogue checks would report nearly every fixed id as missing
    // and bury the real cause, so only the load errors are returned.
    if (!report.configLoaded) return problems;
    for (std::string& p : ValidateCatalogue(items)) problems.push_back(std::move(p));
    // Each product's card template is found by name among the shop card
    // templates (a content-only folder without UI templates is not checked).
    const std::filesystem::path cards = std::filesystem::path(assetsDir) / "UI" / "ShopItems";
    // Passing ec makes the filesystem tests return false on an error instead of throwing, so a
    // card template that cannot be examined is reported as not existing.
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::path(assetsDir) / "UI", ec))
        for (const auto& s : items.GetAllShopItems())
            if (!std::filesystem::exists(cards / (s.prefabName + ".json"), ec))
                problems.push_back(Name("shop product", s) + ": card template \"" + s.prefabName + "\" does not exist");
    for (std::string& p : ValidateBattleStages(items, assetsDir)) problems.push_back(std::move(p));
    for (std::string& p : ValidateBattleEffects(items, assetsDir)) problems.push_back(std::move(p));
    // The content folder comes first in the list, and the generated folder is added only when it
    // is set. An empty string must not be added as a root.
    std::vector<std::string> soundRoots{assetsDir};
    if (!GeneratedAssets().empty()) soundRoots.push_back(GeneratedAssets());
    for (std::string& p : ValidateBattleUnits(items, soundRoots)) problems.push_back(std::move(p));
    for (std::string& p : ValidateBattleRenderers(soundRoots)) problems.push_back(std::move(p));
    // The unit renderers are made with the build's art: checked with it.
    if (!GeneratedAssets().empty())
        for (std::string& p : ValidateRenderNames(items, soundRoots)) problems.push_back(std::move(p));
    for (std::string& p : ValidateSheetRenderers(items, soundRoots)) problems.push_back(std::move(p));
    for (std::string& p : ValidateWordTable(assetsDir, items)) problems.push_back(std::move(p));
    return problems;
}

int Run(const std::string& assetsDir, std::ostream& out) { return Report(Validate(assetsDir), assetsDir, out); }

// The return value suits a process exit status: 0 for no problems, 1 for one or more, however many
// there are.
int Report(const std::vector<std::string>& problems, const std::string& assetsDir, std::ostream& out) {
    if (problems.empty()) {
        out << "content ok: " << assetsDir << "\n";
        return 0;
    }
    out << problems.size() << " content problem" << (problems.size() == 1 ? "" : "s") << " in " << assetsDir << ":\n";
    for (const auto& p : problems) out << "  " << p << "\n";
    return 1;
}

} // namespace ContentValidator
