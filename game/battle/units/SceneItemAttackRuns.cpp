// SceneItemAttackHelperCtrl: the timed runs of special items. Each run is a
// routine on the helper plus a per-frame part; all stop when the item is
// unloaded or set up anew (the helper's Init).
#include <cmath>

#include "battle/play/CameraController.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/SceneItemData.h"
#include "engine/core/time.h"

namespace {
// Plays the scheduled attacks of special items: waves of an air strike, strafing and bombing runs,
// one grenade blast and artillery salvos. For jet, bomber and artillery the routine waits and
// raises a flag, and the per-frame step fires by interval while that flag is up; the air strike
// and the grenade do their blasts inside the routine. The runs share _attackCycle, _lastHitTime
// and _radius, so an item can be in just one kind of run at a time. The steps use _parent and its
// itemData untested, so both must be set before a step is called. Routines keep a handle to the
// item because it can go away during a wait.
SceneController* SC() { return SceneController::instance.Get(); }
float Now() { return eng::Time::time(); }
using Order = LaneIndex::Order;
void Shake(float amount, float duration) {
    if (CameraController* cam = CameraController::instance.Get()) cam->ShakeCamera(amount, duration, 0.0f);
}
void Shake() {
    if (CameraController* cam = CameraController::instance.Get()) cam->ShakeCamera();
}
} // namespace

// ---- air strike (dragAndDrop records) ----
void SceneItemAttackHelperCtrl::_AirStrikeStep(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    if (!_airRoutineStarted) {
        _airRoutineStarted = true;
        _airRoutine = StartRoutine(_DoAttackForAirUnits());
        // With hitTime above 0 the strike lives for that long whatever its waves do. The callback
        // holds a handle and tests for an active, undestroyed item, so one that ended earlier is
        // left alone.
        if (d.hitTime > 0.0f) {
            eng::Handle<SceneItemBaseCtrl> self(p);
            _airUnloadTimer = eng::Timers::After(d.hitTime, [self] {
                SceneItemBaseCtrl* u = self.Get();
                if (u && !u->isDestroyed && u->gameObject()->activeSelf()) u->Unload();
            });
        }
    }
    // The direct fire below is separate from the waves: it starts once the routine's opening wait
    // is over and needs hitPoints of at least 1 in the record.
    if (!_airAttackWaitTimeFinished || d.hitPoints < 1) return;
    RunTimers(dt);
    if (!canAttack || !(d.attackRange > 0.0f)) return;
    const bool nwo = __Config::newWorldOrder;
    const glm::vec3 me = p->GetActualPosition();
    const float range = p->attackRange;
    // The window is wider than the range by 0.25 for either item, so the exact test below decides.
    // For range 3 at x 10 it spans 6.5 to 13.5.
    std::vector<SceneItemBaseCtrl*> targets;
    // Drawn positions sit up to 0.25 off the logical x on either item.
    sc->laneIndex.ForEachInWindow(!p->isEnemy, p->currentPositionX - range - 0.5f, p->currentPositionX + range + 0.5f,
                                  Order::LastToFirst, [&](SceneItemBaseCtrl* t) {
                                      if (!t->gameObject()->activeSelf() || t->waitingToUnload || !t->initialShieldEnded ||
                                          !t->finishedEntry || !t->itemData || t->itemData->healthPoints == 0 ||
                                          !t->itemData->isAttackableByUnits)
                                          return true;
                                      // With newWorldOrder the distance runs between drawn
                                      // positions, height included; without it only the logical x
                                      // counts.
                                      const float dist = nwo ? glm::length(t->GetActualPosition() - me)
                                                             : std::fabs(t->currentPositionX - p->currentPositionX);
                                      if (dist <= range) targets.push_back(t);
                                      return true;
                                  });
    if (!targets.empty()) Attack(targets, d.splashAttackRadius > 0.0f, false);
}

// Flies airWavesCount waves after airAttackWaitTime. A wave moves the item, plays its effects,
// waits 0.5 s, deals the splash and then waits airHitSpeed. With 3 waves and an airHitSpeed of 1
// the last wave ends 4.5 s after the opening wait.
eng::Routine SceneItemAttackHelperCtrl::_DoAttackForAirUnits() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    if (!p || !sc) co_return;
    const Data::SceneItemData& d = *p->itemData;
    eng::Handle<SceneItemBaseCtrl> self(p);
    _airAttackWaitTimeFinished = false;
    const glm::vec3 start = p->GetPosition();
    float m = 0.0f;
    if (d.itemId == 647) sc->ShowParticle("SmokeParticleSystem", p->GetPosition(), 0.0f, 7.0f);
    co_await eng::WaitForSeconds{d.airAttackWaitTime};
    _airAttackWaitTimeFinished = true;
    sc->laneIndex.SetDetached(p, true);
    for (int wave = 0; wave < d.airWavesCount; ++wave) {
        float dx = sc->battleRandom.Range(-d.airAttackRange, d.airAttackRange);
        // Item 646 drifts toward smaller x: its waves are shifted by 0, 0.5, 1.0 and so on, on top
        // of the random offset.
        if (d.itemId == 646) {
            dx -= m;
            m += 0.5f;
        }
        const float dy = float(sc->battleRandom.Range(-1, 2));
        // Offsets are added to start, so they do not build up from wave to wave. Only the
        // transform moves; the logical position, from which the direct fire measures, stays where
        // it was.
        p->transform()->SetPosition(start + glm::vec3(dx, dy, 0.0f));
        p->PlayAttackEffects(0.0f);
        _radius = d.airSplashAttackRadius;
        co_await eng::WaitForSeconds{0.5f};
        if (!self.Get()) co_return;
        DoSplashAttackOnPoint(p->transform()->position(), _radius);
        if (d.airHitPoints >= 1) Shake(0.05f, 0.2f);
        co_await eng::WaitForSeconds{d.airHitSpeed};
        if (!self.Get()) co_return;
    }
    ++_attackCycle;
    // With hitTime above 0 the timer set in _AirStrikeStep does the unloading instead.
    if (d.hitTime == 0.0f) p->Unload();
}

// ---- fighter jet (141) and bomber (411) ----
void SceneItemAttackHelperCtrl::_FighterJetStep() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    const float now = Now();
    if (_isAttackStartedForFighterJet) {
        // Drawn before the interval test, so a frame without a shot also uses up one battleRandom
        // value. Moving this line changes the later draws.
        const float y = _fighterJetAttackInitialPosY + sc->battleRandom.Range(-1.5f, 1.5f);
        if (now - _lastHitTime < d.airHitSpeed || _attackCycle >= d.attackCycles) return;
        const glm::vec3 at(_fighterJetAttackCurrentPos.x, y, _fighterJetAttackCurrentPos.z);
        if (d.attackFXs)
            for (const std::string& fx : *d.attackFXs) sc->ShowParticle(fx, at, 0.0f, 10.0f);
        SceneItemRenderHelperCtrl* r = p->RenderHelper.Get();
        const glm::vec3 gun = r ? r->GetGunPointPosition() : p->GetPosition();
        sc->ShowParticle("Trail01", gun, glm::degrees(std::atan2(at.y - gun.y, at.x - gun.x)), 1.0f);
        if (d.attackSound && !d.attackSound->empty())
            if (SoundController* snd = SoundController::instance.Get())
                snd->PlaySoundEffect(*d.attackSound, false, d.attackSoundVolume);
        _lastHitTime = now;
        DoSplashAttackOnPoint(at, d.airSplashAttackRadius);
        ++_attackCycle;
        _fighterJetAttackCurrentPos.x += p->isEnemy ? -_fighterJetAttackStepDistance : _fighterJetAttackStepDistance;
        return;
    }
    // Reached before the run and after it. _runDone keeps a finished run from starting again, and
    // the test for positive attackCycles also protects the division below.
    if (_runDone || d.attackCycles <= 0 || _attackCycle >= d.attackCycles) return;
    // With the default range of 4 and 8 cycles the step is 0.5, so a player's jet hits from 2
    // behind its position to 1.5 ahead of it; an enemy's run is mirrored. These values are
    // refreshed each frame until the routine raises the flag.
    _fighterJetAttackStepDistance = _fighterJetAttackrange / float(d.attackCycles);
    _fighterJetAttackCurrentPos = p->GetPosition() + glm::vec3(p->isEnemy ? 2.0f : -2.0f, 0.0f, 0.0f);
    _fighterJetAttackInitialPosY = p->GetPosition().y;
    if (!_jetRoutine) _jetRoutine = StartRoutine(_FighterJetRoutine(false));
}

// Works like the jet step but drops linkedProjectile instead of dealing splash itself, so the
// damage comes when the projectile lands. With the default range of 8 and 4 cycles the drops fall
// at -2, 0, 2 and 4 from a player's bomber.
void SceneItemAttackHelperCtrl::_BomberStep() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    const float now = Now();
    if (_isAttackStartedForBomber) {
        const float y = _bomberAttackInitialPosY + sc->battleRandom.Range(-1.5f, 1.5f);
        if (now - _lastHitTime < d.airHitSpeed || _attackCycle >= d.attackCycles) return;
        _lastHitTime = now;
        sc->DropProjectile(d.linkedProjectile, p, glm::vec3(_bomberAttackCurrentPos.x, y, _bomberAttackCurrentPos.z));
        ++_attackCycle;
        _bomberAttackCurrentPos.x += p->isEnemy ? -_bomberAttackStepDistance : _bomberAttackStepDistance;
        return;
    }
    if (_runDone || d.attackCycles <= 0 || _attackCycle >= d.attackCycles) return;
    _bomberAttackStepDistance = _bomberAttackrange / float(d.attackCycles);
    _bomberAttackCurrentPos = p->GetPosition() + glm::vec3(p->isEnemy ? 2.0f : -2.0f, 0.0f, 0.0f);
    _bomberAttackInitialPosY = p->GetPosition().y;
    if (!_bomberRoutine) _bomberRoutine = StartRoutine(_FighterJetRoutine(true));
}

// Times the run for both aircraft; bomber picks the flag to raise and the length of the exit. The
// shots themselves are fired by the step functions while the flag is up.
eng::Routine SceneItemAttackHelperCtrl::_FighterJetRoutine(bool bomber) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    if (!p || !sc) co_return;
    const Data::SceneItemData& d = *p->itemData;
    eng::Handle<SceneItemBaseCtrl> self(p);
    if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) r->SetState(Data::State::ATTACK);
    co_await eng::WaitForSeconds{sc->battleRandom.Range(d.attackStartTimeMin, d.attackStartTimeMax)};
    if (!self.Get()) co_return;
    if (SoundController* snd = SoundController::instance.Get()) snd->PlaySoundEffect("aircraft", false, 1.0f);
    if (p->isDestroyed) co_return;
    // One run per placement, however the shots were rounded.
    _runDone = true;
    (bomber ? _isAttackStartedForBomber : _isAttackStartedForFighterJet) = true;
    _lastHitTime = Now() - d.airHitSpeed; // the first shot lands in the run's first frame
    // Leaves one interval for each shot. With airHitSpeed 0.2 and 10 cycles the flag stays up for
    // 2 s and the last shot is due at 1.8 s.
    co_await eng::WaitForSeconds{d.airHitSpeed * float(d.attackCycles)};
    if (!self.Get()) co_return;
    (bomber ? _isAttackStartedForBomber : _isAttackStartedForFighterJet) = false;
    // Time for the aircraft to leave before Kill, which does nothing if it was destroyed
    // meanwhile.
    co_await eng::WaitForSeconds{bomber ? 3.0f : 2.0f};
    if (!self.Get()) co_return;
    p->Kill();
}

// ---- grenade (195) ----
void SceneItemAttackHelperCtrl::_GrenadeStep() {
    // _attackCycle is set before the routine starts and stays at 1, so the blast cannot be started
    // a second time.
    if (!_grenadeRoutine && _attackCycle == 0) {
        _attackCycle = 1;
        _grenadeRoutine = StartRoutine(_GrenadeRoutine());
    }
}

eng::Routine SceneItemAttackHelperCtrl::_GrenadeRoutine() {
    SceneItemBaseCtrl* p = _parent.Get();
    if (!p) co_return;
    eng::Handle<SceneItemBaseCtrl> self(p);
    co_await eng::WaitForSeconds{0.3f};
    if (!self.Get()) co_return;
    _radius = p->itemData->splashAttackRadius;
    p->PlayAttackEffects(0.0f);
    DoSplashAttackOnPoint(p->GetPosition(), _radius);
    Shake();
    // Tested again because what the blast set off may already have deactivated the item.
    if (self.Get() && p->gameObject()->activeSelf()) p->Unload();
}

// ---- player artillery strike (76) ----
void SceneItemAttackHelperCtrl::_ArtilleryStep(float dt) {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    const Data::SceneItemData& d = *p->itemData;
    if (_isAttackStartedForUserArtillery) {
        // With a growth speed the blast widens during the window: at 0.5 per second and a
        // splashAttackRadius of 2 it is 0.5 after 1 s and stays at 2 from 4 s on, through the
        // clamp below.
        if (d.splashAttackRadiusSpeed > 0.0f) _radius += dt * d.splashAttackRadiusSpeed;
        const float now = Now();
        if (now - _lastHitTime < _hitSpeed) return;
        glm::vec3 pos = p->transform()->position();
        // Starts from where the last salvo left the transform, so the fire creeps toward larger x.
        // With a range of 4 a salvo moves it by 0 to 2.
        pos.x += sc->battleRandom.Range(0.0f, p->attackRange * 0.5f);
        sc->laneIndex.SetDetached(p, true);
        p->transform()->SetPosition(pos);
        p->PlayAttackEffects(0.0f);
        _lastHitTime = now;
        DoSplashAttackOnPoint(pos, std::clamp(_radius, 0.0f, d.splashAttackRadius));
        ++_attackCycle;
        return;
    }
    // A new window opens only when the last has cleared its handle. If a window fired fewer salvos
    // than attackCycles, another one makes up the rest; -1 repeats without end.
    if ((d.attackCycles == -1 || _attackCycle < d.attackCycles) && !_artilleryRoutine)
        _artilleryRoutine = StartRoutine(_ArtilleryRoutine());
}

// Opens one firing window after a random delay. The window lasts _hitSpeed times attackCycles, or
// a single frame when attackCycles is -1, and _radius starts anew with it.
eng::Routine SceneItemAttackHelperCtrl::_ArtilleryRoutine() {
    SceneItemBaseCtrl* p = _parent.Get();
    SceneController* sc = SC();
    if (!p || !sc) co_return;
    const Data::SceneItemData& d = *p->itemData;
    eng::Handle<SceneItemBaseCtrl> self(p);
    co_await eng::WaitForSeconds{sc->battleRandom.Range(d.attackStartTimeMin, d.attackStartTimeMax)};
    if (!self.Get() || p->isDestroyed) co_return;
    _isAttackStartedForUserArtillery = true;
    _radius = d.splashAttackRadiusSpeed > 0.0f ? 0.0f : d.splashAttackRadius;
    if (d.attackCycles == -1) co_await eng::NextFrame{};
    else co_await eng::WaitForSeconds{_hitSpeed * float(d.attackCycles)};
    if (!self.Get()) co_return;
    _isAttackStartedForUserArtillery = false;
    _artilleryRoutine = {};
}
