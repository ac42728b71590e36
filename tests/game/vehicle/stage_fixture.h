#pragma once
// A headless main scene for driving a real stage through the level flow:
// a temporary preference store, the shipped catalogue and templates, the
// profile store, the scene controller and the driving services the game's
// main scene carries (UI root with the HUD, input service, follow camera).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "vehicle/AutoplayDriver.h"

class DrivingScene : public testing::Test {
public:
    std::filesystem::path dir;
    SceneController* sc = nullptr;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<RemoteConfig> remote;

    static Items& Catalogue() {
        static std::unique_ptr<Items> items = [] {
            auto i = std::make_unique<Items>();
            i->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
            return i;
        }();
        return *items;
    }

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("parkhaven_driving_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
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
        Step(0.1f);
    }

    void TearDown() override {
        eng::Engine::Shutdown();
        store.reset();
        remote.reset();
        eng::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The vehicle the next stage creates: the stored "vehicle_index" the
    // stage reads when it places its vehicle (0 is the starter car).
    static void SelectVehicle(int vehicleIndex) { LocalStore::SetData("vehicle_index", vehicleIndex); }

    static void Step(float seconds) {
        for (int i = 0, n = int(seconds * 64.0f + 0.5f); i < n; ++i) eng::Engine::Step();
    }
};
