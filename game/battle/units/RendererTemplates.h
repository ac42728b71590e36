#pragma once
// Where the renderer templates of the armature and pixel-sprite kinds live,
// by render name (Data::RenderData armaturePrefabName, prefabPixelSpriteName).
// The pools and --validate-content look them up the same way.
//   armature: "Prefabs/Battle/Effects/<name>" (the battle effect objects),
//             else "Prefabs/Battle/Armatures/<name>" (units, bosses)
//   pixel:    "Prefabs/Battle/Pixel/<name>"
#include <string>
#include <vector>

class Items;

namespace RendererTemplates {

enum class Kind { Armature, Pixel };

// Candidate template paths, in lookup order.
std::vector<std::string> Candidates(Kind kind, const std::string& name);

struct RenderName {
    int itemId;
    Kind kind;
    std::string name;
};
// The armature and pixel render names of the battle's units (the groups
// INFANTRY to BOSS_UNITS), each by the kind the render helper picks for it
// (pixel, then sheet, then armature), in catalogue order.
std::vector<RenderName> BattleRenderNames(const Items& items);

} // namespace RendererTemplates
