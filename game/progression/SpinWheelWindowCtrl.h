#pragma once
// The spin-wheel window (kept under the name "spin_wheel_window").
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

class SpinWheelWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<SpinWheelWindowCtrl> instance;

    eng::Handle<eng::GameObject> SpinButton;
    eng::Handle<eng::GameObject> ShopItem;

    // Number of turns started since the window was created.
    int turnCount = 0;
    // While the wheel turns the window refuses to close.
    bool isTurning = false;
    // Seconds a turn lasts before the wheel stops.
    float spinDuration = 4.0f;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Turns the wheel once: closing is refused while it turns, the spin button
    // and the wheel's shop item hide, and after 1 s the overlay message window
    // closes when one is open.
    void TurnWheel();
    // The wheel came to rest: closing is allowed again and the spin button returns.
    void OnWheelStopped();
    void Close() override;

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::TimerHandle _overlayTimer;
    eng::TimerHandle _stopTimer;
};
