#pragma once
// The sprite registry: every sprite the UI and the game refer to by name.
// The built-in set is drawn procedurally (sprite_art.cpp) at build time into
// PNG pages (sprite_pages.h) that are read the first time any sprite is asked
// for; without the pages it is painted then. It is deterministic, so
// screenshots of the same screen are identical run to run. Names are in
// sprite_names.h.
// Game tools may register more (PNG files, baked sheets) under new names.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace eng {

class Sprites {
public:
    // nullptr for an unknown name (names are case-sensitive).
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static bool Exists(std::string_view name);
    // Replaces a sprite of the same name.
    static void Register(std::shared_ptr<Sprite> sprite);
    static std::vector<std::string> Names();
    // The (first) page of the built-in set.
    static std::shared_ptr<Texture> BuiltinAtlas();
    // A 4x4 white sprite; images without a sprite draw with it.
    static std::shared_ptr<Sprite> White();
    // Forgets every sprite; the built-in set loads again on the next lookup
    // (the start-up benchmark measures that load in every round).
    static void ClearCache();
};

} // namespace eng
