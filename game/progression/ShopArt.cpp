/*
 * Paints the shop's product pictures and tab icons from simple shapes and puts them in the sprite
 * registry. One list pairs a picture name with a drawing function; Ensure walks it, and Register
 * paints an entry on a new canvas, copies the pixels into a texture and registers a sprite under
 * that name. The drawing functions share Object for the common look and lay flat details over it,
 * so the order of calls is the stacking order. Shapes sit in units where {0.5, 0.5} is the middle
 * of the picture and y grows upward. Names reads the same list without painting.
 */
#include "progression/ShopArt.h"

#include <cmath>
#include <functional>

#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"

using namespace eng::art;
using eng::Color;

namespace {

// Side of the square picture in pixels. Shapes don't use it, so changing it alters the resolution
// and not the composition.
constexpr int kSize = 192;

const Color kGold = Color::Hex(0xffc11c), kGreen = Color::Hex(0x49b04c), kRed = Color::Hex(0xe8463a),
            kBlue = Color::Hex(0x2f8fe8), kPurple = Color::Hex(0x9c5bd8), kWood = Color::Hex(0xb87a3d),
            kSilver = Color::Hex(0xb9c4d2), kInk = Color::Hex(0x1c2638), kWhite = Color::Hex(0xffffff),
            kPaper = Color::Hex(0xf3e3b5);

// The game's look: a soft ground shadow, a dark outline, two-tone body, gloss.
void Object(Painter& p, const Sdf& s, Color base) {
    // The three fills go back to front. The shadow is the shape moved down by 0.03, and its edge
    // is softened by the last argument.
    p.Fill(Move(s, {0.0f, -0.03f}), Paint::Solid(Color(0.05f, 0.08f, 0.15f, 0.35f)), 0.05f);
    // The outline is the whole shape grown by 0.025, not a stroke; only the rim stays visible once
    // the body covers the rest.
    p.Fill(Offset(s, 0.025f), Paint::Solid(Darker(base, 0.5f)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.3f), Darker(base, 0.1f), 0.2f, 0.85f));
}

// Ring and star are fractions of r, so a coin keeps its proportions: r = 0.15 gives a ring of
// radius 0.105 and a star reaching 0.063. The outline and shadow from Object have a fixed width
// and look heavier on small coins.
void Coin(Painter& p, glm::vec2 c, float r) {
    Object(p, Circle(c, r), kGold);
    p.Fill(Ring(c, r * 0.7f, r * 0.06f), Paint::Solid(Darker(kGold, 0.25f)));
    p.Fill(Star(c, r * 0.42f, r * 0.18f, 5), Paint::Solid(Lighter(kGold, 0.5f)));
}

// `n` coins heaped from the bottom up.
void Coins(Painter& p, int n) {
    static const glm::vec2 at[] = {{0.3f, 0.3f}, {0.55f, 0.28f}, {0.75f, 0.34f}, {0.42f, 0.48f},
                                   {0.65f, 0.52f}, {0.52f, 0.68f}, {0.3f, 0.6f}, {0.76f, 0.7f}};
    // The second test keeps i inside the eight positions: an n above 8 still draws 8 coins, and
    // zero or less draws none. Later coins cover earlier ones.
    for (int i = 0; i < n && i < 8; ++i) Coin(p, at[i], 0.15f);
}

void Note(Painter& p, glm::vec2 c, float angle) {
    Sdf note = Rotate(Box(c, {0.3f, 0.16f}, 0.03f), c, angle);
    Object(p, note, kGreen);
    // The circle needs no rotation because it shares its centre with the note's pivot.
    p.Fill(Circle(c, 0.07f), Paint::Solid(Lighter(kGreen, 0.45f)));
}

void Crate(Painter& p, Color base, bool gift) {
    // Box takes a centre and half sizes. The body spans y 0.18 to 0.62 and the lid 0.59 to 0.73,
    // so they overlap by 0.03 and the lid, drawn second, hides the seam.
    Sdf box = Box({0.5f, 0.4f}, {0.32f, 0.22f}, 0.03f);
    Sdf lid = Box({0.5f, 0.66f}, {0.36f, 0.07f}, 0.03f);
    Object(p, box, base);
    Object(p, lid, Lighter(base, 0.1f));
    const Color band = gift ? kRed : Darker(base, 0.35f);
    // The band is two pieces with the same centres and half heights as body and lid; move or
    // resize one and its band piece has to follow.
    p.Fill(Box({0.5f, 0.4f}, {0.05f, 0.22f}), Paint::Solid(band));
    p.Fill(Box({0.5f, 0.66f}, {0.05f, 0.07f}), Paint::Solid(band));
    if (gift) {
        // The bow repeats the pattern of Object without shadow or gradient: a darker copy grown by
        // 0.02, then the red loops. The grown loops start at y 0.72, just under the lid's top at
        // 0.73, so the bow touches the lid.
        p.Fill(Offset(Union(Ellipse({0.4f, 0.8f}, {0.1f, 0.06f}), Ellipse({0.6f, 0.8f}, {0.1f, 0.06f})), 0.02f), Paint::Solid(Darker(kRed, 0.4f)));
        p.Fill(Union(Ellipse({0.4f, 0.8f}, {0.1f, 0.06f}), Ellipse({0.6f, 0.8f}, {0.1f, 0.06f})), Paint::Solid(kRed));
    }
}

void Key(Painter& p, glm::vec2 c, float angle) {
    // Ring, shaft and tooth are joined before Object sees them, so one outline runs round the
    // whole key and no dark lines cross it. Offsets are relative to c, which is also the pivot of
    // the rotation.
    Sdf key = Rotate(Union({Ring(c + glm::vec2(-0.18f, 0), 0.1f, 0.04f), Box(c + glm::vec2(0.08f, 0), {0.18f, 0.035f}),
                            Box(c + glm::vec2(0.2f, -0.05f), {0.03f, 0.05f})}), c, angle);
    Object(p, key, kGold);
}

void Jerrycan(Painter& p) {
    Sdf can = Union(Box({0.5f, 0.42f}, {0.26f, 0.3f}, 0.05f), Box({0.62f, 0.78f}, {0.08f, 0.06f}, 0.02f));
    // The handle hole is cut out of the shape before Object, so shadow, outline and body all
    // follow its edge.
    Object(p, Subtract(can, Box({0.4f, 0.68f}, {0.09f, 0.035f}, 0.02f)), kRed);
    p.Fill(Segment({0.34f, 0.24f}, {0.66f, 0.6f}, 0.03f), Paint::Solid(Darker(kRed, 0.3f)));
    p.Fill(Segment({0.34f, 0.6f}, {0.66f, 0.24f}, 0.03f), Paint::Solid(Darker(kRed, 0.3f)));
}

void Bone(Painter& p) {
    Sdf bone = Union({Box({0.5f, 0.5f}, {0.24f, 0.07f}), Circle({0.26f, 0.56f}, 0.08f), Circle({0.26f, 0.44f}, 0.08f),
                      Circle({0.74f, 0.56f}, 0.08f), Circle({0.74f, 0.44f}, 0.08f)});
    // The bone is built level and turned as one piece about the picture's middle, which keeps the
    // four knobs attached to the shaft.
    Object(p, Rotate(bone, {0.5f, 0.5f}, 20.0f), kPaper);
}

void Token(Painter& p, glm::vec2 c) {
    Object(p, Circle(c, 0.16f), kPurple);
    p.Fill(Star(c, 0.1f, 0.045f, 5), Paint::Solid(kWhite));
}

void Map(Painter& p, Color land) {
    Sdf sheet = Polygon({{0.14f, 0.22f}, {0.38f, 0.3f}, {0.62f, 0.22f}, {0.86f, 0.3f}, {0.86f, 0.78f}, {0.62f, 0.7f}, {0.38f, 0.78f}, {0.14f, 0.7f}});
    Object(p, sheet, kPaper);
    p.Fill(Ellipse({0.44f, 0.5f}, {0.16f, 0.12f}), Paint::Solid(land));
    // The route ends at {0.72, 0.62}, which is also the star's centre; change both together.
    p.Fill(Segment({0.3f, 0.36f}, {0.72f, 0.62f}, 0.012f), Paint::Solid(kRed));
    p.Fill(Offset(Star({0.72f, 0.62f}, 0.06f, 0.025f, 5), 0.01f), Paint::Solid(kRed));
}

void Car(Painter& p, glm::vec2 c, float k, Color base) {
    // Every offset, size and corner radius is multiplied by k, while c is not, so the car scales
    // about its own centre. With k = 0.7 the wheels sit 0.119 left and right of c.
    Sdf body = Union(Box(c + glm::vec2(0, -0.02f) * k, glm::vec2(0.3f, 0.09f) * k, 0.05f * k),
                     Box(c + glm::vec2(-0.02f, 0.1f) * k, glm::vec2(0.17f, 0.07f) * k, 0.05f * k));
    Object(p, body, base);
    p.Fill(Box(c + glm::vec2(-0.02f, 0.1f) * k, glm::vec2(0.13f, 0.04f) * k, 0.02f * k), Paint::Solid(Lighter(kBlue, 0.6f)));
    for (float dx : {-0.17f, 0.17f}) {
        p.Fill(Circle(c + glm::vec2(dx, -0.1f) * k, 0.075f * k), Paint::Solid(kInk));
        p.Fill(Circle(c + glm::vec2(dx, -0.1f) * k, 0.035f * k), Paint::Solid(kSilver));
    }
}

void Screen(Painter& p, bool crossed) {
    Object(p, Box({0.5f, 0.52f}, {0.34f, 0.24f}, 0.05f), kInk);
    p.Fill(Box({0.5f, 0.52f}, {0.28f, 0.18f}, 0.03f), Paint::Solid(Lighter(kBlue, 0.25f)));
    p.Fill(Polygon({{0.43f, 0.42f}, {0.43f, 0.62f}, {0.61f, 0.52f}}), Paint::Solid(kWhite));
    if (crossed) {
        // The cross is drawn twice, first grown by 0.02 in white and then in red, so a white
        // border separates it from the screen. Both copies must use the same segments.
        p.Fill(Offset(Union(Segment({0.22f, 0.22f}, {0.78f, 0.82f}, 0.05f), Segment({0.22f, 0.82f}, {0.78f, 0.22f}, 0.05f)), 0.02f),
               Paint::Solid(kWhite));
        p.Fill(Union(Segment({0.22f, 0.22f}, {0.78f, 0.82f}, 0.05f), Segment({0.22f, 0.82f}, {0.78f, 0.22f}, 0.05f)), Paint::Solid(kRed));
    }
}

void Wheel(Painter& p, Color rim) {
    Object(p, Circle({0.5f, 0.5f}, 0.36f), rim);
    for (int i = 0; i < 8; ++i) {
        // Spokes are 45 degrees apart; i = 2 gives 90 degrees and an end point of about {0.5,
        // 0.8}. They reach 0.3, inside the rim's radius of 0.36.
        const float a = 3.14159265f * 0.25f * float(i);
        p.Fill(Segment({0.5f, 0.5f}, {0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)}, 0.02f), Paint::Solid(Darker(rim, 0.4f)));
    }
    // Drawn last so that the hub hides the point where the spokes meet.
    p.Fill(Circle({0.5f, 0.5f}, 0.08f), Paint::Solid(kWhite));
}

// The name serves as texture name, sprite name and the key Ensure looks up, so it has to be unique
// in the list.
struct Thumb {
    const char* name;
    std::function<void(Painter&)> draw;
};

// Built on the first call and kept, so references and name pointers into it stay valid. Ensure
// registers front to back and reads the last entry as its completion mark, so the order of the
// list matters.
const std::vector<Thumb>& Thumbs() {
    static const std::vector<Thumb> list = {
        {"shop_handful_of_coins", [](Painter& p) { Coins(p, 3); }},
        {"shop_bag_of_coins", [](Painter& p) {
             // The neck starts at y 0.62, below the ellipse's top at 0.66, so the union is one
             // closed outline.
             Object(p, Union(Ellipse({0.5f, 0.4f}, {0.3f, 0.26f}), Box({0.5f, 0.68f}, {0.1f, 0.06f})), kWood);
             Coin(p, {0.5f, 0.4f}, 0.13f);
         }},
        {"shop_chest_of_coins", [](Painter& p) { Coins(p, 5); Crate(p, kWood, false); Coin(p, {0.5f, 0.74f}, 0.12f); }},
        {"shop_vault_of_coins", [](Painter& p) { Coins(p, 8); }},
        {"shop_pile_of_cash", [](Painter& p) { Note(p, {0.48f, 0.4f}, -8.0f); Note(p, {0.52f, 0.56f}, 10.0f); }},
        {"shop_crate_of_cash", [](Painter& p) { Crate(p, kWood, false); Note(p, {0.5f, 0.74f}, 6.0f); Token(p, {0.78f, 0.3f}); }},
        {"shop_full_tank", [](Painter& p) { Jerrycan(p); }},
        {"shop_key_ring", [](Painter& p) { Key(p, {0.5f, 0.4f}, -20.0f); Key(p, {0.5f, 0.6f}, 25.0f); }},
        {"shop_pet_treats", [](Painter& p) { Bone(p); }},
        {"shop_token_bundle", [](Painter& p) { Token(p, {0.34f, 0.38f}); Token(p, {0.64f, 0.4f}); Token(p, {0.5f, 0.62f}); }},
        {"shop_wooden_crate_pack", [](Painter& p) { Crate(p, kWood, false); }},
        {"shop_silver_crate_pack", [](Painter& p) { Crate(p, kSilver, false); }},
        {"shop_gold_crate_pack", [](Painter& p) { Crate(p, kGold, false); }},
        {"shop_premium_pack", [](Painter& p) { Crate(p, kPurple, true); Coin(p, {0.2f, 0.26f}, 0.1f); }},
        {"shop_opportunity_pack", [](Painter& p) { Crate(p, kBlue, true); Key(p, {0.78f, 0.26f}, 30.0f); }},
        {"shop_cold_war_map", [](Painter& p) { Map(p, Color::Hex(0x9fd3f0)); }},
        {"shop_intense_war_map", [](Painter& p) { Map(p, Color::Hex(0xf0a35c)); }},
        {"shop_unlock_all_vehicles", [](Painter& p) {
             // The two small cars come first because the large one, whose roof reaches y 0.51,
             // overlaps their wheels and must lie in front.
             Car(p, {0.32f, 0.62f}, 0.7f, kBlue);
             Car(p, {0.68f, 0.62f}, 0.7f, kGreen);
             Car(p, {0.5f, 0.34f}, 1.0f, kRed);
         }},
        {"shop_watch_and_earn", [](Painter& p) { Screen(p, false); Coin(p, {0.78f, 0.26f}, 0.12f); }},
        {"shop_quest_boost", [](Painter& p) { Screen(p, false); Object(p, Star({0.78f, 0.28f}, 0.14f, 0.06f, 5), kGold); }},
        {"shop_golden_spin", [](Painter& p) { Wheel(p, kGold); }},
        {"shop_remove_ads", [](Painter& p) { Screen(p, true); }},
        {"shop_value_pack", [](Painter& p) { Coins(p, 4); Note(p, {0.5f, 0.7f}, -6.0f); }},
        {"tab_cash", [](Painter& p) { Coins(p, 3); }},
        {"tab_packs", [](Painter& p) { Crate(p, kPurple, true); }},
        {"tab_deals", [](Painter& p) { Object(p, Star({0.5f, 0.5f}, 0.4f, 0.18f, 8), kRed); }},
    };
    return list;
}

void Register(const Thumb& t) {
    Painter p(kSize, kSize);
    t.draw(p);
    auto tex = std::make_shared<eng::Texture>(kSize, kSize);
    // The canvas and the texture are both kSize square, so the pixel buffer fits; it is filled
    // before Apply is called.
    tex->pixels() = p.ToRGBA8();
    tex->name = t.name;
    tex->Apply();
    auto sprite = eng::Sprite::Create(tex, eng::Rect{0, 0, float(kSize), float(kSize)}, {0.5f, 0.5f}, glm::vec4(0.0f), 200.0f);
    // The registry is given only the sprite, so the name must be set before the sprite is moved
    // away on the next line.
    sprite->name = t.name;
    eng::Sprites::Register(std::move(sprite));
}

} // namespace

namespace ShopArt {

void Ensure() {
    // The registry lives for the process; the last name tells it is done.
    if (eng::Sprites::Exists(Thumbs().back().name)) return;
    // The check per name lets a partly registered list be completed without painting the existing
    // pictures again.
    for (const Thumb& t : Thumbs())
        if (!eng::Sprites::Exists(t.name)) Register(t);
}

// Derived from the drawing list, so an entry added there shows up here by itself. The names keep
// the list's order, and calling this registers nothing.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Thumb& t : Thumbs()) v.emplace_back(t.name);
        return v;
    }();
    return names;
}

} // namespace ShopArt
