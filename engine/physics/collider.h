#pragma once
// Colliders: the shapes the physics world knows. Units are metres; `center`
// and sizes are in the collider object's local space and scale with it (the
// object's world scale is read when the shape is built).
//
// A collider belongs to the nearest enabled Rigidbody on its own object or an
// ancestor (attachedRigidbody); solid colliders then form that body's shape
// and triggers move with it. Without a body a collider is static: it may be
// moved by code and the world follows at the next fixed step.
//
// Registration: a collider joins the world when enabled and active (OnEnable)
// and leaves on OnDisable; see physics_listener.h for the exits that reports.
// Field changes (isTrigger, sizes, center, scale) are picked up at the next
// fixed step. A collider that moves under another body takes effect when one
// of them is re-enabled.
#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class FieldTable;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // local offset of the shape
    float friction = 0.6f;  // combined by product with the other side
    float bounciness = 0.0f;

    virtual ColliderShape shape() const = 0;
    // The body this collider belongs to: the nearest enabled Rigidbody on its
    // object or an ancestor; nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static const FieldTable& Fields();

    // Physics side: shape parameters as numbers, compared each step to see
    // whether the built shape is out of date.
    struct ShapeKey {
        int kind = 0;
        float v[6] = {};
        uint64_t version = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey Key() const = 0;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f}; // full extents
    ColliderShape shape() const override { return ColliderShape::Box; }
    ShapeKey Key() const override;
    static const FieldTable& Fields();
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f; // scaled by the largest axis of the object's scale
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    ShapeKey Key() const override;
    static const FieldTable& Fields();
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, including both caps
    CapsuleDirection direction = CapsuleDirection::Y;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    ShapeKey Key() const override;
    static const FieldTable& Fields();
};

// A triangle list. Static meshes collide triangle by triangle; on a rigid
// body (or with `convex` set) the convex hull of the vertices is used.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; // three vertex indexes per triangle, any winding
    bool convex = false;

    // Replaces the mesh; edit through this so the world rebuilds the shape.
    void SetMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices);
    ColliderShape shape() const override { return ColliderShape::Mesh; }
    ShapeKey Key() const override;
    static const FieldTable& Fields();

private:
    uint64_t _version = 1;
};

} // namespace eng
