// The mouse wheel scrolls the list under the pointer, and only that list;
// Ctrl + wheel is the pinch and leaves lists alone.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

using namespace eng;

namespace {

class MouseWheel : public uitest::UiFixture {};

TEST_F(MouseWheel, ScrollsOnlyTheListUnderThePointer) {
    Canvas* canvas = MakeCanvas();
    // Ten rows of height 100 make 1000 units of content for a view 300 high, which leaves ample
    // room for the distances scrolled below.
    auto makeList = [&](const char* name, glm::vec2 at) {
        ScrollRect* s = ui::CreateScrollView(canvas->transform(), name, {300, 300});
        ui::Place(s->GetComponent<RectTransform>(), {0, 0}, {0, 0}, at, {300, 300});
        // Without inertia the content stops with the wheel event, so the distance read a frame
        // later is exact.
        s->inertia = false;
        for (int i = 0; i < 10; ++i) {
            GameObject* row = CreateUIObject("Row", s->content->transform());
            row->AddComponent<Image>();
            row->AddComponent<LayoutElement>()->preferredHeight = 100;
        }
        return s;
    };
    ScrollRect* left = makeList("Left", {50, 100});
    ScrollRect* right = makeList("Right", {450, 100});
    // Layout has to run before the scroll position means anything; a list at its start then reads
    // 1.
    Frame(2);
    ASSERT_NEAR(left->verticalNormalizedPosition(), 1.0f, 1e-3f);

    // A notch moves the content 20 units, so 3 notches give 60 and 2 give 40. The cases share both
    // lists and depend on their order: the second scrolls back what the first moved.
    const struct {
        const char* name;
        glm::vec2 pointer;
        glm::vec2 notches;
        bool ctrl;
        float leftMoved, rightMoved; // content units, + is towards the end
    } cases[] = {
        {"wheel down over the left list", {200, 250}, {0, -3}, false, 60, 0},
        {"wheel up brings it back", {200, 250}, {0, 3}, false, -60, 0},
        {"over the right list", {600, 250}, {0, -2}, false, 0, 40},
        {"outside both lists", {420, 600}, {0, -3}, false, 0, 0},
        {"ctrl + wheel is a pinch, not a scroll", {200, 250}, {0, -3}, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists keep their scroll from case to case, so movement is measured from where this
        // case began.
        const float l0 = left->content->anchoredPosition.y, r0 = right->content->anchoredPosition.y;
        Input::InjectMouseMove(c.pointer);
        Frame();
        Input::InjectScroll(c.notches, c.ctrl);
        Frame();
        if (c.ctrl) {
            // Releasing Ctrl lifts the pinch fingers. The extra frames let the gesture end before
            // the lists are measured and the next case starts.
            Input::InjectKey(KeyCode::LeftControl, false);
            Frame(30);
        }
        EXPECT_NEAR(left->content->anchoredPosition.y - l0, c.leftMoved, 0.5f);
        EXPECT_NEAR(right->content->anchoredPosition.y - r0, c.rightMoved, 0.5f);
    }
}

} // namespace
