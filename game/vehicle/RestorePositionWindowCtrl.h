#pragma once
// RestorePositionWindowCtrl: offered after a lost drive (SceneController::
// Defeated, through UIController::ShowRestorePositionWindow, which closes the
// HUD first). "Continue" shows a rewarded advert and, when the advert
// reports back, closes the window and puts a fresh vehicle at the older of
// the two recorded poses (SceneController::RestoreVehiclePosition). "No
// thanks" appears after `_countDownTime` seconds (a countdown shows until
// then); it closes the window and opens the result window as lost. The
// window stays open until one of them is used (no frame X, no chrome back
// arrow; the back key refuses only once the refusal is offered); its pending
// countdown timer is cancelled by Close.
#include "engine/core/timers.h"
#include "ui/ClosableWindowCtrl.h"

class CountDownTimerCtrl;

class RestorePositionWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<RestorePositionWindowCtrl> instance;

    eng::Handle<eng::GameObject> NoThanksButton; // hidden at first
    eng::Handle<CountDownTimerCtrl> CountDownTimer;
    int _rewardCount = 0;   // kept with the template; not used
    int _countDownTime = 5; // seconds before the refusal appears

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    // The chrome without its back arrow.
    void InitUI() override;
    // The back key: "No thanks" once it is offered, nothing before.
    void BackButtonStack() override;
    void OnClickContinueButton();
    void OnClickNoThanksButton();
    bool IsCountingDown() const { return _countDownTimer.IsPending(); }

    void Awake() override;
    void OnDestroy() override;

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _ShowNoThanks();
    eng::TimerHandle _countDownTimer;
};
