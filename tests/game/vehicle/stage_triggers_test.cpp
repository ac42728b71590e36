// Stage props: the action zone (delayed activation once, carrying the
// vehicle on a platform), the lift's legs and the camera's fade zone, on
// hand-built objects; and a real lift stage driven by the physics.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "stage_fixture.h"
#include "vehicle/ActionableCtrl.h"
#include "vehicle/ActionableTrigger.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/FadeTrigger.h"
#include "vehicle/LiftCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
// Most of these tests call the trigger handlers by hand on a few bare objects, so no physics
// contact is needed and the engine's steps only supply the passing time. The helpers build a
// vehicle and a lift, and a test wires them to a zone and checks flags, parents or positions
// between steps. The last test instead loads a full stage on the driving fixture and lets the
// autopilot and the physics bring about the same ride.
struct StageTriggers : testing::Test {
    void SetUp() override { eng::Engine::Init({}); }
    void TearDown() override { eng::Engine::Shutdown(); }
    static void Step(float seconds) {
        // Rounds to whole frames of 1/64 s: 0.9 s is 57.6 frames and runs 58, 0.05 s runs 3.
        for (int i = 0, n = int(seconds * 64.0f + 0.5f); i < n; ++i) eng::Engine::Step();
    }
    // A bare vehicle object: the zone only asks whether it is one.
    static eng::BoxCollider* Vehicle(eng::Transform* parent) {
        eng::GameObject::BeginConstruction();
        eng::GameObject* go = eng::GameObject::Create("Car", parent);
        go->AddComponent<VehicleItemBaseCtrl>();
        auto* body = go->AddComponent<eng::BoxCollider>();
        eng::GameObject::EndConstruction();
        // The trigger handlers take a collider, so tests hold the body and reach the car through
        // it.
        return body;
    }
    struct Lift {
        LiftCtrl* lift;
        eng::Transform* platform;
    };
    // The first stop is where the platform starts, so a list of three stops makes two legs.
    static Lift MakeLift(std::vector<glm::vec3> stops) {
        eng::GameObject* root = eng::GameObject::Create("Lift");
        eng::GameObject* platform = eng::GameObject::Create("Platform", root->transform());
        auto* lift = root->AddComponent<LiftCtrl>();
        lift->Lift = platform->transform();
        lift->positions = std::move(stops);
        return {lift, platform->transform()};
    }
};
} // namespace

TEST_F(StageTriggers, ZoneActivatesItsPropOnceAfterTheDelay) {
    Lift l = MakeLift({{0, 0, 0}, {0, 3, 0}});
    auto* prop = l.lift->gameObject()->AddComponent<ActionableCtrl>();
    prop->Lift = l.lift;
    auto* zone = eng::GameObject::Create("Zone")->AddComponent<ActionableTrigger>();
    zone->Actionable = prop;
    zone->delay = 1.0f;
    eng::BoxCollider* car = Vehicle(nullptr);
    auto* stranger = eng::GameObject::Create("Ball")->AddComponent<eng::BoxCollider>();
    Step(0.05f);

    // The ball has a collider but no vehicle component, so it must not even start the delay.
    zone->OnTriggerEnter(*stranger);
    EXPECT_FALSE(zone->HasPendingActivation()) << "only a vehicle counts";
    zone->OnTriggerEnter(*car);
    // 58 frames are about 0.91 s, just short of the 1 s delay. The 13 frames of the next step
    // bring it to about 1.11 s, just past it.
    Step(0.9f);
    EXPECT_FALSE(prop->isActivated);
    Step(0.2f);
    EXPECT_TRUE(prop->isActivated);
    EXPECT_TRUE(l.lift->IsMoving());

    zone->OnTriggerExit(*car);
    zone->OnTriggerEnter(*car); // a second entry only re-schedules
    // Long enough for the second entry's delay to run out as well. The lift has then moved for
    // about 1.3 s of its 4.5 s leg, so its index must still be 0.
    Step(1.2f);
    EXPECT_EQ(l.lift->posIndex(), 0) << "the lift is still on its first leg, not restarted";
}

TEST_F(StageTriggers, LiftMakesOneLegPerStopThenStays) {
    Lift l = MakeLift({{0, 0, 0}, {0, 3, 0}, {5, 3, 0}});
    l.lift->MoveLift();
    // Stops just before the first arrival, at about 4.41 s. The index names the last stop reached,
    // so it stays 0 until the leg is complete.
    Step(LiftCtrl::LegSeconds - 0.1f);
    EXPECT_EQ(l.lift->posIndex(), 0);
    Step(0.2f);
    EXPECT_EQ(l.lift->posIndex(), 1) << "the first leg takes 4.5 s";
    // The second leg has already begun here, but it runs along x only, so the height still has to
    // be that of the second stop.
    EXPECT_NEAR(l.platform->localPosition.y, 3.0f, 0.05f);
    Step(LiftCtrl::LegSeconds + 0.1f);
    EXPECT_EQ(l.lift->posIndex(), 2);
    EXPECT_TRUE(l.lift->IsAtLastStop());
    EXPECT_FALSE(l.lift->IsMoving());
    EXPECT_NEAR(l.platform->localPosition.x, 5.0f, 1e-3f);
    l.lift->MoveLift();
    EXPECT_FALSE(l.lift->IsMoving()) << "at the last stop MoveLift does nothing";
}

TEST_F(StageTriggers, AttachingZoneCarriesTheVehicleAndGivesItBack) {
    eng::GameObject* home = eng::GameObject::Create("SceneController");
    Lift l = MakeLift({{0, 0, 0}, {0, 3, 0}});
    eng::GameObject* zoneGo = eng::GameObject::Create("ActionZone", l.platform);
    // The tag is what makes this zone carry the vehicle. No prop is assigned, so the test covers
    // carrying alone and the platform stays put.
    zoneGo->tag = ActionableTrigger::AttachTag;
    auto* zone = zoneGo->AddComponent<ActionableTrigger>();
    // The car starts under a parent of its own, so giving it back can be told apart from merely
    // detaching it.
    eng::BoxCollider* car = Vehicle(home->transform());
    car->transform()->SetPosition({1, 0, 2});
    Step(0.05f);

    zone->OnTriggerEnter(*car);
    EXPECT_EQ(car->transform()->parent(), l.platform) << "the vehicle rides with the platform";
    EXPECT_NEAR(car->transform()->position().x, 1.0f, 1e-4f) << "re-parenting keeps the world pose";
    // A second entry while attached must not make the platform "home".
    zone->OnTriggerEnter(*car);
    zone->OnTriggerExit(*car);
    EXPECT_EQ(car->transform()->parent(), home->transform());
}

TEST_F(StageTriggers, FadeZoneShowsFadedSceneryForTheFrontMarkerOnly) {
    // Only the tree itself is handed to the trigger. One Faded object is its direct child and the
    // other sits a level deeper under Branch, so both are found only by a search of the whole
    // hierarchy.
    eng::GameObject* tree = eng::GameObject::Create("Tree");
    eng::GameObject* faded = eng::GameObject::Create("Faded", tree->transform());
    eng::GameObject* branch = eng::GameObject::Create("Branch", tree->transform());
    eng::GameObject* fadedBranch = eng::GameObject::Create("Faded", branch->transform());
    faded->SetActive(false);
    fadedBranch->SetActive(false);
    auto* fade = eng::GameObject::Create("FadeTrigger")->AddComponent<FadeTrigger>();
    fade->FadeObjectsLODGroups = {tree};
    eng::GameObject* back = eng::GameObject::Create("Back");
    back->tag = "ParkingTriggerBack";
    eng::GameObject* front = eng::GameObject::Create("Front");
    front->tag = "ParkingTriggerFront";
    auto* backBox = back->AddComponent<eng::BoxCollider>();
    auto* frontBox = front->AddComponent<eng::BoxCollider>();

    // The two markers differ only in name and tag, so the tag has to decide: the back marker
    // leaves the scenery as it is.
    fade->OnTriggerEnter(*backBox);
    EXPECT_FALSE(faded->activeSelf());
    fade->OnTriggerEnter(*frontBox);
    EXPECT_TRUE(faded->activeSelf());
    EXPECT_TRUE(fadedBranch->activeSelf()) << "grandchildren named Faded too";
    fade->OnTriggerExit(*frontBox);
    EXPECT_FALSE(faded->activeSelf());
    EXPECT_FALSE(fadedBranch->activeSelf());
}

// The lift stage end to end: the autopilot drives onto the platform, rides
// it to the deck and parks there; the car leaves the platform's hierarchy.
class LiftStage : public DrivingScene {};

TEST_F(LiftStage, CarRidesTheLiftToTheDeckAndParks) {
    sc->LoadCampaign(10);
    auto* pilot = eng::GameObject::Create("Autopilot")->AddComponent<AutopilotCtrl>();
    LiftCtrl* lift = sc->stage->gameObject()->GetComponentInChildren<LiftCtrl>();
    ASSERT_TRUE(lift);
    bool rode = false;
    // The limit is 7680 frames, or 120 s of game time. If the car has not parked by then,
    // missionStarted is still true and the check after the loop fails.
    for (int f = 0; f < 64 * 120 && sc->missionStarted; ++f) {
        eng::Engine::Step();
        if (VehicleItemBaseCtrl* v = sc->currentVehicle.Get())
            rode = rode || v->transform()->parent() == lift->Lift.Get();
    }
    EXPECT_TRUE(rode) << "the car is carried by the platform";
    EXPECT_TRUE(lift->IsAtLastStop());
    EXPECT_FALSE(sc->missionStarted);
    // The store starts empty and only one stage is won, so wins holds the number of the stage
    // reached and not a count of victories.
    EXPECT_EQ(LocalStore::instance->storeData.wins, 10);
    EXPECT_EQ(pilot->stats().collisionsReported, 0);
    EXPECT_EQ(pilot->stats().liftsRidden, 1);
    EXPECT_EQ(sc->currentVehicle->transform()->parent(), sc->transform()) << "back under the scene controller";
    // The height shows that the car stayed on the upper deck after leaving the platform; the
    // tolerance leaves room for how it rests on its wheels.
    EXPECT_NEAR(sc->currentVehicle->transform()->position().y, 3.0f, 0.2f) << "parked on the deck";
}
