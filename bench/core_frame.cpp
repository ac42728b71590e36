// Per-frame dispatch with many live components, and routine resume cost.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {
// Times Engine::Step with 10000 trivial Update calls, then with many routines that each wake once
// a frame; the work per call is a single addition, so the engine's own overhead dominates.
class Spinner : public eng::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Never finishes, so it resumes on each frame. The coroutine holds n by reference: the caller's
// variable must outlive it, which the Shutdown before the benchmark returns ensures.
eng::Routine Loop(int& n) {
    for (;;) {
        ++n;
        co_await eng::NextFrame{};
    }
}

void BM_FrameWith10kComponents(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    eng::Engine::Init({});
    for (int i = 0; i < 10000; ++i) eng::GameObject::Create("s")->AddComponent<Spinner>();
    // One untimed step keeps first-frame work out of the measurement.
    eng::Engine::Step();
    for (auto _ : state) eng::Engine::Step();
    state.SetItemsProcessed(state.iterations() * 10000);
    eng::Engine::Shutdown();
}
BENCHMARK(BM_FrameWith10kComponents)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    eng::Engine::Init({});
    auto* host = eng::GameObject::Create("host")->AddComponent<Spinner>();
    int n = 0;
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) host->StartRoutine(Loop(n));
    eng::Engine::Step();
    for (auto _ : state) eng::Engine::Step();
    state.SetItemsProcessed(state.iterations() * count);
    eng::Engine::Shutdown();
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
