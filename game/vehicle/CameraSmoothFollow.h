#pragma once
// CameraSmoothFollow: the camera of the vehicle game, on the main camera
// object (class-wide `instance`, set in Awake).
//
// Two modes, chosen by isInitialized:
//   glide  (false) eases toward whatever `target` is: the stage's starting
//          view, a parking slot, the vehicle, the garage's sticker view;
//   follow (true)  follows the driven vehicle's camera target from behind at
//          `distance` and `height`, with damped yaw and height and a field of
//          view that widens with speed.
// Five views (BACK, TOP, FRONT, SIDE, INTERIOR) change distance, height and
// offset; the vehicle turns its camera target so the same rule looks at it
// from the front or the side. Each view change snaps for 0.1 s (dampings
// 100; INTERIOR keeps them until the next change). All interpolation factors
// are held to 0..1, so high damping snaps instead of overshooting.
//
// Callbacks: LateUpdate moves the camera (after the vehicle's Update and the
// physics interpolation of the frame). Whoever wants the camera to look at
// something sets `target`. Speeds in mph, angles in degrees.
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"
#include "vehicle/VehicleRules.h"

namespace eng {
class Camera;
class Rigidbody;
} // namespace eng
class VehicleItemBaseCtrl;

class CameraSmoothFollow : public eng::Component {
public:
    using CameraAngleType = VehicleRules::CameraView;

    static eng::Handle<CameraSmoothFollow> instance;

    eng::Handle<eng::Camera> currentCamera;
    eng::Handle<eng::GameObject> FadeTrigger; // obstacle fading, off in INTERIOR
    eng::Handle<eng::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;   // per second
    float rotationDamping = 3.0f; // per second
    glm::vec3 offset{0.0f};       // in the target's turned frame
    eng::Handle<eng::Rigidbody> carRigidBody;
    float minFov = 60.0f;
    float maxFov = 74.0f;
    float brakeFov = 44.0f; // kept with the scene; not used
    bool isBraking = false; // kept with the scene; not used
    float speed = 0.0f;     // mph, while following
    float speedDamp = 30.0f;
    eng::Handle<VehicleItemBaseCtrl> vehicle;
    bool isInitialized = false;
    // Menu pan: metres moved along +X and seconds per leg (a scene may change them).
    float panDistance = 0.5f;
    float panSeconds = 5.0f;

    static const eng::FieldTable& Fields();

    // Takes the camera on this object and the scene controller's current
    // vehicle, selects BACK and leaves follow mode off.
    void Init();
    void Unload();
    void SetCameraAngle(CameraAngleType cameraAngleType);
    void ChangeCamera();
    CameraAngleType GetCurrentCameraAngle() const { return _currentCameraAngleType; }
    void SetNoDamping();
    void StartCameraPanTween();
    void StopCameraPanTween();
    bool IsPanning() const;
    void FocusCameraToSticker();
    void CancelFocusCameraToSticker();

    float initialDistance() const { return _initialDistance; }
    float initialHeight() const { return _initialHeight; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    eng::Routine _SetNoDamping();
    void _Pan(bool outward, glm::vec3 home);

    float _initialDistance = 10.0f;
    float _initialHeight = 5.0f;
    float _prevHeightDamping = 2.0f;
    float _prevRotationDamping = 3.0f;
    CameraAngleType _currentCameraAngleType = CameraAngleType::BACK;
    eng::RoutineHandle _noDampingRoutine;
    uint64_t _camTween = 0; // id of the running pan tween; 0: none
};
