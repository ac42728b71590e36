/*
 * Turns pointer movement around the wheel's centre into a limited steering angle. A press records
 * a reference angle, each drag adds the change since the previous pointer position, and Update
 * lets a released wheel run back and draws the result. The centre must be set before the first
 * press, because every pointer angle is measured from it.
 */
#include "vehicle/SteeringWheelCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/core/time.h"
#include "engine/render/render_fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleRules.h"

const eng::FieldTable& SteeringWheelCtrl::Fields() {
    using S = SteeringWheelCtrl;
    // The range of maximumSteeringAngle starts at 1, leaving out 0, because GetClampedValue
    // divides by it.
    static const eng::FieldTable table = eng::FieldsOf<S>()
        .Add("rectTransform", &S::rectTransform)
        .Add("Image", &S::Image)
        .Add("maximumSteeringAngle", &S::maximumSteeringAngle).Range(1, 3600)
        .Add("wheelReleasedSpeed", &S::wheelReleasedSpeed).Range(0, 100000)
        .Add("SteeringSprites", &S::SteeringSprites);
    return table;
}
PARKHAVEN_COMPONENT(SteeringWheelCtrl);

void SteeringWheelCtrl::Awake() {
    if (!rectTransform) rectTransform = GetComponent<eng::RectTransform>();
    _ComputeCenterPoint();
}

void SteeringWheelCtrl::_ComputeCenterPoint() {
    auto* rt = rectTransform.Get();
    if (!rt) return;
    // Overlay canvases: world corners are screen pixels.
    auto corners = rt->GetWorldCorners();
    // Opposite corners are enough to find the middle: (100, 50) and (300, 250) give (200, 150).
    glm::vec2 lowerLeft(corners[0]), upperRight(corners[2]);
    float width = upperRight.x - lowerLeft.x;
    float height = upperRight.y - lowerLeft.y;
    _centerPoint = {lowerLeft.x + width / 2.0f, upperRight.y - height / 2.0f};
}

void SteeringWheelCtrl::Init() {
    _wheelAngle = 0.0f;
    int design = 0;
    if (auto* scene = SceneController::instance.Get())
        if (auto* v = scene->currentMainMenuVehicle.Get())
            design = LocalStore::GetDataInt("vehicle_steerindex_" + std::to_string(v->itemId), 0);
    // A stored design the content no longer has falls back to the first.
    if (design < 0 || design >= int(SteeringSprites.size())) design = 0;
    if (auto* img = Image.Get())
        if (!SteeringSprites.empty()) img->sprite = SteeringSprites[size_t(design)];
    // Shows the reset angle at once instead of waiting for the next Update.
    _ApplyRotation();
}

// DragAt keeps the angle within the maximum, so the quotient stays in range: 100 of 200 degrees
// gives 0.5.
float SteeringWheelCtrl::GetClampedValue() const { return _wheelAngle / maximumSteeringAngle; }

// Only the reference is taken, so the wheel does not jump to the pointer.
void SteeringWheelCtrl::PressAt(glm::vec2 p) {
    _wheelBeingHeld = true;
    _wheelPrevAngle = VehicleRules::AngleFromUp(p - _centerPoint);
}

void SteeringWheelCtrl::DragAt(glm::vec2 p) {
    const float a = VehicleRules::AngleFromUp(p - _centerPoint);
    // Near the hub the angle jumps about; only farther out does it steer.
    if (glm::length(p - _centerPoint) > 20.0f) {
        // The sign depends on the side: a change from 30 to 40 adds 10 degrees right of the centre
        // and takes 10 away left of it.
        const float d = a - _wheelPrevAngle;
        if (p.x > _centerPoint.x) _wheelAngle += d;
        else _wheelAngle -= d;
    }
    _wheelAngle = std::clamp(_wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Stored even when the pointer is too near the hub to steer, so leaving the hub adds only the
    // latest change and not all the movement made inside it.
    _wheelPrevAngle = a;
}

void SteeringWheelCtrl::ReleaseAt(glm::vec2 p) {
    // Counts the movement between the last drag and the release before letting go.
    DragAt(p);
    _wheelBeingHeld = false;
}

void SteeringWheelCtrl::Update() {
    if (!_wheelBeingHeld) _wheelAngle = VehicleRules::ReturnWheel(_wheelAngle, wheelReleasedSpeed, eng::Time::deltaTime());
    // Drags change only the number; the picture catches up here every frame.
    _ApplyRotation();
}

void SteeringWheelCtrl::_ApplyRotation() {
    eng::Transform* t = rectTransform ? rectTransform->transform() : transform();
    t->SetLocalEulerAngles({0.0f, 0.0f, -_wheelAngle});
}
