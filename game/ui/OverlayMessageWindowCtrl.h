#pragma once
// The blocking message over the current screen. While it is open the menu
// panel ignores back, shop, settings and its coin counter. `instance` is the
// overlay shown last while that object exists; whether it is open is tested
// with IsActive().
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
}

class OverlayMessageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<OverlayMessageWindowCtrl> instance;

    eng::Handle<eng::Text> MessageText;

    // The base set-up, then the message and the automatic close (after
    // autoCloseTime seconds of game time when it is above -1). The pending
    // close belongs to this window: an older overlay's timer never closes a
    // newer one.
    void SetOptions(ClosableWindowOptionsPtr options) override;
    // The base close; the pending automatic close is cancelled.
    void Close() override;

    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    eng::TimerHandle _closeTimer;
};
