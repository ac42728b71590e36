#include "vehicle/AutoplayDriver.h"

#include <cstdio>
#include <string>

#include "core/GameBoot.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/templates/templates.h"
#include "ui/CatalogueWindows.h"
#include "ui/UIController.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/InputSystem.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace AutoplayDriver {

const char* const vehicleTemplates[6] = {
    "Prefabs/Vehicles/VehicleCityHatch",   "Prefabs/Vehicles/VehicleDeliveryVan", "Prefabs/Vehicles/VehiclePickup",
    "Prefabs/Vehicles/VehicleSportsCoupe", "Prefabs/Vehicles/VehicleSchoolBus",   "Prefabs/Vehicles/VehicleFireTruck",
};

namespace {
int g_exitCode = 0;
std::string g_outcome;
} // namespace

int ExitCode() { return g_exitCode; }
const char* Outcome() { return g_outcome.c_str(); }

void AddDrivingServices() {
    SceneController* sc = SceneController::instance.Get();
    if (sc) {
        if (sc->Vehicles.empty())
            for (const char* v : vehicleTemplates) sc->Vehicles.emplace_back(v);
        if (sc->resourceData.Surroundings.empty() && eng::Templates::Exists("Prefabs/Surroundings"))
            sc->resourceData.Surroundings = "Prefabs/Surroundings";
        if (!sc->CameraStartingTarget) {
            eng::GameObject* view = eng::GameObject::Create("CameraStartingTarget", sc->transform());
            view->transform()->SetPosition({0.0f, 14.0f, -34.0f});
            view->transform()->SetEulerAngles({20.0f, 0.0f, 0.0f});
            sc->CameraStartingTarget = view;
        }
    }
    if (!InputSystem::instance) eng::GameObject::Create("InputSystem")->AddComponent<InputSystem>();
    if (!CameraSmoothFollow::instance) {
        eng::GameObject::BeginConstruction();
        eng::GameObject* cam = eng::GameObject::Create("MainCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraSmoothFollow>();
        eng::GameObject::EndConstruction();
    }
    if (!UIController::instance && eng::Templates::Exists("UI/UIRoot")) eng::Templates::Instantiate("UI/UIRoot");
}

namespace {
// Loads the level once the game has started up, then watches for the outcome.
class AutoplayCtrl : public eng::Component {
public:
    int level = 1;
    bool autopilot = true;

    void Update() override {
        SceneController* sc = SceneController::instance.Get();
        if (!sc) return;
        if (!_loaded) {
            // SceneController::Init (end of the main scene's first frame) opens the hub.
            if (sc->_instanceIdCounter < 100000) return;
            _Load(*sc);
            return;
        }
        _elapsed += eng::Time::deltaTime();
        StageItemBaseCtrl* stage = sc->stage.Get();
        const bool allParked =
            stage && stage->currentTargetSlotIndex() >= int(stage->parkingSlots().size()) && !stage->parkingSlots().empty();
        if (allParked && !sc->missionStarted) return _Finish(true);
        if (RestorePositionWindowCtrl* r = RestorePositionWindowCtrl::instance.Get(); r && r->IsActive())
            return _Finish(false);
        if (!stage) return _Finish(false);
        if (autopilot && _elapsed > timeLimitSeconds) return _Finish(false);
        if (AutopilotCtrl* a = _pilot.Get(); a && a->IsStuck()) return _Finish(false);
    }

private:
    void _Load(SceneController& sc) {
        _loaded = true;
        if (level > 50) {
            sc.currentMissionType = Data::MissionType::ADVANCE_PARKING;
            sc.LoadAdvanceCampaign(level - 50);
        } else {
            sc.currentMissionType = Data::MissionType::STARTER;
            sc.LoadCampaign(level);
        }
        if (!sc.stage) {
            eng::Log::Error("play-level: level " + std::to_string(level) + " did not load");
            return _Finish(false);
        }
        if (autopilot) _pilot = gameObject()->AddComponent<AutopilotCtrl>();
    }

    void _Finish(bool victory) {
        if (_done) return;
        _done = true;
        g_exitCode = victory ? 0 : 1;
        g_outcome = std::string(victory ? "Victory" : "Defeated") + " level " + std::to_string(level);
        std::printf("%s\n", g_outcome.c_str());
        std::fflush(stdout);
        eng::Engine::Quit();
    }

    bool _loaded = false;
    bool _done = false;
    float _elapsed = 0.0f;
    eng::Handle<AutopilotCtrl> _pilot;
};
} // namespace

void Start(int level, bool autopilot) {
    g_exitCode = 0;
    g_outcome.clear();
    if (level < 1 || level > 100) {
        std::printf("Defeated level %d\n", level);
        g_exitCode = 1;
        return;
    }
    GameBoot::AddMainSceneBuilder([level, autopilot](eng::Scene&) {
        AddDrivingServices();
        eng::GameObject* go = eng::GameObject::Create("Autoplay");
        auto* a = go->AddComponent<AutoplayCtrl>();
        a->level = level;
        a->autopilot = autopilot;
    });
}

} // namespace AutoplayDriver
