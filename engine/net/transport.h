#pragma once
// Message transport between two game devices: a listening host (up to 100
// peers) or a client with one connection, carrying framed messages.
//
//   auto host = eng::NetTransport::Create();      // ENet, or the test factory
//   host->On(1000, [](const eng::NetEvent& e) { ... e.peer, e.payload ... });
//   host->On(eng::kNetConnected, ...); host->On(eng::kNetDisconnected, ...);
//   host->Listen(9999);   // or Connect("127.0.0.1", 9999)
//   host->Poll();         // once a frame: handlers run inside, main thread
//
// Wire form of one message (the whole packet): id (u16), length (u32) and
// that many bytes of UTF-8 text, big-endian. A packet whose length field
// disagrees with its size, or larger than kMaxPacketBytes, is dropped here
// and never reaches a handler (see DroppedCount). Channel 0 is reliable,
// channel 1 unreliable; every game message goes on 0.
//
// Connect and disconnect are raised as handler ids 32 and 33 (a time-out of
// kPeerTimeoutSeconds and a failed connect raise 33 too), so a peer that
// vanishes is always noticed. Poll handles at most kMaxEventsPerPoll events;
// the rest wait for the next frame. Destroying a transport disconnects its
// peers gracefully (a short flush, never a long wait).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

inline constexpr uint16_t kNetConnected = 32;
inline constexpr uint16_t kNetDisconnected = 33;
inline constexpr size_t kMaxPacketBytes = 256u * 1024u;
inline constexpr int kMaxEventsPerPoll = 256;
inline constexpr int kMaxHostPeers = 100;
inline constexpr float kPeerTimeoutSeconds = 5.0f;
inline constexpr size_t kNetHeaderBytes = 6;

enum class NetChannel : uint8_t { Reliable = 0, Unreliable = 1 };

using NetPeerId = uint32_t; // 0: none

struct NetEvent {
    NetPeerId peer = 0;
    uint16_t id = 0;
    std::string_view payload; // valid during the handler only
};

// The framed bytes of one message.
std::string FrameNetMessage(uint16_t id, std::string_view text);
// Id and text of a framed packet; false for bad framing or an oversize one.
bool ReadNetFrame(std::string_view packet, uint16_t& id, std::string_view& text);
bool IsValidUtf8(std::string_view text);

class NetTransport {
public:
    using Handler = std::function<void(const NetEvent&)>;
    using Factory = std::function<std::unique_ptr<NetTransport>()>;

    virtual ~NetTransport() = default;

    // ENet, unless a test installed its own factory (nullptr restores ENet).
    static std::unique_ptr<NetTransport> Create();
    static void SetFactory(Factory factory);

    // Host side: false when the port cannot be bound.
    virtual bool Listen(uint16_t port, int maxPeers = kMaxHostPeers) = 0;
    // Client side: false when no connection can even be started; the result
    // of the attempt comes later as 32 or 33.
    virtual bool Connect(const std::string& host, uint16_t port) = 0;
    // False (and nothing sent) for an unknown peer or an oversize message.
    virtual bool Send(NetPeerId peer, uint16_t id, std::string_view text,
                      NetChannel channel = NetChannel::Reliable) = 0;
    // The bytes as one packet, unframed: how tests speak malformed frames.
    virtual bool SendRaw(NetPeerId peer, std::string_view bytes, NetChannel channel = NetChannel::Reliable) = 0;
    // Ends one connection; its 33 follows (from the next Poll).
    virtual void Disconnect(NetPeerId peer) = 0;
    virtual void DisconnectAll() = 0;
    virtual std::vector<NetPeerId> Peers() const = 0;
    // Ends everything at once (the server's shutdown); no events after.
    virtual void Shutdown() = 0;
    virtual bool IsListening() const = 0;
    // Address text of a peer ("127.0.0.1"), empty when unknown.
    virtual std::string PeerAddress(NetPeerId peer) const = 0;

    // Handles the waiting events, at most `maxEvents`.
    int Poll(int maxEvents = kMaxEventsPerPoll);

    void On(uint16_t id, Handler handler) { _handlers[id] = std::move(handler); }
    void Off(uint16_t id) { _handlers.erase(id); }
    bool HasHandler(uint16_t id) const { return _handlers.count(id) != 0; }
    // Packets refused for their framing or size since creation.
    uint64_t DroppedCount() const { return _dropped; }

protected:
    struct Raw {
        NetPeerId peer = 0;
        uint16_t notice = 0; // 32, 33 or 0 for a packet
        std::string bytes;
    };
    // One waiting event, or false when there is none now.
    virtual bool _Next(Raw& out) = 0;

private:
    void _Dispatch(uint16_t id, NetPeerId peer, std::string_view payload);
    std::map<uint16_t, Handler> _handlers;
    uint64_t _dropped = 0;
};

// Two transports joined in memory, for tests: Listen on one, Connect on the
// other (any host and port). Delivery is in order on the next Poll; closing
// either side raises 33 on both.
struct MemoryNetPair {
    std::unique_ptr<NetTransport> host;
    std::unique_ptr<NetTransport> client;
    static MemoryNetPair Create();
};

} // namespace eng
