// The parking and collision rules of a driving level, on the shipped stage 1
// (one slot) and stage 5 (two slots) loaded through the level flow: slot
// completion, the camera walk, victory timing, restarts and unloads inside
// the timed steps, collision counting and the restore.
#include <string>
#include <vector>

#include "stage_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_listener.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/ParkingSlotItemCtrl.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {

// Loads shipped stages but calls the slot triggers and the collision event by hand, so the rules
// are tested at exact moments without having to drive the vehicle there.
class ParkingRules : public DrivingScene {
public:
    // The short step lets the new stage come up before it is returned. The pointer is good only
    // until the next load, restart or unload.
    StageItemBaseCtrl* Load(int level) {
        sc->currentMissionType = Data::MissionType::STARTER;
        sc->LoadCampaign(level);
        Step(0.05f);
        return sc->stage.Get();
    }
    // A marker collider like the vehicle's, away from everything.
    eng::BoxCollider* Marker(const char* tag) {
        eng::GameObject* go = eng::GameObject::Create(tag);
        // The slot tells front from back by this tag. As the object stands far off, only the enter
        // and exit calls made by a test can bring it into a slot.
        go->tag = tag;
        go->transform()->localPosition = {500.0f, 50.0f, 500.0f};
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    // The index is not checked; a test that needs a second slot asserts the slot count first.
    ParkingSlotItemCtrl* Slot(StageItemBaseCtrl* stage, int i) { return stage->parkingSlots()[size_t(i)].Get(); }
    int Wins() const { return LocalStore::instance->storeData.wins; }
    VehicleItemBaseCtrl* Vehicle() const { return sc->currentVehicle.Get(); }
    // Raises the event for the driven vehicle directly, past OnCollisionEnter and its two-second
    // rule for the same object, so several calls in a row stand for separate collisions.
    void Collide() { VehicleItemBaseCtrl::onCollisionReported.Raise(*Vehicle()); }
};

} // namespace

TEST_F(ParkingRules, SlotCompletesOnlyWithBothMarkersInsideAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> steps; // marker (0, 1 front; 2 back), enter/exit
        bool parked;
    };
    // The last row shows why front markers have to be counted and not kept as one flag: two enter,
    // one leaves, and the one that remains still completes the slot with the back marker.
    const Case cases[] = {
        {"front only", {{0, true}}, false},
        {"back only", {{2, true}}, false},
        {"front then back", {{0, true}, {2, true}}, true},
        {"back then front (reversing in)", {{2, true}, {0, true}}, true},
        {"front leaves before back comes", {{0, true}, {0, false}, {2, true}}, false},
        {"one of two front markers leaves", {{0, true}, {1, true}, {0, false}, {2, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageItemBaseCtrl* stage = Load(1);
        ASSERT_TRUE(stage);
        ParkingSlotItemCtrl* slot = Slot(stage, 0);
        eng::BoxCollider* markers[3] = {Marker(ParkingSlotItemCtrl::FrontTag), Marker(ParkingSlotItemCtrl::FrontTag),
                                        Marker(ParkingSlotItemCtrl::BackTag)};
        for (auto [m, enter] : c.steps) {
            if (enter) slot->OnTriggerEnter(*markers[m]);
            else slot->OnTriggerExit(*markers[m]);
        }
        EXPECT_EQ(slot->IsFinished(), c.parked);
        // The index names the next slot to park in. Stage 1 has a single slot, so 1 means that
        // none is left.
        EXPECT_EQ(stage->currentTargetSlotIndex(), c.parked ? 1 : 0);
        if (c.parked) {
            auto* m = slot->Markings.Get();
            ASSERT_TRUE(m);
            EXPECT_EQ(m->color.g, 1.0f);
            EXPECT_EQ(m->color.r, 0.0f);
            EXPECT_TRUE(Vehicle()->isFinishedEnded) << "a parked slot holds the vehicle";
        }
        for (auto* m : markers) eng::GameObject::Destroy(m->gameObject());
        // Each row gets a stage of its own, since a completed slot would stay completed for the
        // next one.
        sc->UnloadMission();
        Step(0.05f);
    }
}

// With the 0.05 s from Load, the checks fall at 1.55, 4.55 and 5.55 s, each about half a second
// after a change of the camera, so a small shift in frame timing does not matter.
TEST_F(ParkingRules, CameraWalkHandsOverAfterFiveSeconds) {
    StageItemBaseCtrl* stage = Load(1);
    CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    ASSERT_TRUE(stage && cam && hud);
    EXPECT_FALSE(hud->Container->activeSelf()) << "controls hidden while the camera walks";
    Step(1.5f);
    EXPECT_EQ(cam->target.Get(), Slot(stage, 0)->transform()) << "after 1 s the camera looks at the slot";
    Step(3.0f);
    EXPECT_EQ(cam->target.Get(), Vehicle()->CameraTarget.Get()) << "after 3 s more, back on the vehicle";
    // The camera already has the vehicle as its target here but has not started to follow it.
    EXPECT_FALSE(cam->isInitialized);
    Step(1.0f);
    EXPECT_TRUE(cam->isInitialized) << "and 1 s later it follows";
    EXPECT_TRUE(hud->Container->activeSelf());
}

TEST_F(ParkingRules, VictoryComesOnceOneSecondAfterTheLastSlot) {
    StageItemBaseCtrl* stage = Load(5);
    ASSERT_EQ(stage->parkingSlots().size(), 2u);
    // Past the five seconds of the camera walk, so the first slot is entered in normal play.
    Step(5.5f);
    ParkingSlotItemCtrl* first = Slot(stage, 0);
    ParkingSlotItemCtrl* second = Slot(stage, 1);
    eng::BoxCollider* front = Marker(ParkingSlotItemCtrl::FrontTag);
    eng::BoxCollider* back = Marker(ParkingSlotItemCtrl::BackTag);
    second->OnTriggerEnter(*front);
    second->OnTriggerEnter(*back);
    EXPECT_FALSE(second->IsFinished()) << "only the current target completes";
    // The markers leave again, so the second slot starts its own turn with nothing recorded
    // inside.
    second->OnTriggerExit(*front);
    second->OnTriggerExit(*back);

    first->OnTriggerEnter(*front);
    first->OnTriggerEnter(*back);
    ASSERT_TRUE(first->IsFinished());
    // The checks at 0.9 s and 1.1 s close in on the one-second delay from both sides.
    Step(0.9f);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    Step(0.2f);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "a parked slot disappears 1 s later";
    EXPECT_TRUE(sc->missionStarted) << "one slot of two is no victory";
    Step(5.0f); // the walk to the second slot

    second->OnTriggerEnter(*front);
    second->OnTriggerEnter(*back);
    ASSERT_TRUE(second->IsFinished());
    // A repeated report would move the index to 3 or start a second victory; it stays at 2.
    second->CheckFinishParking(); // a parked slot never reports again
    EXPECT_EQ(stage->currentTargetSlotIndex(), 2);
    // Again checked on both sides of the delay, at 0.95 s and 1.05 s.
    Step(0.95f);
    EXPECT_TRUE(sc->missionStarted);
    EXPECT_EQ(Wins(), 0);
    Step(0.1f);
    EXPECT_FALSE(sc->missionStarted) << "victory 1 s after the last slot";
    // Winning level 5 as the first win gives 5 and not 1, so this field holds the level reached
    // and is no tally.
    EXPECT_EQ(Wins(), 5);
    EXPECT_TRUE(second->gameObject()->activeSelf()) << "the last slot stays, green";
    // Long enough for a second victory to arrive if one had been started.
    Step(3.0f);
    EXPECT_EQ(Wins(), 5);
}

// A stage that is replaced or removed must take its pending steps with it. The four actions cover
// restarting and leaving, each during the victory delay and during the camera walk.
TEST_F(ParkingRules, RestartOrUnloadInsideTheTimedStepsWinsNothing) {
    enum class Action { RestartAfterLastSlot, HomeAfterLastSlot, UnloadDuringWalk, RestartDuringWalk };
    for (Action action : {Action::RestartAfterLastSlot, Action::HomeAfterLastSlot, Action::UnloadDuringWalk,
                          Action::RestartDuringWalk}) {
        SCOPED_TRACE(int(action));
        StageItemBaseCtrl* stage = Load(1);
        const bool afterSlot = action == Action::RestartAfterLastSlot || action == Action::HomeAfterLastSlot;
        if (afterSlot) {
            Step(5.5f);
            eng::BoxCollider* front = Marker(ParkingSlotItemCtrl::FrontTag);
            eng::BoxCollider* back = Marker(ParkingSlotItemCtrl::BackTag);
            Slot(stage, 0)->OnTriggerEnter(*front);
            Slot(stage, 0)->OnTriggerEnter(*back);
            // Halfway through the one-second victory delay, so its timer is still pending when the
            // action comes.
            Step(0.5f);
        } else {
            Step(2.0f); // the camera is on the slot
        }
        switch (action) {
        case Action::RestartAfterLastSlot:
        case Action::RestartDuringWalk: sc->RestartMission(); break;
        case Action::HomeAfterLastSlot: GameOverlayWindowCtrl::instance->OnClickHomeButton(); break;
        case Action::UnloadDuringWalk: sc->UnloadMission(); break;
        }
        // Outlasts whatever the old stage had pending, half a second of victory delay or three
        // seconds of walk, and also the full five-second walk of a restarted stage.
        Step(7.0f);
        EXPECT_EQ(Wins(), 0) << "no level is won by the old stage's timer";
        const bool restarted = action == Action::RestartAfterLastSlot || action == Action::RestartDuringWalk;
        EXPECT_EQ(sc->missionStarted, restarted);
        if (restarted) {
            ASSERT_TRUE(sc->stage);
            EXPECT_EQ(sc->stage->currentTargetSlotIndex(), 0);
            EXPECT_TRUE(CameraSmoothFollow::instance->isInitialized) << "the new stage's own walk ran";
        } else {
            EXPECT_FALSE(sc->stage);
            // The last step of an abandoned walk would have set this, so false shows that the walk
            // was dropped as well.
            EXPECT_FALSE(CameraSmoothFollow::instance->isInitialized);
        }
        sc->UnloadMission();
        Step(0.05f);
    }
}

TEST_F(ParkingRules, CollisionsCountFromLevelThreeAndTheSecondLoses) {
    // Level 1: the first collision ever opens the tip and is not counted;
    // later ones in levels 1 and 2 are never counted.
    Load(1);
    Collide();
    EXPECT_TRUE(LocalStore::GetDataBool("collision_tip_showed", false));
    EXPECT_EQ(sc->GetCollisionCount(), 0);
    Collide();
    Collide();
    EXPECT_EQ(sc->GetCollisionCount(), 0);

    // Level 5 counts collisions, and the tip has already been shown, so the very next one is
    // number one.
    Load(5);
    Collide();
    EXPECT_EQ(sc->GetCollisionCount(), 1);
    EXPECT_EQ(GameOverlayWindowCtrl::instance->CollisionCountText->text, "1/2  ");
    EXPECT_TRUE(sc->missionStarted);
    Collide();
    EXPECT_EQ(sc->GetCollisionCount(), 2);
    EXPECT_FALSE(sc->missionStarted) << "the second counted collision loses";
    ASSERT_TRUE(RestorePositionWindowCtrl::instance);
    EXPECT_TRUE(RestorePositionWindowCtrl::instance->IsActive());
    // The level is already lost, so this third event must leave the count at 2.
    Collide();
    EXPECT_EQ(sc->GetCollisionCount(), 2) << "nothing counts once the level is over";
}

TEST_F(ParkingRules, OnlyTheDrivenVehicleCounts) {
    // With the tip marked as shown, the first collision counts; otherwise it would open the tip
    // and leave the count at 0.
    LocalStore::SetData("collision_tip_showed", true);
    Load(5);
    VehicleItemBaseCtrl* driven = Vehicle();
    // Another vehicle (the menu's, a promo car) hitting something changes nothing.
    eng::GameObject* other = eng::Templates::Instantiate(sc->Vehicles[1], sc->transform());
    ASSERT_TRUE(other);
    // All vehicles share this one event, so the listener has to compare the reported vehicle with
    // the current one.
    VehicleItemBaseCtrl::onCollisionReported.Raise(*other->GetComponent<VehicleItemBaseCtrl>());
    EXPECT_EQ(sc->GetCollisionCount(), 0);
    VehicleItemBaseCtrl::onCollisionReported.Raise(*driven);
    EXPECT_EQ(sc->GetCollisionCount(), 1);
}

TEST_F(ParkingRules, SameObjectCountsOncePerTwoSeconds) {
    LocalStore::SetData("collision_tip_showed", true);
    Load(5);
    Step(5.5f);
    VehicleItemBaseCtrl* v = Vehicle();
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    auto* wallBox = wall->AddComponent<eng::BoxCollider>();
    eng::GameObject* cone = eng::GameObject::Create("Cone");
    auto* coneBox = cone->AddComponent<eng::BoxCollider>();
    // Goes through OnCollisionEnter, where repeated hits on the same object are filtered; Collide
    // would skip that filter.
    auto hit = [&](eng::BoxCollider* c) {
        eng::Collision col;
        col.collider = c;
        col.thisCollider = v->gameObject()->GetComponent<eng::BoxCollider>();
        v->OnCollisionEnter(col);
    };
    hit(wallBox);
    EXPECT_EQ(sc->GetCollisionCount(), 1);
    // Still inside the two seconds, so the second hit on the wall adds nothing.
    Step(1.5f);
    hit(wallBox);
    EXPECT_EQ(sc->GetCollisionCount(), 1) << "the same wall 1.5 s later is the same collision";
    // The cone is hit in the same frame as the ignored wall, so the waiting time belongs to each
    // object and not to the vehicle as a whole.
    hit(coneBox);
    EXPECT_EQ(sc->GetCollisionCount(), 2) << "another object at that moment counts";
}

TEST_F(ParkingRules, RestoreNeedsTwoRecordsAndUsesTheOlder) {
    LocalStore::SetData("collision_tip_showed", true);
    StageItemBaseCtrl* stage = Load(5);
    EXPECT_TRUE(sc->_storedVehiclePositions.empty()) << "a new level starts with no records";

    // Fewer than two records: the level ends as lost.
    Collide();
    Collide();
    ASSERT_FALSE(sc->missionStarted);
    VehicleItemBaseCtrl* before = Vehicle();
    // No time has passed since the load, so there are no records and continuing cannot bring the
    // vehicle back.
    RestorePositionWindowCtrl::instance->OnClickContinueButton();
    Step(0.1f);
    EXPECT_EQ(Vehicle(), before) << "nothing to restore: the vehicle stays";
    EXPECT_FALSE(sc->missionStarted);

    // Two records: a fresh vehicle at the older one, counting from 0 again.
    stage = Load(5);
    // One record every two seconds, so 4.1 s is just enough for the two that a restore needs.
    Step(4.1f); // records at 2 s and 4 s
    ASSERT_EQ(sc->_storedVehiclePositions.size(), 2u);
    // Known values replace the recorded ones. Positions and directions are matched by index with
    // the older first, so the restore must use (3, 0, -10) facing +x and not (6, 0, -4) facing +z.
    sc->_storedVehiclePositions = {glm::vec3(3.0f, 0.0f, -10.0f), glm::vec3(6.0f, 0.0f, -4.0f)};
    sc->_storedVehicleDirections = {glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    Collide();
    Collide();
    ASSERT_FALSE(sc->missionStarted);
    before = Vehicle();
    RestorePositionWindowCtrl::instance->OnClickContinueButton();
    Step(0.1f);
    VehicleItemBaseCtrl* fresh = Vehicle();
    ASSERT_TRUE(fresh);
    // The vehicle is replaced and not moved, so pointers taken before the restore must not be used
    // afterwards.
    EXPECT_NE(fresh, before);
    EXPECT_NEAR(fresh->transform()->position().x, 3.0f, 0.05f);
    EXPECT_NEAR(fresh->transform()->position().z, -10.0f, 0.05f);
    EXPECT_NEAR(fresh->transform()->forward().x, 1.0f, 1e-3f);
    EXPECT_TRUE(sc->missionStarted);
    EXPECT_EQ(sc->GetCollisionCount(), 0);
    EXPECT_EQ(sc->currentMission, 5) << "the level number is unchanged";
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    ASSERT_TRUE(hud && hud->IsActive());
    // Only 0.1 s has passed, far less than the five seconds a camera walk would take.
    EXPECT_TRUE(hud->Container->activeSelf()) << "control comes back at once, without a camera walk";
    EXPECT_TRUE(CameraSmoothFollow::instance->isInitialized);
    // The stage loaded before the collisions is still the one in play; a restore changes the
    // vehicle and keeps the stage and its slot progress.
    EXPECT_EQ(stage->currentTargetSlotIndex(), 0);
}
