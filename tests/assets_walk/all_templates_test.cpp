#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

using namespace eng;

// Builds every template of the shipped data folder (and the generated
// overlay) with every field bound, as an instantiation does, but without
// running life-cycle callbacks, which need the running game around them.
TEST(AllTemplates, EveryTemplateUnderAssetsLoadsWithoutError) {
    Engine::Init({});
    Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    Assets::ClearOverlayRoots();
    Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    Templates::ClearCache();
    std::vector<std::string> errors;
    std::vector<std::string> paths = Templates::List();
    for (const std::string& path : paths) Templates::Validate(path, errors);
    std::string all;
    for (auto& e : errors) all += "  " + e + "\n";
    EXPECT_TRUE(errors.empty()) << errors.size() << " load errors in " << paths.size() << " templates:\n" << all;
    RecordProperty("templates", int(paths.size()));
    Engine::Shutdown();
}
