#pragma once
// Repeat-by-name. Each class keeps a static table from method name to member
// function; Component::Invoke / InvokeRepeating look names up there. Tasks are
// keyed by (owner, name) and run on game time after Update.
//
//   const eng::InvokeTable* GetInvokeTable() const override {
//       static const auto table = eng::MakeInvokeTable<MyCtrl>({{"_Tick", &MyCtrl::_Tick}});
//       return &table;
//   }
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/handle.h"

namespace eng {

class Component;

struct InvokeTable {
    std::map<std::string, std::function<void(Component*)>, std::less<>> methods;
    // Parent class table, consulted when a name is missing here.
    const InvokeTable* base = nullptr;
    const std::function<void(Component*)>* Find(std::string_view name) const;
};

template <class T>
InvokeTable MakeInvokeTable(std::initializer_list<std::pair<const char*, void (T::*)()>> entries,
                            const InvokeTable* base = nullptr) {
    InvokeTable t;
    t.base = base;
    for (auto& [name, fn] : entries) {
        auto f = fn;
        t.methods[name] = [f](Component* c) { (static_cast<T*>(c)->*f)(); };
    }
    return t;
}

class Invoker {
public:
    // period < 0: one-shot.
    static void Schedule(Component* owner, std::string_view name, float delay, float period);
    static void Cancel(ObjectId owner, std::string_view name);
    static void CancelAll(ObjectId owner);
    static bool IsScheduled(ObjectId owner, std::string_view name);
    static void Tick();
    static void Clear();
};

} // namespace eng
