/*
 * Detects when a vehicle's front and back markers are both inside a slot, then completes the slot
 * once. Trigger callbacks keep two sets of collider keys, _Refresh turns them into the two public
 * flags, and CheckFinishParking reads only those flags, so every change to a set must be followed
 * by _Refresh. The finished state outlasts ResetMarkers, which clears only the markers.
 */
#include "vehicle/ParkingSlotItemCtrl.h"

#include "core/CoreServices.h"
#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Index in the high half, generation in the low half: index 5, generation 2 gives
// 0x0000000500000002. Objects that share an index but differ in generation get different keys.
uint64_t Key(const eng::Object& o) {
    const eng::ObjectId id = o.Id();
    return (uint64_t(id.index) << 32) | id.generation;
}
} // namespace

const eng::FieldTable& ParkingSlotItemCtrl::Fields() {
    using P = ParkingSlotItemCtrl;
    static const eng::FieldTable table = eng::FieldsOf<P>()
                                             .Add("Markings", &P::Markings)
                                             .Add("testCollisionCount", &P::testCollisionCount);
    return table;
}
PARKHAVEN_COMPONENT(ParkingSlotItemCtrl);

void ParkingSlotItemCtrl::Awake() {
    testCollisionCount = 0;
    ResetMarkers();
}

void ParkingSlotItemCtrl::ResetMarkers() {
    _front.clear();
    _back.clear();
    _Refresh();
}

void ParkingSlotItemCtrl::_Refresh() {
    frontTrigger = !_front.empty();
    backTrigger = !_back.empty();
}

// Prefers a stage among the parents and falls back to the scene's current one; null when neither
// exists.
StageItemBaseCtrl* ParkingSlotItemCtrl::_Stage() const {
    if (auto* s = GetComponentInParent<StageItemBaseCtrl>()) return s;
    auto* sc = SceneController::instance.Get();
    return sc ? sc->stage.Get() : nullptr;
}

void ParkingSlotItemCtrl::OnTriggerEnter(eng::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    eng::Log::Info(tag);
    if (tag == FrontTag) _front.insert(Key(other));
    else if (tag == BackTag) _back.insert(Key(other));
    _Refresh();
    // The overlay is told about every collider that enters, whatever its tag.
    if (auto* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnEnterParking();
    CheckFinishParking();
}

void ParkingSlotItemCtrl::OnTriggerExit(eng::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    eng::Log::Info(tag);
    if (tag == FrontTag) _front.erase(Key(other));
    else if (tag == BackTag) _back.erase(Key(other));
    _Refresh();
}

void ParkingSlotItemCtrl::CheckFinishParking() {
    if (_isFinished || !frontTrigger || !backTrigger) return;
    StageItemBaseCtrl* stage = _Stage();
    // Returning before _isFinished is set lets a later call complete the slot. With no stage at
    // all, the target test is skipped and the slot can still finish.
    if (stage && !stage->IsCurrentTargetSlot(this)) return;
    // Marked first: the stage's report may run anything, and a parked slot
    // never reports again.
    _isFinished = true;
    if (auto* m = Markings.Get()) m->color = eng::Color(0.0f, 1.0f, 0.0f, 1.0f);
    CoreServices::PlaySoundEffect("reach_destination", false, 1.0f, 1.0f, false);
    if (stage) stage->OnFinishedParking();
}
