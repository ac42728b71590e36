#pragma once
// "Leave the game?": one reused object ("quit_window"), opened by the
// village's back entry. Yes quits the application; No closes the window.
//
// Its back entry is No. Close (the window manager gives the chrome back to
// the newest open window beneath), and while the village is open puts its
// quit entry back on the back stack, so the next back press asks again.
#include "ui/ClosableWindowCtrl.h"

class QuitWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuitWindowCtrl> instance;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickYesButton();
    void OnClickNoButton();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
