/*
 * Describes built-in sprites as data: an entry has a name, a pixel size, a 9-slice border and a
 * function that paints the picture on a Painter. Shapes are Sdf values, joined, cut, moved and
 * rotated, then filled in layers from back to front. Coordinates count in units of the image's
 * short side with y up, so a 128 x 128 icon spans 1 by 1 and a 256 x 128 one spans 2 by 1.
 * Building the list paints nothing; that waits until a stored function is called. The list is
 * built once, on first request, and the name list is copied from it in the same order.
 */
#include "engine/render/sprite_art.h"

#include <cmath>

#include "engine/render/sprite_names.h"

namespace eng::art {

namespace {

const Color kGreen = Color::Hex(0x5cc93b), kBlue = Color::Hex(0x2f8fe8), kOrange = Color::Hex(0xff9a1f),
            kRed = Color::Hex(0xef4a3c), kYellow = Color::Hex(0xffcf2e), kPurple = Color::Hex(0x9c5bd8),
            kGrey = Color::Hex(0x9aa6b4), kWhite = Color::Hex(0xffffff), kDark = Color::Hex(0x2a3954),
            kGold = Color::Hex(0xffc11c), kInk = Color::Hex(0x1c2638);

// The name becomes the tail of a sprite name, so renaming an entry of the table below renames the
// sprites made from it.
struct Named {
    const char* name;
    Color c;
};
// One entry here yields three sprites: "green" gives button_green, button_square_green and
// circle_green.
const Named kButtonColours[] = {{"green", kGreen}, {"blue", kBlue},     {"orange", kOrange}, {"red", kRed},
                                {"yellow", kYellow}, {"purple", kPurple}, {"grey", kGrey},     {"white", kWhite}};

Color Shade() { return Color(0.05f, 0.08f, 0.15f, 0.38f); }

// A white glyph with a soft shadow, to sit on coloured buttons.
void Glyph(Painter& p, const Sdf& s) {
    // The shadow goes first so that the white shape covers it; only the part that sticks out 0.03
    // below (about 4 pixels of 128) and the soft edge stay visible.
    p.Fill(Move(s, {0.0f, -0.03f}), Paint::Solid(Color(0.0f, 0.05f, 0.15f, 0.35f)), 0.05f);
    p.Fill(s, Paint::Gradient(Color::Hex(0xffffff), Color::Hex(0xe4ebf5), 0.1f, 0.9f));
}

Sdf ArrowRight() {
    // The shaft ends at x 0.62, inside the head that starts at 0.52, so no seam shows. The arrow
    // is symmetric about y 0.5, which lets callers turn it about (0.5, 0.5) for the other
    // directions.
    return Union(Segment({0.2f, 0.5f}, {0.62f, 0.5f}, 0.075f),
                 Offset(Polygon({{0.52f, 0.24f}, {0.84f, 0.5f}, {0.52f, 0.76f}}), 0.035f));
}

Sdf Speaker() {
    return Offset(Polygon({{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}}), 0.03f);
}

Sdf Gear() {
    std::vector<Sdf> teeth;
    // Eight teeth at 45 degree steps close the full circle. A tooth reaches inwards to 0.83 - 0.5
    // - 0.1 = 0.23 from the centre, less than the disc's radius of 0.27, so it is rooted in the
    // disc.
    for (int i = 0; i < 8; ++i) teeth.push_back(Rotate(Box({0.5f, 0.83f}, {0.075f, 0.1f}, 0.03f), {0.5f, 0.5f}, 45.0f * i));
    teeth.push_back(Circle({0.5f, 0.5f}, 0.27f));
    // The hole is cut after the union; cutting it from one part alone would let another part fill
    // it again.
    return Subtract(Union(teeth), Circle({0.5f, 0.5f}, 0.11f));
}

Sdf Car() {
    Sdf body = Box({0.5f, 0.42f}, {0.42f, 0.13f}, 0.08f);
    // The roof's base at y 0.52 lies below the body's top edge at 0.42 + 0.13 = 0.55, so the two
    // merge without a gap.
    Sdf roof = Offset(Polygon({{0.27f, 0.52f}, {0.36f, 0.72f}, {0.66f, 0.72f}, {0.78f, 0.52f}}), 0.03f);
    return Union(body, roof);
}

Sdf Trophy() {
    Sdf cup = Union(Intersect(Circle({0.5f, 0.62f}, 0.26f), Box({0.5f, 0.55f}, {0.3f, 0.19f})),
                    Box({0.5f, 0.8f}, {0.26f, 0.04f}, 0.02f));
    // The boxes end at x 0.3 and start at x 0.7, so just the outer loop of a ring is kept. Left
    // and right mirror each other about x 0.5: 0.26 pairs with 0.74.
    Sdf handles = Union(Intersect(Ring({0.26f, 0.66f}, 0.1f, 0.035f), Box({0.2f, 0.66f}, {0.1f, 0.2f})),
                        Intersect(Ring({0.74f, 0.66f}, 0.1f, 0.035f), Box({0.8f, 0.66f}, {0.1f, 0.2f})));
    // The stem spans y 0.22 to 0.38, which overlaps the bowl's lowest point at 0.36 and the base's
    // top at 0.23. Moving one of them means checking both joints.
    Sdf stem = Box({0.5f, 0.3f}, {0.06f, 0.08f});
    Sdf base = Box({0.5f, 0.17f}, {0.2f, 0.06f}, 0.03f);
    return Union({cup, handles, stem, base});
}

Sdf Paw() {
    Sdf pad = Ellipse({0.5f, 0.33f}, {0.2f, 0.16f});
    return Union({pad, Ellipse({0.25f, 0.56f}, {0.08f, 0.1f}), Ellipse({0.4f, 0.72f}, {0.08f, 0.11f}),
                  Ellipse({0.6f, 0.72f}, {0.08f, 0.11f}), Ellipse({0.75f, 0.56f}, {0.08f, 0.1f})});
}

Sdf Key() {
    Sdf head = Ring({0.3f, 0.62f}, 0.15f, 0.06f);
    Sdf shaft = Segment({0.42f, 0.52f}, {0.82f, 0.22f}, 0.055f);
    // The teeth are turned to sit square on the shaft: it falls 0.3 over a run of 0.4, an angle of
    // about -37 degrees. If the shaft's end points change, this angle and both pivots, which lie
    // close to the shaft's line, must change too.
    Sdf tooth1 = Rotate(Box({0.7f, 0.22f}, {0.035f, 0.07f}), {0.7f, 0.3f}, -37.0f);
    Sdf tooth2 = Rotate(Box({0.6f, 0.3f}, {0.035f, 0.06f}), {0.6f, 0.37f}, -37.0f);
    return Union({head, shaft, tooth1, tooth2});
}

std::vector<ArtSprite> Build() {
    std::vector<ArtSprite> v;
    // Stores an entry without painting it. The painting functions outlive Build, so they must hold
    // copies of the locals they use, as [base], [on] and [=] do; a captured reference would dangle
    // once Build returns. A repeated name is not detected here.
    auto add = [&](std::string name, int w, int h, glm::vec4 border, std::function<void(Painter&)> f) {
        v.push_back({std::move(name), w, h, border, std::move(f)});
    };

    // ---- plain shapes ----
    add("white", 4, 4, {}, [](Painter& p) { p.Fill(Box({0.5f, 0.5f}, {1, 1}), Paint::Solid(kWhite)); });
    add("circle", 128, 128, {}, [](Painter& p) { p.Fill(Circle({0.5f, 0.5f}, 0.48f), Paint::Solid(kWhite)); });
    // The border must contain the whole rounded corner, or stretching would distort it. Here the
    // corner ends at (0.01 + 0.3) * 96 = 29.8 pixels, inside 32.
    add("rounded_rect", 96, 96, {32, 32, 32, 32},
        [](Painter& p) { p.Fill(Box({0.5f, 0.5f}, {0.49f, 0.49f}, 0.3f), Paint::Solid(kWhite)); });
    add("glow", 128, 128, {}, [](Painter& p) { p.Fill(Circle({0.5f, 0.5f}, 0.2f), Paint::Solid(Color(1, 1, 1, 0.9f)), 0.55f); });
    add("shadow_soft", 128, 128, {}, [](Painter& p) {
        p.Fill(Ellipse({0.5f, 0.5f}, {0.3f, 0.22f}), Paint::Solid(Color(0, 0, 0, 0.6f)), 0.3f);
    });
    add("bg_sky", 64, 256, {}, [](Painter& p) {
        // A 64 x 256 image is 1 unit wide and 4 high. The box spans y -1 to 5 and x -0.5 to 1.5,
        // well past the image, so none of its edges shows in the picture.
        p.Fill(Box({0.5f, 2.0f}, {1.0f, 3.0f}), Paint::Gradient(Color::Hex(0x5fb8ff), Color::Hex(0xbfe6ff), 0.0f, 1.0f));
    });

    // ---- panels ----
    auto panel = [](Color top, Color bottom, Color edge, bool shadow) {
        // Returns the painting function with the colours copied into it, so several panels share
        // one shape and differ in colour and shadow.
        return [=](Painter& p) {
            // The shape sits slightly above the middle (0.53) to leave room for the shadow, which
            // is shifted down by 0.035.
            Sdf body = Box({0.5f, 0.53f}, {0.375f, 0.385f}, 0.22f);
            if (shadow) p.Fill(Move(body, {0.0f, -0.035f}), Paint::Solid(Color(0.05f, 0.08f, 0.18f, 0.35f)), 0.08f);
            // The outline is a slightly larger copy painted underneath: the next fill covers its
            // inside and leaves a rim of 0.012 * 160, about 2 pixels.
            p.Fill(Offset(body, 0.012f), Paint::Solid(edge));
            p.Fill(body, Paint::Gradient(top, bottom, 0.15f, 0.9f));
            p.Fill(Intersect(body, Box({0.5f, 0.905f}, {0.4f, 0.01f})), Paint::Solid(Color(1, 1, 1, 0.55f)));
        };
    };
    // Order is left, bottom, right, top. The left corner ends at (0.125 + 0.22) * 160 = 55.2
    // pixels, inside 60; the bottom one at (0.145 + 0.22) * 160 = 58.4, inside 64; the top one at
    // 48.8, inside 56. Recheck these if the body or its radius changes.
    glm::vec4 pb{60, 64, 60, 56};
    add("panel", 160, 160, pb, panel(kWhite, Color::Hex(0xeef1f6), Color::Hex(0xc8d1de), true));
    add("panel_white", 160, 160, pb, panel(kWhite, Color::Hex(0xe7edf5), Color::Hex(0xbac6d6), true));
    add("panel_dark", 160, 160, pb,
        panel(Color::Hex(0x33466a, 0.95f), Color::Hex(0x1f2b44, 0.95f), Color::Hex(0x56709c), true));
    add("panel_inner", 160, 160, pb, panel(Color::Hex(0xe9eef5), Color::Hex(0xf5f8fc), Color::Hex(0xcdd6e3), false));
    add("panel_outline", 160, 160, pb, [](Painter& p) {
        // Same box as the filled panels, so the outline lies on their edge when both are drawn at
        // one size. Keep the numbers in step.
        Sdf body = Box({0.5f, 0.53f}, {0.375f, 0.385f}, 0.22f);
        // Growing and shrinking by 0.015 leaves a band 0.03 wide, 4.8 pixels, centred on the
        // body's edge.
        p.Fill(Subtract(Offset(body, 0.015f), Offset(body, -0.015f)), Paint::Solid(kWhite));
    });
    add("ribbon", 256, 128, {76, 40, 76, 40}, [](Painter& p) {
        // Unit box is 2 x 1 here (short side = height).
        Sdf band = Box({1.0f, 0.55f}, {0.72f, 0.26f}, 0.05f);
        Sdf endL = Polygon({{0.06f, 0.3f}, {0.34f, 0.3f}, {0.34f, 0.72f}, {0.06f, 0.72f}, {0.16f, 0.51f}});
        // The left end mirrored across the 2-unit width, x to 2 - x: 0.06 becomes 1.94 and the
        // notch at 0.16 becomes 1.84. The ends stop at 0.34 * 128 = 43.5 pixels from the side,
        // inside the 76 pixel border, so the notches never stretch.
        Sdf endR = Polygon({{1.94f, 0.3f}, {1.66f, 0.3f}, {1.66f, 0.72f}, {1.94f, 0.72f}, {1.84f, 0.51f}});
        Color base = kRed;
        p.Fill(Move(Union({band, endL, endR}), {0, -0.04f}), Paint::Solid(Shade()), 0.06f);
        // The ends come before the band, which then covers their inner edges (0.28 to 0.34 on the
        // left) and makes them look folded behind it.
        p.Fill(Union(endL, endR), Paint::Solid(Darker(base, 0.3f)));
        p.Fill(Offset(band, 0.02f), Paint::Solid(Darker(base, 0.45f)));
        p.Fill(band, Paint::Gradient(Lighter(base, 0.25f), Darker(base, 0.05f), 0.3f, 0.8f));
        p.Fill(Intersect(band, Box({1.0f, 0.74f}, {0.7f, 0.05f})), Paint::Solid(Color(1, 1, 1, 0.25f)));
    });
    auto tab = [](Color top, Color bottom) {
        return [=](Painter& p) {
            // The lower box is square and covers the rounded bottom of the upper one, so just the
            // top corners stay round. It runs down to y 0, which pushes the outline below the
            // image: the tab has no line at its foot and can join what lies under it. That is also
            // why a bottom border of 20 is enough.
            Sdf body = Union(Box({0.5f, 0.6f}, {0.42f, 0.38f}, 0.2f), Box({0.5f, 0.2f}, {0.42f, 0.2f}));
            p.Fill(Offset(body, 0.015f), Paint::Solid(Darker(bottom, 0.3f)));
            p.Fill(body, Paint::Gradient(top, bottom, 0.0f, 1.0f));
        };
    };
    add("tab_on", 128, 128, {44, 20, 44, 44}, tab(kWhite, Color::Hex(0xeef2f7)));
    add("tab_off", 128, 128, {44, 20, 44, 44}, tab(Color::Hex(0x9fb3cf), Color::Hex(0x7f95b5)));
    add("input_field", 128, 128, {40, 40, 40, 40}, [](Painter& p) {
        Sdf body = Box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.2f);
        p.Fill(Offset(body, 0.02f), Paint::Solid(Color::Hex(0xb8c4d4)));
        p.Fill(body, Paint::Gradient(Color::Hex(0xf0f3f8), kWhite, 0.7f, 0.95f));
    });

    // ---- pill buttons, square buttons, round backgrounds ----
    for (const Named& n : kButtonColours) {
        // The colour is copied so that the painting functions keep it after the loop has ended.
        Color base = n.c;
        // The pill's round end finishes at (0.08 + 0.34) * 160 = 67.2 pixels, inside the side
        // borders of 90. That leaves 256 - 180 = 76 columns to stretch in width, but just 160 -
        // 150 = 10 rows in height.
        add(std::string("button_") + n.name, 256, 160, {90, 78, 90, 72}, [base](Painter& p) {
            // Unit box: 1.6 x 1 (height = 1).
            Sdf body = Box({0.8f, 0.56f}, {0.72f, 0.34f}, 0.34f);
            // A copy of the face moved down; the strip left uncovered below the face reads as the
            // button's thickness, 0.06 * 160 = 9.6 pixels.
            Sdf lip = Move(body, {0.0f, -0.06f});
            p.Fill(Move(body, {0.0f, -0.1f}), Paint::Solid(Shade()), 0.08f);
            // The outline is grown from face and lip together, so one rim runs round both. The lip
            // and then the face must follow it, or it would hide them.
            p.Fill(Offset(Union(body, lip), 0.02f), Paint::Solid(Darker(base, 0.5f)));
            p.Fill(lip, Paint::Solid(Darker(base, 0.3f)));
            p.Fill(body, Paint::Gradient(Lighter(base, 0.32f), base, 0.3f, 0.85f));
            Gloss(p, body, {0.8f, 0.86f}, {0.62f, 0.16f}, 0.35f);
        });
        add(std::string("button_square_") + n.name, 160, 160, {56, 64, 56, 56}, [base](Painter& p) {
            Sdf body = Box({0.5f, 0.55f}, {0.38f, 0.36f}, 0.16f);
            Sdf lip = Move(body, {0.0f, -0.04f});
            p.Fill(Move(body, {0.0f, -0.07f}), Paint::Solid(Shade()), 0.07f);
            p.Fill(Offset(Union(body, lip), 0.014f), Paint::Solid(Darker(base, 0.5f)));
            p.Fill(lip, Paint::Solid(Darker(base, 0.3f)));
            p.Fill(body, Paint::Gradient(Lighter(base, 0.3f), base, 0.3f, 0.85f));
            Gloss(p, body, {0.5f, 0.84f}, {0.36f, 0.1f}, 0.32f);
        });
    }
    // Works on a copy, so "dark" gets a round background but no buttons.
    std::vector<Named> circles(std::begin(kButtonColours), std::end(kButtonColours));
    circles.push_back({"dark", kDark});
    for (const Named& n : circles) {
        Color base = n.c;
        add(std::string("circle_") + n.name, 160, 160, {}, [base](Painter& p) {
            Sdf body = Circle({0.5f, 0.53f}, 0.4f);
            p.Fill(Move(body, {0.0f, -0.04f}), Paint::Solid(Shade()), 0.07f);
            p.Fill(Offset(body, 0.02f), Paint::Solid(Darker(base, 0.45f)));
            p.Fill(body, Paint::Gradient(Lighter(base, 0.3f), Darker(base, 0.05f), 0.2f, 0.9f));
            // The cut circle is smaller and 0.03 lower. Both circles touch at y 0.13, while their
            // tops are at 0.93 and 0.87, so the light rim is 0.06 thick at the top and fades to
            // nothing at the bottom.
            p.Fill(Subtract(body, Circle({0.5f, 0.5f}, 0.37f)), Paint::Solid(Color(1, 1, 1, 0.15f)));
            Gloss(p, body, {0.5f, 0.8f}, {0.3f, 0.14f}, 0.3f);
        });
    }

    // ---- bars and controls ----
    add("progress_bg", 128, 64, {30, 30, 30, 30}, [](Painter& p) {
        Sdf s = Box({1.0f, 0.5f}, {0.94f, 0.42f}, 0.42f);
        p.Fill(s, Paint::Solid(Color::Hex(0x16213a, 0.55f)));
        // Removing a copy moved down by 0.08 leaves a sliver along the top edge, about 5 pixels
        // thick, which makes the bar look hollow.
        p.Fill(Subtract(s, Move(s, {0.0f, -0.08f})), Paint::Solid(Color(0, 0, 0, 0.25f)));
    });
    add("progress_fill", 128, 64, {30, 30, 30, 30}, [](Painter& p) {
        // Smaller than the shape of progress_bg by 0.04 at the ends and 0.06 above and below, so a
        // dark margin stays visible when both are drawn at the same size.
        Sdf s = Box({1.0f, 0.5f}, {0.9f, 0.36f}, 0.36f);
        p.Fill(s, Paint::Gradient(kWhite, Color::Hex(0xcfd8e4), 0.2f, 0.8f));
        p.Fill(Intersect(s, Box({1.0f, 0.73f}, {0.8f, 0.08f}, 0.08f)), Paint::Solid(Color(1, 1, 1, 0.6f)));
    });
    add("slider_handle", 96, 96, {}, [](Painter& p) {
        Sdf s = Circle({0.5f, 0.54f}, 0.36f);
        p.Fill(Move(s, {0, -0.05f}), Paint::Solid(Shade()), 0.08f);
        p.Fill(Offset(s, 0.03f), Paint::Solid(Color::Hex(0x9aa8ba)));
        p.Fill(s, Paint::Gradient(kWhite, Color::Hex(0xdfe6ef)));
    });
    add("checkbox_bg", 96, 96, {}, [](Painter& p) {
        Sdf s = Box({0.5f, 0.52f}, {0.38f, 0.38f}, 0.14f);
        p.Fill(Move(s, {0, -0.04f}), Paint::Solid(Shade()), 0.06f);
        p.Fill(Offset(s, 0.035f), Paint::Solid(Color::Hex(0x9aa8ba)));
        p.Fill(s, Paint::Gradient(Color::Hex(0xf2f5f9), kWhite));
    });
    add("checkmark", 96, 96, {}, [](Painter& p) {
        Sdf s = Union(Segment({0.22f, 0.52f}, {0.42f, 0.3f}, 0.08f), Segment({0.42f, 0.3f}, {0.8f, 0.74f}, 0.08f));
        ObjectIcon(p, s, kGreen, 0.03f);
    });
    auto toggle = [](bool on) {
        return [on](Painter& p) {
            // Unit box 1.75 x 1.
            Sdf track = Box({0.875f, 0.52f}, {0.78f, 0.4f}, 0.4f);
            Color base = on ? kGreen : Color::Hex(0xb7c1cd);
            p.Fill(Offset(track, 0.025f), Paint::Solid(Darker(base, 0.35f)));
            p.Fill(track, Paint::Gradient(Darker(base, 0.12f), base, 0.2f, 0.9f));
            // The two knob positions mirror each other about the track's centre: 0.875 + 0.425 =
            // 1.3 and 0.875 - 0.425 = 0.45.
            Sdf knob = Circle({on ? 1.3f : 0.45f, 0.52f}, 0.33f);
            p.Fill(Move(knob, {0, -0.04f}), Paint::Solid(Shade()), 0.06f);
            p.Fill(knob, Paint::Gradient(kWhite, Color::Hex(0xe2e8f0)));
        };
    };
    add("toggle_on", 112, 64, {}, toggle(true));
    add("toggle_off", 112, 64, {}, toggle(false));
    add("badge", 64, 64, {}, [](Painter& p) {
        Sdf s = Circle({0.5f, 0.52f}, 0.36f);
        p.Fill(Move(s, {0, -0.04f}), Paint::Solid(Shade()), 0.06f);
        // The white rim brings the radius to 0.43, so the top reaches y 0.95 and still fits in the
        // image; a wider rim has just 0.05 left.
        p.Fill(Offset(s, 0.07f), Paint::Solid(kWhite));
        p.Fill(s, Paint::Gradient(Lighter(kRed, 0.2f), Darker(kRed, 0.1f)));
    });

    // ---- coloured icons ----
    add("icon_coin", 128, 128, {}, [](Painter& p) {
        Sdf c = Circle({0.5f, 0.52f}, 0.38f);
        ObjectIcon(p, c, kGold);
        p.Fill(Ring({0.5f, 0.52f}, 0.28f, 0.022f), Paint::Solid(Darker(kGold, 0.2f)));
        // A darker, slightly larger star 0.01 lower than the light one gives it an edge that is
        // thicker below.
        p.Fill(Offset(Star({0.5f, 0.52f}, 0.17f, 0.075f, 5), 0.015f), Paint::Solid(Darker(kGold, 0.25f)));
        p.Fill(Star({0.5f, 0.53f}, 0.16f, 0.07f, 5), Paint::Solid(Lighter(kGold, 0.55f)));
        Gloss(p, c, {0.42f, 0.78f}, {0.22f, 0.1f}, 0.45f);
    });
    add("icon_gem", 128, 128, {}, [](Painter& p) {
        Color base = Color::Hex(0x26c4ef);
        Sdf g = Polygon({{0.14f, 0.6f}, {0.3f, 0.8f}, {0.7f, 0.8f}, {0.86f, 0.6f}, {0.5f, 0.14f}});
        ObjectIcon(p, g, base);
        // The facets reuse corner points of the outline above, so they must move with it.
        p.Fill(Polygon({{0.14f, 0.6f}, {0.86f, 0.6f}, {0.7f, 0.8f}, {0.3f, 0.8f}}), Paint::Solid(Lighter(base, 0.45f)));
        p.Fill(Polygon({{0.36f, 0.6f}, {0.64f, 0.6f}, {0.5f, 0.16f}}), Paint::Solid(Color(1, 1, 1, 0.28f)));
        p.Fill(Polygon({{0.3f, 0.8f}, {0.42f, 0.8f}, {0.36f, 0.6f}, {0.2f, 0.6f}}), Paint::Solid(Color(1, 1, 1, 0.5f)));
    });
    add("icon_cash", 128, 128, {}, [](Painter& p) {
        Color base = Color::Hex(0x49b04c);
        Sdf back = Rotate(Box({0.52f, 0.56f}, {0.36f, 0.2f}, 0.04f), {0.5f, 0.5f}, 12.0f);
        Sdf front = Rotate(Box({0.48f, 0.44f}, {0.36f, 0.2f}, 0.04f), {0.5f, 0.5f}, -6.0f);
        ObjectIcon(p, back, Darker(base, 0.15f));
        ObjectIcon(p, front, base);
        p.Fill(Rotate(Box({0.48f, 0.44f}, {0.29f, 0.14f}, 0.03f), {0.5f, 0.5f}, -6.0f), Paint::Solid(Lighter(base, 0.2f)));
        // The circles skip the note's -6 degree turn: it would move their centre by less than
        // 0.007, under one pixel of 128.
        p.Fill(Circle({0.48f, 0.44f}, 0.09f), Paint::Solid(Darker(base, 0.25f)));
        p.Fill(Circle({0.48f, 0.44f}, 0.06f), Paint::Solid(Lighter(base, 0.5f)));
    });
    add("icon_energy", 128, 128, {}, [](Painter& p) {
        Sdf b = Offset(Polygon({{0.6f, 0.92f}, {0.24f, 0.46f}, {0.47f, 0.46f}, {0.38f, 0.08f}, {0.78f, 0.56f}, {0.54f, 0.56f}}), 0.01f);
        ObjectIcon(p, b, Color::Hex(0xffd21a));
        Gloss(p, b, {0.5f, 0.75f}, {0.2f, 0.18f}, 0.4f);
    });
    add("icon_key", 128, 128, {}, [](Painter& p) { ObjectIcon(p, Key(), kGold); });
    add("icon_star", 128, 128, {}, [](Painter& p) {
        Sdf s = Offset(Star({0.5f, 0.47f}, 0.4f, 0.18f, 5), 0.03f);
        ObjectIcon(p, s, Color::Hex(0xffcc18));
        Gloss(p, s, {0.5f, 0.7f}, {0.3f, 0.14f}, 0.4f);
    });
    add("icon_star_empty", 128, 128, {}, [](Painter& p) {
        // Same shape as icon_star, so swapping a full star for an empty one does not shift the
        // picture.
        Sdf s = Offset(Star({0.5f, 0.47f}, 0.4f, 0.18f, 5), 0.03f);
        ObjectIcon(p, s, Color::Hex(0xb8c2ce));
    });
    add("icon_lock", 128, 128, {}, [](Painter& p) {
        // The box starts at y 0.57 and drops the lower part of the ring. The legs continue it at x
        // 0.5 - 0.19 = 0.31 and 0.69, down to y 0.5, below the body's top at 0.55, so the body
        // painted later hides their ends.
        Sdf shackle = Intersect(Ring({0.5f, 0.6f}, 0.19f, 0.055f), Box({0.5f, 0.75f}, {0.3f, 0.18f}));
        Sdf legs = Union(Box({0.31f, 0.56f}, {0.055f, 0.06f}), Box({0.69f, 0.56f}, {0.055f, 0.06f}));
        ObjectIcon(p, Union(shackle, legs), Color::Hex(0xaeb8c6));
        Sdf body = Box({0.5f, 0.33f}, {0.3f, 0.22f}, 0.07f);
        ObjectIcon(p, body, Color::Hex(0xf6b629));
        p.Fill(Union(Circle({0.5f, 0.37f}, 0.06f), Box({0.5f, 0.27f}, {0.025f, 0.07f})), Paint::Solid(Darker(kGold, 0.55f)));
    });
    add("icon_trophy", 128, 128, {}, [](Painter& p) {
        Sdf t = Trophy();
        ObjectIcon(p, t, kGold);
        Gloss(p, t, {0.42f, 0.7f}, {0.12f, 0.1f}, 0.45f);
        p.Fill(Offset(Star({0.5f, 0.6f}, 0.1f, 0.045f, 5), 0.01f), Paint::Solid(Lighter(kGold, 0.5f)));
    });
    add("icon_gift", 128, 128, {}, [](Painter& p) {
        Sdf box = Box({0.5f, 0.33f}, {0.32f, 0.22f}, 0.03f);
        Sdf lid = Box({0.5f, 0.6f}, {0.37f, 0.08f}, 0.03f);
        ObjectIcon(p, Union(box, lid), kRed);
        p.Fill(Union(Box({0.5f, 0.36f}, {0.06f, 0.26f}), Box({0.5f, 0.6f}, {0.37f, 0.025f})), Paint::Solid(kYellow));
        Sdf bow = Union(Rotate(Ellipse({0.38f, 0.76f}, {0.12f, 0.07f}), {0.38f, 0.76f}, 25.0f),
                        Rotate(Ellipse({0.62f, 0.76f}, {0.12f, 0.07f}), {0.62f, 0.76f}, -25.0f));
        ObjectIcon(p, bow, kYellow, 0.025f);
        p.Fill(Circle({0.5f, 0.72f}, 0.05f), Paint::Solid(Darker(kYellow, 0.2f)));
    });
    add("icon_car", 128, 128, {}, [](Painter& p) {
        Sdf c = Car();
        ObjectIcon(p, c, kRed);
        // Two panes with a gap between x 0.5 and 0.55, through which the red body shows as a door
        // pillar.
        p.Fill(Offset(Polygon({{0.33f, 0.55f}, {0.39f, 0.67f}, {0.5f, 0.67f}, {0.5f, 0.55f}}), 0.012f), Paint::Solid(Color::Hex(0xbfe8ff)));
        p.Fill(Offset(Polygon({{0.55f, 0.55f}, {0.55f, 0.67f}, {0.63f, 0.67f}, {0.71f, 0.55f}}), 0.012f), Paint::Solid(Color::Hex(0xbfe8ff)));
        for (float x : {0.28f, 0.72f}) {
            p.Fill(Circle({x, 0.3f}, 0.12f), Paint::Solid(kInk));
            p.Fill(Circle({x, 0.3f}, 0.055f), Paint::Solid(Color::Hex(0xc7d0dc)));
        }
        p.Fill(Box({0.88f, 0.44f}, {0.03f, 0.025f}, 0.01f), Paint::Solid(Color::Hex(0xfff3a0)));
    });
    add("icon_wrench", 128, 128, {}, [](Painter& p) {
        // Drawn upright and then turned as a whole, so the slot stays in line with the handle. The
        // slot reaches y 0.98, past the circle's top at 0.89, which leaves the jaw open.
        Sdf w = Rotate(Union(Segment({0.5f, 0.2f}, {0.5f, 0.62f}, 0.07f),
                             Subtract(Circle({0.5f, 0.72f}, 0.17f), Box({0.5f, 0.86f}, {0.06f, 0.12f}))),
                       {0.5f, 0.5f}, -40.0f);
        ObjectIcon(p, w, Color::Hex(0xa9b6c6));
    });
    add("icon_cap", 128, 128, {}, [](Painter& p) {
        Sdf crown = Box({0.5f, 0.44f}, {0.22f, 0.12f}, 0.05f);
        ObjectIcon(p, crown, kDark);
        Sdf board = Polygon({{0.06f, 0.62f}, {0.5f, 0.82f}, {0.94f, 0.62f}, {0.5f, 0.44f}});
        ObjectIcon(p, board, Color::Hex(0x35486e));
        // The cord runs from the button past the board's edge, which is near y 0.56 at x 0.8, and
        // then hangs down, so it must be painted after the board.
        p.Fill(Segment({0.5f, 0.63f}, {0.8f, 0.52f}, 0.016f), Paint::Solid(kYellow));
        p.Fill(Segment({0.8f, 0.52f}, {0.8f, 0.3f}, 0.018f), Paint::Solid(kYellow));
        p.Fill(Box({0.8f, 0.27f}, {0.04f, 0.05f}, 0.02f), Paint::Solid(Darker(kYellow, 0.1f)));
        p.Fill(Circle({0.5f, 0.63f}, 0.03f), Paint::Solid(kYellow));
    });
    add("icon_paw", 128, 128, {}, [](Painter& p) { ObjectIcon(p, Paw(), Color::Hex(0xc9834e)); });
    add("icon_wheel", 128, 128, {}, [](Painter& p) {
        Sdf tyre = Circle({0.5f, 0.52f}, 0.4f);
        ObjectIcon(p, tyre, Color::Hex(0x39404c));
        p.Fill(Circle({0.5f, 0.52f}, 0.26f), Paint::Gradient(Color::Hex(0xe9eef4), Color::Hex(0xa8b4c3)));
        std::vector<Sdf> holes;
        // Five holes at 72 degree steps about the wheel's centre, not the image's. They span 0.07
        // to 0.21 from it, clear of the hub (0.06) and inside the rim plate (0.26).
        for (int i = 0; i < 5; ++i) holes.push_back(Rotate(Ellipse({0.5f, 0.66f}, {0.05f, 0.07f}), {0.5f, 0.52f}, 72.0f * i));
        p.Fill(Union(holes), Paint::Solid(Color::Hex(0x4a5260)));
        p.Fill(Circle({0.5f, 0.52f}, 0.06f), Paint::Solid(Color::Hex(0x6f7a8a)));
    });
    add("icon_heart", 128, 128, {}, [](Painter& p) {
        // The circles overlap by 0.06 in the middle, and the triangle's upper corners lie just
        // inside them, so the union has no gaps.
        Sdf h = Union({Circle({0.35f, 0.6f}, 0.18f), Circle({0.65f, 0.6f}, 0.18f),
                       Polygon({{0.19f, 0.54f}, {0.81f, 0.54f}, {0.5f, 0.16f}})});
        ObjectIcon(p, h, Color::Hex(0xff4f6d));
        Gloss(p, h, {0.34f, 0.7f}, {0.1f, 0.07f}, 0.5f);
    });

    // ---- white glyphs ----
    add("icon_settings", 128, 128, {}, [](Painter& p) { Glyph(p, Gear()); });
    add("icon_home", 128, 128, {}, [](Painter& p) {
        Sdf roof = Offset(Polygon({{0.12f, 0.52f}, {0.5f, 0.86f}, {0.88f, 0.52f}}), 0.03f);
        Sdf body = Box({0.5f, 0.34f}, {0.26f, 0.2f}, 0.03f);
        // The door is cut down to y 0.13, just below the wall's foot at 0.14, so it opens at the
        // bottom instead of leaving a sill.
        Glyph(p, Subtract(Union(roof, body), Box({0.5f, 0.24f}, {0.07f, 0.11f}, 0.03f)));
    });
    // Paints the same picture as icon_arrow_left under a second name.
    add("icon_back", 128, 128, {}, [](Painter& p) { Glyph(p, Rotate(ArrowRight(), {0.5f, 0.5f}, 180.0f)); });
    add("icon_close", 128, 128, {}, [](Painter& p) {
        Glyph(p, Union(Segment({0.26f, 0.26f}, {0.74f, 0.74f}, 0.085f), Segment({0.26f, 0.74f}, {0.74f, 0.26f}, 0.085f)));
    });
    add("icon_play", 128, 128, {}, [](Painter& p) {
        Glyph(p, Offset(Polygon({{0.34f, 0.24f}, {0.34f, 0.76f}, {0.78f, 0.5f}}), 0.05f));
    });
    add("icon_pause", 128, 128, {}, [](Painter& p) {
        Glyph(p, Union(Box({0.36f, 0.5f}, {0.08f, 0.26f}, 0.04f), Box({0.64f, 0.5f}, {0.08f, 0.26f}, 0.04f)));
    });
    add("icon_sound_on", 128, 128, {}, [](Painter& p) {
        // The box keeps what lies right of x 0.56, turning the rings into arcs. The later move by
        // 0.06 starts them at 0.62, clear of the speaker, whose edge is near 0.53.
        Sdf waves = Intersect(Union(Ring({0.5f, 0.5f}, 0.16f, 0.035f), Ring({0.5f, 0.5f}, 0.3f, 0.035f)),
                              Box({0.78f, 0.5f}, {0.22f, 0.4f}));
        Glyph(p, Union(Speaker(), Move(waves, {0.06f, 0.0f})));
    });
    add("icon_sound_off", 128, 128, {}, [](Painter& p) {
        Sdf x = Union(Segment({0.62f, 0.38f}, {0.84f, 0.62f}, 0.045f), Segment({0.62f, 0.62f}, {0.84f, 0.38f}, 0.045f));
        Glyph(p, Union(Speaker(), x));
    });
    add("icon_music", 128, 128, {}, [](Painter& p) {
        Sdf heads = Union(Ellipse({0.3f, 0.26f}, {0.12f, 0.09f}), Ellipse({0.7f, 0.34f}, {0.12f, 0.09f}));
        Sdf stems = Union(Box({0.4f, 0.52f}, {0.035f, 0.27f}), Box({0.8f, 0.6f}, {0.035f, 0.27f}));
        Sdf beam = Offset(Polygon({{0.37f, 0.74f}, {0.83f, 0.84f}, {0.83f, 0.74f}, {0.37f, 0.64f}}), 0.01f);
        Glyph(p, Union({heads, stems, beam}));
    });
    add("icon_cart", 128, 128, {}, [](Painter& p) {
        Sdf basket = Offset(Polygon({{0.26f, 0.68f}, {0.86f, 0.68f}, {0.76f, 0.42f}, {0.34f, 0.42f}}), 0.02f);
        // The segments share end points, (0.24, 0.78) here and (0.36, 0.32) with the base, so the
        // frame has no breaks.
        Sdf handle = Union(Segment({0.1f, 0.78f}, {0.24f, 0.78f}, 0.04f), Segment({0.24f, 0.78f}, {0.36f, 0.32f}, 0.04f));
        Sdf base = Segment({0.36f, 0.32f}, {0.78f, 0.32f}, 0.035f);
        Sdf wheels = Union(Circle({0.4f, 0.18f}, 0.07f), Circle({0.74f, 0.18f}, 0.07f));
        Glyph(p, Union({basket, handle, base, wheels}));
    });
    add("icon_plus", 128, 128, {}, [](Painter& p) {
        Glyph(p, Union(Box({0.5f, 0.5f}, {0.3f, 0.085f}, 0.04f), Box({0.5f, 0.5f}, {0.085f, 0.3f}, 0.04f)));
    });
    add("icon_minus", 128, 128, {}, [](Painter& p) { Glyph(p, Box({0.5f, 0.5f}, {0.3f, 0.085f}, 0.04f)); });
    add("icon_check", 128, 128, {}, [](Painter& p) {
        Glyph(p, Union(Segment({0.2f, 0.52f}, {0.42f, 0.28f}, 0.08f), Segment({0.42f, 0.28f}, {0.82f, 0.74f}, 0.08f)));
    });
    // Follow pages: friends, videos, photos (white glyphs for coloured buttons).
    add("icon_follow_friends", 128, 128, {}, [](Painter& p) {
        // Head and shoulders are scaled by k about c, so a smaller figure keeps its proportions:
        // at k = 0.85 the head's radius is 0.11 * 0.85 = 0.0935. The shoulders' top is at c itself
        // and the head starts 0.05 * k above it.
        auto person = [](glm::vec2 c, float k) {
            return Union(Circle(c + glm::vec2(0.0f, 0.16f * k), 0.11f * k),
                         Box(c + glm::vec2(0.0f, -0.1f * k), {0.17f * k, 0.1f * k}, 0.08f * k));
        };
        Glyph(p, Union(person({0.36f, 0.46f}, 1.0f), person({0.66f, 0.5f}, 0.85f)));
    });
    add("icon_follow_video", 128, 128, {}, [](Painter& p) {
        Sdf screen = Box({0.5f, 0.5f}, {0.36f, 0.25f}, 0.1f);
        // The triangle is a hole, so the button's colour shows through it.
        Glyph(p, Subtract(screen, Offset(Polygon({{0.43f, 0.37f}, {0.43f, 0.63f}, {0.65f, 0.5f}}), 0.02f)));
    });
    add("icon_follow_photo", 128, 128, {}, [](Painter& p) {
        Sdf body = Union(Box({0.5f, 0.46f}, {0.36f, 0.24f}, 0.08f), Box({0.5f, 0.72f}, {0.12f, 0.06f}, 0.03f));
        // Cutting a ring rather than a disc leaves a white island in the middle, which reads as a
        // lens.
        Glyph(p, Subtract(body, Ring({0.5f, 0.46f}, 0.12f, 0.04f)));
    });
    add("icon_arrow_right", 128, 128, {}, [](Painter& p) { Glyph(p, ArrowRight()); });
    add("icon_arrow_left", 128, 128, {}, [](Painter& p) { Glyph(p, Rotate(ArrowRight(), {0.5f, 0.5f}, 180.0f)); });
    // Positive angles turn counter-clockwise: 90 degrees takes the tip from the right to the top,
    // and -90 to the bottom.
    add("icon_arrow_up", 128, 128, {}, [](Painter& p) { Glyph(p, Rotate(ArrowRight(), {0.5f, 0.5f}, 90.0f)); });
    add("icon_arrow_down", 128, 128, {}, [](Painter& p) { Glyph(p, Rotate(ArrowRight(), {0.5f, 0.5f}, -90.0f)); });
    // These receive the list with the entries above already in it. Their order is the order of the
    // calls.
    AddBattleStageArt(v);
    AddBattleEffectArt(v);
    AddBattleUiArt(v);
    AddBattleBackgroundArt(v);
    return v;
}

} // namespace

// The list is built on the first call; C++ guarantees that this happens once even if several
// threads arrive together. The reference stays valid until the program shuts down, so callers need
// not copy the list.
const std::vector<ArtSprite>& BuiltinArt() {
    static const std::vector<ArtSprite> art = Build();
    return art;
}

} // namespace eng::art

namespace eng {
const std::vector<std::string>& BuiltinSpriteNames() {
    // Filled once by a lambda that is called on the spot. Index i here matches index i of
    // BuiltinArt. Asking for names builds the list if needed but paints no sprite.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& a : art::BuiltinArt()) n.push_back(a.name);
        return n;
    }();
    return names;
}
} // namespace eng
