/*
 * Carries NetTransport traffic over one ENet host, which either listens for peers or holds a
 * single outgoing connection. Each ENet peer gets a numeric id, kept both in its data pointer and
 * in a map, so callers deal in ids alone. Sends are handed to ENet and flushed at once, while
 * arrivals and connection changes wait until _Next services the host and returns them one at a
 * time. Listen, Connect and Shutdown all go through _Close, which drops the old host and its
 * peers.
 */
#include "engine/net/enet_transport.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <chrono>
#include <map>

#include "engine/core/log.h"

namespace eng {

namespace {
bool EnsureEnet() {
    // The initializer runs once per process, so a failed start is remembered and not tried again.
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

constexpr size_t kChannels = 2;
constexpr enet_uint32 kTimeoutMs = enet_uint32(kPeerTimeoutSeconds * 1000.0f);

class EnetTransport : public NetTransport {
public:
    EnetTransport() { EnsureEnet(); }
    ~EnetTransport() override { _Close(true); }

    bool Listen(uint16_t port, int maxPeers) override {
        _Close(false);
        if (!EnsureEnet()) return false;
        ENetAddress addr{};
        addr.host = ENET_HOST_ANY;
        addr.port = port;
        _host = enet_host_create(&addr, size_t(maxPeers), kChannels, 0, 0);
        if (!_host) return false;
        _Limit();
        _listening = true;
        return true;
    }

    bool Connect(const std::string& hostName, uint16_t port) override {
        _Close(false);
        if (!EnsureEnet()) return false;
        _host = enet_host_create(nullptr, 1, kChannels, 0, 0);
        if (!_host) return false;
        _Limit();
        ENetAddress addr{};
        addr.port = port;
        // A literal address is tried first; only if that fails does the name lookup run, which can
        // block the caller.
        if (enet_address_set_host_ip(&addr, hostName.c_str()) != 0 && enet_address_set_host(&addr, hostName.c_str()) != 0) {
            _failed = true; // reported as 33 from the next Poll
            return true;
        }
        ENetPeer* p = enet_host_connect(_host, &addr, kChannels, 0);
        if (!p) {
            _failed = true;
            return true;
        }
        // Zero keeps ENet's default retry limit, and an equal minimum and maximum let elapsed time
        // alone decide when a silent peer is dropped.
        enet_peer_timeout(p, 0, kTimeoutMs, kTimeoutMs);
        // Registered before the handshake ends, so an attempt that times out has an id to report.
        // The later connect event finds the same id through _Add.
        _Add(p);
        return true;
    }

    bool Send(NetPeerId peer, uint16_t id, std::string_view text, NetChannel channel) override {
        if (kNetHeaderBytes + text.size() > kMaxPacketBytes) return false;
        return SendRaw(peer, FrameNetMessage(id, text), channel);
    }

    bool SendRaw(NetPeerId peer, std::string_view bytes, NetChannel channel) override {
        auto it = _peers.find(peer);
        if (it == _peers.end() || bytes.size() > kMaxPacketBytes) return false;
        const enet_uint32 flags = channel == NetChannel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* pk = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!pk) return false;
        // The channel's numeric value is also the ENet channel index, so it must stay below
        // kChannels. After a successful send ENet owns the packet; after a failure it is still
        // ours to destroy.
        if (enet_peer_send(it->second, enet_uint8(channel), pk) != 0) {
            enet_packet_destroy(pk);
            return false;
        }
        // Out at once: the sender's frame may be its last (a disconnect routine).
        enet_host_flush(_host);
        return true;
    }

    void Disconnect(NetPeerId peer) override {
        auto it = _peers.find(peer);
        if (it == _peers.end()) return;
        // Only starts the goodbye: the peer stays in _peers until its disconnect event comes
        // through _Next.
        enet_peer_disconnect(it->second, 0);
    }

    void DisconnectAll() override {
        for (auto& [id, p] : _peers) enet_peer_disconnect(p, 0);
        if (_host) enet_host_flush(_host);
    }

    // A peer still connecting or already leaving is in the map but is skipped here.
    std::vector<NetPeerId> Peers() const override {
        std::vector<NetPeerId> out;
        for (auto& [id, p] : _peers)
            if (p->state == ENET_PEER_STATE_CONNECTED) out.push_back(id);
        return out;
    }

    void Shutdown() override { _Close(true); }
    bool IsListening() const override { return _listening && _host; }

    std::string PeerAddress(NetPeerId peer) const override {
        auto it = _peers.find(peer);
        if (it == _peers.end()) return "";
        char buf[64] = {};
        if (enet_address_get_host_ip(&it->second->address, buf, sizeof buf) != 0) return "";
        return buf;
    }

protected:
    // Produces one Raw per call: a nonzero notice for a connection change, or notice 0 with the
    // packet bytes. Events with nothing to report are passed over.
    bool _Next(Raw& out) override {
        if (_failed) {
            _failed = false;
            out = Raw{0, kNetDisconnected, {}};
            return true;
        }
        if (!_host) return false;
        ENetEvent ev;
        // Service sends and receives; never waits.
        while (enet_host_service(_host, &ev, 0) > 0) {
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                enet_peer_timeout(ev.peer, 0, kTimeoutMs, kTimeoutMs);
                const NetPeerId id = _Add(ev.peer);
                out = Raw{id, kNetConnected, {}};
                return true;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const NetPeerId id = _Forget(ev.peer);
                if (id == 0) continue;
                out = Raw{id, kNetDisconnected, {}};
                return true;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                const NetPeerId id = _IdOf(ev.peer);
                // Copied out first, because destroying the packet frees its bytes.
                out = Raw{id, 0, std::string(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength)};
                enet_packet_destroy(ev.packet);
                if (id == 0) continue;
                return true;
            }
            default: continue;
            }
        }
        return false;
    }

private:
    void _Limit() {
        // Larger packets and reassembly buffers are refused inside ENet.
        _host->maximumPacketSize = kMaxPacketBytes;
        _host->maximumWaitingData = 2 * kMaxPacketBytes;
    }
    NetPeerId _Add(ENetPeer* p) {
        if (NetPeerId known = _IdOf(p)) return known;
        const NetPeerId id = ++_nextId;
        p->data = reinterpret_cast<void*>(uintptr_t(id));
        _peers[id] = p;
        return id;
    }
    // Ids start at 1 and a null data pointer reads as 0, so a peer that was never added, or was
    // forgotten, gives 0.
    NetPeerId _IdOf(ENetPeer* p) const {
        const NetPeerId id = NetPeerId(reinterpret_cast<uintptr_t>(p->data));
        return _peers.count(id) ? id : 0;
    }
    NetPeerId _Forget(ENetPeer* p) {
        const NetPeerId id = _IdOf(p);
        if (id) _peers.erase(id);
        // ENet reuses peer slots, so a leftover id must not cling to the next connection.
        p->data = nullptr;
        return id;
    }
    void _Close(bool graceful) {
        if (!_host) return;
        if (graceful && !_peers.empty()) {
            for (auto& [id, p] : _peers) enet_peer_disconnect(p, 0);
            // A short flush so the peers hear of it now, not at their time-out.
            ENetEvent ev;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            // Waits about 50 ms at most, in steps of up to 5 ms. Packets that arrive meanwhile are
            // freed unread, and no disconnect notice reaches the handlers.
            while (std::chrono::steady_clock::now() < until && enet_host_service(_host, &ev, 5) >= 0)
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        }
        for (auto& [id, p] : _peers) enet_peer_reset(p);
        _peers.clear();
        enet_host_destroy(_host);
        _host = nullptr;
        _listening = false;
    }

    ENetHost* _host = nullptr;
    std::map<NetPeerId, ENetPeer*> _peers;
    NetPeerId _nextId = 0;
    bool _listening = false;
    bool _failed = false;
};
} // namespace

std::unique_ptr<NetTransport> CreateEnetTransport() { return std::make_unique<EnetTransport>(); }

} // namespace eng
