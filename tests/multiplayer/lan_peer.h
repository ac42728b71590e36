/*
 * Plays one side of the game's network protocol and sends it both well-formed and deliberately
 * broken messages. Event and Room build the JSON text, Frame puts the header on it, and a Peer
 * carries the bytes over ENet. Attacks pairs each message, or burst of messages, with the phase it
 * belongs to, and its entries share one Target for user and instance ids. A Peer has no thread of
 * its own: connections, disconnections and incoming texts show only after Service has run, so
 * callers open it, call Service until connected is set, then send and keep servicing.
 */
#pragma once
// A foreign peer of the local-network game for tests: raw ENet and UDP, none
// of the game's own transport code, so a fault there cannot hide itself.
// It speaks the wire form (id u16, length u32, text; big-endian) and can
// break it on purpose. The attack table is shared by the in-process test and
// the lan_hostile_peer program.
#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace lanpeer {

using OJson = nlohmann::ordered_json;

// The length counts bytes of text, not characters, and leaves out the 6 header bytes. Frame(1000,
// "{}") gives 03 e8 00 00 00 02 followed by the two text bytes.
inline std::string Frame(uint16_t id, const std::string& text) {
    std::string out;
    out.push_back(char(id >> 8));
    out.push_back(char(id & 0xff));
    const uint32_t n = uint32_t(text.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(char((n >> s) & 0xff));
    return out + text;
}

// The ordered JSON type keeps insertion order, so actionName precedes data in the text. dump()
// throws on invalid UTF-8, so broken bytes have to be put into the finished string, not into data.
inline std::string Event(const std::string& name, const OJson& data = OJson::object()) {
    OJson e = OJson::object();
    e["actionName"] = name;
    e["data"] = data;
    return e.dump();
}

// Wraps the action in a second envelope: the outer actionName is roomAction, and its data holds
// the real action name with its own data.
inline std::string Room(const std::string& action, OJson data) {
    OJson e = OJson::object();
    e["actionName"] = action;
    e["data"] = std::move(data);
    return Event("roomAction", e);
}

// One ENet endpoint: a client with one connection, or a host that takes one.
class Peer {
public:
    Peer() {
        // A function-local static runs the library's set-up once per process, however many peers
        // are made.
        static const bool ok = enet_initialize() == 0;
        (void)ok;
    }
    ~Peer() { Close(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // True means only that the attempt has begun; the handshake completes inside Service, which
    // then sets connected. This overwrites _host, so call Close before connecting again.
    bool Connect(uint16_t port, const char* address = "127.0.0.1") {
        // No address makes this a client host with one outgoing slot. The two channels match
        // SendRaw: 0 for reliable packets, 1 for unreliable ones.
        _host = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!_host) return false;
        ENetAddress a{};
        enet_address_set_host_ip(&a, address);
        a.port = port;
        _peer = enet_host_connect(_host, &a, 2, 0);
        return _peer != nullptr;
    }
    bool Listen(uint16_t port) {
        ENetAddress a{};
        a.host = ENET_HOST_ANY;
        a.port = port;
        _host = enet_host_create(&a, 4, 2, 0, 0);
        return _host != nullptr;
    }
    // Services for up to `ms` (0: what is waiting now).
    void Service(int ms = 0) {
        if (!_host) return;
        ENetEvent ev;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The body runs before the time is checked, so Service(0) still drains what is waiting,
        // once.
        do {
            while (enet_host_service(_host, &ev, 0) > 0) {
                if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                    // For a client this is the handle Connect already stored; for a listening host
                    // it is the first sight of the other side. A later connection replaces it, and
                    // sends go to the newest.
                    _peer = ev.peer;
                    connected = true;
                } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                    // A connection that has since been replaced may end without touching the
                    // current one. The handle is dropped because ENet resets a peer once its
                    // disconnection is reported.
                    if (ev.peer == _peer) {
                        connected = false;
                        ++disconnects;
                        _peer = nullptr;
                    }
                } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    std::string bytes(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength);
                    enet_packet_destroy(ev.packet);
                    // One packet is taken as one frame, and the id and length are cut off
                    // unchecked. A bare 6-byte header is kept as an empty text; shorter packets
                    // are dropped.
                    if (bytes.size() >= 6) received.push_back(bytes.substr(6));
                }
            }
            if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < until);
    }
    // Unreliable goes on channel 1 in unreliable fragments: an oversize
    // packet there is dropped by the receiver, where a reliable one would
    // stall the sender's own channel until its time-out.
    bool SendRaw(const std::string& bytes, bool reliable = true) {
        if (!_peer || !connected) return false;
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        // ENet takes ownership of the packet only when the send succeeds, so on failure it must be
        // destroyed here or it leaks.
        if (enet_peer_send(_peer, reliable ? 0 : 1, p) != 0) {
            enet_packet_destroy(p);
            return false;
        }
        // Pushes the packet out now instead of at the next Service. Flushing handles no incoming
        // traffic, and true does not mean the packet was delivered.
        enet_host_flush(_host);
        return true;
    }
    bool Send(const std::string& text, uint16_t id = 1000) { return SendRaw(Frame(id, text)); }
    // Whether an event of this name arrived; the texts stay.
    bool Heard(const std::string& name) const {
        for (const std::string& t : received) {
            // With exceptions off, unparsable text becomes a discarded value, which is not an
            // object, so it is skipped.
            const OJson j = OJson::parse(t, nullptr, false);
            if (j.is_object() && j.value("actionName", "") == name) return true;
        }
        return false;
    }
    void Close() {
        if (_peer && connected) {
            enet_peer_disconnect(_peer, 0);
            // Gives the disconnect request time to go out before the host is destroyed; without it
            // the other side would have to wait for a time-out.
            Service(30);
        }
        // Destroying the host frees its peers too, so _peer must be cleared with it. Clearing both
        // makes a second Close harmless and lets the object be opened again.
        if (_host) enet_host_destroy(_host);
        _host = nullptr;
        _peer = nullptr;
        connected = false;
    }

    bool connected = false;
    int disconnects = 0;
    // Payloads in order of arrival. Close leaves them, so Heard also answers for earlier
    // connections.
    std::vector<std::string> received;

private:
    ENetHost* _host = nullptr;
    // Belongs to _host and is never freed on its own.
    ENetPeer* _peer = nullptr;
};

// Discovery datagrams as a host sends them.
inline bool Broadcast(uint16_t port, const std::string& bytes, const char* address = "127.255.255.255") {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    // Without SO_BROADCAST the system refuses to send to a broadcast address.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &a.sin_addr);
    const bool ok = ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
                    ssize_t(bytes.size());
    ::close(fd);
    return ok;
}

// A valid drop of the other side (an infantry unit under a fresh id).
inline OJson Drop(const std::string& userId, const std::string& instanceId, int itemId = 56) {
    // The random values are fixed so that runs repeat; entries that need a bad field overwrite it
    // afterwards.
    OJson d = OJson::object();
    d["userId"] = userId;
    d["instanceId"] = instanceId;
    d["itemId"] = itemId;
    d["randomParameter"] = 0.5;
    d["randomPosX"] = 0.1;
    d["randomPosY"] = 0.2;
    d["useMask"] = false;
    return d;
}

// What the attacks need to know of the match.
struct Target {
    bool gameHosts = true;      // the game is the host (the attacker its client)
    std::string peerId = "2";   // the attacker's user id as the game knows it
    std::string ownUnitId;      // one of the game's units, far from any of the attacker's
    int idCounter = 900000;     // fresh instance ids
    // Returns the number before raising it: "900000", then "900001". So idCounter - 1 is the id
    // handed out last, which some entries use to name their latest drop.
    std::string NextId() { return std::to_string(idCounter++); }
};

// send may send one message, a burst, or nothing when the entry does not fit the game's role.
struct Attack {
    std::string name;
    bool inMatch; // sent while the match runs (else before it starts)
    std::function<void(Peer&, Target&)> send;
};

// Order matters: some entries refer to ids issued by earlier ones. The program makes two passes,
// first the entries with inMatch false, wherever they stand, then the rest.
inline std::vector<Attack> Attacks() {
    // Written as text, so no deep JSON value has to be built. The enclosing object counts as a
    // level: nest(8) is 8 arrays inside 1 object, 9 levels.
    auto nest = [](int depth) {
        return "{\"actionName\":\"roomAction\",\"data\":" + std::string(size_t(depth), '[') + std::string(size_t(depth), ']') + "}";
    };
    // The first entry's header announces 0x40, 64 bytes, but only the 2 bytes of {} follow. Its
    // explicit size of 8 is needed because the zero bytes would otherwise end the string early.
    std::vector<Attack> a = {
        {"bad framing", false, [](Peer& p, Target&) { p.SendRaw(std::string("\x03\xe8\x00\x00\x00\x40{}", 8)); }},
        {"malformed JSON", false, [](Peer& p, Target&) { p.Send("{\"actionName\":\"startGame\","); }},
        {"not an object", false, [](Peer& p, Target&) { p.Send("[\"startGame\"]"); }},
        {"nesting 100000", true, [nest](Peer& p, Target&) { p.Send(nest(100000)); }},
        {"nesting 9", true, [nest](Peer& p, Target&) { p.Send(nest(8)); }},
        {"300 KiB", true,
         [](Peer& p, Target& t) {
             OJson d = Drop(t.peerId, t.NextId());
             d["pad"] = std::string(300 * 1024, 'a');
             // The padding alone is 307200 bytes. It goes unreliably so that channel 0 stays
             // usable for the entries after it.
             p.SendRaw(Frame(1000, Room("dropUnit", d)), false);
         }},
        {"id 32", true, [](Peer& p, Target& t) { p.Send(Room("dropUnit", Drop(t.peerId, t.NextId())), 32); }},
        {"id 33", true, [](Peer& p, Target&) { p.Send(Event("clientDisconnected"), 33); }},
        {"id 999", true, [](Peer& p, Target& t) { p.Send(Room("dropUnit", Drop(t.peerId, t.NextId())), 999); }},
        {"bad UTF-8", true,
         [](Peer& p, Target& t) {
             std::string text = Room("dropUnit", Drop(t.peerId, t.NextId()));
             // Neither byte can occur in valid UTF-8. They land inside the action name, the first
             // place dropUnit appears.
             text.insert(text.find("dropUnit"), "\xff\xfe");
             p.Send(text);
         }},
        {"wrong types", true,
         [](Peer& p, Target& t) {
             OJson d = Drop(t.peerId, t.NextId());
             d["itemId"] = "56";
             d["randomParameter"] = "x";
             p.Send(Room("dropUnit", d));
             OJson e = OJson::object();
             e["actionName"] = 7;
             e["data"] = "dropUnit";
             p.Send(e.dump());
         }},
        {"1e39", true,
         [](Peer& p, Target& t) {
             std::string text = Room("dropUnit", Drop(t.peerId, t.NextId()));
             // 1e39 is valid JSON and fits a double, but exceeds the largest float, about 3.4e38.
             // The trailing comma keeps the object well formed.
             text.insert(text.find("\"randomParameter\""), "\"posX\":1e39,\"posY\":0.0,");
             p.Send(text);
         }},
        {"startGame during the match", true, [](Peer& p, Target&) { p.Send(Event("startGame")); }},
        {"host events to the host", false,
         [](Peer& p, Target& t) {
             // Each role gets the handshake event meant for the other side: a hosting game is told
             // serverConnected, a joining one clientConnected.
             if (!t.gameHosts) {
                 p.Send(Event("clientConnected", OJson{{"userId", "2"}, {"name", "Again"}}));
                 return;
             }
             p.Send(Event("serverConnected", OJson{{"userId", "1"}, {"name", "Fake"}}));
             p.Send(Event("startGame"));
         }},
        {"a second clientConnected", true,
         [](Peer& p, Target& t) {
             if (t.gameHosts) p.Send(Event("clientConnected", OJson{{"userId", "2"}, {"name", "Twice"}}));
         }},
        {"restartGame mid-battle", true, [](Peer& p, Target&) { p.Send(Event("restartGame")); }},
        {"roundTripReply without a probe", true, [](Peer& p, Target&) { p.Send(Event("roundTripReply")); }},
        {"room action before the match", false,
         [](Peer& p, Target& t) { p.Send(Room("dropUnit", Drop(t.peerId, t.NextId()))); }},
        {"unknown room action", true,
         [](Peer& p, Target& t) { p.Send(Room("nukeEverything", OJson{{"userId", t.peerId}})); }},
        {"another player's id", true, [](Peer& p, Target& t) { p.Send(Room("dropUnit", Drop("1x", t.NextId()))); }},
        {"duplicate instance id", true,
         [](Peer& p, Target& t) {
             // Taken once and used twice, so the two drops differ in nothing.
             const std::string id = t.NextId();
             p.Send(Room("dropUnit", Drop(t.peerId, id, 56)));
             p.Send(Room("dropUnit", Drop(t.peerId, id, 56)));
         }},
        {"id of 13 digits", true, [](Peer& p, Target& t) { p.Send(Room("dropUnit", Drop(t.peerId, "1234567890123"))); }},
        {"kill out of reach", true,
         [](Peer& p, Target& t) {
             p.Send(Room("unitKilled", OJson{{"userId", t.peerId}, {"instanceId", t.ownUnitId}}));
         }},
        {"unaffordable drops", true,
         [](Peer& p, Target& t) {
             // A fresh id for each drop keeps the duplicate-id case out of this one.
             for (int i = 0; i < 40; ++i) p.Send(Room("dropUnit", Drop(t.peerId, t.NextId(), 76)));
         }},
        {"too fast drops", true,
         [](Peer& p, Target& t) {
             for (int i = 0; i < 6; ++i) p.Send(Room("dropUnit", Drop(t.peerId, t.NextId(), 56)));
         }},
        {"teleporting sync", true,
         [](Peer& p, Target& t) {
             // In table order idCounter - 1 is the last of the six quick drops above. Inserting an
             // entry that calls NextId in between would change which unit is meant, here and in
             // the trench entry below.
             OJson u = OJson{{"instanceId", std::to_string(t.idCounter - 1)}, {"posX", 500.0}, {"posY", 0.0},
                             {"isInTrench", false}, {"isWalking", true}, {"state", 2}};
             p.Send(Event("syncData", OJson{{"units", OJson::array({u})}, {"killedUnits", OJson::array()},
                                            {"diedUnits", OJson::array()}, {"warEnded", false}, {"warPassed", false}}));
         }},
        {"false victory", true,
         [](Peer& p, Target&) {
             p.Send(Event("syncData", OJson{{"units", OJson::array()}, {"killedUnits", OJson::array()},
                                            {"diedUnits", OJson::array()}, {"warEnded", true}, {"warPassed", true}}));
         }},
        {"masks off while off", true,
         [](Peer& p, Target& t) { p.Send(Room("deactivateMask", OJson{{"userId", t.peerId}})); }},
        {"trench out of range", true,
         [](Peer& p, Target& t) {
             p.Send(Room("openTrenchUnit", OJson{{"userId", t.peerId}, {"instanceId", std::to_string(t.idCounter - 1)},
                                                {"data", OJson{{"trenchIndex", 99}}}}));
         }},
        // Last: a flood closes the connection (over 1200 events in a second).
        {"10000-event flood", true,
         [](Peer& p, Target& t) {
             const std::string text = Room("openTrenchUnit", OJson{{"userId", t.peerId}, {"instanceId", "1"},
                                                                   {"data", OJson{{"trenchIndex", 0}}}});
             // Service does not run inside the loop, so connected stays true throughout and a
             // closed connection is noticed only at the next Service.
             for (int i = 0; i < 10000; ++i) p.Send(text);
         }},
    };
    return a;
}

} // namespace lanpeer
