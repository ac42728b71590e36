/*
 * Turns a peer's text into a JSON object or a reason for refusal. Read runs its checks from cheap
 * to costly, so size and nesting are bounded before the parser sees the text.
 */
#include "multiplayer/NetworkMessage.h"

#include "engine/net/transport.h"

int NetworkMessage::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it still do not count.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            // {"a":[1]} gives 2. With a limit of 8, the ninth open level returns 9 at once.
            // Mismatched brackets go unnoticed here and are left to the parser.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> NetworkMessage::Read(std::string_view text, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<Json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (text.size() > eng::kMaxPacketBytes) return refuse("over 256 KiB");
    // The depth scan stops at the first level too deep, so a hostile text
    // costs little; UTF-8 is checked over the whole text after it.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) return refuse("nested too deep");
    if (!eng::IsValidUtf8(text)) return refuse("not UTF-8");
    // The final false turns parse exceptions off; bad text comes back as a discarded value, tested
    // next.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("not one JSON object");
    return j;
}
