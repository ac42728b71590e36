/*
 * Paints the battle's jointed figures part by part and writes what is needed to draw and animate
 * them: one shared sprite sheet, then an armature file and a renderer template per unit. Units()
 * is the table that drives it all. For each row WriteArmatureUnits paints the parts through
 * PartSheet, learns from the weapon painter where the muzzle lies, and only then calls
 * MakeArmature, whose result feeds ArmatureJson and TemplateJson. The three outputs meet only
 * through strings, the sprite names such as "spy_p_torso" and the bone names, so a rename must be
 * made in the painters, slots and template together.
 */
#include "tools/art/soldiers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/armature.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprite_sheets.h"
#include "tools/art/armature_keys.h"
#include "tools/art/part_sheet.h"

namespace art {

namespace {

using namespace eng;
using namespace eng::art;
using Json = nlohmann::ordered_json;

// Each value needs a case in Hat, which has no default and would paint nothing for a new one.
enum class Headgear { Brimmed, Spiked, Peaked, Fedora, Plumed, Visor };
// Besides the picture, the weapon picks the attack animation, the flash and its canvas size.
enum class Weapon { Rifle, Pistol, FlameGun, HeavyGun, Briefcase };
// None adds neither a picture nor a slot; the other two hang on the torso, behind the back.
enum class Gear { None, MedicBag, FuelTank };

// One uniform. The colours and headgear may differ between a unit's two looks, but coat must
// agree: the painters test it per look, while MakeArmature adds the coat slot from the player's
// look alone.
struct Look {
    Color cloth, hat, trim;
    Headgear headgear;
    bool coat = false;    // greatcoat or trench coat skirt
    // Medals fill rows of three from the top, so 4 means a full row and one below it.
    int medals = 0;
    bool armband = false; // the medic's red cross
};

// One row of the table. The two looks count as different only when their cloth differs; with equal
// cloth no enemy pictures are painted and the template gets no sprite changers, whatever hat or
// trim say.
struct UnitArt {
    // Used as it stands for the file names and in lower case for the sprite names.
    const char* name; // render name
    // Scales canvases and bone offsets alike, so the parts still meet at the joints. Anything
    // above 1 also switches on the boss details: collar, gloves, riding boots, a longer stride
    // time and slower idling.
    float size;       // 1: a soldier; bosses are drawn bigger
    Weapon weapon;
    Gear gear;
    Look player, enemy;
    // Adds a "_wreck" picture to the sheet and a Wreck node to the template.
    bool wreck;       // items 90 and 115 hide the armature at death: a wreck stays
    bool moustache = false;
};

// Units() builds its table from these on its first call, so that call must not come from another
// file's static initialiser, which could run before them.
const Color kSkin = Color::Hex(0xe2b48c), kBoot = Color::Hex(0x3b2f25), kSteel = Color::Hex(0x50545a),
            kWood = Color::Hex(0x8a5a32), kGold = Color::Hex(0xd8b040), kSilver = Color::Hex(0xc8ccd0),
            kOlive = Color::Hex(0x6b7440), kOliveHat = Color::Hex(0x5a6236), kGrey = Color::Hex(0x6f7a78),
            kGreyHat = Color::Hex(0x4e5654), kRed = Color::Hex(0xc8302a), kWhite = Color::Hex(0xece8dc);

// Built once and kept for the whole run, so references to its rows stay valid. The row order is
// the order of ArmatureUnitNames and of painting.
const std::vector<UnitArt>& Units() {
    static const std::vector<UnitArt> units = {
        {"FieldMedic", 1.0f, Weapon::Pistol, Gear::MedicBag,
         {kOlive, kOliveHat, kWhite, Headgear::Brimmed, false, 0, true},
         {kGrey, kGreyHat, kWhite, Headgear::Peaked, false, 0, true}, true},
        {"Flamethrower", 1.0f, Weapon::FlameGun, Gear::FuelTank,
         {Color::Hex(0x5f6a3a), kOliveHat, kGold, Headgear::Brimmed},
         {Color::Hex(0x646e6c), kGreyHat, kSilver, Headgear::Spiked}, true},
        // The spy carries his time bomb in a briefcase, in the hand in front.
        {"Spy", 1.0f, Weapon::Briefcase, Gear::None,
         {Color::Hex(0x8a7650), Color::Hex(0x5a4a32), Color::Hex(0x2a2420), Headgear::Fedora, true},
         {Color::Hex(0x5e6466), Color::Hex(0x33383a), Color::Hex(0x1e2022), Headgear::Fedora, true}, false},
        // The bosses fight on the enemy side only: one look each.
        {"IronBaron", 1.4f, Weapon::Pistol, Gear::None,
         {Color::Hex(0x5c6466), Color::Hex(0x3e4446), kSilver, Headgear::Spiked, true, 3},
         {Color::Hex(0x5c6466), Color::Hex(0x3e4446), kSilver, Headgear::Spiked, true, 3}, false, true},
        {"RedColonel", 1.4f, Weapon::Rifle, Gear::None,
         {Color::Hex(0x7a2e2a), Color::Hex(0x3a2a28), kGold, Headgear::Peaked, true, 4},
         {Color::Hex(0x7a2e2a), Color::Hex(0x3a2a28), kGold, Headgear::Peaked, true, 4}, false},
        {"SteelDuchess", 1.45f, Weapon::Pistol, Gear::None,
         {Color::Hex(0x4a6078), Color::Hex(0x2e3c4c), kSilver, Headgear::Plumed, true, 3},
         {Color::Hex(0x4a6078), Color::Hex(0x2e3c4c), kSilver, Headgear::Plumed, true, 3}, false},
        {"GreyMarshal", 1.5f, Weapon::Pistol, Gear::None,
         {Color::Hex(0x7d8284), Color::Hex(0x4a4e50), kGold, Headgear::Peaked, true, 6},
         {Color::Hex(0x7d8284), Color::Hex(0x4a4e50), kGold, Headgear::Peaked, true, 6}, false, true},
        {"StormGeneral", 1.6f, Weapon::HeavyGun, Gear::None,
         {Color::Hex(0x2f3436), Color::Hex(0x24282a), kRed, Headgear::Visor, true, 2},
         {Color::Hex(0x2f3436), Color::Hex(0x24282a), kRed, Headgear::Visor, true, 2}, false},
    };
    return units;
}

// The cast matters: tolower is undefined for a negative char. "FieldMedic" becomes "fieldmedic".
std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The interface's look: dark outline, lit top, shaded bottom.
void Part(Painter& p, const Sdf& s, Color base, float outline = 0.06f) {
    // The grown, darker shape goes down first and the real shape covers its middle, which leaves a
    // rim. Sizes are fractions of the canvas, so 0.06 on a 52 pixel torso is a rim of about 3
    // pixels. Here and in all painters y grows upwards.
    p.Fill(Offset(s, outline), Paint::Solid(Darker(base, 0.7f)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.18f), Darker(base, 0.22f), 0.0f, 1.0f));
}

// Column is i % 3 and row is i / 3: the fourth medal (i = 3) sits at x 0.56, y 0.56, under the
// first at y 0.66. Ribbons alternate, blue for even i and red for odd.
void Medals(Painter& p, int n, Color trim) {
    for (int i = 0; i < n; ++i) {
        const float x = 0.56f + 0.07f * float(i % 3), y = 0.66f - 0.1f * float(i / 3);
        p.Fill(Box({x, y + 0.035f}, {0.025f, 0.02f}), Paint::Solid(i % 2 ? kRed : Color::Hex(0x3a6ab0)));
        p.Fill(Star({x, y - 0.01f}, 0.035f, 0.017f, 5), Paint::Solid(trim));
    }
}

// The canvas is pinned at (0.5, 0.1), the hip joint. At 100 pixels to the unit, the shoulder bones
// 0.4 higher fall at 5.2 + 40 = 45.2 of 52 pixels, or 0.87, just under the top edge of the body at
// 0.88. Moving that edge means moving the shoulders in MakeArmature too.
void TorsoArt(Painter& p, const UnitArt& u, const Look& l) {
    if (l.coat) {
        Part(p, Box({0.5f, 0.49f}, {0.28f, 0.39f}, 0.1f), l.cloth);
        p.Fill(Segment({0.58f, 0.84f}, {0.66f, 0.3f}, 0.012f), Paint::Solid(Darker(l.cloth, 0.35f))); // lapel
        for (int i = 0; i < 3; ++i) p.Fill(Circle({0.7f, 0.66f - 0.16f * float(i)}, 0.025f), Paint::Solid(l.trim));
    } else {
        Part(p, Box({0.5f, 0.5f}, {0.26f, 0.38f}, 0.1f), l.cloth);
        p.Fill(Segment({0.32f, 0.86f}, {0.62f, 0.22f}, 0.03f), Paint::Solid(Darker(l.cloth, 0.35f))); // strap
    }
    // The belt comes after body, lapel or strap so that it crosses them; the medals go on last,
    // over everything.
    p.Fill(Box({0.5f, 0.2f}, {0.27f, 0.04f}), Paint::Solid(Darker(l.cloth, 0.5f))); // belt
    p.Fill(Box({0.66f, 0.2f}, {0.035f, 0.035f}), Paint::Solid(l.trim));             // buckle
    if (u.size > 1.0f) {
        p.Fill(Box({0.5f, 0.85f}, {0.22f, 0.045f}, 0.02f), Paint::Solid(l.trim)); // collar
        p.Fill(Box({0.42f, 0.82f}, {0.1f, 0.03f}, 0.01f), Paint::Solid(Lighter(l.trim, 0.2f))); // epaulette
    }
    Medals(p, l.medals, l.trim);
}

// One picture serves both arms; the far one is only tinted darker by its slot. The shoulder is the
// pivot at y 0.9 and the hand is at 0.14, so on a 38 pixel canvas the hand hangs 0.29 units down,
// close to the gun bone at 0.3.
void Arm(Painter& p, const UnitArt& u, const Look& l) {
    Part(p, Box({0.5f, 0.54f}, {0.1f, 0.36f}, 0.08f), l.cloth);
    if (l.coat) p.Fill(Box({0.5f, 0.26f}, {0.105f, 0.035f}), Paint::Solid(Darker(l.cloth, 0.4f))); // cuff
    if (l.armband) {
        p.Fill(Box({0.5f, 0.7f}, {0.105f, 0.07f}), Paint::Solid(kWhite));
        p.Fill(Box({0.5f, 0.7f}, {0.018f, 0.05f}), Paint::Solid(kRed));
        p.Fill(Box({0.5f, 0.7f}, {0.05f, 0.018f}), Paint::Solid(kRed));
    }
    // Painted last so that the hand covers the end of the sleeve.
    Part(p, Circle({0.5f, 0.14f}, 0.09f), u.size > 1.0f ? Color::Hex(0x2a2624) : kSkin, 0.04f); // gloved bosses
}

// Also shared by both legs, hanging from the pivot at y 0.92. The leg bone stands 0.46 above the
// root, and the outlined sole of a size 1 unit reaches about 0.45 down from it, so the feet meet
// the ground. Leg length, pivot and hip height must change together.
void Leg(Painter& p, const UnitArt& u, const Look& l) {
    Part(p, Box({0.5f, 0.56f}, {0.11f, 0.36f}, 0.05f), Darker(l.cloth, 0.12f));
    if (u.size > 1.0f) {
        Part(p, Box({0.51f, 0.26f}, {0.12f, 0.2f}, 0.03f), Color::Hex(0x1e1a18)); // riding boot
        p.Fill(Box({0.47f, 0.34f}, {0.03f, 0.08f}), Paint::Solid(Color(1, 1, 1, 0.25f)));
        Part(p, Box({0.58f, 0.09f}, {0.16f, 0.05f}, 0.03f), Color::Hex(0x1e1a18));
    } else {
        Part(p, Box({0.56f, 0.12f}, {0.15f, 0.07f}, 0.04f), kBoot);
    }
}

// Painted only for looks with a coat. It widens downwards to cover the tops of swinging legs, and
// its slot lies over the near leg but under the torso.
void Skirt(Painter& p, const Look& l) {
    Part(p, Polygon({{0.26f, 0.96f}, {0.74f, 0.96f}, {0.82f, 0.3f}, {0.18f, 0.3f}}), l.cloth, 0.04f);
    p.Fill(Segment({0.5f, 0.7f}, {0.5f, 0.3f}, 0.01f), Paint::Solid(Darker(l.cloth, 0.4f))); // vent
    p.Fill(Box({0.5f, 0.33f}, {0.31f, 0.025f}), Paint::Solid(Darker(l.cloth, 0.3f)));      // hem
}

// The face looks right, which is forward for all the parts. It takes no Look, so both uniforms
// have the same head, and the hat is a separate picture in a slot above it.
void Head(Painter& p, const UnitArt& u) {
    Part(p, Circle({0.5f, 0.5f}, 0.38f), kSkin);
    p.Fill(Circle({0.86f, 0.47f}, 0.08f), Paint::Solid(Darker(kSkin, 0.1f)));   // nose
    p.Fill(Circle({0.66f, 0.58f}, 0.045f), Paint::Solid(Color::Hex(0x2a2020))); // eye
    p.Fill(Ellipse({0.42f, 0.48f}, {0.06f, 0.09f}), Paint::Solid(Darker(kSkin, 0.18f)));
    if (u.moustache) p.Fill(Ellipse({0.74f, 0.34f}, {0.16f, 0.05f}), Paint::Solid(Color::Hex(0xd8d4cc)));
}

// The canvas is pinned at (0.5, 0.15), and its slot puts that point 0.12 units above the head
// bone, scaled by size. Brims therefore stay low in the canvas, near y 0.2, to come down on the
// brow.
void Hat(Painter& p, const Look& l) {
    switch (l.headgear) {
    case Headgear::Brimmed: // a shallow dome on a wide brim
        Part(p, Union(Ellipse({0.5f, 0.3f}, {0.3f, 0.2f}), Box({0.5f, 0.22f}, {0.44f, 0.05f}, 0.04f)), l.hat);
        p.Fill(Segment({0.3f, 0.2f}, {0.52f, 0.02f}, 0.015f), Paint::Solid(Darker(l.hat, 0.5f))); // chin strap
        break;
    case Headgear::Spiked: // a deep helmet with a spike on top
        Part(p, Union({Ellipse({0.5f, 0.3f}, {0.28f, 0.24f}), Box({0.5f, 0.16f}, {0.32f, 0.06f}, 0.03f),
                       Polygon({{0.45f, 0.5f}, {0.55f, 0.5f}, {0.5f, 0.8f}})}),
             l.hat);
        p.Fill(Circle({0.5f, 0.52f}, 0.04f), Paint::Solid(l.trim));
        break;
    case Headgear::Peaked:
    case Headgear::Plumed:
        // The plume goes first so that the cap hides its foot; after that both kinds share the
        // same cap.
        if (l.headgear == Headgear::Plumed)
            Part(p, Rotate(Ellipse({0.3f, 0.58f}, {0.08f, 0.22f}), {0.3f, 0.58f}, 35.0f), kWhite, 0.04f);
        Part(p, Union({Box({0.48f, 0.32f}, {0.26f, 0.1f}, 0.05f), Ellipse({0.46f, 0.44f}, {0.33f, 0.08f}),
                       Polygon({{0.66f, 0.25f}, {0.96f, 0.17f}, {0.66f, 0.2f}})}),
             l.hat);
        p.Fill(Box({0.48f, 0.27f}, {0.26f, 0.035f}), Paint::Solid(l.trim)); // band
        p.Fill(Circle({0.64f, 0.34f}, 0.035f), Paint::Solid(l.trim));        // badge
        break;
    case Headgear::Fedora:
        Part(p, Union(Box({0.5f, 0.36f}, {0.24f, 0.14f}, 0.07f), Ellipse({0.52f, 0.22f}, {0.46f, 0.06f})), l.hat);
        p.Fill(Box({0.5f, 0.27f}, {0.24f, 0.035f}), Paint::Solid(l.trim));
        p.Fill(Ellipse({0.5f, 0.48f}, {0.12f, 0.025f}), Paint::Solid(Darker(l.hat, 0.4f))); // dent
        break;
    case Headgear::Visor: // a heavy helmet with a neck guard and goggles
        Part(p, Union({Ellipse({0.48f, 0.34f}, {0.32f, 0.27f}), Box({0.34f, 0.12f}, {0.18f, 0.1f}, 0.04f)}), l.hat);
        Part(p, Circle({0.74f, 0.16f}, 0.09f), Color::Hex(0x8fb8c8), 0.05f);
        p.Fill(Box({0.48f, 0.24f}, {0.32f, 0.03f}), Paint::Solid(l.trim));
        break;
    }
}

// Returns the muzzle's x in the canvas (the hand is at 0.22).
float WeaponArt(Painter& p, Weapon w) {
    // Barrels lie near y 0.5, the height of the pivot, so that the muzzle bone needs only an x
    // offset. Each result is the far end of the front shape: for the rifle 0.62 + 0.34 = 0.96, for
    // the pistol 0.32 + 0.12 = 0.44. If a barrel changes length, its return value must follow.
    switch (w) {
    case Weapon::Rifle:
        Part(p, Box({0.62f, 0.51f}, {0.34f, 0.025f}), kSteel);
        Part(p, Polygon({{0.04f, 0.44f}, {0.34f, 0.475f}, {0.34f, 0.545f}, {0.04f, 0.56f}}), kWood);
        return 0.96f;
    case Weapon::Pistol:
        Part(p, Polygon({{0.17f, 0.52f}, {0.26f, 0.52f}, {0.24f, 0.38f}, {0.15f, 0.38f}}), kWood, 0.03f);
        Part(p, Box({0.32f, 0.53f}, {0.12f, 0.03f}, 0.01f), kSteel, 0.03f);
        return 0.44f;
    case Weapon::FlameGun:
        p.Fill(Segment({0.2f, 0.46f}, {0.02f, 0.28f}, 0.025f), Paint::Solid(Color::Hex(0x2a2a26))); // hose
        Part(p, Box({0.55f, 0.5f}, {0.32f, 0.035f}, 0.01f), Color::Hex(0x5a5e52), 0.03f);
        Part(p, Box({0.88f, 0.5f}, {0.04f, 0.055f}, 0.01f), kSteel, 0.03f);
        Part(p, Box({0.3f, 0.44f}, {0.03f, 0.06f}), kWood, 0.03f);
        return 0.92f;
    case Weapon::HeavyGun:
        Part(p, Box({0.62f, 0.52f}, {0.36f, 0.05f}, 0.02f), Color::Hex(0x3a3e40), 0.03f);
        for (int i = 0; i < 5; ++i) p.Fill(Circle({0.5f + 0.08f * float(i), 0.52f}, 0.015f), Paint::Solid(Color::Hex(0x1a1c1e)));
        Part(p, Circle({0.4f, 0.4f}, 0.1f), Color::Hex(0x4a4e46), 0.03f); // drum
        Part(p, Box({0.16f, 0.48f}, {0.1f, 0.04f}, 0.02f), kWood, 0.03f);
        return 0.98f;
    case Weapon::Briefcase:
        // The handle ring lies just under the grip point at (0.22, 0.5), so the case hangs from
        // the hand.
        p.Fill(Ring({0.24f, 0.44f}, 0.045f, 0.014f), Paint::Solid(Color::Hex(0x2a1e14)));
        Part(p, Box({0.24f, 0.32f}, {0.15f, 0.09f}, 0.02f), Color::Hex(0x6a4424), 0.03f);
        p.Fill(Box({0.24f, 0.38f}, {0.025f, 0.012f}), Paint::Solid(kGold));
        // A briefcase has no barrel; the value still places the muzzle bone, which exists in every
        // armature.
        return 0.3f;
    }
    // Reached only by a value outside the enum; it keeps the function returning something defined.
    return 0.5f;
}

// The bag is white for both sides, while the tanks take their colour from the uniform's cloth.
void GearArt(Painter& p, Gear g, const Look& l) {
    switch (g) {
    case Gear::MedicBag:
        Part(p, Box({0.5f, 0.5f}, {0.24f, 0.22f}, 0.06f), kWhite);
        p.Fill(Box({0.5f, 0.5f}, {0.05f, 0.14f}), Paint::Solid(kRed));
        p.Fill(Box({0.5f, 0.5f}, {0.14f, 0.05f}), Paint::Solid(kRed));
        break;
    case Gear::FuelTank:
        for (float x : {0.36f, 0.64f}) {
            Part(p, Box({x, 0.48f}, {0.13f, 0.36f}, 0.12f), Darker(l.cloth, 0.15f));
            p.Fill(Box({x - 0.04f, 0.54f}, {0.03f, 0.26f}, 0.02f), Paint::Solid(Color(1, 1, 1, 0.2f)));
        }
        Part(p, Box({0.5f, 0.88f}, {0.06f, 0.04f}), kSteel, 0.03f); // valve
        break;
    // The caller skips units without gear; the case is here so that the switch names every value.
    case Gear::None: break;
    }
}

void Flash(Painter& p, Weapon w) {
    // The canvas is pinned at (0.06, 0.5), on the muzzle. The jet's glow begins at 0.52 - 0.46 =
    // 0.06, exactly there, so scaling the muzzle bone stretches the flame forward and not back
    // over the gun.
    if (w == Weapon::FlameGun) {
        // A flame jet: a glow, a hot body, a white core.
        p.Fill(Ellipse({0.52f, 0.5f}, {0.46f, 0.16f}), Paint::Solid(Color::Hex(0xff5a10, 0.35f)), 0.08f);
        p.Fill(Union({Ellipse({0.46f, 0.5f}, {0.4f, 0.12f}), Circle({0.82f, 0.54f}, 0.13f)}),
               Paint::Gradient(Color::Hex(0xffd040), Color::Hex(0xe04010), 0.3f, 0.7f));
        p.Fill(Ellipse({0.3f, 0.5f}, {0.24f, 0.05f}), Paint::Solid(Color::Hex(0xfff6d0)));
        return;
    }
    p.Fill(Circle({0.45f, 0.5f}, 0.4f), Paint::Solid(Color::Hex(0xffc040, 0.35f)), 0.1f);
    p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.2f, 6, 0.0f), Paint::Gradient(Color::Hex(0xfff2a0), Color::Hex(0xff9a20)));
}

void Shadow(Painter& p) { p.Fill(Ellipse({0.5f, 0.5f}, {0.42f, 0.12f}), Paint::Solid(Color(0.05f, 0.07f, 0.1f, 0.35f)), 0.06f); }

// Painted in the same canvas size and pivot as Head, so its coordinates can be read against the
// face: the eye piece at (0.72, 0.56) belongs to the eye at (0.66, 0.58). The template moves it
// 0.02 units further forward.
void GasMask(Painter& p) {
    Part(p, Ellipse({0.62f, 0.42f}, {0.3f, 0.3f}), Color::Hex(0x4a5240), 0.05f);
    Part(p, Circle({0.72f, 0.56f}, 0.11f), Color::Hex(0x9ab8c0), 0.04f); // eye piece
    Part(p, Box({0.86f, 0.24f}, {0.1f, 0.1f}, 0.04f), Color::Hex(0x6a6e60), 0.04f); // filter
}

// What a medic or flamethrower leaves: helmet, kit and a scorch on the ground.
void Wreck(Painter& p, const UnitArt& u) {
    // The canvas is pinned near its bottom edge, so the scorch lies at ground level and the kit
    // stands on it.
    p.Fill(Ellipse({0.5f, 0.14f}, {0.44f, 0.07f}), Paint::Solid(Color(0.08f, 0.07f, 0.06f, 0.45f)), 0.05f);
    // Any gear but the tank gets the medic's bag, so a new unit with a wreck and other kit needs a
    // branch of its own.
    if (u.gear == Gear::FuelTank) {
        Part(p, Rotate(Box({0.42f, 0.22f}, {0.26f, 0.09f}, 0.08f), {0.42f, 0.22f}, 8.0f), Color::Hex(0x3a3a34));
        p.Fill(Circle({0.7f, 0.36f}, 0.12f), Paint::Solid(Color::Hex(0x6a6a6a, 0.45f)), 0.1f); // smoke
        p.Fill(Circle({0.64f, 0.56f}, 0.09f), Paint::Solid(Color::Hex(0x8a8a8a, 0.3f)), 0.1f);
    } else {
        Part(p, Box({0.38f, 0.2f}, {0.18f, 0.1f}, 0.05f), kWhite);
        p.Fill(Box({0.38f, 0.2f}, {0.03f, 0.07f}), Paint::Solid(kRed));
        p.Fill(Box({0.38f, 0.2f}, {0.07f, 0.03f}), Paint::Solid(kRed));
    }
    // One wreck serves both sides, hence a fixed helmet colour that belongs to neither uniform.
    Part(p, Union(Ellipse({0.74f, 0.18f}, {0.14f, 0.09f}), Box({0.74f, 0.13f}, {0.2f, 0.03f}, 0.02f)), Color::Hex(0x4a4a42));
}

// Channels outside 0 to 1 are clamped first, so each takes exactly two digits and the text with
// its ending zero fills the 10 bytes. The tint of the far limbs, 0.82, gives 209.1, rounded to
// 209, thus "#d1d1d1ff".
std::string HexOf(Color c) {
    auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char s[10];
    std::snprintf(s, sizeof s, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return s;
}

// Rounds to four decimals. Do not use it on smaller values: the mask's depth of -0.00008 would
// turn into -0.0001, which is why TemplateJson writes that one directly.
float R4(float v) { return std::round(v * 10000.0f) / 10000.0f; }

using A = ArmatureData::Animation;
using K = ArmatureData::Key;
using T = ArmatureData::BoneTrack;

// Bones: the rifleman's skeleton, scaled by the unit's size.
enum { Root, Hip, Torso, HeadB, ArmL, ArmR, LegL, LegR, GunB, Muzzle };

// Every animation keys every animated bone and the flash slot, so a state
// cut short never leaves a limb raised or a flash lit.
void CompleteRests(ArmatureData& d, int flashSlot) {
    // First pass: for each bone, note which of translate, rotate and scale are keyed by at least
    // one animation. A new map entry starts with all three false.
    std::map<int, std::array<bool, 3>> used;
    for (const A& a : d.animations)
        for (const T& t : a.bones) {
            auto& u = used[t.bone];
            u[0] |= !t.translate.empty();
            u[1] |= !t.rotate.empty();
            u[2] |= !t.scale.empty();
        }
    for (A& a : d.animations) {
        // Second pass: give each animation the channels it lacks. Only the flame attack scales the
        // muzzle, for example, so the other seven of that unit gain a muzzle scale key.
        for (const auto& [bone, u] : used) {
            auto it = std::find_if(a.bones.begin(), a.bones.end(), [&](const T& t) { return t.bone == bone; });
            if (it == a.bones.end()) {
                a.bones.push_back({});
                a.bones.back().bone = bone;
                // Looked up again because push_back may have moved the vector and left the old
                // iterator invalid.
                it = a.bones.end() - 1;
            }
            // A single key at time 0 holds the rest value, 0 for offsets and angles and 1 for
            // scale. Channels that already have keys are left alone.
            if (u[0] && it->translate.empty()) it->translate = {{0, {0, 0, 0, 0}}};
            if (u[1] && it->rotate.empty()) it->rotate = {{0, {0, 0, 0, 0}}};
            if (u[2] && it->scale.empty()) it->scale = {{0, {1, 1, 0, 0}}};
        }
        // Appended tracks would otherwise stand behind the original ones; sorting gives all
        // animations the same bone order in the written file.
        std::sort(a.bones.begin(), a.bones.end(), [](const T& x, const T& y) { return x.bone < y.bone; });
        const bool keysFlash = std::any_of(a.slots.begin(), a.slots.end(), [&](const auto& s) { return s.slot == flashSlot; });
        // Only Attack keys the flash, so the others get it at alpha 0, which puts out a flash left
        // by an interrupted attack.
        if (!keysFlash) {
            ArmatureData::SlotTrack off;
            off.slot = flashSlot;
            off.color = {{0, {1, 1, 1, 0}}};
            a.slots.push_back(off);
        }
    }
}

// Builds skeleton, slots and animations for one unit. `key` is the player sprite prefix, such as
// "spy_p", and `muzzle` is the distance from hand to muzzle for size 1, since it is multiplied by
// the size here.
ArmatureData MakeArmature(const UnitArt& u, const std::string& key, float muzzle) {
    const float s = u.size;
    ArmatureData d;
    d.name = key;
    // The order must match the bone enum, whose values are used as indices, and a parent must come
    // before its children because TemplateJson builds paths in one pass. Offsets are relative to
    // the parent: for size 1.6 the hip stands at 0.44 * 1.6 = 0.704.
    d.bones = {{"root", -1, {0, 0}, 0, {1, 1}},
               {"hip", Root, {0, 0.44f * s}, 0, {1, 1}},
               {"torso", Hip, {0, 0}, 0, {1, 1}},
               {"head", Torso, {0.02f * s, 0.44f * s}, 0, {1, 1}},
               {"armL", Torso, {-0.08f * s, 0.4f * s}, 0, {1, 1}},
               {"armR", Torso, {0.08f * s, 0.4f * s}, 0, {1, 1}},
               {"legL", Hip, {-0.06f * s, 0.02f * s}, 0, {1, 1}},
               {"legR", Hip, {0.06f * s, 0.02f * s}, 0, {1, 1}},
               {"gun", ArmR, {0.04f * s, -0.3f * s}, 0, {1, 1}},
               {"muzzle", GunB, {muzzle * s, 0.0f}, 0, {1, 1}}};
    // The far arm and leg use the same pictures as the near ones; this grey tint is what sets them
    // back.
    const Color back(0.82f, 0.82f, 0.82f, 1), hidden(1, 1, 1, 0), white = Color::White();
    const std::string pre = key + "_";
    // Slot order is draw order, back to front.
    d.slots = {{"shadowPic", Root, pre + "shadow", 0, {0, 0.01f}, 0, white},
               {"legLPic", LegL, pre + "leg", 1, {0, 0}, 0, back},
               {"armLPic", ArmL, pre + "arm", 2, {0, 0}, 0, back}};
    // The gear sits behind the back, under the near leg and the torso. The order numbers are
    // fixed, so leaving out an optional slot does not shift the others.
    if (u.gear != Gear::None) d.slots.push_back({"gearPic", Torso, pre + "gear", 3, {-0.16f * s, 0.22f * s}, 0, white});
    d.slots.push_back({"legRPic", LegR, pre + "leg", 4, {0, 0}, 0, white});
    if (u.player.coat) d.slots.push_back({"coatPic", Hip, pre + "coat", 5, {0, 0.04f * s}, 0, white});
    d.slots.push_back({"torsoPic", Torso, pre + "torso", 6, {0, 0}, 0, white});
    d.slots.push_back({"headPic", HeadB, pre + "head", 7, {0, 0}, 0, white});
    d.slots.push_back({"hatPic", HeadB, pre + "hat", 9, {0, 0.12f * s}, 0, white});
    d.slots.push_back({"weaponPic", GunB, pre + "weapon", 10, {0, 0}, 0, white});
    d.slots.push_back({"armRPic", ArmR, pre + "arm", 11, {0, 0}, 0, white});
    // Animations refer to the slot by its index in the list, not by its draw order. The medic has
    // gear but no coat, so ten slots come before the flash: index 10, order 12. Take it right
    // before the push, or the alpha keys land on another slot.
    const int flash = int(d.slots.size());
    d.slots.push_back({"flashPic", Muzzle, pre + "flash", 12, {0, 0}, 0, hidden});

    // These are plain function pointers, which carry no default arguments, so each call must pass
    // all of them.
    const auto rot = RotateTrack;
    const auto swing = SwingTrack;
    // Two rises per period, one for each step: with a stride of 0.6 the hip peaks at 0.15 and
    // 0.45. The last key equals the first, so the loop closes without a jump.
    auto bob = [&](int bone, float lift, float period) {
        T t;
        t.bone = bone;
        t.translate = {{0, {0, 0, 0, 0}, Ease::OutSine},          {period * 0.25f, {0, lift, 0, 0}, Ease::InSine},
                       {period * 0.5f, {0, 0, 0, 0}, Ease::OutSine}, {period * 0.75f, {0, lift, 0, 0}, Ease::InSine},
                       {period, {0, 0, 0, 0}}};
        return t;
    };
    // Colour track for the flash that varies only alpha; the white leaves the picture's own
    // colours unchanged.
    auto alpha = [&](std::vector<std::pair<float, float>> keys) {
        ArmatureData::SlotTrack f;
        f.slot = flash;
        for (auto [t, a] : keys) f.color.push_back({t, {1, 1, 1, a}});
        return f;
    };
    const bool boss = s > 1.0f;
    const float stride = boss ? 0.8f : 0.6f, legAmp = boss ? 22.0f : 32.0f;

    // The unit comes up from 0.3 below its place, scaled by size, within 0.4 seconds, while the
    // lean of the hip takes the full 0.6 to settle.
    A entry{"Entry", 0.6f, {rot(Hip, {{0, {-20, 0, 0, 0}, Ease::OutBack}, {0.6f, {0, 0, 0, 0}}})}, {}};
    T rise;
    rise.bone = Root;
    rise.translate = {{0, {0, -0.3f * s, 0, 0}, Ease::OutQuad}, {0.4f, {0, 0, 0, 0}}};
    entry.bones.push_back(rise);
    // The swings use the animation's own length as their period so that the loop closes; arm and
    // head go against the torso.
    A idle{"Idle", boss ? 1.6f : 1.0f,
           {swing(Torso, 2, boss ? 1.6f : 1.0f, 1), swing(ArmR, 3, boss ? 1.6f : 1.0f, -1), swing(HeadB, 3, boss ? 1.6f : 1.0f, -1)},
           {}};
    // The legs swing in opposite phase and the far arm against the far leg at three quarters of
    // its angle, 24 degrees for 32. The near arm is left out because it carries the weapon.
    A run{"Run", stride,
          {swing(LegL, legAmp, stride, 1), swing(LegR, legAmp, stride, -1), swing(ArmL, legAmp * 0.75f, stride, -1),
           swing(Torso, 4, stride, 1), bob(Hip, 0.03f * s, stride)},
          {}};
    // The arm comes up to aim, the gun counter-turns to stay level and kicks back.
    const float aim = u.weapon == Weapon::FlameGun ? 70.0f : 80.0f;
    // The gun bone is a child of the near arm, so the two turns add up: arm +80 and gun -80 leave
    // the barrel level. Both hold the same angle in first and last key, so the weapon is on target
    // from time 0. Change one and the other must follow.
    T gun;
    gun.bone = GunB;
    A attack;
    if (u.weapon == Weapon::FlameGun) {
        gun.rotate = {{0, {-aim, 0, 0, 0}}, {0.8f, {-aim, 0, 0, 0}}};
        gun.translate = {{0, {0, 0, 0, 0}}, {0.1f, {-0.02f, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}};
        // The flash hangs on the muzzle bone, so pulsing that bone's scale makes the flame waver.
        // It starts at 0.6 of its length and grows past full size while the alpha track fades it
        // in over 0.05 seconds.
        T flicker;
        flicker.bone = Muzzle;
        flicker.scale = {{0, {0.6f, 0.8f, 0, 0}, Ease::OutQuad}, {0.12f, {1.1f, 1.0f, 0, 0}, Ease::InOutSine},
                         {0.24f, {0.95f, 1.15f, 0, 0}, Ease::InOutSine}, {0.36f, {1.15f, 0.9f, 0, 0}, Ease::InOutSine},
                         {0.48f, {1.0f, 1.1f, 0, 0}, Ease::InOutSine}, {0.6f, {1.1f, 0.95f, 0, 0}}, {0.8f, {0.7f, 0.7f, 0, 0}}};
        attack = {"Attack", 0.8f, {gun, flicker, rot(ArmR, {{0, {aim, 0, 0, 0}}, {0.8f, {aim, 0, 0, 0}}})},
                  {alpha({{0, 0}, {0.05f, 1}, {0.62f, 1}, {0.8f, 0}})}};
    } else {
        gun.rotate = {{0, {-aim, 0, 0, 0}}, {0.5f, {-aim, 0, 0, 0}}};
        // The gun jumps back within 0.08 seconds and slides home over the rest, while the torso
        // leans by 3 degrees and returns.
        gun.translate = {{0, {0, 0, 0, 0}}, {0.08f, {-0.06f * s, 0, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}};
        // Lit at time 0, so the shot shows at once, and faded out by 0.1.
        std::vector<std::pair<float, float>> flashes = {{0, 1}, {0.1f, 0}};
        // A burst of three: the flash is full at 0, 0.12 and 0.24 and gone 0.06 later each time.
        if (u.weapon == Weapon::HeavyGun) flashes = {{0, 1}, {0.06f, 0}, {0.12f, 1}, {0.18f, 0}, {0.24f, 1}, {0.3f, 0}};
        attack = {"Attack", 0.5f, {gun, rot(ArmR, {{0, {aim, 0, 0, 0}}, {0.5f, {aim, 0, 0, 0}}}), rot(Torso, {{0, {0, 0, 0, 0}}, {0.06f, {3, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}})},
                  {alpha(flashes)}};
    }
    // The free arm reaches to the gun while the gun tips by 30 degrees; both are back at rest at
    // 0.8.
    A reload{"Reload", 0.8f,
             {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-60, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}}),
              rot(GunB, {{0, {0, 0, 0, 0}}, {0.4f, {30, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}})},
             {}};
    A shake{"Shake", 0.3f, {swing(Torso, 6, 0.3f, 1), swing(HeadB, 8, 0.3f, -1)}, {}};
    // Positive angles turn the figure, which faces right, over onto its back; negative ones turn
    // it onto its face. Head and far arm turn further by a share of it, 16.8 and 50.4 degrees for
    // 84. The last keys do not return to 0, so the body ends lying down.
    auto fall = [&](const char* name, float angle) {
        T r = rot(Root, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.6f, {angle, 0, 0, 0}}});
        r.translate = {{0, {0, 0, 0, 0}}, {0.6f, {0, -0.05f * s, 0, 0}}};
        return A{name, 0.6f, {r, rot(HeadB, {{0, {0, 0, 0, 0}}, {0.6f, {angle * 0.2f, 0, 0, 0}}}),
                               rot(ArmL, {{0, {0, 0, 0, 0}, Ease::OutQuad}, {0.6f, {angle * 0.6f, 0, 0, 0}}})},
                 {}};
    };
    d.animations = {entry, idle, run, attack, reload, shake, fall("FallBack", 84), fall("FallFront", -84)};
    // Must come after all animations and the flash slot are in place. Only the two falls rotate
    // the root, so it is the rest key added here that stands a fallen figure up again in the other
    // six.
    CompleteRests(d, flash);
    return d;
}

// `kind` chooses the field names: 0 translate and 2 scale write x and y, 1 rotate writes x as the
// angle, and anything else writes a colour.
Json KeysJson(const std::vector<K>& keys, int kind) {
    Json out = Json::array();
    for (const K& k : keys) {
        Json j{{"time", R4(k.time)}};
        if (kind == 0 || kind == 2) {
            j["x"] = R4(k.value.x);
            j["y"] = R4(k.value.y);
        } else if (kind == 1) {
            j["angle"] = R4(k.value.x);
        } else {
            j["color"] = HexOf(Color(k.value.x, k.value.y, k.value.z, k.value.w));
        }
        // Linear is the unwritten case: a key without "ease" is linear.
        if (k.ease != Ease::Linear) j["ease"] = EaseName(k.ease);
        out.push_back(j);
    }
    return out;
}

// The engine's armature format (engine/anim/armature.h).
Json ArmatureJson(const ArmatureData& d) {
    // Indices are turned into names here, and tracks are stored under those names, so bone names
    // and slot names must each be unique or one track would replace another. Of a bone's rest pose
    // only the position is written, which is enough because MakeArmature gives each bone the same
    // 0 and {1, 1} for the rest.
    Json j{{"name", d.name}, {"bones", Json::array()}, {"slots", Json::array()}, {"animations", Json::array()}};
    for (const auto& b : d.bones) {
        Json e{{"name", b.name}};
        // Only the root has parent -1, and it is written without a parent.
        if (b.parent >= 0) e["parent"] = d.bones[size_t(b.parent)].name;
        e["x"] = R4(b.position.x);
        e["y"] = R4(b.position.y);
        j["bones"].push_back(e);
    }
    for (const auto& s : d.slots)
        j["slots"].push_back({{"name", s.name}, {"bone", d.bones[size_t(s.bone)].name}, {"sprite", s.sprite}, {"order", s.order},
                              {"x", R4(s.position.x)}, {"y", R4(s.position.y)}, {"color", HexOf(s.color)}});
    for (const auto& a : d.animations) {
        Json e{{"name", a.name}, {"duration", R4(a.duration)}, {"bones", Json::object()}, {"slots", Json::object()}};
        for (const auto& t : a.bones) {
            Json tr = Json::object();
            if (!t.translate.empty()) tr["translate"] = KeysJson(t.translate, 0);
            if (!t.rotate.empty()) tr["rotate"] = KeysJson(t.rotate, 1);
            if (!t.scale.empty()) tr["scale"] = KeysJson(t.scale, 2);
            e["bones"][d.bones[size_t(t.bone)].name] = tr;
        }
        for (const auto& t : a.slots) e["slots"][d.slots[size_t(t.slot)].name] = {{"color", KeysJson(t.color, 3)}};
        j["animations"].push_back(e);
    }
    return j;
}

// The renderer template: the bones laid out as objects so that Mask, the
// gun point and the head marker hang on them, every uniform slot with a
// sprite changer (0 player, 1 enemy).
Json TemplateJson(const UnitArt& u, const ArmatureData& d, const std::string& key) {
    const std::string name = u.name;
    // A full path for each bone, such as "Armature/root/hip/torso/armR/gun/muzzle". Each uses its
    // parent's finished path, so it relies on parents having the lower index.
    std::vector<std::string> path(d.bones.size());
    for (size_t i = 0; i < d.bones.size(); ++i)
        path[i] = (d.bones[i].parent >= 0 ? path[size_t(d.bones[i].parent)] : std::string("Armature")) + "/" + d.bones[i].name;
    // A std::function, because the lambda has to call itself for the child bones. The nodes hold
    // names but no positions; those stand in the armature file.
    std::function<Json(int)> bone = [&](int b) {
        Json n{{"name", d.bones[size_t(b)].name}, {"children", Json::array()}};
        for (size_t i = 0; i < d.bones.size(); ++i)
            if (d.bones[i].parent == b) n["children"].push_back(bone(int(i)));
        for (const auto& s : d.slots) {
            if (s.bone != b) continue;
            Json slot{{"name", s.name}, {"components", Json::array({Json{{"type", "SpriteRenderer"}, {"sprite", s.sprite}}})}};
            // Strips the key and its underscore: "spy_p_torso" with key "spy_p" leaves "torso",
            // from which the enemy name "spy_e_torso" is built.
            const std::string stem = s.sprite.substr(key.size() + 1);
            // Shadow and flash are painted once for both sides, and a unit with one look has no
            // "_e_" pictures at all, so a changer there would name sprites that are not in the
            // sheet.
            if (stem != "shadow" && stem != "flash" && u.player.cloth != u.enemy.cloth)
                slot["components"].push_back({{"type", "SpriteChangerCtrl"},
                                              {"sprites", {key + "_" + stem, Lower(name) + "_e_" + stem}},
                                              {"spriteRenderer", path[size_t(b)] + "/" + s.name}});
            n["children"].push_back(slot);
        }
        // The mask starts inactive with a slight depth offset from the head. HeadPoint lies 0.12
        // units above the head bone, the same height as the hat's slot.
        if (b == HeadB) {
            n["children"].push_back({{"name", "Mask"},
                                     {"active", false},
                                     {"transform", {{"position", {R4(0.02f * u.size), 0.0f, -0.00008f}}}},
                                     {"components", Json::array({Json{{"type", "SpriteRenderer"}, {"sprite", key + "_mask"}}})}});
            n["children"].push_back({{"name", "HeadPoint"}, {"transform", {{"position", {0.0f, R4(0.12f * u.size), 0.0f}}}}});
        }
        if (b == Muzzle) n["children"].push_back({{"name", "GunPoint"}});
        return n;
    };
    // These paths must spell out the nodes built by `bone` exactly; renaming a bone alters both,
    // but Mask, HeadPoint and GunPoint are typed twice.
    Json prefab{{"type", "SceneItemPrefabCtrl"},
                {"Armature", "Armature"},
                {"Mask", path[HeadB] + "/Mask"},
                {"Gun", path[GunB]},
                {"GunPoint", path[Muzzle] + "/GunPoint"},
                {"DeadStateParticleInstantiatePosition", path[HeadB] + "/HeadPoint"}};
    Json children = Json::array();
    Json armature{{"name", "Armature"},
                  {"components", Json::array({Json{{"type", "Armature"}, {"armatureData", "Armatures/" + name + ".json"}}})},
                  {"children", Json::array({bone(Root)})}};
    // The wreck's renderer gets no sprite in the template; the name to show is held in
    // DestroyedStateSprite and must equal the one WriteArmatureUnits paints under.
    if (u.wreck) {
        prefab["MainSprite"] = "Wreck";
        prefab["DestroyedStateSprite"] = Lower(name) + "_wreck";
        children.push_back({{"name", "Wreck"}, {"components", Json::array({Json{{"type", "SpriteRenderer"}}})}});
    }
    children.push_back(armature);
    return {{"name", name}, {"components", Json::array({prefab})}, {"children", children}};
}

// Canvas side in pixels for a part of base side `px` on a unit of `size`.
int Side(int px, float size) { return int(std::lround(float(px) * size)); }

} // namespace

// Taken from the table, so a new row in Units() appears here without further work.
const std::vector<std::string>& ArmatureUnitNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const UnitArt& u : Units()) n.push_back(u.name);
        return n;
    }();
    return names;
}

// The sheet is written last, after the armatures and templates of all units, so a failure may
// leave some files already replaced.
bool WriteArmatureUnits(const std::string& genAssets, std::string& error) {
    PartSheet sheet("BattleArmatures", 2048);
    for (const UnitArt& u : Units()) {
        const std::string base = Lower(u.name);
        const float s = u.size;
        // Set by the weapon painter below; declared per unit so that no value carries over from
        // the previous one.
        float muzzle = 0.3f;
        for (int side = 0; side < 2; ++side) {
            const Look& l = side == 0 ? u.player : u.enemy;
            // Units with one look stop after the player side.
            if (side == 1 && u.player.cloth == u.enemy.cloth) break;
            const std::string pre = base + (side == 0 ? "_p_" : "_e_");
            // The pair in braces is the pivot, the point of the picture that lies on its bone:
            // bottom centre for torso and head, the top for limbs that hang.
            sheet.Add(pre + "torso", Side(52, s), Side(52, s), {0.5f, 0.1f}, [&](Painter& p) { TorsoArt(p, u, l); });
            sheet.Add(pre + "arm", Side(38, s), Side(38, s), {0.5f, 0.9f}, [&](Painter& p) { Arm(p, u, l); });
            sheet.Add(pre + "leg", Side(48, s), Side(48, s), {0.5f, 0.92f}, [&](Painter& p) { Leg(p, u, l); });
            if (l.coat) sheet.Add(pre + "coat", Side(56, s), Side(56, s), {0.5f, 0.95f}, [&](Painter& p) { Skirt(p, l); });
            sheet.Add(pre + "head", Side(28, s), Side(28, s), {0.5f, 0.1f}, [&](Painter& p) { Head(p, u); });
            sheet.Add(pre + "hat", Side(40, s), Side(40, s), {0.5f, 0.15f}, [&](Painter& p) { Hat(p, l); });
            // The painter also reports the muzzle, so it has to run inside Add, before
            // MakeArmature reads the value. From canvas fraction to units: the rifle gives (0.96 -
            // 0.22) * 0.72 = 0.533, where 0.22 is the hand and 0.72 the width of the 72 pixel
            // canvas. Size is left out because MakeArmature applies it.
            sheet.Add(pre + "weapon", Side(72, s), Side(72, s), {0.22f, 0.5f},
                      [&](Painter& p) { muzzle = (WeaponArt(p, u.weapon) - 0.22f) * 0.72f; });
            if (u.gear != Gear::None)
                sheet.Add(pre + "gear", Side(48, s), Side(48, s), {0.5f, 0.5f},
                          [&](Painter& p) { GearArt(p, u.gear, l); });
        }
        // The remaining pictures are the same for both sides and are stored once, under the player
        // prefix.
        const std::string pre = base + "_p_";
        // The flame jet needs a far larger canvas than the muzzle star.
        const int flashSide = u.weapon == Weapon::FlameGun ? 80 : 24;
        sheet.Add(pre + "flash", Side(flashSide, s), Side(flashSide, s), {0.06f, 0.5f}, [&](Painter& p) { Flash(p, u.weapon); });
        sheet.Add(pre + "shadow", Side(80, s), Side(80, s), {0.5f, 0.5f}, [&](Painter& p) { Shadow(p); });
        sheet.Add(pre + "mask", Side(28, s), Side(28, s), {0.5f, 0.1f}, [&](Painter& p) { GasMask(p); });
        if (u.wreck) sheet.Add(base + "_wreck", Side(96, s), Side(96, s), {0.5f, 0.1f}, [&](Painter& p) { Wreck(p, u); });

        // Built from the player's sprite names; the enemy's are reached only through the
        // template's sprite changers.
        const ArmatureData d = MakeArmature(u, base + "_p", muzzle);
        if (!WriteJsonFile(genAssets + "/Armatures/" + u.name + ".json", ArmatureJson(d), error)) return false;
        if (!WriteJsonFile(genAssets + "/Prefabs/Battle/Armatures/" + u.name + ".json", TemplateJson(u, d, base + "_p"), error))
            return false;
    }
    std::error_code ec;
    const std::string dir = genAssets + "/" + kSpriteSheetFolder;
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    return sheet.Write(dir, error);
}

} // namespace art
