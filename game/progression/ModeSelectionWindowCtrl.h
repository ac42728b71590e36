#pragma once
// Mode selection: the classic levels (STARTER) or, with at least two classic
// wins, the advanced levels (ADVANCE_PARKING). Opened by the village's play
// button through UIController::ShowModeSelectionWindow; no InitUI of its own.
//
// First-time guidance: with no classic win in PRODUCTION the tutorial arrow
// points at the classic button and DefaultButtonCtrl::filter lets only that
// button react; pressing it hides the arrow and clears the filter.
#include "ui/ClosableWindowCtrl.h"

class DefaultButtonCtrl;

class ModeSelectionWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ModeSelectionWindowCtrl> instance;

    eng::Handle<eng::GameObject> AdvanceParkingLockContainer;
    eng::Handle<DefaultButtonCtrl> StarterModeButton;
    bool _isAdvanceParkingLocked = true;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Closes, opens the classic level map, currentMissionType = STARTER.
    void OnClickStarterModeButton();
    // Locked: "Finish classic mode to unlock." for 2 s and stays. Otherwise
    // closes, opens the advanced level map, currentMissionType = ADVANCE_PARKING.
    void OnClickAdvanceParkingModeButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _SetOptions();
};
