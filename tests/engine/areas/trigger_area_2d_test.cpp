/*
 * Checks areas that notice when they overlap one another and raise enter and exit events. The
 * tests move, turn, tag or disable areas directly, then call Frame(), which is when pairs are
 * worked out again and events raised; nothing is heard before that. Two tests scatter many areas
 * from a fixed seed and hold the engine's set of pairs against a plain double loop over Overlap
 * and ComputeWorldShape. The shape cases call those two functions directly and need no frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../ui/ui_fixture.h"
#include "engine/areas/trigger_area_2d.h"
#include "engine/core/random.h"

using namespace eng;

namespace {

class TriggerAreaTest : public uitest::UiFixture {
protected:
    // Sets both the box size and a radius of half the width, so the same arguments serve either
    // shape: {10, 10} is a 10-unit box or a circle of radius 5. The position is local, so it
    // counts from the parent when one is given.
    TriggerArea2D* Area(glm::vec2 pos, glm::vec2 size, std::string tag = "", AreaShape shape = AreaShape::Rectangle,
                        Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Area", parent);
        go->transform()->localPosition = {pos, 0};
        auto* a = go->AddComponent<TriggerArea2D>();
        a->size = size;
        a->radius = size.x * 0.5f;
        a->shape = shape;
        a->areaTag = std::move(tag);
        return a;
    }
};

// Tallies the events of one area. The subscriptions hold a pointer to the counter, so it must stay
// at the same address for as long as the area can raise events.
struct Counter {
    int enters = 0, exits = 0;
    void Watch(TriggerArea2D* a) {
        a->onEnter.Subscribe([this](TriggerArea2D&) { ++enters; });
        a->onExit.Subscribe([this](TriggerArea2D&) { ++exits; });
    }
};

TEST_F(TriggerAreaTest, EntersOncePerOverlapAndExitsOnSeparation) {
    TriggerArea2D* mover = Area({0, 0}, {10, 10});
    TriggerArea2D* wall = Area({30, 0}, {10, 10});
    Counter m, w;
    m.Watch(mover);
    w.Watch(wall);
    // Changing the position raises nothing by itself; the frame that follows compares the areas.
    auto moveTo = [&](float x) {
        mover->transform()->localPosition.x = x;
        Frame();
    };
    // Both boxes are 10 wide, so they overlap when their centres are less than 10 apart. Here the
    // gap is 25.
    moveTo(5);
    EXPECT_EQ(m.enters, 0);
    moveTo(21); // 1 unit of overlap
    EXPECT_EQ(m.enters, 1);
    EXPECT_EQ(w.enters, 1) << "both sides hear of it";
    // At 39 the mover's left edge is 34 and the wall's right edge 35, still one unit inside.
    for (float x : {25.f, 30.f, 35.f, 39.f}) moveTo(x);
    EXPECT_EQ(m.enters, 1) << "staying inside raises nothing more";
    EXPECT_TRUE(mover->IsTouching(*wall));
    moveTo(40); // edges touch: apart
    EXPECT_EQ(m.exits, 1);
    EXPECT_EQ(w.exits, 1);
    moveTo(30);
    // Coming back to 30 and leaving again makes a second full enter and exit.
    moveTo(0);
    EXPECT_EQ(m.enters, 2);
    EXPECT_EQ(m.exits, 2);
    // In and out within one frame's moves is no change.
    mover->transform()->localPosition.x = 30;
    // No frame runs between the two moves, so only the final position is ever compared.
    mover->transform()->localPosition.x = 0;
    Frame();
    EXPECT_EQ(m.enters, 2);
}

TEST_F(TriggerAreaTest, TagsDisableAndDestroyInsideACallback) {
    TriggerArea2D* pointer = Area({0, 0}, {4, 4}, "Pointer");
    // An area with a list hears only those tags. The other two areas keep an empty list, which
    // lets in every tag.
    pointer->detectTags = {"Peg"};
    TriggerArea2D* peg = Area({0, 0}, {4, 4}, "Peg");
    TriggerArea2D* other = Area({0, 0}, {4, 4}, "Decor");
    std::vector<std::string> heard;
    pointer->onEnter.Subscribe([&](TriggerArea2D& o) { heard.push_back(o.Tag()); });
    Frame();
    EXPECT_EQ(heard, std::vector<std::string>{"Peg"}) << "only the tags it detects";

    // Disabled: pairs forgotten without exits; enabled again: a fresh enter.
    int exits = 0;
    pointer->onExit.Subscribe([&](TriggerArea2D&) { ++exits; });
    peg->SetEnabled(false);
    Frame(3);
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(pointer->IsTouching(*peg));
    // The pair was forgotten while the peg was off, so the overlap that was there all along counts
    // as new.
    peg->SetEnabled(true);
    Frame();
    EXPECT_EQ(heard.size(), 2u);

    // A callback that destroys the other area, and a second one that overlaps.
    TriggerArea2D* bomb = Area({50, 0}, {4, 4}, "Peg");
    TriggerArea2D* late = Area({50, 0}, {4, 4}, "Peg");
    other->SetEnabled(false);
    // A second subscriber beside the one that records tags. It destroys an area while the enter
    // events of that same frame are being raised, and the remaining pairs must still be handled.
    pointer->onEnter.Subscribe([&](TriggerArea2D& o) {
        if (&o == bomb) GameObject::Destroy(o.gameObject());
    });
    pointer->transform()->localPosition.x = 50;
    Frame();
    Frame();
    // Two enters from the first peg, then one each for bomb and late. The second frame adds none.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_TRUE(pointer->IsTouching(*late));
    EXPECT_EQ(pointer->TouchingCount(), 1) << "the destroyed area left quietly";
}

TEST_F(TriggerAreaTest, RectTransformAreasTurnWithTheirParent) {
    Canvas* canvas = MakeCanvas();
    GameObject* wheel = CreateUIObject("Wheel", canvas->transform());
    wheel->GetComponent<RectTransform>()->sizeDelta = {400, 400};
    // Eight pegs on a rim of 180 around the wheel's centre.
    int flicks = 0;
    // Pegs stand at 22.5, 67.5, 112.5 degrees and so on, which leaves the top of the wheel, at 90,
    // midway between two of them.
    for (int i = 0; i < 8; ++i) {
        GameObject* peg = CreateUIObject("Peg", wheel->transform());
        auto* rt = peg->GetComponent<RectTransform>();
        float a = glm::radians(45.0f * float(i) + 22.5f);
        rt->anchoredPosition = {std::cos(a) * 180, std::sin(a) * 180};
        rt->sizeDelta = {12, 12};
        auto* area = peg->AddComponent<TriggerArea2D>();
        area->shape = AreaShape::Circle;
        area->areaTag = "Peg";
    }
    GameObject* pointer = CreateUIObject("Pointer", canvas->transform());
    auto* prt = pointer->GetComponent<RectTransform>();
    // The pointer spans y 170 to 200 and so covers the rim at 180.
    prt->anchoredPosition = {0, 185};
    prt->sizeDelta = {8, 30};
    auto* parea = pointer->AddComponent<TriggerArea2D>();
    parea->detectTags = {"Peg"};
    parea->onEnter.Subscribe([&](TriggerArea2D&) { ++flicks; });
    Frame();
    EXPECT_EQ(flicks, 0) << "pegs sit 22.5 degrees either side of the pointer";
    // One full turn in 2-degree steps passes all eight pegs once.
    for (int deg = 2; deg <= 360; deg += 2) {
        // The angle is set outright rather than added to, so the last step, 360, puts the wheel
        // back where it began.
        wheel->transform()->localRotation = Transform::Euler({0, 0, float(-deg)});
        Frame();
    }
    EXPECT_EQ(flicks, 8);
    parea->SetEnabled(false);
    for (int deg = 2; deg <= 360; deg += 2) {
        wheel->transform()->localRotation = Transform::Euler({0, 0, float(-deg)});
        Frame();
    }
    EXPECT_EQ(flicks, 8) << "no flicks while the pointer's area is off";
}

TEST_F(TriggerAreaTest, SweepFindsExactlyThePairsAllPairsWould) {
    // A fixed seed makes a failure repeatable.
    Random rng(11);
    std::vector<TriggerArea2D*> areas;
    for (int i = 0; i < 300; ++i) {
        auto shape = rng.Range(0, 2) ? AreaShape::Circle : AreaShape::Rectangle;
        TriggerArea2D* a = Area({rng.Range(0.f, 1000.f), rng.Range(0.f, 200.f)}, {rng.Range(2.f, 30.f), rng.Range(2.f, 30.f)}, "", shape);
        a->transform()->localRotation = Transform::Euler({0, 0, rng.Range(0.f, 90.f)});
        areas.push_back(a);
    }
    Frame();
    size_t brute = 0;
    // Starting j after i visits each unordered pair once, which is how PairCount counts them too.
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            bool hit = TriggerArea2D::Overlap(*areas[i], areas[i]->ComputeWorldShape(), *areas[j], areas[j]->ComputeWorldShape());
            brute += hit;
            EXPECT_EQ(areas[i]->IsTouching(*areas[j]), hit) << i << " vs " << j;
        }
    EXPECT_EQ(TriggerArea2D::PairCount(), brute);
    // Keeps the comparison from passing on an empty set of pairs.
    EXPECT_GT(brute, 20u) << "the fixture should have overlaps";
}

TEST_F(TriggerAreaTest, SweepByTagClassesFindsThePairsTheDetectListsAllow) {
    // Mixed tags and detect lists (units that only hear of wire, wire that
    // hears of units, areas that hear of all), many bunched at one x.
    Random rng(5);
    const std::vector<std::string> tags = {"Unit", "Wire", "Peg"};
    const std::vector<std::vector<std::string>> detects = {{"Wire"}, {"Unit"}, {}, {"Peg", "Wire"}};
    std::vector<TriggerArea2D*> areas;
    for (int i = 0; i < 400; ++i) {
        // Two areas in three share x 500, so position along x cannot tell them apart and the sweep
        // has to cope with ties.
        const float x = i % 3 ? 500.0f : rng.Range(0.f, 1000.f);
        TriggerArea2D* a = Area({x, rng.Range(0.f, 50.f)}, {rng.Range(2.f, 30.f), rng.Range(2.f, 30.f)}, tags[size_t(rng.Range(0, 3))]);
        a->detectTags = detects[size_t(rng.Range(0, 4))];
        areas.push_back(a);
    }
    Frame();
    size_t brute = 0;
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            TriggerArea2D *a = areas[i], *b = areas[j];
            // One side hearing the other is enough to make a pair. A Unit that detects Wire pairs
            // with a Wire that detects only Peg and Wire.
            const bool heard = a->Detects(b->Tag()) || b->Detects(a->Tag());
            const bool hit = heard && TriggerArea2D::Overlap(*a, a->ComputeWorldShape(), *b, b->ComputeWorldShape());
            brute += hit;
            EXPECT_EQ(a->IsTouching(*b), hit) << i << " vs " << j;
        }
    EXPECT_EQ(TriggerArea2D::PairCount(), brute);
    EXPECT_GT(brute, 100u);
    // Takes one area placed at a random x and two from the bunch at 500, and checks that the list,
    // the count and the single query agree.
    for (TriggerArea2D* a : {areas[0], areas[1], areas[7]}) {
        auto touching = a->Touching();
        EXPECT_EQ(int(touching.size()), a->TouchingCount());
        for (TriggerArea2D* b : touching) EXPECT_TRUE(a->IsTouching(*b));
    }
}

TEST_F(TriggerAreaTest, ShapeTests) {
    struct Case {
        AreaShape a, b;
        glm::vec2 pa, sa, pb, sb;
        float rotB;
        bool hit;
    };
    // In the corner case the box's nearest corner is (4, 4), 5.66 from the circle's centre and
    // beyond its radius of 5. In the last case the turned box reaches 7.07 along x, to 4.93, just
    // inside the other's edge at 5; unturned it stops at 7.
    const Case cases[] = {
        {AreaShape::Circle, AreaShape::Circle, {0, 0}, {10, 10}, {9.9f, 0}, {10, 10}, 0, true},
        {AreaShape::Circle, AreaShape::Circle, {0, 0}, {10, 10}, {10.1f, 0}, {10, 10}, 0, false},
        // Circle near a box corner: inside the bounds, outside the corner.
        {AreaShape::Circle, AreaShape::Rectangle, {0, 0}, {10, 10}, {9, 9}, {10, 10}, 0, false},
        {AreaShape::Circle, AreaShape::Rectangle, {0, 0}, {10, 10}, {9, 0}, {10, 10}, 0, true},
        // A box turned 45 degrees reaches further along the diagonal.
        {AreaShape::Rectangle, AreaShape::Rectangle, {0, 0}, {10, 10}, {12, 0}, {10, 10}, 0, false},
        {AreaShape::Rectangle, AreaShape::Rectangle, {0, 0}, {10, 10}, {12, 0}, {10, 10}, 45, true},
    };
    for (const Case& c : cases) {
        TriggerArea2D* a = Area(c.pa, c.sa, "", c.a);
        TriggerArea2D* b = Area(c.pb, c.sb, "", c.b);
        b->transform()->localRotation = Transform::Euler({0, 0, c.rotB});
        EXPECT_EQ(TriggerArea2D::Overlap(*a, a->ComputeWorldShape(), *b, b->ComputeWorldShape()), c.hit)
            << "at " << c.pb.x << "," << c.pb.y << " turned " << c.rotB;
        // Removed at once, so that areas from one case do not pile up under the next.
        GameObject::DestroyImmediate(a->gameObject());
        GameObject::DestroyImmediate(b->gameObject());
    }
}

} // namespace
