/*
 * Paints the lesson signs and the garage stickers in code and registers them as sprites. Each
 * Lessons entry pairs a sprite name with a paint function; EnsureLessonSprites sends it through
 * Draw, which makes a texture, and Register, which wraps that in a sprite. Stickers take the same
 * path but keep their textures in a list of their own. Coordinates are fractions of the square
 * canvas with y pointing up, and later fills cover earlier ones, so the order of the Fill calls is
 * part of each picture.
 */
#include "vehicle/GarageArt.h"

#include <cmath>
#include <functional>

#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"

using namespace eng::art;
using eng::Color;

namespace {

constexpr int kSize = 192;

std::shared_ptr<eng::Texture> Draw(const std::string& name, const std::function<void(Painter&)>& fn) {
    Painter p(kSize, kSize);
    fn(p);
    auto tex = std::make_shared<eng::Texture>(kSize, kSize);
    // The painter and the texture must have the same size, because the pixel buffer is replaced as
    // a whole. Apply comes after the pixels are in place.
    tex->pixels() = p.ToRGBA8();
    tex->name = name;
    tex->Apply();
    return tex;
}

const Color kRed = Color::Hex(0xd83a34);
const Color kBlue = Color::Hex(0x2f6fd0);
const Color kWhite = Color::Hex(0xffffff);
const Color kInk = Color::Hex(0x232833);
const Color kYellow = Color::Hex(0xffc629);

Paint Solid(Color c) { return Paint::Solid(c); }

void Shadowed(Painter& p, const Sdf& s, Color c) {
    // The shadow is the same shape moved down by 0.02, and it has to be painted first or it would
    // darken the sign itself.
    p.Fill(Move(s, {0.0f, -0.02f}), Solid(Color(0, 0, 0, 1)), 0.03f, 0.3f);
    p.Fill(s, Paint::Gradient(Lighter(c, 0.12f), Darker(c, 0.08f)));
}

Sdf Octagon(glm::vec2 c, float r) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees makes the sides level and upright: corners 1 and 2 lie at 67.5
        // and 112.5 degrees, at equal height, and form a flat top edge.
        float a = 3.14159265f * (22.5f + 45.0f * i) / 180.0f;
        pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(pts);
}

// A blocky digit or letter from segments on a 0..1 cell placed at `at` with `h` height.
Sdf Glyph(char ch, glm::vec2 at, float h, float w = 0.045f) {
    // The cell is 0.55 times as wide as it is high, so a height of 0.28 gives a width of 0.154. x0
    // and y0 are the left and bottom edges, xm and ym the middles.
    const float x0 = at.x, x1 = at.x + h * 0.55f, xm = (x0 + x1) * 0.5f, y0 = at.y, y1 = at.y + h, ym = at.y + h * 0.5f;
    std::vector<Sdf> s;
    auto seg = [&](glm::vec2 a, glm::vec2 b) { s.push_back(Segment(a, b, w)); };
    switch (ch) {
    case '3': seg({x0, y1}, {x1, y1}); seg({x1, y1}, {x1, y0}); seg({x0, ym}, {x1, ym}); seg({x0, y0}, {x1, y0}); break;
    case '0':
    case 'O': seg({x0, y0}, {x0, y1}); seg({x1, y0}, {x1, y1}); seg({x0, y1}, {x1, y1}); seg({x0, y0}, {x1, y0}); break;
    case 'S': seg({x1, y1}, {x0, y1}); seg({x0, y1}, {x0, ym}); seg({x0, ym}, {x1, ym}); seg({x1, ym}, {x1, y0}); seg({x1, y0}, {x0, y0}); break;
    case 'T': seg({x0, y1}, {x1, y1}); seg({xm, y1}, {xm, y0}); break;
    case 'P': seg({x0, y0}, {x0, y1}); seg({x0, y1}, {x1, y1}); seg({x1, y1}, {x1, ym}); seg({x0, ym}, {x1, ym}); break;
    // Other characters come out as a single diagonal stroke, so a new letter or digit needs its
    // own case.
    default: seg({x0, y0}, {x1, y1}); break;
    }
    return Union(s);
}

Sdf Person(glm::vec2 at, float h) {
    // `at` is the ground point between the feet, and all parts scale with h. The head's centre is
    // at 0.85h with radius 0.12h, so the figure ends at 0.97h; with h = 0.42 standing at y = 0.28
    // its top is near 0.69.
    return Union({Circle(at + glm::vec2(0, h * 0.85f), h * 0.12f), Segment(at + glm::vec2(0, h * 0.7f), at + glm::vec2(0, h * 0.35f), h * 0.08f),
                  Segment(at + glm::vec2(0, h * 0.35f), at + glm::vec2(-h * 0.18f, 0), h * 0.07f),
                  Segment(at + glm::vec2(0, h * 0.35f), at + glm::vec2(h * 0.2f, 0), h * 0.07f),
                  Segment(at + glm::vec2(0, h * 0.62f), at + glm::vec2(h * 0.22f, h * 0.42f), h * 0.06f),
                  Segment(at + glm::vec2(0, h * 0.62f), at + glm::vec2(-h * 0.2f, h * 0.45f), h * 0.06f)});
}

Sdf Warning() { return Polygon({{0.5f, 0.93f}, {0.94f, 0.14f}, {0.06f, 0.14f}}); }

void WarningSign(Painter& p) {
    Shadowed(p, Warning(), kRed);
    // The smaller white triangle leaves the red one visible as a border. Figures have to be drawn
    // after this call.
    p.Fill(Polygon({{0.5f, 0.78f}, {0.8f, 0.23f}, {0.2f, 0.23f}}), Solid(kWhite));
}

void RoundSign(Painter& p, Color fill, Color ring) {
    Shadowed(p, Circle({0.5f, 0.5f}, 0.44f), ring);
    // The inner disc covers the ring colour up to radius 0.36, which leaves a band 0.08 wide.
    p.Fill(Circle({0.5f, 0.5f}, 0.36f), Solid(fill));
}

struct Lesson {
    const char* name;
    std::function<void(Painter&)> draw;
};

const std::vector<Lesson>& Lessons() {
    // Built on the first call and kept from then on. The order here is also the order of
    // LessonSpriteNames.
    static const std::vector<Lesson> list = {
        {"lesson_stop", [](Painter& p) {
             Shadowed(p, Octagon({0.5f, 0.5f}, 0.45f), kRed);
             // Taking the 0.38 octagon out of the 0.41 one leaves a thin white line just inside
             // the red edge.
             p.Fill(Subtract(Octagon({0.5f, 0.5f}, 0.41f), Octagon({0.5f, 0.5f}, 0.38f)), Solid(kWhite));
             // The word itself: a bare bar on red would read as no entry.
             std::vector<Sdf> word;
             const char* letters = "STOP";
             // Letters start at 0.2, 0.36, 0.52 and 0.68 and are 0.121 wide, so the word runs from
             // 0.2 to about 0.8 and sits in the middle. Its height, 0.39 to 0.61, is centred too.
             for (int i = 0; i < 4; ++i) word.push_back(Glyph(letters[i], {0.2f + 0.16f * float(i), 0.39f}, 0.22f, 0.02f));
             p.Fill(Union(word), Solid(kWhite));
         }},
        {"lesson_give_way", [](Painter& p) {
             Sdf t = Polygon({{0.06f, 0.86f}, {0.94f, 0.86f}, {0.5f, 0.08f}});
             Shadowed(p, t, kRed);
             p.Fill(Polygon({{0.22f, 0.77f}, {0.78f, 0.77f}, {0.5f, 0.27f}}), Solid(kWhite));
         }},
        {"lesson_no_entry", [](Painter& p) {
             Shadowed(p, Circle({0.5f, 0.5f}, 0.44f), kRed);
             p.Fill(Box({0.5f, 0.5f}, {0.3f, 0.08f}, 0.02f), Solid(kWhite));
         }},
        {"lesson_speed_limit", [](Painter& p) {
             RoundSign(p, kWhite, kRed);
             // The digits cover 0.27 to 0.424 and 0.54 to 0.694. The narrower stroke of the STOP
             // letters is not needed at this size, so the default width applies.
             p.Fill(Union(Glyph('3', {0.27f, 0.36f}, 0.28f), Glyph('0', {0.54f, 0.36f}, 0.28f)), Solid(kInk));
         }},
        {"lesson_crossing", [](Painter& p) {
             Shadowed(p, Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.07f), kBlue);
             p.Fill(Polygon({{0.5f, 0.85f}, {0.84f, 0.2f}, {0.16f, 0.2f}}), Solid(kWhite));
             p.Fill(Person({0.5f, 0.28f}, 0.42f), Solid(kInk));
             for (int i = 0; i < 4; ++i) p.Fill(Box({0.3f + 0.13f * i, 0.24f}, {0.04f, 0.02f}), Solid(kInk));
         }},
        {"lesson_no_parking", [](Painter& p) {
             RoundSign(p, kBlue, kRed);
             // The bar goes on last, from upper left to lower right, so that it crosses the blue
             // disc.
             p.Fill(Segment({0.26f, 0.74f}, {0.74f, 0.26f}, 0.055f), Solid(kRed));
         }},
        {"lesson_roundabout", [](Painter& p) {
             Shadowed(p, Circle({0.5f, 0.5f}, 0.44f), kBlue);
             for (int i = 0; i < 3; ++i) {
                 // The box cuts the ring down to an arc on the right side, and each pass turns it
                 // by 0, 120 or 240 degrees. The arrow head takes the same turn about the same
                 // centre, which keeps it joined to its arc.
                 Sdf arc = Rotate(Intersect(Ring({0.5f, 0.5f}, 0.22f, 0.045f), Box({0.72f, 0.5f}, {0.2f, 0.3f})), {0.5f, 0.5f}, 120.0f * i);
                 Sdf head = Rotate(Polygon({{0.62f, 0.24f}, {0.8f, 0.36f}, {0.82f, 0.16f}}), {0.5f, 0.5f}, 120.0f * i);
                 p.Fill(Union(arc, head), Solid(kWhite));
             }
         }},
        {"lesson_one_way", [](Painter& p) {
             Shadowed(p, Box({0.5f, 0.5f}, {0.44f, 0.26f}, 0.05f), kBlue);
             p.Fill(Union(Box({0.42f, 0.5f}, {0.24f, 0.06f}), Polygon({{0.64f, 0.66f}, {0.86f, 0.5f}, {0.64f, 0.34f}})), Solid(kWhite));
         }},
        {"lesson_traffic_lights", [](Painter& p) {
             Shadowed(p, Box({0.5f, 0.5f}, {0.2f, 0.44f}, 0.08f), kInk);
             p.Fill(Circle({0.5f, 0.76f}, 0.11f), Solid(Color::Hex(0xff4a3d)));
             p.Fill(Circle({0.5f, 0.5f}, 0.11f), Solid(Color::Hex(0x6b5a1e)));
             p.Fill(Circle({0.5f, 0.24f}, 0.11f), Solid(Color::Hex(0x1e5a2a)));
             // A wider, fainter fill in the same red makes the top lamp glow. The other two lamps
             // use dark colours and so look unlit.
             p.Fill(Circle({0.5f, 0.76f}, 0.16f), Solid(Color::Hex(0xff4a3d)), 0.06f, 0.35f);
         }},
        {"lesson_school", [](Painter& p) {
             WarningSign(p);
             // Both figures stand at y = 0.27, and only their heights differ, 0.38 and 0.3.
             p.Fill(Union(Person({0.42f, 0.27f}, 0.38f), Person({0.6f, 0.27f}, 0.3f)), Solid(kInk));
         }},
        {"lesson_road_works", [](Painter& p) {
             WarningSign(p);
             p.Fill(Person({0.44f, 0.27f}, 0.36f), Solid(kInk));
             p.Fill(Union(Segment({0.52f, 0.5f}, {0.66f, 0.3f}, 0.02f), Box({0.67f, 0.28f}, {0.05f, 0.03f})), Solid(kInk));
             p.Fill(Polygon({{0.28f, 0.27f}, {0.36f, 0.36f}, {0.4f, 0.27f}}), Solid(kInk));
         }},
        {"lesson_parking_bay", [](Painter& p) {
             Shadowed(p, Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.07f), kBlue);
             p.Fill(Glyph('P', {0.34f, 0.24f}, 0.52f, 0.06f), Solid(kWhite));
         }},
    };
    return list;
}

void Register(const std::string& name, std::shared_ptr<eng::Texture> tex) {
    // The first sprite under a name stays, so repeated calls are harmless. A null texture
    // registers nothing.
    if (eng::Sprites::Exists(name) || !tex) return;
    auto sprite = eng::Sprite::Create(tex, eng::Rect{0, 0, float(kSize), float(kSize)}, {0.5f, 0.5f}, glm::vec4(0.0f), 200.0f);
    // The name is set before the sprite is handed over, since Exists looks sprites up by it.
    sprite->name = name;
    eng::Sprites::Register(std::move(sprite));
}

} // namespace

namespace GarageArt {

const std::vector<std::shared_ptr<eng::Texture>>& StickerTextures() {
    // The textures are painted once, and later calls return the same shared set.
    static const std::vector<std::shared_ptr<eng::Texture>> set = [] {
        std::vector<std::shared_ptr<eng::Texture>> v;
        // The empty first entry makes a sticker's number equal to its index. Inserting a sticker
        // in the middle would renumber those after it, so new ones belong at the end.
        v.push_back(nullptr); // 0: no sticker
        v.push_back(Draw("sticker_flame", [](Painter& p) {
            Sdf flame = Union({Ellipse({0.5f, 0.34f}, {0.3f, 0.24f}), Polygon({{0.2f, 0.36f}, {0.34f, 0.92f}, {0.46f, 0.5f}}),
                               Polygon({{0.4f, 0.4f}, {0.56f, 0.98f}, {0.66f, 0.44f}}), Polygon({{0.6f, 0.38f}, {0.8f, 0.8f}, {0.8f, 0.34f}})});
            p.Fill(flame, Paint::Gradient(kYellow, Color::Hex(0xe8431f), 0.7f, 0.1f));
            p.Fill(Ellipse({0.5f, 0.3f}, {0.16f, 0.14f}), Solid(Color::Hex(0xfff1a8)));
        }));
        v.push_back(Draw("sticker_star", [](Painter& p) {
            p.Fill(Star({0.5f, 0.5f}, 0.46f, 0.2f, 5), Solid(kWhite));
            p.Fill(Star({0.5f, 0.5f}, 0.38f, 0.16f, 5), Solid(kYellow));
        }));
        v.push_back(Draw("sticker_stripes", [](Painter& p) {
            Sdf bands = Union(Box({0.5f, 0.64f}, {0.46f, 0.08f}, 0.02f), Box({0.5f, 0.36f}, {0.46f, 0.08f}, 0.02f));
            // The bands grown by 0.025 are filled in ink first; the white bands then cover all but
            // a thin outline. The bolt and the heart get their outlines the same way.
            p.Fill(Offset(bands, 0.025f), Solid(kInk));
            p.Fill(bands, Solid(kWhite));
            p.Fill(Box({0.5f, 0.5f}, {0.46f, 0.035f}, 0.01f), Solid(kRed));
        }));
        v.push_back(Draw("sticker_bolt", [](Painter& p) {
            Sdf bolt = Polygon({{0.58f, 0.96f}, {0.22f, 0.44f}, {0.48f, 0.44f}, {0.38f, 0.04f}, {0.8f, 0.58f}, {0.54f, 0.58f}});
            p.Fill(Offset(bolt, 0.03f), Solid(kInk));
            p.Fill(bolt, Solid(kYellow));
        }));
        v.push_back(Draw("sticker_heart", [](Painter& p) {
            Sdf heart = Union({Circle({0.35f, 0.62f}, 0.2f), Circle({0.65f, 0.62f}, 0.2f), Polygon({{0.16f, 0.56f}, {0.84f, 0.56f}, {0.5f, 0.1f}})});
            p.Fill(Offset(heart, 0.03f), Solid(kWhite));
            p.Fill(heart, Solid(Color::Hex(0xf2476a)));
        }));
        return v;
    }();
    return set;
}

const std::vector<std::string>& LessonSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // Names are taken from the drawing list itself, so the two cannot drift apart.
        for (const Lesson& l : Lessons()) v.push_back(l.name);
        return v;
    }();
    return names;
}

void EnsureLessonSprites() {
    // Register checks the name as well, but its argument would be painted before that check could
    // run. Testing here saves repainting each sign whenever the driving school window sets its
    // options.
    for (const Lesson& l : Lessons())
        if (!eng::Sprites::Exists(l.name)) Register(l.name, Draw(l.name, l.draw));
    const auto& stickers = StickerTextures();
    // Starts at 1 to pass the empty entry, giving "garage_sticker_1" for the flame up to
    // "garage_sticker_5" for the heart.
    for (size_t i = 1; i < stickers.size(); ++i) Register("garage_sticker_" + std::to_string(i), stickers[i]);
}

} // namespace GarageArt
