// libFuzzer target for what a peer on the local network can send: a raw
// packet goes through the transport's framing, the message reader (UTF-8,
// size, nesting, one JSON object), the peer guard's rate and turn checks and,
// for room actions, the battle rules' checks on drops and masks; the other
// half of the input is read as a discovery datagram. Nothing may crash, hang
// or read out of bounds, and a refusal must come with a reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "battle/play/PeerBattleRules.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/net/transport.h"
#include "multiplayer/NetworkMessage.h"
#include "multiplayer/PeerGuard.h"
#include "multiplayer/ServerDiscovery.h"

namespace {
// The shipped catalogue, so drops name real items and costs.
Items& Catalogue() {
    static std::unique_ptr<Items> items = [] {
        eng::Log::SetQuiet(true);
        auto i = std::make_unique<Items>();
        i->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
        return i;
    }();
    return *items;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Items::instance = &Catalogue();
    // flags (1 byte), packet length (2 bytes, big-endian), packet, datagram
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const size_t packetSize = std::min<size_t>(size - 3, size_t(data[1]) << 8 | data[2]);
    const std::string packet(reinterpret_cast<const char*>(data) + 3, packetSize);
    const std::string datagram(reinterpret_cast<const char*>(data) + 3 + packetSize, size - 3 - packetSize);

    uint16_t id = 0;
    std::string_view text;
    if (eng::ReadNetFrame(packet, id, text)) {
        if (text.size() > packet.size()) std::abort();
        std::string why;
        if (auto event = NetworkMessage::Read(text, &why)) {
            if (!event->is_object()) std::abort();
            PeerGuard guard;
            const PeerGuard::Moment moment{bool(flags & 1), bool(flags & 2), bool(flags & 4), bool(flags & 8)};
            why.clear();
            const PeerGuard::Verdict verdict = guard.Check(*event, moment, double(flags >> 4), &why);
            if (verdict != PeerGuard::Verdict::Accept && why.empty()) std::abort();
            // {"actionName": "roomAction", "data": {"actionName": "dropUnit", "data": {...}}}
            auto outer = event->find("data");
            const Json* room = outer != event->end() && outer->is_object() ? &*outer : &*event;
            auto actionData = room->find("data");
            if (actionData != room->end()) {
                PeerBattleRules rules;
                const float now = float(flags);
                rules.CheckDrop(*actionData, now);
                rules.CheckDrop(*actionData, now); // the same drop again: booked or refused, never both paid
                rules.CheckMask(bool(flags & 16), now);
            }
        } else if (why.empty()) {
            std::abort();
        }
    }
    std::string name;
    if (ServerDiscovery::ReadBroadcast(datagram, name) && name.size() > ServerDiscovery::kMaxBytes)
        std::abort();
    return 0;
}
