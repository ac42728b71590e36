/*
 * Carries a local match's messages between two devices. The helper creates either a server or a
 * client object, and each owns a transport that its Update polls. Incoming text passes through
 * OnMessageReceived, which checks sender, rate, format and turn before MultiplayerController sees
 * the event. Outgoing text goes to _boundPeer: the host binds at the first accepted
 * "clientConnected", the client as soon as it connects. Destroying either object sends a farewell
 * through a routine that outlives it, and a lost connection is turned into the same event a
 * farewell would bring.
 */
#include "multiplayer/MC_LocalHelperCtrl.h"

#include "config/__Config.h"
#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/NetworkMessage.h"

eng::Handle<LocalServerObjectCtrl> LocalServerObjectCtrl::instance;
eng::Handle<LocalClientObjectCtrl> LocalClientObjectCtrl::instance;

namespace {
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }

// The running server of this process: hosting again shuts it first, even
// while an old host's disconnect routine still holds it.
std::weak_ptr<eng::NetTransport>& RunningServer() {
    // A weak pointer, so this record does not keep a finished server alive.
    static std::weak_ptr<eng::NetTransport> s;
    return s;
}

// Both keys are present even without a player; their values are then empty strings.
Json PlayerData() {
    Json d = Json::object();
    const MultiplayerController* mc = MC();
    d["userId"] = mc && mc->player ? mc->player->id : std::string();
    d["name"] = mc && mc->player ? mc->player->nickname : std::string();
    return d;
}

std::string EnvelopeText(const char* actionName, const Json& data) {
    Json e = Json::object();
    e["actionName"] = actionName;
    e["data"] = data;
    // The replace handler swaps invalid UTF-8, for example in a nickname, for a replacement
    // character; the default handler would throw. An indent of -1 keeps the text on one line.
    return e.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The parameters are taken by value because the coroutine goes on after the peer object is
// destroyed, and its shared pointer keeps the transport alive. The 0.1 second wait gives the
// farewell time to leave before the connections are cut.
eng::Routine DisconnectRoutine(std::shared_ptr<eng::NetTransport> t, std::string text, bool send, eng::NetPeerId peer) {
    if (send && peer) t->Send(peer, NetworkMessage::kId, text);
    co_await eng::WaitForSeconds{0.1f};
    t->DisconnectAll();
    t->Off(NetworkMessage::kId);
    t->Off(eng::kNetConnected);
    t->Off(eng::kNetDisconnected);
}
} // namespace

// ---- the helper ----
void MC_LocalHelperCtrl::CreateQuickGame(bool server) {
    isServer = server;
    // The old game is removed first, whichever role it had, so at most one of the two objects is
    // held afterwards.
    DestroyQuickGame();
    if (isServer) {
        eng::GameObject* go = eng::GameObject::Create("_ServerController");
        LocalServerObjectCtrl* s = go->AddComponent<LocalServerObjectCtrl>();
        _serverObject = s;
        s->CreateServer();
    } else {
        eng::GameObject* go = eng::GameObject::Create("_ClientController");
        LocalClientObjectCtrl* c = go->AddComponent<LocalClientObjectCtrl>();
        _clientObject = c;
        c->CreateClient();
    }
}

// The handles are reset at once, so SendMessage stops reaching the old objects even before their
// OnDestroy has run. The farewell to the other side is sent from there.
void MC_LocalHelperCtrl::DestroyQuickGame() {
    if (LocalServerObjectCtrl* s = _serverObject.Get()) eng::GameObject::Destroy(s->gameObject());
    if (LocalClientObjectCtrl* c = _clientObject.Get()) eng::GameObject::Destroy(c->gameObject());
    _serverObject.Reset();
    _clientObject.Reset();
}

void MC_LocalHelperCtrl::SendMessage(const std::string& message) {
    if (isServer) {
        if (LocalServerObjectCtrl* s = _serverObject.Get()) s->SendMessage(message);
    } else if (LocalClientObjectCtrl* c = _clientObject.Get()) {
        c->SendMessage(message);
    }
}

// ---- shared ----
void LocalPeerObjectCtrl::Update() {
    if (transport) transport->Poll();
}

// Every refusal is counted, but those for rate are logged only when the guard allows it, so a
// flood of messages does not become a flood of log lines.
void LocalPeerObjectCtrl::_Refuse(const std::string& why, bool rateLimited) {
    ++refusedCount;
    if (rateLimited && !_guard.ShouldLogRate(eng::Time::realtimeSinceStartup())) return;
    eng::Log::Warning("peer event refused: " + why);
}

void LocalPeerObjectCtrl::_Dispatch(const Json& event) {
    if (MultiplayerController* mc = MC()) mc->OnEventReceived(event);
}

// The checks run from cheap to costly: a wrong sender or too high a rate is turned away before any
// JSON is parsed. Only a message that passes them all can bind a client or reach the controller.
void LocalPeerObjectCtrl::OnMessageReceived(eng::NetPeerId peer, std::string_view text) {
    MultiplayerController* mc = MC();
    if (!mc) return;
    const bool host = dynamic_cast<LocalServerObjectCtrl*>(this) != nullptr;
    // On the host, once a client is bound only it is heard.
    if (host && _boundPeer != 0 && peer != _boundPeer) return _Refuse("a second client");
    std::string why;
    // There are three outcomes: Close drops the connection, another verdict with a reason drops
    // just this message, and an empty reason lets it through. So why has to be empty before the
    // call.
    if (_guard.CheckRate(eng::Time::realtimeSinceStartup(), &why) == PeerGuard::Verdict::Close) {
        _Refuse(why);
        if (transport) transport->Disconnect(peer);
        return;
    } else if (!why.empty()) {
        return _Refuse(why, true);
    }
    std::optional<Json> event = NetworkMessage::Read(text, &why);
    if (!event) return _Refuse(why);
    SceneController* sc = SceneController::instance.Get();
    PeerGuard::Moment m;
    m.isHost = host;
    // Both battle flags also require multiplayer mode, so a single-player battle does not count as
    // a running or ended match.
    m.matchRunning = sc && sc->isOnMultiplayerMode && sc->IsBattleRunning();
    m.battleEnded = sc && sc->isOnMultiplayerMode && sc->warEnded;
    m.probeOut = mc->IsRoundTripPending();
    const std::string name = JsonPath::GetString(&*event, {"actionName"}, "");
    // Judged before Note records the message, so clientConnectedSeen still describes only what
    // came earlier.
    if (!PeerGuard::InTurn(name, m, _guard.clientConnectedSeen(), &why)) return _Refuse(name + ": " + why);
    if (host && name == "clientConnected") {
        // The first client to announce itself is the one; the rest go.
        _boundPeer = peer;
        if (transport)
            for (eng::NetPeerId other : transport->Peers())
                if (other != peer) transport->Disconnect(other);
    }
    _guard.Note(name);
    // The transport will usually report the closed connection next; this flag keeps OnDisconnected
    // from announcing the same loss twice.
    if (!host && name == "serverDisconnected") _peerGone = true;
    _Dispatch(*event);
}

// Called from OnDestroy, so whatever is needed later is read now and passed on. A second call
// finds no transport and returns.
void LocalPeerObjectCtrl::_RunDisconnectRoutine(const char* actionName, bool closeAll) {
    (void)closeAll;
    SceneController* sc = SceneController::instance.Get();
    MultiplayerController* mc = MC();
    if (!transport) return;
    const bool send = mc && mc->opponentConnected;
    eng::NetPeerId peer = _boundPeer;
    // With nobody bound, the farewell goes to the first connected peer; with no peers the id stays
    // 0 and nothing is sent.
    if (!peer) {
        auto peers = transport->Peers();
        if (!peers.empty()) peer = peers.front();
    }
    // The handlers must not reach this object once it is gone.
    transport->Off(NetworkMessage::kId);
    transport->Off(eng::kNetConnected);
    transport->Off(eng::kNetDisconnected);
    // The routine runs on the scene controller because this object is going away. Without that
    // controller the connections are cut at once and no farewell is sent.
    if (sc) sc->StartRoutine(DisconnectRoutine(transport, EnvelopeText(actionName, PlayerData()), send, peer));
    else transport->DisconnectAll();
    transport.reset();
}

// ---- host ----
void LocalServerObjectCtrl::Awake() { instance = this; }

void LocalServerObjectCtrl::OnDestroy() {
    _RunDisconnectRoutine("serverDisconnected", true);
    if (instance.Get() == this) instance.Reset();
}

// The handlers are attached before Listen, so no early connection is missed. isHost turns true
// only after Listen succeeds, which is how LanPlayCtrl can tell that a server is really running.
void LocalServerObjectCtrl::CreateServer() {
    if (auto running = RunningServer().lock()) running->Shutdown();
    transport = eng::NetTransport::Create();
    RunningServer() = transport;
    transport->On(eng::kNetConnected, [this](const eng::NetEvent& e) { OnClientConnected(e.peer); });
    transport->On(eng::kNetDisconnected, [this](const eng::NetEvent& e) { OnClientDisconnected(e.peer); });
    transport->On(NetworkMessage::kId, [this](const eng::NetEvent& e) { OnMessageReceived(e.peer, e.payload); });
    const int port = __Config::localMultiplayerPort;
    // Checked before the cast to uint16_t, which would wrap silently: 65537 would become port 1.
    if (port <= 0 || port > 65535) {
        eng::Log::Error("No server created, error on the configuration definition");
        return;
    }
    if (!transport->Listen(uint16_t(port), eng::kMaxHostPeers)) {
        eng::Log::Error("No server created, could not listen to the port: " + std::to_string(port));
        return;
    }
    if (MultiplayerController* mc = MC()) mc->isHost = true;
    eng::Log::Info("Server created, listening on port: " + std::to_string(port));
}

// Messages are dropped, not queued, until a client is bound and the controller counts the opponent
// as connected.
void LocalServerObjectCtrl::SendMessage(const std::string& message) {
    MultiplayerController* mc = MC();
    if (!mc || !mc->opponentConnected || !transport || !_boundPeer) return;
    transport->Send(_boundPeer, NetworkMessage::kId, message);
}

void LocalServerObjectCtrl::OnClientConnected(eng::NetPeerId peer) {
    // A client after the bound one is not served.
    if (_boundPeer != 0) {
        if (transport) transport->Disconnect(peer);
        return;
    }
    eng::Log::Info("Connection from " + (transport ? transport->PeerAddress(peer) : std::string()));
    // Dropped while the client is not yet known (no "clientConnected").
    Json d = PlayerData();
    SendMessage(EnvelopeText("serverConnected", d));
}

void LocalServerObjectCtrl::OnClientDisconnected(eng::NetPeerId peer) {
    // Peers that were turned away or never announced themselves also end up here, and their
    // leaving is no news to the match.
    if (peer != _boundPeer) return;
    // The bound client is gone (closed, timed out): as if it had said so.
    _boundPeer = 0;
    // A fresh guard forgets the old client's rate and its "clientConnected", so the next client
    // starts from the beginning.
    _guard = PeerGuard{};
    MultiplayerController* mc = MC();
    if (!mc || !mc->opponentConnected) return;
    Json e = Json::object();
    e["actionName"] = "clientDisconnected";
    e["data"] = Json::object();
    // Goes straight to the controller, as an event made here needs none of the checks for received
    // text.
    _Dispatch(e);
}

// ---- client ----
void LocalClientObjectCtrl::Awake() { instance = this; }

void LocalClientObjectCtrl::OnDestroy() {
    _RunDisconnectRoutine("clientDisconnected", false);
    if (instance.Get() == this) instance.Reset();
}

void LocalClientObjectCtrl::CreateClient() {
    transport = eng::NetTransport::Create();
    transport->On(NetworkMessage::kId, [this](const eng::NetEvent& e) { OnMessageReceived(e.peer, e.payload); });
    transport->On(eng::kNetConnected, [this](const eng::NetEvent& e) {
        // Bound before OnConnected, because the greeting sent there is dropped while _boundPeer is
        // 0.
        _boundPeer = e.peer;
        OnConnected();
    });
    transport->On(eng::kNetDisconnected, [this](const eng::NetEvent&) { OnDisconnected(); });
    MultiplayerController* mc = MC();
    const std::string host = mc ? mc->localMultiplayerConnectedIP : std::string();
    const int port = __Config::localMultiplayerPort;
    eng::Log::Info("Connecting to " + host + ":" + std::to_string(port));
    // A bad port or a connection that cannot be started takes the same path as a lost host, so the
    // controller has one event to handle for all of them.
    if (port <= 0 || port > 65535 || !transport->Connect(host, uint16_t(port))) OnDisconnected();
}

void LocalClientObjectCtrl::SendMessage(const std::string& message) {
    MultiplayerController* mc = MC();
    if (!mc || !mc->opponentConnected || !transport || !_boundPeer) return;
    transport->Send(_boundPeer, NetworkMessage::kId, message);
}

// This greeting is what makes the host bind this client; until it is accepted, the host sends
// nothing back.
void LocalClientObjectCtrl::OnConnected() {
    eng::Log::Info("Connected to the host");
    SendMessage(EnvelopeText("clientConnected", PlayerData()));
}

void LocalClientObjectCtrl::OnDisconnected() {
    // A lost, timed-out or refused connection: the host is gone for the
    // player as surely as if it had said so.
    if (_peerGone) return;
    // Set before the dispatch, so a disconnect reported while the event is being handled does not
    // raise it again.
    _peerGone = true;
    _boundPeer = 0;
    Json e = Json::object();
    e["actionName"] = "serverDisconnected";
    e["data"] = Json::object();
    _Dispatch(e);
}
