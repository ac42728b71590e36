#pragma once
// Turns a vertical swipe longer than ThresholdValue screen pixels into an
// event, at most once per drag. Horizontal movement is ignored.
#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/templates/fields.h"
#include "engine/ui/event_system.h"

class WindowDragEventComponentCtrl : public eng::Component,
                                     public eng::IBeginDragHandler,
                                     public eng::IDragHandler,
                                     public eng::IEndDragHandler {
public:
    eng::Event<> Event;
    float ThresholdValue = 150.0f; // screen pixels
    bool Upwards = false;          // the direction that fires

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    static const eng::FieldTable& Fields();

private:
    glm::vec2 _dragStartPosition{0.0f};
    bool _dragStarted = false;
};
