#include "ui/WindowButtonCtrl.h"

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBindings.h"

void WindowButtonCtrl::Awake() { UIBindings::BindClick(this, [this] { Run(); }); }

void WindowButtonCtrl::Run() {
    if (eng::GameObject* obj = target.Get()) {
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
        .Add("target", &WindowButtonCtrl::target);
    return table;
}

PARKHAVEN_COMPONENT(WindowButtonCtrl);
