#pragma once
// Painting helpers the art generator's models share: a part drawn in the
// interface's style (dark outline, two-tone shading) and registered as a
// sprite at 100 px a unit, and the soft ground shadow under every unit.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/sprite_painter.h"

namespace art {

// Paints a `side` x `side` sprite (the painter's unit box) with the pivot
// given (0..1 from the bottom left) and registers it as `name`.
void Register(const std::string& name, int side, glm::vec2 pivot, const std::function<void(eng::art::Painter&)>& paint);
// A body in `base`: an outline about two pixels wide, lit from above.
void Part(eng::art::Painter& p, const eng::art::Sdf& s, eng::Color base);
// "unit_shadow": a soft dark ellipse 0.9 x 0.22 units, pivot at its centre.
void RegisterShadow();

} // namespace art
