/*
 * Samples the held keys and, when the HUD's controls are active, the on-screen ones into one
 * Controls value. Combine, which touches no members, reduces that to a Result, and Update stores
 * it in the public input fields and passes it to the driven vehicle. Only the reverse flag carries
 * over from one frame's calculation to the next; the rest is rebuilt from scratch.
 */
#include "vehicle/InputSystem.h"

#include <algorithm>

#include "core/SceneController.h"
#include "engine/input/input.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

eng::Handle<InputSystem> InputSystem::instance;

const eng::FieldTable& InputSystem::Fields() {
    using I = InputSystem;
    static const eng::FieldTable table = eng::FieldsOf<I>()
        .Add("accelSensibility", &I::accelSensibility)
        .Add("accelSmooth", &I::accelSmooth);
    return table;
}
PARKHAVEN_COMPONENT(InputSystem);

InputSystem::Result InputSystem::Combine(const Controls& c, bool reversing) {
    Result r;
    r.motor = c.up ? 1.0f : 0.0f;
    // With both steering keys held, right wins: the result is 1, not 0.
    r.steer = c.right ? 1.0f : (c.left ? -1.0f : 0.0f);
    r.hand = c.space || c.down;
    if (c.hud) {
        // Zero means that no steering key is held, so only then does the HUD's value pass through.
        if (r.steer == 0.0f) r.steer = c.hudSteer;
        r.hand = r.hand || c.hudBrake;
        r.motor = std::max(r.motor, c.hudThrottle ? 1.0f : 0.0f);
    }
    // Negated last so that it covers key and on-screen pedal alike: W held in reverse gives -1.
    if (reversing) r.motor = -r.motor;
    return r;
}

void InputSystem::Awake() { instance = this; }

void InputSystem::OnDestroy() {
    // Another instance may have registered itself since; its handle must survive this one's end.
    if (instance.Get() == this) instance.Reset();
}

void InputSystem::Init() {
    motorInput = 0.0f;
    steerInput = 0.0f;
    handBrake = false;
    reversing = false;
}

VehicleItemBaseCtrl* InputSystem::DrivenVehicle() {
    auto* scene = SceneController::instance.Get();
    return scene ? scene->currentVehicle.Get() : nullptr;
}

InputSystem::Controls InputSystem::ReadKeys() {
    using eng::Input;
    using K = eng::KeyCode;
    Controls c;
    c.up = Input::GetKey(K::UpArrow) || Input::GetKey(K::W);
    c.right = Input::GetKey(K::RightArrow) || Input::GetKey(K::D);
    c.left = Input::GetKey(K::LeftArrow) || Input::GetKey(K::A);
    c.down = Input::GetKey(K::DownArrow) || Input::GetKey(K::S);
    c.space = Input::GetKey(K::Space);
    return c;
}

void InputSystem::Update() {
    VehicleItemBaseCtrl* vehicle = DrivenVehicle();
    // Without a vehicle the three input fields keep their last values.
    if (!vehicle) return;
    Controls c = ReadKeys();
    if (auto* hud = DrivingControlsCtrl::instance.Get(); hud && hud->isActiveAndEnabled()) {
        c.hud = true;
        c.hudSteer = hud->GetSteerInput();
        c.hudThrottle = hud->throttle;
        c.hudBrake = hud->brake;
    }
    Result r = Combine(c, reversing);
    motorInput = r.motor;
    steerInput = r.steer;
    handBrake = r.hand;
    vehicle->Move(motorInput, steerInput, handBrake);
}
