/*
 * Tracks enabled canvases, fits a root canvas to the screen and folds group settings along an
 * object's ancestors. Canvases join a shared list when enabled and leave it when disabled.
 * UpdateRootRect drives the sizing: it has the scaler on the same object write a fresh factor into
 * the canvas, then derives the rectangle and the transform from that factor. ResolveGroups is
 * separate and stores nothing, so each call walks the hierarchy again.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/templates/fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// The function-local static is built on first use, so the list does not depend on the
// initialisation order of other files.
std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> v;
    return v;
}
} // namespace

// Appends at the end, so a canvas that is disabled and enabled again moves behind the others.
void Canvas::OnEnable() { Canvases().push_back(this); }
void Canvas::OnDisable() { std::erase(Canvases(), this); }
// Returns the live list, not a copy: enabling or disabling a canvas while iterating over it
// invalidates the iterators.
const std::vector<Canvas*>& Canvas::All() { return Canvases(); }

// The walk starts at the parent and skips disabled canvases, so a nested canvas counts as root
// while every canvas above it is disabled.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Keeps walking after a match, so the topmost enabled canvas wins; with none above, the canvas is
// its own root.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    // Must come before scaleFactor is read, or the rectangle would be sized with the previous
    // factor after a screen change.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    float s = scaleFactor > 0 ? scaleFactor : 1.0f;
    float w = float(Screen::width()), h = float(Screen::height());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    // Size and scale cancel out: on a 3000x1500 screen with s = 2 the rectangle is 1500x750 units,
    // and the scale of 2 stretches it back over the full screen.
    rt->sizeDelta = {w / s, h / s};
    rt->anchoredPosition = {w * 0.5f, h * 0.5f};
    Transform* t = transform();
    t->localPosition = {w * 0.5f, h * 0.5f, 0.0f};
    t->localRotation = glm::quat(1, 0, 0, 0);
    t->localScale = {s, s, s};
    rt->RefreshSelf();
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Raising reference and screen sizes to at least 1 keeps the divisions and logarithms below
    // finite, even for a zero-sized window.
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    w = std::max(1.0f, w);
    h = std::max(1.0f, h);
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w / rw, h / rh);
    case ScreenMatchMode::Shrink: return std::max(w / rw, h / rh);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blending logarithms treats doubling and halving as opposites: with ratios 2 and 0.5 and
        // m = 0.5 the result is 2^0 = 1, where a plain average would give 1.25.
        float lw = std::log2(w / rw), lh = std::log2(h / rh);
        return std::exp2(lw + (lh - lw) * m);
    }
    }
}

void CanvasScaler::Apply() {
    if (auto* c = GetComponent<Canvas>()) {
        c->scaleFactor = ComputeScaleFactor(float(Screen::width()), float(Screen::height()));
        c->referencePixelsPerUnit = referencePixelsPerUnit;
    }
}

// Starts at the object itself, so its own groups count too. Two nested groups of alpha 0.5 give
// 0.25, and one false flag is enough to turn that flag off.
GroupState ResolveGroups(const GameObject* obj) {
    GroupState s;
    for (const Transform* t = obj->transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // Only noted here, so the remaining groups on this object still count; the walk ends
            // after them. A disabled group cannot stop it.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

// The table is built on the first call and shared afterwards. The scale factor and pixels per unit
// are left out; CanvasScaler::Apply overwrites both.
const FieldTable& Canvas::Fields() {
    static const FieldTable table =
        FieldsOf<Canvas>()
            .Enum("renderMode", &Canvas::renderMode,
                  {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                   {"WorldSpace", RenderMode::WorldSpace}})
            .Add("sortingOrder", &Canvas::sortingOrder)
            .Add("overrideSorting", &Canvas::overrideSorting);
    return table;
}

const FieldTable& CanvasScaler::Fields() {
    static const FieldTable table =
        FieldsOf<CanvasScaler>()
            .Enum("uiScaleMode", &CanvasScaler::uiScaleMode,
                  {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
            .Add("referenceResolution", &CanvasScaler::referenceResolution)
            .Enum("screenMatchMode", &CanvasScaler::screenMatchMode,
                  {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                   {"Expand", ScreenMatchMode::Expand},
                   {"Shrink", ScreenMatchMode::Shrink}})
            .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight).Range(0, 1)
            .Add("scaleFactor", &CanvasScaler::scaleFactor).Range(0.01, 100)
            .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit).Range(1, 10000);
    return table;
}

const FieldTable& CanvasGroup::Fields() {
    static const FieldTable table = FieldsOf<CanvasGroup>()
                                        .Add("alpha", &CanvasGroup::alpha).Range(0, 1)
                                        .Add("interactable", &CanvasGroup::interactable)
                                        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                                        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    return table;
}

PARKHAVEN_COMPONENT(Canvas);
PARKHAVEN_COMPONENT(CanvasScaler);
PARKHAVEN_COMPONENT(CanvasGroup);

} // namespace eng
