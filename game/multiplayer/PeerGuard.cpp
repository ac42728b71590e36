/*
 * Decides for each event of one peer whether it is accepted, dropped or a cause to close the
 * connection. Check spends rate first, then tests the turn, and only an accepted event is noted
 * for later turns.
 */
#include "multiplayer/PeerGuard.h"

#include <algorithm>

PeerGuard::Verdict PeerGuard::CheckRate(double now, std::string* why) {
    // The first call sets the clock, so no time has passed and the bucket starts at its full 240.
    // After that, half a second gives back 60 tokens, never beyond 240.
    if (_last < 0.0) _last = now;
    _tokens = std::min(kBurst, _tokens + (now - _last) * kRate);
    _last = now;
    if (_windowStart < 0.0 || now - _windowStart >= 1.0) {
        _windowStart = now;
        _windowCount = 0;
    }
    // Dropped events count as well, since this runs before the token test: the 1201st event of a
    // window closes, whatever the bucket holds.
    if (++_windowCount > kCloseAbovePerSecond) {
        if (why) *why = "flood: over 1200 events in a second";
        return Verdict::Close;
    }
    if (_tokens < 1.0) {
        if (why) *why = "rate: over 120 events/s";
        return Verdict::Drop;
    }
    _tokens -= 1.0;
    return Verdict::Accept;
}

bool PeerGuard::ShouldLogRate(double now) {
    if (now - _lastRateLog < 1.0) return false;
    _lastRateLog = now;
    return true;
}

bool PeerGuard::InTurn(const std::string& name, const Moment& m, bool clientConnectedSeen, std::string* why) {
    auto no = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name == "serverConnected" || name == "serverDisconnected") {
        if (m.isHost) return no("host event sent to the host");
    } else if (name == "startGame") {
        if (m.isHost) return no("host event sent to the host");
        if (m.matchRunning) return no("startGame during a match");
    } else if (name == "clientConnected") {
        if (!m.isHost) return no("client event sent to a client");
        if (clientConnectedSeen) return no("second clientConnected");
    } else if (name == "roomAction" || name == "syncData") {
        if (!m.matchRunning) return no("no match running");
    } else if (name == "restartGame") {
        if (!m.battleEnded) return no("restartGame before the battle ended");
    } else if (name == "roundTripReply") {
        if (!m.probeOut) return no("roundTripReply without a probe");
    }
    // A name without a rule above, such as "roundTrip", passes at any moment.
    return true;
}

PeerGuard::Verdict PeerGuard::Check(const Json& event, const Moment& m, double now, std::string* why) {
    if (Verdict v = CheckRate(now, why); v != Verdict::Accept) return v;
    const std::string name = JsonPath::GetString(&event, {"actionName"}, "");
    // An event out of turn has already used its token. It is not noted, so a refused
    // "clientConnected" leaves the one allowed still open. Nothing resets that mark, so each
    // connection needs its own PeerGuard.
    if (!InTurn(name, m, _clientConnectedSeen, why)) return Verdict::Drop;
    Note(name);
    return Verdict::Accept;
}
