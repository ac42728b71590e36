/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Setters and
 * pointer input all end in Set, which limits the value, updates the visuals and then notifies if
 * asked. Pointer positions become a fraction of the container's length, the inverse of what
 * UpdateVisuals draws.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: min 10, max 0 and value 4 give -6
    // / -10 = 0.6.
    if (std::abs(maxValue - minValue) < 1e-9f) return 0.0f;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its limits in order, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == _value) {
        // The range or direction may have changed even though the value did not.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    // Raised last, so listeners see the new value and anchors.
    if (notify) onValueChanged.Raise(_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The field table writes _value directly, so it is limited here, without an event.
    Set(_value, false);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        glm::vec2 mn{0, 0}, mx{1, 1};
        // At n = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (reverse) mn[axis] = 1.0f - n;
        else mx[axis] = n;
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.Get()) {
        glm::vec2 mn{0, 0}, mx{1, 1};
        // Equal anchors make the handle's length along the axis its sizeDelta alone.
        mn[axis] = mx[axis] = reverse ? 1.0f - n : n;
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in that same
    // rectangle.
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(area, e.position, nullptr, local)) return;
    Rect r = area->rect();
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // With r.x = -100, a width of 200 and local.x = 50 this gives 0.75. Points beyond the ends are
    // clamped by SetNormalizedValue.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    // The value jumps to the pressed point without waiting for a drag.
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Tested on each event, so a slider disabled during a drag stops following.
    if (!IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

const FieldTable& Slider::Fields() {
    static const FieldTable table =
        FieldsOf<Slider>()
            .Base<Selectable>()
            .Add("fillRect", &Slider::fillRect)
            .Add("handleRect", &Slider::handleRect)
            .Enum("direction", &Slider::direction,
                  {{"LeftToRight", Direction::LeftToRight}, {"RightToLeft", Direction::RightToLeft},
                   {"BottomToTop", Direction::BottomToTop}, {"TopToBottom", Direction::TopToBottom}})
            .Add("minValue", &Slider::minValue)
            .Add("maxValue", &Slider::maxValue)
            .Add("wholeNumbers", &Slider::wholeNumbers)
            .Add("value", &Slider::_value);
    return table;
}

PARKHAVEN_COMPONENT(Slider);

} // namespace eng
