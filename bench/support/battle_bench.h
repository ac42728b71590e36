#pragma once
// A battle for the benchmarks: the engine headless at 1/64 s, a profile in a
// temporary folder, the shipped catalogue, a scene controller with its unit
// pools and a stage whose lane grows with the number of units.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "battle/play/SceneItemPooler.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "vehicle/StageItemBaseCtrl.h"

// A battle stage built in code under the scene controller's stage container:
// clamps, flags, boss marker, ground level and the lane of `line` (built for
// the controller's running battle). Shared by the battle tests.
inline StageItemBaseCtrl* BuildBattleStage(SceneController& sc, const std::string& line) {
    eng::GameObject* root = eng::GameObject::Create("Stage", sc.StageContainer->transform());
    StageItemBaseCtrl* stage = root->AddComponent<StageItemBaseCtrl>();
    auto marker = [&](const char* name, glm::vec3 p) {
        eng::GameObject* m = eng::GameObject::Create(name, root->transform());
        m->transform()->SetPosition(p);
        return m->transform();
    };
    stage->CameraClampLeft = marker("CameraClampLeft", {-6.0f, 0.0f, 0.0f});
    stage->CameraClampRight = marker("CameraClampRight", {20.0f, 0.0f, 0.0f});
    stage->FlagUser = marker("FlagUser", {});
    stage->FlagEnemy = marker("FlagEnemy", {});
    stage->BossPosition = marker("BossPosition", {});
    stage->GroundLevel = marker("GroundLevel", {});
    WaypointsHelperCtrl* lane = eng::GameObject::Create("WaypointsHelper", root->transform())->AddComponent<WaypointsHelperCtrl>();
    stage->WaypointsHelper = lane;
    sc.stage = stage;
    stage->missionConfigData = line;
    stage->CreateWaypointsAndTrenches();
    return stage;
}

class BattleBench {
public:
    SceneController* sc = nullptr;
    StageItemBaseCtrl* stage = nullptr;
    WaypointsHelperCtrl* lane = nullptr;

    BattleBench() {
        _dir = std::filesystem::temp_directory_path() / ("parkhaven_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
        eng::Log::SetQuiet(true);
        eng::EngineConfig cfg;
        cfg.dataDir = _dir.string();
        eng::Engine::Init(cfg);
        eng::Prefs::Open(_dir.string());
        _items = std::make_unique<Items>();
        _items->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
        Items::instance = _items.get();
        _remote = std::make_unique<RemoteConfig>();
        _store = std::make_unique<LocalStore>();
        eng::GameObject* go = eng::GameObject::Create("SceneController");
        sc = go->AddComponent<SceneController>();
        sc->StageContainer = eng::GameObject::Create("StageContainer", go->transform());
        sc->_instanceIdCounter = 100000;
    }
    ~BattleBench() {
        eng::Engine::Shutdown();
        _store.reset();
        _remote.reset();
        Items::instance = nullptr;
        _items.reset();
        eng::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    // A battle on a lane from a layout line ("" with custom: the generated
    // custom lane of mapLength and trenches).
    void NewBattle(const std::string& line, bool custom = false, Data::MapLength length = Data::MapLength::LONG,
                   int trenches = 5) {
        if (stage) eng::GameObject::Destroy(stage->gameObject());
        sc->currentLevelKind = custom ? LevelKind::CUSTOM_BATTLE : LevelKind::BATTLE_CAMPAIGN;
        sc->currentMission = custom ? 642 : 40;
        sc->mapLength = length;
        sc->trenchCount = trenches;
        stage = BuildBattleStage(*sc, line);
        lane = stage->WaypointsHelper.Get();
        sc->InitLoadMission();
        sc->battleStarted = true;
        sc->SetCurrentCouragePoints(1 << 28);
    }

    float StartX() const { return lane->StartPoint->position().x; }
    float EndX() const { return lane->EndPoint->position().x; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<Items> _items;
    std::unique_ptr<RemoteConfig> _remote;
    std::unique_ptr<LocalStore> _store;
};
