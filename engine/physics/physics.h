#pragma once
// The physics world (Bullet underneath), stepped once per fixed step (50 Hz,
// Time::fixedDeltaTime()) in Phase::FixedStep, after FixedUpdate:
//   1. new, changed and removed colliders and bodies are rebuilt;
//      static colliders and kinematic bodies take their transforms' poses;
//      dynamic bodies whose transform was moved by code are teleported;
//   2. wheel colliders apply suspension, drive, brake and grip;
//   3. drag, then one world step;
//   4. dynamic bodies write their pose to their transforms;
//   5. trigger overlaps and contacts are compared with the previous step and
//      the enter/exit callbacks run (physics_listener.h).
// Interpolated bodies get their in-between pose in Phase::Update.
//
// The world exists while any collider, body or wheel is registered: it is
// built for the first and thrown away with the last (as when a scene is
// unloaded or the engine shuts down), so each run starts from the same state.
// Everything is deterministic: no wall clock, no threads, registration order.
// Main thread only.
#include <glm/glm.hpp>

#include <concepts>

#include "engine/core/engine.h"
#include "engine/physics/layers.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0, 1, 0};
    float distance = 0.0f;
    Collider* collider = nullptr;   // valid during the frame of the query
    Rigidbody* rigidbody = nullptr; // the collider's body, or nullptr
    Transform* transform() const;   // the collider's transform
};

enum class QueryTriggers { Ignore, Collide };

class Physics : public System {
public:
    static Physics& Get();

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g); // m/s², default (0, -9.81, 0)

    // Closest hit along the ray within maxDistance (metres) against colliders
    // on layers in layerMask. Transforms moved since the last step are taken
    // into account. A miss returns false and leaves `hit` untouched.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit* hit = nullptr, QueryTriggers triggers = QueryTriggers::Ignore);
    // Any ray type with origin and direction (the camera's screen-point ray).
    template <class R>
        requires requires(const R& r) {
            { r.origin } -> std::convertible_to<glm::vec3>;
            { r.direction } -> std::convertible_to<glm::vec3>;
        }
    static bool Raycast(const R& ray, float maxDistance, int layerMask, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Ignore) {
        return Raycast(glm::vec3(ray.origin), glm::vec3(ray.direction), maxDistance, layerMask, hit, triggers);
    }

    // Diagnostics for tests and benchmarks.
    static bool WorldExists();
    static int StepCount(); // steps since the world was built

    void Run(Phase phase) override;

    // Component side (OnEnable/OnDisable).
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* b);
    static void Unregister(Rigidbody* b);
    static void Register(class WheelCollider* w);
    static void Unregister(class WheelCollider* w);

private:
    Physics() = default;
};

} // namespace eng
