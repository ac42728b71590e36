/*
 * Checks enter and exit callbacks of trigger colliders: who is told, how often, and what happens
 * when objects are switched off or destroyed while they overlap. Zones and markers come from
 * TriggerBox, and listeners either log the events or count them up and down. Enters come from
 * stepping the engine, whereas switching an object or collider off reports the exit before the
 * call returns, so several checks follow directly without a step. The last tests change the scene
 * from inside a callback and check that event delivery and the physics world cope with it.
 */
#include <gtest/gtest.h>

#include <map>

#include "physics_fixture.h"

using namespace eng;
using namespace physicstest;

namespace {
using TriggerTest = PhysicsFixture;

// The position is local to the parent if one is given. No Rigidbody is added, so the box belongs
// to a parent's body or is moved by code alone.
BoxCollider* TriggerBox(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(2.0f), Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return box;
}

TEST_F(TriggerTest, TwoTriggersReportEnterAndExitOnceEach) {
    auto* zone = TriggerBox("Zone", {0, 0, 0});
    auto* marker = TriggerBox("Marker", {-5, 0, 0}, glm::vec3(0.5f));
    auto* zoneLog = zone->gameObject()->AddComponent<EventLog>();
    auto* markerLog = marker->gameObject()->AddComponent<EventLog>();
    // Moved by code through the zone: neither has a rigid body.
    for (int i = 0; i < 160; ++i) {
        // Steps of 0.0625 m take the marker from x = -5 to 5. It overlaps the zone while |x| is
        // below 1 + 0.25, which is about 40 frames, so an enter repeated per frame would be
        // obvious.
        marker->transform()->localPosition.x += 10.0f / 160;
        Engine::Step();
    }
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"TriggerEnter Marker", "TriggerExit Marker"}));
    EXPECT_EQ(markerLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(TriggerTest, ABodyFallingThroughAZoneEntersAndLeavesOnce) {
    // The ball arrives at roughly 7.5 m/s, or 0.15 m per fixed step, and the zone is 1 m deep, so
    // the overlap lasts several steps and is not jumped over.
    auto* zone = TriggerBox("Zone", {0, 0, 0}, {4, 1, 4});
    auto* log = zone->gameObject()->AddComponent<EventLog>();
    auto* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {0, 3, 0};
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* ballLog = ball->AddComponent<EventLog>();
    StepSeconds(2.0f);
    EXPECT_LT(ball->transform()->position().y, -2.0f) << "triggers do not stop bodies";
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
}

// Neither side has a body here, as in the test with two triggers, but the ground is not a trigger,
// and that is why the pair stays silent.
TEST_F(TriggerTest, StaticSceneryInsideAZoneIsNotReported) {
    Ground(0.0f);
    auto* zone = TriggerBox("Zone", {0, 0, 0}, {4, 2, 4}); // half in the ground
    auto* log = zone->gameObject()->AddComponent<EventLog>();
    StepSeconds(0.5f);
    EXPECT_TRUE(log->events.empty()) << "a zone without a body sees bodies and triggers, not walls";
}

// The parking case: a slot counts the vehicle's two markers, trigger children
// of the vehicle's body; the vehicle's own chassis overlaps its markers.
struct SlotCounter : Component, PhysicsListener {
    // Exits count down again, so a missed exit leaves a counter above zero and a duplicate one
    // takes it below.
    int front = 0, back = 0;
    // Records each enter whatever its tag, so parts that are not markers can be checked as well.
    std::vector<std::string> tags;
    void OnTriggerEnter(Collider& other) override {
        tags.push_back(other.gameObject()->tag);
        if (other.gameObject()->CompareTag("ParkingTriggerFront")) ++front;
        if (other.gameObject()->CompareTag("ParkingTriggerBack")) ++back;
    }
    void OnTriggerExit(Collider& other) override {
        if (other.gameObject()->CompareTag("ParkingTriggerFront")) --front;
        if (other.gameObject()->CompareTag("ParkingTriggerBack")) --back;
    }
};

// Handles into one car: the two marker colliders, so that tests can switch them off singly, and
// the log on the car's root. The scene owns the objects.
struct ParkedCar {
    TestCar car;
    BoxCollider* front;
    BoxCollider* back;
    EventLog* carLog;
};

ParkedCar CarWithMarkers(glm::vec3 pos) {
    ParkedCar p{TestCar::Make(pos), nullptr, nullptr, nullptr};
    // At z = 1.8 with half size 0.15 the marker lies wholly inside the chassis box, which ends at
    // z = 2. Only their shared body keeps the two from reporting each other.
    p.front = TriggerBox("FrontMarker", {0, 0.6f, 1.8f}, glm::vec3(0.3f), p.car.root->transform());
    p.front->gameObject()->tag = "ParkingTriggerFront";
    p.back = TriggerBox("BackMarker", {0, 0.6f, -1.8f}, glm::vec3(0.3f), p.car.root->transform());
    p.back->gameObject()->tag = "ParkingTriggerBack";
    // The root carries the Rigidbody but no collider, so this log shows what the body's object
    // hears on behalf of its children.
    p.carLog = p.car.root->AddComponent<EventLog>();
    return p;
}

TEST_F(TriggerTest, ASlotSeesBothMarkersOfACarParkedInIt) {
    Ground();
    // Reaches from z = -2.5 to 2.5 and from y = 0 to 1, enough to take in both markers at z = 1.8
    // and -1.8.
    auto* slot = TriggerBox("Slot", {0, 0.5f, 0}, {3, 1, 5});
    auto* counter = slot->gameObject()->AddComponent<SlotCounter>();
    auto parked = CarWithMarkers({0, 0.3f, 0});
    StepSeconds(1.0f);
    EXPECT_EQ(counter->front, 1);
    EXPECT_EQ(counter->back, 1);
    EXPECT_EQ(std::count(counter->tags.begin(), counter->tags.end(), "Player"), 1) << "the chassis is seen too";
    // One enter per part that meets the slot; a count of exactly three also means that the four
    // wheels add none.
    EXPECT_EQ(parked.carLog->Count("TriggerEnter Slot"), 3) << "the body's object hears about every part: chassis and markers";
    EXPECT_EQ(parked.carLog->Count("TriggerEnter FrontMarker"), 0) << "a body's markers never meet its own chassis";
}

TEST_F(TriggerTest, DeactivatingOrDestroyingAnObjectInsideAZoneReportsItsExit) {
    Ground();
    auto* slot = TriggerBox("Slot", {0, 0.5f, 0}, {3, 1, 5});
    auto* counter = slot->gameObject()->AddComponent<SlotCounter>();
    auto parked = CarWithMarkers({0, 0.3f, 0});
    StepSeconds(0.5f);
    ASSERT_EQ(counter->front, 1);

    parked.front->gameObject()->SetActive(false);
    EXPECT_EQ(counter->front, 0) << "reported at once, during the deactivation";
    // Stepping on checks that the exit already delivered is not sent again, which would take the
    // counter to -1.
    StepSeconds(0.2f);
    EXPECT_EQ(counter->front, 0);
    parked.front->gameObject()->SetActive(true);
    StepSeconds(0.2f);
    EXPECT_EQ(counter->front, 1) << "entering again once active";

    parked.back->SetEnabled(false);
    EXPECT_EQ(counter->back, 0) << "disabling the collider alone counts too";
    parked.back->SetEnabled(true);
    StepSeconds(0.2f);
    ASSERT_EQ(counter->back, 1);

    // Destroying the root takes the marker children with it, so both counters have to fall without
    // either marker being touched directly.
    GameObject::Destroy(parked.car.root);
    EXPECT_EQ(counter->front, 1) << "destruction waits for the end of the frame";
    Engine::Step();
    EXPECT_EQ(counter->front, 0);
    EXPECT_EQ(counter->back, 0);
    StepSeconds(0.5f);
    EXPECT_EQ(counter->front, 0) << "no late duplicate exit";
}

TEST_F(TriggerTest, AZoneDeactivatedAroundABodyTellsTheBodyItLeft) {
    auto* zone = TriggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    auto* ball = GameObject::Create("Ball");
    auto* rb = ball->AddComponent<Rigidbody>();
    // Without gravity the ball stays at the zone's centre, so the exit can only come from the zone
    // being switched off.
    rb->useGravity = false;
    ball->AddComponent<SphereCollider>();
    auto* log = ball->AddComponent<EventLog>();
    StepSeconds(0.1f);
    // The side that goes away is the zone, while the log is on the ball; no step follows, so the
    // exit must arrive during this call.
    zone->gameObject()->SetActive(false);
    EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
}

// A listener that switches off the other side from inside its callback.
struct Disabler : Component, PhysicsListener {
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        // This runs while events are still being delivered, so others already waiting for the same
        // object may have gone stale by the time their turn comes.
        other.gameObject()->SetActive(false);
    }
};

TEST_F(TriggerTest, CallbacksMayChangeTheWorldAndStaleEventsAreDropped) {
    auto* zone = TriggerBox("Zone", {0, 0, 0}, {4, 4, 4});
    auto* disabler = zone->gameObject()->AddComponent<Disabler>();
    auto* a = TriggerBox("A", {0, 0, 0}, glm::vec3(0.5f));
    auto* aLog = a->gameObject()->AddComponent<EventLog>();
    // B spans x = 0.25 to 0.75 and A ends at 0.25, so they share a face while both lie inside the
    // zone. That gives three pairs whose events can get in each other's way.
    auto* b = TriggerBox("B", {0.5f, 0, 0}, glm::vec3(0.5f));
    auto* bLog = b->gameObject()->AddComponent<EventLog>();
    StepSeconds(0.1f);
    EXPECT_EQ(disabler->enters, 2) << "one enter for A and one for B";
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A and B touch each other too; whichever went first, nobody hears an exit
    // for an enter that was never delivered.
    for (EventLog* log : {aLog, bLog}) {
        // Enters minus exits per name. An enter that never gets its exit is allowed; a count below
        // zero is not.
        std::map<std::string, int> open;
        for (const std::string& e : log->events) {
            // rfind with position 0 tests for a prefix, and 13 is the length of "TriggerEnter "
            // including its space, so the rest is the other object's name.
            if (e.rfind("TriggerEnter ", 0) == 0) ++open[e.substr(13)];
            else if (e.rfind("TriggerExit ", 0) == 0) EXPECT_GE(--open[e.substr(12)], 0) << e << " without an enter";
        }
    }
}

// Leaving takes the zone with it: the world empties inside a callback.
struct SelfRemover : Component, PhysicsListener {
    int exits = 0;
    void OnTriggerExit(Collider&) override {
        ++exits;
        // The exit was caused by the marker leaving, so once the zone goes too no active collider
        // is left, and that while the callback is still running.
        gameObject()->SetActive(false);
    }
};

TEST_F(TriggerTest, TheWorldSurvivesEmptyingItselfInsideACallback) {
    auto* zone = TriggerBox("Zone", {0, 0, 0});
    auto* remover = zone->gameObject()->AddComponent<SelfRemover>();
    auto* marker = TriggerBox("Marker", {0, 0, 0}, glm::vec3(0.5f));
    StepSeconds(0.1f);
    // Everything happens inside this one call: the marker leaves, the zone hears the exit and
    // switches itself off, and then the world is released.
    marker->gameObject()->SetActive(false);
    EXPECT_EQ(remover->exits, 1);
    EXPECT_FALSE(Physics::WorldExists()) << "released once the callbacks returned";
    // Brings both back to check that a world can be created again after the release.
    marker->gameObject()->SetActive(true);
    zone->gameObject()->SetActive(true);
    StepSeconds(0.1f);
    EXPECT_TRUE(Physics::WorldExists());
}

} // namespace
