// The vehicle component on a hand-built object: its engine step on the wheel
// colliders, the gear routine, the held-still rule, camera views and the
// collision rule. No ground, so the wheels never touch anything and the
// values the component writes stay as written.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderers.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
// A car with four bare wheel colliders and no rigid body. Wheels 0 and 1 are the front pair, which
// steers, and 2 and 3 are the rear pair. The tests tell them apart by index alone.
struct VehicleFixture : testing::Test {
    VehicleItemBaseCtrl* v = nullptr;
    std::vector<eng::WheelCollider*> wheels;
    eng::MeshRenderer *brake = nullptr, *reverse = nullptr, *tail = nullptr;
    eng::GameObject *body = nullptr, *cameraTarget = nullptr;

    void SetUp() override {
        eng::Engine::Init({});
        // The component is added and filled in before EndConstruction, so it starts with its
        // wheels, lights and gear list already in place.
        eng::GameObject::BeginConstruction();
        auto* root = eng::GameObject::Create("Car");
        for (int i = 0; i < 4; ++i) {
            auto* w = eng::GameObject::Create("W" + std::to_string(i), root->transform());
            wheels.push_back(w->AddComponent<eng::WheelCollider>());
        }
        body = eng::GameObject::Create("Body", root->transform());
        cameraTarget = eng::GameObject::Create("CameraTarget", root->transform());
        brake = eng::GameObject::Create("BrakeLights", body->transform())->AddComponent<eng::MeshRenderer>();
        reverse = eng::GameObject::Create("ReverseLights", body->transform())->AddComponent<eng::MeshRenderer>();
        tail = eng::GameObject::Create("TailLights", body->transform())->AddComponent<eng::MeshRenderer>();
        v = root->AddComponent<VehicleItemBaseCtrl>();
        // The two lists run in parallel: entry i of the transforms belongs to entry i of the
        // colliders. Both must be filled in the same order.
        for (auto* w : wheels) {
            v->Wheel_Colliders.push_back(w);
            v->Wheel_Transforms.push_back(w->transform());
        }
        v->Body = body;
        v->CameraTarget = cameraTarget->transform();
        v->brakeLights = {brake};
        v->reverseLights = {reverse};
        v->lightMaterial = tail;
        // One power factor for each of ten gears, starting with gear 0 and falling as the gears go
        // up.
        v->gearsPower = {1.0f, 0.8f, 0.6f, 0.5f, 0.4f, 0.35f, 0.3f, 0.25f, 0.2f, 0.15f};
        eng::GameObject::EndConstruction();
    }
    void TearDown() override {
        // The event is static and outlives the car. A subscriber left on it would keep a reference
        // to a counter inside a test that has already ended.
        VehicleItemBaseCtrl::onCollisionReported.Clear();
        eng::Engine::Shutdown();
    }
    // One frame with the given inputs; speed and direction are held as set
    // (there is no rigid body to read them from).
    void Drive(float motor, float steer, bool hand, float mph, bool backward = false) {
        // The inputs go in first, then speed and direction are overwritten, and only then does the
        // step use them all. They are set again on every call so that each frame starts from the
        // values the test means.
        v->Move(motor, steer, hand);
        v->currentSpeed = mph;
        v->reversing = backward;
        eng::Engine::Step();
    }
    float Brake(int i) const { return wheels[size_t(i)]->brakeTorque; }
};
} // namespace

TEST_F(VehicleFixture, EngineStepWritesTheBrakeTableToTheWheels) {
    // Full backward input while rolling forward is braking, not driving. The front wheels take the
    // full 1400 and the rear wheels half of it.
    Drive(-1.0f, 0, false, 10);
    EXPECT_FLOAT_EQ(Brake(0), 1400);
    EXPECT_FLOAT_EQ(Brake(1), 1400);
    EXPECT_FLOAT_EQ(Brake(2), 700);
    EXPECT_FLOAT_EQ(Brake(3), 700);
    EXPECT_FLOAT_EQ(brake->material->intensity, 1.0f) << "brake lights on while braking";
    EXPECT_FLOAT_EQ(tail->material->GetFloat("_Intensity"), 0.1f);
    EXPECT_FLOAT_EQ(reverse->material->intensity, 0.0f);

    // An input of 0.07 is too small to count as driving, so the car slows gently: 1400 / 5 = 280
    // on all four wheels. The brake lights stay off because this is not the player braking.
    Drive(0.07f, 0, false, 10);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Brake(i), 280) << "neutral band: a fifth of the brake power";
    EXPECT_FLOAT_EQ(brake->material->intensity, 0.0f);

    // The same input as in the first step, but the car is now rolling backward. It becomes drive
    // in reverse, so the brakes are released and the motor torque is negative.
    Drive(-1.0f, 0, false, 10, true);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Brake(i), 0) << "rolling backward, backward input drives";
    EXPECT_FLOAT_EQ(reverse->material->intensity, 1.0f) << "reversing lights";
    EXPECT_FLOAT_EQ(brake->material->intensity, 0.0f);
    EXPECT_LT(wheels[2]->motorTorque, 0.0f);
}

TEST_F(VehicleFixture, HandBrakeKeepsTheFrontWheelsBrakeTorque) {
    // Half input gives half of each share: 700 at the front and 350 at the rear. This leaves a
    // front value that is neither 0 nor full, so it can be recognised after the next step.
    Drive(-0.5f, 0, false, 10); // front 700, rear 350
    ASSERT_FLOAT_EQ(Brake(0), 700);
    // Forward input alone would not leave 700 on the front wheels. With the hand brake on, the
    // step writes only the rear brakes, at the full 1400, and does not touch the front ones.
    Drive(1.0f, 0, true, 10);
    EXPECT_FLOAT_EQ(Brake(0), 700) << "front keeps the previous step's torque";
    EXPECT_FLOAT_EQ(Brake(1), 700);
    EXPECT_FLOAT_EQ(Brake(2), 1400);
    EXPECT_FLOAT_EQ(Brake(3), 1400);
    EXPECT_GT(wheels[0]->motorTorque, 0.0f) << "the motor still pulls";
    // Whatever else changed a front wheel's brake is kept as well.
    wheels[0]->brakeTorque = 55;
    Drive(1.0f, 0, true, 10);
    EXPECT_FLOAT_EQ(Brake(0), 55);
}

// At 40 mph the wheels turn a quarter of the full 43 degrees, which is 10.75. At 5 mph the full
// lock is available, and left is the negative side.
TEST_F(VehicleFixture, SteeringIsLimitedBySpeed) {
    Drive(0, 1, false, 40);
    EXPECT_NEAR(wheels[0]->steerAngle, 10.75f, 1e-4f);
    EXPECT_NEAR(wheels[1]->steerAngle, 10.75f, 1e-4f);
    EXPECT_FLOAT_EQ(wheels[2]->steerAngle, 0);
    Drive(0, -1, false, 5);
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle, -43);
}

TEST_F(VehicleFixture, CanControllOffLeavesTheWheelsAlone) {
    v->canControll = false;
    // An arbitrary mark. If the step wrote any brake torque to this wheel, even 0, the 9 would be
    // lost.
    wheels[0]->brakeTorque = 9;
    Drive(1, 1, false, 5);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0);
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle, 0);
    EXPECT_FLOAT_EQ(Brake(0), 9);
}

TEST_F(VehicleFixture, HeldAfterParkingIgnoresInputs) {
    // Puts the vehicle into its held state. From here Move replaces whatever it is given with no
    // throttle, no steering and the hand brake on.
    v->OnFinishedParking();
    v->Move(1, 1, false);
    EXPECT_FLOAT_EQ(v->throttleInput, 0);
    EXPECT_FLOAT_EQ(v->steerInput, 0);
    EXPECT_TRUE(v->handBrake);
    Drive(1, 1, false, 5);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0);
    EXPECT_FLOAT_EQ(Brake(2), 1400) << "the hand brake holds it";
    // Clearing this flag ends the hold, and the next Move takes its inputs again.
    v->isFinishedEnded = false;
    v->Move(1, 0.5f, false);
    EXPECT_FLOAT_EQ(v->throttleInput, 1);
}

// Each gear covers 30 mph, so reaching 95 from gear 0 takes three shifts. The routine must not
// jump straight to gear 3, and it must stop there although the throttle stays down.
TEST_F(VehicleFixture, GearRoutineShiftsOneGearAtATime) {
    // 95 mph lies in gear 3's band (90..120); each up-shift takes 0.3 s.
    std::vector<std::pair<int, float>> changes; // gear, time
    int last = v->currentGear;
    float t = 0;
    // Three pauses of 0.3 s fit easily into these 2 s, and the time left over would reveal a
    // fourth shift.
    for (int i = 0; i < 128; ++i) { // 2 s
        Drive(1, 0, false, 95);
        t += 1.0f / 64;
        if (v->currentGear != last) {
            EXPECT_EQ(v->currentGear, last + 1) << "one gear at a time";
            changes.push_back({v->currentGear, t});
            last = v->currentGear;
        }
    }
    ASSERT_EQ(changes.size(), 3u) << "stops in the gear whose band holds the speed";
    EXPECT_EQ(v->currentGear, 3);
    // The first change has nothing before it to compare with, so the loop starts at 1. In whole
    // frames the gap is at least 20, or 0.3125 s, since 0.3 s falls between 19 and 20 frames.
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_GE(changes[i].second - changes[i - 1].second, 0.3f - 1e-4f) << "up-shifts pause for GearShiftDelay";

    // Slowing to 10 mph steps down one gear per pass.
    last = v->currentGear;
    int frames = 0;
    // The frame limit ends the loop if the gear never comes down, so a broken routine fails the
    // check below instead of hanging the test.
    while (v->currentGear > 0 && frames < 64) {
        Drive(0, 0, false, 10);
        ++frames;
        EXPECT_GE(v->currentGear, last - 1) << "at most one down-shift per frame";
        last = v->currentGear;
    }
    EXPECT_EQ(v->currentGear, 0);

    // Rolling backward puts it back in gear 0 at the routine's next pass
    // (after a shift already under way has finished).
    for (int i = 0; i < 40; ++i) Drive(1, 0, false, 70);
    // 70 mph lies in gear 2's band. The 40 frames before this are about 0.6 s, time for at least
    // one shift, so there is a gear to fall back from.
    ASSERT_GT(v->currentGear, 0);
    // 24 frames are 0.375 s. That is longer than a shift of 0.3 s, so one already running can
    // finish before the routine looks at the direction.
    for (int i = 0; i < 24; ++i) Drive(-1, 0, false, 70, true);
    EXPECT_EQ(v->currentGear, 0);
    Drive(-1, 0, false, 70, true);
    EXPECT_EQ(v->currentGear, 0) << "and stays there while rolling backward";
}

TEST_F(VehicleFixture, ShortGearListRepeatsItsLastEntry) {
    v->gearsPower = {1.0f, 0.5f};
    // Gear 7 lies beyond the two entries, so the last one, 0.5, is used. With the list empty there
    // is no last entry either, and the result is 0.
    v->currentGear = 7;
    EXPECT_FLOAT_EQ(v->CurrentGearPower(), 0.5f);
    v->gearsPower.clear();
    EXPECT_FLOAT_EQ(v->CurrentGearPower(), 0.0f) << "no list, no torque (instead of reading past it)";
    Drive(1, 0, false, 5);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0);
}

TEST_F(VehicleFixture, RevsFollowTheGearBand) {
    // Gear 0 ends at 30 mph, so 15 is the middle of its band and the factor is 0.5. About 3 s of
    // steady driving let the values settle before they are compared.
    for (int i = 0; i < 200; ++i) Drive(1, 0, false, 15); // half of gear 0's band
    EXPECT_EQ(v->currentGear, 0);
    EXPECT_NEAR(v->GearFactor, 0.5f, 1e-3f);
    EXPECT_NEAR(v->Revs, 0.5f, 1e-3f);
}

TEST_F(VehicleFixture, CameraAngleTurnsTargetAndHidesBodyInside) {
    using A = VehicleItemBaseCtrl::CameraAngleType;
    // The back view stands last, straight after the interior, so its row also proves that a hidden
    // body is shown again.
    struct { A view; float yaw; bool bodyShown; } cases[] = {
        {A::FRONT, 180, true}, {A::SIDE, 90, true}, {A::TOP, 0, true}, {A::INTERIOR, 0, false}, {A::BACK, 0, true}};
    for (auto& c : cases) {
        v->SetCameraAngle(c.view);
        EXPECT_NEAR(cameraTarget->transform()->localEulerAngles().y, c.yaw, 1e-3f) << int(c.view);
        EXPECT_EQ(body->activeSelf(), c.bodyShown) << int(c.view);
    }
}

// A report depends on what was hit, whether it is the same object as last time, how long ago that
// was, and whether the car is held. The steps below run on one clock, so moving one of them
// changes what the later ones test.
TEST_F(VehicleFixture, CollisionRuleFiltersAndReports) {
    int reports = 0;
    VehicleItemBaseCtrl::onCollisionReported.Subscribe([&](VehicleItemBaseCtrl&) { ++reports; });
    auto make = [](const char* name, const char* tag) {
        auto* go = eng::GameObject::Create(name);
        go->tag = tag;
        return go->AddComponent<eng::BoxCollider>();
    };
    eng::BoxCollider* ground = make("Road", "Ground");
    eng::BoxCollider* cone = make("Cone", "IgnoreCollision");
    eng::BoxCollider* wall = make("Wall", "Untagged");
    eng::BoxCollider* car = make("Parked", "PropsVehicle");
    // Calls the handler directly with a collision that has only its collider filled in, because
    // nothing in this scene really touches.
    auto hit = [&](eng::Collider* c) {
        eng::Collision col;
        col.collider = c;
        v->OnCollisionEnter(col);
    };
    auto wait = [](float seconds) {
        // Adding 0.5 rounds to the nearest frame: 1.5 s is 96 frames, and 0.1 s is 6.4, which
        // becomes 6.
        for (int i = 0; i < int(seconds * 64 + 0.5f); ++i) eng::Engine::Step();
    };
    hit(ground);
    hit(cone);
    EXPECT_EQ(reports, 0) << "ground and ignored objects never count";
    hit(wall);
    EXPECT_EQ(reports, 1);
    wait(1.5f);
    hit(wall);
    EXPECT_EQ(reports, 1) << "the same wall 1.5 s later is not reported";
    hit(car);
    EXPECT_EQ(reports, 2) << "another object at that moment is";
    wait(0.25f);
    // Only half a second or less has been spent since the car was hit, but the last object is now
    // the car, so the wall counts as a new one again.
    hit(wall);
    EXPECT_EQ(reports, 3) << "the wall again after another hit";
    wait(2.25f);
    hit(wall);
    EXPECT_EQ(reports, 4) << "the same wall after more than 2 s";

    v->OnFinishedParking();
    // More than 2 s are let pass first, so the repeat rule would allow a report. The silence can
    // only come from the hold.
    wait(2.5f);
    hit(wall);
    EXPECT_EQ(reports, 4) << "a vehicle held after parking reports nothing";
    v->isFinishedEnded = false;
    // The hold is over, yet this hit follows the previous one with no time between them. It is
    // dropped as a repeat, which shows that hits on a held car are still remembered.
    hit(wall);
    EXPECT_EQ(reports, 4) << "that held hit still started the 2 s window";

    // A destroyed collider's handle reads as absent; the next one is new.
    eng::GameObject::Destroy(wall->gameObject());
    // Gives the destruction a few frames to take effect. It is far less than 2 s, so the report
    // below comes from the new object and not from the time that has passed.
    wait(0.1f);
    hit(make("Wall2", "Untagged"));
    EXPECT_EQ(reports, 5);
}
