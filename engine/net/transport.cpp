/*
 * Holds the wire format, the event loop shared by transports and an in-memory host and client
 * pair. A message travels as a 2-byte id, a 4-byte length and the text, both numbers with the high
 * byte first. Poll takes raw items from a transport's _Next, checks the frames and passes them to
 * the handler registered for their id; connection notices are dispatched the same way. The memory
 * pair replaces the network with two queues in a link that both ends share.
 */
#include "engine/net/transport.h"

#include <deque>

#include "engine/net/enet_transport.h"

namespace eng {

namespace {
NetTransport::Factory& FactorySlot() {
    static NetTransport::Factory f;
    return f;
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(char(v >> 8));
    out.push_back(char(v & 0xff));
}
void PutU32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xff));
}
} // namespace

// Id 258 with the text "hi" gives the bytes 1, 2, 0, 0, 0, 2 and then the two letters.
std::string FrameNetMessage(uint16_t id, std::string_view text) {
    std::string out;
    out.reserve(kNetHeaderBytes + text.size());
    PutU16(out, id);
    PutU32(out, uint32_t(text.size()));
    out.append(text);
    return out;
}

// One packet holds exactly one message, so an 8-byte packet must state a length of 2. The text is
// a view into the packet and lives no longer than it. The id may be overwritten even when the
// result is false.
bool ReadNetFrame(std::string_view packet, uint16_t& id, std::string_view& text) {
    if (packet.size() < kNetHeaderBytes || packet.size() > kMaxPacketBytes) return false;
    // Goes through uint8_t first, so a byte of 0x80 or more is not sign-extended into the higher
    // bits.
    auto b = [&](size_t i) { return uint32_t(uint8_t(packet[i])); };
    id = uint16_t((b(0) << 8) | b(1));
    const uint32_t len = (b(2) << 24) | (b(3) << 16) | (b(4) << 8) | b(5);
    if (len != packet.size() - kNetHeaderBytes) return false;
    text = packet.substr(kNetHeaderBytes);
    return true;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const uint8_t c = uint8_t(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        uint32_t cp;
        // The lead byte gives the length and the top bits: C3 A9 starts with 3, then (3 << 6) |
        // 0x29 gives 0xE9. A continuation byte in this position matches no pattern and fails.
        if ((c & 0xe0) == 0xc0) len = 2, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0) len = 3, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0) len = 4, cp = c & 0x07;
        else return false;
        // Catches a sequence cut off by the end of the text before the loop could read past it.
        if (i + size_t(len) > n) return false;
        for (int k = 1; k < len; ++k) {
            const uint8_t cc = uint8_t(s[i + size_t(k)]);
            if ((cc & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        if ((cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return false;
        i += size_t(len);
    }
    return true;
}

std::unique_ptr<NetTransport> NetTransport::Create() {
    if (FactorySlot()) return FactorySlot()();
    return CreateEnetTransport();
}

// An empty factory makes Create fall back to ENet.
void NetTransport::SetFactory(Factory factory) { FactorySlot() = std::move(factory); }

// Counts each item taken, including dropped frames and ids without a handler, so those use up
// maxEvents too.
int NetTransport::Poll(int maxEvents) {
    int handled = 0;
    Raw raw;
    while (handled < maxEvents && _Next(raw)) {
        ++handled;
        if (raw.notice != 0) {
            _Dispatch(raw.notice, raw.peer, {});
            continue;
        }
        uint16_t id = 0;
        std::string_view text;
        if (!ReadNetFrame(raw.bytes, id, text)) {
            ++_dropped;
            continue;
        }
        // The notice ids belong to the transport: a peer cannot fake them.
        if (id == kNetConnected || id == kNetDisconnected) {
            ++_dropped;
            continue;
        }
        // The text points into raw.bytes, which the next item overwrites, so a handler must copy
        // what it wants to keep.
        _Dispatch(id, raw.peer, text);
    }
    return handled;
}

void NetTransport::_Dispatch(uint16_t id, NetPeerId peer, std::string_view payload) {
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return;
    // A copy: the handler may replace or remove itself.
    Handler h = it->second;
    h(NetEvent{peer, id, payload});
}

// ---- the in-memory pair ----
namespace {
struct MemoryLink {
    std::deque<std::pair<uint16_t, std::string>> toHost, toClient; // notice or 0, bytes
    bool listening = false;
    bool connected = false;
    bool hostAlive = true, clientAlive = true;
};

// Each end knows the other as peer 1. Channels make no difference here, since the queues keep
// order and lose nothing.
class MemoryTransport : public NetTransport {
public:
    MemoryTransport(std::shared_ptr<MemoryLink> link, bool isHost) : _link(std::move(link)), _isHost(isHost) {}
    ~MemoryTransport() override {
        _Close();
        (_isHost ? _link->hostAlive : _link->clientAlive) = false;
        if (_isHost) _link->listening = false;
    }

    bool Listen(uint16_t, int) override {
        if (!_isHost) return false;
        _link->listening = true;
        return true;
    }
    bool Connect(const std::string&, uint16_t) override {
        if (_isHost) return false;
        if (!_link->listening || !_link->hostAlive) {
            _In().push_back({kNetDisconnected, {}}); // failed connect
            return true;
        }
        // Both ends count as connected at once, so either may send before it has polled its
        // notice.
        _link->connected = true;
        _link->toHost.push_back({kNetConnected, {}});
        _link->toClient.push_back({kNetConnected, {}});
        return true;
    }
    bool Send(NetPeerId peer, uint16_t id, std::string_view text, NetChannel) override {
        if (peer != 1 || !_link->connected) return false;
        if (kNetHeaderBytes + text.size() > kMaxPacketBytes) return false;
        return SendRaw(peer, FrameNetMessage(id, text), NetChannel::Reliable);
    }
    bool SendRaw(NetPeerId peer, std::string_view bytes, NetChannel) override {
        if (peer != 1 || !_link->connected || bytes.size() > kMaxPacketBytes) return false;
        // The frame is not checked here; malformed bytes are dropped and counted by the other
        // end's Poll.
        _Out().push_back({0, std::string(bytes)});
        return true;
    }
    void Disconnect(NetPeerId peer) override {
        if (peer == 1) _Close();
    }
    void DisconnectAll() override { _Close(); }
    std::vector<NetPeerId> Peers() const override {
        if (_link->connected) return {1};
        return {};
    }
    void Shutdown() override {
        // Closing queues a notice for both ends. Clearing afterwards removes this end's copy,
        // while the other end still gets its own.
        _Close();
        if (_isHost) _link->listening = false;
        _In().clear();
    }
    bool IsListening() const override { return _isHost && _link->listening; }
    std::string PeerAddress(NetPeerId peer) const override { return peer == 1 ? "127.0.0.1" : ""; }

protected:
    bool _Next(Raw& out) override {
        auto& q = _In();
        if (q.empty()) return false;
        out.peer = 1;
        out.notice = q.front().first;
        out.bytes = std::move(q.front().second);
        q.pop_front();
        return true;
    }

private:
    void _Close() {
        // Makes closing repeatable: a connection yields one disconnect notice per end, queued
        // behind messages not yet read.
        if (!_link->connected) return;
        _link->connected = false;
        _link->toHost.push_back({kNetDisconnected, {}});
        _link->toClient.push_back({kNetDisconnected, {}});
    }
    std::deque<std::pair<uint16_t, std::string>>& _In() const { return _isHost ? _link->toHost : _link->toClient; }
    std::deque<std::pair<uint16_t, std::string>>& _Out() const { return _isHost ? _link->toClient : _link->toHost; }

    std::shared_ptr<MemoryLink> _link;
    bool _isHost;
};
} // namespace

MemoryNetPair MemoryNetPair::Create() {
    auto link = std::make_shared<MemoryLink>();
    MemoryNetPair p;
    p.host = std::make_unique<MemoryTransport>(link, true);
    p.client = std::make_unique<MemoryTransport>(link, false);
    return p;
}

} // namespace eng
