#pragma once
// Decides every frame whether its scene item attacks, whom and how hard:
// the reload, attack-phase and cooldown timers, single targets and splash
// targets (found through the scene controller's LaneIndex), projectiles,
// mines, the growing gas cloud, and the five timed runs of special items
// (air strike, fighter jet 141, bomber 411, grenade 195, artillery 76).
// Damage itself is the target's OnReceiveHit.
//
// Dispatch per frame: nothing before the item's entry ends, while paused or
// outside a running battle, for a destroyed item or one that deals no damage.
// A trigger item runs its mine check first; then the named runs (141, 411,
// 195, 76, 66) come before the drag-and-drop strike, so a grenade or an
// artillery strike never strikes as an air unit; a trigger item never
// strikes; the time bomb (349) only blasts by its timer. Everything else is
// the unit attack.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemAttackHelperCtrl : public eng::Component {
public:
    bool canAttack = true;
    eng::Handle<SceneItemBaseCtrl> _parent;
    float _attackRange = 1.0f;
    float _hitSpeed = 0.0f; // record hitSpeed + randomParameter x 0.1
    bool _gasAttackStarted = false;
    float _gasAttackStartTime = 0.0f;
    bool onReload = false;
    float reloadTimer = 0.0f;
    bool onCooldown = false;
    float cooldownTimer = 0.0f;
    bool onAttack = false;
    float attackTimer = 0.0f;
    int _attackCycle = 0;
    float _lastHitTime = 0.0f;
    float _radius = 0.0f;
    // ---- runs ----
    bool _airAttackWaitTimeFinished = false;
    bool _isAttackStartedForUserArtillery = false;
    bool _isAttackStartedForFighterJet = false;
    float _fighterJetAttackrange = 4.0f;
    float _fighterJetAttackStepDistance = 0.0f;
    glm::vec3 _fighterJetAttackCurrentPos{0.0f};
    float _fighterJetAttackInitialPosY = 0.0f;
    bool _isAttackStartedForBomber = false;
    float _bomberAttackrange = 8.0f;
    float _bomberAttackStepDistance = 0.0f;
    glm::vec3 _bomberAttackCurrentPos{0.0f};
    float _bomberAttackInitialPosY = 0.0f;
    // A jet or bomber flies one run per placement.
    bool _runDone = false;
    bool _airRoutineStarted = false; // the air strike runs once per placement

    // Attach to the item (after its SetData set the parent).
    void Init(SceneItemBaseCtrl* parent);

    void OnArrivedProjectile(const glm::vec3& point);
    void ExplosionAtPosition(const glm::vec3& point);
    void DoSplashAttackOnPoint(const glm::vec3& point, float radius);

    // One frame of the dispatch; Update calls it.
    void Step(float deltaTime);
    // The timers of one frame (unit attack and the strike's direct fire).
    void RunTimers(float deltaTime);
    void UpdateAttackForUnit(float deltaTime);
    // Attack a list of targets (splash or single).
    void Attack(const std::vector<SceneItemBaseCtrl*>& targets, bool splash, bool withEffects);

    // Cancels every run and timer of the helper (kill, unload, reuse).
    void StopRuns();

    void Update() override;
    static const eng::FieldTable& Fields();

private:
    void _MineCheck();
    void _GasStep(float deltaTime);
    void _AirStrikeStep(float deltaTime);
    void _FighterJetStep();
    void _BomberStep();
    void _GrenadeStep();
    void _ArtilleryStep(float deltaTime);
    void _RestartReload();
    eng::Routine _DoAttackForAirUnits();
    eng::Routine _FighterJetRoutine(bool bomber);
    eng::Routine _GrenadeRoutine();
    eng::Routine _ArtilleryRoutine();
    eng::RoutineHandle _grenadeRoutine, _airRoutine, _artilleryRoutine, _jetRoutine, _bomberRoutine;
    eng::TimerHandle _airUnloadTimer;
};
