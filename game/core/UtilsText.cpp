// Utils: JSON path getters, text helpers, date comparison and the real-time wait.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Utils.h"
#include "data/JsonPath.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace {
using Json = Utils::Json;

// Backs the overload that takes a run-time path. Each failure gives nullptr, which the caller
// turns into its default; a hit points into the caller's document and is valid only while that
// document is.
const Json* Walk(const Json* data, const std::string_view* keys, size_t count) {
    // An array may be the start node, but it is returned only for an empty path, since the first
    // key fails on it in the loop.
    if (!data || !(data->is_object() || data->is_array())) return nullptr;
    const Json* node = data;
    for (size_t i = 0; i < count; ++i) {
        if (!node->is_object()) return nullptr; // arrays and scalars have no named members
        auto it = node->find(keys[i]);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}


// ---- UTF-8 <-> UTF-16 ----
std::u16string ToUtf16(std::string_view s) {
    // Decodes strictly: a byte that does not begin a valid sequence becomes one U+FFFD and reading
    // goes on with the next byte, so bad input neither stops the conversion nor swallows valid
    // text after it.
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // These defaults stand for stray continuation bytes and lead bytes of 0xF8 and up, which
        // match none of the cases below.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            // When the sequence would run past the end, ok is false and the loop below reads no
            // byte at all.
            bool ok = i + len <= s.size();
            // The shift keeps only the payload bits of the lead byte: 5, 4 or 3 bits for lengths
            // 2, 3 and 4. For E2 82 AC, v goes 0x2, 0x82, 0x20AC.
            char32_t v = c & (0xFF >> (len + 1));
            for (size_t k = 1; ok && k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) ok = false;
                else v = (v << 6) | (cc & 0x3F);
            }
            // The smallest value each length may carry, so overlong forms are refused: C0 80
            // decodes to 0, which is below 0x80.
            static constexpr char32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minFor[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
            } else {
                cp = 0xFFFD;
                len = 1; // resynchronise on the next byte
            }
        }
        i += len;
        // Characters beyond the basic plane take two units: U+1F600 leaves 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// The caller must pass a valid code point that is no surrogate; ToUtf8 replaces lone surrogates
// before calling.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        // A high surrogate joins only with a low one directly after it, and the extra step of i
        // consumes that second unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}
} // namespace

const Utils::Json* Utils::GetObject(const Json* data, Path path, const Json* def) {
    // Paths written in the source go through JsonPath; the overload below uses the local Walk,
    // since its path is a vector.
    return JsonPath::GetObject(data, path, def);
}

const Utils::Json* Utils::GetObject(const Json* data, const std::vector<std::string>& path, const Json* def) {
    // The views point into the strings of `path`, so they are used only within this call.
    std::vector<std::string_view> keys(path.begin(), path.end());
    const Json* node = Walk(data, keys.data(), keys.size());
    // A member that exists but holds JSON null is still a found node, so it is returned instead of
    // the default.
    return node ? node : def;
}

std::string Utils::GetString(const Json* data, Path path, std::string def) { return JsonPath::GetString(data, path, def); }
float Utils::GetFloat(const Json* data, Path path, float def) { return JsonPath::GetFloat(data, path, def); }
int Utils::GetInt(const Json* data, Path path, int def) { return JsonPath::GetInt(data, path, def); }
bool Utils::GetBool(const Json* data, Path path, bool def) { return JsonPath::GetBool(data, path, def); }

bool Utils::IsDateTimeEquals(const eng::DateTime& a, const eng::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day() && a.Hour() == b.Hour() &&
           a.Minute() == b.Minute() && a.Second() == b.Second();
}

std::vector<std::string> Utils::SortByLength(const std::vector<std::string>& e) {
    std::vector<std::string> out = e;
    // Length means bytes, so a two-byte UTF-8 character counts as 2. The stable sort is what keeps
    // equal lengths in input order.
    std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return out;
}

int Utils::GetCharacterCountInString(std::string_view str, char ch) { return int(std::count(str.begin(), str.end(), ch)); }

int Utils::GetCharacterCountInString(const std::vector<char>& str, char ch) {
    return int(std::count(str.begin(), str.end(), ch));
}

std::string Utils::EncodeNonAsciiCharacters(std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (char16_t u : ToUtf16(value)) {
        if (u >= 128) {
            out += "\\u";
            out.push_back(hex[(u >> 12) & 0xF]);
            out.push_back(hex[(u >> 8) & 0xF]);
            out.push_back(hex[(u >> 4) & 0xF]);
            out.push_back(hex[u & 0xF]);
        } else {
            out.push_back(char(u));
        }
    }
    return out;
}

std::string Utils::DecodeEncodedNonAsciiCharacters(std::string_view value) {
    // Decoding into UTF-16 first lets two escaped surrogates end up side by side, so that ToUtf8
    // can join them into one character.
    std::u16string in = ToUtf16(value);
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == u'\\' && i + 6 <= in.size() && in[i + 1] == u'u') {
            int v = 0;
            bool hexOk = true;
            for (size_t k = 0; hexOk && k < 4; ++k) {
                int h = HexValue(in[i + 2 + k]);
                if (h < 0) hexOk = false;
                else v = v * 16 + h;
            }
            if (hexOk) {
                out.push_back(char16_t(v));
                // With the loop's own increment this skips all six units of the escape.
                i += 5;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return ToUtf8(out);
}

eng::Routine Utils::WaitForRealTime(float delay) {
    // The deadline is fixed once, so frame lengths do not add up to an error; the wait ends at the
    // first check on or after it.
    const double end = eng::Time::realtimeSinceStartup() + double(delay);
    while (eng::Time::realtimeSinceStartup() < end) co_await eng::NextFrame{};
}
