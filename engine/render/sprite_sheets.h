#pragma once
// Named sprite sheets: one PNG and one JSON index in the data folder's
// "SpriteSheets/" (any root, generated assets included). Every sheet found
// there is registered with Sprites when the registry first loads, so its
// pictures ("thumb_*", "boss_*", ...) are looked up by name like built-ins.
//
// "<Sheet>.json":
//   {"texture": "<Sheet>.png", "width": 1024, "height": 512,
//    "pixelsPerUnit": 100,
//    "sprites": [{"name": "thumb_rifle", "rect": [x, y, w, h], "pivot": [0.5, 0]}]}
// rect is in pixels of the PNG with row 0 at the top; pivot in fractions of
// the rect (x right, y up), default the centre.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

inline constexpr const char* kSpriteSheetFolder = "SpriteSheets";

struct SheetSprite {
    std::string name;
    Rect rect; // pixels, row 0 at the top
    glm::vec2 pivot{0.5f, 0.5f};
};

struct SpriteSheet {
    std::string name;
    std::shared_ptr<Texture> texture;
    float pixelsPerUnit = 100.0f;
    std::vector<SheetSprite> sprites;

    // The sprites as registry entries sharing the sheet's texture.
    std::vector<std::shared_ptr<Sprite>> MakeSprites() const;
};

// Reads "<dir>/<name>.json" and its PNG (decoded on first use). nullopt with
// `error` naming the file and field when the index is malformed, a value has
// the wrong type, the PNG is missing or a rectangle leaves the texture.
std::optional<SpriteSheet> ReadSpriteSheet(const std::string& indexPath, std::string& error);

// Writes "<dir>/<sheet.name>.png" and ".json", each atomically. False on I/O
// error.
bool WriteSpriteSheet(const SpriteSheet& sheet, const std::string& dir);

// Reads every sheet under kSpriteSheetFolder of the asset roots and
// registers its sprites (Sprites::Register). Bad sheets are logged and
// skipped; their errors are returned for --validate-content.
std::vector<std::string> RegisterSpriteSheets();

} // namespace eng
