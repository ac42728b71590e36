#pragma once
// The infantry model the art generator bakes: painted parts (two uniforms)
// on an armature with the battle's animations, plus the scene that
// photographs it. Shared by tools/art and bench/art_bake.
#include <memory>
#include <string>

#include "engine/anim/armature.h"

class SceneItemPrefabCtrl;
class SpriteSheetComposer;

namespace art {

enum class Uniform { Player, Enemy }; // olive with brimmed helmets; field grey with spiked ones

// Paints the parts of one uniform and registers them as sprites
// ("<prefix>_torso", ...). Deterministic.
void RegisterInfantryParts(Uniform uniform);
std::shared_ptr<eng::ArmatureData> InfantryArmature(Uniform uniform);

// A model object named `name` with its armature, Mask, GunPoint and head
// marker, a 200 x 200 render camera at 100 px a unit and a composer for
// `framesCount` poses of every animation. Needs a running engine.
SpriteSheetComposer* MakeInfantryBake(const std::string& name, Uniform uniform, int framesCount);

} // namespace art
