#pragma once
// The built-in pictures as PNG pages plus an index: painted once at build
// time (tools/sprite_pages writes them into the generated assets as
// "Sprites/builtin_sprites.json" and "Sprites/builtin_sprites_<n>.png") and
// read at start-up, so no picture is painted while the game starts. The
// painter stays for the build tool and as the fallback when no pages exist.
//
// Index: {"pixelsPerUnit": 200,
//         "pages": [{"file": "builtin_sprites_0.png", "width": 4088, "height": 2048}],
//         "sprites": [{"name": "circle", "page": 0, "rect": [x, y, w, h],
//                      "border": [left, bottom, right, top],
//                      "tight": [[x, y, w, h], ...]}]}   (optional)
// rect is in page pixels, row 0 at the top; border as for 9-slicing; tight
// lists cover rectangles in sprite pixels, y up (Sprite::tight).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace eng::art {

struct PagedSprite {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    glm::vec4 border{0.0f};
    // Cover rectangles in sprite pixels, x right, y UP: [x, y, w, h] each.
    std::vector<glm::ivec4> tight;
};

struct SpritePages {
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<PagedSprite> sprites;
};

inline constexpr const char* kBuiltinPagesIndex = "Sprites/builtin_sprites.json";
inline constexpr float kBuiltinPixelsPerUnit = 200.0f;

// Paints every built-in sprite (sprite_art.cpp) into pages of at most
// 4088 x 2048 pixels: shelf packing, tallest first, edges repeated 2 px
// outwards so bilinear sampling never reads a neighbour. Deterministic.
SpritePages PaintBuiltinPages();

// Writes "<dir>/<stem>_<n>.png" and "<dir>/<stem>.json". False on I/O error.
bool WriteSpritePages(const SpritePages& pages, const std::string& dir, const std::string& stem);

// Reads an index and the sizes it names; the page pixels are decoded on
// first use (Texture::DeferredPNG). nullopt, with `error` set, when the index
// is missing or malformed or a rectangle leaves its page.
std::optional<SpritePages> ReadSpritePages(const std::string& indexPath, std::string& error);

} // namespace eng::art
