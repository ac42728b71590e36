/*
 * Puts a lock check, a class-wide filter, a usage event and a tap sound around an ordinary
 * button's click. Awake rewires the button and adds the animator, OnClickThis decides whether a
 * click gets through, and LateUpdate drives the press look separately from the click.
 */
#include "ui/DefaultButtonCtrl.h"

#include "core/AnalyticsController.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "ui/LockComponentCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

eng::Handle<DefaultButtonCtrl> DefaultButtonCtrl::filter;

void DefaultButtonCtrl::SetDisableAllButtonExcept(DefaultButtonCtrl* button) { filter = button; }

void DefaultButtonCtrl::EnableAllButtons() { filter.Reset(); }

void DefaultButtonCtrl::Awake() {
    if (!GetComponent<eng::CanvasGroup>()) gameObject()->AddComponent<eng::CanvasGroup>();
    auto* button = GetComponent<eng::Button>();
    // Without a button no animator is added either, and LateUpdate returns early on the empty
    // handles.
    if (!button) return;
    _button = button;
    button->transition = eng::Selectable::Transition::Animation;
    _takenOver = std::move(button->onClick);
    // A moved-from event has no guaranteed content, so a fresh one is assigned before subscribing.
    button->onClick = eng::Event<>();
    eng::Handle<DefaultButtonCtrl> self(this);
    button->onClick.Subscribe([self] {
        if (DefaultButtonCtrl* b = self.Get()) b->OnClickThis();
    }, Id());
    auto* animator = gameObject()->AddComponent<eng::Animator>();
    animator->realTime = true;
    if (!AnimatorController.empty()) animator->SetController(AnimatorController);
    _animator = animator;
}

void DefaultButtonCtrl::LateUpdate() {
    eng::Button* button = _button.Get();
    eng::Animator* animator = _animator.Get();
    if (!button || !animator) return;
    const bool pressed = button->isPointerDown() && button->isPointerInside() && button->IsInteractable();
    // Triggers fire only when the state changes; setting one every frame would keep restarting the
    // transition.
    if (pressed == _shownPressed) return;
    _shownPressed = pressed;
    animator->SetTrigger(pressed ? "pressed" : "normal");
}

void DefaultButtonCtrl::OnClickThis() {
    // The lock comes before the filter, so a locked button shows its message even while another
    // button is the only one allowed. With allowClick set, the message appears and the click still
    // goes on.
    if (auto* lock = GetComponentInChildren<LockComponentCtrl>(true); lock && !lock->isUnlocked) {
        if (!lock->message.empty())
            if (UIController* ui = UIController::instance.Get()) ui->ShowMessageWindow(lock->message, 1.0f);
        if (!lock->allowClick) return;
    }
    if (DefaultButtonCtrl* only = filter.Get(); only && only != this) return;
    // Listeners from before the take-over run ahead of those bound later.
    _takenOver.Raise();
    buttonClickedEvents.Raise();
    if (!analyticsEventName.empty())
        if (AnalyticsController* analytics = AnalyticsController::instance.Get()) analytics->Track(analyticsEventName);
    UIBindings::PlayEffect("button_tap");
}

const eng::FieldTable& DefaultButtonCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DefaultButtonCtrl>()
        .Add("AnimatorController", &DefaultButtonCtrl::AnimatorController)
        .Add("analyticsEventName", &DefaultButtonCtrl::analyticsEventName);
    return table;
}

PARKHAVEN_COMPONENT(DefaultButtonCtrl);
