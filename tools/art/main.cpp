// The battle art generator: bakes the armature characters into sprite-sheet
// atlases under <gen_assets>/Atlases/<Name>/ (Texture.png, TextureData.json).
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
#include "tools/art/infantry.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parkhaven_art <gen_assets dir>\n");
        return 2;
    }
    const std::string atlases = std::string(argv[1]) + "/" + kAtlasFolder;
    eng::Engine::Init({});
    // The interface pictures painted just before, so they are not painted again.
    eng::Assets::AddOverlayRoot(argv[1]);
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(320, 200));
    eng::InstallPresentation();
    const struct {
        const char* name;
        art::Uniform uniform;
    } infantry[] = {{"Rifleman", art::Uniform::Player}, {"RiflemanEnemy", art::Uniform::Enemy}};
    for (const auto& c : infantry) {
        SpriteSheetComposer* composer = art::MakeInfantryBake(c.name, c.uniform, 10);
        composer->streamingAssets = atlases;
        eng::Engine::Step();
        std::string error;
        if (!composer->ComposeSprite(&error)) {
            std::fprintf(stderr, "parkhaven_art: %s\n", error.c_str());
            return 1;
        }
        // Out of the next model's photographs.
        composer->Prefab.Get()->gameObject()->SetActive(false);
        composer->Rendercamera.Get()->gameObject()->SetActive(false);
    }
    eng::Engine::Shutdown();
    return 0;
}
