#pragma once
// InputSystem: turns the keyboard and the HUD's driving controls into the
// three inputs of the driven vehicle, once per frame (Update), and hands them
// to VehicleItemBaseCtrl::Move. One per main scene (class-wide `instance`,
// set in Awake).
//
// Keys: up arrow or W = accelerator, right/left arrows or D/A steer, space =
// hand brake, down arrow or S = brake (the same as the HUD's brake pedal).
// There is no key for backward motion: backward is the reverse gear
// (`reversing`, flipped by the HUD's gear selector) with the accelerator.
// A steering key overrides the on-screen steering; the on-screen accelerator
// and brake add to the keys.
//
// The driven vehicle is the scene controller's current vehicle; without one
// the service does nothing. Without the HUD's driving controls only keys drive.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class VehicleItemBaseCtrl;

class InputSystem : public eng::Component {
public:
    static eng::Handle<InputSystem> instance;

    float motorInput = 0.0f; // handed to the vehicle this frame
    float steerInput = 0.0f;
    bool handBrake = false;
    bool reversing = false;        // the reverse gear is selected (motor negated)
    float accelSensibility = 10.0f; // kept with the scene; not used
    float accelSmooth = 0.5f;       // kept with the scene; not used

    static const eng::FieldTable& Fields();

    // What the frame's controls amount to.
    struct Controls {
        bool up = false, right = false, left = false, space = false;
        bool down = false; // the brake key
        bool hud = false; // the HUD's driving controls exist
        float hudSteer = 0.0f;
        bool hudThrottle = false, hudBrake = false;
    };
    struct Result {
        float motor = 0.0f, steer = 0.0f;
        bool hand = false;
    };
    static Result Combine(const Controls& controls, bool reversing);
    // The keyboard half of Controls from this frame's held keys.
    static Controls ReadKeys();

    // Level start: inputs cleared, reverse gear off.
    void Init();
    void ToggleReverse() { reversing = !reversing; }
    bool IsReversing() const { return reversing; }
    // The vehicle input goes to (the scene controller's current vehicle).
    static VehicleItemBaseCtrl* DrivenVehicle();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
