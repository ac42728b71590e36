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

#include "support/game_boot.h"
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

using benchboot::Boot;
using benchboot::Finish;
using benchboot::Where;
std::filesystem::path BenchDir() { return benchboot::BenchDir("drawpath"); }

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
    benchboot::TimeFrames(state);
    Finish(dir);
}
BENCHMARK(BM_GameFrameGL)->Arg(0)->Arg(1)->ArgName("level")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
