#pragma once
// Boots the shipped game on a fresh profile, as the executable does: up to
// the village hub, or on into level 2 until the player has control. Headless
// or in a real 1280 x 720 window (Mesa llvmpipe under xvfb-run -a). Shared by
// the benchmarks that measure the game in place and the soak tests.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>
#include <string>

#include <unistd.h>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace benchboot {

enum class Where { Village = 0, Level = 1 };

// Boots the game on a fresh profile up to the hub, or on into level 2 until
// the player has control. False when it did not get there.
inline bool Boot(Where where, bool window, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Main::ResetProcessState();
    eng::EngineConfig cfg;
    cfg.dataDir = dir.string();
    cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    cfg.headless = !window;
    eng::Engine::Init(cfg);
    if (window) {
        eng::Engine::SetBackend(eng::CreateSdlBackend(1280, 720, "Parkhaven draw path"));
        if (eng::Engine::GetBackend().IsHeadless()) return false;
    } else {
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    }
    eng::InstallPresentation();
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    if (!eng::Prefs::Open(dir.string())) return false;
    BootOptions boot;
    boot.dataDir = dir.string();
    boot.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    GameBoot::ClearMainSceneBuilders();
    if (!GameBoot::RegisterScenes(boot)) return false;
    eng::SceneManager::LoadScene("LoaderScene");
    auto hubUp = [] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); };
    for (int i = 0; i < 2000 && !hubUp(); ++i) eng::Engine::Step(1.0f / 60.0f);
    if (!hubUp()) return false;
    for (int i = 0; i < 60; ++i) eng::Engine::Step(1.0f / 60.0f);
    if (where == Where::Village) return true;
    SceneController* sc = SceneController::instance.Get();
    DefaultButtonCtrl::EnableAllButtons();
    if (!sc || !sc->LoadCampaign(2)) return false;
    auto driving = [sc] {
        GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
        return hud && hud->Container && hud->Container->activeSelf() && sc->currentVehicle &&
               !sc->currentVehicle->isFinishedEnded;
    };
    for (int i = 0; i < 60 * 20 && !driving(); ++i) eng::Engine::Step(1.0f / 60.0f);
    return driving();
}

inline void Finish(const std::filesystem::path& dir) {
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    Main::ResetProcessState();
    std::filesystem::remove_all(dir);
}

inline std::filesystem::path BenchDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("parkhaven_" + name + "_" + std::to_string(::getpid()));
}

} // namespace benchboot
