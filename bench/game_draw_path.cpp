// The draw path of the shipped game at 1280 x 720: the village hub and a
// driving level (level 2, control handed to the player), booted as the
// executable boots them.
//   BM_GameDrawList  building the frame's draw list (CPU side), with what
//                    the frame holds: mesh draws, triangles, UI quads and
//                    UI overdraw (covered UI pixels / screen pixels)
//   BM_GameFrameGL   one whole engine frame in a real window (Mesa llvmpipe
//                    under xvfb-run -a); skipped without a display
//   xvfb-run -a build/bench/bench_game_draw_path
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {

enum class Where { Village = 0, Level = 1 };

// Boots the game on a fresh profile up to the hub, or on into level 2 until
// the player has control. False when it did not get there.
bool Boot(Where where, bool window, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Main::ResetProcessState();
    eng::EngineConfig cfg;
    cfg.dataDir = dir.string();
    cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    cfg.headless = !window;
    eng::Engine::Init(cfg);
    if (window) {
        eng::Engine::SetBackend(eng::CreateSdlBackend(1280, 720, "Parkhaven draw path"));
        if (eng::Engine::GetBackend().IsHeadless()) return false;
    } else {
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    }
    eng::InstallPresentation();
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    if (!eng::Prefs::Open(dir.string())) return false;
    BootOptions boot;
    boot.dataDir = dir.string();
    boot.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    GameBoot::ClearMainSceneBuilders();
    if (!GameBoot::RegisterScenes(boot)) return false;
    eng::SceneManager::LoadScene("LoaderScene");
    auto hubUp = [] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); };
    for (int i = 0; i < 2000 && !hubUp(); ++i) eng::Engine::Step(1.0f / 60.0f);
    if (!hubUp()) return false;
    for (int i = 0; i < 60; ++i) eng::Engine::Step(1.0f / 60.0f);
    if (where == Where::Village) return true;
    SceneController* sc = SceneController::instance.Get();
    DefaultButtonCtrl::EnableAllButtons();
    if (!sc || !sc->LoadCampaign(2)) return false;
    auto driving = [sc] {
        GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
        return hud && hud->Container && hud->Container->activeSelf() && sc->currentVehicle &&
               !sc->currentVehicle->isFinishedEnded;
    };
    for (int i = 0; i < 60 * 20 && !driving(); ++i) eng::Engine::Step(1.0f / 60.0f);
    return driving();
}

void Finish(const std::filesystem::path& dir) {
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    Main::ResetProcessState();
    std::filesystem::remove_all(dir);
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("parkhaven_drawpath_" + std::to_string(::getpid()));
}

void BM_GameDrawList(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const auto dir = BenchDir();
    if (!Boot(Where(state.range(0)), false, dir)) {
        Finish(dir);
        state.SkipWithError("the game did not reach the hub or the level");
        return;
    }
    eng::DrawList list;
    list.keepRecords = false;
    for (auto _ : state) {
        eng::Renderer::Get().Build(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // What the frame holds (one more build, with records for the UI areas).
    list.keepRecords = true;
    eng::Renderer::Get().Build(list);
    double meshes = 0, triangles = 0, uiCommands = 0, uiArea = 0;
    for (const eng::DrawCommand& c : list.commands) {
        if (c.kind == eng::DrawKind::Mesh) {
            ++meshes;
            if (c.mesh) triangles += double(c.mesh->indices.size() / 3);
        } else {
            ++uiCommands;
        }
    }
    for (const eng::DrawRecord& r : list.records)
        if (r.kind != "Mesh" && r.kind != "Sprite") uiArea += double(r.screenRect.width) * double(r.screenRect.height);
    state.counters["mesh_draws"] = meshes;
    state.counters["triangles"] = triangles;
    state.counters["ui_draws"] = uiCommands;
    state.counters["ui_quads"] = double(list.uiIndices.size() / 6);
    state.counters["ui_overdraw"] = uiArea / (double(eng::Screen::width()) * double(eng::Screen::height()));
    Finish(dir);
}
BENCHMARK(BM_GameDrawList)->Arg(0)->Arg(1)->ArgName("level")->Unit(benchmark::kMicrosecond);

void BM_GameFrameGL(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const auto dir = BenchDir();
    if (!Boot(Where(state.range(0)), true, dir)) {
        Finish(dir);
        state.SkipWithError("no display (run under xvfb-run -a) or the game did not get there");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Engine::Step(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_fps"] = 1000.0 / std::max(1e-6, ms[ms.size() / 2]);
        state.counters["p5_fps"] = 1000.0 / std::max(1e-6, ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))]);
    }
    Finish(dir);
}
BENCHMARK(BM_GameFrameGL)->Arg(0)->Arg(1)->ArgName("level")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
