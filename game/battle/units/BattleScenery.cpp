/*
 * Runs the decoration of a stage: weather that tracks the camera, birds crossing the lane, swaying
 * trees and distant smoke. DynamicsHelperCtrl asks the current stage for each object, records it
 * in instances, and then places it or starts it through Init or SetData. After that the objects
 * drive themselves: weather by the camera's pan event, birds by Update, trees by tweens that start
 * one another. The timer, tween and event callbacks capture handles, not pointers, because their
 * object may be destroyed before they run. UnloadMission removes what was recorded and stops the
 * flock timer.
 */
#include "battle/units/BattleScenery.h"

#include "battle/play/CameraController.h"
#include "engine/render/camera.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemRendererCtrl.h"
#include "core/SceneController.h"
#include "engine/tween/tween.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
eng::Random& Rnd() { return SceneItemRendererCtrl::RenderRandom(); }

// Tries the controller's main camera object, then the controller itself, then the engine's main
// camera; with none of them the weather stays at its initial x.
float MainCameraX() {
    if (CameraController* cam = CameraController::instance.Get()) {
        if (eng::GameObject* main = cam->MainCamera.Get()) return main->transform()->position().x;
        return cam->transform()->position().x;
    }
    eng::Camera* c = eng::Camera::main();
    return c ? c->transform()->position().x : 0.0f;
}

// Null when the scene controller, its stage or the stage's lane is missing, so callers have to
// check.
WaypointsHelperCtrl* Lane() {
    SceneController* sc = SceneController::instance.Get();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    return stage ? stage->WaypointsHelper.Get() : nullptr;
}
} // namespace

// ---- rain and leaves ----
void RainItemCtrl::Init() {
    // Has to be the x wanted for a camera at 0, since OnPan adds the camera's x to it. Calling
    // Init again after a pan takes the already shifted x as the new base.
    initialPositionX = transform()->position().x;
    if (CameraController* cam = CameraController::instance.Get()) {
        // Drops the earlier subscription, so a repeated Init does not run OnPan twice per pan.
        if (_panSubscription) cam->OnUpdateScenePan.Unsubscribe(_panSubscription);
        eng::Handle<RainItemCtrl> self(this);
        _panSubscription = cam->OnUpdateScenePan.Subscribe(
            [self] {
                if (RainItemCtrl* r = self.Get()) r->OnPan();
            },
            Id());
    }
}

void RainItemCtrl::OnPan() {
    glm::vec3 p = transform()->position();
    // Worked out from the stored base each time, so nothing accumulates: base 2 with the camera at
    // 7 gives 9, however many pans led there.
    p.x = initialPositionX + MainCameraX();
    transform()->SetPosition(p);
}

void RainItemCtrl::OnDestroy() {
    // Matches the Id() given to Subscribe. The camera controller may already be gone, in which
    // case there is nothing to leave.
    if (CameraController* cam = CameraController::instance.Get()) cam->OnUpdateScenePan.UnsubscribeOwner(Id());
    _panSubscription = 0;
}

// ---- birds ----
void BirdItemCtrl::SetData(bool fromRight) {
    if (!SceneController::instance) return;
    isFromRight = fromRight;
    WaypointsHelperCtrl* lane = Lane();
    // The end where the flight begins. Without a lane the bird starts near the world origin.
    eng::Transform* end = lane ? (fromRight ? lane->EndPoint.Get() : lane->StartPoint.Get()) : nullptr;
    const glm::vec3 base = end ? end->position() : glm::vec3(0.0f);
    // The sideways offset keeps the birds of one flock from starting on the same spot; the height
    // is 1.9 to 2.5 above the end point.
    const float dx = Rnd().Range(-0.5f, 0.5f), dy = Rnd().Range(1.9f, 2.5f);
    transform()->SetPosition(base + glm::vec3(dx, dy, 0.0f));
    // A distance per frame: at 0.02 a bird needs about 1000 frames to cover 20 units.
    const float s = Rnd().Range(speedMin, speedMax);
    translationVector = {fromRight ? -s : s, 0.0f, 0.0f};
    if (eng::GameObject* c = Container.Get()) {
        glm::vec3& sc = c->transform()->localScale;
        // Taking the absolute value first makes the mirroring repeatable; merely flipping the sign
        // would turn the picture back on a second SetData.
        sc.x = fromRight ? -std::abs(sc.x) : std::abs(sc.x);
    }
}

void BirdItemCtrl::Update() {
    SceneController* sc = SceneController::instance.Get();
    if (!sc || !sc->stage || sc->isPaused) return;
    // Its own space: the step follows the bird's rotation and scale.
    transform()->localPosition += transform()->localRotation * translationVector;
    WaypointsHelperCtrl* lane = Lane();
    // Without both ends the bird flies on and is not removed here.
    if (!lane || !lane->StartPoint || !lane->EndPoint) return;
    const float x = transform()->position().x;
    // Only the far end is tested. A bird from the left may start up to 0.5 left of StartPoint, so
    // testing its own end as well would remove it at once.
    if ((isFromRight && x < lane->StartPoint->position().x) || (!isFromRight && x > lane->EndPoint->position().x))
        eng::GameObject::Destroy(gameObject());
}

// ---- tree sway ----
void TreeWindCtrl::Start() { Sway(); }

// One cycle: tilt for the drawn time, turn back for the same time, then call Sway again with new
// draws. A draw of 7 makes a 14 s cycle, with the punch running only during the first half.
void TreeWindCtrl::Sway() {
    const float time = float(Rnd().Range(5, 10));
    eng::Tweens::PunchPosition(transform(), {0.5f, 0.5f, 0.0f}, time, 1, 1.0f);
    eng::Transform* part = RectTransform ? RectTransform.Get() : transform();
    const float z = float(Rnd().Range(-30, 30));
    eng::Handle<TreeWindCtrl> self(this);
    eng::Handle<eng::Transform> target(part);
    eng::Tweens::LocalRotate(part, {0.0f, 0.0f, z}, time).OnComplete([self, target, time] {
        eng::Transform* t = target.Get();
        // If the tree or the swaying part is gone, the chain ends here because no further tween is
        // started.
        if (!self || !t) return;
        eng::Tweens::Rotate(t, glm::vec3(0.0f), time).OnComplete([self] {
            if (TreeWindCtrl* w = self.Get()) w->Sway();
        });
    });
}

// ---- the stage's dynamics ----
eng::GameObject* DynamicsHelperCtrl::CreateDynamicItem(const std::string& itemName) {
    SceneController* sc = SceneController::instance.Get();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    eng::GameObject* go = stage ? stage->CreateDynamicItem(itemName) : nullptr;
    // Birds destroy themselves but their handles stay in the list; UnloadMission skips the empty
    // ones.
    if (go) instances.emplace_back(go);
    return go;
}

void DynamicsHelperCtrl::StartRain() {
    if (eng::GameObject* g = CreateDynamicItem("RainItem")) {
        // Must come before Init, which records the resulting world x as the base for panning.
        g->transform()->localPosition = glm::vec3(0.0f);
        if (RainItemCtrl* r = g->GetComponent<RainItemCtrl>()) r->Init();
    }
}

void DynamicsHelperCtrl::StartWind() {
    if (eng::GameObject* g = CreateDynamicItem("LeafItem")) {
        g->transform()->localPosition = glm::vec3(0.0f);
        // Leaves use the same component as rain, so they follow the camera in the same way.
        if (RainItemCtrl* r = g->GetComponent<RainItemCtrl>()) r->Init();
    }
}

void DynamicsHelperCtrl::StartDistantSmoke() {
    // The last point is never chosen (count - 1); with none there is no smoke.
    if (smokePoints.empty()) return;
    const int i = Rnd().Range(0, int(smokePoints.size()) - 1);
    eng::Transform* point = smokePoints[size_t(i)].Get();
    if (!point) return;
    if (eng::GameObject* g = CreateDynamicItem("SmokeItem")) g->transform()->localPosition = point->position();
}

void DynamicsHelperCtrl::StartBirdsFlying(bool firstTime) {
    birdsFlyingTimer.Cancel();
    const int seconds = firstTime ? Rnd().Range(3, 15) : Rnd().Range(30, 40);
    eng::Handle<DynamicsHelperCtrl> self(this);
    eng::TimerOptions o;
    o.owner = Id();
    birdsFlyingTimer = eng::Timers::After(
        float(seconds),
        [self] {
            if (DynamicsHelperCtrl* d = self.Get()) {
                d->_FlyFlock();
                // The timer fires once, so each flock books the next, now with the longer delay.
                d->StartBirdsFlying(false);
            }
        },
        o);
}

void DynamicsHelperCtrl::_FlyFlock() {
    // Drawn once per flock, so all its birds fly the same way.
    const bool fromRight = Rnd().Range(0.0f, 1.0f) > 0.5f;
    const int flock = Rnd().Range(1, 4);
    int made = 0;
    do {
        if (eng::GameObject* g = CreateDynamicItem("BirdItem"))
            if (BirdItemCtrl* b = g->GetComponent<BirdItemCtrl>()) b->SetData(fromRight);
        // Counts attempts, not birds, so the loop still ends when the stage has no "BirdItem".
        // Range(1, 4) gives 1 to 3 passes.
        ++made;
    } while (made < flock);
}

void DynamicsHelperCtrl::UnloadMission() {
    for (auto& h : instances)
        if (eng::GameObject* g = h.Get()) eng::GameObject::Destroy(g);
    // A timer left pending would send another flock after the unload and go on booking new ones.
    birdsFlyingTimer.Cancel();
}

const eng::FieldTable& RainItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RainItemCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(RainItemCtrl);

const eng::FieldTable& BirdItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<BirdItemCtrl>()
                                             .Add("Container", &BirdItemCtrl::Container)
                                             .Add("speedMin", &BirdItemCtrl::speedMin).Range(0, 10)
                                             .Add("speedMax", &BirdItemCtrl::speedMax).Range(0, 10);
    return table;
}
PARKHAVEN_COMPONENT(BirdItemCtrl);

const eng::FieldTable& TreeWindCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TreeWindCtrl>().Add("RectTransform", &TreeWindCtrl::RectTransform);
    return table;
}
PARKHAVEN_COMPONENT(TreeWindCtrl);

// instances and birdsFlyingTimer are filled while the battle runs and are not listed here.
const eng::FieldTable& DynamicsHelperCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DynamicsHelperCtrl>().Add("smokePoints", &DynamicsHelperCtrl::smokePoints);
    return table;
}
PARKHAVEN_COMPONENT(DynamicsHelperCtrl);
