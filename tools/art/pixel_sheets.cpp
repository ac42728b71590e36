/*
 * Draws small battle items in code and writes for each a sprite sheet, its frame data and a prefab
 * template. One table pairs a name with a drawing function, and the writer walks it, asking for 14
 * frames by phase and step. Each frame is painted tiny, reduced to few alpha and colour levels,
 * then enlarged into its cell of the sheet. The drawing functions share a ground line, which the
 * template uses again to set the item's height. Output depends only on the table and the
 * constants, and the first failed write ends the run, leaving files already written in place.
 */
#include "tools/art/pixel_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/atomic_file.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/texture.h"
#include "tools/art/part_sheet.h"

namespace art {

namespace {

using namespace eng;
using namespace eng::art;
using Json = nlohmann::ordered_json;

// A painted pixel becomes a 4 x 4 block, so a cell is 128 pixels, or 1.28 units at 100 pixels a
// unit.
constexpr int kFrame = 32;  // painted pixels
constexpr int kScale = 4;   // nearest-neighbour scale
constexpr int kColumns = 7;
// Measured upwards from the bottom edge. The drawings stand on it and the template's lift is
// derived from it, so both follow a change here.
constexpr float kGround = 0.14f; // ground line in the frame (unit box)
constexpr int kPixelsPerUnit = 100;

// Frames: 0-3 the item, 4-9 its blast, 10-13 what is left.
enum class Phase { Idle, Attack, Die };
// The drawings count on these lengths: Blast divides by 5 to end on its sixth step, Shell falls
// from step 0 to 3, and the gas mask's ring fades over 6. Changing a count means changing those
// too.
constexpr int kIdleFrames = 4, kAttackFrames = 6, kDieFrames = 4;

// Outline colour, also used for the hand of the bomb's clock.
const Color kInk = Color::Hex(0x1e1a18);

// The ink shape lies under the body and shows only as a rim: 0.035 of a 32-pixel frame is about
// 1.1 painted pixels, so a much smaller offset would lose the outline.
void Solid(Painter& p, const Sdf& s, Color base) {
    p.Fill(Offset(s, 0.035f), Paint::Solid(kInk));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.2f), Darker(base, 0.25f), 0.0f, 1.0f));
}

// Has to be drawn before the item, or it would darken the item's foot. Its 0.4 alpha over an empty
// frame is 102 of 255, which Pixelate turns into 127.
void Shadow(Painter& p, float w) { p.Fill(Ellipse({0.5f, kGround}, {w, 0.035f}), Paint::Solid(Color(0.05f, 0.07f, 0.1f, 0.4f))); }

// A blast at step k of 0..5; `smokeOnly` for the smoke screen.
void Blast(Painter& p, int k, float size, bool smokeOnly, Color smoke = Color::Hex(0x6a6866)) {
    // The square root makes the blast swell fast and then slow down: at size 1 the radius is 0.12
    // at step 0, about 0.25 at step 1 and 0.42 at step 5.
    const float t = float(k) / 5.0f;
    const float r = (0.12f + 0.3f * std::sqrt(t)) * size;
    // The centre rises with the radius, so a quarter of the radius stays below the ground line at
    // every step.
    const glm::vec2 c{0.5f, kGround + r * 0.75f};
    Shadow(p, r * 1.1f);
    // Smoke grows as the fire dies.
    for (int i = 0; i < 5; ++i) {
        // Five puffs, 72 degrees apart (1.2566 radians), on a flattened ring shifted up from the
        // centre.
        const float a = float(i) * 1.2566f + 0.3f;
        const glm::vec2 q = c + glm::vec2(std::cos(a), std::sin(a) * 0.7f + 0.3f) * (r * 0.6f);
        p.Fill(Circle(q, r * (0.35f + 0.25f * t)), Paint::Solid(Color(smoke.r, smoke.g, smoke.b, smokeOnly ? 0.9f : 0.3f + 0.5f * t)));
    }
    // The smoke screen gets a paler heart in place of fire and returns before the sparks.
    if (smokeOnly) {
        p.Fill(Circle(c + glm::vec2(0, r * 0.2f), r * 0.55f), Paint::Solid(Lighter(smoke, 0.3f)));
        return;
    }
    if (k <= 3) {
        // The fire shrinks as a share of a growing radius: all of it at step 0, 0.34 of it at step
        // 3, and none is drawn after that. It is painted over the smoke, so the smoke shows more
        // as it shrinks.
        const float fire = r * (1.0f - 0.22f * float(k));
        p.Fill(Circle(c, fire), Paint::Gradient(Color::Hex(0xffb030), Color::Hex(0xd83a10), c.y - fire, c.y + fire));
        p.Fill(Circle(c + glm::vec2(0, fire * 0.1f), fire * 0.6f), Paint::Solid(Color::Hex(0xffe070)));
        if (k <= 1) p.Fill(Circle(c, fire * 0.3f), Paint::Solid(Color::Hex(0xfffbe8)));
    }
    // Sparks and clods flying out.
    if (k >= 1 && k <= 4)
        for (int i = 0; i < 6; ++i) {
            // Six bits, 60 degrees apart, whose distance grows from 1.15 radii at step 1 to 1.9 at
            // step 4; odd ones are yellow sparks, even ones brown clods.
            const float a = float(i) * 1.0472f + 0.5f;
            const glm::vec2 q = c + glm::vec2(std::cos(a), std::sin(a)) * (r * (0.9f + 0.25f * float(k)));
            p.Fill(Box(q, {0.02f, 0.02f}), Paint::Solid(i % 2 ? Color::Hex(0xffd050) : Color::Hex(0x5a3e28)));
        }
}

// What a blast leaves: rising smoke over a scorch (or a fading puff).
void Aftermath(Painter& p, int k, bool scorch) {
    if (scorch) p.Fill(Ellipse({0.5f, kGround}, {0.3f, 0.05f}), Paint::Solid(Color(0.12f, 0.1f, 0.08f, 0.8f)));
    // Dividing by the frame count, not by the last step, keeps the smoke visible to the end: at
    // step 3 the fade is 0.25, so the alpha is about 0.19.
    const float fade = 1.0f - float(k) / float(kDieFrames);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 c{0.38f + 0.12f * float(i), kGround + 0.16f + 0.1f * float(k) + 0.06f * float(i % 2)};
        p.Fill(Circle(c, 0.08f + 0.03f * float(k)), Paint::Solid(Color(0.45f, 0.44f, 0.43f, 0.75f * fade)));
    }
}

// Falling shells: nose down, fins up, speed lines above.
void Shell(Painter& p, int f, float length, float width, Color body, Color band) {
    // The body's lower edge drops 0.04 a frame, from 0.46 at f = 0 to 0.34 at f = 3, so the shell
    // is still above the ground line at 0.14 when the blast takes over.
    const float y = kGround + 0.2f + 0.04f * float(3 - f);
    Shadow(p, width * 0.9f);
    for (int i = 0; i < 3; ++i)
        p.Fill(Box({0.4f + 0.1f * float(i), y + length + 0.12f + 0.03f * float((f + i) % 2)}, {0.012f, 0.08f}),
               Paint::Solid(Color(1, 1, 1, 0.5f)));
    Solid(p, Polygon({{0.5f - width, y + length}, {0.5f + width, y + length}, {0.5f + width, y + 0.08f}, {0.5f, y - 0.04f},
                      {0.5f - width, y + 0.08f}}),
          body);
    p.Fill(Box({0.5f, y + length * 0.55f}, {width, 0.025f}), Paint::Solid(band));
    // Fins flare from 0.6 of the half-width at the body to 1.6 at the top; drawn last, they
    // overlap the body's outline.
    Solid(p, Polygon({{0.5f - width * 1.6f, y + length + 0.1f}, {0.5f + width * 1.6f, y + length + 0.1f}, {0.5f + width * 0.6f, y + length},
                      {0.5f - width * 0.6f, y + length}}),
          Darker(body, 0.2f));
}

void Flare(Painter& p, int f, Color flame, Color smoke) {
    Shadow(p, 0.12f);
    for (int i = 0; i < 3; ++i) {
        // Each puff sits higher, larger and fainter than the one before. The step's parity bobs
        // the column, and the remainder by 3 sways each puff left, centre or right.
        const float up = 0.12f * float(i) + 0.04f * float(f % 2);
        p.Fill(Circle({0.5f + 0.05f * float((f + i) % 3 - 1), 0.5f + up}, 0.07f + 0.02f * float(i)),
               Paint::Solid(Color(smoke.r, smoke.g, smoke.b, 0.7f - 0.18f * float(i))));
    }
    Solid(p, Box({0.5f, kGround + 0.12f}, {0.025f, 0.12f}), Color::Hex(0x8a5a32));
    p.Fill(Circle({0.5f, kGround + 0.27f}, f % 2 ? 0.09f : 0.07f), Paint::Solid(Color(flame.r, flame.g, flame.b, 0.5f)));
    Solid(p, Circle({0.5f, kGround + 0.27f}, 0.045f), flame);
}

using Draw = std::function<void(Painter&, Phase, int)>;

// The name is also the file stem of the sheet, data and template. The drawing function gets the
// step within its phase, not the frame number in the sheet.
struct PixelArt {
    const char* name;
    Draw draw;
};

// Built on first use and kept for the rest of the run, so references into it stay valid. A new
// entry here is enough to add an item to both the name list and the written files.
const std::vector<PixelArt>& Arts() {
    static const std::vector<PixelArt> arts = {
        {"ArtilleryStrike",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Idle) Flare(p, f, Color::Hex(0xff3a2a), Color::Hex(0xd85a4a));
             else if (ph == Phase::Attack) Blast(p, f, 1.1f, false);
             else Aftermath(p, f, true);
         }},
        {"CarpetStrike",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Idle) {
                 // A cloth cross on the ground marks the run for the bombers.
                 Solid(p, Polygon({{0.14f, kGround - 0.03f}, {0.86f, kGround - 0.03f}, {0.78f, kGround + 0.05f}, {0.22f, kGround + 0.05f}}),
                       Color::Hex(0xe8e4d8));
                 p.Fill(Box({0.5f, kGround + 0.01f}, {0.05f, 0.04f}), Paint::Solid(Color::Hex(0xc8302a)));
                 Flare(p, f, Color::Hex(0xffd030), Color::Hex(0xe8c850));
             } else if (ph == Phase::Attack) {
                 Blast(p, f, 1.2f, false);
             } else {
                 Aftermath(p, f, true);
             }
         }},
        {"GasMask",
         [](Painter& p, Phase ph, int f) {
             // A small jump over the idle frames: 0, 0.025, 0.04, then 0 again. Other phases get
             // 0, so the crate stands still while the ring spreads.
             const float hop = ph == Phase::Idle ? 0.025f * float(f == 1 || f == 2) + 0.015f * float(f == 2) : 0.0f;
             if (ph == Phase::Die) {
                 Aftermath(p, f, false);
                 return;
             }
             Shadow(p, 0.24f);
             Solid(p, Box({0.5f, kGround + 0.14f + hop}, {0.24f, 0.14f}, 0.02f), Color::Hex(0x8a6a3a)); // crate
             p.Fill(Box({0.5f, kGround + 0.14f + hop}, {0.24f, 0.015f}), Paint::Solid(Color::Hex(0x5a4224)));
             Solid(p, Ellipse({0.5f, kGround + 0.38f + hop}, {0.14f, 0.12f}), Color::Hex(0x5a6448)); // the mask
             Solid(p, Circle({0.44f, kGround + 0.41f + hop}, 0.035f), Color::Hex(0xa8c8d0));
             Solid(p, Circle({0.57f, kGround + 0.41f + hop}, 0.035f), Color::Hex(0xa8c8d0));
             Solid(p, Box({0.5f, kGround + 0.3f + hop}, {0.045f, 0.04f}, 0.01f), Color::Hex(0x6a6e60));
             // No blast for this item: a ring widens round the standing crate from 0.12 to 0.47
             // while its alpha falls from 1 to 1/6.
             if (ph == Phase::Attack)
                 p.Fill(Ring({0.5f, kGround + 0.3f}, 0.12f + 0.07f * float(f), 0.025f),
                        Paint::Solid(Color(0.6f, 0.95f, 0.6f, 1.0f - float(f) / 6.0f)));
         }},
        {"Grenade",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 0.9f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Shadow(p, 0.16f);
             Solid(p, Rotate(Box({0.42f, kGround + 0.05f}, {0.14f, 0.025f}), {0.42f, kGround + 0.05f}, 12.0f), Color::Hex(0x8a5a32)); // handle
             Solid(p, Rotate(Box({0.62f, kGround + 0.09f}, {0.08f, 0.06f}, 0.02f), {0.62f, kGround + 0.09f}, 12.0f), Color::Hex(0x4e5a3a));
             // The fuse spark blinks on even frames at the handle's left end, 0.42 - 0.14 = 0.28.
             if (f % 2 == 0) p.Fill(Star({0.28f, kGround + 0.05f}, 0.06f, 0.025f, 5), Paint::Solid(Color::Hex(0xffd040)));
         }},
        {"HeavyShell",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.4f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Shell(p, f, 0.34f, 0.09f, Color::Hex(0x4a5046), Color::Hex(0xc8302a));
         }},
        {"LandMine",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.1f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Solid(p, Ellipse({0.5f, kGround + 0.01f}, {0.3f, 0.05f}), Color::Hex(0x7a5a38)); // dug earth
             // The box starts at the ellipse's centre height and so keeps only the upper half, a
             // dome on the dug earth with the lamp at its top.
             Solid(p, Intersect(Ellipse({0.5f, kGround + 0.02f}, {0.2f, 0.1f}), Box({0.5f, kGround + 0.08f}, {0.22f, 0.06f})),
                   Color::Hex(0x5a6042));
             p.Fill(Circle({0.5f, kGround + 0.12f}, 0.03f), Paint::Solid(f < 2 ? Color::Hex(0xff3020) : Color::Hex(0x5a1a14)));
         }},
        {"MortarShot",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.0f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Shell(p, f, 0.2f, 0.06f, Color::Hex(0x56603e), Color::Hex(0xd8c040));
         }},
        {"SmokeStrike",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.3f, true, Color::Hex(0x9a9ca0));
             if (ph == Phase::Die) return Aftermath(p, f, false);
             Flare(p, f, Color::Hex(0xe8e8e8), Color::Hex(0xb8babe));
         }},
        {"SupportShell",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.1f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Shell(p, f, 0.26f, 0.07f, Color::Hex(0x6a7440), Color::Hex(0xe8c030));
         }},
        {"TimeBomb",
         [](Painter& p, Phase ph, int f) {
             if (ph == Phase::Attack) return Blast(p, f, 1.2f, false);
             if (ph == Phase::Die) return Aftermath(p, f, true);
             Shadow(p, 0.22f);
             for (int i = 0; i < 3; ++i) Solid(p, Box({0.38f + 0.12f * float(i), kGround + 0.13f}, {0.055f, 0.13f}, 0.02f), Color::Hex(0xc0402a));
             p.Fill(Box({0.5f, kGround + 0.13f}, {0.2f, 0.02f}), Paint::Solid(Color::Hex(0x2a2420))); // tape
             Solid(p, Circle({0.5f, kGround + 0.34f}, 0.1f), Color::Hex(0xe8e0c8));                   // clock
             // Starts straight up and turns a quarter clockwise each frame, so four idle frames
             // make one full round.
             const float a = 1.5708f - float(f) * 1.5708f;
             p.Fill(Segment({0.5f, kGround + 0.34f}, {0.5f + 0.07f * std::cos(a), kGround + 0.34f + 0.07f * std::sin(a)}, 0.012f),
                    Paint::Solid(kInk));
             p.Fill(Circle({0.64f, kGround + 0.44f}, 0.03f), Paint::Solid(f % 2 ? Color::Hex(0x5a1a14) : Color::Hex(0xff3020)));
         }},
    };
    return arts;
}

// Hard pixels: few alpha steps and 5-bit colour, as pixel art is drawn.
void Pixelate(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Rounds alpha to one of 0, 63, 127, 191 and 255. An alpha of 100 is 1.57 quarters, rounds
        // to 2 and becomes 127; anything under 32 vanishes.
        const int a = int(std::lround(float(rgba[i + 3]) / 255.0f * 4.0f));
        rgba[i + 3] = uint8_t(a * 255 / 4);
        // Keeps the top five bits and refills the low three from the top three, so 0 and 255 stay
        // exact; 200 becomes 200 | 6 = 206.
        for (int c = 0; c < 3; ++c) rgba[i + size_t(c)] = uint8_t((rgba[i + size_t(c)] & 0xf8) | (rgba[i + size_t(c)] >> 5));
    }
}

} // namespace

// Names in table order, gathered once; the reference stays valid for the rest of the run.
const std::vector<std::string>& PixelSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PixelArt& a : Arts()) n.push_back(a.name);
        return n;
    }();
    return names;
}

bool WritePixelSprites(const std::string& genAssets, std::string& error) {
    const int frames = kIdleFrames + kAttackFrames + kDieFrames;
    const int cell = kFrame * kScale;
    // Rounds up: 14 frames in 7 columns take 2 rows, a sheet of 896 x 256.
    const int rows = (frames + kColumns - 1) / kColumns;
    const int w = kColumns * cell, h = rows * cell;
    for (const PixelArt& art : Arts()) {
        Texture sheet(w, h);
        std::vector<uint8_t>& px = sheet.pixels();
        std::fill(px.begin(), px.end(), uint8_t(0));
        Json list = Json::array();
        for (int i = 0; i < frames; ++i) {
            const Phase ph = i < kIdleFrames ? Phase::Idle : i < kIdleFrames + kAttackFrames ? Phase::Attack : Phase::Die;
            // Turns the sheet's frame number into a step within its phase: frame 9 is Attack step
            // 5, frame 10 is Die step 0.
            const int k = ph == Phase::Idle ? i : ph == Phase::Attack ? i - kIdleFrames : i - kIdleFrames - kAttackFrames;
            Painter p(kFrame, kFrame);
            art.draw(p, ph, k);
            std::vector<uint8_t> small = p.ToRGBA8();
            // Has to come before the enlargement, so that each 4 x 4 block is one flat colour.
            Pixelate(small);
            // Frame 9 lands in column 2 of row 1, at x = 256, y = 128.
            const int x0 = (i % kColumns) * cell, y0 = (i / kColumns) * cell;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    std::memcpy(&px[(size_t(y0 + y) * size_t(w) + size_t(x0 + x)) * 4],
                                &small[(size_t(y / kScale) * kFrame + size_t(x / kScale)) * 4], 4);
            list.push_back({{"frame", {{"x", x0}, {"y", y0}, {"w", cell}, {"h", cell}}}});
        }
        const int attack0 = kIdleFrames, die0 = kIdleFrames + kAttackFrames;
        // Both ends of a range are inclusive. Idle, Run and Reload share frames 0 to 3, Attack is
        // 4 to 9 and Die 10 to 13.
        Json tags = Json::array({Json{{"name", "Idle"}, {"from", 0}, {"to", kIdleFrames - 1}},
                                 Json{{"name", "Run"}, {"from", 0}, {"to", kIdleFrames - 1}},
                                 Json{{"name", "Reload"}, {"from", 0}, {"to", kIdleFrames - 1}},
                                 Json{{"name", "Attack"}, {"from", attack0}, {"to", die0 - 1}},
                                 Json{{"name", "Die"}, {"from", die0}, {"to", frames - 1}}});
        const std::string name = art.name;
        const std::string stem = genAssets + "/PixelSprites/" + name;
        Json data{{"frames", list}, {"meta", {{"image", name + ".png"}, {"size", {{"w", w}, {"h", h}}}, {"frameTags", tags}}}};
        // Goes before the image because WriteJsonFile also makes the PixelSprites folder that the
        // image is written into.
        if (!WriteJsonFile(stem + ".json", data, error)) return false;
        if (!WriteFileAtomic(stem + ".png", sheet.EncodeToPNG())) {
            error = stem + ".png: cannot write";
            return false;
        }
        // The quad is one frame (1.28 units); its ground line sits on the item's foot.
        const float quad = float(cell) / float(kPixelsPerUnit);
        // The ground line lies (0.5 - 0.14) * 1.28 = 0.4608 units below the quad's middle, so
        // Container is raised by that much.
        const float lift = std::round((0.5f - kGround) * quad * 10000.0f) / 10000.0f;
        // The paths are relative to the assets folder and must match the stem used above;
        // pixelsPerUnit is the same constant that sized the quad for the lift.
        Json ctrl{{"type", "SceneItemPixelSpriteCtrl"},
                  {"SpriteSheetData", "PixelSprites/" + name + ".json"},
                  {"pixelsPerUnit", kPixelsPerUnit},
                  {"fps", 10},
                  {"GunPoint", "GunPoint"},
                  {"material", {{"shader", "Sprite"}, {"texture", "PixelSprites/" + name + ".png"}, {"transparent", true}}}};
        Json templ{{"name", name},
                   {"components", Json::array({ctrl})},
                   {"children", Json::array({Json{{"name", "Container"}, {"transform", {{"position", {0.0f, lift, 0.0f}}}}},
                                             Json{{"name", "GunPoint"}, {"transform", {{"position", {0.0f, 0.3f, 0.0f}}}}}})}};
        if (!WriteJsonFile(genAssets + "/Prefabs/Battle/Pixel/" + name + ".json", templ, error)) return false;
    }
    return true;
}

} // namespace art
