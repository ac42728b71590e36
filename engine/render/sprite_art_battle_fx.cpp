// The battle effect objects' pictures, side views facing +x, in the set's
// look: dark outlines, two-tone bodies, a gloss, soft shadows. Units of the
// unit box are the image's shorter side.
#include <cmath>

#include "engine/render/sprite_art.h"

namespace eng::art {

namespace {

Color Ink(Color c) { return Darker(c, 0.55f); }

void Body(Painter& p, const Sdf& s, Color base, float outline = 0.02f) {
    p.Fill(Offset(s, outline), Paint::Solid(Ink(base)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.22f), Darker(base, 0.14f), 0.15f, 0.85f));
}

void GroundShadow(Painter& p, glm::vec2 c, glm::vec2 r) {
    p.Fill(Ellipse(c, r), Paint::Solid(Color(0.05f, 0.07f, 0.1f, 0.35f)), 0.04f);
}

// A jet (w 2.67 x h 1): slim fuselage, swept wing, fin, canopy.
void Jet(Painter& p) {
    const Color grey = Color::Hex(0x7d8ea0);
    Body(p, Polygon({{1.05f, 0.5f}, {1.55f, 0.5f}, {1.2f, 0.18f}, {0.95f, 0.18f}}), Darker(grey, 0.1f));
    Body(p, Polygon({{0.2f, 0.52f}, {0.42f, 0.52f}, {0.28f, 0.9f}, {0.14f, 0.9f}}), Darker(grey, 0.05f));
    const Sdf fuselage = Union(Ellipse({1.3f, 0.52f}, {1.1f, 0.13f}), Polygon({{2.3f, 0.6f}, {2.62f, 0.5f}, {2.3f, 0.42f}}));
    Body(p, fuselage, grey);
    p.Fill(Ellipse({1.85f, 0.62f}, {0.26f, 0.09f}), Paint::Gradient(Color::Hex(0xbfe6ff), Color::Hex(0x3a78b8), 0.55f, 0.7f));
    p.Fill(Circle({0.85f, 0.5f}, 0.05f), Paint::Solid(Color::Hex(0x2f7fe0)));
    Gloss(p, fuselage, {1.4f, 0.6f}, {0.8f, 0.05f});
    // The engine cowling and spinner the propeller turns on.
    Body(p, Box({2.36f, 0.5f}, {0.1f, 0.12f}, 0.05f), Color::Hex(0x4a5662));
    Body(p, Ellipse({2.5f, 0.5f}, {0.07f, 0.06f}), Color::Hex(0xd8453a));
}

// A bomber (w 2.5 x h 1): thick body, straight wing with two engines.
void Bomber(Painter& p) {
    const Color olive = Color::Hex(0x6f7a4e);
    const Sdf body = Union(Ellipse({1.25f, 0.5f}, {1.05f, 0.2f}), Polygon({{2.1f, 0.62f}, {2.45f, 0.5f}, {2.1f, 0.36f}}));
    Body(p, Polygon({{0.15f, 0.5f}, {0.45f, 0.5f}, {0.3f, 0.95f}, {0.12f, 0.95f}}), Darker(olive, 0.05f));
    Body(p, body, olive);
    Body(p, Box({1.2f, 0.47f}, {0.42f, 0.06f}, 0.04f), Darker(olive, 0.18f));
    for (float x : {0.95f, 1.45f}) {
        Body(p, Box({x, 0.36f}, {0.14f, 0.07f}, 0.05f), Color::Hex(0x4a5038));
        Body(p, Ellipse({x + 0.16f, 0.36f}, {0.04f, 0.035f}), Color::Hex(0xd8453a), 0.015f); // spinner
    }
    p.Fill(Ellipse({2.0f, 0.58f}, {0.2f, 0.08f}), Paint::Gradient(Color::Hex(0xbfe6ff), Color::Hex(0x3a78b8), 0.52f, 0.66f));
    p.Fill(Circle({0.75f, 0.52f}, 0.06f), Paint::Solid(Color::Hex(0xd8453a)));
    Gloss(p, body, {1.3f, 0.62f}, {0.8f, 0.06f});
}

// A soft gas puff (1 x 1), white so the emitter tints it.
void GasPuff(Painter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.32f), Paint::Solid(Color(1, 1, 1, 0.75f)), 0.14f);
    p.Fill(Circle({0.42f, 0.58f}, 0.16f), Paint::Solid(Color(1, 1, 1, 0.5f)), 0.1f);
}

// The cash box (1 x 1): a green strongbox with a brass band and a coin on top.
void CashBox(Painter& p) {
    GroundShadow(p, {0.5f, 0.1f}, {0.4f, 0.05f});
    const Sdf box = Box({0.5f, 0.36f}, {0.34f, 0.24f}, 0.05f);
    Body(p, box, Color::Hex(0x3f8a4a), 0.025f);
    Body(p, Box({0.5f, 0.42f}, {0.35f, 0.045f}, 0.02f), Color::Hex(0xd9a93a), 0.015f);
    Body(p, Box({0.5f, 0.36f}, {0.06f, 0.08f}, 0.02f), Color::Hex(0xe8c45a), 0.015f);
    Body(p, Circle({0.62f, 0.78f}, 0.14f), Color::Hex(0xf2c23a), 0.02f);
    p.Fill(Ring({0.62f, 0.78f}, 0.09f, 0.015f), Paint::Solid(Color::Hex(0xb8862a)));
    Gloss(p, box, {0.4f, 0.5f}, {0.2f, 0.06f});
}

// The sandbag nest (w 2 x h 1): a ring of bags with a gun slit and barrel.
void SandbagNest(Painter& p) {
    GroundShadow(p, {1.0f, 0.08f}, {0.9f, 0.06f});
    Body(p, Segment({1.15f, 0.62f}, {1.9f, 0.7f}, 0.035f), Color::Hex(0x39414a), 0.015f);
    const Color bag = Color::Hex(0xc9b07a);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6 - row * 2; ++i) {
            const glm::vec2 c{0.3f + 0.28f * float(i) + 0.28f * float(row), 0.18f + 0.19f * float(row)};
            Body(p, Ellipse(c, {0.16f, 0.1f}), row % 2 ? Lighter(bag, 0.08f) : bag, 0.015f);
        }
}

// The artillery piece (w 2 x h 1): trail, shield, long barrel, spoked wheel.
void Artillery(Painter& p) {
    GroundShadow(p, {1.0f, 0.07f}, {0.85f, 0.05f});
    const Color steel = Color::Hex(0x5d6e58);
    Body(p, Segment({0.2f, 0.12f}, {0.95f, 0.4f}, 0.04f), Darker(steel, 0.1f));
    Body(p, Segment({0.9f, 0.5f}, {1.9f, 0.78f}, 0.045f), steel);
    Body(p, Box({0.95f, 0.5f}, {0.16f, 0.2f}, 0.03f), Lighter(steel, 0.05f));
    const Color wood = Color::Hex(0x7a5434);
    p.Fill(Ring({0.95f, 0.27f}, 0.2f, 0.035f), Paint::Solid(Ink(wood)));
    p.Fill(Ring({0.95f, 0.27f}, 0.2f, 0.022f), Paint::Solid(wood));
    for (int k = 0; k < 4; ++k)
        p.Fill(Rotate(Segment({0.77f, 0.27f}, {1.13f, 0.27f}, 0.012f), {0.95f, 0.27f}, 45.0f * float(k)), Paint::Solid(wood));
    p.Fill(Circle({0.95f, 0.27f}, 0.04f), Paint::Solid(Ink(wood)));
}

// The supply truck (w 2 x h 1): cab, canvas-covered bed, two wheels.
void SupplyTruck(Painter& p) {
    GroundShadow(p, {1.0f, 0.08f}, {0.9f, 0.06f});
    const Color olive = Color::Hex(0x5f6e44);
    Body(p, Box({0.8f, 0.5f}, {0.62f, 0.26f}, 0.08f), Color::Hex(0xa89a6a));
    for (float x : {0.45f, 0.8f, 1.15f}) p.Fill(Segment({x, 0.3f}, {x, 0.72f}, 0.012f), Paint::Solid(Color::Hex(0x7d7150)));
    const Sdf cab = Union(Box({1.65f, 0.4f}, {0.26f, 0.18f}, 0.05f), Box({1.58f, 0.6f}, {0.18f, 0.12f}, 0.05f));
    Body(p, cab, olive);
    p.Fill(Box({1.66f, 0.6f}, {0.08f, 0.07f}, 0.02f), Paint::Gradient(Color::Hex(0xbfe6ff), Color::Hex(0x3a78b8), 0.55f, 0.68f));
    Body(p, Box({1.0f, 0.24f}, {0.9f, 0.05f}, 0.02f), Darker(olive, 0.25f));
    for (float x : {0.5f, 1.6f}) {
        p.Fill(Circle({x, 0.17f}, 0.15f), Paint::Solid(Color::Hex(0x1e2228)));
        p.Fill(Circle({x, 0.17f}, 0.07f), Paint::Solid(Color::Hex(0x8a929c)));
    }
    Gloss(p, cab, {1.6f, 0.5f}, {0.15f, 0.05f});
}

// A turning propeller seen from the side (1 x 4): a pale blur disc with two
// blade streaks, drawn over the nose and flickered by the template.
void PropellerBlur(Painter& p) {
    p.Fill(Ellipse({0.5f, 2.0f}, {0.32f, 1.9f}), Paint::Solid(Color(0.82f, 0.86f, 0.9f, 0.6f)), 0.12f);
    for (float y : {1.2f, 2.8f}) p.Fill(Ellipse({0.5f, y}, {0.2f, 0.55f}), Paint::Solid(Color(0.2f, 0.22f, 0.25f, 0.7f)), 0.1f);
}

// A truck wheel (1 x 1): tyre, rim and five bolts, so its turning shows.
void TruckWheel(Painter& p) {
    p.Fill(Circle({0.5f, 0.5f}, 0.47f), Paint::Solid(Color::Hex(0x14171c)));
    p.Fill(Circle({0.5f, 0.5f}, 0.44f), Paint::Gradient(Color::Hex(0x3a3f48), Color::Hex(0x1e2228)));
    Body(p, Circle({0.5f, 0.5f}, 0.24f), Color::Hex(0x8a929c), 0.03f);
    for (int i = 0; i < 5; ++i) {
        const float a = 1.2566f * float(i);
        p.Fill(Circle({0.5f + 0.15f * std::cos(a), 0.5f + 0.15f * std::sin(a)}, 0.035f), Paint::Solid(Color::Hex(0x3a3f48)));
    }
    p.Fill(Circle({0.5f, 0.5f}, 0.06f), Paint::Solid(Color::Hex(0x5a626c)));
}

} // namespace

void AddBattleEffectArt(std::vector<ArtSprite>& v) {
    v.push_back({"battle_fighter_jet", 256, 96, {}, Jet});
    v.push_back({"battle_bomber", 320, 128, {}, Bomber});
    v.push_back({"battle_gas_puff", 64, 64, {}, GasPuff});
    v.push_back({"battle_cash_box", 128, 128, {}, CashBox});
    v.push_back({"battle_sandbag_nest", 256, 128, {}, SandbagNest});
    v.push_back({"battle_artillery", 256, 128, {}, Artillery});
    v.push_back({"battle_supply_truck", 256, 128, {}, SupplyTruck});
    v.push_back({"battle_propeller_blur", 16, 64, {}, PropellerBlur});
    v.push_back({"battle_truck_wheel", 40, 40, {}, TruckWheel});
}

} // namespace eng::art
