/*
 * Plays one level from start-up to result and turns that result into an exit code. Start checks
 * the level number and registers a builder that puts an AutoplayCtrl into the main scene beside
 * the driving services. That component waits at the hub gate, loads the level, adds the autopilot
 * if asked, then polls the stage once a frame. The result is kept in two file-level variables, so
 * it can still be read after the scene is gone.
 */
#include "vehicle/AutoplayDriver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/play/CameraController.h"
#include "core/GameBoot.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/templates/templates.h"
#include "ui/CatalogueWindows.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/InputSystem.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace AutoplayDriver {

bool HubReadyGate::Ready() {
    SceneController* sc = SceneController::instance.Get();
    // Neither timer runs before this point, so slow start-up does not use up the 5 s limit.
    if (!sc || sc->_instanceIdCounter < 100000) return false;
    _wait += eng::Time::unscaledDeltaTime();
    VillageWindowCtrl* hub = VillageWindowCtrl::instance.Get();
    const bool hubUp = hub && hub->IsActive();
    // Only the first sighting is recorded (-1 means not seen yet). A hub first seen at 1.2 s opens
    // the gate at 1.7 s.
    if (hubUp && _hubSeen < 0.0f) _hubSeen = _wait;
    return (hubUp && _wait - _hubSeen >= 0.5f) || _wait > 5.0f;
}

namespace {
int g_exitCode = 0;
std::string g_outcome;
} // namespace

int ExitCode() { return g_exitCode; }
const char* Outcome() { return g_outcome.c_str(); }

namespace {
// Whether the scene under construction already carries a T; its components
// may not have woken yet (so `instance` can still be empty).
template <class T>
T* InScene() {
    for (eng::Scene* scene : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
        if (!scene) continue;
        for (eng::GameObject* root : scene->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
    }
    return nullptr;
}
} // namespace

void AddDrivingServices() {
    SceneController* sc = SceneController::instance.Get();
    if (!sc) sc = InScene<SceneController>();
    if (sc) sc->AddDefaultLevelResources();
    if (!InputSystem::instance && !InScene<InputSystem>())
        eng::GameObject::Create("InputSystem")->AddComponent<InputSystem>();
    if (!CameraSmoothFollow::instance && !InScene<CameraSmoothFollow>()) {
        // The follow camera sits on the scene's one main camera.
        CameraController* battle = CameraController::instance.Get();
        if (!battle) battle = InScene<CameraController>();
        // A camera the battle controller already holds is reused, and a new one is handed to it
        // below, so both controllers share one object.
        eng::GameObject* cam = battle ? battle->MainCamera.Get() : nullptr;
        eng::GameObject::BeginConstruction();
        if (!cam) {
            cam = eng::GameObject::Create("MainCamera");
            cam->tag = "MainCamera";
            if (battle) battle->MainCamera = cam;
        }
        // CameraSmoothFollow::Init looks for the Camera on its own object, so a reused object
        // without one gets it here.
        if (!cam->GetComponent<eng::Camera>()) cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraSmoothFollow>();
        eng::GameObject::EndConstruction();
    }
    if (!UIController::instance && !InScene<UIController>() && eng::Templates::Exists("UI/UIRoot"))
        eng::Templates::Instantiate("UI/UIRoot");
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
            if (_hub.Ready()) _Load(*sc);
            return;
        }
        _elapsed += eng::Time::deltaTime();
        StageItemBaseCtrl* stage = sc->stage.Get();
        // The index runs one past the last slot: with three slots, 3 means all are parked. An
        // empty list would also pass (0 >= 0), hence the last test.
        const bool allParked =
            stage && stage->currentTargetSlotIndex() >= int(stage->parkingSlots().size()) && !stage->parkingSlots().empty();
        // Victory is tested before the defeats, so a win in the frame the time runs out still
        // counts. While missionStarted is set, a full stage is not yet a win.
        if (allParked && !sc->missionStarted) return _Finish(true);
        if (RestorePositionWindowCtrl* r = RestorePositionWindowCtrl::instance.Get(); r && r->IsActive())
            return _Finish(false, "two collisions");
        if (!stage) return _Finish(false, "the stage is gone");
        // The limit binds only the autopilot; a level driven by hand may take as long as it likes.
        if (autopilot && _elapsed > timeLimitSeconds) return _Finish(false, "out of time");
        if (AutopilotCtrl* a = _pilot.Get(); a && a->IsStuck()) return _Finish(false, "no path");
    }

private:
    void _Load(SceneController& sc) {
        // Set before loading, so a failed load is not tried again in the next frame.
        _loaded = true;
        if (level > 50) {
            sc.currentMissionType = Data::MissionType::ADVANCE_PARKING;
            // Level 51 becomes advanced level 1, and level 100 becomes 50.
            sc.LoadAdvanceCampaign(level - 50);
        } else {
            sc.currentMissionType = Data::MissionType::STARTER;
            sc.LoadCampaign(level);
        }
        // The stage has to exist as soon as the load call returns; the run ends here otherwise,
        // before an autopilot is added.
        if (!sc.stage) {
            return _Finish(false, "the level did not load");
        }
        if (autopilot) {
            AutopilotCtrl* a = gameObject()->AddComponent<AutopilotCtrl>();
            a->verbose = std::getenv("PARKHAVEN_AUTOPILOT_LOG") != nullptr;
            _pilot = a;
        }
    }

    void _Finish(bool victory, const char* why = "") {
        // The first result stands. Update may run again after Quit is requested, and must not
        // print a second line or change the exit code.
        if (_done) return;
        if (!victory) eng::Log::Warning(std::string("play-level: defeated: ") + why);
        _done = true;
        g_exitCode = victory ? 0 : 1;
        g_outcome = std::string(victory ? "Victory" : "Defeated") + " level " + std::to_string(level);
        std::printf("%s\n", g_outcome.c_str());
        std::fflush(stdout);
        eng::Engine::Quit();
    }

    bool _loaded = false;
    AutoplayDriver::HubReadyGate _hub;
    bool _done = false;
    float _elapsed = 0.0f;
    eng::Handle<AutopilotCtrl> _pilot;
};
} // namespace

void Start(int level, bool autopilot) {
    g_exitCode = 0;
    g_outcome.clear();
    // A number out of range registers no builder, so no AutoplayCtrl is created and the exit code
    // is already final.
    if (level < 1 || level > 100) {
        std::printf("Defeated level %d\n", level);
        g_exitCode = 1;
        return;
    }
    // The builder runs after Start has returned, so it captures both arguments by value.
    GameBoot::AddMainSceneBuilder([level, autopilot](eng::Scene&) {
        AddDrivingServices();
        eng::GameObject* go = eng::GameObject::Create("Autoplay");
        auto* a = go->AddComponent<AutoplayCtrl>();
        a->level = level;
        a->autopilot = autopilot;
    });
}

} // namespace AutoplayDriver
