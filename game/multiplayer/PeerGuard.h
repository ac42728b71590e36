#pragma once
// Checks on what one connected peer sends, before an event is dispatched:
// its rate and whether the event fits the moment (its turn). Peer input is
// outside input: a refused event changes nothing and is logged with a reason
// (excess rate at most once a second).
//
// Rate: a bucket of 240 events refilled at 120 per second; an event without
// a token is dropped. Over 1200 events within one second the connection is
// to be closed (Verdict::Close).
//
// Turn:
//   "serverConnected", "serverDisconnected", "startGame": only to a client,
//     from its host; "startGame" only before a match runs;
//   "clientConnected": only on the host, once per connection;
//   "roomAction", "syncData": only while a match runs;
//   "restartGame": only after the local battle ended;
//   "roundTripReply": only while a probe is out.
// Times are seconds of the real clock handed in (tests give their own).
#include <string>

#include "data/JsonPath.h"

class PeerGuard {
public:
    enum class Verdict { Accept, Drop, Close };

    // What the device knows when an event arrives.
    struct Moment {
        bool isHost = false;      // this device hosts (the sender is its client)
        bool matchRunning = false;
        bool battleEnded = false; // the local battle of a match ended
        bool probeOut = false;    // a "roundTrip" waits for its reply
    };

    static constexpr double kRate = 120.0;
    static constexpr double kBurst = 240.0;
    static constexpr int kCloseAbovePerSecond = 1200;

    // Rate first, then the turn. `why` gets the reason of a refusal.
    Verdict Check(const Json& event, const Moment& m, double now, std::string* why = nullptr);
    Verdict CheckRate(double now, std::string* why = nullptr);
    static bool InTurn(const std::string& actionName, const Moment& m, bool clientConnectedSeen, std::string* why);

    bool clientConnectedSeen() const { return _clientConnectedSeen; }
    // Records an accepted event's effect on the turn.
    void Note(const std::string& actionName) {
        if (actionName == "clientConnected") _clientConnectedSeen = true;
    }
    // Whether a rate message may be logged now (once a second at most).
    bool ShouldLogRate(double now);

private:
    double _tokens = kBurst;
    double _last = -1.0;
    double _windowStart = -1.0;
    int _windowCount = 0;
    double _lastRateLog = -10.0;
    bool _clientConnectedSeen = false;
};
