#pragma once
// Internal: the store of all live game objects and the per-frame component
// passes. Game code uses GameObject/Component; the engine loop uses World.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class GameObject;
class Component;
class Scene;

class World {
public:
    static GameObject* NewObject(Scene* scene);
    static void QueueDestroy(GameObject* obj);
    static void QueueDestroy(Component* comp);
    // Runs OnDisable/OnDestroy and frees everything queued.
    static void FlushDestroyed();
    static void DestroyNow(GameObject* obj);

    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();

    // Components register when they first become active, and stay listed until
    // destroyed; inactive ones are skipped.
    static void Track(Component* comp);
    static void RequestStart(Component* comp);

    static std::vector<GameObject*> AllObjects();
    static size_t ObjectCount();
    static void DestroyScene(Scene* scene);
    // Immediate teardown of everything (engine shutdown, tests).
    static void Clear();
};

} // namespace eng
