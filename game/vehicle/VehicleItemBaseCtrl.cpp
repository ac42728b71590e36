/*
 * Drives one vehicle from stored inputs: Move leaves throttle, steer and hand brake in fields, and
 * Update turns them into motor torque, brake torque and wheel angles through the functions of
 * VehicleRules. Speed and travel direction are measured after that step, so the step works with
 * the previous frame's values. A routine running beside Update changes currentGear, which feeds
 * back into torque and revolutions. Collisions pass a filter before they are reported, while
 * contacts are tracked apart from it. Awake has to find the rigid body first, or Update can
 * neither measure speed nor damp it.
 */
#include "vehicle/VehicleItemBaseCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderers.h"
#include "vehicle/NumberPlateTextCtrl.h"
#include "vehicle/VehicleItemAudioCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"

namespace {
const char* ViewName(VehicleItemBaseCtrl::CameraAngleType t) {
    switch (t) {
    case VehicleItemBaseCtrl::CameraAngleType::BACK: return "BACK";
    case VehicleItemBaseCtrl::CameraAngleType::TOP: return "TOP";
    case VehicleItemBaseCtrl::CameraAngleType::FRONT: return "FRONT";
    case VehicleItemBaseCtrl::CameraAngleType::SIDE: return "SIDE";
    case VehicleItemBaseCtrl::CameraAngleType::INTERIOR: return "INTERIOR";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new view is not listed.
    return "?";
}

void SetLampIntensity(const std::vector<eng::Handle<eng::MeshRenderer>>& lamps, float value) {
    for (auto& h : lamps)
        if (auto* r = h.Get())
            if (auto* m = r->GetMaterialInstance()) m->intensity = value;
}
} // namespace

// One event shared by all vehicles; the reference passed along tells listeners which one was hit.
eng::Event<VehicleItemBaseCtrl&> VehicleItemBaseCtrl::onCollisionReported;

const eng::FieldTable& VehicleItemBaseCtrl::Fields() {
    using V = VehicleItemBaseCtrl;
    // Built once, on the first call, and shared by all vehicles. The gear code divides by
    // numberOfGears and nextGearSpeed, and their declared ranges start at 1, which leaves out a
    // zero divisor.
    static const eng::FieldTable table = eng::FieldsOf<V>()
        .Add("itemId", &V::itemId)
        .Add("Customization", &V::Customization)
        .Add("canControll", &V::canControll)
        .Add("Wheel_Colliders", &V::Wheel_Colliders).Required()
        .Add("Wheel_Transforms", &V::Wheel_Transforms).Required()
        .Add("steeringWheel", &V::steeringWheel)
        .Add("CameraTarget", &V::CameraTarget).Required()
        .Add("ReverseCameraTarget", &V::ReverseCameraTarget).Required()
        .Add("HitTestFront", &V::HitTestFront)
        .Add("HitTestBack", &V::HitTestBack)
        .Add("NumberPlateFrontText", &V::NumberPlateFrontText)
        .Add("NumberPlateBackText", &V::NumberPlateBackText)
        .Add("StickerProjector", &V::StickerProjector)
        .Add("Body", &V::Body).Required()
        .Add("enginePower", &V::enginePower).Range(0, 1e6)
        .Add("brakePower", &V::brakePower).Range(0, 1e6)
        .Add("gearsPower", &V::gearsPower).Required().Range(0, 100)
        .Add("COM", &V::COM)
        .Add("maxSteer", &V::maxSteer).Range(0, 90)
        .Add("maxSpeed", &V::maxSpeed).Range(0, 1000)
        .Add("numberOfGears", &V::numberOfGears).Range(1, 50)
        .Add("GearShiftDelay", &V::GearShiftDelay).Range(0, 10)
        .Add("nextGearSpeed", &V::nextGearSpeed).Range(1, 10000)
        .Add("brakeLights", &V::brakeLights)
        .Add("reverseLights", &V::reverseLights)
        .Add("lightMaterial", &V::lightMaterial)
        .Add("MirrorCamera", &V::MirrorCamera)
        .Add("isMobile", &V::isMobile);
    return table;
}
PARKHAVEN_COMPONENT(VehicleItemBaseCtrl);

void VehicleItemBaseCtrl::Move(float motor, float steer, bool hand) {
    if (isFinishedEnded) {
        throttleInput = 0.0f;
        steerInput = 0.0f;
        handBrake = true;
        return;
    }
    throttleInput = motor;
    steerInput = steer;
    handBrake = hand;
}

void VehicleItemBaseCtrl::SetCameraAngle(CameraAngleType cameraAngleType) {
    auto view = static_cast<VehicleRules::CameraView>(cameraAngleType);
    // Turning the target, not the camera, selects the side: 90 degrees for SIDE, 180 for FRONT, 0
    // for the other views.
    if (auto* t = CameraTarget.Get()) t->SetLocalEulerAngles({0.0f, VehicleRules::CameraTargetYaw(view), 0.0f});
    // Body and mirror camera are switched in opposition, so exactly one of the two is active after
    // each call when both are set.
    if (auto* b = Body.Get()) b->SetActive(cameraAngleType != CameraAngleType::INTERIOR);
    if (auto* m = MirrorCamera.Get()) m->SetActive(cameraAngleType == CameraAngleType::INTERIOR);
    eng::Log::Info(std::string("SetCameraAngle ") + ViewName(cameraAngleType));
}

void VehicleItemBaseCtrl::RefreshNumberPlate() {
    std::string text = LocalStore::GetDataString("numberplate_string", "VANTOR GAMES");
    if (auto* f = NumberPlateFrontText.Get()) f->SetText(text);
    if (auto* b = NumberPlateBackText.Get()) b->SetText(text);
}

void VehicleItemBaseCtrl::LightIntensity(int type, float value) {
    SetLampIntensity(type == 0 ? brakeLights : reverseLights, value);
}

void VehicleItemBaseCtrl::DriveAutoForRight() {
    steerInput = 1.0f;
    _autoDriveForPromoVideo = true;
    // The timer holds a handle instead of a bare pointer, so a vehicle destroyed within the second
    // is found missing and skipped.
    eng::Handle<VehicleItemBaseCtrl> self(this);
    eng::Timers::After(1.0f, [self] { if (auto* v = self.Get()) v->steerInput = 0.0f; }, {.owner = Id()});
}

void VehicleItemBaseCtrl::DriveAutoForLeft() {
    steerInput = -1.0f;
    _autoDriveForPromoVideo = true;
    eng::Handle<VehicleItemBaseCtrl> self(this);
    eng::Timers::After(1.0f, [self] { if (auto* v = self.Get()) v->steerInput = 0.0f; }, {.owner = Id()});
}

eng::AudioSource* VehicleItemBaseCtrl::EngineSoundSource() const { return _engineSoundSource.source(); }

float VehicleItemBaseCtrl::CurrentGearPower() const {
    // The empty case must leave first: with no entries the upper bound below would be -1, under
    // the lower bound 0, which std::clamp does not allow. With 5 entries, gear 7 reads index 4.
    if (gearsPower.empty()) return 0.0f;
    int g = std::clamp(currentGear, 0, int(gearsPower.size()) - 1);
    return gearsPower[size_t(g)];
}

void VehicleItemBaseCtrl::Awake() {
    // The wheels may sit on bodies of their own; those carry no offset.
    if (!Wheel_Colliders.empty())
        if (auto* w = Wheel_Colliders[0].Get())
            if (auto* body = w->GetComponentInParent<eng::Rigidbody>(); body && body->gameObject() != gameObject())
                body->SetCenterOfMass({0, 0, 0});
    if (auto* body = GetComponent<eng::Rigidbody>()) {
        rigid = body;
        // The body moves in fixed physics steps; interpolation smooths its shown pose on the
        // frames between them.
        body->interpolation = eng::RigidbodyInterpolation::Interpolate;
        body->SetCenterOfMass(COM);
    }
    audioCar = GetComponent<VehicleItemAudioCtrl>();
    isFinishedEnded = false;
    if (int(gearsPower.size()) < numberOfGears && !_warnedGears) {
        _warnedGears = true;
        eng::Log::Warning(gameObject()->name + ": gearsPower has " + std::to_string(gearsPower.size()) +
                          " entries for " + std::to_string(numberOfGears) + " gears; the last one repeats");
    }
}

void VehicleItemBaseCtrl::Start() {
    // Has to pass this vehicle in before the look is applied, since the stored keys need its
    // itemId and the rims are found under its wheels.
    if (auto* c = Customization.Get()) c->SetParent(this);
    _gearRoutine = StartRoutine(_GearRoutine());
    // At the first frame, not at creation: the HUD's level set-up, which runs
    // in the frame the vehicle is created, stops every sound, and must not
    // take a fresh vehicle's engine with it.
    auto* scene = SceneController::instance.Get();
    auto* sound = SoundController::instance.Get();
    // In a scene without a started mission the handle stays empty, and the checks on source() in
    // Update and OnDestroy then skip the loop.
    if (scene && scene->missionStarted && sound) {
        sound->PlaySoundEffect("start_engine", false, 0.8f, 1.0f);
        _engineSoundSource = sound->PlaySingletonSound("engine_sound", true, 0.2f);
        // Starts the loop at pitch zero; Update sets the pitch and volume from the speed on its
        // next run.
        if (auto* src = _engineSoundSource.source()) src->pitch = 0.0f;
    }
    RefreshNumberPlate();
}

void VehicleItemBaseCtrl::Update() {
    auto* body = rigid.Get();
    const float dt = eng::Time::deltaTime();
    if (isFinishedEnded) {
        throttleInput = 0.0f;
        handBrake = true;
        // Takes off a share of 5 * dt of the velocity per frame instead of stopping dead: at dt
        // 0.02 that is 10 %, so 10 m/s becomes 9. Lerp clamps the share, so a frame longer than
        // 0.2 s stops the vehicle without throwing it backward.
        if (body) body->SetVelocity(VehicleRules::Lerp(body->velocity(), glm::vec3(0.0f), 5.0f * dt));
    }
    // Runs after the held-still block so that it sees the zero throttle and the hand brake set
    // there. It still reads last frame's currentSpeed and reversing, which are refreshed below.
    _EngineStep();
    if (body) currentSpeed = glm::length(body->velocity()) * VehicleRules::kMphPerMetrePerSecond;
    if (auto* src = _engineSoundSource.source()) {
        src->pitch = VehicleRules::EngineLoopPitch(currentSpeed);
        src->volume = VehicleRules::EngineLoopVolume(currentSpeed);
    }
    if (body) {
        velocity = body->velocity();
        localVel = transform()->InverseTransformDirection(velocity);
        // Negative z in vehicle axes means rolling backward. At exact standstill this is false, so
        // a negative throttle first counts as braking until the vehicle starts to roll back.
        reversing = localVel.z < 0.0f;
    }
    // Stops at the shorter list, so a template with unequal lists cannot be read past its end. A
    // missing wheel is skipped without shifting the others, because both lists share the index.
    for (size_t i = 0; i < Wheel_Colliders.size() && i < Wheel_Transforms.size(); ++i) {
        auto* w = Wheel_Colliders[i].Get();
        auto* t = Wheel_Transforms[i].Get();
        if (!w || !t) continue;
        glm::vec3 pos;
        glm::quat rot;
        w->GetWorldPose(pos, rot);
        t->SetPosition(pos);
        t->SetRotation(rot);
    }
    if (auto* sw = steeringWheel.Get()) {
        float wheel0 = 0.0f;
        if (!Wheel_Colliders.empty())
            if (auto* w = Wheel_Colliders[0].Get()) wheel0 = w->steerAngle;
        // Rebuilt each frame from the vehicle's world rotation, a fixed 34 degree tilt and the
        // angle of wheel 0 with its sign turned. It comes after the engine step and so shows this
        // frame's steering.
        sw->SetRotation(transform()->rotation() * eng::Transform::Euler({34.0f, 0.0f, -wheel0}));
    }
}

// Eases GearFactor toward its target instead of jumping, so a gear change does not make Revs leap
// by the full difference. The share per frame is 5 * dt, 10 % at dt 0.02. Revs then follows from
// the eased value and the gear.
void VehicleItemBaseCtrl::_CalculateRevs() {
    const float dt = eng::Time::deltaTime();
    float target = VehicleRules::GearFactorTarget(currentGear, numberOfGears, currentSpeed, nextGearSpeed);
    GearFactor = VehicleRules::Lerp(GearFactor, target, 5.0f * dt);
    Revs = VehicleRules::Revs(currentGear, numberOfGears, GearFactor);
}

void VehicleItemBaseCtrl::_EngineStep() {
    _CalculateRevs();
    // Overwrites whatever Move stored, on each step, so input cannot take the throttle back during
    // the promotional drive.
    if (_autoDriveForPromoVideo) throttleInput = 40.0f;
    // Leaves before anything is written: wheels, drag and lamps keep the values they last had. The
    // revolutions above are still updated, so the audio that reads them goes on.
    if (!canControll) return;

    VehicleRules::EngineSettings settings{enginePower, brakePower, maxSteer, maxSpeed};
    VehicleRules::EngineInputs in;
    in.throttle = throttleInput;
    in.steer = steerInput;
    in.handBrake = handBrake;
    in.reversing = reversing;
    in.speedMph = currentSpeed;
    in.gearPower = CurrentGearPower();
    // Read back what the wheels hold, so the hand brake keeps the front's.
    for (size_t i = 0; i < 4 && i < Wheel_Colliders.size(); ++i)
        if (auto* w = Wheel_Colliders[i].Get()) _brakeTorque[i] = w->brakeTorque;
    // The function gets the current brake torques because its hand-brake case sets the rear wheels
    // alone and hands the front values back unchanged.
    VehicleRules::EngineOutputs out = VehicleRules::EngineStep(settings, in, _brakeTorque);

    if (auto* body = rigid.Get()) body->drag = out.drag;
    // Only the first four wheels are driven, matching the four entries of the output and of
    // _brakeTorque; further colliders are left alone.
    for (size_t i = 0; i < 4 && i < Wheel_Colliders.size(); ++i) {
        auto* w = Wheel_Colliders[i].Get();
        if (!w) continue;
        w->motorTorque = out.wheels[i].motorTorque;
        w->brakeTorque = out.wheels[i].brakeTorque;
        if (i < 2) w->steerAngle = out.wheels[i].steerAngle;
        _brakeTorque[i] = out.wheels[i].brakeTorque;
    }
    // Lamps are set again on each step, so an intensity set from elsewhere lasts only until the
    // next one while the vehicle is under control.
    LightIntensity(0, out.brakeLightIntensity);
    LightIntensity(1, out.reverseLightIntensity);
    if (auto* r = lightMaterial.Get())
        if (auto* m = r->GetMaterialInstance()) m->SetFloat("_Intensity", out.lightMaterialIntensity);
}

// Acts on the vehicle's own engine source, held by the audio component. The shared loop in
// _engineSoundSource is a different source, whose volume Update rewrites each frame.
void VehicleItemBaseCtrl::_SetEngineVolume(float volume) {
    if (auto* a = audioCar.Get())
        if (auto* src = a->audioSource.Get()) src->volume = volume;
}

eng::Routine VehicleItemBaseCtrl::_GearRoutine() {
    for (;;) {
        // The wait stands at the head of the loop so that the reversing branch, which jumps back
        // here, suspends too. Moved to the end, it would be skipped by that jump and the routine
        // would spin without yielding.
        co_await eng::WaitForSeconds{0.01f};
        if (reversing) {
            currentGear = 0;
            continue;
        }
        const int n = std::max(1, numberOfGears);
        // Speed as a share of the span of all gears. With 10 gears over 300 mph each gear covers
        // 30 mph: 95 mph gives 0.317, above gear 2's upper limit of 0.3, so gear 2 shifts up; 85
        // mph gives 0.283, below gear 3's lower limit, so gear 3 shifts down.
        const float s = std::abs(currentSpeed / nextGearSpeed);
        const float upLimit = float(currentGear + 1) / float(n);
        if (VehicleRules::ShouldDownShift(currentGear, n, s)) {
            _SetEngineVolume(0.7f);
            // Holds the volume dip for one frame before the gear drops.
            co_await eng::NextFrame{};
            _SetEngineVolume(1.0f);
            currentGear -= 1;
        }
        // Cannot follow a down-shift within the same pass: that needed s below the old gear's
        // lower limit, and upLimit still holds that gear's upper one. A large speed change is
        // therefore worked off one gear per pass.
        if (VehicleRules::ShouldUpShift(currentGear, n, s, upLimit)) {
            _SetEngineVolume(0.3f);
            // The old gear, and with it the old torque factor, stays in force during the delay.
            // The shift is completed even if the speed falls meanwhile; a later pass then shifts
            // back down.
            co_await eng::WaitForSeconds{GearShiftDelay};
            _SetEngineVolume(1.0f);
            currentGear += 1;
        }
    }
}

void VehicleItemBaseCtrl::OnCollisionEnter(const eng::Collision& collision) {
    eng::Collider* other = collision.collider;
    eng::GameObject* otherObject = other ? other->gameObject() : nullptr;
    const std::string tag = otherObject ? otherObject->tag : std::string();
    eng::Transform* parent = otherObject ? otherObject->transform()->parent() : nullptr;
    eng::Log::Info("//////");
    eng::Log::Info(tag);
    eng::Log::Info(otherObject ? otherObject->name : std::string());
    eng::Log::Info(parent ? parent->gameObject()->name : std::string());

    // Contacts are recorded before the repeat filter and the held check, so IsTouchingObstacle is
    // right even for hits that go unreported. The search keeps one entry per collider.
    if (other && !VehicleRules::IsIgnoredCollisionTag(tag) &&
        std::find(_touching.begin(), _touching.end(), other->Id()) == _touching.end())
        _touching.push_back(other->Id());

    const double now = eng::Time::realtimeSinceStartup();
    if (!VehicleRules::ConsiderHit(_lastHit, tag, other ? other->Id() : eng::ObjectId{}, now)) return;
    _lastHitCollider = other;
    _lastHitTime = float(now);

    // Comes after ConsiderHit, so a hit while held or auto-driving still enters the memory but
    // raises no event and plays no sound.
    if (isFinishedEnded || _autoDriveForPromoVideo) return;
    onCollisionReported.Raise(*this);
    if (auto* sound = SoundController::instance.Get()) {
        // A parked prop vehicle sounds its alarm in addition to the crash sound below, with a
        // random last argument so that alarms vary.
        if (tag == "PropsVehicle") sound->PlaySoundEffect("vehicle_alarm", false, 1.0f, eng::Random::Global().Range(0.5f, 1.0f));
        sound->PlaySoundEffect("car_crash", false, 0.5f, 1.0f);
    }
}

void VehicleItemBaseCtrl::OnCollisionExit(const eng::Collision& collision) {
    if (!collision.collider) return;
    const eng::ObjectId id = collision.collider->Id();
    // An ignored collider was not added on contact, so its exit finds nothing to erase and needs
    // no tag check.
    _touching.erase(std::remove(_touching.begin(), _touching.end(), id), _touching.end());
}

void VehicleItemBaseCtrl::OnDestroy() {
    // The loop belongs to the sound service; the vehicle only silences it
    // (and lets the service drop the source it made for it).
    auto* src = _engineSoundSource.source();
    if (!src) return;
    // The source is stopped and its clip cleared before the release, because the pointer may no
    // longer be valid once the service has dropped the source.
    src->Stop();
    src->clip.reset();
    if (auto* sound = SoundController::instance.Get()) sound->ReleaseSound(_engineSoundSource);
}
