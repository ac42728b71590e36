// The parkability validator: every stage is driven headless through the
// level flow by the autopilot, which uses only the HUD's controls, and must
// end in a victory with no collision reported by the driven vehicle. The
// vehicle is the one the stage reads from the stored "vehicle_index".
//
// The normal run drives a sample of the stages with the starter car and a
// smaller sample with every vehicle the player can buy, and checks that each
// vehicle's two parking markers fit a slot together with room to spare.
//
// Environment (CTest label "slow", one entry per block of ten stages and
// per vehicle listed in the CMake cache variable PARKHAVEN_SLOW_VEHICLES,
// default "0"; entries for other vehicles are named stage_parkability_v<n>_*):
//   PARKHAVEN_STAGES="a-b" (or "n")   drive that range of stages;
//   PARKHAVEN_VEHICLE="v", "a-b" or "all"
//                                     with that vehicle index or indexes
//                                     (0 starter car ... 5; default 0);
//   PARKHAVEN_AUTOPILOT_LOG=1         log each plan.
// Each drive of the range prints one row: vehicle, stage, result,
// collisions and seconds of game time.
// e.g. PARKHAVEN_STAGES=1-10 PARKHAVEN_VEHICLE=all
//      game_tests --gtest_filter=StageParkability.RangeFromEnvironment
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "stage_fixture.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/ParkingSlotItemCtrl.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {

constexpr int kVehicleCount = 6; // item ids 901-906, by vehicle index

struct Outcome {
    bool victory = false;
    bool defeated = false;
    float seconds = 0.0f;
    AutopilotCtrl::Stats stats;
    std::string why;
};

class StageParkability : public DrivingScene {
public:
    Outcome Drive(int level, int vehicle, float limitSeconds = 600.0f) {
        Outcome out;
        SelectVehicle(vehicle);
        if (level > 50) {
            sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
            sc->LoadAdvanceCampaign(level - 50);
        } else {
            sc->currentMissionType = Data::MissionType::STARTER;
            sc->LoadCampaign(level);
        }
        StageItemBaseCtrl* stage = sc->stage.Get();
        if (!stage) {
            out.why = "stage did not load";
            return out;
        }
        if (VehicleItemBaseCtrl* v = sc->currentVehicle.Get(); !v || v->itemId != 901 + vehicle) {
            out.why = "the stage did not create vehicle " + std::to_string(vehicle);
            return out;
        }
        auto* pilot = eng::GameObject::Create("Autopilot")->AddComponent<AutopilotCtrl>();
        pilot->verbose = std::getenv("PARKHAVEN_AUTOPILOT_LOG") != nullptr;
        const int frames = int(limitSeconds * 64.0f);
        for (int f = 0; f < frames; ++f) {
            eng::Engine::Step();
            out.seconds += 1.0f / 64.0f;
            if (!sc->missionStarted) break;
            if (pilot->IsStuck()) {
                out.why = "no path";
                break;
            }
        }
        out.stats = pilot->stats();
        stage = sc->stage.Get();
        out.victory = stage && !sc->missionStarted &&
                      stage->currentTargetSlotIndex() >= int(stage->parkingSlots().size());
        RestorePositionWindowCtrl* r = RestorePositionWindowCtrl::instance.Get();
        out.defeated = r && r->IsActive();
        if (!out.victory && out.why.empty())
            out.why = out.defeated ? "defeated" : sc->missionStarted ? "time out" : "level ended";
        if (stage && !out.victory)
            out.why += " at slot " + std::to_string(stage->currentTargetSlotIndex() + 1) + "/" +
                       std::to_string(stage->parkingSlots().size());
        return out;
    }

    Outcome ExpectParks(int level, int vehicle = 0) {
        SCOPED_TRACE("Stage" + std::to_string(level) + " vehicle " + std::to_string(vehicle));
        const Outcome o = Drive(level, vehicle);
        EXPECT_TRUE(o.victory) << "stage " << level << " should be won by vehicle " << vehicle << ": " << o.why
                               << " after " << o.seconds << " s, " << o.stats.plans << " plans, "
                               << o.stats.replans << " re-plans";
        EXPECT_EQ(o.stats.collisionsReported, 0)
            << "stage " << level << " should be parked by vehicle " << vehicle << " without touching anything";
        if (std::getenv("PARKHAVEN_AUTOPILOT_LOG"))
            std::printf("stage %d: %s in %.1f s, %d plans, %d re-plans, %d collisions\n", level,
                        o.victory ? "won" : o.why.c_str(), o.seconds, o.stats.plans, o.stats.replans,
                        o.stats.collisionsReported);
        return o;
    }
};

// "a-b", "n" or (for vehicles) "all"; empty when unset or unreadable.
std::vector<int> ListFromEnv(const char* name, int allCount = 0) {
    const char* r = std::getenv(name);
    std::vector<int> out;
    if (!r) return out;
    int a = 0, b = 0;
    if (allCount > 0 && std::strcmp(r, "all") == 0)
        for (int i = 0; i < allCount; ++i) out.push_back(i);
    else if (std::sscanf(r, "%d-%d", &a, &b) == 2)
        for (int l = a; l <= b; ++l) out.push_back(l);
    else if (std::sscanf(r, "%d", &a) == 1)
        out.push_back(a);
    return out;
}

} // namespace

class StageSample : public StageParkability, public testing::WithParamInterface<int> {};

TEST_P(StageSample, ParksEverySlotWithoutACollision) { ExpectParks(GetParam()); }

// Hand-made stages that each show one skill, and generated ones across the curve.
INSTANTIATE_TEST_SUITE_P(Stages, StageSample, testing::Values(1, 3, 8, 10, 27, 50, 64, 100));

// Every vehicle the player can buy on a few stages: reverse parking, parallel
// parking, the lift to the upper deck and a generated winding road with
// cones. The starter car's sample is above.
class VehicleSample : public StageParkability, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(VehicleSample, ParksEverySlotWithoutACollision) {
    const auto [vehicle, level] = GetParam();
    ExpectParks(level, vehicle);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleSample,
                         testing::Combine(testing::Range(1, kVehicleCount), testing::Values(3, 8, 10, 47)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return "Vehicle" + std::to_string(std::get<0>(i.param)) + "_Stage" +
                                    std::to_string(std::get<1>(i.param));
                         });

// A slot is parked when both markers overlap its trigger at once: for every
// vehicle there must be a band of positions along the slot, wider than the
// autopilot's and a player's aim, where both do. Catches a vehicle too long
// for the slots before any stage is driven.
TEST_F(StageParkability, EveryVehiclesMarkersFitASlotTogether) {
    eng::GameObject* stageGo = eng::Templates::Instantiate("Prefabs/Stage1");
    ASSERT_NE(stageGo, nullptr);
    ParkingSlotItemCtrl* slot = stageGo->GetComponentInChildren<ParkingSlotItemCtrl>(true);
    ASSERT_NE(slot, nullptr);
    auto* slotBox = slot->gameObject()->GetComponent<eng::BoxCollider>();
    ASSERT_NE(slotBox, nullptr);
    const float slotHalfLength = slotBox->size.z * slot->transform()->localScale.z * 0.5f;
    const float slotHalfWidth = slotBox->size.x * slot->transform()->localScale.x * 0.5f;
    ASSERT_GT(slotHalfLength, 1.0f);

    ASSERT_EQ(int(sc->Vehicles.size()), kVehicleCount);
    for (int i = 0; i < kVehicleCount; ++i) {
        SCOPED_TRACE(sc->Vehicles[size_t(i)]);
        eng::GameObject* car = eng::Templates::Instantiate(sc->Vehicles[size_t(i)]);
        ASSERT_NE(car, nullptr);
        float halfSpan = 0.0f; // centre to the inner edge of the farther marker
        for (const char* tag : {ParkingSlotItemCtrl::FrontTag, ParkingSlotItemCtrl::BackTag}) {
            eng::Transform* t = car->transform()->Find(tag);
            ASSERT_NE(t, nullptr) << tag;
            auto* box = t->gameObject()->GetComponent<eng::BoxCollider>();
            ASSERT_NE(box, nullptr) << tag;
            halfSpan = std::max(halfSpan, std::fabs(t->localPosition.z) - box->size.z * 0.5f);
        }
        // Both overlap while the centre is within slotHalfLength - halfSpan of the slot's.
        EXPECT_GE(slotHalfLength - halfSpan, 0.25f) << "room along the slot for both parking markers";
        auto* body = car->GetComponent<eng::BoxCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_LE(body->size.x, 2.0f) << "no wider than the bays are laid for";
        EXPECT_LE(body->size.x, 2.0f * slotHalfWidth);
        eng::GameObject::Destroy(car);
    }
}

TEST_F(StageParkability, RangeFromEnvironment) {
    const std::vector<int> levels = ListFromEnv("PARKHAVEN_STAGES");
    if (levels.empty()) GTEST_SKIP() << "set PARKHAVEN_STAGES=a-b to drive a range of stages";
    std::vector<int> vehicles = ListFromEnv("PARKHAVEN_VEHICLE", kVehicleCount);
    if (vehicles.empty()) vehicles.push_back(0);
    for (int vehicle : vehicles) {
        ASSERT_TRUE(vehicle >= 0 && vehicle < kVehicleCount) << "PARKHAVEN_VEHICLE is 0-" << kVehicleCount - 1;
        for (int level : levels) {
            const Outcome o = ExpectParks(level, vehicle);
            std::printf("vehicle %d  stage %3d  %-24s collisions %d  %6.1f s\n", vehicle, level,
                        o.victory ? "victory" : o.why.c_str(), o.stats.collisionsReported, o.seconds);
            std::fflush(stdout);
            // Each stage starts from a fresh scene.
            TearDown();
            SetUp();
        }
    }
}
