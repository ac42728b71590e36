// Spin-wheel, remove-adverts and shop windows as far as the core
// and the window framework reach them. The level map, mode selection, result,
// reward-collection and tutorial pieces live with their screens.
#include <algorithm>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "progression/RemoveAdsWindowCtrl.h"
#include "progression/ShopController.h"
#include "progression/ShopWindowCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowOptions.h"

eng::Handle<SpinWheelWindowCtrl> SpinWheelWindowCtrl::instance;

namespace {
template <class T>
void Forget(eng::Handle<T>& instance, T* self) {
    // The handle is cleared only while it still names this window. If a newer window has already
    // taken it over, destroying the old one must not erase the new one.
    if (instance.Get() == self) instance.Reset();
}
} // namespace

// ---- spin wheel ----
const eng::FieldTable& SpinWheelWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpinWheelWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("SpinButton", &SpinWheelWindowCtrl::SpinButton)
                                             .Add("ShopItem", &SpinWheelWindowCtrl::ShopItem)
                                             .Add("spinDuration", &SpinWheelWindowCtrl::spinDuration)
                                             .Range(0, 60);
    return table;
}
PARKHAVEN_COMPONENT(SpinWheelWindowCtrl);

void SpinWheelWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(std::move(o));
    instance = this;
}

// Starts a turn and schedules its end. The button and the shop item are hidden at once, and
// isTurning keeps Close from working until OnWheelStopped runs.
void SpinWheelWindowCtrl::TurnWheel() {
    ++turnCount;
    isTurning = true;
    if (auto* b = SpinButton.Get()) b->SetActive(false);
    if (auto* s = ShopItem.Get()) s->SetActive(false);
    eng::TimerOptions timerOptions;
    timerOptions.owner = Id();
    // One second into the turn an overlay message that is still open is closed, independently of
    // how long the spin lasts.
    _overlayTimer = eng::Timers::After(1.0f, [] {
        if (OverlayMessageWindowCtrl* o = OverlayMessageWindowCtrl::instance.Get(); o && o->IsActive()) o->Close();
    }, timerOptions);
    eng::Handle<SpinWheelWindowCtrl> self(this);
    // The handle is checked when the timer fires, so a window destroyed during the spin is not
    // touched.
    _stopTimer = eng::Timers::After(spinDuration, [self] {
        if (SpinWheelWindowCtrl* w = self.Get()) w->OnWheelStopped();
    }, timerOptions);
}

void SpinWheelWindowCtrl::OnWheelStopped() {
    isTurning = false;
    if (auto* b = SpinButton.Get()) b->SetActive(true);
}

void SpinWheelWindowCtrl::Close() {
    // A close request during a turn is dropped, not queued, so the player has to ask again after
    // the wheel stops.
    if (isTurning) return;
    ClosableWindowCtrl::Close();
}

void SpinWheelWindowCtrl::OnDestroy() {
    // Both timers are cancelled before the window goes, as either may still be pending when it is
    // destroyed in the middle of a turn.
    _overlayTimer.Cancel();
    _stopTimer.Cancel();
    Forget(instance, this);
    ClosableWindowCtrl::OnDestroy();
}

