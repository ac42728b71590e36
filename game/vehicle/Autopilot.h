#pragma once
// The autopilot's planning maths: a kinematic bicycle model on the ground
// plane, a distance field of the stage's obstacles, a hybrid-A* search for a
// drivable path (forward and, when allowed, reverse) from a start pose into
// a goal region, and a path tracker that turns the path into a steer value
// and a target speed. No engine objects: the driving component
// (AutopilotCtrl) feeds it the stage and turns its answers into presses of
// the HUD's controls.
//
// Conventions: metres, seconds, degrees. Ground-plane points are (x, z);
// yaw 0 faces +Z and 90 faces +X (the engine's Euler y), so forward is
// (sin yaw, cos yaw) and right is (cos yaw, -sin yaw). Positive steer turns
// right. Poses are of the rear axle's centre; the car's centre lies
// `wheelbase / 2` ahead of it (the wheels sit symmetric about the centre).
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Autopilot {

struct Pose {
    float x = 0.0f, z = 0.0f;
    float yaw = 0.0f; // degrees
};

glm::vec2 Forward(float yawDeg);
glm::vec2 Right(float yawDeg);
// Signed difference b - a in degrees, in (-180, 180].
float AngleDiff(float a, float b);

struct CarShape {
    float length = 3.9f;
    float width = 1.74f;
    float wheelbase = 2.45f;
    float maxSteerDeg = 43.0f; // the vehicle's full-input wheel angle
    glm::vec2 CenterOf(const Pose& rear) const;
    Pose RearFromCenter(float cx, float cz, float yaw) const;
};

// A rotated rectangle on the ground plane.
struct Box2 {
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.5f}; // along the box's own right (x) and forward (z)
    float yaw = 0.0f;
    float Distance(glm::vec2 p) const; // 0 inside
};

// Distance to the nearest obstacle, sampled on a square grid and capped.
class ObstacleMap {
public:
    ObstacleMap() = default;
    ObstacleMap(glm::vec2 min, glm::vec2 max, float cell, const std::vector<Box2>& obstacles, float cap = 4.0f);
    // Metres to the nearest obstacle (the cap far away; 0 outside the map).
    float Distance(glm::vec2 p) const;
    glm::vec2 min() const { return _min; }
    glm::vec2 max() const { return _max; }
    float cell() const { return _cell; }
    bool Empty() const { return _dist.empty(); }

private:
    glm::vec2 _min{0.0f}, _max{0.0f};
    float _cell = 0.1f;
    int _nx = 0, _nz = 0;
    std::vector<float> _dist;
};

// The footprint test: the car's rectangle grown by `margin` on every side.
// Discs along the axis that cover it accept most poses quickly; a pose they
// reject is tested exactly on points around the rectangle's edge.
struct Footprint {
    std::vector<float> offsets; // disc centres along the axis from the car's centre
    float radius = 1.0f;
    float halfLength = 2.0f, halfWidth = 1.0f;
    std::vector<glm::vec2> edge; // edge points in the car's frame (x right, y forward)
    static Footprint Of(const CarShape& car, float margin, int discs = 6);
    bool Free(const ObstacleMap& map, const CarShape& car, const Pose& rear) const;
    // Edge points that meet an obstacle: fewer as the car backs off one.
    int Touching(const ObstacleMap& map, const CarShape& car, const Pose& rear) const;
};

// Where a parked car's centre must end up.
struct Goal {
    glm::vec2 center{0.0f}; // the slot's centre
    float yaw = 0.0f;       // the slot's forward
    bool eitherWay = true;  // facing yaw or yaw + 180 both count
    float alongTolerance = 0.45f;
    float lateralTolerance = 0.3f;
    float yawTolerance = 9.0f;
    bool Reached(const CarShape& car, const Pose& rear) const;
};

struct PathPoint {
    Pose pose;
    int dir = 1;       // +1 forward, -1 backward
    float steer = 0.0f; // -1..1 of the planning steer limit
};

// Runs of one direction, in driving order; consecutive segments change
// direction (a cusp: stop, change gear).
struct Segment {
    int dir = 1;
    std::vector<PathPoint> points; // spaced about 0.1 m
    float Length() const;
};

struct PlanOptions {
    bool allowReverse = true;
    float margin = 0.22;        // clearance kept around the car body, metres
    float steerFraction = 0.82f; // of maxSteerDeg the plan may use
    float step = 0.8f;           // arc length of one search step
    float cell = 0.35f;          // position bins of the search
    float yawBinDeg = 5.0f;
    float reversePenalty = 1.6f;
    float switchPenalty = 3.0f;
    int maxExpansions = 250000;
};

struct Plan {
    std::vector<Segment> segments;
    int expansions = 0;
    bool ok() const { return !segments.empty(); }
    float Length() const;
};

// A path from `start` (rear axle) into `goal`, avoiding `map`; empty when
// none was found within the expansion budget.
Plan PlanPath(const ObstacleMap& map, const CarShape& car, const Pose& start, const Goal& goal,
              const PlanOptions& options = {});

// One step of the bicycle model: `distance` metres (signed by dir) at a
// steer angle in degrees.
Pose Advance(const CarShape& car, const Pose& rear, float steerDeg, int dir, float distance);

// Pure pursuit along one segment.
class Tracker {
public:
    struct Command {
        float steer = 0.0f;      // -1..1 of the vehicle's full steer
        float targetSpeed = 0.0f; // m/s along the segment's direction
        float remaining = 0.0f;   // metres to the segment's end
        float lateralError = 0.0f;
        float yawError = 0.0f;   // degrees
        bool done = false;       // the end is reached (or passed)
    };
    float cruiseForward = 2.6f; // m/s
    float cruiseReverse = 1.6f;
    float curveSpeed = 1.6f;
    float decel = 1.1f;          // m/s² assumed when slowing for the end
    float stopDistance = 0.06f;

    void Start(const Segment* segment);
    Command Update(const CarShape& car, const Pose& rear, float speed);
    const Segment* segment() const { return _segment; }

private:
    const Segment* _segment = nullptr;
    size_t _index = 0; // closest point so far
};

} // namespace Autopilot
