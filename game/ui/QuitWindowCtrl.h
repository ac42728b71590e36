#pragma once
// "Leave the game?": one reused object ("quit_window"), opened by the
// village's back entry. Yes quits the application; No closes the window.
//
// Close gives the chrome back to the window that is actually open beneath
// (the topmost open window, not always the village), and while the village
// is open puts its quit entry back on the back stack, so the next back
// press asks again.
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
