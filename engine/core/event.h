#pragma once
// Multicast events. Raising iterates a snapshot, so subscribers may leave (or
// join) during a raise; one that left is not called afterwards in that raise.
// A subscription with an owner is skipped and dropped once the owner is gone.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace eng {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    uint64_t Subscribe(Fn fn, ObjectId owner = {}) {
        auto e = std::make_shared<Entry>(Entry{++_next, owner, std::move(fn), true});
        _entries.push_back(e);
        return e->id;
    }
    void Unsubscribe(uint64_t id) {
        for (auto& e : _entries)
            if (e->id == id) e->live = false;
        std::erase_if(_entries, [id](auto& e) { return e->id == id; });
    }
    void UnsubscribeOwner(ObjectId owner) {
        for (auto& e : _entries)
            if (e->owner == owner) e->live = false;
        std::erase_if(_entries, [owner](auto& e) { return e->owner == owner; });
    }
    void Clear() {
        for (auto& e : _entries) e->live = false;
        _entries.clear();
    }
    size_t Count() const { return _entries.size(); }

    void Raise(Args... args) {
        auto snapshot = _entries;
        bool prune = false;
        for (auto& e : snapshot) {
            if (!e->live) continue;
            if (!e->owner.IsNull() && !ObjectDB::Lookup(e->owner)) {
                e->live = false;
                prune = true;
                continue;
            }
            e->fn(args...);
        }
        if (prune) std::erase_if(_entries, [](auto& e) { return !e->live; });
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Fn fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _next = 0;
};

} // namespace eng
