#pragma once
// The in-game HUD window shared by the three play modes, shown through
// UIController::ShowGameOverlayWindow under the cache name
// "game_overlay_window". This is the interface the window framework and the
// level flow call; the HUD's driving, battle and word-game halves fill in
// these operations in their own sources.
#include "ui/ClosableWindowCtrl.h"

class GameOverlayWindowCtrl : public ClosableWindowCtrl {
public:
    // The HUD while its object exists.
    static eng::Handle<GameOverlayWindowCtrl> instance;

    // Battle set-up when a battle level has loaded.
    virtual void OnMissionLoaded();
    // Creates the action button of that trench once.
    virtual void ShowTrenchActionButton(int trenchIndex);
    // Re-reads the stored steering control type.
    virtual void RefreshControlsMode();
    // The control-selection window closed.
    virtual void OnCloseControlSelectionWindow();

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();
};
