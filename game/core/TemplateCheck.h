#pragma once
// The templates the game opens by name, for the content check: every window
// and part of the opening catalogue (the UI root's template fields at their
// defaults), the two scenes' templates, the hundred driving stages, the
// vehicles, the menu scene and the surroundings. Each must exist and bind:
// build with every component and field known (Templates::Validate), read
// from the assets root and overlays set now.
#include <string>
#include <vector>

namespace TemplateCheck {

std::vector<std::string> OpenedByName();
// One line per template that is missing or does not bind; empty when all do.
std::vector<std::string> Problems();

} // namespace TemplateCheck
