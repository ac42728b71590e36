/*
 * Restarts an effect's emitters for each showing and gives the object back to the SceneController
 * when its time is up, or only deactivates it when there is no controller.
 */
#include "battle/units/ParticleItemCtrl.h"

#include "core/SceneController.h"
#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"

void ParticleItemCtrl::KillAfter(float time) {
    // A negative time selects `duration`; 0 ends the showing at the next Update.
    _killTime = time < 0.0f ? duration : time;
    _startTime = eng::Time::time();
    for (eng::ParticleEmitter* e : gameObject()->GetComponentsInChildren<eng::ParticleEmitter>(false)) {
        e->Clear();
        e->Play();
    }
}

void ParticleItemCtrl::Kill() {
    // An inactive effect counts as already returned.
    if (!gameObject()->activeSelf()) return;
    if (SceneController* sc = SceneController::instance.Get()) sc->ReturnParticle(this);
    else gameObject()->SetActive(false);
}

void ParticleItemCtrl::Update() {
    if (eng::Time::time() - _startTime >= _killTime) Kill();
}

const eng::FieldTable& ParticleItemCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<ParticleItemCtrl>().Add("duration", &ParticleItemCtrl::duration).Range(0, 600);
    return table;
}
PARKHAVEN_COMPONENT(ParticleItemCtrl);
