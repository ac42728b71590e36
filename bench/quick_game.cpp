// A whole headless quick game against the simulated opponent, the player's
// side played by the battle autopilot through the HUD: frames per
// wall-clock second, the median frame cost, and the median cost of the
// frames near the game's peak unit count (goal: at most 4 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/play/BattleAutopilot.h"
#include "battle/play/CameraController.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "multiplayer/MultiplayerController.h"
#include "support/game_scene.h"

namespace {
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_QuickGame(benchmark::State& state) {
    std::vector<double> frameMs;
    std::vector<int> units;
    double wallSeconds = 0.0;
    int decided = 0;
    for (auto _ : state) {
        benchscene::GameScene scene;
        SceneController* sc = scene.sc;
        if (!CameraController::instance) eng::GameObject::Create("CameraController")->AddComponent<CameraController>();
        MultiplayerController* mc = eng::GameObject::Create("MultiplayerController")->AddComponent<MultiplayerController>();
        sc->Init();
        eng::Engine::Step();
        sc->battleSeed = 7;
        mc->InitNPCMultiplayer();
        mc->CreateQuickGame(Data::MultiplayerMode::NPC, false);
        // The simulated player's start pause, then the loading window.
        for (int f = 0; f < 64 * 10 && !sc->battleStarted; ++f) eng::Engine::Step();
        eng::GameObject::Create("Autopilot")->AddComponent<BattleAutopilot>()->seed = 7;
        for (int f = 0; f < 64 * 60 * 20 && sc->battleStarted && !sc->warEnded; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            eng::Engine::Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            frameMs.push_back(ms);
            units.push_back(sc->laneIndex.LiveTotal(false) + sc->laneIndex.LiveTotal(true));
            wallSeconds += ms / 1000.0;
        }
        decided += sc->warEnded ? 1 : 0;
    }
    const int peak = units.empty() ? 0 : *std::max_element(units.begin(), units.end());
    std::vector<double> nearPeak;
    for (size_t i = 0; i < frameMs.size(); ++i)
        if (units[i] * 10 >= peak * 9) nearPeak.push_back(frameMs[i]);
    state.counters["frames"] = double(frameMs.size()) / double(state.iterations());
    state.counters["frames_per_s"] = wallSeconds > 0 ? double(frameMs.size()) / wallSeconds : 0.0;
    state.counters["median_frame_ms"] = Median(frameMs);
    state.counters["peak_units"] = peak;
    state.counters["median_ms_at_peak"] = Median(nearPeak);
    state.counters["decided"] = double(decided) / double(state.iterations());
}
BENCHMARK(BM_QuickGame)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
