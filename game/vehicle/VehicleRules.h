#pragma once
// The driving rules of the vehicle game as plain functions, so the numbers
// that decide how a car feels can be checked without a physics world, a
// window or a sound device. The components (VehicleItemBaseCtrl,
// CameraSmoothFollow, SteeringWheelCtrl, DrivingControlsCtrl,
// VehicleItemAudioCtrl) call these once per frame or fixed step.
//
// Units: speeds in miles per hour (mph) unless a name says otherwise, angles
// in degrees, torques in newton metres, times in seconds.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string_view>

#include "engine/core/handle.h"

namespace VehicleRules {

inline constexpr float kMphPerMetrePerSecond = 2.2369363f;
// Throttle inside ±this is "no pedal": all wheels drag lightly, lights off.
inline constexpr float kNeutralThrottle = 0.07f;

// Interpolation with the factor held to 0..1, so a damping rate times a long
// frame snaps to the goal instead of overshooting it.
float Lerp(float from, float to, float t);
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
// Shortest way round, degrees; the factor is held to 0..1 as well.
float LerpAngle(float fromDegrees, float toDegrees, float t);
// Where `value` lies between a and b, held to 0..1 (0 when a == b).
float InverseLerp(float a, float b, float value);
// 1 - (1 - factor)^2
float CurveFactor(float factor);
// (1 - value)·from + value·to, not clamped.
float ULerp(float from, float to, float value);

// ---- engine step ----

struct WheelCommand {
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;
};

struct EngineSettings {
    float enginePower = 1400.0f; // motor torque scale
    float brakePower = 1400.0f;  // brake torque scale
    float maxSteer = 43.0f;      // front-wheel angle at full input
    float maxSpeed = 74.0f;      // mph at and above which drag rises
};

struct EngineInputs {
    float throttle = 0.0f; // positive forward, 1 = full
    float steer = 0.0f;    // -1 left .. 1 right
    bool handBrake = false;
    bool reversing = false; // the body moves backward (local forward velocity < 0)
    float speedMph = 0.0f;
    float gearPower = 1.0f; // torque factor of the current gear
};

struct EngineOutputs {
    std::array<WheelCommand, 4> wheels{}; // 0, 1 front (steered); 2, 3 rear
    bool braking = false;
    float drag = 0.1f;
    float brakeLightIntensity = 0.0f;
    float lightMaterialIntensity = 0.0f; // the tail-light material's "_Intensity"
    float reverseLightIntensity = 0.0f;
};

// One engine step. `previousBrakeTorque` is what each wheel carried before:
// the hand brake sets only the rear wheels, the front ones keep theirs.
EngineOutputs EngineStep(const EngineSettings& settings, const EngineInputs& in,
                         const std::array<float, 4>& previousBrakeTorque);

// Largest front-wheel angle allowed at a speed: maxSteer / (mph / 10), which
// only bites above 10 mph (infinite at rest).
float SteerLimit(float maxSteer, float speedMph);
float LimitSteer(float angle, float maxSteer, float speedMph);

// ---- gears and revs ----

// Target of GearFactor: where the speed lies within gear `gear`'s band of
// nextGearSpeed / gears mph.
float GearFactorTarget(int gear, int gears, float speedMph, float nextGearSpeed);
// Engine revolutions 0..1 from the gear and its smoothed band position.
float Revs(int gear, int gears, float gearFactor);
// The gear routine's two tests; s = |speed / nextGearSpeed|.
bool ShouldDownShift(int gear, int gears, float s);
bool ShouldUpShift(int gear, int gears, float s, float upLimit);

// ---- sound levels of the shared engine loop ----
float EngineLoopPitch(float speedMph);  // speed / 40 × 2 + 0.65
float EngineLoopVolume(float speedMph); // 0.1 + speed / 60 × 0.6, no upper limit

// ---- collisions ----

// The last collision that was considered, kept by id so a destroyed collider
// simply never matches again.
struct HitMemory {
    eng::ObjectId collider{};
    double realTime = 0.0; // seconds since start-up
};
// Tags whose contacts are never considered.
bool IsIgnoredCollisionTag(std::string_view tag);
// Steps 2 to 4 of the collision rule: false for ground and ignored tags and
// for the same collider again within 2 s of real time; otherwise records the
// hit and returns true.
bool ConsiderHit(HitMemory& memory, std::string_view tag, eng::ObjectId collider, double realTimeNow);

// ---- controls ----

// The BUTTON control's steer value: ramps at 2/s toward the held side and
// falls back toward 0 at the same rate (hovering within one step of 0).
float SteerButtonStep(float value, bool leftHeld, bool rightHeld, float dt);
// Unsigned angle (0..180) between screen up (0, 1) and `direction`.
float AngleFromUp(const glm::vec2& direction);
// A released steering wheel turning back toward 0 at `speed` degrees/s.
float ReturnWheel(float angle, float speed, float dt);

// ---- follow camera ----

enum class CameraView { BACK = 0, TOP = 1, FRONT = 2, SIDE = 3, INTERIOR = 4 };

struct CameraViewSettings {
    float distance = 10.0f;
    float height = 5.0f;
    glm::vec3 offset{0.0f};
};
CameraViewSettings ViewSettings(CameraView view, float initialDistance, float initialHeight);
CameraView NextView(CameraView view);
// Local yaw of the vehicle's camera target in a view (FRONT 180, SIDE 90).
float CameraTargetYaw(CameraView view);

float FieldOfViewStep(float fov, float speedMph, float minFov, float maxFov, float speedDamp, float dt);

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};
// Following: damped yaw and height behind the wanted point, looking at it.
CameraPose FollowStep(const CameraPose& camera, const glm::vec3& targetPosition, float targetYaw,
                      const glm::vec3& offset, float distance, float height, float heightDamping,
                      float rotationDamping, float dt);
// Gliding (not initialised): eases toward a point behind and above the target.
CameraPose GlideStep(const CameraPose& camera, const glm::vec3& targetPosition, float targetYaw, float distance,
                     float height, float rotationDamping, float dt);
// Rotation looking from `from` toward `to` with world up (+Z forward).
glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to);
// Euler y (degrees) of a rotation, in the engine's Z-X-Y order.
float YawOf(const glm::quat& rotation);

// ---- vehicle audio ----
float EnginePitch(float revs, float pitchMin, float pitchMax, float pitchMultiplier);
bool CrashSoundDue(float relativeSpeedMetresPerSecond, float crashVelocity, bool alreadyPlaying);

} // namespace VehicleRules
