/*
 * Drives the main loop and holds the engine-wide state behind one function-local static. Init
 * resets the clocks and the random seed, Run calls Step until a quit or a limit, and Step moves
 * one frame through input, time, scenes, components, systems and presentation in a fixed order.
 * Systems are borrowed pointers tagged with a phase, and RunSystems picks those of the current
 * phase. Shutdown empties the world and the schedulers and then drops the systems and the backend.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"

namespace eng {

int Engine::targetFrameRate = -1;
int Engine::sleepTimeout = -1;
double Engine::headlessSpeed = 0.0;

namespace {
struct EngineState {
    bool initialized = false;
    EngineConfig config;
    std::unique_ptr<Backend> backend = std::make_unique<Backend>();
    std::vector<std::pair<Phase, System*>> systems;
    bool quit = false;
    double fixedAccumulator = 0.0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastFrame = start;
    double headlessClock = 0.0;
    std::chrono::steady_clock::time_point pacedStart = start;
};
EngineState& E() {
    static EngineState e;
    return e;
}

void RunSystems(Phase phase) {
    // Copy: a system may remove itself.
    auto systems = E().systems;
    for (auto& [p, s] : systems)
        if (p == phase) s->Run(phase);
}
} // namespace

// Systems and the backend are left alone here, so they may be registered before or after this
// call.
void Engine::Init(const EngineConfig& config) {
    auto& e = E();
    e.config = config;
    e.initialized = true;
    e.quit = false;
    e.fixedAccumulator = 0.0;
    e.headlessClock = 0.0;
    e.start = e.lastFrame = std::chrono::steady_clock::now();
    Time::Reset();
    Random::InitState(config.seed);
}

// The world goes first because tearing components down still calls into routines, invokes and
// timers. Clearing those afterwards also removes whatever the OnDestroy callbacks scheduled.
void Engine::Shutdown() {
    World::Clear();
    Routines::Clear();
    Invoker::Clear();
    Timers::Clear();
    SceneManager::Reset();
    auto& e = E();
    e.systems.clear();
    e.backend = std::make_unique<Backend>();
    e.initialized = false;
    Time::Reset();
}

bool Engine::IsInitialized() { return E().initialized; }
const EngineConfig& Engine::Config() { return E().config; }

// Passing null installs the do-nothing backend, which keeps the pointer non-null for GetBackend
// and Step.
void Engine::SetBackend(std::unique_ptr<Backend> backend) {
    E().backend = backend ? std::move(backend) : std::make_unique<Backend>();
}
Backend& Engine::GetBackend() { return *E().backend; }

void Engine::AddSystem(Phase phase, System* system) { E().systems.push_back({phase, system}); }
void Engine::RemoveSystem(System* system) {
    std::erase_if(E().systems, [system](auto& p) { return p.second == system; });
}

bool Engine::HasSystem(const System* system) {
    for (auto& [phase, s] : E().systems)
        if (s == system) return true;
    return false;
}

void Engine::Step(float unscaledDelta) {
    auto& e = E();
    // A quit request does not cut the frame short; Run sees the flag before it starts the next
    // one.
    if (!e.backend->PollEvents()) e.quit = true;

    double realNow;
    if (e.config.headless) {
        if (unscaledDelta < 0.0f) unscaledDelta = e.config.fixedFrameSeconds;
        e.headlessClock += unscaledDelta;
        realNow = e.headlessClock;
    } else {
        auto now = std::chrono::steady_clock::now();
        if (unscaledDelta < 0.0f) unscaledDelta = std::chrono::duration<float>(now - e.lastFrame).count();
        // Updated even when the caller passes its own delta, so a later real-clock frame measures
        // from this frame and not from an older one.
        e.lastFrame = now;
        realNow = std::chrono::duration<double>(now - e.start).count();
    }
    Time::BeginFrame(unscaledDelta, realNow);
    SceneManager::Tick();
    World::RunStarts();

    e.fixedAccumulator += Time::deltaTime();
    const double fixed = Time::fixedDeltaTime();
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short. With a fixed
    // step of 0.02 and frames of 0.015625, frame one runs no step, and frame two reaches 0.03125,
    // runs one and carries 0.01125 over.
    while (e.fixedAccumulator + 1e-9 >= fixed && steps < 8) {
        e.fixedAccumulator -= fixed;
        ++steps;
        Time::BeginFixedStep();
        World::RunFixedUpdate();
        RunSystems(Phase::FixedStep);
        Time::EndFixedStep();
    }
    if (steps == 8) e.fixedAccumulator = 0.0; // too far behind: drop the debt

    World::RunUpdate();
    Routines::Tick();
    Invoker::Tick();
    Timers::Tick();
    RunSystems(Phase::Update);
    World::RunLateUpdate();
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::Render);
    e.backend->Present();
    Routines::TickEndOfFrame();
    RunSystems(Phase::EndOfFrame);
    // Freed last, so objects destroyed during the frame stay in memory for the systems and
    // end-of-frame routines above.
    World::FlushDestroyed();
}

void Engine::Run(int64_t maxFrames, double maxSeconds) {
    auto& e = E();
    int64_t frames = 0;
    double elapsed = 0.0;
    while (!e.quit) {
        auto t0 = std::chrono::steady_clock::now();
        Step();
        ++frames;
        // Sums unscaled frame time, so in headless runs the seconds limit counts simulated seconds
        // and not wall time.
        elapsed += Time::unscaledDeltaTime();
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (maxSeconds > 0.0 && elapsed >= maxSeconds) break;
        if (!e.config.headless && targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
            auto spent = std::chrono::steady_clock::now() - t0;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        } else if (e.config.headless && headlessSpeed > 0.0) {
            // Against a running schedule, so a slow frame is made up after.
            if (frames == 1) e.pacedStart = t0;
            // Computed from the frame count and not from the previous frame, so sleep errors do
            // not add up. At speed 2 with 1/64 s frames, frame 128 is due 128 / 64 / 2 = 1 second
            // after the start.
            const auto due = e.pacedStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(double(frames) * e.config.fixedFrameSeconds /
                                                                              headlessSpeed));
            if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
        }
    }
}

void Engine::Quit() { E().quit = true; }
bool Engine::QuitRequested() { return E().quit; }

} // namespace eng
