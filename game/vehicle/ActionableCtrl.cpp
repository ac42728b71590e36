/*
 * Looks up the optional animator at start, then lets the first Activate fire it and the lift; the
 * flag blocks repeats.
 */
#include "vehicle/ActionableCtrl.h"

#include "engine/anim/animator.h"
#include "vehicle/LiftCtrl.h"

const eng::FieldTable& ActionableCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ActionableCtrl>().Add("Lift", &ActionableCtrl::Lift);
    return table;
}
PARKHAVEN_COMPONENT(ActionableCtrl);

void ActionableCtrl::Start() {
    // Clearing the flag here makes the prop usable again whenever Start runs.
    isActivated = false;
    Animator = GetComponent<eng::Animator>();
}

void ActionableCtrl::Activate() {
    if (isActivated) return;
    if (eng::Animator* a = Animator.Get()) a->SetTrigger("activate");
    if (LiftCtrl* lift = Lift.Get()) lift->MoveLift();
    isActivated = true;
}
