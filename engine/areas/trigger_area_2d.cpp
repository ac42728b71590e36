/*
 * Finds overlapping areas once per pass and turns the changes since the previous pass into enter
 * and exit events. Enabled areas register themselves in one shared state; RunPass computes their
 * world shapes, sweeps them by left edge, and compares the sorted pair list with the one it kept.
 * The query methods read that kept list, so they answer as of the last pass and not for the
 * current positions. Pairs hold object ids instead of pointers, and an id is looked up again
 * before its area is used.
 */
#include "engine/areas/trigger_area_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/templates/fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

using Pair = std::pair<uint64_t, uint64_t>; // raw ids, first < second

struct AreaPass : System {
    void Run(Phase) override { TriggerArea2D::RunPass(); }
};

// The raw pointers in areas stay valid because OnDisable takes an area out. The vectors shapes and
// classOf run parallel to areas, while order and the open lists hold indices into it, so these are
// only meaningful within one pass.
struct AreaState {
    AreaPass pass;
    std::vector<TriggerArea2D*> areas; // enabled, in enabling order
    std::vector<Pair> pairs;           // sorted
    // Scratch kept between passes so a frame allocates nothing.
    std::vector<TriggerArea2D::WorldShape> shapes;
    std::vector<int> order;
    std::vector<Pair> next, exits, enters;
    // Areas of one tag and one detect list form a class; the sweep keeps an
    // open list per class and scans only the classes that can pair with the
    // area at hand, so 500 units bunched in one trench (which never pair with
    // each other) cost nothing against each other.
    struct Class {
        const TriggerArea2D* sample = nullptr;
        std::vector<int> open;
        std::vector<int> partners; // classes it may pair with (itself included)
    };
    std::vector<Class> classes;
    std::vector<int> classOf; // per area
};
AreaState& S() {
    static AreaState s;
    return s;
}

// Putting the smaller id first gives both argument orders the same pair, so one sorted list serves
// lookups from either side.
Pair MakePair(const TriggerArea2D* a, const TriggerArea2D* b) {
    uint64_t x = a->Id().Raw(), y = b->Id().Raw();
    return x < y ? Pair{x, y} : Pair{y, x};
}

float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }

// Half-width of a rectangle's projection on a unit axis.
float Reach(const TriggerArea2D::WorldShape& s, glm::vec2 axis) {
    return std::abs(Dot(s.halfX, axis)) + std::abs(Dot(s.halfY, axis));
}

// Separating axis test: two rectangles are apart if their projections are disjoint on the
// direction of some half axis. All four directions are tried because the two may be turned
// differently. A half axis of zero length has no direction, so a flat rectangle overlaps nothing.
bool RectRect(const TriggerArea2D::WorldShape& a, const TriggerArea2D::WorldShape& b) {
    glm::vec2 d = b.centre - a.centre;
    for (glm::vec2 ax : {a.halfX, a.halfY, b.halfX, b.halfY}) {
        float len = glm::length(ax);
        if (len <= 0.0f) return false;
        glm::vec2 u = ax / len;
        if (std::abs(Dot(d, u)) >= Reach(a, u) + Reach(b, u)) return false;
    }
    return true;
}

// Clamps the circle's centre into the rectangle, along its own axes, to get the nearest point,
// then compares squared distances. For half axes 2 and 1 at the origin and a circle of radius 1 at
// (3, 0), the nearest point is (2, 0); 1 < 1 fails, so touching does not count.
bool CircleRect(const TriggerArea2D::WorldShape& c, const TriggerArea2D::WorldShape& r) {
    float lx = glm::length(r.halfX), ly = glm::length(r.halfY);
    if (lx <= 0.0f || ly <= 0.0f || c.radius <= 0.0f) return false;
    glm::vec2 d = c.centre - r.centre;
    float u = std::clamp(Dot(d, r.halfX / lx), -lx, lx);
    float v = std::clamp(Dot(d, r.halfY / ly), -ly, ly);
    glm::vec2 closest = r.centre + r.halfX / lx * u + r.halfY / ly * v;
    glm::vec2 e = c.centre - closest;
    return Dot(e, e) < c.radius * c.radius;
}

// Each side is told separately, and only if it detects the other's tag, so one pair can give two,
// one or no calls. The first handler may disable either area, which is why both are checked again
// before the second.
void Raise(const Pair& p, bool enter) {
    auto* a = static_cast<TriggerArea2D*>(ObjectDB::Lookup(ObjectId::FromRaw(p.first)));
    auto* b = static_cast<TriggerArea2D*>(ObjectDB::Lookup(ObjectId::FromRaw(p.second)));
    auto live = [](TriggerArea2D* t) { return t && t->isActiveAndEnabled(); };
    if (!live(a) || !live(b)) return;
    if (a->Detects(b->Tag())) (enter ? a->onEnter : a->onExit).Raise(*b);
    if (!live(a) || !live(b)) return;
    if (b->Detects(a->Tag())) (enter ? b->onEnter : b->onExit).Raise(*a);
}

} // namespace

const std::string& TriggerArea2D::Tag() const { return areaTag.empty() ? gameObject()->tag : areaTag; }

bool TriggerArea2D::Detects(const std::string& tag) const {
    return detectTags.empty() || std::find(detectTags.begin(), detectTags.end(), tag) != detectTags.end();
}

// The binary search needs pairs sorted: RunPass sorts them, and the erase in OnDisable keeps the
// order.
bool TriggerArea2D::IsTouching(const TriggerArea2D& other) const {
    auto& pairs = S().pairs;
    return std::binary_search(pairs.begin(), pairs.end(), MakePair(this, &other));
}

int TriggerArea2D::TouchingCount() const {
    uint64_t me = Id().Raw();
    int n = 0;
    for (auto& p : S().pairs) n += (p.first == me || p.second == me) ? 1 : 0;
    return n;
}

std::vector<TriggerArea2D*> TriggerArea2D::Touching() const {
    uint64_t me = Id().Raw();
    std::vector<TriggerArea2D*> out;
    for (auto& p : S().pairs) {
        if (p.first != me && p.second != me) continue;
        auto* other = static_cast<TriggerArea2D*>(ObjectDB::Lookup(ObjectId::FromRaw(p.first == me ? p.second : p.first)));
        if (other) out.push_back(other);
    }
    return out;
}

size_t TriggerArea2D::PairCount() { return S().pairs.size(); }

// With fitRect and a RectTransform present, the element's rect replaces size, radius and offset
// altogether. The first two matrix columns are the object's local axes in world space, so they
// carry both rotation and scale into the shape.
TriggerArea2D::WorldShape TriggerArea2D::ComputeWorldShape() const {
    WorldShape s;
    glm::vec2 localCentre = offset, half = size * 0.5f;
    float r = radius;
    auto* rt = fitRect ? GetComponent<RectTransform>() : nullptr;
    if (rt) {
        rt->Refresh();
        Rect rc = rt->rect();
        localCentre = rc.center();
        half = rc.size() * 0.5f;
        r = std::min(half.x, half.y);
    }
    glm::mat4 m = transform()->LocalToWorld();
    s.centre = glm::vec2(m * glm::vec4(localCentre, 0.0f, 1.0f));
    glm::vec2 ex{m[0]}, ey{m[1]};
    if (shape == AreaShape::Circle) {
        s.radius = r * std::max(glm::length(ex), glm::length(ey));
        s.min = s.centre - glm::vec2(s.radius);
        s.max = s.centre + glm::vec2(s.radius);
    } else {
        s.halfX = ex * half.x;
        s.halfY = ey * half.y;
        // Bounds of a turned rectangle are the summed absolute half axes. Half sizes 2 and 1
        // turned by 45 degrees give about 1.41 + 0.71 = 2.12 in both x and y.
        glm::vec2 reach = glm::abs(s.halfX) + glm::abs(s.halfY);
        s.min = s.centre - reach;
        s.max = s.centre + reach;
    }
    return s;
}

bool TriggerArea2D::Overlap(const TriggerArea2D& a, const WorldShape& sa, const TriggerArea2D& b, const WorldShape& sb) {
    bool ca = a.shape == AreaShape::Circle, cb = b.shape == AreaShape::Circle;
    if (ca && cb) {
        glm::vec2 d = sb.centre - sa.centre;
        float r = sa.radius + sb.radius;
        return sa.radius > 0.0f && sb.radius > 0.0f && Dot(d, d) < r * r;
    }
    if (ca) return CircleRect(sa, sb);
    if (cb) return CircleRect(sb, sa);
    return RectRect(sa, sb);
}

void TriggerArea2D::RunPass() {
    auto& s = S();
    size_t n = s.areas.size();
    // Indexed like areas. Entries of areas skipped below may be left from an earlier pass; they
    // are not read, since the later steps go through order.
    s.shapes.resize(n);
    s.order.clear();
    for (size_t i = 0; i < n; ++i) {
        TriggerArea2D* a = s.areas[i];
        if (!a->isActiveAndEnabled() || a->gameObject()->IsDestroying()) continue;
        s.shapes[i] = a->ComputeWorldShape();
        s.order.push_back(int(i));
    }
    // Left edges ascending; ties keep the enabling order.
    std::stable_sort(s.order.begin(), s.order.end(), [&s](int x, int y) { return s.shapes[size_t(x)].min.x < s.shapes[size_t(y)].min.x; });

    // Classes by tag and detect list, and which classes may pair.
    s.classes.clear();
    s.classOf.assign(n, -1);
    for (int i : s.order) {
        const TriggerArea2D* a = s.areas[size_t(i)];
        int c = 0;
        for (; c < int(s.classes.size()); ++c) {
            const TriggerArea2D* k = s.classes[size_t(c)].sample;
            if (k->Tag() == a->Tag() && k->detectTags == a->detectTags) break;
        }
        if (c == int(s.classes.size())) s.classes.push_back({a, {}, {}});
        s.classOf[size_t(i)] = c;
    }
    // The test is symmetric, so two classes list each other or neither does. The sweep needs this
    // because an area of either class may open first. A class is its own partner only if it
    // detects its own tag.
    for (auto& ca : s.classes)
        for (int c = 0; c < int(s.classes.size()); ++c) {
            const TriggerArea2D* b = s.classes[size_t(c)].sample;
            if (ca.sample->Detects(b->Tag()) || b->Detects(ca.sample->Tag())) ca.partners.push_back(c);
        }

    s.next.clear();
    for (int i : s.order) {
        const WorldShape& si = s.shapes[size_t(i)];
        TriggerArea2D* a = s.areas[size_t(i)];
        auto& mine = s.classes[size_t(s.classOf[size_t(i)])];
        for (int c : mine.partners) {
            // Dropping them for good is right because left edges only grow along order: an area
            // ending at x = 5 cannot meet one starting at 5, nor any that comes later.
            auto& open = s.classes[size_t(c)].open;
            // Drop areas whose x range closed before this one opens.
            std::erase_if(open, [&](int j) { return s.shapes[size_t(j)].max.x <= si.min.x; });
            for (int j : open) {
                const WorldShape& sj = s.shapes[size_t(j)];
                // The x ranges already overlap here, so a cheap look at y spares most of the exact
                // shape tests their cost.
                if (sj.max.y <= si.min.y || si.max.y <= sj.min.y) continue;
                TriggerArea2D* b = s.areas[size_t(j)];
                if (Overlap(*a, si, *b, sj)) s.next.push_back(MakePair(a, b));
            }
        }
        // Added only after the scan, so an area is never tested against itself and each pair is
        // found once, by whichever of the two comes later in order.
        mine.open.push_back(i);
    }
    // Both set differences below and the search in IsTouching need this order.
    std::sort(s.next.begin(), s.next.end());

    s.exits.clear();
    s.enters.clear();
    std::set_difference(s.pairs.begin(), s.pairs.end(), s.next.begin(), s.next.end(), std::back_inserter(s.exits));
    std::set_difference(s.next.begin(), s.next.end(), s.pairs.begin(), s.pairs.end(), std::back_inserter(s.enters));
    // Swapped before any callback runs, so a handler that asks IsTouching or Touching sees this
    // pass's result. The old list becomes scratch space for the next pass.
    s.pairs.swap(s.next);
    if (s.exits.empty() && s.enters.empty()) return;
    // Callbacks may enable or disable areas (which edits s.areas and s.pairs),
    // so they run from copies.
    auto exits = s.exits, enters = s.enters;
    for (auto& p : exits) Raise(p, false);
    for (auto& p : enters) Raise(p, true);
}

// The state outlives an engine session, so a missing pass marks a new one. The stale lists must be
// cleared before this area is added, or the next pass would follow pointers from the old session.
void TriggerArea2D::OnEnable() {
    auto& s = S();
    if (!Engine::HasSystem(&s.pass)) {
        // A new engine session: areas of the last one are gone.
        s.areas.clear();
        s.pairs.clear();
        Engine::AddSystem(Phase::LateUpdate, &s.pass);
    }
    s.areas.push_back(this);
}

// Taking the pairs out here is what keeps exits silent: the next pass no longer finds them in the
// old list, so it sees no separation.
void TriggerArea2D::OnDisable() {
    auto& s = S();
    std::erase(s.areas, this);
    uint64_t me = Id().Raw();
    std::erase_if(s.pairs, [me](const Pair& p) { return p.first == me || p.second == me; });
}

const FieldTable& TriggerArea2D::Fields() {
    static const FieldTable table =
        FieldsOf<TriggerArea2D>()
            .Enum("shape", &TriggerArea2D::shape, {{"Rectangle", AreaShape::Rectangle}, {"Circle", AreaShape::Circle}})
            .Add("areaTag", &TriggerArea2D::areaTag)
            .Add("detectTags", &TriggerArea2D::detectTags)
            .Add("fitRect", &TriggerArea2D::fitRect)
            .Add("size", &TriggerArea2D::size).Range(0, 1e6)
            .Add("radius", &TriggerArea2D::radius).Range(0, 1e6)
            .Add("offset", &TriggerArea2D::offset);
    return table;
}

PARKHAVEN_COMPONENT(TriggerArea2D);

} // namespace eng
