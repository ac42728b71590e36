/*
 * Paints each part into memory as it is added and places it only when the sheet is written, so
 * sizes and order of adding decide the layout. Writing leaves the gathered parts as they were, and
 * failures come back as false with a message.
 */
#include "tools/art/part_sheet.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/atomic_file.h"
#include "engine/render/sprite_sheets.h"

namespace art {

void PartSheet::Add(const std::string& name, int w, int h, glm::vec2 pivot,
                    const std::function<void(eng::art::Painter&)>& paint) {
    eng::art::Painter p(w, h);
    paint(p);
    _parts.push_back({name, w, h, pivot, p.ToRGBA8()});
}

bool PartSheet::Write(const std::string& dir, std::string& error) const {
    constexpr int kPad = 2; // keeps bilinear filtering inside each part
    // Shelves left to right, top to bottom, in the order the parts came.
    std::vector<glm::ivec2> at(_parts.size());
    int x = kPad, y = kPad, shelf = 0;
    for (size_t i = 0; i < _parts.size(); ++i) {
        const Part& p = _parts[i];
        // Needed by the wrap below: a fresh shelf starts at x = 2, so a part that passes here fits
        // with padding on both sides.
        if (p.w + 2 * kPad > _width) {
            error = _name + ": part " + p.name + " is wider than the sheet";
            return false;
        }
        // Two 600 x 100 parts at width 1024: the first moves x to 604, and 604 + 600 + 2 is too
        // wide, so the second opens a shelf at y = 104.
        if (x + p.w + kPad > _width) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        at[i] = {x, y};
        x += p.w + kPad;
        shelf = std::max(shelf, p.h);
    }
    // Doubles until the last shelf and its padding fit: a need of 206 rows gives 256.
    int height = 64;
    while (height < y + shelf + kPad) height *= 2;
    eng::SpriteSheet sheet;
    sheet.name = _name;
    sheet.texture = std::make_shared<eng::Texture>(_width, height);
    std::vector<uint8_t>& px = sheet.texture->pixels();
    std::fill(px.begin(), px.end(), uint8_t(0));
    for (size_t i = 0; i < _parts.size(); ++i) {
        const Part& p = _parts[i];
        for (int row = 0; row < p.h; ++row)
            std::memcpy(&px[(size_t(at[i].y + row) * size_t(_width) + size_t(at[i].x)) * 4], &p.rgba[size_t(row) * size_t(p.w) * 4],
                        size_t(p.w) * 4);
        sheet.sprites.push_back({p.name, eng::Rect{float(at[i].x), float(at[i].y), float(p.w), float(p.h)}, p.pivot});
    }
    if (!eng::WriteSpriteSheet(sheet, dir)) {
        error = dir + "/" + _name + ": cannot write the sprite sheet";
        return false;
    }
    return true;
}

bool WriteJsonFile(const std::string& path, const nlohmann::ordered_json& j, std::string& error) {
    std::error_code ec;
    // The result in ec is not checked; a missing folder shows up as the failed write below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!eng::WriteFileAtomic(path, j.dump(1) + "\n")) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace art
