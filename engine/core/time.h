#pragma once
// Frame clock. All values are read-only to game code except timeScale.
// Game time (`time`, `deltaTime`) is scaled; a time scale of 0 pauses it.
#include <cstdint>

namespace eng {

class Time {
public:
    static float time();                 // scaled seconds since start
    static float deltaTime();            // scaled seconds of this frame (fixed step inside FixedUpdate)
    static float unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup(); // real seconds, goes on during a pause
    static float fixedDeltaTime();       // 0.02 s (50 Hz)
    static float fixedTime();
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static bool inFixedStep();

    // Engine side.
    static void BeginFrame(float unscaledDelta, double realNow);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

} // namespace eng
