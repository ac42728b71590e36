/*
 * Computes a rectangle from anchors, pivot, position and size relative to its parent, and keeps
 * the Transform's local x and y in step with it. Sizes are derived from the fields on each call by
 * walking up the parents, so they are current right after a field changes. World positions are
 * not: they go through the Transform, so code that needs them calls Refresh first, as the corner
 * and screen point methods do.
 */
#include "engine/ui/rect_transform.h"

#include "engine/render/camera.h"
#include "engine/templates/fields.h"

namespace eng {

// Null at the root and also under a parent that has no RectTransform; callers then use a default
// Rect.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize(Rect* parentRectOut) const {
    RectTransform* p = parentRect();
    Rect r = p ? p->rect() : Rect{};
    if (parentRectOut) *parentRectOut = r;
    return r.size();
}

Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    return RectIn(p ? p->rect() : Rect{});
}

// The pivot is the origin of the result. A parent 800 wide, anchors 0.25 to 0.75 and sizeDelta 20
// give 400 + 20 = 420, and with pivot 0.5 x is -210.
Rect RectTransform::RectIn(const Rect& parent) const {
    glm::vec2 s = parent.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// With parent width 200, anchors 0 to 1, sizeDelta -20, pivot 0.5 and position 0, the pivot sits
// at 100 and the width is 180, so the result is 100 - 90 = 10; offsetMax gives -10.
glm::vec2 RectTransform::offsetMin() const {
    glm::vec2 s = size();
    glm::vec2 ps = ParentSize(nullptr);
    glm::vec2 anchorRef = ps * (anchorMin + (anchorMax - anchorMin) * pivot);
    // Lower-left corner relative to the lower-left anchor.
    glm::vec2 pivotPos = anchorRef + anchoredPosition;
    return pivotPos - pivot * s - ps * anchorMin;
}

glm::vec2 RectTransform::offsetMax() const {
    glm::vec2 s = size();
    glm::vec2 ps = ParentSize(nullptr);
    glm::vec2 anchorRef = ps * (anchorMin + (anchorMax - anchorMin) * pivot);
    glm::vec2 pivotPos = anchorRef + anchoredPosition;
    return pivotPos + (glm::vec2(1.0f) - pivot) * s - ps * anchorMax;
}

// Moves the lower-left corner and leaves the upper-right one in place. An offset of 10 with pivot
// 0.5 takes 10 off the size and moves the pivot by 5: the left edge shifts by 10, the right by 0.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.0f) - pivot);
}

// The mirror case: the size grows by the offset, and the pivot moves by its own fraction so the
// lower-left corner stays.
void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

// Covers the parent exactly whatever the pivot is, so the pivot is left alone.
void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

glm::vec2 RectTransform::RefreshSelf() const {
    Rect pr;
    glm::vec2 ps = ParentSize(&pr);
    // The anchor point in the parent's local space, whose origin is the parent's pivot; that is
    // why the parent's lower-left corner is added.
    glm::vec2 ref = glm::vec2(pr.x, pr.y) + ps * (anchorMin + (anchorMax - anchorMin) * pivot);
    Transform* t = transform();
    glm::vec2 local{t->localPosition.x, t->localPosition.y};
    // Const so that read-only queries can refresh, yet it may change anchoredPosition. If the last
    // written x was 30, the Transform now says 50 and ref is 0, the position becomes 50, replacing
    // any value set in the field meanwhile. On the first call the fields win instead.
    auto* self = const_cast<RectTransform*>(this);
    // Someone moved the Transform since we last wrote it: adopt the move.
    if (_hasWritten && (local.x != _written.x || local.y != _written.y)) self->anchoredPosition = local - ref;
    glm::vec2 want = ref + anchoredPosition;
    t->localPosition.x = want.x;
    t->localPosition.y = want.y;
    _written = want;
    _hasWritten = true;
    return ps * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::Refresh() const {
    // Ancestors first: a child's reference point depends on its parent's size
    // and its world pose on every ancestor's local position.
    const RectTransform* chain[64];
    // The walk ends at the first parent without a RectTransform and takes in at most 64 levels,
    // counted from this element.
    int n = 0;
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    for (int i = n - 1; i >= 0; --i) chain[i]->RefreshSelf();
}

// Clockwise from the lower-left corner; GetWorldCorners keeps this order.
std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.yMax(), 0), glm::vec3(r.xMax(), r.yMax(), 0),
            glm::vec3(r.xMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Refresh();
    auto c = GetLocalCorners();
    glm::mat4 m = transform()->LocalToWorld();
    for (auto& p : c) p = glm::vec3(m * glm::vec4(p, 1.0f));
    return c;
}

// Subtracts the part the anchors already supply: size 300 in a parent of 400 with anchors 0 to 1
// gives sizeDelta -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 ps = ParentSize(nullptr);
    sizeDelta[i] = s - ps[i] * (anchorMax[i] - anchorMin[i]);
}

// Both anchors move to the chosen edge, so the inset holds when the parent is resized. Inset 10,
// size 40 and pivot 0.5 give 30 from the left or bottom and -30 from the right or top.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    anchorMin[axis] = a;
    anchorMax[axis] = a;
    sizeDelta[axis] = s;
    anchoredPosition[axis] = end ? -inset - s * (1.0f - pivot[axis]) : inset + s * pivot[axis];
}

// Intersects a ray with the plane through the pivot. Returns false, leaving world untouched, for a
// null rt or a plane seen edge-on, where the division would blow up.
bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform* rt, glm::vec2 screen, const Camera* camera,
                                                       glm::vec3& world) {
    if (!rt) return false;
    rt->Refresh();
    glm::mat4 m = rt->transform()->LocalToWorld();
    glm::vec3 origin = glm::vec3(m[3]);
    glm::vec3 normal = glm::normalize(glm::vec3(m[2]));
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screen);
    } else {
        // Without a camera, world x and y are taken as screen coordinates, so the ray runs
        // straight along z.
        ray.origin = {screen.x, screen.y, -1000.0f};
        ray.direction = {0, 0, 1};
    }
    float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-6f) return false;
    float t = glm::dot(origin - ray.origin, normal) / denom;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform* rt, glm::vec2 screen, const Camera* camera,
                                                       glm::vec2& local) {
    glm::vec3 world;
    // Covers a null rt too, and has refreshed the chain, so the inverse matrix below is current.
    if (!ScreenPointToWorldPointInRectangle(rt, screen, camera, world)) return false;
    glm::vec3 l = glm::vec3(rt->transform()->WorldToLocal() * glm::vec4(world, 1.0f));
    local = {l.x, l.y};
    return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform* rt, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screen, camera, local)) return false;
    // Both the point and rect() are measured from the pivot, so they compare directly.
    return rt->rect().Contains(local);
}

GameObject* CreateUIObject(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // Without this component LayoutGroup::LayoutChildren would skip the object.
    go->AddComponent<RectTransform>();
    return go;
}

const FieldTable& RectTransform::Fields() {
    // The last written position is not in the table, so a new component places its Transform from
    // these fields first.
    static const FieldTable table = FieldsOf<RectTransform>()
                                        .Add("anchorMin", &RectTransform::anchorMin)
                                        .Add("anchorMax", &RectTransform::anchorMax)
                                        .Add("pivot", &RectTransform::pivot)
                                        .Add("anchoredPosition", &RectTransform::anchoredPosition)
                                        .Add("sizeDelta", &RectTransform::sizeDelta);
    return table;
}

PARKHAVEN_COMPONENT(RectTransform);

} // namespace eng
