#pragma once
// A pooled battle effect shown through SceneController::ShowParticle: it
// gives itself back to its pool in the first frame at least `_killTime`
// seconds after `_startTime` (-1 given: the effect's own `duration`). Each
// showing restarts the emitters below it from their first particle, so a
// recycled effect never shows its last showing's smoke.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class ParticleItemCtrl : public eng::Component {
public:
    float duration = 1.0f; // the effect's own length, seconds
    float _killTime = -1.0f;
    float _startTime = 0.0f;

    // Starts a showing that lasts `time` seconds from now (-1: duration).
    void KillAfter(float time);
    void Show(float time) { KillAfter(time); }
    // Back to the pool now.
    void Kill();

    void Update() override;
    static const eng::FieldTable& Fields();
};
