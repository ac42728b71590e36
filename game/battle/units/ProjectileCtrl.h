#pragma once
// A shell or bomb flying from its shooter to an aim point on a parabola
// whose top lies `height` above the straight line at mid-way; on landing the
// shooter's attack helper deals the splash (even when the shooter died
// meanwhile, not when its pooled object became another item). Back to its
// pool 5 s after landing, while the trails fade; the landing shows
// "ExplosionFX" at the aim point. A target at the start x
// lands at once.
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

namespace Data {
struct ProjectileItemData;
}
class SceneItemBaseCtrl;

class ProjectileCtrl : public eng::Component {
public:
    const Data::ProjectileItemData* projectileItem = nullptr;
    eng::Handle<eng::GameObject> SpriteRenderer; // the shell's picture, optional
    eng::Handle<eng::GameObject> Particles, SmokeTrailParticle;
    bool projectileStarted = false;
    eng::Handle<SceneItemBaseCtrl> parent;
    glm::vec3 target{0.0f};
    glm::vec3 startPosition{0.0f};
    float timeOfArrival = 0.0f;
    bool landed = false;

    void SetData(const Data::ProjectileItemData* projectile, SceneItemBaseCtrl* parent, const glm::vec3& target);
    // One frame of flight (Update calls it).
    void Step(float deltaTime);
    // y of the arc at x.
    float ArcY(float x) const;

    void Update() override;
    void OnDisable() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Launch();
    void _Arrive();
    eng::TimerHandle _returnTimer;
};
