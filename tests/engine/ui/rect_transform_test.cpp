/*
 * Checks how anchors, pivot, size and anchored position become world corners, and how the canvas
 * scaler picks the scale between canvas units and pixels. The layout tests place elements under a
 * canvas and compare edges, offsets or points with values worked out by hand. They also go the
 * other way, from offsets, insets and Transform moves back into the rect. The scaler test needs no
 * engine, since the scale is computed on a plain object from the sizes passed in.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Holds edges, not a position and a size: left, bottom, right, top.
struct Box {
    float x0, y0, x1, y1;
};

// Two opposite corners describe the box only while the element is not rotated, which is why the
// rotation test checks points instead.
Box WorldBox(RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

void ExpectBox(const Box& got, const Box& want, const char* what) {
    EXPECT_NEAR(got.x0, want.x0, 0.01f) << what << " left";
    EXPECT_NEAR(got.y0, want.y0, 0.01f) << what << " bottom";
    EXPECT_NEAR(got.x1, want.x1, 0.01f) << what << " right";
    EXPECT_NEAR(got.y1, want.y1, 0.01f) << what << " top";
}

class RectLayout : public uitest::UiFixture {};

// Anchored elements follow the screen: corner pins keep their offset,
// stretched ones keep their insets, centred ones stay centred. Checked at the
// reference size and at a square window (scale factor from the width).
TEST_F(RectLayout, AnchorsFollowTheWindowAtTwoSizes) {
    Canvas* canvas = ui::CreateCanvas("C", 0, {1500, 750}, 0.0f);
    Transform* root = canvas->transform();
    auto* topRight = CreateUIObject("TopRight", root)->GetComponent<RectTransform>();
    ui::Place(topRight, {1, 1}, {1, 1}, {-20, -10}, {100, 50});
    auto* stretched = CreateUIObject("Stretch", root)->GetComponent<RectTransform>();
    // The insets are left, bottom, right, top, which puts the right edge at 1500 - 30 = 1470 and
    // the top at 750 - 40 = 710.
    ui::Stretch(stretched, {10, 20, 30, 40});
    auto* centred = CreateUIObject("Centre", root)->GetComponent<RectTransform>();
    ui::Place(centred, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    auto* bottomStrip = CreateUIObject("Strip", root)->GetComponent<RectTransform>();
    bottomStrip->anchorMin = {0, 0};
    bottomStrip->anchorMax = {1, 0};
    bottomStrip->pivot = {0.5f, 0};
    // The anchors span the parent's width, so sizeDelta.x is added to it: 1500 - 100 = 1400,
    // centred by the pivot to x 50..1450. The vertical anchors coincide, so 60 is the height
    // itself.
    bottomStrip->sizeDelta = {-100, 60};
    bottomStrip->anchoredPosition = {0, 5};

    Screen::SetSize(1500, 750);
    Frame();
    ExpectBox(WorldBox(topRight), {1380, 690, 1480, 740}, "top-right at 1500x750");
    ExpectBox(WorldBox(stretched), {10, 20, 1470, 710}, "stretched at 1500x750");
    ExpectBox(WorldBox(centred), {650, 325, 850, 425}, "centred at 1500x750");
    ExpectBox(WorldBox(bottomStrip), {50, 5, 1450, 65}, "strip at 1500x750");

    // 1000 x 1000: match width gives scale 2/3; canvas is 1500 x 1500 units.
    Screen::SetSize(1000, 1000);
    Frame();
    const float s = 1000.0f / 1500.0f;
    // Edges are worked out in canvas units and scaled last: the left edge is 1500 - 20 - 100 =
    // 1380 units, which is 920 pixels.
    ExpectBox(WorldBox(topRight), {(1500 - 120) * s, (1500 - 60) * s, 1480 * s, 1490 * s}, "top-right at 1000x1000");
    ExpectBox(WorldBox(stretched), {10 * s, 20 * s, 1470 * s, 1460 * s}, "stretched at 1000x1000");
    ExpectBox(WorldBox(centred), {500 - 100 * s, 500 - 50 * s, 500 + 100 * s, 500 + 50 * s}, "centred at 1000x1000");
    EXPECT_NEAR(stretched->rect().width, 1460.0f, 0.01f) << "rect() stays in canvas units";
}

// No Frame runs in this test, so the corners have to be right straight after a field or setter
// changes the rect.
TEST_F(RectLayout, NestedPivotsAndOffsets) {
    Canvas* canvas = MakeCanvas();
    auto* parent = CreateUIObject("Parent", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(parent, {0, 0}, {0, 0}, {100, 100}, {400, 200});
    auto* child = CreateUIObject("Child", parent->transform())->GetComponent<RectTransform>();
    child->anchorMin = {0.25f, 0.5f};
    child->anchorMax = {0.75f, 1.0f};
    child->pivot = {1, 1};
    child->sizeDelta = {20, -20};
    child->anchoredPosition = {5, -5};
    // Anchors span x 200..400 and y 200..300 on screen, so the size is
    // 220 x 80; the top-right pivot sits at the upper anchor corner + (5, -5).
    ExpectBox(WorldBox(child), {185, 215, 405, 295}, "child");
    // Offsets run from the anchor corners to the box corners: 185 - 200 = -15 and 215 - 200 = 15
    // at the lower left, 405 - 400 = 5 and 295 - 300 = -5 at the upper right.
    EXPECT_NEAR(child->offsetMin().x, -15.0f, 1e-3f);
    EXPECT_NEAR(child->offsetMin().y, 15.0f, 1e-3f);
    EXPECT_NEAR(child->offsetMax().x, 5.0f, 1e-3f);
    EXPECT_NEAR(child->offsetMax().y, -5.0f, 1e-3f);

    child->SetOffsetMin({0, 0});
    child->SetOffsetMax({0, 0});
    ExpectBox(WorldBox(child), {200, 200, 400, 300}, "zero offsets fill the anchors");

    // Insets count from the parent's edges, not from the anchors: left is 100 + 10 with width 50,
    // top is 300 - 20 with height 30. Each call sets one axis and leaves the other as it was.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 30);
    ExpectBox(WorldBox(child), {110, 250, 160, 280}, "inset from left and top");
}

// A world-space move of the Transform (as a move tween does) becomes the
// new anchored position instead of being overwritten by the layout.
TEST_F(RectLayout, TransformMovesAreAdoptedAsAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    auto* rt = CreateUIObject("E", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Frame();
    // The canvas centre is (750, 375), so this moves the element 50 right and 25 up.
    rt->transform()->SetPosition({800, 400, 0});
    Frame();
    EXPECT_NEAR(rt->anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 25.0f, 1e-3f);
    // A later write to the field wins over the adopted position: 750 - 100 = 650.
    rt->anchoredPosition = {-100, 0};
    Frame();
    EXPECT_NEAR(rt->transform()->position().x, 650.0f, 1e-3f);
}

TEST_F(RectLayout, ScreenToLocalHonoursScaleAndRotation) {
    Canvas* canvas = MakeCanvas();
    auto* rt = CreateUIObject("E", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    rt->transform()->localScale = {2, 2, 1};
    // After the quarter turn and the doubling, the 200 x 100 box covers x 650..850 and y 175..575
    // on screen.
    rt->transform()->SetLocalEulerAngles({0, 0, 90});
    Frame();
    glm::vec2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {750, 475}, nullptr, local));
    // 100 px above the centre, rotated 90 degrees and scaled 2: local +x 50.
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    // Local x is (565 - 375) / 2 = 95, just inside the half width of 100, while y 600 below gives
    // 112.5.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {750, 565}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {750, 600}));
    // This point shows that rotation counts: 150 pixels to the side would be inside the doubled
    // box if it were not turned.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {900, 375}));
}

struct ScalerCase {
    int w, h;
    float match;
    ScreenMatchMode mode;
    float expected;
};

TEST(CanvasScaler, MatchWeightsAndModes) {
    // The width and height ratios against 1500 x 750 decide the scaled rows. For 1920 x 1080 they
    // are 1.28 and 1.44, picked by match 0 and 1. For 1080 x 1920 they are 0.72 and 2.56, so match
    // 0.2 gives 0.72^0.8 x 2.56^0.2, about 0.928. Expand takes the smaller ratio and Shrink the
    // larger, here 1 and 2.
    const ScalerCase cases[] = {
        {1500, 750, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1920, 1080, 0.0f, ScreenMatchMode::MatchWidthOrHeight, 1.28f},
        {1920, 1080, 1.0f, ScreenMatchMode::MatchWidthOrHeight, 1.44f},
        {1920, 1080, 0.5f, ScreenMatchMode::MatchWidthOrHeight, 1.357645f}, // geometric mean
        {1080, 1920, 0.2f, ScreenMatchMode::MatchWidthOrHeight, 0.92793f},
        {3000, 750, 0.0f, ScreenMatchMode::Expand, 1.0f},
        {3000, 750, 0.0f, ScreenMatchMode::Shrink, 2.0f},
        {750, 375, 0.7f, ScreenMatchMode::MatchWidthOrHeight, 0.5f},
    };
    CanvasScaler s;
    s.referenceResolution = {1500, 750};
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        s.screenMatchMode = c.mode;
        EXPECT_NEAR(s.ComputeScaleFactor(float(c.w), float(c.h)), c.expected, 1e-3f)
            << c.w << "x" << c.h << " match " << c.match << " mode " << int(c.mode);
    }
    // The reference resolution is still set and would give a width ratio of about 0.27 here, so
    // 1.5 shows that it is not used.
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor(400, 300), 1.5f) << "constant pixel size ignores the screen";
}

} // namespace
