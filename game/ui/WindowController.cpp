/*
 * Builds windows from templates, decides which may show now, and keeps the shared chrome with a
 * window that is still open. A request runs through ShowWindow, _Show and _GetWindowInstance, and
 * ends in the window's SetOptions. Closing runs through CloseWindowActions, which advances the
 * queue and then hands the chrome on. Three lists share the bookkeeping: _windows holds queued
 * requests, with the current one at the front, _shownOrder the order of showing, and
 * _activedWindows the windows shown with the menu button.
 */
#include "ui/WindowController.h"

#include <algorithm>

#include "core/LocalStore.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/NotificationComponentCtrl.h"
#include "battle/units/SceneItemPixelUIPrefabCtrl.h"
#include "ui/UIController.h"
#include "ui/UITemplate.h"

eng::Handle<WindowController> WindowController::instance;

namespace {
void SetActive(const eng::Handle<eng::GameObject>& obj, bool active) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(active);
}
} // namespace

void WindowController::Awake() {
    instance = this;
    _activedWindows.clear();
    SetActive(Overlay, true);
    SetActive(XPResourcePanel, false);
    SetActive(MenuButton, false);
    SetActive(CoinResourcePanel, false);
    SetActive(BonusResourcePanel, false);
    SetActive(KeyResourcePanel, false);
    SetActive(DiamondResourcePanel, false);
    if (eng::Text* title = TitleText.Get()) title->gameObject()->SetActive(false);
    if (MenuPanelCtrl* menu = MenuPanel.Get()) {
        // The panel is hidden before its own Awake can run; windows push back
        // actions onto it from the first show on.
        MenuPanelCtrl::instance = menu;
        menu->gameObject()->SetActive(false);
    }
    SetActive(MenuFillerPanel, false);
    _armatureUIPrefabMap.clear();
}

// The badge and the rank are filled in on the first enable only. Later enables return early, so a
// change after that needs an explicit call to the refresh methods.
void WindowController::OnEnable() {
    if (!_firstEnable) return;
    _firstEnable = false;
    RefreshMenuNotificationCount();
    RefreshRankText();
}

void WindowController::OnDestroy() {
    // Cleared only while it still names this object, so a controller whose Awake has already taken
    // over the instance is not wiped out by the old one's destruction.
    if (instance.Get() == this) instance.Reset();
}

// Returns nullptr when options are missing, when the template cannot be built, and also when the
// request is merely waiting behind another window, so a null result does not always mean failure.
// Requests with noQueue show at once and leave the queue untouched.
ClosableWindowCtrl* WindowController::ShowWindow(const std::string& windowPrefab, ClosableWindowOptionsPtr options) {
    if (UIController* ui = UIController::instance.Get())
        if (eng::GameObject* bg = ui->BG.Get()) bg->SetActive(false);
    if (!options) {
        eng::Log::Error("ShowWindow without options: " + windowPrefab);
        return nullptr;
    }
    if (!options->noQueue) {
        // The entry is added before _Show runs, so a queued request made from inside the window's
        // SetOptions finds two entries and waits its turn instead of showing on top.
        _windows.push_back({windowPrefab, options, {}});
        if (_windows.size() > 1) return nullptr;
        ClosableWindowCtrl* w = _Show(windowPrefab, options);
        if (w) _windows.front().window = w;
        else _windows.erase(_windows.begin());
        return w;
    }
    return _Show(windowPrefab, options);
}

ClosableWindowCtrl* WindowController::_Show(const std::string& windowPrefab, const ClosableWindowOptionsPtr& options) {
    ClosableWindowCtrl* window = _GetWindowInstance(windowPrefab, *options);
    if (!window) return nullptr;
    _lastShown = window;
    // Drops dead handles and any earlier entry of this window, so a singleton shown again moves to
    // the newest end: with A, B in the list, showing A gives B, A.
    std::erase_if(_shownOrder, [window](const eng::Handle<ClosableWindowCtrl>& h) { return !h.IsAlive() || h.Get() == window; });
    _shownOrder.push_back(window);
    window->SetOptions(options);
    if (options->showMenuButton) _activedWindows.push_back(window);
    return window;
}

// A live singleton is reactivated where it already sits, so popupOverlay matters only when the
// window is first created. One that is dead or being destroyed is forgotten and built anew.
ClosableWindowCtrl* WindowController::_GetWindowInstance(const std::string& windowPrefab,
                                                         const ClosableWindowOptions& options) {
    if (!options.singleton.empty()) {
        auto it = _singletons.find(options.singleton);
        if (it != _singletons.end()) {
            if (ClosableWindowCtrl* kept = it->second.Get(); kept && !kept->gameObject()->IsDestroying()) {
                kept->gameObject()->SetActive(true);
                return kept;
            }
            _singletons.erase(it);
        }
    }
    eng::GameObject* layer = options.popupOverlay ? PopupOverlay.Get() : Overlay.Get();
    eng::GameObject* obj = UITemplate(windowPrefab).Instantiate(layer ? layer->transform() : transform());
    if (!obj) return nullptr;
    auto* window = obj->GetComponent<ClosableWindowCtrl>();
    if (!window) {
        eng::Log::Error("Window template has no window component: " + windowPrefab);
        // The object is already parented under the layer, so it has to be destroyed here or it
        // would stay on screen with nothing to close it.
        eng::GameObject::Destroy(obj);
        return nullptr;
    }
    if (!options.singleton.empty()) _singletons[options.singleton] = window;
    return window;
}

// Singletons are only hidden, which is what lets _GetWindowInstance find them again. A window that
// never received options counts as a plain one and is destroyed.
void WindowController::_DestroyOrDeactivate(ClosableWindowCtrl* window) {
    if (!window->options || window->options->singleton.empty()) eng::GameObject::Destroy(window->gameObject());
    else window->gameObject()->SetActive(false);
}

// CloseWindowActions still reads the window's options after this step, so the order relies on the
// object outliving the Destroy call.
void WindowController::CloseWindow(ClosableWindowCtrl* window) {
    if (!window) return;
    _DestroyOrDeactivate(window);
    CloseWindowActions(window);
}

// Does only the first half of CloseWindow. The queue does not move on until CloseWindowActions is
// called for the same window.
void WindowController::CloseWindowEvent(ClosableWindowCtrl* window) {
    if (window) _DestroyOrDeactivate(window);
}

void WindowController::CloseWindowActions(ClosableWindowCtrl* window) {
    if (!window || !window->options) return;
    const ClosableWindowOptions& o = *window->options;
    if (!o.isOverAnotherWindow && o.showMenuButton) SetActive(MenuButton, false);
    if (!o.title.empty())
        if (eng::Text* title = TitleText.Get()) title->gameObject()->SetActive(false);
    if (o.showMenuButton) {
        auto it = std::find_if(_activedWindows.begin(), _activedWindows.end(),
                               [window](const eng::Handle<ClosableWindowCtrl>& h) { return h.Get() == window; });
        if (it != _activedWindows.end()) _activedWindows.erase(it);
    }
    // The queue advances before the chrome is restored, so the next queued window is already in
    // _shownOrder and comes first in the search for a new owner.
    _OnQueuedWindowClosed(window);
    RestoreChrome();
}

// A window that is closing counts as not open even while its object is still active, so it can
// neither be the top window nor keep the chrome.
bool WindowController::IsOpen(const ClosableWindowCtrl* window) {
    return window && window->IsActive() && !window->IsClosing();
}

// Searches from the newest window back. With A, B, C shown in that order, C closing and B passed
// as the exception, the result is A.
ClosableWindowCtrl* WindowController::TopWindow(const ClosableWindowCtrl* except) const {
    for (auto it = _shownOrder.rbegin(); it != _shownOrder.rend(); ++it) {
        ClosableWindowCtrl* w = it->Get();
        if (w != except && IsOpen(w)) return w;
    }
    return nullptr;
}

// Returns at once while the owner is open, which keeps the call from LateUpdate cheap. When no
// open window takes the chrome, InitUI runs on each of them every frame, so it must tolerate
// repeated calls.
void WindowController::RestoreChrome() {
    if (IsOpen(_chromeOwner.Get())) return;
    // Newest first; a window whose InitUI leaves the chrome alone does not
    // take it over, so the walk goes on below it.
    const auto order = _shownOrder;
    // Walks a copy, because an InitUI that shows a window would change _shownOrder during the
    // loop.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ClosableWindowCtrl* w = it->Get();
        if (!IsOpen(w)) continue;
        w->InitUI();
        // Ownership is not assigned here; it is read again after InitUI to see whether that call
        // claimed the chrome.
        if (_chromeOwner.Get() == w) return;
    }
}

void WindowController::LateUpdate() {
    // Windows can vanish without Close (destroyed with a scene, a parent
    // deactivated): the chrome must not stay with them.
    RestoreChrome();
}

// Only the window at the front moves the queue, so closing a noQueue window changes nothing here.
// With A, B, C queued, closing A when B cannot be built drops both and leaves C shown at the
// front.
void WindowController::_OnQueuedWindowClosed(ClosableWindowCtrl* window) {
    if (_windows.empty() || _windows.front().window.Get() != window) return;
    _windows.erase(_windows.begin());
    // Show the next queued request; skip any whose template cannot be built.
    while (!_windows.empty()) {
        ClosableWindowCtrl* next = _Show(_windows.front().windowPrefab, _windows.front().options);
        if (next) {
            _windows.front().window = next;
            return;
        }
        _windows.erase(_windows.begin());
    }
}

// Reaches only windows listed in _activedWindows, those shown with showMenuButton; others stay
// open. The copy is needed because closing a window can erase its entry from the list.
void WindowController::CloseAllWindows() {
    auto copy = _activedWindows;
    for (auto& h : copy)
        if (ClosableWindowCtrl* w = h.Get()) w->Close();
    _activedWindows.clear();
}

void WindowController::RefreshRankText() {
    eng::Text* rank = RankText.Get();
    if (!rank) return;
    // Without a store the label falls back to "Rank 0"; 7 wins give "Rank 7".
    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    rank->text = "Rank " + std::to_string(wins);
}

void WindowController::RefreshMenuNotificationCount() {
    MenuPanelCtrl* menu = MenuPanel.Get();
    NotificationComponentCtrl* badge = MenuButtonNotificationComponent.Get();
    if (!menu || !badge) return;
    auto data = std::make_shared<NotificationComponentOptions>();
    data->count = menu->GetAllNotificationsCount();
    badge->SetData(data);
}

void WindowController::OnClickHomeButton() {
    // Drop entries whose window is gone before picking the latest.
    std::erase_if(_activedWindows, [](const eng::Handle<ClosableWindowCtrl>& h) { return !h.IsAlive(); });
    if (_activedWindows.empty()) return;
    // The sweep above leaves only live handles, so this pointer is used without a null check.
    ClosableWindowCtrl* last = _activedWindows.back().Get();
    if (last->homeButtonAction && last->options && last->options->showMenuButton) last->homeButtonAction.Invoke();
}

void WindowController::OnClickBackButton() {}

void WindowController::OnClickMenuButton() {
    if (MenuPanelCtrl* menu = MenuPanel.Get()) menu->ShowMenu(true, true);
}

const eng::InvokeTable* WindowController::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<WindowController>({
        {"OnClickHomeButton", &WindowController::OnClickHomeButton},
        {"OnClickBackButton", &WindowController::OnClickBackButton},
        {"OnClickMenuButton", &WindowController::OnClickMenuButton},
    });
    return &table;
}

// Can return a window that is closed, since singletons are kept hidden; check it with IsOpen
// before treating it as visible.
ClosableWindowCtrl* WindowController::GetSingleton(const std::string& name) const {
    auto it = _singletons.find(name);
    return it == _singletons.end() ? nullptr : it->second.Get();
}

void WindowController::ShowTruckContainer(bool, int) {}

// Previews are built once per item id and then toggled. An id of -1 leaves the current preview as
// it is. The old preview is hidden before the new one is activated, so asking for the same id
// twice still ends with it visible.
void WindowController::ShowArmatureUIPrefab(int itemId) {
    if (itemId == -1) return;
    if (SceneItemPixelUIPrefabCtrl* shown = _activedArmatureUIPrefab.Get()) shown->gameObject()->SetActive(false);
    SceneItemPixelUIPrefabCtrl* preview = nullptr;
    if (auto it = _armatureUIPrefabMap.find(itemId); it != _armatureUIPrefabMap.end()) preview = it->second.Get();
    if (!preview) {
        UIController* ui = UIController::instance.Get();
        eng::GameObject* pattern = ui ? ui->GetArmatureUIPrefabById(itemId) : nullptr;
        if (!pattern) return;
        eng::GameObject* holder = ArmatureUIPrefabPlaceHolder.Get();
        eng::GameObject* obj = UITemplate(pattern).Instantiate(holder ? holder->transform() : transform());
        if (!obj) return;
        obj->transform()->localPosition = glm::vec3(0.0f);
        preview = obj->GetComponent<SceneItemPixelUIPrefabCtrl>();
        if (!preview) return;
        _armatureUIPrefabMap[itemId] = preview;
    }
    preview->gameObject()->SetActive(true);
    currentArmatureUIPrefab = preview;
    _activedArmatureUIPrefab = preview;
}

// Only the two layers are marked Required. The other references used in this code are checked for
// null first, so a template may leave them out.
const eng::FieldTable& WindowController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WindowController>()
        .Add("Overlay", &WindowController::Overlay).Required()
        .Add("PopupOverlay", &WindowController::PopupOverlay).Required()
        .Add("MenuButtonNotificationComponent", &WindowController::MenuButtonNotificationComponent)
        .Add("ArmatureUIPrefabPlaceHolder", &WindowController::ArmatureUIPrefabPlaceHolder)
        .Add("MenuButton", &WindowController::MenuButton)
        .Add("ResourcePanel", &WindowController::ResourcePanel)
        .Add("CoinResourcePanel", &WindowController::CoinResourcePanel)
        .Add("XPResourcePanel", &WindowController::XPResourcePanel)
        .Add("BonusResourcePanel", &WindowController::BonusResourcePanel)
        .Add("KeyResourcePanel", &WindowController::KeyResourcePanel)
        .Add("DiamondResourcePanel", &WindowController::DiamondResourcePanel)
        .Add("TitleText", &WindowController::TitleText)
        .Add("RankText", &WindowController::RankText)
        .Add("MenuPanel", &WindowController::MenuPanel)
        .Add("MenuFillerPanel", &WindowController::MenuFillerPanel)
        .Add("BackButton", &WindowController::BackButton);
    return table;
}

PARKHAVEN_COMPONENT(WindowController);
