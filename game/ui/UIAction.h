#pragma once
// A parameterless action that can be compared. The back-button stack removes
// entries by equality, so an action remembers what it calls:
//   - a bound action calls one named operation on one object; two bound
//     actions are equal when object and operation are the same;
//   - a shared action is one object made once and reused; it is equal only to
//     copies of itself.
// A bound action whose object is gone does nothing when invoked.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/object.h"

class UIAction {
public:
    UIAction() = default;

    // `fn` runs only while `target` is alive; `operation` names what it calls.
    static UIAction Bind(const eng::Object* target, std::string operation, std::function<void()> fn) {
        UIAction a;
        a._target = target ? target->Id() : eng::ObjectId{};
        a._operation = std::move(operation);
        a._fn = std::make_shared<const std::function<void()>>(std::move(fn));
        return a;
    }
    // A new identity; keep the returned value and push copies of it.
    static UIAction Shared(std::function<void()> fn) {
        UIAction a;
        a._fn = std::make_shared<const std::function<void()>>(std::move(fn));
        return a;
    }

    bool IsSet() const { return _fn != nullptr; }
    explicit operator bool() const { return IsSet(); }
    bool IsBound() const { return !_target.IsNull(); }
    const std::string& operation() const { return _operation; }
    eng::ObjectId target() const { return _target; }

    void Invoke() const {
        if (!_fn || !*_fn) return;
        if (IsBound() && !eng::ObjectDB::Lookup(_target)) return;
        // Copy: the call may drop the last owner of this action (a window
        // removing its own entry from a stack while it runs).
        auto fn = _fn;
        (*fn)();
    }
    void operator()() const { Invoke(); }

    bool operator==(const UIAction& o) const {
        if (IsBound() || o.IsBound()) return _target == o._target && _operation == o._operation;
        return _fn == o._fn;
    }

private:
    eng::ObjectId _target;
    std::string _operation;
    std::shared_ptr<const std::function<void()>> _fn;
};
