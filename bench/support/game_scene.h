#pragma once
// A headless main scene for benchmarks that play the game: as
// `parkhaven --headless` runs (headless backend, renderer and UI events), on
// a fresh temporary profile, with the shipped catalogue (read once per
// process), the scene controller and the driving services (UI root and HUD,
// input, follow camera). Torn down with the object.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/AutoplayDriver.h"

namespace benchscene {

inline Items& Catalogue() {
    static Items items;
    static bool loaded = (eng::Log::SetQuiet(true), items.LoadFromFolder(PARKHAVEN_SOURCE_ASSETS), true);
    (void)loaded;
    return items;
}

struct GameScene {
    std::filesystem::path dir;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<RemoteConfig> remote;
    SceneController* sc = nullptr;

    GameScene() {
        dir = std::filesystem::temp_directory_path() / ("parkhaven_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
        eng::InstallPresentation();
        eng::Prefs::Open(dir.string());
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        Items::instance = &Catalogue();
        store = std::make_unique<LocalStore>();
        remote = std::make_unique<RemoteConfig>();
        eng::GameObject* go = eng::GameObject::Create("SceneController");
        sc = go->AddComponent<SceneController>();
        sc->StageContainer = eng::GameObject::Create("StageContainer", go->transform());
        AutoplayDriver::AddDrivingServices();
    }
    ~GameScene() {
        eng::Engine::Shutdown();
        store.reset();
        remote.reset();
        eng::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
};

} // namespace benchscene
