// SceneItemBaseCtrl: identity, side, level, health, trench and guard state,
// the kill and unload life cycle. Every change of liveness, place or trench
// is reported to the scene controller's LaneIndex and the stage's counts.
#include "battle/units/SceneItemBaseCtrl.h"

#include <algorithm>
#include <cmath>

#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/units/ParticleItemCtrl.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemSpecialHelperCtrl.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/areas/trigger_area_2d.h"
#include "engine/core/time.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Carries one battle item from its set-up out of the pool, through walking, guarding and taking
// hits, to its death and its return to the pool. SetData fills the item and wires up the helpers,
// whose callbacks then drive the trench and guard state. Hits lower healthPoints until Kill marks
// the item destroyed; Update waits out a delay and calls Unload, which deactivates the object for
// reuse. Since objects are reused, SetData has to reset whatever an earlier life left behind, and
// callbacks hold handles instead of bare pointers. All items share liveWireAreas, which decides
// whether units watch for barbed wire at all.
SceneController* SC() { return SceneController::instance.Get(); }
StageItemBaseCtrl* Stage() {
    SceneController* sc = SC();
    return sc ? sc->stage.Get() : nullptr;
}
float Now() { return eng::Time::time(); }
bool TutorialPlaying() {
    TutorialController* t = TutorialController::instance.Get();
    return t && t->isTutorialPlaying;
}
using CT = ConfigurationItemComponentCtrl::Type;
} // namespace

// Number of enabled wire areas over all items. Unit areas are switched on only while it is above
// 0, so each raise in _SetUpArea must be matched by one lowering, there or in _ReleaseWire.
int SceneItemBaseCtrl::liveWireAreas = 0;

int SceneItemBaseCtrl::ItemId() const { return itemData ? itemData->itemId : 0; }

// A killed item stays active while its wreck is shown, but waitingToUnload already makes it not
// live.
bool SceneItemBaseCtrl::IsLive() const { return gameObject() && gameObject()->activeSelf() && !waitingToUnload; }

// An enemy's level comes from the upgrade entry with the highest needed wins that the player has
// reached. With entries at 0, 5 and 10 wins and 7 wins on record, the entry at 5 is taken. If none
// is reached the level is 0.
int SceneItemBaseCtrl::_GetItemLevel() const {
    // A boss fights at its stored level (its card shows the same).
    if (isBoss) return itemData ? Utils::GetBossLevel(Utils::GetBossItemFromUnit(itemData->itemId)) : 1;
    Items* items = Items::instance;
    if (!items || !itemData) return 0;
    if (!isEnemy) return items->GetItemLevel(itemData->itemId);
    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    int best = -1, result = 0;
    for (const auto& [levelId, needWins] : itemData->npcUnitUpgrades) {
        if (needWins <= best || needWins > wins) continue;
        const Data::UnitLevelItemData* lvl = items->GetUnitLevelItemById(levelId);
        // Skipped before best is raised, so an entry without a level record does not hide a lower
        // one that has it.
        if (!lvl) continue;
        result = lvl->level;
        best = needWins;
    }
    return result;
}

// Hands the current liveness, side and trench to the lane index and the stage. It reads the fields
// as they stand, so callers must change them first. A wreck is still placed while active, but no
// longer counted.
void SceneItemBaseCtrl::_ReportPlace() {
    SceneController* sc = SC();
    if (sc) {
        if (gameObject()->activeSelf()) sc->laneIndex.Place(this);
        sc->laneIndex.SetCounted(this, IsLive());
    }
    if (StageItemBaseCtrl* st = Stage()) {
        StageItemBaseCtrl::UnitPlace p;
        p.live = IsLive();
        p.isEnemy = isEnemy;
        p.trench = currentTrenchIndex;
        p.inTrench = isInTrench;
        p.bunchId = bunchId;
        p.itemId = ItemId();
        st->UpdateUnitPlace(Id(), p);
    }
}

// Sets the item up for a new life, whether the object is fresh or reused. The order matters: the
// record gives the level, the level gives the scaled values, and the helpers are set up after
// both. An itemId without a record leaves itemData null, with no health, no damage and no entry
// phase.
void SceneItemBaseCtrl::SetData(int itemId, const std::string& givenId, bool enemy, const glm::vec3& position) {
    SceneController* sc = SC();
    // A reissued pooled object: the helper handles are found again.
    if (!RenderHelper) RenderHelper = GetComponent<SceneItemRenderHelperCtrl>();
    if (!UIHelper) UIHelper = GetComponent<SceneItemUIHelperCtrl>();
    if (!WalkHelper) WalkHelper = GetComponent<SceneItemWalkHelperCtrl>();
    if (!AttackHelper) AttackHelper = GetComponent<SceneItemAttackHelperCtrl>();
    if (!SpecialHelper) SpecialHelper = GetComponent<SceneItemSpecialHelperCtrl>();
    // 1-3: identity.
    bunchId = -1;
    peerPassTrench = 1 << 30;
    killedByPeer = false;
    instanceId = !givenId.empty() ? givenId : (sc ? sc->GetUnusedInstanceId() : std::string());
    isDestroyed = false;
    // Must be drawn before the attack helper's Init, whose hit speed includes a tenth of it: a
    // record value of 1.0 becomes something between 0.9 and 1.1.
    randomParameter = sc ? sc->battleRandom.Range(-1.0f, 1.0f) : 0.0f;
    itemData = Items::instance ? Items::instance->GetSceneItemById(itemId) : nullptr;
    isEnemy = enemy;
    isBoss = Utils::GetBossItemFromUnit(itemId) != -1;
    // 4: level and level-scaled values.
    itemLevel = _GetItemLevel();
    if (itemData) {
        // Scaled values are cut to whole numbers, so 102.7 becomes 102.
        _maxHealth = int(Utils::GetLevelItemValue(*itemData, itemLevel, isBoss, int(CT::HEALTH)));
        healthPoints = _maxHealth;
        hitPoints = int(Utils::GetLevelItemValue(*itemData, itemLevel, isBoss, int(CT::DAMAGE)));
        attackRange = Utils::GetLevelItemValue(*itemData, itemLevel, isBoss, int(CT::RANGE));
    } else {
        _maxHealth = healthPoints = hitPoints = 0;
        attackRange = 0.0f;
    }
    // 5-6: trench and place.
    currentTrenchIndex = isEnemy ? 999 : -1;
    isInTrench = false;
    waitingToUnload = false;
    guardPositionReached = false;
    SetPosition(position);
    lastAimedTime = 0.0f;
    // 7: picture and UI.
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) {
        r->SetParent(this);
        if (itemId == 348) r->Blink();
    }
    if (SceneItemUIHelperCtrl* ui = UIHelper.Get()) ui->Init(this);
    // 8-9: walking and the guard line.
    _targetGuardTrench = -1;
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) {
        w->SetParent(this);
        eng::Handle<SceneItemBaseCtrl> self(this);
        if (isEnemy)
            w->OnReachedTrench = [self](int t) {
                if (SceneItemBaseCtrl* u = self.Get()) u->OnEnemyUnitReachedTrench(t);
            };
        else
            w->OnReachedTrench = [self](int t) {
                if (SceneItemBaseCtrl* u = self.Get()) u->OnUserUnitReachedTrench(t);
            };
        // Cleared first, so that an object reused for an item without a guard line does not keep
        // the callback of its earlier life.
        w->OnReachedGuardPosition = nullptr;
        if (itemData && itemData->isWalkable && !itemData->runAndHit) {
            if (isEnemy) AssignNewGuardDistanceEnemy();
            else AssignNewGuardDistance();
            w->OnReachedGuardPosition = [self] {
                if (SceneItemBaseCtrl* u = self.Get()) u->OnUnitReachedGuardPosition();
            };
        }
    }
    // 10: attacking.
    if (SceneItemAttackHelperCtrl* a = AttackHelper.Get()) a->Init(this);
    // 11: mask, events, effects.
    isMaskActivated = false;
    // PlayAttackEffects subscribes only while this event has no subscribers, so a leftover from an
    // earlier life would keep the new one from stopping its effects on death.
    OnItemKilledEvent.Clear();
    OnItemMovedEvent.Clear();
    _attackFxs.clear();
    // 12: timed specials.
    if (SceneItemSpecialHelperCtrl* sp = SpecialHelper.Get()) {
        if (itemData && itemData->specialItemTime > 0.0f) sp->Attach(this);
        else sp->Detach();
    }
    // 13: routines, entry.
    StopAllRoutines();
    _entryRoutine = {};
    _trenchWaitRoutine = {};
    finishedEntry = !itemData || itemData->entryTime <= 0.0f;
    // Has to come after StopAllRoutines, which would otherwise cancel the new entry at once.
    if (!finishedEntry) _entryRoutine = StartRoutine(_InitEntry());
    // 14: spawn shield.
    if (!isEnemy) {
        // Player units start shielded: set up at time 20 with a shield of 1.5, the unit is covered
        // until 21.5. Update ends the shield, so even a time of 0 lasts until the first Update.
        initialShieldDeactivationTime = Now() + (itemData ? itemData->initialShieldTime : 0.0f);
        initialShieldEnded = false;
    } else {
        initialShieldEnded = true;
    }
    // 15: wire.
    _wireColliderEnterCounter = 0;
    isOnWire = false;
    _SetUpArea();
    _ReportPlace();
}

// Sets up the trigger area either as a wire coil (item 643) or as a unit's feet. The handlers are
// subscribed only when the component is created here, so reusing the object does not count a touch
// twice.
void SceneItemBaseCtrl::_SetUpArea() {
    eng::TriggerArea2D* a = _area.Get();
    if (!a) a = GetComponent<eng::TriggerArea2D>();
    if (!a) {
        a = gameObject()->AddComponent<eng::TriggerArea2D>();
        eng::Handle<eng::GameObject> owner(gameObject());
        // Looks the item up when the event comes, and the handlers read ItemId then too, because
        // the same object may since have become another item.
        auto item = [owner]() -> SceneItemBaseCtrl* {
            eng::GameObject* go = owner.Get();
            return go ? go->GetComponent<SceneItemBaseCtrl>() : nullptr;
        };
        a->onEnter.Subscribe([item](eng::TriggerArea2D& other) {
            SceneItemBaseCtrl* u = item();
            if (u && u->ItemId() != 643 && other.Tag() == kWireTag) u->OnWireEnter();
        });
        a->onExit.Subscribe([item](eng::TriggerArea2D& other) {
            SceneItemBaseCtrl* u = item();
            if (u && u->ItemId() != 643 && other.Tag() == kWireTag) u->OnWireExit();
        });
    }
    _area = a;
    a->fitRect = false;
    a->shape = eng::AreaShape::Rectangle;
    // Read before the tag is overwritten below. It tells whether this object is already counted in
    // liveWireAreas, so setting up a live wire again does not count it twice.
    const bool wasWire = a->areaTag == kWireTag && a->enabled();
    if (ItemId() == 643) {
        // The wire's coil is 1.6 wide; it tells nothing to itself.
        a->areaTag = kWireTag;
        a->detectTags = {kItemTag};
        a->size = {1.6f, 1.2f};
        a->offset = {0.0f, 0.5f};
        a->SetEnabled(true);
        // The first live wire switches on the areas of the live units in both pools. Units set up
        // later switch on their own in the other branch.
        if (!wasWire && ++liveWireAreas == 1)
            if (SceneController* sc = SC())
                for (auto* pool : {sc->userUnitsPooler.Get(), sc->enemyUnitsPooler.Get()})
                    if (pool)
                        for (auto& h : pool->pooledItems)
                            if (SceneItemBaseCtrl* u = h.Get(); u && u->IsLive() && u->_area && u->ItemId() != 643)
                                u->_area->SetEnabled(true);
    } else {
        // The object was a live wire and becomes a unit, so its share of the count is given back.
        if (wasWire) --liveWireAreas;
        // A unit's feet: a narrow strip, so it is on the wire while it walks
        // across the coil.
        a->areaTag = kItemTag;
        a->detectTags = {kWireTag};
        a->size = {0.2f, 1.0f};
        a->offset = {0.0f, 0.5f};
        a->SetEnabled(liveWireAreas > 0);
    }
}

// Takes a wire out of play. The touching units are told of the exit while the area is still
// enabled, since they have to be read before it is switched off. Kill, Unload and OnDisable all
// call this; the enabled test lets only the first call lower the count.
void SceneItemBaseCtrl::_ReleaseWire() {
    eng::TriggerArea2D* a = _area.Get();
    if (!a || a->areaTag != kWireTag || !a->enabled()) return;
    for (eng::TriggerArea2D* other : a->Touching())
        if (SceneItemBaseCtrl* u = other->GetComponent<SceneItemBaseCtrl>(); u && u->ItemId() != 643) u->OnWireExit();
    a->SetEnabled(false);
    --liveWireAreas;
}

void SceneItemBaseCtrl::InitEntry() { _entryRoutine = StartRoutine(_InitEntry()); }

// Holds the ENTRY state for entryTime. Until finishedEntry is set the item does not attack, and
// the air strike's direct fire passes it over.
eng::Routine SceneItemBaseCtrl::_InitEntry() {
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) r->SetState(Data::State::ENTRY);
    co_await eng::WaitForSeconds{itemData ? itemData->entryTime : 0.0f};
    finishedEntry = true;
}

// ---- trench and guard line ----
void SceneItemBaseCtrl::OnUserUnitReachedTrench(int trenchIndex) {
    currentTrenchIndex = trenchIndex;
    isInTrench = true;
    if (itemData && itemData->runAndHit)
        if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StopWalk();
    // Reported before the stage is told, so that its counts already include this unit when its
    // handler runs.
    _ReportPlace();
    if (StageItemBaseCtrl* st = Stage()) st->OnUserUnitReachedTrench(this);
}

// Stops the enemy at the trench and reports it there before telling the stage. While the tutorial
// plays or newAISystem is on, it ends there; otherwise the timed advance starts, and a boss that
// got this far brings defeat.
void SceneItemBaseCtrl::OnEnemyUnitReachedTrench(int trenchIndex) {
    currentTrenchIndex = trenchIndex;
    isInTrench = true;
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StopWalk();
    _ReportPlace();
    if (StageItemBaseCtrl* st = Stage()) st->OnEnemyUnitReachedTrench(this);
    if (TutorialPlaying() || __Config::newAISystem) return;
    _trenchWaitRoutine = StartRoutine(_OnEnemyUnitReachedTrench());
    if (isBoss)
        if (SceneController* sc = SC()) sc->Defeated();
}

// Waits a random time within the mission's limits, or 0 without mission data, and then tries to
// move on. Units with inTrenchAttack stay and fight from the trench.
eng::Routine SceneItemBaseCtrl::_OnEnemyUnitReachedTrench() {
    float wait = 0.0f;
    StageItemBaseCtrl* st = Stage();
    SceneController* sc = SC();
    if (st && sc && st->missionData())
        wait = sc->battleRandom.Range(st->missionData()->waitTimeMin, st->missionData()->waitTimeMax);
    co_await eng::WaitForSeconds{wait};
    if (isDestroyed || (itemData && itemData->inTrenchAttack)) co_return;
    OpenCurrentTrenchAndTriggerWalk();
}

void SceneItemBaseCtrl::OpenCurrentTrenchAndTriggerWalk() {
    StageItemBaseCtrl* st = Stage();
    if (!st) return;
    // Moves on only if the trench holds more enemy units than its stationary count: 3 against 2
    // opens it, 3 against 3 does not.
    if (st->GetStationaryUnitsCount(currentTrenchIndex) < st->GetUnitsCountEnemy(currentTrenchIndex)) OpenTrench();
}

// Leaves the trench but keeps currentTrenchIndex, so the unit still belongs to the trench it last
// reached. The change is reported before the walk starts.
void SceneItemBaseCtrl::OpenTrench() {
    isInTrench = false;
    _ReportPlace();
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StartWalk();
}

void SceneItemBaseCtrl::OnUnitReachedGuardPosition() {
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StopWalk();
    guardPositionReached = true;
    // Such units count as being in a trench at their guard line too, which also halves most hits
    // they take.
    if (itemData && itemData->inTrenchAttack) {
        isInTrench = true;
        _ReportPlace();
    }
}

// Moves the player unit's guard line to guardDistance before the occupied trench, and only ever
// forward. With the trench at 12 and a distance of 3 the candidate is 9: a line at 7 moves there,
// a line at 10 stays. Returns true only if the line moved, which tells the caller to start the
// walk; no occupied trench counts as trench 0.
bool SceneItemBaseCtrl::AssignNewGuardDistance() {
    StageItemBaseCtrl* st = Stage();
    SceneItemWalkHelperCtrl* w = WalkHelper.Get();
    WaypointsHelperCtrl* wp = st ? st->WaypointsHelper.Get() : nullptr;
    if (!wp || !w || !itemData || wp->trenchCount() == 0) return false;
    int g = st->occuppiedTrench < 0 ? 0 : st->occuppiedTrench;
    g = std::min(g, wp->trenchCount() - 1);
    if (g == _targetGuardTrench) return false;
    const float candidate = wp->TrenchPosition(g).x - itemData->guardDistance;
    if (w->guardPositionX < candidate) {
        w->guardPositionX = candidate;
        guardPositionReached = false;
        // Stored only on success, so a trench whose candidate was refused is tried again on the
        // next call.
        _targetGuardTrench = g;
        return true;
    }
    return false;
}

// The mirror image for enemies, who walk toward smaller x: a trench at 12 and a distance of 3 give
// 15, taken only if the present line lies beyond it.
bool SceneItemBaseCtrl::AssignNewGuardDistanceEnemy() {
    StageItemBaseCtrl* st = Stage();
    SceneItemWalkHelperCtrl* w = WalkHelper.Get();
    WaypointsHelperCtrl* wp = st ? st->WaypointsHelper.Get() : nullptr;
    if (!wp || !w || !itemData || wp->trenchCount() == 0) return false;
    const int g = std::clamp(st->occuppiedTrenchEnemy, 0, wp->trenchCount() - 1);
    if (g == _targetGuardTrench) return false;
    const float candidate = wp->TrenchPosition(g).x + itemData->guardDistance;
    if (w->guardPositionX > candidate) {
        w->guardPositionX = candidate;
        guardPositionReached = false;
        _targetGuardTrench = g;
        return true;
    }
    return false;
}

void SceneItemBaseCtrl::OnOccuppiedNewTrench() {
    // The same filter as in SetData: other items have no guard line to move.
    if (!itemData || !itemData->isWalkable || itemData->runAndHit) return;
    if (AssignNewGuardDistance())
        if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StartWalk();
}

void SceneItemBaseCtrl::OnOccuppiedNewTrenchEnemy() {
    if (!itemData || !itemData->isWalkable || itemData->runAndHit) return;
    if (AssignNewGuardDistanceEnemy())
        if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StartWalk();
}

// ---- health ----
void SceneItemBaseCtrl::OnReceiveHit(SceneItemBaseCtrl* attacker) {
    // Turns the attacker's hitPoints into damage for this target, factor by factor, and rounds up
    // at the end. An attacker with 15 against a shielded unit in a trench gives 3, then 1.5, and
    // so 2.
    if (!attacker || !attacker->itemData) return;
    const Data::SceneItemData& a = *attacker->itemData;
    // Gas (66) does nothing to a masked unit or to one whose record is not attackable by gas.
    if (a.itemId == 66 && (isMaskActivated || !itemData || !itemData->isAttackableByGas)) return;
    float d = float(attacker->hitPoints);
    SceneController* sc = SC();
    if (attacker->isEnemy && sc && sc->isOnMultiplayerMode) {
        MultiplayerController* mc = MultiplayerController::instance.Get();
        if (mc && mc->mode == Data::MultiplayerMode::NPC) d *= 1.5f;
    }
    // A shield lets through a fifth of a direct hit, but no less than 1. Splash attackers ignore
    // it.
    if (itemData && itemData->hasShield && a.splashAttackRadius == 0.0f) {
        d *= 0.2f;
        if (d <= 1.0f) d = 1.0f;
    }
    const bool walking = WalkHelper && WalkHelper->isWalking;
    // Being in a trench or on the move halves the damage, except from drag-and-drop items and item
    // 58.
    if (!a.dragAndDrop && a.itemId != 58 && (isInTrench || walking)) d *= 0.5f;
    OnReceiveHit(std::ceil(d));
}

// Applies damage that is already worked out. Boosters act here, after the rounding: a 1.5 rounded
// up to 2 costs an enemy 4 under the double attack booster, while the shield booster cancels hits
// on player units altogether.
void SceneItemBaseCtrl::OnReceiveHit(float hitpoints) {
    if (isDestroyed) return;
    SceneController* sc = SC();
    if (isEnemy && sc && sc->isAttack2XBoosterPackActive) hitpoints *= 2.0f;
    if (!isEnemy && sc && sc->isShieldBoosterPackActive) return;
    healthPoints -= int(std::trunc(hitpoints));
    if (healthPoints <= 0) {
        Kill();
    } else if (isBoss) {
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshBossHealth(this);
    }
    if (hitPoints >= 1 && sc) {
        SceneItemRenderHelperCtrl* r = RenderHelper.Get();
        glm::vec3 at = r ? r->transform()->position() : GetPosition();
        glm::vec3 splatter = at + glm::vec3(sc->battleRandom.Range(-0.05f, 0.05f), sc->battleRandom.Range(-0.05f, 0.05f), 0);
        sc->ShowParticle("BloodSplatterFX", splatter, isEnemy ? 180.0f : 0.0f, 2.0f);
        glm::vec3 base = r && r->RenderContainer ? r->RenderContainer->position() : GetPosition();
        glm::vec3 splash = base + glm::vec3(sc->battleRandom.Range(-0.1f, 0.1f), sc->battleRandom.Range(-0.5f, -0.1f), 0);
        sc->ShowParticle("BloodSplashFX", splash, 0.0f, 10.0f);
    }
}

// Heals up to the level-scaled maximum. Fractions are dropped, and a destroyed item cannot be
// brought back.
void SceneItemBaseCtrl::OnReceiveHealth(float value) {
    if (isDestroyed) return;
    healthPoints += int(std::trunc(value));
    healthPoints = std::clamp(healthPoints, 0, _maxHealth);
}

void SceneItemBaseCtrl::Kill() {
    // A wreck or a jet already downed is not killed (and paid for) again.
    if (isDestroyed) return;
    healthPoints = 0;
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) w->StopWalk();
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) r->SetState(Data::State::DESTROYED);
    if (SceneItemUIHelperCtrl* ui = UIHelper.Get()) ui->OnUnitKilled();
    // These flags must be set before _ReportPlace, which derives liveness from them, and
    // killedTime starts the delay that Update waits out. OnUnitKilled comes last, so its listeners
    // find the item already out of the counts.
    isDestroyed = true;
    killedTime = Now();
    waitingToUnload = true;
    isOnWire = false;
    _ReleaseWire();
    _ReportPlace();
    OnUnitKilled();
}

// Books the death with the mission: losses, messages to the peer and a boss victory. Outside a
// started mission nothing is booked, and the fade is skipped too.
void SceneItemBaseCtrl::OnUnitKilled() {
    SceneController* sc = SC();
    if (!sc || !sc->missionStarted) return;
    sc->OnUnitKilled(this);
    const int id = ItemId();
    // A collected cash box, an ended gas cloud, a jet or bomber after its run
    // are no lost units.
    const bool countsAsLoss = id != 153 && id != 66 && id != 141 && id != 411;
    if (!isEnemy && countsAsLoss) ++sc->deathCount;
    // Among the listeners is the one from PlayAttackEffects, which stops the effects still
    // playing.
    OnItemKilledEvent.Raise();
    if (sc->isOnMultiplayerMode) {
        // A peer unit that died there is no kill here: nothing to tell back.
        if (isEnemy && !killedByPeer) {
            sc->killedUnits.push_back(instanceId);
            sc->RelayUnitKilled(instanceId);
        } else if (!isEnemy && countsAsLoss) {
            sc->diedUnits.push_back(instanceId);
            if (itemData) sc->RelayOwnUnitDied(*itemData);
        }
    }
    if (isBoss && sc->IsBossBattle()) sc->Victory();
    // For other items than vehicles, the 2 s fade fits inside the 3.5 s that Update waits before
    // unloading.
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) r->FadeOut(2.0f);
}

// Returns the item to the pool without counting a kill. Runs and routines are stopped and the
// index and stage forget the item first; deactivating comes last, because from then on the object
// is free for reuse.
void SceneItemBaseCtrl::Unload() {
    if (SceneItemWalkHelperCtrl* w = WalkHelper.Get()) {
        w->walkStarted = false;
        w->Unload();
    }
    if (SceneItemAttackHelperCtrl* a = AttackHelper.Get()) a->StopRuns();
    StopAllRoutines();
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) r->Unload();
    if (SceneItemUIHelperCtrl* ui = UIHelper.Get()) ui->Unload();
    if (SceneItemSpecialHelperCtrl* sp = SpecialHelper.Get()) sp->Detach();
    if (SceneController* sc = SC()) sc->laneIndex.Remove(this);
    if (StageItemBaseCtrl* st = Stage()) st->ForgetUnit(Id());
    _ReleaseWire();
    gameObject()->SetActive(false);
}

void SceneItemBaseCtrl::OnDisable() {
    // Deactivated from outside (a pool reset, the scene going): out of the index.
    if (SceneController* sc = SC()) {
        sc->laneIndex.Remove(this);
        // Free again: its pool's next search starts no later than this slot.
        for (SceneItemPooler* pool : {sc->userUnitsPooler.Get(), sc->enemyUnitsPooler.Get()})
            if (pool && pool->At(poolSlot) == this) pool->OnUnitFreed(poolSlot);
    }
    // Does nothing if Unload or Kill has already released the wire.
    _ReleaseWire();
}

// Besides the picture, the mask makes OnReceiveHit ignore gas.
void SceneItemBaseCtrl::ActivateMask(bool isTrue) {
    isMaskActivated = isTrue;
    if (SceneItemRenderHelperCtrl* r = RenderHelper.Get()) r->WearMask(isTrue);
}

// ---- position ----
void SceneItemBaseCtrl::SetPosition(const glm::vec3& position) {
    // The logical position, its x and the transform are changed together, before the index and the
    // listeners are told, so they see the new place. An inactive object is not put into the index.
    _currentPosition = position;
    currentPositionX = position.x;
    transform()->SetPosition(position);
    if (SceneController* sc = SC())
        if (gameObject()->activeSelf()) sc->laneIndex.Place(this);
    OnItemMovedEvent.Raise();
}

glm::vec3 SceneItemBaseCtrl::GetActualPosition() const {
    // Adds the render helper's random offset, so units at the same logical spot are drawn apart: x
    // 10 with an offset of 0.2 gives 10.2.
    const SceneItemRenderHelperCtrl* r = RenderHelper.Get();
    return _currentPosition + (r ? glm::vec3(r->randomPosX, r->randomPosY, 0.0f) : glm::vec3(0.0f));
}

// ---- attack effects ----
void SceneItemBaseCtrl::PlayAttackEffects(float angle) {
    SceneItemRenderHelperCtrl* r = RenderHelper.Get();
    PlayAttackEffects(angle, r ? r->GetGunPointPosition() : GetPosition());
}

void SceneItemBaseCtrl::PlayAttackEffects(float angle, const glm::vec3& position) {
    _attackFxs.clear();
    if (!itemData) return;
    if (itemData->attackSound && !itemData->attackSound->empty())
        if (SoundController* snd = SoundController::instance.Get())
            snd->PlaySoundEffect(*itemData->attackSound, false, itemData->attackSoundVolume);
    SceneItemRenderHelperCtrl* r = RenderHelper.Get();
    // The sound above plays in any case; particles need a renderer to go with.
    if (!itemData->attackFXs || !r || !r->renderer()) return;
    SceneController* sc = SC();
    if (!sc) return;
    for (const std::string& name : *itemData->attackFXs)
        if (ParticleItemCtrl* p = sc->ShowParticle(name, position, angle, -1.0f)) _attackFxs.emplace_back(p);
    // One subscription is enough: the listener reads _attackFxs at the moment of death, so it
    // finds the effects of the latest attack.
    if (!_attackFxs.empty() && OnItemKilledEvent.Count() == 0) {
        eng::Handle<SceneItemBaseCtrl> self(this);
        OnItemKilledEvent.Subscribe(
            [self] {
                SceneItemBaseCtrl* u = self.Get();
                if (!u) return;
                for (auto& h : u->_attackFxs)
                    if (ParticleItemCtrl* p = h.Get()) p->Kill();
                u->_attackFxs.clear();
            },
            Id());
    }
}

// ---- wire ----
void SceneItemBaseCtrl::OnWireEnter() {
    // Counted instead of switched, since coils can overlap: after entering two and leaving one the
    // unit is still on wire.
    ++_wireColliderEnterCounter;
    isOnWire = _wireColliderEnterCounter > 0;
}
void SceneItemBaseCtrl::OnWireExit() {
    // Held at 0, so an exit without a matching enter cannot cancel out the next real one.
    _wireColliderEnterCounter = std::max(0, _wireColliderEnterCounter - 1);
    isOnWire = _wireColliderEnterCounter > 0;
}

// ---- per frame ----
void SceneItemBaseCtrl::Update() {
    if (!itemData) return;
    if (waitingToUnload) {
        // Vehicles go in the first frame after the kill, other items after 3.5 s, and gas (66)
        // after 3.5 s in any case. Killed at time 40, a soldier is unloaded in the first frame
        // past 43.5. Without destroyAfterKill the wreck stays.
        float delay = itemData->isVehicle ? 0.0f : 3.5f;
        if (itemData->itemId == 66) delay = 3.5f;
        if (Now() - killedTime > delay && itemData->destroyAfterKill) {
            Unload();
            waitingToUnload = false;
            return;
        }
    }
    if (!initialShieldEnded && Now() >= initialShieldDeactivationTime) initialShieldEnded = true;
}

// Publishes the helper handles by name. A handle still empty when SetData runs is looked up on the
// object instead.
const eng::FieldTable& SceneItemBaseCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemBaseCtrl>()
                                             .Add("RenderHelper", &SceneItemBaseCtrl::RenderHelper)
                                             .Add("UIHelper", &SceneItemBaseCtrl::UIHelper)
                                             .Add("WalkHelper", &SceneItemBaseCtrl::WalkHelper)
                                             .Add("AttackHelper", &SceneItemBaseCtrl::AttackHelper)
                                             .Add("SpecialHelper", &SceneItemBaseCtrl::SpecialHelper);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemBaseCtrl);
