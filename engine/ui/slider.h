#pragma once
// A value between minValue and maxValue picked by dragging along the
// slider (press or drag anywhere in the handle's or fill's container).
// The fill rectangle's anchors and the handle's anchors follow the value.
// SetValue raises onValueChanged when the (clamped, rounded) value changes.
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void UpdateVisuals();
    static const FieldTable& Fields();

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    float _value = 0.0f;
};

} // namespace eng
