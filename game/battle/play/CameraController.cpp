// The battle camera: input steps, clamping, inertia, shake and glides.
#include "battle/play/CameraController.h"

#include <algorithm>

#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/StageItemBaseCtrl.h"

// Drives the side view of a battle by moving two transforms: this object for shakes and glides,
// its child camera for pans and clamping. Each frame the pointer state becomes a tap, a pan or an
// item drag, and then either the clamp or the inertia moves the camera, not both. The two boundary
// flags make that choice: while one is set, the clamp keeps running until its marker has left the
// view. OnMissionLoaded must come first, since it saves the earlier view, takes the markers and
// starts the opening glide, and OnMissionUnloaded undoes it.
eng::Handle<CameraController> CameraController::instance;

namespace {
SceneController* SC() { return SceneController::instance.Get(); }

// The shake is presentation: its own stream, never the battle's.
eng::Random& ShakeRandom() {
    // Built on first use with a fixed seed, so the shake offsets follow the same sequence in every
    // run.
    static eng::Random r(0x5A4EC0DEull);
    return r;
}
} // namespace

void CameraController::Awake() {
    instance = this;
    // GroundPointAt looks the layer up by name, so a layer that already carries this name keeps
    // its own index.
    if (eng::LayerMask::NameToLayer("RaycastCollider") < 0) eng::LayerMask::SetName(RaycastColliderLayer, "RaycastCollider");
}

void CameraController::OnDestroy() {
    // Another controller may have become the instance since, and its handle must survive this one.
    if (instance.Get() == this) instance.Reset();
    OnUpdateScenePan.Clear();
    OnTapGround.Clear();
    OnCameraReachedRight.Clear();
}

eng::Camera* CameraController::mainCamera() const {
    eng::GameObject* go = MainCamera.Get();
    return go ? go->GetComponent<eng::Camera>() : nullptr;
}

bool CameraController::IsUsingUI() const {
    // Once an armed item is being dragged, passing over a panel must not interrupt it, or the drop
    // would not be delivered while the pointer is there.
    if (dragAndDropSceneItem && _isDraggingSceneStarted) return false;
    const auto& es = eng::EventSystem::current();
    if (es.IsPointerOverGameObject(-1)) return true;
    // Just the first touch is tested, the same one _RefreshTouch takes the position from.
    if (eng::Input::touchCount() > 0) return es.IsPointerOverGameObject(eng::Input::GetTouch(0).fingerId);
    return false;
}

// Without a camera or a hit the result is the infinity vector, so callers must test for it, or for
// a finite difference, before using the point.
glm::vec3 CameraController::GroundPointAt(const glm::vec2& screen) const {
    eng::Camera* cam = mainCamera();
    if (!cam) return positiveInfinityVector;
    const eng::Ray ray = cam->ScreenPointToRay(screen);
    eng::RaycastHit hit;
    const int mask = eng::LayerMask::GetMask({"RaycastCollider"});
    if (!eng::Physics::Raycast(ray, RaycastDistance, mask, &hit)) return positiveInfinityVector;
    return hit.point;
}

// ---- battle start and end ----
void CameraController::OnMissionLoaded() {
    SceneController* sc = SC();
    StageItemBaseCtrl* stage = sc ? sc->stage.Get() : nullptr;
    if (stage) {
        // The stage's markers are the camera's: its right one sits at the lane's end.
        CameraClampLeft = stage->CameraClampLeft;
        CameraClampRight = stage->CameraClampRight;
    }
    eng::GameObject* camObject = MainCamera.Get();
    eng::Camera* cam = mainCamera();
    // Saved only when no battle is active. A second load without an unload would otherwise save
    // the battle view and lose the one to restore.
    if (camObject && cam && !_battleActive) {
        _savedOrthographic = cam->orthographic;
        _savedOrthographicSize = cam->orthographicSize;
        _savedLocalPosition = camObject->transform()->localPosition;
        _savedLocalRotation = camObject->transform()->localRotation;
    }
    if (CameraSmoothFollow* follow = CameraSmoothFollow::instance.Get()) follow->target.Reset();
    // A glide still running would overwrite the position set next.
    eng::Tweens::Kill(transform());
    transform()->localPosition = glm::vec3(0.0f, BattleHeight, 0.0f);
    transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (camObject && cam) {
        camObject->transform()->SetParent(transform(), false);
        cam->orthographic = true;
        cam->orthographicSize = battleOrthographicSize;
        // Side view along +z, the left marker just off the screen: ClampLeft
        // brings it 100 px in and the glide takes it out again.
        float startX = 0.0f;
        // Half the view width plus 1 puts the left edge of the view one unit right of the marker.
        // With size 3.6 and a 720 px high view, one unit is 100 px, so the marker starts at about
        // x = -100 px.
        if (CameraClampLeft) startX = CameraClampLeft->position().x + battleOrthographicSize * cam->aspect() + 1.0f;
        camObject->transform()->localPosition = glm::vec3(startX, 0.0f, -BattleDistance);
        camObject->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    _battleActive = true;
    _isPanningScene = _isDraggingSceneStarted = false;
    _previousTouchCount = 0;
    // A slow glide for the opening; the first pan raises the speed to 10.
    _clampSpeed = 1.0f;
    // Needs the projection and position set above, because it measures the marker through the
    // camera.
    ClampLeft();
    // Makes Update call ClampCamera from the next frame on, which carries out the glide.
    _outOfLeftBoundary = true;
    _panVelocity = glm::vec3(0.0f);
}

void CameraController::OnMissionUnloaded() {
    // The saved view is valid only after a load, so an unload without one must not apply it.
    if (!_battleActive) return;
    _battleActive = false;
    // A stopped routine doesn't reach its own last lines, so the shake state and this object's
    // position are reset by hand here.
    StopRoutine(_shakeRoutine);
    isShaking = false;
    shakeDuration = 0.0f;
    eng::Tweens::Kill(transform());
    transform()->localPosition = glm::vec3(0.0f);
    transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (eng::Camera* cam = mainCamera()) {
        // Ends a zoom from ZoomCamera, which would go on changing the size restored below.
        eng::Tweens::Kill(cam);
        cam->orthographic = _savedOrthographic;
        cam->orthographicSize = _savedOrthographicSize;
        cam->transform()->localPosition = _savedLocalPosition;
        cam->transform()->localRotation = _savedLocalRotation;
    }
    _panVelocity = glm::vec3(0.0f);
    _outOfLeftBoundary = _outOfRightBoundary = false;
    _isPanningScene = _isDraggingSceneStarted = false;
    dragAndDropSceneItem = false;
    CameraClampLeft.Reset();
    CameraClampRight.Reset();
}

// Plays the opening glide again from wherever the camera is. ClampLeft moves the camera only if
// the left marker is off the screen's left side.
void CameraController::MoveCameraToMission() {
    _clampSpeed = 1.0f;
    ClampLeft();
    _outOfLeftBoundary = true;
}

void CameraController::ClampLeft() {
    eng::Camera* cam = mainCamera();
    eng::Transform* left = CameraClampLeft.Get();
    if (cam && left) {
        const float L = cam->WorldToScreenPoint(left->position()).x;
        // A negative step moves the camera left until the marker stands at the padding. At 0.01
        // units per pixel, L = -100 gives 0.01 * (-100 - 100) = -2 units and the marker lands at
        // 100 px.
        if (L < 0.0f) _MoveCamera(_UnitsPerPixel() * (L - _cameraClampPadding));
    }
    if (SceneController* sc = SC()) sc->OnUpdateScenePan();
}

// ---- per frame ----
void CameraController::Update() {
    if (!_battleActive) return; // the village and garage own their drags
    SceneController* sc = SC();
    if (sc && sc->isPaused) return;
    if (!IsUsingUI()) {
        // The tap step must run first: on release the drag step clears the pan and drag flags, and
        // the end of a pan would then count as a tap.
        _TapStep();
        _DragStep();
    }
    // Inertia waits while a marker is in view, so it can't work against the glide that pushes the
    // marker out.
    if (_outOfLeftBoundary || _outOfRightBoundary) ClampCamera();
    else if (!_isPanningScene) _InertiaStep();
}

void CameraController::_TapStep() {
    if (_isPanningScene || _isDraggingSceneStarted) return;
    bool released = eng::Input::GetMouseButtonUp(0);
    for (const eng::Touch& t : eng::Input::touches())
        if (t.phase == eng::TouchPhase::Ended) released = true;
    if (!released) return;
    // This is the position stored by the last _RefreshTouch, since the drag step has not run yet
    // in this frame.
    const glm::vec3 p = GroundPointAt(_touchPosition);
    if (p == positiveInfinityVector) return;
    CameraEvent e{p};
    OnTapGround.Raise(e);
}

void CameraController::_RefreshTouch() {
    _touchCountChanged = false;
    int count = 0;
    const auto& touches = eng::Input::touches();
    if (!touches.empty()) {
        const eng::TouchPhase p0 = touches.front().phase;
        // The first touch decides for all: when it ends, the count is 0 even if other fingers stay
        // down. The next frame then counts those as a new touch and takes a new start point.
        count = p0 == eng::TouchPhase::Ended || p0 == eng::TouchPhase::Canceled ? 0 : int(touches.size());
    } else if (eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButton(0)) {
        count = 1;
    }
    // A drop to 0 isn't reported as a change, so the start point and the drag anchor stay as they
    // were at release.
    if (count != 0 && count != _previousTouchCount) _touchCountChanged = true;
    _touchPosition = touches.empty() ? eng::Input::mousePosition() : touches.front().position;
    _previousTouchCount = count;
    _canDragScene = count > 0;
}

void CameraController::_DragStep() {
    _RefreshTouch();
    if (_previousTouchCount > 2) return; // a pinch or a palm: no pan, no drag
    if (_touchCountChanged) _tapRaycastStartPosition = GroundPointAt(_touchPosition);
    if (!_canDragScene) {
        _isPanningScene = false;
        if (_isDraggingSceneStarted) {
            _isDraggingSceneStarted = false;
            // The drop uses the last dragged point, because the pointer is already up.
            if (dragAndDropSceneItem) OnStopDragAndDrop(CameraEvent{_previousDragPoint});
        }
        return;
    }
    const glm::vec3 p = GroundPointAt(_touchPosition);
    // A finger added or lifted can move the tracked position far in one frame; taking a new anchor
    // here keeps the view from jumping.
    if (_touchCountChanged) _previousDragPoint = p;
    if (!_isDraggingSceneStarted) {
        // An armed item follows from the first frame of the touch, without the tap threshold.
        if (dragAndDropSceneItem) {
            _isDraggingSceneStarted = true;
        } else if (glm::distance(p, _tapRaycastStartPosition) >= TapThreshold) {
            _isDraggingSceneStarted = true;
            // Anchoring here instead of at the touch start makes the first pan step 0, so the view
            // doesn't leap by the threshold distance.
            _previousDragPoint = p;
        } else {
            return;
        }
    }
    if (dragAndDropSceneItem) {
        _previousDragPoint = p;
        OnDragAndDrop(CameraEvent{p});
    } else {
        _isPanningScene = true;
        OnScenePan(CameraEvent{p});
    }
}

void CameraController::OnScenePan(const CameraEvent& event) {
    _clampSpeed = 10.0f;
    // The anchor is not updated after a pan step. Moving the camera by dx brings the anchor back
    // under the pointer: with the anchor at x = 5 and the pointer at 4.7, the camera moves +0.3
    // and the pointer is over 5 again.
    const float dx = (_previousDragPoint - event.point).x;
    // A ray that misses gives infinity, and infinity minus infinity is NaN. Either would spoil the
    // camera position for good.
    if (!std::isfinite(dx)) {
        eng::Log::Error("camera jumped!");
        return;
    }
    if (eng::GameObject* cam = MainCamera.Get()) cam->transform()->localPosition += glm::vec3(dx, 0.0f, 0.0f);
    // The step of the last pan frame becomes the inertia, so a finger held still before release
    // leaves none.
    _panVelocity = glm::vec3(dx, 0.0f, 0.0f);
    ClampCamera();
    // ClampCamera returns without notifying when there is no stage or camera, and listeners still
    // need to hear of the pan.
    _NotifyPan();
    isShaking = false; // a pan ends a running shake
}

// _panVelocity is a distance per frame. At 60 frames per second each step keeps about 97% of it,
// so 0.2 falls below the 0.05 cut-off after some 41 frames, about 0.7 s.
void CameraController::_InertiaStep() {
    if (glm::length(_panVelocity) < 0.05f) _panVelocity = glm::vec3(0.0f);
    if (_panVelocity == glm::vec3(0.0f)) return;
    // Capped at 1 so that a frame longer than half a second stops the motion instead of reversing
    // it.
    const float k = std::min(1.0f, 2.0f * eng::Time::deltaTime());
    _panVelocity *= 1.0f - k;
    if (eng::GameObject* cam = MainCamera.Get()) cam->transform()->localPosition += _panVelocity;
    ClampCamera();
}

float CameraController::_UnitsPerPixel() const {
    eng::Camera* cam = mainCamera();
    const int h = cam ? cam->pixelHeight() : 0;
    // An orthographic view is twice orthographicSize high: 3.6 on 720 pixels gives 0.01 units per
    // pixel. Without a camera or height the result is 0, and the pixel-based corrections then move
    // nothing.
    return cam && h > 0 ? 2.0f * cam->orthographicSize / float(h) : 0.0f;
}

void CameraController::_MoveCamera(float dx) {
    eng::GameObject* go = MainCamera.Get();
    if (!go) return;
    eng::Transform* t = go->transform();
    t->localPosition += t->localRotation * glm::vec3(dx, 0.0f, 0.0f);
}

void CameraController::ClampCamera() {
    SceneController* sc = SC();
    if (!sc || !sc->stage) return;
    eng::Camera* cam = mainCamera();
    if (!cam) return;
    const float s = _UnitsPerPixel();
    const float pad = _cameraClampPadding;
    const float dt = eng::Time::deltaTime();
    if (eng::Transform* left = CameraClampLeft.Get()) {
        const float L = cam->WorldToScreenPoint(left->position()).x;
        // Inside the margin the marker is tolerated during a pan. After release the camera glides
        // right until the marker passes x = 0, and then the flag clears.
        if (L > 0.0f && L <= pad) {
            _outOfLeftBoundary = true;
            if (!_isPanningScene) {
                _MoveCamera(dt * _clampSpeed);
                _panVelocity = glm::vec3(0.0f);
            }
        } else if (L > pad) {
            // Past the margin the limit is hard, even during a pan: the camera moves at once so
            // that the marker stands exactly at the padding.
            _MoveCamera(s * (L - pad));
            _panVelocity = glm::vec3(0.0f);
            _outOfLeftBoundary = true;
        } else {
            _outOfLeftBoundary = false;
        }
    }
    if (eng::Transform* right = CameraClampRight.Get()) {
        // Measured after any left correction, so it already sees the moved camera.
        const float R = cam->WorldToScreenPoint(right->position()).x;
        const float W = float(cam->pixelWidth());
        if (R >= W - pad && R < W) {
            _outOfRightBoundary = true;
            if (!_isPanningScene) {
                _MoveCamera(-dt * _clampSpeed);
                _panVelocity = glm::vec3(0.0f);
            }
        } else if (R < W - pad) {
            // The mirrored hard limit, with a negative step. For W = 1280, padding 100 and R =
            // 1100 the sum is -80 px, or -0.8 units at 0.01 per pixel, which puts the marker at
            // 1180.
            _MoveCamera(s * (pad + R - W));
            _panVelocity = glm::vec3(0.0f);
            _outOfRightBoundary = true;
            // Raised on every clamp that finds the marker past the margin, so listeners may hear
            // it many times in one pan.
            OnCameraReachedRight.Raise();
        } else {
            _outOfRightBoundary = false;
        }
    }
    _NotifyPan();
}

void CameraController::_NotifyPan() {
    OnUpdateScenePan.Raise();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnUpdateScenePan();
    if (SceneController* sc = SC()) sc->OnUpdateScenePan();
}

void CameraController::OnDragAndDrop(const CameraEvent& event) {
    OnDragAndDropPoint.Raise(event);
    if (SceneController* sc = SC()) sc->OnUpdateDragAndDrop(event.point);
}

void CameraController::OnStopDragAndDrop(const CameraEvent& event) {
    OnDropPoint.Raise(event);
    if (SceneController* sc = SC()) sc->OnStopDragAndDrop(event.point);
}

// ---- shake and glides ----
void CameraController::ShakeCamera(float amount, float duration, float delay) {
    // The running routine reads amount and duration each frame, so a new call changes or extends
    // the current shake. A new delay counts only when a routine is started.
    shakeAmount = amount;
    shakeDuration = duration;
    _delay = delay;
    // One routine at a time, also while the first still waits out its delay:
    // a second one would take the shaken position as the rest position.
    if (_shakeRoutine.IsRunning()) return;
    _shakeRoutine = StartRoutine(_ShakeRoutine());
}

eng::Routine CameraController::_ShakeRoutine() {
    if (_delay > 0.0f) co_await eng::WaitForSeconds{_delay};
    // Taken after the delay, so the shake is centred on where this object is when it begins.
    _originalPos = transform()->localPosition;
    isShaking = true;
    // A pan clears isShaking; the loop then ends on the next frame and the rest position is put
    // back below.
    while (isShaking && shakeDuration > 0.01f) {
        transform()->localPosition = _originalPos + ShakeRandom().InsideUnitSphere() * shakeAmount;
        shakeDuration -= eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    shakeDuration = 0.0f;
    transform()->localPosition = _originalPos;
    isShaking = false;
}

void CameraController::MoveCameraToPoint(const glm::vec3& point, float time) {
    // Only the point's x is used: the height stays at the battle's and z stays as it is. The
    // camera's own pan offset is kept on top.
    const glm::vec3 to(point.x, BattleHeight, transform()->position().z);
    eng::Tweens::Move(transform(), to, time).SetEase(eng::Ease::InOutQuart);
}

void CameraController::ZoomCamera(float zoomFactor, float time) {
    eng::Camera* cam = mainCamera();
    if (!cam) return;
    eng::Handle<eng::Camera> h(cam);
    // The tween may outlive the camera, so its callback goes through a handle and does nothing
    // once the camera is gone.
    eng::Tweens::Value(cam->orthographicSize, zoomFactor, time,
                       [h](float v) {
                           if (eng::Camera* c = h.Get()) c->orthographicSize = v;
                       })
        .SetEase(eng::Ease::InOutQuart)
        .SetTarget(cam->Id());
}

void CameraController::FocusCamera(const glm::vec3& point, float time) {
    MoveCameraToPoint(point, time);
    // ZoomCamera takes the orthographic size to reach, not a multiplier: 1 shows a strip 2 units
    // high, against 7.2 at the default battle size.
    ZoomCamera(1.0f, time);
}

const eng::FieldTable& CameraController::Fields() {
    // Built once on the first call, so the returned reference stays valid.
    static const eng::FieldTable table = eng::FieldsOf<CameraController>()
                                             .Add("MainCamera", &CameraController::MainCamera)
                                             .Add("EventSystem", &CameraController::EventSystem)
                                             .Add("CameraClampLeft", &CameraController::CameraClampLeft)
                                             .Add("CameraClampRight", &CameraController::CameraClampRight)
                                             .Add("battleOrthographicSize", &CameraController::battleOrthographicSize)
                                             .Range(0.5, 50);
    return table;
}
PARKHAVEN_COMPONENT(CameraController);
