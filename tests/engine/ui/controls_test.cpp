/*
 * Drives toggles, sliders, text input, scroll views and tweens through simulated input and stepped
 * frames, then reads back their state, geometry and events. The tests get a fresh canvas from the
 * fixture, build a control with the ui helpers and subscribe to its events before touching it.
 * Pointer helpers act at screen positions, so a control is first placed at known coordinates or
 * located with CentreOf. Injected text and keys need a Frame call before their effect can be
 * checked. Notifications are collected in local variables, which lets a test assert both the
 * number and the order of changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

class Controls : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(Controls, ToggleGroupKeepsExactlyOneOn) {
    GameObject* holder = CreateUIObject("Group", canvas->transform());
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        Toggle* tg = ui::CreateToggle(holder->transform(), "T" + std::to_string(i), "Option", i == 0);
        // The rows start at y = 100, 200 and 300 and are 64 high, so they do not overlap and a
        // click at a row's centre can reach just that toggle.
        ui::Place(tg->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {100, 100 + 100.0f * i}, {300, 64});
        tg->SetGroup(group);
        // Subscribing after SetGroup keeps any change made while joining the group out of the log.
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs.
        tg->onValueChanged.Subscribe([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(tg);
    }
    Frame();
    Click(uitest::CentreOf(t[2]));
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    // The order matters: the toggle that was on reports its change before the clicked one does, so
    // a listener that reacts to "2+" has already been told about "0-".
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    events.clear();
    Click(uitest::CentreOf(t[2]));
    EXPECT_TRUE(t[2]->isOn()) << "the last one on cannot be switched off";
    EXPECT_TRUE(events.empty());
    group->allowSwitchOff = true;
    Click(uitest::CentreOf(t[2]));
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    events.clear();
    t[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty()) << "set-up writes do not notify";
    EXPECT_EQ(group->GetFirstActiveToggle(), t[1]);
    Frame(10); // the check mark fades in over 0.1 s
    EXPECT_NEAR(t[1]->graphic->tintColor().a, 1.0f, 1e-3f);
}

TEST_F(Controls, SliderFollowsThePointerAndRounds) {
    Slider* s = ui::CreateSlider(canvas->transform(), "Volume", {400, 40});
    // The bottom-left corner sits at (100, 100), so the bar spans x = 100 to 500 and its middle is
    // at y = 120. The pointer positions below are worked out from this.
    ui::Place(s->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {100, 100}, {400, 40});
    std::vector<float> values;
    s->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Frame();
    // The handle area is inset by half the height on each side: 120..480.
    Press({120 + 360 * 0.25f, 120});
    EXPECT_NEAR(s->value(), 0.25f, 1e-3f) << "a press jumps to the pointer";
    Move({120 + 360 * 0.75f, 125});
    EXPECT_NEAR(s->value(), 0.75f, 1e-3f) << "drags follow at once (no threshold)";
    Move({2000, 125});
    EXPECT_EQ(s->value(), 1.0f) << "clamped";
    Release({2000, 125});
    // One event each for the press (0.25), the first move (0.75) and the clamped move (1.0). The
    // release happens at the same point, leaves the value at 1 and so adds none.
    EXPECT_EQ(values.size(), 3u);
    EXPECT_NEAR(s->fillRect->anchorMax.x, 1.0f, 1e-4f);

    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(3.6f);
    // With wholeNumbers set, 3.6 rounds to 4. On the range 0 to 10 that is a normalized value of
    // 0.4, which also becomes the handle's anchor.
    EXPECT_EQ(s->value(), 4.0f);
    EXPECT_NEAR(s->normalizedValue(), 0.4f, 1e-4f);
    EXPECT_NEAR(s->handleRect->anchorMin.x, 0.4f, 1e-4f);
    values.clear();
    s->SetValueWithoutNotify(7);
    // The silent call has already stored 7, so this one finds an equal value and raises nothing.
    s->SetValue(7);
    EXPECT_TRUE(values.empty()) << "no event without a change";
}

TEST_F(Controls, InputFieldTypingLimitsAndEndEdit) {
    if (!Font::Default()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    InputField* f = ui::CreateInputField(canvas->transform(), "Name", "Your name");
    f->characterLimit = 5;
    std::string ended;
    int changes = 0;
    f->onValueChanged.Subscribe([&](const std::string&) { ++changes; });
    f->onEndEdit.Subscribe([&](const std::string& s) { ended = s; });
    Frame();
    EXPECT_TRUE(f->placeholder->enabled());
    Click(uitest::CentreOf(f));
    ASSERT_TRUE(f->isFocused());
    // The two escaped bytes are one accented letter in UTF-8, so this is three characters in four
    // bytes. A limit that counted bytes would leave room for one more letter instead of two.
    Input::InjectText("Ab\xC3\xA9");
    Frame();
    EXPECT_EQ(f->text(), "Ab\xC3\xA9");
    EXPECT_FALSE(f->placeholder->enabled());
    Input::InjectText("cdef");
    Frame();
    // The literal is split because a hex escape takes in all hex digits that follow it, and "c"
    // and "d" would be read as part of the number.
    EXPECT_EQ(f->text(), "Ab\xC3\xA9" "cd") << "five characters, counted as code points";
    Input::InjectKey(KeyCode::Backspace, true);
    Frame();
    // The press and the release are separated by a frame, so the field gets to see the key go down
    // before it comes up.
    Input::InjectKey(KeyCode::Backspace, false);
    Input::InjectKey(KeyCode::Home, true);
    Frame();
    Input::InjectKey(KeyCode::Home, false);
    Input::InjectText("<");
    Frame();
    EXPECT_EQ(f->text(), "<Ab\xC3\xA9" "c") << "caret moved home, typed at the front";
    EXPECT_EQ(f->textComponent->text, f->text());
    EXPECT_FALSE(f->textComponent->supportRichText) << "typed tags show as typed";
    Input::InjectKey(KeyCode::Return, true);
    Frame();
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "<Ab\xC3\xA9" "c");
    // The four changes are the first text, the accepted part of the second, the Backspace and the
    // "<". Home moves just the caret and Return just ends the edit, so neither counts.
    EXPECT_EQ(changes, 4);

    f->contentType = InputField::ContentType::IntegerNumber;
    f->SetText("-12a3-");
    // The letter is dropped, and so is the second minus, since a sign is accepted at the front
    // only.
    EXPECT_EQ(f->text(), "-123") << "content type filters set text too";
    f->contentType = InputField::ContentType::Password;
    f->SetText("abc");
    Frame();
    EXPECT_EQ(f->textComponent->text, "***");

    // Pressing elsewhere ends the edit.
    Click(uitest::CentreOf(f));
    ASSERT_TRUE(f->isFocused());
    Click({5, 5});
    EXPECT_FALSE(f->isFocused());
}

TEST_F(Controls, ScrollViewPositionInertiaAndElasticEdge) {
    ScrollRect* s = ui::CreateScrollView(canvas->transform(), "List", {400, 300});
    ui::Place(s->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {100, 100}, {400, 300});
    for (int i = 0; i < 10; ++i) {
        RectTransform* item = CreateUIObject("Row", s->content->transform())->GetComponent<RectTransform>();
        item->gameObject()->AddComponent<Image>();
        item->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    }
    Frame(2);
    // Viewport 276 high; content 10*100 + 9*12 + 16 = 1124.
    EXPECT_NEAR(s->content->rect().height, 1124.0f, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1.0f, 1e-3f) << "starts at the top";
    s->SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom of the list: the content is shifted up by the part that does not
    // fit, 1124 - 276 = 848. Position 1 corresponds to no shift.
    EXPECT_NEAR(s->content->anchoredPosition.y, 1124.0f - 276.0f, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.0f, 1e-3f);
    s->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0.5f, 1e-3f);

    // A fast flick keeps moving after release and slows down.
    s->SetVerticalNormalizedPosition(1.0f);
    Frame();
    glm::vec2 p{300, 200};
    // The finger starts inside the view and moves up 100 px in four steps. Starting from the top
    // of the list leaves 848 units to scroll, so the flick is not cut short by the far edge.
    Press(p);
    for (int i = 1; i <= 4; ++i) Move(p + glm::vec2(0, 25.0f * i));
    Release(p + glm::vec2(0, 100));
    float atRelease = s->content->anchoredPosition.y;
    float v0 = s->velocity().y;
    EXPECT_GT(v0, 100.0f);
    Frame(10);
    EXPECT_GT(s->content->anchoredPosition.y, atRelease + 10) << "inertia carries on";
    EXPECT_LT(s->velocity().y, v0) << "and decelerates";
    s->StopMovement();
    float stopped = s->content->anchoredPosition.y;
    Frame(5);
    EXPECT_NEAR(s->content->anchoredPosition.y, stopped, 0.01f);

    // Pulled past the top, it springs back inside.
    s->content->anchoredPosition.y = -150;
    Frame(60);
    EXPECT_NEAR(s->content->anchoredPosition.y, 0.0f, 1.0f);
    int changed = 0;
    s->onValueChanged.Subscribe([&](glm::vec2) { ++changed; });
    s->SetVerticalNormalizedPosition(0.3f);
    Frame();
    EXPECT_GT(changed, 0);
}

TEST_F(Controls, UiTweensDriveRectsColoursAndFill) {
    Image* img = ui::CreateImage(canvas->transform(), "Bar", "white", {100, 20});
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0;
    RectTransform* rt = img->GetComponent<RectTransform>();
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    // Linear easing makes the halfway value predictable: 0.25 s of 0.5 s gives x = 200 * 0.5 =
    // 100. The other tweens are checked only after they finish, where the curve no longer matters.
    UITweens::AnchorPos(rt, {200, 50}, 0.5f).SetEase(Ease::Linear);
    UITweens::SizeDelta(rt, {300, 40}, 0.5f);
    UITweens::FillAmount(img, 1.5f, 0.5f);
    UITweens::ColorTo(img, Color(1, 0, 0, 1), 0.5f);
    UITweens::Fade(group, 0.0f, 0.5f);
    Frame(16);
    EXPECT_NEAR(rt->anchoredPosition.x, 100.0f, 1.0f) << "half way at 0.25 s (linear)";
    Frame(20);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(200, 50));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(300, 40));
    EXPECT_EQ(img->fillAmount, 1.0f) << "fill stays within 0..1";
    EXPECT_EQ(img->color, Color(1, 0, 0, 1));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(LastFrame().FindRecord(img->gameObject()->Id()), nullptr) << "a faded-out group draws nothing";

    UITweens::AnchorPos(rt, {0, 0}, 1.0f);
    // The target is destroyed while a one-second tween on it is still running. Nothing is asserted
    // afterwards; the test passes if stepping the frames does not touch the dead object.
    GameObject::Destroy(img->gameObject());
    Frame(3); // the tween dies with its target instead of touching it
}

} // namespace
