#pragma once
// ControlsWindowCtrl: the window in which the steering control type is
// chosen (cached as "controls_window", opened through
// UIController::ShowControlsWindow from the settings and pause windows;
// class-wide `instance`, set in Awake).
//
// Its three toggles (one toggle group; each card's "Selected" child marks
// the one that is on) show the stored "control_type" when
// the window is set up; a change stores the first toggle that is on (slide,
// steer, button) and refreshes the HUD's controls when the HUD exists. The
// toggles' change handler ignores the window's own set-up (it runs while
// _isInitializing is set). Every way out (Done, the frame X, the back key)
// goes through Close: during a level it reopens the pause window (the game
// stays paused until Resume); elsewhere the settings window it was opened
// from is beneath (one is opened when none is).
#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Toggle;
}

class ControlsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ControlsWindowCtrl> instance;

    eng::Handle<eng::Toggle> SlideToggle;
    eng::Handle<eng::Toggle> SteerToggle;
    eng::Handle<eng::Toggle> ButtonToggle;

    static const eng::FieldTable& Fields();

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    // Bound to the toggles' change event.
    void OnChangeToggleValue();
    // Done and the back key: Close.
    void OnClickBackButton() override;
    void BackButtonStack() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void _ShowChoice();
    bool _isInitializing = false;
    bool _listening = false;
};
