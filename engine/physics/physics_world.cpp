/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world, steps it and casts rays
 * through it. Registration makes records and marks attachments dirty; the building waits for Sync,
 * which compares the components with what was last applied and rebuilds what is stale. Step runs
 * Sync, then drag and wheels, then Bullet, and copies the poses of dynamic bodies back to their
 * transforms, which WriteInterpolated may later blend between steps. Bullet holds plain pointers
 * to shapes, objects and records, so things are taken out of the world before they are freed.
 * Filters and rays find the records again through each object's user index and pointer.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.h"
#include "engine/physics/layers.h"

namespace eng {

// Folds the local poses up the parent chain. A child at local x = 1 under an unrotated parent at x
// = 5 with scale 2 ends at 5 + 2 * 1 = 7. Scale is multiplied per axis, so shear from a rotated
// child of an unevenly scaled parent is not represented.
Pose WorldPose(const Transform* t) {
    Pose p{t->localPosition, t->localRotation, t->localScale};
    for (const Transform* q = t->parent(); q; q = q->parent()) {
        p.position = q->localPosition + q->localRotation * (q->localScale * p.position);
        p.rotation = q->localRotation * p.rotation;
        p.scale = q->localScale * p.scale;
    }
    return p;
}

// Bullet puts a body's origin at its centre of mass, while the component's origin lies com away
// from it. This undoes the position + rotation * com used whenever a pose is handed to Bullet.
glm::vec3 BodyRec::FramePosition() const {
    const btTransform& t = body->getWorldTransform();
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * com;
}
glm::quat BodyRec::FrameRotation() const { return ToGlm(body->getWorldTransform().getRotation()); }

namespace {

bool IsTrigger(ObjKind k) { return k == ObjKind::StaticTrigger || k == ObjKind::BodyTrigger; }
// The user index also tells what the user pointer holds: a BodyRec for the two body kinds, a
// ColliderRec for the others. Casting the pointer without checking the kind first would read the
// wrong type.
ObjKind KindOf(const btCollisionObject* o) { return ObjKind(o->getUserIndex()); }

// Gives nullptr for static solids and static triggers, so callers must test the result before
// comparing two bodies.
const BodyRec* BodyOf(const btCollisionObject* o) {
    switch (KindOf(o)) {
    case ObjKind::DynamicBody:
    case ObjKind::KinematicBody: return static_cast<const BodyRec*>(o->getUserPointer());
    case ObjKind::BodyTrigger: return static_cast<const ColliderRec*>(o->getUserPointer())->body;
    default: return nullptr;
    }
}

// Which pairs the broadphase hands to the narrowphase (see physics_listener.h).
struct OverlapFilter : btOverlapFilterCallback {
    // Bullet asks when two boxes begin to overlap, which can be while an object is still being
    // added. Kind and user pointer must therefore be set before the object enters the world.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        ObjKind ka = KindOf(a), kb = KindOf(b);
        const BodyRec* ba = BodyOf(a);
        const BodyRec* bb = BodyOf(b);
        if (ba && ba == bb) return false; // a body never meets its own parts
        // The body pointer is set for these kinds, so it can be followed. A body without solid
        // parts has an empty compound, and ColliderOf would have no collider to name for it.
        if ((ka == ObjKind::DynamicBody || ka == ObjKind::KinematicBody) && ba->parts.empty()) return false;
        if ((kb == ObjKind::DynamicBody || kb == ObjKind::KinematicBody) && bb->parts.empty()) return false;
        if (IsTrigger(ka) || IsTrigger(kb)) {
            // A trigger with no body meets bodies and triggers, not static scenery.
            return !((ka == ObjKind::StaticTrigger && kb == ObjKind::StaticSolid) ||
                     (kb == ObjKind::StaticTrigger && ka == ObjKind::StaticSolid));
        }
        // Of two solids at least one must be dynamic: a kinematic platform meets a dynamic crate,
        // but not the ground or another kinematic platform.
        return ka == ObjKind::DynamicBody || kb == ObjKind::DynamicBody;
    }
};

// Weighs the parts of a body when RebuildBody averages their centres. Only the ratios between
// parts matter there, so a rough volume will do for meshes.
float ShapeVolume(const ColliderRec& r) {
    const auto& k = r.key;
    const glm::vec3 s = glm::abs(r.builtScale);
    switch (r.collider->shape()) {
    // The key holds the unscaled sizes: a 2 x 1 x 4 box at scale (1, 2, 1) gives 8 * 2 = 16.
    case ColliderShape::Box: return std::abs(k.v[0] * k.v[1] * k.v[2]) * s.x * s.y * s.z;
    case ColliderShape::Sphere: {
        float rad = k.v[0] * std::max({s.x, s.y, s.z});
        return 4.18879f * rad * rad * rad;
    }
    case ColliderShape::Capsule: {
        float rad = k.v[0] * std::max({s.x, s.y, s.z});
        // The height includes both round caps, so the cylinder between them is height minus two
        // radii: height 2 and radius 0.5 leave 1. A capsule shorter than its caps counts as a
        // sphere.
        float h = std::max(0.0f, k.v[1] - 2 * k.v[0]);
        return 4.18879f * rad * rad * rad + 3.14159f * rad * rad * h;
    }
    // Uses the volume of the bounding box, which is at least that of the mesh. The scale is
    // already baked into the vertices, so it is not applied again.
    case ColliderShape::Mesh: {
        btVector3 mn, mx;
        r.shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 d = mx - mn;
        return d.x() * d.y() * d.z();
    }
    }
    return 0.0f;
}

// The world keeps a plain pointer to the object, so it has to leave the world before it is freed.
// An empty pointer is accepted, which lets callers clear a record twice.
void RemoveObject(btDiscreteDynamicsWorld& world, std::unique_ptr<btCollisionObject>& o) {
    if (!o) return;
    world.removeCollisionObject(o.get());
    o.reset();
}

} // namespace

// The world stores plain pointers to the dispatcher, broadphase, solver, configuration and filter,
// so these must stay alive as long as it does.
PhysicsWorld::PhysicsWorld(const glm::vec3& g) : gravity(g) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    filter = std::make_unique<OverlapFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(g));
    // Objects we move are refreshed one by one; the rest keep their boxes.
    world->setForceUpdateAllAabbs(false);
}

// Bodies and collider objects leave the world while it still exists. Clearing _rec keeps
// components that outlive the world from holding a freed record.
PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies) UnplaceBody(*b);
    for (auto& c : colliders) RemoveObject(*world, c->object);
    for (auto& b : bodies) b->rb->_rec = nullptr;
}

ColliderRec* PhysicsWorld::Find(const Collider* c) const {
    auto it = colliderIndex.find(c);
    return it == colliderIndex.end() ? nullptr : it->second;
}

BodyRec* PhysicsWorld::Find(const Rigidbody* b) const { return b ? b->_rec : nullptr; }

// Finds the nearest rigid body on the component's own object or an ancestor. A Rigidbody without a
// record is passed over and the search goes on upwards, so a collider can fall to a body higher up
// when the nearer one is unregistered.
BodyRec* PhysicsWorld::AttachmentOf(const Component* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->_rec) return rb->_rec;
    return nullptr;
}

// The child index of a hit is also the index into parts, because RebuildBody fills both in the
// same order. An index out of range, such as -1 when Bullet gave no child, falls back to the first
// part; a body without parts gives nullptr.
ColliderRec* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (KindOf(o)) {
    case ObjKind::DynamicBody:
    case ObjKind::KinematicBody: {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (b->parts.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= int(b->parts.size())) childIndex = 0;
        return b->parts[size_t(childIndex)];
    }
    default: return static_cast<ColliderRec*>(o->getUserPointer());
    }
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Add(Collider* c) {
    if (Find(c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = c;
    rec->id = c->Id();
    colliderIndex[c] = rec.get();
    colliders.push_back(std::move(rec));
    // The body is looked up at the next Sync, so a collider and its Rigidbody may register in
    // either order.
    attachmentsDirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
    ColliderRec* r = Find(c);
    if (!r) return;
    // The Bullet object's user pointer leads to this record, so the object must be gone before the
    // record is erased below.
    ClearCollider(*r);
    colliderIndex.erase(c);
    std::erase_if(colliders, [r](auto& p) { return p.get() == r; });
    // By now Find(c) returns nullptr, so the pairs are dropped with the collider already
    // unregistered.
    DropPairsOf(c);
}

void PhysicsWorld::Add(Rigidbody* b) {
    if (b->_rec) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = b;
    b->_rec = rec.get();
    bodies.push_back(std::move(rec));
    attachmentsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    BodyRec* b = rb->_rec;
    if (!b) return;
    UnplaceBody(*b);
    // Keep what code set on the component for a later re-enable.
    if (b->body) {
        rb->_pendingVelocity = ToGlm(b->body->getLinearVelocity());
        rb->_pendingAngular = ToGlm(b->body->getAngularVelocity());
    }
    // Both solid parts and riding triggers lose the body here. Marking them stale makes the next
    // Sync build them again, as static colliders or for a body further up, and a null body keeps
    // ClearCollider from reaching the freed record.
    for (auto& c : colliders)
        if (c->body == b) {
            RemoveObject(*world, c->object);
            c->body = nullptr;
            c->childIndex = -1;
            c->stale = true;
        }
    for (auto& w : wheels)
        if (w.body == b) w.body = nullptr;
    // Must be cleared before attachments are resolved again, since AttachmentOf takes a set _rec
    // as proof that the body is registered.
    rb->_rec = nullptr;
    std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
    attachmentsDirty = true;
}

void PhysicsWorld::Add(WheelCollider* w) {
    for (auto& r : wheels)
        if (r.wheel == w) return;
    wheels.push_back({w, nullptr});
    attachmentsDirty = true;
}

void PhysicsWorld::Remove(WheelCollider* w) {
    std::erase_if(wheels, [w](const WheelRec& r) { return r.wheel == w; });
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::UnplaceBody(BodyRec& b) {
    // Takes the body out of the simulation until RebuildBody, but keeps the btRigidBody so that
    // its velocity can be carried over.
    b.stale = true;
    b.parts.clear(); // rebuilt with the compound; nothing may reach a removed part meanwhile
    // Bullet clears the broadphase handle on removal, so a second call does nothing here.
    if (b.body && b.body->getBroadphaseHandle()) world->removeRigidBody(b.body.get());
}

// Frees what was built from the collider but leaves r.body alone, so a rebuild keeps its
// attachment. The order matters: the body is unplaced before the shape its compound points to is
// freed, and the mesh array goes after the shape that reads from it.
void PhysicsWorld::ClearCollider(ColliderRec& r) {
    RemoveObject(*world, r.object);
    if (r.childIndex >= 0 && r.body) UnplaceBody(*r.body); // its compound holds our shape
    r.childIndex = -1;
    r.shape.reset();
    r.meshArray.reset();
    r.placed = false;
    r.stale = true;
}

void PhysicsWorld::ResolveAttachments() {
    attachmentsDirty = false;
    for (auto& r : colliders) {
        BodyRec* want = AttachmentOf(r->collider);
        if (want == r->body) continue;
        // Runs while r->body is still the old body, because that is the one whose compound may
        // hold this shape.
        ClearCollider(*r);
        // The new body needs a fresh compound to take in the part. Triggers stay separate objects,
        // so gaining one does not force a rebuild.
        if (want && !r->collider->isTrigger) UnplaceBody(*want);
        r->body = want;
    }
    for (auto& w : wheels) w.body = AttachmentOf(w.wheel);
}

void PhysicsWorld::BuildShape(ColliderRec& r, const Pose& pose) {
    Collider* c = r.collider;
    // Key, trigger flag and scale are what Sync compares later. Storing them before the mesh check
    // means that a rejected mesh is not built, or warned about, again at each step until one of
    // them changes.
    r.key = c->Key();
    r.trigger = c->isTrigger;
    r.builtScale = pose.scale;
    const glm::vec3 s = glm::abs(pose.scale);
    const float smax = std::max({s.x, s.y, s.z});
    switch (c->shape()) {
    case ColliderShape::Box: {
        auto* b = static_cast<BoxCollider*>(c);
        // Bullet takes half extents: size 2 at scale 3 gives 3. The 1 mm floor keeps a flat or
        // zero-sized box from degenerating.
        glm::vec3 half = glm::max(glm::abs(b->size) * s * 0.5f, glm::vec3(1e-3f));
        r.shape = std::make_unique<btBoxShape>(ToBt(half));
        break;
    }
    case ColliderShape::Sphere:
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        r.shape = std::make_unique<btSphereShape>(std::max(1e-3f, static_cast<SphereCollider*>(c)->radius * smax));
        break;
    case ColliderShape::Capsule: {
        auto* cap = static_cast<CapsuleCollider*>(c);
        // The direction doubles as an axis index, 0 for x, 1 for y and 2 for z. Length scales
        // along that axis and the radius by the larger of the other two.
        int axis = int(cap->direction);
        float along = s[axis];
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float rad = std::max(1e-3f, cap->radius * across);
        // Bullet wants the distance between the cap centres, not the full height: height 2 and
        // radius 0.5 give 1, and a capsule shorter than its caps becomes a sphere.
        float mid = std::max(0.0f, cap->height * along - 2 * rad);
        if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(rad, mid);
        else if (axis == 2) r.shape = std::make_unique<btCapsuleShapeZ>(rad, mid);
        else r.shape = std::make_unique<btCapsuleShape>(rad, mid);
        break;
    }
    case ColliderShape::Mesh: {
        auto* m = static_cast<MeshCollider*>(c);
        // Indexes left over after the last whole triangle are ignored: 10 indexes make 3
        // triangles, and 9 are checked and used.
        size_t triCount = m->triangles.size() / 3;
        bool validIndexes = std::all_of(m->triangles.begin(), m->triangles.begin() + long(triCount * 3),
                                        [&](int i) { return i >= 0 && size_t(i) < m->vertices.size(); });
        if (m->vertices.empty() || !validIndexes) {
            Log::Warning("MeshCollider on '" + c->name() + "': empty mesh or bad triangle index; it collides with nothing");
            r.shape.reset();
            return;
        }
        // Bullet's triangle mesh shape is meant for objects that do not move dynamically, so a
        // solid mesh on a body becomes its convex hull, filling any hollows. Vertices without
        // triangles can only form a hull.
        bool hull = m->convex || (r.body && !r.trigger) || triCount == 0;
        if (hull) {
            auto h = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounding box update, which is then done once after the
            // last point.
            for (const glm::vec3& v : m->vertices) h->addPoint(ToBt(v * pose.scale), false);
            h->recalcLocalAabb();
            r.shape = std::move(h);
        } else {
            // Bullet reads these buffers in place instead of copying them, so they live in the
            // record and must not be resized while the shape exists. The scale is baked into the
            // vertices, which is why a new scale needs a new shape.
            r.meshVertices.clear();
            for (const glm::vec3& v : m->vertices) {
                glm::vec3 sv = v * pose.scale;
                r.meshVertices.insert(r.meshVertices.end(), {sv.x, sv.y, sv.z});
            }
            r.meshIndices.assign(m->triangles.begin(), m->triangles.begin() + long(triCount * 3));
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                int(triCount), r.meshIndices.data(), int(3 * sizeof(int)), int(m->vertices.size()),
                r.meshVertices.data(), int(3 * sizeof(btScalar)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        }
        break;
    }
    }
}

// Makes the separate Bullet object used by static solids and by triggers. Solids on a body do not
// come here, since Sync sends them to the body's compound, so r.body being set implies a trigger.
void PhysicsWorld::PlaceColliderObject(ColliderRec& r) {
    Collider* c = r.collider;
    Pose cp = WorldPose(c->transform());
    glm::vec3 shapePos = cp.position + cp.rotation * (c->center * cp.scale);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r.shape.get());
    o->setFriction(c->friction);
    o->setRestitution(c->bounciness);
    ObjKind kind;
    if (r.body) {
        kind = ObjKind::BodyTrigger;
        // Without contact response overlaps are still found, but nothing is pushed. The kinematic
        // flag tells Bullet that the object will be moved.
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
        Pose bt = WorldPose(r.body->rb->transform());
        glm::quat inv = glm::conjugate(bt.rotation);
        // The offset from the body's frame is taken from the transforms: a body at x = 10 and a
        // trigger at x = 12, both unrotated, give 2. SyncRidingTriggers applies it to the
        // simulated pose from then on.
        r.local = ToBt(inv * (shapePos - bt.position), inv * cp.rotation);
        // The simulated frame is used when the body is current; an unbuilt or stale one falls back
        // to its transform, from which it will be rebuilt.
        glm::vec3 fp = r.body->body && !r.body->stale ? r.body->FramePosition() : bt.position;
        glm::quat fr = r.body->body && !r.body->stale ? r.body->FrameRotation() : bt.rotation;
        o->setWorldTransform(ToBt(fp, fr) * r.local);
    } else if (r.trigger) {
        kind = ObjKind::StaticTrigger;
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips pairs in which both objects are inactive. Keeping the trigger awake lets it
        // go on seeing a body that has fallen asleep inside it.
        o->forceActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(ToBt(shapePos, cp.rotation));
    } else {
        kind = ObjKind::StaticSolid;
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // A sleeping static object is left out of Bullet's bounding box refresh, so whoever moves
        // it must call updateSingleAabb, as Sync does.
        o->forceActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(ToBt(shapePos, cp.rotation));
    }
    // Kind and pointer go in before addCollisionObject, because OverlapFilter reads them during
    // that call.
    o->setUserIndex(int(kind));
    o->setUserPointer(&r);
    world->addCollisionObject(o.get());
    r.object = std::move(o);
    r.lastPosition = cp.position;
    r.lastRotation = cp.rotation;
    r.placed = true;
}

void PhysicsWorld::RebuildBody(BodyRec& b) {
    Rigidbody* rb = b.rb;
    UnplaceBody(b);
    // The pending values count for a body that has no Bullet object yet; otherwise the velocity of
    // the old object is carried into the new one.
    glm::vec3 v = rb->_pendingVelocity, av = rb->_pendingAngular;
    if (b.body) {
        v = ToGlm(b.body->getLinearVelocity());
        av = ToGlm(b.body->getAngularVelocity());
    }
    b.parts.clear();
    // Gives the parts their compound child numbers. Triggers and colliders whose shape could not
    // be built are left out.
    for (auto& c : colliders)
        if (c->body == &b && !c->trigger && c->shape) {
            c->childIndex = int(b.parts.size());
            b.parts.push_back(c.get());
        }

    Pose frame = WorldPose(rb->transform());
    glm::quat inv = glm::conjugate(frame.rotation);
    struct Local { glm::vec3 pos; glm::quat rot; };
    std::vector<Local> locals;
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    for (ColliderRec* p : b.parts) {
        Pose cp = WorldPose(p->collider->transform());
        Local l{inv * (cp.position + cp.rotation * (p->collider->center * cp.scale) - frame.position), inv * cp.rotation};
        locals.push_back(l);
        // The tiny floor keeps the total above zero, so flat parts cannot cause a division by zero
        // below.
        float vol = std::max(ShapeVolume(*p), 1e-9f);
        weighted += l.pos * vol;
        volume += vol;
    }
    b.autoCom = rb->autoCenterOfMass;
    // The automatic centre is the average weighted by volume: volume 1 at x = 0 and volume 3 at x
    // = 4 give 12 / 4 = 3. With no parts it is the body's own origin.
    b.com = rb->autoCenterOfMass ? (volume > 0 ? weighted / volume : glm::vec3(0.0f)) : rb->_centerOfMass;

    // Children are shifted by -com so that the compound's origin becomes the centre of mass, as
    // Bullet expects. They are added in the order of parts, which keeps child numbers and part
    // indexes equal.
    auto compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i)
        compound->addChildShape(ToBt(locals[i].pos - b.com, locals[i].rot), b.parts[i]->shape.get());

    b.kinematic = rb->isKinematic;
    // Bullet treats zero mass as immovable, which a kinematic body needs besides its flag. A
    // dynamic body gets a small positive mass, since zero would turn it static.
    float mass = b.kinematic ? 0.0f : std::max(rb->mass, 1e-4f);
    btVector3 inertia(mass / 6, mass / 6, mass / 6); // a unit cube when there is no shape
    if (!b.kinematic && !b.parts.empty()) compound->calculateLocalInertia(mass, inertia);
    b.localInertia = ToGlm(inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    // Bullet keeps one friction and one restitution per object, so the first part decides for the
    // whole body.
    info.m_friction = b.parts.empty() ? 0.6f : b.parts[0]->collider->friction;
    info.m_restitution = b.parts.empty() ? 0.0f : b.parts[0]->collider->bounciness;
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_startWorldTransform = ToBt(frame.position + frame.rotation * b.com, frame.rotation);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(int(b.kinematic ? ObjKind::KinematicBody : ObjKind::DynamicBody));
    body->setUserPointer(&b);
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and
    // useGravity could not switch it off.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet's defaults (0.8 m/s, 1 rad/s) would freeze a slowly rolling body.
        body->setSleepingThresholds(0.05f, 0.05f);
    }
    world->addRigidBody(body.get());
    b.body = std::move(body); // the old body and compound go only after the new one is in
    b.compound = std::move(compound);
    b.stale = false;
    b.appliedMass = rb->mass;
    b.appliedGravity = !rb->useGravity; // forces PollBody to apply gravity and constraints
    // Inverting the bits gives a value that cannot equal the wanted one, so PollBody is sure to
    // set the factors.
    b.appliedConstraints = RigidbodyConstraints(~int(rb->constraints));
    // The pose written for the old body no longer counts as a reference, so TeleportIfMoved stays
    // idle until the next WritePoses.
    b.written = false;
    b.hasPrev = false;
    // Runs before the forces below because Bullet scales an applied force by the linear factor set
    // here. The kinematic flag and the centre of mass were just copied, so it does not ask for
    // another rebuild.
    PollBody(b);
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(v));
        b.body->setAngularVelocity(ToBt(av));
        if (rb->_pendingForce != glm::vec3(0.0f)) b.body->applyCentralForce(ToBt(rb->_pendingForce));
        if (rb->_pendingTorque != glm::vec3(0.0f)) b.body->applyTorque(ToBt(rb->_pendingTorque));
    }
    // Cleared once handed over, so that a later rebuild does not apply the same force again. For a
    // kinematic body the values are dropped.
    rb->_pendingVelocity = rb->_pendingAngular = rb->_pendingForce = rb->_pendingTorque = glm::vec3(0.0f);
    SyncRidingTriggers(b);
}

// Applies changed settings to the live body. A new kinematic flag or centre of mass cannot be
// patched in, as it changes the object's kind or the child offsets, so the body is unplaced and
// the caller must check stale afterwards.
void PhysicsWorld::PollBody(BodyRec& b) {
    Rigidbody* rb = b.rb;
    if (rb->isKinematic != b.kinematic || rb->autoCenterOfMass != b.autoCom ||
        (!rb->autoCenterOfMass && rb->_centerOfMass != b.com)) {
        UnplaceBody(b);
        return;
    }
    btRigidBody* body = b.body.get();
    if (!body) return;
    if (!b.kinematic && rb->mass != b.appliedMass) {
        float mass = std::max(rb->mass, 1e-4f);
        btVector3 inertia(mass / 6, mass / 6, mass / 6);
        if (!b.parts.empty()) b.compound->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        // setMassProps changes the local inertia; this carries it over to the world-space tensor
        // used by the solver.
        body->updateInertiaTensor();
        b.localInertia = ToGlm(inertia);
        b.appliedMass = rb->mass;
    }
    if (rb->useGravity != b.appliedGravity) {
        body->setGravity(rb->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        b.appliedGravity = rb->useGravity;
    }
    if (rb->constraints != b.appliedConstraints) {
        auto c = rb->constraints;
        using RC = RigidbodyConstraints;
        // A factor of 0 removes motion along a world axis: FreezePositionY alone gives (1, 0, 1).
        body->setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                        HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
        body->setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                         HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
        b.appliedConstraints = c;
    }
}

bool PhysicsWorld::TeleportIfMoved(BodyRec& b, const Pose& t) {
    // The comparison is exact, which works because the stored pose was read back through WorldPose
    // after writing. Before the first write there is nothing to compare with.
    if (!b.written || (t.position == b.writtenPosition && t.rotation == b.writtenRotation)) return false;
    // Moved by code or by a moving parent: teleport, keeping the velocity.
    btTransform target = ToBt(t.position + t.rotation * b.com, t.rotation);
    btRigidBody* body = b.body.get();
    body->setWorldTransform(target);
    body->setInterpolationWorldTransform(target);
    // A sleeping body would otherwise hang at its new place without falling.
    body->activate(true);
    world->updateSingleAabb(body);
    // Drops the older pose, so that WriteInterpolated does not sweep the body across the jump.
    b.hasPrev = false;
    b.writtenPosition = t.position;
    b.writtenRotation = t.rotation;
    return true;
}

void PhysicsWorld::SyncBodyPose(BodyRec& b) {
    Pose t = WorldPose(b.rb->transform());
    // A kinematic body follows its transform at each Sync, and Bullet works out its velocity from
    // the change during the step. For a dynamic body the simulation leads, and the transform
    // counts only when something else has moved it.
    if (b.kinematic) {
        b.body->setWorldTransform(ToBt(t.position + t.rotation * b.com, t.rotation));
        world->updateSingleAabb(b.body.get());
        return;
    }
    TeleportIfMoved(b, t);
}

void PhysicsWorld::SyncRidingTriggers(BodyRec& b) {
    if (!b.body) return;
    // Starts from the simulated frame rather than the transform, which may hold an interpolated
    // pose.
    btTransform frame = ToBt(b.FramePosition(), b.FrameRotation());
    for (auto& c : colliders)
        if (c->body == &b && c->object) {
            c->object->setWorldTransform(frame * c->local);
            world->updateSingleAabb(c->object.get());
        }
}

void PhysicsWorld::Sync(float) {
    // Comes first because the choice between hull and triangle mesh depends on whether the
    // collider has a body.
    if (attachmentsDirty) ResolveAttachments();
    for (auto& rp : colliders) {
        ColliderRec& r = *rp;
        Collider* c = r.collider;
        bool isStatic = !r.body;
        Pose pose;
        bool havePose = false;
        if (!r.stale && (c->Key() != r.key || c->isTrigger != r.trigger)) {
            ClearCollider(r);
        } else if (!r.stale && isStatic) {
            pose = WorldPose(c->transform());
            havePose = true;
            if (pose.scale != r.builtScale) ClearCollider(r);
        }
        if (r.stale) {
            // stale can be set just above by ClearCollider, so the pose may or may not have been
            // read already.
            if (!havePose) pose = WorldPose(c->transform());
            r.stale = false;
            BuildShape(r, pose);
            if (!r.shape) continue;
            // Colliders are handled before bodies so that a new part's shape exists when
            // RebuildBody collects the parts.
            if (r.body && !r.trigger) UnplaceBody(*r.body); // joins the compound at the rebuild below
            else PlaceColliderObject(r);
            continue;
        }
        // Colliders without a body have nothing else to move them, so their transforms are
        // compared at each Sync. Unmoved ones cost no broadphase work.
        if (isStatic && r.object && (pose.position != r.lastPosition || pose.rotation != r.lastRotation)) {
            r.object->setWorldTransform(ToBt(pose.position + pose.rotation * (c->center * pose.scale), pose.rotation));
            world->updateSingleAabb(r.object.get());
            r.lastPosition = pose.position;
            r.lastRotation = pose.rotation;
        }
    }
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (!b.stale) PollBody(b);
        // Tested again rather than with an else, since PollBody may just have made the body stale.
        if (b.stale) RebuildBody(b);
        else SyncBodyPose(b);
        SyncRidingTriggers(b);
    }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt) {
    Sync(dt);
    const btVector3 g = ToBt(gravity);
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (b.kinematic) continue;
        btRigidBody* body = b.body.get();
        // Drag, and frozen axes hold even against a velocity set by code.
        float lin = std::max(0.0f, 1.0f - b.rb->drag * dt);
        // The loss is linear in dt: an angular drag of 0.5 at dt 0.02 leaves 0.99 of the spin. The
        // floor at zero stops a large drag from reversing the motion.
        float ang = std::max(0.0f, 1.0f - b.rb->angularDrag * dt);
        body->setLinearVelocity(body->getLinearVelocity() * lin * body->getLinearFactor());
        body->setAngularVelocity(body->getAngularVelocity() * ang * body->getAngularFactor());
    }
    // Wheels, grouped by body in registration order.
    std::vector<WheelCollider*> group;
    // The solver receives a body's active wheels in one call, so it can treat them together.
    // Bodies without wheels are skipped.
    for (auto& bp : bodies) {
        group.clear();
        for (auto& w : wheels)
            if (w.body == bp.get() && w.wheel->isActiveAndEnabled()) group.push_back(w.wheel);
        if (!group.empty()) WheelSolver::Step(*this, *bp, group, dt);
    }
    for (auto& w : wheels)
        if (!w.body) WheelSolver::StepWithoutBody(*w.wheel);
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (b.kinematic) continue;
        // Records the velocity before contacts act on it. Bullet adds gravity inside its step, so
        // it is added by hand here: a resting body with gravity -9.81 and dt 0.02 gets -0.196 m/s.
        btVector3 v = b.body->getLinearVelocity();
        if (b.rb->useGravity) v += g * dt * b.body->getLinearFactor();
        b.preVelocity = ToGlm(v);
        b.preAngular = ToGlm(b.body->getAngularVelocity());
    }
    // With zero substeps Bullet advances once by exactly dt and does no splitting or interpolation
    // of its own; the caller decides the step length.
    world->stepSimulation(dt, 0);
    // Bullet derives kinematic velocities from the pose change within the step, so they can be
    // read only afterwards.
    for (auto& bp : bodies)
        if (bp->kinematic) {
            bp->preVelocity = ToGlm(bp->body->getLinearVelocity());
            bp->preAngular = ToGlm(bp->body->getAngularVelocity());
        }
    WritePoses();
    // Moves the triggers on to the new body poses, so that queries made before the next Sync find
    // them there.
    for (auto& bp : bodies) SyncRidingTriggers(*bp);
    ++steps;
}

void PhysicsWorld::WritePoses() {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        // The transform is the source for a kinematic body, so writing to it would be circular.
        if (b.kinematic || !b.body) continue;
        glm::vec3 p = b.FramePosition();
        glm::quat q = b.FrameRotation();
        Transform* t = b.rb->transform();
        t->SetPosition(p);
        t->SetRotation(q);
        // Going through the parents and back can change the last bits. Storing the pose as it
        // reads back keeps TeleportIfMoved from taking rounding for a move.
        Pose back = WorldPose(t);
        b.writtenPosition = back.position;
        b.writtenRotation = back.rotation;
        b.written = true;
        // Shifts the last pose into prev. On the first write, or after a teleport, both ends are
        // set to the same pose, so blending shows no jump.
        if (b.hasPrev) {
            b.prevPosition = b.curPosition;
            b.prevRotation = b.curRotation;
        } else {
            b.prevPosition = p;
            b.prevRotation = q;
            b.hasPrev = true;
        }
        b.curPosition = p;
        b.curRotation = q;
    }
}

// Draws the body between its last two steps: x from 1.0 to 1.2 with alpha 0.25 shows 1.05. The
// Bullet body itself stays at the newest pose.
void PhysicsWorld::WriteInterpolated(float alpha) {
    for (auto& bp : bodies) {
        BodyRec& b = *bp;
        if (b.kinematic || !b.body || b.stale || !b.hasPrev || b.rb->interpolation != RigidbodyInterpolation::Interpolate)
            continue;
        Transform* t = b.rb->transform();
        // A platform that moved this frame carries the body; writing over it
        // would lose that move.
        if (TeleportIfMoved(b, WorldPose(t))) continue;
        t->SetPosition(glm::mix(b.prevPosition, b.curPosition, alpha));
        t->SetRotation(glm::slerp(b.prevRotation, b.curRotation, alpha));
        // The blended pose becomes the new reference; otherwise the next Sync would take it for a
        // move and teleport the body back in time.
        Pose back = WorldPose(t);
        b.writtenPosition = back.position;
        b.writtenRotation = back.rotation;
    }
}

// ---------------------------------------------------------------- rays

namespace {
// Filters the hits of one ray and stores the nearest accepted one in the query. It refers to both
// the query and the world, so it must not outlive the call.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayQuery& q;
    const PhysicsWorld& w;
    RayCallback(RayQuery& query, const PhysicsWorld& world) : q(query), w(world) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ObjKind k = KindOf(o);
        if (!q.hitTriggers && IsTrigger(k)) return false;
        if (q.ignoreBody && BodyOf(o) == q.ignoreBody) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ObjKind k = KindOf(r.m_collisionObject);
        // For a compound Bullet reports the child number as the triangle index. On a static mesh
        // the same field is a real triangle number, so it is not used as a child there.
        int child = (k == ObjKind::DynamicBody || k == ObjKind::KinematicBody) && r.m_localShapeInfo
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        ColliderRec* c = w.ColliderOf(r.m_collisionObject, child);
        if (!c || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Tested per hit, because the parts of one body can sit on objects with different layers.
        // Returning the unchanged fraction lets the ray go on past a rejected collider.
        if (!LayerMask::Contains(q.layerMask, c->collider->gameObject()->layer)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet may hand over the normal in the object's own space, in which case it is turned
        // into world space here.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        q.normal = glm::normalize(ToGlm(n));
        q.child = child;
        q.collider = c;
        q.object = r.m_collisionObject;
        return m_closestHitFraction;
    }
};
} // namespace

// The convex cast's normal wanders by ~1e-4 rad, enough to make a car on
// its wheels creep; boxes and spheres get their exact normal back.
glm::vec3 ExactNormal(const btCollisionObject* o, int child, const glm::vec3& point, const glm::vec3& normal) {
    const btCollisionShape* shape = o->getCollisionShape();
    btTransform t = o->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < 0 || child >= compound->getNumChildShapes()) return normal;
        t = t * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    // Moves the hit point into the space of the shape, or of the compound child, where the faces
    // of a box lie along the axes.
    glm::vec3 local = ToGlm(t.inverse() * ToBt(point));
    glm::vec3 n;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        glm::vec3 half = ToGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        // The face is the axis on which the point is farthest out relative to its half extent:
        // half (1, 0.5, 2) and point (0.3, 0.5, 1) give (0.3, 1, 0.5), so y is chosen, with the
        // sign of the point.
        glm::vec3 rel = glm::abs(local) / glm::max(half, glm::vec3(1e-6f));
        int axis = rel.x >= rel.y && rel.x >= rel.z ? 0 : (rel.y >= rel.z ? 1 : 2);
        n = glm::vec3(0.0f);
        n[axis] = local[axis] >= 0 ? 1.0f : -1.0f;
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE && glm::length(local) > 1e-6f) {
        n = glm::normalize(local);
    } else {
        return normal;
    }
    glm::vec3 world = glm::normalize(ToGlm(t.getBasis() * ToBt(n)));
    // A dot product of 0.9 allows about 26 degrees between the two normals.
    return glm::dot(world, normal) > 0.9f ? world : normal; // edges and corners keep the cast's answer
}

void RayQuery::Run(const PhysicsWorld& w) {
    hit = false;
    collider = nullptr;
    // A ray without length has no direction, so it counts as a miss. After a miss only hit and
    // collider are reset; the other results may be left from an earlier run.
    if (from == to) return;
    RayCallback cb(*this, w);
    // The default convex cast is off by millimetres on large boxes, which
    // shakes a car resting on its wheels.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world->rayTest(ToBt(from), ToBt(to), cb);
    if (!collider) return;
    hit = true;
    fraction = cb.m_closestHitFraction;
    // The fraction runs along the segment: from y = 1 to y = -1, a fraction of 0.25 is y = 0.5.
    point = glm::mix(from, to, fraction);
    // Done once for the final hit, since it needs the world point and nearer hits may still have
    // replaced earlier ones during the cast.
    normal = ExactNormal(object, child, point, normal);
}

} // namespace eng
