/*
 * Registers the tool's scene with a builder that instantiates the template and points the tool at
 * one folder, and looks up the running tool among the world's objects. RegisterScene has to come
 * before the scene is loaded.
 */
#include "wordgame/CrosswordToolBoot.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/templates/templates.h"
#include "wordgame/CrosswordGenerator.h"

namespace CrosswordToolBoot {

void RegisterScene(const std::string& folder) {
    // The folder is captured by value because the builder can run after RegisterScene has
    // returned.
    eng::SceneManager::Register(sceneName, [folder](eng::Scene&) {
        eng::GameObject* root = eng::Templates::Instantiate(sceneTemplate);
        CrosswordGenerator* tool = root ? root->GetComponentInChildren<CrosswordGenerator>(true) : nullptr;
        if (!tool) {
            eng::Log::Error(std::string("The template ") + sceneTemplate + " has no CrosswordGenerator");
            return;
        }
        tool->workingFolder = folder;
        tool->dataFolder = folder;
    });
}

CrosswordGenerator* Find() {
    // The first match wins; objects being destroyed are passed over.
    for (eng::GameObject* g : eng::World::AllObjects())
        if (!g->IsDestroying())
            if (auto* tool = g->GetComponent<CrosswordGenerator>()) return tool;
    return nullptr;
}

} // namespace CrosswordToolBoot
