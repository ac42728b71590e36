/*
 * Checks what game code reads from the static Input class after events are injected. A test
 * injects keys, text, mouse, finger or wheel events, runs a frame, and then reads the state that
 * frame produced, so the order inject, step, read matters throughout. Edges, typed text and scroll
 * are gone again a frame later, while held keys and touches persist until a release, a timeout or
 * an engine restart.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"

using namespace eng;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        // Input is static state shared by the whole process, so it is cleared before the test body
        // injects anything.
        Input::Reset();
    }
    void TearDown() override { Engine::Shutdown(); }
    // Without an argument a step lasts 1/64 s, which turns the frame counts below into time: 40
    // frames are 0.625 s.
    void Frame() { Engine::Step(); }
};

TEST_F(InputTest, KeysArePressedHeldAndReleasedPerFrame) {
    Input::InjectKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "pressed only in its frame";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::InjectKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Down and up before one frame: both edges are seen, the key is not held.
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode(99999))) << "unknown keys read as up";
    EXPECT_EQ(KeyFromChar('B'), KeyCode::B);
}

TEST_F(InputTest, TypedTextAndAxes) {
    // The two escaped bytes are one UTF-8 character, so a multi-byte character has to come through
    // unsplit and unchanged.
    Input::InjectText("h\xC3\xA9");
    Input::InjectKey(KeyCode::RightArrow, true);
    Frame();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // After one frame the raw axis is already at 1, while the smoothed one must lie strictly
    // between 0 and 1.
    float first = Input::GetAxis("Horizontal");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f) << "smoothed axis ramps up";
    // 0.625 s is long enough for the ramp to finish. The exact comparison below needs it to end on
    // 1, not merely get close.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::inputString(), "") << "text belongs to one frame";
}

TEST_F(InputTest, MouseIsTouchZeroWithPhases) {
    Input::InjectMouseButton(0, true, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Moving from (10, 20) to (30, 25) gives the delta (20, 5) expected below.
    Input::InjectMouseMove({30, 25});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 5));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 25));
    // No event is injected for this frame, so the held touch turns from Moved to Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectMouseButton(0, false, {30, 25});
    // An ended touch stays listed for this one frame so that game code can see the Ended phase;
    // the next frame drops it.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The default touch has finger id 0, the same as the mouse touch, so callers must check
    // touchCount() rather than the id.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
    Input::InjectMouseButton(1, true, {0, 0});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "only the left button is a touch";
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, FingersGetStableIdsFromOne) {
    // Platform ids such as 1234 and 99 are replaced by small ids in order of arrival. They start
    // at 1 because 0 belongs to the mouse.
    Input::InjectFingerDown(1234, {100, 100});
    Input::InjectFingerDown(99, {200, 100});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Input::InjectFingerMove(99, {250, 100});
    Input::InjectFingerUp(1234, {100, 100});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(250, 100));
    // The ended finger leaves the list and the other slides from index 1 to index 0, yet keeps id
    // 2. Code that follows a finger must match ids, not indices.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, WheelAndCtrlWheelPinch) {
    Input::InjectScroll({0, 2});
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 2));
    // The axis reads 0.1 per notch, so two notches give 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));

    // The pointer position becomes the midpoint between the two simulated fingers.
    Input::InjectMouseMove({500, 300});
    Input::InjectKey(KeyCode::LeftControl, true);
    Input::InjectScroll({0, 1}, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2) << "ctrl + wheel is a two-finger pinch";
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0)) << "and not a scroll";
    float d0 = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    glm::vec2 mid = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    EXPECT_EQ(mid, glm::vec2(500, 300));
    Input::InjectScroll({0, 1}, true);
    Frame();
    float d1 = glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    EXPECT_GT(d1, d0) << "wheel up spreads the fingers";
    Input::InjectScroll({0, -3}, true);
    Frame();
    EXPECT_LT(glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position), d1);
    Input::InjectKey(KeyCode::LeftControl, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "releasing ctrl lifts the fingers";
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Without releasing ctrl the pinch lifts after a quiet moment.
    Input::InjectScroll({0, 1}, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    for (int i = 0; i < 40; ++i) Frame(); // 40 / 64 s > 0.3 s
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EngineRestartForgetsState) {
    // Neither the key nor the finger is released, so the restart alone has to clear them.
    Input::InjectKey(KeyCode::A, true);
    Input::InjectFingerDown(5, {1, 1});
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Engine::Shutdown();
    Engine::Init({});
    InstallPresentation();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "a new run starts with nothing held";
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
