#pragma once
// The window manager of the main scene (class-wide `instance`).
//
// Creates window objects from their templates on one of two layers, keeps
// windows that carry a cache name (options.singleton) and reuses them, calls
// each window's SetOptions, keeps the list of active windows that show the
// chrome menu button, and finishes closing windows. It owns the shared
// chrome: resource counters, menu button with its badge, menu panel, back
// button and its filler, title and rank texts; and shows one unit preview at
// a time.
//
// Ownership: kept windows live in `_singletons` until the scene ends; other
// windows live until their Close destroys them. Every reference here is weak:
// a destroyed window reads as absent.
//
// Queue: a request whose options do not set noQueue waits behind earlier
// queued requests; the next one is shown when the queued window before it
// closes. Every show of the UI root sets noQueue.
//
// Window stack: the open windows in the order they were last shown. The
// chrome follows it: when the window whose InitUI set the chrome is no longer
// open (closed by any path: Close, destroyed, deactivated), the newest open
// window sets it again (windows whose InitUI leaves the chrome alone, such as
// toasts, are passed over). The menu panel's back stack follows the same
// order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/invoke.h"
#include "engine/templates/fields.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Text;
}
class MenuPanelCtrl;
class NotificationComponentCtrl;
class SceneItemPixelUIPrefabCtrl;

class WindowController : public eng::Component {
public:
    struct WindowControllerCacheItem {
        std::string windowPrefab; // template path
        ClosableWindowOptionsPtr options;
        eng::Handle<ClosableWindowCtrl> window; // set once shown
    };

    static eng::Handle<WindowController> instance;

    eng::Handle<eng::GameObject> Overlay;       // normal windows; tutorial arrow
    eng::Handle<eng::GameObject> PopupOverlay;  // windows with popupOverlay
    eng::Handle<NotificationComponentCtrl> MenuButtonNotificationComponent;
    eng::Handle<eng::GameObject> ArmatureUIPrefabPlaceHolder;
    eng::Handle<eng::GameObject> MenuButton;
    eng::Handle<eng::GameObject> ResourcePanel;
    eng::Handle<eng::GameObject> CoinResourcePanel;
    eng::Handle<eng::GameObject> XPResourcePanel;
    eng::Handle<eng::GameObject> BonusResourcePanel;
    eng::Handle<eng::GameObject> KeyResourcePanel;
    eng::Handle<eng::GameObject> DiamondResourcePanel;
    eng::Handle<eng::Text> TitleText;
    eng::Handle<eng::Text> RankText;
    eng::Handle<MenuPanelCtrl> MenuPanel;
    eng::Handle<eng::GameObject> MenuFillerPanel;
    eng::Handle<eng::GameObject> BackButton;
    eng::Handle<SceneItemPixelUIPrefabCtrl> currentArmatureUIPrefab;

    // Shows a window from its template (a path such as "UI/SettingsWindow").
    // Returns the window shown now, or nullptr when the request was queued or
    // the template could not be built. `options` must be set.
    ClosableWindowCtrl* ShowWindow(const std::string& windowPrefab, ClosableWindowOptionsPtr options);

    // The manager's side of ClosableWindowCtrl::Close.
    void CloseWindow(ClosableWindowCtrl* window);        // destroy/deactivate + actions
    void CloseWindowActions(ClosableWindowCtrl* window); // menu button, title, active list
    void CloseWindowEvent(ClosableWindowCtrl* window);   // destroy/deactivate only

    // Close() on every window of the active list (a copy, oldest first), then
    // an empty list. Windows shown without the menu button stay open.
    void CloseAllWindows();
    // "Rank " followed by the player's highest classic level won.
    void RefreshRankText();
    void RefreshMenuNotificationCount();

    void OnClickHomeButton();
    void OnClickBackButton();
    void OnClickMenuButton();

    void ShowArmatureUIPrefab(int itemId);
    void ShowTruckContainer(bool isTrue, int itemId);

    // Read access for tests and other windows.
    const std::vector<eng::Handle<ClosableWindowCtrl>>& activeWindows() const { return _activedWindows; }
    ClosableWindowCtrl* GetSingleton(const std::string& name) const;
    size_t pendingRequests() const { return _windows.size(); }
    // The window shown most recently (any kind), while it exists.
    ClosableWindowCtrl* lastShownWindow() const { return _lastShown.Get(); }
    // The newest open window (active, not closing) other than `except`.
    ClosableWindowCtrl* TopWindow(const ClosableWindowCtrl* except = nullptr) const;
    // Open, active and not closing.
    static bool IsOpen(const ClosableWindowCtrl* window);
    // Called by the window base's InitUI: `window` now decides the chrome.
    void SetChromeOwner(ClosableWindowCtrl* window) { _chromeOwner = window; }
    ClosableWindowCtrl* chromeOwner() const { return _chromeOwner.Get(); }
    // When the chrome's window is no longer open, the newest open window sets
    // the chrome again.
    void RestoreChrome();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // The chrome buttons' handlers for template buttons.
    const eng::InvokeTable* GetInvokeTable() const override;

    static const eng::FieldTable& Fields();

private:
    ClosableWindowCtrl* _Show(const std::string& windowPrefab, const ClosableWindowOptionsPtr& options);
    ClosableWindowCtrl* _GetWindowInstance(const std::string& windowPrefab, const ClosableWindowOptions& options);
    void _DestroyOrDeactivate(ClosableWindowCtrl* window);
    void _OnQueuedWindowClosed(ClosableWindowCtrl* window);

    std::map<std::string, eng::Handle<ClosableWindowCtrl>> _singletons;
    std::vector<WindowControllerCacheItem> _windows;
    std::vector<eng::Handle<ClosableWindowCtrl>> _activedWindows;
    std::map<int, eng::Handle<SceneItemPixelUIPrefabCtrl>> _armatureUIPrefabMap;
    eng::Handle<SceneItemPixelUIPrefabCtrl> _activedArmatureUIPrefab;
    eng::Handle<ClosableWindowCtrl> _lastShown;
    std::vector<eng::Handle<ClosableWindowCtrl>> _shownOrder; // oldest first
    eng::Handle<ClosableWindowCtrl> _chromeOwner;
    bool _firstEnable = true;
};
