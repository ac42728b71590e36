/*
 * Paints reward pictures from shapes at run time instead of loading image files. A request first
 * asks the sprite registry; on a miss, the name is looked up in a fixed catalogue whose entry
 * gives a pixel size and a draw function, and the result becomes a texture and a registered sprite
 * that later requests find at once. Draw functions work in a unit square with y pointing up,
 * whatever the pixel size. Later fills cover earlier ones, so the order of calls inside a draw
 * function is its layering, from the shadow at the back to the gloss and small marks in front.
 */
#include "progression/RewardArt.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/render/sprite.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"

using namespace eng::art;
using eng::Color;

namespace {

const Color kWood = Color::Hex(0xb8773d), kSilver = Color::Hex(0xb9c6d6), kGold = Color::Hex(0xffc11c),
            kRed = Color::Hex(0xef4a3c), kBlue = Color::Hex(0x2f8fe8), kGreen = Color::Hex(0x5cc93b),
            kPurple = Color::Hex(0x9c5bd8), kOrange = Color::Hex(0xff9a1f), kYellow = Color::Hex(0xffcf2e),
            kWhite = Color::Hex(0xffffff), kInk = Color::Hex(0x1c2638), kDark = Color::Hex(0x2a3954),
            kCream = Color::Hex(0xfff3dc);
constexpr float kPi = 3.14159265f;

// The built-in icons' look (engine/render/sprite_painter.h).
void Body(Painter& p, const Sdf& s, Color base, float outline = 0.03f) { ObjectIcon(p, s, base, outline); }
// Call this before the object's own fills, because anything painted later covers the shadow. The
// defaults suit an object about 0.7 wide standing near y = 0.1; wider ones pass their own width.
void GroundShadow(Painter& p, float y = 0.1f, float w = 0.36f) {
    p.Fill(Ellipse({0.5f, y}, {w, 0.05f}), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
}

// Indexed by crate look: 0 wood, 1 silver, 2 gold. The index is not range-checked here, and the
// catalogue passes 0 to 2. It copies palette colours, so it has to stay below them in the file.
const Color kLooks[3] = {kWood, kSilver, kGold};

// ---- crates ----
Sdf CrateBox(float y0, float y1) { return Box({0.5f, (y0 + y1) * 0.5f}, {0.36f, (y1 - y0) * 0.5f}, 0.03f); }
void Planks(Painter& p, float y0, float y1, Color c) {
    for (float x : {0.3f, 0.5f, 0.7f})
        p.Fill(Box({x, (y0 + y1) * 0.5f}, {0.006f, (y1 - y0) * 0.5f - 0.02f}), Paint::Solid(Darker(c, 0.3f)));
    // metal corners
    for (float x : {0.17f, 0.83f}) p.Fill(Box({x, (y0 + y1) * 0.5f}, {0.035f, (y1 - y0) * 0.5f}, 0.01f), Paint::Solid(Darker(kSilver, 0.25f)));
}
// Also the base layer of CrateOpen and CrateIcon, so a change of its shape or height moves the
// parts those two place on top of it.
void CrateBottom(Painter& p, int look) {
    GroundShadow(p);
    Color c = kLooks[look];
    Sdf box = CrateBox(0.12f, 0.55f);
    Body(p, box, c);
    Planks(p, 0.12f, 0.55f, c);
    // The lock plate marks the two better looks; a wooden crate goes without it.
    if (look > 0) p.Fill(Box({0.5f, 0.4f}, {0.06f, 0.07f}, 0.02f), Paint::Solid(Darker(kGold, 0.1f)));
}
// The lid is a picture of its own, centred in its square and without a ground shadow, so that it
// can be moved apart from the bottom half.
void CrateTop(Painter& p, int look) {
    Color c = kLooks[look];
    Sdf lid = Box({0.5f, 0.5f}, {0.4f, 0.13f}, 0.05f);
    Body(p, lid, c);
    Planks(p, 0.39f, 0.61f, c);
    Gloss(p, lid, {0.4f, 0.58f}, {0.25f, 0.05f});
    // Only the gold lid carries the star.
    if (look == 2) p.Fill(Offset(Star({0.5f, 0.5f}, 0.08f, 0.035f, 5), 0.01f), Paint::Solid(kYellow));
}
void CrateOpen(Painter& p, int look) {
    // glow of the treasure, the open box and coins spilling over its rim
    p.Fill(Circle({0.5f, 0.62f}, 0.22f), Paint::Solid(Color(1.0f, 0.9f, 0.4f, 0.85f)), 0.3f);
    // Has to come after the glow and before the coins: the box hides the glow below its rim at
    // 0.55, while the coins must lie over that rim.
    CrateBottom(p, look);
    for (int i = 0; i < 5; ++i) {
        // Five coins from x = 0.3 to 0.7, alternating between two heights: coin 2 sits at (0.5,
        // 0.58), coin 3 at (0.6, 0.62).
        glm::vec2 c{0.3f + 0.1f * float(i), 0.58f + 0.04f * float(i % 2)};
        Body(p, Ellipse(c, {0.07f, 0.05f}), kGold, 0.015f);
    }
    // The turn is about a point close to the lid's left end, not its centre, so the lid tilts as
    // if hinged there.
    Sdf lid = Rotate(Box({0.5f, 0.8f}, {0.38f, 0.08f}, 0.04f), {0.14f, 0.8f}, 18.0f);
    Body(p, lid, kLooks[look]);
}
// A closed crate in one picture. The lid spans 0.52 to 0.68 and so overlaps the box top at 0.55,
// which leaves no gap between the two.
void CrateIcon(Painter& p, int look) {
    CrateBottom(p, look);
    Color c = kLooks[look];
    Sdf lid = Box({0.5f, 0.6f}, {0.39f, 0.08f}, 0.04f);
    Body(p, lid, c);
}

// ---- quest thumbs ----
void House(Painter& p) {
    GroundShadow(p);
    Body(p, Box({0.45f, 0.32f}, {0.24f, 0.18f}, 0.02f), kCream);
    Body(p, Offset(Polygon({{0.16f, 0.5f}, {0.45f, 0.78f}, {0.74f, 0.5f}}), 0.02f), kRed);
    p.Fill(Box({0.45f, 0.24f}, {0.06f, 0.1f}, 0.02f), Paint::Solid(Darker(kWood, 0.2f)));
    // Handle and head each turn about their own centre, so the head's centre is placed by hand at
    // the end of the tilted handle. A different angle needs a new head position too. The union
    // gives both parts one common outline.
    Sdf hammer = Union(Rotate(Box({0.76f, 0.4f}, {0.03f, 0.18f}, 0.01f), {0.76f, 0.4f}, -35.0f),
                       Rotate(Box({0.84f, 0.54f}, {0.1f, 0.05f}, 0.015f), {0.84f, 0.54f}, -35.0f));
    Body(p, hammer, kSilver, 0.02f);
}
void Calendar(Painter& p) {
    GroundShadow(p);
    Sdf page = Box({0.5f, 0.45f}, {0.32f, 0.3f}, 0.05f);
    Body(p, page, kWhite);
    // The red band is wider and reaches higher than the page, and the intersection trims it to the
    // page's rounded corners. What remains runs from y = 0.63 to the page top at 0.75.
    p.Fill(Intersect(page, Box({0.5f, 0.7f}, {0.34f, 0.07f})), Paint::Solid(kRed));
    for (float x : {0.35f, 0.65f}) Body(p, Box({x, 0.76f}, {0.03f, 0.07f}, 0.02f), kSilver, 0.015f);
    Body(p, Star({0.5f, 0.42f}, 0.15f, 0.07f, 5), kGold, 0.02f);
}
void Bulb(Painter& p) {
    GroundShadow(p);
    p.Fill(Circle({0.5f, 0.58f}, 0.3f), Paint::Solid(Color(1, 0.95, 0.5f, 0.7f)), 0.2f);
    // Bulb and neck are joined before painting so that no outline crosses between them. The neck
    // reaches down to 0.28, where the socket, painted afterwards, covers its end.
    Sdf glass = Union(Circle({0.5f, 0.58f}, 0.22f), Box({0.5f, 0.36f}, {0.1f, 0.08f}, 0.03f));
    Body(p, glass, kYellow);
    Body(p, Box({0.5f, 0.24f}, {0.09f, 0.06f}, 0.02f), kSilver, 0.02f);
    Gloss(p, glass, {0.43f, 0.66f}, {0.08f, 0.06f}, 0.6f);
}
void LetterTile(Painter& p) {
    GroundShadow(p);
    Sdf back = Rotate(Box({0.58f, 0.5f}, {0.22f, 0.22f}, 0.05f), {0.58f, 0.5f}, 12.0f);
    Body(p, back, kBlue);
    Sdf tile = Box({0.42f, 0.44f}, {0.22f, 0.22f}, 0.05f);
    Body(p, tile, kCream);
    // The letter A: two slanted strokes meeting at (0.42, 0.58) and a crossbar, filled as one
    // shape.
    Sdf a = Union({Segment({0.32f, 0.32f}, {0.42f, 0.58f}, 0.03f), Segment({0.42f, 0.58f}, {0.52f, 0.32f}, 0.03f),
                   Segment({0.36f, 0.42f}, {0.48f, 0.42f}, 0.025f)});
    p.Fill(a, Paint::Solid(kInk));
}
void Cheer(Painter& p) {
    GroundShadow(p);
    // Eight rays 45 degrees apart, from 0.28 to 0.4 away from the centre, which keeps them clear
    // of the face of radius 0.22. Ray 2 is at 90 degrees and points straight up.
    for (int i = 0; i < 8; ++i) {
        float ang = 2 * kPi * float(i) / 8.0f;
        glm::vec2 d{std::cos(ang), std::sin(ang)};
        p.Fill(Segment(glm::vec2(0.5f, 0.52f) + d * 0.28f, glm::vec2(0.5f, 0.52f) + d * 0.4f, 0.02f), Paint::Solid(kOrange));
    }
    Sdf face = Circle({0.5f, 0.52f}, 0.22f);
    Body(p, face, kYellow);
    // The smile is the lower part of a ring around the face's centre; the box from y = 0.37 to
    // 0.49 cuts the rest away.
    p.Fill(Intersect(Ring({0.5f, 0.52f}, 0.12f, 0.025f), Box({0.5f, 0.43f}, {0.2f, 0.06f})), Paint::Solid(kInk));
    for (float x : {0.42f, 0.58f}) p.Fill(Circle({x, 0.58f}, 0.03f), Paint::Solid(kInk));
}
void Medal(Painter& p) {
    GroundShadow(p);
    // Both ribbons come before the disc, which then hides their lower ends at y = 0.5.
    Body(p, Offset(Polygon({{0.36f, 0.9f}, {0.46f, 0.9f}, {0.54f, 0.5f}, {0.44f, 0.5f}}), 0.01f), kBlue, 0.02f);
    Body(p, Offset(Polygon({{0.54f, 0.9f}, {0.64f, 0.9f}, {0.56f, 0.5f}, {0.46f, 0.5f}}), 0.01f), kRed, 0.02f);
    Sdf disc = Circle({0.5f, 0.38f}, 0.2f);
    Body(p, disc, kGold);
    p.Fill(Offset(Star({0.5f, 0.38f}, 0.11f, 0.05f, 5), 0.01f), Paint::Solid(Lighter(kGold, 0.5f)));
}

// ---- daily ----
void CoinStack(Painter& p, int coins) {
    GroundShadow(p, 0.1f, 0.4f);
    // a sack behind the bigger days, then a pile of coins growing with the day
    if (coins >= 4) {
        Sdf sack = Union(Ellipse({0.5f, 0.4f}, {0.3f, 0.28f}), Box({0.5f, 0.7f}, {0.1f, 0.06f}, 0.03f));
        Body(p, sack, Color::Hex(0xc9a46a));
        p.Fill(Box({0.5f, 0.64f}, {0.12f, 0.015f}), Paint::Solid(Darker(kWood, 0.3f)));
    }
    for (int i = 0; i < coins; ++i) {
        // Rows of three from the bottom up. The integer division picks the row, and the remainder
        // the column at x = 0.28, 0.5 or 0.72. The seventh coin (i = 6) starts a third row at
        // (0.28, 0.4). Higher rows are painted later and overlap the ones below.
        float x = 0.28f + 0.44f * float(i % 3) / 2.0f, y = 0.2f + 0.1f * float(i / 3);
        Sdf coin = Ellipse({x, y}, {0.11f, 0.07f});
        Body(p, coin, kGold, 0.02f);
        p.Fill(Ellipse({x, y + 0.01f}, {0.06f, 0.035f}), Paint::Solid(Lighter(kGold, 0.45f)));
    }
}
void TimedGift(Painter& p) {
    GroundShadow(p);
    Sdf box = Box({0.44f, 0.35f}, {0.26f, 0.2f}, 0.03f);
    Body(p, Union(box, Box({0.44f, 0.58f}, {0.3f, 0.06f}, 0.02f)), kPurple);
    p.Fill(Union(Box({0.44f, 0.37f}, {0.05f, 0.23f}), Box({0.44f, 0.58f}, {0.3f, 0.02f})), Paint::Solid(kYellow));
    Sdf clock = Circle({0.72f, 0.7f}, 0.17f);
    Body(p, clock, kWhite);
    p.Fill(Union(Segment({0.72f, 0.7f}, {0.72f, 0.8f}, 0.018f), Segment({0.72f, 0.7f}, {0.79f, 0.66f}, 0.018f)), Paint::Solid(kInk));
}

// ---- wheels ----
void Wheel(Painter& p, bool golden) {
    const Color lucky[8] = {kRed, kYellow, kBlue, kGreen, kOrange, kPurple, Color::Hex(0x2ec4b6), kRed};
    Sdf disc = Circle({0.5f, 0.5f}, 0.47f);
    p.Fill(Offset(disc, 0.015f), Paint::Solid(Darker(golden ? kGold : kDark, 0.4f)));
    // eight cells; cell i is centred on -45 i degrees from the top, so it
    // sits under the pointer when the wheel has turned by -45 i
    for (int i = 0; i < 8; ++i) {
        // Angles run counter-clockwise from the right, so cell 0 is centred at 90 degrees, the
        // top, and cell 2 at 180 degrees, the left side.
        float mid = 90.0f + 45.0f * float(i);
        float a0 = (mid - 22.5f) * kPi / 180.0f, a1 = (mid + 22.5f) * kPi / 180.0f;
        std::vector<glm::vec2> pts{{0.5f, 0.5f}};
        // Seven points 7.5 degrees apart approximate the arc at radius 0.5. Their chords stay
        // outside radius 0.45, so the intersection below cuts a truly round edge and the polygon's
        // corners do not show.
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * float(k) / 6.0f;
            pts.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        // Two golds alternate by parity; with an even number of cells the pattern also closes
        // between cell 7 and cell 0.
        Color c = golden ? (i % 2 ? Color::Hex(0xffe08a) : Color::Hex(0xf2a900)) : lucky[i];
        p.Fill(Intersect(Polygon(pts), Circle({0.5f, 0.5f}, 0.45f)), Paint::Gradient(Lighter(c, 0.2f), Darker(c, 0.1f), 0.0f, 1.0f));
    }
    p.Fill(Ring({0.5f, 0.5f}, 0.455f, 0.012f), Paint::Solid(golden ? Lighter(kGold, 0.4f) : kWhite));
    // The dividers lie on the borders between cells, the first at 112.5 degrees. They need their
    // own loop after the cells, since a neighbouring cell painted later would cover half of a
    // line.
    for (int i = 0; i < 8; ++i) {
        float a = (90.0f + 45.0f * float(i) + 22.5f) * kPi / 180.0f;
        p.Fill(Segment({0.5f, 0.5f}, {0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a)}, 0.006f),
               Paint::Solid(Color(1, 1, 1, 0.8f)));
    }
    Gloss(p, disc, {0.4f, 0.7f}, {0.3f, 0.18f}, 0.18f);
}
void WheelBg(Painter& p) {
    p.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}), Paint::Gradient(Color::Hex(0x3b2a6e), Color::Hex(0x1a1440)));
    // Twelve faint rays, each 0.2 radians wide. They extend about 1.0 from the centre, past the
    // corners at 0.71, so no ray ends inside the picture.
    for (int i = 0; i < 12; ++i) {
        float a = 2 * kPi * float(i) / 12.0f;
        std::vector<glm::vec2> pts{{0.5f, 0.5f}, {0.5f + std::cos(a - 0.1f), 0.5f + std::sin(a - 0.1f)},
                                   {0.5f + std::cos(a + 0.1f), 0.5f + std::sin(a + 0.1f)}};
        p.Fill(Polygon(pts), Paint::Solid(Color(1, 1, 1, 0.06f)));
    }
}
void WheelBase(Painter& p) {
    GroundShadow(p, 0.12f, 0.42f);
    Body(p, Offset(Polygon({{0.3f, 0.2f}, {0.42f, 0.8f}, {0.58f, 0.8f}, {0.7f, 0.2f}}), 0.02f), kDark);
    Body(p, Box({0.5f, 0.17f}, {0.36f, 0.07f}, 0.04f), Color::Hex(0x4a5b7a));
}
void WheelTop(Painter& p) {
    Sdf hub = Circle({0.5f, 0.5f}, 0.4f);
    Body(p, hub, kGold);
    p.Fill(Offset(Star({0.5f, 0.5f}, 0.26f, 0.12f, 5), 0.01f), Paint::Solid(Lighter(kGold, 0.5f)));
    Gloss(p, hub, {0.42f, 0.62f}, {0.2f, 0.12f}, 0.4f);
}
void WheelDown(Painter& p) { Body(p, Box({0.5f, 0.5f}, {0.46f, 0.3f}, 0.12f), Color::Hex(0x4a5b7a)); }
void Sword(Painter& p) {
    // the pointer: a blade pointing down onto the wheel
    Sdf blade = Offset(Polygon({{0.5f, 0.08f}, {0.6f, 0.35f}, {0.6f, 0.7f}, {0.4f, 0.7f}, {0.4f, 0.35f}}), 0.01f);
    Body(p, blade, kSilver);
    // The guard, grip and pommel overlap one another upwards from y = 0.7, and the guard hides the
    // blade's flat upper edge.
    Body(p, Box({0.5f, 0.74f}, {0.22f, 0.04f}, 0.02f), kGold, 0.02f);
    Body(p, Box({0.5f, 0.85f}, {0.05f, 0.08f}, 0.02f), Color::Hex(0x7a4a2a), 0.02f);
    Body(p, Circle({0.5f, 0.95f}, 0.04f), kGold, 0.015f);
}
// Outline widths are fractions of the picture: at 32 pixels the default 0.03 would be about one
// pixel, and 0.06 gives about two.
void Peg(Painter& p) { Body(p, Circle({0.5f, 0.5f}, 0.36f), kWhite, 0.06f); }

// One catalogue entry: the side of the square picture in pixels, and the function that paints it.
struct Art {
    int size;
    std::function<void(Painter&)> draw;
};

// Built on the first call and constant afterwards. The transparent comparator lets Has and Sprite
// search with a string_view without making a string first.
const std::map<std::string, Art, std::less<>>& Catalogue() {
    static const std::map<std::string, Art, std::less<>> m = [] {
        std::map<std::string, Art, std::less<>> a;
        // The lambdas capture i by value because they run long after this loop has ended.
        for (int i = 0; i < 3; ++i) {
            a["crate_top_" + std::to_string(i)] = {160, [i](Painter& p) { CrateTop(p, i); }};
            a["crate_bottom_" + std::to_string(i)] = {160, [i](Painter& p) { CrateBottom(p, i); }};
            a["crate_open_" + std::to_string(i)] = {160, [i](Painter& p) { CrateOpen(p, i); }};
        }
        a["crate_military_icon"] = {128, [](Painter& p) { CrateIcon(p, 0); }};
        a["crate_legendary_icon"] = {128, [](Painter& p) { CrateIcon(p, 1); }};
        a["crate_booster_icon"] = {128, [](Painter& p) { CrateIcon(p, 2); }};
        a["quest_build_upgrades"] = {128, House};
        // The keys are matched letter for letter, unusual spellings included, so respelling one
        // here makes requests under the present name fail.
        a["quest_coollect_daily_rewards"] = {128, Calendar};
        a["quest_use_hints"] = {128, Bulb};
        a["quest_find_binus_words"] = {128, LetterTile};
        a["quest_good_cheers"] = {128, Cheer};
        a["quest_reach_rank"] = {128, Medal};
        // Day d shows d coins, and from day 4 on the sack as well.
        for (int d = 1; d <= 7; ++d) a["daily_day_" + std::to_string(d)] = {128, [d](Painter& p) { CoinStack(p, d); }};
        a["free_gift_icon"] = {128, TimedGift};
        a["wheel_lucky"] = {320, [](Painter& p) { Wheel(p, false); }};
        a["wheel_golden"] = {320, [](Painter& p) { Wheel(p, true); }};
        a["wheel_bg"] = {64, WheelBg};
        a["wheel_base"] = {128, WheelBase};
        a["wheel_top"] = {96, WheelTop};
        a["wheel_down"] = {96, WheelDown};
        a["wheel_sword"] = {128, Sword};
        a["wheel_peg"] = {32, Peg};
        return a;
    }();
    return m;
}

} // namespace

namespace RewardArt {

// Asks the catalogue alone. A sprite that was registered elsewhere under another name gives false
// here, although Sprite() returns it.
bool Has(std::string_view name) { return Catalogue().count(name) > 0; }

std::shared_ptr<eng::Sprite> Sprite(std::string_view name) {
    // Serves as the cache, and also lets a sprite already registered under a catalogue name take
    // precedence over painting one.
    if (auto s = eng::Sprites::Get(name)) return s;
    auto it = Catalogue().find(name);
    if (it == Catalogue().end()) return nullptr;
    const int n = it->second.size;
    Painter p(n, n);
    it->second.draw(p);
    auto tex = std::make_shared<eng::Texture>(n, n);
    tex->pixels() = p.ToRGBA8();
    tex->name = std::string(name);
    tex->Apply();
    auto sprite = eng::Sprite::Create(tex, eng::Rect{0, 0, float(n), float(n)}, {0.5f, 0.5f}, glm::vec4(0.0f), 200.0f);
    // The name has to be set before registering: Register receives nothing but the sprite, and the
    // lookup at the top of this function goes by name.
    sprite->name = std::string(name);
    eng::Sprites::Register(sprite);
    return sprite;
}

// The order is the map's, sorted by name, not the order of insertion: "crate_booster_icon" comes
// first and "wheel_top" last.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [n, a] : Catalogue()) out.push_back(n);
    return out;
}

} // namespace RewardArt
