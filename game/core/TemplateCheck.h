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

inline constexpr const char* networkStageTemplate = "Prefabs/Stage101";

std::vector<std::string> OpenedByName();
// Why the local-network lane (Stage101 with raw line 101 of
// "missionconfig.csv") is not symmetric about x = 0; empty when it is.
std::string NetworkLaneProblem();
// One line per template that is missing or does not bind (and the network
// lane's problem); empty when all is well.
std::vector<std::string> Problems();

} // namespace TemplateCheck
