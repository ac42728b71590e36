#pragma once
// Tweens: values driven over time, run by an engine system in Phase::Update
// (after component Update, routines and timers). A tween
//   - waits its delay, then on its first step reads its start value (so a
//     tween created now and delayed starts from wherever the value is then)
//     and calls OnStart;
//   - each frame advances by the frame's game delta (or the unscaled delta
//     with SetUpdate(true)), writes the eased value and calls OnUpdate;
//   - at the end writes the exact end value, calls OnComplete, then OnKill.
// A tween with a target (an ObjectId: the transform for the transform
// helpers) is killed without completing as soon as its target is gone, and
// never touches it afterwards. Handles read as inactive once a tween has
// ended or was killed; calling a setter on such a handle does nothing.
// The default ease is OutQuad; punch and shake tweens default to Linear.
// Callbacks may create and kill tweens (tweens created during a step first
// run on the next step). Main thread only.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace eng {

class Transform;
class Object;

enum class LoopType {
    Restart,     // every loop runs start -> end
    Yoyo,        // every other loop runs end -> start
    Incremental, // each loop continues from where the last ended
};

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : _id(id) {}

    bool IsActive() const;  // waiting for its delay, running or paused
    bool IsPlaying() const; // active and not paused
    uint64_t Id() const { return _id; }
    explicit operator bool() const { return IsActive(); }
    float Duration() const;       // seconds of one loop
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    // A custom curve on normalised time (e.g. an authored curve).
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // loops: number of runs (1 = once); -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: unscaled real time, keeps running at time scale 0.
    Tween& SetUpdate(bool realTime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(ObjectId target);
    // A name to kill or complete by (Tweens::KillById).
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // complete: jump to the end value and run OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    uint64_t _id = 0;
};

class Tweens {
public:
    // The generic tween: from getter() (read at start) to `to`. T is float,
    // int (rounded), glm::vec2/3/4 or glm::quat (spherical).
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T to, float duration,
                    ObjectId target = {});

    // Value tweens: onUpdate gets each value (int values are rounded).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween Value(int from, int to, float duration, std::function<void(int)> onUpdate);

    // Transform helpers; the transform is the target.
    static Tween Move(Transform* t, glm::vec3 to, float duration);      // world position
    static Tween LocalMove(Transform* t, glm::vec3 to, float duration); // local position
    static Tween Scale(Transform* t, glm::vec3 to, float duration);     // local scale
    static Tween Scale(Transform* t, float to, float duration);
    static Tween Rotate(Transform* t, glm::vec3 eulerDegrees, float duration);      // world rotation
    static Tween LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration); // local rotation
    // Moves along cubic Bézier segments: points are start, c1, c2, end, c1,
    // c2, end, ... (1 + 3k points); any other count is run as a polyline.
    // The first point is where the path starts (not the current position).
    static Tween Path(Transform* t, std::vector<glm::vec3> points, float duration, bool local = false);
    // Punches swing out by `punch` and back, `vibrato` times, losing energy;
    // elasticity 0..1 scales the swing past the start. They end exactly at
    // the start value.
    static Tween PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random local-rotation shakes of up to `strength` degrees per axis,
    // `vibrato` shakes per second, fading out; ends at the start rotation.
    static Tween ShakeRotation(Transform* t, float duration, glm::vec3 strength = glm::vec3(90.0f), int vibrato = 10);
    static Tween ShakePosition(Transform* t, float duration, glm::vec3 strength = glm::vec3(1.0f), int vibrato = 10);

    // By target: the count of tweens killed / completed.
    static int Kill(ObjectId target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int Complete(ObjectId target);
    static int Complete(const Object* target);
    static int KillById(std::string_view id, bool complete = false);
    static void KillAll();
    static int ActiveCount();
    static int CountOf(ObjectId target);

    // Engine side: one step of every tween (the system calls it).
    static void Step(float gameDelta, float realDelta);

    // Internal: a tween over two closures. apply(x) gets the eased position
    // (loops add whole numbers for incremental loops).
    struct Setup {
        float duration = 0.0f;
        ObjectId target;
        std::function<void()> capture;        // read start values
        std::function<void(float x)> apply;   // write the value at x
        std::function<void()> makeRelative;   // end := start + end
        Ease ease = Ease::OutQuad;
    };
    static Tween Create(Setup setup);
};

namespace tweendetail {
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline int Lerp(int a, int b, float t) { return int(std::lround(double(a) + double(b - a) * double(t))); }
template <int N>
glm::vec<N, float> Lerp(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) { return a + (b - a) * t; }
inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }
inline float Add(float a, float b) { return a + b; }
inline int Add(int a, int b) { return a + b; }
template <int N>
glm::vec<N, float> Add(const glm::vec<N, float>& a, const glm::vec<N, float>& b) { return a + b; }
inline glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
} // namespace tweendetail

template <class T>
Tween Tweens::To(std::function<T()> getter, std::function<void(const T&)> setter, T to, float duration,
                 ObjectId target) {
    struct State {
        std::function<T()> get;
        std::function<void(const T&)> set;
        T start{}, end{};
    };
    auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), T{}, to});
    Setup setup;
    setup.duration = duration;
    setup.target = target;
    setup.capture = [s] { s->start = s->get(); };
    setup.apply = [s](float x) { s->set(tweendetail::Lerp(s->start, s->end, x)); };
    setup.makeRelative = [s] { s->end = tweendetail::Add(s->start, s->end); };
    return Create(std::move(setup));
}

} // namespace eng
