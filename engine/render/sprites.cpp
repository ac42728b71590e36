/*
 * Keeps one process-wide map from name to sprite and fills it on first use. Lookups and
 * registrations go through BuildBuiltins, which obtains the built-in pages, cuts them into sprites
 * and then lets the named sheets add or replace entries. ClearCache empties the map and resets the
 * flag, so the next call repeats the load.
 */
#include "engine/render/sprites.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/core/boot_phases.h"
#include "engine/core/log.h"
#include "engine/render/sprite_pages.h"
#include "engine/render/sprite_sheets.h"
#include "engine/render/sprite_names.h"
#include "engine/templates/assets.h"
#include "engine/templates/fields.h"

namespace eng {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::vector<std::shared_ptr<Texture>> pages;
    bool builtinsDone = false;
};

// A function-local static is built on first call, so static initialisers elsewhere can use it.
Registry& R() {
    static Registry r;
    return r;
}

// The pages baked at build time; the painter only when they are missing.
art::SpritePages LoadOrPaintBuiltins() {
    if (auto index = Assets::Resolve(art::kBuiltinPagesIndex)) {
        std::string error;
        if (auto pages = art::ReadSpritePages(*index, error)) return std::move(*pages);
        Log::Warning("Built-in sprites: " + error + "; painting them instead");
    } else {
        Log::Warning(std::string("Built-in sprites: no ") + art::kBuiltinPagesIndex + " in the assets; painting them");
    }
    return art::PaintBuiltinPages();
}

void BuildBuiltins() {
    auto& r = R();
    if (r.builtinsDone) return;
    BootPhases::Scope phase("pictures");
    // Set before the work starts: RegisterSpriteSheets calls Sprites::Register, which calls back
    // here and would otherwise recurse without end.
    r.builtinsDone = true;
    art::SpritePages set = LoadOrPaintBuiltins();
    r.pages = set.pages;
    for (const art::PagedSprite& ps : set.sprites) {
        Rect pr{float(ps.x), float(ps.y), float(ps.width), float(ps.height)};
        // A 6x6 entry at (10, 20) becomes 4x4 at (11, 21).
        if (ps.name == "white") pr = {pr.x + 1, pr.y + 1, pr.width - 2, pr.height - 2}; // keep filtering inside
        auto s = Sprite::Create(set.pages[size_t(ps.page)], pr, {0.5f, 0.5f}, ps.border, art::kBuiltinPixelsPerUnit);
        s->name = ps.name;
        // Pixels become fractions of the sprite's size: 16 in a 64 wide sprite is 0.25.
        for (const glm::ivec4& t : ps.tight)
            s->tight.push_back({float(t.x) / float(ps.width), float(t.y) / float(ps.height), float(t.z) / float(ps.width),
                                float(t.w) / float(ps.height)});
        // For a name repeated within the set, the first entry stays.
        if (!r.sprites.count(s->name)) r.sprites[s->name] = s;
    }
    // Named sheets of the data folder join the built-ins.
    RegisterSpriteSheets();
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
    // std::move is only a cast here; the name is read before the assignment empties the pointer.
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
    return R().pages.empty() ? nullptr : R().pages.front();
}

// The static holds the first result, so ClearCache does not change what this returns.
std::shared_ptr<Sprite> Sprites::White() {
    static std::shared_ptr<Sprite> w = Get("white");
    return w;
}

void Sprites::ClearCache() {
    auto& r = R();
    r.sprites.clear();
    r.pages.clear();
    r.builtinsDone = false;
}

} // namespace eng
