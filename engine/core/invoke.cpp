/*
 * Runs component methods by name after a delay, once or repeatedly. Schedule resolves the name
 * through the owner's table and stores a task, and Tick calls the tasks that are due. Cancelling
 * marks tasks dead, and Tick erases them at its end, so a callback may cancel without disturbing
 * the loop.
 */
#include "engine/core/invoke.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace eng {

// Searches the class's own table before its bases, so a derived entry hides a base entry of the
// same name.
const std::function<void(Component*)>* InvokeTable::Find(std::string_view name) const {
    for (const InvokeTable* t = this; t; t = t->base) {
        auto it = t->methods.find(name);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

namespace {
// Holds a pointer into the table's map, so the table must outlive the task; a static table does.
struct Task {
    ObjectId owner;
    std::string name;
    const std::function<void(Component*)>* fn;
    double due;
    float period; // < 0: once
    bool live = true;
};
std::vector<std::unique_ptr<Task>>& Tasks() {
    static std::vector<std::unique_ptr<Task>> t;
    return t;
}
} // namespace

// An unknown name is logged and dropped. Scheduling the same name twice makes two tasks, and both
// will run.
void Invoker::Schedule(Component* owner, std::string_view name, float delay, float period) {
    if (!owner) return;
    const InvokeTable* table = owner->GetInvokeTable();
    const auto* fn = table ? table->Find(name) : nullptr;
    if (!fn) {
        Log::Error("Invoke: no method '" + std::string(name) + "' on '" + owner->name() + "'");
        return;
    }
    // A zero period would spin; treat it as once per frame at most.
    if (period >= 0.0f && period < 1e-4f) period = 1e-4f;
    Tasks().push_back(std::make_unique<Task>(
        Task{owner->Id(), std::string(name), fn, double(Time::time()) + std::max(0.0f, delay), period}));
}

void Invoker::Cancel(ObjectId owner, std::string_view name) {
    for (auto& t : Tasks())
        if (t->owner == owner && t->name == name) t->live = false;
}

void Invoker::CancelAll(ObjectId owner) {
    for (auto& t : Tasks())
        if (t->owner == owner) t->live = false;
}

bool Invoker::IsScheduled(ObjectId owner, std::string_view name) {
    for (auto& t : Tasks())
        if (t->live && t->owner == owner && t->name == name) return true;
    return false;
}

void Invoker::Tick() {
    auto& tasks = Tasks();
    double now = Time::time();
    // Tasks added by a callback wait for the next Tick. The list may grow meanwhile, but the tasks
    // are held by pointer and do not move.
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        Task* t = tasks[i].get();
        if (!t->live || now < t->due) continue;
        auto* c = static_cast<Component*>(ObjectDB::Lookup(t->owner));
        if (!c) {
            t->live = false;
            continue;
        }
        // Inactive owners keep their schedule but skip the call (Unity-like).
        if (t->period < 0.0f) t->live = false;
        else t->due += t->period;
        // Example with period 0.5, due 1.0 and now 2.2: due becomes 1.5, one call is made, and
        // since 1.5 has passed as well, due moves to 2.7.
        if (c->gameObject() && c->gameObject()->activeInHierarchy()) (*t->fn)(c);
        // Catch up at most one call per frame; drop missed periods.
        if (t->live && t->due <= now) t->due = now + t->period;
    }
    std::erase_if(tasks, [](auto& t) { return !t->live; });
}

void Invoker::Clear() { Tasks().clear(); }

} // namespace eng
