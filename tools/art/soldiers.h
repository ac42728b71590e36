#pragma once
// The armature units the battle draws live (RenderData armaturePrefabName):
// field medic, flamethrower, spy and the five bosses. For each the generator
// paints its parts in both uniforms into one named sprite sheet, writes the
// armature ("Armatures/<Name>.json") and the renderer template
// ("Prefabs/Battle/Armatures/<Name>.json") that the armature pools lend.
#include <string>
#include <vector>

namespace art {

// The armature units, by render name.
const std::vector<std::string>& ArmatureUnitNames();

// Writes the sheet, armatures and templates under `genAssets`. False with
// `error` on a write failure.
bool WriteArmatureUnits(const std::string& genAssets, std::string& error);

} // namespace art
