#pragma once
// Base of every window's options record. A show operation of the UI root
// makes a fresh record each time; the window that was shown with it keeps it
// (shared) as its `options` until it is shown again.
#include <memory>
#include <string>

struct ClosableWindowOptions {
    virtual ~ClosableWindowOptions() = default;

    // Title; windows that show one read it themselves. The window manager
    // hides its shared title text when a window with a title closes.
    std::string title;
    // Show at once instead of queueing behind an earlier queued window.
    bool noQueue = false;
    // Cache name: a named window object is kept when closed and reused.
    std::string singleton;
    // Chrome menu button; the window joins the manager's active list.
    bool showMenuButton = false;
    bool showCoinResourcePanel = false;
    bool showXPResourcePanel = false;
    bool showBonusResourcePanel = false;
    bool showKeyResourcePanel = false;
    bool showDiamondResourcePanel = false;
    // Menu panel shown; the window's back action joins the back-button stack.
    bool showMenu = false;
    // Opens over another window: closing it leaves the chrome menu button.
    bool isOverAnotherWindow = false;
    // Created on the popup layer instead of the normal window layer.
    bool popupOverlay = false;
    // Sounds "open" on show and "close" on close.
    bool enableSound = true;
    // Moved in front of its siblings every frame.
    bool alwaysTop = false;
};

using ClosableWindowOptionsPtr = std::shared_ptr<ClosableWindowOptions>;

template <class T>
std::shared_ptr<T> OptionsAs(const std::shared_ptr<ClosableWindowOptions>& options) {
    return std::dynamic_pointer_cast<T>(options);
}
