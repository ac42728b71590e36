#pragma once
// A small anti-aliased vector painter for the procedural sprites. Shapes are
// signed distance functions in a unit box (x right, y UP, 0..1 across the
// image); coverage comes from the distance in pixels, so every edge is
// smooth at any size. Layers composite with straight "over".
#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/render/color.h"

namespace eng::art {

using Sdf = std::function<float(glm::vec2)>;

// Primitives (distances in unit-box units, negative inside).
Sdf Circle(glm::vec2 c, float r);
Sdf Box(glm::vec2 c, glm::vec2 half, float radius = 0.0f);
Sdf Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
Sdf Polygon(std::vector<glm::vec2> pts);
Sdf Ring(glm::vec2 c, float r, float halfWidth);
Sdf Star(glm::vec2 c, float outer, float inner, int points, float rotationDeg = 90.0f);
Sdf Ellipse(glm::vec2 c, glm::vec2 radii);

Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Offset(Sdf a, float grow); // positive grows the shape
Sdf Move(Sdf a, glm::vec2 by);
Sdf Rotate(Sdf a, glm::vec2 centre, float degrees);

struct Paint {
    Color top, bottom; // vertical gradient over [y0, y1]
    float y0 = 0.0f, y1 = 1.0f;
    static Paint Solid(Color c) { return {c, c, 0, 1}; }
    static Paint Gradient(Color top, Color bottom, float y0 = 0.0f, float y1 = 1.0f) { return {top, bottom, y0, y1}; }
    Color At(float y) const;
};

class Painter {
public:
    Painter(int width, int height);
    int width() const { return _w; }
    int height() const { return _h; }
    // Draws the shape with the paint; `blur` (unit-box units) softens the
    // edge, for shadows and glows.
    void Fill(const Sdf& shape, const Paint& paint, float blur = 0.0f, float opacity = 1.0f);
    // Straight-alpha RGBA8, top row first; fully transparent pixels take the
    // colour of a covered neighbour so filtering shows no dark fringes.
    std::vector<uint8_t> ToRGBA8() const;

private:
    int _w, _h;
    std::vector<glm::vec4> _px; // premultiplied
};

// Colour helpers.
Color Lighter(Color c, float amount); // towards white
Color Darker(Color c, float amount);  // towards black

// The built-in icons' look, for game art drawn in the same style: a soft
// ground shadow, a dark outline `outline` wide and a two-tone gradient body.
void ObjectIcon(Painter& p, const Sdf& s, Color base, float outline = 0.035f);
// A white highlight inside the shape, within the ellipse (c, r).
void Gloss(Painter& p, const Sdf& s, glm::vec2 c, glm::vec2 r, float alpha = 0.35f);

} // namespace eng::art
