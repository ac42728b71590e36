/*
 * Checks which element receives a pointer event, in what order, and when a press counts as a click
 * or a drag. Recorder components on placed boxes append to one log owned by the fixture, so the
 * order of events across several elements can be compared as a single list. Tests with real
 * buttons count onClick calls instead. Presses, moves and releases go through the fixture's
 * helpers, while fingers are injected directly and take effect in the next Frame. Where a test has
 * several phases, the log is cleared between them so that earlier events cannot satisfy later
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Records every pointer event it gets, with the screen position.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned. It has to be set before the first event arrives, because Add writes through it
    // without a test; Box does this as soon as the component exists.
    std::vector<std::string>* log = nullptr;
    // Entries have the form "name:event", for example "Over:click", so boxes in one test need
    // distinct names for their events to be told apart.
    void Add(const char* what, const PointerEventData& e) {
        log->push_back(gameObject()->name + ":" + what);
        lastPosition = e.position;
    }
    void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begindrag", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("enddrag", e); }
    glm::vec2 lastPosition{0};
};

class EventRouting : public uitest::UiFixture {
protected:
    // With both anchors at the parent's bottom-left corner, pos is the box's lower-left corner
    // relative to the parent. On the canvas a box at (100, 100) of size (200, 200) covers 100 to
    // 300 on both axes. A null parent means the canvas, which must already have been made by
    // SetUp.
    Recorder* Box(const char* name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
        Image* img = ui::CreateImage(parent ? parent : canvas->transform(), name, "white", size);
        ui::Place(img->GetComponent<RectTransform>(), {0, 0}, {0, 0}, pos, size);
        auto* r = img->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Tells whether an entry occurred at all, not how often or in which order. Tests that care
    // about order compare the whole list.
    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventRouting, TopmostSiblingTakesTheClickAndOrderCanChange) {
    Recorder* under = Box("Under", {100, 100}, {200, 200});
    Recorder* over = Box("Over", {150, 150}, {200, 200});
    // Under covers 100 to 300 and Over 150 to 350, so (200, 200) lies in the overlap and the hit
    // order alone decides who gets the click.
    Click({200, 200});
    EXPECT_TRUE(Has("Over:click"));
    EXPECT_FALSE(Has("Under:click")) << "only the topmost graphic is hit";
    EXPECT_EQ(over->lastPosition, glm::vec2(200, 200)) << "events carry the screen position";

    log.clear();
    // The first sibling is drawn first and so lies beneath the others. Nothing moves on screen,
    // which means a changed result can come only from the order.
    over->transform()->SetAsFirstSibling();
    Click({200, 200});
    EXPECT_TRUE(Has("Under:click")) << "sibling order decides the hit order";
    EXPECT_FALSE(Has("Over:click"));
    (void)under;
}

TEST_F(EventRouting, CanvasGroupWithoutRaycastsLetsHitsThrough) {
    Box("Back", {100, 100}, {200, 200});
    Recorder* front = Box("Front", {100, 100}, {200, 200});
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Click({150, 150});
    EXPECT_TRUE(Has("Back:click"));
    EXPECT_FALSE(Has("Front:click"));
    // Front no longer counts, but the pointer is still over Back, so the query answers true.
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());

    // A graphic that is not a raycast target is skipped the same way.
    log.clear();
    // Blocking is restored first so that the image's own flag is the only reason left for Front to
    // be skipped.
    group->blocksRaycasts = true;
    front->GetComponent<Image>()->raycastTarget = false;
    Click({150, 150});
    EXPECT_TRUE(Has("Back:click"));

    Move({1000, 700});
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject()) << "empty canvas area is not UI";
}

TEST_F(EventRouting, MaskedChildrenAreHitOnlyInsideTheMask) {
    Recorder* back = Box("Back", {0, 0}, {800, 600});
    Image* window = ui::CreateImage(canvas->transform(), "Window", "white", {200, 200});
    ui::Place(window->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {100, 100}, {200, 200});
    // The window itself takes no hits, so a click in it can be answered only by Inner or by Back.
    window->raycastTarget = false;
    window->gameObject()->AddComponent<RectMask2D>();
    // The offset is relative to the window at (100, 100), so Inner covers 50 to 450 on screen
    // while the mask shows 100 to 300. The point (400, 400) is therefore in Inner's rectangle but
    // clipped away.
    Box("Inner", {-50, -50}, {400, 400}, window->transform()); // spills out of the mask
    Click({150, 150});
    EXPECT_TRUE(Has("Inner:click"));
    log.clear();
    Click({400, 400}); // inside Inner's rectangle, outside the mask
    EXPECT_FALSE(Has("Inner:click")) << "clipped parts take no hits";
    EXPECT_TRUE(Has("Back:click"));
    (void)back;
}

TEST_F(EventRouting, EventsBubbleToTheNearestHandler) {
    Image* panel = ui::CreateImage(canvas->transform(), "Panel", "white", {400, 400});
    ui::Place(panel->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto* button = panel->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The label on top has no handler: the click reaches the button.
    Text* label = ui::CreateText(panel->transform(), "Label", "Play", 20, {100, 40});
    // Makes the label the graphic that is hit. Without it the ray could land on the panel
    // directly, and the test would pass without any bubbling.
    label->raycastTarget = true;
    Click(uitest::CentreOf(label));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, DragThresholdSeparatesClicksFromDrags) {
    Recorder* r = Box("Target", {100, 100}, {400, 400});
    Press({200, 200});
    // The distance from the press is about 5.8 px (5 across, 3 up), which stays below the
    // threshold, so the release still counts as a click.
    Move({205, 203}); // under 10 px
    Release({205, 203});
    EXPECT_TRUE(Has("Target:click"));
    EXPECT_FALSE(Has("Target:begindrag")) << "a small wobble is not a drag";

    log.clear();
    Press({200, 200});
    // Moving 15 px crosses the threshold, and this single move yields both begindrag and drag. The
    // next move adds only a drag, which is why the expected list has two of them.
    Move({215, 200});
    Move({260, 200});
    Release({260, 200});
    // As on the phone's engine, an element that handles both drag and click
    // still gets the click when the drag was its own.
    std::vector<std::string> want = {"Target:down", "Target:begindrag", "Target:drag", "Target:drag",
                                     "Target:up",   "Target:click",     "Target:enddrag"};
    // Hover events are left out because they depend on where the pointer was before, not on the
    // press and drag sequence under test.
    std::vector<std::string> got;
    for (auto& e : log)
        if (e != "Target:enter" && e != "Target:exit") got.push_back(e);
    EXPECT_EQ(got, want);
    EXPECT_EQ(r->lastPosition, glm::vec2(260, 200));
}

// A button inside a scroll view: a tap clicks it; a drag scrolls and the
// button gets no click.
TEST_F(EventRouting, DragTakenByScrollViewCancelsTheButtonClick) {
    ScrollRect* scroll = ui::CreateScrollView(canvas->transform(), "Scroll", {400, 300});
    ui::Place(scroll->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {100, 100}, {400, 300});
    for (int i = 0; i < 6; ++i) {
        Button* b = ui::CreateButton(scroll->content->transform(), "Item" + std::to_string(i), "Item", "button_blue", {300, 90});
        b->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 90;
    }
    // The layout places the buttons during the frame, so the centre used for the clicks has to be
    // read after it.
    Frame();
    Button* first = scroll->content->transform()->GetChild(0)->GetComponent<Button>();
    int clicks = 0;
    first->onClick.Subscribe([&] { ++clicks; });
    glm::vec2 c = uitest::CentreOf(first);
    Click(c);
    EXPECT_EQ(clicks, 1);

    float before = scroll->content->anchoredPosition.y;
    Press(c);
    // The button handles clicks but not drags, so the drag goes up to the scroll view. Press and
    // drag then belong to different objects and the click is dropped, unlike with a Recorder,
    // which handles both itself.
    Move(c + glm::vec2(0, 30));
    Move(c + glm::vec2(0, 80));
    Release(c + glm::vec2(0, 80));
    EXPECT_EQ(clicks, 1) << "the drag went to the scroll view";
    EXPECT_GT(scroll->content->anchoredPosition.y, before + 50) << "content followed the finger";
}

// The letter wheel relies on this: while the pointer is held, sliding onto
// other elements sends them enter (and the old one exit).
TEST_F(EventRouting, EnterIsDeliveredWhileThePointerIsHeld) {
    Box("A", {100, 100}, {100, 100});
    Box("B", {300, 100}, {100, 100});
    Box("C", {500, 100}, {100, 100});
    Press({150, 150});
    Move({350, 150});
    Move({550, 150});
    Release({550, 150});
    // The release goes to A, where the press began, although the pointer is over C by then. On
    // each slide the old element gets its exit before the new one gets its enter.
    std::vector<std::string> want = {"A:enter", "A:down", "A:exit", "B:enter", "B:exit", "C:enter", "A:up"};
    std::vector<std::string> got;
    for (auto& e : log)
        if (e.find("drag") == std::string::npos) got.push_back(e);
    // Compares just the leading part, so events that follow the release do not matter. The minimum
    // keeps a short list from being padded with empty strings.
    got.resize(std::min(got.size(), want.size()));
    EXPECT_EQ(got, want);
    EXPECT_FALSE(Has("C:click")) << "the click belongs to the pressed element only";
    EXPECT_FALSE(Has("A:click")) << "released elsewhere: no click";
}

TEST_F(EventRouting, TouchFingersAreSeparatePointers) {
    Recorder* a = Box("A", {100, 100}, {100, 100});
    Box("B", {300, 100}, {100, 100});
    // Both fingers go down in one frame and come up in one later frame. Each keeps its own pressed
    // element, so neither click replaces the other.
    Input::InjectFingerDown(77, {150, 150});
    Input::InjectFingerDown(78, {350, 150});
    Frame();
    Input::InjectFingerUp(77, {150, 150});
    Input::InjectFingerUp(78, {350, 150});
    Frame();
    EXPECT_TRUE(Has("A:click"));
    EXPECT_TRUE(Has("B:click"));
    EXPECT_TRUE(Has("A:exit")) << "a lifted finger leaves the element";
    Frame();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(1)) << "no finger down any more";
    (void)a;
}

TEST_F(EventRouting, ButtonListenersCanBeTakenOverAndInteractionBlocked) {
    Button* b = ui::CreateButton(canvas->transform(), "Play", "Play");
    std::vector<std::string> calls;
    b->onClick.Subscribe([&] { calls.push_back("scene"); });
    // Take the listeners over: keep them, install a new event that decides.
    Event<> moved = std::move(b->onClick);
    // A moved-from object should not be relied on to be empty, so a fresh event is assigned before
    // subscribing again. The earlier listener now lives in the local event.
    b->onClick = Event<>();
    bool allow = false;
    // The first click finds allow false and logs just "filter". The second logs "filter" and then
    // raises the kept event, which adds "scene". The locals are captured by reference, so the
    // button must not be clicked once they are gone.
    b->onClick.Subscribe([&] {
        calls.push_back("filter");
        if (allow) moved.Raise();
    });
    glm::vec2 c = uitest::CentreOf(b);
    Click(c);
    allow = true;
    Click(c);
    EXPECT_EQ(calls, (std::vector<std::string>{"filter", "filter", "scene"}));

    calls.clear();
    b->interactable = false;
    Click(c);
    EXPECT_TRUE(calls.empty()) << "a non-interactable button does not click";
    // The button's own flag is switched back on so that only the group can be blocking the next
    // click.
    b->interactable = true;
    b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Click(c);
    EXPECT_TRUE(calls.empty()) << "nor one under a non-interactable group";
}

TEST_F(EventRouting, PressedAndDisabledLookTintTheTarget) {
    Button* b = ui::CreateButton(canvas->transform(), "B", "B");
    Frame();
    Graphic* g = b->targetGraphic.Get();
    glm::vec2 c = uitest::CentreOf(b);
    // With no fade the tint reaches its target at once, so one frame after the press is enough to
    // compare exact colours.
    b->colors.fadeDuration = 0;
    Press(c);
    Frame();
    EXPECT_NEAR(g->tintColor().r, b->colors.pressedColor.r, 1e-3f);
    EXPECT_NEAR(b->transform()->localScale.x, 0.95f, 1e-3f) << "pressed buttons shrink a little";
    Release(c);
    Frame();
    EXPECT_NEAR(b->transform()->localScale.x, 1.0f, 1e-3f);
    b->interactable = false;
    Frame();
    EXPECT_NEAR(g->tintColor().a, b->colors.disabledColor.a, 1e-3f);
}

TEST_F(EventRouting, DestroyingTheHandlerDuringItsClickIsSafe) {
    Button* b = ui::CreateButton(canvas->transform(), "Close", "X");
    // The object is destroyed from inside its own callback, while the click is still being
    // delivered to it. The extra frame afterwards checks that later event handling copes with the
    // missing target.
    b->onClick.Subscribe([b] { GameObject::Destroy(b->gameObject()); });
    Click(uitest::CentreOf(b));
    Frame();
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
}

} // namespace
