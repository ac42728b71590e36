#pragma once
// The sheet units of the battle (the catalogue's "psn" render names): each
// model is baked in both uniforms to one shared atlas layout, written to
// <gen_assets>/Atlases/<Name>[Enemy]/, with its renderer template under
// <gen_assets>/Prefabs/Battle/Units/<Name>.json.
#include <string>
#include <vector>

namespace art {

// The render names baked, in bake order.
const std::vector<std::string>& SheetUnitNames();
// Bakes one unit (both uniforms) and writes its atlases and template.
// Needs a running engine. False with `error` naming the unit.
bool BakeSheetUnit(const std::string& name, const std::string& genAssets, std::string* error);
// Every sheet unit; stops at the first failure.
bool BakeSheetUnits(const std::string& genAssets, std::string* error);

} // namespace art
