#pragma once
// One battlefield unit, building or special item (either side), recycled
// through the unit pools.
#include "engine/core/object.h"

namespace Data {
struct SceneItemData;
}

class SceneItemBaseCtrl : public eng::Component {
public:
    // Catalogue record of the item; the catalogue outlives every unit.
    const Data::SceneItemData* itemData = nullptr;
    // The trench the unit is in (-1: none).
    int currentTrenchIndex = -1;
    bool isEnemy = false;
    bool isDead = false;

    // Ends the unit's life: marks it dead.
    virtual void Kill();
    // Returns the unit to its pool's idle state.
    virtual void Unload();
};
