// The trench battle's interface pictures: unit portraits ("thumb_" + unit),
// boss portraits ("boss_" + name), the booster packs' icons, the HUD's icons
// and overlays and the custom battle's five background thumbnails. Same look
// as the rest of the set: dark outlines, two-tone bodies, soft shadows; a
// portrait sits on a round badge coloured by the unit's kind.
#include <cmath>

#include "engine/render/sprite_art.h"

namespace eng::art {

namespace {

// These colours sit at namespace scope, so the drawing lambdas below use them with no capture.
// Colours local to AddBattleUiArt, such as air and spec, have to be captured by value instead.
const Color kSkin = Color::Hex(0xf2c29b), kInk = Color::Hex(0x1c2638), kGold = Color::Hex(0xffc11c),
            kWhite = Color::Hex(0xffffff), kRed = Color::Hex(0xe0453a), kOlive = Color::Hex(0x6b7a3a),
            kKhaki = Color::Hex(0xb8a46a), kSteel = Color::Hex(0x7f8c99), kSky = Color::Hex(0x5aa8e8),
            kGreen = Color::Hex(0x5cc93b), kGas = Color::Hex(0x9bd14a), kBrown = Color::Hex(0x8a5a34),
            kDark = Color::Hex(0x2f3440), kOrange = Color::Hex(0xff9a1f), kPurple = Color::Hex(0x9c5bd8);

// The outline is the same shape grown by outline and painted first; the body then covers all but a
// rim of that width. Swapping the two fills would hide the body. The rim is in image units and
// does not follow the scale k of the helpers below: 0.025 on a 128 pixel picture is about 3
// pixels, however small the figure is drawn.
void Body(Painter& p, const Sdf& s, Color c, float outline = 0.025f) {
    p.Fill(Offset(s, outline), Paint::Solid(Darker(c, 0.55f)));
    p.Fill(s, Paint::Gradient(Lighter(c, 0.25f), Darker(c, 0.12f), 0.2f, 0.85f));
}

// The round badge behind every portrait.
void Badge(Painter& p, Color fill, Color ring) {
    // The shadow has the rim's radius but its centre is 0.03 lower, so it shows as a soft crescent
    // under the badge. It has to come first, since the opaque discs that follow would otherwise
    // lie beneath it.
    p.Fill(Circle({0.5f, 0.47f}, 0.47f), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
    // Three discs on one centre, painted from large to small: radii 0.47, 0.44 and 0.39 leave a
    // dark rim 0.03 wide and a coloured ring 0.05 wide around the fill. Portrait contents are
    // meant to sit within the 0.39.
    p.Fill(Circle({0.5f, 0.5f}, 0.47f), Paint::Solid(Darker(ring, 0.5f)));
    p.Fill(Circle({0.5f, 0.5f}, 0.44f), Paint::Solid(ring));
    p.Fill(Circle({0.5f, 0.5f}, 0.39f), Paint::Gradient(Lighter(fill, 0.3f), Darker(fill, 0.2f), 0.1f, 0.9f));
}

// ---- soldiers ----
enum class Gear { Rifle, Squad, Officer, Sniper, MachineGun, Grenade, Flame, Medic, Bazooka, Mortar, Beret, Nest, Spy };

// Draws face, eyes and headgear around c, with each offset and size multiplied by k. Only the
// outline widths stay fixed. The headgear comes last because it has to cover the top of the face.
void Head(Painter& p, glm::vec2 c, float k, Color helmet, bool cap, bool beret) {
    Body(p, Ellipse(c, glm::vec2(0.12f, 0.13f) * k), kSkin);
    p.Fill(Circle(c + glm::vec2(-0.045f, 0.0f) * k, 0.016f * k), Paint::Solid(kInk));
    p.Fill(Circle(c + glm::vec2(0.045f, 0.0f) * k, 0.016f * k), Paint::Solid(kInk));
    // The cap wins if both flags are set, and with neither flag the head gets the round helmet.
    // Soldier derives both flags from a single gear value, so they are not both true there.
    if (cap) {
        // Crown and visor are joined before Body so that one outline runs around the pair; two
        // separate Body calls would draw a dark line between them. The visor is shifted 0.02
        // sideways, which makes the cap look slightly turned.
        Body(p, Union(Box(c + glm::vec2(0.0f, 0.12f) * k, glm::vec2(0.14f, 0.05f) * k, 0.03f * k),
                      Box(c + glm::vec2(0.02f, 0.07f) * k, glm::vec2(0.16f, 0.02f) * k, 0.01f * k)),
             helmet);
        p.Fill(Circle(c + glm::vec2(0.0f, 0.12f) * k, 0.025f * k), Paint::Solid(kGold));
    } else if (beret) {
        Body(p, Ellipse(c + glm::vec2(0.03f, 0.11f) * k, glm::vec2(0.15f, 0.06f) * k), helmet);
    } else {
        // The box keeps only the upper part of the circle. It spans 0.02 to 0.22 above c, and the
        // circle is centred at 0.02 with radius 0.15, so what remains is a half dome with its flat
        // side at eye level and its top at 0.17.
        Body(p, Intersect(Circle(c + glm::vec2(0.0f, 0.02f) * k, 0.15f * k), Box(c + glm::vec2(0.0f, 0.12f) * k, glm::vec2(0.2f, 0.1f) * k)),
             helmet);
        // The brim is 0.17 to each side against the dome's 0.15, so it sticks out a little. It is
        // painted after the dome to hide the dome's straight lower outline.
        Body(p, Box(c + glm::vec2(0.0f, 0.04f) * k, glm::vec2(0.17f, 0.02f) * k, 0.01f * k), Darker(helmet, 0.1f));
    }
}

// Builds the figure from back to front, each layer covering the one before: squad mates, torso,
// chest details, head, sniper's brim, then the weapon or kit. A new detail must be placed at the
// right depth in this order, not just added to the switch.
void Soldier(Painter& p, Color uniform, Color helmet, Gear gear) {
    const bool cap = gear == Gear::Officer, beret = gear == Gear::Beret || gear == Gear::Spy;
    // The two mates go first so that the main figure's torso and head overlap them. Their heads
    // are drawn at 0.75 scale, lower and darker, to read as standing behind, and with both flags
    // false they wear the round helmet.
    if (gear == Gear::Squad) {
        for (float x : {0.3f, 0.7f}) {
            Body(p, Box({x, 0.26f}, {0.12f, 0.12f}, 0.06f), Darker(uniform, 0.15f));
            Head(p, {x, 0.5f}, 0.75f, Darker(helmet, 0.15f), false, false);
        }
    }
    // shoulders and chest
    Body(p, Intersect(Ellipse({0.5f, 0.14f}, {0.3f, 0.24f}), Box({0.5f, 0.2f}, {0.4f, 0.2f})), uniform);
    // The medic is drawn in two places: the armband here, under the head layer, and the bag in the
    // switch below. Both crosses are two plain bars in the same opaque red, so their overlap does
    // not show.
    if (gear == Gear::Medic) {
        Body(p, Box({0.34f, 0.24f}, {0.06f, 0.05f}, 0.01f), kWhite, 0.012f);
        p.Fill(Box({0.34f, 0.24f}, {0.03f, 0.012f}), Paint::Solid(kRed));
        p.Fill(Box({0.34f, 0.24f}, {0.012f, 0.03f}), Paint::Solid(kRed));
    }
    if (gear == Gear::Officer) {
        for (float x : {0.3f, 0.7f}) Body(p, Box({x, 0.33f}, {0.06f, 0.02f}, 0.01f), kGold, 0.01f);
        Body(p, Star({0.42f, 0.22f}, 0.035f, 0.015f, 5), kGold, 0.008f);
    }
    if (gear == Gear::Spy) Body(p, Polygon({{0.4f, 0.34f}, {0.6f, 0.34f}, {0.56f, 0.14f}, {0.44f, 0.14f}}), kRed);
    Head(p, {0.5f, 0.52f}, 1.0f, helmet, cap, beret);
    // Runs after Head because the wide brim lies across the helmet already painted there. At 0.2
    // to each side it reaches past the helmet's own 0.17 brim and changes the silhouette.
    if (gear == Gear::Sniper) Body(p, Ellipse({0.5f, 0.62f}, {0.2f, 0.05f}), Darker(helmet, 0.25f));
    // The item in hand is painted last, in front of the body. Officer and Spy have no case and end
    // up in default, since their marks are the epaulettes, star, tie and headgear drawn earlier. A
    // new Gear value without a case would silently show no item.
    switch (gear) {
    case Gear::Rifle: case Gear::Squad: case Gear::Beret:
        Body(p, Segment({0.66f, 0.1f}, {0.84f, 0.6f}, 0.022f), kBrown);
        Body(p, Segment({0.8f, 0.5f}, {0.88f, 0.72f}, 0.012f), kDark, 0.01f);
        break;
    case Gear::Sniper:
        Body(p, Segment({0.6f, 0.12f}, {0.92f, 0.7f}, 0.02f), kDark);
        Body(p, Box({0.76f, 0.46f}, {0.05f, 0.02f}, 0.01f), kInk, 0.01f);
        break;
    case Gear::MachineGun:
        Body(p, Box({0.56f, 0.2f}, {0.3f, 0.05f}, 0.02f), kDark);
        Body(p, Segment({0.84f, 0.2f}, {0.96f, 0.2f}, 0.015f), kInk, 0.01f);
        // Five rounds at x from 0.26 to 0.46 in steps of 0.05. They hang below the gun: their tops
        // end at 0.13 and the gun's body starts at 0.15.
        for (int i = 0; i < 5; ++i) p.Fill(Box({0.26f + 0.05f * float(i), 0.1f}, {0.015f, 0.03f}), Paint::Solid(kGold));
        break;
    case Gear::Grenade:
        Body(p, Union(Ellipse({0.78f, 0.34f}, {0.07f, 0.08f}), Box({0.78f, 0.43f}, {0.03f, 0.02f})), kOlive);
        break;
    case Gear::Flame:
        Body(p, Box({0.22f, 0.26f}, {0.06f, 0.14f}, 0.04f), kRed);
        Body(p, Segment({0.58f, 0.14f}, {0.84f, 0.3f}, 0.02f), kDark);
        Body(p, Union(Circle({0.9f, 0.35f}, 0.06f), Circle({0.86f, 0.42f}, 0.045f)), kOrange, 0.015f);
        break;
    case Gear::Bazooka:
        Body(p, Segment({0.18f, 0.56f}, {0.9f, 0.26f}, 0.045f), kOlive);
        Body(p, Circle({0.9f, 0.26f}, 0.05f), kDark);
        break;
    case Gear::Mortar:
        Body(p, Segment({0.72f, 0.1f}, {0.86f, 0.44f}, 0.04f), kDark);
        Body(p, Segment({0.62f, 0.08f}, {0.9f, 0.08f}, 0.015f), kSteel, 0.01f);
        break;
    case Gear::Nest:
        // The bags are 0.26 wide but only 0.24 apart, at x 0.26, 0.50 and 0.74, so neighbours
        // overlap by 0.02 and form a closed wall. The gun comes afterwards and rests in front of
        // them.
        for (int i = 0; i < 3; ++i) Body(p, Ellipse({0.26f + 0.24f * float(i), 0.12f}, {0.13f, 0.07f}), kKhaki, 0.015f);
        Body(p, Segment({0.6f, 0.22f}, {0.92f, 0.22f}, 0.025f), kDark);
        break;
    case Gear::Medic:
        Body(p, Box({0.78f, 0.2f}, {0.1f, 0.08f}, 0.02f), kWhite, 0.015f);
        p.Fill(Box({0.78f, 0.2f}, {0.05f, 0.015f}), Paint::Solid(kRed));
        p.Fill(Box({0.78f, 0.2f}, {0.015f, 0.05f}), Paint::Solid(kRed));
        break;
    default: break;
    }
}

// The ring colour is derived from the badge colour, so a caller picks a single colour for both.
// The badge must be painted before the soldier, as its opaque discs cover the middle of the
// picture.
void SoldierPortrait(Painter& p, Color badge, Color uniform, Color helmet, Gear gear) {
    Badge(p, badge, Darker(badge, 0.25f));
    Soldier(p, uniform, helmet, gear);
}

// ---- machines ----
void Tank(Painter& p) {
    Badge(p, Color::Hex(0x8ba0b2), kSteel);
    Body(p, Box({0.5f, 0.3f}, {0.34f, 0.08f}, 0.06f), kDark);
    // Road wheels at x 0.26, 0.42, 0.58 and 0.74, symmetric about the middle of the track, which
    // spans 0.16 to 0.84. Changing their number means changing the start and the step as well.
    for (int i = 0; i < 4; ++i) p.Fill(Circle({0.26f + 0.16f * float(i), 0.3f}, 0.04f), Paint::Solid(kSteel));
    Body(p, Box({0.5f, 0.44f}, {0.3f, 0.07f}, 0.03f), kOlive);
    Body(p, Box({0.46f, 0.56f}, {0.14f, 0.07f}, 0.05f), Lighter(kOlive, 0.1f));
    // The barrel starts at x 0.60, exactly where the turret ends (0.46 + 0.14), and its rounded
    // end and outline overlap the turret so that no gap shows.
    Body(p, Segment({0.6f, 0.58f}, {0.88f, 0.62f}, 0.022f), kOlive);
    p.Fill(Star({0.42f, 0.44f}, 0.04f, 0.017f, 5), Paint::Solid(kWhite));
}

// One truck shape serves two units. The flag selects the body colour and what is drawn on the bed:
// three small dots on the armoured one, two brown crates on the other.
void Truck(Painter& p, bool armoured) {
    Badge(p, Color::Hex(0xa5b58a), kKhaki);
    const Color c = armoured ? kSteel : kOlive;
    Body(p, Box({0.42f, 0.44f}, {0.22f, 0.13f}, 0.02f), c);
    Body(p, Box({0.72f, 0.4f}, {0.1f, 0.09f}, 0.03f), Darker(c, 0.1f));
    Body(p, Box({0.74f, 0.44f}, {0.05f, 0.03f}, 0.01f), kSky, 0.01f);
    for (float x : {0.3f, 0.7f}) {
        Body(p, Circle({x, 0.27f}, 0.07f), kDark);
        p.Fill(Circle({x, 0.27f}, 0.03f), Paint::Solid(kSteel));
    }
    if (armoured) {
        for (int i = 0; i < 3; ++i) p.Fill(Circle({0.3f + 0.1f * float(i), 0.5f}, 0.012f), Paint::Solid(kInk));
    } else {
        // The crates are centred 0.14 apart and 0.12 wide, which leaves a gap of 0.02. Their
        // outlines of 0.012 each fill that gap, so the two crates share one dark line.
        for (int i = 0; i < 2; ++i) Body(p, Box({0.34f + 0.14f * float(i), 0.5f}, {0.06f, 0.05f}, 0.01f), kBrown, 0.012f);
    }
}

// Draws a plane with its nose towards +x and its wings spread up and down around y 0.5. The bomber
// differs from the fighter in colour, in wing tips that reach 0.86 and 0.14 instead of 0.78 and
// 0.22, and in its two engines.
void Plane(Painter& p, bool bomber) {
    Badge(p, Color::Hex(0x78c0f0), kSky);
    const Color c = bomber ? Color::Hex(0x5f6f52) : kSteel;
    Body(p, Polygon({{0.2f, 0.52f}, {0.45f, 0.56f}, {0.82f, 0.56f}, {0.9f, 0.5f}, {0.82f, 0.44f}, {0.45f, 0.44f}}), c);
    Body(p, Polygon({{0.44f, 0.5f}, {0.6f, 0.5f}, {0.5f, bomber ? 0.86f : 0.78f}, {0.42f, bomber ? 0.86f : 0.78f}}), Darker(c, 0.1f));
    // Mirror image of the wing above, so a change to one wing's points needs the same change here,
    // with y replaced by 1 - y. The slightly darker tone sets the lower wing apart.
    Body(p, Polygon({{0.44f, 0.5f}, {0.6f, 0.5f}, {0.5f, bomber ? 0.14f : 0.22f}, {0.42f, bomber ? 0.14f : 0.22f}}), Darker(c, 0.15f));
    Body(p, Polygon({{0.2f, 0.52f}, {0.28f, 0.52f}, {0.22f, 0.68f}, {0.16f, 0.68f}}), c);
    p.Fill(Ellipse({0.74f, 0.53f}, {0.05f, 0.025f}), Paint::Solid(kSky));
    // The engines sit at y 0.3 and 0.7, the same distance from the fuselage, and inside the wings
    // of either span. They are painted after the wings or they would be hidden.
    if (bomber)
        for (float y : {0.3f, 0.7f}) Body(p, Ellipse({0.52f, y}, {0.05f, 0.025f}), kDark, 0.012f);
}

// The yellow star's outer radius equals the orange star's inner radius, both 0.6 r, so its points
// reach only as far as the orange notches. With r 0.2 the orange runs between 0.12 and 0.2 and the
// yellow stays within 0.12.
void Explosion(Painter& p, glm::vec2 c, float r) {
    Body(p, Star(c, r, r * 0.6f, 9), kOrange, 0.02f);
    p.Fill(Star(c, r * 0.6f, r * 0.35f, 9), Paint::Solid(Color::Hex(0xffe066)));
}

void Shell(Painter& p, glm::vec2 c, float k, float angle, Color col) {
    Sdf s = Rotate(Union(Box(c, glm::vec2(0.06f, 0.12f) * k, 0.02f * k), Circle(c + glm::vec2(0.0f, 0.12f) * k, 0.06f * k)), c, angle);
    Body(p, s, col);
    // The band is turned about the same point by the same angle as the body; with any other pivot
    // it would drift off the shell. It is 0.065 k to each side against the body's 0.06 k, so it
    // wraps over the edge.
    p.Fill(Rotate(Box(c - glm::vec2(0.0f, 0.06f) * k, glm::vec2(0.065f, 0.015f) * k), c, angle), Paint::Solid(kGold));
}

void Cloud(Painter& p, glm::vec2 c, float k, Color col) {
    // Joining the puffs into one shape first gives the cloud a single outer outline. The box fills
    // the notches between the circles along the bottom. The cloud is about 0.53 k wide, so at k
    // 1.1 it takes up roughly 0.58 of the picture.
    Body(p, Union({Circle(c + glm::vec2(-0.14f, -0.02f) * k, 0.12f * k), Circle(c + glm::vec2(0.0f, 0.06f) * k, 0.16f * k),
                   Circle(c + glm::vec2(0.15f, -0.02f) * k, 0.12f * k), Box(c - glm::vec2(0.0f, 0.07f) * k, glm::vec2(0.2f, 0.06f) * k, 0.05f * k)}),
         col);
}

void GasMask(Painter& p, glm::vec2 c, float k) {
    Body(p, Ellipse(c, glm::vec2(0.22f, 0.25f) * k), kOlive);
    for (float x : {-0.09f, 0.09f}) {
        // The glass is 0.02 k smaller than the steel disc under it, which leaves the steel visible
        // as a rim. The offset x is unscaled here and gets its k in the vector product, so both
        // lenses stay in place on a mask of another size.
        Body(p, Circle(c + glm::vec2(x, 0.06f) * k, 0.065f * k), kSteel, 0.015f);
        p.Fill(Circle(c + glm::vec2(x, 0.06f) * k, 0.045f * k), Paint::Solid(Color::Hex(0xb8e0f8)));
    }
    Body(p, Circle(c + glm::vec2(0.0f, -0.12f) * k, 0.07f * k), kDark);
    p.Fill(Ring(c + glm::vec2(0.0f, -0.12f) * k, 0.04f * k, 0.01f * k), Paint::Solid(kSteel));
}

void Grenade(Painter& p, glm::vec2 c, float k) {
    Body(p, Ellipse(c, glm::vec2(0.16f, 0.19f) * k), kOlive);
    // The grooves lie at -0.07, 0 and 0.07 and all have the body's full width. At the outer two
    // the ellipse is only about 0.149 k to each side, so they overhang by 0.011 k. At k 1.3 that
    // is about 0.015 and disappears in the 0.025 outline; a much larger k would let them poke out.
    for (int i = -1; i <= 1; ++i) p.Fill(Box(c + glm::vec2(0.0f, 0.07f * float(i)) * k, glm::vec2(0.16f, 0.006f) * k), Paint::Solid(Darker(kOlive, 0.4f)));
    Body(p, Box(c + glm::vec2(0.0f, 0.22f) * k, glm::vec2(0.05f, 0.04f) * k, 0.01f), kSteel, 0.012f);
    p.Fill(Ring(c + glm::vec2(0.08f, 0.26f) * k, 0.04f * k, 0.01f * k), Paint::Solid(kSteel));
}

void Padlock(Painter& p, bool open, Color c) {
    // Opening the lock only moves the shackle 0.12 to the side. Both rings must use the same
    // centre, as the thicker dark one is the outline of the steel one. They precede the body,
    // which hides the lower part of the shackle.
    p.Fill(Ring({open ? 0.62f : 0.5f, 0.62f}, 0.17f, 0.05f), Paint::Solid(Darker(kSteel, 0.4f)));
    p.Fill(Ring({open ? 0.62f : 0.5f, 0.62f}, 0.17f, 0.03f), Paint::Solid(kSteel));
    Body(p, Box({0.5f, 0.36f}, {0.24f, 0.2f}, 0.05f), c, 0.03f);
    p.Fill(Circle({0.5f, 0.38f}, 0.045f), Paint::Solid(kInk));
}

// Returns the shape instead of painting it, so each caller picks the colour and outline. c is the
// middle of the brim, not of the helmet: the dome is the upper half of a circle around c, rising
// 0.2 k above it, while the brim extends 0.26 k to each side.
Sdf Helmet(glm::vec2 c, float k) {
    return Union(Intersect(Circle(c, 0.2f * k), Box(c + glm::vec2(0.0f, 0.1f) * k, glm::vec2(0.3f, 0.1f) * k)),
                 Box(c, glm::vec2(0.26f, 0.03f) * k, 0.02f * k));
}

// Look is the boss's row in the table in AddBattleUiArt and selects medals and facial features.
// Reordering that table therefore changes faces, not just the order of the pictures.
void Boss(Painter& p, Color cap, Color coat, int look) {
    Badge(p, Color::Hex(0x7a2a2a), kGold);
    Body(p, Intersect(Ellipse({0.5f, 0.14f}, {0.32f, 0.24f}), Box({0.5f, 0.2f}, {0.4f, 0.2f})), coat);
    for (float x : {0.27f, 0.73f}) Body(p, Box({x, 0.33f}, {0.08f, 0.025f}, 0.012f), kGold, 0.01f);
    // The remainder is taken before the sum, so looks 0 to 4 get 2, 3, 4, 2 and 3 medals. They
    // alternate gold and red from x 0.38 in steps of 0.06, which puts a fourth medal at 0.56,
    // still on the coat.
    for (int i = 0; i < 2 + look % 3; ++i) Body(p, Circle({0.38f + 0.06f * float(i), 0.22f}, 0.025f), i % 2 ? kRed : kGold, 0.008f);
    Body(p, Ellipse({0.5f, 0.52f}, {0.13f, 0.14f}), kSkin);
    p.Fill(Circle({0.45f, 0.53f}, 0.017f), Paint::Solid(kInk));
    p.Fill(Circle({0.55f, 0.53f}, 0.017f), Paint::Solid(kInk));
    // brows, a stern line, and a moustache for most
    p.Fill(Segment({0.41f, 0.58f}, {0.48f, 0.56f}, 0.01f), Paint::Solid(kInk));
    p.Fill(Segment({0.52f, 0.56f}, {0.59f, 0.58f}, 0.01f), Paint::Solid(kInk));
    // Look 2 gets red lips in place of a moustache, look 3 a grey moustache and the others a brown
    // one. The two halves are one union so that no outline crosses the middle.
    if (look != 2) Body(p, Union(Ellipse({0.45f, 0.45f}, {0.06f, 0.022f}), Ellipse({0.55f, 0.45f}, {0.06f, 0.022f})),
                        look == 3 ? Color::Hex(0xcfcfcf) : Color::Hex(0x5a3a22), 0.008f);
    else p.Fill(Ellipse({0.5f, 0.44f}, {0.04f, 0.012f}), Paint::Solid(kRed));
    Body(p, Union(Box({0.5f, 0.69f}, {0.17f, 0.06f}, 0.04f), Box({0.52f, 0.63f}, {0.19f, 0.022f}, 0.01f)), cap);
    Body(p, Star({0.5f, 0.7f}, 0.035f, 0.015f, 5), kGold, 0.008f);
}

// A custom battle background thumbnail: sky, hills and ground of a theme.
void Landscape(Painter& p, Color skyTop, Color skyBottom, Color hill, Color ground, int props) {
    // Positions are in units of the shorter side, so on a wide picture x runs from 0 to w while y
    // runs from 0 to 1. For 160 x 96, w is about 1.67. Placing things by w keeps them in
    // proportion if the width changes.
    const float w = float(p.width()) / float(std::min(p.width(), p.height()));
    p.Fill(Box({w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, 0.08f), Paint::Gradient(skyTop, skyBottom, 0.3f, 1.0f));
    // The hills are circles that extend past the picture's edges. Intersecting them with the same
    // rounded box as the sky trims them to the card; without it they would fill in the rounded
    // corners.
    p.Fill(Intersect(Box({w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, 0.08f),
                     Union({Circle({0.3f, 0.05f}, 0.45f), Circle({w * 0.7f, 0.0f}, 0.5f), Circle({w, 0.1f}, 0.4f)})),
           Paint::Solid(hill));
    // The ground's top edge is at 0.1 + 0.18 = 0.28. Its box is wider and lower than needed, and
    // the intersection cuts it to the card's rounded outline.
    p.Fill(Intersect(Box({w * 0.5f, 0.5f}, {w * 0.5f, 0.5f}, 0.08f), Box({w * 0.5f, 0.1f}, {w, 0.18f})),
           Paint::Gradient(Lighter(ground, 0.1f), Darker(ground, 0.2f), 0.0f, 0.3f));
    // Patches at x 0.3, 0.75 and so on, lying across the ground's edge at 0.28. The step does not
    // depend on w: at w 1.67 a third patch still fits, at 1.2, but a fourth at 1.65 would run off
    // the right side. Zero draws none.
    for (int i = 0; i < props; ++i)
        p.Fill(Ellipse({0.3f + 0.45f * float(i), 0.27f}, {0.1f, 0.04f}), Paint::Solid(Color::Hex(0xc9b07a)));
    p.Fill(Circle({w * 0.82f, 0.78f}, 0.09f), Paint::Solid(Color(1.0f, 0.95f, 0.7f, 0.9f)), 0.02f);
}

} // namespace

// Appends one entry per picture to v and keeps what is already there. Nothing is painted here:
// each entry stores a name, a pixel size and a function that draws later on a Painter. Since names
// are not checked for duplicates, a second call on the same vector would add the whole set again.
void AddBattleUiArt(std::vector<ArtSprite>& v) {
    // This helper may capture by reference because it is used only during this call. The draw
    // functions passed to it are stored in v and outlive the call, so they must capture locals by
    // value; a reference to spec or pack would dangle by the time they run.
    auto add = [&](std::string name, int w, int h, std::function<void(Painter&)> draw) {
        v.push_back({std::move(name), w, h, {}, std::move(draw)});
    };
    const Color inf = Color::Hex(0x7d8f4a), air = Color::Hex(0x5aa8e8), spec = Color::Hex(0xe07a3a);
    // One row per soldier: a new soldier needs a row here and, if its equipment is new, a Gear
    // value with its drawing in Soldier.
    struct SoldierThumb {
        const char* name;
        Color uniform, helmet;
        Gear gear;
    };
    const SoldierThumb soldiers[] = {
        {"thumb_rifleman", kOlive, Color::Hex(0x7a8a3e), Gear::Rifle},
        {"thumb_assaultsquad", kOlive, Color::Hex(0x6a7a36), Gear::Squad},
        {"thumb_officer", Color::Hex(0x5a6a34), Color::Hex(0x4a5a2a), Gear::Officer},
        {"thumb_sniper", Color::Hex(0x5d6b3a), Color::Hex(0x47522c), Gear::Sniper},
        {"thumb_machinegunner", kOlive, Color::Hex(0x7a8a3e), Gear::MachineGun},
        {"thumb_grenadier", Color::Hex(0x7a7a42), Color::Hex(0x8a8a46), Gear::Grenade},
        {"thumb_flamethrower", Color::Hex(0x6e6e5a), Color::Hex(0x55554a), Gear::Flame},
        {"thumb_fieldmedic", Color::Hex(0x8a9a60), Color::Hex(0xe8e8e0), Gear::Medic},
        {"thumb_antitankgunner", kOlive, Color::Hex(0x6a7a36), Gear::Bazooka},
        {"thumb_mortarcrew", kOlive, Color::Hex(0x7a8a3e), Gear::Mortar},
        {"thumb_reserveguard", Color::Hex(0x6a3a3a), Color::Hex(0xb02a2a), Gear::Beret},
        {"thumb_nestgunner", Color::Hex(0x6a4a3a), Color::Hex(0x8a3a32), Gear::Nest},
        {"thumb_spy", Color::Hex(0x2a2a36), Color::Hex(0x1a1a22), Gear::Spy},
    };
    for (const SoldierThumb& s : soldiers) {
        // The badge colour depends on the name: two units share the red-brown, the spy gets purple
        // and the rest the common green. The names are turned into std::string because == on two
        // const char pointers would compare addresses, not text. Renaming a row above needs the
        // same change here, or that unit falls back to green.
        const Color badge = std::string(s.name) == "thumb_reserveguard" || std::string(s.name) == "thumb_nestgunner" ? Color::Hex(0xb85a4a)
                            : std::string(s.name) == "thumb_spy"                                                       ? kPurple
                                                                                                                       : inf;
        // s is a reference into a local array, but capturing it by value copies the whole row, so
        // the stored function keeps its own colours and gear.
        add(s.name, 128, 128, [s, badge](Painter& p) { SoldierPortrait(p, badge, s.uniform, s.helmet, s.gear); });
    }
    add("thumb_lighttank", 128, 128, [](Painter& p) { Tank(p); });
    add("thumb_supplytruck", 128, 128, [](Painter& p) { Truck(p, false); });
    add("thumb_armouredtruck", 128, 128, [](Painter& p) { Truck(p, true); });
    add("thumb_fighterjet", 128, 128, [](Painter& p) { Plane(p, false); });
    add("thumb_bomber", 128, 128, [](Painter& p) { Plane(p, true); });
    add("thumb_carpetstrike", 128, 128, [air](Painter& p) {
        Badge(p, air, Darker(air, 0.3f));
        // Three shells stepping down to the right, at (0.3, 0.62), (0.5, 0.54) and (0.7, 0.46),
        // turned by 180 degrees so that they fall nose first. The middle nose ends at 0.414, just
        // above the explosion, whose radius reaches up to 0.40.
        for (int i = 0; i < 3; ++i) Shell(p, {0.3f + 0.2f * float(i), 0.62f - 0.08f * float(i)}, 0.7f, 180.0f, kDark);
        Explosion(p, {0.5f, 0.26f}, 0.14f);
    });
    add("thumb_smokestrike", 128, 128, [air](Painter& p) {
        Badge(p, air, Darker(air, 0.3f));
        Cloud(p, {0.4f, 0.42f}, 1.0f, Color::Hex(0xc8ccd2));
        // The smaller, paler cloud comes second so that it overlaps the first one, and its outline
        // separates the two.
        Cloud(p, {0.6f, 0.58f}, 0.7f, Color::Hex(0xe2e5ea));
    });
    add("thumb_gascloud", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Cloud(p, {0.5f, 0.46f}, 1.1f, kGas);
        p.Fill(Circle({0.42f, 0.5f}, 0.03f), Paint::Solid(kInk));
        p.Fill(Circle({0.58f, 0.5f}, 0.03f), Paint::Solid(kInk));
    });
    add("thumb_gasmask", 128, 128, [](Painter& p) {
        Badge(p, kGreen, Darker(kGreen, 0.3f));
        GasMask(p, {0.5f, 0.5f}, 1.2f);
    });
    add("thumb_grenade", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Grenade(p, {0.5f, 0.44f}, 1.3f);
    });
    add("thumb_mortarshot", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        p.Fill(Ring({0.5f, 0.2f}, 0.34f, 0.012f), Paint::Solid(Color(1, 1, 1, 0.7f)));
        Shell(p, {0.62f, 0.5f}, 1.1f, -40.0f, kDark);
    });
    add("thumb_landmine", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Body(p, Ellipse({0.5f, 0.4f}, {0.26f, 0.1f}), kOlive);
        Body(p, Box({0.5f, 0.5f}, {0.06f, 0.04f}, 0.02f), kRed);
    });
    add("thumb_artillerystrike", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Explosion(p, {0.46f, 0.36f}, 0.2f);
        Shell(p, {0.66f, 0.64f}, 0.9f, 150.0f, kDark);
    });
    add("thumb_generator", 128, 128, [spec](Painter& p) {
        Badge(p, Color::Hex(0xe0b03a), Darker(spec, 0.2f));
        Body(p, Box({0.5f, 0.42f}, {0.24f, 0.16f}, 0.03f), kSteel);
        Body(p, Polygon({{0.52f, 0.62f}, {0.4f, 0.44f}, {0.5f, 0.44f}, {0.46f, 0.28f}, {0.6f, 0.48f}, {0.5f, 0.48f}}), Color::Hex(0xffe066), 0.015f);
    });
    add("thumb_cashbox", 128, 128, [](Painter& p) {
        Badge(p, Color::Hex(0xe0b03a), kGold);
        Body(p, Box({0.5f, 0.42f}, {0.24f, 0.16f}, 0.03f), kBrown);
        Body(p, Circle({0.5f, 0.6f}, 0.1f), kGold, 0.015f);
    });
    add("thumb_timebomb", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Body(p, Circle({0.48f, 0.44f}, 0.2f), kDark);
        Body(p, Circle({0.48f, 0.44f}, 0.09f), kWhite, 0.01f);
        // Both hands start at the dial's centre and are 0.07 and 0.05 long, so they stay inside
        // the white face of radius 0.09. The fuse below begins about 0.21 from that centre, on the
        // bomb's outline, which makes it look attached.
        p.Fill(Segment({0.48f, 0.44f}, {0.48f, 0.51f}, 0.01f), Paint::Solid(kInk));
        p.Fill(Segment({0.48f, 0.44f}, {0.53f, 0.44f}, 0.01f), Paint::Solid(kInk));
        p.Fill(Segment({0.62f, 0.6f}, {0.72f, 0.72f}, 0.015f), Paint::Solid(kBrown));
        p.Fill(Circle({0.73f, 0.74f}, 0.03f), Paint::Solid(kOrange));
    });
    add("thumb_heavyshell", 128, 128, [spec](Painter& p) {
        Badge(p, spec, Darker(spec, 0.3f));
        Shell(p, {0.5f, 0.44f}, 1.5f, 0.0f, kDark);
    });
    add("thumb_supportshell", 128, 128, [air](Painter& p) {
        Badge(p, air, Darker(air, 0.3f));
        Shell(p, {0.5f, 0.44f}, 1.3f, 0.0f, kOlive);
    });
    add("thumb_barbedwire", 128, 128, [](Painter& p) {
        Badge(p, kSteel, Darker(kSteel, 0.3f));
        for (float x : {0.3f, 0.7f}) Body(p, Segment({x, 0.22f}, {x, 0.7f}, 0.025f), kBrown);
        // Coils of radius 0.08, 0.15 and 0.22. The largest spans x 0.28 to 0.72 and so crosses
        // both posts at 0.3 and 0.7, which are painted first to let the wire pass in front.
        for (int i = 0; i < 3; ++i) p.Fill(Ring({0.5f, 0.46f}, 0.08f + 0.07f * float(i), 0.01f), Paint::Solid(kDark));
    });
    add("thumb_bunker", 128, 128, [](Painter& p) {
        Badge(p, kSteel, Darker(kSteel, 0.3f));
        // The box cuts the ellipse at y 0.24 and 0.56, giving a flat base and, as the ellipse
        // would reach 0.58, a slightly flattened roof.
        Body(p, Intersect(Ellipse({0.5f, 0.26f}, {0.32f, 0.32f}), Box({0.5f, 0.4f}, {0.34f, 0.16f})), Color::Hex(0x9aa0a6));
        p.Fill(Box({0.5f, 0.4f}, {0.14f, 0.025f}), Paint::Solid(kInk));
    });
    // Each row holds two picture names for one look, because every boss is added both as a unit
    // portrait and as a larger boss portrait.
    struct BossLook {
        const char* unit;
        const char* boss;
        Color cap, coat;
    };
    const BossLook bosses[] = {
        {"thumb_ironbaron", "boss_iron_baron", Color::Hex(0x4a4f58), Color::Hex(0x3a3f48)},
        {"thumb_redcolonel", "boss_red_colonel", Color::Hex(0xa0302a), Color::Hex(0x6a2a26)},
        {"thumb_steelduchess", "boss_steel_duchess", Color::Hex(0x6a7a90), Color::Hex(0x4a5a70)},
        {"thumb_greymarshal", "boss_grey_marshal", Color::Hex(0x8a8a86), Color::Hex(0x5a5a56)},
        {"thumb_stormgeneral", "boss_storm_general", Color::Hex(0x2a3a6a), Color::Hex(0x1a2a4a)},
    };
    // The bound is written by hand and has to match the number of rows in bosses. Both b and i are
    // captured by value, as they are gone after each pass. The same drawing serves 128 and 192
    // pixels because Boss works in unit coordinates.
    for (int i = 0; i < 5; ++i) {
        const BossLook b = bosses[i];
        add(b.unit, 128, 128, [b, i](Painter& p) { Boss(p, b.cap, b.coat, i); });
        add(b.boss, 192, 192, [b, i](Painter& p) { Boss(p, b.cap, b.coat, i); });
    }

    // ---- booster packs ----
    auto pack = [](Painter& p, Color c) {
        // The common base of the booster icons: shadow, coloured tile, then a faint white sheen on
        // its upper part. Each icon calls it first and draws its symbol on top. The lambdas take
        // pack by value, since it is local to this function.
        p.Fill(Box({0.5f, 0.46f}, {0.4f, 0.4f}, 0.12f), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        Body(p, Box({0.5f, 0.5f}, {0.4f, 0.4f}, 0.12f), c, 0.03f);
        p.Fill(Box({0.5f, 0.7f}, {0.34f, 0.12f}, 0.08f), Paint::Solid(Color(1, 1, 1, 0.18f)));
    };
    add("booster_production_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0x3fa34d));
        // Cutting the circle out of the star leaves a real hole, through which the tile colour
        // shows. Body's outline also grows inwards there, so the visible hole is about 0.045 in
        // radius instead of 0.07.
        Body(p, Subtract(Star({0.42f, 0.5f}, 0.2f, 0.15f, 8, 0.0f), Circle({0.42f, 0.5f}, 0.07f)), kGold);
        Body(p, Union(Segment({0.62f, 0.36f}, {0.78f, 0.56f}, 0.025f), Segment({0.62f, 0.56f}, {0.78f, 0.36f}, 0.025f)), kWhite, 0.015f);
    });
    add("booster_shield_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0x2f7fe0));
        Body(p, Polygon({{0.28f, 0.72f}, {0.72f, 0.72f}, {0.7f, 0.42f}, {0.5f, 0.2f}, {0.3f, 0.42f}}), kSteel, 0.03f);
        // A translucent white layer over the right half only, starting at x 0.5, gives the shield
        // its two tones. It stays 0.02 inside the top and side edges, and the star follows so that
        // it is not tinted.
        p.Fill(Polygon({{0.5f, 0.7f}, {0.68f, 0.7f}, {0.66f, 0.43f}, {0.5f, 0.25f}}), Paint::Solid(Color(1, 1, 1, 0.25f)));
        p.Fill(Star({0.5f, 0.5f}, 0.09f, 0.04f, 5), Paint::Solid(kGold));
    });
    add("booster_attack_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0xd8453a));
        // One upright sword is turned both ways about the tile's centre. Each gets its own Body
        // call, so the second sword's outline shows where it crosses the first; a single union
        // would melt them together.
        for (float a : {45.0f, -45.0f})
            Body(p, Rotate(Union(Box({0.5f, 0.56f}, {0.035f, 0.24f}, 0.02f), Box({0.5f, 0.3f}, {0.1f, 0.025f}, 0.01f)), {0.5f, 0.5f}, a),
                 kSteel, 0.02f);
    });
    add("booster_reinforcement_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0x6a7a36));
        Body(p, Helmet({0.44f, 0.42f}, 1.0f), Color::Hex(0x8a9a4a), 0.03f);
        Body(p, Union(Box({0.72f, 0.66f}, {0.1f, 0.03f}, 0.01f), Box({0.72f, 0.66f}, {0.03f, 0.1f}, 0.01f)), kWhite, 0.02f);
    });
    add("booster_artillery_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0xe07a3a));
        Explosion(p, {0.44f, 0.34f}, 0.16f);
        Shell(p, {0.64f, 0.62f}, 0.8f, 150.0f, kDark);
    });
    add("booster_medic_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0xf2f2f2));
        Body(p, Box({0.5f, 0.46f}, {0.26f, 0.2f}, 0.04f), kWhite, 0.025f);
        p.Fill(Box({0.5f, 0.46f}, {0.13f, 0.045f}), Paint::Solid(kRed));
        p.Fill(Box({0.5f, 0.46f}, {0.045f, 0.13f}), Paint::Solid(kRed));
        Body(p, Ring({0.5f, 0.68f}, 0.08f, 0.02f), kSteel, 0.012f);
    });
    add("booster_supply_icon", 128, 128, [pack](Painter& p) {
        pack(p, Color::Hex(0x9c5bd8));
        // The box keeps the circle above y 0.52, which makes a half-round canopy. The lines start
        // at that lower edge and meet at y 0.34, inside the crate whose top is at 0.36, so the
        // crate painted last covers their ends.
        Body(p, Intersect(Circle({0.5f, 0.52f}, 0.28f), Box({0.5f, 0.68f}, {0.3f, 0.16f})), kWhite, 0.02f);
        for (float x : {0.3f, 0.7f}) p.Fill(Segment({x, 0.52f}, {0.5f, 0.34f}, 0.008f), Paint::Solid(kInk));
        Body(p, Box({0.5f, 0.28f}, {0.1f, 0.08f}, 0.01f), kBrown, 0.015f);
    });

    // ---- HUD icons ----
    add("hud_unit_frame", 128, 128, [](Painter& p) {
        p.Fill(Ring({0.5f, 0.5f}, 0.45f, 0.04f), Paint::Solid(Darker(kGold, 0.4f)));
        p.Fill(Ring({0.5f, 0.5f}, 0.45f, 0.025f), Paint::Gradient(Lighter(kGold, 0.3f), kGold, 0.2f, 0.8f));
    });
    add("hud_drag_hand", 96, 96, [](Painter& p) {
        Body(p, Union({Box({0.5f, 0.34f}, {0.16f, 0.16f}, 0.08f), Box({0.42f, 0.6f}, {0.05f, 0.2f}, 0.05f)}), kSkin, 0.035f);
        p.Fill(Segment({0.7f, 0.62f}, {0.84f, 0.8f}, 0.025f), Paint::Solid(kWhite));
    });
    add("hud_trench_advance", 128, 128, [](Painter& p) {
        // Two chevrons built from the same offsets around x. The first one's tip is at 0.56 and
        // the second one's inner notch at 0.68, so they nest without touching at mid height.
        for (float x : {0.36f, 0.6f})
            Body(p, Polygon({{x - 0.12f, 0.74f}, {x, 0.74f}, {x + 0.2f, 0.5f}, {x, 0.26f}, {x - 0.12f, 0.26f}, {x + 0.08f, 0.5f}}), kWhite, 0.03f);
    });
    add("hud_trench_ring", 128, 128, [](Painter& p) {
        // Twelve dots, one every 30 degrees. The loop stops before a full turn because the
        // thirteenth would fall on the first. Radius 0.44 plus the dot's 0.035 gives 0.475, which
        // keeps the ring inside the picture's 0.5.
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) / 12.0f * 6.2831853f;
            p.Fill(Circle({0.5f + 0.44f * std::cos(a), 0.5f + 0.44f * std::sin(a)}, 0.035f), Paint::Solid(Color(1, 1, 1, 0.85f)));
        }
    });
    add("hud_trench_unlocked", 96, 96, [](Painter& p) { Padlock(p, true, kGreen); });
    add("hud_trench_locked", 96, 96, [](Painter& p) { Padlock(p, false, kOrange); });
    add("hud_squads", 128, 128, [](Painter& p) {
        // The middle helmet is 0.12 higher than its neighbours. Painting runs from left to right,
        // so where helmets overlap the right one is in front.
        for (int i = 0; i < 3; ++i) Body(p, Helmet({0.26f + 0.24f * float(i), 0.4f + (i == 1 ? 0.12f : 0.0f)}, 0.8f), Color::Hex(0x9aaa5a), 0.03f);
    });
    add("hud_speech_bubble", 256, 96, [](Painter& p) {
        // The ratio repeats the pixel size passed to add, so both must change together. Here x
        // runs to about 2.67.
        const float w = 256.0f / 96.0f;
        // The tail's top at 0.26 lies 0.04 inside the bubble, whose lower edge is at 0.22. The
        // overlap lets the two join without a gap, and the union keeps the outline from crossing
        // the joint.
        Sdf bubble = Union(Box({w * 0.5f, 0.58f}, {w * 0.47f, 0.36f}, 0.2f), Polygon({{w * 0.42f, 0.26f}, {w * 0.56f, 0.26f}, {w * 0.46f, 0.02f}}));
        p.Fill(Move(bubble, {0.0f, -0.03f}), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        p.Fill(Offset(bubble, 0.03f), Paint::Solid(kInk));
        p.Fill(bubble, Paint::Gradient(kWhite, Color::Hex(0xeae6dc), 0.3f, 0.95f));
    });
    add("hud_preview_stage", 192, 224, [](Painter& p) {
        const float w = 192.0f / 224.0f;
        p.Fill(Box({w * 0.5f, 0.5f}, {w * 0.48f, 0.48f}, 0.12f), Paint::Gradient(Color::Hex(0xcfe8fb), Color::Hex(0x8fc4ee), 0.2f, 1.0f));
        p.Fill(Ellipse({w * 0.5f, 0.14f}, {w * 0.42f, 0.07f}), Paint::Solid(Color::Hex(0x6cc24a)));
        p.Fill(Ellipse({w * 0.5f, 0.14f}, {w * 0.3f, 0.04f}), Paint::Solid(Color(0, 0, 0, 0.25f)), 0.02f);
    });
    add("hud_stat_damage", 96, 96, [](Painter& p) {
        Body(p, Union(Box({0.5f, 0.4f}, {0.12f, 0.22f}, 0.02f), Ellipse({0.5f, 0.62f}, {0.12f, 0.16f})), kGold);
        p.Fill(Box({0.5f, 0.22f}, {0.13f, 0.04f}), Paint::Solid(kBrown));
    });
    add("hud_stat_range", 96, 96, [](Painter& p) {
        p.Fill(Ring({0.5f, 0.5f}, 0.32f, 0.05f), Paint::Solid(kRed));
        p.Fill(Circle({0.5f, 0.5f}, 0.07f), Paint::Solid(kRed));
        for (float a : {0.0f, 90.0f}) p.Fill(Rotate(Box({0.5f, 0.5f}, {0.44f, 0.025f}), {0.5f, 0.5f}, a), Paint::Solid(kInk));
    });
    add("hud_stat_speed", 96, 96, [](Painter& p) {
        for (float x : {0.34f, 0.58f})
            Body(p, Polygon({{x - 0.1f, 0.72f}, {x, 0.72f}, {x + 0.18f, 0.5f}, {x, 0.28f}, {x - 0.1f, 0.28f}, {x + 0.06f, 0.5f}}), kSky, 0.025f);
    });
    add("hud_stat_time", 96, 96, [](Painter& p) {
        Body(p, Circle({0.5f, 0.46f}, 0.3f), kWhite, 0.04f);
        Body(p, Box({0.5f, 0.82f}, {0.07f, 0.04f}, 0.02f), kSteel, 0.02f);
        p.Fill(Segment({0.5f, 0.46f}, {0.5f, 0.66f}, 0.025f), Paint::Solid(kInk));
        p.Fill(Segment({0.5f, 0.46f}, {0.64f, 0.4f}, 0.025f), Paint::Solid(kRed));
    });
    add("hud_boss_frame", 192, 192, [](Painter& p) {
        p.Fill(Circle({0.5f, 0.48f}, 0.48f), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.03f);
        // Dark star, gold star 0.02 smaller in both radii, then an opaque disc of 0.4. The gold
        // star's notches are at 0.41, so a thin gold band remains even at its narrowest points.
        p.Fill(Star({0.5f, 0.5f}, 0.49f, 0.43f, 16), Paint::Solid(Darker(kGold, 0.4f)));
        p.Fill(Star({0.5f, 0.5f}, 0.47f, 0.41f, 16), Paint::Gradient(Lighter(kGold, 0.3f), kGold, 0.1f, 0.9f));
        p.Fill(Circle({0.5f, 0.5f}, 0.4f), Paint::Solid(Color::Hex(0x5a1e1e)));
    });
    add("hud_tab_troops", 96, 96, [](Painter& p) { Body(p, Helmet({0.5f, 0.4f}, 1.2f), Color::Hex(0x9aaa5a), 0.035f); });
    add("hud_tab_deck", 96, 96, [](Painter& p) {
        // The cards turn about a point at y 0.2, below their lower edge at 0.26, so they fan out
        // like a hand of cards at -20, 0 and 20 degrees. The third is painted over the white
        // middle one.
        for (int i = 0; i < 3; ++i)
            Body(p, Rotate(Box({0.5f, 0.5f}, {0.16f, 0.24f}, 0.04f), {0.5f, 0.2f}, -20.0f + 20.0f * float(i)), i == 1 ? kWhite : Color::Hex(0xe8dcc0), 0.03f);
    });
    add("hud_paint", 96, 96, [](Painter& p) {
        Body(p, Box({0.44f, 0.4f}, {0.2f, 0.22f}, 0.05f), kSteel, 0.03f);
        p.Fill(Box({0.44f, 0.56f}, {0.2f, 0.06f}, 0.04f), Paint::Solid(kRed));
        Body(p, Ellipse({0.7f, 0.3f}, {0.05f, 0.08f}), kRed, 0.02f);
    });
    add("hud_crossed_swords", 128, 128, [](Painter& p) {
        for (float a : {40.0f, -40.0f})
            Body(p, Rotate(Union({Polygon({{0.47f, 0.3f}, {0.53f, 0.3f}, {0.53f, 0.82f}, {0.5f, 0.9f}, {0.47f, 0.82f}}),
                                  Box({0.5f, 0.28f}, {0.12f, 0.025f}, 0.012f), Box({0.5f, 0.18f}, {0.03f, 0.08f}, 0.02f)}),
                           {0.5f, 0.5f}, a),
                 a > 0 ? kSteel : Lighter(kSteel, 0.2f), 0.02f);
    });
    add("hud_boss_skull", 96, 96, [](Painter& p) {
        Body(p, Union(Circle({0.5f, 0.56f}, 0.28f), Box({0.5f, 0.28f}, {0.14f, 0.1f}, 0.04f)), kWhite, 0.035f);
        for (float x : {0.4f, 0.6f}) p.Fill(Circle({x, 0.56f}, 0.075f), Paint::Solid(kInk));
        p.Fill(Polygon({{0.5f, 0.46f}, {0.46f, 0.38f}, {0.54f, 0.38f}}), Paint::Solid(kInk));
    });
    for (int len = 0; len < 3; ++len) {
        static const char* names[] = {"hud_lane_short", "hud_lane_medium", "hud_lane_long"};
        add(names[len], 128, 96, [len](Painter& p) {
            // The lane's half length is 0.22, 0.40 or 0.58 for len 0, 1 and 2. The long lane with
            // its end marks of radius 0.06 spans about 0.03 to 1.31 of the 1.33 available, so a
            // longer step or a fourth length would not fit.
            const float w = 128.0f / 96.0f, half = 0.22f + 0.18f * float(len);
            Body(p, Box({w * 0.5f, 0.4f}, {half, 0.07f}, 0.03f), Color::Hex(0x8a5a34), 0.025f);
            p.Fill(Box({w * 0.5f, 0.45f}, {half, 0.02f}), Paint::Solid(kGreen));
            p.Fill(Circle({w * 0.5f - half, 0.62f}, 0.06f), Paint::Solid(Color::Hex(0x2f7fe0)));
            p.Fill(Circle({w * 0.5f + half, 0.62f}, 0.06f), Paint::Solid(kRed));
        });
    }
    add("hud_rain", 96, 96, [](Painter& p) {
        Cloud(p, {0.5f, 0.6f}, 0.9f, Color::Hex(0xc8d4e0));
        for (int i = 0; i < 3; ++i) p.Fill(Segment({0.34f + 0.16f * float(i), 0.34f}, {0.3f + 0.16f * float(i), 0.2f}, 0.022f), Paint::Solid(kSky));
    });
    add("hud_drop_target", 128, 128, [](Painter& p) {
        p.Fill(Ring({0.5f, 0.5f}, 0.36f, 0.05f), Paint::Solid(kWhite));
        p.Fill(Circle({0.5f, 0.5f}, 0.07f), Paint::Solid(kWhite));
        // One tick at the top is turned in steps of 90 degrees. It covers 0.28 to 0.48 from the
        // centre, so it crosses the ring at 0.36 and ends just short of the picture's edge.
        for (int i = 0; i < 4; ++i) p.Fill(Rotate(Box({0.5f, 0.88f}, {0.03f, 0.1f}), {0.5f, 0.5f}, 90.0f * float(i)), Paint::Solid(kWhite));
    });
    add("hud_range_circle", 256, 256, [](Painter& p) {
        p.Fill(Circle({0.5f, 0.5f}, 0.48f), Paint::Solid(Color(1.0f, 1.0f, 1.0f, 0.12f)));
        // A dot every 15 degrees along the edge marks the range clearly, while the disc at 0.12
        // opacity leaves the battlefield visible through it.
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) / 24.0f * 6.2831853f;
            p.Fill(Circle({0.5f + 0.47f * std::cos(a), 0.5f + 0.47f * std::sin(a)}, 0.014f), Paint::Solid(Color(1, 1, 1, 0.8f)));
        }
    });
    add("hud_boss_scope", 256, 128, [](Painter& p) {
        const float w = 2.0f;
        // Darkens the whole 2 x 1 picture except for a round opening, which stays transparent so
        // the scene shows through. The ring that follows has the same radius and covers the soft
        // edge of the cut; the crosshair stops at 0.38, inside it.
        p.Fill(Subtract(Box({1.0f, 0.5f}, {1.0f, 0.5f}), Circle({1.0f, 0.5f}, 0.42f)), Paint::Solid(Color(0.02f, 0.02f, 0.04f, 0.75f)), 0.06f);
        p.Fill(Ring({1.0f, 0.5f}, 0.42f, 0.012f), Paint::Solid(kInk));
        p.Fill(Box({1.0f, 0.5f}, {0.38f, 0.004f}), Paint::Solid(Color(0.9f, 0.1f, 0.1f, 0.9f)));
        p.Fill(Box({1.0f, 0.5f}, {0.004f, 0.38f}), Paint::Solid(Color(0.9f, 0.1f, 0.1f, 0.9f)));
        (void)w;
    });
    add("hud_courage", 96, 96, [](Painter& p) {
        Body(p, Polygon({{0.36f, 0.9f}, {0.64f, 0.9f}, {0.56f, 0.62f}, {0.44f, 0.62f}}), kRed, 0.025f);
        Body(p, Star({0.5f, 0.4f}, 0.26f, 0.14f, 5), kGold, 0.03f);
    });
    add("hud_rage", 96, 96, [](Painter& p) {
        Body(p, Union({Circle({0.5f, 0.34f}, 0.22f), Polygon({{0.3f, 0.38f}, {0.5f, 0.9f}, {0.7f, 0.38f}}),
                       Polygon({{0.62f, 0.44f}, {0.78f, 0.72f}, {0.72f, 0.34f}})}),
             kOrange, 0.03f);
        p.Fill(Union(Circle({0.5f, 0.3f}, 0.11f), Polygon({{0.4f, 0.32f}, {0.5f, 0.62f}, {0.6f, 0.32f}})), Paint::Solid(Color::Hex(0xffe066)));
    });
    // Both flags share one drawing and differ in name and cloth colour: 0 is the user's in blue, 1
    // the enemy's in red. The cloth begins at x 0.31, the right edge of the pole.
    for (int side = 0; side < 2; ++side)
        add(side ? "hud_flag_enemy" : "hud_flag_user", 96, 96, [side](Painter& p) {
            const Color cloth = side ? kRed : Color::Hex(0x2f7fe0);
            Body(p, Box({0.28f, 0.5f}, {0.03f, 0.4f}), Color::Hex(0x6b5a48), 0.02f);
            Body(p, Polygon({{0.31f, 0.88f}, {0.82f, 0.76f}, {0.31f, 0.5f}}), cloth, 0.03f);
            p.Fill(Circle({0.46f, 0.72f}, 0.06f), Paint::Solid(kWhite));
        });
    add("hud_sniper", 96, 96, [](Painter& p) {
        p.Fill(Ring({0.5f, 0.5f}, 0.3f, 0.05f), Paint::Solid(kRed));
        p.Fill(Circle({0.5f, 0.5f}, 0.06f), Paint::Solid(kRed));
    });
    add("hud_timeout", 64, 64, [](Painter& p) {
        // Only a border about 0.14 wide is painted, with a rounded inner edge and a wide soft
        // falloff. The middle stays transparent, so the picture can lie over the screen as a red
        // warning frame.
        p.Fill(Subtract(Box({0.5f, 0.5f}, {0.5f, 0.5f}), Box({0.5f, 0.5f}, {0.36f, 0.36f}, 0.2f)), Paint::Solid(Color(0.75f, 0.08f, 0.05f, 0.7f)), 0.12f);
    });

    // ---- custom battle backgrounds ----
    add("custom_bg_1", 160, 96, [](Painter& p) { Landscape(p, Color::Hex(0x4f9be8), Color::Hex(0xcfe8fb), Color::Hex(0x6fae55), Color::Hex(0x6cc24a), 2); });
    // The five backgrounds share Landscape's shapes and differ only in four colours, in the order
    // sky top, sky bottom, hill, ground, and in the number of patches. One patch appears at x 0.3;
    // two add another at 0.75.
    add("custom_bg_2", 160, 96, [](Painter& p) { Landscape(p, Color::Hex(0x3d86c6), Color::Hex(0xbfe0e8), Color::Hex(0x3f7d4a), Color::Hex(0x4f9c3c), 1); });
    add("custom_bg_3", 160, 96, [](Painter& p) { Landscape(p, Color::Hex(0x8fb4d8), Color::Hex(0xeef4fa), Color::Hex(0xcfdbe8), Color::Hex(0xf4f8fc), 1); });
    add("custom_bg_4", 160, 96, [](Painter& p) { Landscape(p, Color::Hex(0xe28a4a), Color::Hex(0xf9dcae), Color::Hex(0xc0653a), Color::Hex(0xd8a25e), 2); });
    add("custom_bg_5", 160, 96, [](Painter& p) { Landscape(p, Color::Hex(0x2a2f5a), Color::Hex(0x8a6fb0), Color::Hex(0x4a4a70), Color::Hex(0x5a6a4a), 2); });
}

} // namespace eng::art
