#pragma once
// ParkingSlotItemCtrl: one parking slot of a driving stage, on an object
// whose trigger collider covers the slot. The driven vehicle carries two
// trigger markers tagged "ParkingTriggerFront" and "ParkingTriggerBack"; the
// slot is parked when both are inside it at the same time, whichever way the
// vehicle came in. It then paints its markings green, plays
// "reach_destination" and reports to its stage, once.
//
// Markers are counted per collider, so an exit clears only what entered and
// a removed vehicle (whose markers report their exit as it goes) leaves no
// marker behind; ResetMarkers forgets them all when the stage gets a new
// vehicle. Only the stage's current target slot completes (the stage walks
// its slots in order); the stage re-tests it when it becomes the target.
//
// Callbacks: trigger enter/exit in the physics dispatch after a fixed step.
#include <cstdint>
#include <set>

#include "engine/core/object.h"
#include "engine/physics/physics_listener.h"
#include "engine/templates/fields.h"

namespace eng {
class SpriteRenderer;
class Collider;
} // namespace eng
class StageItemBaseCtrl;

class ParkingSlotItemCtrl : public eng::Component, public eng::PhysicsListener {
public:
    static constexpr const char* FrontTag = "ParkingTriggerFront";
    static constexpr const char* BackTag = "ParkingTriggerBack";

    eng::Handle<eng::SpriteRenderer> Markings; // the painted slot markings
    int testCollisionCount = 0;                // kept with the template; not used
    bool frontTrigger = false;                 // a front marker is inside
    bool backTrigger = false;                  // a back marker is inside

    static const eng::FieldTable& Fields();

    // Parks the slot when both markers are inside and the stage targets it.
    void CheckFinishParking();
    bool IsFinished() const { return _isFinished; }
    // Forgets every marker inside (a new vehicle is about to be placed).
    void ResetMarkers();

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    StageItemBaseCtrl* _Stage() const;
    void _Refresh();

    std::set<uint64_t> _front; // marker colliders inside, by packed object id
    std::set<uint64_t> _back;
    bool _isFinished = false;
};
