#pragma once
// ActionableCtrl: a stage prop that an action zone (ActionableTrigger)
// switches on, once per stage load: it sets the animation trigger "activate"
// when the prop has an animator and starts its lift when it has one.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class Animator;
}
class LiftCtrl;

class ActionableCtrl : public eng::Component {
public:
    eng::Handle<eng::Animator> Animator; // found on the same object at start; optional
    eng::Handle<LiftCtrl> Lift;          // optional
    bool isActivated = false;

    static const eng::FieldTable& Fields();

    // Once: the animation trigger and the lift; later calls do nothing.
    void Activate();

    void Start() override;
};
