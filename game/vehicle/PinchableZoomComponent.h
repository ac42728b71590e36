#pragma once
// Makes its own UI element (the village's kingdom picture) zoomable: two
// fingers (or Ctrl + wheel on the desktop, which the input layer turns into
// two touches) zoom around the point between them and drag it; lifting them
// springs back to the resting scale, position and pivot over 1 s. The plain
// wheel changes currentZoom and the pivot only. A tap raises OnClickEvents
// (not for the right button).
//
// Resting zoom is 1.4. currentZoom stays within [minZoom, maxZoom]. A pinch
// that starts with both fingers on one point, or an element with a zero
// size, changes nothing instead of dividing by zero.
// One instance (class-wide `instance`). Main thread only.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/templates/fields.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace eng {
class RectTransform;
}

class PinchableZoomComponent : public eng::Component,
                               public eng::IPointerDownHandler,
                               public eng::IPointerUpHandler,
                               public eng::IPointerClickHandler {
public:
    static eng::Handle<PinchableZoomComponent> instance;

    eng::Event<eng::PointerEventData&> OnClickEvents;
    eng::Event<> OnUpdateZoom;
    float minZoom = 1.0f;
    float maxZoom = 5.0f;
    float zoomLerpSpeed = 20.0f; // per second
    bool isPinching = false;
    float startPinchDist = 0.0f;
    float startPinchZoom = 1.0f;
    glm::vec2 startPinchCenterPosition{0.0f};
    glm::vec2 startPinchScreenPosition{0.0f};
    float mouseWheelSensitivity = 1.0f;
    eng::Handle<eng::RectTransform> content;
    glm::vec2 dragStartPoint{0.0f};
    glm::vec2 dragCurrentPoint{0.0f};
    glm::vec2 ss{0.0f};
    glm::vec3 contentInitialScale{1.4f};
    glm::vec3 contentInitialPosition{0.0f};
    bool dragging = false;
    eng::Tween _zoomOutTween, _positionBackTween, _pivotBackTween;

    float currentZoom() const { return _currentZoom; }
    void SetCurrentZoom(float zoom); // raises OnUpdateZoom
    eng::RectTransform* GetContent() const;
    // Scale 3, then back to the resting scale over 4 s.
    void KingdomPoppingOutTween();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

    // Moves the pivot under a screen point without moving the picture.
    void SetPivotToScreenPosition(glm::vec2 screenPosition);
    void OnPinchStart(glm::vec2 p1, glm::vec2 p2);
    void OnPinch(glm::vec2 p1, glm::vec2 p2);
    // Distance of two screen points in the element's local units.
    float Distance(glm::vec2 pos1, glm::vec2 pos2) const;
    void _ReturnToInitialZoom();
    void _StopReturnToInitialZoomTween();

private:
    float _currentZoom = 1.0f;
};
