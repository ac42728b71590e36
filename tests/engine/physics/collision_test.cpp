/*
 * Checks what listeners are told when solid colliders meet: the other side's tag, names and
 * collider, the speed at which the two approached, and when enter and exit fire. The tests build a
 * small scene with the fixture's helpers, attach an EventLog before stepping, run whole frames and
 * then read what was recorded. Physics settings are global, so a test that turns gravity off puts
 * it back in its last statement. Distances and speeds are chosen so that contact falls well inside
 * the stepped time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {
using CollisionTest = PhysicsFixture;

TEST_F(CollisionTest, AFallingBallReportsTheGroundsTagNamesAndImpactSpeed) {
    auto* stage = GameObject::Create("Stage");
    auto* floor = Ground();
    floor->gameObject()->name = "Floor";
    // Stage is never moved, so the floor stays where Ground put it; the parent exists only to give
    // parentName something to report.
    floor->transform()->SetParent(stage->transform(), true);
    auto* floorLog = floor->gameObject()->AddComponent<EventLog>();

    const float height = 5.0f; // drop of the ball's bottom
    auto* ball = GameObject::Create("Ball");
    ball->tag = "PropsVehicle";
    ball->transform()->localPosition = {0, height + 0.25f, 0};
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* log = ball->AddComponent<EventLog>();
    // A fall of 5 m takes about sqrt(2 * 5 / 9.81) = 1.01 s, which leaves nearly a second of
    // resting contact in which a repeated enter would show up.
    StepSeconds(2.0f);

    ASSERT_EQ(log->collisions.size(), 1u) << "one enter while the ball stays on the floor";
    const Collision& c = log->collisions[0];
    EXPECT_EQ(c.tag(), "Ground");
    EXPECT_EQ(c.name(), "Floor");
    EXPECT_EQ(c.parentName(), "Stage");
    EXPECT_EQ(c.collider, floor);
    EXPECT_EQ(c.rigidbody, nullptr) << "the floor is static";
    EXPECT_EQ(c.thisCollider, ball->GetComponent<Collider>());
    // Free fall gives v = sqrt(2gh), here sqrt(98.1) = 9.9 m/s. The 5 % tolerance is about 0.5
    // m/s, while a single 0.02 s step already changes the speed by 0.2 m/s.
    const float impact = std::sqrt(2 * 9.81f * height);
    EXPECT_NEAR(c.relativeSpeed(), impact, 0.05f * impact) << "speed before the solver stopped the ball";
    EXPECT_LT(c.relativeVelocity.y, 0) << "our velocity minus the floor's: downwards";
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "normal from the floor towards the ball";

    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].tag(), "PropsVehicle");
    EXPECT_NEAR(floorLog->collisions[0].relativeSpeed(), c.relativeSpeed(), 1e-4f);
    EXPECT_GT(floorLog->collisions[0].relativeVelocity.y, 0) << "mirrored for the other side";
}

TEST_F(CollisionTest, ImpactSpeedAgainstAWallAtCrashThresholdSpeeds) {
    Physics::SetGravity({0, 0, 0});
    for (float speed : {10.0f, 10.5f, 3.0f}) {
        auto* wall = GameObject::Create("Wall");
        wall->transform()->localPosition = {0, 0, 5};
        // The wall's near face is at z = 4.5 and the car's nose at z = 2, so the gap is 2.5 m.
        // Even at 3 m/s contact comes after 0.83 s, inside the one second stepped below.
        wall->AddComponent<BoxCollider>()->size = {10, 10, 1};
        auto car = DynamicBox("Car", {0, 0, 0}, {1.8f, 1.2f, 4.0f}, 1200.0f);
        auto* log = car->gameObject()->AddComponent<EventLog>();
        car->SetVelocity({0, 0, speed});
        StepSeconds(1.0f);
        ASSERT_EQ(log->collisions.size(), 1u) << speed;
        EXPECT_NEAR(log->collisions[0].relativeSpeed(), speed, 0.02f * speed);
        GameObject::Destroy(wall);
        GameObject::Destroy(car->gameObject());
        // Destroy only takes effect at the end of a frame; without this step the next wall and car
        // would be created inside the old ones.
        Engine::Step();
    }
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(CollisionTest, SeparatingReportsExitAndTouchingAgainReportsEnter) {
    Ground();
    auto* box = DynamicBox("Box", {0, 0.5f, 0});
    auto* log = box->gameObject()->AddComponent<EventLog>();
    StepSeconds(0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"CollisionEnter Ground"}));
    // The box's bottom is now 2.5 m up and needs about 0.7 s to land, so the next 0.1 s can show
    // only the exit, and the 2 s after that the second enter.
    box->transform()->SetPosition({0, 3, 0});
    StepSeconds(0.1f);
    EXPECT_EQ(log->Count("CollisionExit Ground"), 1);
    StepSeconds(2.0f);
    EXPECT_EQ(log->Count("CollisionEnter Ground"), 2);
    EXPECT_EQ(log->Count("CollisionExit Ground"), 1);
}

TEST_F(CollisionTest, EachColliderOfABodyIsReportedWithItsOwnTag) {
    Physics::SetGravity({0, 0, 0});
    auto* target = GameObject::Create("Target");
    target->transform()->localPosition = {0, 0, 5};
    target->AddComponent<Rigidbody>()->mass = 1000;
    // Bumper is created before Door, so a report that simply took the body's first collider would
    // carry the wrong tag.
    auto* bumper = GameObject::Create("Bumper", target->transform());
    bumper->tag = "IgnoreCollision";
    bumper->transform()->localPosition = {-2, 0, 0};
    bumper->AddComponent<BoxCollider>();
    auto* door = GameObject::Create("Door", target->transform());
    door->tag = "PropsVehicle";
    door->transform()->localPosition = {2, 0, 0};
    door->AddComponent<BoxCollider>();

    auto* ball = GameObject::Create("Ball");
    // Lined up with Door at x = 2. The surfaces are 4.5 - 0.3 = 4.2 m apart, so at 4 m/s they meet
    // after 1.05 s of the 1.5 s stepped.
    ball->transform()->localPosition = {2, 0, 0};
    ball->AddComponent<Rigidbody>()->SetVelocity({0, 0, 4});
    ball->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* log = ball->AddComponent<EventLog>();
    // Target itself has no collider; its log hears only what is passed on from the colliders of
    // its children.
    auto* targetLog = target->AddComponent<EventLog>();
    StepSeconds(1.5f);
    ASSERT_FALSE(log->collisions.empty());
    EXPECT_EQ(log->collisions[0].tag(), "PropsVehicle") << "the part that was hit, not the body's first part";
    EXPECT_EQ(log->collisions[0].name(), "Door");
    EXPECT_EQ(log->collisions[0].parentName(), "Target");
    EXPECT_EQ(log->collisions[0].rigidbody, target->GetComponent<Rigidbody>());
    EXPECT_EQ(targetLog->Count("CollisionEnter Ball"), 1) << "the body's object hears about its part";
    Physics::SetGravity({0, -9.81f, 0});
}

} // namespace
