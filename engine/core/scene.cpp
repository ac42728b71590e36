/*
 * Keeps the registered builders, the active scene, the scene for kept objects and a queue of async
 * loads in one shared state. Both ways of loading end in Activate, which destroys the old scene's
 * objects, retires the scene and runs the builder on a new one. Tick must be called regularly: it
 * advances the front load of the queue, one at a time, and frees retired scenes once no object
 * refers to them.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
namespace {
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft;
};
struct SceneState {
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> keep = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<std::unique_ptr<Scene>> retired; // old scenes outlive their objects' flush
    std::vector<PendingLoad> pending;
};
SceneState& SS() {
    static SceneState s;
    return s;
}
// Frames an async load spends before it reports 0.9.
constexpr int kAsyncFrames = 4;

void Activate(const std::string& name) {
    auto& s = SS();
    World::DestroyScene(s.active.get());
    s.retired.push_back(std::move(s.active));
    s.active = std::make_unique<Scene>(name);
    // Not checked against the end: both load functions refuse unknown names, and builders are
    // never removed.
    auto it = s.builders.find(name);
    GameObject::BeginConstruction();
    it->second(*s.active);
    GameObject::EndConstruction();
    Log::Info("Scene loaded: " + name);
}
} // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : World::AllObjects())
        if (g->scene() == this && !g->transform()->parent() && !g->IsDestroying()) out.push_back(g);
    return out;
}

void SceneManager::Register(std::string name, Builder builder) { SS().builders[std::move(name)] = std::move(builder); }
bool SceneManager::IsRegistered(std::string_view name) { return SS().builders.contains(name); }
Scene* SceneManager::GetActiveScene() { return SS().active.get(); }
Scene* SceneManager::DontDestroyScene() { return SS().keep.get(); }

bool SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: unknown scene '" + std::string(name) + "'");
        return false;
    }
    Activate(std::string(name));
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadSceneAsync: unknown scene '" + std::string(name) + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    SS().pending.push_back({std::string(name), op, kAsyncFrames});
    return op;
}

void SceneManager::Tick() {
    auto& s = SS();
    // Retired scenes are freed a frame after their objects were flushed.
    if (!s.retired.empty() && s.pending.empty()) {
        bool anyLeft = false;
        // Objects hold a plain pointer to their scene, so one remaining object keeps the whole
        // retired list alive.
        for (GameObject* g : World::AllObjects())
            for (auto& r : s.retired)
                if (g->scene() == r.get()) anyLeft = true;
        if (!anyLeft) s.retired.clear();
    }
    if (s.pending.empty()) return;
    PendingLoad& p = s.pending.front();
    if (p.framesLeft > 0) {
        --p.framesLeft;
        // Four ticks report 0.225, 0.45, 0.675 and 0.9; the fifth can activate the scene.
        p.op->progress = 0.9f * float(kAsyncFrames - p.framesLeft) / float(kAsyncFrames);
        return;
    }
    p.op->progress = 0.9f;
    if (!p.op->allowSceneActivation) return;
    // Taken out of the queue before the builder runs, since a builder that queues another load may
    // reallocate `pending` and leave `p` dangling.
    PendingLoad done = std::move(p);
    s.pending.erase(s.pending.begin());
    Activate(done.name);
    // Completes after the build, so handlers already find the new scene active.
    done.op->Complete();
}

void SceneManager::Reset() {
    auto& s = SS();
    s.pending.clear();
    s.active = std::make_unique<Scene>("Untitled");
    s.retired.clear();
}

} // namespace eng
