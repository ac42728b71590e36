/*
 * Turns content JSON, and the numbers and escapes written inside its texts, into plain C++ values.
 * The typed getters reach their node through GetObject and then check its kind. GetInt and GetBool
 * go on through NumberAsFloat and TruncateToInt, so a change in either shifts integer fields and
 * flags together. The text half is independent of the JSON half: its number parsers return false
 * on failure and leave the output argument as it was. No state is kept between calls.
 */
#include "data/JsonPath.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace JsonPath {

// The result points into the caller's document and lives no longer than it does. An empty path
// gives the start node itself, and a JSON null at the end of the path is returned as a node, not
// replaced by the default.
const Json* GetObject(const Json* data, Path path, const Json* def) {
    if (!data || !(data->is_object() || data->is_array())) return def;
    const Json* node = data;
    for (std::string_view key : path) {
        // Arrays, numbers and texts have no members.
        if (!node->is_object()) return def;
        auto it = node->find(key);
        if (it == node->end()) return def;
        node = &*it;
    }
    return node;
}

std::string GetString(const Json* data, Path path, std::string_view def) {
    const Json* n = GetObject(data, path);
    if (n && n->is_string()) return n->get_ref<const std::string&>();
    return std::string(def);
}

std::optional<std::string> GetOptString(const Json* data, Path path) {
    const Json* n = GetObject(data, path);
    if (n && n->is_string()) return n->get_ref<const std::string&>();
    return std::nullopt;
}

std::optional<float> NumberAsFloat(const Json& node) {
    if (node.is_number_float()) return static_cast<float>(node.get<double>());
    if (node.is_number_integer()) return static_cast<float>(node.get<int64_t>());
    if (node.is_number_unsigned()) return static_cast<float>(node.get<uint64_t>());
    return std::nullopt;
}

// Casting a float outside the int range is undefined, so both ends are cut off first. 2147483647
// has no exact float and the literal becomes 2147483648, so the test catches everything too large.
// NaN fails both comparisons and would reach the cast, hence its own test.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float GetFloat(const Json* data, Path path, float def) {
    const Json* n = GetObject(data, path);
    if (!n) return def;
    return NumberAsFloat(*n).value_or(def);
}

// Passing through a float keeps whole numbers exact only up to 16777216; 16777217 is read as
// 16777216. A number written as text, such as "5", gives the default.
int GetInt(const Json* data, Path path, int def) {
    const Json* n = GetObject(data, path);
    if (!n) return def;
    auto f = NumberAsFloat(*n);
    return f ? TruncateToInt(*f) : def;
}

// 1.9 truncates to 1 and is true, while 2 is false. A JSON true or false is not a number, so it
// gives the default.
bool GetBool(const Json* data, Path path, bool def) {
    const Json* n = GetObject(data, path);
    if (!n) return def;
    auto f = NumberAsFloat(*n);
    return f ? TruncateToInt(*f) == 1 : def;
}

} // namespace JsonPath

namespace ContentText {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
} // namespace

std::string_view Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// from_chars accepts a leading minus but no plus, so the plus is removed by hand.
bool ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-5" is no number.
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The pointer test rejects trailing characters, as in "12a"; the error code rejects text
    // without digits and values beyond the int range.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseIntTrimmed(std::string_view text, int& out) { return ParseInt(Trim(text), out); }

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as valid floats, so the finite test is needed to
    // refuse them.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Empty parts are kept, so positions stay meaningful: "a,,b" gives three parts, a trailing
// separator adds an empty last one, and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through intact.
std::string ToLowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string DisplayText(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '%') c = ' ';
    return s;
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The lead byte carries the length and the top bits, and each following byte carries six more. For
// 0xE9 the two bytes are 0xC3 and 0xA9. Surrogates are not checked here, so the caller has to
// replace them first.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::string DecodeEncodedNonAsciiCharacters(std::string_view text) {
    // Escapes are UTF-16 units; a surrogate pair written as two escapes
    // becomes one character.
    std::string out;
    // The output never outgrows the input: a six-byte escape becomes at most three bytes and a
    // twelve-byte pair becomes four.
    out.reserve(text.size());
    size_t i = 0;
    auto readUnit = [&](size_t at, uint32_t& unit) {
        // The length test comes first, so asking for a second escape past the end of the text
        // simply fails.
        if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return false;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            int h = HexValue(text[at + 2 + k]);
            if (h < 0) return false;
            v = v * 16 + uint32_t(h);
        }
        unit = v;
        return true;
    };
    while (i < text.size()) {
        uint32_t unit = 0;
        if (readUnit(i, unit)) {
            uint32_t low = 0;
            // The units D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is 0x1F600.
            if (unit >= 0xD800 && unit <= 0xDBFF && readUnit(i + 6, low) && low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 12;
            } else {
                // A lone surrogate has no UTF-8 form; keep it visible.
                AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
                // Only the first escape is consumed, so a following one that did not complete a
                // pair is read afresh on the next turn.
                i += 6;
            }
            continue;
        }
        // A broken escape is copied byte by byte, starting with its backslash, so a valid escape
        // right after it is still found.
        out += text[i++];
    }
    return out;
}

} // namespace ContentText
