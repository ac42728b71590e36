#pragma once
// AutopilotCtrl: drives the running driving level the way a player would,
// only through the player's own controls: it presses and releases the HUD's
// accelerator and brake, moves the steering control of the selected type
// (drags the slider, turns the wheel, holds the steer buttons), taps the
// gear selector and the buttons of the tutorial windows that come up. It
// steers with the slider, shown for the level without storing it, and never
// changes the player's stored choice (a control-selection tip is answered
// with it). What it reads is what a player sees: where
// the car, the slots, the lifts and the obstacles are.
//
// Each frame (Update): answer a tutorial window; wait while the controls are
// hidden (the camera walk, a parked slot); otherwise plan a path from the
// car's pose into the current slot (Autopilot::PlanPath on a distance field
// of the stage's colliders at the car's floor), going by lift when the slot
// lies on another floor, and follow it segment by segment (stop, change
// gear, go on), re-planning when the car strays or stalls. The car's size
// comes from the vehicle itself (its body collider, wheels and parking
// markers), so a longer vehicle aims closer to the slot's middle.
//
// It ends nothing by itself: the level flow decides victory or defeat.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "vehicle/Autopilot.h"

class VehicleItemBaseCtrl;
class GameOverlayWindowCtrl;
class StageItemBaseCtrl;
class LiftCtrl;
class ParkingSlotItemCtrl;

class AutopilotCtrl : public eng::Component {
public:
    // What happened so far (for the validator and the log).
    struct Stats {
        int plans = 0;
        int replans = 0;
        int failedPlans = 0;
        int windowsAnswered = 0;
        int collisionsReported = 0; // reports of the driven vehicle, counted or not
        int liftsRidden = 0;
    };

    bool verbose = false; // log each plan

    const Stats& stats() const { return _stats; }
    // No path could be found for the current target (the autopilot holds the brake).
    bool IsStuck() const { return _stuck; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase { WaitControl, Drive, Stop, Settle, RideLift };

    void _AnswerWindows();
    void _EnsureControlType(GameOverlayWindowCtrl& hud);
    bool _Plan(VehicleItemBaseCtrl& v, StageItemBaseCtrl& stage);
    void _Drive(VehicleItemBaseCtrl& v, GameOverlayWindowCtrl& hud, float dt);
    void _SetSteer(GameOverlayWindowCtrl& hud, float steer);
    void _SetPedals(GameOverlayWindowCtrl& hud, bool throttle, bool brake);
    void _ReleaseAll();
    void _Replan(const char* why);
    Autopilot::CarShape _ShapeOf(VehicleItemBaseCtrl& v) const;
    // How far (m) the centre may stop from the slot's centre along it with
    // both parking markers inside, at most `most`.
    float _SlotAlongTolerance(VehicleItemBaseCtrl& v, ParkingSlotItemCtrl& slot, float most) const;
    Autopilot::Pose _RearPose(VehicleItemBaseCtrl& v) const;
    float _SignedSpeed(VehicleItemBaseCtrl& v) const;
    LiftCtrl* _LiftTo(float floorY, float fromY) const;

    Phase _phase = Phase::WaitControl;
    Autopilot::Plan _plan;
    size_t _segment = 0;
    Autopilot::Tracker _tracker;
    Autopilot::CarShape _car;
    bool _toLift = false;
    eng::Handle<LiftCtrl> _lift;
    eng::Handle<VehicleItemBaseCtrl> _vehicle;
    int _targetIndex = -1;
    float _phaseTime = 0.0f;
    float _stallTime = 0.0f;
    int _failures = 0;
    bool _stuck = false;
    float _wheelPointer = 0.0f; // degrees around the steering wheel, clockwise from the top
    bool _wheelHeld = false;
    Stats _stats;
    uint64_t _collisionSub = 0;
};
