// The autopilot's planning maths on hand-made maps: the bicycle model, the
// footprint, the search (forward, reverse-only, impossible) and the tracker.
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/Autopilot.h"

using namespace Autopilot;

namespace {
CarShape Hatch() { return CarShape{}; }

// Every pose of the plan keeps the footprint clear of the map at `margin`.
void ExpectClear(const ObstacleMap& map, const CarShape& car, const Plan& plan, float margin) {
    const Footprint fp = Footprint::Of(car, margin);
    for (const Segment& s : plan.segments)
        for (const PathPoint& p : s.points)
            ASSERT_TRUE(fp.Free(map, car, p.pose)) << "path point (" << p.pose.x << ", " << p.pose.z << ") hits";
}

// A closed rectangle of walls, inner corners (x0, z0) - (x1, z1).
std::vector<Box2> Room(float x0, float z0, float x1, float z1) {
    const float t = 0.2f;
    return {
        {{(x0 + x1) / 2, z0 - t}, {(x1 - x0) / 2 + 2 * t, t}, 0},
        {{(x0 + x1) / 2, z1 + t}, {(x1 - x0) / 2 + 2 * t, t}, 0},
        {{x0 - t, (z0 + z1) / 2}, {t, (z1 - z0) / 2 + 2 * t}, 0},
        {{x1 + t, (z0 + z1) / 2}, {t, (z1 - z0) / 2 + 2 * t}, 0},
    };
}
} // namespace

TEST(AutopilotModel, ArcsTurnTheWaySteeringSays) {
    const CarShape car = Hatch();
    const Pose start{0, 0, 0};
    const Pose right = Advance(car, start, 30.0f, 1, 2.0f);
    EXPECT_GT(right.yaw, 0.0f) << "forward with right steer turns clockwise (yaw grows)";
    EXPECT_GT(right.x, 0.0f) << "and moves to the right";
    const Pose back = Advance(car, start, 30.0f, -1, 2.0f);
    EXPECT_LT(back.yaw, 0.0f) << "backward with right steer turns the other way";
    EXPECT_LT(back.z, 0.0f);
    EXPECT_GT(back.x, 0.0f) << "the rear swings to the car's right";

    // A full circle at a constant angle comes back to the start.
    const float radius = car.wheelbase / std::tan(glm::radians(30.0f));
    Pose p = start;
    const int steps = 200;
    for (int i = 0; i < steps; ++i) p = Advance(car, p, 30.0f, 1, 2.0f * 3.14159265f * radius / steps);
    EXPECT_NEAR(p.x, 0.0f, 1e-2f);
    EXPECT_NEAR(p.z, 0.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(AngleDiff(0.0f, p.yaw)), 0.0f, 0.5f);
}

TEST(AutopilotModel, FootprintSeesWallsAtTheEndsAndSides) {
    const CarShape car = Hatch();
    const std::vector<Box2> wall{{{0, 3.0f}, {5, 0.2f}, 0}}; // its near face at z = 2.8
    const ObstacleMap map({-10, -10}, {10, 10}, 0.1f, wall);
    const Footprint fp = Footprint::Of(car, 0.2f);
    // The car's nose is at centre + 1.95; with 0.2 of margin it touches at 2.8 - 2.15 = 0.65.
    EXPECT_TRUE(fp.Free(map, car, car.RearFromCenter(0, 0.3f, 0)));
    EXPECT_FALSE(fp.Free(map, car, car.RearFromCenter(0, 0.9f, 0)));
    // Side on, the half width (0.87 + 0.2) decides.
    EXPECT_TRUE(fp.Free(map, car, car.RearFromCenter(0, 1.55f, 90)));
    EXPECT_FALSE(fp.Free(map, car, car.RearFromCenter(0, 1.85f, 90)));
    EXPECT_FLOAT_EQ((Box2{{0, 0}, {1, 1}, 45}.Distance({0, 0})), 0.0f);
    EXPECT_NEAR((Box2{{0, 0}, {1, 1}, 0}.Distance({3, 1})), 2.0f, 1e-5f);
}

TEST(AutopilotSearch, DrivesStraightIntoASlotAhead) {
    const CarShape car = Hatch();
    const ObstacleMap map({-10, -20}, {10, 20}, 0.1f, Room(-6, -18, 6, 18));
    Goal goal;
    goal.center = {0, 10};
    goal.yaw = 0;
    PlanOptions options;
    options.allowReverse = false;
    const Plan plan = PlanPath(map, car, car.RearFromCenter(0, -10, 0), goal, options);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.segments.size(), 1u);
    EXPECT_EQ(plan.segments[0].dir, 1);
    EXPECT_NEAR(plan.Length(), 20.0f, 1.0f);
    EXPECT_TRUE(goal.Reached(car, plan.segments.back().points.back().pose));
    ExpectClear(map, car, plan, options.margin);
}

TEST(AutopilotSearch, ALaneTooNarrowToTurnInNeedsReverse) {
    const CarShape car = Hatch();
    // 4.2 m wide and closed at both ends; the slot lies behind the car.
    const ObstacleMap map({-6, -16}, {6, 26}, 0.1f, Room(-2.1f, -14, 2.1f, 24));
    Goal goal;
    goal.center = {0, -10.6f};
    goal.yaw = 0;
    const Pose start = car.RearFromCenter(0, 8, 0);

    PlanOptions forwardOnly;
    forwardOnly.allowReverse = false;
    forwardOnly.maxExpansions = 20000;
    EXPECT_FALSE(PlanPath(map, car, start, goal, forwardOnly).ok()) << "forward only cannot turn round in 4.2 m";

    const Plan plan = PlanPath(map, car, start, goal, PlanOptions{});
    ASSERT_TRUE(plan.ok());
    ASSERT_EQ(plan.segments.size(), 1u);
    EXPECT_EQ(plan.segments[0].dir, -1);
    ExpectClear(map, car, plan, PlanOptions{}.margin);
}

TEST(AutopilotSearch, ParallelGapBetweenTwoCars) {
    const CarShape car = Hatch();
    std::vector<Box2> obs = Room(-20, -8, 20, 4.2f);
    obs.push_back({{-5.45f, 2.8f}, {0.95f, 1.95f}, 90}); // rear car, nose at x = -3.5
    obs.push_back({{5.45f, 2.8f}, {0.95f, 1.95f}, 90});  // front car, tail at x = 3.5
    const ObstacleMap map({-22, -10}, {22, 6}, 0.1f, obs);
    Goal goal;
    goal.center = {0, 2.8f};
    goal.yaw = 90;
    const Plan plan = PlanPath(map, car, car.RearFromCenter(-14, -3, 90), goal, PlanOptions{});
    ASSERT_TRUE(plan.ok()) << "a 7 m gap is enough for a 3.9 m car";
    EXPECT_GE(plan.segments.size(), 2u) << "parallel parking takes a reverse manoeuvre";
    EXPECT_TRUE(goal.Reached(car, plan.segments.back().points.back().pose));
    ExpectClear(map, car, plan, PlanOptions{}.margin);
}

// A long vehicle placed with its tail against a wall (the start of a car
// park sized for the starter car) drives off it; beyond the first metres the
// usual margin holds, so a start in contact cannot excuse a scrape later on.
TEST(AutopilotSearch, StartingAgainstAWallDrivesOffIt) {
    CarShape pickup;
    pickup.length = 5.2f;
    pickup.width = 1.9f;
    pickup.wheelbase = 3.2f;
    pickup.maxSteerDeg = 38.0f;
    const ObstacleMap map({-16, -8}, {16, 8}, 0.1f, Room(-13.5f, -3.4f, 13.5f, 3.4f));
    Goal goal;
    goal.center = {6, 0};
    goal.yaw = 90;
    const Pose start = pickup.RearFromCenter(-13.5f + 2.6f, 0, 90); // tail exactly at the wall
    PlanOptions options;
    options.allowReverse = false;
    ASSERT_FALSE(Footprint::Of(pickup, options.margin).Free(map, pickup, start)) << "the start is in contact";
    const Plan plan = PlanPath(map, pickup, start, goal, options);
    ASSERT_TRUE(plan.ok()) << "moving away from the wall is always possible";
    EXPECT_EQ(plan.segments.size(), 1u);
    EXPECT_TRUE(goal.Reached(pickup, plan.segments.back().points.back().pose));
    const Footprint fp = Footprint::Of(pickup, options.margin);
    for (const PathPoint& p : plan.segments[0].points)
        if (pickup.CenterOf(p.pose).x > -13.5f + 2.6f + 2.2f)
            EXPECT_TRUE(fp.Free(map, pickup, p.pose)) << "clear of everything once off the wall, at x "
                                                      << pickup.CenterOf(p.pose).x;

    // The same room with the start moved clear is unaffected by the allowance:
    // a gap narrower than the car plus margins stays closed.
    std::vector<Box2> obs = Room(-13.5f, -3.4f, 13.5f, 3.4f);
    obs.push_back({{0, 2.3f}, {0.3f, 1.2f}, 0}); // posts leaving 1.9 + 0.3 m between them
    obs.push_back({{0, -2.3f}, {0.3f, 1.2f}, 0});
    const ObstacleMap narrow({-16, -8}, {16, 8}, 0.1f, obs);
    options.maxExpansions = 30000;
    EXPECT_FALSE(PlanPath(narrow, pickup, pickup.RearFromCenter(-8, 0, 90), goal, options).ok());
}

TEST(AutopilotSearch, AWalledOffSlotHasNoPath) {
    const CarShape car = Hatch();
    std::vector<Box2> obs = Room(-10, -10, 10, 10);
    obs.push_back({{0, 4}, {10, 0.2f}, 0}); // a wall across the whole room
    const ObstacleMap map({-12, -12}, {12, 12}, 0.1f, obs);
    Goal goal;
    goal.center = {0, 7};
    PlanOptions options;
    options.maxExpansions = 30000;
    EXPECT_FALSE(PlanPath(map, car, car.RearFromCenter(0, -5, 0), goal, options).ok());
}

TEST(AutopilotTracker, SteersBackOntoThePathAndStopsAtItsEnd) {
    const CarShape car = Hatch();
    Segment forward;
    forward.dir = 1;
    for (int i = 0; i <= 100; ++i) forward.points.push_back({Pose{0, 0.1f * float(i), 0}, 1, 0});
    Tracker t;
    t.Start(&forward);
    // Half a metre right of the line: steer left, drive at cruise speed.
    Tracker::Command c = t.Update(car, Pose{0.5f, 1.0f, 0}, 1.0f);
    EXPECT_LT(c.steer, -0.05f);
    EXPECT_NEAR(c.lateralError, 0.5f, 0.05f);
    EXPECT_NEAR(c.targetSpeed, t.cruiseForward, 1e-3f);
    EXPECT_FALSE(c.done);
    // Near the end it slows, and past it it is done.
    for (float z = 1.5f; z < 9.7f; z += 0.5f) t.Update(car, Pose{0, z, 0}, 1.0f);
    c = t.Update(car, Pose{0, 9.7f, 0}, 1.0f);
    EXPECT_LT(c.targetSpeed, 1.0f);
    c = t.Update(car, Pose{0, 10.05f, 0}, 0.3f);
    EXPECT_TRUE(c.done);

    Segment backward;
    backward.dir = -1;
    for (int i = 0; i <= 100; ++i) backward.points.push_back({Pose{0, -0.1f * float(i), 0}, -1, 0});
    t.Start(&backward);
    // Backing up with the rear to the right of the line: the rear must swing
    // left, which backward takes left steer.
    c = t.Update(car, Pose{0.5f, -1.0f, 0}, -1.0f);
    EXPECT_LT(c.steer, -0.05f);
    EXPECT_NEAR(c.targetSpeed, t.cruiseReverse, 1e-3f);
}
