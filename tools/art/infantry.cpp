/*
 * Paints an infantryman's parts as named sprites, builds a jointed armature whose slots draw those
 * sprites, and sets up a camera and composer that bake its clips into a sprite sheet.
 * MakeInfantryBake runs the chain: parts are registered first, then the armature is built, then
 * the scene around it. The painting half and the armature half meet only through sprite names, so
 * both must be given the same uniform and look and must branch on the same look fields. Clips are
 * keyed as offsets from the set-up pose, so a change to a rest angle changes what the keys mean.
 */
#include "tools/art/infantry.h"

#include <map>
#include <set>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprites.h"
#include "tools/art/armature_keys.h"
#include "tools/art/paint.h"

namespace art {

namespace {

using namespace eng;
using namespace eng::art;

// All sprite names and the armature's name start with this, so two looks with the same uniform and
// the same kind would share their names. A kind "x" gives "inf_p_x" for the player and "inf_e_x"
// for any other uniform.
std::string Prefix(Uniform u, const InfantryLook& look) { return std::string(u == Uniform::Player ? "inf_p_" : "inf_e_") + look.kind; }

// The launcher is not counted here. These four are carried with arm and gun both raised 25 degrees
// and share one aiming clip, so a weapon added here also needs its place in the attack switch of
// InfantryArmature.
bool LongGun(Weapon w) { return w == Weapon::Rifle || w == Weapon::ScopedRifle || w == Weapon::Smg || w == Weapon::LightMg; }
// An emplaced weapon hangs from the ground bone instead of the right arm and has a mount.
// RegisterInfantryParts and InfantryArmature both ask this, which keeps the mount's sprite and its
// slot together.
bool Emplaced(Weapon w) { return w == Weapon::HeavyMg || w == Weapon::Mortar; }

// Where the weapon's muzzle and breech lie from its grip (units).
glm::vec2 MuzzleOf(Weapon w) {
    // These follow from the painted shapes and WeaponCanvas at 100 px a unit. The rifle's barrel
    // ends at 0.96 of a 72 px canvas gripped at 0.22, so 0.74 * 72 is about 53 px, or 0.53 units.
    // Repainting a barrel or moving a pivot means working out its entry again, or the flash leaves
    // the barrel's end.
    switch (w) {
    case Weapon::Rifle: return {0.53f, 0.0f};
    case Weapon::ScopedRifle: return {0.64f, 0.0f};
    case Weapon::Smg: return {0.31f, 0.0f};
    case Weapon::Pistol: return {0.15f, 0.01f};
    case Weapon::LightMg: return {0.64f, 0.0f};
    case Weapon::HeavyMg: return {0.62f, 0.0f};
    case Weapon::Grenade: return {0.16f, 0.0f};
    case Weapon::Mortar: return {0.58f, 0.0f};
    case Weapon::Launcher: return {0.6f, 0.0f};
    }
    return {0.5f, 0.0f};
}

// Each weapon is drawn pointing along +x, in shares of its square canvas, with the grip near the
// pivot that WeaponCanvas gives. Only the rifle reads the bayonet flag.
void PaintWeapon(Painter& p, Weapon w, bool bayonet) {
    const Color steel = Color::Hex(0x50545a), dark = Color::Hex(0x33363b), wood = Color::Hex(0x8a5a32),
                olive = Color::Hex(0x55603a);
    switch (w) {
    case Weapon::Rifle:
        Part(p, Box({0.62f, 0.51f}, {0.34f, 0.025f}), steel);
        Part(p, Polygon({{0.04f, 0.44f}, {0.34f, 0.475f}, {0.34f, 0.545f}, {0.04f, 0.56f}}), wood);
        Part(p, Box({0.44f, 0.48f}, {0.1f, 0.03f}), wood);
        // The blade runs to 1.0, past the barrel's end at 0.96. The muzzle point stays at the
        // barrel, so the flash is placed the same with or without it.
        if (bayonet) Part(p, Polygon({{0.92f, 0.53f}, {1.0f, 0.515f}, {0.92f, 0.5f}}), Color::Hex(0xb8bec6));
        break;
    case Weapon::ScopedRifle:
        Part(p, Box({0.62f, 0.5f}, {0.36f, 0.022f}), steel);
        Part(p, Polygon({{0.03f, 0.44f}, {0.32f, 0.47f}, {0.32f, 0.53f}, {0.03f, 0.55f}}), Color::Hex(0x6e4a2a));
        Part(p, Box({0.42f, 0.57f}, {0.12f, 0.028f}, 0.02f), dark); // the scope
        p.Fill(Circle({0.55f, 0.57f}, 0.018f), Paint::Solid(Color::Hex(0x9fd4ff)));
        break;
    case Weapon::Smg:
        Part(p, Box({0.62f, 0.52f}, {0.3f, 0.04f}), steel);
        Part(p, Box({0.5f, 0.38f}, {0.04f, 0.12f}), dark); // stick magazine
        Part(p, Polygon({{0.05f, 0.44f}, {0.3f, 0.49f}, {0.3f, 0.56f}, {0.05f, 0.54f}}), wood);
        break;
    case Weapon::Pistol:
        Part(p, Box({0.58f, 0.58f}, {0.34f, 0.09f}, 0.03f), dark);
        Part(p, Polygon({{0.18f, 0.55f}, {0.4f, 0.55f}, {0.3f, 0.18f}, {0.12f, 0.22f}}), Color::Hex(0x5a3c24));
        break;
    case Weapon::LightMg:
        Part(p, Box({0.66f, 0.52f}, {0.32f, 0.022f}), steel);
        Part(p, Box({0.46f, 0.52f}, {0.16f, 0.045f}, 0.02f), olive); // cooling jacket
        Part(p, Ellipse({0.36f, 0.6f}, {0.09f, 0.03f}), dark);       // pan magazine
        Part(p, Polygon({{0.03f, 0.45f}, {0.28f, 0.49f}, {0.28f, 0.55f}, {0.03f, 0.56f}}), wood);
        Part(p, Segment({0.8f, 0.5f}, {0.74f, 0.36f}, 0.01f), dark); // bipod
        Part(p, Segment({0.8f, 0.5f}, {0.86f, 0.36f}, 0.01f), dark);
        break;
    case Weapon::HeavyMg:
        Part(p, Box({0.5f, 0.52f}, {0.22f, 0.06f}, 0.03f), olive); // water jacket
        Part(p, Box({0.82f, 0.52f}, {0.12f, 0.02f}), steel);
        Part(p, Box({0.2f, 0.53f}, {0.1f, 0.07f}, 0.02f), dark); // receiver
        Part(p, Box({0.07f, 0.53f}, {0.04f, 0.025f}), dark);     // handles
        // The hanging cartridge belt: five rounds, each 0.02 further forward and 0.025 lower, from
        // (0.2, 0.42) to (0.28, 0.32).
        for (int i = 0; i < 5; ++i) p.Fill(Box({0.2f + 0.02f * float(i), 0.42f - 0.025f * float(i)}, {0.012f, 0.02f}), Paint::Solid(Color::Hex(0xc9a040)));
        break;
    case Weapon::Grenade:
        Part(p, Box({0.35f, 0.5f}, {0.25f, 0.05f}, 0.03f), wood);
        Part(p, Box({0.74f, 0.5f}, {0.16f, 0.12f}, 0.05f), Color::Hex(0x4c5a3a));
        break;
    case Weapon::Mortar:
        Part(p, Box({0.55f, 0.5f}, {0.42f, 0.06f}, 0.02f), olive);
        Part(p, Box({0.95f, 0.5f}, {0.03f, 0.075f}, 0.01f), dark);
        Part(p, Segment({0.45f, 0.45f}, {0.38f, 0.12f}, 0.015f), dark); // bipod leg
        break;
    case Weapon::Launcher:
        Part(p, Box({0.5f, 0.5f}, {0.46f, 0.055f}, 0.02f), olive);
        Part(p, Polygon({{0.9f, 0.44f}, {1.0f, 0.5f}, {0.9f, 0.56f}}), Color::Hex(0x7b5a3a)); // the round
        Part(p, Box({0.42f, 0.39f}, {0.025f, 0.07f}), dark);  // grip
        Part(p, Box({0.56f, 0.6f}, {0.04f, 0.035f}), dark);   // sight
        break;
    }
}

// The painted canvas of each weapon: side in pixels and grip pivot.
std::pair<int, glm::vec2> WeaponCanvas(Weapon w) {
    // The shapes are shares of the canvas, so a larger side gives a longer weapon as well as a
    // finer one. The pivot is the point that lies on the gun bone and about which the weapon
    // turns. MuzzleOf depends on both numbers.
    switch (w) {
    case Weapon::Rifle: return {72, {0.22f, 0.5f}};
    case Weapon::ScopedRifle: return {84, {0.2f, 0.5f}};
    case Weapon::Smg: return {50, {0.3f, 0.5f}};
    case Weapon::Pistol: return {22, {0.25f, 0.35f}};
    case Weapon::LightMg: return {88, {0.25f, 0.5f}};
    case Weapon::HeavyMg: return {72, {0.1f, 0.5f}};
    case Weapon::Grenade: return {28, {0.25f, 0.5f}};
    case Weapon::Mortar: return {64, {0.12f, 0.5f}};
    case Weapon::Launcher: return {100, {0.4f, 0.5f}};
    }
    return {72, {0.2f, 0.5f}};
}

} // namespace

// Registers under the names that the slots of InfantryArmature use, so a part registered on a
// condition needs its slot on the same condition. The pivots are the joints: torso and head stand
// on a point near their lower edge, arms and legs hang from one near their top. The painters hold
// references to the look and to local colours, so they can be used only while this call lasts.
void RegisterInfantryParts(Uniform u, const InfantryLook& look) {
    const std::string pre = Prefix(u, look);
    const bool player = u == Uniform::Player;
    const Color cloth = player ? Color::Hex(0x6b7440) : Color::Hex(0x6f7a78);
    const Color helmet = player ? Color::Hex(0x5a6236) : Color::Hex(0x4e5654);
    const Color webbing = player ? Color::Hex(0x9a9060) : Color::Hex(0x3a342e);
    const Color skin = Color::Hex(0xe2b48c), boot = Color::Hex(0x3b2f25);
    // Square canvases: the painter's unit box is the short side.
    Register(pre + "_torso", 52, {0.5f, 0.1f}, [&](Painter& p) {
        if (look.greatcoat) {
            // A long coat flaring over the hips.
            Part(p, Union(Box({0.5f, 0.56f}, {0.27f, 0.34f}, 0.1f),
                          Polygon({{0.2f, 0.3f}, {0.8f, 0.3f}, {0.86f, 0.0f}, {0.14f, 0.0f}})),
                 Darker(cloth, 0.08f));
            for (float y : {0.7f, 0.52f, 0.34f}) p.Fill(Circle({0.6f, y}, 0.025f), Paint::Solid(Color::Hex(0xb89a50)));
        } else {
            Part(p, Box({0.5f, 0.5f}, {0.26f, 0.38f}, 0.1f), cloth);
        }
        // A greatcoat's skirt reaches down to the canvas edge, so its belt is centred at 0.35
        // instead of 0.2 to leave the skirt below it.
        p.Fill(Box({0.5f, 0.2f + (look.greatcoat ? 0.15f : 0.0f)}, {0.27f, 0.04f}), Paint::Solid(Darker(webbing, 0.2f))); // belt
        // A bandolier takes the place of the plain strap; a look has one or the other.
        if (look.bandolier)
            for (int i = 0; i < 6; ++i) {
                // Dividing by 5 for six rounds puts the first exactly at the shoulder end (0.3,
                // 0.82) and the last exactly at the hip end (0.68, 0.26).
                const glm::vec2 c = glm::mix(glm::vec2(0.3f, 0.82f), glm::vec2(0.68f, 0.26f), float(i) / 5.0f);
                p.Fill(Circle(c, 0.045f), Paint::Solid(Color::Hex(0xc9a040)));
            }
        else
            p.Fill(Segment({0.32f, 0.86f}, {0.62f, 0.22f}, 0.03f), Paint::Solid(webbing)); // strap
        if (look.grenades)
            for (float x : {0.34f, 0.52f, 0.7f}) Part(p, Ellipse({x, 0.14f}, {0.06f, 0.07f}), Color::Hex(0x4c5a3a));
        if (look.epaulettes) {
            p.Fill(Box({0.5f, 0.84f}, {0.28f, 0.035f}, 0.02f), Paint::Solid(player ? Color::Hex(0xc9a040) : Color::Hex(0xb0b8c0)));
            for (float y : {0.66f, 0.5f, 0.34f}) p.Fill(Circle({0.56f, y}, 0.025f), Paint::Solid(Color::Hex(0xd8c070)));
        }
        if (look.binoculars) Part(p, Box({0.66f, 0.56f}, {0.08f, 0.06f}, 0.02f), Color::Hex(0x2c2c2c));
    });
    if (look.backpack)
        Register(pre + "_pack", 44, {0.5f, 0.1f}, [&](Painter& p) {
            Part(p, Box({0.45f, 0.5f}, {0.3f, 0.34f}, 0.08f), Darker(webbing, player ? 0.25f : 0.0f));
            p.Fill(Box({0.45f, 0.72f}, {0.3f, 0.05f}), Paint::Solid(Darker(webbing, 0.4f)));
            // Spare rounds are painted into the pack's own picture, so a mortar or launcher look
            // without a backpack shows none.
            if (look.weapon == Weapon::Mortar)
                for (float x : {0.3f, 0.48f, 0.66f}) Part(p, Box({x, 0.92f}, {0.06f, 0.1f}, 0.04f), Color::Hex(0x7b6a3a));
            if (look.weapon == Weapon::Launcher)
                for (float x : {0.32f, 0.58f}) Part(p, Polygon({{x - 0.07f, 0.7f}, {x + 0.07f, 0.7f}, {x, 0.98f}}), Color::Hex(0x7b5a3a));
        });
    Register(pre + "_head", 28, {0.5f, 0.1f}, [&](Painter& p) {
        Part(p, Circle({0.5f, 0.5f}, 0.38f), skin);
        p.Fill(Circle({0.72f, 0.56f}, 0.05f), Paint::Solid(Color::Hex(0x2a2420))); // eye
    });
    Register(pre + "_helmet", 40, {0.5f, 0.15f}, [&](Painter& p) {
        // The cap is tested before the uniform, so both sides' officers can wear one; any other
        // headgear value gets the helmet of its uniform.
        if (look.headgear == Headgear::Cap) {
            // An officer's peaked cap: a crown over a band and a visor.
            const Color band = player ? Color::Hex(0x6b4a2b) : Color::Hex(0xa02828);
            Part(p, Union(Polygon({{0.2f, 0.22f}, {0.78f, 0.22f}, {0.86f, 0.42f}, {0.14f, 0.42f}}),
                          Box({0.7f, 0.18f}, {0.2f, 0.04f}, 0.03f)),
                 player ? Color::Hex(0x6b7440) : Color::Hex(0x6f7a78));
            p.Fill(Box({0.49f, 0.26f}, {0.29f, 0.05f}), Paint::Solid(band));
            p.Fill(Circle({0.5f, 0.34f}, 0.04f), Paint::Solid(Color::Hex(0xd8c070)));
        } else if (player) {
            // A shallow dome on a wide brim.
            Part(p, Union(Ellipse({0.5f, 0.3f}, {0.3f, 0.2f}), Box({0.5f, 0.22f}, {0.44f, 0.05f}, 0.04f)), helmet);
        } else {
            // A deep helmet with a spike on top and a peak at the front.
            Part(p, Union({Ellipse({0.5f, 0.3f}, {0.28f, 0.24f}), Box({0.5f, 0.16f}, {0.32f, 0.06f}, 0.03f),
                           Polygon({{0.6f, 0.2f}, {0.92f, 0.12f}, {0.6f, 0.12f}}),
                           Polygon({{0.45f, 0.5f}, {0.55f, 0.5f}, {0.5f, 0.78f}})}),
                 helmet);
        }
        // Five patches from x 0.26 to 0.74, alternating in height (0.44 and 0.49) and in colour by
        // odd and even index.
        if (look.camo)
            for (int i = 0; i < 5; ++i)
                p.Fill(Ellipse({0.26f + 0.12f * float(i), 0.44f + 0.05f * float(i % 2)}, {0.07f, 0.05f}),
                       Paint::Solid(i % 2 ? Color::Hex(0x4f6a2e) : Color::Hex(0x7a8a3a)));
    });
    // One picture serves both arms, and likewise the legs below; the armature tints the far limb
    // darker through its slot colour.
    Register(pre + "_arm", 38, {0.5f, 0.9f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.54f}, {0.1f, 0.36f}, 0.08f), cloth);
        p.Fill(Circle({0.5f, 0.14f}, 0.09f), Paint::Solid(skin));
    });
    Register(pre + "_leg", 48, {0.5f, 0.92f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.56f}, {0.11f, 0.36f}, 0.05f), Darker(cloth, 0.12f));
        if (!player) Part(p, Box({0.52f, 0.26f}, {0.12f, 0.16f}, 0.03f), boot); // jackboots
        Part(p, Box({0.56f, 0.12f}, {0.15f, 0.07f}, 0.04f), boot);
    });
    const auto [side, pivot] = WeaponCanvas(look.weapon);
    Register(pre + "_weapon", side, pivot, [&](Painter& p) { PaintWeapon(p, look.weapon, look.bayonet); });
    // The tube carried on the back is the same painting with its pivot in the middle, because it
    // is slung by its centre and not held at the grip end.
    if (look.weapon == Weapon::Mortar)
        Register(pre + "_tube", 64, {0.5f, 0.5f}, [&](Painter& p) { PaintWeapon(p, Weapon::Mortar, false); });
    if (Emplaced(look.weapon))
        Register(pre + "_mount", 60, {0.5f, 0.1f}, [&](Painter& p) {
            const Color dark = Color::Hex(0x33363b);
            // The tripod's legs meet at 0.62 with the pivot at 0.1, so on this 60 px canvas the
            // top stands 0.52 * 60, about 31 px or 0.31 units, above the ground. That is just
            // under the gun bone's height of 0.36.
            if (look.weapon == Weapon::HeavyMg) {
                // A tripod.
                Part(p, Segment({0.5f, 0.62f}, {0.18f, 0.08f}, 0.025f), dark);
                Part(p, Segment({0.5f, 0.62f}, {0.84f, 0.08f}, 0.025f), dark);
                Part(p, Segment({0.5f, 0.62f}, {0.5f, 0.1f}, 0.02f), Darker(dark, 0.2f));
            } else {
                Part(p, Box({0.5f, 0.1f}, {0.3f, 0.04f}, 0.02f), dark); // base plate
            }
        });
    // The pivot lies near the left edge, so the star spreads forward from the muzzle bone.
    Register(pre + "_flash", 36, {0.2f, 0.5f}, [&](Painter& p) {
        p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.2f, 6, 0.0f), Paint::Gradient(Color::Hex(0xfff2a0), Color::Hex(0xff9a20)));
    });
    // The pivot is near the right edge, so the cloud trails backwards from the launcher's breech.
    // The mortar draws the same picture turned by 180 degrees to send it out of the muzzle.
    if (look.weapon == Weapon::Launcher || look.weapon == Weapon::Mortar)
        Register(pre + "_blast", 40, {0.9f, 0.5f}, [&](Painter& p) {
            p.Fill(Ellipse({0.5f, 0.5f}, {0.42f, 0.24f}), Paint::Solid(Color::Hex(0xd8d0c0)), 0.08f, 0.85f);
            p.Fill(Ellipse({0.7f, 0.5f}, {0.22f, 0.14f}), Paint::Solid(Color::Hex(0xffd070)), 0.04f);
        });
    RegisterShadow();
}

// Gives every clip a track for each bone and each coloured slot that any clip keys, so no clip
// relies on what the one before it left behind. FallBack turns the root, for example, so Idle
// receives a root track holding it at the set-up pose. Offsets of zero and a scale of one mean
// that pose.
void CompleteAnimations(ArmatureData& d) {
    std::set<int> bones, slots;
    // The bones and slots are collected over all the clips first, since a clip early in the list
    // may lack something that only a later one moves.
    for (const auto& a : d.animations) {
        for (const auto& t : a.bones) bones.insert(t.bone);
        // Only tracks with colour keys count; the fill below applies the same test, so a slot
        // track without colour does not pass for one.
        for (const auto& t : a.slots)
            if (!t.color.empty()) slots.insert(t.slot);
    }
    for (auto& a : d.animations) {
        for (int b : bones) {
            bool found = false;
            for (auto& t : a.bones) found |= t.bone == b;
            if (!found) a.bones.push_back({b, {{0, {0, 0, 0, 0}}}, {{0, {0, 0, 0, 0}}}, {{0, {1, 1, 1, 1}}}});
            // A track that moves or turns only leaves its other channels at
            // the set-up pose.
            for (auto& t : a.bones)
                if (t.bone == b) {
                    if (t.translate.empty()) t.translate = {{0, {0, 0, 0, 0}}};
                    if (t.rotate.empty()) t.rotate = {{0, {0, 0, 0, 0}}};
                    if (t.scale.empty()) t.scale = {{0, {1, 1, 1, 1}}};
                }
        }
        for (int s : slots) {
            bool found = false;
            for (auto& t : a.slots) found |= t.slot == s && !t.color.empty();
            // The filler is the slot's own colour and not plain white, so whatever starts hidden
            // stays hidden in clips that do not mention it. A flash has alpha 0 at rest and keeps
            // it through Idle.
            const Color c = d.slots[size_t(s)].color;
            if (!found) a.slots.push_back({s, {{0, {c.r, c.g, c.b, c.a}}}, {}});
        }
    }
}

// Builds in a fixed order: rest angles, bones, slots, then clips. The clips refer to bones by enum
// value and to slots by the index that the slot helper returned, and the rest angles enter into
// the aiming keys.
std::shared_ptr<ArmatureData> InfantryArmature(Uniform u, const InfantryLook& look) {
    const std::string pre = Prefix(u, look);
    const Weapon w = look.weapon;
    auto d = std::make_shared<ArmatureData>();
    d->name = pre;
    // These values are indices into d->bones, used for parents, for tracks and for the kneeling
    // changes. The bone list below must keep the same order, with each parent ahead of its
    // children.
    enum { Ground, Shadow, Root, Hip, Torso, Head, ArmL, ArmR, LegL, LegR, Gun, Muzzle, Breech, Mount };
    // Rest pose of the weapon arm and the weapon (degrees): carried at the
    // ready, on the shoulder, hanging, or set up on the ground.
    float armRest = 0, gunRest = 0;
    // The gun bone hangs from the right arm, so the two angles add up. A long gun is carried at 25
    // + 25, 50 degrees up; the launcher's 60 - 60 keeps it level on the shoulder.
    if (LongGun(w)) armRest = 25, gunRest = 25;
    else if (w == Weapon::Launcher) armRest = 60, gunRest = -60;
    else if (w == Weapon::Pistol) gunRest = -50;
    else if (w == Weapon::Grenade) gunRest = -80;
    const bool emplaced = Emplaced(w);
    // Gives the emplaced gun's position and, through its x alone, the mount's, so the two stay in
    // line. For a hand-held weapon it reaches only the mount bone, which then has no slot.
    const glm::vec2 mount = w == Weapon::HeavyMg ? glm::vec2(0.12f, 0.36f) : glm::vec2(0.42f, 0.12f);
    // The shadow hangs from the ground and not from the root, so a fall that turns the root leaves
    // the shadow flat. An emplaced gun is also on the ground bone and stays standing when its
    // gunner falls.
    d->bones = {{"ground", -1, {0, -0.6f}, 0, {1, 1}},
                {"shadow", Ground, {0, 0}, 0, {1, 1}},
                {"root", Ground, {0, 0}, 0, {1, 1}},
                {"hip", Root, {0, 0.44f}, 0, {1, 1}},
                {"torso", Hip, {0, 0}, 0, {1, 1}},
                {"head", Torso, {0.02f, 0.44f}, 0, {1, 1}},
                {"armL", Torso, {-0.08f, 0.4f}, 0, {1, 1}},
                {"armR", Torso, {0.08f, 0.4f}, armRest, {1, 1}},
                {"legL", Hip, {-0.06f, 0.02f}, 0, {1, 1}},
                {"legR", Hip, {0.06f, 0.02f}, 0, {1, 1}},
                {"gun", emplaced ? Ground : ArmR, emplaced ? mount : glm::vec2(0.04f, -0.3f),
                 w == Weapon::Mortar ? 55.0f : gunRest, {1, 1}},
                {"muzzle", Gun, MuzzleOf(w), 0, {1, 1}},
                {"breech", Gun, {w == Weapon::Launcher ? -0.38f : -0.05f, 0}, 0, {1, 1}},
                {"mount", Ground, {mount.x, 0}, 0, {1, 1}}};
    // The kneel is written into the set-up pose and not into keys, so each clip's offsets start
    // from it.
    if (w == Weapon::HeavyMg) {
        // Kneeling behind the gun: hip lowered, thighs forward.
        d->bones[Hip].position = {-0.22f, 0.26f};
        d->bones[LegL].rotation = 80;
        d->bones[LegR].rotation = 70;
        d->bones[ArmL].rotation = 70;
        d->bones[ArmR].rotation = 60;
    }
    // Hidden is white with no alpha. The keys made by blink and show are white too, so showing
    // such a slot changes its alpha and nothing else.
    const Color shade(0.85f, 0.85f, 0.85f, 1), hidden(1, 1, 1, 0);
    std::vector<ArmatureData::Slot> slots = {{"shadow", Shadow, "unit_shadow", 0, {0, 0}, 0, Color::White()}};
    // Each slot takes its place in the list as its order value, so the calls below go from back to
    // front: pack, far limbs, torso, head, weapon, then the near arm over the grip. The returned
    // index is what slot tracks use. Slots that only some weapons have are -1 for the others, and
    // their tracks are made only where the slot exists.
    auto slot = [&](const std::string& name, int bone, const std::string& sprite, glm::vec2 at = {0, 0}, float rot = 0,
                    Color c = Color::White()) {
        slots.push_back({name, bone, sprite, int(slots.size()), at, rot, c});
        return int(slots.size()) - 1;
    };
    // The mortar's plate is set down only to fire.
    const int mountSlot = emplaced ? slot("mount", Mount, pre + "_mount", {0, 0}, 0, w == Weapon::Mortar ? hidden : Color::White()) : -1;
    if (look.backpack) slot("pack", Torso, pre + "_pack", {-0.14f, 0.04f});
    const int tubeBack = w == Weapon::Mortar ? slot("tubeBack", Torso, pre + "_tube", {-0.2f, 0.22f}, 70) : -1;
    slot("legL", LegL, pre + "_leg", {0, 0}, 0, shade);
    slot("armL", ArmL, pre + "_arm", {0, 0}, 0, shade);
    slot("torso", Torso, pre + "_torso");
    slot("legR", LegR, pre + "_leg");
    slot("head", Head, pre + "_head");
    slot("helmet", Head, pre + "_helmet", {0, 0.12f});
    const int blast = w == Weapon::Launcher ? slot("blast", Breech, pre + "_blast", {0, 0}, 0, hidden) : -1;
    const int gunSlot = slot("weapon", Gun, pre + "_weapon", {0, 0}, 0, w == Weapon::Mortar ? hidden : Color::White());
    slot("armR", ArmR, pre + "_arm");
    const int flash = slot("flash", Muzzle, pre + "_flash", {0, 0}, 0, hidden);
    const int smoke = w == Weapon::Mortar ? slot("smoke", Muzzle, pre + "_blast", {0.1f, 0}, 180, hidden) : -1;
    d->slots = slots;

    using A = ArmatureData::Animation;
    using K = ArmatureData::Key;
    using T = ArmatureData::BoneTrack;
    const auto rot = RotateTrack;
    auto move = [](int bone, std::vector<K> keys) {
        T t;
        t.bone = bone;
        t.translate = std::move(keys);
        return t;
    };
    const auto swing = SwingTrack;
    // Writes two keys per time: full at the start and clear len seconds later. The times must rise
    // and len must be shorter than the gap between them, or the keys fall out of order. The heavy
    // gun fires every 0.12 s with a flash of 0.07.
    auto blink = [](int s, std::vector<float> at, float len) {
        ArmatureData::SlotTrack t;
        t.slot = s;
        for (float a : at) {
            t.color.push_back({a, {1, 1, 1, 1}});
            t.color.push_back({a + len, {1, 1, 1, 0}});
        }
        return t;
    };
    // Sets alpha at given times. A single pair sets it for the whole clip; a sudden change is
    // written as two pairs 0.01 s apart.
    auto show = [](int s, std::vector<std::pair<float, float>> alphas) {
        ArmatureData::SlotTrack t;
        t.slot = s;
        for (auto [time, a] : alphas) t.color.push_back({time, {1, 1, 1, a}});
        return t;
    };
    const bool kneel = w == Weapon::HeavyMg;

    A idle{"Idle", 1.0f, {swing(Torso, 2, 1.0f, 1), swing(ArmL, 3, 1.0f, -1),
                          move(Hip, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.5f, {0, -0.012f, 0, 0}, Ease::InOutSine}, {1.0f, {0, 0, 0, 0}}})},
           {}};
    A entry{"Entry", 0.6f, {rot(Hip, {{0, {-20, 0, 0, 0}, Ease::OutBack}, {0.6f, {0, 0, 0, 0}}}),
                            move(Hip, {{0, {0, -0.12f, 0, 0}, Ease::OutQuad}, {0.6f, {0, 0, 0, 0}}})},
            {}};
    // Ten frames a stride: legs and the free arm swing, the body bobs and
    // leans into the run.
    A run{"Run", 0.6f, {swing(LegL, 34, 0.6f, 1), swing(LegR, 34, 0.6f, -1),
                        rot(Torso, {{0, {-8, 0, 0, 0}}, {0.3f, {-5, 0, 0, 0}}, {0.6f, {-8, 0, 0, 0}}}),
                        move(Hip, {{0, {0, 0, 0, 0}, Ease::OutSine}, {0.15f, {0, 0.035f, 0, 0}, Ease::InSine}, {0.3f, {0, 0, 0, 0}, Ease::OutSine},
                                   {0.45f, {0, 0.035f, 0, 0}, Ease::InSine}, {0.6f, {0, 0, 0, 0}}})},
           {}};
    // The right arm carries the long guns and the launcher, so swinging it would swing the weapon
    // as well. For the rest it moves in phase with the left leg, opposite to the right one.
    if (!LongGun(w) && w != Weapon::Launcher) run.bones.push_back(swing(ArmR, 26, 0.6f, 1));
    // Opposite in phase to the left leg. With a long gun the swing is cut from 26 degrees to 10.
    run.bones.push_back(swing(ArmL, LongGun(w) ? 10 : 26, 0.6f, -1));

    A attack{"Attack", 0.5f, {}, {}};
    A reload{"Reload", 0.8f, {}, {}};
    switch (w) {
    case Weapon::Rifle:
    case Weapon::ScopedRifle:
    case Weapon::Smg:
    case Weapon::LightMg: {
        // The arm comes up to aim; the gun counter-turns to stay level and
        // kicks back at each shot.
        const std::vector<float> shots = w == Weapon::Smg || w == Weapon::LightMg ? std::vector<float>{0.0f, 0.17f, 0.34f}
                                                                                  : std::vector<float>{0.0f};
        // Aimed level: the arm at 80 degrees, the gun at -80 from it.
        const float level = -80.0f - gunRest;
        // Keys are offsets from the rest angles. With both rests at 25, level is -105 and the
        // arm's key is 55, so the arm stands at 80 and the gun at -80 from it, and the sum of 0
        // lays the barrel flat.
        T gun = rot(Gun, {{0, {level, 0, 0, 0}}, {0.5f, {level, 0, 0, 0}}});
        // Each shot adds a rest key and a kick key 0.06 s later, and the next shot's rest key
        // brings the gun back. After the last kick, at 0.34 + 0.06 = 0.40, the key at 0.5 does so.
        // Shots must therefore lie more than 0.06 s apart.
        for (float s : shots) {
            gun.translate.push_back({s, {0, 0, 0, 0}});
            gun.translate.push_back({s + 0.06f, {-0.06f, 0.01f, 0, 0}, Ease::OutSine});
        }
        gun.translate.push_back({0.5f, {0, 0, 0, 0}});
        attack.bones = {gun, rot(ArmR, {{0, {80 - armRest, 0, 0, 0}}, {0.5f, {80 - armRest, 0, 0, 0}}}),
                        rot(ArmL, {{0, {70, 0, 0, 0}}, {0.5f, {70, 0, 0, 0}}}),
                        rot(Torso, {{0, {0, 0, 0, 0}}, {0.06f, {3, 0, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}})};
        attack.slots = {blink(flash, shots, 0.1f)};
        reload.bones = {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-60, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}}),
                        rot(Gun, {{0, {0, 0, 0, 0}}, {0.4f, {25, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}})};
        break;
    }
    case Weapon::Pistol:
        // The + 50 cancels the pistol's rest angle of -50. With the arm at 90, an offset of -40
        // puts the gun at -90 from it, which is level; the kick at 0.05 s brings it to -75, 15
        // degrees muzzle up. A new rest angle for the pistol means changing these sums.
        attack.bones = {rot(ArmR, {{0, {90, 0, 0, 0}}, {0.5f, {90, 0, 0, 0}}}),
                        T{Gun, {{0, {0, 0, 0, 0}}, {0.05f, {-0.03f, 0.02f, 0, 0}}, {0.3f, {0, 0, 0, 0}}},
                          {{0, {-90 + 50, 0, 0, 0}}, {0.05f, {-75 + 50, 0, 0, 0}}, {0.3f, {-90 + 50, 0, 0, 0}}}, {}},
                        rot(ArmL, {{0, {-20, 0, 0, 0}}, {0.5f, {-20, 0, 0, 0}}})};
        attack.slots = {blink(flash, {0.0f}, 0.08f)};
        // The officer waves the squad on.
        reload.bones = {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.3f, {150, 0, 0, 0}, Ease::InOutSine},
                                   {0.5f, {120, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}})};
        break;
    // The throwing arm's angle falls steadily from -60 to -290. Writing the last key as 70, the
    // same direction, would make the values turn back instead of carrying on over the head.
    case Weapon::Grenade:
        // Wound back, then over the head and away; the hand is empty after.
        attack.bones = {rot(ArmR, {{0, {-60, 0, 0, 0}, Ease::InQuad}, {0.22f, {-150, 0, 0, 0}, Ease::InQuad},
                                   {0.34f, {-250, 0, 0, 0}, Ease::OutQuad}, {0.5f, {-290, 0, 0, 0}}}),
                        rot(Torso, {{0, {6, 0, 0, 0}}, {0.22f, {10, 0, 0, 0}}, {0.36f, {-12, 0, 0, 0}}, {0.5f, {-6, 0, 0, 0}}}),
                        rot(ArmL, {{0, {40, 0, 0, 0}}, {0.3f, {60, 0, 0, 0}}, {0.5f, {-20, 0, 0, 0}}})};
        // The grenade vanishes between 0.34 and 0.35 s, just as the arm reaches -250. Reload
        // starts with the hand empty and shows a new one at 0.41 s, right after the arm has
        // reached back.
        attack.slots = {show(gunSlot, {{0, 1}, {0.34f, 1}, {0.35f, 0}, {0.5f, 0}})};
        reload.bones = {rot(ArmR, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-30, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}})};
        reload.slots = {show(gunSlot, {{0, 0}, {0.4f, 0}, {0.41f, 1}, {0.8f, 1}})};
        break;
    case Weapon::Launcher:
        attack.bones = {T{Gun, {{0, {0, 0, 0, 0}}, {0.06f, {-0.1f, 0.02f, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}},
                          {{0, {6, 0, 0, 0}}, {0.5f, {6, 0, 0, 0}}}, {}},
                        rot(ArmL, {{0, {75, 0, 0, 0}}, {0.5f, {75, 0, 0, 0}}}),
                        rot(Torso, {{0, {0, 0, 0, 0}}, {0.06f, {5, 0, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}})};
        // Flash and back-blast start together at opposite ends of the tube; the blast lasts
        // longer, 0.3 s against 0.12.
        attack.slots = {blink(flash, {0.0f}, 0.12f), blink(blast, {0.0f}, 0.3f)};
        reload.bones = {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {150, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}}),
                        rot(Gun, {{0, {0, 0, 0, 0}}, {0.4f, {-15, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}})};
        break;
    case Weapon::Mortar: {
        // Kneel at the tube, drop the round in, duck as it fires.
        attack.bones = {rot(ArmR, {{0, {150, 0, 0, 0}, Ease::InQuad}, {0.15f, {110, 0, 0, 0}}, {0.5f, {40, 0, 0, 0}}}),
                        rot(ArmL, {{0, {130, 0, 0, 0}}, {0.15f, {100, 0, 0, 0}}, {0.5f, {60, 0, 0, 0}}}),
                        move(Hip, {{0, {0, -0.1f, 0, 0}}, {0.5f, {0, -0.14f, 0, 0}}}),
                        rot(Torso, {{0, {-25, 0, 0, 0}}, {0.2f, {-10, 0, 0, 0}}, {0.5f, {-20, 0, 0, 0}}}),
                        move(Gun, {{0, {0, 0, 0, 0}}, {0.15f, {0, 0, 0, 0}}, {0.2f, {-0.03f, -0.04f, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}})};
        // Set up on the ground now, off the back.
        const ArmatureData::SlotTrack back = show(tubeBack, {{0, 0}});
        // The gun starts its recoil and the flash lights at 0.15 s, as the arms come down; the
        // smoke follows at 0.16 and is gone at 0.50, the clip's end. Barrel and plate are shown
        // while the tube on the back is hidden. In clips that do not key them, CompleteAnimations
        // restores the reverse.
        attack.slots = {show(gunSlot, {{0, 1}}), show(mountSlot, {{0, 1}}), back, blink(flash, {0.15f}, 0.1f),
                        blink(smoke, {0.16f}, 0.34f)};
        // Ends with the right arm at 150 and the hip at -0.1, the values with which the attack
        // begins, so the two clips join without a jump.
        reload.bones = {rot(ArmR, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-40, 0, 0, 0}, Ease::InOutSine}, {0.8f, {150, 0, 0, 0}}}),
                        move(Hip, {{0, {0, -0.1f, 0, 0}}, {0.8f, {0, -0.1f, 0, 0}}})};
        reload.slots = {show(gunSlot, {{0, 1}}), show(mountSlot, {{0, 1}}), back};
        break;
    }
    case Weapon::HeavyMg: {
        const std::vector<float> shots{0.0f, 0.12f, 0.24f, 0.36f};
        T gun;
        gun.bone = Gun;
        // As with the long guns, each shot is a rest key and a kick key, here also tipping the gun
        // by 2 degrees. The last kick is at 0.41 s and the keys at 0.5 settle it. The gun is on
        // the ground bone, so the gunner's torso does not move it.
        for (float s : shots) {
            gun.translate.push_back({s, {0, 0, 0, 0}});
            gun.translate.push_back({s + 0.05f, {-0.04f, 0.0f, 0, 0}});
            gun.rotate.push_back({s, {0, 0, 0, 0}});
            gun.rotate.push_back({s + 0.05f, {2, 0, 0, 0}});
        }
        gun.translate.push_back({0.5f, {0, 0, 0, 0}});
        gun.rotate.push_back({0.5f, {0, 0, 0, 0}});
        attack.bones = {gun, swing(Torso, 2, 0.12f, 1)};
        attack.slots = {blink(flash, shots, 0.07f)};
        // A fresh belt.
        reload.bones = {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-50, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}}),
                        rot(Torso, {{0, {0, 0, 0, 0}}, {0.4f, {8, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}})};
        break;
    }
    }
    A shake{"Shake", 0.3f, {swing(Torso, 6, 0.3f, 1), move(Hip, {{0, {0, 0, 0, 0}}, {0.1f, {-0.03f, 0, 0, 0}}, {0.2f, {0.03f, 0, 0, 0}}, {0.3f, {0, 0, 0, 0}}})}, {}};
    // Falls pivot on the feet and slide so the body stays in the picture;
    // the shadow stretches under it.
    auto fall = [&](const char* name, float angle) {
        // A positive angle tips the figure backwards, to the left, so the feet slide right by 0.42
        // to keep it centred. The body's middle lies about 0.6 from the feet, which puts the
        // shadow at 0.42 - 0.6 = -0.18. A negative angle mirrors both.
        const float slide = angle > 0 ? 0.42f : -0.42f;
        A a{name, 0.6f,
            {T{Root, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.6f, {slide, kneel ? -0.05f : 0.0f, 0, 0}}},
               {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.45f, {angle, 0, 0, 0}, Ease::OutBack}, {0.6f, {angle, 0, 0, 0}}}, {}},
             // Under the lying body's middle.
             T{Shadow, {{0, {0, 0, 0, 0}}, {0.6f, {slide - 0.6f * (angle > 0 ? 1.0f : -1.0f), 0, 0, 0}}}, {},
               {{0, {1, 1, 1, 1}}, {0.6f, {1.5f, 1, 1, 1}}}},
             rot(ArmR, {{0, {0, 0, 0, 0}}, {0.4f, {angle > 0 ? 40.0f : -40.0f, 0, 0, 0}}, {0.6f, {angle > 0 ? 60.0f : -30.0f, 0, 0, 0}}}),
             rot(ArmL, {{0, {0, 0, 0, 0}}, {0.4f, {angle > 0 ? 30.0f : -50.0f, 0, 0, 0}}, {0.6f, {angle > 0 ? 50.0f : -40.0f, 0, 0, 0}}})},
            {}};
        // The kneeling hip rests at (-0.22, 0.26); this moves it to (-0.12, 0.36) as the gunner
        // goes down.
        if (kneel) a.bones.push_back(move(Hip, {{0, {0, 0, 0, 0}}, {0.6f, {0.1f, 0.1f, 0, 0}}}));
        if (blast >= 0) a.slots.push_back(show(blast, {{0, 0}}));
        return a;
    };
    A fallBack = fall("FallBack", 84), fallFront = fall("FallFront", -84);
    // The emplaced machine gun does not move, so its Run is left out. The composer takes its clip
    // names from this list, and its sheet has no Run either.
    if (w == Weapon::HeavyMg) d->animations = {entry, idle, attack, reload, shake, fallBack, fallFront};
    else d->animations = {entry, idle, run, attack, reload, shake, fallBack, fallFront};
    // Must come after the slots and the final list of clips are stored in d, since it reads the
    // slots' rest colours and adds tracks to those clips.
    CompleteAnimations(*d);
    return d;
}

SpriteSheetComposer* MakeBake(const std::string& name, std::shared_ptr<ArmatureData> data, int targetPx,
                              const char* maskBone, const char* gunBone, const char* headBone, int framesCount) {
    GameObject* model = GameObject::Create(name);
    GameObject* arm = GameObject::Create("Armature");
    arm->transform()->SetParent(model->transform());
    auto* armature = arm->AddComponent<Armature>();
    // Done before the markers and animationNames() below, which look up the bones and clips of
    // this data. The three bone names passed in must be present in it, as each bone found is used
    // at once.
    armature->Build(std::move(data));
    auto* prefab = model->AddComponent<SceneItemPrefabCtrl>();
    prefab->Armature = armature;
    auto marker = [&](const char* bone, const char* label, glm::vec2 at) {
        GameObject* g = GameObject::Create(label);
        g->transform()->SetParent(armature->Bone(bone)->transform());
        g->transform()->localPosition = {at, 0};
        return g;
    };
    // The markers are children of bones, so they follow the animation. Their offsets are in the
    // bone's own axes and turn with it.
    prefab->Mask = marker(maskBone, "Mask", {0.04f, 0.1f});
    prefab->GunPoint = marker(gunBone, "GunPoint", {0, 0});
    prefab->DeadStateParticleInstantiatePosition = marker(headBone, "HeadPoint", {0, 0.12f})->transform();

    GameObject* camGo = GameObject::Create(name + "Camera");
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // This is half the visible height: 260 px gives 1.3, so 2.6 units fill 260 px. Keeping it tied
    // to targetPx holds the scale that MuzzleOf counts on.
    cam->orthographicSize = float(targetPx) / 200.0f; // 100 px a unit
    // Fully transparent, so only the figure and its shadow are drawn into the target.
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<Texture>(targetPx, targetPx);
    camGo->AddComponent<RenderCameraCtrl>();

    auto* composer = GameObject::Create(name + "Composer")->AddComponent<SpriteSheetComposer>();
    composer->Rendercamera = cam;
    composer->Prefab = prefab;
    composer->framesCount = framesCount;
    composer->animations = armature->animationNames();
    return composer;
}

SpriteSheetComposer* MakeInfantryBake(const std::string& name, Uniform uniform, int framesCount, const InfantryLook& look) {
    // Uses the same uniform and look as the armature below, so that each sprite name its slots ask
    // for has been registered.
    RegisterInfantryParts(uniform, look);
    // 2.6 units square: room for a levelled rifle's flash and a fall.
    return MakeBake(name, InfantryArmature(uniform, look), 260, "head", "muzzle", "head", framesCount);
}

} // namespace art
