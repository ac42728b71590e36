#pragma once
// Scenes. A scene is a named builder registered by the game; loading a scene
// destroys every root object of the current scene except those kept with
// DontDestroyOnLoad, then runs the builder. Async loads report progress up to
// 0.9, wait for allowSceneActivation, then build and complete.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string _name;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    static Scene* GetActiveScene();
    // The scene that holds objects kept across loads.
    static Scene* DontDestroyScene();

    // Returns false (and logs) for an unknown scene.
    static bool LoadScene(std::string_view name);
    // nullptr for an unknown scene. Progress rises over a few frames.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // Engine side.
    static void Tick();
    static void Reset();
};

} // namespace eng
