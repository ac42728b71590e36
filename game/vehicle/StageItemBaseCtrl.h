#pragma once
// The loaded stage, on the root of every stage template ("Prefabs/Stage"
// followed by the level number). The level flow creates it under the scene
// controller's stage container and calls Init right away; battle loaders give
// it its mission record first. This is the interface the level flow calls;
// the parking and battle parts of the stage fill it in.
#include <string>

#include "engine/core/object.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

namespace Data {
struct MissionItemData;
}

class StageItemBaseCtrl : public eng::Component {
public:
    // Position and forward direction of the vehicle at the start.
    eng::Handle<eng::Transform> VehicleStartPoint;
    // The boss fought on the stage (battle stages).
    int bossId = -1;
    bool isBossStage = false;

    // Set-up of the stage; called once by every stage loader.
    virtual void Init();
    // Keeps the mission record for the stage; must run before Init on battle
    // stages. The catalogue outlives the stage.
    virtual void SetMissionData(const Data::MissionItemData* missionData);
    // The level is being unloaded: the stage's time-out stops.
    virtual void OnMissionUnloaded();

    const Data::MissionItemData* missionData() const { return _missionData; }
    bool isInitialized() const { return _initialized; }
    int initCount() const { return _initCount; }

    static const eng::FieldTable& Fields();

protected:
    const Data::MissionItemData* _missionData = nullptr;
    eng::RoutineHandle _timeOutRoutine;
    eng::TimerHandle _timeOutTimer;
    bool _initialized = false;
    int _initCount = 0;
};
