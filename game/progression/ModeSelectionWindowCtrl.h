#pragma once
// Mode selection: classic (STARTER) or, once unlocked, advanced levels
// (ADVANCE_PARKING). No InitUI of its own.
#include "ui/ClosableWindowCtrl.h"

class ModeSelectionWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ModeSelectionWindowCtrl> instance;

    // Advanced levels open once the last classic level is won.
    static constexpr int advanceUnlockWins = 50;

    // Sets SceneController::currentMissionType to STARTER.
    void OnClickStarterButton();
    // Sets ADVANCE_PARKING when advanced levels are unlocked; false otherwise.
    bool OnClickAdvanceButton();
    static bool IsAdvanceModeUnlocked();

    void Awake() override;
    void OnDestroy() override;
};
