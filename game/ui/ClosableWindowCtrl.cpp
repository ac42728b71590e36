#include "ui/ClosableWindowCtrl.h"

#include "engine/core/routine.h"

#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "ui/UIBindings.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

namespace {

void PlayWindowSound(const char* name) { UIBindings::PlayEffect(name); }

// The village pushes this one shared action on every show; every push is an
// equal entry, and closing the village never removes them.
const UIAction& QuitAction() {
    static const UIAction action = UIAction::Shared([] {
        if (UIController* ui = UIController::instance.Get()) ui->ShowQuitWindow();
    });
    return action;
}

void SetActive(const eng::Handle<eng::GameObject>& obj, bool active) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(active);
}

} // namespace

void ClosableWindowCtrl::Awake() { _ListenToAnimator(); }

void ClosableWindowCtrl::_ListenToAnimator() {
    if (_animatorListener) return;
    if (eng::Animator* animator = WindowAnimator.Get()) {
        eng::Handle<ClosableWindowCtrl> self(this);
        _animatorListener = animator->onAnimationEvent.Subscribe(
            [self](const std::string& name) {
                if (ClosableWindowCtrl* w = self.Get()) w->_OnAnimatorEvent(name);
            },
            Id());
    }
}

void ClosableWindowCtrl::OnDestroy() {
    if (eng::Animator* animator = WindowAnimator.Get()) animator->onAnimationEvent.Unsubscribe(_animatorListener);
}

void ClosableWindowCtrl::_OnAnimatorEvent(const std::string& name) {
    if (name == "CloseEvent") CloseEvent();
}

const UIAction& ClosableWindowCtrl::QuitStackAction() { return QuitAction(); }

UIAction ClosableWindowCtrl::BackStackAction() {
    eng::Handle<ClosableWindowCtrl> self(this);
    return UIAction::Bind(this, BackStackOperation, [self] {
        if (ClosableWindowCtrl* w = self.Get()) w->BackButtonStack();
    });
}

void ClosableWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    if (!newOptions) newOptions = std::make_shared<ClosableWindowOptions>();
    options = std::move(newOptions);
    // Subclasses that override Awake may not call ours.
    _ListenToAnimator();
    // A show during the hide animation cancels the close.
    _closing = false;

    eng::Handle<ClosableWindowCtrl> self(this);
    homeButtonAction = UIAction::Bind(this, "OnClickHomeButton", [self] {
        if (ClosableWindowCtrl* w = self.Get()) w->OnClickHomeButton();
    });
    backButtonAction = UIAction::Bind(this, "OnClickBackButton", [self] {
        if (ClosableWindowCtrl* w = self.Get()) w->OnClickBackButton();
    });

    _Init();

    if (options->enableSound) PlayWindowSound("open");

    // Every window takes the back key while it is open (not only those that
    // show the menu): otherwise Escape reaches the window beneath, or the
    // hub's quit question, with this one still on screen. Overlays of the
    // popup layer (loading, flying resources) run their own course.
    MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get();
    if (menu && !options->popupOverlay) {
        if (!IsVillageWindow()) menu->AddToBackButtonStack(BackStackAction());
        else menu->AddToBackButtonStack(QuitAction());
    }
}

void ClosableWindowCtrl::_Init() {
    if (eng::Animator* animator = WindowAnimator.Get()) animator->SetTrigger("show");
    InitUI();
}

void ClosableWindowCtrl::InitUI() {
    WindowController* wc = WindowController::instance.Get();
    if (!wc || !options) return;
    const ClosableWindowOptions& o = *options;
    // A window over another that asks for no chrome at all (a tip, a toast,
    // a question) leaves the top bar of the window beneath as it is.
    const bool asksForChrome = o.showBonusResourcePanel || o.showXPResourcePanel || o.showCoinResourcePanel ||
                               o.showKeyResourcePanel || o.showDiamondResourcePanel || o.showMenuButton || o.showMenu;
    if (o.isOverAnotherWindow && !asksForChrome && wc->TopWindow(this)) return;
    const bool village = IsVillageWindow();
    SetActive(wc->BonusResourcePanel, o.showBonusResourcePanel);
    SetActive(wc->XPResourcePanel, o.showXPResourcePanel);
    SetActive(wc->CoinResourcePanel, o.showCoinResourcePanel);
    SetActive(wc->KeyResourcePanel, o.showKeyResourcePanel);
    SetActive(wc->DiamondResourcePanel, o.showDiamondResourcePanel);
    SetActive(wc->MenuButton, o.showMenuButton);
    if (MenuPanelCtrl* menu = wc->MenuPanel.Get()) menu->gameObject()->SetActive(o.showMenu);
    SetActive(wc->BackButton, !village);
    SetActive(wc->MenuFillerPanel, village);
    // The HUD hides the rank; every other window shows it again.
    if (eng::Text* rank = wc->RankText.Get()) rank->gameObject()->SetActive(true);
    wc->SetChromeOwner(this);
}

void ClosableWindowCtrl::Close() {
    WindowController* wc = WindowController::instance.Get();
    if (!wc || _closing) return;
    if (eng::Animator* animator = WindowAnimator.Get(); animator && gameObject()->activeInHierarchy()) {
        _closing = true;
        animator->SetTrigger("hide");
        wc->CloseWindowActions(this);
    } else {
        wc->CloseWindow(this);
    }
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) menu->RemoveFromBackButtonStack(BackStackAction());
    if (!options) return;
    if (options->enableSound) PlayWindowSound("close");
}

void ClosableWindowCtrl::CloseEvent() {
    // Only the end of the close that is under way counts.
    if (!_closing) return;
    _closing = false;
    if (WindowController* wc = WindowController::instance.Get()) wc->CloseWindowEvent(this);
}

void ClosableWindowCtrl::Hide() { gameObject()->SetActive(false); }
void ClosableWindowCtrl::Unhide() { gameObject()->SetActive(true); }

void ClosableWindowCtrl::OnClickHomeButton() {
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

void ClosableWindowCtrl::OnClickBackButton() {
    Close();
    if (UIController* ui = UIController::instance.Get()) ui->ShowMainMenuWindow();
}

void ClosableWindowCtrl::BackButtonStack() {
    // Back uncovers the window beneath; only the last window open goes home
    // (the window's own way: the result window leaves the level).
    WindowController* wc = WindowController::instance.Get();
    if (wc && wc->TopWindow(this)) Close();
    else OnClickHomeButton();
}

bool ClosableWindowCtrl::IsActive() const {
    return gameObject() && !gameObject()->IsDestroying() && gameObject()->activeInHierarchy();
}

bool ClosableWindowCtrl::IsVillageWindow() const { return gameObject()->GetComponent<VillageWindowCtrl>() != nullptr; }

void ClosableWindowCtrl::Update() {
    if (options && options->alwaysTop) transform()->SetAsLastSibling();
}

const eng::InvokeTable& ClosableWindowCtrl::WindowInvokeTable() {
    static const auto table = eng::MakeInvokeTable<ClosableWindowCtrl>({
        {"Close", &ClosableWindowCtrl::Close},
        {"OnClickHomeButton", &ClosableWindowCtrl::OnClickHomeButton},
        {"OnClickBackButton", &ClosableWindowCtrl::OnClickBackButton},
        {"Hide", &ClosableWindowCtrl::Hide},
    });
    return table;
}

const eng::InvokeTable* ClosableWindowCtrl::GetInvokeTable() const { return &WindowInvokeTable(); }

const eng::FieldTable& ClosableWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ClosableWindowCtrl>()
        .Base<UIBehaviour>()
        .Add("WindowAnimator", &ClosableWindowCtrl::WindowAnimator);
    return table;
}

PARKHAVEN_COMPONENT(ClosableWindowCtrl);

namespace {
eng::Routine CloseAfter(ClosableWindowCtrl* window, float time) {
    co_await eng::WaitForSecondsRealtime{time};
    window->Close();
}
} // namespace

void ClosableWindowCtrl::CloseInRealTime(float time) {
    StopAllRoutines();
    if (time > 0.0f) StartRoutine(CloseAfter(this, time));
}
