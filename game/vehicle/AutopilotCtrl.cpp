/*
 * Drives the scene's current vehicle to the stage's target slot by working the HUD's pedals,
 * steering and gear selector as a player would. Update answers tutorial windows, then runs a phase
 * machine: WaitControl brakes to a standstill and plans, Drive follows one segment, Stop brakes
 * and moves to the next, and the last one leads to Settle or RideLift. Trouble goes through
 * _Replan back to WaitControl. The phases share _plan, _segment, _tracker and _phaseTime; the
 * tracker points into _plan.segments, so a new plan needs a new Start before Drive runs.
 */
#include "vehicle/AutopilotCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/slider.h"
#include "ui/CatalogueWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/WindowButtonCtrl.h"
#include "vehicle/ActionableTrigger.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/HoldButtonCtrl.h"
#include "vehicle/InputSystem.h"
#include "vehicle/LiftCtrl.h"
#include "vehicle/ParkingSlotItemCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"
#include "vehicle/SteeringWheelCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

namespace {
// Only the ground-plane part of the forward vector counts. A forward of (1, 0, 0) gives 90 and (0,
// 0, 1) gives 0, matching the planner's yaw convention.
float YawOf(const eng::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// A tap on a template button: its WindowButtonCtrl runs its action.
bool Tap(eng::GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    if (WindowButtonCtrl* b = button->GetComponent<WindowButtonCtrl>()) {
        b->Run();
        return true;
    }
    return false;
}

// Gives null for a lost object or one without the component; Hold accepts null, so callers pass
// the result straight on.
HoldButtonCtrl* HoldOf(const eng::Handle<eng::GameObject>& h) {
    eng::GameObject* go = h.Get();
    return go ? go->GetComponent<HoldButtonCtrl>() : nullptr;
}

// The lookup goes by object name, so renaming a steer button in the HUD makes button steering do
// nothing, without an error.
HoldButtonCtrl* HoldNamed(GameOverlayWindowCtrl& hud, const char* name) {
    eng::Transform* t = hud.transform()->FindDeepChild(name);
    return t ? t->gameObject()->GetComponent<HoldButtonCtrl>() : nullptr;
}

// A press needs an enabled button, but a release always goes through, so a button hidden while
// held can still be let go. Callers repeat the same state frame after frame.
void Hold(HoldButtonCtrl* b, bool down) {
    if (!b) return;
    if (down && b->isActiveAndEnabled()) b->Press();
    else if (!down) b->Release();
}

constexpr float kWheelRadius = 120.0f; // screen points from the wheel's centre
} // namespace

void AutopilotCtrl::Awake() {
    // The callback holds a handle instead of a raw this, and checks it before touching the stats.
    eng::Handle<AutopilotCtrl> self(this);
    _collisionSub = VehicleItemBaseCtrl::onCollisionReported.Subscribe(
        [self](VehicleItemBaseCtrl& v) {
            AutopilotCtrl* a = self.Get();
            SceneController* sc = SceneController::instance.Get();
            if (a && sc && sc->currentVehicle.Get() == &v) ++a->_stats.collisionsReported;
        },
        Id());
}

// Besides dropping the subscription, this lets go of the controls, so no pedal stays pressed once
// nobody is left to lift it.
void AutopilotCtrl::OnDestroy() {
    VehicleItemBaseCtrl::onCollisionReported.Unsubscribe(_collisionSub);
    _ReleaseAll();
}

// ---- what the car is ----
Autopilot::CarShape AutopilotCtrl::_ShapeOf(VehicleItemBaseCtrl& v) const {
    // Fields keep the default car's values wherever the vehicle lacks a box or wheels.
    Autopilot::CarShape car;
    if (auto* box = v.gameObject()->GetComponent<eng::BoxCollider>()) {
        car.width = box->size.x;
        car.length = box->size.z;
    }
    // Wheel 0 stands for the front axle and wheel 2 for the rear, so the list's order matters.
    // Local z of 1.2 and -1.25 gives a wheelbase of 2.45; the floor of 0.5 keeps the bicycle model
    // away from a zero wheelbase.
    if (v.Wheel_Colliders.size() >= 4) {
        auto* front = v.Wheel_Colliders[0].Get();
        auto* rear = v.Wheel_Colliders[2].Get();
        if (front && rear)
            car.wheelbase = std::max(0.5f, front->transform()->localPosition.z - rear->transform()->localPosition.z);
    }
    car.maxSteerDeg = v.maxSteer;
    return car;
}

// Example: a slot 6 m deep has a half of 3.0. If the farther marker's inner edge lies 2.6 m from
// the vehicle's centre, the tolerance is 3.0 - 2.6 - 0.1 = 0.3; an edge at 1.9 would give 1.0,
// which is cut to `most`.
float AutopilotCtrl::_SlotAlongTolerance(VehicleItemBaseCtrl& v, ParkingSlotItemCtrl& slot, float most) const {
    // Both markers must overlap the slot's trigger: a long vehicle, whose
    // markers sit far apart, has less room to stop short or run long.
    auto* slotBox = slot.gameObject()->GetComponent<eng::BoxCollider>();
    if (!slotBox) return most;
    const float slotHalf = 0.5f * std::fabs(slotBox->size.z * slot.transform()->lossyScale().z);
    float span = -1.0f; // the vehicle's centre to the inner edge of its farther marker
    for (const char* tag : {ParkingSlotItemCtrl::FrontTag, ParkingSlotItemCtrl::BackTag}) {
        for (eng::BoxCollider* b : v.gameObject()->GetComponentsInChildren<eng::BoxCollider>(false)) {
            if (!b->isTrigger || b->gameObject()->tag != tag) continue;
            const float z = std::fabs(b->transform()->localPosition.z + b->center.z);
            // The larger value wins, so the marker with the least room decides for both ends.
            span = std::max(span, z - 0.5f * std::fabs(b->size.z * b->transform()->lossyScale().z));
        }
    }
    // Still negative means no marker was found, and the caller's limit stands.
    if (span < 0.0f) return most;
    // Keep a tenth of a metre for the pose settling after the stop.
    return std::clamp(slotHalf - span - 0.1f, 0.1f, most);
}

// Planner and tracker work on the rear axle, not the transform's origin. The fallback reads _car,
// so _Plan fills _car before it calls this.
Autopilot::Pose AutopilotCtrl::_RearPose(VehicleItemBaseCtrl& v) const {
    const eng::Transform& t = *v.transform();
    const float yaw = YawOf(t);
    float rearZ = -_car.wheelbase * 0.5f;
    if (v.Wheel_Colliders.size() >= 4)
        if (auto* rear = v.Wheel_Colliders[2].Get()) rearZ = rear->transform()->localPosition.z;
    const glm::vec3 p = t.position() + t.forward() * rearZ;
    return {p.x, p.z, yaw};
}

float AutopilotCtrl::_SignedSpeed(VehicleItemBaseCtrl& v) const { return v.localVel.z; }

// ---- windows ----
void AutopilotCtrl::_AnswerWindows() {
    TutorialActionWindowCtrl* tip = TutorialActionWindowCtrl::instance.Get();
    // A window already closing is left alone, so one window is not answered again on each frame of
    // its closing.
    if (!tip || !tip->IsActive() || tip->IsClosing()) return;
    // A choice of controls is answered with the player's stored one, so the
    // autopilot never changes what the player chose; otherwise its OK.
    const char* keep = "OnClickSteerButton";
    switch (DrivingControlsCtrl::StoredControlType()) {
    case Data::ControlsType::SLIDE: keep = "OnClickSlideButton"; break;
    case Data::ControlsType::STEER: keep = "OnClickSteerButton"; break;
    case Data::ControlsType::BUTTON: keep = "OnClickButtonButton"; break;
    }
    // A button matching the stored control type wins at once; otherwise the first "Close" button
    // is used, and with neither the window is closed directly.
    WindowButtonCtrl* pick = nullptr;
    for (WindowButtonCtrl* b : tip->gameObject()->GetComponentsInChildren<WindowButtonCtrl>(false)) {
        if (b->action == keep) {
            pick = b;
            break;
        }
        if (!pick && b->action == "Close") pick = b;
    }
    if (pick) pick->Run();
    else tip->Close();
    ++_stats.windowsAnswered;
}

void AutopilotCtrl::_EnsureControlType(GameOverlayWindowCtrl& hud) {
    DrivingControlsCtrl* d = hud.DrivingControls.Get();
    // The slider steers most finely; it is shown for this level only, so the
    // player's stored choice stays as it is.
    if (d && d->currentControlsType() != Data::ControlsType::SLIDE) d->ShowControlsType(Data::ControlsType::SLIDE);
}

// ---- controls ----
void AutopilotCtrl::_SetPedals(GameOverlayWindowCtrl& hud, bool throttle, bool brake) {
    Hold(HoldOf(hud.ThrottlePanel), throttle);
    Hold(HoldOf(hud.BrakePanel), brake);
}

void AutopilotCtrl::_SetSteer(GameOverlayWindowCtrl& hud, float steer) {
    DrivingControlsCtrl* d = hud.DrivingControls.Get();
    if (!d) return;
    steer = std::clamp(steer, -1.0f, 1.0f);
    switch (d->currentControlsType()) {
    case Data::ControlsType::SLIDE:
        // Maps -1..1 to the slider's 0..1 with 0.5 as straight ahead: a steer of -0.5 becomes
        // 0.25.
        if (eng::Slider* s = d->SteeringSlider.Get()) s->SetValue(0.5f + 0.5f * steer);
        break;
    case Data::ControlsType::STEER: {
        SteeringWheelCtrl* w = d->SteeringWheel.Get();
        if (!w) break;
        const glm::vec2 c = w->GetCenterPoint();
        // Turns a wheel angle into a pointer position: 0 degrees is above the centre and positive
        // angles go clockwise, so 90 gives the centre plus (120, 0).
        auto at = [&](float deg) {
            const float r = glm::radians(deg);
            return c + kWheelRadius * glm::vec2(std::sin(r), std::cos(r));
        };
        if (!w->IsHeld()) {
            // Take the wheel at the top once it is back at rest.
            if (std::fabs(w->GetAngle()) > 1.0f) break;
            w->PressAt(at(0.0f));
            _wheelPointer = w->GetAngle();
        }
        // The wheel follows the pointer's angle; keep clear of the bottom,
        // where the pointer's side flips.
        const float target = std::clamp(steer * w->maximumSteeringAngle, -178.0f, 178.0f);
        // The pointer moves in steps of at most 25 degrees, so going from 0 to 60 takes 25, 25 and
        // 10. One jump from -178 to 178 would look like a 4 degree move across the bottom instead
        // of a full turn back.
        while (std::fabs(target - _wheelPointer) > 0.01f) {
            const float step = std::clamp(target - _wheelPointer, -25.0f, 25.0f);
            _wheelPointer += step;
            w->DragAt(at(_wheelPointer));
        }
        _wheelHeld = true;
        break;
    }
    case Data::ControlsType::BUTTON: {
        // The buttons nudge the current value towards the wanted one, with a dead band of 0.05.
        // For a steer of 0.4, right is held while the value is 0.3, and both are released at 0.37.
        // The two conditions exclude each other.
        const float v = d->steerButtonValue();
        Hold(HoldNamed(hud, "RightSteerButton"), steer > v + 0.05f);
        Hold(HoldNamed(hud, "LeftSteerButton"), steer < v - 0.05f);
        break;
    }
    }
}

// Lets go of the controls of each type, whichever one is showing, since the type can change while
// something is held.
void AutopilotCtrl::_ReleaseAll() {
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    if (!hud) return;
    _SetPedals(*hud, false, false);
    if (DrivingControlsCtrl* d = hud->DrivingControls.Get())
        if (SteeringWheelCtrl* w = d->SteeringWheel.Get(); w && w->IsHeld()) w->ReleaseAt(w->GetCenterPoint());
    _wheelHeld = false;
    Hold(HoldNamed(*hud, "RightSteerButton"), false);
    Hold(HoldNamed(*hud, "LeftSteerButton"), false);
}

// ---- planning ----
LiftCtrl* AutopilotCtrl::_LiftTo(float floorY, float fromY) const {
    SceneController* sc = SceneController::instance.Get();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!stage) return nullptr;
    for (LiftCtrl* lift : stage->gameObject()->GetComponentsInChildren<LiftCtrl>(false)) {
        eng::Transform* platform = lift->Lift.Get();
        // back() on an empty list is undefined, so a lift without positions is skipped here.
        if (!platform || lift->positions.empty()) continue;
        eng::Transform* base = platform->parent();
        // Stops are stored in the space of the platform's parent; without a parent they are taken
        // as world points.
        const glm::vec3 last = base ? base->TransformPoint(lift->positions.back()) : lift->positions.back();
        // The lift must end near the wanted floor and its platform must stand at the car's floor
        // now, each within 0.6 m. The first match is taken.
        if (std::fabs(last.y - floorY) < 0.6f && std::fabs(platform->position().y - fromY) < 0.6f) return lift;
    }
    return nullptr;
}

// Returns true with an empty _plan when the car already stands within the goal, so callers must
// check _plan.ok() before driving a segment.
bool AutopilotCtrl::_Plan(VehicleItemBaseCtrl& v, StageItemBaseCtrl& stage) {
    ParkingSlotItemCtrl* slot = stage.CurrentTargetSlot();
    if (!slot) return false;
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    _car = _ShapeOf(v);
    const float floorY = v.transform()->position().y;
    const Autopilot::Pose start = _RearPose(v);

    // The goal: the slot, or first the lift that goes to the slot's floor.
    Autopilot::Goal goal;
    const glm::vec3 sp = slot->transform()->position();
    goal.center = {sp.x, sp.z};
    goal.yaw = YawOf(*slot->transform());
    goal.alongTolerance = _SlotAlongTolerance(v, *slot, goal.alongTolerance);
    // Cleared on each plan, so a lift chosen earlier does not carry over to a plan that leads
    // straight to the slot.
    _toLift = false;
    _lift.Reset();
    if (std::fabs(sp.y - floorY) > 1.0f) {
        LiftCtrl* lift = _LiftTo(sp.y, floorY);
        if (!lift) {
            eng::Log::Error("Autopilot: no lift to the slot's floor");
            return false;
        }
        eng::Transform* platform = lift->Lift.Get();
        const glm::vec3 pc = platform->position() + platform->forward() * 0.6f;
        goal.center = {pc.x, pc.z};
        goal.yaw = YawOf(*platform);
        // Unlike a slot, the platform accepts only its own forward heading, and the tolerances are
        // tighter.
        goal.eitherWay = false;
        goal.alongTolerance = 0.35f;
        goal.lateralTolerance = 0.22f;
        goal.yawTolerance = 6.0f;
        _toLift = true;
        _lift = lift;
    }

    // Obstacles: the stage's solid colliders that reach into the band the
    // car body occupies on this floor.
    std::vector<Autopilot::Box2> boxes;
    // The bounds start inside out; if they still are after the loop, no collider counted and there
    // is nothing to plan on.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (eng::BoxCollider* b : stage.gameObject()->GetComponentsInChildren<eng::BoxCollider>(false)) {
        if (b->isTrigger || !b->enabled() || b->attachedRigidbody()) continue;
        eng::Transform* t = b->transform();
        const glm::vec3 size = glm::abs(b->size * t->lossyScale());
        const glm::vec3 c = t->TransformPoint(b->center);
        // Half the diagonal covers the box at any yaw: 6 by 8 m gives 5 m.
        const float reach = 0.5f * std::hypot(size.x, size.z);
        // The bounds grow before the height test, so the ground itself widens the map. This
        // matters because the map reports distance 0, that is blocked, beyond its edge.
        lo = glm::min(lo, glm::vec2(c.x, c.z) - reach);
        hi = glm::max(hi, glm::vec2(c.x, c.z) + reach);
        // With the floor at 0, a kerb whose top is at 0.2 and a beam whose underside is at 2.5 are
        // both ignored, while a box from 0.5 to 1.5 is kept.
        if (c.y + size.y * 0.5f < floorY + 0.3f || c.y - size.y * 0.5f > floorY + 2.3f) continue;
        boxes.push_back({{c.x, c.z}, {size.x * 0.5f, size.z * 0.5f}, YawOf(*t)});
    }
    if (lo.x > hi.x) return false;
    const Autopilot::ObstacleMap map(lo - 2.0f, hi + 2.0f, 0.1f, boxes);

    Autopilot::PlanOptions options;
    // _Drive changes gear by tapping this selector, so without it a path with reverse segments
    // could not be driven.
    options.allowReverse = hud && hud->GearBox.Get() && hud->GearBox.Get()->activeInHierarchy();
    // The widest clearance is tried first, and a tighter one only when no path was found. Each try
    // counts in plans, but a complete failure counts once in failedPlans.
    for (float margin : {0.22f, 0.15f, 0.09f}) {
        options.margin = margin;
        _plan = Autopilot::PlanPath(map, _car, start, goal, options);
        ++_stats.plans;
        if (_plan.ok() || goal.Reached(_car, start)) break;
    }
    if (verbose)
        eng::Log::Info("Autopilot: plan to slot " + std::to_string(stage.currentTargetSlotIndex() + 1) +
                       (_toLift ? " (lift)" : "") + ": " + std::to_string(_plan.segments.size()) + " segments, " +
                       std::to_string(_plan.Length()) + " m, " + std::to_string(_plan.expansions) + " expansions");
    if (!_plan.ok() && !goal.Reached(_car, start)) {
        ++_stats.failedPlans;
        return false;
    }
    _segment = 0;
    if (_plan.ok()) _tracker.Start(&_plan.segments[0]);
    return true;
}

// Only resets the state; the planning itself happens in WaitControl on a later frame, once the car
// stands still. The reason is used for the log alone.
void AutopilotCtrl::_Replan(const char* why) {
    ++_stats.replans;
    if (verbose) eng::Log::Info(std::string("Autopilot: re-plan (") + why + ")");
    _phase = Phase::WaitControl;
    _plan = {};
}

// ---- per frame ----
void AutopilotCtrl::Update() {
    // Comes before the pause and mission checks, so a window is answered even while the game is
    // paused.
    _AnswerWindows();
    SceneController* sc = SceneController::instance.Get();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    VehicleItemBaseCtrl* v = sc ? sc->currentVehicle.Get() : nullptr;
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (!sc || !hud || !v || !stage || sc->isPaused || !sc->missionStarted) return;
    const float dt = eng::Time::deltaTime();
    _phaseTime += dt;

    eng::GameObject* container = hud->Container.Get();
    const bool controls = hud->IsActive() && container && container->activeInHierarchy() && !v->isFinishedEnded;
    if (_vehicle.Get() != v) {
        // A new vehicle (a restore): start over from where it stands.
        _vehicle = v;
        _phase = Phase::WaitControl;
    }
    if (!controls) {
        // A lift ride goes on while the controls are hidden, and _phaseTime keeps counting. Other
        // phases plan afresh when the controls return.
        if (_phase != Phase::RideLift) _phase = Phase::WaitControl;
        _wheelHeld = false;
        return;
    }

    switch (_phase) {
    case Phase::WaitControl: {
        _EnsureControlType(*hud);
        if (DrivingControlsCtrl* d = hud->DrivingControls.Get();
            d && d->currentControlsType() == Data::ControlsType::STEER)
            if (SteeringWheelCtrl* w = d->SteeringWheel.Get(); w && !w->IsHeld() && std::fabs(w->GetAngle()) > 1.0f)
                return; // let the wheel come back to rest before taking it
        // The plan starts from the pose read now, so a rolling car would already have left its
        // start.
        if (std::fabs(_SignedSpeed(*v)) > 0.05f) {
            _SetPedals(*hud, false, true);
            return;
        }
        // Kept so that Settle can tell when the stage has moved on to another slot.
        _targetIndex = stage->currentTargetSlotIndex();
        if (!_Plan(*v, *stage)) {
            _SetPedals(*hud, false, true);
            // A failed plan is tried again next frame with the brake held. _failures also counts
            // slots not taken and is cleared only when the target changes, whereas _stuck is
            // cleared by any successful plan.
            if (++_failures > 4) _stuck = true;
            return;
        }
        _stuck = false;
        _phaseTime = 0.0f;
        _stallTime = 0.0f;
        _phase = _plan.ok() ? Phase::Drive : Phase::Settle;
        return;
    }
    case Phase::Drive:
        _Drive(*v, *hud, dt);
        return;
    case Phase::Stop:
        _SetPedals(*hud, false, true);
        // The next segment runs the other way, so the car must be practically still first.
        if (std::fabs(_SignedSpeed(*v)) > 0.03f) return;
        if (++_segment < _plan.segments.size()) {
            _tracker.Start(&_plan.segments[_segment]);
            _phase = Phase::Drive;
        } else {
            _phase = _toLift ? Phase::RideLift : Phase::Settle;
        }
        _phaseTime = 0.0f;
        return;
    case Phase::Settle:
        _SetPedals(*hud, false, true);
        _SetSteer(*hud, 0.0f);
        // A changed target index is the sign that the slot was taken; without it, two seconds of
        // waiting count as a failure.
        if (stage->currentTargetSlotIndex() != _targetIndex) {
            _failures = 0;
            _phase = Phase::WaitControl;
        } else if (_phaseTime > 2.0f) {
            ++_failures;
            _Replan("slot not taken");
        }
        return;
    case Phase::RideLift: {
        _SetPedals(*hud, false, true);
        LiftCtrl* lift = _lift.Get();
        // The ride ends when the lift rests at its last stop and at least five seconds have passed
        // in this phase. A lift that has gone also ends it, but is not counted as ridden.
        if (!lift || (lift->IsAtLastStop() && !lift->IsMoving() && _phaseTime > 5.0f)) {
            if (lift) ++_stats.liftsRidden;
            _Replan("off the lift");
        }
        return;
    }
    }
}

void AutopilotCtrl::_Drive(VehicleItemBaseCtrl& v, GameOverlayWindowCtrl& hud, float dt) {
    // Needs _segment to be within _plan. The reference dies when _Replan clears _plan, so nothing
    // may read seg after that call.
    const Autopilot::Segment& seg = _plan.segments[_segment];
    InputSystem* input = InputSystem::instance.Get();
    const float u = _SignedSpeed(v);
    const bool wantReverse = seg.dir < 0;
    if (input && input->IsReversing() != wantReverse) {
        // Change gear standing still, as the gear selector is meant to be used.
        _SetPedals(hud, false, true);
        if (std::fabs(u) > 0.05f) return;
        // If the gear still differs next frame, this branch runs and taps again; the path is not
        // tracked until it matches.
        Tap(hud.GearBox.Get());
        return;
    }
    const Autopilot::Tracker::Command cmd = _tracker.Update(_car, _RearPose(v), u);
    if (cmd.done) {
        _phase = Phase::Stop;
        _SetPedals(hud, false, true);
        return;
    }
    // This far off, the car is no longer on the path whose clearance was checked, so it brakes and
    // plans from where it stands.
    if (std::fabs(cmd.lateralError) > 0.7f || std::fabs(cmd.yawError) > 30.0f) {
        _SetPedals(hud, false, true);
        _Replan("off the path");
        return;
    }
    _SetSteer(hud, cmd.steer);
    // Positive means progress along the segment in either gear: -1.5 m/s in a reverse segment
    // gives 1.5.
    const float along = u * float(seg.dir);
    // The gap between the two limits lets the car coast instead of flicking between pedals. At a
    // target of 1.6, throttle is held below 1.48 and brake above 1.95.
    const bool throttle = along < cmd.targetSpeed - 0.12f;
    const bool brake = along > cmd.targetSpeed + 0.35f;
    _SetPedals(hud, throttle, brake);
    // Only unbroken time counts: one frame of movement or without throttle sets it back to zero.
    _stallTime = (throttle && std::fabs(u) < 0.05f) ? _stallTime + dt : 0.0f;
    if (_stallTime > 2.5f) _Replan("stalled");
}
