#pragma once
// The executable's --lan-host / --lan-join mode: a whole local-network match
// with no player at the keyboard. It presses the multiplayer screens' own
// buttons (LobbyPilot), then lets the battle autopilot play:
//   host: the multiplayer window by its entry, Local game, Host (the lobby
//         broadcasts and listens), Start once the guest's card shows;
//   join: the same window and Local game, then Join on the first host the
//         lobby hears (a given address is taken as heard); the host's
//         "startGame" starts the match.
// At the end it prints "Battle victory lan" or "Battle defeat lan" and quits
// with 0; a host lost before the match, no host within a minute or 20
// battle minutes print "Battle undecided lan (why)" and quit with 1. A peer
// that leaves during the match leaves this side to play it out.
#include <cstdint>
#include <string>

namespace LanPlayDriver {

struct Options {
    bool host = false;
    std::string address; // host: the broadcast address; join: the host (empty: discovery)
    uint64_t seed = 1;
    std::string dataDir;
};

void Start(const Options& options);
int ExitCode();
const char* Outcome();

} // namespace LanPlayDriver
