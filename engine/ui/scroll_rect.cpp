/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel and code, then
 * springs, clamps or glides it once per frame. UpdateBounds measures both rectangles in the
 * viewport's local space, and CalculateOffset turns those cached bounds into the correction that
 * brings an overrun edge back, so the bounds must be fresh before an offset is asked for. The drag
 * and wheel handlers write the position at once through SetContentAnchoredPosition, which measures
 * again after a move. LateUpdate settles the content, derives velocity from a running drag and
 * raises onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/render/render_fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// Damps a pull past the edge: the result keeps the sign of overStretching and approaches viewSize
// without reaching it. With a view of 100, a pull of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring, as used for the elastic edge.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when this step passed the target from either side. It then lands exactly on it with
    // zero velocity, so the spring does not swing beyond the edge. The division needs dt above 0,
    // which LateUpdate checks.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    _viewBounds = view->rect();
    if (!c) {
        _contentBounds = {};
        return;
    }
    auto corners = c->GetWorldCorners();
    glm::mat4 toView = view->transform()->WorldToLocal();
    // The min and max over the four corners give an axis-aligned box even when the content is
    // rotated or scaled against the view.
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (auto& p : corners) {
        glm::vec2 l = glm::vec2(toView * glm::vec4(p, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Content smaller than the view rests at its pivot.
    glm::vec2 excess = _viewBounds.size() - size;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // With a view of 0..100 and content at 60..100 with pivot 1, the centre moves from 80
            // to 50 and the box becomes 0..100, so CalculateOffset finds nothing to correct.
            centre[a] -= excess[a] * (c->pivot[a] - 0.5f);
            size[a] = _viewBounds.size()[a];
        }
    glm::vec2 pos = centre - size * 0.5f;
    _contentBounds = {pos.x, pos.y, size.x, size.y};
}

// Answers for the content as if it had already moved by delta. With a view of 0..100 and content
// at -50..150, a delta of 70 puts the left edge at 20 and gives -20. One edge per axis is
// corrected, the left or the top being tested first.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 mn = glm::vec2(_contentBounds.x, _contentBounds.y) + delta;
    glm::vec2 mx = glm::vec2(_contentBounds.xMax(), _contentBounds.yMax()) + delta;
    if (horizontal) {
        if (mn.x > _viewBounds.x) offset.x = _viewBounds.x - mn.x;
        else if (mx.x < _viewBounds.xMax()) offset.x = _viewBounds.xMax() - mx.x;
    }
    if (vertical) {
        if (mx.y < _viewBounds.yMax()) offset.y = _viewBounds.yMax() - mx.y;
        else if (mn.y > _viewBounds.y) offset.y = _viewBounds.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A locked axis keeps its current coordinate, whatever the caller computed for it.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p != c->anchoredPosition) {
        c->anchoredPosition = p;
        // The Transform has to follow the new anchored position before UpdateBounds reads the
        // corners.
        c->Refresh();
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Stops a glide before any drag has begun.
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, nullptr, _pointerStartLocal);
    // OnDrag works from this start pair rather than from the last event, so rounding and edge
    // corrections do not add up during a drag.
    _contentStart = content->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(ViewRect(), e.position, nullptr, local)) return;
    UpdateBounds();
    glm::vec2 position = _contentStart + (local - _pointerStartLocal);
    // The cached bounds belong to the current position, so only the difference to it is passed.
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already put the content back on the edge; subtracting the damped pull
        // lets it out again. An offset of -100 in a view of 100 leaves it about 35.5 past the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so LateUpdate can carry the content on.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Wheel notches move 20 units each at sensitivity 1; up scrolls towards the top.
    glm::vec2 delta = e.scrollDelta * 20.0f;
    // A positive y moves the content up, so the sign is flipped to make wheel-up reveal the top.
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // With a single free axis the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
    _scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = CalculateOffset({0, 0});
    // A non-zero offset alone is enough to enter, so content left outside by a resize is pulled
    // back without any velocity.
    if (!_dragging && dt > 0 && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        glm::vec2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = _velocity[a];
                // A wheel step in this frame makes the spring three times slower, so it resists
                // further scrolling less.
                float smooth = elasticity * (_scrolling ? 3.0f : 1.0f);
                position[a] = SmoothDamp(c->anchoredPosition[a], c->anchoredPosition[a] + offset[a], speed, smooth, dt);
                if (std::abs(speed) < 1) speed = 0;
                _velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second.
                _velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[a]) < 1) _velocity[a] = 0;
                position[a] += _velocity[a] * dt;
            } else {
                _velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Measured again for the position after inertia, since the earlier offset described
            // the content before it moved.
            offset = CalculateOffset(position - c->anchoredPosition);
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Blends in the speed since the last LateUpdate, with a weight of dt * 10 capped at 1, so one
    // uneven frame does not decide the glide. This must run before _prevPosition is overwritten
    // below.
    if (_dragging && inertia && dt > 0) {
        glm::vec2 nv = (c->anchoredPosition - _prevPosition) / dt;
        _velocity = _velocity + (nv - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    if (!_hasPrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) || c->anchoredPosition != _prevPosition) {
        // The first pass only records a baseline and raises nothing.
        if (_hasPrev) onValueChanged.Raise(normalizedPosition());
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = c->anchoredPosition;
        _hasPrev = true;
    }
    _scrolling = false;
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    glm::vec2 out;
    for (int a = 0; a < 2; ++a) {
        float cs = _contentBounds.size()[a], vs = _viewBounds.size()[a];
        float cmin = a == 0 ? _contentBounds.x : _contentBounds.y;
        float vmin = a == 0 ? _viewBounds.x : _viewBounds.y;
        // Content that fits has no travel to divide by, so the answer is just 0 or 1. Otherwise a
        // view of 0..100 over content at -50..150 gives 50 / 100 = 0.5; overscroll can give values
        // outside 0..1.
        if (cs <= vs + 1e-4f) out[a] = vmin > cmin + 1e-4f ? 1.0f : 0.0f;
        else out[a] = (vmin - cmin) / (cs - vs);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float cs = _contentBounds.size()[axis], vs = _viewBounds.size()[axis];
    float hidden = cs - vs;
    float vmin = axis == 0 ? _viewBounds.x : _viewBounds.y;
    float cmin = axis == 0 ? _contentBounds.x : _contentBounds.y;
    // Where the content's lower edge must lie. With a view of 0..100 and content 200 long, a value
    // of 0.25 gives -25; content now at -50 therefore moves by 25. The position is written
    // directly, so this also works on an axis that is locked for dragging.
    float target = vmin - value * hidden;
    glm::vec2 local = c->anchoredPosition;
    float next = local[axis] + target - cmin;
    if (std::abs(local[axis] - next) > 0.01f) {
        local[axis] = next;
        c->anchoredPosition = local;
        c->Refresh();
        UpdateBounds();
    }
    _velocity[axis] = 0;
}

const FieldTable& ScrollRect::Fields() {
    // Built once, on the first call. The velocity, the drag state and onValueChanged are not in
    // the table.
    static const FieldTable table =
        FieldsOf<ScrollRect>()
            .Add("content", &ScrollRect::content)
            .Add("viewport", &ScrollRect::viewport)
            .Add("horizontal", &ScrollRect::horizontal)
            .Add("vertical", &ScrollRect::vertical)
            .Enum("movementType", &ScrollRect::movementType,
                  {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}})
            .Add("elasticity", &ScrollRect::elasticity).Range(0, 10)
            .Add("inertia", &ScrollRect::inertia)
            .Add("decelerationRate", &ScrollRect::decelerationRate).Range(0, 1)
            .Add("scrollSensitivity", &ScrollRect::scrollSensitivity).Range(0, 1000);
    return table;
}

PARKHAVEN_COMPONENT(ScrollRect);

} // namespace eng
