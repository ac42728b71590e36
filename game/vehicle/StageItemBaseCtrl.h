#pragma once
// The loaded stage, on the root of every stage template ("Prefabs/Stage"
// followed by the level number). The level flow creates it under the scene
// controller's stage container and calls Init right away; battle loaders give
// it its mission record first (SetMissionData). One class carries both the
// driving (parking) part, here, and the battle part (waypoints, trenches,
// time-out), which other sources fill in.
//
// Parking part. Init collects the stage's active ParkingSlotItemCtrl in
// hierarchy order, drops the pose records of the previous level, has the
// scene controller create the stored vehicle ("vehicle_index") at
// VehicleStartPoint and puts the follow camera on the scene's starting view.
// Then the camera walk: 1 s later the camera glides to the current slot,
// 3 s later back to the vehicle, 1 s later it follows and the HUD's controls
// appear (SceneCameraInitialized) and the vehicle takes input again. A parked
// slot holds the vehicle; 1 s later either the level is won (the last slot)
// or the parked slot disappears and the walk runs for the next one.
//
// Every step of the walk and the victory are one-shot timers owned by the
// stage and cancelled by OnMissionUnloaded (and when the stage goes), and a
// step of a stage that is no longer the scene controller's stage does
// nothing: a restart or a home press mid-walk, or within the second after
// the last slot, neither crashes nor wins the next level.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

namespace Data {
struct MissionItemData;
}
class ParkingSlotItemCtrl;

class StageItemBaseCtrl : public eng::Component {
public:
    // Seconds of the camera walk and of the pause after a parked slot.
    static constexpr float FirstFocusDelay = 1.0f;
    static constexpr float SlotViewSeconds = 3.0f;
    static constexpr float HandOverSeconds = 1.0f;
    static constexpr float AfterParkingSeconds = 1.0f;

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
    // The level is being unloaded: the stage's time-out, camera walk and
    // pending victory stop.
    virtual void OnMissionUnloaded();

    // ---- parking part ----
    // A slot reports that it is parked.
    void OnFinishedParking();
    // The camera walk to the current slot and back.
    void _FocusToCurrentParkingSlot();
    // Forgets every slot's markers (a new vehicle is placed).
    void ResetParkingMarkers();
    bool IsCurrentTargetSlot(const ParkingSlotItemCtrl* slot) const;

    const std::vector<eng::Handle<ParkingSlotItemCtrl>>& parkingSlots() const { return _parkingSlots; }
    int currentTargetSlotIndex() const { return _currentTargetSlotIndex; }
    // The slot to park next, or nullptr when all are parked.
    ParkingSlotItemCtrl* CurrentTargetSlot() const;
    // A camera walk or the pause after a parked slot is pending.
    bool IsWalking() const;

    const Data::MissionItemData* missionData() const { return _missionData; }
    bool isInitialized() const { return _initialized; }
    int initCount() const { return _initCount; }

    void OnDestroy() override;

    static const eng::FieldTable& Fields();

protected:
    const Data::MissionItemData* _missionData = nullptr;
    eng::RoutineHandle _timeOutRoutine;
    eng::TimerHandle _timeOutTimer;
    bool _initialized = false;
    int _initCount = 0;

private:
    bool _IsLiveStage() const;
    void _After(float seconds, void (StageItemBaseCtrl::*step)());
    void _CancelSteps();
    void _WalkBackToVehicle();
    void _HandOver();
    void _AfterParking();

    std::vector<eng::Handle<ParkingSlotItemCtrl>> _parkingSlots;
    int _currentTargetSlotIndex = 0;
    eng::TimerHandle _stepTimer; // the one pending step of the walk or the victory
};
