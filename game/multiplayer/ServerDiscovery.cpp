/*
 * Lets devices on a local network find a host. A host sends its name as a UDP datagram at a fixed
 * interval; a client reads such datagrams in Update and keeps a list of hosts, each with an expiry
 * that every new datagram pushes back. The list exists as a vector with the times and a map by
 * address, and the two must change together. SetAsServer and SetAsClient choose the role, and
 * StopAll ends both.
 */
#include "multiplayer/ServerDiscovery.h"

#include <algorithm>

#include "config/__Config.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/transport.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/InfoWindowsCtrl.h"

eng::Handle<ServerDiscovery> ServerDiscovery::instance;
eng::Handle<SocketController> SocketController::instance;

namespace {
// One below the game's own port, so 7000 gives 6999. The clamp keeps the result a valid port: a
// setting of 0 or 1 gives 1.
uint16_t DiscoveryPort() { return uint16_t(std::clamp(__Config::localMultiplayerPort - 1, 1, 65535)); }
} // namespace

std::string ServerDiscovery::MakeBroadcast(std::string_view name) {
    std::string out(kMagic);
    out.push_back(kVersion);
    // Cut on a character boundary so the name stays UTF-8.
    size_t room = kMaxBytes - out.size(), n = std::min(room, name.size());
    while (n > 0 && n < name.size() && (uint8_t(name[n]) & 0xc0) == 0x80) --n;
    // The name runs to the end of the datagram without a length field. If a two-byte character
    // straddles the limit, n has stepped back and both its bytes are left out.
    out.append(name.substr(0, n));
    return out;
}

bool ServerDiscovery::ReadBroadcast(std::string_view bytes, std::string& name) {
    // The least accepted is the magic and the version byte, which means an empty name. `name` is
    // written only when every check has passed.
    if (bytes.size() > kMaxBytes || bytes.size() < kMagic.size() + 1) return false;
    if (bytes.substr(0, kMagic.size()) != kMagic || bytes[kMagic.size()] != kVersion) return false;
    std::string_view raw = bytes.substr(kMagic.size() + 1);
    if (!eng::IsValidUtf8(raw)) return false;
    name = ProfileWindowCtrl::SanitizeNickname(raw);
    return true;
}

void ServerDiscovery::Awake() { instance = this; }

void ServerDiscovery::OnDestroy() {
    StopAll();
    if (instance.Get() == this) instance.Reset();
}

void ServerDiscovery::SetAsServer() {
    StopRoutine(_sweepRoutine);
    _listen.Close();
    if (!_send.Open()) {
        eng::Log::Warning("Discovery: no socket to broadcast from");
        return;
    }
    // A repeated call replaces the running routine, so the host does not broadcast twice per
    // interval.
    StopRoutine(_broadcastRoutine);
    _broadcastRoutine = StartRoutine(_Broadcast());
}

void ServerDiscovery::SetAsClient() {
    StopRoutine(_broadcastRoutine);
    // A socket already open is kept. If binding fails the sweep still starts, but Update returns
    // early and no hosts are found.
    if (!_listen.IsOpen() && !_listen.Bind(DiscoveryPort()))
        eng::Log::Warning("Discovery: cannot listen on port " + std::to_string(DiscoveryPort()));
    StopRoutine(_sweepRoutine);
    _sweepRoutine = StartRoutine(_Sweep());
}

void ServerDiscovery::StopClient() { StopRoutine(_sweepRoutine); }

void ServerDiscovery::StopAll() {
    StopRoutine(_broadcastRoutine);
    StopRoutine(_sweepRoutine);
    _send.Close();
    _listen.Close();
}

void ServerDiscovery::Update() {
    if (!_listen.IsOpen()) return;
    // A bounded read per frame: a flood waits, the frame does not.
    for (int i = 0; i < 64; ++i) {
        std::optional<eng::UdpDatagram> d = _listen.Receive();
        // Nothing is waiting any more. Datagrams that are refused below still count towards the 64
        // of this frame.
        if (!d) break;
        std::string name;
        if (d->truncated || !ReadBroadcast(d->bytes, name)) continue;
        OnReceivedBroadcast(d->from, name);
    }
}

void ServerDiscovery::OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) {
    const size_t colon = fromAddress.rfind(':');
    // Keeps what follows the last colon, so "prefix:host" becomes "host"; text without a colon is
    // used whole.
    const std::string address = colon == std::string::npos ? fromAddress : fromAddress.substr(colon + 1);
    if (address.empty()) return;
    const float expiry = eng::Time::time() + _timeout;
    if (auto it = addressToConnectionInfoMap.find(address); it != addressToConnectionInfoMap.end()) {
        // A known host keeps its first name.
        for (auto& [info, when] : connections)
            if (info.ipAddress == address) when = expiry;
        return;
    }
    // Tested after the lookup above, so with a full list known hosts are still refreshed and only
    // new ones are turned away.
    if (connections.size() >= kMaxHosts) return;
    ConnectionInfo info{address, data};
    addressToConnectionInfoMap[address] = info;
    connections.emplace_back(info, expiry);
    UpdateConnectionInfos();
}

void ServerDiscovery::_SweepOnce() {
    const float now = eng::Time::time();
    bool removed = false;
    for (auto it = connections.begin(); it != connections.end();) {
        if (it->second <= now) {
            // The map entry goes first because its key is read from the element that the next line
            // erases.
            addressToConnectionInfoMap.erase(it->first.ipAddress);
            it = connections.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) UpdateConnectionInfos();
}

eng::Routine ServerDiscovery::_Sweep() {
    for (;;) {
        _SweepOnce();
        // A host can outlive its expiry by up to one more wait. With a timeout of 5 s, one last
        // heard at 3 s expires at 8 s, survives the sweep at 5 s and goes at 10 s.
        co_await eng::WaitForSeconds{_timeout};
    }
}

eng::Routine ServerDiscovery::_Broadcast() {
    for (;;) {
        // Looked up anew for each broadcast, so a changed nickname goes out with the next one. An
        // empty broadcastName means the player's nickname, or a made-up local player's if there is
        // none.
        std::string name = broadcastName;
        if (name.empty()) {
            const MultiplayerController* mc = MultiplayerController::instance.Get();
            name = mc && mc->player ? mc->player->nickname : MultiplayerController::MakeLocalPlayer("").nickname;
        }
        _send.SendTo(__Config::localMultiplayerBroadcastAddress, DiscoveryPort(), MakeBroadcast(name));
        co_await eng::WaitForSeconds{kBroadcastInterval};
    }
}

void ServerDiscovery::UpdateConnectionInfos() {
    // Rebuilt whole, without the expiry times. Subscribers hear of hosts added or removed, but not
    // of a mere refresh.
    connectionList.clear();
    for (const auto& [info, when] : connections) connectionList.push_back(info);
    OnConnectionsChanged.Raise(connectionList);
}

const eng::FieldTable& ServerDiscovery::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<ServerDiscovery>().Add("timeout", &ServerDiscovery::_timeout).Range(0.1, 60);
    return table;
}
PARKHAVEN_COMPONENT(ServerDiscovery);

void SocketController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
const eng::FieldTable& SocketController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SocketController>();
    return table;
}
PARKHAVEN_COMPONENT(SocketController);
