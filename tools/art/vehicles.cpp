/*
 * Paints four battlefield objects as small sprites, hangs them on bone rigs, animates them and
 * hands each rig to MakeBake to become sheets. Each Make function works in the same order:
 * register pictures under a prefix for the uniform, build a Rig whose slots name those pictures,
 * write tracks against the returned bone and slot indices, complete the animations, then bake.
 * Pictures are painted in a unit square with y upwards, while bones are placed in units of 100
 * picture pixels. The helpers at the top build the tracks, and Wreck gives the three machines a
 * common death that the wire does not use.
 */
#include "tools/art/vehicles.h"

#include "engine/render/sprite_painter.h"
#include "tools/art/armature_keys.h"
#include "tools/art/paint.h"

namespace art {

namespace {

using namespace eng;
using namespace eng::art;
using A = ArmatureData::Animation;
using K = ArmatureData::Key;
using T = ArmatureData::BoneTrack;
using S = ArmatureData::SlotTrack;

// Builds an armature bone by bone and slot by slot, in draw order.
struct Rig {
    // Shared because MakeBake receives this same pointer; the builders also write names, scales
    // and animations straight into it.
    std::shared_ptr<ArmatureData> d = std::make_shared<ArmatureData>();
    // Returns the new bone's index, which serves as the parent of later bones and as the target of
    // tracks. A parent must therefore be added before its children; the root passes -1.
    int Bone(const char* name, int parent, glm::vec2 at, float rotation = 0) {
        // Scale starts at 1. A builder that wants another writes it through d->bones[index]
        // afterwards.
        d->bones.push_back({name, parent, at, rotation, {1, 1}});
        return int(d->bones.size()) - 1;
    }
    // Returns the index that colour and sprite tracks use. The sprite is given by name and must
    // match a registered picture.
    int Slot(const std::string& name, int bone, const std::string& sprite, glm::vec2 at = {0, 0}, float rotation = 0,
             Color c = Color::White()) {
        // The order number is the slot count before this push, so the first slot gets 0 and the
        // sequence of Slot calls decides what covers what. Moving a call changes the picture.
        d->slots.push_back({name, bone, sprite, int(d->slots.size()), at, rotation, c});
        return int(d->slots.size()) - 1;
    }
};

// The first number of a rotation key is the angle in degrees; positive turns anticlockwise, which
// lifts the nose of a machine facing right.
T Rot(int bone, std::vector<K> keys) { return RotateTrack(bone, std::move(keys)); }
// Keys are offsets from the bone's resting place, not positions: tracks that start at rest start
// at 0, 0 wherever the bone sits.
T Move(int bone, std::vector<K> keys) {
    T t;
    t.bone = bone;
    t.translate = std::move(keys);
    return t;
}
// Scale keys carry 1 in the unused last two numbers, and 1, 1 in the first two means the painted
// size. Children of the bone grow with it.
T Grow(int bone, std::vector<K> keys) {
    T t;
    t.bone = bone;
    t.scale = std::move(keys);
    return t;
}
// `turns` whole turns backwards over `duration` (a wheel rolling forwards).
T Spin(int bone, float duration, float turns) { return Rot(bone, {{0, {0, 0, 0, 0}}, {duration, {-360.0f * turns, 0, 0, 0}}}); }
// A small shudder: up and down `amp` every `period`.
T Shudder(int bone, float duration, float period, float amp) {
    T t;
    t.bone = bone;
    // The small margin absorbs rounding in the repeated addition; without it an extra beat could
    // start just before the end and put a key past `duration`. With 0.5 and 0.1 the beats start at
    // 0, 0.1, 0.2, 0.3 and 0.4. `period` must be above zero or the loop does not end.
    for (float s = 0; s < duration - 1e-4f; s += period) {
        t.translate.push_back({s, {0, 0, 0, 0}, Ease::InOutSine});
        t.translate.push_back({s + period * 0.5f, {0, amp, 0, 0}, Ease::InOutSine});
    }
    // Closes on the resting height, so a repeat joins without a jump, even when the last beat is
    // cut short: with 0.5 and 0.17 the beats start at 0, 0.17 and 0.34, and this key comes at 0.5
    // instead of 0.51.
    t.translate.push_back({duration, {0, 0, 0, 0}});
    return t;
}
S Blink(int slot, std::vector<float> at, float len) {
    S t;
    t.slot = slot;
    // Each start time gives a full alpha key and a zero alpha key `len` later. `len` must stay
    // below the gap between starts, or the keys would fall out of time order.
    for (float a : at) {
        t.color.push_back({a, {1, 1, 1, 1}});
        t.color.push_back({a + len, {1, 1, 1, 0}});
    }
    return t;
}
S Tint(int slot, std::vector<std::pair<float, glm::vec4>> keys) {
    S t;
    t.slot = slot;
    // Keys are copied in the order given, so callers list them by rising time.
    for (auto [time, c] : keys) t.color.push_back({time, c});
    return t;
}
// A wreck's colour: burnt dark, reached by `at`.
std::vector<std::pair<float, glm::vec4>> Burn(float at) { return {{0, {1, 1, 1, 1}}, {at, {0.32f, 0.3f, 0.28f, 1}}}; }

void PaintWheel(Painter& p, Color rim) {
    Part(p, Circle({0.5f, 0.5f}, 0.44f), Color::Hex(0x2e2f31));
    p.Fill(Circle({0.5f, 0.5f}, 0.3f), Paint::Gradient(Lighter(rim, 0.2f), Darker(rim, 0.2f)));
    // Three spokes and a bolt: the turn reads frame to frame.
    for (int i = 0; i < 3; ++i) {
        // The angles are 90, 210 and 330 degrees, so the first spoke points straight up.
        const float a = glm::radians(90.0f + 120.0f * float(i));
        p.Fill(Segment({0.5f, 0.5f}, {0.5f + 0.27f * std::cos(a), 0.5f + 0.27f * std::sin(a)}, 0.045f),
               Paint::Solid(Darker(rim, 0.45f)));
    }
    p.Fill(Circle({0.5f, 0.5f}, 0.08f), Paint::Solid(Darker(rim, 0.6f)));
    // The spokes alone look the same after every third of a turn. This bolt, 0.23 above the centre
    // on the first spoke, makes those positions differ.
    p.Fill(Circle({0.5f, 0.73f}, 0.04f), Paint::Solid(Lighter(rim, 0.5f)));
}

void RegisterFlashAndSmoke(const std::string& pre) {
    Register(pre + "_flash", 48, {0.15f, 0.5f}, [](Painter& p) {
        p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.22f, 7, 0.0f), Paint::Gradient(Color::Hex(0xfff2a0), Color::Hex(0xff9a20)));
    });
    Register(pre + "_smoke", 80, {0.5f, 0.3f}, [](Painter& p) {
        // The four puffs climb from 0.3 to 0.75 while their radius shrinks from 0.2 to 0.14,
        // stepping left and right and alternating two greys so that the column looks uneven.
        for (int i = 0; i < 4; ++i)
            p.Fill(Circle({0.35f + 0.1f * float(i % 2), 0.3f + 0.15f * float(i)}, 0.2f - 0.02f * float(i)),
                   Paint::Solid(Color::Hex(i % 2 ? 0x5a5550 : 0x6e6a64)), 0.05f, 0.8f);
    });
    Register(pre + "_fire", 60, {0.5f, 0.1f}, [](Painter& p) {
        p.Fill(Polygon({{0.2f, 0.1f}, {0.35f, 0.6f}, {0.45f, 0.4f}, {0.55f, 0.9f}, {0.65f, 0.45f}, {0.8f, 0.1f}}),
               Paint::Gradient(Color::Hex(0xffe070), Color::Hex(0xff5a10)), 0.02f);
    });
}

// A crewman's head out of a hatch, in his side's helmet.
void RegisterCrewHead(const std::string& name, bool player) {
    Register(name, 36, {0.5f, 0.1f}, [&](Painter& p) {
        // The face goes down first so that the helmet painted next covers its upper part.
        Part(p, Circle({0.5f, 0.42f}, 0.24f), Color::Hex(0xe2b48c));
        // The player's helmet is a low dome with a flat brim wider than it (0.4 against 0.28 each
        // way); the enemy's is taller, has no brim and ends in a spike. The shapes tell the sides
        // apart even where the colours are close.
        if (player) Part(p, Union(Ellipse({0.5f, 0.58f}, {0.28f, 0.16f}), Box({0.5f, 0.52f}, {0.4f, 0.045f}, 0.03f)), Color::Hex(0x5a6236));
        else Part(p, Union(Ellipse({0.5f, 0.58f}, {0.26f, 0.2f}), Polygon({{0.44f, 0.74f}, {0.56f, 0.74f}, {0.5f, 0.92f}})), Color::Hex(0x4e5654));
    });
}

// The death every machine shares: blackened, on fire and smoking.
A Wreck(const std::vector<int>& parts, int fire, int smoke, std::vector<T> extra) {
    // The animation lasts 0.8 s, so the `extra` bone tracks passed in should hold their final pose
    // up to 0.8. `fire` and `smoke` are plain slot indices of the same type, so the compiler won't
    // notice if they are swapped.
    A a{"FallBack", 0.8f, std::move(extra), {}};
    for (int s : parts) a.slots.push_back(Tint(s, Burn(0.3f)));
    // The flames are fully lit at 0.2 s, while the parts are still darkening, then dip at 0.5 s
    // and recover as a flicker. The smoke follows later, reaching its peak at 0.4 s.
    a.slots.push_back(Tint(fire, {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {0.5f, {1, 0.8f, 0.8f, 0.8f}}, {0.8f, {1, 1, 1, 1}}}));
    a.slots.push_back(Tint(smoke, {{0, {1, 1, 1, 0}}, {0.4f, {1, 1, 1, 0.9f}}, {0.8f, {1, 1, 1, 0.8f}}}));
    return a;
}

} // namespace

SpriteSheetComposer* MakeLightTankBake(const std::string& name, Uniform u, int framesCount) {
    const bool player = u == Uniform::Player;
    // Both uniforms use the same bone and slot names but register their pictures under separate
    // prefixes, so one side's paint does not replace the other's.
    const std::string pre = player ? "tank_p" : "tank_e";
    const Color armour = player ? Color::Hex(0x5f6a3a) : Color::Hex(0x5d6463);
    RegisterShadow();
    RegisterFlashAndSmoke(pre);
    Register(pre + "_hull", 220, {0.5f, 0.5f}, [&](Painter& p) {
        // Sloped front and back over the track guards.
        Part(p, Polygon({{0.06f, 0.5f}, {0.16f, 0.62f}, {0.86f, 0.62f}, {0.96f, 0.5f}, {0.9f, 0.44f}, {0.1f, 0.44f}}), armour);
        p.Fill(Box({0.5f, 0.6f}, {0.34f, 0.012f}), Paint::Solid(Lighter(armour, 0.25f)));
        for (int i = 0; i < 7; ++i) p.Fill(Circle({0.2f + 0.1f * float(i), 0.53f}, 0.01f), Paint::Solid(Darker(armour, 0.4f)));
        // Side stripe: the army's mark.
        p.Fill(Box({0.32f, 0.53f}, {0.05f, 0.03f}), Paint::Solid(player ? Color::Hex(0xe8e0c0) : Color::Hex(0x202020)));
        p.Fill(Box({0.12f, 0.56f}, {0.025f, 0.02f}), Paint::Solid(Color::Hex(0x3a3a3a))); // exhaust
    });
    for (int k = 0; k < 2; ++k)
        Register(pre + "_track" + std::to_string(k), 220, {0.5f, 0.5f}, [&, k](Painter& p) {
            Part(p, Box({0.5f, 0.47f}, {0.42f, 0.07f}, 0.07f), Color::Hex(0x3a3b3d));
            p.Fill(Box({0.5f, 0.47f}, {0.38f, 0.045f}, 0.045f), Paint::Solid(Color::Hex(0x4a4c4f)));
            // Links along the band; the second picture is half a link on.
            for (int i = 0; i < 22; ++i) {
                // Links are 0.038 apart and the second picture shifts them by 0.019. Going from
                // picture 0 to 1 and back to 0 therefore looks like one full link of travel, with
                // no visible jump.
                const float x = 0.1f + 0.038f * (float(i) + 0.5f * float(k));
                p.Fill(Box({x, 0.402f}, {0.006f, 0.008f}), Paint::Solid(Color::Hex(0x5c5e61)));
                p.Fill(Box({x, 0.538f}, {0.006f, 0.008f}), Paint::Solid(Color::Hex(0x5c5e61)));
            }
        });
    Register(pre + "_wheel", 32, {0.5f, 0.5f}, [&](Painter& p) { PaintWheel(p, Darker(armour, 0.1f)); });
    Register(pre + "_turret", 100, {0.5f, 0.2f}, [&](Painter& p) {
        Part(p, Polygon({{0.1f, 0.2f}, {0.2f, 0.52f}, {0.72f, 0.52f}, {0.88f, 0.3f}, {0.86f, 0.2f}}), Lighter(armour, 0.05f));
        Part(p, Box({0.42f, 0.56f}, {0.12f, 0.04f}, 0.02f), Darker(armour, 0.1f)); // hatch
        p.Fill(Box({0.76f, 0.36f}, {0.06f, 0.015f}), Paint::Solid(Color::Hex(0x202020)));  // vision slit
    });
    RegisterCrewHead(pre + "_commander", player);
    Register(pre + "_barrel", 100, {0.0f, 0.5f}, [&](Painter& p) {
        Part(p, Box({0.45f, 0.5f}, {0.43f, 0.03f}), Darker(armour, 0.15f));
        Part(p, Box({0.9f, 0.5f}, {0.06f, 0.045f}, 0.01f), Darker(armour, 0.3f)); // muzzle brake
        Part(p, Box({0.06f, 0.5f}, {0.06f, 0.06f}, 0.02f), armour);               // mantlet
    });

    Rig r;
    r.d->name = pre;
    // The ground bone is the root that everything hangs from, so heights below it are measured
    // from the ground line.
    const int ground = r.Bone("ground", -1, {0, -0.5f});
    const int shadow = r.Bone("shadow", ground, {0, 0});
    const int body = r.Bone("body", ground, {0, 0});
    const int turret = r.Bone("turret", body, {-0.05f, 0.72f});
    const int hatch = r.Bone("hatch", turret, {-0.1f, 0.3f});
    const int barrel = r.Bone("barrel", turret, {0.32f, 0.16f});
    // The barrel picture is 100 pixels long and is held at its left edge, so 1.0 puts this bone at
    // the picture's right end. The flash and gun smoke hang here and follow the recoil.
    const int muzzle = r.Bone("muzzle", barrel, {1.0f, 0.0f});
    std::vector<int> wheels;
    static const char* kWheels[] = {"wheel0", "wheel1", "wheel2", "wheel3", "wheel4", "wheel5"};
    // Spaced evenly about the middle, from -0.72 to -0.72 + 5 * 0.288 = 0.72.
    for (int i = 0; i < 6; ++i) wheels.push_back(r.Bone(kWheels[i], body, {-0.72f + 0.288f * float(i), 0.16f}));
    r.Slot("shadow", shadow, "unit_shadow", {0, 0}, 0, Color::White());
    r.d->bones[shadow].scale = {2.5f, 1.6f};
    // Added before the turret so that the turret hides his lower part. The turret and barrel
    // likewise come before the hull, and the wheels after the track they sit in.
    const int commander = r.Slot("commander", hatch, pre + "_commander");
    const int turretS = r.Slot("turret", turret, pre + "_turret");
    const int barrelS = r.Slot("barrel", barrel, pre + "_barrel");
    const int hull = r.Slot("hull", body, pre + "_hull", {0, 0.41f});
    // Lines the band up with the wheels: its centre is painted at 0.47 of a 2.2 unit picture, so
    // (0.47 - 0.5) * 2.2 + 0.23 = 0.164, against wheel bones at 0.16.
    const int track = r.Slot("track", body, pre + "_track0", {0, 0.23f});
    std::vector<int> wheelSlots;
    for (int w : wheels) wheelSlots.push_back(r.Slot("wheel", w, pre + "_wheel"));
    // Effects rest at zero alpha and appear through the colour tracks of Attack and FallBack.
    const int flash = r.Slot("flash", muzzle, pre + "_flash", {0, 0}, 0, Color(1, 1, 1, 0));
    const int smoke = r.Slot("smoke", turret, pre + "_smoke", {0.1f, 0.2f}, 0, Color(1, 1, 1, 0));
    const int gunSmoke = r.Slot("gunSmoke", muzzle, pre + "_smoke", {0.1f, -0.1f}, 0, Color(1, 1, 1, 0));
    const int fire = r.Slot("fire", body, pre + "_fire", {-0.3f, 0.55f}, 0, Color(1, 1, 1, 0));

    // Shared by Entry and Run. A whole number of turns ends on the wheel picture it began with, so
    // Run's 1.0 can repeat cleanly; Entry's 0.5 stops at -180 degrees.
    auto rolling = [&](const char* name, float duration, float turns) {
        A a{name, duration, {Shudder(body, duration, duration / 2, 0.015f)}, {}};
        for (int w : wheels) a.bones.push_back(Spin(w, duration, turns));
        S t;
        t.slot = track;
        // Six swaps over the duration, one every 0.1 s at 0.6 s. The count is even, so the cycle
        // ends on picture 1 and a repeat begins on picture 0 without showing the same one twice.
        for (int i = 0; i < 6; ++i) t.sprite.push_back({duration * float(i) / 6.0f, pre + "_track" + std::to_string(i % 2)});
        a.slots.push_back(t);
        return a;
    };
    A entry = rolling("Entry", 0.6f, 0.5f);
    A run = rolling("Run", 0.6f, 1.0f);
    A idle{"Idle", 0.5f, {Shudder(body, 0.5f, 0.1f, 0.008f)}, {}};
    // The barrel jumps back 0.16 within 0.05 s and takes until 0.5 s to run out again. Meanwhile
    // the body rocks up 2.5 degrees and dips past level before settling; the barrel hangs from the
    // turret and the turret from the body, so both movements add up.
    A attack{"Attack", 0.6f,
             {Move(barrel, {{0, {0, 0, 0, 0}}, {0.05f, {-0.16f, 0, 0, 0}, Ease::OutQuad}, {0.5f, {0, 0, 0, 0}}}),
              Rot(body, {{0, {0, 0, 0, 0}}, {0.06f, {2.5f, 0, 0, 0}, Ease::OutSine}, {0.35f, {-0.8f, 0, 0, 0}, Ease::InOutSine}, {0.6f, {0, 0, 0, 0}}})},
             {Blink(flash, {0.0f}, 0.12f), Tint(gunSmoke, {{0, {1, 1, 1, 0}}, {0.05f, {1, 1, 1, 0.9f}}, {0.6f, {1, 1, 1, 0}}})}};
    // The commander is left out because he vanishes within 0.1 s, before the paint is fully burnt
    // at 0.3 s.
    std::vector<int> burnt = {turretS, barrelS, hull, track};
    burnt.insert(burnt.end(), wheelSlots.begin(), wheelSlots.end());
    // The turret is thrown up 0.35, then lands 0.2 further back and tilted by 14 degrees. The
    // barrel's own -12 is added to that, leaving it at 2 degrees relative to the body.
    A wreck = Wreck(burnt, fire, smoke,
                    {Move(turret, {{0, {0, 0, 0, 0}}, {0.15f, {-0.1f, 0.35f, 0, 0}, Ease::OutQuad}, {0.4f, {-0.2f, 0.02f, 0, 0}, Ease::InQuad}, {0.8f, {-0.2f, 0.02f, 0, 0}}}),
                     Rot(turret, {{0, {0, 0, 0, 0}}, {0.4f, {14, 0, 0, 0}}, {0.8f, {14, 0, 0, 0}}}),
                     Rot(barrel, {{0, {0, 0, 0, 0}}, {0.4f, {-12, 0, 0, 0}}, {0.8f, {-12, 0, 0, 0}}})});
    wreck.slots.push_back(Tint(commander, {{0, {1, 1, 1, 1}}, {0.1f, {1, 1, 1, 0}}}));
    // A light tank, not a heavy one: four fifths of the painted size, so its
    // sheets fit one atlas.
    r.d->bones[ground].scale = {0.8f, 0.8f};
    // A bone's scale doesn't move the bone itself, so its height is scaled by hand: -0.5 * 0.8 =
    // -0.4. Change both together.
    r.d->bones[ground].position.y = -0.4f;
    // The sheet renderer plays no animation for RELOAD and SHAKE, so the
    // machines bake none.
    r.d->animations = {entry, idle, run, attack, wreck};
    // Called once the animation list is filled, so any further track belongs above this call.
    CompleteAnimations(*r.d);
    // 3 units square: the hull, the gun's reach and its flash.
    return MakeBake(name, r.d, 300, "hatch", "muzzle", "turret", framesCount);
}

SpriteSheetComposer* MakeArmouredTruckBake(const std::string& name, Uniform u, int framesCount) {
    const bool player = u == Uniform::Player;
    const std::string pre = player ? "atruck_p" : "atruck_e";
    const Color armour = player ? Color::Hex(0x66703f) : Color::Hex(0x666d6b);
    RegisterShadow();
    RegisterFlashAndSmoke(pre);
    Register(pre + "_body", 220, {0.5f, 0.5f}, [&](Painter& p) {
        // An armoured box behind a sloped cab, wheel arches cut out.
        const Sdf box = Union(Box({0.38f, 0.55f}, {0.3f, 0.12f}, 0.01f),
                              Polygon({{0.66f, 0.43f}, {0.66f, 0.64f}, {0.8f, 0.64f}, {0.93f, 0.52f}, {0.94f, 0.43f}}));
        // The arch centres must match the wheel bones below. In this 2.2 unit picture, 0.22, 0.4
        // and 0.82 become -0.616, -0.22 and 0.704 from the middle, against wheels at -0.62, -0.22
        // and 0.7.
        const Sdf arches = Union({Circle({0.22f, 0.43f}, 0.075f), Circle({0.4f, 0.43f}, 0.075f), Circle({0.82f, 0.43f}, 0.075f)});
        Part(p, Subtract(box, arches), armour);
        for (float x : {0.16f, 0.3f, 0.44f, 0.58f}) p.Fill(Box({x, 0.6f}, {0.035f, 0.01f}), Paint::Solid(Color::Hex(0x1e1e1e))); // firing slits
        p.Fill(Polygon({{0.8f, 0.61f}, {0.9f, 0.53f}, {0.86f, 0.53f}, {0.78f, 0.6f}}), Paint::Solid(Color::Hex(0x2a3036))); // visor
        for (int i = 0; i < 12; ++i) p.Fill(Circle({0.1f + 0.05f * float(i), 0.66f}, 0.006f), Paint::Solid(Darker(armour, 0.4f)));
        p.Fill(Box({0.46f, 0.52f}, {0.06f, 0.03f}), Paint::Solid(player ? Color::Hex(0xe8e0c0) : Color::Hex(0x202020)));
    });
    Register(pre + "_wheel", 40, {0.5f, 0.5f}, [&](Painter& p) { PaintWheel(p, Darker(armour, 0.15f)); });
    Register(pre + "_gun", 60, {0.2f, 0.4f}, [&](Painter& p) {
        Part(p, Box({0.6f, 0.5f}, {0.36f, 0.03f}), Color::Hex(0x3a3d42));
        Part(p, Box({0.3f, 0.5f}, {0.14f, 0.08f}, 0.02f), Color::Hex(0x33363b));
        Part(p, Box({0.2f, 0.28f}, {0.1f, 0.14f}, 0.02f), Darker(armour, 0.1f)); // shield
    });
    RegisterCrewHead(pre + "_gunner", player);

    Rig r;
    r.d->name = pre;
    const int ground = r.Bone("ground", -1, {0, -0.45f});
    const int shadow = r.Bone("shadow", ground, {0, 0});
    const int body = r.Bone("body", ground, {0, 0});
    const int mount = r.Bone("mount", body, {-0.3f, 0.74f});
    const int gun = r.Bone("gun", mount, {0, 0.06f});
    const int muzzle = r.Bone("muzzle", gun, {0.4f, 0.01f});
    std::vector<int> wheels;
    // A braced list is evaluated left to right, so the wheel bones get rising indices in the order
    // written.
    wheels = {r.Bone("wheel0", body, {-0.62f, 0.2f}), r.Bone("wheel1", body, {-0.22f, 0.2f}), r.Bone("wheel2", body, {0.7f, 0.2f})};
    r.d->bones[shadow].scale = {2.4f, 1.5f};
    r.Slot("shadow", shadow, "unit_shadow");
    // The gunner hangs from the mount rather than the gun, so he stays still while the gun
    // recoils. He comes before the gun and body so that both cover him.
    const int gunner = r.Slot("gunner", mount, pre + "_gunner", {-0.12f, -0.06f});
    const int gunS = r.Slot("gun", gun, pre + "_gun");
    // The offset brings the arches to wheel height: (0.43 - 0.5) * 2.2 + 0.354 = 0.2.
    const int bodyS = r.Slot("body", body, pre + "_body", {0, 0.354f});
    std::vector<int> wheelSlots;
    for (int w : wheels) wheelSlots.push_back(r.Slot("wheel", w, pre + "_wheel"));
    const int flash = r.Slot("flash", muzzle, pre + "_flash", {0, 0}, 0, Color(1, 1, 1, 0));
    const int smoke = r.Slot("smoke", body, pre + "_smoke", {0.0f, 0.6f}, 0, Color(1, 1, 1, 0));
    const int fire = r.Slot("fire", body, pre + "_fire", {0.5f, 0.6f}, 0, Color(1, 1, 1, 0));

    auto rolling = [&](const char* name, float duration, float turns) {
        A a{name, duration, {Shudder(body, duration, duration / 3, 0.018f)}, {}};
        for (int w : wheels) a.bones.push_back(Spin(w, duration, turns));
        return a;
    };
    // One list times both the recoil and the flash, which keeps them in step. The last shot's
    // flash ends at 0.34 + 0.08 = 0.42 s, inside the 0.5 s animation.
    const std::vector<float> shots{0.0f, 0.17f, 0.34f};
    T recoil;
    recoil.bone = gun;
    // Each shot starts from rest and kicks the gun back 0.04 within 0.05 s; the next shot's first
    // key brings it forward again. The last shot has no successor, so the key after the loop does
    // that.
    for (float s : shots) {
        recoil.translate.push_back({s, {0, 0, 0, 0}});
        recoil.translate.push_back({s + 0.05f, {-0.04f, 0, 0, 0}});
    }
    recoil.translate.push_back({0.5f, {0, 0, 0, 0}});
    A attack{"Attack", 0.5f, {recoil, Shudder(body, 0.5f, 0.17f, 0.006f)}, {Blink(flash, shots, 0.08f)}};
    std::vector<int> burnt = {bodyS, gunS};
    burnt.insert(burnt.end(), wheelSlots.begin(), wheelSlots.end());
    // The whole truck hops 0.12, comes down 0.06 below its old height and stays tilted by -2
    // degrees, wheels included, as they hang from the body. The gun droops by -25 on top of that,
    // ending at -27.
    A wreck = Wreck(burnt, fire, smoke,
                    {Rot(body, {{0, {0, 0, 0, 0}}, {0.2f, {4, 0, 0, 0}, Ease::OutQuad}, {0.5f, {-2, 0, 0, 0}, Ease::InQuad}, {0.8f, {-2, 0, 0, 0}}}),
                     Move(body, {{0, {0, 0, 0, 0}}, {0.2f, {0, 0.12f, 0, 0}, Ease::OutQuad}, {0.5f, {0, -0.06f, 0, 0}, Ease::InQuad}, {0.8f, {0, -0.06f, 0, 0}}}),
                     Rot(gun, {{0, {0, 0, 0, 0}}, {0.5f, {-25, 0, 0, 0}}, {0.8f, {-25, 0, 0, 0}}})});
    wreck.slots.push_back(Tint(gunner, {{0, {1, 1, 1, 1}}, {0.1f, {1, 1, 1, 0}}}));
    r.d->animations = {rolling("Entry", 0.6f, 0.5f), A{"Idle", 0.5f, {Shudder(body, 0.5f, 0.125f, 0.008f)}, {}},
                       rolling("Run", 0.6f, 1.0f), attack, wreck};
    CompleteAnimations(*r.d);
    // The three names must be bones of this rig, spelled as above. The mount stands in where the
    // tank passes its hatch and turret.
    return MakeBake(name, r.d, 300, "mount", "muzzle", "mount", framesCount);
}

SpriteSheetComposer* MakeGeneratorBake(const std::string& name, Uniform u, int framesCount) {
    const bool player = u == Uniform::Player;
    const std::string pre = player ? "gen_p" : "gen_e";
    const Color paint = player ? Color::Hex(0x6b7440) : Color::Hex(0x6a7270);
    RegisterShadow();
    RegisterFlashAndSmoke(pre);
    Register(pre + "_housing", 130, {0.5f, 0.5f}, [&](Painter& p) {
        // Skids, a housing with cooling louvres, a fuel tank on top.
        Part(p, Box({0.5f, 0.16f}, {0.44f, 0.04f}, 0.02f), Color::Hex(0x4a3a2a));
        Part(p, Box({0.46f, 0.44f}, {0.34f, 0.24f}, 0.04f), paint);
        for (int i = 0; i < 5; ++i) p.Fill(Box({0.3f + 0.08f * float(i), 0.44f}, {0.02f, 0.14f}), Paint::Solid(Darker(paint, 0.35f)));
        Part(p, Box({0.46f, 0.74f}, {0.22f, 0.06f}, 0.05f), Darker(paint, 0.1f));
        Part(p, Box({0.74f, 0.58f}, {0.05f, 0.09f}, 0.01f), Color::Hex(0x33363b)); // switch box
        p.Fill(Segment({0.84f, 0.5f}, {0.96f, 0.2f}, 0.012f), Paint::Solid(Color::Hex(0x202020))); // cable
    });
    Register(pre + "_flywheel", 50, {0.5f, 0.5f}, [&](Painter& p) { PaintWheel(p, Color::Hex(0x8a8e94)); });
    Register(pre + "_pipe", 50, {0.5f, 0.1f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.45f}, {0.07f, 0.35f}), Color::Hex(0x3a3b3d));
        Part(p, Box({0.5f, 0.82f}, {0.12f, 0.04f}), Color::Hex(0x2a2b2d));
    });
    Register(pre + "_lamp", 24, {0.5f, 0.5f}, [&](Painter& p) {
        p.Fill(Circle({0.5f, 0.5f}, 0.45f), Paint::Solid(Color::Hex(0xffe070)), 0.15f, 0.9f);
        p.Fill(Circle({0.5f, 0.5f}, 0.2f), Paint::Solid(Color::Hex(0xfffbe0)));
    });
    Register(pre + "_puff", 40, {0.5f, 0.2f}, [&](Painter& p) {
        p.Fill(Circle({0.5f, 0.45f}, 0.3f), Paint::Solid(Color::Hex(0x8a8680)), 0.08f, 0.75f);
    });

    Rig r;
    r.d->name = pre;
    const int ground = r.Bone("ground", -1, {0, -0.5f});
    const int shadow = r.Bone("shadow", ground, {0, 0});
    const int body = r.Bone("body", ground, {0, 0.5f});
    const int fly = r.Bone("flywheel", body, {-0.36f, -0.06f});
    const int pipe = r.Bone("pipe", body, {-0.22f, 0.24f});
    // Just above the pipe's cap, whose top is at (0.86 - 0.1) * 0.5 = 0.38. As a child of the pipe
    // it tips over with it.
    const int puff = r.Bone("puff", pipe, {0, 0.42f});
    const int lamp = r.Bone("lamp", body, {0.32f, 0.16f});
    r.d->bones[shadow].scale = {1.6f, 1.3f};
    r.Slot("shadow", shadow, "unit_shadow");
    // Drawn before the housing, which hides the foot of the pipe.
    const int pipeS = r.Slot("pipe", pipe, pre + "_pipe");
    const int housing = r.Slot("housing", body, pre + "_housing");
    const int flyS = r.Slot("flywheel", fly, pre + "_flywheel");
    const int lampS = r.Slot("lamp", lamp, pre + "_lamp", {0, 0}, 0, Color(1, 1, 1, 0.3f));
    const int puffS = r.Slot("puff", puff, pre + "_puff", {0, 0}, 0, Color(1, 1, 1, 0));
    const int smoke = r.Slot("smoke", body, pre + "_smoke", {0, 0.2f}, 0, Color(1, 1, 1, 0));
    const int fire = r.Slot("fire", body, pre + "_fire", {0.1f, 0.1f}, 0, Color(1, 1, 1, 0));

    // One duration drives every track so that they all close together. The flywheel makes one turn
    // and the lamp returns to full brightness, while the puff rises, swells and fades to nothing,
    // so its jump back to the pipe happens unseen.
    auto running = [&](const char* name, float duration) {
        A a{name, duration, {Spin(fly, duration, 1.0f), Shudder(body, duration, duration / 5, 0.01f),
                             Move(puff, {{0, {0, 0, 0, 0}}, {duration, {-0.05f, 0.2f, 0, 0}}}),
                             Grow(puff, {{0, {0.6f, 0.6f, 1, 1}}, {duration, {1.5f, 1.5f, 1, 1}}})},
            {Tint(puffS, {{0, {1, 1, 1, 0.8f}}, {duration, {1, 1, 1, 0}}}),
             Tint(lampS, {{0, {1, 1, 1, 1}}, {duration * 0.5f, {1, 1, 1, 0.3f}}, {duration, {1, 1, 1, 1}}})}};
        return a;
    };
    // Built on the spot: it drops in and settles.
    A entry{"Entry", 0.6f, {Grow(body, {{0, {0.3f, 0.3f, 1, 1}, Ease::OutBack}, {0.4f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}}),
                            Move(body, {{0, {0, -0.4f, 0, 0}, Ease::OutBack}, {0.4f, {0, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}})},
            {}};
    // The pipe's 35 degrees is added to the body's -8, so it ends leaning at 27.
    A wreck = Wreck({housing, flyS, pipeS}, fire, smoke,
                    {Rot(body, {{0, {0, 0, 0, 0}}, {0.3f, {-8, 0, 0, 0}, Ease::OutBounce}, {0.8f, {-8, 0, 0, 0}}}),
                     Rot(pipe, {{0, {0, 0, 0, 0}}, {0.4f, {35, 0, 0, 0}, Ease::OutBounce}, {0.8f, {35, 0, 0, 0}}})});
    // A single key at time 0 puts the lamp out at once and for the whole animation.
    wreck.slots.push_back(Tint(lampS, {{0, {1, 1, 1, 0}}}));
    // The generator neither drives nor shoots, so there is no Run or Attack here.
    r.d->animations = {entry, running("Idle", 0.5f), wreck};
    CompleteAnimations(*r.d);
    return MakeBake(name, r.d, 220, "body", "puff", "body", framesCount);
}

SpriteSheetComposer* MakeBarbedWireBake(const std::string& name, Uniform u, int framesCount) {
    const bool player = u == Uniform::Player;
    const std::string pre = player ? "wire_p" : "wire_e";
    const Color post = player ? Color::Hex(0x7a5a36) : Color::Hex(0x4a4f52);
    // Held at the feet of the stakes (0.05), so the trestle tips over from the ground when it
    // falls.
    Register(pre + "_trestle", 70, {0.5f, 0.05f}, [&](Painter& p) {
        // Crossed stakes (wood) or iron pickets, lashed in the middle.
        Part(p, Segment({0.22f, 0.05f}, {0.78f, 0.92f}, 0.04f), post);
        Part(p, Segment({0.78f, 0.05f}, {0.22f, 0.92f}, 0.04f), Darker(post, 0.1f));
        // The stakes mirror each other, so they cross at x 0.5 and halfway up: (0.05 + 0.92) / 2 =
        // 0.485. Move the lashing if the stakes change.
        p.Fill(Circle({0.5f, 0.485f}, 0.06f), Paint::Solid(Darker(post, 0.5f)));
    });
    Register(pre + "_coil", 170, {0.5f, 0.5f}, [&](Painter& p) {
        // Loops of wire along the run, barbs at each crossing.
        const Color steel = player ? Color::Hex(0x55575a) : Color::Hex(0x4a4c4f);
        for (int i = 0; i < 9; ++i) {
            const glm::vec2 c{0.1f + 0.1f * float(i), 0.5f};
            // A wider dark ring under the steel one leaves an outline of 0.008 on both sides.
            // Painting ring by ring lets each loop overlap the one before it.
            p.Fill(Offset(Ring(c, 0.12f, 0.006f), 0.008f), Paint::Solid(Color::Hex(0x1d1e20)));
            p.Fill(Ring(c, 0.12f, 0.006f), Paint::Solid(Lighter(steel, 0.15f)));
        }
        for (int i = 0; i < 18; ++i) {
            // The heights are the ring centre plus and minus its 0.12 radius. Even barbs sit on
            // top of a ring; odd ones lie at the bottom, halfway between two centres.
            const glm::vec2 c{0.1f + 0.05f * float(i), i % 2 ? 0.38f : 0.62f};
            p.Fill(Star(c, 0.018f, 0.005f, 4, 45.0f), Paint::Solid(Color::Hex(0x2a2b2d)));
        }
        p.Fill(Segment({0.02f, 0.5f}, {0.98f, 0.5f}, 0.004f), Paint::Solid(steel));
    });
    // Held at its top edge (0.9), so the cloth swings from where it is tied.
    Register(pre + "_rag", 30, {0.5f, 0.9f}, [&](Painter& p) {
        Part(p, Polygon({{0.3f, 0.9f}, {0.7f, 0.9f}, {0.62f, 0.2f}, {0.5f, 0.35f}, {0.38f, 0.1f}}),
             player ? Color::Hex(0x8a9258) : Color::Hex(0x8a8f90));
    });

    Rig r;
    r.d->name = pre;
    const int ground = r.Bone("ground", -1, {0, -0.3f});
    // The trestles stand 0.6 either side of the middle. Entry shifts each 0.5 inwards at first, so
    // they start 0.1 from the middle and slide apart as the coil widens.
    const int left = r.Bone("left", ground, {-0.6f, 0});
    const int right = r.Bone("right", ground, {0.6f, 0});
    const int coil = r.Bone("coil", ground, {0, 0.33f});
    // A child of the coil, so it stretches, squashes and sinks with the wire.
    const int rag = r.Bone("rag", coil, {0.18f, 0.1f});
    const int leftS = r.Slot("left", left, pre + "_trestle");
    // Added between the two trestles, so the wire passes in front of the left one and behind the
    // right one.
    const int coilS = r.Slot("coil", coil, pre + "_coil");
    const int rightS = r.Slot("right", right, pre + "_trestle");
    r.Slot("rag", rag, pre + "_rag");
    auto sway = [&](const char* name, float duration, float amp) {
        // Starts and ends on the same pose so that it can repeat. With amp 1 the rag swings 4
        // degrees each way, and at half time the coil is 1.01 wide and 0.985 high.
        return A{name, duration,
                 {Rot(rag, {{0, {amp * 4, 0, 0, 0}, Ease::InOutSine}, {duration / 2, {-amp * 4, 0, 0, 0}, Ease::InOutSine}, {duration, {amp * 4, 0, 0, 0}}}),
                  Grow(coil, {{0, {1, 1, 1, 1}, Ease::InOutSine}, {duration / 2, {1.0f + amp * 0.01f, 1.0f - amp * 0.015f, 1, 1}, Ease::InOutSine}, {duration, {1, 1, 1, 1}}})},
                 {}};
    };
    // Unrolled from the middle as it is placed.
    A entry{"Entry", 0.6f, {Grow(coil, {{0, {0.1f, 0.6f, 1, 1}, Ease::OutBack}, {0.5f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}}),
                            Move(left, {{0, {0.5f, 0, 0, 0}, Ease::OutBack}, {0.5f, {0, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}}),
                            Move(right, {{0, {-0.5f, 0, 0, 0}, Ease::OutBack}, {0.5f, {0, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}})},
            {}};
    // Cut and trampled: the stakes go down and the coil sags.
    A down{"FallBack", 0.6f, {Rot(left, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.5f, {70, 0, 0, 0}, Ease::OutBounce}, {0.6f, {70, 0, 0, 0}}}),
                              Rot(right, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.5f, {-70, 0, 0, 0}, Ease::OutBounce}, {0.6f, {-70, 0, 0, 0}}}),
                              Move(coil, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.5f, {0, -0.2f, 0, 0}}, {0.6f, {0, -0.2f, 0, 0}}}),
                              Grow(coil, {{0, {1, 1, 1, 1}}, {0.5f, {1.05f, 0.55f, 1, 1}}, {0.6f, {1.05f, 0.55f, 1, 1}}})},
           {Tint(leftS, {{0, {1, 1, 1, 1}}, {0.6f, {0.7f, 0.7f, 0.7f, 1}}}), Tint(rightS, {{0, {1, 1, 1, 1}}, {0.6f, {0.7f, 0.7f, 0.7f, 1}}}),
            Tint(coilS, {{0, {1, 1, 1, 1}}, {0.6f, {0.8f, 0.8f, 0.8f, 1}}})}};
    r.d->animations = {entry, sway("Idle", 1.0f, 1.0f), down};
    CompleteAnimations(*r.d);
    // With no hatch, gun or turret on this rig, the coil bone fills all three roles.
    return MakeBake(name, r.d, 200, "coil", "coil", "coil", framesCount);
}

} // namespace art
