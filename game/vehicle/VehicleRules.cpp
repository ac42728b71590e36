/*
 * Holds the arithmetic behind driving, gears, hits, steering controls, camera and engine sound as
 * free functions that work from their arguments and return a result. They keep no state of their
 * own; the hit filter alone changes an argument, the memory its caller passes in. The vehicle
 * feeds speed, gear and inputs through the engine and gear functions and writes the results to its
 * wheels and sounds. The camera functions likewise take the present pose and return the next one,
 * so callers must store the result and pass it back.
 */
#include "vehicle/VehicleRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"

namespace VehicleRules {

float Lerp(float from, float to, float t) {
    // A share above 1, as a long frame can give with rate * dt, lands on the target instead of
    // overshooting it.
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}

float LerpAngle(float fromDegrees, float toDegrees, float t) {
    // Takes the shorter way round: from 350 to 10 the difference -340 becomes 20, and half way
    // gives 360. The result is not wrapped back into one turn.
    float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return fromDegrees + delta * std::clamp(t, 0.0f, 1.0f);
}

float InverseLerp(float a, float b, float value) {
    // Equal bounds would divide by zero below.
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Rises fast and flattens toward 1: 0.5 gives 0.75.
float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }

// Unlike Lerp this does not clamp, so a value outside 0..1 goes beyond the two ends.
float ULerp(float from, float to, float value) { return (1.0f - value) * from + value * to; }

// ---------------------------------------------------------------- engine step

EngineOutputs EngineStep(const EngineSettings& s, const EngineInputs& in, const std::array<float, 4>& previousBrakeTorque) {
    EngineOutputs out;
    // There is no hard speed cap; from maxSpeed on, tripled drag works against the motor.
    out.drag = in.speedMph >= s.maxSpeed ? 0.3f : 0.1f;

    const float motor = s.enginePower * in.throttle * in.gearPower;
    // Every wheel gets the same torque first; only the rear pair is limited afterwards.
    for (int i = 0; i < 4; ++i) out.wheels[i].motorTorque = motor;
    // The rear axle pushes back with at most half the power it drives forward.
    for (int i = 2; i < 4; ++i)
        out.wheels[i].motorTorque = std::clamp(out.wheels[i].motorTorque, -0.5f * s.enginePower, s.enginePower);

    const float steer = s.maxSteer * in.steer;
    // Wheel 1 before wheel 0, as the rule reads; the limit is the same for both.
    out.wheels[1].steerAngle = LimitSteer(steer, s.maxSteer, in.speedMph);
    out.wheels[0].steerAngle = LimitSteer(steer, s.maxSteer, in.speedMph);

    const float t = in.throttle;
    // Start from the present torques, since the hand-brake case below overwrites the rear pair
    // only and the front must keep its own.
    for (int i = 0; i < 4; ++i) out.wheels[i].brakeTorque = previousBrakeTorque[i];
    if (in.handBrake) {
        out.wheels[2].brakeTorque = s.brakePower;
        out.wheels[3].brakeTorque = s.brakePower;
        out.braking = true;
    } else if (t >= -kNeutralThrottle && t <= kNeutralThrottle) {
        // Coasting brakes each wheel with a fifth of the power, 280 of 1400, so the vehicle slows
        // by itself. It does not count as braking, and the brake lights stay dark.
        for (auto& w : out.wheels) w.brakeTorque = s.brakePower / 5.0f;
        out.braking = false;
    } else if ((t < 0 && !in.reversing) || (t > 0 && in.reversing)) {
        // Throttle against the direction of travel brakes, with the front taking twice the rear:
        // at throttle -1 and 1400 the front gets 1400 and the rear 700.
        out.wheels[0].brakeTorque = out.wheels[1].brakeTorque = s.brakePower * std::abs(t);
        out.wheels[2].brakeTorque = out.wheels[3].brakeTorque = s.brakePower * std::abs(0.5f * t);
        out.braking = true;
    } else {
        // Throttle along the direction of travel must release the brakes, or the torque carried
        // over from coasting would go on holding the wheels.
        for (auto& w : out.wheels) w.brakeTorque = 0.0f;
        out.braking = false;
    }

    out.brakeLightIntensity = out.braking ? 1.0f : 0.0f;
    out.lightMaterialIntensity = out.braking ? 0.1f : 0.0f;
    out.reverseLightIntensity = 0.0f;
    // Backing up under power swaps the lamps, and this comes last so that it also overrides the
    // brake light of a pulled hand brake.
    if (in.reversing && t < 0) {
        out.brakeLightIntensity = 0.0f;
        out.lightMaterialIntensity = 0.0f;
        out.reverseLightIntensity = 1.0f;
    }
    return out;
}

float SteerLimit(float maxSteer, float speedMph) {
    // Avoids dividing by zero at standstill and leaves the angle unlimited there.
    if (speedMph <= 0.0f) return std::numeric_limits<float>::infinity();
    // With maxSteer 43 the limit is 43 degrees at 10 mph and 10.75 at 40 mph. Below 10 mph it
    // exceeds maxSteer and has no effect on input within -1..1.
    return maxSteer / (speedMph / 10.0f);
}

float LimitSteer(float angle, float maxSteer, float speedMph) {
    float a = SteerLimit(maxSteer, speedMph);
    return std::clamp(angle, -a, a);
}

// ---------------------------------------------------------------- gears

float GearFactorTarget(int gear, int gears, float speedMph, float nextGearSpeed) {
    // Without gears or a speed span there is no band to measure, and both are divisors below.
    if (gears <= 0 || nextGearSpeed == 0.0f) return 0.0f;
    float n = float(gears);
    float s = std::abs(speedMph / nextGearSpeed);
    // Position inside the gear's speed band: gear 2 of 10 at 75 mph over a span of 300 gives 0.25
    // between 0.2 and 0.3, so 0.5. Speeds outside the band give 0 or 1.
    return InverseLerp(float(gear) / n, float(gear + 1) / n, s);
}

float Revs(int gear, int gears, float gearFactor) {
    float n = gears > 0 ? float(gears) : 1.0f;
    // Higher gears start from higher revolutions: gear 5 of 10 starts at 0.75, and a gear factor
    // of 0.5 gives 0.875.
    return ULerp(CurveFactor(float(gear) / n), 1.0f, gearFactor);
}

// Both shift tests are strict, so a speed exactly on the border between two gears triggers neither
// and the gear does not flip back and forth.
bool ShouldDownShift(int gear, int gears, float s) { return gear > 0 && s < float(gear) / float(gears); }

bool ShouldUpShift(int gear, int gears, float s, float upLimit) { return s > upLimit && gear < gears - 1; }

// Gives 0.65 at standstill and 2.65 at 40 mph, with no upper cap.
float EngineLoopPitch(float speedMph) { return speedMph / 40.0f * 2.0f + 0.65f; }
float EngineLoopVolume(float speedMph) { return 0.1f + speedMph / 60.0f * 0.6f; }

// ---------------------------------------------------------------- collisions

bool IsIgnoredCollisionTag(std::string_view tag) { return tag == "Ground" || tag == "IgnoreCollision"; }

bool ConsiderHit(HitMemory& memory, std::string_view tag, eng::ObjectId collider, double realTimeNow) {
    if (IsIgnoredCollisionTag(tag)) return false;
    // Drops a repeat hit on the same collider within 2 s. The memory is left untouched, so the
    // window runs from the last counted hit and steady scraping is counted again once it has
    // passed. Only one collider is remembered: hitting another in between makes the first count at
    // once. A null id is not filtered.
    if (!collider.IsNull() && collider == memory.collider && realTimeNow - memory.realTime <= 2.0) return false;
    memory.collider = collider;
    memory.realTime = realTimeNow;
    return true;
}

// ---------------------------------------------------------------- controls

float SteerButtonStep(float value, bool leftHeld, bool rightHeld, float dt) {
    // Full lock is reached from the centre in half a second.
    const float step = 2.0f * dt;
    if (rightHeld) value = std::clamp(value + step, -1.0f, 1.0f);
    if (leftHeld) value = std::clamp(value - step, -1.0f, 1.0f);
    if (!leftHeld && !rightHeld) value = value >= 0.0f ? value - step : value + step;
    return value;
}

float AngleFromUp(const glm::vec2& direction) {
    float len = glm::length(direction);
    if (len < 1e-6f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos returns NaN. The angle has no side:
    // left and right both give 90.
    float c = std::clamp(direction.y / len, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float ReturnWheel(float angle, float speed, float dt) {
    if (std::abs(angle) < 1e-4f) return angle;
    float s = speed * dt;
    // A step larger than the rest ends at 0 instead of swinging past: angle 3 at speed 200 and dt
    // 0.02 would step 4.
    if (std::abs(s) > std::abs(angle)) return 0.0f;
    return angle > 0 ? angle - s : angle + s;
}

// ---------------------------------------------------------------- camera

CameraViewSettings ViewSettings(CameraView view, float initialDistance, float initialHeight) {
    switch (view) {
    case CameraView::TOP: return {4.0f, 20.0f, {0, 0, 0}};
    case CameraView::FRONT: return {13.0f, 1.4f, {0, 0, 0}};
    // The small distance is not zero, so LookRotation still gets a direction from camera to target
    // point.
    case CameraView::INTERIOR: return {0.01f, 0.0f, {-0.8f, 1.4f, 1.92f}};
    case CameraView::BACK:
    case CameraView::SIDE:
    default: return {initialDistance, initialHeight, {0, 0, 0}};
    }
}

CameraView NextView(CameraView view) {
    switch (view) {
    case CameraView::BACK: return CameraView::TOP;
    case CameraView::TOP: return CameraView::FRONT;
    case CameraView::FRONT: return CameraView::SIDE;
    case CameraView::SIDE: return CameraView::INTERIOR;
    // INTERIOR, and a value outside the enum, lead back to BACK and close the cycle.
    default: return CameraView::BACK;
    }
}

float CameraTargetYaw(CameraView view) {
    if (view == CameraView::SIDE) return 90.0f;
    if (view == CameraView::FRONT) return 180.0f;
    return 0.0f;
}

float FieldOfViewStep(float fov, float speedMph, float minFov, float maxFov, float speedDamp, float dt) {
    // Aims for minFov plus a fifth of the speed: 60 at 50 mph heads for 70. The clamp below keeps
    // the result at or under maxFov.
    float f = Lerp(fov, minFov + std::abs(speedMph / 5.0f), dt * speedDamp);
    return std::clamp(f, minFov, maxFov);
}

namespace {
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
} // namespace

glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 dir = to - from;
    // Two points that coincide give no direction, and normalizing would divide by zero; the
    // identity is returned instead.
    if (glm::length(dir) < 1e-6f) return glm::quat(1, 0, 0, 0);
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // Straight down (the top view over a target right below) needs another up.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    // The left-handed form looks along +z, the same forward axis the camera steps use.
    return glm::quatLookAtLH(dir, up);
}

float YawOf(const glm::quat& rotation) { return eng::Transform::ToEuler(rotation).y; }

// Only yaw and height lag behind; the horizontal place is computed afresh from the target, so the
// camera keeps its distance however fast the target moves. The offset turns with the target's own
// yaw, not the damped one.
CameraPose FollowStep(const CameraPose& camera, const glm::vec3& targetPosition, float targetYaw,
                      const glm::vec3& offset, float distance, float height, float heightDamping,
                      float rotationDamping, float dt) {
    const float wantedYaw = targetYaw;
    const glm::vec3 wantedPoint = targetPosition + Yaw(wantedYaw) * offset;
    const float currentYaw = LerpAngle(YawOf(camera.rotation), wantedYaw, rotationDamping * dt);
    const float currentHeight = Lerp(camera.position.y, height + wantedPoint.y, heightDamping * dt);
    CameraPose pose;
    pose.position = wantedPoint - Yaw(currentYaw) * glm::vec3(0, 0, 1) * distance;
    // Must follow the line above, which leaves y at the wanted point's height.
    pose.position.y = currentHeight;
    pose.rotation = LookRotation(pose.position, wantedPoint);
    return pose;
}

CameraPose GlideStep(const CameraPose& camera, const glm::vec3& targetPosition, float targetYaw, float distance,
                     float height, float rotationDamping, float dt) {
    glm::vec3 goal = targetPosition - Yaw(targetYaw) * glm::vec3(0, 0, 1) * distance;
    goal.y = targetPosition.y + height;
    CameraPose pose;
    // The whole position lags here, unlike in FollowStep: at dt 0.02 it covers 2 % of the gap per
    // step. The look direction is then taken from the new position.
    pose.position = Lerp(camera.position, goal, dt);
    pose.rotation = glm::slerp(camera.rotation, LookRotation(pose.position, targetPosition),
                               std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    return pose;
}

// ---------------------------------------------------------------- audio

float EnginePitch(float revs, float pitchMin, float pitchMax, float pitchMultiplier) {
    // The cap is applied before the multiplier, so a multiplier above 1 can exceed pitchMax.
    return std::min(pitchMax, ULerp(pitchMin, pitchMax, revs)) * pitchMultiplier;
}

bool CrashSoundDue(float relativeSpeedMetresPerSecond, float crashVelocity, bool alreadyPlaying) {
    // A crash sound already playing is left to finish instead of being restarted.
    return relativeSpeedMetresPerSecond > crashVelocity && !alreadyPlaying;
}

} // namespace VehicleRules
