#pragma once
// A pooled battle particle shown through SceneController::ShowParticle: it
// gives itself back to its pool once `_killTime` seconds have passed since
// `_startTime` (-1: the effect's own duration, `duration`). The emitter
// behind it comes with the battle renderers; the timing is the contract.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class ParticleItemCtrl : public eng::Component {
public:
    float duration = 1.0f; // the effect's own length, seconds
    float _killTime = -1.0f;
    float _startTime = 0.0f;

    // Starts a showing: the time is counted from now.
    void Show(float killTime);
    // Back to the pool now.
    void Kill();

    void Update() override;
    static const eng::FieldTable& Fields();
};
