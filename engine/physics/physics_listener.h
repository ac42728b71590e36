#pragma once
// Trigger and collision callbacks for game components.
//
// A component that wants them also derives from PhysicsListener:
//   class ParkingSlotItemCtrl : public eng::Component, public eng::PhysicsListener { ... };
// The physics system calls the listeners on a collider's own object and, when
// the collider belongs to a rigid body on another object, on that body's
// object too (each listener once per event). Only listeners that are active
// and enabled, on objects not being destroyed, are called.
//
// When: in the fixed step, after the world has stepped and every pose has been
// written back; never from inside the solver, so a callback may move, enable,
// disable or destroy anything. Events found in one step are delivered in the
// order found, exits before enters; an enter whose pair has ended meanwhile
// (a callback disabled one side) is dropped, and an exit only ever follows
// an enter that was delivered.
//
//   OnTriggerEnter / OnTriggerExit     a trigger and another collider (solid or
//       trigger) started / stopped overlapping. Triggers see colliders that
//       belong to rigid bodies and other triggers; two static solids never meet.
//   OnCollisionEnter / OnCollisionExit two solid colliders, at least one on a
//       dynamic body, started / stopped touching (within 1 cm).
//
// Disabling a collider, deactivating its object or destroying it while it
// overlaps or touches something reports the exit at once (during that
// OnDisable), to the listeners of the other side: a parking slot counting
// markers sees them leave when the vehicle is removed. The listeners of the
// side going away are not called (they are inactive by then).
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0, 1, 0}; // points from the other collider towards this one
    float separation = 0.0f;   // metres, negative when penetrating
};

// What one side learns about a collision. Valid only during the callback.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Collider* thisCollider = nullptr; // the listener's side
    Rigidbody* rigidbody = nullptr;   // the other collider's body; nullptr when static
    // This side's velocity minus the other's at the contact, m/s, taken before
    // the solver acted on the contact (the impact velocity). Zero on exit.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts; // empty on exit

    float relativeSpeed() const;
    GameObject* gameObject() const; // the other collider's object
    Transform* transform() const;
    const std::string& tag() const;  // the other object's tag
    const std::string& name() const; // the other object's name
    std::string parentName() const;  // name of the other object's parent, "" for a root
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

} // namespace eng
