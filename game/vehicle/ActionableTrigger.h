#pragma once
// ActionableTrigger: an action zone of a stage (a trigger collider). When the
// vehicle drives in, the HUD's one-time brake tutorial starts, and `delay`
// seconds later the zone's prop is activated (which does nothing after the
// first time). A zone tagged "AttachableCollider" also carries the vehicle:
// the vehicle is re-parented (world pose kept) to the zone's parent, a moving
// platform, until it drives out again, when it goes back to the parent it
// had. That parent is taken on the first entry only, so a second entry while
// attached cannot make the platform the parent to return to.
//
// Only colliders on an object with a VehicleItemBaseCtrl count. The delayed
// activation is a timer owned by the zone, cancelled when the zone is
// disabled or goes with its stage.
#include "engine/core/object.h"
#include "engine/core/timers.h"
#include "engine/physics/physics_listener.h"
#include "engine/templates/fields.h"

class ActionableCtrl;

class ActionableTrigger : public eng::Component, public eng::PhysicsListener {
public:
    static constexpr const char* AttachTag = "AttachableCollider";

    eng::Handle<ActionableCtrl> Actionable; // the prop to activate
    float delay = 0.0f;                     // seconds
    eng::Handle<eng::Transform> _previousParent;

    static const eng::FieldTable& Fields();

    bool HasPendingActivation() const { return _activation.IsPending(); }

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnDisable() override;

private:
    eng::TimerHandle _activation;
    bool _hasPreviousParent = false;
};
