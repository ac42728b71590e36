#pragma once
// Base of every window, on the root object of each window template.
//
// Windows are never built directly: the UI root (UIController) fills a fresh
// options record and hands it with the window's template to the window
// manager (WindowController::ShowWindow), which creates or reactivates the
// object and calls SetOptions. A window is closed only through its own
// Close().
//
// Back stack: every show registers the window's back action (the village:
// the shared quit question) on the menu panel; every Close removes it.
//
// States: shown (after SetOptions) -> closing (Close with an animator: hide
// animation playing, already out of the active list and the back stack) ->
// closed (kept inactive under its cache name, or destroyed). Hide/Unhide
// only deactivate/activate the object.
//
// Faults mended here: Close while closing does nothing, and showing the
// window again while it closes cancels the close: the hide animation's end
// event that arrives afterwards is stale and ignored.
#include <memory>

#include "engine/core/invoke.h"
#include "ui/ClosableWindowOptions.h"
#include "ui/UIAction.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Animator;
}

class ClosableWindowCtrl : public UIBehaviour {
public:
    // Optional: plays "show"/"hide"; the hide clip ends with the event
    // "CloseEvent", which finishes the close.
    eng::Handle<eng::Animator> WindowAnimator;
    // The record the window was last shown with.
    ClosableWindowOptionsPtr options;
    // Bound to this window's OnClickBackButton / OnClickHomeButton (the
    // subclass's override); the manager's home button invokes homeButtonAction.
    UIAction backButtonAction;
    UIAction homeButtonAction;

    // Called by the manager on every show, with a fresh record: store it,
    // bind the actions, trigger "show", InitUI, sound "open", and register the
    // back action when the options ask for the menu.
    virtual void SetOptions(ClosableWindowOptionsPtr options);
    // The only way a window closes (see the file comment).
    virtual void Close();
    // Deactivate / activate the object; nothing else changes.
    virtual void Hide();
    virtual void Unhide();
    // Base: Close, then the home screen (the village, 0.1 s later).
    virtual void OnClickHomeButton();
    virtual void OnClickBackButton();
    // Sets the shared chrome from the options (and becomes the window the
    // manager restores the chrome from when a window above it closes). A
    // window over another that asks for no chrome part leaves it alone.
    virtual void InitUI();
    // What the back-button stack (the back key, the chrome's back arrow) runs
    // for this window; every window but the popup-layer overlays registers it
    // when shown. Base: Close when another window is open beneath, else
    // OnClickHomeButton (the home screen, the window's own way).
    virtual void BackButtonStack();

    // End of the hide animation.
    void CloseEvent();
    // The object exists and is active in the hierarchy.
    bool IsActive() const;
    bool IsClosing() const { return _closing; }
    // True when this object carries the village window component.
    bool IsVillageWindow() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Operations a template button can name (WindowButtonCtrl): "Close",
    // "OnClickHomeButton", "OnClickBackButton", "Hide".
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::InvokeTable& WindowInvokeTable();

    static const eng::FieldTable& Fields();

    // The back action the back-button stack holds for this window (bound to
    // this window's BackStackOperation).
    UIAction BackStackAction();
    static constexpr const char* BackStackOperation = "BackButtonStack";
    // The one shared entry every show of the village pushes (it opens the
    // quit window); the menu panel keeps it at most once.
    static const UIAction& QuitStackAction();

protected:
    // Stops the window's routines, then (time > 0) calls Close after `time`
    // seconds of real time, also while the game is paused. The toasts and
    // short messages close themselves this way.
    void CloseInRealTime(float time);

private:
    void _Init();
    void _OnAnimatorEvent(const std::string& name);
    void _ListenToAnimator();

    bool _closing = false;
    uint64_t _animatorListener = 0;
};
