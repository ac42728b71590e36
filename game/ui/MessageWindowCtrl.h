#pragma once
// Short messages over the current screen.
//
// MessageWindowCtrl: the message, closing itself after `time` seconds of real
// time (also while the game is paused; 0 or less: stays until closed). It
// leaves the chrome as the window beneath set it. Several can be open at
// once, each with its own time.
// AlertWindowCtrl: a question with two labelled buttons and an optional close
// button; a button runs its callback, then closes the alert.
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Text;
}

class MessageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MessageWindowCtrl> instance;
    eng::Handle<eng::Text> MessageText;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void InitUI() override;
    void OnClickCloseButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class AlertWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<AlertWindowCtrl> instance;
    eng::Handle<eng::Text> TitleText;
    eng::Handle<eng::Text> MessageText;
    eng::Handle<eng::Text> Button1Text;
    eng::Handle<eng::Text> Button2Text;
    eng::Handle<eng::GameObject> CloseButton;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickButton1();
    void OnClickButton2();
    void OnClickCloseButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    std::shared_ptr<AlertWindowOptions> _options;
};
