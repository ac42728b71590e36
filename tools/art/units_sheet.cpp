/*
 * Bakes the units that are drawn from pre-rendered frames: each model is photographed in both
 * uniforms, and the two atlases and a renderer template are written. Models() maps a unit's name
 * to the function that builds its composer; Bake runs that in the live engine and hands back the
 * atlas, and BakeSheetUnit aligns the pair and writes the files. BakeSheetUnits does this for all
 * names after writing the gas mask sprite. The bakes share one engine scene, so each must clear
 * its objects away before the next begins.
 */
#include "tools/art/units_sheet.h"

#include <functional>
#include <map>
#include <set>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SheetUnitRenderers.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/core/atomic_file.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_sheets.h"
#include "tools/art/infantry.h"
#include "tools/art/paint.h"
#include "tools/art/part_sheet.h"
#include "tools/art/vehicles.h"

namespace art {

namespace {

// Handed to every maker, so all units are built with the same frame count.
constexpr int kFrames = 10;

using MakeModel = std::function<SpriteSheetComposer*(const std::string& name, Uniform uniform)>;

// Soldiers put on gas masks; machines and wire do not.
const std::set<std::string>& Soldiers() {
    // Only decides the flag given to the template. The names must match the keys in Models(); a
    // misspelt one is not reported, the unit just counts as having no mask.
    static const std::set<std::string> soldiers = {"Rifleman",   "AssaultSquad", "Officer",        "Sniper",
                                                   "MachineGunner", "Grenadier", "MortarCrew", "AntiTankGunner",
                                                   "ReserveGuard",  "NestGunner"};
    return soldiers;
}

// The map is sorted by name, so names and bakes run alphabetically, starting with AntiTankGunner,
// and not in the order written here.
const std::map<std::string, MakeModel>& Models() {
    static const std::map<std::string, MakeModel> models = [] {
        std::map<std::string, MakeModel> m;
        auto infantry = [&](const char* kind, InfantryLook look) {
            look.kind = kind;
            // The look is captured by copy because the function is called long after this set-up
            // has returned.
            m[kind] = [look](const std::string& n, Uniform u) { return MakeInfantryBake(n, u, kFrames, look); };
        };
        using W = Weapon;
        // Empty braces mean InfantryLook's defaults; the rows below name only what differs.
        infantry("Rifleman", {});
        infantry("AssaultSquad", {.weapon = W::Smg, .grenades = true});
        infantry("Officer", {.weapon = W::Pistol, .headgear = Headgear::Cap, .binoculars = true, .epaulettes = true});
        infantry("Sniper", {.weapon = W::ScopedRifle, .camo = true});
        infantry("MachineGunner", {.weapon = W::LightMg, .backpack = true, .bandolier = true});
        infantry("Grenadier", {.weapon = W::Grenade, .grenades = true, .bandolier = true});
        infantry("MortarCrew", {.weapon = W::Mortar, .backpack = true});
        infantry("AntiTankGunner", {.weapon = W::Launcher, .backpack = true});
        infantry("ReserveGuard", {.greatcoat = true, .bayonet = true});
        infantry("NestGunner", {.weapon = W::HeavyMg, .bandolier = true});
        // Machines take no look, so one helper can wrap any maker with this signature.
        auto machine = [&](const char* kind, SpriteSheetComposer* (*make)(const std::string&, Uniform, int)) {
            m[kind] = [make](const std::string& n, Uniform u) { return make(n, u, kFrames); };
        };
        machine("LightTank", MakeLightTankBake);
        machine("ArmouredTruck", MakeArmouredTruckBake);
        machine("Generator", MakeGeneratorBake);
        machine("BarbedWire", MakeBarbedWireBake);
        return m;
    }();
    return models;
}

// Bakes one uniform; the atlas is kept, nothing written.
std::unique_ptr<Atlas> Bake(const MakeModel& make, const std::string& name, Uniform u, std::string* error) {
    // The engine steps once between building the model and composing, and once more after the
    // clean-up.
    SpriteSheetComposer* composer = make(name, u);
    eng::Engine::Step();
    const bool ok = composer->ComposeSprite(error);
    // The atlas is moved out before the composer is destroyed; a failed bake yields null but is
    // still cleaned up below.
    std::unique_ptr<Atlas> atlas = ok ? std::move(composer->atlas) : nullptr;
    // Out of the next model's photographs.
    for (eng::GameObject* g : {composer->Prefab.Get() ? composer->Prefab.Get()->gameObject() : nullptr,
                               composer->Rendercamera.Get() ? composer->Rendercamera.Get()->gameObject() : nullptr,
                               composer->gameObject()})
        if (g) {
            // All three pointers were collected before the loop, so destroying one object does not
            // affect finding the others.
            g->SetActive(false);
            eng::GameObject::Destroy(g);
        }
    eng::Engine::Step();
    return atlas;
}

} // namespace

const std::vector<std::string>& SheetUnitNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, make] : Models()) n.push_back(name);
        return n;
    }();
    return names;
}

// Returns false at the first failure; `error` may be null.
bool BakeSheetUnit(const std::string& name, const std::string& genAssets, std::string* error) {
    auto it = Models().find(name);
    if (it == Models().end()) {
        if (error) *error = "no sheet unit " + name;
        return false;
    }
    std::unique_ptr<Atlas> player = Bake(it->second, name, Uniform::Player, error);
    // Skipped when the player bake failed, so that first error is the one reported.
    std::unique_ptr<Atlas> enemy = player ? Bake(it->second, name + "Enemy", Uniform::Enemy, error) : nullptr;
    if (!player || !enemy) return false;
    const std::string atlases = genAssets + "/" + kAtlasFolder;
    // The order counts: the layouts are matched before either atlas is written, and the template
    // follows only once both are on disk.
    if (!Atlas::ShareLayout(*player, *enemy, error) || !player->Write(atlases, error) || !enemy->Write(atlases, error))
        return false;
    const std::string file = genAssets + "/" + SheetUnitRenderers::TemplatePath(name) + ".json";
    if (!eng::WriteFileAtomic(file, SheetUnitRenderers::Template(name, Soldiers().count(name) > 0).dump(1) + "\n")) {
        if (error) *error = name + ": cannot write " + file;
        return false;
    }
    return true;
}

bool BakeSheetUnits(const std::string& genAssets, std::string* error) {
    // The soldiers' gas mask, a named sprite the templates show on the face.
    PartSheet parts("SheetUnits", 64);
    parts.Add(SheetUnitRenderers::kMaskSprite, 30, 30, {0.3f, 0.45f}, [](eng::art::Painter& p) {
        using namespace eng::art;
        Part(p, Ellipse({0.5f, 0.5f}, {0.34f, 0.38f}), eng::Color::Hex(0x4a5240));
        Part(p, Circle({0.62f, 0.62f}, 0.12f), eng::Color::Hex(0x9ab8c0)); // eye piece
        Part(p, Box({0.78f, 0.26f}, {0.14f, 0.12f}, 0.05f), eng::Color::Hex(0x6a6e60)); // filter
    });
    // Write needs a string to fill, while the caller's pointer may be null.
    std::string why;
    if (!parts.Write(genAssets + "/" + eng::kSpriteSheetFolder, why)) {
        if (error) *error = why;
        return false;
    }
    // Stops at the first unit that fails; files of the units before it stay written.
    for (const std::string& name : SheetUnitNames())
        if (!BakeSheetUnit(name, genAssets, error)) return false;
    return true;
}

} // namespace art
