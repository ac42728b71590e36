#pragma once
// Sprite names the content uses for resources, rewards and menu entries
// ("coin_icon", "menu_settings", ...) registered once as aliases of the
// built-in icons, so a lookup by a record's spriteName finds a picture.
// A name that already exists is never replaced.
#include <string_view>

class ResourceSprites {
public:
    // Registers the aliases the first time it is called; cheap afterwards.
    static void Ensure();
    // The built-in icon a content name stands for; empty when it has none.
    static std::string_view BuiltinFor(std::string_view contentName);
};
