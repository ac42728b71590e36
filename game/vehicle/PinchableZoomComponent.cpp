/*
 * Turns two-finger touches and the mouse wheel into a zoom value, a pivot and an offset for the
 * element it sits on. Update drives it: the first frame with two touches records the start values,
 * each such frame derives zoom and position from them, and the end of the pinch starts three
 * tweens back to the pose recorded in Awake. The wanted zoom and the element's scale are separate,
 * and Update eases the scale towards the zoom only during a pinch. A new pinch has to kill the
 * return tweens, since both write scale, position and pivot.
 */
#include "vehicle/PinchableZoomComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

eng::Handle<PinchableZoomComponent> PinchableZoomComponent::instance;

namespace {
// Distances and sizes up to this count as zero and are never used as divisors.
constexpr float kTiny = 1e-5f;
}

// Neither clamps the value nor scales the element: the pinch and the wheel clamp before calling,
// and the scale follows in Update.
void PinchableZoomComponent::SetCurrentZoom(float zoom) {
    _currentZoom = zoom;
    OnUpdateZoom.Raise();
}

eng::RectTransform* PinchableZoomComponent::GetContent() const { return content.Get(); }

void PinchableZoomComponent::Awake() {
    instance = this;
    SetCurrentZoom(1.0f);
    eng::Input::multiTouchEnabled = true;
    content = GetComponent<eng::RectTransform>();
    SetCurrentZoom(1.4f);
    // Scale and current zoom must agree before the resting pose is recorded below, because the
    // return tweens end on that pose and copy its scale back into the zoom.
    transform()->localScale = glm::vec3(1.4f);
    contentInitialScale = transform()->localScale;
    contentInitialPosition = transform()->localPosition;
}

void PinchableZoomComponent::OnDestroy() {
    _StopReturnToInitialZoomTween();
    if (instance.Get() == this) instance.Reset();
}

void PinchableZoomComponent::KingdomPoppingOutTween() {
    // Set before the tween is created, so that it runs from 3 down to the resting scale.
    transform()->localScale = glm::vec3(3.0f);
    eng::Tweens::Scale(transform(), contentInitialScale, 4.0f);
}

void PinchableZoomComponent::OnPointerDown(eng::PointerEventData& e) {
    dragging = true;
    SetPivotToScreenPosition(e.position);
}

void PinchableZoomComponent::OnPointerUp(eng::PointerEventData&) { dragging = false; }

void PinchableZoomComponent::OnPointerClick(eng::PointerEventData& e) {
    if (e.button == eng::PointerEventData::InputButton::Right) return;
    OnClickEvents.Raise(e);
}

void PinchableZoomComponent::Update() {
    const int touches = eng::Input::touchCount();
    // A third finger skips the wheel and the easing too. isPinching keeps its value, so going back
    // to two fingers continues the same pinch with its old start values.
    if (touches > 2) return;
    if (touches == 2) {
        const glm::vec2 p1 = eng::Input::GetTouch(0).position, p2 = eng::Input::GetTouch(1).position;
        if (!isPinching) {
            isPinching = true;
            OnPinchStart(p1, p2);
        }
        OnPinch(p1, p2);
    } else {
        if (isPinching) _ReturnToInitialZoom();
        isPinching = false;
    }
    // The desktop's Ctrl + wheel is already a two-finger pinch.
    const float a = eng::Input::GetKey(eng::KeyCode::LeftControl) || eng::Input::GetKey(eng::KeyCode::RightControl)
                        ? 0.0f
                        : eng::Input::mouseScrollDelta().y;
    if (a != 0.0f) {
        // With sensitivity 1, a scroll of 1 doubles the zoom from 1.4 to 2.8, while a scroll of -1
        // gives 0, which the clamp raises to minZoom.
        SetCurrentZoom(std::clamp(_currentZoom * (1.0f + a * mouseWheelSensitivity), minZoom, maxZoom));
        startPinchScreenPosition = eng::Input::mousePosition();
        SetPivotToScreenPosition(startPinchScreenPosition);
    }
    eng::Transform* t = transform();
    if (isPinching && std::fabs(t->localScale.x - _currentZoom) > 0.001f) {
        // The step is a share of the remaining gap: at speed 20 and a frame of 0.02 s, k is 0.4,
        // so a scale of 1.4 heading for 2.4 becomes 1.8. The clamp to 1 keeps a long frame from
        // overshooting.
        const float k = std::clamp(zoomLerpSpeed * eng::Time::deltaTime(), 0.0f, 1.0f);
        t->localScale = t->localScale + (glm::vec3(_currentZoom) - t->localScale) * k;
    }
}

void PinchableZoomComponent::OnPinchStart(glm::vec2 p1, glm::vec2 p2) {
    startPinchZoom = _currentZoom;
    startPinchDist = Distance(p1, p2) * transform()->localScale.x;
    const glm::vec2 c = (p1 + p2) * 0.5f;
    startPinchScreenPosition = c;
    dragStartPoint = c;
    SetPivotToScreenPosition(c);
    // Read after the pivot change, which moves the element; OnPinch adds the finger travel to this
    // position.
    if (eng::RectTransform* rt = content.Get()) ss = rt->anchoredPosition;
    dragging = true;
}

void PinchableZoomComponent::OnPinch(glm::vec2 p1, glm::vec2 p2) {
    _StopReturnToInitialZoomTween();
    // Both fingers started on one point: nothing to compare against yet.
    if (startPinchDist <= kTiny) {
        // Takes fresh start values every frame until the fingers part, so the ratio below has a
        // usable divisor.
        OnPinchStart(p1, p2);
        return;
    }
    const float dist = Distance(p1, p2) * transform()->localScale.x;
    // Always computed from the start values, so errors don't add up over frames: a distance
    // growing from 200 to 300 with a start zoom of 1.4 gives 2.1.
    SetCurrentZoom(std::clamp(dist / startPinchDist * startPinchZoom, minZoom, maxZoom));
    if (dragging) {
        const glm::vec2 c = (p1 + p2) * 0.5f;
        dragCurrentPoint = c;
        if (eng::RectTransform* rt = content.Get()) rt->anchoredPosition = ss + (c - dragStartPoint);
    }
}

// Local distance shrinks as the element grows, so both callers multiply it by localScale.x;
// otherwise the easing scale would feed back into the pinch ratio.
float PinchableZoomComponent::Distance(glm::vec2 pos1, glm::vec2 pos2) const {
    const eng::RectTransform* rt = content.Get();
    if (!rt) return glm::length(pos1 - pos2);
    glm::vec2 a{0.0f}, b{0.0f};
    eng::RectTransform::ScreenPointToLocalPointInRectangle(rt, pos1, nullptr, a);
    eng::RectTransform::ScreenPointToLocalPointInRectangle(rt, pos2, nullptr, b);
    return glm::length(a - b);
}

void PinchableZoomComponent::SetPivotToScreenPosition(glm::vec2 s) {
    eng::RectTransform* rt = content.Get();
    if (!rt) return;
    const glm::vec2 size = rt->sizeDelta;
    if (std::fabs(size.x) <= kTiny || std::fabs(size.y) <= kTiny) return;
    glm::vec2 l{0.0f};
    if (!eng::RectTransform::ScreenPointToLocalPointInRectangle(rt, s, nullptr, l)) return;
    // Shifts the point from pivot-relative to centre-relative, which the division below expects.
    // For width 1000, pivot 0.5 and local x 250, the new pivot x is (250 + 500) / 1000 = 0.75.
    l += glm::vec2(size.x * (rt->pivot.x - 0.5f), size.y * (rt->pivot.y - 0.5f));
    const glm::vec2 pivot((l.x + size.x / 2.0f) / size.x, (l.y + size.y / 2.0f) / size.y);
    const glm::vec3 shift = glm::vec3((rt->pivot.x - pivot.x) * size.x, (rt->pivot.y - pivot.y) * size.y, 0.0f) *
                            transform()->localScale.x;
    rt->pivot = pivot;
    // Cancels the jump a new pivot would cause: going from 0.5 to 0.75 on width 1000 at scale 1.4
    // gives a shift of -350, so the position moves by +350.
    transform()->localPosition -= shift;
}

void PinchableZoomComponent::_ReturnToInitialZoom() {
    eng::Handle<PinchableZoomComponent> self(this);
    if (!_zoomOutTween) {
        _zoomOutTween = eng::Tweens::Scale(transform(), contentInitialScale, 1.0f);
        // Keeps the zoom equal to the shrinking scale, so listeners follow the return and a pinch
        // that interrupts it starts from the size on screen.
        _zoomOutTween.OnUpdate([self] {
            if (PinchableZoomComponent* z = self.Get()) z->SetCurrentZoom(z->transform()->localScale.x);
        });
    }
    if (!_positionBackTween) _positionBackTween = eng::Tweens::LocalMove(transform(), contentInitialPosition, 1.0f);
    if (!_pivotBackTween)
        if (eng::RectTransform* rt = content.Get()) {
            eng::Handle<eng::RectTransform> h(rt);
            // The accessors hold a handle because the element may be gone while the tween runs;
            // the getter then answers with the target value.
            _pivotBackTween = eng::Tweens::To<glm::vec2>(
                [h] { return h ? h->pivot : glm::vec2(0.5f); },
                [h](const glm::vec2& v) {
                    if (eng::RectTransform* r = h.Get()) r->pivot = v;
                },
                glm::vec2(0.5f), 1.0f, rt->Id());
        }
}

void PinchableZoomComponent::_StopReturnToInitialZoomTween() {
    _zoomOutTween.Kill();
    _positionBackTween.Kill();
    _pivotBackTween.Kill();
    // The handles must be emptied as well, since _ReturnToInitialZoom creates a tween only where
    // its handle is empty.
    _zoomOutTween = {};
    _positionBackTween = {};
    _pivotBackTween = {};
}

const eng::FieldTable& PinchableZoomComponent::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PinchableZoomComponent>()
        .Add("minZoom", &PinchableZoomComponent::minZoom)
        .Add("maxZoom", &PinchableZoomComponent::maxZoom)
        .Add("zoomLerpSpeed", &PinchableZoomComponent::zoomLerpSpeed)
        .Add("mouseWheelSensitivity", &PinchableZoomComponent::mouseWheelSensitivity);
    return table;
}

PARKHAVEN_COMPONENT(PinchableZoomComponent);
