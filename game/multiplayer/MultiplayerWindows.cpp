/*
 * Handles the buttons of two menu windows and leads the player on to the lobby, the quick game or
 * the main menu. The multiplayer window registers itself both in its own `instance` and with
 * MultiplayerController each time it is given options. The teaser window records that it was
 * opened and refreshes the main menu when it is closed. Both publish their click handlers by name,
 * together with the table of the base window.
 */
#include "multiplayer/MultiplayerWindows.h"

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/MainMenuWindowCtrl.h"
#include "ui/UIController.h"

eng::Handle<MultiplayerWindowCtrl> MultiplayerWindowCtrl::instance;

namespace {
UIController* UI() { return UIController::instance.Get(); }
} // namespace

void MultiplayerWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    if (MultiplayerController* mc = MultiplayerController::instance.Get()) mc->multiplayerWindow = this;
    // The environment is tested here, by hiding or showing the button; OnClickNPCButton does not
    // test it again.
    if (eng::GameObject* b = NPCButton.Get()) b->SetActive(__Config::IsDevelopment());
}

void MultiplayerWindowCtrl::OnClickNPCButton() {
    MultiplayerController* mc = MultiplayerController::instance.Get();
    if (mc) mc->StartNPCQuickGame();
}

void MultiplayerWindowCtrl::OnClickLocalGameButton() {
    if (UIController* ui = UI()) ui->ShowLocalGameWindow();
    Close();
}

void MultiplayerWindowCtrl::OnClickHomeButton() {
    Close();
    if (UIController* ui = UI()) ui->ShowMainMenuWindow();
}

// Back and Home share one path, so a change to OnClickHomeButton changes both.
void MultiplayerWindowCtrl::OnClickBackButton() { OnClickHomeButton(); }

void MultiplayerWindowCtrl::OnDestroy() {
    // Another window may have taken over `instance` since, so it is cleared only if it still
    // points to this one.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* MultiplayerWindowCtrl::GetInvokeTable() const {
    using W = MultiplayerWindowCtrl;
    // Built once, on the first call, and shared by all windows of the class. A renamed handler
    // needs its string here kept in step with whatever refers to it.
    static const auto table = eng::MakeInvokeTable<W>({{"OnClickNPCButton", &W::OnClickNPCButton},
                                                       {"OnClickLocalGameButton", &W::OnClickLocalGameButton},
                                                       {"OnClickHomeButton", &W::OnClickHomeButton},
                                                       {"OnClickBackButton", &W::OnClickBackButton}},
                                                      &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& MultiplayerWindowCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<MultiplayerWindowCtrl>().Base<ClosableWindowCtrl>().Add("NPCButton", &MultiplayerWindowCtrl::NPCButton);
    return table;
}
PARKHAVEN_COMPONENT(MultiplayerWindowCtrl);

void PVPWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    // Written on opening, so the mark is already stored when OnClickCloseButton refreshes the
    // menu.
    LocalStore::SetData(clickedKey, 1);
}

void PVPWindowCtrl::OnClickCloseButton() {
    Close();
    if (MainMenuWindowCtrl* menu = MainMenuWindowCtrl::instance.Get()) menu->Refresh();
}

const eng::InvokeTable* PVPWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<PVPWindowCtrl>({{"OnClickCloseButton", &PVPWindowCtrl::OnClickCloseButton}},
                                                                  &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& PVPWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PVPWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(PVPWindowCtrl);
