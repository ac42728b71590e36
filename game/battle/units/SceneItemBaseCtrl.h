#pragma once
// One battlefield object of either side (infantry, vehicle, aircraft, attack
// building, gas cloud, mine, grenade, bomb, cash box, generator, boss),
// recycled through the scene controller's two unit pools. SetData turns a
// pooled object into a catalogue item; the five helpers on the same object
// do the walking, attacking, drawing, UI and the timed specials.
//
// No virtual operations besides the engine's callbacks. Per frame (Update):
// the unload delay of a killed item and the end of the spawn shield; the
// helpers step themselves. Every position change goes through SetPosition,
// which keeps the scene controller's LaneIndex and the stage's counts in
// step. A pooled object that becomes a new item is reissued first, so every
// handle to the old item (projectiles, timers, callbacks) reads absent.
//
// Units: lane units along x; times in seconds of game time.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/DataEnums.h"
#include "engine/areas/trigger_area_2d.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

namespace Data {
struct SceneItemData;
}
class SceneItemRenderHelperCtrl;
class SceneItemUIHelperCtrl;
class SceneItemWalkHelperCtrl;
class SceneItemAttackHelperCtrl;
class SceneItemSpecialHelperCtrl;
class ParticleItemCtrl;

class SceneItemBaseCtrl : public eng::Component {
public:
    // Raised when the item is killed during a running battle; cleared by SetData.
    eng::Event<> OnItemKilledEvent;
    // Raised by every SetPosition; cleared by SetData.
    eng::Event<> OnItemMovedEvent;

    eng::Handle<SceneItemRenderHelperCtrl> RenderHelper;
    eng::Handle<SceneItemUIHelperCtrl> UIHelper;
    eng::Handle<SceneItemWalkHelperCtrl> WalkHelper;
    eng::Handle<SceneItemAttackHelperCtrl> AttackHelper;
    eng::Handle<SceneItemSpecialHelperCtrl> SpecialHelper;
    // Anchor for death particles; the renderer writes it when it enters DESTROYED.
    eng::Handle<eng::Transform> DeadStateParticleInstantiatePosition;

    // Catalogue record of the item; the catalogue outlives every unit.
    const Data::SceneItemData* itemData = nullptr;
    std::string instanceId;
    int bunchId = -1; // squad id; -1 for single drops
    bool isEnemy = false;
    bool isBoss = false;
    int itemLevel = 0;
    // The trench last reached or held: -1 fresh player item, 999 fresh enemy item.
    int currentTrenchIndex = -1;
    bool isInTrench = false;
    bool isDestroyed = false;
    bool isMaskActivated = false;
    // How hard the unit presses the computer opponent's older rules (extra
    // courage per decision); no catalogue key sets it, so 0 unless set.
    int cruelness = 0;
    float randomParameter = 0.0f; // [-1, 1]: jitters walk and hit speed by up to 0.1
    bool finishedEntry = false;
    float lastAimedTime = 0.0f;
    bool leftVisibleOnScreen = false, rightVisibleOnScreen = false, isVisibleOnScreen = false;
    int healthPoints = 0;
    int hitPoints = 0;
    float attackRange = 0.0f;
    bool waitingToUnload = false; // from the kill until the unload; scans skip it
    // Local-network match, the other player's units: trenches from this index
    // on are passed (that player opened them); a kill the other player
    // reported pays nothing here and is not sent back.
    int peerPassTrench = 1 << 30;
    bool killedByPeer = false;
    float killedTime = 0.0f;
    float initialShieldDeactivationTime = 0.0f;
    bool initialShieldEnded = true; // shielded items can be neither targeted nor damaged
    bool isOnWire = false;
    int _wireColliderEnterCounter = 0;
    int _targetGuardTrench = -1;
    bool guardPositionReached = false;
    std::vector<eng::Handle<ParticleItemCtrl>> _attackFxs;
    glm::vec3 _currentPosition{0.0f};
    float currentPositionX = 0.0f;

    // ---- set-up (SceneController::AddSceneItem only) ----
    // The Part's 15 steps; an empty instanceId draws a fresh one.
    void SetData(int itemId, const std::string& instanceId, bool isEnemy, const glm::vec3& position);
    void InitEntry();
    int _GetItemLevel() const;
    // Level-scaled maximum health (the heal clamp).
    int MaxHealth() const { return _maxHealth; }

    // ---- trench and guard line ----
    void OnUserUnitReachedTrench(int trenchIndex);
    void OnEnemyUnitReachedTrench(int trenchIndex);
    void OpenCurrentTrenchAndTriggerWalk();
    void OpenTrench();
    void OnUnitReachedGuardPosition();
    bool AssignNewGuardDistance();
    bool AssignNewGuardDistanceEnemy();
    void OnOccuppiedNewTrench();
    void OnOccuppiedNewTrenchEnemy();

    // ---- health ----
    // A direct or gas hit by `attacker` (NPC x1.5, shield x0.2 floor 1,
    // trench x0.5, ceil), then OnReceiveHit(float).
    void OnReceiveHit(SceneItemBaseCtrl* attacker);
    // Every splash hit: boosters, then the loss truncated toward zero.
    void OnReceiveHit(float hitpoints);
    void OnReceiveHealth(float healthPoints);
    // Ends the item's life. A destroyed item is not killed again.
    void Kill();
    void OnUnitKilled();
    // Back to the pool (object inactive); renderer returned, UI cleared,
    // special helper detached, walk sound stopped.
    void Unload();
    void ActivateMask(bool isTrue);

    // ---- position ----
    void SetPosition(const glm::vec3& position);
    glm::vec3 GetPosition() const { return _currentPosition; }
    float GetPositionX() const { return currentPositionX; }
    // Logical position plus the render offset: where it is drawn.
    glm::vec3 GetActualPosition() const;

    // ---- attack effects ----
    void PlayAttackEffects(float angle);
    void PlayAttackEffects(float angle, const glm::vec3& position);

    // Joins a squad; the stage's per-bunch counts follow at once.
    void SetBunchId(int id) {
        bunchId = id;
        _ReportPlace();
    }

    // Live for the scans: active, not waiting to unload.
    bool IsLive() const;
    // Catalogue id (0 without a record).
    int ItemId() const;

    // A "Wire" trigger area entered or left the item.
    void OnWireEnter();
    void OnWireExit();
    // The item's trigger area: barbed wire (643) is a "Wire" area that
    // reports units; every other item is a "SceneItem" area that reports
    // wire. Made by SetData when the object has none.
    eng::TriggerArea2D* Area() const { return _area.Get(); }
    static constexpr const char* kWireTag = "Wire";
    static constexpr const char* kItemTag = "SceneItem";
    // Wire areas on the field. Units' areas are on only while there is one
    // (a lane without wire pays nothing for them); the first wire switches
    // on those of the units already there.
    static int liveWireAreas;

    // Pool slot of the item in its side's pool (LaneIndex tie-break), -1 none.
    int poolSlot = -1;

    void Update() override;
    void OnDisable() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _InitEntry();
    eng::Routine _OnEnemyUnitReachedTrench();
    void _ReportPlace();
    void _SetUpArea();
    // A wire leaving the field first lets go of the units inside it (a
    // disabled area forgets its pairs without exit calls).
    void _ReleaseWire();
    eng::Handle<eng::TriggerArea2D> _area;
    eng::RoutineHandle _entryRoutine, _trenchWaitRoutine;
    int _maxHealth = 0;
};
