#pragma once
// Automatic layout. Every frame, before drawing and before pointer hits, the
// canvas pass walks each canvas top-down: a ContentSizeFitter first sizes its
// own element from its preferred size, then a LayoutGroup places (and, with
// childControl*, sizes) its active children. Preferred sizes are computed
// bottom-up on demand:
//   LayoutElement values when set (>= 0), else a LayoutGroup's total,
//   else the Graphic's own (text extent, sprite size), else 0.
// Children with LayoutElement.ignoreLayout, or inactive ones, are skipped.
// Units are canvas units; padding is left, right, top, bottom.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/object.h"
#include "engine/render/text_layout.h"

namespace eng {

class FieldTable;
class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static const FieldTable& Fields();
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    static const FieldTable& Fields();
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children (the canvas pass calls it).
    virtual void SetLayout() = 0;
    // Totals along an axis (0 horizontal, 1 vertical).
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const { (void)axis; return 0.0f; }

    // Active children that take part in layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // Anchors the child to the top-left on that axis and places it
    // `pos` units in from the parent's edge, with size `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void SetLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int axis) const override;
    static const FieldTable& Fields();

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
    void Totals(int axis, float& min, float& pref, float& flex) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static const FieldTable& Fields();
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static const FieldTable& Fields();
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    static const FieldTable& Fields();

private:
    void CellCounts(int n, int& columns, int& rows) const;
};

// Sizes its own element to its content.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
    static const FieldTable& Fields();
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

} // namespace eng
