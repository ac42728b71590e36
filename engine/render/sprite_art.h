#pragma once
// The drawings behind the built-in sprites (see sprite_names.h).
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/sprite_painter.h"

namespace eng::art {

struct ArtSprite {
    std::string name;
    int width, height;      // pixels
    glm::vec4 border{0.0f}; // pixels: left, bottom, right, top
    std::function<void(Painter&)> draw;
};

const std::vector<ArtSprite>& BuiltinArt();

} // namespace eng::art
