// One fixed step (0.02 s) of a driven vehicle, headless: the vehicle's engine
// step and gear routine, its audio, the wheel raycasts and the physics world
// (one car on flat ground). Run with --benchmark_repetitions for a median.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/NumberPlateTextCtrl.h"
#include "vehicle/VehicleItemAudioCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"

static void BM_VehicleFixedStep(benchmark::State& state) {
    eng::Engine::Init({});
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    // Keeps the template's component registrations linked in.
    (void)&VehicleItemAudioCtrl::Fields;
    (void)&VehicleItemCustomizationCtrl::Fields;
    (void)&NumberPlateTextCtrl::Fields;
    auto* ground = eng::GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->transform()->localPosition = {0, -0.5f, 0};
    ground->AddComponent<eng::BoxCollider>()->size = {100000, 1, 100000};
    eng::GameObject* car = eng::Templates::Instantiate("Prefabs/Vehicles/VehicleCityHatch");
    if (!car) {
        state.SkipWithError("vehicle template did not load");
        eng::Engine::Shutdown();
        return;
    }
    auto* v = car->GetComponent<VehicleItemBaseCtrl>();
    for (int i = 0; i < 100; ++i) eng::Engine::Step(0.02f); // settle on the springs
    int frame = 0;
    for (auto _ : state) {
        // Throttle with a gentle weave, so steering, gears and brakes all work.
        float steer = (frame / 100) % 2 ? 0.3f : -0.3f;
        v->Move((frame / 400) % 4 == 3 ? -1.0f : 1.0f, steer, false);
        eng::Engine::Step(0.02f);
        ++frame;
    }
    benchmark::DoNotOptimize(v->currentSpeed);
    eng::Engine::Shutdown();
}
BENCHMARK(BM_VehicleFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
