#pragma once
// --report-fps N: how fast the game draws. Runs the engine loop without the
// frame-rate cap, skips `warmupFrames` (start-up, loading, the level's
// intro), then times N frames and prints one line:
//
//   fps 1280x720: median 74.2, 5th percentile 61.0 over 600 frames (llvmpipe ...)
//
// The figures are 1 / (wall time of one Engine::Step) including the swap, so
// they show the headroom above the 60 fps cap a normal run paces itself to.
#include <cstdint>
#include <string>
#include <vector>

struct FpsFigures {
    double median = 0.0;
    double percentile5 = 0.0; // 95 % of the frames were at least this fast
    int64_t frames = 0;
};

// Figures from frame durations in seconds (order does not matter). Zero
// figures when there are no frames; a zero duration counts as very fast.
FpsFigures FpsFromFrameTimes(std::vector<double> seconds);

// Runs the loop as described above; stops early when the game quits (the
// figures then cover the frames timed so far). Returns the printed line.
std::string RunFpsReport(int64_t frames, int64_t warmupFrames = 180);
