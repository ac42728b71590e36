/*
 * Shows a message window that can close itself after a delay. Each set-up drops the timer of the
 * one before and may start a new one; closing or destroying the window cancels it too.
 */
#include "ui/OverlayMessageWindowCtrl.h"

#include "engine/ui/text.h"
#include "ui/WindowOptions.h"

eng::Handle<OverlayMessageWindowCtrl> OverlayMessageWindowCtrl::instance;

void OverlayMessageWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    // Set on every showing rather than on waking, so an older window shown again becomes the
    // current one.
    instance = this;
    // Otherwise a delay left from the previous message could close this one early.
    _closeTimer.Cancel();
    _closeTimer = {};
    auto o = OptionsAs<OverlayMessageWindowOptions>(options);
    if (!o) return;
    if (eng::Text* text = MessageText.Get()) text->text = o->message;
    // A delay of 0 still schedules a close; -1 schedules none.
    if (o->autoCloseTime > -1.0f) {
        // Each overlay's timer closes that overlay, not whichever came last.
        eng::Handle<OverlayMessageWindowCtrl> self(this);
        _closeTimer = eng::Timers::After(o->autoCloseTime, [self] {
            // The handle yields null once the window is destroyed, and a window already inactive
            // isn't closed twice.
            if (OverlayMessageWindowCtrl* w = self.Get(); w && w->IsActive()) w->Close();
        });
    }
}

void OverlayMessageWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    _closeTimer.Cancel();
    _closeTimer = {};
}

void OverlayMessageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    _closeTimer.Cancel();
    if (instance.Get() == this) instance.Reset();
}

const eng::FieldTable& OverlayMessageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<OverlayMessageWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Add("MessageText", &OverlayMessageWindowCtrl::MessageText);
    return table;
}

PARKHAVEN_COMPONENT(OverlayMessageWindowCtrl);
