#include "ui/MenuPanelCtrl.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/UIBindings.h"

eng::Handle<MenuPanelCtrl> MenuPanelCtrl::instance;

// The stack is empty from construction; Awake may come only after windows
// pushed entries (the panel starts hidden), so it must not clear it.
void MenuPanelCtrl::Awake() { instance = this; }

void MenuPanelCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void MenuPanelCtrl::AddToBackButtonStack(UIAction action) { _backButtonActionStack.push_back(std::move(action)); }

void MenuPanelCtrl::RemoveFromBackButtonStack(const UIAction& action) {
    auto it = std::find(_backButtonActionStack.begin(), _backButtonActionStack.end(), action);
    if (it != _backButtonActionStack.end()) _backButtonActionStack.erase(it);
}

void MenuPanelCtrl::OnClickBackButton() {
    if (OverlayMessageWindowCtrl* overlay = OverlayMessageWindowCtrl::instance.Get(); overlay && overlay->IsActive())
        return;
    if (_backButtonActionStack.empty()) return;
    // A copy: the entry's own window removes entries while it runs.
    UIAction top = _backButtonActionStack.back();
    top.Invoke();
    RemoveFromBackButtonStack(top);
}

void MenuPanelCtrl::ShowMenu(bool isTrue, bool musicNeeded) {
    if (eng::Animator* animator = MenuAnimator.Get()) animator->SetTrigger(isTrue ? "show" : "hide");
    if (musicNeeded) UIBindings::PlayEffect(isTrue ? "open" : "close");
}

const eng::InvokeTable* MenuPanelCtrl::GetInvokeTable() const {
    struct Ops {
        static void Open(MenuPanelCtrl* m) { m->ShowMenu(true, true); }
        static void CloseMenu(MenuPanelCtrl* m) { m->ShowMenu(false, true); }
    };
    static const eng::InvokeTable table = [] {
        eng::InvokeTable t = eng::MakeInvokeTable<MenuPanelCtrl>({{"OnClickBackButton", &MenuPanelCtrl::OnClickBackButton}});
        t.methods["OpenMenu"] = [](eng::Component* c) { Ops::Open(static_cast<MenuPanelCtrl*>(c)); };
        t.methods["CloseMenu"] = [](eng::Component* c) { Ops::CloseMenu(static_cast<MenuPanelCtrl*>(c)); };
        return t;
    }();
    return &table;
}

int MenuPanelCtrl::GetAllNotificationsCount() const { return 0; }

const eng::FieldTable& MenuPanelCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MenuPanelCtrl>()
        .Add("MenuAnimator", &MenuPanelCtrl::MenuAnimator);
    return table;
}

PARKHAVEN_COMPONENT(MenuPanelCtrl);
