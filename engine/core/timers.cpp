/*
 * Keeps one-shot timers in an unsorted list and checks them all on each Tick. Cancelling only
 * clears a timer's `live` flag; Tick erases dead entries after its loop, so actions can add or
 * cancel timers while the list is being walked.
 */
#include "engine/core/timers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/time.h"

namespace eng {
namespace {
struct Timer {
    uint64_t id;
    double due;
    bool realTime;
    ObjectId owner;
    std::function<void()> action;
    bool live = true;
};
struct TimerState {
    std::vector<std::unique_ptr<Timer>> timers;
    uint64_t next = 0;
};
TimerState& TS() {
    static TimerState s;
    return s;
}
double Now(bool real) { return real ? Time::realtimeSinceStartup() : double(Time::time()); }
} // namespace

bool TimerHandle::IsPending() const { return Timers::IsPending(_id); }
void TimerHandle::Cancel() {
    Timers::Cancel(_id);
    _id = 0;
}

TimerHandle Timers::After(float seconds, std::function<void()> action, TimerOptions o) {
    auto& s = TS();
    // A zero or negative delay is due at once but still waits for a Tick. The due time is on the
    // chosen clock, and Tick must compare it with that same clock.
    auto t = std::make_unique<Timer>(
        Timer{++s.next, Now(o.realTime) + std::max(0.0f, seconds), o.realTime, o.owner, std::move(action)});
    uint64_t id = t->id;
    s.timers.push_back(std::move(t));
    return TimerHandle(id);
}

void Timers::Cancel(uint64_t id) {
    for (auto& t : TS().timers)
        if (t->id == id) t->live = false;
}

bool Timers::IsPending(uint64_t id) {
    if (id == 0) return false;
    // A timer whose owner is gone reads as not pending here, though PendingCount includes it until
    // it falls due or is cancelled.
    for (auto& t : TS().timers)
        if (t->id == id) return t->live && (t->owner.IsNull() || ObjectDB::Lookup(t->owner));
    return false;
}

void Timers::CancelAllOf(ObjectId owner) {
    if (owner.IsNull()) return;
    for (auto& t : TS().timers)
        if (t->owner == owner) t->live = false;
}

size_t Timers::PendingCount() {
    size_t n = 0;
    for (auto& t : TS().timers)
        if (t->live) ++n;
    return n;
}

void Timers::Tick() {
    auto& s = TS();
    size_t n = s.timers.size(); // timers added by an action wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // The pointer stays valid if an action adds timers, because the vector holds unique_ptrs
        // and only its own storage moves.
        Timer* t = s.timers[i].get();
        if (!t->live || Now(t->realTime) < t->due) continue;
        // Cleared before the action runs, so IsPending is already false inside it and a nested
        // Tick cannot run it twice.
        t->live = false;
        if (!t->owner.IsNull() && !ObjectDB::Lookup(t->owner)) continue;
        auto action = std::move(t->action);
        if (action) action();
    }
    std::erase_if(s.timers, [](auto& t) { return !t->live; });
}

void Timers::Clear() { TS().timers.clear(); }

} // namespace eng
