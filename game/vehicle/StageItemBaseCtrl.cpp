#include "vehicle/StageItemBaseCtrl.h"

void StageItemBaseCtrl::Init() {
    _initialized = true;
    ++_initCount;
}

void StageItemBaseCtrl::SetMissionData(const Data::MissionItemData* missionData) { _missionData = missionData; }

void StageItemBaseCtrl::OnMissionUnloaded() {
    StopRoutine(_timeOutRoutine);
    _timeOutTimer.Cancel();
}

const eng::FieldTable& StageItemBaseCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<StageItemBaseCtrl>()
                                             .Add("VehicleStartPoint", &StageItemBaseCtrl::VehicleStartPoint)
                                             .Add("bossId", &StageItemBaseCtrl::bossId);
    return table;
}
PARKHAVEN_COMPONENT(StageItemBaseCtrl);
