// The battle art generator: bakes the armature characters into sprite-sheet
// atlases under <gen_assets>/Atlases/<Name>/ (Texture.png, TextureData.json)
// and writes the renderer templates that use them.
// Drawn headless on the software device, so two runs write the same bytes.
//   parkhaven_art <gen_assets dir>
#include <cstdio>
#include <string>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "tools/art/pixel_sheets.h"
#include "tools/art/soldiers.h"
#include "tools/art/units_sheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parkhaven_art <gen_assets dir>\n");
        return 2;
    }
    // The live armature units and the pixel sprites: painted, no bake.
    if (std::string error; !art::WriteArmatureUnits(argv[1], error) || !art::WritePixelSprites(argv[1], error)) {
        std::fprintf(stderr, "parkhaven_art: %s\n", error.c_str());
        return 1;
    }
    eng::Engine::Init({});
    // The interface pictures painted just before, so they are not painted again.
    eng::Assets::AddOverlayRoot(argv[1]);
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(320, 200));
    eng::InstallPresentation();
    std::string error;
    if (!art::BakeSheetUnits(argv[1], &error)) {
        std::fprintf(stderr, "parkhaven_art: %s\n", error.c_str());
        return 1;
    }
    eng::Engine::Shutdown();
    return 0;
}
