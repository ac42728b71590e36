#pragma once
// The pixel-sprite pictures (RenderData prefabPixelSpriteName): strikes,
// shells, grenade, mines, bombs and the gas-mask drop. Each is a grid of
// 32 x 32 frames painted with hard edges and few alpha steps, scaled up 4x
// by nearest neighbour so the frames stay crisp on bilinear pages; written
// as "PixelSprites/<Name>.png" with its frame list "PixelSprites/<Name>.json"
// ("frames", "meta"/"size", "meta"/"frameTags") and the renderer template
// "Prefabs/Battle/Pixel/<Name>.json".
#include <string>
#include <vector>

namespace art {

const std::vector<std::string>& PixelSpriteNames();

bool WritePixelSprites(const std::string& genAssets, std::string& error);

} // namespace art
