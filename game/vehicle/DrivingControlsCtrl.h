#pragma once
// DrivingControlsCtrl: the steering half of the in-game HUD. It lives on the
// HUD window (GameOverlayWindowCtrl's object, or a child of it) and owns the
// three steering control types, their panels and the stored choice, the
// accelerator and brake flags the HUD's controls set, and the interior
// overlay. The HUD forwards its RefreshControlsMode, OnChangeCameraAngle and
// steer-button handlers here; the input service reads GetSteerInput,
// throttle and brake (class-wide `instance`, set in Awake).
//
// Control types (Data::ControlsType, stored under "control_type"):
//   SLIDE   (slider value - 0.5) × 2; the slider goes back to the middle only
//           when the mode is refreshed;
//   STEER   SteeringWheel.GetClampedValue();
//   BUTTON  the left/right buttons ramp a value at 2/s and let it fall back.
// A stored value outside 0..2 is read as STEER (the default), so a damaged
// store never leaves the player without a steering panel.
//
// Callbacks: Update runs the steer-button step (frame time); FixedUpdate
// turns the interior steering picture. Angles in degrees.
#include <memory>
#include <string>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class Image;
class Slider;
class RectTransform;
} // namespace eng
class SteeringWheelCtrl;

class DrivingControlsCtrl : public eng::Component {
public:
    static eng::Handle<DrivingControlsCtrl> instance;

    eng::Handle<SteeringWheelCtrl> SteeringWheel;
    eng::Handle<eng::Slider> SteeringSlider;
    eng::Handle<eng::GameObject> ControlsPanelSlideType;
    eng::Handle<eng::GameObject> ControlsPanelSteerType;
    eng::Handle<eng::GameObject> ControlsPanelButtonType;
    eng::Handle<eng::Image> ControlsChangeButtonIcon;
    eng::Handle<eng::GameObject> Interior;
    eng::Handle<eng::RectTransform> InteriorSteering;
    // Icons of the controls-change button, by type (UI sprite names).
    std::string steeringIconName = "steering_icon";
    std::string buttonIconName = "button_icon";
    std::string sliderIconName = "slider_icon";

    bool throttle = false; // the accelerator is held
    bool brake = false;    // the brake is held

    static const eng::FieldTable& Fields();

    // The stored type, read as STEER when it is not one of the three.
    static Data::ControlsType StoredControlType();

    float GetSteerInput() const;
    void RefreshControlsMode();
    // Shows the panel of `type` for this level without storing it (the
    // autopilot steers with the slider; the player's choice stays stored and
    // comes back at the next set-up).
    void ShowControlsType(Data::ControlsType type);
    void OnClickControlsChangeButton();
    void OnPressedLeftSteerButton() { _leftSteerButtonPressed = true; }
    void OnReleasedLeftSteerButton() { _leftSteerButtonPressed = false; }
    void OnPressedRightSteerButton() { _rightSteerButtonPressed = true; }
    void OnReleasedRightSteerButton() { _rightSteerButtonPressed = false; }
    // Shows the interior overlay exactly in the camera's INTERIOR view.
    void OnChangeCameraAngle();

    Data::ControlsType currentControlsType() const { return _currentControlsType; }
    float steerButtonValue() const { return _steerButtonValue; }
    // The steer-button step for one frame of `dt` seconds (Update runs it).
    void StepSteerButtons(float dt);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Data::ControlsType _currentControlsType = Data::ControlsType::STEER;
    bool _leftSteerButtonPressed = false;
    bool _rightSteerButtonPressed = false;
    float _steerButtonValue = 0.0f;
};
