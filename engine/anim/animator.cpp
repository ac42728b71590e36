/*
 * Plays keyed property clips on an object and the nodes below it. Play picks a clip by name and
 * writes its starting pose; Update then moves the clock, Apply samples the tracks and hands the
 * values to setters from a table shared by the whole program, and ReachEnd sends the end event.
 * The running clip is remembered by name and looked up again on each Update. Controllers are
 * loaded on first need, cached and shared read-only between animators.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/tween/ease.h"

namespace eng {
namespace {

// Built on first use, so a RegisterProperty call from another file's static initialiser already
// finds the built-in entries. Setters take the components they need: a Linear "active" track from
// 0 at 0 s to 1 at 1 s switches on just after 0.5 s.
std::map<std::string, Animator::PropertySetter, std::less<>>& Properties() {
    static std::map<std::string, Animator::PropertySetter, std::less<>> props = [] {
        std::map<std::string, Animator::PropertySetter, std::less<>> p;
        p["position"] = [](GameObject& g, const glm::vec4& v) { g.transform()->localPosition = glm::vec3(v); };
        p["scale"] = [](GameObject& g, const glm::vec4& v) { g.transform()->localScale = glm::vec3(v); };
        p["rotation"] = [](GameObject& g, const glm::vec4& v) { g.transform()->SetLocalEulerAngles(glm::vec3(v)); };
        p["active"] = [](GameObject& g, const glm::vec4& v) { g.SetActive(v.x > 0.5f); };
        return p;
    }();
    return props;
}

// Key values are lists of 1..4 numbers; a plain number is one value.
bool ReadKeyValue(const Json& j, glm::vec4& out, FieldContext& ctx) {
    if (j.is_number()) {
        double d = 0;
        if (!fielddetail::ReadNumber(j, d, false, ctx)) return false;
        out = glm::vec4(float(d), 0, 0, 0);
        return true;
    }
    if (!j.is_array() || j.empty() || j.size() > 4) {
        ctx.Fail("expected a number or a list of 1 to 4 numbers");
        return false;
    }
    // Components the list leaves out stay 0: [0.8, 0.8] on a "scale" track sets the z scale to 0.
    // The local copy keeps out untouched if a later element fails.
    glm::vec4 v(0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        double d = 0;
        ctx.PushScope("[" + std::to_string(i) + "]");
        bool ok = fielddetail::ReadNumber(j[i], d, false, ctx);
        ctx.PopScope();
        if (!ok) return false;
        v[int(i)] = float(d);
    }
    out = v;
    return true;
}

// Controllers are read outside any template: no node paths to resolve.
class PlainContext : public FieldContext {
public:
    std::string file;
    std::vector<std::string> errors;
    void Fail(std::string_view what) override { errors.push_back(file + ": " + ScopeText() + ": " + std::string(what)); }
    GameObject* ResolvePath(std::string_view) override { return nullptr; }
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }
    Object* CopyOf(const Object*) override { return nullptr; }
};

} // namespace

// Builds the ordinary table, then swaps the reader of "value" in a copy of its fields. The match
// is by field name, so a rename must be made in both places.
const FieldTable& AnimKey::Fields() {
    static const FieldTable t = [] {
        FieldTable base = FieldsOf<AnimKey>().Add("time", &AnimKey::time).Range(0, 1e6).Add("value", &AnimKey::value);
        // Values take 1..4 numbers, unlike a plain vec4.
        std::vector<Field> fields = base.fields();
        for (Field& f : fields)
            if (f.name == "value") {
                f.typeName = "numbers";
                f.read = [](const Field&, void* obj, const Json& v, FieldContext& ctx) {
                    return ReadKeyValue(v, static_cast<AnimKey*>(obj)->value, ctx);
                };
            }
        return FieldTable(std::move(fields));
    }();
    return t;
}

const FieldTable& AnimTrack::Fields() {
    static const FieldTable t = [] {
        FieldTable base = FieldsOf<AnimTrack>()
                              .Add("path", &AnimTrack::path)
                              .Add("property", &AnimTrack::property).Required()
                              .Add("ease", &AnimTrack::ease)
                              .Add("keys", &AnimTrack::keys).Required();
        std::vector<Field> fields = base.fields();
        for (Field& f : fields)
            if (f.name == "ease")
                f.read = [](const Field&, void* obj, const Json& v, FieldContext& ctx) {
                    Ease e;
                    // Checked while reading, so a misspelt ease is reported with its place in the
                    // data. The field keeps the name; Apply looks it up when it samples.
                    if (!v.is_string() || !EaseFromName(v.get<std::string>(), e)) {
                        ctx.Fail("expected an ease name such as \"Linear\" or \"OutQuad\"");
                        return false;
                    }
                    static_cast<AnimTrack*>(obj)->ease = v.get<std::string>();
                    return true;
                };
        return FieldTable(std::move(fields));
    }();
    return t;
}

const FieldTable& AnimClip::Fields() {
    static const FieldTable t = FieldsOf<AnimClip>()
                                    .Add("name", &AnimClip::name).Required()
                                    .Add("duration", &AnimClip::duration).Range(0, 1e6)
                                    .Add("loop", &AnimClip::loop)
                                    .Add("endEvent", &AnimClip::endEvent)
                                    .Add("next", &AnimClip::next)
                                    .Add("tracks", &AnimClip::tracks);
    return t;
}

// An explicit duration wins even when keys lie beyond it. Otherwise the latest key of all tracks
// counts: tracks ending at 0.2 and 0.5 give 0.5, and no keys give 0.
float AnimClip::Length() const {
    if (duration > 0.0f) return duration;
    float end = 0.0f;
    for (auto& t : tracks)
        for (auto& k : t.keys) end = std::max(end, k.time);
    return end;
}

const FieldTable& AnimTrigger::Fields() {
    static const FieldTable t =
        FieldsOf<AnimTrigger>().Add("name", &AnimTrigger::name).Required().Add("state", &AnimTrigger::state);
    return t;
}

const FieldTable& AnimatorController::Fields() {
    static const FieldTable t = FieldsOf<AnimatorController>()
                                    .Add("defaultState", &AnimatorController::defaultState)
                                    .Add("clips", &AnimatorController::clips)
                                    .Add("triggers", &AnimatorController::triggers);
    return t;
}

// The path comes without its extension. A failed load is cached as a null entry, so it is logged
// once and not tried again while the program runs. Entries are never removed, which keeps the
// returned pointers valid for the animators holding them.
const AnimatorController* AnimatorController::Load(std::string_view path) {
    static std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    std::string file = std::string(path) + ".json";
    auto text = Assets::ReadText(file);
    std::unique_ptr<AnimatorController> ctrl;
    if (!text) {
        Log::Error("Animator controller not found: " + std::string(path));
    } else {
        PlainContext ctx;
        ctx.file = file;
        try {
            auto c = std::make_unique<AnimatorController>();
            if (Fields().Read(c.get(), Json::parse(*text), ctx)) ctrl = std::move(c);
        } catch (const Json::exception& e) {
            ctx.errors.push_back(file + ": " + e.what());
        }
        for (auto& e : ctx.errors) Log::Error(e);
    }
    auto* raw = ctrl.get();
    cache.emplace(std::string(path), std::move(ctrl));
    return raw;
}

// ---- animator ----

void Animator::RegisterProperty(std::string name, PropertySetter setter) { Properties()[std::move(name)] = std::move(setter); }

bool Animator::HasProperty(std::string_view name) { return Properties().count(name) > 0; }

const FieldTable& Animator::Fields() {
    static const FieldTable t = FieldsOf<Animator>()
                                    .Template("controller", &Animator::controller)
                                    .Add("defaultState", &Animator::defaultState)
                                    .Add("realTime", &Animator::realTime)
                                    .Add("speed", &Animator::speed).Range(0, 100)
                                    .Add("clips", &Animator::clips)
                                    .Add("triggers", &Animator::triggers);
    return t;
}

PARKHAVEN_COMPONENT(Animator);

// Called from each entry point that needs the clips, because Play or SetTrigger may come before
// Awake. The controller's default state fills only an empty field, so one set on the animator
// wins.
void Animator::ResolveController() {
    if (_controllerResolved) return;
    _controllerResolved = true;
    _controller = controller.empty() ? nullptr : AnimatorController::Load(controller);
    if (_controller && defaultState.empty()) defaultState = _controller->defaultState;
}

void Animator::SetController(std::string_view path) {
    controller = std::string(path);
    _controllerResolved = false;
    ResolveController();
    // Added from code after OnEnable: start the controller's default state now.
    if (_state.empty() && !defaultState.empty() && isActiveAndEnabled()) Play(defaultState);
}

// The pointer leads into a clip list, so use it only until that list changes.
const AnimClip* Animator::FindClip(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    if (_controller)
        for (auto& c : _controller->clips)
            if (c.name == name) return &c;
    return nullptr;
}

void Animator::Awake() { ResolveController(); }

// _state keeps its name after a clip ends or Stop is called, so once something has played,
// enabling again does not restart the default state.
void Animator::OnEnable() {
    ResolveController();
    if (_state.empty() && !defaultState.empty()) Play(defaultState);
}

// An own mapping hides the controller's mapping of the same trigger name.
void Animator::SetTrigger(std::string_view name) {
    ResolveController();
    std::string_view state = name;
    bool mapped = false;
    for (auto& t : triggers)
        if (t.name == name) {
            state = t.state;
            mapped = true;
            break;
        }
    if (!mapped && _controller)
        for (auto& t : _controller->triggers)
            if (t.name == name) {
                state = t.state;
                break;
            }
    Play(state);
}

// A normalizedTime of 0.5 on a 0.25 s clip starts at 0.125 s. No end event fires from here, even
// for a start at 1 or a clip of length 0; the next Update finds the end and raises it.
bool Animator::Play(std::string_view state, float normalizedTime) {
    ResolveController();
    const AnimClip* clip = FindClip(state);
    if (!clip) return false;
    _state = std::string(state);
    _time = std::clamp(normalizedTime, 0.0f, 1.0f) * clip->Length();
    _playing = true;
    Apply(*clip, _time);
    return true;
}

void Animator::Stop() { _playing = false; }

// The cap matters to a listener called during a loop's wraps: with length 0.25 and 0.35 s still on
// the clock the result is 1, not 1.4.
float Animator::normalizedTime() const {
    const AnimClip* clip = FindClip(_state);
    if (!clip) return 0.0f;
    float len = clip->Length();
    return len > 0.0f ? std::min(_time / len, 1.0f) : 1.0f;
}

void Animator::Update() {
    if (!_playing) return;
    const AnimClip* clip = FindClip(_state);
    if (!clip) {
        _playing = false;
        return;
    }
    float dt = (realTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    _time += dt;
    float len = clip->Length();
    if (_time < len) {
        Apply(*clip, _time);
        return;
    }
    // A looping clip of length 0 must not enter the loop below, which would never finish; it ends
    // like a one-shot instead.
    if (clip->loop && len > 0.0f) {
        // One event per wrap, however long the frame.
        std::string state = _state;
        // With length 0.25, a clock at 0.6 wraps twice, raises two events and ends at 0.1.
        // Listeners see the end pose already written. They may call Stop or play another state, so
        // both are tested again before the next wrap.
        while (_time >= len && _playing && _state == state) {
            _time -= len;
            Apply(*clip, len);
            ReachEnd(*clip);
        }
        if (_playing && _state == state) Apply(*clip, _time);
        return;
    }
    // Time past the end is dropped, so the next state starts from 0. _playing is cleared before
    // the event so that the test below notices a listener that started a clip, even the same one.
    _time = len;
    _playing = false;
    Apply(*clip, len);
    std::string next = clip->next;
    std::string state = _state;
    ReachEnd(*clip);
    // A listener may have played another state; respect that.
    if (!next.empty() && !_playing && _state == state) Play(next);
}

void Animator::ReachEnd(const AnimClip& clip) {
    if (clip.endEvent.empty()) return;
    std::string name = clip.endEvent; // the clip may go away in a listener
    Handle<Animator> self(this);
    onAnimationEvent.Raise(name);
    if (!self) return;
    // Handles are gathered first because an invoked method may add or destroy components, which
    // would upset a walk over the live list.
    std::vector<Handle<Component>> receivers;
    for (auto& c : gameObject()->components()) receivers.emplace_back(c.get());
    for (auto& h : receivers) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (const InvokeTable* table = c->GetInvokeTable())
            if (auto* fn = table->Find(name)) (*fn)(c);
    }
}

// Tracks are written in order, so of two tracks on the same node and property the later one wins.
void Animator::Apply(const AnimClip& clip, float time) {
    for (const AnimTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        auto prop = Properties().find(track.property);
        Transform* node = track.path.empty() ? transform() : transform()->Find(track.path);
        if (prop == Properties().end() || !node) {
            std::string key = clip.name + "/" + track.path + "/" + track.property;
            if (std::find(_warned.begin(), _warned.end(), key) == _warned.end()) {
                _warned.push_back(key);
                Log::Warning("Animator on '" + gameObject()->name + "': clip '" + clip.name + "' " +
                             (node ? "has unknown property '" + track.property + "'"
                                   : "has no node '" + track.path + "'"));
            }
            continue;
        }
        const auto& keys = track.keys;
        glm::vec4 value;
        if (time <= keys.front().time) {
            value = keys.front().value;
        } else if (time >= keys.back().time) {
            value = keys.back().value;
        } else {
            // Keys must be in ascending time order. The scan stops at the first key at or after
            // time. With keys 0.8 at 0 s and 1 at 0.25 s, time 0.1 gives u = 0.4 and, with Linear,
            // 0.88. Two inner keys at the same time make a jump.
            size_t i = 1;
            while (i < keys.size() && keys[i].time < time) ++i;
            const AnimKey& a = keys[i - 1];
            const AnimKey& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0.0f ? (time - a.time) / span : 1.0f;
            Ease ease = Ease::Linear;
            EaseFromName(track.ease, ease);
            // Components are blended separately, so a "rotation" track from 350 to 10 degrees
            // turns back through 180 instead of crossing 360.
            value = a.value + (b.value - a.value) * EaseValue(ease, u);
        }
        prop->second(*node->gameObject(), value);
    }
}

} // namespace eng
