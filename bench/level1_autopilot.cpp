// A whole headless level 1 driven by the autopilot through the real level
// flow and the HUD: frames per wall-clock second and the median cost of one
// frame (engine step: physics, vehicle, input, HUD, camera, autopilot).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <unistd.h>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/AutoplayDriver.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "support/game_scene.h"

namespace {
// Plays the same campaign mission to its end in every iteration and gathers per-frame costs as it
// goes. Each pass builds a new scene, loads the campaign, adds the autopilot and steps the engine
// until the mission stops. The clock is read right around each step, so the custom counters leave
// out scene building, while the benchmark's own time per iteration includes it. Samples from all
// iterations are pooled before the median is taken.
void BM_Level1Autopilot(benchmark::State& state) {
    std::vector<double> frameMs;
    int64_t frames = 0;
    double wallSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        benchscene::GameScene scene;
        SceneController* sc = scene.sc;
        eng::Engine::Step();
        sc->LoadCampaign(1);
        eng::GameObject::Create("Autopilot")->AddComponent<AutopilotCtrl>();
        // Caps a run at 64 * 300 = 19200 frames, so a mission that never finishes still ends the
        // loop.
        for (int f = 0; f < 64 * 300 && sc->missionStarted; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            eng::Engine::Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            frameMs.push_back(ms);
            wallSeconds += ms / 1000.0;
            ++frames;
        }
        StageItemBaseCtrl* stage = sc->stage.Get();
        // The target index must have moved past the last slot: with 3 slots, an index of 3 counts
        // and 2 does not.
        if (stage && stage->currentTargetSlotIndex() >= int(stage->parkingSlots().size())) ++wins;
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["frames_per_s"] = wallSeconds > 0 ? double(frames) / wallSeconds : 0.0;
    // The index needs the sorted order; an even count takes the upper middle, such as element 2 of
    // 4.
    state.counters["median_frame_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["won"] = double(wins) / double(state.iterations());
}
BENCHMARK(BM_Level1Autopilot)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
