// The content check requires every template the game opens by name, and
// each must bind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/TemplateCheck.h"
#include "engine/core/engine.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace fs = std::filesystem;

namespace {
// Runs the template check against two asset trees: the shipped one, which must give no problems,
// and a temporary copy with one window left out and another naming an unknown component. Joined
// turns the list of problems into one text, so a failed comparison prints them all. Asset root,
// overlay roots and template cache are process-wide, so the cache is cleared after each change of
// root.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}
} // namespace

TEST(TemplateCheck, NamesAMissingOrUnboundTemplateTheGameOpens) {
    eng::Engine::Init({});
    const auto names = TemplateCheck::OpenedByName();
    for (const char* expected : {"UI/ResultWindow", "UI/PauseWindow", "UI/VillageWindow", "UI/UIRoot",
                                 "Scenes/LoaderScene", "Prefabs/Stage1", "Prefabs/Stage100",
                                 "Prefabs/Vehicles/VehicleFireTruck", "UI/Parts/ResourceItem"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    // The shipped data: every one there and bound.
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    // Overlays left by an earlier test could supply a template that is missing from the roots
    // under test.
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    EXPECT_EQ(Joined(TemplateCheck::Problems()), "");

    // A copy (of links) without the result window, and with a pause window
    // whose component does not exist.
    const fs::path copy = fs::temp_directory_path() / ("parkhaven-template-check-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart. A leftover folder is removed first because
    // create_symlink fails on a name that exists.
    fs::remove_all(copy);
    fs::create_directories(copy / "UI");
    // UI is made as a real folder. If it were a link, the changes below would land in the source
    // assets.
    for (const auto& e : fs::directory_iterator(PARKHAVEN_SOURCE_ASSETS))
        if (e.path().filename() != "UI") fs::create_symlink(e.path(), copy / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(PARKHAVEN_SOURCE_ASSETS) / "UI")) {
        const auto name = e.path().filename();
        if (name == "ResultWindow.json") continue;
        if (name == "PauseWindow.json") {
            // The JSON is well formed, so what is left to fail is binding the component type.
            std::ofstream(copy / "UI" / name) << R"({"name": "PauseWindow", "components": [{"type": "NoSuchCtrl"}]})";
            continue;
        }
        fs::create_symlink(e.path(), copy / "UI" / name);
    }
    // The generated overlay stays in place, so the two windows are the only difference from the
    // shipped data.
    eng::Assets::SetRoot(copy.string());
    eng::Templates::ClearCache();
    const std::string problems = Joined(TemplateCheck::Problems());
    EXPECT_NE(problems.find("template UI/ResultWindow is missing"), std::string::npos) << problems;
    EXPECT_NE(problems.find("template UI/PauseWindow: "), std::string::npos) << problems;
    EXPECT_NE(problems.find("NoSuchCtrl"), std::string::npos) << problems;
    EXPECT_EQ(problems.find("UI/VillageWindow"), std::string::npos) << "only the broken ones are named";

    eng::Assets::ClearOverlayRoots();
    eng::Templates::ClearCache();
    // remove_all deletes the links themselves and does not follow them into the source assets.
    fs::remove_all(copy);
    eng::Engine::Shutdown();
}
