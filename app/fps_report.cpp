/*
 * Times single engine steps after a warm-up and reduces the durations to a median and a slow-end
 * frame rate. RunFpsReport gathers the durations and hands them to FpsFromFrameTimes, which works
 * on plain numbers and needs no engine. The engine, its backend and the first scene must be in
 * place beforehand, because the loops here just step.
 */
#include "fps_report.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"

FpsFigures FpsFromFrameTimes(std::vector<double> seconds) {
    FpsFigures f;
    f.frames = int64_t(seconds.size());
    if (seconds.empty()) return f;
    std::sort(seconds.begin(), seconds.end());
    auto fps = [](double s) { return s > 1e-9 ? 1.0 / s : 1e9; };
    const size_t n = seconds.size();
    // Median of the durations (the mean of the middle two for an even count).
    const double mid = n % 2 ? seconds[n / 2] : 0.5 * (seconds[n / 2 - 1] + seconds[n / 2]);
    f.median = fps(mid);
    // The slow end, nearest rank: the ceil(5 % of n) slowest frames are at
    // this rate or below.
    const size_t slowest = std::max<size_t>(1, size_t(std::ceil(double(n) * 0.05 - 1e-9)));
    // With 600 frames slowest is 30, so this reads index 570, the 30th longest duration. The 1e-9
    // keeps a product rounded just above a whole number from adding a frame.
    f.percentile5 = fps(seconds[n - slowest]);
    return f;
}

std::string RunFpsReport(int64_t frames, int64_t warmupFrames) {
    using clock = std::chrono::steady_clock;
    for (int64_t i = 0; i < warmupFrames && !eng::Engine::QuitRequested(); ++i) eng::Engine::Step();
    std::vector<double> times;
    times.reserve(size_t(std::max<int64_t>(frames, 0)));
    for (int64_t i = 0; i < frames && !eng::Engine::QuitRequested(); ++i) {
        auto t0 = clock::now();
        eng::Engine::Step();
        times.push_back(std::chrono::duration<double>(clock::now() - t0).count());
    }
    FpsFigures f = FpsFromFrameTimes(std::move(times));
    char line[160];
    std::snprintf(line, sizeof line, "fps %dx%d: median %.1f, 5th percentile %.1f over %lld frames%s",
                  eng::Screen::width(), eng::Screen::height(), f.median, f.percentile5, (long long)f.frames,
                  eng::Engine::GetBackend().IsHeadless() ? " (headless: no drawing)" : "");
    eng::Log::Info(line);
    std::printf("%s\n", line);
    std::fflush(stdout);
    return line;
}
