// AIController: the older courage-and-rage rules, the strength estimate, the
// unscheduled trench and weighted-squad rules and the evaluation helpers.
#include <algorithm>
#include <cmath>

#include "battle/play/AIController.h"
#include "battle/play/AIControllerScan.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "vehicle/StageItemBaseCtrl.h"

using namespace AIScan;

namespace {
const Data::ResourceItemData* Resource(int id) { return Items::instance ? Items::instance->GetResourceItem(id) : nullptr; }

// The flag is tested along with the index, so a unit that is out of the trench does not count,
// whatever index it still carries.
bool InTrench(const SceneItemBaseCtrl& u, int trench) { return u.isInTrench && u.currentTrenchIndex == trench; }
} // namespace

// ---- start ----
void AIController::_StartOlderRules() {
    const Data::ResourceItemData* courage = Resource(151);
    // The start is the record's initial count plus 10, or just 10 when there is no record.
    currentCouragePoints = (courage ? courage->initialCount : 0) + 10;
    currentRagePoints = 6;
    rewardedCouragePoints = 0;
    droppedCourageUnits.clear();
    droppedRageUnits.clear();
    // A missing or non-positive production time falls back to one second, so the repeat interval
    // is above zero.
    const float period = courage && courage->productionTime > 0.0f ? courage->productionTime : 1.0f;
    CancelInvoke("_RefillMoney");
    InvokeRepeating("_RefillMoney", 0.0f, period);
    CancelInvoke("MakeDecisionForCourage");
    InvokeRepeating("MakeDecisionForCourage", 2.0f, 2.0f);
    CancelInvoke("MakeDecisionForRage");
    InvokeRepeating("MakeDecisionForRage", 8.0f, 8.0f);
    // A snapshot taken at the load: a rank gained during the battle changes the rage candidates at
    // the next load.
    npcUnitList = GetUnlockedNPCUnits();
    sameCourageUnitCounter = 0;
    sameRageUnitCounter = 0;
}

// ---- economy ----
void AIController::_RefillMoney() {
    const Data::ResourceItemData* courage = Resource(151);
    if (!courage || !_BattleRunning()) return;
    // The ceiling applies to the whole balance, so a kill bonus that went past it is cut back
    // here: 115 with a maximum of 100 becomes 100. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    currentCouragePoints = std::clamp(currentCouragePoints + courage->productionRate, 0, std::max(0, courage->max));
}

void AIController::OnUnitKilled(SceneItemBaseCtrl* unit) {
    if (!unit || !unit->itemData || unit->isEnemy) return;
    const Data::SceneItemData& d = *unit->itemData;
    // Resources and counts are parallel arrays; the loop stops at the shorter one.
    for (size_t i = 0; i < d.gainResources.size() && i < d.gainResourceCounts.size(); ++i) {
        if (!d.gainResources[i]) continue;
        const int id = d.gainResources[i]->itemId;
        if (id == 151) _GainCouragePointsFromUnit(d.gainResourceCounts[i]);
        else if (id == 152) _GainRagePointsFromUnit(d.gainResourceCounts[i]);
    }
}

void AIController::_GainCouragePointsFromUnit(int count) {
    // Kill rewards collect until they reach the threshold. With a limit of 20, kills worth 8, 7
    // and 6 bring the tally to 8, 15 and 21, and the third pays out 21. Without the catalogue the
    // limit is 0 and a reward is paid at once.
    rewardedCouragePoints += count;
    const int limit = Items::instance ? Items::instance->moneyBonusThresholdLimit : 0;
    if (rewardedCouragePoints < limit) return;
    // The whole tally at once, past the maximum if need be.
    currentCouragePoints += rewardedCouragePoints;
    rewardedCouragePoints = 0;
}

void AIController::_GainRagePointsFromUnit(int count) {
    const Data::ResourceItemData* rage = Resource(152);
    // Rage is paid straight away, without a tally, and is held to its maximum here.
    currentRagePoints = std::clamp(currentRagePoints + count, 0, std::max(0, rage ? rage->max : 0));
}

bool AIController::IsCostAvailable(int costType, int cost) const {
    if (costType == 152) return currentRagePoints >= cost;
    if (costType == 151) return currentCouragePoints >= cost;
    // A cost in some other resource cannot be paid, so UseCost refuses such an item.
    return false;
}

bool AIController::UseCost(int costType, int cost) {
    // A refusal takes nothing, so callers can stop on false with the balance unchanged.
    if (!IsCostAvailable(costType, cost)) return false;
    (costType == 152 ? currentRagePoints : currentCouragePoints) -= cost;
    return true;
}

// ---- strength estimate ----
float AIController::GetStrengthNeeded() {
    // A positive result means the player is stronger near the computer's front. With that front at
    // 60 and a distance of 10, player units count from x = 50 and the computer's up to 69.9.
    const float player = GetStrengthInRange(false, ourFrontUnitPosition, optimalDecisionDistance);
    const float enemy = GetStrengthInRange(true, ourFrontUnitPosition - 0.1f, optimalDecisionDistance);
    return player - enemy;
}

// The window is open on one side: player units count from `from - range` rightwards, enemy units
// from `from + range` leftwards. A range of exactly -1 counts the whole lane. Besides returning
// the sum, a call for the player's side stores the averages that the wait time and item placement
// use.
float AIController::GetStrengthInRange(bool forEnemy, float from, float range) {
    const SceneController* sc = SC();
    float strength = 0.0f, sumX = 0.0f, sumRange = 0.0f, sumSpeed = 0.0f;
    int counted = 0;
    if (sc)
        ForLive(*sc, forEnemy, [&](SceneItemBaseCtrl& u) {
            const float x = u.currentPositionX;
            if (range != -1.0f && (forEnemy ? x > from + range : x < from - range)) return;
            const Data::SceneItemData& d = *u.itemData;
            // The unit of measure follows the rule set: seconds of preparation under the live
            // rules, cost amounts under the older ones. Thresholds compared with the result mean
            // different things in each.
            strength += _liveRules ? d.prepareTimeNew : float(d.cost.cost);
            sumX += x;
            sumRange += d.attackRange;
            sumSpeed += d.speed;
            ++counted;
        }, true);
    // Restricted to the player's side, so the enemy call that follows in GetStrengthNeeded does
    // not overwrite the averages.
    if (!forEnemy) {
        opponentCenter = counted ? sumX / float(counted) : -999.0f;
        opponentRange = counted ? sumRange / float(counted) : 0.0f;
        opponentSpeed = counted ? sumSpeed / float(counted) : 0.0f;
    }
    return strength;
}

// ---- courage decision ----
int AIController::GetTotalCruelness() const {
    int sum = 0;
    if (const SceneController* sc = SC()) ForLive(*sc, false, [&](SceneItemBaseCtrl& u) { sum += u.cruelness; });
    return sum;
}

const Data::SceneItemData* AIController::GetAvailableCourageItemByCost() const {
    SceneController* sc = SC();
    const Data::MarketItemData* list = Items::instance ? Items::instance->GetMarketItem(159) : nullptr;
    if (!sc || !list) return nullptr;
    std::vector<int> ids;
    // The level number stands for the rank here.
    for (int id : list->GetItems())
        if (Droppable(id) && !Item(id)->dragAndDrop && Item(id)->unlockRank <= sc->currentMission) ids.push_back(id);
    if (ids.empty()) return nullptr;
    // Each call draws from battleRandom, so adding or removing a call shifts the battle's later
    // draws.
    return Item(ids[size_t(sc->battleRandom.Range(0, int(ids.size())))]);
}

float AIController::GetFrontDragAndDropUnitPosition() const {
    float x = 0.0f;
    if (const SceneController* sc = SC())
        ForLive(*sc, false, [&](SceneItemBaseCtrl& u) {
            const Data::SceneItemData& d = *u.itemData;
            // The maximum starts at 0, which is also the answer when no such item is on the field.
            if (d.dragAndDrop && !d.isVehicle && d.healthPoints >= 1) x = std::max(x, u.currentPositionX);
        });
    return x;
}

int AIController::ConvertTimeToCost(float time) const {
    const Data::ResourceItemData* courage = Resource(151);
    // Written as a negated comparison so that NaN gives 0 as well, along with zero and negative
    // times.
    if (!(time > 0.0f) || !courage || courage->productionTime <= 0.0f) return 0;
    // The result is a number of production periods, rounded up: 7 s at 2 s per period is 3.5 and
    // gives 4.
    return int(std::ceil(time / courage->productionTime));
}

void AIController::MakeDecisionForCourage() {
    if (!_BattleRunning()) return;
    SceneController* sc = SC();
    const int cruelty = std::clamp(GetTotalCruelness(), 0, 60);
    // Integer division that rounds up: a sum of 0 pays nothing, 1 to 15 pays 1, and the cap of 60
    // pays 4 per run.
    currentCouragePoints += (cruelty + 14) / 15;
    // Tested after the income above, so a target reached by this very payment is dropped before
    // the decision looks at it.
    if (currentCouragePoints >= waitCostCourage) waitCostCourage = -1;
    InitForDecision();
    const Data::SceneItemData* candidate = GetAvailableCourageItemByCost();
    const float x = GetFrontDragAndDropUnitPosition();
    const LaneEnds lane = Ends(*sc);
    if (sc->currentMissionType == Data::MissionType::STARTER && sc->currentMission > 50 && lane.end.x - x <= 3.0f) {
        // A player item at the door: the reserve guard turns out while below its maximum.
        if (!IsMaxCountReachedEnemy(549) && Item(549)) candidate = Item(549);
        waitCostCourage = -1;
        _Log("emergency " + std::to_string(candidate ? candidate->itemId : -1));
    } else if (currentState == State::DANGER) {
        // Saving is given up under threat, and the repeat limit below is skipped too.
        waitCostCourage = -1;
    } else if (candidate) {
        if (neededStrength > float(candidate->cost.cost) && opponentSpeed > 0.0f) {
            // Save for what the player's advance leaves time for, when a
            // second, different unit could be had instead.
            const int w = ConvertTimeToCost(GetAvailableWaitTime());
            // A second random draw. Records are compared by address, so drawing the same unit
            // twice starts no saving.
            const Data::SceneItemData* second = GetAvailableCourageItemByCost();
            if (second && second != candidate) {
                // With 4 periods to wait and 20 courage in hand, the target becomes 24. The check
                // further down then ends this run without a purchase.
                waitCostCourage = w + currentCouragePoints;
                _Log("save " + std::to_string(waitCostCourage));
            }
        }
        // The counter reaches 3 after four drops of the same unit in a row, and the fifth is held
        // back. If nothing is being saved for, the counter restarts, so the unit may go again on a
        // later run.
        if (sameCourageUnitCounter >= 3 && candidate->itemId == previousDroppedCourageUnit) {
            if (waitCostCourage == -1) sameCourageUnitCounter = 0;
            return;
        }
        if (waitCostCourage != -1) return;
    }
    // A null or unaffordable candidate is refused inside DropUnit without changing the balance;
    // the next run draws anew.
    DropUnit(candidate);
}

// ---- rage decision ----
const Data::SceneItemData* AIController::GetAvailableRageItemByCost(int budget) const {
    const Data::SceneItemData* best = nullptr;
    int bestCost = 0;
    for (int id : npcUnitList) {
        const Data::SceneItemData* d = Item(id);
        // Keeps items that are paid in rage, fit the budget and pass IsEnableUnit; the dearest of
        // them is wanted.
        if (!d || !Droppable(id) || d->cost.costType != 152 || d->cost.cost > budget || !IsEnableUnit(id)) continue;
        // Only a strictly higher cost replaces: the first of equals wins, cost 0 never.
        if (d->cost.cost > bestCost) {
            best = d;
            bestCost = d->cost.cost;
        }
    }
    return best;
}

bool AIController::IsEnableUnit(int unitId) const {
    const Data::SceneItemData* d = Item(unitId);
    if (!d) return false;
    if (auto it = droppedCourageUnits.find(unitId); it != droppedCourageUnits.end() && _Now() - it->second < d->prepareTime)
        return false;
    // Having passed the waiting period, the unit must still be below its maximum on the field.
    return !IsMaxCountReachedEnemy(unitId);
}

int AIController::GetUnitMaxCount(int unitId) const {
    const SceneController* sc = SC();
    // Without a scene a large number stands for "no limit".
    return sc ? sc->GetUnitMaxCount(unitId) : 999;
}

bool AIController::IsMaxCountReachedEnemy(int unitId) const {
    const SceneController* sc = SC();
    return sc && sc->IsMaxCountReachedEnemy(unitId);
}

void AIController::MakeDecisionForRage() {
    if (!_BattleRunning()) return;
    InitForDecision();
    // With the default difference of 10, nothing is spent until the player's lead is above 10.
    // Outside DANGER the lead must also reach 20, as tested further down.
    if (neededStrength <= optimalStrengthDifferenceForUseRageItems) return;
    const Data::SceneItemData* candidate = GetAvailableRageItemByCost(currentRagePoints);
    // DANGER skips the doubled threshold and the repeat limit. A null candidate also takes this
    // path and is refused by DropUnit.
    if (currentState == State::DANGER || !candidate) {
        DropUnit(candidate);
        return;
    }
    if (neededStrength < 2.0f * optimalStrengthDifferenceForUseRageItems) return;
    if (sameRageUnitCounter >= 3 && candidate->itemId == previousDroppedRageUnit) return;
    DropUnit(candidate);
}

std::vector<int> AIController::GetUnlockedNPCUnits() const {
    std::vector<int> out;
    if (!Items::instance) return out;
    // Without a store the rank is 0, which leaves the units that need no higher rank.
    const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
    for (int id : Items::instance->GetNPCList())
        if (const Data::SceneItemData* d = Item(id); d && d->npcUnlockRank <= rank) out.push_back(id);
    return out;
}

// ---- drop under the older rules ----
bool AIController::_DropOlder(const Data::SceneItemData& item) {
    const int id = item.itemId;
    const bool rage = item.cost.costType == 152;
    // Payment comes first: when it fails, the counters, drop times and log stay untouched.
    if (!UseCost(item.cost.costType, item.cost.cost)) return false;
    if (rage) {
        sameRageUnitCounter = id == previousDroppedRageUnit ? sameRageUnitCounter + 1 : 0;
        previousDroppedRageUnit = id;
        droppedRageUnits[id] = _Now();
    } else {
        sameCourageUnitCounter = id == previousDroppedCourageUnit ? sameCourageUnitCounter + 1 : 0;
        previousDroppedCourageUnit = id;
        droppedCourageUnits[id] = _Now();
    }
    _Log("buy " + std::to_string(id) + (rage ? " rage " : " courage ") + std::to_string(item.cost.cost) + " left " +
         std::to_string(currentCouragePoints) + " " + std::to_string(currentRagePoints));
    SceneController* sc = SC();
    if (!item.dragAndDrop) {
        sc->DropEnemy(id);
        return true;
    }
    // Depends on the opponentCenter and ourFrontUnitPosition stored by the last InitForDecision,
    // which both older decisions call before they drop.
    const float x = GetDragAndDropItemPosition(id);
    if (item.dragRangeFromFrontUnit && x < ourFrontUnitPosition - item.radius) return true; // paid, not placed
    const LaneEnds lane = Ends(*sc);
    sc->DropEnemy(id, glm::vec3(x, lane.start.y, lane.start.z));
    return true;
}

// ---- unscheduled rules ----
void AIController::MakeDecisionForTrenches() {
    if (!_BattleRunning()) return;
    // Uses the state and strength left by the last InitForDecision; this method does not refresh
    // them.
    if (currentState != State::ATTACK || neededStrength > 15.0f) return;
    SceneController* sc = SC();
    const StageItemBaseCtrl* stage = sc->stage.Get();
    const int trenches = stage ? stage->laneTrenchCount() : 0;
    for (int t = 0; t < trenches; ++t)
        if (GetUnitStrengthOnTrenchEnemy(t) >= optimalTrenchStrength) sc->OpenTrenchEnemy(t);
}

void AIController::MakeDecisionForEnemiesOld() {
    if (!_BattleRunning() || selectedUnits.empty()) return;
    // Earlier units weigh more: 15, 14, 13 and so on. From the sixteenth unit the weight is 0 or
    // less, and GetRandomWeightedIndex passes over it.
    if (weights.empty())
        for (size_t i = 0; i < selectedUnits.size(); ++i) weights.push_back(15 - int(i));
    const int index = GetRandomWeightedIndex(weights);
    // Covers the -1 of a failed draw and an index beyond the list before it is used.
    if (index < 0 || size_t(index) >= selectedUnits.size() || !Droppable(selectedUnits[size_t(index)])) return;
    _Log("weighted squad " + std::to_string(selectedUnits[size_t(index)]));
    SC()->DropBunchEnemy(selectedUnits[size_t(index)], {});
}

int AIController::GetRandomWeightedIndex(const std::vector<int>& weightList) const {
    SceneController* sc = SC();
    if (weightList.empty() || !sc) return -1;
    float total = 0.0f;
    for (int w : weightList)
        if (w > 0) total += float(w);
    if (total <= 0.0f) return -1;
    const float r = sc->battleRandom.Range(0.0f, 1.0f);
    float sum = 0.0f;
    for (size_t i = 0; i < weightList.size(); ++i) {
        if (weightList[i] <= 0) continue;
        // Walks the running share of the total. For weights 3, 0, 1 the shares end at 0.75 and 1:
        // a draw of 0.6 gives index 0 and one of 0.9 gives index 2. The zero is skipped, but the
        // index still refers to the full list.
        sum += float(weightList[i]) / total;
        if (r <= sum) return int(i);
    }
    return -1;
}

// ---- evaluation helpers ----
float AIController::GetDefenceValue(bool forEnemy) const {
    float sum = 0.0f;
    if (const SceneController* sc = SC())
        ForLive(*sc, forEnemy, [&](SceneItemBaseCtrl& u) { sum += float(u.itemData->healthPoints); }, true);
    return sum / 500.0f;
}

float AIController::GetAttackValue(bool forEnemy) const {
    float sum = 0.0f;
    if (const SceneController* sc = SC())
        ForLive(*sc, forEnemy, [&](SceneItemBaseCtrl& u) {
            const Data::SceneItemData& d = *u.itemData;
            // A hit speed of 0 would divide by zero, so such a unit adds nothing. Range 5, hit 20
            // and speed 2 add 50, which is 0.1 after the scaling.
            if (d.hitSpeed > 0.0f) sum += d.attackRange * float(d.hitPoints) / d.hitSpeed;
        }, true);
    return sum / 500.0f;
}

float AIController::GetCenter(bool forEnemy) const {
    float sum = 0.0f;
    int n = 0;
    if (const SceneController* sc = SC())
        ForLive(*sc, forEnemy, [&](SceneItemBaseCtrl& u) {
            // Units that deal no damage would pull the mean away from the fighting ones.
            if (u.itemData->hitPoints <= 0) return;
            sum += u.currentPositionX;
            ++n;
        }, true);
    return n ? sum / float(n) : 999.0f;
}

float AIController::GetCostValue(int itemId, bool forEnemy) const {
    const Data::ResourceItemData* courage = Resource(151);
    const Data::SceneItemData* d = Item(itemId);
    const SceneController* sc = SC();
    if (!courage || courage->max == 0 || !d) return 0.0f;
    const int have = forEnemy ? currentCouragePoints : (sc ? sc->currentCouragePoints() : 0);
    const float max = float(courage->max);
    // What is left after buying, shifted by half the maximum and scaled by it. With 40 in hand, a
    // cost of 20 and a maximum of 100 the value is 0.7; spending the last point gives 0.5. The
    // result is not clamped.
    return (float(have - d->cost.cost) + max / 2.0f) / max;
}

namespace {
// A side's live units in one trench, summed by `value` of their record.
template <class V>
float SumInTrench(bool enemy, int trench, bool bodiesOnly, V value) {
    // `bodiesOnly` is handed to ForLive. The attack and defence sums pass true and the two cost
    // sums pass false, so the two kinds of sum may cover different units.
    float sum = 0.0f;
    if (const SceneController* sc = SC())
        ForLive(*sc, enemy, [&](SceneItemBaseCtrl& u) {
            if (InTrench(u, trench)) sum += float(value(*u.itemData));
        }, bodiesOnly);
    return sum;
}
int HitPoints(const Data::SceneItemData& d) { return d.hitPoints; }
int HealthPoints(const Data::SceneItemData& d) { return d.healthPoints; }
int CostAmount(const Data::SceneItemData& d) { return d.cost.cost; }
} // namespace

float AIController::GetAttackOnTrench(int trench, bool forEnemy) const { return SumInTrench(forEnemy, trench, true, HitPoints); }

float AIController::GetDefenceOnTrench(int trench, bool forEnemy) const {
    return SumInTrench(forEnemy, trench, true, HealthPoints);
}

float AIController::GetUnitStrengthOnTrench(int trench) const { return SumInTrench(false, trench, false, CostAmount); }

float AIController::GetUnitStrengthOnTrenchEnemy(int trench) const { return SumInTrench(true, trench, false, CostAmount); }

float AIController::GetDifferenceBetweenTrenchStrengths() const {
    const SceneController* sc = SC();
    const StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!stage) return 0.0f;
    const int trenches = stage->laneTrenchCount();
    // No trench held: the player's -1, the enemy's the trench count or past it.
    const float player = stage->occuppiedTrench >= 0 ? GetUnitStrengthOnTrench(stage->occuppiedTrench) : 0.0f;
    const int e = stage->occuppiedTrenchEnemy;
    const float enemy = e >= 0 && e < trenches ? GetUnitStrengthOnTrenchEnemy(e) : 0.0f;
    // Only a lead of the player counts: 30 points ahead gives 0.3, 100 or more gives 1, and a
    // stronger enemy gives 0.
    return std::clamp(player - enemy, 0.0f, 100.0f) / 100.0f;
}

std::vector<float> AIController::GetDecisionInputsForTrenchControls(int) const {
    // The trench argument is unnamed because the single input describes the two held trenches,
    // whichever index is asked for.
    return {GetDifferenceBetweenTrenchStrengths()};
}

const Data::SceneItemData* AIController::GetAvailableItemByTime(float time) const {
    SceneController* sc = SC();
    const Data::MarketItemData* list = Items::instance ? Items::instance->GetMarketItem(159) : nullptr;
    if (!sc || !list) return nullptr;
    std::vector<int> ids;
    // Drag-and-drop items are not filtered out here, unlike in GetAvailableCourageItemByCost.
    for (int id : list->GetItems())
        if (Droppable(id) && !Utils::IsItemLocked(id) && Item(id)->prepareTimeNew <= time) ids.push_back(id);
    if (ids.empty()) return nullptr;
    return Item(ids[size_t(sc->battleRandom.Range(0, int(ids.size())))]);
}

bool AIController::IsSatisfyingItemRange(const glm::vec3& position, const Data::SceneItemData& item) const {
    // With the front at 60 and a radius of 5, x = 54 fails and x = 55 passes. An item without the
    // flag passes anywhere.
    return !(item.dragRangeFromFrontUnit && position.x < ourFrontUnitPosition - item.radius);
}

float AIController::GetAvailableWaitTime() const {
    // Units that all stand still never arrive: no time to wait for.
    if (opponentSpeed == 0.0f) return 0.0f;
    // Time until the player's average unit has the computer's front in range, plus one second.
    // Front 60, centre 40, range 5 and speed 3 give 15 / 3 + 1 = 6 s. It can be negative when the
    // player is already well within range; ConvertTimeToCost turns that into 0.
    return (ourFrontUnitPosition - opponentCenter - opponentRange) / opponentSpeed + 1.0f;
}

// The target holds until MakeDecisionForCourage finds the balance has reached it, or drops it in
// DANGER or an emergency.
void AIController::WaitForCost(int cost) { waitCostCourage = cost; }
