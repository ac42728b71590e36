/*
 * Lets the player pick a steering control and passes the choice on to the store and the live
 * controls. SetOptions subscribes to the toggles and sets them from the stored type with the
 * handler muted; a later change runs OnChangeToggleValue, which stores the type and then asks for
 * a refresh. Close works out which window should be showing afterwards.
 */
#include "vehicle/ControlsWindowCtrl.h"

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/ui/toggle.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/DrivingControlsCtrl.h"

eng::Handle<ControlsWindowCtrl> ControlsWindowCtrl::instance;

const eng::FieldTable& ControlsWindowCtrl::Fields() {
    using C = ControlsWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<C>()
        .Base<ClosableWindowCtrl>()
        .Add("SlideToggle", &C::SlideToggle)
        .Add("SteerToggle", &C::SteerToggle)
        .Add("ButtonToggle", &C::ButtonToggle);
    return table;
}
PARKHAVEN_COMPONENT(ControlsWindowCtrl);

void ControlsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void ControlsWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

void ControlsWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    ClosableWindowCtrl::SetOptions(std::move(options));
    // SetOptions can run again on the same window; a second subscription would call the handler
    // twice for each change.
    if (!_listening) {
        _listening = true;
        eng::Handle<ControlsWindowCtrl> self(this);
        for (auto* h : {&SlideToggle, &SteerToggle, &ButtonToggle})
            if (auto* t = h->Get())
                t->onValueChanged.Subscribe([self](bool) { if (auto* w = self.Get()) w->OnChangeToggleValue(); }, Id());
    }
    _isInitializing = true;
    const Data::ControlsType stored = DrivingControlsCtrl::StoredControlType();
    if (auto* t = SlideToggle.Get()) t->SetIsOn(stored == Data::ControlsType::SLIDE);
    if (auto* t = SteerToggle.Get()) t->SetIsOn(stored == Data::ControlsType::STEER);
    if (auto* t = ButtonToggle.Get()) t->SetIsOn(stored == Data::ControlsType::BUTTON);
    _isInitializing = false;
    // The handler returned early during set-up, so the marks have to be brought up to date here.
    _ShowChoice();
}

void ControlsWindowCtrl::_ShowChoice() {
    // Each card's "Selected" frame marks the choice that is on.
    for (auto* h : {&SlideToggle, &SteerToggle, &ButtonToggle})
        if (eng::Toggle* t = h->Get())
            if (eng::Transform* mark = t->transform()->Find("Selected")) mark->gameObject()->SetActive(t->isOn());
}

void ControlsWindowCtrl::Close() {
    // Read before the base Close, which can change both states. A repeated Close during closing
    // then opens no further window.
    const bool open = IsActive() && !IsClosing();
    ClosableWindowCtrl::Close();
    if (!open) return;
    UIController* ui = UIController::instance.Get();
    if (!ui) return;
    // A window that is on its way out counts as not shown, so a new one is opened in its place.
    auto shown = [](ClosableWindowCtrl* w) { return w && w->IsActive() && !w->IsClosing(); };
    SceneController* scene = SceneController::instance.Get();
    if (scene && scene->missionStarted) {
        if (!shown(PauseWindowCtrl::instance.Get())) ui->ShowPauseWindow();
    } else if (!shown(SettingsWindowCtrl::instance.Get())) {
        ui->ShowSettingsWindow();
    }
}

// Rereads all three toggles whatever the event's value was, so the last event of a switch settles
// the stored type.
void ControlsWindowCtrl::OnChangeToggleValue() {
    if (_isInitializing) return;
    _ShowChoice();
    auto on = [](const eng::Handle<eng::Toggle>& h) { return h.Get() && h->isOn(); };
    // With none on (a group passing through empty) nothing is stored.
    if (on(SlideToggle)) LocalStore::SetControlType(Data::ControlsType::SLIDE);
    else if (on(SteerToggle)) LocalStore::SetControlType(Data::ControlsType::STEER);
    else if (on(ButtonToggle)) LocalStore::SetControlType(Data::ControlsType::BUTTON);
    // Comes after the store is written, so a refresh that reads it finds the new type. Without a
    // HUD the driving controls are refreshed directly.
    if (auto* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshControlsMode();
    else if (auto* controls = DrivingControlsCtrl::instance.Get()) controls->RefreshControlsMode();
}

void ControlsWindowCtrl::OnClickBackButton() { Close(); }

void ControlsWindowCtrl::BackButtonStack() { Close(); }
