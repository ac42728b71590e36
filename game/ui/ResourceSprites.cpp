/*
 * Makes the sprite names used by content resolve to built-in icons. One alias table serves both
 * the plain name lookup and the registration, which copies each built-in sprite under its content
 * name and skips names already taken and icons that cannot be found.
 */
#include "ui/ResourceSprites.h"

#include <array>
#include <utility>

#include "engine/render/sprites.h"
#include "progression/RewardArt.h"

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kAliases{{
    {"coin_icon", "icon_coin"},
    // The battle's points and the bomber have drawn pictures of their own.
    {"courage_icon", "hud_courage"},
    {"rage_icon", "hud_rage"},
    {"xp_icon", "icon_star"},
    {"fuel_icon", "icon_energy"},
    {"cash_icon", "icon_cash"},
    {"bonus_icon", "icon_gem"},
    {"key_icon", "icon_key"},
    {"food_icon", "icon_paw"},
    {"token_icon", "icon_star"},
    {"item_thumb_bomber", "thumb_bomber"},
    {"booster_pack_icon", "icon_gift"},
    {"menu_settings", "icon_settings"},
    {"menu_quit", "icon_close"},
    {"menu_map", "icon_trophy"},
    {"menu_home", "icon_home"},
    {"energy_icon", "icon_energy"},
    {"gem_icon", "icon_gem"},
    {"diamond_icon", "icon_gem"},
    {"star_icon", "icon_star"},
    {"lock_icon", "icon_lock"},
}};
} // namespace

std::string_view ResourceSprites::BuiltinFor(std::string_view contentName) {
    for (auto& [content, builtin] : kAliases)
        if (content == contentName) return builtin;
    // Unknown names end here; found names are views of string literals, so callers may keep them.
    return {};
}

// The crate loop stands before the early return, so it runs on each call, not only the first.
void ResourceSprites::Ensure() {
    // The crates have pictures of their own.
    for (const char* crate : {"crate_military_icon", "crate_legendary_icon", "crate_booster_icon"}) RewardArt::Sprite(crate);
    // The registry lives for the process; the first alias tells it is done.
    if (eng::Sprites::Exists(kAliases.front().first)) return;
    for (auto& [content, builtin] : kAliases) {
        if (eng::Sprites::Exists(content)) continue;
        auto source = eng::Sprites::Get(builtin);
        if (!source) continue;
        // Copied because renaming the shared source would rename the built-in icon itself.
        auto alias = std::make_shared<eng::Sprite>(*source);
        alias->name = std::string(content);
        eng::Sprites::Register(std::move(alias));
    }
}
