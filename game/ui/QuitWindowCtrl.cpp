/*
 * Handles the two answers to the quit question: yes ends the application through the engine, no
 * goes through Close. Close first runs the base window's closing and then gives the menu's back
 * stack a quit entry again. Awake and OnDestroy maintain the shared handle to the window.
 */
#include "ui/QuitWindowCtrl.h"

#include "engine/core/engine.h"
#include "ui/CommonUIHelpers.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/VillageWindowCtrl.h"

eng::Handle<QuitWindowCtrl> QuitWindowCtrl::instance;

void QuitWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void QuitWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // Leaves the handle alone when another window has taken it since.
    if (instance.Get() == this) instance.Reset();
}

void QuitWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) { ClosableWindowCtrl::SetOptions(std::move(newOptions)); }

void QuitWindowCtrl::OnClickYesButton() { eng::Engine::Quit(); }

void QuitWindowCtrl::OnClickNoButton() { Close(); }

void QuitWindowCtrl::Close() {
    // A second call during closing would push the quit entry twice.
    if (IsClosing()) return;
    ClosableWindowCtrl::Close();
    VillageWindowCtrl* village = VillageWindowCtrl::instance.Get();
    // Both handles can be empty, and a village window that exists but is inactive gets no entry
    // either.
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get(); menu && village && village->IsActive())
        menu->AddToBackButtonStack(ClosableWindowCtrl::QuitStackAction());
}

const eng::InvokeTable* QuitWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<QuitWindowCtrl>(
        {{"OnClickYesButton", &QuitWindowCtrl::OnClickYesButton}, {"OnClickNoButton", &QuitWindowCtrl::OnClickNoButton}},
        &WindowInvokeTable());
    return &table;
}

const eng::FieldTable& QuitWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuitWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}

PARKHAVEN_COMPONENT(QuitWindowCtrl);
