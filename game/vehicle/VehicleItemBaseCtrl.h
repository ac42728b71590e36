#pragma once
// VehicleItemBaseCtrl: the drivable vehicle, on the root of every vehicle
// template beside its rigid body, four wheel colliders, VehicleItemAudioCtrl
// and the look component of the garage.
//
// Driven only through Move(motor, steer, hand), which the input service calls
// every frame for the driven vehicle; the inputs take effect at the next
// engine step. The same templates serve the driving level and the vehicle
// standing in the menu scene, which gets no input.
//
// Callbacks:
//   Awake       takes the rigid body and the audio component, sets the centre
//               of mass and clears isFinishedEnded.
//   Start       (the vehicle's first frame) the creation steps that need the
//               level's state: the look is applied, the gear routine starts,
//               and inside a running level "start_engine" plays and the shared
//               "engine_sound" loop starts. They run at the first frame, after
//               the HUD's set-up of that frame has reset every sound, so that
//               reset never fades a fresh vehicle's engine out (a restored
//               vehicle keeps its engine too).
//   Update      held-still damping, the engine step, speed, engine-loop pitch
//               and volume, wheel poses, cabin steering wheel.
//   collision   (during the physics dispatch after a fixed step) the filter,
//               then onCollisionReported (the scene controller counts it) and
//               the crash sounds.
//   OnDestroy   stops the shared engine loop and clears its clip.
//
// Units: speeds in mph (body speed m/s × 2.2369363), angles in degrees,
// torques in N·m. Tuning values are template data (see Fields()).
#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

#include "core/SoundController.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_listener.h"
#include "engine/templates/fields.h"
#include "vehicle/VehicleRules.h"

namespace eng {
class Rigidbody;
class WheelCollider;
class Collider;
class AudioSource;
class MeshRenderer;
} // namespace eng

class NumberPlateTextCtrl;
class VehicleItemAudioCtrl;
class VehicleItemCustomizationCtrl;

class VehicleItemBaseCtrl : public eng::Component, public eng::PhysicsListener {
public:
    using CameraAngleType = VehicleRules::CameraView;

    // ---- template ----
    int itemId = 0;                                       // catalogue id; keys the per-vehicle stored choices
    eng::Handle<VehicleItemCustomizationCtrl> Customization;
    bool canControll = true;                              // false: no torque, brake or steering at all
    std::vector<eng::Handle<eng::WheelCollider>> Wheel_Colliders; // 0, 1 front (steered); 2, 3 rear
    std::vector<eng::Handle<eng::Transform>> Wheel_Transforms;   // visible wheels, same order
    eng::Handle<eng::Transform> steeringWheel;            // optional cabin wheel
    eng::Handle<eng::Transform> CameraTarget;
    eng::Handle<eng::Transform> ReverseCameraTarget;
    eng::Handle<eng::Transform> HitTestFront;             // kept with the template; nothing reads it
    eng::Handle<eng::Transform> HitTestBack;
    eng::Handle<NumberPlateTextCtrl> NumberPlateFrontText;
    eng::Handle<NumberPlateTextCtrl> NumberPlateBackText;
    eng::Handle<eng::MeshRenderer> StickerProjector;      // decal surface whose material the garage sets
    eng::Handle<eng::GameObject> Body;                    // hidden in the interior view
    float enginePower = 1400.0f;                          // motor torque scale, N·m
    float brakePower = 1400.0f;                           // brake torque scale, N·m
    std::vector<float> gearsPower;                        // torque factor per gear 0 .. numberOfGears-1
    glm::vec3 COM{0.0f};                                  // centre of mass, body space, metres
    float maxSteer = 43.0f;                               // front-wheel angle at full input, degrees
    float maxSpeed = 74.0f;                               // mph at and above which drag rises
    int numberOfGears = 10;
    float GearShiftDelay = 0.3f;                          // seconds an up-shift takes
    float nextGearSpeed = 300.0f;                         // mph spanned by all gears (equal bands)
    // Lamps: glowing surfaces whose material intensity is the light's intensity.
    std::vector<eng::Handle<eng::MeshRenderer>> brakeLights;
    std::vector<eng::Handle<eng::MeshRenderer>> reverseLights;
    // Tail-light surface; its "_Intensity" glows 0.1 while braking.
    eng::Handle<eng::MeshRenderer> lightMaterial;
    eng::Handle<eng::GameObject> MirrorCamera;            // optional; shown only in the interior view
    bool isMobile = false;                                // kept with the template; not used

    // ---- state ----
    float currentSpeed = 0.0f; // mph
    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    bool handBrake = false;
    glm::vec3 velocity{0.0f};  // world, m/s
    glm::vec3 localVel{0.0f};  // vehicle axes, m/s
    bool reversing = false;    // moving backward; not the selected reverse gear
    eng::Handle<eng::Rigidbody> rigid;
    int currentGear = 0;
    float GearFactor = 0.0f;
    float Revs = 0.0f;         // 0..1, read by the vehicle audio
    eng::Handle<VehicleItemAudioCtrl> audioCar;
    bool isFinishedEnded = false;

    static const eng::FieldTable& Fields();

    // Stores the inputs for the next engine step; while held after a parked
    // slot it stores throttle 0, steer 0 and the hand brake instead.
    void Move(float motor, float steer, bool hand);
    void OnFinishedParking() { isFinishedEnded = true; }
    // Called by the follow camera on every view change.
    void SetCameraAngle(CameraAngleType cameraAngleType);
    // Both plates show the stored "numberplate_string" (default "VANTOR GAMES").
    void RefreshNumberPlate();
    // type 0: every brake light, any other: every reversing light.
    void LightIntensity(int type, float value);
    // Promotional drive: steer right / left for 1 s, throttle 40 from then on.
    void DriveAutoForRight();
    void DriveAutoForLeft();

    static float CurveFactor(float factor) { return VehicleRules::CurveFactor(factor); }
    static float ULerp(float from, float to, float value) { return VehicleRules::ULerp(from, to, value); }

    // The torque factor of the current gear; 0 when the template has none.
    // A list shorter than numberOfGears repeats its last entry.
    float CurrentGearPower() const;
    // The shared engine loop started for this vehicle, if any.
    eng::AudioSource* EngineSoundSource() const;
    bool IsAutoDriving() const { return _autoDriveForPromoVideo; }

    // The collision rule (the physics dispatch calls it after a fixed step).
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnCollisionExit(const eng::Collision& collision) override;
    // Whether the vehicle touches a solid that counts as a hit (ignore tags
    // aside) right now. Pose recording skips such moments, so a restore never
    // puts the vehicle back against what it hit.
    bool IsTouchingObstacle() const { return !_touching.empty(); }

    // Raised for every collision the rule reports (after the ground and
    // ignore tags, the 2 s same-collider filter and the held/auto-drive
    // checks), before the crash sounds. The scene controller's vehicle half
    // listens here and counts the driven vehicle's hits.
    static eng::Event<VehicleItemBaseCtrl&> onCollisionReported;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine _GearRoutine();
    void _EngineStep();
    void _CalculateRevs();
    void _SetEngineVolume(float volume);

    SoundHandle _engineSoundSource; // the shared loop; empty once the service reuses or drops it
    eng::Handle<eng::Collider> _lastHitCollider; // kept for inspection; the filter compares ids
    VehicleRules::HitMemory _lastHit;
    float _lastHitTime = 0.0f;
    std::vector<eng::ObjectId> _touching; // colliders in contact that count as hits
    bool _autoDriveForPromoVideo = false;
    std::array<float, 4> _brakeTorque{};
    eng::RoutineHandle _gearRoutine;
    bool _warnedGears = false;
};
