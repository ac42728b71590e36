/*
 * Places the camera each frame and runs the idle pan of the menu. SetCameraAngle writes distance,
 * height and offset, SetNoDamping briefly raises the two dampings, and LateUpdate hands these
 * values to VehicleRules, which works out the next pose. Init caches the current vehicle and its
 * body, which follow mode needs. The pan tween moves the same transform as LateUpdate, so the two
 * stay apart only while `target` is empty.
 */
#include "vehicle/CameraSmoothFollow.h"

#include <cmath>

#include "core/SceneController.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

eng::Handle<CameraSmoothFollow> CameraSmoothFollow::instance;

const eng::FieldTable& CameraSmoothFollow::Fields() {
    using C = CameraSmoothFollow;
    // Built once, on the first call. The declared ranges exclude a field of view of 0 or 180
    // degrees and a pan leg of no duration.
    static const eng::FieldTable table = eng::FieldsOf<C>()
        .Add("currentCamera", &C::currentCamera)
        .Add("FadeTrigger", &C::FadeTrigger)
        .Add("target", &C::target)
        .Add("distance", &C::distance).Range(0, 1000)
        .Add("height", &C::height).Range(-1000, 1000)
        .Add("heightDamping", &C::heightDamping).Range(0, 1000)
        .Add("rotationDamping", &C::rotationDamping).Range(0, 1000)
        .Add("offset", &C::offset)
        .Add("minFov", &C::minFov).Range(1, 179)
        .Add("maxFov", &C::maxFov).Range(1, 179)
        .Add("brakeFov", &C::brakeFov)
        .Add("isBraking", &C::isBraking)
        .Add("speedDamp", &C::speedDamp).Range(0, 1000)
        .Add("panDistance", &C::panDistance)
        .Add("panSeconds", &C::panSeconds).Range(0.01, 600);
    return table;
}
PARKHAVEN_COMPONENT(CameraSmoothFollow);

void CameraSmoothFollow::Awake() {
    instance = this;
    // The scene's values stand for "back view" and "normal damping".
    _initialDistance = distance;
    _initialHeight = height;
    // Captured once. Each snap ends by restoring these two, so a damping changed later lasts only
    // until the next view change.
    _prevHeightDamping = heightDamping;
    _prevRotationDamping = rotationDamping;
}

void CameraSmoothFollow::OnDestroy() {
    StopCameraPanTween();
    // A newer camera may have taken over `instance`; destroying the old one must not clear it.
    if (instance.Get() == this) instance.Reset();
}

void CameraSmoothFollow::Init() {
    currentCamera = GetComponent<eng::Camera>();
    // Cleared first, so that without a current vehicle no body from an earlier level is followed.
    vehicle.Reset();
    carRigidBody.Reset();
    if (auto* scene = SceneController::instance.Get())
        if (auto* v = scene->currentVehicle.Get()) {
            vehicle = v;
            carRigidBody = v->rigid;
        }
    SetCameraAngle(CameraAngleType::BACK);
    isInitialized = false;
}

// `target` and isInitialized keep their values: follow mode then halts for want of a body, while
// glide mode would go on moving.
void CameraSmoothFollow::Unload() {
    carRigidBody.Reset();
    currentCamera.Reset();
    vehicle.Reset();
}

void CameraSmoothFollow::SetNoDamping() {
    // A pending restore would cut the new snap short: with changes at 0 s and 0.06 s, the first
    // routine would restore at 0.1 s, only 0.04 s into the second snap.
    if (_noDampingRoutine) StopRoutine(_noDampingRoutine);
    _noDampingRoutine = StartRoutine(_SetNoDamping());
}

eng::Routine CameraSmoothFollow::_SetNoDamping() {
    heightDamping = 100.0f;
    rotationDamping = 100.0f;
    co_await eng::WaitForSeconds{0.1f};
    // Read after the wait, so it sees the new view although SetCameraAngle starts this routine
    // before storing the type.
    if (_currentCameraAngleType != CameraAngleType::INTERIOR) {
        heightDamping = _prevHeightDamping;
        rotationDamping = _prevRotationDamping;
    }
}

void CameraSmoothFollow::SetCameraAngle(CameraAngleType cameraAngleType) {
    SetNoDamping();
    // Stored before the vehicle and the controls are told, so GetCurrentCameraAngle already
    // answers with the new view.
    _currentCameraAngleType = cameraAngleType;
    // Worked out from the values saved on Awake, not the current ones, so cycling through the
    // views does not add up changes.
    VehicleRules::CameraViewSettings s = VehicleRules::ViewSettings(cameraAngleType, _initialDistance, _initialHeight);
    distance = s.distance;
    height = s.height;
    offset = s.offset;
    if (auto* f = FadeTrigger.Get()) f->SetActive(cameraAngleType != CameraAngleType::INTERIOR);
    // The driven vehicle, or the one the camera was given.
    VehicleItemBaseCtrl* v = vehicle.Get();
    if (auto* scene = SceneController::instance.Get())
        if (auto* current = scene->currentVehicle.Get()) v = current;
    if (v) v->SetCameraAngle(cameraAngleType);
    if (auto* controls = DrivingControlsCtrl::instance.Get()) controls->OnChangeCameraAngle();
}

void CameraSmoothFollow::ChangeCamera() { SetCameraAngle(VehicleRules::NextView(_currentCameraAngleType)); }

void CameraSmoothFollow::LateUpdate() {
    eng::Transform* t = target.Get();
    if (!t) return;
    const float dt = eng::Time::deltaTime();
    VehicleRules::CameraPose pose{transform()->position(), transform()->rotation()};
    const float targetYaw = t->eulerAngles().y;
    if (!isInitialized) {
        // Gliding is given rotationDamping alone; heightDamping and offset play no part, and the
        // field of view stays as it was.
        pose = VehicleRules::GlideStep(pose, t->position(), targetYaw, distance, height, rotationDamping, dt);
    } else {
        eng::Rigidbody* body = carRigidBody.Get();
        // Without a body the camera stands still instead of following a vehicle that is gone.
        if (!body) return;
        // The length has no sign, so reversing widens the view as driving forward does. 10 m/s
        // gives about 22 mph.
        speed = glm::length(body->velocity()) * VehicleRules::kMphPerMetrePerSecond;
        if (auto* cam = currentCamera.Get())
            cam->fieldOfView = VehicleRules::FieldOfViewStep(cam->fieldOfView, speed, minFov, maxFov, speedDamp, dt);
        pose = VehicleRules::FollowStep(pose, t->position(), targetYaw, offset, distance, height, heightDamping,
                                        rotationDamping, dt);
    }
    transform()->SetPosition(pose.position);
    transform()->SetRotation(pose.rotation);
}

// ---- menu pan ----

bool CameraSmoothFollow::IsPanning() const { return _camTween != 0 && eng::Tween(_camTween).IsActive(); }

void CameraSmoothFollow::StartCameraPanTween() {
    // Restarting in mid-leg would take the current point as the new home and shift the whole pan.
    if (IsPanning()) return;
    _Pan(true, transform()->position());
}

// `home` is the point the return leg ends at. From x = 2 with panDistance 0.5, the outward leg
// ends at 2.5 and the next one comes back to 2.
void CameraSmoothFollow::_Pan(bool outward, glm::vec3 home) {
    glm::vec3 to = outward ? home + glm::vec3(panDistance, 0.0f, 0.0f) : home;
    // The tween can outlast the camera, so its callback holds a handle and checks it rather than
    // keeping `this`.
    eng::Handle<CameraSmoothFollow> self(this);
    eng::Tween tw = eng::Tweens::Move(transform(), to, panSeconds);
    tw.SetEase(eng::Ease::InOutSine).OnComplete([self, outward, home] {
        CameraSmoothFollow* c = self.Get();
        if (!c) return;
        c->_camTween = 0;
        // Out, back, then again from wherever the camera now stands.
        if (outward) c->_Pan(false, home);
        else c->_Pan(true, c->transform()->position());
    });
    // Each leg is a new tween; storing its id lets StopCameraPanTween reach the leg now running.
    _camTween = tw.Id();
}

void CameraSmoothFollow::StopCameraPanTween() {
    if (_camTween != 0) eng::Tween(_camTween).Kill();
    _camTween = 0;
}

// ---- sticker view ----

void CameraSmoothFollow::FocusCameraToSticker() {
    eng::Log::Info("FocusCameraToSticker");
    // Has to stop before a target is set, or the tween and LateUpdate would both move the
    // transform.
    StopCameraPanTween();
    target.Reset();
    if (auto* scene = SceneController::instance.Get())
        if (auto* go = scene->StickerSelectionCameraTarget.Get()) target = go->transform();
}

void CameraSmoothFollow::CancelFocusCameraToSticker() {
    target.Reset();
    if (auto* scene = SceneController::instance.Get())
        if (auto* pose = scene->MainMenuCameraPosition.Get()) {
            // The main camera of the scene, which is normally this object.
            eng::Transform* cam = transform();
            if (auto* main = eng::Camera::main()) cam = main->transform();
            cam->SetPosition(pose->transform()->position());
            cam->SetEulerAngles(pose->transform()->eulerAngles());
        }
    // Started after the move, so the pan takes the menu pose as its home.
    StartCameraPanTween();
}
