/*
 * Checks the triangles that images generate and the order, clipping and batching of what a canvas
 * draws. The geometry tests need no canvas: they configure an Image on the stack, let it fill a
 * mesh builder and measure the result with Area and Bounds. The draw order tests build a small
 * scene, run a frame and inspect the recorded draw list. There, a record ties an object to its
 * colour and to the command that draws it, and the command holds the texture, clip rectangle and
 * index range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

float Area(const UIMeshBuilder& mb) {
    float a = 0;
    for (size_t i = 0; i + 2 < mb.indices.size(); i += 3) {
        glm::vec2 p = mb.vertices[mb.indices[i]].position, q = mb.vertices[mb.indices[i + 1]].position,
                  r = mb.vertices[mb.indices[i + 2]].position;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Returns minimum x, minimum y, maximum x and maximum y, not a position and size. An empty mesh
// leaves the start values of 1e9 and -1e9 in place, so it cannot pass for a real rectangle.
glm::vec4 Bounds(const UIMeshBuilder& mb) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (auto& v : mb.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return {lo.x, lo.y, hi.x, hi.y};
}

TEST(ImageGeometry, SlicedKeepsBordersAndShrinksThemWhenSmall) {
    Image img;
    img.sprite = Sprites::Get("panel_white");
    ASSERT_TRUE(img.sprite);
    img.type = ImageType::Sliced;
    UIMeshBuilder mb;
    img.PopulateMesh(mb, {0, 0, 400, 300}, 1);
    EXPECT_EQ(mb.vertices.size(), 36u) << "nine quads";
    // Converts the border from sprite pixels to canvas units, at 100 canvas units for each sprite
    // unit.
    float left = img.sprite->border.x * 100.0f / img.sprite->pixelsPerUnit;
    // The second column of vertices sits one border in from the left.
    EXPECT_NEAR(mb.vertices[3 * 0 + 3].position.x, left, 1e-3f);
    EXPECT_NEAR(Area(mb), 400.0f * 300.0f, 0.5f);

    mb.Clear();
    img.PopulateMesh(mb, {0, 0, 20, 20}, 1);
    EXPECT_EQ(Bounds(mb), glm::vec4(0, 0, 20, 20)) << "borders shrink to fit a small rectangle";
    mb.Clear();
    img.fillCenter = false;
    img.PopulateMesh(mb, {0, 0, 400, 300}, 1);
    // Eight quads remain, with four vertices each.
    EXPECT_EQ(mb.vertices.size(), 32u) << "no centre quad";
}

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    float expectedArea; // of a 100 x 100 rect
    glm::vec4 bounds;
};

TEST(ImageGeometry, FilledImagesCoverTheFilledShare) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 2500, {0, 0, 25, 100}},
        {FillMethod::Horizontal, 1, 0.25f, 2500, {75, 0, 100, 100}},
        {FillMethod::Vertical, 1, 0.4f, 4000, {0, 60, 100, 100}},
        {FillMethod::Radial360, 0, 0.5f, 5000, {0, 0, 50, 100}},  // clockwise from the bottom: left half
        {FillMethod::Radial360, 2, 0.25f, 2500, {50, 50, 100, 100}}, // from the top, clockwise: top-right quarter
        {FillMethod::Radial360, 0, 0.125f, 1250, {0, 0, 50, 50}}, // down to the bottom-left corner
        {FillMethod::Radial90, 0, 0.5f, 5000, {0, 0, 100, 100}},
        {FillMethod::Radial180, 0, 1.0f, 10000, {0, 0, 100, 100}},
    };
    // The diagonal cases show how the shares come about. An eighth of a turn from the bottom ends
    // at the bottom-left corner, leaving a triangle with two 50-unit sides and an area of 50 * 50
    // / 2 = 1250.
    for (const auto& c : cases) {
        Image img;
        img.type = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        UIMeshBuilder mb;
        img.PopulateMesh(mb, {0, 0, 100, 100}, 1);
        EXPECT_NEAR(Area(mb), c.expectedArea, 1.0f) << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
        // For these two methods only the area is compared; the bounds given in their table rows
        // are not read.
        if (c.method != FillMethod::Radial90 && c.method != FillMethod::Radial180) {
            glm::vec4 b = Bounds(mb);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.bounds[k], 0.01f) << "bounds of method " << int(c.method) << " origin " << c.origin;
        }
    }
    Image none;
    none.type = ImageType::Filled;
    none.fillAmount = 0;
    UIMeshBuilder mb;
    none.PopulateMesh(mb, {0, 0, 100, 100}, 1);
    EXPECT_TRUE(mb.vertices.empty());
}

TEST(ImageGeometry, PreserveAspectAndNativeSize) {
    Image img;
    img.sprite = Sprites::Get("button_green"); // 256 x 160 px at 200 px per unit
    img.preserveAspect = true;
    UIMeshBuilder mb;
    img.PopulateMesh(mb, {-100, -100, 200, 200}, 1);
    glm::vec4 b = Bounds(mb);
    // The sprite is wider than it is tall, so the width fills the 200-unit square and the height
    // follows as 200 * 160 / 256 = 125.
    EXPECT_NEAR(b.z - b.x, 200.0f, 1e-3f);
    EXPECT_NEAR(b.w - b.y, 125.0f, 1e-3f);
    EXPECT_NEAR((b.y + b.w) * 0.5f, 0.0f, 1e-3f) << "centred by the pivot";
    // The native size ignores the rectangle: 256 / 200 * 100 = 128 and 160 / 200 * 100 = 80.
    EXPECT_EQ(img.SpriteUnitSize(), glm::vec2(128, 80));
}

class DrawOrder : public uitest::UiFixture {};

TEST_F(DrawOrder, CanvasesSiblingsGroupsAndMasksInTheDrawList) {
    Canvas* back = MakeCanvas(0);
    Canvas* front = MakeCanvas(5);
    // Created before the images on the back canvas, so it can end up on top only through the
    // canvas's sortingOrder, not through being made last.
    Image* top = ui::CreateImage(front->transform(), "FrontImage", "circle", {50, 50});
    Image* a = ui::CreateImage(back->transform(), "A", "white", {100, 100}, Color(1, 0, 0, 1));
    Image* b = ui::CreateImage(back->transform(), "B", "white", {100, 100}, Color(0, 1, 0, 1));
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* child = ui::CreateImage(b->transform(), "BChild", "white", {300, 300});
    // The mask clips the children of B but not B itself, which is why B can still share a command
    // with A further down.
    b->gameObject()->AddComponent<RectMask2D>();
    Image* gone = ui::CreateImage(back->transform(), "Hidden", "white", {10, 10});
    gone->gameObject()->SetActive(false);
    Frame();
    const DrawList& l = LastFrame();
    // Gives an object's place in the record list, which follows draw order, or -1 if it drew
    // nothing.
    auto index = [&](const GameObject* g) {
        for (size_t i = 0; i < l.records.size(); ++i)
            if (l.records[i].object == g->Id()) return int(i);
        return -1;
    };
    EXPECT_LT(index(a->gameObject()), index(b->gameObject())) << "earlier sibling draws first";
    EXPECT_LT(index(b->gameObject()), index(child->gameObject())) << "parent under child";
    EXPECT_LT(index(child->gameObject()), index(top->gameObject())) << "higher sortingOrder canvas on top";
    EXPECT_EQ(index(gone->gameObject()), -1) << "inactive objects draw nothing";
    EXPECT_NEAR(l.FindRecord(b->gameObject()->Id())->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(l.FindRecord(child->gameObject()->Id())->color.a, 0.5f, 1e-4f) << "group alpha reaches children";
    const DrawCommand& cc = l.commands[l.FindRecord(child->gameObject()->Id())->command];
    EXPECT_TRUE(cc.scissor) << "children of a mask are clipped";
    // The mask is B's 100-unit square centred on (750, 375), so it starts at (700, 325). The child
    // alone would have spanned 300 units.
    EXPECT_EQ(cc.scissorRect, (ScissorRect{700, 325, 100, 50 * 2}));
    const DrawCommand& ab = l.commands[l.FindRecord(a->gameObject()->Id())->command];
    EXPECT_EQ(&ab, &l.commands[l.FindRecord(b->gameObject()->Id())->command]) << "same atlas, no clip: one batch";
    EXPECT_EQ(l.FindRecordByDetail("circle")->object, top->gameObject()->Id());
}

TEST_F(DrawOrder, TextGlyphsComeFromTheAtlasAndShadowsDrawFirst) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Canvas* c = MakeCanvas();
    Text* t = ui::CreateText(c->transform(), "Title", "<b>Hi</b>", 40, {300, 80}, Color(1, 1, 0, 1));
    Frame();
    // The record holds the text without its markup, so the search uses "Hi" and not the string
    // with the bold tags.
    const DrawRecord* r = LastFrame().FindRecordByDetail("Hi");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, "Text");
    const DrawCommand& cmd = LastFrame().commands[r->command];
    EXPECT_EQ(cmd.texture, GlyphAtlas::Get().texture().get());
    // Two glyphs, shadow copy first: 4 quads = 24 indices, shadow colour first.
    EXPECT_EQ(cmd.indexCount, 24u);
    // The index buffer has to be followed to reach the first vertex drawn. Red separates the two
    // layers, as the yellow text has it at full strength.
    const UIVertex& firstVertex = LastFrame().uiVertices[LastFrame().uiIndices[cmd.firstIndex]];
    EXPECT_LT(firstVertex.color.r, 100) << "the dark shadow is under the yellow text";
    (void)t;
}

} // namespace
