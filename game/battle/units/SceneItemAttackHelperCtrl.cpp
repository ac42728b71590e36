// SceneItemAttackHelperCtrl: timers, target scans, splash, mines, gas.
// The timed runs of special items are in SceneItemAttackRuns.cpp.
#include "battle/units/SceneItemAttackHelperCtrl.h"

#include <cmath>

#include "battle/play/CameraController.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }
float Now() { return eng::Time::time(); }
using Order = LaneIndex::Order;

// The common filter of every unit scan.
bool Targetable(const SceneItemBaseCtrl* t) {
    // This tests the configured healthPoints, not the hitPoints left, so items set up with no
    // health are never targets.
    return t && t->gameObject()->activeSelf() && !t->waitingToUnload && t->initialShieldEnded && t->itemData &&
           t->itemData->healthPoints != 0 && t->itemData->isAttackableByUnits;
}
} // namespace

void SceneItemAttackHelperCtrl::Init(SceneItemBaseCtrl* parent) {
    // Must come before _parent changes: StopRuns uses the old parent to clear its detached mark
    // and to end a running gas cloud.
    StopRuns();
    _parent = parent;
    _gasAttackStarted = false;
    _gasAttackStartTime = 0.0f;
    _attackCycle = 0;
    _lastHitTime = 0.0f;
    _radius = 0.0f;
    _attackRange = parent ? parent->attackRange : 1.0f;
    // A tenth of the unit's randomParameter is added to the reload time: a hitSpeed of 1.5 with a
    // parameter of 2 reloads in 1.7 seconds. Units of one kind with different parameters therefore
    // drift out of step.
    _hitSpeed = (parent && parent->itemData ? parent->itemData->hitSpeed : 0.0f) +
                (parent ? parent->randomParameter : 0.0f) * 0.1f;
    onReload = onCooldown = onAttack = false;
    reloadTimer = cooldownTimer = attackTimer = 0.0f;
    canAttack = true;
    _airAttackWaitTimeFinished = false;
    _isAttackStartedForUserArtillery = false;
    _isAttackStartedForFighterJet = false;
    _isAttackStartedForBomber = false;
    _runDone = false;
    _airRoutineStarted = false;
}

void SceneItemAttackHelperCtrl::StopRuns() {
    StopRoutine(_grenadeRoutine);
    StopRoutine(_airRoutine);
    StopRoutine(_artilleryRoutine);
    StopRoutine(_jetRoutine);
    StopRoutine(_bomberRoutine);
    _grenadeRoutine = _airRoutine = _artilleryRoutine = _jetRoutine = _bomberRoutine = {};
    _airUnloadTimer.Cancel();
    _isAttackStartedForUserArtillery = _isAttackStartedForFighterJet = _isAttackStartedForBomber = false;
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    // The runs are over, so the radius scan can go back to finding this unit by its logical x.
    if (p && sc) sc->laneIndex.SetDetached(p, false);
    // A cloud unloaded or reused mid-release still ends its gas, once.
    if (_gasAttackStarted) {
        _gasAttackStarted = false;
        if (p && sc) sc->OnGasAttackEnded(p->isEnemy);
    }
}

void SceneItemAttackHelperCtrl::Update() { Step(eng::Time::deltaTime()); }

void SceneItemAttackHelperCtrl::Step(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    if (!p || !p->itemData || !sc || !p->finishedEntry || sc->isPaused || !sc->missionStarted || p->isDestroyed) return;
    const Data::SceneItemData& d = *p->itemData;
    // A unit without hit points stops acting, unless its data gives it airHitPoints of 1 or more.
    if (p->hitPoints <= 0 && d.airHitPoints < 1) return;
    if (d.isTriggerItem) {
        _MineCheck();
        // The mine check may have set the mine off and unloaded it, in which case nothing more may
        // run on it this frame.
        if (!p->gameObject()->activeSelf()) return;
    }
    // These items have their own step and skip the shared timers and target scan of
    // UpdateAttackForUnit.
    switch (d.itemId) {
    case 141: _FighterJetStep(); return;
    case 411: _BomberStep(); return;
    case 195: _GrenadeStep(); return;
    case 76: _ArtilleryStep(dt); return;
    case 66: _GasStep(dt); return;
    // The time bomb's blasts are its special helper's; as a zero-range
    // splash shooter it would hit whatever stands on its x every frame.
    case 349: return;
    default: break;
    }
    // A trigger item (a mine) never strikes, even when placed by drag and drop.
    if (d.dragAndDrop && !d.isTriggerItem) {
        _AirStrikeStep(dt);
        return;
    }
    UpdateAttackForUnit(dt);
}

// Works out canAttack from three timers. Reload and cooldown block firing, while the attack window
// only decides when a cooldown begins. With a reload of 0.2, a hitTime of 1 and a cooldownTime of
// 3, the unit fires about every 0.2 seconds for a second and then pauses for 3. _parent and its
// itemData must be set.
void SceneItemAttackHelperCtrl::RunTimers(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    const Data::SceneItemData& d = *p->itemData;
    canAttack = true;
    if (onReload) {
        reloadTimer += dt;
        if (reloadTimer >= _hitSpeed) onReload = false;
        else canAttack = false;
    }
    if (onCooldown) {
        cooldownTimer += dt;
        if (cooldownTimer >= d.cooldownTime) onCooldown = false;
        // This also blocks the frame in which the cooldown ends, so the next shot comes one frame
        // later at the earliest.
        canAttack = false;
    }
    if (onAttack) {
        attackTimer += dt;
        if (attackTimer >= d.hitTime) {
            onAttack = false;
            if (d.cooldownTime > 0.0f) {
                onCooldown = true;
                cooldownTimer = 0.0f;
            }
        }
    }
    // The timers of item 348 still run, but it never gets past the canAttack test in
    // UpdateAttackForUnit.
    if (d.itemId == 348) canAttack = false;
}

void SceneItemAttackHelperCtrl::_RestartReload() {
    reloadTimer = 0.0f;
    onReload = true;
    // The attack window starts with the first shot of a burst. Later shots must not restart it, or
    // a unit that reloads faster than hitTime would never reach its cooldown.
    if (!onAttack) {
        attackTimer = 0.0f;
        onAttack = true;
    }
}

// Advances the timers, then looks for targets on the other side. Units with a splash radius strike
// everything in range together; the others choose a single target. Both ways end in Attack, which
// stops the walk and restarts the reload, while a unit that cannot fire or finds nobody may walk
// on.
void SceneItemAttackHelperCtrl::UpdateAttackForUnit(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    SceneItemWalkHelperCtrl* walk = p->WalkHelper.Get();
    RunTimers(dt);
    if (!canAttack) {
        if (d.isWalkable) {
            if (walk) walk->StartWalk();
        } else if (onCooldown) {
            if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::IDLE);
        }
        return;
    }
    // A walking unit that cannot hit on the run holds its fire until it has reached its guard
    // position.
    if (d.isWalkable && !d.runAndHit && !p->guardPositionReached) return;

    const bool enemyTargets = !p->isEnemy;
    const float x = p->currentPositionX;
    const int id = d.itemId;
    // Enemy units face lower x and the others higher x. An enemy at x 10 with range 3 reaches
    // targets from 7 to 10; one at its own x counts as ahead. The lo and hi windows below cover
    // the same stretch.
    auto ahead = [&](const SceneItemBaseCtrl* t, float range) {
        const float dx = t->currentPositionX - x;
        if (p->isEnemy ? dx > 0.0f : dx < 0.0f) return false;
        return std::fabs(dx) <= range;
    };
    auto baseFilter = [&](const SceneItemBaseCtrl* t) {
        if (!Targetable(t)) return false;
        if (d.isAttackBuilding && t->itemData->isVehicle) return false;
        if (d.attackTrenchOnly && !t->isInTrench) return false;
        return true;
    };

    if (d.splashAttackRadius > 0.0f) {
        // With newWorldOrder on, standing in a trench replaces the unit's own range by 9, except
        // for item 58.
        const float range = (__Config::newWorldOrder && p->isInTrench && id != 58) ? 9.0f : p->attackRange;
        const bool skipVehicles = id == 58 || id == 73 || id == 252 || id == 263;
        std::vector<SceneItemBaseCtrl*> targets;
        const float lo = p->isEnemy ? x - range : x, hi = p->isEnemy ? x : x + range;
        sc->laneIndex.ForEachInWindow(enemyTargets, lo, hi, Order::LastToFirst, [&](SceneItemBaseCtrl* t) {
            // Units still making their entry are spared here, though the single-target scan below
            // accepts them.
            if (!baseFilter(t) || !t->finishedEntry) return true;
            if (skipVehicles && t->itemData->isVehicle) return true;
            if (ahead(t, range)) targets.push_back(t);
            return true;
        });
        if (targets.empty()) {
            if (!p->isInTrench && walk) walk->StartWalk();
            return;
        }
        // Such a unit strikes only from inside a trench; outside one it holds its fire even with
        // targets in range.
        if (d.inTrenchAttack && !p->isInTrench) return;
        Attack(targets, true, true);
        return;
    }

    // Here the trench range of 9 applies whatever newWorldOrder says.
    const float range = p->isInTrench ? 9.0f : _attackRange;
    const bool farVehicles = id == 58 || id == 252;
    const float now = Now();
    // Three picks are kept in one pass, in order of preference: the target with the lowest
    // affinity value, the first one not aimed at for over a second, and the one left alone
    // longest.
    SceneItemBaseCtrl *affinity = nullptr, *fresh = nullptr, *leastRecent = nullptr;
    int affinityValue = 100;
    float leastAge = 0.0f;
    const float lo = p->isEnemy ? x - range : x, hi = p->isEnemy ? x : x + range;
    sc->laneIndex.ForEachInWindow(enemyTargets, lo, hi, Order::LastToFirst, [&](SceneItemBaseCtrl* t) {
        if (!baseFilter(t) || !ahead(t, range)) return true;
        if (farVehicles && t->itemData->isVehicle && std::fabs(t->currentPositionX - x) > 4.0f) return true;
        if (const int* a = d.attackAffinity.Find(t->itemData->itemId)) {
            // Only values below 100 can win, and on equal values the unit met first stays: 20, 5,
            // 5 picks the second. Units with an affinity entry never compete for the other two
            // picks.
            if (*a < affinityValue) {
                affinityValue = *a;
                affinity = t;
            }
            return true;
        }
        const float age = now - t->lastAimedTime;
        if (!fresh && age > 1.0f) fresh = t;
        // A unit aimed at in this same frame has age 0 and cannot be picked here.
        if (age > 0.0f && age > leastAge) {
            leastAge = age;
            leastRecent = t;
        }
        return true;
    });
    SceneItemBaseCtrl* target = affinity ? affinity : fresh ? fresh : leastRecent;
    // The mark spreads fire over the targets. With two units in range, one shooter takes the
    // first, the next takes the second, and a third half a second later finds neither fresh and
    // takes the one marked earlier. Affinity and fallback picks leave the time alone.
    if (!affinity && fresh) fresh->lastAimedTime = now;
    if (!target) {
        if (d.isWalkable && d.runAndHit && !p->isInTrench && walk) walk->StartWalk();
        return;
    }
    if (d.inTrenchAttack && !p->isInTrench) return;
    Attack({target}, false, true);
}

// Carries out one strike on a list already chosen: a projectile if the item has one, otherwise
// direct hits. With `splash` set, splashAttackRadius must be above 0 because it is a divisor; the
// splash branch of UpdateAttackForUnit has checked that.
void SceneItemAttackHelperCtrl::Attack(const std::vector<SceneItemBaseCtrl*>& targets, bool splash, bool withEffects) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    if (!p || !sc || targets.empty()) return;
    const Data::SceneItemData& d = *p->itemData;
    if (SceneItemWalkHelperCtrl* w = p->WalkHelper.Get()) w->StopWalk();
    SceneItemRenderHelperCtrl* r = p->RenderHelper.Get();
    if (r) r->SetState(Data::State::ATTACK);
    if (d.isProjectile) {
        glm::vec3 aim;
        // A trench-only projectile aims at the first target standing in a trench, failing that at
        // the lane's first trench, and failing that at the first target.
        if (d.attackTrenchOnly) {
            const SceneItemBaseCtrl* inTrench = nullptr;
            for (SceneItemBaseCtrl* t : targets)
                if (t->isInTrench) {
                    inTrench = t;
                    break;
                }
            if (inTrench) aim = inTrench->GetPosition();
            else {
                StageItemBaseCtrl* st = sc->stage.Get();
                WaypointsHelperCtrl* lane = st ? st->WaypointsHelper.Get() : nullptr;
                aim = lane && lane->trenchCount() > 0 ? lane->TrenchPosition(0) : targets.front()->GetPosition();
            }
        } else {
            aim = targets.front()->GetActualPosition();
        }
        sc->DropProjectile(d.linkedProjectile, p, aim);
    } else {
        // Targets may die (and leave the index) while hits land; the list is ours.
        const std::vector<eng::Handle<SceneItemBaseCtrl>> held(targets.begin(), targets.end());
        for (const auto& h : held) {
            SceneItemBaseCtrl* t = h.Get();
            if (!t) continue;
            if (splash) {
                // Damage falls off in a straight line with x distance and scales with the
                // shooter's current hitPoints: radius 4, distance 1 and 40 hitPoints give 0.75 *
                // 40 = 30.
                const float k = std::clamp(1.0f - std::fabs(t->currentPositionX - p->currentPositionX) / d.splashAttackRadius,
                                           0.0f, 1.0f);
                t->OnReceiveHit(k * float(p->hitPoints));
            } else {
                t->OnReceiveHit(p);
            }
        }
        if (withEffects) {
            float angle = p->isEnemy ? 180.0f : 0.0f;
            // The handle is looked up again because the hit just dealt may have removed the
            // target.
            if (d.isAttackBuilding && targets.size() == 1 && held.front().Get()) {
                SceneItemBaseCtrl* t = held.front().Get();
                glm::vec3 from = r ? r->GetGunPointPosition() : p->GetPosition();
                SceneItemRenderHelperCtrl* tr = t->RenderHelper.Get();
                glm::vec3 to = tr && tr->RenderContainer ? tr->RenderContainer->position() : t->GetPosition();
                angle = glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
                if (r && r->prefabInstance) r->prefabInstance->SetGunTarget(to);
            }
            p->PlayAttackEffects(angle);
        }
    }
    // Reached by projectiles as well as direct hits, so both obey the same reload.
    _RestartReload();
}

// ---- radius scan and splash ----
void SceneItemAttackHelperCtrl::DoSplashAttackOnPoint(const glm::vec3& point, float radius) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    // A radius of 0 would divide by it: nothing is hit.
    if (!p || !sc || !p->itemData || !(radius > 0.0f)) return;
    const bool nwo = __Config::newWorldOrder;
    // Under newWorldOrder a drag-and-drop item strikes with its airHitPoints; otherwise the
    // strength is the hitPoints left.
    const float h = (p->itemData->dragAndDrop && nwo) ? float(p->itemData->airHitPoints) : float(p->hitPoints);
    // Victims are gathered before any hit lands. A hit can remove other units, and their handles
    // then come back null and are skipped.
    std::vector<eng::Handle<SceneItemBaseCtrl>> hits;
    auto collect = [&](SceneItemBaseCtrl* t) {
        if (!t->gameObject()->activeSelf() || t->waitingToUnload || !t->itemData || t->itemData->healthPoints == 0)
            return true;
        if (std::fabs(t->transform()->position().x - point.x) > radius) return true;
        if (t->initialShieldEnded) hits.emplace_back(t);
        return true;
    };
    // Both sides are scanned, so the blast also hurts the shooter's own units. The non-enemy side
    // is hit first, from the first slot up, then the enemy side from the last slot down.
    sc->laneIndex.ForEachNearTransform(false, point.x - radius, point.x + radius, Order::FirstToLast, collect);
    sc->laneIndex.ForEachNearTransform(true, point.x - radius, point.x + radius, Order::LastToFirst, collect);
    for (const auto& hdl : hits) {
        SceneItemBaseCtrl* t = hdl.Get();
        if (!t) continue;
        // The scan admits units by x alone, but newWorldOrder measures the full distance. With
        // radius 2, a unit at distance 1 takes half the strength, while one straight above at
        // height 3 gets a hit of 0.
        const float dist = nwo ? glm::length(t->GetActualPosition() - point) : std::fabs(point.x - t->currentPositionX);
        t->OnReceiveHit(std::clamp(1.0f - dist / radius, 0.0f, 1.0f) * h);
    }
}

// Called by ProjectileCtrl when its shell lands. The radius is read from the shooter's data at
// that moment, not at launch, and without data the landing does nothing.
void SceneItemAttackHelperCtrl::OnArrivedProjectile(const glm::vec3& point) {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p || !p->itemData) return;
    p->PlayAttackEffects(0.0f, point);
    DoSplashAttackOnPoint(point, p->itemData->isAirUnit ? p->itemData->airSplashAttackRadius : p->itemData->splashAttackRadius);
    if (CameraController* cam = CameraController::instance.Get()) cam->ShakeCamera();
}

void SceneItemAttackHelperCtrl::ExplosionAtPosition(const glm::vec3& point) {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p || !p->itemData) return;
    // No point is passed, unlike for a landed projectile, which shows its effects at the point of
    // impact.
    p->PlayAttackEffects(0.0f);
    DoSplashAttackOnPoint(point, p->itemData->splashAttackRadius);
    const int id = p->itemData->itemId;
    if (id == 251 || id == 349)
        if (CameraController* cam = CameraController::instance.Get()) cam->ShakeCamera();
}

void SceneItemAttackHelperCtrl::_MineCheck() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const float x = p->currentPositionX;
    bool trigger = false;
    // The window reaches to both sides of the mine, with no facing, and the first targetable
    // opponent ends the scan.
    sc->laneIndex.ForEachInWindow(!p->isEnemy, x - _attackRange, x + _attackRange, Order::LastToFirst,
                                  [&](SceneItemBaseCtrl* t) {
                                      if (!Targetable(t)) return true;
                                      trigger = true;
                                      return false;
                                  });
    if (!trigger) return;
    // The blast strikes the mine's own side too, so the mine may be gone by the time it should
    // unload.
    eng::Handle<SceneItemBaseCtrl> self(p);
    ExplosionAtPosition(p->GetPosition());
    if (SceneItemBaseCtrl* still = self.Get()) still->Unload();
}

// Runs a gas cloud from its first step until hitTime has passed. The cloud widens every frame but
// hits only once per _hitSpeed. OnGasAttackStarted and OnGasAttackEnded must pair up, and
// _gasAttackStarted records that an end is still owed.
void SceneItemAttackHelperCtrl::_GasStep(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    const float now = Now();
    if (!_gasAttackStarted) {
        _gasAttackStarted = true;
        _gasAttackStartTime = now;
        _radius = 0.0f;
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::ATTACK);
        sc->OnGasAttackStarted(p->isEnemy);
    }
    if (now - _gasAttackStartTime >= d.hitTime) {
        // The side is read before Kill, so the end is reported for the right side whatever Kill
        // does to the unit.
        const bool enemy = p->isEnemy;
        // Cleared before Kill so that a StopRuns during the teardown cannot report the end a
        // second time.
        _gasAttackStarted = false;
        p->Kill();
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::DESTROYED);
        sc->OnGasAttackEnded(enemy);
        return;
    }
    _radius += dt * d.splashAttackRadiusSpeed;
    if (now - _lastHitTime < _hitSpeed) return;
    _lastHitTime = now;
    // Growth stops at half the attack range: at speed 2 with an attackRange of 6, the radius is 2
    // after one second and stays at 3 from 1.5 seconds on.
    const float radius = std::clamp(_radius, 0.0f, p->attackRange * 0.5f);
    const glm::vec3 at = p->GetPosition();
    std::vector<eng::Handle<SceneItemBaseCtrl>> hits;
    auto collect = [&](SceneItemBaseCtrl* t) {
        if (!t->gameObject()->activeSelf() || t->waitingToUnload || !t->itemData || t->itemData->healthPoints == 0)
            return true;
        if (std::fabs(t->transform()->position().x - at.x) > radius) return true;
        // Unlike the splash, gas spares units that are not attackable by units.
        if (t->itemData->isAttackableByUnits && t->initialShieldEnded) hits.emplace_back(t);
        return true;
    };
    sc->laneIndex.ForEachNearTransform(false, at.x - radius, at.x + radius, Order::FirstToLast, collect);
    sc->laneIndex.ForEachNearTransform(true, at.x - radius, at.x + radius, Order::LastToFirst, collect);
    // The hit is passed with the cloud as its source and without any falloff, so distance from the
    // centre does not matter inside the radius.
    for (const auto& h : hits)
        if (SceneItemBaseCtrl* t = h.Get()) t->OnReceiveHit(p);
}

const eng::FieldTable& SceneItemAttackHelperCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemAttackHelperCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SceneItemAttackHelperCtrl);
