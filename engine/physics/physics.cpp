/*
 * Owns the single physics world and decides how long it lives: registering a component builds it
 * if needed and hooks Physics into the engine's fixed-step and update phases, and unregistering
 * tears it down once nothing is left. Run drives the steps, callbacks and interpolation, and
 * Raycast queries the same world. The shared state sits behind S().
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {
struct PhysicsState {
    std::unique_ptr<PhysicsWorld> world;
    // Kept outside the world so that a value set while none exists, or before a teardown, is used
    // for the next one built.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int busy = 0; // inside a step or a registration; callbacks may nest
};
PhysicsState& S() {
    static PhysicsState s;
    return s;
}

PhysicsWorld& EnsureWorld() {
    auto& s = S();
    if (!s.world) s.world = std::make_unique<PhysicsWorld>(s.gravity);
    Physics& p = Physics::Get();
    if (!Engine::HasSystem(&p)) {
        Engine::AddSystem(Phase::FixedStep, &p);
        Engine::AddSystem(Phase::Update, &p);
    }
    return *s.world;
}

// The last one out turns off the light; never while a step or a callback
// further up the stack still uses the world.
void ReleaseIfEmpty() {
    auto& s = S();
    if (!s.world || s.busy > 0 || !s.world->Empty()) return;
    s.world.reset();
    Engine::RemoveSystem(&Physics::Get());
}

template <class F>
void Busy(F&& f) {
    // A callback that disables the last collider during a step takes the count from 1 to 2 and
    // back to 1, so the world survives until the step itself brings it to 0.
    ++S().busy;
    f();
    --S().busy;
    ReleaseIfEmpty();
}
} // namespace

PhysicsWorld* CurrentPhysicsWorld() { return S().world.get(); }

Physics& Physics::Get() {
    static Physics p;
    return p;
}

glm::vec3 Physics::gravity() { return S().gravity; }

void Physics::SetGravity(const glm::vec3& g) {
    S().gravity = g;
    if (auto* w = S().world.get()) {
        w->gravity = g;
        w->world->setGravity(ToBt(g));
        // Bullet keeps a gravity per rigid body, so those already in the world need the new value
        // too; bodies with useGravity off are left alone.
        for (auto& b : w->bodies)
            if (b->body && b->rb->useGravity) b->body->setGravity(ToBt(g));
    }
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit, QueryTriggers triggers) {
    PhysicsWorld* w = S().world.get();
    float len = glm::length(direction);
    // The form !(x > 0) refuses NaN along with zero and negatives; an infinite maxDistance also
    // returns false.
    if (!w || !(len > 0) || !(maxDistance > 0) || !std::isfinite(maxDistance * len)) return false;
    // Queries see transforms as they are now, not as of the last step.
    w->Sync(0.0f);
    RayQuery q;
    q.from = origin;
    // Dividing by len makes maxDistance independent of the direction's length: direction (0, 0, 2)
    // with maxDistance 10 ends 10 along z, and a hit at fraction 0.25 is reported at distance 2.5.
    q.to = origin + direction / len * maxDistance;
    q.layerMask = layerMask;
    q.hitTriggers = triggers == QueryTriggers::Collide;
    q.Run(*w);
    if (!q.hit) return false;
    if (hit) {
        hit->point = q.point;
        hit->normal = q.normal;
        hit->distance = q.fraction * maxDistance;
        hit->collider = q.collider->collider;
        hit->rigidbody = q.collider->body && !q.collider->trigger ? q.collider->body->rb : nullptr;
    }
    return true;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::WorldExists() { return S().world != nullptr; }
int Physics::StepCount() { return S().world ? S().world->steps : 0; }

void Physics::Run(Phase phase) {
    auto& s = S();
    if (!s.world) return;
    if (phase == Phase::FixedStep) {
        Busy([&] {
            s.world->Step(Time::fixedDeltaTime());
            s.world->CollectAndDispatch();
        });
    } else if (phase == Phase::Update) {
        // Share of a fixed step elapsed since the last one: time 1.03, fixedTime 1.02 and a step
        // of 0.02 give 0.5.
        float alpha = (Time::time() - Time::fixedTime()) / Time::fixedDeltaTime();
        s.world->WriteInterpolated(std::clamp(alpha, 0.0f, 1.0f));
    }
}

void Physics::Register(Collider* c) { EnsureWorld().Add(c); }
void Physics::Unregister(Collider* c) {
    Busy([&] {
        if (auto* w = S().world.get()) w->Remove(c);
    });
}
void Physics::Register(Rigidbody* b) { EnsureWorld().Add(b); }
void Physics::Unregister(Rigidbody* b) {
    Busy([&] {
        if (auto* w = S().world.get()) w->Remove(b);
    });
}
void Physics::Register(WheelCollider* wc) { EnsureWorld().Add(wc); }
void Physics::Unregister(WheelCollider* wc) {
    Busy([&] {
        if (auto* w = S().world.get()) w->Remove(wc);
    });
}

} // namespace eng
