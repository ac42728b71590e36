#pragma once
// The sheet-renderer templates of the units drawn from baked atlases (the
// catalogue's "psn" render names): one template per name under
// Prefabs/Battle/Units/, the player's atlas as its material and the
// same-layout "<Name>Enemy" atlas as its enemyMaterial. tools/art writes
// them beside the atlases; the battle pools them; the content check
// (ContentValidator::ValidateSheetRenderers) reads them back.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Items;
class SceneController;

namespace SheetUnitRenderers {

inline constexpr const char* kTemplateFolder = "Prefabs/Battle/Units";

// "Prefabs/Battle/Units/<name>" (a template path, no extension).
std::string TemplatePath(const std::string& name);
// "Atlases/<atlas>/TextureData.json" and "Atlases/<atlas>/Texture.png".
std::string AtlasData(const std::string& atlas);
std::string AtlasTexture(const std::string& atlas);
// The gas mask a masked soldier wears over the sheet (a named sprite).
inline constexpr const char* kMaskSprite = "sheet_unit_gas_mask";
// The template document for `name`; soldiers carry a hidden Mask.
nlohmann::ordered_json Template(const std::string& name, bool withMask);

// Every sheet render name of the catalogue, sorted, once each.
std::vector<std::string> RenderNames(const Items& items);
// Copies made at a time for `name`: how many of its units a battle fields.
int PoolAmount(const Items& items, const std::string& name);
// Adds, once, a sheet pool for each render name the scene has none for and
// whose template is there.
void AddPools(SceneController& sc, const Items& items);

} // namespace SheetUnitRenderers
