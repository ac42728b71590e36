/*
 * Plays one unattended local match. Start clears the stored result and registers a scene builder
 * that places a LanPlayCtrl in the main scene. Its Update works as a state machine, one frame at a
 * time: it waits for the hub, sets up the match and a LobbyPilot in _Begin, watches for lobby
 * failures, adds the battle autopilot when fighting starts and hands the first result to _Finish.
 * ExitCode and Outcome read what _Finish stored.
 */
#include "multiplayer/LanPlayDriver.h"

#include <cstdio>

#include "battle/play/BattleAutopilot.h"
#include "config/__Config.h"
#include "core/GameBoot.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "multiplayer/LobbyPilot.h"
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/ServerDiscovery.h"
#include "vehicle/AutoplayDriver.h"

namespace LanPlayDriver {

namespace {
// Stays 0 until _Finish runs, so a 0 means a finished match only when g_outcome is no longer
// empty.
int g_exitCode = 0;
std::string g_outcome;

// Measured from _Begin and applied only to the joining side; the hosting side has no time limit of
// its own while it waits for a guest.
constexpr float kFindHostSeconds = 60.0f;

class LanPlayCtrl : public eng::Component {
public:
    Options options;

    void Update() override {
        SceneController* sc = SceneController::instance.Get();
        MultiplayerController* mc = MultiplayerController::instance.Get();
        if (!sc || !mc) return;
        if (_done) {
            // The last sync and the rewards go out before the game quits.
            _afterEnd += eng::Time::unscaledDeltaTime();
            // Reached with code 0; a non-zero code has already asked for the quit in _Finish.
            // Unscaled time keeps the two seconds independent of the game's time scale.
            if (_afterEnd >= 2.0f) eng::Engine::Quit();
            return;
        }
        // _Begin sets _started, so the setup happens once, and the return leaves the checks below
        // to the next frame, when the pilot exists.
        if (!_started) {
            if (_hub.Ready()) _Begin(*mc);
            return;
        }
        // A lost host counts only before the battle was seen. After that the flag is ignored and
        // the match runs to its own end.
        if (_hostLost && !_matchSeen) return _Finish("undecided", 1, "host disconnected");
        LobbyPilot* pilot = _pilot.Get();
        if (!options.host && pilot && !pilot->done && _Waited() > kFindHostSeconds)
            return _Finish("undecided", 1, "no host found");
        // Host pressed, but nothing listens: the port is taken.
        if (options.host && pilot && std::string_view(pilot->step()) == "Start" && !mc->isHost)
            return _Finish("undecided", 1, "no server");
        if (sc->isOnMultiplayerMode && sc->battleStarted) {
            _matchSeen = true;
            // This block runs every frame of the battle; the handle keeps it from adding a second
            // autopilot.
            if (!_autopilot) {
                BattleAutopilot* a = gameObject()->AddComponent<BattleAutopilot>();
                a->seed = options.seed;
                _autopilot = a;
            }
        }
        if (!_matchSeen) return;
        // A peer that leaves mid-match leaves this side to play it out.
        if (sc->warEnded) return _Finish(sc->warPassed ? "victory" : "defeat", 0);
        // Dividing by 64 turns battle frames into seconds, so 6400 frames compare as 100. The
        // check comes after warEnded, so a battle decided in this same frame keeps its real
        // result.
        if (float(sc->BattleFrame()) / 64.0f > BattlePlayDriver::undecidedSeconds) _Finish("undecided", 1);
    }

private:
    float _Waited() const { return eng::Time::time() - _beganAt; }

    // The seed, log directory and nickname are set before the pilot is added, because the pilot's
    // presses are what lead to the match that uses them.
    void _Begin(MultiplayerController& mc) {
        _started = true;
        _beganAt = eng::Time::time();
        sc().battleSeed = options.seed;
        sc().battleLogDir = options.dataDir;
        // Each side under a name of its own, so each log names the other.
        if (LocalStore* store = LocalStore::instance; store && (store->storeData.nickname.empty() || store->storeData.nickname == "Player"))
            store->storeData.nickname = (options.host ? "Host" : "Guest") + std::to_string(options.seed);
        // The callback only raises a flag; Update decides on a later pass whether the loss still
        // matters.
        mc.OnHostLost.Subscribe([this] { _hostLost = true; }, Id());
        // Without a given address the broadcast goes to the loopback range, so only games on this
        // machine can hear it.
        if (options.host) {
            if (!options.address.empty()) __Config::localMultiplayerBroadcastAddress = options.address;
            else __Config::localMultiplayerBroadcastAddress = "127.255.255.255";
        }
        // The lobby's own buttons: the multiplayer window, Local game, then
        // Host (and Start once the guest's card shows) or Join.
        LobbyPilot* pilot = gameObject()->AddComponent<LobbyPilot>();
        pilot->host = options.host;
        // For a host the address was already used as the broadcast target, so the pilot gets none.
        pilot->address = options.host ? std::string() : options.address;
        _pilot = pilot;
    }

    // The first result wins and later calls do nothing. For example, "undecided" with the reason
    // "no host found" prints "Battle undecided lan (no host found)". A failure quits at once,
    // while a victory or defeat leaves the quit to Update.
    void _Finish(const std::string& result, int code, const std::string& why = "") {
        if (_done) return;
        _done = true;
        g_exitCode = code;
        g_outcome = "Battle " + result + " lan";
        if (!why.empty()) g_outcome += " (" + why + ")";
        std::printf("%s\n", g_outcome.c_str());
        // Output to a pipe or file is buffered, so the line is pushed out before the process ends.
        std::fflush(stdout);
        if (code != 0) eng::Engine::Quit();
    }

    static SceneController& sc() { return *SceneController::instance.Get(); }

    AutoplayDriver::HubReadyGate _hub;
    eng::Handle<LobbyPilot> _pilot;
    eng::Handle<BattleAutopilot> _autopilot;
    bool _started = false, _matchSeen = false, _hostLost = false, _done = false;
    float _beganAt = 0.0f, _afterEnd = 0.0f;
};
} // namespace

int ExitCode() { return g_exitCode; }
const char* Outcome() { return g_outcome.c_str(); }

void Start(const Options& options) {
    g_exitCode = 0;
    g_outcome.clear();
    // The lambda copies the options, as the builder may run after the caller's object is gone.
    GameBoot::AddMainSceneBuilder([=](eng::Scene&) {
        AutoplayDriver::AddDrivingServices();
        eng::GameObject* go = eng::GameObject::Create("LanPlayDriver");
        go->AddComponent<LanPlayCtrl>()->options = options;
    });
}

} // namespace LanPlayDriver
