// The battle backgrounds and effects' pictures.
//
// Backgrounds: per theme an opaque sky and three bands of land (far
// mountains, mid hills with tree lines, near hills with bushes), paler and
// bluer with distance. Each band repeats: its skyline is a sum of waves
// whose periods divide the band's width, so two copies side by side meet
// without a seam. Bands carry a tight cover (columns of 32 px), so their
// empty sky costs no fill.
// Effects: white or light pictures the emitters tint (smoke, fire, sparks,
// flash, blood, dirt, rain, leaf, trail), the four projectiles, swaying
// tree parts and a bird's body and wings.
#include <cmath>

#include "engine/render/sprite_art.h"

namespace eng::art {

namespace {

constexpr float kPi = 3.14159265f;

Color Ink(Color c) { return Darker(c, 0.55f); }
// Far things: towards a pale haze blue.
Color Haze(Color c, float amount) {
    return Color(c.r + (0.74f - c.r) * amount, c.g + (0.82f - c.g) * amount, c.b + (0.93f - c.b) * amount, c.a);
}

void Body(Painter& p, const Sdf& s, Color base, float outline = 0.012f) {
    p.Fill(Offset(s, outline), Paint::Solid(Ink(base)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.2f), Darker(base, 0.12f), 0.15f, 0.85f));
}

struct Theme {
    const char* name;
    Color skyTop, skyBottom, far, mid, near, tree;
    int kind; // 0 meadow, 1 forest, 2 snow, 3 ruins, 4 canyon
};

const Theme kThemes[] = {
    {"meadow", Color::Hex(0x4f9be8), Color::Hex(0xd5ecfb), Color::Hex(0x7f9fc0), Color::Hex(0x78b35a), Color::Hex(0x5fa846), Color::Hex(0x4c9a3a), 0},
    {"forest", Color::Hex(0x3d86c6), Color::Hex(0xc6e4ea), Color::Hex(0x6f92b0), Color::Hex(0x4b8a52), Color::Hex(0x3f7d40), Color::Hex(0x2f6e36), 1},
    {"snow", Color::Hex(0x86aed6), Color::Hex(0xf0f5fb), Color::Hex(0xa9bcd4), Color::Hex(0xd8e3ee), Color::Hex(0xeef3f9), Color::Hex(0x3f7a5e), 2},
    {"ruins", Color::Hex(0x8f96a8), Color::Hex(0xe8d8c4), Color::Hex(0x9a95a0), Color::Hex(0x9b9276), Color::Hex(0x8c8a5e), Color::Hex(0x8a6a3a), 3},
    {"canyon", Color::Hex(0xe08a4c), Color::Hex(0xfbe0b2), Color::Hex(0xc69a8a), Color::Hex(0xc46d40), Color::Hex(0xcf9556), Color::Hex(0x6f8a3a), 4},
};

// A repeating skyline over a band `width` units wide (height 1): waves with
// whole periods across the width.
struct Skyline {
    float base;
    struct Wave {
        float amplitude;
        int periods;
        float phase;
    };
    std::vector<Wave> waves;
    float flat = 0.0f; // canyon mesas: tops cut flat above base + flat
    float width = 1016.0f / 256.0f; // the far and mid bands

    float At(float x) const {
        float y = base;
        for (const Wave& w : waves) y += w.amplitude * std::sin(2.0f * kPi * float(w.periods) * x / width + w.phase);
        if (flat > 0.0f) y = std::min(y, base + flat);
        return y;
    }
    float Slope(float x) const {
        float d = 0.0f;
        for (const Wave& w : waves)
            d += w.amplitude * 2.0f * kPi * float(w.periods) / width *
                 std::cos(2.0f * kPi * float(w.periods) * x / width + w.phase);
        return d;
    }
    // Land below the skyline; the distance is scaled by the slope so edges
    // stay as soft on steep sides as on flat ones.
    Sdf Land(float lift = 0.0f) const {
        Skyline s = *this;
        return [s, lift](glm::vec2 q) {
            const float d = q.y - s.At(q.x) - lift;
            const float k = s.Slope(q.x);
            return d / std::sqrt(1.0f + k * k);
        };
    }
};

// Something repeated along the skyline: `count` copies at even steps; `v`
// (from the copy's index) varies each, the same for its wrapped twin.
template <class F>
void Along(const Skyline& s, int count, float offset, F draw) {
    for (int i = 0; i < count; ++i) {
        float x = (float(i) + offset) * s.width / float(count);
        x = std::fmod(x, s.width);
        const float v = std::sin(float(i) * 2.39f + 0.7f);
        draw(x, s.At(x), v);
        // The copy that wraps in from the other edge (things are less than
        // a unit wide).
        if (x < 0.5f) draw(x + s.width, s.At(x), v);
        if (x > s.width - 0.5f) draw(x - s.width, s.At(x), v);
    }
}

Sdf RoundTree(glm::vec2 c, float r) {
    return Union({Circle({c.x, c.y + r * 0.9f}, r), Circle({c.x - r * 0.7f, c.y + r * 0.5f}, r * 0.7f),
                  Circle({c.x + r * 0.7f, c.y + r * 0.5f}, r * 0.7f), Box({c.x, c.y}, {r * 0.12f, r * 0.6f})});
}
Sdf PineTree(glm::vec2 c, float h) {
    return Union({Polygon({{c.x - h * 0.32f, c.y + h * 0.15f}, {c.x + h * 0.32f, c.y + h * 0.15f}, {c.x, c.y + h * 0.7f}}),
                  Polygon({{c.x - h * 0.24f, c.y + h * 0.45f}, {c.x + h * 0.24f, c.y + h * 0.45f}, {c.x, c.y + h}}),
                  Box({c.x, c.y + h * 0.08f}, {h * 0.05f, h * 0.1f})});
}
Sdf House(glm::vec2 c, float h, bool broken) {
    std::vector<glm::vec2> pts{{c.x - h * 0.4f, c.y - 0.05f}, {c.x + h * 0.4f, c.y - 0.05f}, {c.x + h * 0.4f, c.y + h * 0.6f}};
    if (broken) pts.insert(pts.end(), {{c.x + h * 0.15f, c.y + h * 0.75f}, {c.x, c.y + h * 0.5f}, {c.x - h * 0.2f, c.y + h * 0.9f}});
    else pts.push_back({c.x, c.y + h});
    pts.push_back({c.x - h * 0.4f, c.y + h * 0.6f});
    return Polygon(pts);
}

Skyline FarSkyline(const Theme& t) {
    switch (t.kind) {
    case 4: return {0.42f, {{0.18f, 2, 0.6f}, {0.08f, 5, 1.3f}, {0.05f, 9, 0.2f}}, 0.14f};
    case 2: return {0.5f, {{0.2f, 3, 0.1f}, {0.1f, 7, 2.1f}, {0.04f, 13, 0.9f}}};
    default: return {0.45f, {{0.16f, 2, 1.1f}, {0.09f, 5, 0.4f}, {0.04f, 11, 2.4f}}};
    }
}

void FarBand(Painter& p, const Theme& t) {
    const Skyline s = FarSkyline(t);
    const Color c = Haze(t.far, 0.15f);
    p.Fill(s.Land(), Paint::Gradient(Lighter(c, 0.12f), Haze(c, 0.5f), 0.2f, 0.9f));
    if (t.kind == 2 || t.kind == 0 || t.kind == 1) {
        // Snow caps on the high peaks.
        Skyline cap = s;
        p.Fill(Intersect(s.Land(), [cap](glm::vec2 q) { return (cap.base + 0.12f) - q.y + 0.04f * std::sin(2.0f * kPi * 11.0f * q.x / cap.width); }),
               Paint::Solid(Haze(Color::Hex(0xf4f8fc), 0.2f)));
    }
    if (t.kind == 4) // strata
        for (int i = 0; i < 3; ++i)
            p.Fill(Intersect(s.Land(), Box({2.0f, 0.18f + 0.1f * float(i)}, {2.1f, 0.012f})), Paint::Solid(Darker(c, 0.08f)));
}

void MidBand(Painter& p, const Theme& t) {
    // 1016 x 224: the unit box is 4.54 wide.
    const Skyline s{0.3f, {{0.09f, 2, 2.0f}, {0.05f, 3, 0.3f}, {0.025f, 8, 1.7f}}, 0.0f, 1016.0f / 224.0f};
    const Color c = Haze(t.mid, 0.3f);
    const Color tree = Haze(t.tree, 0.35f);
    std::vector<Sdf> trees;
    Along(s, 18, 0.5f, [&](float x, float y, float v) {
        const float h = 0.12f + 0.05f * v;
        switch (t.kind) {
        case 1: case 2: trees.push_back(PineTree({x, y - 0.02f}, h * 1.5f)); break;
        case 3: trees.push_back(House({x, y - 0.02f}, h * 1.1f, v > 0.0f)); break;
        case 4: trees.push_back(Box({x, y + h * 0.4f}, {0.02f, h * 0.45f}, 0.015f)); break;
        default: trees.push_back(RoundTree({x, y - 0.02f}, h * 0.55f)); break;
        }
    });
    const Sdf treeLine = Union(trees);
    p.Fill(Offset(treeLine, 0.008f), Paint::Solid(Darker(tree, 0.25f)));
    p.Fill(treeLine, Paint::Gradient(Lighter(tree, 0.15f), tree, 0.3f, 0.6f));
    if (t.kind == 2) p.Fill(Intersect(treeLine, [s](glm::vec2 q) { return s.At(q.x) + 0.12f - q.y; }), Paint::Solid(Color::Hex(0xf4f8fc)));
    p.Fill(Offset(s.Land(), 0.008f), Paint::Solid(Darker(c, 0.2f)));
    p.Fill(s.Land(), Paint::Gradient(Lighter(c, 0.15f), Darker(c, 0.05f), 0.1f, 0.45f));
}

void NearBand(Painter& p, const Theme& t) {
    // 1016 x 128: the unit box is 7.94 wide.
    Skyline s{0.45f, {{0.12f, 2, 0.8f}, {0.06f, 5, 2.6f}, {0.025f, 11, 0.1f}}};
    s.width = 1016.0f / 128.0f;
    const Color c = t.near;
    std::vector<Sdf> bushes;
    Along(s, 9, 0.6f, [&](float x, float y, float v) {
        const float r = 0.07f + 0.03f * v;
        if (t.kind == 4) bushes.push_back(Offset(Polygon({{x - r * 1.6f, y - 0.05f}, {x + r * 1.4f, y - 0.05f}, {x + r * 0.5f, y + r * 1.3f}, {x - r * 0.8f, y + r}}), 0.01f));
        else if (t.kind == 3) bushes.push_back(Box({x, y + r * 0.3f}, {r * 1.4f, r * 0.8f}, 0.01f));
        else bushes.push_back(Union(Circle({x, y + r * 0.3f}, r), Circle({x + r, y}, r * 0.75f)));
    });
    const Sdf bush = Union(bushes);
    const Color bushColor = t.kind == 3 ? Color::Hex(0xa39a88) : t.kind == 4 ? Darker(c, 0.25f) : Darker(t.tree, 0.05f);
    Body(p, bush, t.kind == 2 ? Color::Hex(0x5f8f78) : bushColor);
    if (t.kind == 2) p.Fill(Intersect(bush, [s](glm::vec2 q) { return s.At(q.x) + 0.06f - q.y; }), Paint::Solid(Color::Hex(0xf6fbff)));
    p.Fill(Offset(s.Land(), 0.012f), Paint::Solid(Ink(c)));
    p.Fill(s.Land(), Paint::Gradient(Lighter(c, 0.2f), Darker(c, 0.1f), 0.2f, 0.55f));
    // A lighter rim along the top, the two-tone look of the near things.
    p.Fill(Intersect(s.Land(), [s](glm::vec2 q) { return s.At(q.x) - 0.04f - q.y; }), Paint::Solid(Lighter(c, 0.28f)), 0.0f, 0.7f);
}

// The field the units stand on (256 x 256, repeating across): a lit lip at
// the top, bands of lighter and darker ground, tufts and stones; nothing
// crosses the left or right edge, so tiles meet without a seam.
void Ground(Painter& p, const Theme& t) {
    const Color field = t.kind == 2 ? Color::Hex(0xe9eff6) : t.kind == 3 ? Color::Hex(0x8f8a76) : t.kind == 4 ? Color::Hex(0xd6a866) : Darker(t.near, t.kind == 1 ? 0.08f : 0.0f);
    p.Fill(Box({0.5f, 0.5f}, {0.6f, 0.6f}), Paint::Gradient(Lighter(field, 0.06f), Darker(field, 0.18f), 0.0f, 0.95f));
    // Wavy bands (whole periods across the tile).
    for (int i = 0; i < 4; ++i) {
        const float y0 = 0.16f + 0.2f * float(i), ph = 1.3f * float(i);
        const Sdf band = [y0, ph](glm::vec2 q) {
            return std::fabs(q.y - y0 - 0.025f * std::sin(2.0f * kPi * 2.0f * q.x + ph)) - 0.045f;
        };
        p.Fill(band, Paint::Solid(i % 2 ? Darker(field, 0.07f) : Lighter(field, 0.05f)), 0.02f);
    }
    // Tufts, stones (or bricks, or snow lumps) away from the edges.
    for (int i = 0; i < 9; ++i) {
        const float x = 0.08f + 0.105f * float(i), y = 0.12f + 0.09f * float((i * 5) % 8);
        if (t.kind == 3 && i % 2 == 0) {
            Body(p, Rotate(Box({x, y}, {0.035f, 0.018f}, 0.004f), {x, y}, float(i * 23 % 40) - 20.0f), Color::Hex(0xa8553a), 0.006f);
        } else if (i % 3 == 0) {
            p.Fill(Ellipse({x, y - 0.012f}, {0.03f, 0.008f}), Paint::Solid(Color(0.05f, 0.07f, 0.1f, 0.25f)), 0.01f);
            Body(p, Ellipse({x, y}, {0.028f, 0.018f}), t.kind == 2 ? Color::Hex(0xb8c4d2) : Color::Hex(0x9a948a), 0.006f);
        } else {
            const Color tuft = t.kind == 2 ? Color::Hex(0xd2dde8) : t.kind == 4 ? Color::Hex(0x9a8a3a) : Darker(field, 0.22f);
            for (int b = -1; b <= 1; ++b)
                p.Fill(Polygon({{x + 0.012f * float(b) - 0.006f, y}, {x + 0.012f * float(b) + 0.006f, y}, {x + 0.02f * float(b), y + 0.04f}}),
                       Paint::Solid(tuft));
        }
    }
    // The lip: a lit edge with blades (or a snow rim).
    const Color lip = t.kind == 2 ? Color::Hex(0xffffff) : Lighter(field, 0.18f);
    p.Fill(Box({0.5f, 0.975f}, {0.6f, 0.03f}), Paint::Solid(lip));
    p.Fill(Box({0.5f, 0.94f}, {0.6f, 0.006f}), Paint::Solid(Darker(field, 0.15f)), 0.01f);
    for (int i = 0; i < 16; ++i) {
        const float x = 0.03125f + 0.0625f * float(i);
        p.Fill(Polygon({{x - 0.014f, 0.95f}, {x + 0.014f, 0.95f}, {x + 0.004f, 0.915f}}), Paint::Solid(lip));
    }
}

void Sky(Painter& p, const Theme& t) {
    // 64 x 256: the unit box is 1 wide and 4 tall; paints run over the
    // image's height (0 bottom, 1 top).
    p.Fill(Box({0.5f, 2.0f}, {1.0f, 2.1f}), Paint::Gradient(t.skyTop, t.skyBottom, 0.3f, 1.0f));
    // Haze above the horizon.
    p.Fill(Box({0.5f, 0.0f}, {1.0f, 1.0f}), Paint::Solid(Lighter(t.skyBottom, 0.3f)), 0.6f, 0.6f);
}

void Cloud(Painter& p, int which) {
    const Sdf c = which == 0 ? Union({Ellipse({1.0f, 0.35f}, {0.8f, 0.18f}), Circle({0.75f, 0.5f}, 0.25f), Circle({1.15f, 0.58f}, 0.3f),
                                      Circle({1.45f, 0.45f}, 0.2f)})
                             : Union({Ellipse({1.0f, 0.35f}, {0.7f, 0.15f}), Circle({0.8f, 0.45f}, 0.2f), Circle({1.1f, 0.5f}, 0.22f)});
    p.Fill(Offset(c, 0.03f), Paint::Solid(Color(0.75f, 0.82f, 0.92f, 0.6f)), 0.03f);
    p.Fill(c, Paint::Gradient(Color::Hex(0xffffff), Color::Hex(0xdde8f4), 0.25f, 0.6f));
}

// A round crown, white-lit from above; the tree's colour comes from here.
void Crown(Painter& p, const Theme& t) {
    const Color leaves = t.kind == 3 ? Color::Hex(0xc9803a) : t.kind == 4 ? Color::Hex(0x7a9a3a) : t.tree;
    const Sdf c = t.kind == 4 ? Union(Ellipse({0.5f, 0.55f}, {0.42f, 0.16f}), Ellipse({0.5f, 0.65f}, {0.3f, 0.12f}))
                              : Union({Circle({0.5f, 0.56f}, 0.28f), Circle({0.3f, 0.44f}, 0.18f), Circle({0.7f, 0.44f}, 0.18f),
                                       Circle({0.42f, 0.72f}, 0.17f), Circle({0.6f, 0.7f}, 0.16f)});
    Body(p, c, leaves, 0.02f);
    for (glm::vec2 d : {glm::vec2{0.38f, 0.62f}, glm::vec2{0.6f, 0.5f}, glm::vec2{0.48f, 0.4f}})
        p.Fill(Circle(d, 0.05f), Paint::Solid(Darker(leaves, 0.18f)));
    if (t.kind == 2) p.Fill(Intersect(c, Box({0.5f, 0.82f}, {0.5f, 0.12f})), Paint::Solid(Color::Hex(0xf6fbff)));
}

void Trunk(Painter& p) {
    p.Fill(Ellipse({0.25f, 0.04f}, {0.2f, 0.035f}), Paint::Solid(Color(0.05f, 0.07f, 0.1f, 0.35f)), 0.03f);
    Body(p, Union(Polygon({{0.19f, 0.02f}, {0.31f, 0.02f}, {0.28f, 0.95f}, {0.22f, 0.95f}}), Segment({0.25f, 0.6f}, {0.4f, 0.8f}, 0.02f)),
         Color::Hex(0x7a4a2a), 0.015f);
}

// ---- effects (white or light: the emitters tint them) ----
void Puff(Painter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.3f), Paint::Solid(Color(1, 1, 1, 0.85f)), 0.16f);
    p.Fill(Circle({0.4f, 0.6f}, 0.18f), Paint::Solid(Color(1, 1, 1, 0.6f)), 0.1f);
    p.Fill(Circle({0.6f, 0.4f}, 0.16f), Paint::Solid(Color(0.85f, 0.85f, 0.85f, 0.5f)), 0.1f);
}
void Fire(Painter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.34f), Paint::Solid(Color(1.0f, 0.55f, 0.15f, 0.8f)), 0.14f);
    p.Fill(Circle({0.5f, 0.48f}, 0.2f), Paint::Solid(Color(1.0f, 0.9f, 0.5f, 0.95f)), 0.1f);
}
void Spark(Painter& p) {
    p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.1f, 4, 45.0f), Paint::Solid(Color(1.0f, 0.95f, 0.7f, 1.0f)), 0.02f);
    p.Fill(Circle({0.5f, 0.5f}, 0.14f), Paint::Solid(Color::White()), 0.04f);
}
void Flash(Painter& p) {
    p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.18f, 7, 90.0f), Paint::Solid(Color(1.0f, 0.78f, 0.25f, 0.95f)), 0.02f);
    p.Fill(Star({0.5f, 0.5f}, 0.3f, 0.12f, 7, 115.0f), Paint::Solid(Color(1.0f, 0.97f, 0.75f, 1.0f)), 0.01f);
}
void Drop(Painter& p) {
    const Sdf d = Union(Circle({0.5f, 0.4f}, 0.22f), Polygon({{0.31f, 0.45f}, {0.69f, 0.45f}, {0.5f, 0.9f}}));
    p.Fill(d, Paint::Gradient(Color::White(), Color(0.8f, 0.8f, 0.8f, 1), 0.2f, 0.8f));
}
void Dirt(Painter& p) {
    const Sdf d = Offset(Polygon({{0.2f, 0.3f}, {0.55f, 0.15f}, {0.85f, 0.4f}, {0.7f, 0.8f}, {0.3f, 0.75f}}), 0.04f);
    p.Fill(Offset(d, 0.04f), Paint::Solid(Color::Hex(0x3a2a1e)));
    p.Fill(d, Paint::Gradient(Color::Hex(0x9a7250), Color::Hex(0x5e4430), 0.2f, 0.8f));
}
void RingFx(Painter& p) { p.Fill(Ring({0.5f, 0.5f}, 0.4f, 0.05f), Paint::Solid(Color(1, 1, 1, 0.9f)), 0.04f); }
void RainStreak(Painter& p) {
    // Particles are square: a thin streak down the middle of the square.
    p.Fill(Segment({0.5f, 0.08f}, {0.5f, 0.92f}, 0.035f), Paint::Gradient(Color(0.85f, 0.92f, 1.0f, 0.15f), Color(0.85f, 0.92f, 1.0f, 0.9f), 0.1f, 0.9f));
}
void Leaf(Painter& p) {
    const Sdf l = Intersect(Circle({0.3f, 0.5f}, 0.36f), Circle({0.7f, 0.5f}, 0.36f));
    p.Fill(Offset(l, 0.04f), Paint::Solid(Color(0.4f, 0.4f, 0.4f, 1)));
    p.Fill(l, Paint::Gradient(Color::White(), Color(0.82f, 0.82f, 0.82f, 1), 0.3f, 0.7f));
    p.Fill(Segment({0.5f, 0.2f}, {0.5f, 0.8f}, 0.02f), Paint::Solid(Color(0.6f, 0.6f, 0.6f, 1)));
}
void TrailBand(Painter& p) {
    // 64 x 16: the unit box is 4 wide; soft edges across.
    p.Fill(Box({2.0f, 0.5f}, {2.2f, 0.22f}), Paint::Solid(Color(1, 1, 1, 0.9f)), 0.25f);
}

void BirdBody(Painter& p) {
    // 64 x 32 (2 x 1): a dark gull body facing +x.
    const Color c = Color::Hex(0x3a3f4a);
    p.Fill(Union({Ellipse({1.0f, 0.45f}, {0.42f, 0.12f}), Circle({1.42f, 0.52f}, 0.1f),
                  Polygon({{0.5f, 0.45f}, {0.62f, 0.55f}, {0.64f, 0.36f}})}),
           Paint::Gradient(Lighter(c, 0.2f), c, 0.55f, 0.35f));
    p.Fill(Polygon({{1.5f, 0.54f}, {1.66f, 0.5f}, {1.5f, 0.47f}}), Paint::Solid(Color::Hex(0xe8a93a)));
}
void BirdWing(Painter& p) {
    // 64 x 32: a wing raised from the body line at the bottom centre.
    const Color c = Color::Hex(0x4a505c);
    p.Fill(Union(Polygon({{0.85f, 0.05f}, {1.15f, 0.05f}, {0.6f, 0.85f}, {0.3f, 0.95f}}),
                 Polygon({{0.85f, 0.05f}, {1.15f, 0.05f}, {1.5f, 0.8f}, {1.75f, 0.92f}})),
           Paint::Gradient(Lighter(c, 0.25f), c, 0.8f, 0.1f));
}

// Projectiles, side views facing +x.
void Shell(Painter& p, Color c, float len) {
    const Sdf s = Union(Box({1.0f - 0.1f, 0.5f}, {len * 0.5f, 0.18f}, 0.05f), Ellipse({1.0f + len * 0.4f, 0.5f}, {0.3f, 0.18f}));
    Body(p, s, c, 0.04f);
    p.Fill(Box({1.0f - len * 0.3f, 0.5f}, {0.05f, 0.19f}), Paint::Solid(Color::Hex(0xc9a13a)));
}
void Bomb(Painter& p) {
    const Color c = Color::Hex(0x4a5a44);
    Body(p, Union({Ellipse({1.05f, 0.5f}, {0.6f, 0.26f}), Polygon({{0.25f, 0.2f}, {0.55f, 0.45f}, {0.55f, 0.55f}, {0.25f, 0.8f}})}), c, 0.04f);
    p.Fill(Box({1.35f, 0.5f}, {0.05f, 0.24f}), Paint::Solid(Color::Hex(0xd8453a)));
}
void Grenade(Painter& p) {
    const Color c = Color::Hex(0x55683e);
    Body(p, Circle({0.5f, 0.45f}, 0.32f), c, 0.05f);
    for (float x : {0.38f, 0.62f}) p.Fill(Box({x, 0.45f}, {0.015f, 0.28f}), Paint::Solid(Darker(c, 0.3f)));
    Body(p, Box({0.5f, 0.82f}, {0.12f, 0.07f}, 0.02f), Color::Hex(0x8a8f96), 0.03f);
}

} // namespace

void AddBattleBackgroundArt(std::vector<ArtSprite>& v) {
    for (const Theme& t : kThemes) {
        const std::string n = std::string("battle_layer_") + t.name;
        v.push_back({n + "_sky", 64, 256, {}, [t](Painter& p) { Sky(p, t); }});
        // The far band is hazy: half the resolution does.
        v.push_back({n + "_far", 508, 128, {}, [t](Painter& p) { FarBand(p, t); }, 16});
        v.push_back({n + "_mid", 1016, 224, {}, [t](Painter& p) { MidBand(p, t); }, 32});
        v.push_back({n + "_near", 1016, 128, {}, [t](Painter& p) { NearBand(p, t); }, 32});
        v.push_back({n + "_ground", 256, 256, {}, [t](Painter& p) { Ground(p, t); }});
        v.push_back({std::string("battle_tree_crown_") + t.name, 128, 128, {}, [t](Painter& p) { Crown(p, t); }});
    }
    v.push_back({"battle_tree_trunk", 64, 128, {}, [](Painter& p) { Trunk(p); }});
    for (int i = 0; i < 2; ++i)
        v.push_back({"battle_cloud_" + std::to_string(i + 1), 256, 128, {}, [i](Painter& p) { Cloud(p, i); }});
    v.push_back({"fx_puff", 64, 64, {}, [](Painter& p) { Puff(p); }});
    v.push_back({"fx_fire", 64, 64, {}, [](Painter& p) { Fire(p); }});
    v.push_back({"fx_spark", 32, 32, {}, [](Painter& p) { Spark(p); }});
    v.push_back({"fx_flash", 64, 64, {}, [](Painter& p) { Flash(p); }});
    v.push_back({"fx_drop", 32, 32, {}, [](Painter& p) { Drop(p); }});
    v.push_back({"fx_dirt", 32, 32, {}, [](Painter& p) { Dirt(p); }});
    v.push_back({"fx_ring", 128, 128, {}, [](Painter& p) { RingFx(p); }});
    v.push_back({"fx_rain", 32, 32, {}, [](Painter& p) { RainStreak(p); }});
    v.push_back({"fx_leaf", 32, 32, {}, [](Painter& p) { Leaf(p); }});
    v.push_back({"fx_trail", 64, 16, {}, [](Painter& p) { TrailBand(p); }});
    v.push_back({"battle_bird_body", 64, 32, {}, [](Painter& p) { BirdBody(p); }});
    v.push_back({"battle_bird_wing", 64, 32, {}, [](Painter& p) { BirdWing(p); }});
    v.push_back({"battle_projectile_shell", 64, 32, {}, [](Painter& p) { Shell(p, Color::Hex(0x6a7078), 1.0f); }});
    v.push_back({"battle_projectile_mortar", 64, 32, {}, [](Painter& p) { Shell(p, Color::Hex(0x4f5a48), 0.7f); }});
    v.push_back({"battle_projectile_bomb", 64, 32, {}, [](Painter& p) { Bomb(p); }});
    v.push_back({"battle_projectile_grenade", 32, 32, {}, [](Painter& p) { Grenade(p); }});
}

} // namespace eng::art
