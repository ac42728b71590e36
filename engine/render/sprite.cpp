/*
 * Builds sprites and converts their top-down pixel rectangle into bottom-up texture coordinates.
 */
#include "engine/render/sprite.h"

namespace eng {

Rect Sprite::UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float tw = float(texture->width()), th = float(texture->height());
    // The rectangle's lower edge becomes v: with th = 100, y = 10 and height = 30, v is 1 - 40/100
    // = 0.6.
    return {pixelRect.x / tw, 1.0f - (pixelRect.y + pixelRect.height) / th, pixelRect.width / tw, pixelRect.height / th};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, glm::vec2 pivot,
                                       glm::vec4 border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->pixelRect = pixelRect;
    s->pivot = pivot;
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

} // namespace eng
