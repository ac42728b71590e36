#pragma once
// The game's standard button. When created it takes over the click of the
// button on its object: the listeners subscribed so far move into
// buttonClickedEvents and the button's click runs OnClickThis only, which
// checks the lock and the class-wide filter before running them, then
// records the usage event and plays "button_tap". Code that binds a click
// later goes through UIBindings::BindClick, which subscribes to
// buttonClickedEvents when the object has a standard button.
//
// filter: while it names a live button, every other standard button ignores
// clicks (a tutorial step lets the player press only that one). It is weak:
// a destroyed filter button means no filter.
//
// The press look is an animator on real time (so it works in a pause) with
// the triggers "pressed" and "normal" from AnimatorController.
#include <string>

#include "engine/core/event.h"
#include "engine/templates/fields.h"

namespace eng {
class Button;
class Animator;
} // namespace eng

class DefaultButtonCtrl : public eng::Component {
public:
    // Animator controller file of the press animation.
    std::string AnimatorController = "Animators/ButtonPress";
    static eng::Handle<DefaultButtonCtrl> filter;
    std::string analyticsEventName;
    // Click listeners behind the lock and the filter (UIBindings::BindClick
    // subscribes here); the ones the button had before the take-over run first.
    eng::Event<> buttonClickedEvents;

    // The only listener of the button's click after set-up.
    void OnClickThis();

    static void SetDisableAllButtonExcept(DefaultButtonCtrl* button);
    static void EnableAllButtons();

    void Awake() override;
    void LateUpdate() override;

    static const eng::FieldTable& Fields();

private:
    eng::Event<> _takenOver;
    eng::Handle<eng::Button> _button;
    eng::Handle<eng::Animator> _animator;
    bool _shownPressed = false;
};
