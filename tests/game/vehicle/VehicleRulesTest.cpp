/*
 * Checks the vehicle rules as plain calculations: values go in, a result comes out, and no scene
 * or physics world is started. Whatever a rule needs from the step before, such as wheel brake
 * torques, a hit memory, a camera pose or a steer value, is passed in by the test, so loops feed a
 * result back as the next input. The tests run from brakes, motor and steering through gears and
 * collision filtering to driver controls, camera and audio. Tuned values appear as literals, so
 * retuning a rule means updating its numbers here as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/VehicleRules.h"

using namespace VehicleRules;

namespace {
// Runs one engine step with default settings at 5 mph. The previous brake torques default to 7, a
// value no row of the brake table expects, so a wheel that merely kept its old torque would fail
// instead of passing by chance.
EngineOutputs Step(float throttle, bool reversing, bool hand = false, std::array<float, 4> prev = {7, 7, 7, 7}) {
    EngineInputs in;
    in.throttle = throttle;
    in.reversing = reversing;
    in.handBrake = hand;
    in.speedMph = 5.0f;
    return EngineStep(EngineSettings{}, in, prev);
}
} // namespace

TEST(VehicleRulesBrakes, BrakeTableByThrottleAndDirection) {
    struct Case {
        float throttle;
        bool reversing;
        float front, rear;
        bool braking;
        float brakeLight, material, reverseLight;
    };
    // The sign of the throttle is compared with the direction of motion, not with forward.
    // Throttle -0.5 while rolling forward and 0.5 while reversing are both opposed to the motion,
    // so both give 0.5 * 1400 = 700 in front and half of that, 350, at the rear.
    const Case cases[] = {
        // the neutral band includes its edges exactly
        {0.07f, false, 280, 280, false, 0, 0, 0},
        {-0.07f, false, 280, 280, false, 0, 0, 0},
        {0.0f, true, 280, 280, false, 0, 0, 0},
        // just outside the band, along the motion: free rolling
        {0.071f, false, 0, 0, false, 0, 0, 0},
        {1.0f, false, 0, 0, false, 0, 0, 0},
        // against the motion: full on the front axle, half on the rear
        {-1.0f, false, 1400, 700, true, 1, 0.1f, 0},
        {-0.5f, false, 700, 350, true, 1, 0.1f, 0},
        {0.5f, true, 700, 350, true, 1, 0.1f, 0},
        // rolling backward with backward input drives and lights the reversing lights
        {-1.0f, true, 0, 0, false, 0, 0, 1},
        {-0.071f, true, 0, 0, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Names the row in the failure output, since the expectations below are shared by the
        // whole table.
        SCOPED_TRACE("throttle " + std::to_string(c.throttle) + (c.reversing ? " reversing" : " forward"));
        EngineOutputs out = Step(c.throttle, c.reversing);
        EXPECT_FLOAT_EQ(out.wheels[0].brakeTorque, c.front);
        EXPECT_FLOAT_EQ(out.wheels[1].brakeTorque, c.front);
        EXPECT_FLOAT_EQ(out.wheels[2].brakeTorque, c.rear);
        EXPECT_FLOAT_EQ(out.wheels[3].brakeTorque, c.rear);
        EXPECT_EQ(out.braking, c.braking);
        EXPECT_FLOAT_EQ(out.brakeLightIntensity, c.brakeLight);
        EXPECT_FLOAT_EQ(out.lightMaterialIntensity, c.material);
        EXPECT_FLOAT_EQ(out.reverseLightIntensity, c.reverseLight);
    }
}

TEST(VehicleRulesBrakes, HandBrakeHoldsRearAndKeepsFrontTorqueAndMotor) {
    // The two front values differ so that swapped or averaged wheels would be noticed, while the
    // rear starts at 0 to show that 1400 is written there and not carried over.
    EngineOutputs out = Step(1.0f, false, true, {123, 456, 0, 0});
    EXPECT_FLOAT_EQ(out.wheels[0].brakeTorque, 123) << "front wheels keep the previous step's brake torque";
    EXPECT_FLOAT_EQ(out.wheels[1].brakeTorque, 456);
    EXPECT_FLOAT_EQ(out.wheels[2].brakeTorque, 1400);
    EXPECT_FLOAT_EQ(out.wheels[3].brakeTorque, 1400);
    EXPECT_TRUE(out.braking);
    EXPECT_FLOAT_EQ(out.brakeLightIntensity, 1);
    EXPECT_FLOAT_EQ(out.wheels[0].motorTorque, 1400) << "motor torque still applies under the hand brake";
    // The hand brake wins over the neutral band too.
    EXPECT_FLOAT_EQ(Step(0.0f, false, true, {9, 9, 9, 9}).wheels[0].brakeTorque, 9);
}

TEST(VehicleRulesMotor, RearAxleTorqueIsLimitedBothWays) {
    EngineInputs in;
    in.throttle = 1.0f;
    // Throttle 1 with gear power 2 asks for 2 * 1400 = 2800 per wheel. The front axle gets it in
    // full; the rear is cut to 1400 forward and, with a tighter limit, to 700 backward.
    in.gearPower = 2.0f;
    EngineOutputs fwd = EngineStep({}, in, {});
    EXPECT_FLOAT_EQ(fwd.wheels[0].motorTorque, 2800);
    EXPECT_FLOAT_EQ(fwd.wheels[2].motorTorque, 1400);
    in.throttle = -1.0f;
    EngineOutputs back = EngineStep({}, in, {});
    EXPECT_FLOAT_EQ(back.wheels[1].motorTorque, -2800);
    EXPECT_FLOAT_EQ(back.wheels[3].motorTorque, -700);
}

TEST(VehicleRulesSteer, SpeedLimitsFrontWheelAngle) {
    EXPECT_NEAR(SteerLimit(43, 40), 10.75f, 1e-5f);
    // Standing still divides by a speed of zero. The infinite limit is intended: it lets the
    // engine step fall back to the full 43 degrees, which the 0 mph row below confirms.
    EXPECT_TRUE(std::isinf(SteerLimit(43, 0)));
    EngineInputs in;
    in.steer = 1.0f;
    // The limit is 43 * 10 / mph, capped at 43. At 20 mph that gives 21.5 and at 40 mph 10.75,
    // while at 5 mph the raw 86 is cut back to 43.
    struct { float mph, angle; } cases[] = {{0, 43}, {5, 43}, {10, 43}, {20, 21.5f}, {40, 10.75f}};
    for (auto c : cases) {
        in.speedMph = c.mph;
        // Set again on each pass because the last check of the loop leaves the input steering
        // left.
        in.steer = 1.0f;
        EngineOutputs out = EngineStep({}, in, {});
        EXPECT_NEAR(out.wheels[0].steerAngle, c.angle, 1e-4f) << c.mph << " mph";
        EXPECT_NEAR(out.wheels[1].steerAngle, c.angle, 1e-4f);
        EXPECT_FLOAT_EQ(out.wheels[2].steerAngle, 0) << "rear wheels never steer";
        in.steer = -1.0f;
        EXPECT_NEAR(EngineStep({}, in, {}).wheels[0].steerAngle, -c.angle, 1e-4f);
    }
}

TEST(VehicleRulesMotor, DragRisesAtMaxSpeed) {
    EngineInputs in;
    // The two speeds sit on either side of the default top speed; reaching 74 exactly already
    // counts as being at it.
    in.speedMph = 73.9f;
    EXPECT_FLOAT_EQ(EngineStep({}, in, {}).drag, 0.1f);
    in.speedMph = 74.0f;
    EXPECT_FLOAT_EQ(EngineStep({}, in, {}).drag, 0.3f);
}

TEST(VehicleRulesGears, BandsShiftsAndRevs) {
    // Ten gears over 300 mph: gear g covers 30·g .. 30·(g+1).
    EXPECT_FALSE(ShouldDownShift(0, 10, 0.0f)) << "gear 0 never shifts down";
    // Speeds are passed as a fraction of 300 mph. Gear 3 starts at 90 mph, so 50 mph is below its
    // band and shifts down, while 95 mph lies inside it.
    EXPECT_TRUE(ShouldDownShift(3, 10, 50.0f / 300));
    EXPECT_FALSE(ShouldDownShift(3, 10, 95.0f / 300));
    EXPECT_TRUE(ShouldUpShift(0, 10, 31.0f / 300, 0.1f));
    EXPECT_FALSE(ShouldUpShift(0, 10, 30.0f / 300, 0.1f)) << "the band's top edge is still the same gear";
    EXPECT_FALSE(ShouldUpShift(9, 10, 1.5f, 1.0f)) << "no gear above the last";
    // Gear 1 spans 30 to 60 mph, so 45 is halfway. The next two calls fall outside the band: 10
    // mph is held at 0, and 90 mph, taken without its sign, is held at 1.
    EXPECT_FLOAT_EQ(GearFactorTarget(1, 10, 45, 300), 0.5f);
    EXPECT_FLOAT_EQ(GearFactorTarget(1, 10, 10, 300), 0.0f);
    EXPECT_FLOAT_EQ(GearFactorTarget(1, 10, -90, 300), 1.0f) << "backward speed counts by size";
    EXPECT_FLOAT_EQ(Revs(0, 10, 0.0f), 0.0f);
    // The bottom of the rev range climbs with the gear: gear 5 of 10 starts at 0.75, the same
    // value CurveFactor gives for 5 / 10.
    EXPECT_FLOAT_EQ(Revs(5, 10, 0.0f), 0.75f);
    EXPECT_FLOAT_EQ(Revs(5, 10, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CurveFactor(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ULerp(2, 4, 0.25f), 2.5f);
}

TEST(VehicleRulesCollision, GroundIgnoredTagsAndTwoSecondDeduplication) {
    // One memory runs through the whole test, so the order of the calls matters: an accepted hit
    // replaces the remembered collider and time, and later expectations depend on it.
    HitMemory memory;
    eng::ObjectId wall{5, 1}, car{6, 1};
    EXPECT_FALSE(ConsiderHit(memory, "Ground", wall, 0.0));
    EXPECT_FALSE(ConsiderHit(memory, "IgnoreCollision", wall, 0.0));
    EXPECT_TRUE(memory.collider.IsNull()) << "ignored contacts are not remembered";
    EXPECT_TRUE(ConsiderHit(memory, "Untagged", wall, 10.0));
    EXPECT_FALSE(ConsiderHit(memory, "Untagged", wall, 11.5)) << "same wall 1.5 s later";
    EXPECT_FALSE(ConsiderHit(memory, "Untagged", wall, 12.0)) << "exactly 2 s is still within the window";
    EXPECT_FLOAT_EQ(float(memory.realTime), 10.0f) << "a filtered hit does not extend the window";
    EXPECT_TRUE(ConsiderHit(memory, "PropsVehicle", car, 12.0)) << "another object at that moment counts";
    EXPECT_TRUE(ConsiderHit(memory, "Untagged", wall, 12.5)) << "the wall again after another hit";
    // The window now counts from the hit at 12.5, so 2.1 s have passed and the same wall counts
    // again.
    EXPECT_TRUE(ConsiderHit(memory, "Untagged", wall, 14.6));
    // A reissued (pooled) collider carries a new generation and is another collider.
    EXPECT_TRUE(ConsiderHit(memory, "Untagged", eng::ObjectId{5, 2}, 14.7));
}

TEST(VehicleRulesControls, SteerButtonsRampAndDecay) {
    // 1/64 is exact in binary, so the repeated additions gather no rounding error. A button moves
    // the value by 2 * dt = 1/32 per step, and 16 steps give 0.5.
    const float dt = 1.0f / 64.0f;
    float v = 0;
    for (int i = 0; i < 16; ++i) v = SteerButtonStep(v, false, true, dt); // 0.25 s tap
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    for (int i = 0; i < 16; ++i) v = SteerButtonStep(v, false, false, dt);
    EXPECT_NEAR(v, 0.0f, 1e-5f) << "back to about 0 within the next 0.25 s";
    // The decay takes a fixed step, so it may cross 0 and come back. The rule promises closeness
    // to 0, not an exact rest, hence the bound of one step plus a small tolerance.
    for (int i = 0; i < 50; ++i) {
        v = SteerButtonStep(v, false, false, dt);
        EXPECT_LE(std::abs(v), 2 * dt + 1e-6f) << "hovers within one step of 0";
    }
    v = 0;
    // 200 steps of 1/32 would reach -6.25 without the stop at -1.
    for (int i = 0; i < 200; ++i) v = SteerButtonStep(v, true, false, dt);
    EXPECT_FLOAT_EQ(v, -1.0f) << "held to -1";
    EXPECT_FLOAT_EQ(SteerButtonStep(v, true, true, dt), -1.0f) << "both held at the left stop stay there";
    v = 0.3f;
    EXPECT_FLOAT_EQ(SteerButtonStep(v, true, true, dt), 0.3f) << "both held in the middle cancel";
}

TEST(VehicleRulesControls, WheelAngleAndReturn) {
    EXPECT_FLOAT_EQ(AngleFromUp({0, 1}), 0);
    EXPECT_FLOAT_EQ(AngleFromUp({1, 0}), 90);
    EXPECT_FLOAT_EQ(AngleFromUp({-1, 0}), 90) << "unsigned";
    EXPECT_FLOAT_EQ(AngleFromUp({0, -3}), 180);
    float a = 100;
    // 200 degrees per second over 0.02 s is 4 degrees per step, so 25 steps bring 100 down to 0.
    for (int i = 0; i < 25; ++i) a = ReturnWheel(a, 200, 0.02f);
    EXPECT_FLOAT_EQ(a, 0) << "a released wheel at 100 degrees is back after 0.5 s";
    EXPECT_FLOAT_EQ(ReturnWheel(-3, 200, 0.02f), 0) << "snaps to 0 instead of passing it";
    EXPECT_FLOAT_EQ(ReturnWheel(-30, 200, 0.02f), -26);
}

TEST(VehicleRulesCamera, ViewTableAndCycle) {
    // BACK and SIDE pass on the distance and height given by the caller; the other views replace
    // them with values of their own.
    struct { CameraView view; float distance, height; glm::vec3 offset; float yaw; } cases[] = {
        {CameraView::BACK, 7.5f, 3.2f, {0, 0, 0}, 0},
        {CameraView::TOP, 4, 20, {0, 0, 0}, 0},
        {CameraView::FRONT, 13, 1.4f, {0, 0, 0}, 180},
        {CameraView::SIDE, 7.5f, 3.2f, {0, 0, 0}, 90},
        {CameraView::INTERIOR, 0.01f, 0, {-0.8f, 1.4f, 1.92f}, 0},
    };
    for (auto& c : cases) {
        CameraViewSettings s = ViewSettings(c.view, 7.5f, 3.2f);
        EXPECT_FLOAT_EQ(s.distance, c.distance) << int(c.view);
        EXPECT_FLOAT_EQ(s.height, c.height) << int(c.view);
        EXPECT_EQ(s.offset, c.offset) << int(c.view);
        EXPECT_FLOAT_EQ(CameraTargetYaw(c.view), c.yaw) << int(c.view);
    }
    CameraView v = CameraView::BACK;
    const CameraView order[] = {CameraView::TOP, CameraView::FRONT, CameraView::SIDE, CameraView::INTERIOR,
                                CameraView::BACK};
    // The assignment inside the check advances v, and the last entry closes the cycle at BACK.
    for (CameraView expected : order) EXPECT_EQ(v = NextView(v), expected);
}

TEST(VehicleRulesCamera, FollowPositionsBehindTheTargetInEachView) {
    // A vehicle at (10, 0, 5) heading +X (yaw 90); follow with full damping.
    const glm::vec3 target(10, 0, 5);
    CameraPose cam;
    cam.position = {0, 50, 0};
    // Each call starts from the same high camera pose. Damping 100 over 0.02 s gives a factor of
    // 2, which is held to 1, so the camera is at its goal after one step and the further steps
    // show that it stays there.
    auto settle = [&](float targetYaw, CameraViewSettings s) {
        CameraPose p = cam;
        for (int i = 0; i < 3; ++i) p = FollowStep(p, target, targetYaw, s.offset, s.distance, s.height, 100, 100, 0.02f);
        return p;
    };
    CameraPose back = settle(90, ViewSettings(CameraView::BACK, 10, 5));
    // Yaw 90 faces +X, so 10 behind the target is x = 10 - 10 = 0, with y = 0 + 5 and z unchanged.
    EXPECT_NEAR(back.position.x, 0, 1e-3f);
    EXPECT_NEAR(back.position.y, 5, 1e-3f);
    EXPECT_NEAR(back.position.z, 5, 1e-3f);
    glm::vec3 fwd = back.rotation * glm::vec3(0, 0, 1);
    EXPECT_GT(glm::dot(fwd, glm::normalize(target - back.position)), 0.9999f) << "looks at the vehicle";

    // FRONT: the vehicle turns its camera target by 180, so the camera sits ahead of it.
    CameraPose front = settle(90 + CameraTargetYaw(CameraView::FRONT), ViewSettings(CameraView::FRONT, 10, 5));
    EXPECT_NEAR(front.position.x, 23, 1e-3f);
    EXPECT_NEAR(front.position.y, 1.4f, 1e-3f);
    // SIDE: the target turned by 90 faces -Z, so the camera looks at the vehicle's flank from +Z.
    CameraPose side = settle(90 + CameraTargetYaw(CameraView::SIDE), ViewSettings(CameraView::SIDE, 10, 5));
    EXPECT_NEAR(side.position.x, 10, 1e-3f);
    EXPECT_NEAR(side.position.z, 15, 1e-3f);
    // TOP: high above, close behind.
    CameraPose top = settle(90, ViewSettings(CameraView::TOP, 10, 5));
    EXPECT_NEAR(top.position.x, 6, 1e-3f);
    EXPECT_NEAR(top.position.y, 20, 1e-3f);
    // INTERIOR: the driver's seat, offset in the vehicle's turned frame.
    CameraPose in = settle(90, ViewSettings(CameraView::INTERIOR, 10, 5));
    EXPECT_NEAR(in.position.x, 10 + 1.92f - 0.01f, 1e-3f);
    EXPECT_NEAR(in.position.y, 1.4f, 1e-3f);
    // At yaw 90 the vehicle's right side points to -Z, so the seat's sideways offset of -0.8 adds
    // 0.8 to z.
    EXPECT_NEAR(in.position.z, 5 + 0.8f, 1e-3f);
}

TEST(VehicleRulesCamera, DampingSnapsInsteadOfOvershooting) {
    CameraPose cam;
    cam.position = {0, 0, -10};
    // Damping 100 with a 1/64 s frame gives a factor above 1: the camera lands on the goal.
    CameraPose p = FollowStep(cam, {0, 0, 0}, 0, {}, 10, 5, 100, 100, 1.0f / 64);
    // The raw factor is 100 / 64 = 1.5625, which unclamped would lift the camera to about 7.8
    // instead of 5.
    EXPECT_NEAR(p.position.y, 5, 1e-4f);
    CameraPose again = FollowStep(p, {0, 0, 0}, 0, {}, 10, 5, 100, 100, 1.0f / 64);
    EXPECT_NEAR(again.position.y, 5, 1e-4f) << "stays put instead of swinging past";
    // Yaw snaps to the shortest way round, even across 0/360.
    cam.rotation = glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0));
    CameraPose turned = FollowStep(cam, {0, 0, 0}, 10, {}, 10, 5, 100, 100, 1.0f / 64);
    EXPECT_NEAR(YawOf(turned.rotation), 10, 1e-2f);
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360) << "through 0, not back through 180";
    // Gentle damping moves part of the way.
    CameraPose soft = FollowStep(cam, {0, 0, 0}, 0, {}, 10, 5, 2, 3, 0.1f);
    EXPECT_NEAR(soft.position.y, 1.0f, 1e-4f);
}

TEST(VehicleRulesCamera, FieldOfViewFollowsSpeed) {
    float fov = 60;
    // The angle carries over between the three loops, so they widen it, hold it at the limit and
    // bring it back. Each loop spans 2 s of steps.
    for (int i = 0; i < 100; ++i) fov = FieldOfViewStep(fov, 70, 60, 74, 30, 0.02f);
    EXPECT_FLOAT_EQ(fov, 74);
    for (int i = 0; i < 100; ++i) fov = FieldOfViewStep(fov, 120, 60, 74, 30, 0.02f);
    EXPECT_FLOAT_EQ(fov, 74) << "never wider than maxFov";
    for (int i = 0; i < 100; ++i) fov = FieldOfViewStep(fov, 0, 60, 74, 30, 0.02f);
    EXPECT_FLOAT_EQ(fov, 60);
    EXPECT_FLOAT_EQ(FieldOfViewStep(60, 25, 60, 74, 30, 1.0f), 65) << "factor above 1 snaps";
}

TEST(VehicleRulesCamera, GlideEasesTowardTheGoal) {
    CameraPose cam;
    cam.position = {0, 0, 0};
    // The position moves by the last argument alone: 0.25 * 10 = 2.5 and 0.25 * 5 = 1.25. Scaled
    // by the 3 as well, z would be 7.5.
    CameraPose p = GlideStep(cam, {0, 0, 20}, 0, 10, 5, 3, 0.25f);
    EXPECT_NEAR(p.position.z, 2.5f, 1e-4f) << "a quarter of the way to (0, 5, 10)";
    EXPECT_NEAR(p.position.y, 1.25f, 1e-4f);
}

TEST(VehicleRulesAudio, EnginePitchAndCrashThreshold) {
    EXPECT_FLOAT_EQ(EnginePitch(0, 0.4343f, 1.7f, 1), 0.4343f);
    EXPECT_FLOAT_EQ(EnginePitch(1, 0.4343f, 1.7f, 1), 1.7f);
    // The multiplier applies after the limit on revs, so 1.7 * 1.5 = 2.55 may exceed the maximum
    // pitch.
    EXPECT_FLOAT_EQ(EnginePitch(1, 0.4343f, 1.7f, 1.5f), 2.55f);
    EXPECT_FLOAT_EQ(EnginePitch(2, 0.4343f, 1.7f, 1), 1.7f) << "held to PitchMax";
    // The threshold is strict: an impact of exactly 10 makes no sound.
    EXPECT_FALSE(CrashSoundDue(10.0f, 10, false));
    EXPECT_TRUE(CrashSoundDue(10.5f, 10, false));
    EXPECT_FALSE(CrashSoundDue(20.0f, 10, true)) << "a playing crash is not restarted";
    EXPECT_FLOAT_EQ(EngineLoopPitch(40), 2.65f);
    EXPECT_FLOAT_EQ(EngineLoopVolume(60), 0.7f);
    EXPECT_FLOAT_EQ(EngineLoopVolume(120), 1.3f) << "no upper limit";
}
