/*
 * Reacts to a vehicle entering or leaving a zone. Entry schedules the prop's activation through a
 * timer and, for tagged zones, moves the vehicle under the zone's parent; exit undoes only the
 * re-parenting, so a pending activation still fires after the vehicle has left.
 */
#include "vehicle/ActionableTrigger.h"

#include "engine/physics/collider.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/ActionableCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

const eng::FieldTable& ActionableTrigger::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ActionableTrigger>()
                                             .Add("Actionable", &ActionableTrigger::Actionable)
                                             .Add("delay", &ActionableTrigger::delay)
                                             .Range(0, 600);
    return table;
}
PARKHAVEN_COMPONENT(ActionableTrigger);

void ActionableTrigger::OnTriggerEnter(eng::Collider& other) {
    VehicleItemBaseCtrl* vehicle = other.gameObject()->GetComponent<VehicleItemBaseCtrl>();
    if (!vehicle) return;
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->StartBrakeTutorial();
    // Entering again before the delay has run out restarts it, so one activation at most is
    // pending.
    _activation.Cancel();
    // The callback holds a handle, not a pointer, because the prop may be destroyed during the
    // delay.
    eng::Handle<ActionableCtrl> prop = Actionable;
    eng::TimerOptions options;
    options.owner = Id();
    _activation = eng::Timers::After(
        delay,
        [prop] {
            if (ActionableCtrl* p = prop.Get()) p->Activate();
        },
        options);
    if (gameObject()->CompareTag(AttachTag)) {
        eng::Transform* vt = vehicle->transform();
        if (!_hasPreviousParent) {
            _previousParent = vt->parent();
            _hasPreviousParent = true;
        }
        vt->SetParent(transform()->parent(), true);
    }
}

void ActionableTrigger::OnTriggerExit(eng::Collider& other) {
    VehicleItemBaseCtrl* vehicle = other.gameObject()->GetComponent<VehicleItemBaseCtrl>();
    // The flag is set only by an attaching entry, so untagged zones leave the vehicle's parent
    // untouched here.
    if (!vehicle || !_hasPreviousParent) return;
    vehicle->transform()->SetParent(_previousParent.Get(), true);
}

void ActionableTrigger::OnDisable() { _activation.Cancel(); }
