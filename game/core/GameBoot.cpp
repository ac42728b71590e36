/*
 * Registers the two scenes and fills them with their objects. RegisterScenes stores the
 * configuration and hands both builders to the scene manager. Each builder instantiates its
 * template if one exists, then adds what that template does not carry. BuildLoaderScene passes
 * contentFolder to the Main it creates, so RegisterScenes has to run before the loader scene is
 * built.
 */
#include "core/GameBoot.h"

#include <vector>

#include "battle/play/AIController.h"
#include "battle/play/CameraController.h"
#include "config/__Config.h"
#include "core/AdController.h"
#include "core/APIController.h"
#include "core/CloudSaving.h"
#include "core/GameServicesController.h"
#include "core/InAppReviewController.h"
#include "core/LocalNotificationController.h"
#include "core/LocalizationController.h"
#include "core/WorldClock.h"
#include "core/AnalyticsController.h"
#include "core/Main.h"
#include "core/QuestsController.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "multiplayer/MultiplayerController.h"
#include "progression/TutorialController.h"
#include "wordgame/WordDictionary.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/UIController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/InputSystem.h"

namespace {
std::vector<std::function<void(eng::Scene&)>>& ExtraBuilders() {
    static std::vector<std::function<void(eng::Scene&)>> builders;
    return builders;
}

template <class T>
bool Carries(const eng::GameObject* root) {
    // A null root carries nothing, so without a template every service gets created.
    return root && root->GetComponentInChildren<T>(true) != nullptr;
}

template <class T>
T* AddService(const eng::GameObject* templateRoot, const char* name) {
    // Null tells the caller that the template brought its own component, so any set-up that
    // follows is skipped and the template's settings stay.
    if (Carries<T>(templateRoot)) return nullptr;
    return eng::GameObject::Create(name)->AddComponent<T>();
}
} // namespace

bool GameBoot::RegisterScenes(const BootOptions& options) {
    if (options.env) __Config::env = *options.env;
    if (!options.assetsDir.empty()) eng::Assets::SetRoot(options.assetsDir);
    contentFolder = options.contentDir;
    // A store that is already open is kept, and dataDir is then not used for it. A failure is
    // logged and returned, but both scenes are registered all the same.
    bool ok = eng::Prefs::IsOpen() || eng::Prefs::Open(options.dataDir);
    if (!ok) eng::Log::Error("The preference store could not be opened in '" + options.dataDir + "'");
    eng::SceneManager::Register("LoaderScene", BuildLoaderScene);
    eng::SceneManager::Register("MainScene", BuildMainScene);
    eng::Log::Info(std::string("Environment: ") + __Config::EnvironmentName(__Config::env));
    return ok;
}

void GameBoot::BuildLoaderScene(eng::Scene&) {
    eng::GameObject* root = nullptr;
    if (eng::Templates::Exists(loaderSceneTemplate)) root = eng::Templates::Instantiate(loaderSceneTemplate);
    // A Main that came with the template keeps its own fields; a second one would run the start-up
    // sequence twice.
    if (Carries<Main>(root)) return;
    // Fields first: the component starts the sequence as soon as it wakes.
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Main");
    Main* main = go->AddComponent<Main>();
    main->dataFolder = contentFolder;
    // Without a template there is no panel to find, and ProgressPanel stays empty.
    if (root) main->ProgressPanel = root->GetComponentInChildren<ProgressPanelCtrl>(true);
    eng::GameObject::EndConstruction();
}

void GameBoot::BuildMainScene(eng::Scene& scene) {
    eng::GameObject* root = nullptr;
    if (eng::Templates::Exists(mainSceneTemplate)) root = eng::Templates::Instantiate(mainSceneTemplate);

    // The UI canvas with the window manager and the UI root.
    if (!Carries<UIController>(root) && eng::Templates::Exists(uiRootTemplate)) eng::Templates::Instantiate(uiRootTemplate);

    // The stage container and the default level resources belong to a controller created here; one
    // from the template is left as it was set up.
    if (auto* sc = AddService<SceneController>(root, "SceneController")) {
        eng::GameObject* container = eng::GameObject::Create("StageContainer", sc->transform());
        sc->StageContainer = container;
        sc->AddDefaultLevelResources();
    }
    // Keyboard and HUD controls to the driven vehicle.
    AddService<InputSystem>(root, "InputSystem");
    AddService<QuestsController>(root, "QuestsController");
    AddService<TutorialController>(root, "TutorialController");
    // Reads the word lists at start-up, one a frame.
    AddService<WordDictionary>(root, "WordDictionary");
    AddService<MultiplayerController>(root, "MultiplayerController");
    AddService<AIController>(root, "AIController");
    // Two conditions guard the follow camera: the battle camera was created here, and no
    // CameraSmoothFollow is registered yet. If either fails, no camera is added, which avoids a
    // second main camera beside an existing one.
    if (auto* cc = AddService<CameraController>(root, "CameraController"); cc && !CameraSmoothFollow::instance) {
        // The main camera: the hub's menu scene and the driving levels look through it.
        // A child of the battle camera, so the battle's shake and glides move the view.
        eng::GameObject::BeginConstruction();
        // Built inside the construction block so that the tag, both components and the battle
        // camera's MainCamera link are in place before the new components wake.
        eng::GameObject* cam = eng::GameObject::Create("MainCamera", cc->transform());
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        cam->AddComponent<CameraSmoothFollow>();
        cc->MainCamera = cam;
        eng::GameObject::EndConstruction();
    }
    AddService<AnalyticsController>(root, "AnalyticsController");
    AddService<AdController>(root, "AdController");
    AddService<SoundController>(root, "SoundController");
    // The remaining platform services (clock, game API, notifications,
    // localisation, game services, cloud record, review).
    AddService<LocalizationController>(root, "LocalizationController");
    AddService<WorldClock>(root, "WorldClock");
    AddService<APIController>(root, "APIController");
    AddService<LocalNotificationController>(root, "LocalNotificationController");
    AddService<GameServicesController>(root, "GameServicesController");
    AddService<CloudSaving>(root, "CloudSaving");
    AddService<InAppReviewController>(root, "InAppReviewController");

    // These run after the services above have been added, so a builder can look them up or change
    // them. A builder must not add or clear builders itself, because that would change the vector
    // during this loop.
    for (auto& b : ExtraBuilders()) b(scene);
}

// Builders add up in call order and run on each build of the main scene until
// ClearMainSceneBuilders empties the list; adding one does nothing to a scene that is already
// built.
void GameBoot::AddMainSceneBuilder(std::function<void(eng::Scene&)> builder) {
    ExtraBuilders().push_back(std::move(builder));
}

void GameBoot::ClearMainSceneBuilders() { ExtraBuilders().clear(); }
