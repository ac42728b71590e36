/*
 * Runs tweens: timed interpolations that write a value through callbacks each frame. Create stores
 * a TweenData in a shared State and hands back a Tween that carries only an id, so each call on
 * the handle looks the data up again and does nothing once the tween is dead. The runner calls
 * Step in the update phase, which spends the delay, calls Begin once, advances the position and
 * lets ApplyAt turn it into an eased value. Ending a tween only marks it dead; Sweep frees it, and
 * never during a step, because callbacks may create or kill tweens while the list is being walked.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// Held by unique_ptr, so a reference to it stays valid when a callback creates tweens and the
// vector reallocates.
struct TweenData {
    uint64_t id = 0;
    Tweens::Setup setup;
    std::function<float(float)> curve;
    float delay = 0.0f;
    float delayLeft = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool relative = false;
    bool paused = false;
    bool started = false;
    // Hides the tween from Find at once; the memory goes at the next Sweep outside a step.
    bool dead = false;
    float position = 0.0f; // seconds into the whole run (all loops)
    int completedLoops = 0;
    std::string name;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
};

class Runner : public System {
public:
    void Run(Phase) override { Tweens::Step(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

struct State {
    Runner runner;
    std::vector<std::unique_ptr<TweenData>> tweens; // in creation order
    std::unordered_map<uint64_t, TweenData*> byId;
    // Ids are not reused, so a stale handle finds nothing instead of some newer tween.
    uint64_t nextId = 1;
    bool stepping = false;
};

State& S() {
    static State s;
    return s;
}

// Dead tweens count as missing even before they are swept, which is what turns late handle calls
// into no-ops.
TweenData* Find(uint64_t id) {
    auto it = S().byId.find(id);
    return it == S().byId.end() || it->second->dead ? nullptr : it->second;
}

// A tween without a target is never gone; it lives until it finishes or is killed.
bool TargetGone(const TweenData& t) { return !t.setup.target.IsNull() && !ObjectDB::Lookup(t.setup.target); }

// A custom curve takes precedence over the named ease.
float Eased(const TweenData& t, float u) { return t.curve ? t.curve(u) : EaseValue(t.setup.ease, u); }

// Runs once, after the delay, so capture sees the state at that moment and not at creation.
// onStart comes last and may kill the tween or destroy its target, which Step checks afterwards.
void Begin(TweenData& t) {
    t.started = true;
    if (t.setup.capture) t.setup.capture();
    if (t.relative && t.setup.makeRelative) t.setup.makeRelative();
    if (t.onStart) t.onStart();
}

// Writes the value for a position in the whole run.
void ApplyAt(TweenData& t, float position, bool atEnd) {
    float d = t.setup.duration;
    int loop = 0;
    float u = 1.0f;
    if (d > 0.0f) {
        if (atEnd) {
            // An endless tween has no last loop, so completing it ends at the end of loop 0.
            loop = t.loops > 0 ? t.loops - 1 : 0;
            u = 1.0f;
        } else {
            // With a duration of 2, position 5 gives loop 2 and u 0.5.
            loop = int(std::floor(position / d));
            u = (position - float(loop) * d) / d;
        }
    } else if (t.loops > 0) {
        // With no duration u stays 1, so the value written is the end of the last loop.
        loop = t.loops - 1;
    }
    float x;
    switch (t.loopType) {
    // Odd loops run the same curve backwards. Two loops therefore end on Eased(0), back at the
    // start value.
    case LoopType::Yoyo: x = (loop % 2 == 1) ? Eased(t, 1.0f - u) : Eased(t, u); break;
    // Each loop continues from the end of the previous one: three loops finish at x = 3, so apply
    // must accept values above 1.
    case LoopType::Incremental: x = float(loop) + Eased(t, u); break;
    default: x = Eased(t, u); break;
    }
    t.completedLoops = atEnd ? std::max(t.loops, 1) : loop;
    if (t.setup.apply) t.setup.apply(x);
}

// Ends a tween once; further calls return at the dead check. Without complete, or with the target
// gone, no value is written and only onKill fires, so the object keeps the last value applied.
// With complete, a tween still in its delay is begun first, since apply may need what capture
// stores.
void Finish(TweenData& t, bool complete) {
    if (t.dead) return;
    if (complete && !TargetGone(t)) {
        if (!t.started) Begin(t);
        ApplyAt(t, 0.0f, true);
        if (t.onUpdate) t.onUpdate();
        // Set before onComplete so that a kill from inside the callback can't find this tween and
        // end it again.
        t.dead = true;
        if (t.onComplete) t.onComplete();
    }
    t.dead = true;
    if (t.onKill) {
        auto cb = std::move(t.onKill);
        t.onKill = nullptr;
        cb();
    }
}

void Sweep() {
    auto& s = S();
    // Step walks the vector by index and holds references into it, so nothing may be erased until
    // it is done.
    if (s.stepping) return;
    std::erase_if(s.tweens, [&s](const std::unique_ptr<TweenData>& t) {
        if (!t->dead) return false;
        // The map holds raw pointers, so its entry has to go together with the owner.
        s.byId.erase(t->id);
        return true;
    });
}

// Uses the runner's registration to detect a new session. Leftover tweens are dropped without
// firing onComplete or onKill.
void EnsureRunner() {
    auto& s = S();
    if (Engine::HasSystem(&s.runner)) return;
    // A new engine session: tweens of the last one have nothing to run on.
    for (auto& t : s.tweens) t->dead = true;
    Sweep();
    Engine::AddSystem(Phase::Update, &s.runner);
}

template <class F>
int ForTarget(ObjectId target, F&& f) {
    if (target.IsNull()) return 0;
    // Ids are gathered first because f can run callbacks that change the vector. Each is looked up
    // again, so a tween that an earlier callback killed is skipped and not counted.
    std::vector<uint64_t> ids;
    for (auto& t : S().tweens)
        if (!t->dead && t->setup.target == target) ids.push_back(t->id);
    int n = 0;
    for (uint64_t id : ids)
        if (TweenData* t = Find(id)) {
            f(*t);
            ++n;
        }
    Sweep();
    return n;
}

// Small deterministic generator per shake so runs repeat exactly.
struct ShakeRng {
    uint64_t state;
    float Next() { // [-1, 1]
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top 53 bits fit a double exactly, giving a fraction from 0 to 1 that is then
        // stretched to -1 to 1.
        return float(double(state >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
    }
};

glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& p1, float u) {
    float v = 1.0f - u;
    return v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p1;
}

// A count of 3n + 1 points is read as n cubic curves sharing end points (point, control, control,
// point, ...); other counts form straight lines. Segments get equal shares of x whatever their
// length. With 7 points, x = 0.75 gives f = 1.5, the middle of the second curve, points 3 to 6.
glm::vec3 PathPoint(const std::vector<glm::vec3>& pts, float x) {
    if (pts.empty()) return glm::vec3(0.0f);
    if (pts.size() == 1) return pts[0];
    // Overshooting eases and incremental loops stop at the ends of the path.
    x = std::clamp(x, 0.0f, 1.0f);
    if ((pts.size() - 1) % 3 == 0) {
        size_t segments = (pts.size() - 1) / 3;
        float f = x * float(segments);
        // At x = 1, f equals the segment count; the cap keeps it on the last segment, at its end.
        size_t i = std::min(size_t(f), segments - 1);
        return Bezier(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2], pts[3 * i + 3], f - float(i));
    }
    size_t segments = pts.size() - 1;
    float f = x * float(segments);
    size_t i = std::min(size_t(f), segments - 1);
    return pts[i] + (pts[i + 1] - pts[i]) * (f - float(i));
}

// Punch curve on linear time: out by the punch, back past the start by
// elasticity, `vibrato` swings, decaying to exactly 0 at the end.
float PunchWave(float u, int vibrato, float elasticity) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    float w = std::sin(u * kPi * 2.0f * float(std::max(vibrato, 1)));
    if (w < 0.0f) w *= std::clamp(elasticity, 0.0f, 1.0f);
    return w * (1.0f - u);
}

} // namespace

// ---- handle ----

bool Tween::IsActive() const { return Find(_id) != nullptr; }
bool Tween::IsPlaying() const {
    TweenData* t = Find(_id);
    return t && !t->paused;
}
float Tween::Duration() const {
    TweenData* t = Find(_id);
    return t ? t->setup.duration : 0.0f;
}
// Reads 0 once the tween is dead, which includes the time inside onComplete.
int Tween::CompletedLoops() const {
    TweenData* t = Find(_id);
    return t ? t->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* t = Find(_id)) {
        t->setup.ease = ease;
        // A curve left in place would override the new ease.
        t->curve = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenData* t = Find(_id)) t->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored after the start, when the delay has already been spent.
    if (TweenData* t = Find(_id); t && !t->started) t->delay = t->delayLeft = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* t = Find(_id)) {
        // Any negative count means endless, and 0 is treated as 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (TweenData* t = Find(_id)) t->realTime = realTime;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Only Begin reads this flag, so a later change would have no effect.
    if (TweenData* t = Find(_id); t && !t->started) t->relative = relative;
    return *this;
}
Tween& Tween::SetTarget(ObjectId target) {
    // Changes whose destruction ends the tween and which target-based kills match; the apply
    // closure still writes to whatever it was built for.
    if (TweenData* t = Find(_id)) t->setup.target = target;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (TweenData* t = Find(_id)) t->name = std::move(id);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> cb) {
    if (TweenData* t = Find(_id)) t->onStart = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> cb) {
    if (TweenData* t = Find(_id)) t->onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> cb) {
    if (TweenData* t = Find(_id)) t->onComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> cb) {
    if (TweenData* t = Find(_id)) t->onKill = std::move(cb);
    return *this;
}
void Tween::Pause() {
    if (TweenData* t = Find(_id)) t->paused = true;
}
void Tween::Play() {
    if (TweenData* t = Find(_id)) t->paused = false;
}
void Tween::Kill(bool complete) {
    if (TweenData* t = Find(_id)) {
        Finish(*t, complete);
        Sweep();
    }
}

// ---- runner ----

Tween Tweens::Create(Setup setup) {
    EnsureRunner();
    auto& s = S();
    auto t = std::make_unique<TweenData>();
    t->id = s.nextId++;
    t->setup = std::move(setup);
    // Negative, infinite and NaN durations become 0, so such a tween completes on its first
    // running step unless it loops endlessly.
    t->setup.duration = std::max(0.0f, std::isfinite(t->setup.duration) ? t->setup.duration : 0.0f);
    uint64_t id = t->id;
    s.byId[id] = t.get();
    s.tweens.push_back(std::move(t));
    return Tween(id);
}

void Tweens::Step(float gameDelta, float realDelta) {
    auto& s = S();
    s.stepping = true;
    // Tweens created by callbacks during this step wait for the next one.
    size_t count = s.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& t = *s.tweens[i];
        if (t.dead) continue;
        // Checked before paused, so a paused tween is also removed when its target is destroyed.
        if (TargetGone(t)) {
            Finish(t, false);
            continue;
        }
        if (t.paused) continue;
        float dt = t.realTime ? realDelta : gameDelta;
        if (t.delayLeft > 0.0f) {
            t.delayLeft -= dt;
            if (t.delayLeft > 0.0f) continue;
            // With 0.01 s of delay left and a 0.016 s frame, 0.006 s goes into the tween, so
            // delays don't round up to whole frames.
            dt = -t.delayLeft; // the part of the frame after the delay
            t.delayLeft = 0.0f;
        }
        if (!t.started) {
            Begin(t);
            if (t.dead || TargetGone(t)) continue;
        }
        t.position += dt;
        // The sum is never reached for endless loops, even with a duration of 0, so those run
        // until killed.
        float total = t.loops < 0 ? INFINITY : t.setup.duration * float(t.loops);
        if (t.position >= total) {
            ApplyAt(t, t.position, true);
            if (t.onUpdate) t.onUpdate();
            // onUpdate may have killed the tween; Finish has then already run and onComplete must
            // not follow.
            if (t.dead) continue;
            t.dead = true;
            if (t.onComplete) t.onComplete();
            // Dead during onComplete so handles see it as finished, then cleared because Finish
            // returns early on a dead tween and would skip onKill.
            t.dead = false;
            Finish(t, false);
            continue;
        }
        ApplyAt(t, t.position, false);
        if (t.onUpdate) t.onUpdate();
    }
    s.stepping = false;
    Sweep();
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return To<float>([from] { return from; }, [cb = std::move(onUpdate)](const float& v) {
        if (cb) cb(v);
    }, to, duration);
}

Tween Tweens::Value(int from, int to, float duration, std::function<void(int)> onUpdate) {
    return To<int>([from] { return from; }, [cb = std::move(onUpdate)](const int& v) {
        if (cb) cb(v);
    }, to, duration);
}

namespace {
// Transform tweens hold a handle, never the pointer: the runner checks the
// target first, so Get() is valid whenever a closure runs.
Handle<Transform> H(Transform* t) { return Handle<Transform>(t); }
ObjectId IdOf(Transform* t) { return t ? static_cast<Object*>(t)->Id() : ObjectId{}; }
} // namespace

Tween Tweens::Move(Transform* t, glm::vec3 to, float duration) {
    auto h = H(t);
    return To<glm::vec3>([h] { return h->position(); }, [h](const glm::vec3& v) { h->SetPosition(v); }, to, duration,
                         IdOf(t));
}

Tween Tweens::LocalMove(Transform* t, glm::vec3 to, float duration) {
    auto h = H(t);
    return To<glm::vec3>([h] { return h->localPosition; }, [h](const glm::vec3& v) { h->localPosition = v; }, to,
                         duration, IdOf(t));
}

Tween Tweens::Scale(Transform* t, glm::vec3 to, float duration) {
    auto h = H(t);
    return To<glm::vec3>([h] { return h->localScale; }, [h](const glm::vec3& v) { h->localScale = v; }, to, duration,
                         IdOf(t));
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

// The target is an orientation, not an amount of turning: 450 degrees aims at the same pose as 90.
Tween Tweens::Rotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    auto h = H(t);
    return To<glm::quat>([h] { return h->rotation(); }, [h](const glm::quat& q) { h->SetRotation(q); },
                         Transform::Euler(eulerDegrees), duration, IdOf(t));
}

Tween Tweens::LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    auto h = H(t);
    return To<glm::quat>([h] { return h->localRotation; }, [h](const glm::quat& q) { h->localRotation = q; },
                         Transform::Euler(eulerDegrees), duration, IdOf(t));
}

Tween Tweens::Path(Transform* t, std::vector<glm::vec3> points, float duration, bool local) {
    auto h = H(t);
    // Shared, so copies of the closure don't copy the point list.
    auto pts = std::make_shared<std::vector<glm::vec3>>(std::move(points));
    Setup setup;
    setup.duration = duration;
    setup.target = IdOf(t);
    // There is no capture: the first write jumps to the path, wherever the transform was.
    // SetRelative has no effect here for the same reason.
    setup.apply = [h, pts, local](float x) {
        glm::vec3 p = PathPoint(*pts, x);
        if (local) h->localPosition = p;
        else h->SetPosition(p);
    };
    return Create(std::move(setup));
}

namespace {
Tween Punch(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity, bool scale) {
    auto h = H(t);
    // Links the two closures: capture fills it when the tween begins and apply adds the wave to
    // it, so the offsets never accumulate.
    auto start = std::make_shared<glm::vec3>(0.0f);
    Tweens::Setup setup;
    setup.duration = duration;
    setup.target = IdOf(t);
    setup.ease = Ease::Linear;
    setup.capture = [h, start, scale] { *start = scale ? h->localScale : h->localPosition; };
    setup.apply = [h, start, punch, vibrato, elasticity, scale](float x) {
        // Only the fraction of x counts, so x = 1 wraps to 0, where the wave is 0, and the
        // transform ends exactly on its start value.
        glm::vec3 v = *start + punch * PunchWave(x - std::floor(x), vibrato, elasticity);
        if (scale) h->localScale = v;
        else h->localPosition = v;
    };
    return Tweens::Create(std::move(setup));
}

Tween Shake(Transform* t, float duration, glm::vec3 strength, int vibrato, bool rotation) {
    auto h = H(t);
    struct ShakeState {
        glm::vec3 startPos{0.0f};
        glm::quat startRot{1, 0, 0, 0};
        std::vector<glm::vec3> offsets; // one per shake, fading
    };
    auto st = std::make_shared<ShakeState>();
    // A duration of 0.5 with vibrato 10 gives 5 shakes, with fades of 1, 0.8, 0.6, 0.4 and 0.2.
    int shakes = std::max(1, int(std::ceil(duration * float(std::max(vibrato, 1)))));
    // Seeded from the target's id and the shake count alone, so repeating a shake on the same
    // object draws the same numbers.
    ShakeRng rng{0x9E3779B97F4A7C15ull ^ (uint64_t(IdOf(t).Raw()) * 0x100000001B3ull) ^ uint64_t(shakes)};
    for (int i = 0; i < shakes; ++i) {
        float fade = 1.0f - float(i) / float(shakes);
        st->offsets.push_back(glm::vec3(rng.Next(), rng.Next(), rng.Next()) * strength * fade);
    }
    Tweens::Setup setup;
    setup.duration = duration;
    setup.target = IdOf(t);
    setup.ease = Ease::Linear;
    setup.capture = [h, st] {
        st->startPos = h->localPosition;
        st->startRot = h->localRotation;
    };
    setup.apply = [h, st, rotation](float x) {
        x = std::clamp(x - std::floor(x), 0.0f, 1.0f);
        glm::vec3 offset(0.0f);
        if (x > 0.0f && x < 1.0f) {
            // Smoothly between successive shake offsets, from and back to rest.
            float f = x * float(st->offsets.size());
            // With 5 offsets, x = 0.5 gives f = 2.5, halfway between offsets 1 and 2. The first
            // interval leaves from rest, and the last returns to rest in place of its own offset.
            size_t i = std::min(size_t(f), st->offsets.size() - 1);
            glm::vec3 a = i == 0 ? glm::vec3(0.0f) : st->offsets[i - 1];
            glm::vec3 b = i + 1 == st->offsets.size() ? glm::vec3(0.0f) : st->offsets[i];
            offset = a + (b - a) * (f - float(i));
        }
        // Multiplied on the right, so the offset, in Euler degrees, turns about the object's own
        // starting axes.
        if (rotation) h->localRotation = st->startRot * Transform::Euler(offset);
        else h->localPosition = st->startPos + offset;
    };
    return Tweens::Create(std::move(setup));
}
} // namespace

Tween Tweens::PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, true);
}
Tween Tweens::PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, punch, duration, vibrato, elasticity, false);
}
Tween Tweens::ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato) {
    return Shake(t, duration, strength, vibrato, true);
}
Tween Tweens::ShakePosition(Transform* t, float duration, glm::vec3 strength, int vibrato) {
    return Shake(t, duration, strength, vibrato, false);
}

int Tweens::Kill(ObjectId target, bool complete) {
    return ForTarget(target, [complete](TweenData& t) { Finish(t, complete); });
}
int Tweens::Kill(const Object* target, bool complete) { return target ? Kill(target->Id(), complete) : 0; }
int Tweens::Complete(ObjectId target) { return Kill(target, true); }
int Tweens::Complete(const Object* target) { return target ? Complete(target->Id()) : 0; }

// Gathers ids before finishing anything, as ForTarget does. An empty id matches the tweens that
// were never named.
int Tweens::KillById(std::string_view id, bool complete) {
    std::vector<uint64_t> ids;
    for (auto& t : S().tweens)
        if (!t->dead && t->name == id) ids.push_back(t->id);
    int n = 0;
    for (uint64_t i : ids)
        if (TweenData* t = Find(i)) {
            Finish(*t, complete);
            ++n;
        }
    Sweep();
    return n;
}

// Fires onKill but not onComplete. Tweens created by those callbacks are not in the gathered list
// and survive.
void Tweens::KillAll() {
    std::vector<uint64_t> ids;
    for (auto& t : S().tweens) ids.push_back(t->id);
    for (uint64_t i : ids)
        if (TweenData* t = Find(i)) Finish(*t, false);
    Sweep();
}

// Paused and delayed tweens count; dead ones waiting for a sweep don't.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : S().tweens) n += t->dead ? 0 : 1;
    return n;
}

int Tweens::CountOf(ObjectId target) {
    int n = 0;
    for (auto& t : S().tweens) n += (!t->dead && t->setup.target == target) ? 1 : 0;
    return n;
}

} // namespace eng
