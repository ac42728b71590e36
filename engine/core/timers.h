#pragma once
// One-shot timer service. A timer runs its action once after N seconds of game
// time (stops at time scale 0) or real time. An owned timer is dropped without
// running when its owner is gone. Actions run on the main thread after Update.
#include <cstdint>
#include <functional>

#include "engine/core/handle.h"

namespace eng {

struct TimerOptions {
    bool realTime = false;
    ObjectId owner{}; // null: unowned
};

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(uint64_t id) : _id(id) {}
    bool IsPending() const;
    void Cancel();
    uint64_t Id() const { return _id; }

private:
    uint64_t _id = 0;
};

class Timers {
public:
    static TimerHandle After(float seconds, std::function<void()> action, TimerOptions options = {});
    static void Cancel(uint64_t id);
    static bool IsPending(uint64_t id);
    static void CancelAllOf(ObjectId owner);
    static size_t PendingCount();
    static void Tick();
    static void Clear();
};

} // namespace eng
