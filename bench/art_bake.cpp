// Baking one soldier headless (the art generator's rifleman): painted parts on
// an armature photographed on the software device at 100 px a unit, 6
// animations x 10 frames, cropped, sheeted and packed into one atlas (not
// written).
#include <benchmark/benchmark.h>

#include "battle/units/SpriteSheetBaking.h"
#include "engine/core/engine.h"
#include "engine/render/presentation.h"
#include "tools/art/infantry.h"

namespace {

void BM_BakeOneSoldier(benchmark::State& state) {
    eng::Engine::Init({});
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(320, 200));
    eng::InstallPresentation();
    SpriteSheetComposer* composer = art::MakeInfantryBake("BenchSoldier", art::Uniform::Player, 10);
    composer->animations = {"Entry", "Idle", "Run", "Attack", "Reload", "FallBack"};
    eng::Engine::Step();
    for (auto _ : state) {
        std::string error;
        if (!composer->ComposeSprite(&error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(composer->atlas->texture->pixels().data());
    }
    state.counters["frames"] = 60;
    eng::Engine::Shutdown();
}
BENCHMARK(BM_BakeOneSoldier)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
