#pragma once
// A sprite is a window of a texture: its pixel rectangle, the 9-slice border
// that must not stretch, and the pivot. Sprites are shared (shared_ptr) and
// immutable once registered, so many images can show one sprite.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    // Pixel rectangle in the texture, x right, y DOWN from the texture's top row.
    Rect pixelRect;
    // Unstretched edges in pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Optional tight cover: rectangles (fractions of the sprite, x right, y
    // up) that hold every visible pixel. A sprite renderer draws these
    // instead of the whole quad, so wide bands of hills cost no fill for
    // their empty sky.
    std::vector<Rect> tight;

    glm::vec2 size() const { return {pixelRect.width, pixelRect.height}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates with v UP (0 = bottom row of the texture).
    Rect UvRect() const;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixelRect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, glm::vec4 border = glm::vec4(0.0f),
                                          float pixelsPerUnit = 100.0f);
};

} // namespace eng
