#pragma once
// Resumable routines on C++20 coroutines.
//
//   eng::Routine Fade() {
//       co_await eng::WaitForSeconds{2.0f};          // game time: stops at time scale 0
//       co_await eng::WaitForSecondsRealtime{1.0f};  // real time: goes on during a pause
//       co_await eng::NextFrame{};
//       co_await eng::EndOfFrame{};
//       co_await eng::WaitUntil{[&] { return ready; }};
//       co_await asyncOp;                            // std::shared_ptr<AsyncOperation>
//       co_await OtherRoutine();                     // runs a child to completion
//   }
//   RoutineHandle h = component->StartRoutine(Fade());
//
// A started routine runs at once up to its first wait. Waiting routines are
// resumed once per frame after Update (end-of-frame waits after rendering).
// A routine stops when its host component is destroyed or its object is
// deactivated, on StopRoutine / StopAllRoutines, or when it returns.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

// Long-running work (scene loads, file reads) that routines can wait for.
class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    // Scene loads stop at 0.9 until this is set.
    bool allowSceneActivation = true;
    // Runs once when done; registering after completion runs it at once.
    void OnCompleted(std::function<void()> handler);
    void Complete(); // marks done and fires handlers (engine side)

private:
    std::vector<std::function<void()>> _handlers;
};

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Condition, Async, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int64_t frame = 0;
        std::function<bool()> condition;
        bool conditionNegated = false;
        std::shared_ptr<AsyncOperation> op;
        std::coroutine_handle<promise_type> child; // started by the scheduler

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(std::shared_ptr<AsyncOperation> op);
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    // Hands the coroutine over to the scheduler.
    Handle Release() { auto h = _h; _h = {}; return h; }
    bool Valid() const { return bool(_h); }

private:
    Handle _h;
};

// Identifies one started routine; reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : _id(id) {}
    bool IsRunning() const;
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return IsRunning(); }
    void Reset() { _id = 0; }

private:
    uint64_t _id = 0;
};

// The scheduler; the engine drives it, components host routines through it.
class Routines {
public:
    // host: the component whose life bounds the routine (null id: unowned).
    static RoutineHandle Start(ObjectId host, Routine routine);
    static void Stop(uint64_t id);
    static void StopAllOf(ObjectId host);
    static bool IsRunning(uint64_t id);
    static size_t Count();
    // Resumes routines whose wait is over (not end-of-frame waits).
    static void Tick();
    // Resumes end-of-frame waits.
    static void TickEndOfFrame();
    // Drops everything (engine shutdown, tests).
    static void Clear();
};

} // namespace eng
