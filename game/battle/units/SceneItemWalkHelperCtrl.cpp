/*
 * Walks a unit from waypoint to waypoint and decides at each arrival whether it halts at a trench
 * or goes on. SetParent prepares speed and guard line, StartWalk picks the next waypoint as the
 * target, and Step moves toward it each frame. On arrival Step either reports the trench through
 * OnReachedTrench or calls StopWalk and StartWalk to take the next leg. `walkStarted` ties these
 * together: Step does nothing without it, and StartWalk refuses to run while it is set.
 */
#include "battle/units/SceneItemWalkHelperCtrl.h"

#include <cmath>

#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"
#include "multiplayer/MultiplayerController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }
StageItemBaseCtrl* Stage() {
    SceneController* sc = SC();
    return sc ? sc->stage.Get() : nullptr;
}
WaypointsHelperCtrl* Lane() {
    StageItemBaseCtrl* st = Stage();
    return st ? st->WaypointsHelper.Get() : nullptr;
}
bool NpcMultiplayer() {
    SceneController* sc = SC();
    MultiplayerController* mc = MultiplayerController::instance.Get();
    return sc && sc->isOnMultiplayerMode && mc && mc->mode == Data::MultiplayerMode::NPC;
}
} // namespace

void SceneItemWalkHelperCtrl::SetParent(SceneItemBaseCtrl* parent) {
    _parent = parent;
    StopWalkSound();
    walkStarted = false;
    const bool enemy = parent && parent->isEnemy;
    // Both defaults lie behind the unit's direction of travel, so the guard test in Step passes
    // from any ordinary position until another value is set.
    guardPositionX = enemy ? 999999.0f : -999999.0f;
    const float base = parent && parent->itemData ? parent->itemData->speed : 0.0f;
    // The random part is added after the 0.9 factor and is not scaled by it. A base speed of 1.0
    // with randomParameter 0.5 gives 0.9 + 0.05 = 0.95 under newWorldOrder, else 1.05.
    _speed = base * (__Config::newWorldOrder ? 0.9f : 1.0f) + (parent ? parent->randomParameter : 0.0f) * 0.1f;
}

// Takes the waypoint after the unit's present place as the target. Calls made during the entry, a
// reload or a running walk are ignored, so callers may repeat them.
void SceneItemWalkHelperCtrl::StartWalk() {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p || !p->itemData || walkStarted || !p->finishedEntry) return;
    if (SceneItemAttackHelperCtrl* a = p->AttackHelper.Get(); a && a->onReload) return;
    if (p->itemData->itemId == 141) return;
    WaypointsHelperCtrl* lane = Lane();
    if (!lane) return;
    const int count = int(lane->Points.size());
    const int index = lane->PositionToPointIndex(p->GetPosition(), p->isEnemy);
    // Player units climb the point indices and enemies descend them, so the lane ends at `count`
    // for one side and at -1 for the other.
    const int next = p->isEnemy ? index - 1 : index + 1;
    if ((!p->isEnemy && next >= count) || (p->isEnemy && next <= -1)) {
        // Item 348 just leaves at the end of the lane, before the test that could end the battle.
        if (p->itemData->itemId == 348) {
            p->Unload();
            return;
        }
        SceneController* sc = SC();
        if (!sc || !sc->missionStarted || sc->warEnded) return;
        // An enemy reaching the end loses the battle for the player, while a player unit wins it
        // only if its record has crossBorder; other player units simply stay without a target.
        if (p->isEnemy) sc->Defeated();
        else if (p->itemData->crossBorder) sc->Victory();
        return;
    }
    if (next < 0 || next >= count || !lane->Points[size_t(next)]) return;
    _targetPosition = lane->Points[size_t(next)]->position();
    // Draggable items stop half a unit short of the end point.
    if (p->itemData->dragAndDrop && lane->EndPoint && lane->Points[size_t(next)] == lane->EndPoint)
        _targetPosition -= glm::vec3(0.5f, 0.0f, 0.0f);
    // On a trench point the target drops 1.05 below the point: a point at y 3 gives 1.95.
    if (p->itemData->walkAboveTrench && lane->IsPointIsTrench(next))
        _targetPosition.y = (lane->Points[size_t(next)]->position().y - 1.0f) - 0.05f;
    // Set for records that cannot walk too; Step tests isWalkable itself, and only walkable ones
    // get the sound and the WALK state.
    walkStarted = true;
    if (p->itemData->isWalkable) {
        StartWalkSound();
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::WALK);
    }
}

void SceneItemWalkHelperCtrl::StopWalk() {
    walkStarted = false;
    if (SceneItemBaseCtrl* p = _parent.Get())
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::IDLE);
    StopWalkSound();
}

void SceneItemWalkHelperCtrl::StartWalkSound() {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p || !p->itemData || !p->itemData->walkSound || p->itemData->walkSound->empty()) return;
    // One loop at a time: a second start would overwrite the handle needed to stop the first.
    if (walkSound) return;
    if (SoundController* snd = SoundController::instance.Get())
        walkSound = snd->PlaySoundEffect(*p->itemData->walkSound, true, 1.0f, 1.0f, false);
}

void SceneItemWalkHelperCtrl::StopWalkSound() {
    if (walkSound)
        if (SoundController* snd = SoundController::instance.Get()) snd->StopSound(walkSound);
    walkSound = SoundHandle{};
}

void SceneItemWalkHelperCtrl::Unload() { StopWalkSound(); }

// Places the unit on the straight line between the first and last points, measured from its own
// side. With points from x 0 to 20, a value of 0.25 puts a player unit at 5 and an enemy at 15.
void SceneItemWalkHelperCtrl::SetInterpolationPosition(float value) {
    SceneItemBaseCtrl* p = _parent.Get();
    WaypointsHelperCtrl* lane = Lane();
    if (!p || !lane || lane->Points.empty()) return;
    value = std::clamp(value, 0.0f, 1.0f);
    eng::Transform* first = lane->Points.front().Get();
    eng::Transform* last = lane->Points.back().Get();
    if (!first || !last) return;
    glm::vec3 a = first->position(), b = last->position();
    if (p->isEnemy) std::swap(a, b);
    p->SetPosition(a + (b - a) * value);
    // The old target no longer fits the new place; the next StartWalk picks one from here.
    StopWalk();
}

void SceneItemWalkHelperCtrl::Step(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p || !walkStarted || !p->itemData || !p->itemData->isWalkable || p->isDestroyed) return;
    SceneController* sc = SC();
    StageItemBaseCtrl* st = Stage();
    WaypointsHelperCtrl* lane = Lane();
    if (!sc || !st || !lane) return;
    const Data::SceneItemData& d = *p->itemData;

    // 1. Move toward the waypoint, never past it.
    glm::vec3 pos = p->GetPosition();
    // Wire cuts the step to 70 percent: speed 1.0 over 0.02 s moves 0.014 instead of 0.02.
    const float step = _speed * dt * (p->isOnWire ? 0.7f : 1.0f);
    glm::vec3 to = _targetPosition - pos;
    const float dist = glm::length(to);
    // Landing exactly on the target is what makes the equality test for arrival below reliable.
    // The zero test keeps the other branch from dividing by zero.
    if (dist <= step || dist == 0.0f) pos = _targetPosition;
    else pos += to * (step / dist);
    p->SetPosition(pos);

    // 2. The spy plants its bomb at the dragged target.
    if (d.itemId == 348 && !p->isEnemy && pos.x >= sc->spygirlTargetPosition.x) {
        if (SceneItemBaseCtrl* bomb = sc->DropTimeBomb(sc->spygirlTargetPosition)) bomb->itemLevel = p->itemLevel;
        // The spy it becomes walks home; only a player-side spy plants.
        sc->DropEnemy(348, pos);
        // The unit is given up here, so the method must return without touching it again.
        p->Unload();
        return;
    }

    // 3. Arrival.
    if (pos == _targetPosition) {
        // -1 means that the point is no trench; such a point does not stop anyone.
        const int t = lane->PositionToTrenchIndex(pos);
        bool open;
        if (__Config::newWorldOrder)
            open = p->isEnemy ? st->IsTrenchOpenForBunchEnemy(t, p->bunchId) : st->IsTrenchOpenForBunchUser(t, p->bunchId);
        else
            open = p->isEnemy ? st->IsTrenchOpenEnemy(t) : st->IsTrenchOpen(t);
        // The other player opened this trench for its unit.
        if (!open && p->isEnemy && t >= p->peerPassTrench) open = true;
        bool stop = false;
        if (!open) {
            // A closed trench does not halt everyone. With occuppiedTrench 2, a player unit passes
            // a closed trench 1 but stops at 2; runAndHit units stop at any closed one.
            if (d.runAndHit) stop = true;
            else if (!p->isEnemy) stop = t >= st->occuppiedTrench;
            else if (NpcMultiplayer()) stop = t <= st->occuppiedTrenchEnemy;
            else stop = true;
            if (t == -1 || d.avoidTrench) stop = false;
            if (stop && sc->currentMissionType == Data::MissionType::ADVANCE_PARKING)
                if ((p->isEnemy ? t % 3 != 2 : t % 3 != 0)) stop = false;
        }
        if (stop) {
            // The walk is not stopped here. Unless the callback does so, the next Step finds the
            // unit on its target and reports the trench again.
            if (OnReachedTrench) OnReachedTrench(t);
        } else {
            // The index is compared first, so a trench is relayed once when a player unit moves on
            // to it.
            if (t != -1 && t != p->currentTrenchIndex) {
                p->currentTrenchIndex = t;
                if (!p->isEnemy) sc->RelayTrenchPassed(*p, t);
            }
            // StopWalk has to come first, since StartWalk returns at once while walkStarted is
            // set.
            StopWalk();
            StartWalk();
        }
        // The callback or StartWalk may have unloaded the unit, as at the end of the lane for item
        // 348, so the guard test must not go on with it.
        if (!_parent.Get() || !p->gameObject()->activeSelf()) return;
    }

    // 4. Guard line.
    if (d.isWalkable && !d.runAndHit) {
        const bool reached = p->isEnemy ? p->GetPositionX() <= guardPositionX : p->GetPositionX() >= guardPositionX;
        if (reached && OnReachedGuardPosition) OnReachedGuardPosition();
    }
}

void SceneItemWalkHelperCtrl::Update() { Step(eng::Time::deltaTime()); }

const eng::FieldTable& SceneItemWalkHelperCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemWalkHelperCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SceneItemWalkHelperCtrl);
