#pragma once
// The infantry model the art generator bakes: painted parts (two uniforms)
// on the shared infantry armature with the battle's animations, each kind
// with its own gear and weapon, plus the scene that photographs a model.
// Shared by tools/art and bench/art_bake.
#include <memory>
#include <string>

#include "engine/anim/armature.h"

class SceneItemPrefabCtrl;
class SpriteSheetComposer;

namespace art {

enum class Uniform { Player, Enemy }; // olive with brimmed helmets; field grey with peaked or spiked ones

enum class Weapon { Rifle, Smg, Pistol, ScopedRifle, LightMg, HeavyMg, Grenade, Mortar, Launcher };
enum class Headgear { Helmet, Cap };

// What sets one infantry kind apart on the shared armature.
struct InfantryLook {
    std::string kind = "Rifleman"; // names the painted parts
    Weapon weapon = Weapon::Rifle;
    Headgear headgear = Headgear::Helmet;
    bool backpack = false, grenades = false, bandolier = false, camo = false, greatcoat = false, bayonet = false,
         binoculars = false, epaulettes = false;
};

// Paints the parts of one uniform and registers them as sprites
// ("inf_<p|e>_<kind>_torso", ...). Deterministic.
void RegisterInfantryParts(Uniform uniform, const InfantryLook& look = {});
std::shared_ptr<eng::ArmatureData> InfantryArmature(Uniform uniform, const InfantryLook& look = {});

// Every animation touches every bone and slot any of them moves: the
// armature keeps an untouched bone where the last animation left it, and a
// photograph of one pose must not depend on the one before.
void CompleteAnimations(eng::ArmatureData& d);

// The photographing scene for a built armature: a model object named
// `name` with Mask (on `maskBone`), GunPoint (on `gunBone`) and head marker
// (on `headBone`), a square render camera of `targetPx` pixels at 100 px a
// unit centred on the model's origin, and a composer for `framesCount`
// poses of every animation. Needs a running engine.
SpriteSheetComposer* MakeBake(const std::string& name, std::shared_ptr<eng::ArmatureData> data, int targetPx,
                              const char* maskBone, const char* gunBone, const char* headBone, int framesCount);

// The infantry model of `look` in `uniform`, ready to bake.
SpriteSheetComposer* MakeInfantryBake(const std::string& name, Uniform uniform, int framesCount,
                                      const InfantryLook& look = {});

} // namespace art
