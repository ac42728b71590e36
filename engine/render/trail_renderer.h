#pragma once
// A ribbon left behind a moving object (smoke behind a shell), drawn in the
// 2D batch. Each LateUpdate ages the points by the frame's game time, drops
// those older than `time` seconds, and adds the object's world position once
// it has moved `minVertexDistance` from the newest point (while `emitting`).
// The ribbon runs from the object (age 0: startWidth, startColor) through
// the points to the oldest (age `time`: endWidth, endColor), in the xy plane.
// Disabling the object clears it, so a pooled shell starts a fresh trail.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/batch2d.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace eng {

class FieldTable;

class TrailRenderer : public Component, public RenderItem {
public:
    float time = 1.0f;               // seconds a point lives
    float minVertexDistance = 0.05f; // world units between points
    float startWidth = 0.2f, endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    std::shared_ptr<Sprite> sprite; // u runs along the trail, v across
    int sortingOrder = 0;
    bool emitting = true;

    void Clear() { _points.clear(); }
    int positionCount() const { return int(_points.size()); }
    glm::vec3 GetPosition(int i) const { return _points[size_t(i)].position; }
    float GetAge(int i) const { return _points[size_t(i)].age; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The same step with an explicit time (tests, tools).
    void Step(float dt);

    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return sortingOrder; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    void AppendBatch(BatchBuilder& b) const override;
    const char* RenderKindName() const override { return "Trail"; }
    static const FieldTable& Fields();

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    std::vector<Point> _points; // oldest first
};

} // namespace eng
