/*
 * Checks that an Animator plays clips, changes states and fires end events on the right frame, and
 * that animation curves evaluate, load and drive a tween as expected. The fixture tests build an
 * object from a test template or inline JSON, start a clip and step whole frames of 1/64 s, so
 * clip lengths become exact frame counts. Results are read where the animator leaves them: in the
 * transform, in a fader reached through a registered property, and in counters raised by methods
 * called by name. The curve test needs no fixture and starts the engine only for its tween part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/curve.h"
#include "engine/core/engine.h"
#include "engine/core/invoke.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

// Stands in for a window: the hide clip's end event calls CloseEvent by name.
class TestWindow : public Component {
public:
    int closeCalls = 0;
    int pressedCalls = 0;
    void CloseEvent() { ++closeCalls; }
    void OnPressed() { ++pressedCalls; }
    // The table is built once and shared by all instances, and being static it stays valid for
    // whoever holds the pointer. Its strings must match the event names in the clip data exactly,
    // since the call is made by name.
    const InvokeTable* GetInvokeTable() const override {
        static const auto table =
            MakeInvokeTable<TestWindow>({{"CloseEvent", &TestWindow::CloseEvent}, {"OnPressed", &TestWindow::OnPressed}});
        return &table;
    }
};

// Stands in for a canvas group: the "alpha" property lands here.
class TestFader : public Component {
public:
    // Starts outside the 0 to 1 range, so a test can tell a written 0 from a value never written.
    float alpha = -1.0f;
};

// Registration lets template data create these classes by their type name, as the inline JSON
// below does with "TestWindow".
PARKHAVEN_COMPONENT(TestWindow);
PARKHAVEN_COMPONENT(TestFader);

struct AnimatorTest : testing::Test {
    void SetUp() override {
        Engine::Init({});
        Assets::SetRoot(PARKHAVEN_TEST_ASSETS "/templates");
        Templates::ClearCache();
        // Properties arrive as a vec4 whatever their size, and alpha uses only x. An object
        // without a TestFader is passed over.
        Animator::RegisterProperty("alpha", [](GameObject& g, const glm::vec4& v) {
            if (auto* f = g.GetComponent<TestFader>()) f->alpha = v.x;
        });
    }
    void TearDown() override {
        // Some tests set the time scale to zero. Restoring it keeps a pause from reaching the next
        // test, even when an assert ended this one early.
        Time::SetTimeScale(1.0f);
        Engine::Shutdown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }
};

TEST_F(AnimatorTest, HideEventFiresOnceAtClipEndOnRealTimeDuringPause) {
    GameObject* window = Templates::Instantiate("UI/TestWindow");
    ASSERT_NE(window, nullptr);
    auto* anim = window->GetComponent<Animator>();
    auto* win = window->GetComponent<TestWindow>();
    Transform* panel = window->transform()->Find("Panel");
    std::vector<std::string> events;
    // Records events through the subscription, while closeCalls counts the call by name. The test
    // expects both to happen exactly once.
    anim->onAnimationEvent.Subscribe([&](const std::string& name) { events.push_back(name); });

    // Game time stands still from here on, so any progress below must come from real time.
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("show");
    EXPECT_EQ(panel->localScale, glm::vec3(0.8f)) << "the first pose is written at once";
    EXPECT_EQ(panel->GetComponent<TestFader>()->alpha, 0.0f);
    // Half of the fade: 8 of 16 frames take alpha from 0 to 0.5.
    Frames(8);
    EXPECT_NEAR(panel->GetComponent<TestFader>()->alpha, 0.5f, 1e-5f);
    Frames(8);
    EXPECT_EQ(panel->localScale, glm::vec3(1.0f));
    EXPECT_EQ(panel->GetComponent<TestFader>()->alpha, 1.0f);
    EXPECT_TRUE(events.empty()) << "the show clip has no end event";

    anim->SetTrigger("hide");
    // 15/64 s is about 0.234 s, one frame short of the clip's end, so the event must not have
    // fired yet.
    Frames(15);
    EXPECT_EQ(win->closeCalls, 0);
    Frames(1); // 16/64 s = the clip's 0.25 s
    EXPECT_EQ(win->closeCalls, 1);
    EXPECT_EQ(panel->localPosition, glm::vec3(0, -100, 0));
    Frames(30);
    EXPECT_EQ(win->closeCalls, 1) << "once, not every frame after the end";
    EXPECT_EQ(events, (std::vector<std::string>{"CloseEvent"}));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, GameTimeAnimatorStandsStillAtTimeScaleZero) {
    GameObject* window = Templates::Instantiate("UI/TestWindow");
    ASSERT_NE(window, nullptr);
    auto* anim = window->GetComponent<Animator>();
    // Switches this animator from real time to scaled game time.
    anim->realTime = false;
    Time::SetTimeScale(0.0f);
    anim->SetTrigger("hide");
    // A full second, four times the clip's length, and still no event while the time scale is
    // zero.
    Frames(64);
    EXPECT_EQ(window->GetComponent<TestWindow>()->closeCalls, 0);
    Time::SetTimeScale(1.0f);
    // The clip needs its whole 16 frames after the pause, which is exactly enough for one event.
    Frames(16);
    EXPECT_EQ(window->GetComponent<TestWindow>()->closeCalls, 1);
}

TEST_F(AnimatorTest, ControllerStatesNextStateLoopsAndUnknownNames) {
    GameObject* go = Templates::InstantiateJson(
        Json::parse(R"({"name":"Button","components":[{"type":"TestWindow"},
                       {"type":"Animator","controller":"Animators/Press"}]})"),
        "button.json");
    ASSERT_NE(go, nullptr);
    auto* win = go->GetComponent<TestWindow>();
    auto* anim = go->GetComponent<Animator>();
    EXPECT_EQ(anim->currentState(), "idle") << "the controller's default state plays on enable";

    anim->SetTrigger("press");
    EXPECT_TRUE(anim->IsInState("pressed"));
    // The pressed pose is applied by SetTrigger itself, before any frame has run.
    EXPECT_NEAR(go->transform()->localScale.x, 0.9f, 1e-6f);
    Frames(8);
    EXPECT_EQ(win->pressedCalls, 1);
    EXPECT_TRUE(anim->IsInState("idle")) << "next state after the end";
    EXPECT_EQ(go->transform()->localScale, glm::vec3(1.0f));

    // An unknown state makes Play return false, and an unknown trigger is ignored. Both leave the
    // current state as it is.
    EXPECT_FALSE(anim->Play("fly"));
    EXPECT_TRUE(anim->IsInState("idle"));
    anim->SetTrigger("no-such-trigger");
    EXPECT_TRUE(anim->IsInState("idle"));

    // A looping clip fires its event at every wrap.
    AnimClip spin;
    spin.name = "spin";
    // 0.125 s is exactly 8 frames, and both lengths are exact in binary, so the loops do not drift
    // off the frame grid.
    spin.duration = 0.125f;
    spin.loop = true;
    spin.endEvent = "OnPressed";
    spin.tracks.push_back({"", "rotation", "Linear", {{0.0f, glm::vec4(0)}, {0.125f, glm::vec4(0, 90, 0, 0)}}});
    anim->clips.push_back(spin);
    // The press above already counted one call, so the counter restarts before the loops are
    // counted.
    win->pressedCalls = 0;
    ASSERT_TRUE(anim->Play("spin"));
    Frames(40); // 5 loops of 8 frames
    EXPECT_EQ(win->pressedCalls, 5);
    EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(AnimatorTest, BadClipDataIsALoadError) {
    struct Case {
        const char* json;
        const char* expect;
    };
    // Each entry has a single defect, and the expected text names the path to it, down to the
    // index of the clip, track and key. The comparison is by substring, so whatever the message
    // puts before that path does not matter.
    const Case cases[] = {
        {R"({"name":"W","components":[{"type":"Animator","clips":[{"name":"a","tracks":[{"property":"scale","ease":"Wobbly","keys":[{"time":0,"value":1}]}]}]}]})",
         "Animator.clips[0].tracks[0].ease: expected an ease name"},
        {R"({"name":"W","components":[{"type":"Animator","clips":[{"name":"a","tracks":[{"property":"scale","keys":[{"time":0,"value":[1,2,3,4,5]}]}]}]}]})",
         "Animator.clips[0].tracks[0].keys[0].value: expected a number or a list of 1 to 4 numbers"},
        {R"({"name":"W","components":[{"type":"Animator","clips":[{"duration":1}]}]})",
         "Animator.clips[0].name: required field is missing"},
        {R"({"name":"W","components":[{"type":"Animator","controller":"Animators/Missing"}]})",
         "Animator.controller: unknown template 'Animators/Missing'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // One bad field refuses the whole object: the result is null and exactly one error is
        // reported. The size is asserted before errors[0] is read.
        EXPECT_EQ(Templates::InstantiateJson(Json::parse(c.json), "w.json", nullptr, &errors), nullptr);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    }
}

TEST_F(AnimatorTest, DestroyedInItsOwnEndEventIsSafe) {
    GameObject* window = Templates::Instantiate("UI/TestWindow");
    ASSERT_NE(window, nullptr);
    auto* anim = window->GetComponent<Animator>();
    int calls = 0;
    // The handler destroys the window while its own animator is still delivering the event. The
    // frames that follow must run without a second event, and afterwards the object is looked up
    // by name because the window and anim pointers can no longer be used.
    anim->onAnimationEvent.Subscribe([&](const std::string&) {
        ++calls;
        GameObject::Destroy(window);
    });
    anim->SetTrigger("hide");
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GameObject::Find("TestWindow"), nullptr);
}

} // namespace

namespace {

TEST(AnimationCurve, HermiteKeysClampAndFeedATween) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    // The line runs from value 0 at time 0 to 2 at time 1, so a quarter of the way gives 0.5.
    // Times before the first key or after the last return that key's value.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.0f), 2.0f);
    AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve is 3t² - 2t³, which at 0.1 gives 0.028, well below the straight
    // line.
    EXPECT_LT(s.Evaluate(0.1f), 0.1f) << "flat start";
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);

    // From data, as a spin easing; out-of-order keys are refused.
    struct Ctx : FieldContext {
        std::vector<std::string> errors;
        // Collects each error with the path of the field it concerns. The other overrides return
        // nothing, as curve data refers to no objects.
        void Fail(std::string_view w) override { errors.push_back(ScopeText() + ": " + std::string(w)); }
        GameObject* ResolvePath(std::string_view) override { return nullptr; }
        std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }
        Object* CopyOf(const Object*) override { return nullptr; }
    } ctx;
    AnimationCurve c;
    ASSERT_TRUE(AnimationCurve::Fields().Read(
        &c, Json::parse(R"({"keys":[{"time":0,"value":0,"outTangent":3},{"time":1,"value":1}]})"), ctx));
    // At 0.2 the rise from 0 to 1 contributes 0.104 and the start tangent of 3 adds 0.384, so the
    // result lies above the straight line.
    EXPECT_GT(c.Evaluate(0.2f), 0.2f) << "steep start from the tangent";
    // The first read succeeded and left ctx without errors, so the single error counted below
    // belongs to this one.
    EXPECT_FALSE(AnimationCurve::Fields().Read(&c, Json::parse(R"({"keys":[{"time":1},{"time":0}]})"), ctx));
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find(".keys: keys must be in time order"), std::string::npos) << ctx.errors[0];

    Engine::Init({});
    // Starts at a value the tween does not produce, so an update that never ran would show.
    float v = -1;
    AnimationCurve back = AnimationCurve::Linear(0, 1, 1, 0);
    // The curve is captured by value, so the easing holds its own copy, while v is captured by
    // reference and must outlive the tween. The 0.25 s are 16 frames: after 8 the falling curve
    // gives 0.5 and v is 5, and at the end it gives 0, so v finishes at 0 and not at 10.
    Tweens::Value(0.0f, 10.0f, 0.25f, [&](float x) { v = x; }).SetEase([back](float t) { return back.Evaluate(t); });
    for (int i = 0; i < 8; ++i) Engine::Step();
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    for (int i = 0; i < 8; ++i) Engine::Step();
    EXPECT_NEAR(v, 0.0f, 1e-4f) << "the curve decides the end value";
    Engine::Shutdown();
}

} // namespace
