/*
 * Forwards effect names to the sound service and attaches click handlers that stop running once
 * their owner is gone.
 */
#include "ui/UIBindings.h"

#include "core/SoundController.h"
#include "engine/ui/selectable.h"
#include "ui/DefaultButtonCtrl.h"

void UIBindings::PlayEffect(const std::string& name, float volume) {
    if (SoundController* sound = SoundController::instance.Get()) sound->PlaySoundEffect(name, false, volume, 1.0f, false);
}

bool UIBindings::BindClick(eng::Component* owner, std::function<void()> onClick) {
    eng::Handle<eng::Component> self(owner);
    // A standard button already took the click over: join its listeners so
    // the lock and the filter apply.
    if (auto* standard = owner->GetComponent<DefaultButtonCtrl>()) {
        // Subscribing only here and returning keeps one click from running the handler twice. Just
        // one of the two moves of `onClick` is ever reached.
        standard->buttonClickedEvents.Subscribe(
            [self, fn = std::move(onClick)] {
                if (self) fn();
            },
            owner->Id());
        return true;
    }
    auto* button = owner->GetComponent<eng::Button>();
    if (!button) return false;
    // Plain buttons have no lock or filter, so every raw click arrives.
    button->onClick.Subscribe(
        [self, fn = std::move(onClick)] {
            if (self) fn();
        },
        owner->Id());
    return true;
}
