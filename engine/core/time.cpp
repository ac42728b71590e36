/*
 * Holds the frame clock as one shared state that the engine advances and game code reads.
 * BeginFrame moves the scaled, unscaled and real clocks on; between BeginFixedStep and
 * EndFixedStep, time and deltaTime answer from the fixed clock instead.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace eng {
namespace {
struct TimeState {
    float time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0, fixedTime = 0;
    double realtime = 0;
    int64_t frame = 0;
    float scale = 1.0f;
    bool inFixed = false;
};
TimeState& T() {
    static TimeState t;
    return t;
}
constexpr float kFixed = 0.02f;
} // namespace

float Time::time() { return T().inFixed ? T().fixedTime : T().time; }
// Inside a fixed step the scale only switches: 0.02 at scale 0.5 or 2, 0 at scale 0.
float Time::deltaTime() { return T().inFixed ? kFixed * (T().scale > 0 ? 1.0f : 0.0f) : T().delta; }
float Time::unscaledTime() { return T().unscaledTime; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
double Time::realtimeSinceStartup() { return T().realtime; }
float Time::fixedDeltaTime() { return kFixed; }
float Time::fixedTime() { return T().fixedTime; }
int64_t Time::frameCount() { return T().frame; }
float Time::timeScale() { return T().scale; }
void Time::SetTimeScale(float s) { T().scale = std::max(0.0f, s); }
bool Time::inFixedStep() { return T().inFixed; }

void Time::BeginFrame(float unscaledDelta, double realNow) {
    auto& t = T();
    // Long stalls (debugger, window drag) would make physics spiral.
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, 0.1f);
    // The clamp does not touch `realtime`: a stall of 0.5 s adds 0.1 to the unscaled time but the
    // full 0.5 to the real one.
    t.unscaledDelta = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    t.delta = unscaledDelta * t.scale;
    t.time += t.delta;
    t.realtime = realNow;
    ++t.frame;
}

void Time::BeginFixedStep() {
    T().inFixed = true;
    T().fixedTime += kFixed;
}
void Time::EndFixedStep() { T().inFixed = false; }
void Time::Reset() { T() = TimeState{}; }

} // namespace eng
