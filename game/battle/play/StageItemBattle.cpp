// StageItemBaseCtrl, battle part: mission data and lane, garrison and boss,
// trench states, bunches and the per-trench and per-bunch counts.
//
// Counts are kept, not scanned: each unit reports its place (live, side,
// trench, isInTrench, bunch) whenever it changes and the stage moves the
// unit from its old counters to its new ones, so every query is O(1) or
// O(log bunches) and the front trenches come from the per-trench counts.
#include <algorithm>
#include <cstdio>

#include "battle/play/CameraController.h"
#include "battle/play/LaneBuilder.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/StageMultiplayerHelperCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"
#include "engine/core/log.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }

bool TutorialPlaying() {
    TutorialController* t = TutorialController::instance.Get();
    return t && t->isTutorialPlaying;
}

// Every live unit of a side, from the pool's last slot to its first.
template <class F> void ForEachLive(bool enemy, F&& f) {
    SceneController* sc = SC();
    SceneItemPooler* pool = sc ? (enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get()) : nullptr;
    if (!pool) return;
    // The signed index lets an empty pool skip the loop, since it starts at -1.
    for (int i = int(pool->pooledItems.size()) - 1; i >= 0; --i)
        if (SceneItemBaseCtrl* u = pool->pooledItems[size_t(i)].Get(); u && u->IsLive()) f(u);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// ---- set-up ----
void StageItemBaseCtrl::SetMissionData(const Data::MissionItemData* missionData) {
    // The stage keeps the pointer and makes no copy, so the record must outlive the stage's use of
    // it.
    _missionData = missionData;
    SceneController* sc = SC();
    if (sc && sc->currentMissionType == Data::MissionType::STARTER && Items::instance) {
        // Column 1 of the raw line only: the other columns are word rows.
        const auto& text = Items::instance->GetMissionConfig();
        if (text) {
            std::string line = lane::LayoutLineOf(*text, sc->currentMission);
            // An empty layout line leaves the configuration the stage already had.
            if (!line.empty()) missionConfigData = std::move(line);
        }
    }
    // Comes last: the lane is built from this stage and the containers are sized with the mission
    // record, so both must be in place.
    CreateWaypointsAndTrenches();
}

// Builds the lane first, then sizes the per-trench containers from the trench count that results,
// and finally sets the flags just inside the two lane ends. Without a waypoints helper nothing is
// sized.
void StageItemBaseCtrl::CreateWaypointsAndTrenches() {
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    if (!wp) return;
    wp->CreateWaypointsAndTrenches(*this);
    const int trenches = wp->trenchCount();
    _SizeTrenchContainers(trenches);
    if (eng::Transform* start = wp->StartPoint.Get(); start && FlagUser)
        FlagUser->SetPosition(start->position() + glm::vec3(0.8f, 0.0f, 0.0f));
    if (eng::Transform* end = wp->EndPoint.Get(); end && FlagEnemy)
        FlagEnemy->SetPosition(end->position() - glm::vec3(1.3f, 0.0f, 0.0f));
}

void StageItemBaseCtrl::_SizeTrenchContainers(int trenches) {
    const size_t n = size_t(std::max(0, trenches));
    // The garrison comes from the record's trench data when it has any.
    if (_missionData) {
        bool any = false;
        std::vector<int> counts;
        for (const auto& t : _missionData->trenchUnitsDataList) {
            // A missing entry still adds a 0, so that positions in the list keep matching trench
            // indices.
            counts.push_back(t ? t->stationaryCount : 0);
            any = any || (t && t->stationaryCount > 0);
        }
        // A record whose counts are all 0 leaves the stage's own garrison numbers in force.
        // Entries of 0, 2 and null replace them with 0, 2, 0.
        if (any) stationaryUnitCounts = counts;
    }
    // Nothing indexes past the lane.
    if (stationaryUnitCounts.size() > n) stationaryUnitCounts.resize(n);
    // These two lists are cut but not lengthened, so code that reads them checks their size as
    // well as the lane's.
    if (enemyTrenchThresholdCounts.size() > n) enemyTrenchThresholdCounts.resize(n);
    trenchSlotsUser.assign(n, {});
    trenchSlotsEnemy.assign(n, {});
    openedTrenchBunchMapUser.assign(n, {});
    openedTrenchBunchMapEnemy.assign(n, {});
    finishedHoldingTrenches.assign(n, false);
    _unlockedTrenches.clear();
    _temporaryUnlockedTrenches.clear();
    _temporaryUnlockedTrenchesEnemy.clear();
    _npcItemLastUsedTimes.clear();
    // The start values lie outside the lane on each side's own end, -1 for the player and 999 for
    // the enemy, so the first trench either side reaches counts as a new front.
    occuppiedTrench = -1;
    occuppiedTrenchEnemy = 999;
    // The old counters belong to the old trench count, so they go together with the remembered
    // places; units are counted again when they next report.
    ResetUnitPlaces();
}

int StageItemBaseCtrl::laneTrenchCount() const {
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    return wp ? wp->trenchCount() : 0;
}

// A ground tap changes nothing on the stage (the artillery tutorial's last
// tap ends up here too): drops and the aiming modes take their point from
// drag and drop, the cash box from its own tap point.
void StageItemBaseCtrl::OnTapGround(const CameraEvent&) {}

// ---- battle start ----
void StageItemBaseCtrl::OnMissionLoaded() {
    // The template's parked supply truck becomes item 266 (its picture, its
    // shakes); it stands outside the unit pools, so no scan sees it.
    if (SceneItemBaseCtrl* t = truck.Get(); t && Items::instance && Items::instance->GetSceneItemById(266))
        t->SetData(266, {}, false, t->transform()->position());
    // A tutorial holds the garrison and the boss; its first step places them.
    if (!TutorialPlaying()) {
        InitUnits();
        InitBoss();
    }
    // The check on _tapSubscription keeps a second load from subscribing twice. The callback holds
    // a handle, not this, and does nothing once the stage is gone.
    if (CameraController* cam = CameraController::instance.Get(); cam && !_tapSubscription) {
        eng::Handle<StageItemBaseCtrl> self(this);
        _tapSubscription = cam->OnTapGround.Subscribe(
            [self](const CameraEvent& e) {
                if (StageItemBaseCtrl* s = self.Get()) s->OnTapGround(e);
            },
            Id());
    }
    // A timer from an earlier load is cancelled even when the new mission has no timeout, which is
    // marked by -1.
    timeoutTimer.Cancel();
    if (_missionData && _missionData->timeout != -1.0f) {
        // Owned by the stage: it dies with it even without an unload.
        eng::Handle<StageItemBaseCtrl> self(this);
        eng::TimerOptions options;
        options.owner = Id();
        timeoutTimer = eng::Timers::After(
            _missionData->timeout,
            [self] {
                if (StageItemBaseCtrl* s = self.Get()) s->OnTimeout();
            },
            options);
    }
    SceneController* sc = SC();
    if (sc && !sc->isOnMultiplayerMode) StartUnitDialogues();
}

void StageItemBaseCtrl::InitUnits() {
    SceneController* sc = SC();
    // A match's enemy side is the other player's alone: no garrison.
    if (__Config::noEnemyMode || !_missionData || !sc || !Items::instance || sc->isOnMultiplayerMode) return;
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    std::vector<int> candidates;
    if (const Data::MarketItemData* troops = Items::instance->GetMarketItem(159))
        for (const auto& [id, position] : troops->items) {
            const Data::SceneItemData* item = Items::instance->GetSceneItemById(id);
            // The unlock rank is compared with the mission number: an item of rank 12 joins the
            // garrison from mission 12 on.
            if (item && !item->dragAndDrop && item->unlockRank <= sc->currentMission) candidates.push_back(id);
        }
    if (wp && !candidates.empty()) {
        // Both limits are needed, because the garrison list may be shorter than the lane.
        for (int t = 0; t < int(stationaryUnitCounts.size()) && t < wp->trenchCount(); ++t)
            for (int k = 0; k < stationaryUnitCounts[size_t(t)]; ++k) {
                // The upper bound is exclusive, so 4 candidates give indices 0 to 3. Each draw
                // advances the battle's stream, even when the drop then fails, so changing the
                // order or number of draws changes later results.
                const int id = candidates[size_t(sc->battleRandom.Range(0, int(candidates.size())))];
                SceneItemBaseCtrl* unit = sc->DropEnemy(id, wp->TrenchPosition(t));
                if (!unit) continue;
                // The unit is placed straight into its trench, so its arrival is reported by hand
                // instead of after a walk.
                unit->OnEnemyUnitReachedTrench(t);
                unit->guardPositionReached = true;
                sc->LogBattle("garrison", std::to_string(id) + " " + unit->instanceId + " trench " + std::to_string(t));
            }
    }
    // Waves start even when no garrison could be placed; only the new AI system turns them off
    // here.
    if (!__Config::newAISystem) StartUnitWaves();
}

void StageItemBaseCtrl::InitBoss() {
    SceneController* sc = SC();
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    if (bossId == -1 || !sc || !Items::instance) return;
    const Data::BossItemData* boss = Items::instance->GetBossItem(bossId);
    if (!boss) return;
    glm::vec3 at(0.0f);
    // A placed BossPosition wins; otherwise the boss stands 0.8 before the lane's end, and with
    // neither it stands at the origin.
    if (BossPosition) at = BossPosition->position();
    else if (wp && wp->EndPoint) at = wp->EndPoint->position() - glm::vec3(0.8f, 0.0f, 0.0f);
    SceneItemBaseCtrl* unit = sc->DropEnemy(boss->linkedUnit, at);
    if (!unit) return;
    // The flag is set after DropEnemy returns, so code running inside the drop does not yet see a
    // boss.
    unit->isBoss = true;
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", at.x);
    sc->LogBattle("boss", std::to_string(bossId) + " " + unit->instanceId + " at x " + x);
    if (SceneItemRenderHelperCtrl* r = unit->RenderHelper.Get()) r->SetState(Data::State::IDLE);
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshBossHealth(unit);
}

void StageItemBaseCtrl::InstantiateLinkedBoss() {
    SceneController* sc = SC();
    if (!sc || !Items::instance || sc->currentMissionType != Data::MissionType::STARTER) return;
    const int m = sc->currentMission;
    // Outside development a linked boss is due from mission 201 on at multiples of 5: 205 and 210
    // qualify, 201 does not.
    const bool due = __Config::IsDevelopment() ? m >= 11 : (m >= 201 && m % 5 == 0);
    if (!due) return;
    std::vector<int> candidates;
    if (const Data::MarketItemData* bosses = Items::instance->GetMarketItem(223))
        for (const auto& [id, position] : bosses->items)
            if (Utils::IsBossUnlocked(id)) candidates.push_back(id);
    if (candidates.empty()) return;
    // The draw comes before the bossInited check, so a repeated call still advances the battle's
    // stream. Swapping the two would shift the draws that follow.
    const int pick = candidates[size_t(sc->battleRandom.Range(0, int(candidates.size())))];
    if (bossInited) return;
    eng::Log::Info("init boss");
    // InitBoss reads bossId and returns at once while it is -1, so the pick must be stored first.
    bossId = pick;
    InitBoss();
    bossInited = true;
}

// ---- unit callbacks ----
void StageItemBaseCtrl::OnUserUnitReachedTrench(SceneItemBaseCtrl* unit) {
    SceneController* sc = SC();
    if (!unit || (sc && sc->warEnded)) return;
    if (UIController* ui = UIController::instance.Get()) ui->OnUnitReachedTrench(unit);
    const int t = unit->currentTrenchIndex;
    // The player's front moves up only on a higher index; a unit reaching a trench behind it
    // leaves the front alone.
    if (t > occuppiedTrench) OnOccuppiedNewTrench(t);
    const int bunch = unit->bunchId;
    // A negative id means the unit belongs to no bunch. The first unit of a bunch takes the place
    // in the trench, and those arriving later stop here.
    if (bunch < 0 || IsTrenchContainsBunch(bunch, t)) return;
    // A trench holds at most three bunches: a fourth is sent on.
    if (GetBunchCountInTrench(t) > 2) {
        if (sc) sc->OpenTrenchUserForBunch(t, bunch);
    } else {
        AddBunchToTrench(bunch, t);
    }
}

void StageItemBaseCtrl::OnEnemyUnitReachedTrench(SceneItemBaseCtrl* unit) {
    SceneController* sc = SC();
    if (!unit || (sc && sc->warEnded)) return;
    const int t = unit->currentTrenchIndex;
    // The enemy comes from the high end of the lane, so its front advances towards lower indices.
    if (t < occuppiedTrenchEnemy) OnOccuppiedNewTrenchEnemy(t);
    // Enough seated enemies open the trench for their side: with a threshold of 4 the fourth one
    // does it. The count comes from reported places, so a unit has to report itself in the trench
    // before this call to be included.
    if (!__Config::newWorldOrder && t >= 0 && t < int(enemyTrenchThresholdCounts.size()) &&
        GetUnitsCountEnemy(t) >= enemyTrenchThresholdCounts[size_t(t)] && sc)
        sc->OpenTrenchEnemy(t);
    const int bunch = unit->bunchId;
    if (bunch < 0 || IsTrenchContainsBunchEnemy(bunch, t)) return;
    if (GetBunchCountInTrenchEnemy(t) > 2) {
        if (sc) sc->OpenTrenchEnemyForBunch(t, bunch);
    } else if (AddBunchToTrenchEnemy(bunch, t) && sc) {
        // The decision is made once per seating, by the unit whose arrival added the bunch;
        // AddBunchToTrenchEnemy returns false for a bunch already there.
        sc->MakeDecisionForBunchEnemy(bunch, t);
    }
}

void StageItemBaseCtrl::OnOccuppiedNewTrench(int t) {
    // Stored before the units are told, so that they find the new front if they ask the stage.
    occuppiedTrench = t;
    ForEachLive(false, [](SceneItemBaseCtrl* u) { u->OnOccuppiedNewTrench(); });
}

void StageItemBaseCtrl::OnOccuppiedNewTrenchEnemy(int t) {
    occuppiedTrenchEnemy = t;
    SceneController* sc = SC();
    // The enemy front is kept in each mode, but the units hear of it only in a match.
    if (!sc || !sc->isOnMultiplayerMode) return;
    ForEachLive(true, [](SceneItemBaseCtrl* u) { u->OnOccuppiedNewTrenchEnemy(); });
    eng::Log::Info("occuppiedTrenchEnemy : " + std::to_string(t));
}

void StageItemBaseCtrl::OnUnitKilled(SceneItemBaseCtrl* unit) {
    if (!unit) return;
    const int t = unit->currentTrenchIndex;
    const int bunch = unit->bunchId;
    // The counts already left the unit out (it reported itself as not live).
    if (unit->isEnemy) {
        // The front can fall back only when the lost unit belonged to the front trench, so other
        // deaths need no update.
        if (t == occuppiedTrenchEnemy) UpdateOccuppiedTrenchEnemy();
        // The bunch gives up its place when its last live member falls. The count covers the bunch
        // along the whole lane, so members still walking keep the place.
        if (bunch >= 0 && unit->isInTrench && GetBunchEnemyCount(bunch) == 0) RemoveBunchFromTrenchEnemy(bunch, t);
        return;
    }
    // The button goes when nobody sits in the trench, even if others are walking with that trench
    // as their current one.
    if (unit->isInTrench && GetUnitsCount(t) == 0)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->HideTrenchActionButton(t);
    if (t == occuppiedTrench) UpdateOccuppiedTrench();
    if (bunch >= 0 && unit->isInTrench && GetBunchUnitsCount(bunch) == 0) RemoveBunchFromTrench(bunch, t);
}

// ---- counts ----
void StageItemBaseCtrl::_Count(const UnitPlace& place, int delta) {
    if (!place.live) return;
    SideCounts& side = _Side(place.isEnemy);
    const int n = laneTrenchCount();
    // The vectors start empty and take the lane's length at the first count.
    if (side.sitting.size() != size_t(n)) side.sitting.resize(size_t(n), 0);
    if (side.holding.size() != size_t(n)) side.holding.resize(size_t(n), 0);
    if (place.trench >= 0 && place.trench < n) {
        // holding covers units sitting or walking, sitting only those in the trench. A unit
        // walking with trench 2 raises holding[2] alone.
        side.holding[size_t(place.trench)] += delta;
        if (place.inTrench) side.sitting[size_t(place.trench)] += delta;
    } else if (place.trench >= n) {
        // An index at or past the trench count means beyond the last trench. A negative index is
        // in no trench counter, though the bunch below still counts the unit.
        side.outside += delta;
    }
    if (place.bunchId >= 0) side.bunch.Add(place.bunchId, delta);
}

int StageItemBaseCtrl::BunchCounts::Get(int bunchId) const {
    // The 64-bit difference cannot overflow, even for ids at opposite ends of the int range.
    const int64_t k = int64_t(bunchId) - _base;
    const int near = k >= 0 && k < int64_t(_dense.size()) ? _dense[size_t(k)] : 0;
    if (_far.empty()) return near;
    // An id lives in one of the two places.
    auto it = _far.find(bunchId);
    return near + (it == _far.end() ? 0 : it->second);
}

// Tells whether the id fits the dense window, and stretches or moves the window to make it fit.
// The window spans at most kSpan ids; an id too far off returns false and is kept in _far. A true
// result means the id has a slot at id - _base.
bool StageItemBaseCtrl::BunchCounts::_InWindow(int bunchId) {
    if (_dense.size() == _front) {
        // Nothing live in the window: it starts again at this id.
        _dense.clear();
        _front = 0;
        _base = bunchId;
    }
    const int64_t k = int64_t(bunchId) - _base;
    const int64_t size = int64_t(_dense.size());
    if (k >= 0 && k < size) return true;
    if (k >= size && k < kSpan) {
        _dense.resize(size_t(k) + 1, 0);
        return true;
    }
    // Growing to the left shifts the slots: with base 10 and 3 slots, id 7 gives k = -3, so 3
    // zeros go in front, the base becomes 7 and the size 6. _front moves along to keep pointing at
    // the same slot.
    if (k < 0 && size - k <= kSpan) {
        _dense.insert(_dense.begin(), size_t(-k), 0);
        _front += size_t(-k);
        _base = bunchId;
        return true;
    }
    return false;
}

void StageItemBaseCtrl::BunchCounts::Add(int bunchId, int delta) {
    // An id in _far stays there until its count is 0, even if the window could now take it, so
    // that it is not counted in two places. Testing _far first also leaves the window unmoved for
    // such ids.
    if ((!_far.empty() && _far.count(bunchId)) || !_InWindow(bunchId)) {
        int& c = _far[bunchId];
        c = std::max(0, c + delta);
        // Removing the empty entry lets the id return to the window the next time it is counted.
        if (c == 0) _far.erase(bunchId);
        return;
    }
    // Taken after _InWindow, which may have changed _base.
    const size_t k = size_t(int64_t(bunchId) - _base);
    _dense[k] = std::max(0, _dense[k] + delta);
    // An id before the first live slot becomes the new front. The loop below then steps over
    // leading zeros, so _front equals the size when the window is empty, which is the state
    // _InWindow tests for.
    if (k < _front && _dense[k] > 0) _front = k;
    while (_front < _dense.size() && _dense[_front] == 0) ++_front;
    // The emptied front goes once it is half the vector.
    if (_front * 2 > _dense.size()) {
        // With 5 slots and _front at 3, the first 3 go, the base rises by 3 and 2 remain. Fewer
        // slots are moved than dropped, which keeps the cost low over many calls.
        _dense.erase(_dense.begin(), _dense.begin() + std::ptrdiff_t(_front));
        _base += int(_front);
        _front = 0;
    }
}

void StageItemBaseCtrl::UpdateUnitPlace(eng::ObjectId unit, const UnitPlace& place) {
    UnitPlace& old = _unitPlaces[unit.Raw()];
    // The old place is taken out before it is overwritten. A unit going from trench 1 to 2 lowers
    // holding[1] and raises holding[2]; one reported as not live is taken out and not added back.
    _Count(old, -1);
    old = place;
    _Count(old, +1);
}

void StageItemBaseCtrl::ForgetUnit(eng::ObjectId unit) {
    auto it = _unitPlaces.find(unit.Raw());
    // A unit that is unknown or already forgotten changes nothing, so a second call does no harm.
    if (it == _unitPlaces.end()) return;
    _Count(it->second, -1);
    _unitPlaces.erase(it);
}

void StageItemBaseCtrl::ResetUnitPlaces() {
    // Places and counters are cleared together: a place left behind would later be subtracted from
    // counters that no longer include it.
    _unitPlaces.clear();
    _userCounts = SideCounts{};
    _enemyCounts = SideCounts{};
}

int StageItemBaseCtrl::GetUnitsCount(int t) const {
    const auto& s = _userCounts.sitting;
    // The size check also covers the time before the first count, when the vector is still empty.
    return t >= 0 && t < int(s.size()) ? s[size_t(t)] : 0;
}
int StageItemBaseCtrl::GetUnitsCountEnemy(int t) const {
    const auto& s = _enemyCounts.sitting;
    return t >= 0 && t < int(s.size()) ? s[size_t(t)] : 0;
}
int StageItemBaseCtrl::GetBunchUnitsCount(int bunchId) const {
    return _userCounts.bunch.Get(bunchId);
}
int StageItemBaseCtrl::GetBunchEnemyCount(int bunchId) const {
    return _enemyCounts.bunch.Get(bunchId);
}
// Reads the planned garrison from the mission record, not the units now alive; a missing record or
// entry gives 0.
int StageItemBaseCtrl::GetStationaryUnitsCount(int t) const {
    if (!_missionData || t < 0 || t >= int(_missionData->trenchUnitsDataList.size())) return 0;
    const auto& entry = _missionData->trenchUnitsDataList[size_t(t)];
    return entry ? entry->stationaryCount : 0;
}

// ---- front trenches ----
void StageItemBaseCtrl::UpdateOccuppiedTrench() {
    // Highest trench index held by a live player unit, sitting or walking.
    int front = -1;
    const auto& h = _userCounts.holding;
    // Units beyond the last trench put the front at the trench count, one past the highest index,
    // and the search below is then skipped.
    if (_userCounts.outside > 0) front = int(h.size());
    for (int t = int(h.size()) - 1; t >= 0 && front < 0; --t)
        if (h[size_t(t)] > 0) front = t;
    // Only the number is set. Unlike OnOccuppiedNewTrench, a front that falls back is not
    // announced to the units.
    occuppiedTrench = front;
}

void StageItemBaseCtrl::UpdateOccuppiedTrenchEnemy() {
    // Lowest trench index held by a live enemy unit; the trench count when none.
    const auto& h = _enemyCounts.holding;
    // Starting at the trench count covers both no enemies and enemies beyond the last trench. In a
    // lane of 5, counts of 0, 0, 3, 0, 1 give 2, and empty counts give 5.
    int front = laneTrenchCount();
    for (int t = 0; t < int(h.size()); ++t)
        if (h[size_t(t)] > 0) {
            front = t;
            break;
        }
    occuppiedTrenchEnemy = front;
}

// ---- trench state ----
bool StageItemBaseCtrl::IsTrenchUnlocked(int t) const { return Contains(_unlockedTrenches, t); }
bool StageItemBaseCtrl::IsTrenchOpen(int t) const { return IsTrenchUnlocked(t) || Contains(_temporaryUnlockedTrenches, t); }
void StageItemBaseCtrl::UnlockTrench(int t) {
    // Each trench is listed once, so repeated unlocking does not make the list grow.
    if (!IsTrenchUnlocked(t)) _unlockedTrenches.push_back(t);
}
// A temporary opening is kept in its own list, so IsTrenchOpen can stay true after locking until
// that opening runs out.
void StageItemBaseCtrl::LockTrench(int t) { std::erase(_unlockedTrenches, t); }
bool StageItemBaseCtrl::IsTrenchOpenEnemy(int t) const { return Contains(_temporaryUnlockedTrenchesEnemy, t); }

// The routine gets a pointer to the stage's own list. Each call starts a separate routine, so
// several trenches can be open at the same time.
void StageItemBaseCtrl::OpenTrench(int t) { StartRoutine(_OpenTrenchRoutine(&_temporaryUnlockedTrenches, t)); }
void StageItemBaseCtrl::OpenTrenchEnemy(int t) { StartRoutine(_OpenTrenchRoutine(&_temporaryUnlockedTrenchesEnemy, t)); }

eng::Routine StageItemBaseCtrl::_OpenTrenchRoutine(std::vector<int>* list, int t) {
    // A running opening is not extended. The routine dies with the stage.
    if (Contains(*list, t)) co_return;
    list->push_back(t);
    co_await eng::WaitForSeconds{1.0f};
    // An opening lasts 1 second from its first call: a second call after 0.6 seconds returns at
    // once, and the trench still closes at 1.0, not 1.6.
    std::erase(*list, t);
}

// Lets one bunch pass this trench and frees its place for another. A bunch that had no place there
// is fine too, since removing an absent id does nothing. The permission lasts until the containers
// are sized again.
void StageItemBaseCtrl::OpenTrenchForBunchUser(int t, int bunchId) {
    if (t < 0 || t >= int(openedTrenchBunchMapUser.size())) return;
    openedTrenchBunchMapUser[size_t(t)].push_back(bunchId);
    RemoveBunchFromTrench(bunchId, t);
}

void StageItemBaseCtrl::OpenTrenchForBunchEnemy(int t, int bunchId) {
    if (t < 0 || t >= int(openedTrenchBunchMapEnemy.size())) return;
    openedTrenchBunchMapEnemy[size_t(t)].push_back(bunchId);
    RemoveBunchFromTrenchEnemy(bunchId, t);
}

bool StageItemBaseCtrl::IsTrenchOpenForBunchUser(int t, int bunchId) const {
    if (t < 0) return false;
    // An unlocked trench lets each bunch through, whatever its own permission; the one-second
    // openings are not looked at here.
    if (IsTrenchUnlocked(t)) return true;
    return t < int(openedTrenchBunchMapUser.size()) && Contains(openedTrenchBunchMapUser[size_t(t)], bunchId);
}

bool StageItemBaseCtrl::IsTrenchOpenForBunchEnemy(int t, int bunchId) const {
    // The enemy side has no lasting unlock, so the bunch's own entry decides alone.
    return t >= 0 && t < int(openedTrenchBunchMapEnemy.size()) && Contains(openedTrenchBunchMapEnemy[size_t(t)], bunchId);
}

void StageItemBaseCtrl::SetFinishHoldTimeForTrench(int t) {
    if (t >= 0 && t < int(finishedHoldingTrenches.size())) finishedHoldingTrenches[size_t(t)] = true;
}

// ---- bunches ----
bool StageItemBaseCtrl::IsTrenchContainsBunch(int bunchId, int t) const {
    return t >= 0 && t < int(trenchSlotsUser.size()) && Contains(trenchSlotsUser[size_t(t)], bunchId);
}
bool StageItemBaseCtrl::IsTrenchContainsBunchEnemy(int bunchId, int t) const {
    return t >= 0 && t < int(trenchSlotsEnemy.size()) && Contains(trenchSlotsEnemy[size_t(t)], bunchId);
}
int StageItemBaseCtrl::GetBunchCountInTrench(int t) const {
    return t >= 0 && t < int(trenchSlotsUser.size()) ? int(trenchSlotsUser[size_t(t)].size()) : 0;
}
int StageItemBaseCtrl::GetBunchCountInTrenchEnemy(int t) const {
    return t >= 0 && t < int(trenchSlotsEnemy.size()) ? int(trenchSlotsEnemy[size_t(t)].size()) : 0;
}
const std::vector<int>* StageItemBaseCtrl::GetBunchIdsInTrench(int t) const {
    // The pointer leads into the stage's own storage: its contents change as bunches come and go,
    // and it is no longer valid once the containers are sized again. Outside the lane it is null.
    return t >= 0 && t < int(trenchSlotsUser.size()) ? &trenchSlotsUser[size_t(t)] : nullptr;
}
const std::vector<int>* StageItemBaseCtrl::GetBunchIdsInTrenchEnemy(int t) const {
    return t >= 0 && t < int(trenchSlotsEnemy.size()) ? &trenchSlotsEnemy[size_t(t)] : nullptr;
}
bool StageItemBaseCtrl::AddBunchToTrench(int bunchId, int t) {
    // False means the bunch is already there or the trench does not exist. The limit of three
    // bunches is not checked here but in OnUserUnitReachedTrench, so other callers must check it
    // themselves.
    if (t < 0 || t >= int(trenchSlotsUser.size()) || IsTrenchContainsBunch(bunchId, t)) return false;
    trenchSlotsUser[size_t(t)].push_back(bunchId);
    return true;
}
bool StageItemBaseCtrl::AddBunchToTrenchEnemy(int bunchId, int t) {
    if (t < 0 || t >= int(trenchSlotsEnemy.size()) || IsTrenchContainsBunchEnemy(bunchId, t)) return false;
    trenchSlotsEnemy[size_t(t)].push_back(bunchId);
    return true;
}
void StageItemBaseCtrl::RemoveBunchFromTrench(int bunchId, int t) {
    if (t < 0 || t >= int(trenchSlotsUser.size())) return;
    std::erase(trenchSlotsUser[size_t(t)], bunchId);
}
void StageItemBaseCtrl::RemoveBunchFromTrenchEnemy(int bunchId, int t) {
    if (t < 0 || t >= int(trenchSlotsEnemy.size())) return;
    std::erase(trenchSlotsEnemy[size_t(t)], bunchId);
}

// ---- local-network match ----
StageItemBaseCtrl::StageItemBaseCtrl() = default;
// Defined in this file, where the full type of the multiplayer helper is included, so that the
// owned helper can be destroyed.
StageItemBaseCtrl::~StageItemBaseCtrl() = default;

void StageItemBaseCtrl::InitMultiplayer(const std::string& room, const Data::UserData& user,
                                        const Data::UserData& opponent) {
    // The stage owns the helper; calling this again destroys the earlier one once the new one has
    // been built.
    MultiplayerHelper = std::make_unique<StageMultiplayerHelperCtrl>(room, user, opponent);
}
