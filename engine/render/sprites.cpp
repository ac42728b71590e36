#include "engine/render/sprites.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/render/sprite_art.h"
#include "engine/render/sprite_names.h"
#include "engine/templates/fields.h"

namespace eng {

namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kPad = 4; // 2 px of edge extrusion per side
constexpr float kArtPixelsPerUnit = 200.0f;

struct Registry {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::shared_ptr<Texture> atlas;
    bool builtinsDone = false;
};

Registry& R() {
    static Registry r;
    return r;
}

void BuildBuiltins() {
    auto& r = R();
    if (r.builtinsDone) return;
    r.builtinsDone = true;
    const auto& art = art::BuiltinArt();
    // Shelf packing, tallest first (stable, so the layout never changes).
    std::vector<size_t> order(art.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return art[a].height > art[b].height; });
    std::vector<glm::ivec2> pos(art.size());
    int x = kPad, y = kPad, row = 0;
    for (size_t i : order) {
        if (x + art[i].width + kPad > kAtlasWidth) {
            x = kPad;
            y += row + kPad;
            row = 0;
        }
        pos[i] = {x, y};
        x += art[i].width + kPad;
        row = std::max(row, art[i].height);
    }
    int height = 1;
    while (height < y + row + kPad) height *= 2;
    auto tex = std::make_shared<Texture>(kAtlasWidth, height);
    tex->name = "BuiltinSprites";
    for (size_t i = 0; i < art.size(); ++i) {
        art::Painter p(art[i].width, art[i].height);
        art[i].draw(p);
        std::vector<uint8_t> px = p.ToRGBA8();
        int w = art[i].width, h = art[i].height;
        // Copy with the edge pixels repeated 2 px outwards, so bilinear
        // sampling at a sprite's edge never reads its neighbour or the gap.
        for (int yy = -2; yy < h + 2; ++yy)
            for (int xx = -2; xx < w + 2; ++xx) {
                int sx = std::clamp(xx, 0, w - 1), sy = std::clamp(yy, 0, h - 1);
                const uint8_t* src = px.data() + (size_t(sy) * w + sx) * 4;
                uint8_t* dst = tex->pixels().data() + (size_t(pos[i].y + yy) * kAtlasWidth + pos[i].x + xx) * 4;
                std::copy_n(src, 4, dst);
            }
    }
    tex->Apply();
    r.atlas = tex;
    for (size_t i = 0; i < art.size(); ++i) {
        Rect pr{float(pos[i].x), float(pos[i].y), float(art[i].width), float(art[i].height)};
        if (art[i].name == "white") pr = {pr.x + 1, pr.y + 1, pr.width - 2, pr.height - 2}; // keep filtering inside
        auto s = Sprite::Create(tex, pr, {0.5f, 0.5f}, art[i].border, kArtPixelsPerUnit);
        s->name = art[i].name;
        if (!r.sprites.count(s->name)) r.sprites[s->name] = s;
    }
}

[[maybe_unused]] const bool kNamesChecked = [] {
    ResourceNames::SetLookup(NameKind::Sprite, [](std::string_view n) { return Sprites::Exists(n); });
    return true;
}();

} // namespace

std::shared_ptr<Sprite> Sprites::Get(std::string_view name) {
    BuildBuiltins();
    auto it = R().sprites.find(name);
    return it == R().sprites.end() ? nullptr : it->second;
}

bool Sprites::Exists(std::string_view name) { return Get(name) != nullptr; }

void Sprites::Register(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    BuildBuiltins();
    R().sprites[sprite->name] = std::move(sprite);
}

std::vector<std::string> Sprites::Names() {
    BuildBuiltins();
    std::vector<std::string> out;
    for (auto& [n, s] : R().sprites) out.push_back(n);
    return out;
}

std::shared_ptr<Texture> Sprites::BuiltinAtlas() {
    BuildBuiltins();
    return R().atlas;
}

std::shared_ptr<Sprite> Sprites::White() {
    static std::shared_ptr<Sprite> w = Get("white");
    return w;
}

} // namespace eng
