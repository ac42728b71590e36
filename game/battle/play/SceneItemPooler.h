#pragma once
// One side's pool of battlefield units.
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemPooler : public eng::Component {
public:
    std::vector<eng::Handle<SceneItemBaseCtrl>> pooledItems;
    // Entries in use from the front of `pooledItems`.
    int pooledCount = 0;

    // For each of the first `pooledCount` entries whose object is active: the
    // unit is killed, unloaded and its object deactivated. Inactive units are
    // left as they are.
    void Reset();

    static const eng::FieldTable& Fields();
};
