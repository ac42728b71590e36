#pragma once
// How the executable starts the game: configure, register the two scenes,
// then load "LoaderScene" and run the engine loop.
//
//   GameBoot::RegisterScenes(options);
//   eng::SceneManager::LoadScene("LoaderScene");
//   eng::Engine::Run(frames, seconds);
//
// "LoaderScene" holds the Main object, which runs the start-up sequence and
// loads "MainScene" asynchronously. "MainScene" is built from the template
// "Scenes/MainScene" when the data folder has one (cameras and the other
// services of the main scene live there), plus what that template does not
// carry: the UI canvas "UI/UIRoot", the scene controller with its stage
// container, the quest and tutorial controllers, the multiplayer controller,
// the battle camera with the follow camera, the input service, the level
// surroundings and starting view, usage events and adverts. Each registers itself as its class's
// `instance` when it wakes. Extra builders added with AddMainSceneBuilder
// run last (tests and tools).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/DataEnums.h"

namespace eng {
class Scene;
}

struct BootOptions {
    std::string dataDir;   // writable: the preference store lives here
    std::string assetsDir; // read-only data folder; empty: keep the assets root
    // Folder of "appconfig.txt" and the three tables; empty: the assets root.
    std::string contentDir;
    std::optional<Data::ENVIRONMENT> env; // overrides the build's environment
};

class GameBoot {
public:
    // Applies the environment, opens the preference store in dataDir (when
    // not open yet), sets the assets root, and registers both scenes. False
    // when the preference store cannot be opened.
    static bool RegisterScenes(const BootOptions& options);

    static void BuildLoaderScene(eng::Scene& scene);
    static void BuildMainScene(eng::Scene& scene);

    static void AddMainSceneBuilder(std::function<void(eng::Scene&)> builder);
    static void ClearMainSceneBuilders();

    // Where the start-up object reads the content from (set by RegisterScenes).
    static inline std::string contentFolder;

    static constexpr const char* mainSceneTemplate = "Scenes/MainScene";
    static constexpr const char* loaderSceneTemplate = "Scenes/LoaderScene";
    static constexpr const char* uiRootTemplate = "UI/UIRoot";
};
