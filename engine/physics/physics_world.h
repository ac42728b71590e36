#pragma once
// Internal to engine/physics: the Bullet world and the records behind the
// components. Game code includes physics.h and the component headers only.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace eng {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};
// World pose in one walk up the hierarchy (cheaper than position(),
// rotation() and lossyScale() separately; exact for unchanged transforms).
Pose WorldPose(const Transform* t);
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// What a Bullet collision object stands for (its user index).
enum class ObjKind : int { StaticSolid, StaticTrigger, DynamicBody, KinematicBody, BodyTrigger };

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    ObjectId id;
    BodyRec* body = nullptr; // the body it belongs to (solid part or trigger riding along)
    bool trigger = false;
    bool stale = true;       // shape or object must be (re)built at the next flush
    int childIndex = -1;     // in the body's compound, solid parts only
    Collider::ShapeKey key;
    glm::vec3 builtScale{1.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object; // static colliders and all triggers
    btTransform local = btTransform::getIdentity(); // riding triggers: shape pose in the body's transform frame
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1, 0, 0, 0};
    bool placed = false;
};

struct WheelRec {
    WheelCollider* wheel = nullptr;
    BodyRec* body = nullptr;
};

struct BodyRec {
    Rigidbody* rb = nullptr;
    bool stale = true; // not in the Bullet world until rebuilt
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> parts; // solid, in child-index order
    glm::vec3 com{0.0f};             // local centre of mass as built
    bool autoCom = true;
    glm::vec3 localInertia{1.0f};
    float appliedMass = -1.0f;
    bool kinematic = false;
    bool appliedGravity = true;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
    // Transform pose as read back after our last write; a difference means
    // code moved the transform.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1, 0, 0, 0};
    bool written = false;
    // Stepped poses of the transform frame, for interpolation.
    glm::vec3 prevPosition{0.0f}, curPosition{0.0f};
    glm::quat prevRotation{1, 0, 0, 0}, curRotation{1, 0, 0, 0};
    bool hasPrev = false;
    // Velocity at the centre of mass before the step (impact speeds).
    glm::vec3 preVelocity{0.0f}, preAngular{0.0f};

    // The transform frame (not the centre of mass) from the Bullet pose.
    glm::vec3 FramePosition() const;
    glm::quat FrameRotation() const;
};

struct PairKey {
    uint64_t a = 0, b = 0; // collider ids, a < b
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct PairState {
    PairKey key;
    Handle<Collider> a, b;             // in key order
    glm::vec3 relativeVelocity{0.0f};  // a minus b, contacts only
    std::vector<ContactPoint> contacts; // normals towards a
    bool delivered = false;            // the enter went out, so an exit may follow
};

struct PhysicsWorld {
    explicit PhysicsWorld(const glm::vec3& gravity);
    ~PhysicsWorld();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderRec>> colliders; // registration order
    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<WheelRec> wheels;
    std::unordered_map<const Collider*, ColliderRec*> colliderIndex; // lookups only, never iterated
    bool attachmentsDirty = true;
    glm::vec3 gravity;
    int steps = 0;

    // Pairs as of the last step, sorted by key.
    std::vector<PairState> triggerPairs;
    std::vector<PairState> contactPairs;
    // Pairs with manifold points that do not touch yet, with the relative
    // velocity from the step they first appeared (before any contact impulse).
    std::vector<PairState> approaching;

    bool Empty() const { return colliders.empty() && bodies.empty() && wheels.empty(); }

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);

    ColliderRec* Find(const Collider* c) const;
    BodyRec* Find(const Rigidbody* b) const;
    BodyRec* AttachmentOf(const Component* c) const; // nearest registered body above

    // Structure and transforms, before a step or a query.
    void Sync(float dt);
    void Step(float dt);
    void WriteInterpolated(float alpha);

    // Events after a step.
    void CollectAndDispatch();
    // A collider leaving the world reports its exits to the other side.
    void DropPairsOf(Collider* c);

    // Collider of a Bullet object (the compound child for bodies), or nullptr.
    ColliderRec* ColliderOf(const btCollisionObject* o, int childIndex) const;
    // Takes over the component's mass, gravity and constraints (or marks the
    // body for a rebuild); also before a body is pushed from code.
    void PollBody(BodyRec& b);

private:
    void UnplaceBody(BodyRec& b);
    void ClearCollider(ColliderRec& r);
    void ResolveAttachments();
    void BuildShape(ColliderRec& r, const Pose& pose);
    void PlaceColliderObject(ColliderRec& r);
    void RebuildBody(BodyRec& b);
    void SyncBodyPose(BodyRec& b);
    bool TeleportIfMoved(BodyRec& b, const Pose& transformPose);
    void SyncRidingTriggers(BodyRec& b);
    void WritePoses();
};

// The wheel step (wheel_collider.cpp): suspension, drive, brake and grip of
// every wheel on a body, applied as impulses before the world steps.
struct WheelSolver {
    static void Step(PhysicsWorld& w, BodyRec& body, const std::vector<WheelCollider*>& wheels, float dt);
    static void StepWithoutBody(WheelCollider& wheel);
};

// Nearest hit of a ray, ignoring one body's solids; the ray query behind
// Physics::Raycast and the wheels.
struct RayQuery {
    glm::vec3 from{0.0f}, to{0.0f};
    int layerMask = ~0;
    bool hitTriggers = false;
    const BodyRec* ignoreBody = nullptr;
    // Results.
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 point{0.0f}, normal{0, 1, 0};
    ColliderRec* collider = nullptr;
    const btCollisionObject* object = nullptr;
    int child = -1; // compound child that was hit
    void Run(const PhysicsWorld& w);
};

PhysicsWorld* CurrentPhysicsWorld();

} // namespace eng
