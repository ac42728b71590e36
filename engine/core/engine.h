#pragma once
// The engine: one main loop. The frame order (doc/frame-order.md):
//   1. platform events and input         (Backend::PollEvents)
//   2. time advance                       (Time::BeginFrame)
//   3. scene loads in progress            (SceneManager::Tick)
//   4. Start for components new since the last frame
//   5. fixed steps (0.02 s each, as many as game time owes):
//        FixedUpdate on components, then Phase::FixedStep systems (physics
//        steps the world and dispatches its collected contacts afterwards)
//   6. Update on components
//   7. routines, invoke-by-name tasks, timers (in that order)
//   8. Phase::Update systems (tweens, animators, UI events)
//   9. LateUpdate on components, then Phase::LateUpdate systems (camera, audio)
//  10. Phase::Render systems, then Backend::Present
//  11. end-of-frame routines, Phase::EndOfFrame systems
//  12. destruction queue flush (OnDisable, OnDestroy, free)
// Headless runs step a fixed frame time (1/64 s by default) exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class Phase { FixedStep, Update, LateUpdate, Render, EndOfFrame };

// A service that runs once per phase, e.g. physics or the tween runner.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase phase) = 0;
};

// Window, input and presentation. The null backend does nothing.
class Backend {
public:
    virtual ~Backend() = default;
    // Returns false when the user asked to quit (window closed).
    virtual bool PollEvents() { return true; }
    virtual void Present() {}
    virtual bool IsHeadless() const { return true; }
};

struct EngineConfig {
    bool headless = true;
    float fixedFrameSeconds = 1.0f / 64.0f; // headless frame step
    std::string dataDir;                    // writable user data
    std::string assetsDir;                  // read-only data folder
    uint64_t seed = 1;
};

class Engine {
public:
    static void Init(const EngineConfig& config);
    static void Shutdown();
    static bool IsInitialized();
    static const EngineConfig& Config();

    static void SetBackend(std::unique_ptr<Backend> backend);
    static Backend& GetBackend();
    // Systems run in the order they were added within a phase. Not owned.
    static void AddSystem(Phase phase, System* system);
    static void RemoveSystem(System* system);
    // True while the system is registered (Shutdown drops every system).
    static bool HasSystem(const System* system);

    // One frame. unscaledDelta < 0: use the headless step or the real clock.
    static void Step(float unscaledDelta = -1.0f);
    // Runs frames until Quit, the frame limit or the seconds limit (game-loop
    // seconds of unscaled time); 0 means no limit.
    static void Run(int64_t maxFrames = 0, double maxSeconds = 0.0);
    static void Quit();
    static bool QuitRequested();

    // Application settings the game sets (kept, no effect on desktop).
    static int targetFrameRate;
    static int sleepTimeout;
    // > 0: Run paces headless frames to this many times the wall clock (a
    // frame of 1/64 s takes at least 1/(64 K) s), so two processes that talk
    // to each other keep their game clocks together. 0: as fast as it goes.
    static double headlessSpeed;
};

} // namespace eng
