// SceneController, battle half: trench openings, enemy squad decisions and
// the unit queries. Queries read the LaneIndex (counts kept as units live
// and die; front lines found from the lane's ends inward), never a pool.
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
using Order = LaneIndex::Order;
// Without a SoundController this does nothing, so an opening still goes through when there is no
// sound.
void Whistle() {
    if (SoundController* snd = SoundController::instance.Get()) snd->PlaySoundEffect("whistle", false, 0.35f);
}
// A unit counts as sitting only while it is live, flagged as in a trench and on this very index.
// The openings below use this test to pick units, and ReleaseDeparted uses it to tell which squads
// have left.
bool Sits(const SceneItemBaseCtrl* u, int trench) {
    return u->IsLive() && u->isInTrench && u->currentTrenchIndex == trench;
}

// After a whole trench was opened: the squads that left it are released
// there (as a squad sent on alone is). Kept in its list, a squad that walked
// on and died in the open stayed counted for ever, and a trench holding
// three such ghosts turned every newcomer away.
void ReleaseDeparted(SceneController& sc, StageItemBaseCtrl& stage, bool enemy, int trench) {
    // The pointer refers to the stage's own list, so the squads to release are gathered in a
    // separate vector first. The stage is called only once the walk over its list has ended,
    // because a release during the loop could change the list under it.
    const std::vector<int>* listed = enemy ? stage.GetBunchIdsInTrenchEnemy(trench) : stage.GetBunchIdsInTrench(trench);
    if (!listed) return;
    std::vector<int> departed;
    for (int bunch : *listed) {
        bool stays = false;
        // Each visit overwrites the flag, and returning false at the first sitting member ends the
        // walk with it still true. One member left behind is enough to keep the whole squad
        // listed.
        sc.laneIndex.ForEach(enemy, Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
            stays = u->bunchId == bunch && Sits(u, trench);
            return !stays;
        });
        if (!stays) departed.push_back(bunch);
    }
    for (int bunch : departed) {
        if (enemy) stage.OpenTrenchForBunchEnemy(trench, bunch);
        else stage.OpenTrenchForBunchUser(trench, bunch);
    }
}
} // namespace

// ---- openings ----
void SceneController::OpenTrench(int trenchIndex) {
    if (!IsBattleRunning()) return;
    // On the user side every sitting unit is told to go, with no test of isWalkable or
    // inTrenchAttack. The enemy version and both squad versions do make that test.
    laneIndex.ForEach(false, Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
        if (Sits(u, trenchIndex)) u->OpenTrench();
        return true;
    });
    Whistle();
    if (StageItemBaseCtrl* s = stage.Get()) {
        s->OpenTrench(trenchIndex);
        // This has to come after the units were told to open, because it decides who left by
        // asking again which units still sit in the trench.
        ReleaseDeparted(*this, *s, false, trenchIndex);
    }
    LogBattle("trench", "user open " + std::to_string(trenchIndex));
}

void SceneController::OpenTrenchEnemy(int trenchIndex) {
    if (!IsBattleRunning()) return;
    laneIndex.ForEach(true, Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
        // Units that cannot walk, or that have inTrenchAttack set, are not sent on. A squad with
        // such a member still sitting there is therefore not released by ReleaseDeparted.
        if (Sits(u, trenchIndex) && u->itemData->isWalkable && !u->itemData->inTrenchAttack) u->OpenTrench();
        return true;
    });
    if (StageItemBaseCtrl* s = stage.Get()) {
        s->OpenTrenchEnemy(trenchIndex);
        ReleaseDeparted(*this, *s, true, trenchIndex);
    }
    LogBattle("trench", "enemy open " + std::to_string(trenchIndex));
}

void SceneController::OpenTrenchUserForBunch(int trenchIndex, int bunchId) {
    if (!IsBattleRunning()) return;
    laneIndex.ForEach(false, Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
        if (Sits(u, trenchIndex) && u->bunchId == bunchId && u->itemData->isWalkable && !u->itemData->inTrenchAttack)
            u->OpenTrench();
        return true;
    });
    // Only one squad is opened here, so the stage is told its id directly and no search for
    // departed squads is needed. This call also runs when no unit passed the filter above.
    if (StageItemBaseCtrl* s = stage.Get()) s->OpenTrenchForBunchUser(trenchIndex, bunchId);
    Whistle();
    LogBattle("trench", "user open " + std::to_string(trenchIndex) + " squad " + std::to_string(bunchId));
}

void SceneController::OpenTrenchEnemyForBunch(int trenchIndex, int bunchId) {
    if (!IsBattleRunning()) return;
    laneIndex.ForEach(true, Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
        if (Sits(u, trenchIndex) && u->bunchId == bunchId && u->itemData->isWalkable && !u->itemData->inTrenchAttack)
            u->OpenTrench();
        return true;
    });
    if (StageItemBaseCtrl* s = stage.Get()) s->OpenTrenchForBunchEnemy(trenchIndex, bunchId);
    Whistle();
    LogBattle("trench", "enemy open " + std::to_string(trenchIndex) + " squad " + std::to_string(bunchId));
}

// Shortens enemy waits as the difficulty rises: a wait of 10 seconds stays 10 by default, becomes
// 7.5 on MEDIUM and 5 on HARD.
float SceneController::GetDifficultyTime(float time) const {
    switch (difficulty) {
    case Data::Difficulty::MEDIUM: return time * 0.75f;
    case Data::Difficulty::HARD: return time * 0.5f;
    default: return time;
    }
}

// Decides whether a squad in an enemy trench moves on. An AGGRESSIVE squad goes alone after a
// delay, while GROUPED_AGGRESSIVE and DEFENSIVE squads go only when enough squads of one kind are
// waiting with them. With another behaviour nothing is scheduled and the squad stays.
void SceneController::MakeDecisionForBunchEnemy(int bunchId, int trenchIndex) {
    if (!IsBattleRunning()) return;
    auto it = bunchBehaviourMap.find(bunchId);
    // A squad without a stored behaviour behaves as a grouped one.
    const Data::AISetting behaviour = it == bunchBehaviourMap.end() ? Data::AISetting::GROUPED_AGGRESSIVE : it->second;
    std::vector<int> group{bunchId};
    if (behaviour == Data::AISetting::AGGRESSIVE) {
        LogBattle("decision", "squad " + std::to_string(bunchId) + " alone at " + std::to_string(trenchIndex));
        _squadDecisionRoutines.push_back(StartRoutine(_MakeDecisionForBunchEnemyOpenTrench(group, trenchIndex)));
        return;
    }
    if (behaviour != Data::AISetting::GROUPED_AGGRESSIVE && behaviour != Data::AISetting::DEFENSIVE) return;
    const std::vector<int>* waiting = nullptr;
    if (StageItemBaseCtrl* s = stage.Get()) waiting = s->GetBunchIdsInTrenchEnemy(trenchIndex);
    // Both candidate groups start with the deciding squad itself, whatever its own behaviour, so
    // it is part of whichever group is chosen.
    std::vector<int> a{bunchId}, d{bunchId};
    if (waiting)
        for (int other : *waiting) {
            // The deciding squad may already be in the stage's list. Without this skip it would be
            // counted twice and could help to reach the threshold by itself.
            if (other == bunchId) continue;
            auto o = bunchBehaviourMap.find(other);
            const Data::AISetting ob = o == bunchBehaviourMap.end() ? Data::AISetting::GROUPED_AGGRESSIVE : o->second;
            if (ob == Data::AISetting::GROUPED_AGGRESSIVE) a.push_back(other);
            else if (ob == Data::AISetting::DEFENSIVE) d.push_back(other);
        }
    const int threshold = battleRandom.Range(2, 3);
    // The subtraction leaves the deciding squad out of the count. With a threshold of 2, a = {7,
    // 4, 9} has two others and is chosen, while {7, 4} is not. Group a is tested first, so it wins
    // when both groups are large enough.
    const std::vector<int>* chosen = int(a.size()) - 1 >= threshold ? &a : int(d.size()) - 1 >= threshold ? &d : nullptr;
    if (!chosen) {
        // Nothing is scheduled for a squad that waits. It can still leave later, when the decision
        // of another squad finds it in the trench's list and takes it along.
        LogBattle("decision", "squad " + std::to_string(bunchId) + " waits at " + std::to_string(trenchIndex));
        return;
    }
    std::string ids;
    for (int id : *chosen) ids += " " + std::to_string(id);
    LogBattle("decision", "group at " + std::to_string(trenchIndex) + ":" + ids);
    _squadDecisionRoutines.push_back(StartRoutine(_MakeDecisionForBunchEnemyOpenTrench(*chosen, trenchIndex)));
}

// The ids are taken by value so that the coroutine owns its copy. The callers pass local vectors
// that are gone long before the wait ends, and a reference would dangle.
eng::Routine SceneController::_MakeDecisionForBunchEnemyOpenTrench(std::vector<int> bunchIds, int trenchIndex) {
    // Squads at trench 0 hold for at least 7 seconds, those further on for at least 2, before
    // difficulty is applied. On HARD the range for trench 0 becomes 3.5 to 5 seconds.
    const float wait = trenchIndex == 0 ? battleRandom.Range(7.0f, 10.0f) : battleRandom.Range(2.0f, 10.0f);
    co_await eng::WaitForSeconds{GetDifficultyTime(wait)};
    // The battle may have ended during the wait. Each call checks that again and picks only units
    // that still sit in this trench, so a late wake-up does not move units that have already gone.
    for (int id : bunchIds) OpenTrenchEnemyForBunch(trenchIndex, id);
}

// ---- queries ----
int SceneController::GetUserUnitCount(int unitId) const { return laneIndex.LiveCount(false, unitId); }
int SceneController::GetEnemyUnitCount(int unitId) const { return laneIndex.LiveCount(true, unitId); }

// An item without an entry, or a missing Items instance, gets a cap of 999, which in practice
// means no limit.
int SceneController::GetUnitMaxCount(int unitId) const {
    if (!Items::instance) return 999;
    const int* m = Items::instance->maxCounts.Find(unitId);
    return m ? *m : 999;
}

bool SceneController::IsMaxCountReached(int unitId) const {
    // This switch lifts the cap for the user side only; the enemy check below has no such
    // exception.
    if (__Config::newWorldOrder) return false;
    // The cap counts as reached at equality: with a maximum of 3, the third live unit already
    // blocks a fourth.
    return GetUserUnitCount(unitId) >= GetUnitMaxCount(unitId);
}

bool SceneController::IsMaxCountReachedEnemy(int unitId) const {
    return GetEnemyUnitCount(unitId) >= GetUnitMaxCount(unitId);
}

std::vector<SceneItemBaseCtrl*> SceneController::GetUserUnits(int unitId) const {
    std::vector<SceneItemBaseCtrl*> out;
    // The kept count answers the empty case without walking the lane, so this result depends on
    // that count being in step with the units.
    if (laneIndex.LiveCount(false, unitId) == 0) return out;
    laneIndex.ForEach(false, Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        if (u->IsLive() && u->ItemId() == unitId) out.push_back(u);
        return true;
    });
    return out;
}

SceneItemBaseCtrl* SceneController::GetSceneItemUserByInstanceId(const std::string& instanceId) const {
    SceneItemBaseCtrl* found = nullptr;
    laneIndex.ForEach(false, Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        if (u->IsLive() && u->instanceId == instanceId) found = u;
        // Returning false once a unit is found stops the walk, so the first live match in lane
        // order is the result, or nullptr if there is none.
        return !found;
    });
    return found;
}

SceneItemBaseCtrl* SceneController::GetSceneItemEnemyByInstanceId(const std::string& instanceId) const {
    SceneItemBaseCtrl* found = nullptr;
    laneIndex.ForEach(true, Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        if (u->IsLive() && u->instanceId == instanceId) found = u;
        return !found;
    });
    return found;
}

// The user's front is the accepted unit furthest towards larger x. A unit need only be active
// here, not live, which is looser than the test in GetFrontUnitPosition.
SceneItemBaseCtrl* SceneController::GetFrontUnitUser() const {
    return laneIndex.Extreme(false, true, [](const SceneItemBaseCtrl* u) {
        if (!u->gameObject()->activeSelf() || !u->itemData) return false;
        // Passengers still waiting to unload must not be taken for the front; a vehicle with the
        // same flag still counts.
        if (u->waitingToUnload && !u->itemData->isVehicle) return false;
        return !u->itemData->dragAndDrop && u->itemData->itemId != 153 && u->currentPositionX > -999.0f;
    });
}

// Mirrors the user query from the other end, looking for the smallest x. The bound on the position
// is mirrored too, and item 153 is not excluded on this side.
SceneItemBaseCtrl* SceneController::GetFrontUnitEnemy() const {
    return laneIndex.Extreme(true, false, [](const SceneItemBaseCtrl* u) {
        if (!u->gameObject()->activeSelf() || !u->itemData) return false;
        if (u->waitingToUnload && !u->itemData->isVehicle) return false;
        return !u->itemData->dragAndDrop && u->currentPositionX < 999.0f;
    });
}

// Gives a position even when no unit qualifies. Vehicles, drag-and-drop items and items whose data
// has less than 1 health point do not push this line forward.
float SceneController::GetFrontUnitPosition(bool forEnemy) const {
    auto accept = [](const SceneItemBaseCtrl* u) {
        return u->IsLive() && u->itemData && !u->itemData->dragAndDrop && !u->itemData->isVehicle &&
               u->itemData->healthPoints >= 1;
    };
    if (forEnemy) {
        const StageItemBaseCtrl* s = stage.Get();
        const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
        const float end = lane && lane->EndPoint ? lane->EndPoint->position().x : 0.0f;
        SceneItemBaseCtrl* u = laneIndex.Extreme(true, false, accept);
        // The enemy line never lies beyond the lane's end. With the end at 90, a front unit at 95
        // gives 90 and one at 40 gives 40; with no unit the end itself is returned.
        return u ? std::min(end, u->currentPositionX) : end;
    }
    SceneItemBaseCtrl* u = laneIndex.Extreme(false, true, accept);
    // The user line starts at 0, so a front unit still at -3 gives 0, the same as having no unit.
    return u ? std::max(0.0f, u->currentPositionX) : 0.0f;
}

namespace {
// Squad members still standing: a dying vehicle still counts, a cash box never.
int SquadCount(const LaneIndex& index, bool enemy, int bunchId) {
    int n = 0;
    index.ForEach(enemy, Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        // Waiting passengers are left out while their vehicle is counted, so a vehicle and five
        // waiting soldiers under one squad id count as 1 until the soldiers unload.
        if (u->gameObject()->activeSelf() && u->itemData && u->bunchId == bunchId && !u->itemData->dragAndDrop &&
            u->itemData->itemId != 153 && (!u->waitingToUnload || u->itemData->isVehicle))
            ++n;
        return true;
    });
    return n;
}
} // namespace

int SceneController::GetBunchUnitsCountUser(int bunchId) const { return SquadCount(laneIndex, false, bunchId); }
int SceneController::GetBunchUnitsCountEnemy(int bunchId) const { return SquadCount(laneIndex, true, bunchId); }

// The first live member found decides the item, with the user side searched before the enemy side.
// The result is -1 when the squad has no live member, so callers must be ready for that value.
int SceneController::GetItemIdFromBunchId(int bunchId) const {
    int id = -1;
    for (bool enemy : {false, true}) {
        laneIndex.ForEach(enemy, Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
            if (u->IsLive() && u->bunchId == bunchId) id = u->ItemId();
            return id == -1;
        });
        if (id != -1) break;
    }
    return id;
}
