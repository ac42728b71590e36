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

namespace {
void BM_Level1Autopilot(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    static Items items;
    static bool loaded = (items.LoadFromFolder(PARKHAVEN_SOURCE_ASSETS), true);
    (void)loaded;
    std::vector<double> frameMs;
    int64_t frames = 0;
    double wallSeconds = 0.0;
    int wins = 0;
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / ("parkhaven_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        // As `parkhaven --headless` runs: the headless backend, the renderer and the UI events.
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
        eng::InstallPresentation();
        eng::Prefs::Open(dir.string());
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        Items::instance = &items;
        auto store = std::make_unique<LocalStore>();
        auto remote = std::make_unique<RemoteConfig>();
        eng::GameObject* go = eng::GameObject::Create("SceneController");
        SceneController* sc = go->AddComponent<SceneController>();
        sc->StageContainer = eng::GameObject::Create("StageContainer", go->transform());
        AutoplayDriver::AddDrivingServices();
        eng::Engine::Step();
        sc->LoadCampaign(1);
        eng::GameObject::Create("Autopilot")->AddComponent<AutopilotCtrl>();
        for (int f = 0; f < 64 * 300 && sc->missionStarted; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            eng::Engine::Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            frameMs.push_back(ms);
            wallSeconds += ms / 1000.0;
            ++frames;
        }
        StageItemBaseCtrl* stage = sc->stage.Get();
        if (stage && stage->currentTargetSlotIndex() >= int(stage->parkingSlots().size())) ++wins;
        eng::Engine::Shutdown();
        store.reset();
        remote.reset();
        eng::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["frames_per_s"] = wallSeconds > 0 ? double(frames) / wallSeconds : 0.0;
    state.counters["median_frame_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["won"] = double(wins) / double(state.iterations());
}
BENCHMARK(BM_Level1Autopilot)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
