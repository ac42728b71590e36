/*
 * Runs paint callbacks on a fresh canvas and puts the result in the sprite registry under its
 * name; the shared shadow takes that same path, while the body helper only draws on a painter it
 * is handed.
 */
#include "tools/art/paint.h"

#include <memory>

#include "engine/render/sprites.h"
#include "engine/render/texture.h"

namespace art {

using namespace eng;
using namespace eng::art;

void Register(const std::string& name, int side, glm::vec2 pivot, const std::function<void(Painter&)>& paint) {
    Painter p(side, side);
    paint(p);
    auto t = std::make_shared<Texture>(side, side);
    t->pixels() = p.ToRGBA8();
    t->name = name;
    auto s = Sprite::Create(t, Rect{0, 0, float(side), float(side)}, pivot, glm::vec4(0), 100.0f);
    s->name = name;
    Sprites::Register(s);
}

// The outline goes down first, so the body covers all but its rim.
void Part(Painter& p, const Sdf& s, Color base) {
    // The same outline in pixels whatever the canvas.
    p.Fill(Offset(s, 2.2f / float(p.width())), Paint::Solid(Darker(base, 0.75f)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.15f), Darker(base, 0.2f), 0.0f, 1.0f));
}

void RegisterShadow() {
    Register("unit_shadow", 100, {0.5f, 0.5f}, [](Painter& p) {
        p.Fill(Ellipse({0.5f, 0.5f}, {0.4f, 0.09f}), Paint::Solid(Color(0, 0, 0, 1)), 0.06f, 0.32f);
    });
}

} // namespace art
