#pragma once
// A pool of template copies kept under one parent, reused instead of created
// anew (armature models, sprite renderers, UI overlays, particles, projectiles).
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class GameObjectPooler : public eng::Component {
public:
    // Template path of the pooled object; its object name is the pool's key.
    std::string prefab;
    int pooledAmount = 0;
    bool willGrow = true;
    std::vector<eng::Handle<eng::GameObject>> pooledObjects;

    // An inactive pooled object (growing the pool when allowed), or nullptr.
    eng::GameObject* GetPooledObject();
    // Re-initialises the pool: every pooled object is deactivated and parked
    // under this object again.
    void Reset();

    static const eng::FieldTable& Fields();
};
