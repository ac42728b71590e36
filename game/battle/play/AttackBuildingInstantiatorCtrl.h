#pragma once
// An enemy building the stage template places: `instantiationTime` seconds
// after the first frame (only when `buildingId` is not -1) it adds that
// building on the enemy's side at its own position, masked like the enemy,
// attacking. The wait is a routine of this object and dies with the stage.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class AttackBuildingInstantiatorCtrl : public eng::Component {
public:
    int buildingId = -1;
    float instantiationTime = 0.0f; // seconds
    eng::Handle<SceneItemBaseCtrl> _itemInstance;

    void Start() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Instantiate();
};
