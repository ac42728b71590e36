#pragma once
// The one message type of the local-network game: the event's JSON text,
// sent with id 1000. Reading checks what a peer sends before anything
// parses it: valid UTF-8, at most 256 KiB, nesting of at most 8 levels, one
// JSON object. Nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/JsonPath.h"

struct NetworkMessage {
    static constexpr uint16_t kId = 1000;
    static constexpr int kMaxDepth = 8;

    std::string message;

    // The text as it goes on the wire (the transport frames it).
    const std::string& Write() const { return message; }
    // The checked event, or nullopt with the reason in `why`.
    static std::optional<Json> Read(std::string_view text, std::string* why = nullptr);
    // Deepest nesting of arrays and objects, counted outside strings; stops
    // counting past `limit` (so a hostile text costs one pass).
    static int NestingDepth(std::string_view text, int limit);
};
