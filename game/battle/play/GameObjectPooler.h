#pragma once
// A pool of copies of one template, parked inactive under a container and
// handed out instead of created anew (armature models, sprite renderers, UI
// pieces, particles, projectiles). `amountToPool` is the initial size and
// the growth step; 0 means no pooling: every request makes a fresh copy and
// a give-back destroys it. A copy is free while its object is inactive and
// is named exactly like the template, which is how give-backs find it.
//
// A copy handed out again is reissued (it and its components get fresh ids),
// so handles kept by its previous user read absent.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class GameObjectPooler : public eng::Component {
public:
    // Template path of the pooled object; its last segment is the pool's name.
    std::string itemToPool;
    int amountToPool = 0;
    int pooledCount = 0;
    std::vector<eng::Handle<eng::GameObject>> pooledItems;
    // Where free copies are parked (nullptr: this object).
    eng::Handle<eng::GameObject> container;
    // Makes a copy when no template path is set (built-in battle templates),
    // named `poolName`.
    std::function<eng::GameObject*(eng::Transform* parent)> factory;
    std::string poolName;

    // The pool's name: the template's object name.
    std::string Name() const { return std::string(NameView()); }
    // The same without a copy (families are searched by name on every get).
    std::string_view NameView() const;
    // Re-initialises the pool: the copies made before are destroyed, then
    // `amountToPool` fresh inactive ones are made.
    void Init();
    // A free copy, activated (the pool grows when all are in use); with
    // amountToPool 0 a fresh active copy, untracked. nullptr without a template.
    eng::GameObject* GetPooledItem();
    void RescalePool();
    // Parks the copy again (amountToPool 0: destroys it).
    void ReturnPooledItem(eng::GameObject* item);
    // Copies ever made by this pool and still alive (tests: object count flat).
    int LiveCopies() const;

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::GameObject* _MakeCopy(bool active);
    void _IndexCopies();
    // No copy below it is free (a give-back lowers it), so a get does not
    // walk the busy front of a large pool; the search stays "first free in
    // array order". Slots by object id, for the give-back (looked up only).
    size_t _searchFrom = 0;
    std::unordered_map<uint64_t, size_t> _slotOf;
};
