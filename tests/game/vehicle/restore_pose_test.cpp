// The poses a restore can return to: recorded every 2 s while the level
// runs, but never while the vehicle touches something it can hit, so a
// granted restore does not put it straight back against the obstacle.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_listener.h"
#include "stage_fixture.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
class RestorePose : public DrivingScene {};
} // namespace

TEST_F(RestorePose, NoPoseIsRecordedWhileTouchingAnObstacle) {
    // The first-hit tip pauses the level; this player has seen it.
    LocalStore::SetData("collision_tip_showed", true);
    sc->currentMissionType = Data::MissionType::STARTER;
    sc->LoadCampaign(3);
    Step(8.0f); // the camera's walk to the slot and back
    VehicleItemBaseCtrl* v = sc->currentVehicle.Get();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(sc->IsInvoking("_StoreVehiclePositionAndDirection"));

    eng::GameObject* kerb = eng::GameObject::Create("Kerb");
    kerb->tag = "IgnoreCollision";
    eng::Collision onKerb;
    onKerb.collider = kerb->AddComponent<eng::BoxCollider>();
    v->OnCollisionEnter(onKerb);
    EXPECT_FALSE(v->IsTouchingObstacle()) << "what never counts as a hit never blocks a record";

    eng::Collision onWall;
    onWall.collider = eng::GameObject::Create("Wall")->AddComponent<eng::BoxCollider>();
    v->OnCollisionEnter(onWall);
    v->OnCollisionEnter(onWall); // a second report of the same contact
    EXPECT_TRUE(v->IsTouchingObstacle());
    EXPECT_EQ(sc->_collisionCount, 1) << "one hit, counted once";
    sc->_storedVehiclePositions.clear();
    sc->_storedVehicleDirections.clear();
    Step(4.5f);
    EXPECT_TRUE(sc->_storedVehiclePositions.empty()) << "poses against the wall are skipped";

    v->OnCollisionExit(onWall);
    EXPECT_FALSE(v->IsTouchingObstacle());
    Step(4.5f);
    EXPECT_EQ(sc->_storedVehiclePositions.size(), 2u) << "recording goes on once clear";
    EXPECT_EQ(sc->_storedVehicleDirections.size(), 2u);
}
