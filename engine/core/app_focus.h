#pragma once
// Whether the application has the desktop's focus. The window backend
// reports focus changes from the window system; headless runs never lose
// focus. Listeners hear only real changes.
#include "engine/core/event.h"

namespace eng {

class AppFocus {
public:
    static bool focused();
    // Raises OnChanged when the state differs from the current one.
    static void Set(bool focused);
    static Event<bool>& OnChanged();
};

} // namespace eng
