/*
 * Runs the parking course of a loaded stage as a chain of delayed steps. Init gathers the slots,
 * places the vehicle and schedules the first step; each walk step retargets the follow camera and
 * then books the next, until _HandOver gives control back. OnFinishedParking restarts the chain by
 * advancing _currentTargetSlotIndex, from which every later step derives its slot. All steps share
 * one timer, so booking a step replaces the pending one. Unload and destruction cancel that timer
 * together with the battle routines.
 */
#include "vehicle/StageItemBaseCtrl.h"

#include "battle/play/CameraController.h"
#include "battle/play/StageMultiplayerHelperCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/ParkingSlotItemCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
// Looked up anew on each call and null when there is no instance, so callers test the result
// before using it.
SceneController* SC() { return SceneController::instance.Get(); }
CameraSmoothFollow* Cam() { return CameraSmoothFollow::instance.Get(); }
} // namespace

// Can run again on the same stage: the pending step is cancelled, the slot list rebuilt and the
// index set back to 0. The initialized flag and the counter change even when the method returns
// early for want of a start point.
void StageItemBaseCtrl::Init() {
    _initialized = true;
    ++_initCount;
    _CancelSteps();

    _parkingSlots.clear();
    for (ParkingSlotItemCtrl* slot : gameObject()->GetComponentsInChildren<ParkingSlotItemCtrl>(false))
        _parkingSlots.emplace_back(slot);
    _currentTargetSlotIndex = 0;

    SceneController* sc = SC();
    eng::Transform* start = VehicleStartPoint.Get();
    if (!sc || !start) return; // a stage without a start point drives nothing

    // Poses recorded in another level mean nothing here: a restore uses only
    // this level's records.
    sc->_storedVehiclePositions.clear();
    sc->_storedVehicleDirections.clear();

    const int vehicleIndex = LocalStore::GetDataInt("vehicle_index", 0);
    sc->InitVehicle(vehicleIndex, start->position(), start->forward());

    // The view is both the camera's immediate pose and its target, so the camera has something to
    // follow until the first walk step picks a slot.
    if (CameraSmoothFollow* cam = Cam()) {
        if (eng::GameObject* view = sc->CameraStartingTarget.Get()) {
            cam->transform()->SetPosition(view->transform()->position());
            cam->transform()->SetRotation(view->transform()->rotation());
            cam->target = view->transform();
        }
    }
    // With no slots nothing is scheduled, so neither the walk nor _HandOver runs from here.
    if (!_parkingSlots.empty()) _After(FirstFocusDelay, &StageItemBaseCtrl::_FocusToCurrentParkingSlot);
}

void StageItemBaseCtrl::OnMissionUnloaded() {
    StopRoutine(_timeOutRoutine);
    _timeOutTimer.Cancel();
    StopRoutine(_TimeoutCatastropheCoroutine);
    timeoutTimer.Cancel();
    _CancelSteps();
    // The battle view ends with the battle's stage.
    if (CameraController* cam = CameraController::instance.Get(); cam && cam->battleActive()) cam->OnMissionUnloaded();
}

void StageItemBaseCtrl::OnDestroy() {
    // The relay unsubscribes from the other side's actions with the stage.
    MultiplayerHelper.reset();
    _CancelSteps();
    timeoutTimer.Cancel();
    // An id of 0 stands for no subscription. Clearing it afterwards keeps a second pass from
    // unsubscribing the same id again.
    if (CameraController* cam = CameraController::instance.Get(); cam && _tapSubscription)
        cam->OnTapGround.Unsubscribe(_tapSubscription);
    _tapSubscription = 0;
    StopRoutine(_unitWavesCoroutine);
    StopRoutine(_unitDialoguesCoroutine);
    StopRoutine(_TimeoutCatastropheCoroutine);
}

// A stage can outlive its turn, for example while it waits to be destroyed or after the controller
// has taken another one. All three conditions must hold before a delayed step may touch the scene.
bool StageItemBaseCtrl::_IsLiveStage() const {
    SceneController* sc = SC();
    return sc && sc->stage.Get() == this && !gameObject()->IsDestroying();
}

// Cancelling first keeps at most one step pending: a call made while a 3 s step is waiting drops
// that step and starts its own delay.
void StageItemBaseCtrl::_After(float seconds, void (StageItemBaseCtrl::*step)()) {
    _stepTimer.Cancel();
    // The callback captures a handle instead of the raw pointer, so a stage destroyed before the
    // timer fires resolves to null. Liveness is tested when the timer fires, not when it is
    // booked.
    eng::Handle<StageItemBaseCtrl> self(this);
    eng::TimerOptions options;
    options.owner = Id();
    _stepTimer = eng::Timers::After(
        seconds,
        [self, step] {
            StageItemBaseCtrl* s = self.Get();
            if (s && s->_IsLiveStage()) (s->*step)();
        },
        options);
}

void StageItemBaseCtrl::_CancelSteps() { _stepTimer.Cancel(); }

bool StageItemBaseCtrl::IsWalking() const { return _stepTimer.IsPending(); }

// Once the last slot is parked the index equals the list size (3 for three slots), which gives
// nullptr. A slot whose object is gone also gives nullptr, so callers check even for a valid
// index.
ParkingSlotItemCtrl* StageItemBaseCtrl::CurrentTargetSlot() const {
    if (_currentTargetSlotIndex < 0 || _currentTargetSlotIndex >= int(_parkingSlots.size())) return nullptr;
    return _parkingSlots[size_t(_currentTargetSlotIndex)].Get();
}

bool StageItemBaseCtrl::IsCurrentTargetSlot(const ParkingSlotItemCtrl* slot) const {
    // The null test matters: after the last slot CurrentTargetSlot is nullptr, and a null argument
    // would otherwise count as a match.
    return slot && CurrentTargetSlot() == slot;
}

void StageItemBaseCtrl::ResetParkingMarkers() {
    for (auto& h : _parkingSlots)
        if (ParkingSlotItemCtrl* s = h.Get()) s->ResetMarkers();
}

// The next step is booked even when the camera or slot is missing, so the walk still reaches
// _HandOver and the player gets control.
void StageItemBaseCtrl::_FocusToCurrentParkingSlot() {
    ParkingSlotItemCtrl* slot = CurrentTargetSlot();
    if (CameraSmoothFollow* cam = Cam(); cam && slot) cam->target = slot->transform();
    _After(SlotViewSeconds, &StageItemBaseCtrl::_WalkBackToVehicle);
}

void StageItemBaseCtrl::_WalkBackToVehicle() {
    SceneController* sc = SC();
    VehicleItemBaseCtrl* v = sc ? sc->currentVehicle.Get() : nullptr;
    if (CameraSmoothFollow* cam = Cam(); cam && v) cam->target = v->CameraTarget;
    _After(HandOverSeconds, &StageItemBaseCtrl::_HandOver);
}

// Last step of the walk; it books no further one itself.
void StageItemBaseCtrl::_HandOver() {
    SceneController* sc = SC();
    if (!sc) return;
    sc->SceneCameraInitialized();
    if (VehicleItemBaseCtrl* v = sc->currentVehicle.Get()) v->isFinishedEnded = false;
    // The target may already hold both markers (slots side by side).
    if (ParkingSlotItemCtrl* slot = CurrentTargetSlot()) slot->CheckFinishParking();
}

// Call once per parked slot, since every call moves the index. It moves before the pause, so
// during that second CurrentTargetSlot already names the next slot and the parked one no longer
// matches.
void StageItemBaseCtrl::OnFinishedParking() {
    ++_currentTargetSlotIndex;
    SceneController* sc = SC();
    if (VehicleItemBaseCtrl* v = sc ? sc->currentVehicle.Get() : nullptr) v->OnFinishedParking();
    _After(AfterParkingSeconds, &StageItemBaseCtrl::_AfterParking);
}

void StageItemBaseCtrl::_AfterParking() {
    SceneController* sc = SC();
    if (!sc) return;
    // With two slots, the first parking leaves index 1, so slot 0 is hidden and slot 1 shown; the
    // second leaves index 2, which ends the level.
    if (_currentTargetSlotIndex >= int(_parkingSlots.size())) {
        sc->Victory();
        return;
    }
    // Takes back the ready state for the length of the new walk; _HandOver restores it through
    // SceneCameraInitialized.
    if (CameraSmoothFollow* cam = Cam()) cam->isInitialized = false;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get())
        if (eng::GameObject* c = hud->Container.Get()) c->SetActive(false);
    // Index - 1 is in range here: OnFinishedParking has raised the index to at least 1, and the
    // check above has returned for anything past the list.
    if (ParkingSlotItemCtrl* done = _parkingSlots[size_t(_currentTargetSlotIndex - 1)].Get())
        done->gameObject()->SetActive(false);
    // Called directly, so later walks start without the FirstFocusDelay that precedes the first
    // one.
    _FocusToCurrentParkingSlot();
}

const eng::FieldTable& StageItemBaseCtrl::Fields() {
    // Built on the first call and shared by all stages. Members that hold template names go
    // through Template, the others through Add.
    static const eng::FieldTable table = eng::FieldsOf<StageItemBaseCtrl>()
                                             .Add("VehicleStartPoint", &StageItemBaseCtrl::VehicleStartPoint)
                                             .Add("bossId", &StageItemBaseCtrl::bossId)
                                             .Template("TrenchItemPrefab", &StageItemBaseCtrl::TrenchItemPrefab)
                                             .Template("PropsItemPrefab", &StageItemBaseCtrl::PropsItemPrefab)
                                             .Template("sceneObjects", &StageItemBaseCtrl::sceneObjects)
                                             .Add("Art", &StageItemBaseCtrl::Art)
                                             .Add("FlagUser", &StageItemBaseCtrl::FlagUser)
                                             .Add("FlagEnemy", &StageItemBaseCtrl::FlagEnemy)
                                             .Add("WaypointsHelper", &StageItemBaseCtrl::WaypointsHelper)
                                             .Add("CameraClampLeft", &StageItemBaseCtrl::CameraClampLeft)
                                             .Add("CameraClampRight", &StageItemBaseCtrl::CameraClampRight)
                                             .Add("GroundLevel", &StageItemBaseCtrl::GroundLevel)
                                             .Add("BossPosition", &StageItemBaseCtrl::BossPosition)
                                             .Add("truck", &StageItemBaseCtrl::truck)
                                             .Add("enemyTrenchThresholdCounts", &StageItemBaseCtrl::enemyTrenchThresholdCounts)
                                             .Add("stationaryUnitCounts", &StageItemBaseCtrl::stationaryUnitCounts)
                                             .Add("missionConfigData", &StageItemBaseCtrl::missionConfigData);
    return table;
}
PARKHAVEN_COMPONENT(StageItemBaseCtrl);
