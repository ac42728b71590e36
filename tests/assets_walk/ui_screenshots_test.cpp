// Pictures of the shipped windows for a person to look at. Runs only with
// PARKHAVEN_UI_SHOTS=<folder> and a display (xvfb-run gives one):
//   PARKHAVEN_UI_SHOTS=/tmp/shots xvfb-run -a build/tests/assets_tests --gtest_filter='UIScreenshots.*'
// Each picture is the whole 1500 x 750 screen with the UI root and one window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

TEST(UIScreenshots, CommonWindows) {
    const char* dir = std::getenv("PARKHAVEN_UI_SHOTS");
    // An empty variable is treated like an unset one, and nothing has been started yet that would
    // need shutting down.
    if (!dir || !*dir) GTEST_SKIP() << "set PARKHAVEN_UI_SHOTS to a folder to take pictures";
    eng::EngineConfig config;
    config.headless = false;
    eng::Engine::Init(config);
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    eng::Engine::SetBackend(eng::CreateSdlBackend(1500, 750, "Parkhaven UI"));
    // GTEST_SKIP returns from the test at once, so the engine started above has to be shut down
    // before it.
    if (eng::Engine::GetBackend().IsHeadless()) {
        eng::Engine::Shutdown();
        GTEST_SKIP() << "no display";
    }
    eng::InstallPresentation();
    // Creates missing parent folders too and accepts a folder that already exists.
    std::filesystem::create_directories(dir);

    eng::GameObject* root = eng::Templates::Instantiate("UI/UIRoot");
    ASSERT_NE(root, nullptr);
    UIController* ui = UIController::instance.Get();
    WindowController* wc = WindowController::instance.Get();
    // The lambdas and the loop below use ui and wc unchecked, so a UI root that fails to set
    // either one must stop the test here.
    ASSERT_TRUE(ui && wc);
    for (int i = 0; i < 3; ++i) eng::Engine::Step();

    // The first string becomes the file name, so names must be unique or a later picture replaces
    // an earlier one. The lambdas capture ui by reference and are called only in the loop below.
    const std::pair<const char*, std::function<void()>> shots[] = {
        {"settings", [&] { ui->ShowSettingsWindow(); }},
        {"message", [&] { ui->ShowMessageWindow("No Energy!", 0); }},
        {"alert", [&] {
             ui->ShowAlertWindow("UNLOCK CAR", "Unlock this car for 500 coins?", "Unlock", "Later", [] {}, [] {}, true);
         }},
        {"pause", [&] { ui->ShowPauseWindow(); }},
        {"quit", [&] { ui->ShowQuitWindow(); }},
        {"shop", [&] { ui->ShowShopWindow(); }},
        {"profile", [&] { ui->ShowProfileWindow(); }},
        {"result", [&] { ui->ShowResultWindow(true); }},
    };
    for (auto& [name, show] : shots) {
        show();
        // Stand-in for the game scene behind the windows.
        if (eng::GameObject* bg = ui->BG.Get()) bg->SetActive(true);
        const std::string path = std::string(dir) + "/" + name + ".png";
        EXPECT_TRUE(eng::RunScreenshot(path, 30)) << path;
        // Checks the file on disk as well as the result reported by RunScreenshot.
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        // Each window is closed before the next is shown, so that a picture holds one window only.
        // The null check covers a window that has already gone.
        if (ClosableWindowCtrl* w = wc->lastShownWindow()) w->Close();
        // Time for the closing window to leave the screen before the next one opens.
        for (int i = 0; i < 20; ++i) eng::Engine::Step();
    }
    eng::Engine::Shutdown();
}
