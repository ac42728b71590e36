/*
 * Converts sprite descriptions between JSON and SpriteGroup, checking types and counts on the way
 * in. ReadAtlasData takes the whole document: it hands the group to SpriteGroup::Read, which runs
 * SpriteSet::Read on each element, and then gives every set its four packed numbers. A reader that
 * meets a bad value puts its path in `error` and returns nullopt, so the caller never receives a
 * half-read group. Writing goes the other way through the two GetJsonData methods.
 */
#include "battle/units/SpriteSet.h"

#include <cmath>

namespace {

using json = nlohmann::ordered_json;

// Returns false only for a value that is present and bad. `out` is untouched on failure and when
// the key is absent, so the caller's initial value acts as the default.
bool Int(const json& o, const char* key, int& out, const std::string& where, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true; // missing keys keep the default
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = where + "." + key + ": not a number";
        return false;
    }
    // Fractions are cut toward zero: 12.9 gives 12. The limit is tested on the double, before the
    // cast, because converting a double that an int cannot hold is undefined behaviour.
    const double v = std::trunc(it->get<double>());
    if (std::abs(v) > 1e9) {
        error = where + "." + key + ": out of range";
        return false;
    }
    out = int(v);
    return true;
}

} // namespace

// Rebuilds the lists from empty, so a second call does not double the entries. Entry i of each
// list belongs to frame i.
void SpriteSet::_InitPositions() {
    maskPositions.clear();
    maskRotations.clear();
    gunPointPositions.clear();
    headPositions.clear();
    // Both coordinates shift by half the frame's width, as the baking tool
    // measured them.
    const float half = -float(originalWidth) * 0.5f;
    // A frame's seven numbers are mask x, y and z angle, gun point x, y, then head x, y. With
    // originalWidth 200, half is -100, so a mask x of 150 becomes (-100 + 150) / 100 = 0.5 units;
    // the angle is taken as it is. The i + 7 bound drops an incomplete last group instead of
    // reading past the end.
    for (size_t i = 0; i + 7 <= parameters.size(); i += 7) {
        const float* p = &parameters[i];
        maskPositions.push_back({(half + p[0]) / 100.0f, (half + p[1]) / 100.0f, 0.0f});
        maskRotations.push_back({0.0f, 0.0f, p[2]});
        gunPointPositions.push_back({(half + p[3]) / 100.0f, (half + p[4]) / 100.0f, 0.0f});
        headPositions.push_back({(half + p[5]) / 100.0f, (half + p[6]) / 100.0f, 0.0f});
    }
}

// The anchor lists are not written because Read derives them again from `parameters`, and `rect`
// is not because ReadAtlasData takes it from "packedRects".
json SpriteSet::GetJsonData() const {
    json j;
    j["name"] = name;
    j["originalWidth"] = originalWidth;
    j["originalHeight"] = originalHeight;
    j["posX"] = posX;
    j["posY"] = posY;
    j["width"] = width;
    j["height"] = height;
    j["frames"] = frames;
    j["rows"] = rows;
    j["columns"] = columns;
    j["fps"] = fps;
    j["parameters"] = parameters;
    return j;
}

std::optional<SpriteSet> SpriteSet::Read(const json& d, const std::string& where, std::string& error) {
    if (!d.is_object()) {
        error = where + ": not an object";
        return std::nullopt;
    }
    SpriteSet s;
    auto name = d.find("name");
    if (name == d.end() || !name->is_string()) {
        error = where + ".name: not a string";
        return std::nullopt;
    }
    s.name = name->get<std::string>();
    // Int fills an int while the field is a float, so the value passes through a local that starts
    // at the default 12.
    int fps = int(s.fps);
    if (!Int(d, "originalWidth", s.originalWidth, where, error) || !Int(d, "originalHeight", s.originalHeight, where, error) ||
        !Int(d, "posX", s.posX, where, error) || !Int(d, "posY", s.posY, where, error) ||
        !Int(d, "width", s.width, where, error) || !Int(d, "height", s.height, where, error) ||
        !Int(d, "frames", s.frames, where, error) || !Int(d, "rows", s.rows, where, error) ||
        !Int(d, "columns", s.columns, where, error) || !Int(d, "fps", fps, where, error))
        return std::nullopt;
    s.fps = float(fps);
    if (s.rows < 1 || s.columns < 1) {
        error = where + (s.rows < 1 ? ".rows" : ".columns") + ": below 1";
        return std::nullopt;
    }
    if (s.frames < 0 || s.frames > s.rows * s.columns) {
        error = where + ".frames: " + std::to_string(s.frames) + " do not fit " + std::to_string(s.rows) + " x " +
                std::to_string(s.columns) + " cells";
        return std::nullopt;
    }
    if (auto p = d.find("parameters"); p != d.end()) {
        if (!p->is_array()) {
            error = where + ".parameters: not an array";
            return std::nullopt;
        }
        for (const json& v : *p) {
            if (!v.is_number()) {
                error = where + ".parameters: not a number";
                return std::nullopt;
            }
            s.parameters.push_back(v.get<float>());
        }
    }
    // The match must be exact: 10 frames need 70 numbers. A set without "frames" has 0 frames and
    // passes only when its parameters are empty or absent.
    if (s.parameters.size() != size_t(s.frames) * 7) {
        error = where + ".parameters: " + std::to_string(s.parameters.size()) + " numbers for " +
                std::to_string(s.frames) + " frames (7 a frame)";
        return std::nullopt;
    }
    s._InitPositions();
    return s;
}

json SpriteGroup::GetJsonData() const {
    json j;
    j["name"] = name;
    j["spriteSets"] = json::array();
    for (const SpriteSet& s : spriteSets) j["spriteSets"].push_back(s.GetJsonData());
    return j;
}

// Stops at the first bad set, whose index ends up in the message, as in ".spriteSets[2].rows:
// below 1". A missing group name is no error and leaves the name empty, unlike a set's name, which
// is required.
std::optional<SpriteGroup> SpriteGroup::Read(const json& d, const std::string& where, std::string& error) {
    if (!d.is_object()) {
        error = where + ": not an object";
        return std::nullopt;
    }
    SpriteGroup g;
    if (auto n = d.find("name"); n != d.end() && n->is_string()) g.name = n->get<std::string>();
    auto sets = d.find("spriteSets");
    if (sets == d.end() || !sets->is_array()) {
        error = where + ".spriteSets: not an array";
        return std::nullopt;
    }
    for (size_t i = 0; i < sets->size(); ++i) {
        auto s = SpriteSet::Read((*sets)[i], where + ".spriteSets[" + std::to_string(i) + "]", error);
        if (!s) return std::nullopt;
        g.spriteSets.push_back(std::move(*s));
    }
    return g;
}

std::optional<SpriteGroup> SpriteGroup::ReadAtlasData(const json& d, const std::string& source, std::string& error) {
    if (!d.is_object()) {
        error = source + ": root: not an object";
        return std::nullopt;
    }
    auto sg = d.find("spriteGroup");
    if (sg == d.end()) {
        error = source + ": spriteGroup: missing";
        return std::nullopt;
    }
    auto g = Read(*sg, source + ": spriteGroup", error);
    if (!g) return std::nullopt;
    // The document's own name, when it is a string, replaces the one read from inside
    // "spriteGroup".
    if (auto n = d.find("name"); n != d.end() && n->is_string()) g->name = n->get<std::string>();
    auto rects = d.find("packedRects");
    if (rects == d.end() || !rects->is_array()) {
        error = source + ": packedRects: not an array";
        return std::nullopt;
    }
    // The loop below relies on this count when it indexes: set 2 takes elements 8 to 11.
    if (rects->size() != g->spriteSets.size() * 4) {
        error = source + ": packedRects: " + std::to_string(rects->size()) + " numbers for " +
                std::to_string(g->spriteSets.size()) + " sets (4 a set)";
        return std::nullopt;
    }
    for (size_t k = 0; k < g->spriteSets.size(); ++k) {
        float v[4];
        for (int i = 0; i < 4; ++i) {
            const json& n = (*rects)[k * 4 + size_t(i)];
            if (!n.is_number()) {
                error = source + ": packedRects[" + std::to_string(k * 4 + size_t(i)) + "]: not a number";
                return std::nullopt;
            }
            v[i] = n.get<float>();
        }
        g->spriteSets[k].rect = {v[0], v[1], v[2], v[3]};
    }
    return g;
}
