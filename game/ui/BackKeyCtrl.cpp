/*
 * Update polls the Escape key and LateUpdate has the back entries pruned, both through the one
 * menu panel instance; while there is no such instance, neither does anything.
 */
#include "ui/BackKeyCtrl.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "ui/MenuPanelCtrl.h"

namespace {
bool EditingText() {
    eng::GameObject* selected = eng::EventSystem::current().currentSelectedGameObject();
    if (!selected) return false;
    // Selection alone does not count: a field that is selected but not focused still lets Escape
    // through.
    auto* field = selected->GetComponent<eng::InputField>();
    return field && field->isFocused();
}
} // namespace

void BackKeyCtrl::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) || EditingText()) return;
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) menu->OnClickBackButton();
}

void BackKeyCtrl::LateUpdate() {
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) {
        menu->PruneQuitEntry();
        menu->PruneClosedWindows();
    }
}

const eng::FieldTable& BackKeyCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<BackKeyCtrl>();
    return table;
}

PARKHAVEN_COMPONENT(BackKeyCtrl);
