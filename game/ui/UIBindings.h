#pragma once
// The UI's two small bridges: named sound effects through the sound service
// (nothing when it does not exist) and taking over a button's click.
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace eng {
class Button;
}

class UIBindings {
public:
    // Not looped, pitch 1, music not lowered.
    static void PlayEffect(const std::string& name, float volume = 1.0f);
    // Subscribes `onClick` to the click of the button on `owner`'s object,
    // for as long as `owner` lives; through the standard button's listeners
    // when it has one. False when the object has no button.
    static bool BindClick(eng::Component* owner, std::function<void()> onClick);
};
