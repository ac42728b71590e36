#pragma once
// A rigid body: the colliders on its object and below it (down to the next
// Rigidbody) move together as one body. Units: kg, metres, seconds, radians.
//
// The fields are read at every fixed step, so code and templates may set them
// at any time. Dynamic bodies write their pose to the transform after each
// step; a transform moved by code (or by a moving parent) is taken as a
// teleport at the next step and keeps the velocity. Kinematic bodies follow
// their transform and push dynamic bodies out of the way.
//
// With interpolation on, the transform shows the pose between the last two
// steps during a frame (written in the Update phase, after component
// Update), which hides the 50 Hz stepping from the camera; velocity and
// physics queries still use the stepped pose.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/object.h"

namespace eng {

class FieldTable;
struct BodyRec;
struct PhysicsWorld;

enum class RigidbodyInterpolation { None, Interpolate };

// Bit flags: frozen axes of motion.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

enum class ForceMode {
    Force,          // N, applied over the next step
    Acceleration,   // m/s², mass ignored
    Impulse,        // N·s, at once
    VelocityChange, // m/s, at once, mass ignored
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // 1/s: each step velocity *= max(0, 1 - drag·dt)
    float angularDrag = 0.05f;  // same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Centre of mass in the body's local space. With autoCenterOfMass it is
    // the volume-weighted centre of the solid colliders; SetCenterOfMass
    // switches that off. Templates set "autoCenterOfMass": false and
    // "centerOfMass": [x, y, z].
    bool autoCenterOfMass = true;

    glm::vec3 velocity() const; // m/s, world
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // rad/s, world
    void SetAngularVelocity(const glm::vec3& w);

    glm::vec3 centerOfMass() const; // local
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();       // back to automatic
    glm::vec3 worldCenterOfMass() const;

    // The stepped pose (not the interpolated transform).
    glm::vec3 position() const;
    glm::quat rotation() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Velocity of the body at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable& Fields();

private:
    friend struct PhysicsWorld;
    friend struct BodyRec;
    glm::vec3 _centerOfMass{0.0f}; // used when !autoCenterOfMass
    // Held until the body exists in the world (first step after enabling).
    glm::vec3 _pendingVelocity{0.0f}, _pendingAngular{0.0f};
    glm::vec3 _pendingForce{0.0f}, _pendingTorque{0.0f};
    BodyRec* _rec = nullptr; // the world's record while the body exists
};

} // namespace eng
