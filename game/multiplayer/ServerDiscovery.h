#pragma once
// The hosts heard on the local network, kept for the lobby (a component of
// the lobby's template, living with it; class-wide `instance`).
//
// A hosting device announces itself (SetAsServer); a searching device
// listens (SetAsClient) and keeps each sender by address until `_timeout`
// seconds of game time after its last broadcast; a known address keeps its
// first name; at most kMaxHosts. The list is published through
// OnConnectionsChanged (the lobby's UpdateConnectionInfos) whenever a host
// is added or expires. The datagrams reach OnReceivedBroadcast from the
// transport on the main thread.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class ServerDiscovery : public eng::Component {
public:
    struct ConnectionInfo {
        std::string ipAddress;
        std::string name;
        bool operator==(const ConnectionInfo&) const = default;
    };

    static constexpr size_t kMaxHosts = 16;

    static eng::Handle<ServerDiscovery> instance;

    std::vector<ConnectionInfo> connectionList; // the hosts as last published
    float _timeout = 1.0f;
    // Hosts in the order first heard, each with its expiry time.
    std::vector<std::pair<ConnectionInfo, float>> connections;
    std::map<std::string, ConnectionInfo> addressToConnectionInfoMap;

    eng::Event<const std::vector<ConnectionInfo>&> OnConnectionsChanged;

    void SetAsServer();
    void SetAsClient();
    void StopClient();
    // Stops announcing and listening.
    void StopAll();
    // A sender's address (its part after the last ":", so an IPv4-mapped
    // address lists by its IPv4 part) and its host name.
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data);
    void UpdateConnectionInfos();

    bool isBroadcasting() const { return _broadcasting; }
    bool isListening() const { return _listening; }

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Sweep();
    void _SweepOnce();
    eng::RoutineHandle _sweepRoutine;
    bool _broadcasting = false;
    bool _listening = false;
};
