#pragma once
// One side's pool of battlefield units: generic unit objects (the item and
// its five helpers) that SceneItemBaseCtrl::SetData turns into catalogue
// items. A unit is free while its object is inactive. The pool grows by
// `amountToPool` when every unit is in use. Each unit knows its slot
// (`poolSlot`), the tie-break of every scan.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemPooler : public eng::Component {
public:
    std::string itemToPool; // unit template path; empty: `factory`
    int amountToPool = 1;   // at least 1
    int pooledCount = 0;
    std::vector<eng::Handle<SceneItemBaseCtrl>> pooledItems;
    bool isEnemyPool = false;
    eng::Handle<eng::GameObject> container; // nullptr: this object
    std::function<eng::GameObject*(eng::Transform* parent)> factory;

    // The first free unit in slot order, reissued (fresh ids) and still
    // inactive: the caller activates it. Grows the pool when none is free.
    SceneItemBaseCtrl* GetPooledItem();
    void RescalePool();
    // Every unit in use is killed, unloaded and deactivated.
    void Reset();
    // The unit at a slot (nullptr when gone).
    SceneItemBaseCtrl* At(int slot) const;
    int size() const { return int(pooledItems.size()); }
    // A unit of this pool went inactive (its OnDisable): the next search
    // starts no later than its slot.
    void OnUnitFreed(int slot) { _searchFrom = std::min(_searchFrom, size_t(std::max(0, slot))); }

    static const eng::FieldTable& Fields();

private:
    // No slot below it is free, so a drop does not walk the busy front of a
    // large pool (the search stays "first free in slot order").
    size_t _searchFrom = 0;
};
