#include "ui/OverlayMessageWindowCtrl.h"

#include "engine/ui/text.h"
#include "ui/WindowOptions.h"

eng::Handle<OverlayMessageWindowCtrl> OverlayMessageWindowCtrl::instance;

void OverlayMessageWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    instance = this;
    _closeTimer.Cancel();
    _closeTimer = {};
    auto o = OptionsAs<OverlayMessageWindowOptions>(options);
    if (!o) return;
    if (eng::Text* text = MessageText.Get()) text->text = o->message;
    if (o->autoCloseTime > -1.0f) {
        _closeTimer = eng::Timers::After(o->autoCloseTime, [] {
            if (OverlayMessageWindowCtrl* w = instance.Get()) w->Close();
        });
    }
}

void OverlayMessageWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    _closeTimer.Cancel();
    _closeTimer = {};
}

void OverlayMessageWindowCtrl::OnDestroy() {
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
