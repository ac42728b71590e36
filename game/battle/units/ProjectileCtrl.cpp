/*
 * Flies a pooled shell along an arc and reports the landing to its shooter. SetData resets the
 * object and starts _Launch, which waits out the entry time, fixes the start point and arrival
 * time and sets projectileStarted; until then Step does nothing. Each Update then moves x towards
 * the target and takes y from ArcY, until _Arrive hides the shell, triggers the splash and sets
 * the return timer. The shooter is held by a handle because it may vanish during the flight.
 */
#include "battle/units/ProjectileCtrl.h"

#include <cmath>

#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/WorldData.h"
#include "engine/core/time.h"

void ProjectileCtrl::SetData(const Data::ProjectileItemData* projectile, SceneItemBaseCtrl* shooter,
                             const glm::vec3& aim) {
    projectileItem = projectile;
    parent = shooter;
    target = aim;
    projectileStarted = false;
    landed = false;
    // A return timer left from the last flight would send the object back to the pool in the
    // middle of this one.
    _returnTimer.Cancel();
    if (eng::GameObject* s = SpriteRenderer.Get()) s->SetActive(false);
    if (eng::GameObject* p = Particles.Get()) p->SetActive(false);
    if (eng::GameObject* p = SmokeTrailParticle.Get()) p->SetActive(false);
    StopAllRoutines();
    StartRoutine(_Launch());
}

eng::Routine ProjectileCtrl::_Launch() {
    co_await eng::WaitForSeconds{projectileItem ? projectileItem->entryTime : 0.0f};
    // The gun point is read after the wait, so a shooter that moved meanwhile fires from where it
    // stands now. Without a shooter or render helper the shell starts at its own position.
    startPosition = transform()->position();
    if (SceneItemBaseCtrl* p = parent.Get())
        if (SceneItemRenderHelperCtrl* r = p->RenderHelper.Get()) startPosition = r->GetGunPointPosition();
    transform()->SetPosition(startPosition);
    projectileStarted = true;
    const float speed = projectileItem ? projectileItem->speed : 0.0f;
    // Flight time counts x distance only: 6 units at speed 3 take 2 seconds. A speed of 0 makes
    // the arrival due at once.
    timeOfArrival = eng::Time::time() + (speed > 0.0f ? std::fabs(target.x - startPosition.x) / speed : 0.0f);
    if (eng::GameObject* s = SpriteRenderer.Get()) s->SetActive(true);
    if (eng::GameObject* p = Particles.Get()) p->SetActive(true);
    if (eng::GameObject* p = SmokeTrailParticle.Get()) p->SetActive(true);
    co_await eng::WaitForSeconds{0.1f};
    if (projectileItem && projectileItem->attackSound && !projectileItem->attackSound->empty())
        if (SoundController* snd = SoundController::instance.Get())
            snd->PlaySoundEffect(*projectileItem->attackSound, false, 0.5f);
}

float ProjectileCtrl::ArcY(float x) const {
    const float d = target.x - startPosition.x;
    // Equal start and target x would make the divisions below divide by zero.
    if (d == 0.0f) return target.y;
    const float f = std::clamp((x - startPosition.x) / d, 0.0f, 1.0f);
    const float h = projectileItem ? projectileItem->height : 0.0f;
    // The straight line plus a parabola that is zero at both ends. From (0,0) to (4,0) with height
    // 2, x = 1 gives 1.5 and x = 2 gives the full 2.
    return startPosition.y + (target.y - startPosition.y) * f +
           4.0f * h * (x - startPosition.x) * (target.x - x) / (d * d);
}

void ProjectileCtrl::Step(float dt) {
    if (!projectileStarted) return;
    glm::vec3 pos = transform()->position();
    const float speed = projectileItem ? projectileItem->speed : 0.0f;
    const float step = speed * dt;
    float x = pos.x;
    // Setting x to exactly target.x prevents overshooting and makes the equality test at the end
    // of Step reliable.
    if (std::fabs(target.x - x) <= step || speed <= 0.0f) x = target.x;
    else x += target.x > x ? step : -step;
    const glm::vec3 next(x, ArcY(x), pos.z);
    if (projectileItem && projectileItem->alignWithDirection) {
        // The heading comes from this frame's movement, so it must be worked out before the
        // position changes; a zero move has no direction and keeps the old rotation.
        const glm::vec3 dir = next - pos;
        if (glm::length(dir) > 0.0f)
            transform()->localRotation = glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1));
    }
    transform()->SetPosition(next);
    if (eng::Time::time() >= timeOfArrival || x == target.x) _Arrive();
}

void ProjectileCtrl::_Arrive() {
    // Clearing this first stops Step, so a flight lands once.
    projectileStarted = false;
    landed = true;
    if (eng::GameObject* s = SpriteRenderer.Get()) s->SetActive(false);
    if (eng::GameObject* p = Particles.Get()) p->SetActive(false);
    if (SceneController* sc = SceneController::instance.Get()) sc->ShowParticle("ExplosionFX", target, 0.0f, -1.0f);
    if (SceneItemBaseCtrl* p = parent.Get())
        if (SceneItemAttackHelperCtrl* a = p->AttackHelper.Get()) a->OnArrivedProjectile(target);
    eng::Handle<ProjectileCtrl> self(this);
    _returnTimer = eng::Timers::After(5.0f, [self] {
        ProjectileCtrl* pr = self.Get();
        if (!pr) return;
        if (SceneController* sc = SceneController::instance.Get()) sc->ReturnProjectile(pr);
        else pr->gameObject()->SetActive(false);
    });
}

void ProjectileCtrl::Update() { Step(eng::Time::deltaTime()); }

// Disabling ends the flight and its pending return, so neither carries over into the object's next
// use.
void ProjectileCtrl::OnDisable() {
    projectileStarted = false;
    _returnTimer.Cancel();
}

const eng::FieldTable& ProjectileCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProjectileCtrl>()
                                             .Add("SpriteRenderer", &ProjectileCtrl::SpriteRenderer)
                                             .Add("Particles", &ProjectileCtrl::Particles)
                                             .Add("SmokeTrailParticle", &ProjectileCtrl::SmokeTrailParticle);
    return table;
}
PARKHAVEN_COMPONENT(ProjectileCtrl);
