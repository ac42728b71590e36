// StageItemBaseCtrl, stage events: old-rule waves, the timeout catastrophe,
// the truck's shake, rain and unit dialogues. Every routine is the stage's
// and stops with it; every draw is the battle's stream.
#include <algorithm>
#include <cmath>

#include "battle/units/BattleScenery.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }
float Now() { return eng::Time::time(); }

// m and d of the wave formulas.
void WaveTerms(const StageItemBaseCtrl& stage, float& m, float& d) {
    // Mission types other than the two handled below keep both terms at 0, which gives waves of 2
    // units 15 seconds apart.
    m = 0.0f;
    d = 0.0f;
    SceneController* sc = SC();
    if (!sc) return;
    if (sc->currentMissionType == Data::MissionType::STARTER) {
        m = float(sc->currentMission);
        if (const Data::MissionItemData* r = stage.missionData()) d = float(int(r->difficulty));
    } else if (sc->currentMissionType == Data::MissionType::ADVANCE_PARKING) {
        // Here currentMission holds a boss id, so the difficulty comes from the mission linked to
        // that boss, and m stays 0.
        const Data::MissionItemData* r =
            Items::instance ? Items::instance->GetLinkedMissionItemFromBossId(sc->currentMission) : nullptr;
        if (r) d = float(int(r->difficulty));
    }
}

const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }

glm::vec3 LaneEnd(const StageItemBaseCtrl& stage) {
    WaypointsHelperCtrl* wp = stage.WaypointsHelper.Get();
    // Without a waypoints helper or an end point the lane end reads as the origin.
    return wp && wp->EndPoint ? wp->EndPoint->position() : glm::vec3(0.0f);
}
} // namespace

int StageItemBaseCtrl::GetUnitsCountPerWave() const {
    float m, d;
    WaveTerms(*this, m, d);
    // Mission 20 with difficulty 1 gives 20 / 18 + 2 = 3.11, rounded up to 4, plus 1 = 5 picks.
    // Mission 18 lands exactly on 3 before the difficulty is added.
    return int(d) + int(std::ceil(m / 18.0f + 2.0f));
}

float StageItemBaseCtrl::GetWaveRepeatationTime() const {
    float m, d;
    WaveTerms(*this, m, d);
    // Higher missions and difficulties shorten the pause: mission 24 with difficulty 1 waits 15 -
    // 2 - 1 = 12 seconds.
    return 15.0f - m / 12.0f - d;
}

// ---- unit pick ----
int StageItemBaseCtrl::_GetUsableAttackUnitId() {
    SceneController* sc = SC();
    if (!sc || !Items::instance) return -1;
    const int rank = LocalStore::instance ? LocalStore::instance->storeData.currentRank : 0;
    std::vector<int> weighted;
    for (int id : Items::instance->GetNPCList()) {
        const Data::SceneItemData* item = Item(id);
        if (!item || item->npcUnlockRank > rank) continue;
        // An item's chance becomes a number of list entries: 0.25 gives 25 copies, and below 0.01
        // it gives none. A negative value is held at 0 before the cast to size_t, which would
        // otherwise turn it into a huge count.
        const int copies = int(std::floor(item->probablility * 100.0f));
        weighted.insert(weighted.end(), size_t(std::max(0, copies)), id);
    }
    const int n = int(weighted.size());
    if (n == 0) return -1;
    // The time is read once, so an id refused in this pick gets the same answer if it is drawn
    // again.
    const float now = Now();
    auto qualifies = [&](int id) {
        const Data::SceneItemData* item = Item(id);
        float t0 = 0.0f;
        auto it = _npcItemLastUsedTimes.find(id);
        // A stored 0 counts as not used yet. An ordinary item without an entry keeps t0 at 0, so
        // its prepare time runs from the start of the game clock.
        if (it != _npcItemLastUsedTimes.end() && it->second != 0.0f) {
            t0 = it->second;
        } else if (_IsSpecialItem(id)) {
            // A special item's first use waits half its prepare time.
            t0 = now - item->npcPrepareTime * 0.5f;
            // Storing the made-up time keeps the wait from starting over at the next pick. With a
            // prepare time of 20 first looked at at second 100, t0 is 90 and the item qualifies
            // from second 110.
            _npcItemLastUsedTimes[id] = t0;
        }
        if (now - t0 < item->npcPrepareTime) return false;
        if (id == 66 && sc->isGasAttackUser) return false;
        // A limit below 1 means no limit on how many of this item may be on the field.
        if (item->npcItemLimit >= 1 && sc->GetEnemyUnitCount(id) >= item->npcItemLimit) return false;
        return true;
    };
    // Draws from [0, n - 1): the last entry is never drawn. The draw repeats
    // until an entry qualifies; when none of the drawable ones can, -1.
    const int drawable = std::max(1, n - 1);
    // Marks which drawable entries are already counted as refused, so drawing the same id twice
    // does not raise refusedCount twice and end the loop early.
    std::vector<bool> refused(size_t(n), false);
    int refusedCount = 0;
    while (refusedCount < drawable) {
        const int i = sc->battleRandom.Range(0, n - 1);
        const int id = weighted[size_t(i)];
        if (qualifies(id)) {
            // The prepare time restarts at the pick, whether or not the caller goes on to drop the
            // unit.
            _npcItemLastUsedTimes[id] = now;
            return id;
        }
        // Every copy of a refused id is refused for this pick.
        for (int k = 0; k < drawable; ++k)
            if (weighted[size_t(k)] == id && !refused[size_t(k)]) {
                refused[size_t(k)] = true;
                ++refusedCount;
            }
    }
    return -1;
}

// ---- special-item aim ----
glm::vec3 StageItemBaseCtrl::_GetSpecialItemDropPosition(int forUnit) {
    SceneController* sc = SC();
    SceneItemPooler* pool = sc ? sc->userUnitsPooler.Get() : nullptr;
    // A zero vector stands for no target; _UnitWavesRoutine compares against it before dropping.
    if (!pool) return glm::vec3(0.0f);
    const Data::SceneItemData* aimed = Item(forUnit);
    // One sorted sweep: the weighted units by x with prefix sums, so each
    // candidate's weight (units within 1 of it) is two binary searches.
    struct Weighted {
        float x;
        float w;
    };
    std::vector<Weighted> byX;
    std::vector<SceneItemBaseCtrl*> scan; // pool order, last slot first
    for (int i = int(pool->pooledItems.size()) - 1; i >= 0; --i) {
        SceneItemBaseCtrl* u = pool->pooledItems[size_t(i)].Get();
        if (!u || !u->IsLive()) continue;
        scan.push_back(u);
        // Vehicles and drag-and-drop units add no weight, but they stay in scan, so their
        // positions can still be chosen as the centre of a group.
        if (u->itemData && !u->itemData->dragAndDrop && !u->itemData->isVehicle)
            byX.push_back({u->GetPositionX(), float(u->hitPoints)});
    }
    std::stable_sort(byX.begin(), byX.end(), [](const Weighted& a, const Weighted& b) { return a.x < b.x; });
    // prefix[i] is the sum of the first i weights, with a leading 0. Hit points 10, 20 and 30 at x
    // 1, 2 and 5 give 0, 10, 30, 60; around x 2 the range covers the first two, so the weight is
    // 30 - 0 = 30.
    std::vector<float> prefix(byX.size() + 1, 0.0f);
    for (size_t i = 0; i < byX.size(); ++i) prefix[i + 1] = prefix[i] + byX[i].w;
    // Minus infinity means no lower limit; it is raised only for an item whose range is tied to
    // the front unit and when such a unit exists.
    float minX = -INFINITY;
    if (aimed && aimed->dragRangeFromFrontUnit) {
        const Data::SceneItemData* grenade = Item(195);
        SceneItemBaseCtrl* front = sc->GetFrontUnitEnemy();
        if (front) minX = front->GetPositionX() - (grenade ? grenade->radius : 0.0f);
    }
    auto weightAt = [&](float x) {
        if (x < minX) return 0.0f;
        // lower_bound on x - 1 and upper_bound on x + 1 make both edges inclusive, so a unit
        // exactly 1 away counts. Both searches rely on byX being sorted by x.
        auto lo = std::lower_bound(byX.begin(), byX.end(), x - 1.0f, [](const Weighted& a, float v) { return a.x < v; });
        auto hi = std::upper_bound(byX.begin(), byX.end(), x + 1.0f, [](float v, const Weighted& a) { return v < a.x; });
        return prefix[size_t(hi - byX.begin())] - prefix[size_t(lo - byX.begin())];
    };
    glm::vec3 best(0.0f);
    float bestWeight = 0.0f;
    for (SceneItemBaseCtrl* u : scan) {
        const float w = weightAt(u->GetPositionX());
        // The strict comparison keeps the first of equal candidates, which is the one in the
        // higher pool slot, and leaves best at zero when no candidate has weight.
        if (w > bestWeight) {
            bestWeight = w;
            best = u->GetPosition();
        }
    }
    float x = best.x;
    // These two items are aimed ahead of the chosen unit, towards the lane's end.
    if (forUnit == 250) x += 4.0f;
    else if (forUnit == 66) x += 2.5f;
    const float endX = LaneEnd(*this).x;
    // The aim stays 0.2 short of the lane's end: with the end at x 30, item 250 aimed at a unit at
    // x 28 would land at 32 and is moved back to 29.8.
    if (x >= endX) x = endX - 0.2f;
    return glm::vec3(x, best.y, best.z);
}

// Gives the weight of one position by a plain scan, with the same unit filter, front limit and
// inclusive distance of 1 as weightAt in _GetSpecialItemDropPosition. A change to one rule belongs
// in both. The units weighed are the player's.
float StageItemBaseCtrl::_GetEnemyWeightageAtPosition(float positionX, int forUnit) {
    SceneController* sc = SC();
    SceneItemPooler* pool = sc ? sc->userUnitsPooler.Get() : nullptr;
    if (!pool) return 0.0f;
    const Data::SceneItemData* aimed = Item(forUnit);
    if (aimed && aimed->dragRangeFromFrontUnit) {
        const Data::SceneItemData* grenade = Item(195);
        if (SceneItemBaseCtrl* front = sc->GetFrontUnitEnemy();
            front && positionX < front->GetPositionX() - (grenade ? grenade->radius : 0.0f))
            return 0.0f;
    }
    float w = 0.0f;
    for (int i = int(pool->pooledItems.size()) - 1; i >= 0; --i) {
        SceneItemBaseCtrl* u = pool->pooledItems[size_t(i)].Get();
        if (!u || !u->IsLive() || !u->itemData || u->itemData->dragAndDrop || u->itemData->isVehicle) continue;
        if (std::abs(u->GetPositionX() - positionX) <= 1.0f) w += float(u->hitPoints);
    }
    return w;
}

// ---- waves ----
void StageItemBaseCtrl::StartUnitWaves() {
    // Stopping the earlier routine first keeps a second call from running two wave loops side by
    // side. The wave count is not reset here.
    StopRoutine(_unitWavesCoroutine);
    _unitWavesCoroutine = StartRoutine(_UnitWavesRoutine());
}

eng::Routine StageItemBaseCtrl::_UnitWavesRoutine() {
    // A boss gets a head start of 2 seconds before the first wave.
    if (bossId != -1) co_await eng::WaitForSeconds{2.0f};
    for (;;) {
        SceneController* sc = SC();
        // Checked again for each wave, because the mission may have ended or the controller may
        // have gone during the waits.
        if (!sc || !sc->missionStarted || !_missionData) co_return;
        // A maximum of -1 means waves without end. The count rises after a wave's pause, so a
        // maximum of 3 lets waves run at counts 0, 1 and 2 and stops at 3.
        if (_missionData->maximumWavesCount != -1 && _unitWaveCount >= _missionData->maximumWavesCount) co_return;
        const int count = GetUnitsCountPerWave();
        for (int pick = 0; pick < count; ++pick) {
            const int id = _GetUsableAttackUnitId();
            // A pick without a usable unit is lost, not retried, and takes no time, so a wave can
            // be smaller than its count.
            if (id == -1) continue;
            // The controller is fetched again since the routine may have slept since the last
            // look.
            if ((sc = SC())) {
                if (_IsSpecialItem(id)) {
                    const glm::vec3 at = _GetSpecialItemDropPosition(id);
                    if (at != glm::vec3(0.0f)) sc->DropEnemy(id, at);
                } else {
                    sc->DropEnemy(id);
                }
            }
            co_await eng::WaitForSeconds{0.25f};
        }
        // The pause begins after the last drop: 5 drops at 0.25 seconds plus a pause of 12 put
        // wave starts 13.25 seconds apart.
        co_await eng::WaitForSeconds{GetWaveRepeatationTime()};
        ++_unitWaveCount;
    }
}

// ---- timeout ----
void StageItemBaseCtrl::OnTimeout() {
    SceneController* sc = SC();
    // The timer can still fire after the battle is decided; then nothing more is dropped.
    if (sc && sc->warEnded) return;
    StartTimeoutCatastrophe();
}

void StageItemBaseCtrl::StartTimeoutCatastrophe() {
    isTimedout = true;
    StopRoutine(_TimeoutCatastropheCoroutine);
    _TimeoutCatastropheCoroutine = StartRoutine(_TimeoutCatastropheRoutine());
}

eng::Routine StageItemBaseCtrl::_TimeoutCatastropheRoutine() {
    // At most 5 times 10 units come. A full round lasts 10 * 0.15 + 4 = 5.5 seconds, and the
    // mission's maximum wave count does not apply here.
    for (int round = 0; round < 5; ++round) {
        for (int pick = 0; pick < 10; ++pick) {
            const int id = _GetUsableAttackUnitId();
            // Special items are left out, and a skipped pick does not wait.
            if (id == -1 || _IsSpecialItem(id)) continue;
            if (SceneController* sc = SC()) sc->DropEnemy(id);
            co_await eng::WaitForSeconds{0.15f};
        }
        co_await eng::WaitForSeconds{4.0f};
    }
}

// ---- truck, rain, placeholders of the template flow ----
void StageItemBaseCtrl::ShakeTruck() {
    SceneItemBaseCtrl* t = truck.Get();
    SceneItemRenderHelperCtrl* r = t ? t->RenderHelper.Get() : nullptr;
    if (!r) return;
    const Data::State s = r->GetCurrentState();
    // The shake ends by setting IDLE, which would cut off a truck that is walking or bring back
    // one that is destroyed.
    if (s == Data::State::DESTROYED || s == Data::State::WALK) return;
    StartRoutine(_ShakeTruckRoutine());
}

eng::Routine StageItemBaseCtrl::_ShakeTruckRoutine() {
    if (SceneItemRenderHelperCtrl* r = truck ? truck->RenderHelper.Get() : nullptr) r->SetState(Data::State::SHAKE);
    co_await eng::WaitForSeconds{1.0f};
    // The truck is looked up again after the second, as it may have been removed or destroyed
    // meanwhile; the destroyed state must stay.
    if (SceneItemRenderHelperCtrl* r = truck ? truck->RenderHelper.Get() : nullptr)
        if (r->GetCurrentState() != Data::State::DESTROYED) r->SetState(Data::State::IDLE);
}

// The item is parented to the controller's current stage, under its Art node when there is one. An
// unknown name or a missing stage returns null, so callers check the result.
eng::GameObject* StageItemBaseCtrl::CreateDynamicItem(const std::string& itemName) {
    SceneController* sc = SC();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!sc || !stage) return nullptr;
    const std::string path = sc->GetDynamicsItemPrefabByName(itemName);
    if (path.empty()) return nullptr;
    eng::Transform* parent = stage->Art ? stage->Art->transform() : stage->transform();
    return Utils::CreateInstance(path, parent, true);
}

void StageItemBaseCtrl::StartRain() {
    eng::GameObject* rain = CreateDynamicItem("RainItem");
    if (!rain) return;
    rain->transform()->localPosition = glm::vec3(0.0f);
    // Started, it follows the camera's pans (else it stays over x 0).
    if (RainItemCtrl* r = rain->GetComponent<RainItemCtrl>()) {
        r->Init();
        r->OnPan();
    }
}

void StageItemBaseCtrl::InstantiateTruck() { StartRoutine(_WaitRoutine(bossId == -1 ? 2.5f : 0.0f)); }
void StageItemBaseCtrl::CreateStationaryEnemyItems() { StartRoutine(_WaitRoutine(1.0f)); }
eng::Routine StageItemBaseCtrl::_WaitRoutine(float seconds) { co_await eng::WaitForSeconds{seconds}; }

// ---- dialogues ----
void StageItemBaseCtrl::StartUnitDialogues() {
    StopRoutine(_unitDialoguesCoroutine);
    _unitDialoguesCoroutine = StartRoutine(_UnitDialoguesRoutine());
}

// Walks one pool from its last slot, counting empty and dead slots too, and takes the first
// fitting unit once the count has reached r. If none comes that late, the last fitting unit passed
// is used. With r 4 and fitting units at counts 2 and 5 the second is chosen; with units at 2 and
// 3, the one at 3.
void StageItemBaseCtrl::_ShowDialogueOfSide(bool enemy, int r, int& slotCount) {
    SceneController* sc = SC();
    SceneItemPooler* pool = sc ? (enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get()) : nullptr;
    if (!pool) return;
    SceneItemBaseCtrl* chosen = nullptr;
    for (int i = int(pool->pooledItems.size()) - 1; i >= 0; --i) {
        ++slotCount;
        SceneItemBaseCtrl* u = pool->pooledItems[size_t(i)].Get();
        if (!u || !u->IsLive() || !u->itemData) continue;
        const Data::SceneItemData& d = *u->itemData;
        if (!d.runAndHit || d.isVehicle || d.dragAndDrop) continue;
        chosen = u;
        if (slotCount >= r) break;
    }
    if (chosen) OnUnitDialogue.Raise(chosen);
}

eng::Routine StageItemBaseCtrl::_UnitDialoguesRoutine() {
    SceneController* sc = SC();
    if (!sc) co_return;
    // The first line is spoken 8 to 15 seconds after the start.
    co_await eng::WaitForSeconds{sc->battleRandom.Range(8.0f, 15.0f)};
    for (;;) {
        if (!(sc = SC()) || !sc->missionStarted) co_return;
        // The upper bound is exclusive, so r runs from 0 to 14.
        const int r = sc->battleRandom.Range(0, 15);
        int slots = 0;
        _ShowDialogueOfSide(false, r, slots);
        co_await eng::WaitForSeconds{sc->battleRandom.Range(5.0f, 8.0f)};
        if (!(sc = SC()) || !sc->missionStarted) co_return;
        // slots carries on from the player's scan. With r 10 and a player pool of 8 slots the
        // enemy scan starts at 9, so its second slot is the first that can end it. If the player's
        // scan already reached r, the first fitting enemy speaks.
        _ShowDialogueOfSide(true, r, slots);
        co_await eng::WaitForSeconds{sc->battleRandom.Range(30.0f, 40.0f)};
    }
}
