#pragma once
// The slide-in menu of the main scene (class-wide `instance`), part of the
// window manager's chrome, and keeper of the back-button stack.
//
// Back-button stack: windows shown with showMenu push their back action when
// shown and remove it when they close (ClosableWindowCtrl). The back button
// runs the newest entry, then removes the oldest entry equal to it (a window
// shown twice while open leaves two equal entries; its Close removes one and
// the back button the other). Entries are UIActions: equal when they call the
// same operation on the same object, or are the same shared action.
//
// This file holds the stack and the panel's show/hide; the menu's buttons,
// switches and entries come with the menu screen.
#include <vector>

#include "engine/core/invoke.h"
#include "engine/templates/fields.h"
#include "ui/UIAction.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Animator;
}

class MenuPanelCtrl : public eng::Component {
public:
    static eng::Handle<MenuPanelCtrl> instance;

    // Slides the panel in and out through the triggers "show" and "hide".
    eng::Handle<eng::Animator> MenuAnimator;

    // Appends `action` at the top.
    void AddToBackButtonStack(UIAction action);
    // Removes the first entry, from the oldest, equal to `action`.
    void RemoveFromBackButtonStack(const UIAction& action);
    // The back button: nothing while the overlay message window is open or
    // the stack is empty; otherwise runs the newest entry and removes the
    // oldest entry equal to it.
    void OnClickBackButton();

    // "show"/"hide" on the animator; "open"/"close" when musicNeeded.
    void ShowMenu(bool isTrue, bool musicNeeded);
    // Total of the menu entries' badges.
    int GetAllNotificationsCount() const;

    const std::vector<UIAction>& backButtonActionStack() const { return _backButtonActionStack; }

    void Awake() override;
    void OnDestroy() override;
    // "OnClickBackButton", "OpenMenu", "CloseMenu" for template buttons.
    const eng::InvokeTable* GetInvokeTable() const override;

    static const eng::FieldTable& Fields();

private:
    std::vector<UIAction> _backButtonActionStack;
};
