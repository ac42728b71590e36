/*
 * Turns a button click into a call by name: Awake binds the click to Run, which looks the action
 * up in an invoke table and calls it. Run tries service, then target, then the enclosing window.
 * The first one configured decides, and a failed lookup there logs a warning rather than falling
 * through to the next.
 */
#include "ui/WindowButtonCtrl.h"

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "core/SceneController.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/UIBindings.h"

void WindowButtonCtrl::Awake() { UIBindings::BindClick(this, [this] { Run(); }); }

eng::Component* WindowButtonCtrl::FindService(const std::string& name) {
    if (name == "UIController") return UIController::instance.Get();
    if (name == "SceneController") return SceneController::instance.Get();
    return nullptr;
}

void WindowButtonCtrl::Run() {
    if (!service.empty()) {
        eng::Component* c = FindService(service);
        const eng::InvokeTable* table = c ? c->GetInvokeTable() : nullptr;
        if (const auto* fn = table ? table->Find(action) : nullptr) (*fn)(c);
        else eng::Log::Warning("Window button: service " + service + " has no operation '" + action + "'");
        return;
    }
    if (eng::GameObject* obj = target.Get()) {
        // Components are tried in their order on the object; those without a table are passed
        // over. If two components offer the same action, only the earlier one runs.
        for (auto& c : obj->components()) {
            const eng::InvokeTable* table = c->GetInvokeTable();
            if (const auto* fn = table ? table->Find(action) : nullptr) {
                (*fn)(c.get());
                return;
            }
        }
        eng::Log::Warning("Window button: " + obj->name + " has no operation '" + action + "'");
        return;
    }
    // A button with no window above it does nothing and logs nothing, unlike a window that lacks
    // the action.
    auto* window = GetComponentInParent<ClosableWindowCtrl>();
    if (!window) return;
    const eng::InvokeTable* table = window->GetInvokeTable();
    const auto* fn = table ? table->Find(action) : nullptr;
    if (!fn) {
        eng::Log::Warning("Window button: " + window->gameObject()->name + " has no operation '" + action + "'");
        return;
    }
    (*fn)(window);
}

const eng::FieldTable& WindowButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WindowButtonCtrl>().Add("action", &WindowButtonCtrl::action)
        .Add("target", &WindowButtonCtrl::target)
        .Add("service", &WindowButtonCtrl::service);
    return table;
}

PARKHAVEN_COMPONENT(WindowButtonCtrl);
