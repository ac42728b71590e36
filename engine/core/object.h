#pragma once
// Scene objects and components.
//
// Life cycle of a component (see doc/frame-order.md for the whole frame):
//   Awake      once, when its object is first active in the hierarchy. During a
//              template instantiation every object and component of the tree is
//              created and bound before the first Awake runs.
//   OnEnable   each time it becomes active and enabled (after Awake).
//   Start      once, before its first Update, at the start of the next frame.
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while active.
//              A class that does not override one is dropped from that pass
//              the first time it runs (the base's empty step marks it), so
//              the passes visit only components with work to do. An override
//              must therefore never call Component's own empty step.
//   OnDisable  each time it stops being active and enabled; also before destroy.
//   OnDestroy  once, at the end of the frame in which Destroy was called.
// Destroy is deferred to the end of the frame; the object reads as absent to
// handles only once it is really gone, but IsDestroying() says it is going.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class Scene;
struct InvokeTable;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // Pools call this when handing a recycled object to a new user.
    void Reissue() { _id = ObjectDB::Reissue(_id); }

private:
    ObjectId _id;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    // Behaviour switch; Update and friends run only while enabled.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Life-cycle callbacks (see top of file).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _noStep |= kNoFixedUpdate; }
    virtual void Update() { _noStep |= kNoUpdate; }
    virtual void LateUpdate() { _noStep |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A renderer on this object came into some camera's view / left every
    // camera's view (or was disabled); once a frame, after drawing
    // (engine/render/batch2d.h).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines hosted on this component stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Repeat-by-name: names resolve through GetInvokeTable().
    virtual const InvokeTable* GetInvokeTable() const { return nullptr; }
    void Invoke(std::string_view methodName, float delaySeconds);
    void InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float periodSeconds);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;

    // Convenience lookups on the owning object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class World;
    friend struct WorldDetail;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false; // OnEnable has run without a matching OnDisable
    bool _destroyed = false;
    // Passes whose step this class leaves empty (set by the base's steps).
    static constexpr unsigned char kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    unsigned char _noStep = 0;
};

class Transform : public Component {
public:
    Transform* parent() const { return _parent; }
    // Reparents keeping the local pose (Unity's SetParent(p, false)) unless
    // worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const; // nullptr when out of range
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by slash path "A/B/C". Includes inactive children.
    Transform* Find(std::string_view path) const;
    // Depth-first (pre-order) search below this transform, first match wins.
    Transform* FindDeepChild(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    // Euler angles in degrees, applied Z then X then Y (the usual game order).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const; // +Z
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees); // local space
    void Translate(const glm::vec3& delta);     // world space

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class World;
    friend struct WorldDetail;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

class GameObject : public Object {
public:
    // Creates an active object under `parent` (nullptr: scene root of the
    // active scene). Its Transform is created with it.
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
    // Deferred destruction of the object, its children and components.
    static void Destroy(GameObject* obj, float delaySeconds = 0.0f);
    static void Destroy(Component* comp);
    // Immediate destruction; only for tests and teardown outside a frame.
    static void DestroyImmediate(GameObject* obj);
    // Keeps the object (a root) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // First active object with this name, or nullptr.
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroying() const { return _destroying; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Adds an already constructed component (templates use this).
    Component* AddComponentInstance(std::unique_ptr<Component> comp);

    // While a construction batch is open, Awake/OnEnable are held back until
    // the outermost batch closes; then they run parent first, in creation order.
    static void BeginConstruction();
    static void EndConstruction();

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend struct WorldDetail;
    GameObject() = default;
    void PropagateActivation(bool nowActive);
    void RunAwakeAndEnable();

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroying = false;
    std::vector<std::unique_ptr<Component>> _components;
};

// Instantiates a copy of `original` (deep, components copied through their
// template fields) — see engine/templates for template-based instantiation.

// ---- template definitions ----

template <class T>
Handle<T>::Handle(const T* obj) : _id(obj ? static_cast<const Object*>(obj)->Id() : ObjectId{}) {}

template <class T>
T* Handle<T>::Get() const {
    if (_id.IsNull()) return nullptr;
    return static_cast<T*>(ObjectDB::Lookup(_id));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto comp = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = comp.get();
    AddComponentInstance(std::move(comp));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (!c->_destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (!c->_destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

} // namespace eng
