#pragma once
// A raycast wheel on a rigid body (the nearest enabled Rigidbody on its object
// or an ancestor). Each fixed step, before the world steps, the wheel casts a
// ray from its mount point (the object's position plus `center`) down its
// object's -Y for suspensionDistance + radius and, when it touches ground:
//   - the suspension pushes along the ground normal with
//     spring·compression + damper·compression speed (never pulling);
//   - motorTorque / radius drives along the wheel's forward (+Z turned by
//     steerAngle about +Y), limited by grip;
//   - brakeTorque / radius opposes rolling, up to stopping it (no creep, no
//     jitter at rest, including on slopes); rollingResistance × load always
//     does, so an unbraked car coasts to a stop and stands still;
//   - sideways grip cancels sliding across the wheel.
// Grip limits come from the friction curves times the wheel's load. Solid
// colliders of the wheel's own body and triggers are ignored by the ray.
//
// Torques (N·m) and the steer angle (degrees, positive turns right, negative
// left) are kept until changed. Units: metres, kg, N/m, N·s/m.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {

class Collider;
class FieldTable;
class Rigidbody;
struct PhysicsWorld;

// Grip as a function of slip speed (m/s of sliding at the contact): up to
// extremumSlip the tyre holds up to extremumValue × load; beyond, the limit
// moves linearly to asymptoteValue at asymptoteSlip and stays there.
// stiffness scales the whole curve (a wet road is lower).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    // The grip coefficient at this slip speed.
    float Evaluate(float slip) const;
    static const FieldTable& Fields();
};

struct WheelSuspension {
    float spring = 35000.0f; // N/m
    float damper = 4500.0f;  // N·s/m
    static const FieldTable& Fields();
};

struct WheelHit {
    Handle<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0, 1, 0};
    glm::vec3 forwardDir{0, 0, 1};
    glm::vec3 sidewaysDir{1, 0, 0};
    float force = 0.0f;        // suspension force, N
    float forwardSlip = 0.0f;  // m/s along forwardDir
    float sidewaysSlip = 0.0f; // m/s along sidewaysDir
};

class WheelCollider : public Component {
public:
    glm::vec3 center{0.0f};         // mount point, local
    float radius = 0.35f;
    float mass = 20.0f;             // for the spin while airborne
    float wheelDampingRate = 0.25f; // 1/s, spin decay while airborne
    float suspensionDistance = 0.3f; // travel from mount point down
    float rollingResistance = 0.015f; // fraction of the load opposing rolling
    WheelSuspension suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0.0f; // N·m, positive drives forward
    float brakeTorque = 0.0f; // N·m, >= 0
    float steerAngle = 0.0f;  // degrees about the object's +Y

    bool isGrounded() const { return _grounded; }
    float rpm() const { return _rpm; }
    // Load on the wheel last step (the suspension force), N.
    float sprungForce() const { return _hit.force; }
    bool GetGroundHit(WheelHit& out) const;
    // The visible wheel: suspension, steering and spin applied to the mount,
    // relative to the current transform (so it follows interpolation).
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable& Fields();

private:
    friend struct PhysicsWorld;
    friend struct WheelSolver;
    bool _grounded = false;
    float _suspensionLength = -1.0f; // mount to wheel centre; < 0: not stepped yet
    float _rpm = 0.0f;
    float _spinDegrees = 0.0f;
    WheelHit _hit;
};

} // namespace eng
