/*
 * Ties a collider's enabled state to its registration with Physics and reduces each shape to a
 * ShapeKey that can be compared with an earlier one. The Fields tables list members by name, with
 * each shape's table based on Collider's. The Collision accessors at the end read through its
 * collider pointer and fall back to null or empty values without one.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/templates/fields.h"

namespace eng {

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over one on an ancestor.
    // A disabled body is passed over and the search goes on upwards.
    for (const Transform* t = transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

const FieldTable& Collider::Fields() {
    static const FieldTable t = FieldsOf<Collider>()
                                    .Add("isTrigger", &Collider::isTrigger)
                                    .Add("center", &Collider::center)
                                    .Add("friction", &Collider::friction).Range(0, 10)
                                    .Add("bounciness", &Collider::bounciness).Range(0, 1);
    return t;
}

// The first number tells the shapes apart, 0 for a box up to 3 for a mesh, so a box and a sphere
// never compare equal. isTrigger, friction and bounciness are in no key, so changing them leaves
// it the same.
Collider::ShapeKey BoxCollider::Key() const {
    return {0, {size.x, size.y, size.z, center.x, center.y, center.z}, 0};
}
const FieldTable& BoxCollider::Fields() {
    static const FieldTable t = FieldsOf<BoxCollider>().Base<Collider>().Add("size", &BoxCollider::size);
    return t;
}

Collider::ShapeKey SphereCollider::Key() const { return {1, {radius, center.x, center.y, center.z, 0, 0}, 0}; }
const FieldTable& SphereCollider::Fields() {
    static const FieldTable t =
        FieldsOf<SphereCollider>().Base<Collider>().Add("radius", &SphereCollider::radius).Range(0, 1e4);
    return t;
}

Collider::ShapeKey CapsuleCollider::Key() const {
    // direction goes in as its enum value: a default capsule gives 0.5, 2, 1, 0, 0, 0, and turning
    // it to Z changes only the third number, to 2.
    return {2, {radius, height, float(int(direction)), center.x, center.y, center.z}, 0};
}
const FieldTable& CapsuleCollider::Fields() {
    static const FieldTable t = FieldsOf<CapsuleCollider>()
                                    .Base<Collider>()
                                    .Add("radius", &CapsuleCollider::radius).Range(0, 1e4)
                                    .Add("height", &CapsuleCollider::height).Range(0, 1e4)
                                    .Enum("direction", &CapsuleCollider::direction,
                                          {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    return t;
}

void MeshCollider::SetMesh(std::span<const glm::vec3> v, std::span<const uint32_t> indices) {
    vertices.assign(v.begin(), v.end());
    triangles.assign(indices.begin(), indices.end());
    // Key holds just the counts of vertices and triangle indexes, so swapping one mesh for another
    // of equal counts would go unnoticed without this; the version going from 1 to 2 makes the
    // keys differ.
    ++_version;
}
Collider::ShapeKey MeshCollider::Key() const {
    return {3, {float(vertices.size()), float(triangles.size()), convex ? 1.0f : 0.0f, center.x, center.y, center.z},
            _version};
}
const FieldTable& MeshCollider::Fields() {
    static const FieldTable t = FieldsOf<MeshCollider>()
                                    .Base<Collider>()
                                    .Add("vertices", &MeshCollider::vertices)
                                    .Add("triangles", &MeshCollider::triangles)
                                    .Add("convex", &MeshCollider::convex);
    return t;
}

PARKHAVEN_COMPONENT(eng::BoxCollider);
PARKHAVEN_COMPONENT(eng::SphereCollider);
PARKHAVEN_COMPONENT(eng::CapsuleCollider);
PARKHAVEN_COMPONENT(eng::MeshCollider);

// ---------------------------------------------------------------- Collision

float Collision::relativeSpeed() const { return glm::length(relativeVelocity); }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
const std::string& Collision::tag() const {
    // The result is a reference, so without a collider it needs a string that outlives the call.
    static const std::string none;
    return collider ? collider->gameObject()->tag : none;
}
const std::string& Collision::name() const {
    static const std::string none;
    return collider ? collider->gameObject()->name : none;
}
std::string Collision::parentName() const {
    if (!collider) return {};
    Transform* p = collider->transform()->parent();
    return p ? p->gameObject()->name : std::string();
}

} // namespace eng
