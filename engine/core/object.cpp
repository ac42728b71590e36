/*
 * Implements the object model: a slot table that turns ids into pointers, the transform hierarchy,
 * and the world that owns the game objects and drives their callbacks. New components are tracked
 * by the world; activation leads to Awake and OnEnable, while Start waits in a queue for
 * RunStarts. Three update passes walk their own component lists. Destroy queues its victim for
 * FlushDestroyed, whereas DestroyImmediate frees at once. The queues hold ids and not pointers,
 * because an object may be gone when its turn comes.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"

namespace eng {

// ---------------------------------------------------------------- ObjectDB
namespace {
// The generation starts at 1 and rises when the object leaves or is reissued. An id is valid while
// its generation equals the slot's.
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
struct DBState {
    std::vector<Slot> slots{Slot{}}; // slot 0 is the null id
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
DBState& DB() {
    static DBState db;
    return db;
}
} // namespace

// Freed slots are reused, last freed first. Their generation was raised on release, so the new id
// differs from the old: slot 5 at generation 1 comes back as {5, 2}.
ObjectId ObjectDB::Register(Object* obj) {
    auto& db = DB();
    uint32_t index;
    if (!db.freeList.empty()) {
        index = db.freeList.back();
        db.freeList.pop_back();
    } else {
        index = uint32_t(db.slots.size());
        db.slots.push_back({});
    }
    db.slots[index].ptr = obj;
    ++db.live;
    return {index, db.slots[index].generation};
}

// A null, out-of-range or stale id is ignored, so a slot can't enter the free list twice.
void ObjectDB::Unregister(ObjectId id) {
    auto& db = DB();
    if (id.index == 0 || id.index >= db.slots.size()) return;
    Slot& s = db.slots[id.index];
    if (s.generation != id.generation || !s.ptr) return;
    s.ptr = nullptr;
    ++s.generation; // stale handles stay stale
    db.freeList.push_back(id.index);
    --db.live;
}

// The object stays in its slot and only the generation moves, so the caller must store the
// returned id. A stale id is returned unchanged.
ObjectId ObjectDB::Reissue(ObjectId id) {
    auto& db = DB();
    if (id.index == 0 || id.index >= db.slots.size()) return id;
    Slot& s = db.slots[id.index];
    if (s.generation != id.generation || !s.ptr) return id;
    ++s.generation;
    return {id.index, s.generation};
}

// The generation test turns a handle to a former occupant of the slot into null instead of the new
// occupant.
Object* ObjectDB::Lookup(ObjectId id) {
    auto& db = DB();
    if (id.index == 0 || id.index >= db.slots.size()) return nullptr;
    const Slot& s = db.slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

size_t ObjectDB::LiveCount() { return DB().live; }

Object::Object() : _id(ObjectDB::Register(this)) {}
Object::~Object() { ObjectDB::Unregister(_id); }

// ---------------------------------------------------------------- Component
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no game object.
    static const std::string empty;
    return _gameObject ? _gameObject->name : empty;
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

// The flag is stored even when no callback can run yet; RunAwakeAndEnable reads it later.
// _onEnableCalled keeps OnEnable and OnDisable strictly paired.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) return;
    if (enabled && !_onEnableCalled) {
        _onEnableCalled = true;
        OnEnable();
        // A Start request made while the component was disabled was discarded by RunStarts, so
        // enabling has to ask again.
        if (!_started) World::RequestStart(this);
    } else if (!enabled && _onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_gameObject || !_gameObject->activeInHierarchy()) {
        // Starting on an inactive host is refused, as the routine could never run.
        Log::Warning("StartRoutine refused: host '" + name() + "' is inactive");
        return {};
    }
    return Routines::Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Routines::Stop(handle.Id());
    handle.Reset();
}

void Component::StopAllRoutines() { Routines::StopAllOf(Id()); }

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    Invoker::Schedule(this, methodName, delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float periodSeconds) {
    Invoker::Schedule(this, methodName, firstDelaySeconds, periodSeconds);
}

void Component::CancelInvoke(std::string_view methodName) { Invoker::Cancel(Id(), methodName); }
void Component::CancelInvoke() { Invoker::CancelAll(Id()); }
bool Component::IsInvoking(std::string_view methodName) const { return Invoker::IsScheduled(Id(), methodName); }

// ---------------------------------------------------------------- Transform
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("SetParent refused: would make a cycle at '" + name() + "'");
            return;
        }
    // The world values and the active state must be read before relinking, since they are derived
    // from the parent chain.
    bool wasActive = gameObject()->activeInHierarchy();
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        gameObject()->_scene = parent->gameObject()->_scene;
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and puts its sign back. With world scale 2 under a parent
        // of -4 the result is 2 / 4 * -1 = -0.5, and -4 * -0.5 gives 2 again. The lower bound
        // prevents a division by zero.
        localScale = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    // The new parent may be inactive, or the old one may have been, so moving can trigger the
    // activation callbacks of the whole subtree.
    bool nowActive = gameObject()->activeInHierarchy();
    if (wasActive != nowActive) gameObject()->PropagateActivation(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return _children[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& c = _parent->_children;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index refers to the list after this transform has been taken out. In [A, B, C], moving A to
// 2 leaves [B, C] and inserts at the end, giving [B, C, A]. Indexes out of range are clamped.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& c = _parent->_children;
    std::erase(c, this);
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, const_cast<Transform*>(this));
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(int(_parent->_children.size()));
}

// Walks the path one name at a time through direct children, so "a/b" means child b of child a.
// The first match at each level is final: if two children are named a, the second is not tried. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->gameObject()->name == part && !c->gameObject()->IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// Searches depth first and in sibling order, so a deep match under the first child wins over a
// direct second child. The starting transform itself is not tested.
Transform* Transform::FindDeepChild(std::string_view name) const {
    for (Transform* c : _children) {
        if (c->gameObject()->name == name) return c;
        if (Transform* found = c->FindDeepChild(name)) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, because the walk starts here and not at the parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

glm::mat4 Transform::LocalToWorld() const {
    // translate * rotate * scale, written out: the same values (the products
    // with identity rows only add zeros) for a third of the multiplications.
    glm::mat4 local = glm::toMat4(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    // Recurses up to the root on each call and caches nothing, so the cost grows with the depth of
    // the hierarchy.
    return _parent ? _parent->LocalToWorld() * local : local;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::position() const { return _parent ? _parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // Normalized so that rounding in the product does not let the quaternion drift from unit
    // length.
    localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * world) : world;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // Z first, then X, then Y.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Takes the angles out in the same Y, X, Z order in which Euler combines them, so the two fit
// together. Several angle triples can describe one rotation, so the result may differ from the
// numbers once set.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::mat4 m = glm::toMat4(q);
    float x, y, z;
    glm::extractEulerAngleYXZ(m, y, x, z);
    // Brings an angle into 0 to 360, so -90 becomes 270. Values just below 360 become 0, which
    // stops rounding noise around zero from showing as a full turn.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = Euler(d); }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

// Multiplies the scales axis by axis and leaves rotation out, so it is approximate when a rotated
// child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * localScale : localScale; }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at our own position gives no direction and could not be normalized, so the rotation
    // stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // When looking almost straight along the up vector the sideways axis is undefined, so another
    // up is used.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    SetRotation(glm::quatLookAtLH(dir, up));
}

// Multiplying on the right turns around the transform's own axes, not the parent's.
void Transform::Rotate(const glm::vec3& e) { localRotation = glm::normalize(localRotation * Euler(e)); }
void Transform::Translate(const glm::vec3& d) { SetPosition(position() + d); }

// ---------------------------------------------------------------- GameObject
namespace {
// Batches may nest, and callbacks are held back until the outermost one ends. Ids are kept so that
// objects destroyed inside the batch are simply skipped.
struct ConstructionState {
    int depth = 0;
    std::vector<ObjectId> pending; // objects created inside the batch, creation order
};
ConstructionState& Construction() {
    static ConstructionState s;
    return s;
}
} // namespace

// The new object joins its parent's scene, or the active scene when it has no parent. Its
// transform is placed directly in the component list and is not tracked by the world, so it takes
// part in no update pass.
GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    GameObject* go = World::NewObject(scene);
    go->name = std::string(name);
    auto t = std::make_unique<Transform>();
    t->_gameObject = go;
    go->_transform = t.get();
    go->_components.push_back(std::move(t));
    if (parent) {
        go->_transform->_parent = parent;
        parent->_children.push_back(go->_transform);
    }
    if (Construction().depth > 0) Construction().pending.push_back(go->Id());
    go->_transform->_awoken = true; // transforms have no callbacks to hold back
    return go;
}

GameObject::~GameObject() = default;

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

// Outside a batch, Awake and OnEnable run before this returns, so the caller gets a component that
// is already set up. On an inactive object they wait until RunAwakeAndEnable runs on activation.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> comp) {
    Component* raw = comp.get();
    raw->_gameObject = this;
    _components.push_back(std::move(comp));
    World::Track(raw);
    if (Construction().depth > 0) {
        // An object made before the batch still gets its new component's Awake.
        auto& pending = Construction().pending;
        // Listed once per object, since RunAwakeAndEnable handles all its components together. The
        // search is linear in the size of the batch.
        if (std::find(pending.begin(), pending.end(), Id()) == pending.end()) pending.push_back(Id());
    } else if (activeInHierarchy()) {
        raw->_awoken = true;
        raw->Awake();
        // Checked again because Awake may have disabled the component or deactivated the object.
        if (raw->_enabled && !raw->_destroyed && activeInHierarchy() && !raw->_onEnableCalled) {
            raw->_onEnableCalled = true;
            raw->OnEnable();
        }
        World::RequestStart(raw);
    }
    return raw;
}

void GameObject::RunAwakeAndEnable() {
    // Awake for all components first, then OnEnable, on this object only.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Awake runs once in a component's life, whereas OnEnable below runs again at each
        // activation.
        if (c->_awoken || c->_destroyed) continue;
        c->_awoken = true;
        c->Awake();
        if (!activeInHierarchy()) return; // Awake deactivated us
    }
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed || !c->_enabled || c->_onEnableCalled || !c->_awoken) continue;
        c->_onEnableCalled = true;
        c->OnEnable();
        // RequestStart ignores components that have already started, so reactivating does not
        // repeat Start.
        World::RequestStart(c);
        if (!activeInHierarchy()) return;
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    // Parent first on the way up, children first on the way down.
    Handle<GameObject> self(this);
    if (nowActive) {
        RunAwakeAndEnable();
        if (!self || !activeInHierarchy()) return;
        // Iterates over a copy, because callbacks may attach or detach children.
        auto kids = _transform->children();
        for (Transform* c : kids)
            if (c->gameObject()->_activeSelf) c->gameObject()->PropagateActivation(true);
    } else {
        auto kids = _transform->children();
        for (Transform* c : kids)
            if (c->gameObject()->_activeSelf) c->gameObject()->PropagateActivation(false);
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_onEnableCalled) {
                // Cleared before the callback, so disabling the component again from within
                // OnDisable does not call it twice.
                c->_onEnableCalled = false;
                c->OnDisable();
            }
            // Routines end on deactivation and are not resumed later, whereas scheduled invokes
            // stay and merely skip their calls while inactive.
            Routines::StopAllOf(c->Id());
        }
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Compares the effective state and not the flag: switching an object on under an inactive
    // parent stores the flag but runs no callbacks.
    bool was = activeInHierarchy();
    _activeSelf = active;
    bool now = activeInHierarchy();
    if (was != now && !_destroying) PropagateActivation(now);
}

void GameObject::BeginConstruction() { ++Construction().depth; }

// An unmatched call does nothing. Only the end of the outermost batch runs the held-back
// callbacks.
void GameObject::EndConstruction() {
    auto& cs = Construction();
    if (cs.depth == 0) return;
    if (--cs.depth > 0) return;
    // Taken out before the loop, because the depth is now zero and Awake may open a batch of its
    // own that fills the list again.
    auto pending = std::move(cs.pending);
    cs.pending.clear();
    // Creation order is parent before child, so this is parent first.
    for (ObjectId id : pending) {
        auto* go = static_cast<GameObject*>(ObjectDB::Lookup(id));
        if (go && !go->_destroying && go->activeInHierarchy()) go->RunAwakeAndEnable();
    }
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0.0f) {
        // The timer keeps a handle, so an object destroyed in the meantime reads as absent and the
        // timer does nothing.
        Handle<GameObject> h(obj);
        Timers::After(delaySeconds, [h] {
            if (auto* o = h.Get()) World::QueueDestroy(o);
        });
        return;
    }
    World::QueueDestroy(obj);
}

void GameObject::Destroy(Component* comp) {
    if (comp) World::QueueDestroy(comp);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj) World::DestroyNow(obj);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Detached first, since DestroyScene picks its victims among parentless objects and would take
    // this one along with its parent. The world position is kept.
    if (obj->_transform->parent()) obj->_transform->SetParent(nullptr, true);
    // Moves the whole subtree to the persistent scene, using an explicit stack in place of
    // recursion.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = SceneManager::DontDestroyScene();
        for (Transform* c : g->_transform->children()) stack.push_back(c->gameObject());
    }
}

// Scans the objects in creation order, so the oldest active match wins. The cost grows with the
// number of objects, and AllObjects copies the list for each call.
GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* g : World::AllObjects())
        if (g->name == name && !g->_destroying && g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::AllObjects())
        if (g->tag == tag && !g->_destroying && g->activeInHierarchy()) out.push_back(g);
    return out;
}

// ---------------------------------------------------------------- World
namespace {
// Owns the game objects, while the component lists hold borrowed pointers. Removed components are
// set to null in those lists and squeezed out later, because erasing at once would shift the
// positions under a running pass.
struct WorldState {
    std::vector<std::unique_ptr<GameObject>> objects; // creation order
    std::vector<Component*> tracked;                  // components in creation order
    // Per pass (fixed, update, late) the components still taking part, in
    // creation order; one found with an empty step leaves that list.
    std::vector<Component*> passes[3];
    size_t nullInPasses[3] = {0, 0, 0};
    std::vector<ObjectId> starts;
    std::vector<ObjectId> destroyQueue;     // game objects
    std::vector<ObjectId> destroyCompQueue; // lone components
    bool iterating = false;
    size_t nullTracked = 0;
};
WorldState& W() {
    static WorldState w;
    return w;
}

// Children come before their parent in the result, so teardown reaches the leaves first and the
// root last.
void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    for (Transform* c : g->transform()->children()) CollectSubtree(c->gameObject(), out);
    out.push_back(g); // children first
}
} // namespace


GameObject* World::NewObject(Scene* scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->_scene = scene;
    GameObject* raw = go.get();
    W().objects.push_back(std::move(go));
    return raw;
}

void World::Track(Component* comp) {
    auto& w = W();
    w.tracked.push_back(comp);
    for (auto& pass : w.passes) pass.push_back(comp);
}

// The same component may be queued more than once; RunStarts skips it after the first Start.
void World::RequestStart(Component* comp) {
    if (!comp->_started) W().starts.push_back(comp->Id());
}

// Only the root's id is queued, because DestroyNow collects the subtree again. The mark also makes
// a second request for the same object harmless.
void World::QueueDestroy(GameObject* obj) {
    if (!obj || obj->_destroying) return;
    // Mark the whole subtree so lookups skip it for the rest of the frame.
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    for (GameObject* g : sub) g->_destroying = true;
    W().destroyQueue.push_back(obj->Id());
}

// Transforms are refused, since an object can't exist without one. The component keeps working
// until the flush tears it down.
void World::QueueDestroy(Component* comp) {
    if (!comp || comp->_destroyed || dynamic_cast<Transform*>(comp)) return;
    W().destroyCompQueue.push_back(comp->Id());
}

struct WorldDetail {
// Runs at most once per component. OnDisable comes before the destroyed mark, and pending
// routines, invokes and timers are cancelled before OnDestroy. A component that was never awoken
// gets no OnDestroy.
static void TearDownComponent(Component* c) {
    if (c->_destroyed) return;
    if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        c->OnDisable();
    }
    c->_destroyed = true;
    Routines::StopAllOf(c->Id());
    Invoker::CancelAll(c->Id());
    Timers::CancelAllOf(c->Id());
    if (c->_awoken) c->OnDestroy();
}

static void FreeObjects(const std::vector<GameObject*>& victims) {
    auto& w = W();
    // Null tracked entries first so the passes never see freed memory.
    std::vector<GameObject*> sorted = victims;
    // Sorted by address so that membership can be tested by binary search. The tracked lists may
    // be long, and each entry in them is tested.
    std::sort(sorted.begin(), sorted.end());
    for (auto& t : w.tracked)
        if (t && std::binary_search(sorted.begin(), sorted.end(), t->gameObject())) {
            t = nullptr;
            ++w.nullTracked;
        }
    for (int p = 0; p < 3; ++p)
        for (auto& t : w.passes[p])
            if (t && std::binary_search(sorted.begin(), sorted.end(), t->gameObject())) {
                t = nullptr;
                ++w.nullInPasses[p];
            }
    for (GameObject* g : victims) {
        if (Transform* p = g->transform()->parent()) std::erase(p->_children, g->transform());
        Timers::CancelAllOf(g->Id());
    }
    // Erasing the owning pointers is what frees the objects with their components, so the lists
    // and timers above must have let go of them by now.
    std::erase_if(w.objects, [&](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(sorted.begin(), sorted.end(), o.get());
    });
}

// Walks one pass list and calls f on components that are started, enabled and active. State is
// read just before each call, so a component disabled by an earlier one in the same pass is
// skipped.
template <class F>
static void ForEachActive(int pass, unsigned char emptyStep, F&& f) {
    auto& w = W();
    const bool nested = w.iterating;
    w.iterating = true;
    std::vector<Component*>& list = w.passes[pass];
    // Components added during the pass wait for the next frame.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, because adding a component during the pass may reallocate the
        // list.
        Component* c = list[i];
        if (!c || !c->_started || c->_destroyed || !c->_enabled) continue;
        GameObject* g = c->gameObject();
        if (g->IsDestroying() || !g->activeInHierarchy()) continue;
        f(c);
        // The step may have destroyed objects (entries nulled) but never frees
        // the component itself before the end of the frame.
        if (list[i] == c && (c->_noStep & emptyStep)) {
            list[i] = nullptr;
            ++w.nullInPasses[pass];
        }
    }
    w.iterating = nested;
    // Only the outermost walk compacts, since an inner one would shift the positions the outer one
    // is using.
    if (!nested && w.nullInPasses[pass] > 0) {
        std::erase(list, nullptr);
        w.nullInPasses[pass] = 0;
    }
}

static bool IsStarted(Component* c) { return c->_started; }
static void MarkStarted(Component* c) { c->_started = true; }
static bool IsDestroyed(Component* c) { return c->_destroyed; }
};

// Frees the object and its subtree at once. The callbacks of the whole subtree finish before
// anything is unlinked or freed, so OnDestroy can still reach its parent and siblings.
void World::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> sub;
    CollectSubtree(obj, sub);
    for (GameObject* g : sub) g->_destroying = true;
    for (GameObject* g : sub)
        for (auto& c : g->_components) WorldDetail::TearDownComponent(c.get());
    // Detach children from their parents so the freed subtree is self-contained.
    for (GameObject* g : sub) g->_transform->_children.clear();
    if (Transform* p = obj->_transform->parent()) std::erase(p->_children, obj->_transform);
    obj->_transform->_parent = nullptr;
    for (GameObject* g : sub) g->_transform->_parent = nullptr;
    WorldDetail::FreeObjects(sub);
}

void World::FlushDestroyed() {
    auto& w = W();
    // Destruction callbacks may queue more; loop until quiet.
    for (int guard = 0; guard < 16 && (!w.destroyQueue.empty() || !w.destroyCompQueue.empty()); ++guard) {
        // Moved out so that callbacks can add to an empty queue while this batch is walked.
        auto comps = std::move(w.destroyCompQueue);
        w.destroyCompQueue.clear();
        for (ObjectId id : comps) {
            auto* c = static_cast<Component*>(ObjectDB::Lookup(id));
            // The id may have been queued twice, or its component torn down by an earlier entry.
            if (!c || c->_destroyed) continue;
            WorldDetail::TearDownComponent(c);
            GameObject* g = c->gameObject();
            for (auto& t : w.tracked)
                if (t == c) {
                    t = nullptr;
                    ++w.nullTracked;
                }
            for (int p = 0; p < 3; ++p)
                for (auto& t : w.passes[p])
                    if (t == c) {
                        t = nullptr;
                        ++w.nullInPasses[p];
                    }
            // Erasing the owning pointer frees the component, so its entries in the lists must be
            // null before this.
            std::erase_if(g->_components, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(w.destroyQueue);
        w.destroyQueue.clear();
        for (ObjectId id : objs) {
            auto* g = static_cast<GameObject*>(ObjectDB::Lookup(id));
            if (g) DestroyNow(g);
        }
    }
    // Compacts only once more than 64 entries are null, so that a few removals don't cost a walk
    // over the whole list every frame.
    if (w.nullTracked > 64 && !w.iterating) {
        std::erase(w.tracked, nullptr);
        w.nullTracked = 0;
    }
    for (int p = 0; p < 3 && !w.iterating; ++p)
        if (w.nullInPasses[p] > 64) {
            std::erase(w.passes[p], nullptr);
            w.nullInPasses[p] = 0;
        }
}

// A Start that creates components is followed up in the same frame, for up to 8 rounds; later
// requests wait for the next call.
void World::RunStarts() {
    auto& w = W();
    for (int guard = 0; guard < 8 && !w.starts.empty(); ++guard) {
        auto starts = std::move(w.starts);
        w.starts.clear();
        for (ObjectId id : starts) {
            auto* c = static_cast<Component*>(ObjectDB::Lookup(id));
            // A component that is inactive now is dropped from the queue and not kept. Enabling it
            // or activating its object requests Start again.
            if (!c || c->_started || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a request made from inside Start is ignored.
            c->_started = true;
            c->Start();
        }
    }
}


void World::RunFixedUpdate() {
    WorldDetail::ForEachActive(0, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() { WorldDetail::ForEachActive(1, Component::kNoUpdate, [](Component* c) { c->Update(); }); }
void World::RunLateUpdate() {
    WorldDetail::ForEachActive(2, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

// Returns a copy of the pointers, so callers may create objects while iterating. The pointers
// themselves are borrowed and become invalid once their objects are freed.
std::vector<GameObject*> World::AllObjects() {
    std::vector<GameObject*> out;
    out.reserve(W().objects.size());
    for (auto& o : W().objects) out.push_back(o.get());
    return out;
}

size_t World::ObjectCount() { return W().objects.size(); }

// Roots are enough, because QueueDestroy takes the subtree along. The objects stay in memory until
// the next flush.
void World::DestroyScene(Scene* scene) {
    std::vector<GameObject*> roots;
    for (auto& o : W().objects)
        if (o->scene() == scene && !o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) QueueDestroy(r);
}

// Destroys root by root so that the callbacks run, and then empties the lists and queues,
// including requests those callbacks have added.
void World::Clear() {
    auto& w = W();
    std::vector<GameObject*> roots;
    for (auto& o : w.objects)
        if (!o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) {
        Handle<GameObject> h(r);
        if (h) DestroyNow(r);
    }
    w.objects.clear();
    w.tracked.clear();
    for (int p = 0; p < 3; ++p) {
        w.passes[p].clear();
        w.nullInPasses[p] = 0;
    }
    w.starts.clear();
    w.destroyQueue.clear();
    w.destroyCompQueue.clear();
    w.nullTracked = 0;
}

} // namespace eng
