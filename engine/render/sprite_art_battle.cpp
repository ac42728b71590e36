// The battle stages' pictures: per theme a sky, a hill band, a ground tile
// and two scenery pieces; shared trench sandbags, roadblock, props and the
// two side flags. Same look as the rest of the set: dark outlines, two-tone
// shading, soft ground shadows, paler and bluer with distance.
#include <cmath>

#include "engine/render/sprite_art.h"

namespace eng::art {

namespace {

// Translucent, so a shadow darkens the ground already painted instead of hiding it.
Color Shadow() { return Color(0.05f, 0.07f, 0.1f, 0.35f); }
// The outline colour comes from the body's own, so changing a theme colour changes its outlines
// too.
Color Ink(Color c) { return Darker(c, 0.55f); }

// Outline, body with a lit top half, soft shadow on the ground below.
void Solid(Painter& p, const Sdf& s, Color base, float outline = 0.018f, float groundY = -1.0f) {
    // A negative groundY, the default, means no shadow. Coordinates count the picture's shorter
    // side as 1, so this x is the middle: 0.5 for 192 x 192, 1.0 for 256 x 128. It is painted
    // first so the body covers it.
    if (groundY >= 0.0f) p.Fill(Ellipse({0.5f * float(p.width()) / float(std::min(p.width(), p.height())), groundY}, {0.3f, 0.035f}),
                                Paint::Solid(Shadow()), 0.04f);
    // The outline is the whole shape grown by `outline`; the body painted over it leaves just the
    // rim visible, so the order matters.
    p.Fill(Offset(s, outline), Paint::Solid(Ink(base)));
    // The gradient runs over the picture's height, not the shape's, so a small shape shows only a
    // slice of it: a trunk below 0.36 stays near the dark end.
    p.Fill(s, Paint::Gradient(Lighter(base, 0.22f), Darker(base, 0.12f), 0.2f, 0.8f));
}

// Far things: paler and bluer.
Color Far(Color c, float amount) { return Color(c.r + (0.72f - c.r) * amount, c.g + (0.8f - c.g) * amount, c.b + (0.92f - c.b) * amount, c.a); }

// Plain data, copied whole into each draw function below; `name` points at a string literal, so
// the copies stay valid.
struct Theme {
    const char* name;
    Color skyTop, skyBottom, hill, grass, soil;
    int scenery; // which pair of scenery shapes
};

// The name becomes the end of the sprite names, so renaming a theme renames its sprites. Two
// themes may share a scenery number: "custom" uses the meadow pair.
const Theme kThemes[] = {
    {"meadow", Color::Hex(0x4f9be8), Color::Hex(0xcfe8fb), Color::Hex(0x6fae55), Color::Hex(0x6cc24a), Color::Hex(0x8a5a34), 0},
    {"forest", Color::Hex(0x3d86c6), Color::Hex(0xbfe0e8), Color::Hex(0x3f7d4a), Color::Hex(0x4f9c3c), Color::Hex(0x6b4528), 1},
    {"snow", Color::Hex(0x8fb4d8), Color::Hex(0xeef4fa), Color::Hex(0xcfdbe8), Color::Hex(0xf4f8fc), Color::Hex(0x8d949e), 2},
    {"ruins", Color::Hex(0x9a8f88), Color::Hex(0xe6d6c3), Color::Hex(0x8f8a80), Color::Hex(0x9c9a6a), Color::Hex(0x6e5a48), 3},
    {"canyon", Color::Hex(0xe28a4a), Color::Hex(0xf9dcae), Color::Hex(0xc0653a), Color::Hex(0xd8a25e), Color::Hex(0x9a5530), 4},
    {"harbor", Color::Hex(0x3b7fc4), Color::Hex(0xd6ecf6), Color::Hex(0x6a8ea8), Color::Hex(0x8fa0a8), Color::Hex(0x5b5148), 5},
    {"custom", Color::Hex(0x5a6fd0), Color::Hex(0xe2d6f2), Color::Hex(0x7a74b0), Color::Hex(0x7cbf5a), Color::Hex(0x7d5236), 0},
};

// The middle circle reaches down to 0.62 - 0.26 = 0.36, just where the trunk ends, so crown and
// trunk join.
Sdf Tree() { return Union({Circle({0.5f, 0.62f}, 0.26f), Circle({0.32f, 0.5f}, 0.18f), Circle({0.68f, 0.5f}, 0.18f)}); }
Sdf Trunk() { return Box({0.5f, 0.2f}, {0.06f, 0.16f}, 0.02f); }
Sdf Pine(float top) {
    // Both tiers keep fixed bases, so `top` stretches the tree rather than scaling it. The lower
    // tip lies at 0.62 of `top`: 0.94 puts it at 0.583, inside the upper tier that starts at 0.5.
    return Union({Polygon({{0.2f, 0.28f}, {0.8f, 0.28f}, {0.5f, top * 0.62f}}), Polygon({{0.26f, 0.5f}, {0.74f, 0.5f}, {0.5f, top}})});
}

void Scenery(Painter& p, int kind, int which) {
    const float ground = 0.06f;
    // Each kind owns two neighbouring case numbers: kind 3 with which 1 gives 7, the column.
    // Number 11 is handled by the default, so a further kind needs its own cases or it draws the
    // bollard.
    switch (kind * 2 + which) {
    case 0: // meadow tree
        Solid(p, Trunk(), Color::Hex(0x7a4a2a), 0.018f, ground);
        // No ground height here: Solid paints its shadow before its shape, so a second one would
        // fall on top of the trunk.
        Solid(p, Tree(), Color::Hex(0x4faa3a));
        break;
    case 1: // haystack
        // The box is as wide as the ellipse and shares its lowest point, 0.06, which squares off
        // the round underside into a flat base.
        Solid(p, Union(Ellipse({0.5f, 0.32f}, {0.36f, 0.26f}), Box({0.5f, 0.16f}, {0.36f, 0.1f})), Color::Hex(0xe2b84a), 0.018f, ground);
        break;
    case 2: case 3: // forest pines, two heights
        Solid(p, Trunk(), Color::Hex(0x6a3f22), 0.018f, ground);
        Solid(p, Pine(which ? 0.8f : 0.94f), Color::Hex(0x2f7a3c));
        break;
    case 4: // snowy pine
        Solid(p, Trunk(), Color::Hex(0x6a3f22), 0.018f, ground);
        Solid(p, Pine(0.92f), Color::Hex(0x3a7a5a));
        // Two bands of snow clipped to the tree. The clip must use the same height as the body
        // above, or the snow would no longer follow its edges.
        p.Fill(Intersect(Pine(0.92f), Union(Box({0.5f, 0.86f}, {0.3f, 0.08f}), Box({0.5f, 0.56f}, {0.3f, 0.05f}))),
               Paint::Solid(Color::Hex(0xf6fbff)));
        break;
    case 5: // snow rock
        Solid(p, Offset(Polygon({{0.15f, 0.08f}, {0.85f, 0.08f}, {0.72f, 0.42f}, {0.4f, 0.5f}, {0.22f, 0.3f}}), 0.02f), Color::Hex(0x8a96a6), 0.018f, ground);
        p.Fill(Ellipse({0.5f, 0.46f}, {0.2f, 0.06f}), Paint::Solid(Color::Hex(0xf6fbff)));
        break;
    case 6: // broken wall
        Solid(p, Polygon({{0.12f, 0.08f}, {0.88f, 0.08f}, {0.88f, 0.5f}, {0.7f, 0.62f}, {0.55f, 0.48f}, {0.36f, 0.8f}, {0.12f, 0.7f}}), Color::Hex(0xb0a698), 0.018f, ground);
        for (int r = 0; r < 4; ++r) p.Fill(Box({0.5f, 0.16f + 0.16f * r}, {0.38f, 0.006f}), Paint::Solid(Color::Hex(0x7d7468)));
        break;
    case 7: // column
        // Shaft, foot and capital are one union, so a single outline runs round them with no lines
        // where they overlap.
        Solid(p, Union({Box({0.5f, 0.42f}, {0.12f, 0.34f}), Box({0.5f, 0.1f}, {0.2f, 0.04f}), Box({0.5f, 0.78f}, {0.18f, 0.04f})}), Color::Hex(0xc9bfae), 0.018f, ground);
        break;
    case 8: // canyon rock
        Solid(p, Offset(Polygon({{0.1f, 0.08f}, {0.9f, 0.08f}, {0.78f, 0.7f}, {0.58f, 0.86f}, {0.3f, 0.74f}}), 0.02f), Color::Hex(0xb85c34), 0.018f, ground);
        p.Fill(Box({0.5f, 0.5f}, {0.32f, 0.012f}), Paint::Solid(Color::Hex(0x8c3f22)));
        break;
    case 9: // cactus
        // The two short flat boxes link the side arms to the stem; without them the arms would
        // float beside it.
        Solid(p, Union({Box({0.5f, 0.44f}, {0.08f, 0.38f}, 0.07f), Box({0.32f, 0.5f}, {0.05f, 0.14f}, 0.05f),
                        Box({0.68f, 0.58f}, {0.05f, 0.14f}, 0.05f), Box({0.4f, 0.38f}, {0.1f, 0.04f}, 0.04f),
                        Box({0.6f, 0.46f}, {0.1f, 0.04f}, 0.04f)}),
              Color::Hex(0x4f9a4a), 0.018f, ground);
        break;
    case 10: // crate stack
        Solid(p, Union(Box({0.36f, 0.26f}, {0.2f, 0.18f}, 0.01f), Box({0.66f, 0.26f}, {0.14f, 0.18f}, 0.01f)), Color::Hex(0xb57a3e), 0.018f, ground);
        // Its underside, 0.6 - 0.16 = 0.44, rests on the tops of the lower crates, 0.26 + 0.18. A
        // separate Solid call gives it its own outline.
        Solid(p, Box({0.48f, 0.6f}, {0.18f, 0.16f}, 0.01f), Color::Hex(0xc48a48));
        break;
    default: // bollard with rope
        Solid(p, Union(Box({0.5f, 0.3f}, {0.12f, 0.22f}, 0.04f), Box({0.5f, 0.54f}, {0.18f, 0.05f}, 0.03f)), Color::Hex(0x3a4656), 0.018f, ground);
        p.Fill(Ring({0.5f, 0.42f}, 0.16f, 0.02f), Paint::Solid(Color::Hex(0xd8b878)));
        break;
    }
}

} // namespace

// Only appends to `v`. The draw functions run later, after these loops have ended, so they capture
// theme and index by value. None of these sprites sets tightColumn, so it stays 0.
void AddBattleStageArt(std::vector<ArtSprite>& v) {
    for (const Theme& t : kThemes) {
        const std::string n = t.name;
        v.push_back({"battle_sky_" + n, 32, 256, {}, [t](Painter& p) {
                         // The picture is 1 wide and 8 high in drawing units; the box overshoots
                         // every side so that its edges never show.
                         p.Fill(Box({0.5f, 4.0f}, {1.0f, 4.1f}), Paint::Gradient(t.skyTop, t.skyBottom, 0.0f, 1.0f));
                     }});
        // A repeating band of two hill rows; 512 x 128 px is 2.56 x 0.64 units.
        v.push_back({"battle_hills_" + n, 512, 128, {}, [t](Painter& p) {
                         // In drawing units the picture is 4 x 1, so the last hill, centred at
                         // 4.2, is cut by the right edge.
                         Sdf back = Union({Ellipse({0.4f, 0.2f}, {1.0f, 0.62f}), Ellipse({2.6f, 0.2f}, {1.2f, 0.72f}),
                                           Ellipse({4.2f, 0.1f}, {0.9f, 0.5f})});
                         // The low box fills the foot of the front row where no ellipse reaches,
                         // such as x from 0 to 0.4.
                         Sdf front = Union({Ellipse({1.5f, 0.0f}, {1.1f, 0.45f}), Ellipse({3.6f, 0.0f}, {0.9f, 0.38f}),
                                            Box({2.0f, 0.05f}, {2.1f, 0.08f})});
                         // The back row is hazed most and has no outline, which sets it behind the
                         // front row painted next.
                         p.Fill(back, Paint::Solid(Far(t.hill, 0.55f)));
                         p.Fill(Offset(front, 0.012f), Paint::Solid(Far(Ink(t.hill), 0.4f)));
                         p.Fill(front, Paint::Gradient(Far(Lighter(t.hill, 0.15f), 0.25f), Far(t.hill, 0.3f), 0.0f, 0.6f));
                     }});
        // Ground tile: a grass edge over soil with stones; tiles side by side.
        v.push_back({"battle_ground_" + n, 256, 128, {}, [t](Painter& p) {
                         // Wider than the 2-unit tile, so the box's side edges fall outside and
                         // leave no line between neighbouring tiles.
                         p.Fill(Box({1.0f, 0.4f}, {1.1f, 0.42f}), Paint::Gradient(t.soil, Darker(t.soil, 0.3f), 0.0f, 0.8f));
                         for (int i = 0; i < 6; ++i) {
                             // The remainder cycles 0, 1, 2, giving heights 0.2, 0.38 and 0.56:
                             // scattered to the eye, yet the same on every draw. The last stone
                             // ends at x 1.87, inside the tile.
                             const float x = 0.15f + 0.33f * float(i), y = 0.2f + 0.18f * float((i * 7) % 3);
                             p.Fill(Ellipse({x, y}, {0.07f, 0.035f}), Paint::Solid(Darker(t.soil, 0.35f)));
                             p.Fill(Ellipse({x, y + 0.01f}, {0.05f, 0.022f}), Paint::Solid(Lighter(t.soil, 0.12f)));
                         }
                         p.Fill(Box({1.0f, 0.9f}, {1.1f, 0.1f}), Paint::Solid(Ink(t.grass)));
                         // Starts at 0.84 while the dark band below it starts at 0.8, leaving a
                         // 0.04 outline under the grass.
                         p.Fill(Box({1.0f, 0.92f}, {1.1f, 0.08f}), Paint::Gradient(Lighter(t.grass, 0.2f), t.grass, 0.85f, 1.0f));
                         for (int i = 0; i < 12; ++i) {
                             // The last tuft ends at 1.96 + 0.03 = 1.99, so none is cut at the
                             // tile's edge.
                             const float x = 0.09f + 0.17f * float(i);
                             p.Fill(Polygon({{x - 0.03f, 0.84f}, {x + 0.03f, 0.84f}, {x + 0.01f, 0.8f}}), Paint::Solid(t.grass));
                         }
                     }});
        // Names count from 1 but Scenery counts from 0: "battle_scenery_ruins_2" draws with which
        // 1.
        for (int which = 0; which < 2; ++which)
            v.push_back({"battle_scenery_" + n + "_" + std::to_string(which + 1), 192, 192, {},
                         [t, which](Painter& p) { Scenery(p, t.scenery, which); }});
    }

    // Sandbag trench: a dug pit behind a wall of sandbags (the front part).
    v.push_back({"battle_trench_pit", 256, 96, {}, [](Painter& p) {
                     // The ellipse would reach y 1.72, but the picture ends at 1, so the pit gets
                     // a flat top and a rounded bottom.
                     p.Fill(Ellipse({1.33f, 0.9f}, {1.2f, 0.82f}), Paint::Gradient(Color::Hex(0x3a2a1e), Color::Hex(0x5a3f2a), 0.0f, 1.0f));
                 }});
    v.push_back({"battle_sandbags", 256, 96, {}, [](Painter& p) {
                     const Color bag = Color::Hex(0xc9b07a);
                     for (int row = 0; row < 2; ++row)
                         for (int i = 0; i < 5 - row; ++i) {
                             // Bags stand 0.5 apart and the upper row shifts by half of that, so
                             // its four bags sit over the joints of the five below.
                             const glm::vec2 c{0.32f + 0.5f * float(i) + 0.25f * float(row), 0.2f + 0.34f * float(row)};
                             Solid(p, Ellipse(c, {0.26f, 0.17f}), row ? Lighter(bag, 0.08f) : bag, 0.02f);
                             p.Fill(Segment({c.x - 0.12f, c.y + 0.02f}, {c.x + 0.12f, c.y + 0.02f}, 0.006f), Paint::Solid(Darker(bag, 0.3f)));
                         }
                 }});
    v.push_back({"battle_roadblock", 256, 128, {}, [](Painter& p) {
                     for (int i = 0; i < 3; ++i) {
                         const float x = 0.3f + 0.7f * float(i);
                         Solid(p, Union(Segment({x - 0.22f, 0.1f}, {x + 0.22f, 0.8f}, 0.035f), Segment({x + 0.22f, 0.1f}, {x - 0.22f, 0.8f}, 0.035f)),
                               Color::Hex(0x5d6670), 0.02f);
                     }
                     // Painted last to pass in front of the crosses, at 0.45, the height where
                     // their beams meet.
                     Solid(p, Box({1.0f, 0.45f}, {0.9f, 0.05f}, 0.02f), Color::Hex(0xd8453a), 0.02f);
                 }});
    v.push_back({"barrel", 96, 128, {}, [](Painter& p) {
                     Solid(p, Box({0.375f, 0.52f}, {0.27f, 0.42f}, 0.08f), Color::Hex(0x3f7a4a), 0.025f);
                     // The hoops are 0.02 wider than the barrel on each side, so they run over its
                     // outline.
                     for (float y : {0.28f, 0.76f}) p.Fill(Box({0.375f, y}, {0.29f, 0.025f}), Paint::Solid(Color::Hex(0x2a3a30)));
                 }});
    for (int i = 1; i <= 3; ++i)
        v.push_back({"pit_" + std::to_string(i), 160, 64, {}, [i](Painter& p) {
                         const float w = 0.7f + 0.25f * float(i);
                         p.Fill(Ellipse({1.25f, 0.5f}, {w + 0.06f, 0.3f}), Paint::Solid(Color::Hex(0x6a4a30)));
                         // The hole sits 0.04 lower than its rim and is flatter, so more rim shows
                         // behind (0.12) than in front (0.04).
                         p.Fill(Ellipse({1.25f, 0.46f}, {w, 0.22f}), Paint::Gradient(Color::Hex(0x2a1e16), Color::Hex(0x4a3424), 0.2f, 0.7f));
                     }});
    for (int side = 0; side < 2; ++side)
        v.push_back({side ? "battle_flag_enemy" : "battle_flag_user", 128, 192, {}, [side](Painter& p) {
                         const Color cloth = side ? Color::Hex(0xd8453a) : Color::Hex(0x2f7fe0);
                         // Painted by hand because Solid would centre the shadow in the picture,
                         // while the pole stands at x 0.22.
                         p.Fill(Ellipse({0.3f, 0.04f}, {0.2f, 0.03f}), Paint::Solid(Shadow()), 0.03f);
                         Solid(p, Box({0.22f, 0.76f}, {0.025f, 0.72f}), Color::Hex(0x6b5a48), 0.015f);
                         Solid(p, Polygon({{0.25f, 1.42f}, {0.62f, 1.32f}, {0.25f, 1.12f}}), cloth, 0.018f);
                         p.Fill(Circle({0.37f, 1.29f}, 0.05f), Paint::Solid(Color::Hex(0xffffff)));
                     }});
}

} // namespace eng::art
