/*
 * Plans a drivable path for a car among boxes on the ground plane and steers the car along it. The
 * boxes become a grid of distances, which Footprint reads to tell whether a pose is free. PlanPath
 * searches over short arcs made by Advance and returns runs of a single driving direction, and a
 * Tracker follows one run at a time, giving steer and speed on each update. Poses are those of the
 * rear axle, with yaw in degrees; goals and collision tests use the car's centre.
 */
#include "vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <unordered_map>

namespace Autopilot {

namespace {
constexpr float kPi = 3.14159265358979f;
float Rad(float deg) { return deg * kPi / 180.0f; }
float Deg(float rad) { return rad * 180.0f / kPi; }
// Wraps into (-180, 180]: 270 becomes -90, and -180 becomes 180, so each heading has one value.
float WrapDeg(float a) {
    a = std::fmod(a, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}
} // namespace

// Vectors here are (x, z) pairs. Yaw 0 faces +z and yaw 90 faces +x, so a growing yaw turns to the
// right.
glm::vec2 Forward(float yawDeg) { return {std::sin(Rad(yawDeg)), std::cos(Rad(yawDeg))}; }
glm::vec2 Right(float yawDeg) { return {std::cos(Rad(yawDeg)), -std::sin(Rad(yawDeg))}; }
// The signed shortest turn from `a` to `b`: from 350 to 10 it is 20, not -340.
float AngleDiff(float a, float b) { return WrapDeg(b - a); }

glm::vec2 CarShape::CenterOf(const Pose& rear) const {
    return glm::vec2(rear.x, rear.z) + Forward(rear.yaw) * (wheelbase * 0.5f);
}

Pose CarShape::RearFromCenter(float cx, float cz, float yaw) const {
    const glm::vec2 r = glm::vec2(cx, cz) - Forward(yaw) * (wheelbase * 0.5f);
    return {r.x, r.y, yaw};
}

// Works in the box's own axes, with halfSize.x along its right and halfSize.y along its forward.
// Points inside or on the border give 0, so depth of overlap is not reported.
float Box2::Distance(glm::vec2 p) const {
    const glm::vec2 d = p - center;
    const float lx = std::fabs(glm::dot(d, Right(yaw))) - halfSize.x;
    const float lz = std::fabs(glm::dot(d, Forward(yaw))) - halfSize.y;
    const float dx = std::max(lx, 0.0f), dz = std::max(lz, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// ---------------------------------------------------------------- map
ObstacleMap::ObstacleMap(glm::vec2 min, glm::vec2 max, float cell, const std::vector<Box2>& obstacles, float cap)
    : _min(min), _max(max), _cell(cell) {
    _nx = std::max(1, int(std::ceil((max.x - min.x) / cell)));
    _nz = std::max(1, int(std::ceil((max.y - min.y) / cell)));
    // Cells no box reaches keep `cap`, so a reading near the cap means "at least this far", not a
    // measured distance.
    _dist.assign(size_t(_nx) * size_t(_nz), cap);
    for (const Box2& b : obstacles) {
        // Only cells within `cap` of the box can get closer than the cap.
        const float reach = std::hypot(b.halfSize.x, b.halfSize.y) + cap;
        // The cell ranges are clamped to the grid; a box too far outside gives an empty range and
        // changes nothing.
        const int x0 = std::max(0, int((b.center.x - reach - min.x) / cell));
        const int x1 = std::min(_nx - 1, int((b.center.x + reach - min.x) / cell));
        const int z0 = std::max(0, int((b.center.y - reach - min.y) / cell));
        const int z1 = std::min(_nz - 1, int((b.center.y + reach - min.y) / cell));
        for (int iz = z0; iz <= z1; ++iz)
            for (int ix = x0; ix <= x1; ++ix) {
                const glm::vec2 p(min.x + (float(ix) + 0.5f) * cell, min.y + (float(iz) + 0.5f) * cell);
                float& d = _dist[size_t(iz) * size_t(_nx) + size_t(ix)];
                // Where boxes overlap in reach, the nearest one decides.
                d = std::min(d, b.Distance(p));
            }
    }
}

float ObstacleMap::Distance(glm::vec2 p) const {
    if (_dist.empty()) return 0.0f;
    const int ix = int(std::floor((p.x - _min.x) / _cell));
    const int iz = int(std::floor((p.y - _min.y) / _cell));
    // Outside the grid counts as touching an obstacle, which keeps planned poses within the map's
    // bounds.
    if (ix < 0 || iz < 0 || ix >= _nx || iz >= _nz) return 0.0f;
    // A cell's value is exact at its centre; half a diagonal may be lost.
    return std::max(0.0f, _dist[size_t(iz) * size_t(_nx) + size_t(ix)] - _cell * 0.71f);
}

// ---------------------------------------------------------------- car
Footprint Footprint::Of(const CarShape& car, float margin, int discs) {
    Footprint f;
    const float a = car.length * 0.5f + margin; // half length
    const float b = car.width * 0.5f + margin;  // half width
    f.halfLength = a;
    f.halfWidth = b;
    // The rectangle is cut lengthwise into `discs` equal shares, each covered by a disc through
    // its corners. With a half length of 2.4, half width 1 and 4 discs, `piece` is 0.6, the
    // offsets are -1.8, -0.6, 0.6 and 1.8, and the radius is about 1.17. Together the discs cover
    // the whole rectangle.
    const float piece = a / float(discs); // half length of each disc's share
    f.radius = std::sqrt(b * b + piece * piece);
    for (int i = 0; i < discs; ++i) f.offsets.push_back(-a + piece * (2.0f * float(i) + 1.0f));
    // Edge points at most 0.15 m apart; obstacles are thicker than that.
    const int nl = std::max(2, int(std::ceil(2.0f * a / 0.15f)));
    const int nw = std::max(2, int(std::ceil(2.0f * b / 0.15f)));
    for (int i = 0; i <= nl; ++i) {
        const float y = -a + 2.0f * a * float(i) / float(nl);
        f.edge.push_back({-b, y});
        f.edge.push_back({b, y});
    }
    // Starts at 1 and stops before `nw` because the loop above already added the corners.
    for (int i = 1; i < nw; ++i) {
        const float x = -b + 2.0f * b * float(i) / float(nw);
        f.edge.push_back({x, -a});
        f.edge.push_back({x, a});
    }
    return f;
}

// Two stages: the discs are a quick test that covers more than the car, so passing them settles
// the matter. Failing them proves nothing, since they bulge past the sides, and the slower edge
// points then decide.
bool Footprint::Free(const ObstacleMap& map, const CarShape& car, const Pose& rear) const {
    const glm::vec2 c = car.CenterOf(rear);
    const glm::vec2 fwd = Forward(rear.yaw);
    bool discsFree = true;
    for (float o : offsets)
        if (map.Distance(c + fwd * o) < radius) {
            discsFree = false;
            break;
        }
    if (discsFree) return true;
    const glm::vec2 right = Right(rear.yaw);
    for (const glm::vec2& e : edge)
        if (map.Distance(c + right * e.x + fwd * e.y) <= 0.0f) return false;
    // The edge is clear; an obstacle could still lie wholly inside only if
    // the car jumped over it, which steps of 0.2 m do not.
    return true;
}

// Counts edge points in contact, using the same limit as the edge test in Free, so PlanPath can
// compare a pose with the start.
int Footprint::Touching(const ObstacleMap& map, const CarShape& car, const Pose& rear) const {
    const glm::vec2 c = car.CenterOf(rear);
    const glm::vec2 fwd = Forward(rear.yaw);
    const glm::vec2 right = Right(rear.yaw);
    int n = 0;
    for (const glm::vec2& e : edge)
        if (map.Distance(c + right * e.x + fwd * e.y) <= 0.0f) ++n;
    return n;
}

bool Goal::Reached(const CarShape& car, const Pose& rear) const {
    const glm::vec2 d = car.CenterOf(rear) - center;
    if (std::fabs(glm::dot(d, Forward(yaw))) > alongTolerance) return false;
    if (std::fabs(glm::dot(d, Right(yaw))) > lateralTolerance) return false;
    float dy = std::fabs(AngleDiff(yaw, rear.yaw));
    // With eitherWay, parking back to front is as good: a difference of 170 degrees counts as 10.
    if (eitherWay) dy = std::min(dy, 180.0f - dy);
    return dy <= yawTolerance;
}

Pose Advance(const CarShape& car, const Pose& rear, float steerDeg, int dir, float distance) {
    // Exact arc of the rear axle for a constant steer angle.
    const float k = std::tan(Rad(steerDeg)) / car.wheelbase; // yaw change per metre, radians
    // Reverse makes the arc length negative, so the same steer angle turns the yaw the other way.
    const float s = float(dir) * distance;
    Pose p = rear;
    const float y0 = Rad(rear.yaw);
    // Near-zero curvature would divide by almost nothing below, so it is driven as a straight line
    // with yaw unchanged.
    if (std::fabs(k) < 1e-6f) {
        p.x += std::sin(y0) * s;
        p.z += std::cos(y0) * s;
        return p;
    }
    // With a wheelbase of 2.5 m and 45 degrees of steer, k is 0.4, so 1 m forward adds 0.4 rad,
    // about 23 degrees.
    const float y1 = y0 + k * s;
    p.x += (std::cos(y0) - std::cos(y1)) / k;
    p.z += (std::sin(y1) - std::sin(y0)) / k;
    p.yaw = WrapDeg(Deg(y1));
    return p;
}

// Counts gaps between points at the nominal 0.1 m that Sample aims for: 31 points make 3 m.
float Segment::Length() const { return points.size() < 2 ? 0.0f : 0.1f * float(points.size() - 1); }

float Plan::Length() const {
    float l = 0.0f;
    for (const Segment& s : segments) l += s.Length();
    return l;
}

// ---------------------------------------------------------------- search
namespace {
// One reached pose of the search. `parent` is an index into the node list, which stays valid when
// the list grows; `g` is the cost so far, penalties included, so it can exceed the metres driven.
struct Node {
    Pose pose;
    float g = 0.0f;
    int parent = -1;
    int dir = 1;
    float steer = 0.0f;  // fraction of the planning limit
    float length = 0.0f; // arc from the parent
};

// Holonomic distance to the goal over cells wide enough for the car.
class DistanceToGoal {
public:
    // Runs Dijkstra's algorithm outward from the goal once, so that each later lookup is a single
    // array read. Cells that are too narrow or cut off stay infinite.
    DistanceToGoal(const ObstacleMap& map, glm::vec2 goal, float clearance, float cell = 0.4f)
        : _min(map.min()), _cell(cell) {
        _nx = std::max(1, int(std::ceil((map.max().x - _min.x) / cell)));
        _nz = std::max(1, int(std::ceil((map.max().y - _min.y) / cell)));
        _d.assign(size_t(_nx) * size_t(_nz), kInf);
        std::vector<char> open(_d.size(), 0);
        for (int iz = 0; iz < _nz; ++iz)
            for (int ix = 0; ix < _nx; ++ix)
                open[Index(ix, iz)] = map.Distance(Center(ix, iz)) >= clearance;
        // A goal outside the map is moved to the nearest border cell. The goal's cell is seeded
        // without checking that it is open, so the flood can start there even beside an obstacle.
        const int gx = std::clamp(int((goal.x - _min.x) / cell), 0, _nx - 1);
        const int gz = std::clamp(int((goal.y - _min.y) / cell), 0, _nz - 1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
        _d[Index(gx, gz)] = 0.0f;
        q.push({0.0f, int(Index(gx, gz))});
        const int dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
        const int dz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
        while (!q.empty()) {
            auto [d, i] = q.top();
            q.pop();
            // An outdated entry: the cell was pushed again with a shorter distance and has been
            // handled.
            if (d > _d[size_t(i)]) continue;
            const int ix = i % _nx, iz = i / _nx;
            for (int k = 0; k < 8; ++k) {
                const int nx = ix + dx[k], nz = iz + dz[k];
                if (nx < 0 || nz < 0 || nx >= _nx || nz >= _nz) continue;
                const size_t n = Index(nx, nz);
                if (!open[n]) continue;
                const float nd = d + cell * (k < 4 ? 1.0f : 1.41421f);
                if (nd < _d[n]) {
                    _d[n] = nd;
                    q.push({nd, int(n)});
                }
            }
        }
    }
    float At(glm::vec2 p) const {
        const int ix = int((p.x - _min.x) / _cell), iz = int((p.y - _min.y) / _cell);
        if (ix < 0 || iz < 0 || ix >= _nx || iz >= _nz) return kInf;
        return _d[Index(ix, iz)];
    }
    static constexpr float kInf = std::numeric_limits<float>::infinity();

private:
    size_t Index(int ix, int iz) const { return size_t(iz) * size_t(_nx) + size_t(ix); }
    glm::vec2 Center(int ix, int iz) const {
        return {_min.x + (float(ix) + 0.5f) * _cell, _min.y + (float(iz) + 0.5f) * _cell};
    }
    glm::vec2 _min;
    float _cell;
    int _nx = 0, _nz = 0;
    std::vector<float> _d;
};

// Packs position and heading cells into one key: yaw in the low 12 bits, z from bit 12, x from bit
// 36. The added 2^20 keeps negative coordinates from giving negative indices.
int64_t BinKey(const Pose& p, const PlanOptions& o) {
    const int64_t ix = int64_t(std::floor(p.x / o.cell)) + (1 << 20);
    const int64_t iz = int64_t(std::floor(p.z / o.cell)) + (1 << 20);
    const int bins = int(std::lround(360.0f / o.yawBinDeg));
    // The modulo joins the ends of the circle: with 15-degree bins, yaw 180 gives index 24, which
    // becomes 0, the bin just above -180.
    int64_t iy = int64_t(std::floor((WrapDeg(p.yaw) + 180.0f) / o.yawBinDeg)) % bins;
    return (ix << 36) | (iz << 12) | iy;
}

// Points every 0.1 m from `from` along one primitive.
void Sample(const CarShape& car, const Pose& from, float steerDeg, int dir, float length, float steer,
            std::vector<PathPoint>& out) {
    // A whole number of equal steps, so the last point lands exactly on the arc's end: 0.34 m
    // gives 3 points about 0.113 m apart. `from` itself is not added.
    const int n = std::max(1, int(std::lround(length / 0.1f)));
    for (int i = 1; i <= n; ++i)
        out.push_back({Advance(car, from, steerDeg, dir, length * float(i) / float(n)), dir, steer});
}
} // namespace

Plan PlanPath(const ObstacleMap& map, const CarShape& car, const Pose& start, const Goal& goal,
              const PlanOptions& o) {
    Plan plan;
    const Footprint fp = Footprint::Of(car, o.margin);
    // A steerFraction below 1 plans gentler bends than the car can drive, which leaves the
    // tracker, clamped at full lock, room to correct.
    const float steerLimit = car.maxSteerDeg * o.steerFraction;
    const float minRadius = car.wheelbase / std::tan(Rad(steerLimit));
    const DistanceToGoal h2d(map, goal.center, car.width * 0.5f + o.margin * 0.5f);

    // Estimates the cost left as the larger of the grid distance around obstacles and the straight
    // line, plus a share of the turning still needed.
    auto heuristic = [&](const Pose& p) {
        const glm::vec2 c = car.CenterOf(p);
        float h = h2d.At(c);
        // A large finite value instead of infinity keeps such poses in the queue, behind those
        // with a known route.
        if (!std::isfinite(h)) h = 1e4f;
        const float straight = glm::length(c - goal.center);
        h = std::max(h, straight);
        // Heading still to turn, as arc length at the tightest radius; it
        // matters most near the goal.
        float dy = std::fabs(AngleDiff(goal.yaw, p.yaw));
        if (goal.eitherWay) dy = std::min(dy, 180.0f - dy);
        const float turn = Rad(dy) * minRadius;
        return h + (straight < 6.0f ? turn : 0.3f * turn);
    };

    std::vector<Node> nodes;
    nodes.reserve(size_t(std::min(o.maxExpansions, 400000)) + 16);
    std::unordered_map<int64_t, float> best; // bin -> best g
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;

    // Follows parents from the last node back to the start, reverses that chain and redrives each
    // arc to get dense points. Nodes store steer as a fraction, so it is scaled by steerLimit
    // again.
    auto finish = [&](int last) {
        std::vector<int> chain;
        for (int i = last; i >= 0; i = nodes[size_t(i)].parent) chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        std::vector<PathPoint> pts;
        // The start node has no direction of its own, so its point borrows that of the first move.
        pts.push_back({start, nodes[size_t(chain.size() > 1 ? chain[1] : chain[0])].dir, 0.0f});
        for (size_t k = 1; k < chain.size(); ++k) {
            const Node& n = nodes[size_t(chain[k])];
            const Node& p = nodes[size_t(n.parent)];
            Sample(car, p.pose, n.steer * steerLimit, n.dir, n.length, n.steer, pts);
        }
        // Split into runs of one direction; each run starts where the last ended.
        for (size_t i = 1; i < pts.size(); ++i) {
            if (plan.segments.empty() || plan.segments.back().dir != pts[i].dir) {
                Segment s;
                s.dir = pts[i].dir;
                PathPoint first = pts[i - 1];
                first.dir = s.dir;
                s.points.push_back(first);
                plan.segments.push_back(std::move(s));
            }
            plan.segments.back().points.push_back(pts[i]);
        }
    };

    // Starting in contact (placed against a wall, a nudge into a cone): for
    // the first metres a pose may touch as long as the bare body (shrunk a
    // little) is clear and it touches no more than the start did, so the
    // search backs off what the car touches instead of finding every move
    // blocked, and never plans deeper into it.
    const bool startInContact = !fp.Free(map, car, start);
    const int startTouching = startInContact ? fp.Touching(map, car, start) : 0;
    // The negative margin takes 0.15 m off every side of the body.
    const Footprint bare = Footprint::Of(car, -0.15f);
    constexpr float kLeaveContact = 2.0f; // metres of path cost
    auto free = [&](const Pose& p, float g) {
        if (fp.Free(map, car, p)) return true;
        return startInContact && g < kLeaveContact && bare.Free(map, car, p) &&
               fp.Touching(map, car, p) <= startTouching;
    };
    // Direction 0 marks the start, so the first move pays no switch penalty whether it goes
    // forward or back.
    nodes.push_back({start, 0.0f, -1, 0, 0.0f, 0.0f});
    if (goal.Reached(car, start)) {
        plan.expansions = 0;
        return plan; // already there: nothing to drive
    }
    // Weighting the estimate by 1.15 pulls the search towards the goal; it expands fewer nodes,
    // but the path found need not be the cheapest.
    open.push({1.15f * heuristic(start), 0});
    best[BinKey(start, o)] = 0.0f;

    const float steers[5] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    // Keeps collision checks at most 0.2 m apart, which Footprint::Free relies on: a 0.5 m step
    // gets 3 checks about 0.17 m apart.
    const int substeps = std::max(2, int(std::ceil(o.step / 0.2f)));
    while (!open.empty() && plan.expansions < o.maxExpansions) {
        const int cur = open.top().second;
        open.pop();
        // A copy, because the push_back calls below may move the list's storage while this node is
        // still in use.
        const Node node = nodes[size_t(cur)];
        if (auto it = best.find(BinKey(node.pose, o)); it != best.end() && it->second < node.g - 1e-4f)
            continue; // a cheaper way into this bin came later
        ++plan.expansions;
        for (int dir : {1, -1}) {
            if (dir < 0 && !o.allowReverse) continue;
            for (float steer : steers) {
                Pose p = node.pose;
                bool blocked = false;
                int reachedAt = -1;
                for (int s = 1; s <= substeps; ++s) {
                    // Each check starts from the node's pose rather than the previous check, so
                    // rounding errors do not add up.
                    p = Advance(car, node.pose, steer * steerLimit, dir, o.step * float(s) / float(substeps));
                    if (!free(p, node.g + o.step * float(s) / float(substeps))) {
                        blocked = true;
                        break;
                    }
                    // The goal is tested at every check, so the last arc may stop partway instead
                    // of driving past it.
                    if (goal.Reached(car, p)) {
                        reachedAt = s;
                        break;
                    }
                }
                if (blocked) continue;
                const float len = reachedAt > 0 ? o.step * float(reachedAt) / float(substeps) : o.step;
                // Cost is distance, dearer in reverse, plus small charges for steering and for
                // changing steer. From straight wheels, 1 m forward at full planning lock costs 1
                // + 0.08 + 0.15 = 1.23.
                float g = node.g + len * (dir < 0 ? o.reversePenalty : 1.0f) + 0.08f * std::fabs(steer) * len +
                          0.15f * std::fabs(steer - node.steer);
                if (node.dir != 0 && dir != node.dir) g += o.switchPenalty;
                // The first arc to reach the goal ends the search at once, without waiting for
                // cheaper ones still queued.
                if (reachedAt > 0) {
                    nodes.push_back({p, g, cur, dir, steer, len});
                    finish(int(nodes.size()) - 1);
                    return plan;
                }
                const int64_t key = BinKey(p, o);
                auto it = best.find(key);
                // One bin keeps only its cheapest arrival, which bounds the search; poses that
                // differ by less than a bin are treated as the same.
                if (it != best.end() && it->second <= g) continue;
                best[key] = g;
                nodes.push_back({p, g, cur, dir, steer, len});
                open.push({g + 1.15f * heuristic(p), int(nodes.size()) - 1});
            }
        }
    }
    // The queue ran dry or maxExpansions was used up: no segments, but `expansions` tells how much
    // was tried.
    return plan;
}

// ---------------------------------------------------------------- tracker
void Tracker::Start(const Segment* segment) {
    // Only the pointer is kept, so the plan that holds the segment must outlive the tracking and
    // stay unchanged meanwhile.
    _segment = segment;
    _index = 0;
}

Tracker::Command Tracker::Update(const CarShape& car, const Pose& rear, float speed) {
    Command c;
    if (!_segment || _segment->points.size() < 2) {
        c.done = true;
        return c;
    }
    const auto& pts = _segment->points;
    const int dir = _segment->dir;
    const glm::vec2 here(rear.x, rear.z);
    // Closest point, searched forward from the last one.
    size_t best = _index;
    float bestD = std::numeric_limits<float>::max();
    // The window of 40 points, about 4 m, never looks back, so progress cannot reverse and a later
    // stretch passing close by is not picked up early.
    for (size_t i = _index; i < std::min(pts.size(), _index + 40); ++i) {
        const float d = glm::length(glm::vec2(pts[i].pose.x, pts[i].pose.z) - here);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    _index = best;
    const Pose& near = pts[best].pose;
    const glm::vec2 off = here - glm::vec2(near.x, near.z);
    // Positive when the car is to the right of the path as its heading points; a positive yawError
    // means the car is turned too far right.
    c.lateralError = glm::dot(off, Right(near.yaw));
    c.yawError = AngleDiff(near.yaw, rear.yaw);

    const Pose& end = pts.back().pose;
    // The direction of travel at the end, which for reverse is opposite to the heading.
    const glm::vec2 endDir = Forward(end.yaw) * float(dir);
    const float beyond = glm::dot(here - glm::vec2(end.x, end.z), endDir); // > 0: past the end
    // Takes the larger of the path length left and the straight distance short of the end, so a
    // bending path is not cut short in the estimate.
    c.remaining = std::max(0.0f, std::max(0.1f * float(pts.size() - 1 - best), -beyond));
    if (best + 1 >= pts.size()) c.remaining = std::max(0.0f, -beyond);
    if (c.remaining <= stopDistance || beyond > -stopDistance) {
        c.done = true;
        return c;
    }

    // Look-ahead point; past the end it continues along the end's heading.
    const float look = std::clamp(1.1f + 0.45f * std::fabs(speed), 1.1f, 2.4f);
    // Faster driving looks further ahead: at speed 2 it is 2 m, about 20 points.
    const size_t steps = size_t(look / 0.1f);
    glm::vec2 target;
    if (best + steps < pts.size()) {
        target = glm::vec2(pts[best + steps].pose.x, pts[best + steps].pose.z);
    } else {
        const float extra = 0.1f * float(best + steps - (pts.size() - 1));
        target = glm::vec2(end.x, end.z) + endDir * extra;
    }
    const glm::vec2 toTarget = target - here;
    // The floor keeps the division by its square below from demanding extreme steer when the
    // target is very close.
    const float ld = std::max(0.3f, glm::length(toTarget));
    // Pure pursuit: steer along the circle that passes through the car and the target. `dir`
    // enters here and again in the steer angle, so a target on the car's right gives right steer
    // in both directions. With side 0.5, distance 2 and wheelbase 2.5, kYaw is 0.25 and the angle
    // about 32 degrees.
    const float side = glm::dot(toTarget, Right(rear.yaw) * float(dir));
    const float kYaw = 2.0f * side / (ld * ld);
    const float steerDeg = Deg(std::atan(float(dir) * kYaw * car.wheelbase));
    c.steer = std::clamp(steerDeg / car.maxSteerDeg, -1.0f, 1.0f);

    // Slow for bends ahead and for the end.
    float vmax = dir > 0 ? cruiseForward : cruiseReverse;
    // Checks about 2.5 m ahead, so the car slows before the bend; the planner's half and full
    // steer pass 0.3, straight does not.
    for (size_t i = best; i < std::min(pts.size(), best + 25); ++i)
        if (std::fabs(pts[i].steer) > 0.3f) vmax = std::min(vmax, curveSpeed);
    // The speed from which `decel` can just stop in the distance left: with decel 1 and 2 m to go,
    // 2 m/s.
    const float stopping = std::sqrt(2.0f * decel * std::max(0.0f, c.remaining - stopDistance));
    // The 0.35 floor keeps the car creeping, as the braking curve falls to 0 at the stop point and
    // it could stall just short of it.
    c.targetSpeed = std::min(vmax, std::max(0.35f, stopping));
    if (c.remaining < 0.4f) c.targetSpeed = std::min(c.targetSpeed, 0.45f);
    return c;
}

} // namespace Autopilot
