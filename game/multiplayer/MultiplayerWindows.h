#pragma once
// The multiplayer window (UIController::ShowMultiplayerWindow, title
// "MULTIPLAYER") and the player-versus-player teaser (ShowPVPWindow).
//
// The multiplayer window offers the local game (the lobby) and, in the
// DEVELOPMENT environment only, the quick game against the simulated
// opponent (NPCButton). Home and back leave it for the main menu.
// The teaser stores "pvp_button_clicked" = 1 on every opening, so the main
// menu stops offering it.
#include "ui/ClosableWindowCtrl.h"

class MultiplayerWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MultiplayerWindowCtrl> instance;

    eng::Handle<eng::GameObject> NPCButton;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickHomeButton() override;
    void OnClickBackButton() override;
    // The simulated opponent's quick game: it starts after a 3-4 s pause.
    void OnClickNPCButton();
    void OnClickLocalGameButton();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class PVPWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr const char* clickedKey = "pvp_button_clicked";

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickCloseButton();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
