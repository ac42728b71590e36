/*
 * Turns pointer events into paired press and release actions, with one held flag dropping repeats,
 * and finds each action by name when it runs.
 */
#include "vehicle/HoldButtonCtrl.h"

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "ui/ClosableWindowCtrl.h"

const eng::FieldTable& HoldButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<HoldButtonCtrl>()
                                             .Add("pressAction", &HoldButtonCtrl::pressAction)
                                             .Add("releaseAction", &HoldButtonCtrl::releaseAction);
    return table;
}
PARKHAVEN_COMPONENT(HoldButtonCtrl);

// An empty action is allowed and stays silent; a missing window, table or name is logged.
void HoldButtonCtrl::_Run(const std::string& action) {
    if (action.empty()) return;
    ClosableWindowCtrl* window = GetComponentInParent<ClosableWindowCtrl>();
    const eng::InvokeTable* table = window ? window->GetInvokeTable() : nullptr;
    const auto* fn = table ? table->Find(action) : nullptr;
    if (!fn) {
        eng::Log::Error("HoldButtonCtrl: no window operation '" + action + "' above '" + name() + "'");
        return;
    }
    (*fn)(window);
}

void HoldButtonCtrl::Press() {
    if (_held) return;
    _held = true;
    _Run(pressAction);
}

void HoldButtonCtrl::Release() {
    if (!_held) return;
    // Cleared before the action runs, so if that action hides the control, the Release from
    // OnDisable finds nothing held and does not run it twice.
    _held = false;
    _Run(releaseAction);
}

void HoldButtonCtrl::OnPointerDown(eng::PointerEventData&) { Press(); }
void HoldButtonCtrl::OnPointerUp(eng::PointerEventData&) { Release(); }
void HoldButtonCtrl::OnDisable() { Release(); }
