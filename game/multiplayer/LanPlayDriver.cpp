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
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/ServerDiscovery.h"
#include "vehicle/AutoplayDriver.h"

namespace LanPlayDriver {

namespace {
int g_exitCode = 0;
std::string g_outcome;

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
            if (_afterEnd >= 2.0f) eng::Engine::Quit();
            return;
        }
        if (!_started) {
            if (_hub.Ready()) _Begin(*mc);
            return;
        }
        if (_hostLost && !_matchSeen) return _Finish("undecided", 1, "host disconnected");
        if (!options.host && !_joined && _Waited() > kFindHostSeconds) return _Finish("undecided", 1, "no host found");
        if (!options.host && _discovery && !_joined) _JoinFirstHeard(*mc);
        if (sc->isOnMultiplayerMode && sc->battleStarted) {
            _matchSeen = true;
            if (!_autopilot) {
                BattleAutopilot* a = gameObject()->AddComponent<BattleAutopilot>();
                a->seed = options.seed;
                _autopilot = a;
            }
        }
        if (!_matchSeen) return;
        // A peer that leaves mid-match leaves this side to play it out.
        if (sc->warEnded) return _Finish(sc->warPassed ? "victory" : "defeat", 0);
        if (float(sc->BattleFrame()) / 64.0f > BattlePlayDriver::undecidedSeconds) _Finish("undecided", 1);
    }

private:
    float _Waited() const { return eng::Time::time() - _beganAt; }

    void _Begin(MultiplayerController& mc) {
        _started = true;
        _beganAt = eng::Time::time();
        sc().battleSeed = options.seed;
        sc().battleLogDir = options.dataDir;
        // Each side under a name of its own, so each log names the other.
        if (LocalStore* store = LocalStore::instance; store && (store->storeData.nickname.empty() || store->storeData.nickname == "Player"))
            store->storeData.nickname = (options.host ? "Host" : "Guest") + std::to_string(options.seed);
        mc.OnHostLost.Subscribe([this] { _hostLost = true; }, Id());
        mc.InitLocalMultiplayer();
        if (options.host) {
            if (!options.address.empty()) __Config::localMultiplayerBroadcastAddress = options.address;
            else __Config::localMultiplayerBroadcastAddress = "127.255.255.255";
            mc.CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
            if (!mc.isHost) return _Finish("undecided", 1, "no server");
            _discovery = _MakeDiscovery();
            _discovery->SetAsServer();
            // The lobby's Start, once the opponent's card would show.
            mc.OnOpponentJoined.Subscribe(
                [this] {
                    MultiplayerController* m = MultiplayerController::instance.Get();
                    if (!m || _matchStarted) return;
                    _matchStarted = true;
                    if (_discovery) _discovery->StopAll();
                    m->EmitEvent("startGame");
                    m->StartGame();
                },
                Id());
            return;
        }
        if (!options.address.empty()) return _Join(mc, options.address, "");
        _discovery = _MakeDiscovery();
        _discovery->SetAsClient();
    }

    ServerDiscovery* _MakeDiscovery() {
        eng::GameObject* go = eng::GameObject::Create("LanDiscovery");
        return go->AddComponent<ServerDiscovery>();
    }

    void _JoinFirstHeard(MultiplayerController& mc) {
        if (_discovery->connectionList.empty()) return;
        const ServerDiscovery::ConnectionInfo first = _discovery->connectionList.front();
        _discovery->StopAll();
        _Join(mc, first.ipAddress, first.name);
    }

    void _Join(MultiplayerController& mc, const std::string& address, const std::string& name) {
        _joined = true;
        eng::Log::Info("Joining host " + (name.empty() ? address : name + " at " + address));
        mc.localMultiplayerConnectedIP = address;
        if (!name.empty()) {
            Data::UserData host;
            host.id = "1";
            host.nickname = name;
            mc.SetOpponent(host);
        }
        // Join marks the host as connected before connecting.
        mc.opponentConnected = true;
        mc.CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, false);
    }

    void _Finish(const std::string& result, int code, const std::string& why = "") {
        if (_done) return;
        _done = true;
        g_exitCode = code;
        g_outcome = "Battle " + result + " lan";
        if (!why.empty()) g_outcome += " (" + why + ")";
        std::printf("%s\n", g_outcome.c_str());
        std::fflush(stdout);
        if (code != 0) eng::Engine::Quit();
    }

    static SceneController& sc() { return *SceneController::instance.Get(); }

    AutoplayDriver::HubReadyGate _hub;
    eng::Handle<ServerDiscovery> _discovery;
    eng::Handle<BattleAutopilot> _autopilot;
    bool _joined = false;
    bool _started = false, _matchStarted = false, _matchSeen = false, _hostLost = false, _done = false;
    float _beganAt = 0.0f, _afterEnd = 0.0f;
};
} // namespace

int ExitCode() { return g_exitCode; }
const char* Outcome() { return g_outcome.c_str(); }

void Start(const Options& options) {
    g_exitCode = 0;
    g_outcome.clear();
    GameBoot::AddMainSceneBuilder([=](eng::Scene&) {
        AutoplayDriver::AddDrivingServices();
        eng::GameObject* go = eng::GameObject::Create("LanPlayDriver");
        go->AddComponent<LanPlayCtrl>()->options = options;
    });
}

} // namespace LanPlayDriver
