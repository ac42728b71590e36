#pragma once
// Finding hosts on the local network. A hosting device broadcasts a short
// datagram every 0.25 s (SetAsServer); a searching device listens
// (SetAsClient) and keeps the hosts heard in the last `_timeout` seconds.
// A component of the lobby's template, living with the lobby.
//
// Datagram (UDP, port `localMultiplayerPort` - 1, at most 64 bytes): "PKHV",
// version byte 1, the host's name (UTF-8). Anything else is ignored, as is
// a 17th host. Times are seconds of game time. The list is published through
// OnConnectionsChanged (the lobby's UpdateConnectionInfos) whenever a host
// is added or expires.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/net/udp.h"
#include "engine/templates/fields.h"

class ServerDiscovery : public eng::Component {
public:
    struct ConnectionInfo {
        std::string ipAddress;
        std::string name;
        bool operator==(const ConnectionInfo&) const = default;
    };

    static constexpr size_t kMaxBytes = 64;
    static constexpr size_t kMaxHosts = 16;
    static constexpr float kBroadcastInterval = 0.25f;
    static constexpr std::string_view kMagic = "PKHV";
    static constexpr char kVersion = 1;

    static eng::Handle<ServerDiscovery> instance;

    std::vector<ConnectionInfo> connectionList; // the hosts as last published
    float _timeout = 1.0f;
    // Hosts in the order first heard, each with its expiry time.
    std::vector<std::pair<ConnectionInfo, float>> connections;
    std::map<std::string, ConnectionInfo> addressToConnectionInfoMap;
    // The name a hosting device announces; empty: the player's name.
    std::string broadcastName;

    eng::Event<const std::vector<ConnectionInfo>&> OnConnectionsChanged;

    void SetAsServer();
    void SetAsClient();
    void StopClient();
    // Stops broadcasting and listening.
    void StopAll();
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data);
    void UpdateConnectionInfos();

    // The datagram announcing `name` (cut to fit); the name of a valid
    // datagram, or false.
    static std::string MakeBroadcast(std::string_view name);
    static bool ReadBroadcast(std::string_view bytes, std::string& name);

    bool isBroadcasting() const { return _broadcastRoutine.IsRunning(); }
    bool isListening() const { return _listen.IsOpen(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Broadcast();
    eng::Routine _Sweep();
    void _SweepOnce();
    eng::UdpSocket _send, _listen;
    eng::RoutineHandle _broadcastRoutine, _sweepRoutine;
};

// Stands for the online mode, which has no behaviour.
class SocketController : public eng::Component {
public:
    static eng::Handle<SocketController> instance;
    void Awake() override { instance = this; }
    void Start() override { instance = this; }
    void OnDestroy() override;
    void SetAllEvents() {}
    static const eng::FieldTable& Fields();
};
