#pragma once
// The toast: a short line ("Bonus Word!", "Good!") with the coin, bonus and
// key counters, closing itself after `time` seconds of real time (also
// during a pause; 0 or less: until its close button). It keeps the window
// base's chrome while shown; Close gives the chrome back to the open village
// and then to the open HUD.
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
}

class LogWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LogWindowCtrl> instance;
    eng::Handle<eng::Text> LogText;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickCloseButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
