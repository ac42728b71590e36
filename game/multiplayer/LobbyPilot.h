#pragma once
// Plays the multiplayer screens as a player would, for the automated
// local-network match: opens the multiplayer window by its entry
// (UIController::ShowMultiplayerWindow; the hub's first-time button filter
// is lifted, as it belongs to the hub), presses Local game, then Host, or Join on the first host
// heard (an address given instead is taken as heard), and on the hosting
// device Start once the opponent's card shows. Every press goes to the
// window's own button (eng::Button::Press), so the lobby's checks apply.
//
// A component; Update steps it once a frame until the match is started
// (`done`). Main thread only.
#include <string>

#include "engine/core/object.h"

class LobbyPilot : public eng::Component {
public:
    bool host = false;
    // Join: the host to take as heard (empty: the first the discovery lists).
    std::string address;
    // Start pressed (host) or Join pressed (client).
    bool done = false;
    // The step it waits at, for the log and the driver.
    const char* step() const { return _step; }

    void Update() override;

private:
    bool _Press(const char* windowPath);
    const char* _step = "multiplayer window";
    bool _opened = false;
};
