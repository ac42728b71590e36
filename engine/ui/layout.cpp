/*
 * Measures UI elements and places them by writing anchors, sizes and positions into their
 * RectTransforms. Measuring recurses: LayoutUtility asks an element's group for its totals, and a
 * horizontal or vertical group asks LayoutUtility about the children whose size it controls;
 * totals are not cached, so a call sees the current fields. The SetLayout methods turn those
 * numbers into positions. Groups read their own rect() there, so an element's size must be settled
 * before its group runs. A grid does not measure its children and gives them all the same cell.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/templates/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {
// A disabled LayoutElement counts as absent, so callers test only for null and ignoreLayout.
LayoutElement* ElementOf(const RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}
// When an object carries several groups the first enabled one decides its size.
LayoutGroup* GroupOf(const RectTransform* rt) {
    for (auto* g : rt->gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}
// A negative size means "not set"; zero is a real size and is kept.
float Pick(float v, float fallback) { return v >= 0 ? v : fallback; }
} // namespace

// An explicit minimum, zero included, wins over the group's total, so a LayoutElement can let a
// group shrink below its content. Graphics contribute no minimum, so plain text or a sprite may be
// squeezed to 0.
float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (auto* le = ElementOf(rt); le && !le->ignoreLayout) {
        float v = axis == 0 ? le->minWidth : le->minHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(rt)) return g->MinSize(axis);
    return 0;
}

// The result is never below the minimum: minWidth 80 with preferredWidth 50 gives 80.
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    float min = GetMinSize(rt, axis);
    if (auto* le = ElementOf(rt); le && !le->ignoreLayout) {
        float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (v >= 0) return std::max(min, v);
    }
    if (auto* g = GroupOf(rt)) return std::max(min, g->PreferredSize(axis));
    // Only the first enabled Graphic is asked, because the loop returns on it; a negative answer
    // counts as 0.
    for (auto* gr : rt->gameObject()->GetComponents<Graphic>()) {
        if (!gr->enabled()) continue;
        float v = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
        return std::max(min, Pick(v, 0));
    }
    return min;
}

// The result is a weight for sharing leftover space, not a length. Graphics are not consulted, so
// without a LayoutElement value or a group it is 0.
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (auto* le = ElementOf(rt); le && !le->ignoreLayout) {
        float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (v >= 0) return v;
    }
    if (auto* g = GroupOf(rt)) return g->FlexibleSize(axis);
    return 0;
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        // A child that is being destroyed is dropped here already, so it leaves no gap in the row.
        if (!go->activeSelf() || go->IsDestroying()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        // The flag works only while the LayoutElement is enabled, since ElementOf hides a disabled
        // one.
        if (auto* le = ElementOf(rt); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Both anchors meet at the left or top edge, which makes sizeDelta the child's full size and keeps
// the result independent of the parent's size. The y axis points up while pos counts down from the
// top, hence the minus signs: pos 10, size 40 and pivot 0.5 give x = 30 but y = -30.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->anchorMin[axis] = child->anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child->sizeDelta[axis] = size;
    child->anchoredPosition[axis] = axis == 0 ? pos + size * child->pivot.x : -pos - size * (1.0f - child->pivot.y);
}

// Moves the child but hands its sizeDelta back unchanged, for groups that do not control sizes on
// this axis.
void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta[axis]);
}

// Reads the anchor's number as row * 3 + column and turns each part into 0, 0.5 or 1. Number 5 is
// column 2, row 1, so it gives 1 horizontally and 0.5 vertically. Reordering TextAnchor would
// break this.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// `required` must come without padding, which is added here. With size 200, padding 10 on both
// sides and required 100, the surplus is 80, so centred content starts at 10 + 40 = 50. A negative
// surplus is shared the same way: centred content that is too big sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float required) const {
    float padAxis = float(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = GetComponent<RectTransform>()->rect().size()[axis];
    float surplus = available - (required + padAxis);
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// ---- Horizontal / Vertical ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child keeps its own size, so minimum and preferred are equal and it cannot
    // be squeezed.
    if (!control) {
        min = pref = child->sizeDelta[axis];
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives a weight of at least 1 and leaves larger weights alone. An
    // uncontrolled child then gets a wider slot, not a wider rectangle.
    if (expand) flex = std::max(flex, 1.0f);
}

// Adds up the children along the group's direction and takes the largest one across it; padding is
// included in the minimum and preferred totals but not in the weight.
void HorizontalOrVerticalLayoutGroup::Totals(int axis, float& tMin, float& tPref, float& tFlex) const {
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when this axis is not the stacking direction: the width of a vertical group or the
    // height of a horizontal one.
    bool across = _vertical ^ (axis == 1);
    tMin = tPref = pad;
    tFlex = 0;
    auto kids = LayoutChildren();
    for (RectTransform* c : kids) {
        float mn, pf, fx;
        ChildSizes(c, axis, mn, pf, fx);
        if (across) {
            tMin = std::max(tMin, mn + pad);
            tPref = std::max(tPref, pf + pad);
            tFlex = std::max(tFlex, fx);
        } else {
            tMin += mn + spacing;
            tPref += pf + spacing;
            tFlex += fx;
        }
    }
    // The loop added spacing after each child, one too many. Widths 50 and 30 with spacing 10 and
    // padding 5 + 5 give 10 + 60 + 40 - 10 = 100. An empty group has nothing to take back.
    if (!across && !kids.empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    tPref = std::max(tMin, tPref);
}

// This and the two methods below each run the whole of Totals and keep one number, so every query
// measures the children again.
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const {
    float a, b, c;
    Totals(axis, a, b, c);
    return a;
}
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    float a, b, c;
    Totals(axis, a, b, c);
    return b;
}
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) const {
    float a, b, c;
    Totals(axis, a, b, c);
    return c;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    auto kids = LayoutChildren();
    // Width goes first because heights can depend on it: a flexible grid among the children
    // derives its row count from its current width, which this pass may just have set.
    for (int axis = 0; axis < 2; ++axis) {
        float size = self->rect().size()[axis];
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool across = _vertical ^ (axis == 1);
        float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
        float inner = size - pad;
        if (across) {
            for (RectTransform* c : kids) {
                float mn, pf, fx;
                ChildSizes(c, axis, mn, pf, fx);
                // Across the stack a child fills the inner space if it has a weight, and otherwise
                // stops at its preferred size: inner 80, minimum 20 and preferred 50 give 80 or
                // 50. The minimum holds even if it overflows, and the inner max calls keep the
                // upper bound from falling below the lower one, as std::clamp requires.
                float required = std::clamp(inner, mn, fx > 0 ? std::max(mn, size) : std::max(mn, pf));
                float start = StartOffset(axis, required);
                if (control) SetChildAlongAxis(c, axis, start, required);
                else SetChildPositionAlongAxis(c, axis, start + (required - c->sizeDelta[axis]) * AlignmentOnAxis(axis));
            }
            continue;
        }
        float tMin, tPref, tFlex;
        Totals(axis, tMin, tPref, tFlex);
        float pos = float(axis == 0 ? padding.left : padding.top);
        float flexMul = 0;
        float surplus = size - tPref;
        if (surplus > 0) {
            // Leftover space goes to the weights if there are any; otherwise the whole block is
            // shifted by childAlignment. Padding is taken off tPref because StartOffset adds it
            // again.
            if (tFlex == 0) pos = StartOffset(axis, tPref - pad);
            else flexMul = surplus / tFlex;
        }
        // Tells how far the children grow from minimum to preferred: totals 100 and 200 in a size
        // of 150 give 0.5. Below the minimum total it stays 0 and the children overflow. Equal
        // totals would divide by zero, and there the factor makes no difference.
        float lerp = tMin != tPref ? std::clamp((size - tMin) / (tPref - tMin), 0.0f, 1.0f) : 0.0f;
        std::vector<RectTransform*> order = kids;
        // Only the order along the stack is reversed; the copy leaves kids in sibling order.
        if (reverseArrangement) std::reverse(order.begin(), order.end());
        for (RectTransform* c : order) {
            float mn, pf, fx;
            ChildSizes(c, axis, mn, pf, fx);
            // The slot is the squeezed size plus the share of the surplus. With surplus 100 and
            // weights 1 and 3, flexMul is 25, so the children gain 25 and 75. A child that is not
            // resized is aligned inside this slot.
            float cs = mn + (pf - mn) * lerp + fx * flexMul;
            if (control) SetChildAlongAxis(c, axis, pos, cs);
            else SetChildPositionAlongAxis(c, axis, pos + (cs - c->sizeDelta[axis]) * AlignmentOnAxis(axis));
            // Advances by the slot, not by the child's own size, so uncontrolled children of
            // different sizes still keep their slots.
            pos += cs + spacing;
        }
    }
}

// ---- Grid ----

void GridLayoutGroup::CellCounts(int n, int& cx, int& cy) const {
    auto* self = GetComponent<RectTransform>();
    glm::vec2 size = self ? self->rect().size() : glm::vec2(0);
    // At least one column or row, as the counts below divide by this.
    int cc = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cx = cc;
        // Integer division rounded up: 7 children in 3 columns need 2 + 1 = 3 rows.
        cy = n > cx ? n / cx + (n % cx > 0 ? 1 : 0) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cy = cc;
        cx = n > cy ? n / cy + (n % cy > 0 ? 1 : 0) : 1;
    } else {
        float sx = cellSize.x + spacing.x, sy = cellSize.y + spacing.y;
        // One spacing is added because the last cell needs none after it: width 320, cell 100 and
        // spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps a rounding error from losing a
        // column that just fits. A step of zero or less cannot be divided by, so the count is
        // unlimited and SetLayout cuts it to the number of children.
        cx = sx <= 0 ? INT_MAX : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / sx)));
        cy = sy <= 0 ? INT_MAX : std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / sy)));
    }
}

// A flexible grid can shrink to one column, so its minimum width is a single cell plus padding.
// The small 0.001 taken off before rounding up stops float error from adding a column or row.
float GridLayoutGroup::MinSize(int axis) const {
    int n = int(LayoutChildren().size());
    if (axis == 0) {
        int cols = 1;
        if (constraint == Constraint::FixedColumnCount) cols = std::max(1, constraintCount);
        else if (constraint == Constraint::FixedRowCount) cols = int(std::ceil(n / float(std::max(1, constraintCount)) - 0.001f));
        return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) rows = int(std::ceil(n / float(std::max(1, constraintCount)) - 0.001f));
    else if (constraint == Constraint::FixedRowCount) rows = std::max(1, constraintCount);
    else {
        auto* self = GetComponent<RectTransform>();
        float width = self ? self->rect().width : 0;
        // Height follows from the current width, so the width has to be final before this is
        // asked.
        int cx = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = int(std::ceil(n / float(cx)));
    }
    return padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
}

// Only a flexible grid's width differs from the minimum.
float GridLayoutGroup::PreferredSize(int axis) const {
    if (axis == 1 || constraint != Constraint::Flexible) return MinSize(axis);
    int n = int(LayoutChildren().size());
    // Aims for as many columns as rows: 7 children give ceil(2.65) = 3 columns.
    int cols = int(std::ceil(std::sqrt(float(n))));
    return padding.horizontal() + (cellSize.x + spacing.x) * cols - spacing.x;
}

void GridLayoutGroup::SetLayout() {
    auto kids = LayoutChildren();
    int n = int(kids.size());
    // Without children the upper bounds of the clamps below would be 0, less than their lower
    // bound of 1.
    if (n == 0) return;
    int cx, cy;
    CellCounts(n, cx, cy);
    // Relies on the order of Corner: odd values start at the right, values from 2 up start at the
    // bottom.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, ax, ay;
    if (startAxis == Axis::Horizontal) {
        perMain = cx;
        // Cuts the counts to the cells really used, so alignment works on the occupied block: 2
        // children in a grid with room for 5 columns are centred as 2 columns.
        ax = std::clamp(cx, 1, n);
        ay = std::clamp(cy, 1, int(std::ceil(n / float(perMain))));
    } else {
        perMain = cy;
        ay = std::clamp(cy, 1, n);
        ax = std::clamp(cx, 1, int(std::ceil(n / float(perMain))));
    }
    glm::vec2 required{ax * cellSize.x + (ax - 1) * spacing.x, ay * cellSize.y + (ay - 1) * spacing.y};
    glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) { px = i % perMain; py = i / perMain; }
        else { px = i / perMain; py = i % perMain; }
        // Mirrors the index within the used block. With 3 columns, the first child moves from
        // column 0 to column 2.
        if (cornerX == 1) px = ax - 1 - px;
        if (cornerY == 1) py = ay - 1 - py;
        // The cell size overrides the child's own on both axes. Row 0 is at the top, since
        // SetChildAlongAxis measures y downwards.
        SetChildAlongAxis(kids[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(kids[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    // The width is written before the height is measured, so a flexible grid on this element
    // counts its rows with the new width.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float s = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
        // Keeps the anchors, so a stretched element still ends up exactly s units long.
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
    }
}

// ---- fields ----

const FieldTable& RectOffset::Fields() {
    // The table is built on the first call and shared afterwards, as in the other Fields methods.
    static const FieldTable table = FieldsOf<RectOffset>()
                                        .Add("left", &RectOffset::left)
                                        .Add("right", &RectOffset::right)
                                        .Add("top", &RectOffset::top)
                                        .Add("bottom", &RectOffset::bottom);
    return table;
}

const FieldTable& LayoutElement::Fields() {
    static const FieldTable table = FieldsOf<LayoutElement>()
                                        .Add("ignoreLayout", &LayoutElement::ignoreLayout)
                                        .Add("minWidth", &LayoutElement::minWidth)
                                        .Add("minHeight", &LayoutElement::minHeight)
                                        .Add("preferredWidth", &LayoutElement::preferredWidth)
                                        .Add("preferredHeight", &LayoutElement::preferredHeight)
                                        .Add("flexibleWidth", &LayoutElement::flexibleWidth)
                                        .Add("flexibleHeight", &LayoutElement::flexibleHeight);
    return table;
}

namespace {
// Shared by both group tables below, so the two accept the same alignment names.
const std::vector<std::pair<std::string, TextAnchor>>& AnchorNames() {
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};
    return names;
}
} // namespace

const FieldTable& HorizontalOrVerticalLayoutGroup::Fields() {
    // Padding and childAlignment are declared in LayoutGroup, which has no table of its own, so
    // this table and the grid's each add them. The direction is left out because the constructor
    // fixes it.
    static const FieldTable table = FieldsOf<HorizontalOrVerticalLayoutGroup>()
                                        .Add("padding", &HorizontalOrVerticalLayoutGroup::padding)
                                        .Enum("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment, AnchorNames())
                                        .Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
                                        .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
                                        .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
                                        .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
                                        .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
                                        .Add("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    return table;
}

const FieldTable& HorizontalLayoutGroup::Fields() {
    static const FieldTable table = FieldsOf<HorizontalLayoutGroup>().Base<HorizontalOrVerticalLayoutGroup>();
    return table;
}
const FieldTable& VerticalLayoutGroup::Fields() {
    static const FieldTable table = FieldsOf<VerticalLayoutGroup>().Base<HorizontalOrVerticalLayoutGroup>();
    return table;
}

const FieldTable& GridLayoutGroup::Fields() {
    static const FieldTable table =
        FieldsOf<GridLayoutGroup>()
            .Add("padding", &GridLayoutGroup::padding)
            .Enum("childAlignment", &GridLayoutGroup::childAlignment, AnchorNames())
            .Add("cellSize", &GridLayoutGroup::cellSize)
            .Add("spacing", &GridLayoutGroup::spacing)
            .Enum("startCorner", &GridLayoutGroup::startCorner,
                  {{"UpperLeft", Corner::UpperLeft}, {"UpperRight", Corner::UpperRight}, {"LowerLeft", Corner::LowerLeft},
                   {"LowerRight", Corner::LowerRight}})
            .Enum("startAxis", &GridLayoutGroup::startAxis, {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}})
            .Enum("constraint", &GridLayoutGroup::constraint,
                  {{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
                   {"FixedRowCount", Constraint::FixedRowCount}})
            .Add("constraintCount", &GridLayoutGroup::constraintCount).Range(1, 1000);
    return table;
}

const FieldTable& ContentSizeFitter::Fields() {
    static const std::vector<std::pair<std::string, FitMode>> modes = {
        {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
    static const FieldTable table = FieldsOf<ContentSizeFitter>()
                                        .Enum("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
                                        .Enum("verticalFit", &ContentSizeFitter::verticalFit, modes);
    return table;
}

// The two base groups are not listed: LayoutGroup is abstract, and the constructor of
// HorizontalOrVerticalLayoutGroup is protected.
PARKHAVEN_COMPONENT(LayoutElement);
PARKHAVEN_COMPONENT(HorizontalLayoutGroup);
PARKHAVEN_COMPONENT(VerticalLayoutGroup);
PARKHAVEN_COMPONENT(GridLayoutGroup);
PARKHAVEN_COMPONENT(ContentSizeFitter);

} // namespace eng
