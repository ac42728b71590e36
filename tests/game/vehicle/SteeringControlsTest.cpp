/*
 * Checks the two sources of steering: the rule that merges keys and HUD values into motor, steer
 * and hand brake, and the on-screen wheel that turns pointer drags into an angle. The merging rule
 * is a plain function of its inputs and runs without an engine. The wheel needs one, because its
 * return to the middle happens in engine steps. A press records the pointer's angle around the
 * centre, each drag adds the change since the last point, and a release adds one final change
 * before the wheel starts to turn back.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "vehicle/InputSystem.h"
#include "vehicle/SteeringWheelCtrl.h"

namespace {
// The centre is set away from the origin, so a calculation that forgot to subtract it would give
// wrong angles in these tests.
struct WheelFixture : testing::Test {
    SteeringWheelCtrl* wheel = nullptr;
    void SetUp() override {
        eng::Engine::Init({});
        auto* go = eng::GameObject::Create("Wheel");
        wheel = go->AddComponent<SteeringWheelCtrl>();
        wheel->SetCenterPoint({500, 300});
    }
    void TearDown() override { eng::Engine::Shutdown(); }
    // A point `radius` away from the centre at `degrees` clockwise from up.
    glm::vec2 At(float degrees, float radius = 100) const {
        // Sine goes to x and cosine to y because the angle starts at up and runs clockwise: 0
        // degrees is (0, 100) from the centre and 90 degrees is (100, 0).
        float a = glm::radians(degrees);
        return wheel->GetCenterPoint() + glm::vec2(std::sin(a), std::cos(a)) * radius;
    }
};
} // namespace

// Each row sets only the inputs it is about and leaves the others at their defaults. Reverse gear
// changes the sign of the motor value and leaves the steering and the hand brake as they are.
TEST(InputSystemCombine, KeysHudAndReverseGear) {
    using C = InputSystem::Controls;
    struct Case {
        const char* what;
        C controls;
        bool reversing;
        float motor, steer;
        bool hand;
    };
    const Case cases[] = {
        {"nothing", C{}, false, 0, 0, false},
        {"up arrow", C{.up = true}, false, 1, 0, false},
        {"right wins over left", C{.right = true, .left = true}, false, 0, 1, false},
        {"left arrow", C{.left = true}, false, 0, -1, false},
        {"space is the hand brake", C{.space = true}, false, 0, 0, true},
        {"no HUD ignores its values", C{.hud = false, .hudSteer = 0.4f, .hudThrottle = true, .hudBrake = true}, false, 0, 0, false},
        {"HUD steers when no key does", C{.hud = true, .hudSteer = -0.4f}, false, 0, -0.4f, false},
        {"a steering key overrides the HUD", C{.right = true, .hud = true, .hudSteer = -0.4f}, false, 0, 1, false},
        {"HUD accelerator and brake", C{.hud = true, .hudThrottle = true, .hudBrake = true}, false, 1, 0, true},
        {"reverse gear: up arrow backs", C{.up = true}, true, -1, 0, false},
        {"reverse gear: HUD accelerator backs", C{.hud = true, .hudThrottle = true}, true, -1, 0, false},
        {"reverse gear without pedal stays 0", C{.hud = true}, true, 0, 0, false},
    };
    // The row's text is printed with a failure, because all rows share the same three checks.
    for (const Case& c : cases) {
        InputSystem::Result r = InputSystem::Combine(c.controls, c.reversing);
        EXPECT_FLOAT_EQ(r.motor, c.motor) << c.what;
        EXPECT_FLOAT_EQ(r.steer, c.steer) << c.what;
        EXPECT_EQ(r.hand, c.hand) << c.what;
    }
}

TEST_F(WheelFixture, DragTurnsByPointerAngleAndClampsAt200) {
    wheel->PressAt(At(0));
    EXPECT_TRUE(wheel->IsHeld());
    wheel->DragAt(At(45));
    EXPECT_NEAR(wheel->GetAngle(), 45, 1e-3f) << "clockwise on the right half steers right";
    wheel->DragAt(At(150));
    EXPECT_NEAR(wheel->GetAngle(), 150, 1e-3f);
    wheel->ReleaseAt(At(150));
    // Hand over hand across the top: press on the left, drag over to the right.
    wheel->PressAt(At(-30));
    // From -30 to 60 degrees is 90 more on top of 150. The sum of 240 is cut to 200.
    wheel->DragAt(At(0));
    wheel->DragAt(At(60));
    EXPECT_NEAR(wheel->GetAngle(), 200, 1e-3f) << "held at the 200 degree stop";
    wheel->DragAt(At(90));
    EXPECT_NEAR(wheel->GetAngle(), 200, 1e-3f) << "keeps pressing against the stop";
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), 1.0f);
    // The part beyond the stop was not saved up. Moving back by 30 degrees gives 170 at once,
    // without first using up the extra turn.
    wheel->DragAt(At(60));
    EXPECT_NEAR(wheel->GetAngle(), 170, 1e-3f) << "turning back leaves the stop at once";
    wheel->ReleaseAt(At(60));
    // Each stroke runs from 60 to -60 degrees, with the last 30 added by the release, so it takes
    // 120 off the angle: 170, 50, -70, -190, and then the stop at -200.
    for (int i = 0; i < 4; ++i) { // counter-clockwise strokes over the top
        wheel->PressAt(At(60));
        wheel->DragAt(At(30));
        wheel->DragAt(At(1));
        wheel->DragAt(At(-30));
        wheel->ReleaseAt(At(-60));
    }
    EXPECT_NEAR(wheel->GetAngle(), -200, 1e-3f) << "the left stop holds too";
    EXPECT_FLOAT_EQ(wheel->GetClampedValue(), -1.0f);
}

// Crossing the top takes the pointer from negative to positive angles. The changes still add up in
// one direction: 40 from -60 to -20, then 20, then 30, and 10 more on release.
TEST_F(WheelFixture, OverTheTopKeepsTurningTheSameWay) {
    wheel->PressAt(At(-60));
    wheel->DragAt(At(-20));
    EXPECT_NEAR(wheel->GetAngle(), 40, 1e-3f) << "left half moving up toward the top turns clockwise";
    wheel->DragAt(At(0));
    wheel->DragAt(At(30));
    EXPECT_NEAR(wheel->GetAngle(), 90, 1e-3f) << "and on across the top, still clockwise";
    wheel->ReleaseAt(At(40));
    EXPECT_NEAR(wheel->GetAngle(), 100, 1e-3f) << "release runs the drag step once more";
    EXPECT_FALSE(wheel->IsHeld());
}

TEST_F(WheelFixture, DeadZoneNearTheHub) {
    wheel->PressAt(At(10));
    // Only 15 points from the centre, where a tiny movement is a large change of angle. The 70
    // degrees from the press are dropped, but 80 is remembered as the last angle.
    wheel->DragAt(At(80, 15));
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0) << "within 20 points of the centre nothing turns";
    // The turn counts from the remembered 80, so it is 20 degrees. Counting from the press at 10
    // would make the wheel jump by 90.
    wheel->DragAt(At(100, 100));
    EXPECT_NEAR(wheel->GetAngle(), 20, 1e-3f) << "the previous angle was still taken inside the dead zone";
    wheel->DragAt(At(170, 19.9f));
    EXPECT_NEAR(wheel->GetAngle(), 20, 1e-3f) << "just inside 20 points";
}

TEST_F(WheelFixture, ReleasedWheelReturnsAt200DegreesPerSecond) {
    wheel->PressAt(At(0));
    wheel->DragAt(At(100));
    ASSERT_NEAR(wheel->GetAngle(), 100, 1e-3f);
    eng::Engine::Step();
    EXPECT_NEAR(wheel->GetAngle(), 100, 1e-3f) << "a held wheel stays";
    wheel->ReleaseAt(At(100));
    // At 200 degrees per second, 16 frames take 50 off the 100. The next 16 take the rest, and the
    // angle must land on exactly 0 without swinging past it.
    for (int i = 0; i < 16; ++i) eng::Engine::Step(); // 0.25 s
    EXPECT_NEAR(wheel->GetAngle(), 50, 1e-3f);
    for (int i = 0; i < 16; ++i) eng::Engine::Step();
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0) << "back at 0 after 0.5 s";
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 0, 1e-3f);
}

TEST_F(WheelFixture, PictureRotatesAgainstTheAngle) {
    wheel->PressAt(At(0));
    wheel->DragAt(At(30));
    eng::Engine::Step();
    // A positive turn about z is counter-clockwise, while a positive wheel angle is clockwise,
    // hence the minus. Euler angles read back from 0 to 360, so -30 appears as 330.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 330, 1e-2f) << "local z = -angle";
    wheel->Init();
    EXPECT_FLOAT_EQ(wheel->GetAngle(), 0) << "Init puts the wheel straight";
}
