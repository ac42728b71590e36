/*
 * Checks the wheel colliders by driving the fixture's four-wheel car: settling, motor and brake
 * torque, steering, slopes, wheel poses and wheels in the air. The usual pattern is to place the
 * car, step until the suspension is at rest, set controls, step again and compare position or
 * speed with a simple estimate. Controls are read by the frames that follow, so Drive comes before
 * the steps it should affect. The last test runs a scripted drive twice and demands exactly equal
 * poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {
using WheelTest = PhysicsFixture;

TEST_F(WheelTest, ACarSettlesOnItsSuspensionWithoutJitter) {
    Ground();
    // The mounts start at 0.75 and a hanging wheel reaches 0.3 + 0.35 below its mount, so the
    // tyres begin 0.1 m clear of the ground and the car has a small drop to absorb.
    TestCar car = TestCar::Make({0, 0.45f, 0});
    StepSeconds(2.0f);
    float load = 0;
    for (auto* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        load += w->sprungForce();
    }
    // At rest the four springs together must carry the weight: 1200 * 9.81 = 11772 N, or about
    // 2943 N per wheel, within 3 %.
    EXPECT_NEAR(load, 1200 * 9.81f, 0.03f * 1200 * 9.81f) << "the wheels carry the car";
    glm::vec3 before = car.root->transform()->position();
    StepSeconds(2.0f);
    EXPECT_LT(glm::length(car.root->transform()->position() - before), 1e-4f) << "no creep, no bounce";
    EXPECT_LT(glm::length(car.body->velocity()), 1e-3f);
    EXPECT_GT(car.root->transform()->position().y, 0.0f) << "the chassis floats on the suspension";
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndBrakeTorqueStopsAndHolds) {
    Ground();
    // From this height the fully hanging wheels would reach 0.05 m below the ground, so the
    // suspension is in contact from the start.
    TestCar car = TestCar::Make({0, 0.3f, 0});
    StepSeconds(1.0f);
    car.Drive(400, 0, 0);
    StepSeconds(3.0f);
    float speed = car.ForwardSpeed();
    // 4 × 400 N·m / 0.35 m on 1200 kg: about 3.8 m/s² for 3 s.
    EXPECT_GT(speed, 8.0f);
    // The ideal figure is 3.8 * 3 = 11.4 m/s; the range leaves room for losses below it and little
    // above.
    EXPECT_LT(speed, 12.5f);
    EXPECT_NEAR(car.root->transform()->position().x, 0.0f, 0.05f) << "straight ahead";
    // Rolling without slip gives v / r in rad/s, turned into turns per minute: 11 m/s / 0.35 m =
    // 31.4 rad/s, about 300 rpm.
    for (auto* w : car.wheels) EXPECT_NEAR(w->rpm(), speed / 0.35f * 60 / (2 * 3.14159f), 5.0f);

    car.Drive(0, 3000, 0);
    StepSeconds(3.0f);
    EXPECT_LT(std::abs(car.ForwardSpeed()), 0.01f) << "stopped";
    // Compares positions over two seconds, because a slow creep could pass a check on speed alone.
    glm::vec3 stopped = car.root->transform()->position();
    StepSeconds(2.0f);
    EXPECT_LT(glm::length(car.root->transform()->position() - stopped), 1e-3f) << "held in place";

    car.Drive(-300, 0, 0);
    StepSeconds(1.0f);
    EXPECT_LT(car.ForwardSpeed(), -1.0f) << "negative torque backs up";
}

TEST_F(WheelTest, BrakeTorqueIsKeptPerWheelUntilChanged) {
    Ground();
    TestCar car = TestCar::Make({0, 0.3f, 0});
    // Set on one wheel directly, since Drive would write the same brake to all four.
    car.wheels[2]->brakeTorque = 800;
    StepSeconds(0.5f);
    EXPECT_EQ(car.wheels[2]->brakeTorque, 800);
    EXPECT_EQ(car.wheels[0]->brakeTorque, 0);
    car.wheels[0]->steerAngle = -12.5f;
    StepSeconds(0.1f);
    EXPECT_EQ(car.wheels[0]->steerAngle, -12.5f) << "readable as set";
}

// Multiplying x by the expected sign folds left and right into one check: for a left turn p.x = -3
// gives 3, which is above 1.
struct TurnCase {
    float steer;
    float expectedSideSign; // sign of the x offset after driving
};

TEST_F(WheelTest, SteeringTurnsLeftForNegativeAnglesAndRightForPositive) {
    const TurnCase cases[] = {{-25.0f, -1.0f}, {25.0f, 1.0f}};
    for (const TurnCase& c : cases) {
        Ground();
        TestCar car = TestCar::Make({0, 0.3f, 0});
        StepSeconds(0.5f);
        car.Drive(250, 0, c.steer);
        StepSeconds(3.0f);
        glm::vec3 p = car.root->transform()->position();
        glm::vec3 fwd = car.root->transform()->forward();
        EXPECT_GT(p.z, 1.0f) << c.steer;
        EXPECT_GT(p.x * c.expectedSideSign, 1.0f) << c.steer << ": moved to that side";
        EXPECT_GT(fwd.x * c.expectedSideSign, 0.3f) << c.steer << ": and faces that way";
        // An up.y of 0.95 allows a lean of about 18 degrees.
        EXPECT_NEAR(car.root->transform()->up().y, 1.0f, 0.05f) << "stays upright at parking speeds";
        // A fresh engine for the next case, without the first ground and car. The Init after the
        // last case also leaves an engine running for TearDown to shut down.
        Engine::Shutdown();
        Engine::Init({});
    }
}

TEST_F(WheelTest, ABrakedCarDoesNotSlideDownASlope) {
    auto* ramp = Ground();
    // The turn is about the box's centre, half a metre below the surface, so the top face still
    // passes within a centimetre of the origin, where the car is placed.
    ramp->transform()->SetLocalEulerAngles({-8, 0, 0}); // rises towards +z
    TestCar car = TestCar::Make({0, 0.5f, 0});
    // Braked before the first step, so the car never gets a moment to roll.
    car.Drive(0, 3000, 0);
    StepSeconds(1.5f);
    glm::vec3 held = car.root->transform()->position();
    StepSeconds(3.0f);
    EXPECT_LT(glm::length(car.root->transform()->position() - held), 2e-3f) << "held on an 8 degree slope";
    car.Drive(0, 0, 0);
    StepSeconds(2.0f);
    // Free rolling would give 9.81 * sin(8°) = 1.37 m/s², about 2.7 m in 2 s, so half a metre is
    // an easy margin.
    EXPECT_LT(car.root->transform()->position().z, held.z - 0.5f) << "rolls back once released";
}

TEST_F(WheelTest, TheWheelPoseFollowsSuspensionSteerAndSpin) {
    Ground();
    TestCar car = TestCar::Make({0, 0.3f, 0});
    StepSeconds(1.5f);
    WheelCollider* fl = car.wheels[0];
    glm::vec3 pos;
    glm::quat rot;
    fl->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.01f) << "the wheel centre sits one radius above the ground";
    glm::vec3 mount = fl->transform()->position();
    EXPECT_NEAR(pos.x, mount.x, 1e-4f);
    EXPECT_NEAR(pos.z, mount.z, 1e-4f);
    WheelHit hit;
    ASSERT_TRUE(fl->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");

    fl->steerAngle = -30;
    // No step since the angle was set: the pose has to use the current steer value. For -30
    // degrees the forward vector's x is sin(-30°) = -0.5.
    fl->GetWorldPose(pos, rot);
    glm::vec3 wheelFwd = rot * glm::vec3(0, 0, 1);
    EXPECT_NEAR(wheelFwd.x, -0.5f, 1e-3f) << "turned left";

    fl->steerAngle = 0;
    car.Drive(300, 0, 0);
    StepSeconds(0.5f);
    fl->GetWorldPose(pos, rot);
    glm::vec3 up = rot * glm::vec3(0, 1, 0);
    // Spin about the axle tips the wheel's up vector into z. The absolute value is needed because
    // the roll may have stopped at any angle.
    EXPECT_GT(std::abs(up.z), 0.01f) << "the wheel has rolled";
}

TEST_F(WheelTest, AWheelInTheAirIsNotGroundedAndHangsAtFullTravel) {
    TestCar car = TestCar::Make({0, 10, 0});
    // With no ground in the scene and no gravity the car stays at its height, so the wheel can
    // only hang at the end of its travel, 0.3 m below the mount.
    car.body->useGravity = false;
    StepSeconds(0.2f);
    glm::vec3 pos;
    glm::quat rot;
    car.wheels[1]->GetWorldPose(pos, rot);
    EXPECT_FALSE(car.wheels[1]->isGrounded());
    EXPECT_NEAR(pos.y, car.wheels[1]->transform()->position().y - 0.3f, 1e-4f);
    car.Drive(50, 0, 0);
    StepSeconds(0.5f);
    EXPECT_GT(car.wheels[1]->rpm(), 10.0f) << "spins up under the motor";
    EXPECT_LT(glm::length(car.body->velocity()), 1e-4f) << "but pushes nothing";
}

// Frames of a scripted drive: accelerate, steer, brake, reverse.
std::vector<float> ScriptedDrive() {
    // Starts and stops its own engine, as the calling test has no fixture, so each run begins from
    // the same state.
    Engine::Init({});
    PhysicsFixture::Ground();
    for (int i = 0; i < 10; ++i) {
        auto* post = GameObject::Create("Post");
        // Two rows of five, x from -6 to 6 and z = 12 or 15; for i = 7 that is x = 0, z = 15. The
        // middle posts stand straight ahead of the car, so that collisions can enter into the
        // comparison.
        post->transform()->localPosition = {float(i % 5) * 3 - 6, 0.5f, 12.0f + float(i / 5) * 3};
        post->AddComponent<BoxCollider>();
    }
    TestCar car = TestCar::Make({0, 0.3f, 0});
    std::vector<float> poses;
    for (int frame = 0; frame < 64 * 8; ++frame) {
        // Taken from the frame number and not summed up; frame / 64 is exact in a float, so the
        // phases change on the same frame in each run.
        float t = frame / 64.0f;
        if (t < 2) car.Drive(500, 0, 0);
        else if (t < 4) car.Drive(300, 0, -20);
        else if (t < 6) car.Drive(0, 2000, 10);
        else car.Drive(-400, 0, 0);
        Engine::Step();
        glm::vec3 p = car.root->transform()->position();
        glm::quat q = car.root->transform()->rotation();
        // Seven floats per frame, position then rotation; the checks on the result rely on this
        // stride and order.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    Engine::Shutdown();
    return poses;
}

TEST(WheelDeterminismTest, TheSameScriptedDriveGivesIdenticalPoses) {
    std::vector<float> first = ScriptedDrive();
    std::vector<float> second = ScriptedDrive();
    ASSERT_EQ(first.size(), second.size());
    // The size stands for "no difference found", since no valid index can equal it.
    size_t firstDifference = first.size();
    // Compares with no tolerance, because even a difference in the last bit means that the runs
    // have parted.
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i]) {
            firstDifference = i;
            break;
        }
    // Dividing by the stride turns an index into a frame: 15 / 7 = 2, with remainder 1 for that
    // frame's y.
    EXPECT_EQ(firstDifference, first.size()) << "poses differ from frame " << firstDifference / 7;
    // The last frame's x and z. Two runs in which the car stood still would also be identical, so
    // this makes sure there was something to compare.
    EXPECT_GT(std::abs(first[first.size() - 7]) + std::abs(first[first.size() - 5]), 1.0f) << "the car did move";
}

} // namespace
