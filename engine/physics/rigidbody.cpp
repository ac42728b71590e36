/*
 * Reads and pushes a rigid body through the world's record of it, falling back to pending members
 * while no Bullet body is built. Calls that set velocity or apply force or torque go through Fresh
 * first, so a changed mass or constraint counts before the push; getters take the body as it is.
 * Poses come from the Bullet body when it is dynamic and from the transform otherwise. Forces and
 * torques on a kinematic body are dropped, whereas a velocity set on one goes to the pending
 * members.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/templates/fields.h"

namespace eng {

namespace {
btRigidBody* BodyOf(BodyRec* r) { return r ? r->body.get() : nullptr; }
// Field changes (constraints, mass) take effect before code pushes the body.
btRigidBody* Fresh(BodyRec* r) {
    if (PhysicsWorld* w = CurrentPhysicsWorld(); w && r && r->body) w->PollBody(*r);
    return BodyOf(r);
}
} // namespace

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }

glm::vec3 Rigidbody::velocity() const {
    if (auto* b = BodyOf(_rec)) return ToGlm(b->getLinearVelocity());
    return _pendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (auto* b = Fresh(_rec); b && !_rec->kinematic) {
        b->setLinearVelocity(ToBt(v));
        // A zero velocity does not wake the body, so code that keeps stopping a sleeping body
        // leaves it asleep.
        if (v != glm::vec3(0.0f)) b->activate(true);
    } else {
        _pendingVelocity = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* b = BodyOf(_rec)) return ToGlm(b->getAngularVelocity());
    return _pendingAngular;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (auto* b = Fresh(_rec); b && !_rec->kinematic) {
        b->setAngularVelocity(ToBt(w));
        if (w != glm::vec3(0.0f)) b->activate(true);
    } else {
        _pendingAngular = w;
    }
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (!autoCenterOfMass) return _centerOfMass;
    // The automatic centre is known only from a record whose autoCom is set; with no record, or
    // with autoCom false, the result is zero.
    return _rec && _rec->autoCom ? _rec->com : glm::vec3(0.0f);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    autoCenterOfMass = false;
    _centerOfMass = local;
}

void Rigidbody::ResetCenterOfMass() { autoCenterOfMass = true; }

glm::vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

glm::vec3 Rigidbody::position() const {
    // The transform of a dynamic body may show an interpolated pose, so the stepped one is taken
    // from the record; a kinematic body follows its transform.
    if (_rec && _rec->body && !_rec->kinematic) return _rec->FramePosition();
    return transform()->position();
}

glm::quat Rigidbody::rotation() const {
    if (_rec && _rec->body && !_rec->kinematic) return _rec->FrameRotation();
    return transform()->rotation();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* b = Fresh(_rec);
    // Either flag is enough: the field may have been switched since the record last took it over.
    if (isKinematic || (_rec && _rec->kinematic)) return;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        // Acceleration becomes a force through the mass: 2 m/s² on 1500 kg is 3000 N. Without a
        // body the forces add up in _pendingForce.
        glm::vec3 f = mode == ForceMode::Acceleration ? force * mass : force;
        if (b) {
            b->applyCentralForce(ToBt(f));
            b->activate(true);
        } else {
            _pendingForce += f;
        }
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // An impulse is turned into a velocity change, 600 N·s on 1200 kg giving 0.5 m/s, and the
        // floor on the mass avoids a division by zero. Going through velocity() and SetVelocity
        // lets repeated calls add up before the body exists too.
        glm::vec3 dv = mode == ForceMode::Impulse ? force / std::max(mass, 1e-4f) : force;
        SetVelocity(velocity() + dv);
        break;
    }
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = Fresh(_rec);
    if (!b || _rec->kinematic) {
        // With no body there is no centre of mass to take a lever arm from, so the push acts
        // without spin; for a kinematic body AddForce drops it.
        AddForce(force, mode);
        return;
    }
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: b->applyForce(ToBt(force * mass), rel); break;
    case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(ToBt(force * mass), rel); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* b = Fresh(_rec);
    if (isKinematic || (_rec && _rec->kinematic)) return;
    if (!b) {
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) _pendingTorque += torque;
        return;
    }
    switch (mode) {
    case ForceMode::Force: b->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: {
        // Torque is inertia times angular acceleration, and Bullet keeps the inverse tensor, so it
        // is inverted back. The determinant test skips a singular tensor, which has no inverse.
        btMatrix3x3 invI = b->getInvInertiaTensorWorld();
        if (std::abs(invI.determinant()) > 1e-12f) b->applyTorque(invI.inverse() * ToBt(torque));
        break;
    }
    case ForceMode::Impulse: b->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque)); break;
    }
    b->activate(true);
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    btRigidBody* b = BodyOf(_rec);
    if (!b) return _pendingVelocity;
    return ToGlm(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(_rec);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(_rec)) b->activate(true);
}

const FieldTable& Rigidbody::Fields() {
    using RC = RigidbodyConstraints;
    // Built once, on the first call. The lower bound on mass equals the floor AddForce divides by,
    // and centerOfMass counts only while autoCenterOfMass is false.
    static const FieldTable t =
        FieldsOf<Rigidbody>()
            .Add("mass", &Rigidbody::mass).Range(1e-4, 1e7)
            .Add("drag", &Rigidbody::drag).Range(0, 1e4)
            .Add("angularDrag", &Rigidbody::angularDrag).Range(0, 1e4)
            .Add("useGravity", &Rigidbody::useGravity)
            .Add("isKinematic", &Rigidbody::isKinematic)
            .Enum("interpolation", &Rigidbody::interpolation,
                  {{"None", RigidbodyInterpolation::None}, {"Interpolate", RigidbodyInterpolation::Interpolate}})
            .Enum("constraints", &Rigidbody::constraints,
                  {{"None", RC::None},
                   {"FreezePositionX", RC::FreezePositionX},
                   {"FreezePositionY", RC::FreezePositionY},
                   {"FreezePositionZ", RC::FreezePositionZ},
                   {"FreezeRotationX", RC::FreezeRotationX},
                   {"FreezeRotationY", RC::FreezeRotationY},
                   {"FreezeRotationZ", RC::FreezeRotationZ},
                   {"FreezePosition", RC::FreezePosition},
                   {"FreezeRotation", RC::FreezeRotation},
                   {"FreezeAll", RC::FreezeAll}})
            .Add("autoCenterOfMass", &Rigidbody::autoCenterOfMass)
            .Add("centerOfMass", &Rigidbody::_centerOfMass);
    return t;
}
PARKHAVEN_COMPONENT(eng::Rigidbody);

} // namespace eng
