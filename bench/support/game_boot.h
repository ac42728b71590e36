#pragma once
// The game booted in place (game_boot_core.h) and a frame timer for the
// benchmarks that measure it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game_boot_core.h"

namespace benchboot {

// Times one engine frame per iteration and reports the median and the
// 5th-percentile frame rate as counters.
inline void TimeFrames(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Engine::Step(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return;
    state.counters["median_fps"] = 1000.0 / std::max(1e-6, ms[ms.size() / 2]);
    state.counters["p5_fps"] = 1000.0 / std::max(1e-6, ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))]);
}

} // namespace benchboot
