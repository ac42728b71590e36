/*
 * Simulates wheels as rays cast down from their suspension mounts, turning the hits into impulses
 * on the vehicle body. WheelSolver::Step works in passes over all wheels of a body: find the
 * ground and the spring load, apply the springs, derive grip limits from load and slip, solve side
 * and brake friction, then update spin and hit data. The order matters, since each limit depends
 * on the load found before it. A kinematic body skips the impulse passes but its wheels still
 * roll. The WheelCollider getters report what the last step stored.
 */
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/templates/fields.h"

namespace eng {

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    float v;
    if (slip <= extremumSlip) v = extremumValue;
    else if (slip >= asymptoteSlip || asymptoteSlip <= extremumSlip) v = asymptoteValue;
    else v = extremumValue + (asymptoteValue - extremumValue) * (slip - extremumSlip) / (asymptoteSlip - extremumSlip);
    return std::max(0.0f, v * stiffness);
}

const FieldTable& WheelFrictionCurve::Fields() {
    static const FieldTable t = FieldsOf<WheelFrictionCurve>()
                                    .Add("extremumSlip", &WheelFrictionCurve::extremumSlip).Range(0, 100)
                                    .Add("extremumValue", &WheelFrictionCurve::extremumValue).Range(0, 100)
                                    .Add("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip).Range(0, 100)
                                    .Add("asymptoteValue", &WheelFrictionCurve::asymptoteValue).Range(0, 100)
                                    .Add("stiffness", &WheelFrictionCurve::stiffness).Range(0, 100);
    return t;
}

const FieldTable& WheelSuspension::Fields() {
    static const FieldTable t = FieldsOf<WheelSuspension>()
                                    .Add("spring", &WheelSuspension::spring).Range(0, 1e7)
                                    .Add("damper", &WheelSuspension::damper).Range(0, 1e6);
    return t;
}

const FieldTable& WheelCollider::Fields() {
    // motorTorque has no range because a negative value drives backwards. The solver clamps radius
    // and mass again, since code can set the fields directly.
    static const FieldTable t = FieldsOf<WheelCollider>()
                                    .Add("center", &WheelCollider::center)
                                    .Add("radius", &WheelCollider::radius).Range(0.01, 10)
                                    .Add("mass", &WheelCollider::mass).Range(0.01, 1e4)
                                    .Add("wheelDampingRate", &WheelCollider::wheelDampingRate).Range(0, 1e3)
                                    .Add("suspensionDistance", &WheelCollider::suspensionDistance).Range(0, 10)
                                    .Add("rollingResistance", &WheelCollider::rollingResistance).Range(0, 1)
                                    .Add("suspensionSpring", &WheelCollider::suspensionSpring)
                                    .Add("forwardFriction", &WheelCollider::forwardFriction)
                                    .Add("sidewaysFriction", &WheelCollider::sidewaysFriction)
                                    .Add("motorTorque", &WheelCollider::motorTorque)
                                    .Add("brakeTorque", &WheelCollider::brakeTorque).Range(0, 1e7)
                                    .Add("steerAngle", &WheelCollider::steerAngle).Range(-90, 90);
    return t;
}
PARKHAVEN_COMPONENT(eng::WheelCollider);

void WheelCollider::OnEnable() { Physics::Register(this); }
void WheelCollider::OnDisable() {
    Physics::Unregister(this);
    // Without this, GetGroundHit would go on reporting the last contact of a disabled wheel.
    _grounded = false;
    _hit.collider.Reset();
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& out) const {
    if (!_grounded) return false;
    out = _hit;
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    Pose p = WorldPose(transform());
    glm::vec3 mount = p.position + p.rotation * (center * p.scale);
    // A negative length counts as not set and shows the wheel at full extension.
    float length = _suspensionLength < 0 ? suspensionDistance : _suspensionLength;
    position = mount - p.rotation * glm::vec3(0, 1, 0) * length;
    // Read right to left: the wheel spins about its axle, the axle is then steered, and the result
    // is turned into the world. Swapping the last two factors would make a steered wheel wobble.
    rotation = p.rotation * glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(_spinDegrees), glm::vec3(1, 0, 0));
}

// ---------------------------------------------------------------- solver

namespace {

// All wheels push the same chassis, so solving one disturbs the others; repeated sweeps let them
// settle.
constexpr int kFrictionIterations = 6;

// One wheel's working state, carried from pass to pass. Impulses and caps are in N·s, and the Acc
// members hold the friction applied so far this step. A wheel off the ground keeps the defaults.
struct WheelContact {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    glm::vec3 point{0.0f}, normal{0, 1, 0}, forward{0, 0, 1}, side{1, 0, 0};
    btRigidBody* ground = nullptr; // a dynamic or kinematic body under the wheel
    ColliderRec* groundCollider = nullptr;
    float hitDistance = 0.0f;
    bool bottomedOut = false;
    float normalImpulse = 0.0f;
    float driveImpulse = 0.0f;
    float sideCap = 0.0f, brakeCap = 0.0f;
    float sideAcc = 0.0f, brakeAcc = 0.0f;
    bool locked = false;
};

glm::vec3 PointVelocity(const btRigidBody* b, const glm::vec3& p) {
    if (!b) return glm::vec3(0.0f);
    return ToGlm(b->getVelocityInLocalPoint(ToBt(p) - b->getCenterOfMassPosition()));
}

// A kinematic body has no inverse mass: its velocity counts as moving ground, but it takes no
// impulse.
bool Movable(const btRigidBody* b) { return b && b->getInvMass() > 0; }

void ApplyAt(btRigidBody* chassis, btRigidBody* ground, const glm::vec3& impulse, const glm::vec3& p) {
    chassis->applyImpulse(ToBt(impulse), ToBt(p) - chassis->getCenterOfMassPosition());
    if (Movable(ground)) {
        ground->activate();
        ground->applyImpulse(ToBt(-impulse), ToBt(p) - ground->getCenterOfMassPosition());
    }
}

// Velocity gained along dir per unit of impulse, so dividing a speed by it gives the impulse that
// cancels that speed. Through the centre of a 1000 kg chassis on fixed ground it is 0.001, and
// stopping 2 m/s takes 2000 N·s.
float Denominator(const btRigidBody* chassis, const btRigidBody* ground, const glm::vec3& p, const glm::vec3& dir) {
    float d = chassis->computeImpulseDenominator(ToBt(p), ToBt(dir));
    if (Movable(ground)) d += ground->computeImpulseDenominator(ToBt(p), ToBt(dir));
    return d;
}

} // namespace

void WheelSolver::StepWithoutBody(WheelCollider& w) {
    w._grounded = false;
    w._hit = WheelHit{};
    w._suspensionLength = w.suspensionDistance;
}

void WheelSolver::Step(PhysicsWorld& world, BodyRec& b, const std::vector<WheelCollider*>& wheels, float dt) {
    btRigidBody* chassis = b.body.get();
    const bool dynamic = !b.kinematic;
    if (dynamic && chassis->getActivationState() != DISABLE_DEACTIVATION)
        chassis->forceActivationState(DISABLE_DEACTIVATION); // forces are applied by us, not by contacts

    // Mount points follow the stepped pose; the transform may be interpolated.
    const glm::vec3 framePos = b.FramePosition();
    const glm::quat frameRot = b.FrameRotation();
    // Wheel offsets are measured against the body's transform and reapplied to the stepped frame,
    // which cancels interpolation. Unrotated, with the body shown at x = 9.8, its wheel at 10.8
    // and the stepped body at 10, the mount comes out at 11.
    const Pose bodyT = WorldPose(b.rb->transform());
    const glm::quat invT = glm::conjugate(bodyT.rotation);

    std::vector<WheelContact> contacts(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& w = *wheels[i];
        WheelContact& c = contacts[i];
        c.wheel = &w;
        Pose wp = WorldPose(w.transform());
        glm::quat rot = frameRot * (invT * wp.rotation);
        glm::vec3 mount = framePos + frameRot * (invT * (wp.position + wp.rotation * (w.center * wp.scale) - bodyT.position));
        glm::vec3 up = rot * glm::vec3(0, 1, 0);
        glm::vec3 forward = glm::angleAxis(glm::radians(w.steerAngle), up) * (rot * glm::vec3(0, 0, 1));
        float travel = std::max(0.0f, w.suspensionDistance);
        // The ray ends at the bottom of the tyre at full extension, so a miss means the wheel is
        // in the air.
        float reach = travel + std::max(0.01f, w.radius);

        RayQuery q;
        q.from = mount;
        q.to = mount - up * reach;
        q.ignoreBody = &b;
        q.Run(world);
        if (!q.hit) continue;
        c.grounded = true;
        c.point = q.point;
        c.normal = q.normal;
        c.hitDistance = q.fraction * reach;
        c.groundCollider = q.collider;
        c.ground = btRigidBody::upcast(const_cast<btCollisionObject*>(q.object));
        if (c.ground == chassis) c.ground = nullptr;
        // Grip acts in the ground plane, so the part of the heading along the normal is removed.
        glm::vec3 f = forward - c.normal * glm::dot(forward, c.normal);
        if (glm::dot(f, f) < 1e-8f) f = rot * glm::vec3(0, 0, 1) - c.normal * glm::dot(rot * glm::vec3(0, 0, 1), c.normal);
        c.forward = glm::normalize(f);
        c.side = glm::normalize(glm::cross(c.normal, c.forward));

        // Suspension: spring on the compression, damper on its rate; it pushes, never pulls.
        float compression = reach - c.hitDistance;
        // With travel 0.3 and radius 0.35 the reach is 0.65; a hit at 0.45 compresses the spring
        // by 0.2, and 35000 N/m gives 7000 N, or 140 N·s over 0.02 s. A hit at 0.3 would compress
        // it by 0.35, of which the spring counts 0.3 and the rest flags bottoming out.
        float x = std::min(compression, travel);
        glm::vec3 vRel = PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point);
        // Positive while the wheel and ground approach, so the damper adds to the spring in
        // compression and takes from it in rebound.
        float rate = -glm::dot(vRel, c.normal);
        float force = std::max(0.0f, w.suspensionSpring.spring * x + w.suspensionSpring.damper * rate);
        c.normalImpulse = force * dt;
        c.bottomedOut = compression > travel;
    }

    // Applied only once every spring has seen the velocity at the start of
    // the step; otherwise each damper would react to its neighbours' pushes.
    if (dynamic) {
        for (WheelContact& c : contacts) {
            if (!c.grounded) continue;
            ApplyAt(chassis, c.ground, c.normal * c.normalImpulse, c.point);
            if (c.bottomedOut) {
                // Bottomed out: the wheel stops the approach like a contact would.
                float vn = glm::dot(PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point), c.normal);
                // A wheel already moving away needs no stop. The extra impulse joins
                // normalImpulse, so a hard landing also raises the grip limits below.
                if (vn < 0) {
                    float j = -vn / Denominator(chassis, c.ground, c.point, c.normal);
                    ApplyAt(chassis, c.ground, c.normal * j, c.point);
                    c.normalImpulse += j;
                }
            }
        }
    }

    if (dynamic) {
        // Grip limits from the load and the slip before the tyres act.
        for (WheelContact& c : contacts) {
            if (!c.grounded) continue;
            WheelCollider& w = *c.wheel;
            glm::vec3 vRel = PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point);
            float slipF = glm::dot(vRel, c.forward), slipS = glm::dot(vRel, c.side);
            float grip = w.forwardFriction.Evaluate(0.0f) * c.normalImpulse;
            c.sideCap = w.sidewaysFriction.Evaluate(slipS) * c.normalImpulse;
            float radius = std::max(0.01f, w.radius);
            // Torque over radius is the force at the ground: 1500 N·m at 0.3 m is 5000 N, or 100
            // N·s over 0.02 s.
            float brake = std::max(0.0f, w.brakeTorque) / radius * dt;
            // The wheel locks once the brake asks for as much as the grip at zero slip can hold. A
            // brake of 100 N·s rolls on under a grip of 140 but locks under 60, and a locked wheel
            // gets its limit from the curve at its current slip instead.
            c.locked = brake > 0 && brake >= grip;
            c.brakeCap = c.locked ? w.forwardFriction.Evaluate(slipF) * c.normalImpulse : brake;
            // Rolling resistance sets a minimum for the brake limit, itself held within the grip.
            c.brakeCap = std::max(c.brakeCap, std::min(grip, std::max(0.0f, w.rollingResistance) * c.normalImpulse));
            c.driveImpulse = std::clamp(w.motorTorque / radius * dt, -grip, grip);
        }
        // Gravity is added inside the step; solving against it keeps a braked
        // car from creeping down a slope.
        const btVector3 gstep = b.rb->useGravity ? ToBt(world.gravity) * dt * chassis->getLinearFactor() : btVector3(0, 0, 0);
        // This gravity share is taken out again after the solve; left in, it would count twice
        // once the world steps.
        chassis->setLinearVelocity(chassis->getLinearVelocity() + gstep);
        for (WheelContact& c : contacts)
            if (c.grounded && c.driveImpulse != 0) ApplyAt(chassis, c.ground, c.forward * c.driveImpulse, c.point);
        for (int it = 0; it < kFrictionIterations; ++it) {
            for (WheelContact& c : contacts) {
                if (!c.grounded) continue;
                glm::vec3 vRel = PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point);
                float lambda = -glm::dot(vRel, c.side) / Denominator(chassis, c.ground, c.point, c.side);
                // The running total is clamped, not the single correction, so later sweeps can
                // take back an earlier push. With a cap of 50, a total of 40 and a correction of
                // 20, only 10 is applied; a following -15 brings the total to 35.
                float acc = std::clamp(c.sideAcc + lambda, -c.sideCap, c.sideCap);
                ApplyAt(chassis, c.ground, c.side * (acc - c.sideAcc), c.point);
                c.sideAcc = acc;
                if (c.brakeCap <= 0) continue;
                // Measured again because the side impulse has just changed the chassis velocity.
                vRel = PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point);
                lambda = -glm::dot(vRel, c.forward) / Denominator(chassis, c.ground, c.point, c.forward);
                acc = std::clamp(c.brakeAcc + lambda, -c.brakeCap, c.brakeCap);
                ApplyAt(chassis, c.ground, c.forward * (acc - c.brakeAcc), c.point);
                c.brakeAcc = acc;
            }
        }
        chassis->setLinearVelocity(chassis->getLinearVelocity() - gstep);
    }

    for (WheelContact& c : contacts) {
        WheelCollider& w = *c.wheel;
        float radius = std::max(0.01f, w.radius);
        float travel = std::max(0.0f, w.suspensionDistance);
        float omega = w._rpm * 2.0f * 3.14159265f / 60.0f;
        if (c.grounded) {
            glm::vec3 vRel = PointVelocity(chassis, c.point) - PointVelocity(c.ground, c.point);
            float vf = glm::dot(vRel, c.forward);
            // A rolling wheel matches the ground speed, 10 m/s at radius 0.4 giving 25 rad/s, so
            // its forward slip is about zero. A locked one stands still and slips at the full
            // speed.
            omega = c.locked ? 0.0f : vf / radius;
            w._hit.collider = c.groundCollider ? Handle<Collider>(c.groundCollider->collider) : Handle<Collider>();
            w._hit.point = c.point;
            w._hit.normal = c.normal;
            w._hit.forwardDir = c.forward;
            w._hit.sidewaysDir = c.side;
            w._hit.force = c.normalImpulse / dt;
            w._hit.forwardSlip = vf - omega * radius;
            w._hit.sidewaysSlip = glm::dot(vRel, c.side);
            // Distance from mount to wheel centre; a bottomed-out wheel would go below zero here.
            w._suspensionLength = std::clamp(c.hitDistance - radius, 0.0f, travel);
        } else {
            // In the air the wheel spins up under the motor and winds down.
            float inertia = 0.5f * std::max(0.01f, w.mass) * radius * radius;
            omega += w.motorTorque / inertia * dt;
            float brakeStep = std::max(0.0f, w.brakeTorque) / inertia * dt;
            // The brake slows the spin towards zero from either direction but cannot reverse it.
            omega = omega > 0 ? std::max(0.0f, omega - brakeStep) : std::min(0.0f, omega + brakeStep);
            omega *= std::max(0.0f, 1.0f - w.wheelDampingRate * dt);
            w._hit = WheelHit{};
            w._suspensionLength = travel;
        }
        w._grounded = c.grounded;
        w._rpm = omega * 60.0f / (2.0f * 3.14159265f);
        // Wrapping keeps the angle small, so float precision holds on long drives; the sign of the
        // spin is kept.
        w._spinDegrees = std::fmod(w._spinDegrees + glm::degrees(omega * dt), 360.0f);
    }
}

} // namespace eng
