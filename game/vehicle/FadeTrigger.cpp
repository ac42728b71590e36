/*
 * Switches the "Faded" parts of the listed scenery on when a collider with a matching tag enters
 * and off when one leaves. Both callbacks filter through Fades and end in FadeCameraObstacles.
 */
#include "vehicle/FadeTrigger.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"

const eng::FieldTable& FadeTrigger::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<FadeTrigger>().Add("FadeObjectsLODGroups", &FadeTrigger::FadeObjectsLODGroups);
    return table;
}
PARKHAVEN_COMPONENT(FadeTrigger);

// Enter and exit share this test, so a tag added here takes effect for showing and hiding alike.
bool FadeTrigger::Fades(const eng::GameObject& other) {
    return other.CompareTag("ParkingTriggerFront") || other.CompareTag("CameraFadeTrigger");
}

void FadeTrigger::OnTriggerEnter(eng::Collider& other) {
    if (!Fades(*other.gameObject())) return;
    eng::Log::Info("FadeTrigger enter: " + other.gameObject()->name);
    FadeCameraObstacles(true);
}

void FadeTrigger::OnTriggerExit(eng::Collider& other) {
    if (!Fades(*other.gameObject())) return;
    eng::Log::Info("FadeTrigger exit: " + other.gameObject()->name);
    FadeCameraObstacles(false);
}

void FadeTrigger::FadeCameraObstacles(bool isTrue) {
    for (auto& h : FadeObjectsLODGroups) {
        eng::GameObject* group = h.Get();
        // Entries whose object is unset are passed over.
        if (!group) continue;
        for (eng::Transform* child : group->transform()->children()) {
            // The name must match exactly. Grandchildren are checked whatever their parent is
            // called, and deeper levels are left alone.
            if (child->gameObject()->name == "Faded") child->gameObject()->SetActive(isTrue);
            for (eng::Transform* grandchild : child->children())
                if (grandchild->gameObject()->name == "Faded") grandchild->gameObject()->SetActive(isTrue);
        }
    }
}
