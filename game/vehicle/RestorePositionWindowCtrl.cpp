/*
 * Runs the choice between continuing and giving up after a lost drive. SetOptions puts the window
 * into its countdown state and starts a timer, which swaps the countdown for the refusal button.
 * Either button closes the window and then hands control to SceneController, the continue path
 * only once the advert calls back.
 */
#include "vehicle/RestorePositionWindowCtrl.h"

#include "ui/WindowController.h"

#include "core/AdController.h"
#include "core/SceneController.h"
#include "engine/core/invoke.h"
#include "ui/CountDownTimerCtrl.h"

eng::Handle<RestorePositionWindowCtrl> RestorePositionWindowCtrl::instance;

const eng::FieldTable& RestorePositionWindowCtrl::Fields() {
    using R = RestorePositionWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<R>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("NoThanksButton", &R::NoThanksButton)
                                             .Add("CountDownTimer", &R::CountDownTimer)
                                             .Add("_rewardCount", &R::_rewardCount)
                                             .Add("_countDownTime", &R::_countDownTime)
                                             .Range(0, 600);
    return table;
}
PARKHAVEN_COMPONENT(RestorePositionWindowCtrl);

const eng::InvokeTable* RestorePositionWindowCtrl::GetInvokeTable() const {
    using R = RestorePositionWindowCtrl;
    static const auto table = eng::MakeInvokeTable<R>(
        {{"OnClickContinueButton", &R::OnClickContinueButton}, {"OnClickNoThanksButton", &R::OnClickNoThanksButton}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

void RestorePositionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void RestorePositionWindowCtrl::OnDestroy() {
    _countDownTimer.Cancel();
    ClosableWindowCtrl::OnDestroy();
    // Leaves the pointer alone if a newer window has already taken it over in Awake.
    if (instance.Get() == this) instance.Reset();
}

void RestorePositionWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    ClosableWindowCtrl::SetOptions(std::move(options));
    if (eng::GameObject* b = NoThanksButton.Get()) b->SetActive(false);
    if (CountDownTimerCtrl* c = CountDownTimer.Get()) {
        c->gameObject()->SetActive(true);
        // The label and the timer below get the same number of seconds, so with the default 5 the
        // button appears as the countdown runs out.
        c->SetTime(_countDownTime);
    }
    // A timer left from an earlier opening would otherwise reveal the button too soon in this one.
    _countDownTimer.Cancel();
    eng::Handle<RestorePositionWindowCtrl> self(this);
    eng::TimerOptions o;
    o.owner = Id();
    _countDownTimer = eng::Timers::After(
        float(_countDownTime),
        [self] {
            if (RestorePositionWindowCtrl* w = self.Get()) w->_ShowNoThanks();
        },
        o);
}

void RestorePositionWindowCtrl::_ShowNoThanks() {
    if (eng::GameObject* b = NoThanksButton.Get()) b->SetActive(true);
    if (CountDownTimerCtrl* c = CountDownTimer.Get()) c->gameObject()->SetActive(false);
}

void RestorePositionWindowCtrl::Close() {
    ClosableWindowCtrl::Close();
    // Continue can close the window before the countdown ends, and the timer would then still
    // switch the button and the label.
    _countDownTimer.Cancel();
}

void RestorePositionWindowCtrl::InitUI() {
    // The base set-up goes first, so that hiding the arrow has the last word.
    ClosableWindowCtrl::InitUI();
    if (WindowController* wc = WindowController::instance.Get())
        if (eng::GameObject* back = wc->BackButton.Get()) back->SetActive(false);
}

void RestorePositionWindowCtrl::BackButtonStack() {
    // The button's own active flag tells whether refusing is possible yet; during the countdown
    // the key is swallowed, as the base handler is not called.
    eng::GameObject* b = NoThanksButton.Get();
    if (b && b->activeSelf()) OnClickNoThanksButton();
}

void RestorePositionWindowCtrl::OnClickContinueButton() {
    eng::Handle<RestorePositionWindowCtrl> self(this);
    // May run much later, so it holds a handle: if the window is gone by then, the vehicle is
    // still restored. Closing comes first because RestoreVehiclePosition opens the HUD, or, with
    // fewer than two recorded poses, ends the level just as a refusal does.
    auto restore = [self] {
        if (RestorePositionWindowCtrl* w = self.Get()) w->Close();
        if (SceneController* sc = SceneController::instance.Get()) sc->RestoreVehiclePosition();
    };
    if (AdController* ads = AdController::instance.Get()) ads->ShowRewardAd(restore);
    else restore(); // no advert service in this scene: the reward is granted
}

void RestorePositionWindowCtrl::OnClickNoThanksButton() {
    Close();
    if (SceneController* sc = SceneController::instance.Get()) sc->OnCloseRestorePosiotionWindow();
}
