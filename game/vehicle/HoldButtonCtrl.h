#pragma once
// HoldButtonCtrl: a HUD control that reports press and release (the
// accelerator, the brake, the steer buttons). Pointer down runs
// `pressAction`, pointer up runs `releaseAction`, each by name from the
// invoke table of the nearest window above the control:
//   {"type": "HoldButtonCtrl", "pressAction": "OnPressThrottle",
//    "releaseAction": "OnReleaseThrottle"}
// A control that goes inactive while held reports its release, so a hidden
// accelerator never stays pressed.
#include <string>

#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "engine/ui/event_system.h"

class HoldButtonCtrl : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    std::string pressAction;
    std::string releaseAction;

    static const eng::FieldTable& Fields();

    // What a touch going down / up does.
    void Press();
    void Release();
    bool IsHeld() const { return _held; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnDisable() override;

private:
    void _Run(const std::string& action);
    bool _held = false;
};
