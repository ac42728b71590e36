#pragma once
// SteeringWheelCtrl: the on-screen steering wheel of the STEER control type.
//
// A pointer that goes down on the wheel picture turns it by the change of the
// pointer's angle around the wheel's centre (clockwise is positive, steer
// right); the angle is held to ±maximumSteeringAngle and a pointer within
// 20 screen points of the centre does not turn it. A released wheel turns
// back to 0 at wheelReleasedSpeed degrees per second.
//
// Callbacks: the wheel takes its own pointer-down, drag and pointer-up events
// (the UI event step of the frame); Awake, the first time the wheel is
// active, computes its centre; Update turns a released wheel back and
// rotates the picture. Positions are screen points (bottom-left origin).
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"
#include "engine/ui/event_system.h"

namespace eng {
class RectTransform;
class Image;
} // namespace eng

class SteeringWheelCtrl : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IDragHandler,
                          public eng::IPointerUpHandler {
public:
    eng::Handle<eng::RectTransform> rectTransform; // the picture's rectangle, rotated to show the angle
    eng::Handle<eng::Image> Image;                 // the picture
    float maximumSteeringAngle = 200.0f;           // degrees either way
    float wheelReleasedSpeed = 200.0f;             // degrees per second back to 0
    std::vector<std::shared_ptr<eng::Sprite>> SteeringSprites; // one picture per design, by stored index

    static const eng::FieldTable& Fields();

    // Angle 0 and the design stored for the selected vehicle
    // ("vehicle_steerindex_" + its itemId; an index outside SteeringSprites
    // keeps the first design).
    void Init();
    // -1 .. 1
    float GetClampedValue() const;
    float GetAngle() const { return _wheelAngle; }
    bool IsHeld() const { return _wheelBeingHeld; }

    // Pointer handlers.
    void PressEvent(const eng::PointerEventData& eventData) { PressAt(eventData.position); }
    void DragEvent(const eng::PointerEventData& eventData) { DragAt(eventData.position); }
    void ReleaseEvent(const eng::PointerEventData& eventData) { ReleaseAt(eventData.position); }
    void OnPointerDown(eng::PointerEventData& e) override { PressEvent(e); }
    void OnDrag(eng::PointerEventData& e) override { DragEvent(e); }
    void OnPointerUp(eng::PointerEventData& e) override { ReleaseEvent(e); }
    // The same in screen points, for callers without an event record.
    void PressAt(glm::vec2 screenPoint);
    void DragAt(glm::vec2 screenPoint);
    void ReleaseAt(glm::vec2 screenPoint);

    // Centre in screen points; computed from the rectangle when the wheel
    // first becomes active. Tests and layouts without a canvas may set it.
    void SetCenterPoint(glm::vec2 center) { _centerPoint = center; }
    glm::vec2 GetCenterPoint() const { return _centerPoint; }

    void Awake() override;
    void Update() override;

private:
    void _ComputeCenterPoint();
    void _ApplyRotation();

    glm::vec2 _centerPoint{0.0f};
    float _wheelAngle = 0.0f;
    float _wheelPrevAngle = 0.0f;
    bool _wheelBeingHeld = false;
};
