// Frames per second of the benchmark scene in a real 1280 x 720 window
// (Mesa llvmpipe under xvfb-run). Skips without a display.
//   xvfb-run -a build/bench/bench_ui_window_fps
//   xvfb-run -a build/bench/bench_ui_window_fps --screenshot out.png [--world|--gallery]
//   writes the scene (or only its 3D part, or every control) as PNG instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/presentation.h"
#include "support/ui_scene.h"

namespace {

// Success is judged by asking the installed backend whether it is headless. On false the engine is
// still initialised, and shutting it down is left to the caller.
bool OpenWindow(int w, int h) {
    eng::EngineConfig cfg;
    cfg.headless = false;
    eng::Engine::Init(cfg);
    eng::Engine::SetBackend(eng::CreateSdlBackend(w, h, "Parkhaven benchmark"));
    eng::InstallPresentation();
    return !eng::Engine::GetBackend().IsHeadless();
}

void BM_WindowedFrame(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    if (!OpenWindow(1280, 720)) {
        eng::Engine::Shutdown();
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    benchscene::BuildWorld(200);
    benchscene::BuildHub(80);
    // Five untimed frames take the one-off work of a new scene out of the measurement.
    for (int i = 0; i < 5; ++i) eng::Engine::Step(1.0f / 60.0f);
    int64_t frames = 0;
    // Frames are also timed by wall clock, because the library's default CPU time leaves out time
    // spent waiting. 300 frames in 4 seconds give 75 fps.
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        eng::Engine::Step(1.0f / 60.0f);
        ++frames;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["fps"] = secs > 0 ? double(frames) / secs : 0.0;
    eng::Engine::Shutdown();
}
BENCHMARK(BM_WindowedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments. The bound guarantees a file name
    // after the flag; a trailing --screenshot without one is ignored and the benchmarks run.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            if (!OpenWindow(1500, 750)) {
                std::fprintf(stderr, "no display: run under xvfb-run\n");
                return 1;
            }
            // Only the argument right after the file name is read as the mode. None, or an unknown
            // one, gives the world with the hub over it.
            std::string mode = i + 2 < argc ? argv[i + 2] : "";
            if (mode == "--gallery") {
                benchscene::BuildGallery();
            } else {
                benchscene::BuildWorld(200);
                if (mode != "--world") benchscene::BuildHub(80);
            }
            bool ok = eng::RunScreenshot(argv[i + 1], 10);
            eng::Engine::Shutdown();
            return ok ? 0 : 1;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
