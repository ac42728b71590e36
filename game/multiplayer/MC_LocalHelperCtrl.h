#pragma once
// The local-network side of a quick game: the host object
// (LocalServerObjectCtrl on "_ServerController") or the client object
// (LocalClientObjectCtrl on "_ClientController"), and the route of outgoing
// event texts to it. Plain object owned by MultiplayerController.
//
// Each object owns its transport (engine/net) and polls it once a frame in
// its Update; the handlers of 32, 33 and 1000 run there, on the main thread.
// When an object is destroyed its disconnect routine runs on the scene
// controller: the peer is told ("serverDisconnected"/"clientDisconnected"),
// 0.1 s later the connections close and the handlers go.
//
// Peer checks (the other device is outside input): only id 1000 is a
// message; NetworkMessage::Read refuses bad texts; PeerGuard the rate and
// the turn. The host binds the first client whose "clientConnected"
// arrives, closes the others and sends only to it. A lost, timed-out or
// failed connection runs the peer's disconnect event here, so nobody waits
// for ever.
#include <memory>
#include <optional>
#include <string>

#include "data/JsonPath.h"
#include "engine/core/object.h"
#include "engine/net/transport.h"
#include "multiplayer/PeerGuard.h"

class LocalServerObjectCtrl;
class LocalClientObjectCtrl;

class MC_LocalHelperCtrl {
public:
    bool isServer = false;
    std::string serverId = "1";
    std::string clientId = "2";
    eng::Handle<LocalServerObjectCtrl> _serverObject;
    eng::Handle<LocalClientObjectCtrl> _clientObject;

    // Stores `isServer`, destroys the previous objects, then makes the host
    // object (CreateServer) or the client object (CreateClient).
    void CreateQuickGame(bool isServer);
    void DestroyQuickGame();
    void SendMessage(const std::string& message);
    const std::string& GetOwnId() const { return isServer ? serverId : clientId; }
};

// What both objects share: the transport, the checks on what arrives.
class LocalPeerObjectCtrl : public eng::Component {
public:
    std::shared_ptr<eng::NetTransport> transport;

    void Update() override;

    // One received text of id 1000 from `peer`: checked, then dispatched.
    void OnMessageReceived(eng::NetPeerId peer, std::string_view text);
    // Refusals since creation (tests and the hostile-peer harness read it).
    int refusedCount = 0;

protected:
    // The peer whose events are taken; 0 none yet.
    eng::NetPeerId _boundPeer = 0;
    PeerGuard _guard;
    bool _peerGone = false; // the client heard its host leave (said or not)
    void _Refuse(const std::string& why, bool rateLimited = false);
    // The disconnect routine on the scene controller (it outlives this object).
    void _RunDisconnectRoutine(const char* actionName, bool closeAll);
    // A synthesised event for a connection that ended without one.
    void _Dispatch(const Json& event);
};

class LocalServerObjectCtrl : public LocalPeerObjectCtrl {
public:
    static eng::Handle<LocalServerObjectCtrl> instance;

    void Awake() override;
    void OnDestroy() override;

    // Shuts any running server down, registers the handlers, listens on
    // `localMultiplayerPort`.
    void CreateServer();
    void SendMessage(const std::string& message);
    void OnClientConnected(eng::NetPeerId peer);
    void OnClientDisconnected(eng::NetPeerId peer);
    eng::NetPeerId boundPeer() const { return _boundPeer; }
};

class LocalClientObjectCtrl : public LocalPeerObjectCtrl {
public:
    static eng::Handle<LocalClientObjectCtrl> instance;

    void Awake() override;
    void OnDestroy() override;

    // Registers the handlers and connects to the chosen host.
    void CreateClient();
    void SendMessage(const std::string& message);
    void OnConnected();
    void OnDisconnected();
};
