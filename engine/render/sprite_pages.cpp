/*
 * Packs the built-in pictures into page textures, saves such a set as PNG files with a JSON index,
 * and loads it back. Painting takes two passes: the first settles a page and rectangle for each
 * picture, which fixes the page heights, and the second draws each picture and copies it to its
 * place. Writer and reader share one SpritePages layout, so a change to an index key has to be
 * made on both sides. The reader goes through the pages before the sprites, because a sprite's
 * rectangle is tested against the size its page declares.
 */
#include "engine/render/sprite_pages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/render/sprite_art.h"

namespace eng::art {

namespace {
// One page holds the set: the battle draws its backdrop, effects and
// overlays from one texture, so a frame's runs do not grow with its units.
// A little under 4096 wide, so the page itself fits a 4096 texture page
// (TexturePages pads each source by 2 px) beside the units' sheets.
constexpr int kPageWidth = 4088;
constexpr int kMaxPageHeight = 2048;
constexpr int kPad = 4; // 2 px of edge extrusion per side

// Per column of `column` pixels, the rows that hold any coverage (1 px of
// margin for bilinear filtering); y up. Empty columns get none.
std::vector<glm::ivec4> TightCover(const std::vector<uint8_t>& rgba, int w, int h, int column) {
    std::vector<glm::ivec4> out;
    for (int x0 = 0; x0 < w; x0 += column) {
        const int x1 = std::min(w, x0 + column);
        int top = h, bottom = -1; // rows, y down
        // The scan looks one pixel past both sides of the column, because bilinear sampling at the
        // column's edge also reads its neighbour. Alpha alone decides, so colour bled into
        // transparent pixels does not count.
        for (int y = 0; y < h; ++y)
            for (int x = std::max(0, x0 - 1); x < std::min(w, x1 + 1); ++x)
                if (rgba[(size_t(y) * w + x) * 4 + 3] > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (bottom < 0) continue;
        top = std::max(0, top - 1);
        bottom = std::min(h - 1, bottom + 1);
        // Rows were counted downwards and are turned to y up here. With h = 10 and coverage in
        // rows 2 to 4, the margin gives rows 1 to 5, so the rectangle starts at y = 10 - 1 - 5 = 4
        // and is 5 high.
        out.push_back({x0, h - 1 - bottom, x1 - x0, bottom - top + 1});
    }
    return out;
}

// Smallest power of two not below v, found by doubling: 1100 gives 2048, 1024 stays 1024, and
// anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}
} // namespace

SpritePages PaintBuiltinPages() {
    const auto& art = BuiltinArt();
    std::vector<size_t> order(art.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return art[a].height > art[b].height; });

    SpritePages out;
    // Sized up front because the packing loop fills entries out of order: sprites[i] belongs to
    // art[i], whatever its place on the page.
    out.sprites.resize(art.size());
    std::vector<int> pageHeights{0};
    // Shelves, tallest first; a sprite goes on the first shelf of the page
    // with room left (a lower sprite fills what a row of tall ones left).
    struct Shelf {
        int y, height, x;
    };
    std::vector<Shelf> shelves;
    int page = 0;
    for (size_t i : order) {
        const int w = art[i].width, h = art[i].height;
        Shelf* at = nullptr;
        // Sprites arrive tallest first, so a shelf already open is at least h high and the free
        // width is what decides.
        for (Shelf& sh : shelves)
            if (sh.height >= h && sh.x + w + kPad <= kPageWidth) {
                at = &sh;
                break;
            }
        if (!at) {
            const int y = shelves.empty() ? kPad : shelves.back().y + shelves.back().height + kPad;
            // A full page is closed for good: its shelves are dropped and later sprites do not go
            // back to it. Testing y > kPad keeps a page without shelves from being passed over and
            // left blank.
            if (y + h + kPad > kMaxPageHeight && y > kPad) {
                ++page;
                pageHeights.push_back(0);
                shelves.clear();
                shelves.push_back({kPad, h, kPad});
            } else {
                shelves.push_back({y, h, kPad});
            }
            // Taken after the push_back, which may move the vector's elements and so invalidate
            // older pointers.
            at = &shelves.back();
        }
        PagedSprite& s = out.sprites[i];
        s.name = art[i].name;
        s.page = page;
        s.x = at->x;
        s.y = at->y;
        s.width = w;
        s.height = h;
        s.border = art[i].border;
        // The kPad step leaves 2 px for each neighbour's repeated edge. A 100 px sprite at x = 4
        // covers 4 to 103 and its edge reaches 105; the next starts at 108, with its edge from
        // 106.
        at->x += w + kPad;
        pageHeights[size_t(page)] = std::max(pageHeights[size_t(page)], at->y + at->height + kPad);
    }
    for (int h : pageHeights) {
        auto tex = std::make_shared<Texture>(kPageWidth, NextPow2(std::max(1, h)));
        tex->name = "BuiltinSprites" + std::to_string(out.pages.size());
        out.pages.push_back(tex);
    }
    for (size_t i = 0; i < art.size(); ++i) {
        Painter p(art[i].width, art[i].height);
        art[i].draw(p);
        std::vector<uint8_t> px = p.ToRGBA8();
        if (art[i].tightColumn > 0) out.sprites[i].tight = TightCover(px, art[i].width, art[i].height, art[i].tightColumn);
        const PagedSprite& s = out.sprites[i];
        Texture& tex = *out.pages[size_t(s.page)];
        const int w = s.width, h = s.height, pw = tex.width();
        for (int yy = -2; yy < h + 2; ++yy)
            for (int xx = -2; xx < w + 2; ++xx) {
                // Clamping to the picture repeats its outermost pixels, corners included, into the
                // 2 px around it. Packing starts at kPad and keeps kPad free at the right and
                // bottom, which leaves room for this.
                int sx = std::clamp(xx, 0, w - 1), sy = std::clamp(yy, 0, h - 1);
                const uint8_t* src = px.data() + (size_t(sy) * w + sx) * 4;
                uint8_t* dst = tex.pixels().data() + (size_t(s.y + yy) * pw + s.x + xx) * 4;
                std::copy_n(src, 4, dst);
            }
    }
    for (auto& t : out.pages) t->Apply();
    return out;
}

bool WriteSpritePages(const SpritePages& pages, const std::string& dir, const std::string& stem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    nlohmann::ordered_json index;
    index["pixelsPerUnit"] = kBuiltinPixelsPerUnit;
    index["pages"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        const Texture& t = *pages.pages[i];
        // The index holds the bare file name, and the reader joins it to the index's own folder,
        // so the set can be moved as a whole.
        std::string file = stem + "_" + std::to_string(i) + ".png";
        if (!t.SavePNG((fs::path(dir) / file).string())) return false;
        index["pages"].push_back({{"file", file}, {"width", t.width()}, {"height", t.height()}});
    }
    index["sprites"] = nlohmann::ordered_json::array();
    for (const PagedSprite& s : pages.sprites) {
        nlohmann::ordered_json e = {{"name", s.name},
                                    {"page", s.page},
                                    {"rect", {s.x, s.y, s.width, s.height}},
                                    {"border", {s.border.x, s.border.y, s.border.z, s.border.w}}};
        if (!s.tight.empty()) {
            e["tight"] = nlohmann::ordered_json::array();
            for (const glm::ivec4& r : s.tight) e["tight"].push_back({r.x, r.y, r.z, r.w});
        }
        index["sprites"].push_back(std::move(e));
    }
    // Written last and whole, so a half-made set is never taken for a set.
    std::string indexPath = (fs::path(dir) / (stem + ".json")).string();
    std::string tmp = indexPath + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << index.dump(1) << '\n';
        if (!f) return false;
    }
    // The block above closes the stream first; Windows can refuse to rename a file that is still
    // open. An index from an earlier run is replaced.
    fs::rename(tmp, indexPath, ec);
    return !ec;
}

std::optional<SpritePages> ReadSpritePages(const std::string& indexPath, std::string& error) {
    namespace fs = std::filesystem;
    std::ifstream in(indexPath, std::ios::binary);
    if (!in) {
        error = "cannot read " + indexPath;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    using Json = nlohmann::json;
    // With exceptions off, bad JSON yields a discarded value, which fails the is_object test below
    // instead of throwing.
    Json doc = Json::parse(text.str(), nullptr, false);
    auto isInt = [](const Json& j) { return j.is_number_integer() || j.is_number_unsigned(); };
    if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array() || !doc.contains("sprites") ||
        !doc["sprites"].is_array()) {
        error = indexPath + ": not a sprite page index";
        return std::nullopt;
    }
    SpritePages out;
    const fs::path folder = fs::path(indexPath).parent_path();
    for (const Json& p : doc["pages"]) {
        // contains comes before each [] because indexing a const json object with a missing key is
        // undefined behaviour.
        if (!p.is_object() || !p.contains("file") || !p["file"].is_string() || !p.contains("width") ||
            !isInt(p["width"]) || !p.contains("height") || !isInt(p["height"])) {
            error = indexPath + ": malformed page";
            return std::nullopt;
        }
        // Kept in 64 bits until the range check, so a huge number is rejected rather than cut down
        // to a plausible int.
        int64_t w = p["width"].get<int64_t>(), h = p["height"].get<int64_t>();
        if (w < 1 || h < 1 || w > 8192 || h > 8192) {
            error = indexPath + ": page size out of range";
            return std::nullopt;
        }
        out.pages.push_back(Texture::DeferredPNG((folder / p["file"].get<std::string>()).string(), int(w), int(h)));
        out.pages.back()->name = "BuiltinSprites" + std::to_string(out.pages.size() - 1);
    }
    for (const Json& s : doc["sprites"]) {
        const bool shaped = s.is_object() && s.contains("name") && s["name"].is_string() && s.contains("page") &&
                            isInt(s["page"]) && s.contains("rect") && s["rect"].is_array() && s["rect"].size() == 4 &&
                            s.contains("border") && s["border"].is_array() && s["border"].size() == 4;
        if (!shaped || !std::all_of(s["rect"].begin(), s["rect"].end(), isInt) ||
            !std::all_of(s["border"].begin(), s["border"].end(), [](const Json& j) { return j.is_number(); })) {
            error = indexPath + ": malformed sprite";
            return std::nullopt;
        }
        PagedSprite ps;
        ps.name = s["name"].get<std::string>();
        int64_t page = s["page"].get<int64_t>();
        int64_t r[4];
        for (int k = 0; k < 4; ++k) r[k] = s["rect"][size_t(k)].get<int64_t>();
        if (page < 0 || page >= int64_t(out.pages.size())) {
            error = indexPath + ": sprite '" + ps.name + "' names no page";
            return std::nullopt;
        }
        const Texture& t = *out.pages[size_t(page)];
        if (r[0] < 0 || r[1] < 0 || r[2] < 1 || r[3] < 1 || r[0] + r[2] > t.width() || r[1] + r[3] > t.height()) {
            error = indexPath + ": sprite '" + ps.name + "' leaves its page";
            return std::nullopt;
        }
        ps.page = int(page);
        ps.x = int(r[0]);
        ps.y = int(r[1]);
        ps.width = int(r[2]);
        ps.height = int(r[3]);
        for (int k = 0; k < 4; ++k) ps.border[k] = s["border"][size_t(k)].get<float>();
        if (auto t = s.find("tight"); t != s.end()) {
            bool ok = t->is_array();
            // A value that is not an array is swapped for an empty one, so the loop is skipped and
            // ok stays false for the error below. In a 64 x 64 sprite, [32, 0, 32, 64] just
            // passes, since 32 + 32 reaches the width exactly.
            for (const Json& r : ok ? *t : Json::array()) {
                ok = r.is_array() && r.size() == 4 && std::all_of(r.begin(), r.end(), isInt);
                if (!ok) break;
                const glm::ivec4 c(r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>());
                ok = c.x >= 0 && c.y >= 0 && c.z >= 1 && c.w >= 1 && c.x + c.z <= ps.width && c.y + c.w <= ps.height;
                if (!ok) break;
                ps.tight.push_back(c);
            }
            if (!ok) {
                error = indexPath + ": sprite '" + ps.name + "' has a malformed tight cover";
                return std::nullopt;
            }
        }
        out.sprites.push_back(std::move(ps));
    }
    return out;
}

} // namespace eng::art
