// CPU cost of building one frame's draw list headless: a hub screen of about
// 500 UI graphics over 200 lit meshes (layout, geometry, batching, records).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "support/ui_scene.h"

namespace {

struct Scene {
    Scene() {
        eng::Log::SetQuiet(true);
        eng::Engine::Init({});
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1500, 750));
        eng::InstallPresentation();
        benchscene::BuildWorld(200);
        benchscene::BuildHub(80);
        eng::Engine::Step();
    }
    ~Scene() { eng::Engine::Shutdown(); }
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene;
    eng::DrawList list;
    list.keepRecords = state.range(0) != 0;
    int graphics = benchscene::CountGraphics();
    for (auto _ : state) {
        eng::Renderer::Get().Build(list);
        benchmark::DoNotOptimize(list.uiIndices.data());
    }
    state.counters["ui_graphics"] = graphics;
    state.counters["commands"] = double(list.commands.size());
    state.counters["ui_vertices"] = double(list.uiVertices.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(0)->ArgName("records")->Unit(benchmark::kMicrosecond);

// A full headless frame: event system, components, draw list, null device.
void BM_HeadlessFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) eng::Engine::Step();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
