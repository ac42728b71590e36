#pragma once
// Pictures the garage and the driving school draw themselves, made once per
// process on first use and deterministic (the same pixels every run).
//
// StickerTextures: the shared decal set for vehicles without stickers of
// their own; entry 0 is "no sticker" (nullptr), 1.. are drawn decals.
// EnsureLessonSprites: registers the twelve lesson pictures of the shipped
// content ("lesson_stop", "lesson_give_way", ...) in the sprite registry, and
// the garage's sticker thumbnails ("garage_sticker_1", ...); names already
// registered are left alone.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Texture;
}

namespace GarageArt {

const std::vector<std::shared_ptr<eng::Texture>>& StickerTextures();
void EnsureLessonSprites();
// The lesson picture names EnsureLessonSprites registers, in content order.
const std::vector<std::string>& LessonSpriteNames();

} // namespace GarageArt
