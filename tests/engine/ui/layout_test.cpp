/*
 * Runs the automatic layout components on a headless 1500 x 750 screen and compares the resulting
 * boxes with values worked out by hand. Each test puts a layout component on a group under a
 * canvas, adds children, steps the engine with Frame and only then reads the result. The y axis
 * points up, so a list that fills from the top has falling y values. The canvas scale is 1, so
 * canvas units and screen pixels can be compared directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

class Layouts : public uitest::UiFixture {
protected:
    // A preference of -1 means not given. The LayoutElement is added only when one of the three is
    // 0 or more, so a caller that fetches it afterwards, as the ignored child does, has to pass at
    // least one.
    RectTransform* Element(Transform* parent, const char* name, glm::vec2 size, float prefW = -1, float prefH = -1,
                           float flexW = -1) {
        auto* rt = CreateUIObject(name, parent)->GetComponent<RectTransform>();
        rt->sizeDelta = size;
        if (prefW >= 0 || prefH >= 0 || flexW >= 0) {
            auto* le = rt->gameObject()->AddComponent<LayoutElement>();
            le->preferredWidth = prefW;
            le->preferredHeight = prefH;
            le->flexibleWidth = flexW;
        }
        return rt;
    }
    // Returns left, bottom, width and height, so z and w in the checks are sizes and not the far
    // edges.
    glm::vec4 Box(RectTransform* rt) {
        auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(Layouts, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    auto* group = CreateUIObject("List", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(group, {0, 0}, {0, 0}, {100, 100}, {300, 400});
    auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. The group spans x 100 to 400, so children start at
    // 110 and are 300 - 10 - 20 = 270 wide.
    v->padding = {10, 20, 30, 40};
    v->spacing = 5;
    v->childControlWidth = true;
    v->childControlHeight = true;
    v->childForceExpandHeight = false;
    auto* a = Element(group->transform(), "A", {0, 0}, -1, 50);
    auto* b = Element(group->transform(), "B", {0, 0}, -1, 70);
    // This child and the ignored one each ask for 1000, so counting either would push the
    // preferred height far beyond the expected 195.
    auto* hidden = Element(group->transform(), "Hidden", {0, 0}, -1, 1000);
    hidden->gameObject()->SetActive(false);
    auto* ignored = Element(group->transform(), "Ignored", {10, 10}, -1, 1000);
    ignored->GetComponent<LayoutElement>()->ignoreLayout = true;
    Frame();
    // Top of the group is y 500; padding top 30.
    EXPECT_EQ(Box(a), glm::vec4(110, 500 - 30 - 50, 270, 50));
    EXPECT_EQ(Box(b), glm::vec4(110, 500 - 30 - 50 - 5 - 70, 270, 70));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group), 30 + 50 + 5 + 70 + 40) << "inactive and ignored children do not count";
    // Neither counted child gives a preferred width, so only the padding of 10 + 20 is left.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group), 30);
}

TEST_F(Layouts, HorizontalGroupSharesSpareSpaceByFlexibleWeight) {
    Canvas* canvas = MakeCanvas();
    auto* group = CreateUIObject("Row", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(group, {0, 0}, {0, 0}, {0, 0}, {600, 100});
    auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->childControlHeight = true;
    // Forced expansion is off so that a flexible weight of 0 means no share of the spare width.
    h->childForceExpandWidth = false;
    h->spacing = 0;
    auto* fixed = Element(group->transform(), "Fixed", {0, 0}, 100, -1, 0);
    auto* one = Element(group->transform(), "One", {0, 0}, 100, -1, 1);
    auto* three = Element(group->transform(), "Three", {0, 0}, 100, -1, 3);
    Frame();
    // 300 spare: one gets 75, three gets 225.
    EXPECT_FLOAT_EQ(Box(fixed).z, 100);
    EXPECT_FLOAT_EQ(Box(one).z, 175);
    EXPECT_FLOAT_EQ(Box(three).z, 325);
    EXPECT_FLOAT_EQ(Box(three).x, 275);
    EXPECT_FLOAT_EQ(Box(one).w, 100) << "cross axis fills the group";

    // Without control the children keep their size and are aligned.
    h->childControlWidth = false;
    h->childControlHeight = false;
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleRight;
    // The row is now 3 x 50 = 150 wide and ends at the group's right edge, 600, so the last child
    // starts at 550. Vertically (100 - 20) / 2 leaves 40 below. The preferred widths of 100 are
    // still set but no longer decide the size.
    for (auto* rt : {fixed, one, three}) rt->sizeDelta = {50, 20};
    Frame();
    EXPECT_FLOAT_EQ(Box(three).x, 550) << "right-aligned row";
    EXPECT_FLOAT_EQ(Box(three).y, 40) << "vertically centred";
}

TEST_F(Layouts, GridPlacesCellsAndReportsItsPreferredSize) {
    Canvas* canvas = MakeCanvas();
    auto* group = CreateUIObject("Grid", canvas->transform())->GetComponent<RectTransform>();
    ui::Place(group, {0, 1}, {0, 1}, {0, 0}, {500, 500}); // top-left at (0, 750)
    auto* g = group->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Seven cells in three columns make rows of 3, 3 and 1. The column step is 100 + 10 and the
    // row step 50 + 20, so cell 2 sits 220 right of cell 0 and cell 3 sits 70 below it.
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Element(group->transform(), "Cell", {1, 1}));
    Frame();
    EXPECT_EQ(Box(cells[0]), glm::vec4(5, 750 - 5 - 50, 100, 50));
    EXPECT_EQ(Box(cells[2]), glm::vec4(5 + 220, 750 - 5 - 50, 100, 50));
    EXPECT_EQ(Box(cells[3]), glm::vec4(5, 750 - 5 - 50 - 70, 100, 50)) << "fourth cell starts row two";
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group), 5 + 3 * 100 + 2 * 10 + 5);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(group), 5 + 3 * 50 + 2 * 20 + 5);

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    Frame();
    // Cell 0 moves to the third column, but the block of columns stays at the left of the 500 wide
    // group.
    EXPECT_FLOAT_EQ(Box(cells[0]).x, 5 + 220) << "upper-right start fills rows right to left";
}

TEST_F(Layouts, ContentSizeFitterTakesTextAndGroupSizes) {
    Canvas* canvas = MakeCanvas();
    auto* list = CreateUIObject("List", canvas->transform())->GetComponent<RectTransform>();
    // The height starts at 0, so the height measured later has to come from the fitter.
    ui::Place(list, {0, 1}, {0, 1}, {0, 0}, {400, 0});
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    v->spacing = 10;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* t = ui::CreateText(list->transform(), "Label", "One line", 20, {400, 10});
    Element(list->transform(), "Block", {0, 0}, -1, 100);
    Frame(2);
    float textHeight = t->preferredHeight();
    // The exact line height depends on the font, so one line of size 20 need only fall between 20
    // and 30.
    EXPECT_GT(textHeight, 20.0f);
    EXPECT_LT(textHeight, 30.0f);
    EXPECT_NEAR(list->rect().height, textHeight + 10 + 100, 0.01f);

    // A longer text wraps and the list grows with it.
    t->text = std::string(40, 'W');
    Frame(2);
    EXPECT_GT(t->lineCount(), 1);
    // 110 is the spacing of 10 plus the block of 100. The preferred height is asked for again
    // because textHeight still holds the one-line value.
    EXPECT_NEAR(list->rect().height, t->preferredHeight() + 110, 0.01f);
}

} // namespace
