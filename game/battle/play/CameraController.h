#pragma once
// The battle camera service (class-wide `instance`, absent when the scene has
// none). It owns the side view of a trench battle: `MainCamera` is its child,
// so pans move the camera locally while shakes and glides move this object,
// and both add up.
//
// It acts only during a battle (between OnMissionLoaded and OnMissionUnloaded):
// each frame (not while the scene controller is paused) a touch or the mouse
// becomes a ground tap (moved < 0.2 units), a horizontal pan with inertia, or
// the drag of an armed drag-and-drop item (`dragAndDropSceneItem`). Ground
// points come from a ray from MainCamera through the pointer against the
// "RaycastCollider" layer (1000 units). The view is kept between the stage's
// clamp markers with a 100 px margin; a marker caught inside the margin is
// pushed out at `_clampSpeed` units per second.
//
// OnMissionLoaded takes the stage's clamp markers, turns the main camera
// orthographic looking along +z and clears the follow camera's target;
// OnMissionUnloaded gives the perspective view back and returns this object
// to the origin. The menu scene and the garage place MainCamera in the world.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

namespace eng {
class Camera;
}

// A world point on the ground.
struct CameraEvent {
    glm::vec3 point{0.0f};
};

class CameraController : public eng::Component {
public:
    using CameraEvent = ::CameraEvent;

    static eng::Handle<CameraController> instance;
    static inline const glm::vec3 positiveInfinityVector{INFINITY, INFINITY, INFINITY};
    static constexpr float TapThreshold = 0.2f; // ground units a touch may move and still tap
    static constexpr float RaycastDistance = 1000.0f;
    static constexpr int RaycastColliderLayer = 8; // named "RaycastCollider" when nothing named it yet
    // The battle view: this object at y = BattleHeight, the camera
    // BattleDistance in front of the lane (z < 0) looking along +z.
    static constexpr float BattleHeight = 1.5f;
    static constexpr float BattleDistance = 10.0f;

    eng::Handle<eng::GameObject> MainCamera; // the scene's main camera, a child of this object
    eng::Handle<eng::GameObject> EventSystem;
    eng::Handle<eng::Transform> CameraClampLeft, CameraClampRight;

    eng::Event<const CameraEvent&> OnTapGround;
    eng::Event<> OnCameraReachedRight;
    eng::Event<> OnUpdateScenePan;
    // The armed drag-and-drop item's drag and drop points, for the scene
    // controller's drag-and-drop (and tests).
    eng::Event<const CameraEvent&> OnDragAndDropPoint;
    eng::Event<const CameraEvent&> OnDropPoint;

    // Set while a drag-and-drop item is armed: drags then move its target.
    bool dragAndDropSceneItem = false;

    float _clampSpeed = 10.0f; // units per second
    glm::vec3 _tapRaycastStartPosition{0.0f};
    bool _isPanningScene = false;
    bool _isDraggingSceneStarted = false;
    int _previousTouchCount = 0;
    bool _touchCountChanged = false;
    glm::vec2 _touchPosition{0.0f}; // screen pixels
    bool _canDragScene = false;
    glm::vec3 _previousDragPoint{0.0f};
    glm::vec3 _panVelocity{0.0f};
    float _cameraClampPadding = 100.0f; // screen pixels
    bool _outOfLeftBoundary = false;
    bool _outOfRightBoundary = false;
    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f; // seconds
    bool isShaking = false;
    glm::vec3 _originalPos{0.0f};
    float _delay = 0.0f;
    float battleOrthographicSize = 3.6f; // half the view height in a battle, lane units

    // A battle is on this camera (set by OnMissionLoaded, cleared by OnMissionUnloaded).
    bool battleActive() const { return _battleActive; }

    bool IsUsingUI() const;
    void ClampCamera();
    void OnMissionLoaded();
    void OnMissionUnloaded();
    void MoveCameraToMission();
    void StopMoveCameraToMission() { _outOfLeftBoundary = false; }
    void ClampLeft();
    void ShakeCamera() { ShakeCamera(0.1f, 0.5f, 0.0f); }
    void ShakeCamera(float delay) { ShakeCamera(0.1f, 0.5f, delay); }
    void ShakeCamera(float amount, float duration, float delay);
    void MoveCameraToPoint(const glm::vec3& point, float time);
    void ZoomCamera(float zoomFactor, float time);
    void FocusCamera(const glm::vec3& point, float time);
    void OnDragAndDrop(const CameraEvent& event);
    void OnStopDragAndDrop(const CameraEvent& event);
    void OnScenePan(const CameraEvent& event);
    void OnChangeTouchCountSceneDrag(const CameraEvent& event) { _previousDragPoint = event.point; }
    void OnStopScenePan(const CameraEvent&) {}

    // Ground point under a screen point, or positiveInfinityVector.
    glm::vec3 GroundPointAt(const glm::vec2& screen) const;
    eng::Camera* mainCamera() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    void _TapStep();
    void _DragStep();
    void _RefreshTouch();
    void _InertiaStep();
    void _NotifyPan();
    // Moves the main camera along its own x axis.
    void _MoveCamera(float dx);
    float _UnitsPerPixel() const;
    eng::Routine _ShakeRoutine();

    bool _battleActive = false;
    bool _savedOrthographic = false;
    float _savedOrthographicSize = 5.0f;
    glm::vec3 _savedLocalPosition{0.0f};
    glm::quat _savedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::RoutineHandle _shakeRoutine;
};
