/*
 * Keeps one application-wide focus flag, stored before the event is raised so that listeners
 * calling focused() see the new state.
 */
#include "engine/core/app_focus.h"

namespace eng {

namespace {
bool gFocused = true;
} // namespace

bool AppFocus::focused() { return gFocused; }

void AppFocus::Set(bool focused) {
    if (focused == gFocused) return;
    gFocused = focused;
    OnChanged().Raise(focused);
}

Event<bool>& AppFocus::OnChanged() {
    static Event<bool> event;
    return event;
}

} // namespace eng
