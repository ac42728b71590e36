// The parkability validator: every stage is driven headless through the
// level flow by the autopilot, which uses only the HUD's controls, and must
// end in a victory with no collision reported by the driven vehicle.
//
// The normal run drives a sample of the stages. PARKHAVEN_STAGES="a-b"
// (CTest label "slow", one entry per block of ten) drives that range.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stage_fixture.h"
#include "engine/core/log.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

struct Outcome {
    bool victory = false;
    bool defeated = false;
    float seconds = 0.0f;
    AutopilotCtrl::Stats stats;
    std::string why;
};

class StageParkability : public DrivingScene {
public:
    Outcome Drive(int level, float limitSeconds = 600.0f) {
        Outcome out;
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

    void ExpectParks(int level) {
        SCOPED_TRACE("Stage" + std::to_string(level));
        const Outcome o = Drive(level);
        EXPECT_TRUE(o.victory) << "stage " << level << " should be won: " << o.why << " after " << o.seconds
                               << " s, " << o.stats.plans << " plans, " << o.stats.replans << " re-plans";
        EXPECT_EQ(o.stats.collisionsReported, 0) << "stage " << level << " should be parked without touching anything";
        if (std::getenv("PARKHAVEN_AUTOPILOT_LOG"))
            std::printf("stage %d: %s in %.1f s, %d plans, %d re-plans, %d collisions\n", level,
                        o.victory ? "won" : o.why.c_str(), o.seconds, o.stats.plans, o.stats.replans,
                        o.stats.collisionsReported);
    }
};

std::vector<int> RangeFromEnv() {
    const char* r = std::getenv("PARKHAVEN_STAGES");
    std::vector<int> levels;
    if (!r) return levels;
    int a = 0, b = 0;
    if (std::sscanf(r, "%d-%d", &a, &b) == 2)
        for (int l = a; l <= b; ++l) levels.push_back(l);
    else if (std::sscanf(r, "%d", &a) == 1)
        levels.push_back(a);
    return levels;
}

} // namespace

class StageSample : public StageParkability, public testing::WithParamInterface<int> {};

TEST_P(StageSample, ParksEverySlotWithoutACollision) { ExpectParks(GetParam()); }

// Hand-made stages that each show one skill, and generated ones across the curve.
INSTANTIATE_TEST_SUITE_P(Stages, StageSample, testing::Values(1, 3, 8, 10, 27, 50, 64, 100));

TEST_F(StageParkability, RangeFromEnvironment) {
    const std::vector<int> levels = RangeFromEnv();
    if (levels.empty()) GTEST_SKIP() << "set PARKHAVEN_STAGES=a-b to drive a range of stages";
    for (int level : levels) {
        ExpectParks(level);
        // Each stage starts from a fresh scene.
        TearDown();
        SetUp();
    }
}
