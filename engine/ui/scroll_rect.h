#pragma once
// A scroll view: drag the content inside the viewport, with inertia and an
// elastic (or clamped) edge. Runs on real time so it scrolls in a pause.
// normalizedPosition is (0, 0) at the bottom-left and (1, 1) at the top-right
// of the content's travel; setting it stops the motion on that axis.
// A button inside the content still clicks when the pointer does not move;
// once a drag begins the scroll view owns the pointer and the button gets no
// click. onValueChanged carries the normalised position whenever it moved.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "engine/render/sprite.h"

namespace eng {

class RectTransform;
class FieldTable;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // default: this element
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;       // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of velocity kept per second
    float scrollSensitivity = 1.0f;
    Event<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool isDragging() const { return _dragging; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    static const FieldTable& Fields();

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    void SetNormalizedAxis(float value, int axis);

    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    bool _scrolling = false;
    glm::vec2 _pointerStartLocal{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _prevPosition{0.0f};
    Rect _viewBounds, _contentBounds;
    Rect _prevViewBounds, _prevContentBounds;
    bool _hasPrev = false;
};

} // namespace eng
