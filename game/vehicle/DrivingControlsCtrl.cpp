/*
 * Reduces three steering controls to one steer value and shows the panel that belongs to the
 * active one. The stored choice passes through StoredControlType into ShowControlsType, which sets
 * _currentControlsType, and GetSteerInput then reads the slider, the wheel or the ramped button
 * value by that field. Update advances the button value per frame, while FixedUpdate turns the
 * interior wheel from the same GetSteerInput result. Awake must run before other code can reach
 * the object through `instance`.
 */
#include "vehicle/DrivingControlsCtrl.h"

#include "core/LocalStore.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "ui/UIController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/SteeringWheelCtrl.h"
#include "vehicle/VehicleRules.h"

eng::Handle<DrivingControlsCtrl> DrivingControlsCtrl::instance;

const eng::FieldTable& DrivingControlsCtrl::Fields() {
    using D = DrivingControlsCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
        .Add("SteeringWheel", &D::SteeringWheel)
        .Add("SteeringSlider", &D::SteeringSlider)
        .Add("ControlsPanelSlideType", &D::ControlsPanelSlideType)
        .Add("ControlsPanelSteerType", &D::ControlsPanelSteerType)
        .Add("ControlsPanelButtonType", &D::ControlsPanelButtonType)
        .Add("ControlsChangeButtonIcon", &D::ControlsChangeButtonIcon)
        .Add("Interior", &D::Interior)
        .Add("InteriorSteering", &D::InteriorSteering)
        .Add("steeringIconName", &D::steeringIconName)
        .Add("buttonIconName", &D::buttonIconName)
        .Add("sliderIconName", &D::sliderIconName);
    return table;
}
PARKHAVEN_COMPONENT(DrivingControlsCtrl);

Data::ControlsType DrivingControlsCtrl::StoredControlType() {
    Data::ControlsType t = LocalStore::GetControlType();
    switch (t) {
    case Data::ControlsType::SLIDE:
    case Data::ControlsType::STEER:
    case Data::ControlsType::BUTTON: return t;
    }
    // An enum variable can hold a number that matches no enumerator, so the switch may fall
    // through to here.
    return Data::ControlsType::STEER;
}

void DrivingControlsCtrl::Awake() { instance = this; }

void DrivingControlsCtrl::OnDestroy() {
    // The check keeps a late destroy of an older object from clearing a handle that already points
    // to its successor.
    if (instance.Get() == this) instance.Reset();
}

float DrivingControlsCtrl::GetSteerInput() const {
    switch (_currentControlsType) {
    case Data::ControlsType::SLIDE:
        // Maps the slider's middle to straight ahead: 0.5 gives 0, 0.75 gives 0.5 and 0 gives -1.
        if (auto* s = SteeringSlider.Get()) return (s->value() - 0.5f) * 2.0f;
        return 0.0f;
    case Data::ControlsType::STEER:
        if (auto* w = SteeringWheel.Get()) return w->GetClampedValue();
        return 0.0f;
    case Data::ControlsType::BUTTON: break;
    }
    return _steerButtonValue;
}

void DrivingControlsCtrl::RefreshControlsMode() { ShowControlsType(StoredControlType()); }

void DrivingControlsCtrl::ShowControlsType(Data::ControlsType type) {
    _currentControlsType = type;
    const Data::ControlsType t = _currentControlsType;
    if (auto* p = ControlsPanelSteerType.Get()) p->SetActive(t == Data::ControlsType::STEER);
    if (auto* p = ControlsPanelSlideType.Get()) p->SetActive(t == Data::ControlsType::SLIDE);
    if (auto* p = ControlsPanelButtonType.Get()) p->SetActive(t == Data::ControlsType::BUTTON);
    if (auto* icon = ControlsChangeButtonIcon.Get()) {
        const std::string& name = t == Data::ControlsType::STEER    ? steeringIconName
                                  : t == Data::ControlsType::BUTTON ? buttonIconName
                                                                    : sliderIconName;
        // Without a UIController the icon keeps the sprite it had.
        if (auto* ui = UIController::instance.Get()) icon->sprite = ui->GetSpriteByName(name);
    }
    // Both resets mean zero steer, since 0.5 on the slider maps to 0, so a mode change carries no
    // old steering over.
    if (auto* s = SteeringSlider.Get()) s->SetValue(0.5f);
    _steerButtonValue = 0.0f;
}

void DrivingControlsCtrl::OnClickControlsChangeButton() {
    Data::ControlsType next = Data::ControlsType::STEER;
    // The cycle starts from the stored type, not the one on screen. With BUTTON stored and the
    // slider shown through ShowControlsType, a click moves on to SLIDE.
    switch (StoredControlType()) {
    case Data::ControlsType::SLIDE: next = Data::ControlsType::STEER; break;
    case Data::ControlsType::STEER: next = Data::ControlsType::BUTTON; break;
    case Data::ControlsType::BUTTON: next = Data::ControlsType::SLIDE; break;
    }
    LocalStore::SetControlType(next);
    RefreshControlsMode();
}

void DrivingControlsCtrl::OnChangeCameraAngle() {
    auto* cam = CameraSmoothFollow::instance.Get();
    if (auto* interior = Interior.Get())
        interior->SetActive(cam && cam->GetCurrentCameraAngle() == CameraSmoothFollow::CameraAngleType::INTERIOR);
}

void DrivingControlsCtrl::StepSteerButtons(float dt) {
    // The value is stepped in every control type, but GetSteerInput reads it only for BUTTON.
    _steerButtonValue =
        VehicleRules::SteerButtonStep(_steerButtonValue, _leftSteerButtonPressed, _rightSteerButtonPressed, dt);
}

void DrivingControlsCtrl::Update() { StepSteerButtons(eng::Time::deltaTime()); }

void DrivingControlsCtrl::FixedUpdate() {
    auto* rt = InteriorSteering.Get();
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    float maxAngle = 200.0f;
    // The wheel's own limit replaces the 200 degree fallback, so the picture matches the real
    // wheel. With 200, a steer of 0.5 sets the z angle to -100.
    if (auto* w = SteeringWheel.Get()) maxAngle = w->maximumSteeringAngle;
    rt->transform()->SetLocalEulerAngles({0.0f, 0.0f, -GetSteerInput() * maxAngle});
}
