#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Units are canvas units: screen pixels divided by the canvas scale factor.
// World space of the UI is screen pixels (origin bottom-left, y up), so
// GetWorldCorners answers in screen pixels for screen-space canvases.
//
//   size      = parentSize * (anchorMax - anchorMin) + sizeDelta
//   reference = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//   pivot position in the parent = reference + anchoredPosition
//
// The element's Transform carries the result: its local x/y are rewritten
// from anchoredPosition whenever the layout is refreshed. Moving the
// Transform directly (a world-space move tween) is picked up: the next
// refresh turns the new local position back into anchoredPosition.
// Rotation and scale stay on the Transform and apply around the pivot.
#include <glm/glm.hpp>

#include <array>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace eng {

class Camera;
class FieldTable;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in the element's own space (pivot at the origin).
    Rect rect() const;
    // The same, given the parent's rectangle (saves walking up the tree).
    Rect RectIn(const Rect& parentRect) const;
    glm::vec2 size() const { return rect().size(); }
    // Corner offsets from the anchors (lower-left and upper-right).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Stretches to fill the parent (anchors 0..1, zero offsets).
    void StretchToParent();

    // Corners in world space (screen pixels for overlay canvases), in the
    // order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge with an inset and a size (as layouts do).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent element's rectangle transform, or nullptr.
    RectTransform* parentRect() const;
    // Brings this element's and its ancestors' Transforms up to date.
    void Refresh() const;
    // Only this element: assumes the parent is current. Returns the size.
    glm::vec2 RefreshSelf() const;

    // Screen point (pixels) to the element's local rectangle space. `camera`
    // is ignored for overlay canvases (pass nullptr). False when the point
    // cannot be projected (never for overlay canvases).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, glm::vec2 screen, const Camera* camera,
                                                   glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, glm::vec2 screen, const Camera* camera = nullptr);
    // Screen point to a world point on the element's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, glm::vec2 screen, const Camera* camera,
                                                   glm::vec3& world);

    static const FieldTable& Fields();

private:
    friend class Canvas;
    glm::vec2 ParentSize(Rect* parentRect) const;
    mutable glm::vec2 _written{0.0f};
    mutable bool _hasWritten = false;
};

// A new active object with a RectTransform under `parent` (nullptr: root).
GameObject* CreateUIObject(std::string_view name, Transform* parent);

} // namespace eng
