#pragma once
// The slide-in menu of the main scene (class-wide `instance`), part of the
// window manager's chrome, and keeper of the back-button stack.
//
// Back-button stack: every window pushes its back action when shown and
// removes it when it closes (ClosableWindowCtrl), one entry per window, so
// the newest open window always answers first. The back button (and the
// Escape key, BackKeyCtrl) runs the newest entry; entries of windows that
// are no longer open are dropped first, however the window went. A window's
// own entry stays while the window stays open; any other entry (the quit
// question, a step back inside a window) is used up by the press. Entries are
// UIActions: equal when they call the same operation on the same object, or
// are the same shared action. Nothing happens while the overlay message
// window is open or when the stack is empty.
//
// The village's quit entry (ClosableWindowCtrl::QuitStackAction) is kept at
// most once and always at the bottom, under every other window's entry; it
// is dropped as soon as the village is no longer open (checked on every push
// and back press, and each frame by BackKeyCtrl), so a back press in a level
// never offers to quit the game.
//
// The menu: music and sound switches (set from the sound controller on
// every ShowMenu without running their handlers), map, shop, settings,
// village and quit buttons, a coin counter and the catalogue's menu entries.
// Developer controls (reset, advert tests, coin grant, login, finish-up-to)
// are shown only outside PRODUCTION.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/invoke.h"
#include "engine/templates/fields.h"
#include "ui/UIAction.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Animator;
class InputField;
class Toggle;
} // namespace eng
class DataListComponentCtrl;
class ResourcePanelCtrl;

class MenuPanelCtrl : public eng::Component {
public:
    static eng::Handle<MenuPanelCtrl> instance;
    // The finish-up-to field's target is clamped to 0 .. this.
    static constexpr int FinishUptoMax = 10000;

    std::string MenuItem = "UI/Parts/MenuItem"; // template of a menu entry
    eng::Handle<eng::GameObject> Design;
    eng::Handle<DataListComponentCtrl> DataList;
    // Slides the panel in and out through the triggers "show" and "hide".
    eng::Handle<eng::Animator> MenuAnimator;
    eng::Handle<eng::Toggle> MusicButton;
    eng::Handle<eng::Toggle> SFXButton;
    eng::Handle<eng::GameObject> ResetButton;
    eng::Handle<eng::GameObject> TestAdsPanel;
    eng::Handle<eng::GameObject> MoreCoinsButton;
    eng::Handle<eng::GameObject> LoginButton;
    eng::Handle<eng::GameObject> FinishUptoPanel;
    eng::Handle<eng::InputField> FinishUptoInputField;
    eng::Handle<ResourcePanelCtrl> CoinResourcePanel;
    // Menu record ids listed in DataList when the panel wakes.
    std::vector<int> menuItemIds{666, 669, 676, 668};

    // ---- back-button stack ----
    // Puts `action` on top, replacing an equal entry (the quit entry goes to
    // the bottom instead).
    void AddToBackButtonStack(UIAction action);
    // Removes every entry equal to `action`.
    void RemoveFromBackButtonStack(const UIAction& action);
    void OnClickBackButton();
    // Drops the quit entry while the village is not open.
    void PruneQuitEntry();
    // Drops the entries of windows that are not open.
    void PruneClosedWindows();

    // ---- menu ----
    void ShowMenu(bool isTrue, bool musicNeeded);
    int GetAllNotificationsCount() const;
    void OnClickMenuBackButton();
    void OnClickMapButton();
    void OnClickShopButton();
    void OnClickCoinResourcePanel();
    void OnClickQuitButton();
    void OnClickMusicButton();
    void OnClickSFXButton();
    void OnClickSettingsButton();
    void OnClickExitButton();
    // ---- developer ----
    void OnClickResetButton();
    void OnClickRewardAdButton();
    void OnClickInterstitialAdButton();
    void OnClickMoreCoinsButton();
    void OnClickFinishButton();
    int _GetAllRewardCoinFromMission(int mission);
    // The field's text as a target win count: an optional sign and digits
    // only (surrounding spaces allowed), clamped to 0 .. FinishUptoMax;
    // nothing for any other text.
    static std::optional<int> ParseFinishUpto(std::string_view text);
    // Shows or hides the developer controls for the build environment.
    void RefreshDeveloperControls();

    const std::vector<UIAction>& backButtonActionStack() const { return _backButtonActionStack; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    bool _OverlayMessageOpen() const;
    std::vector<UIAction> _backButtonActionStack;
    bool _settingToggles = false;
};
