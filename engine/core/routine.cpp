/*
 * Runs coroutines as cooperative routines on top of a frame tick. Each `co_await` only writes down
 * in the promise what is being waited for and suspends; the scheduler later tests that record and
 * resumes the innermost frame. A started routine is one entry with a stack of coroutine frames,
 * where an awaited child sits above its parent. Entries live in one shared state, and while a pass
 * walks them they are only marked as stopped; the sweep after the outermost pass erases them.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

void AsyncOperation::OnCompleted(std::function<void()> handler) {
    if (!handler) return;
    if (isDone) {
        handler();
        return;
    }
    _handlers.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    // The flag is set before the handlers run, so a handler that registers another one gets it
    // called at once. The list is moved out first, so the loop never walks a vector that is being
    // changed.
    if (isDone) return;
    isDone = true;
    progress = 1.0f;
    auto hs = std::move(_handlers);
    _handlers.clear();
    for (auto& h : hs) h();
}

// The exception ends here: the coroutine goes on to its final suspend point and counts as done. A
// parent waiting on a failed child therefore resumes as if the child had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    // Stores the moment, not the remaining time: at game time 10, a wait of 2 s is over in the
    // first pass that sees 12 or more.
    until = double(Time::time()) + double(w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = Time::realtimeSinceStartup() + double(w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    // Ready asks for a greater frame number, so a second pass within the same frame does not
    // resume the routine.
    frame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionNegated = false;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionNegated = true;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> o) {
    wait = WaitKind::Async;
    op = std::move(o);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine c) {
    wait = WaitKind::Child;
    // Release empties `c`, whose destructor would otherwise destroy the child's frame. Drive puts
    // the handle on the entry's stack, which then owns it.
    child = c.Release();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

namespace {
struct Entry {
    uint64_t id;
    ObjectId host;
    std::vector<Routine::Handle> stack; // root first, innermost last
    bool stopped = false;
    bool running = false;
};

struct SchedState {
    std::vector<std::unique_ptr<Entry>> entries;
    // Points into `entries`. The unique_ptr elements keep each Entry at a fixed address while the
    // vector grows, so an entry must leave both containers together.
    std::unordered_map<uint64_t, Entry*> byId;
    uint64_t next = 0;
    int ticking = 0; // erasing is deferred to the sweep while a pass runs
};
SchedState& S() {
    static SchedState s;
    return s;
}

void DestroyFrames(Entry& e) {
    // Innermost first, because a child may hold references to locals of the parent that awaits it.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

bool HostAlive(const Entry& e) { return e.host.IsNull() || ObjectDB::Lookup(e.host) != nullptr; }

bool Ready(Routine::promise_type& p, bool endOfFrame) {
    switch (p.wait) {
    case WaitKind::None: return !endOfFrame;
    case WaitKind::GameTime: return !endOfFrame && double(Time::time()) >= p.until;
    case WaitKind::RealTime: return !endOfFrame && Time::realtimeSinceStartup() >= p.until;
    case WaitKind::NextFrame: return !endOfFrame && Time::frameCount() > p.frame;
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::Condition: {
        if (endOfFrame) return false;
        // A missing condition counts as true: WaitUntil then resumes in the next pass, while
        // WaitWhile keeps waiting.
        bool v = p.condition ? p.condition() : true;
        return p.conditionNegated ? !v : v;
    }
    case WaitKind::Async: return !endOfFrame && (!p.op || p.op->isDone);
    // Drive replaces this wait by the child's own frame before it returns, so a parent is not
    // polled while its child runs.
    case WaitKind::Child: return false;
    }
    return false;
}

// Resumes the innermost frame and unwinds finished children. Returns when the
// routine waits again, has finished, or was stopped.
void Drive(Entry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        auto h = e.stack.back();
        auto& p = h.promise();
        // Clears the finished wait before resuming, which also lets go of the condition's captures
        // and the async operation.
        p.wait = WaitKind::None;
        p.condition = nullptr;
        p.op.reset();
        h.resume();
        // The routine was stopped from within its own resume. Its frames stay on the stack and are
        // destroyed by Start or the sweep, once nothing in them is executing.
        if (e.stopped) break;
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue; // resume the parent at once
        }
        if (p.wait == WaitKind::Child) {
            auto c = p.child;
            p.child = {};
            if (c) {
                e.stack.push_back(c);
                continue; // start the child at once
            }
            // An empty child has nothing to run; the parent goes on in the next normal pass.
            p.wait = WaitKind::None;
        }
        break;
    }
    e.running = false;
}

void Sweep() {
    auto& s = S();
    std::erase_if(s.entries, [&](std::unique_ptr<Entry>& e) {
        if (e->running) return false;
        if (e->stopped || e->stack.empty()) {
            DestroyFrames(*e);
            s.byId.erase(e->id);
            return true;
        }
        return false;
    });
}

void TickPass(bool endOfFrame) {
    auto& s = S();
    ++s.ticking;
    size_t n = s.entries.size(); // routines started in this pass wait a frame
    // Walks by index because a resumed routine may start others and reallocate the vector. The
    // second bound covers a list that has shrunk meanwhile.
    for (size_t i = 0; i < n && i < s.entries.size(); ++i) {
        Entry* e = s.entries[i].get();
        if (e->stopped || e->stack.empty()) continue;
        if (!HostAlive(*e)) {
            e->stopped = true;
            continue;
        }
        auto& p = e->stack.back().promise();
        if (Ready(p, endOfFrame)) Drive(*e);
    }
    --s.ticking;
    if (s.ticking == 0) Sweep();
}
} // namespace

RoutineHandle Routines::Start(ObjectId host, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    auto& s = S();
    auto e = std::make_unique<Entry>();
    e->id = ++s.next;
    e->host = host;
    e->stack.push_back(h);
    Entry* raw = e.get();
    s.entries.push_back(std::move(e));
    s.byId[raw->id] = raw;
    uint64_t id = raw->id;
    // The entry is already listed here, so code in the routine's first stretch can stop it by its
    // host.
    Drive(*raw);
    if (raw->stopped || raw->stack.empty()) {
        // Finished (or stopped itself) before its first wait.
        DestroyFrames(*raw);
        // During a pass, erasing would shift the entries that TickPass is indexing, so the
        // finished entry waits for the sweep.
        if (s.ticking == 0) {
            s.byId.erase(id);
            std::erase_if(s.entries, [raw](auto& p) { return p.get() == raw; });
        }
        return RoutineHandle(id);
    }
    return RoutineHandle(id);
}

void Routines::Stop(uint64_t id) {
    auto& s = S();
    auto it = s.byId.find(id);
    if (it == s.byId.end()) return;
    Entry* e = it->second;
    e->stopped = true;
    // Destroying a coroutine that is executing is undefined behaviour, so the flag alone is set
    // and Drive acts on it when the resume returns.
    if (e->running) return;
    DestroyFrames(*e);
    if (s.ticking > 0) return; // the sweep erases it
    s.byId.erase(it);
    std::erase_if(s.entries, [e](auto& p) { return p.get() == e; });
}

void Routines::StopAllOf(ObjectId host) {
    if (host.IsNull()) return;
    // Ids are collected first because Stop can erase from the list being walked.
    std::vector<uint64_t> ids;
    for (auto& e : S().entries)
        if (e->host == host && !e->stopped) ids.push_back(e->id);
    for (uint64_t id : ids) Stop(id);
}

bool Routines::IsRunning(uint64_t id) {
    auto& s = S();
    auto it = s.byId.find(id);
    return it != s.byId.end() && !it->second->stopped && !it->second->stack.empty();
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e->stopped && !e->stack.empty()) ++n;
    return n;
}

void Routines::Tick() { TickPass(false); }
void Routines::TickEndOfFrame() { TickPass(true); }

void Routines::Clear() {
    auto& s = S();
    for (auto& e : s.entries) DestroyFrames(*e);
    s.entries.clear();
    s.byId.clear();
}

bool RoutineHandle::IsRunning() const { return _id != 0 && Routines::IsRunning(_id); }

} // namespace eng
