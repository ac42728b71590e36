#pragma once
// FadeTrigger: the follow camera's obstacle-fading zone (a trigger collider
// on the camera's FadeTrigger object, switched off in the INTERIOR view).
// When the vehicle's front marker ("ParkingTriggerFront") or a collider
// tagged "CameraFadeTrigger" enters, the listed scenery shows its faded
// versions; when it leaves, they hide again.
//
// There is no level-of-detail system: each entry of FadeObjectsLODGroups is
// the scenery object whose direct children and grandchildren named "Faded"
// are shown or hidden.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_listener.h"
#include "engine/templates/fields.h"

class FadeTrigger : public eng::Component, public eng::PhysicsListener {
public:
    std::vector<eng::Handle<eng::GameObject>> FadeObjectsLODGroups;

    static const eng::FieldTable& Fields();

    // Shows (true) or hides every "Faded" child and grandchild of the groups.
    void FadeCameraObstacles(bool isTrue);

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    static bool Fades(const eng::GameObject& other);
};
