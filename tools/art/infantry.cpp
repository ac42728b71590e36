#include "tools/art/infantry.h"

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_painter.h"
#include "engine/render/sprites.h"
#include "tools/art/armature_keys.h"

namespace art {

namespace {

using namespace eng;
using namespace eng::art;

const char* Prefix(Uniform u) { return u == Uniform::Player ? "inf_p" : "inf_e"; }

// Paints `shape` (unit box) into a w x h sprite with the pivot given.
void Register(const std::string& name, int w, int h, glm::vec2 pivot, const std::function<void(Painter&)>& paint) {
    Painter p(w, h);
    paint(p);
    auto t = std::make_shared<Texture>(w, h);
    t->pixels() = p.ToRGBA8();
    t->name = name;
    auto s = Sprite::Create(t, Rect{0, 0, float(w), float(h)}, pivot, glm::vec4(0), 100.0f);
    s->name = name;
    Sprites::Register(s);
}

// Two-tone body with a dark outline (the interface's look, no ground shadow).
void Part(Painter& p, const Sdf& s, Color base) {
    p.Fill(Offset(s, 0.06f), Paint::Solid(Darker(base, 0.75f)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.15f), Darker(base, 0.2f), 0.0f, 1.0f));
}

} // namespace

void RegisterInfantryParts(Uniform u) {
    const std::string pre = Prefix(u);
    const Color cloth = u == Uniform::Player ? Color::Hex(0x6b7440) : Color::Hex(0x6f7a78);
    const Color helmet = u == Uniform::Player ? Color::Hex(0x5a6236) : Color::Hex(0x4e5654);
    const Color skin = Color::Hex(0xe2b48c), boot = Color::Hex(0x3b2f25), steel = Color::Hex(0x50545a),
                wood = Color::Hex(0x8a5a32);
    // Square canvases: the painter's unit box is the short side.
    Register(pre + "_torso", 52, 52, {0.5f, 0.1f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.5f}, {0.26f, 0.38f}, 0.1f), cloth);
        p.Fill(Box({0.5f, 0.2f}, {0.27f, 0.04f}), Paint::Solid(Darker(cloth, 0.45f))); // belt
        p.Fill(Segment({0.32f, 0.86f}, {0.62f, 0.22f}, 0.03f), Paint::Solid(Darker(cloth, 0.35f))); // strap
    });
    Register(pre + "_head", 28, 28, {0.5f, 0.1f}, [&](Painter& p) { Part(p, Circle({0.5f, 0.5f}, 0.38f), skin); });
    Register(pre + "_helmet", 40, 40, {0.5f, 0.15f}, [&](Painter& p) {
        if (u == Uniform::Player) {
            // A shallow dome on a wide brim.
            Part(p, Union(Ellipse({0.5f, 0.3f}, {0.3f, 0.2f}), Box({0.5f, 0.22f}, {0.44f, 0.05f}, 0.04f)), helmet);
        } else {
            // A deep helmet with a spike on top.
            Part(p, Union({Ellipse({0.5f, 0.3f}, {0.28f, 0.24f}), Box({0.5f, 0.16f}, {0.32f, 0.06f}, 0.03f),
                           Polygon({{0.45f, 0.5f}, {0.55f, 0.5f}, {0.5f, 0.78f}})}),
                 helmet);
        }
    });
    Register(pre + "_arm", 38, 38, {0.5f, 0.9f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.54f}, {0.1f, 0.36f}, 0.08f), cloth);
        p.Fill(Circle({0.5f, 0.14f}, 0.09f), Paint::Solid(skin));
    });
    Register(pre + "_leg", 48, 48, {0.5f, 0.92f}, [&](Painter& p) {
        Part(p, Box({0.5f, 0.56f}, {0.11f, 0.36f}, 0.05f), Darker(cloth, 0.12f));
        Part(p, Box({0.56f, 0.12f}, {0.15f, 0.07f}, 0.04f), boot);
    });
    Register(pre + "_rifle", 72, 72, {0.22f, 0.5f}, [&](Painter& p) {
        Part(p, Box({0.62f, 0.51f}, {0.34f, 0.025f}), steel);
        Part(p, Polygon({{0.04f, 0.44f}, {0.34f, 0.475f}, {0.34f, 0.545f}, {0.04f, 0.56f}}), wood);
    });
    Register(pre + "_flash", 24, 24, {0.1f, 0.5f}, [&](Painter& p) {
        p.Fill(Star({0.5f, 0.5f}, 0.48f, 0.2f, 6, 0.0f), Paint::Gradient(Color::Hex(0xfff2a0), Color::Hex(0xff9a20)));
    });
}

std::shared_ptr<ArmatureData> InfantryArmature(Uniform u) {
    const std::string pre = Prefix(u);
    auto d = std::make_shared<ArmatureData>();
    d->name = pre;
    enum { Root, Hip, Torso, Head, ArmL, ArmR, LegL, LegR, Gun, Muzzle };
    d->bones = {{"root", -1, {0, -0.9f}, 0, {1, 1}},   {"hip", Root, {0, 0.44f}, 0, {1, 1}},
                {"torso", Hip, {0, 0}, 0, {1, 1}},     {"head", Torso, {0.02f, 0.44f}, 0, {1, 1}},
                {"armL", Torso, {-0.08f, 0.4f}, 0, {1, 1}}, {"armR", Torso, {0.08f, 0.4f}, 0, {1, 1}},
                {"legL", Hip, {-0.06f, 0.02f}, 0, {1, 1}}, {"legR", Hip, {0.06f, 0.02f}, 0, {1, 1}},
                {"gun", ArmR, {0.04f, -0.3f}, 0, {1, 1}},  {"muzzle", Gun, {0.56f, 0.0f}, 0, {1, 1}}};
    const Color hidden(1, 1, 1, 0);
    d->slots = {{"legL", LegL, pre + "_leg", 0, {0, 0}, 0, Color(0.85f, 0.85f, 0.85f, 1)},
                {"armL", ArmL, pre + "_arm", 1, {0, 0}, 0, Color(0.85f, 0.85f, 0.85f, 1)},
                {"torso", Torso, pre + "_torso", 2, {0, 0}, 0, Color::White()},
                {"legR", LegR, pre + "_leg", 3, {0, 0}, 0, Color::White()},
                {"head", Head, pre + "_head", 4, {0, 0}, 0, Color::White()},
                {"helmet", Head, pre + "_helmet", 5, {0, 0.12f}, 0, Color::White()},
                {"rifle", Gun, pre + "_rifle", 6, {0, 0}, 0, Color::White()},
                {"armR", ArmR, pre + "_arm", 7, {0, 0}, 0, Color::White()},
                {"flash", Muzzle, pre + "_flash", 8, {0, 0}, 0, hidden}};
    using A = ArmatureData::Animation;
    using K = ArmatureData::Key;
    const auto rot = RotateTrack;
    const auto swing = SwingTrack;
    A idle{"Idle", 1.0f, {swing(Torso, 2, 1.0f, 1), swing(ArmR, 3, 1.0f, -1)}, {}};
    A entry{"Entry", 0.6f, {rot(Hip, {{0, {-20, 0, 0, 0}, Ease::OutBack}, {0.6f, {0, 0, 0, 0}}})}, {}};
    A run{"Run", 0.6f, {swing(LegL, 32, 0.6f, 1), swing(LegR, 32, 0.6f, -1), swing(ArmL, 24, 0.6f, -1), swing(Torso, 4, 0.6f, 1)}, {}};
    ArmatureData::BoneTrack recoil;
    recoil.bone = Gun;
    recoil.translate = {{0, {0, 0, 0, 0}}, {0.08f, {-0.06f, 0, 0, 0}, Ease::OutSine}, {0.5f, {0, 0, 0, 0}}};
    ArmatureData::SlotTrack flash;
    flash.slot = 8;
    flash.color = {{0, {1, 1, 1, 1}}, {0.1f, {1, 1, 1, 0}}};
        // The arm comes up to aim; the gun counter-turns to stay level.
    recoil.rotate = {{0, {-80, 0, 0, 0}}, {0.5f, {-80, 0, 0, 0}}};
    A attack{"Attack", 0.5f, {recoil, rot(ArmR, {{0, {80, 0, 0, 0}}, {0.5f, {80, 0, 0, 0}}})}, {flash}};
    A reload{"Reload", 0.8f, {rot(ArmL, {{0, {0, 0, 0, 0}, Ease::InOutSine}, {0.4f, {-60, 0, 0, 0}, Ease::InOutSine}, {0.8f, {0, 0, 0, 0}}}),
                              rot(Gun, {{0, {0, 0, 0, 0}}, {0.4f, {30, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}})}, {}};
    A shake{"Shake", 0.3f, {swing(Torso, 6, 0.3f, 1)}, {}};
    A fallBack{"FallBack", 0.6f, {rot(Root, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.6f, {80, 0, 0, 0}}})}, {}};
    A fallFront{"FallFront", 0.6f, {rot(Root, {{0, {0, 0, 0, 0}, Ease::InQuad}, {0.6f, {-80, 0, 0, 0}}})}, {}};
    d->animations = {entry, idle, run, attack, reload, shake, fallBack, fallFront};
    return d;
}

SpriteSheetComposer* MakeInfantryBake(const std::string& name, Uniform uniform, int framesCount) {
    RegisterInfantryParts(uniform);
    GameObject* model = GameObject::Create(name);
    GameObject* arm = GameObject::Create("Armature");
    arm->transform()->SetParent(model->transform());
    auto* armature = arm->AddComponent<Armature>();
    armature->Build(InfantryArmature(uniform));
    auto* prefab = model->AddComponent<SceneItemPrefabCtrl>();
    prefab->Armature = armature;
    auto marker = [&](const char* bone, const char* label, glm::vec2 at) {
        GameObject* g = GameObject::Create(label);
        g->transform()->SetParent(armature->Bone(bone)->transform());
        g->transform()->localPosition = {at, 0};
        return g;
    };
    prefab->Mask = marker("head", "Mask", {0.04f, 0.1f});
    prefab->GunPoint = marker("muzzle", "GunPoint", {0, 0});
    prefab->DeadStateParticleInstantiatePosition = marker("head", "HeadPoint", {0, 0.12f})->transform();

    GameObject* camGo = GameObject::Create(name + "Camera");
    camGo->transform()->localPosition = {0, 0, -10};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.0f; // 200 px over 2 units: 100 px a unit
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<Texture>(200, 200);
    camGo->AddComponent<RenderCameraCtrl>();

    auto* composer = GameObject::Create(name + "Composer")->AddComponent<SpriteSheetComposer>();
    composer->Rendercamera = cam;
    composer->Prefab = prefab;
    composer->framesCount = framesCount;
    composer->animations = armature->animationNames();
    return composer;
}

} // namespace art
