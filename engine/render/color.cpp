/*
 * Parses colour text, either a hex code after '#' or a case-insensitive name, and leaves the
 * output untouched on failure.
 */
#include "engine/render/color.h"

#include <cctype>
#include <string>

namespace eng {

bool Color::Parse(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            // Each digit shifts the earlier ones up four bits, so eight digits exactly fill the
            // 32-bit value.
            v = (v << 4) | uint32_t(d);
        }
        if (hex.size() == 6) out = Hex(v);
        else out = Color::Hex(v >> 8, float(v & 0xff) / 255.0f);
        return true;
    }
    std::string n(text);
    // The cast matters because tolower is undefined for negative char values.
    for (auto& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    struct Named { const char* name; Color c; };
    static const Named kNames[] = {
        {"white", White()}, {"black", Black()}, {"red", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", Clear()},
    };
    for (auto& e : kNames)
        if (n == e.name) {
            out = e.c;
            return true;
        }
    return false;
}

} // namespace eng
