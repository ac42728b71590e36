#pragma once
// Animator: plays clips of property animation on its object and the nodes
// below it. Clips are data (template fields or a controller file):
//
//   {"type": "Animator", "realTime": true, "defaultState": "idle",
//    "controller": "Animators/Window",          // optional shared clip set
//    "triggers": [{"name": "show", "state": "open"}],
//    "clips": [{"name": "open", "duration": 0.25, "endEvent": "OnShown", "next": "idle",
//               "tracks": [{"path": "Panel", "property": "scale", "ease": "OutBack",
//                           "keys": [{"time": 0, "value": [0.8, 0.8, 0.8]},
//                                    {"time": 0.25, "value": [1, 1, 1]}]}]}]}
//
// Properties: "position", "scale", "rotation" (local, Euler degrees),
// "active" (value > 0.5) built in; other modules add theirs with
// RegisterProperty ("alpha" for canvas groups, "color" for images and labels).
// Key values are read as up to four numbers; a track uses as many as its
// property needs. Between keys values are interpolated with the track's ease
// (Linear by default); before the first key the first value holds, after the
// last key the last.
//
// Timing: a played clip advances in Update by the game delta (the unscaled
// delta when realTime) times `speed`. When a clip reaches its end, the end
// pose is written, then the end event fires once: every listener of
// onAnimationEvent gets its name and every component on this object whose
// invoke table has a method of that name is called. A looping clip fires it at
// each wrap. A clip with `next` then plays that state; otherwise it holds.
// SetTrigger(name) plays the state mapped to the trigger (a trigger with no
// mapping plays the clip of the same name); an unknown name does nothing.
// Play and SetTrigger write the clip's first pose at once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {

struct AnimKey {
    float time = 0.0f;        // seconds from the clip start
    glm::vec4 value{0.0f};    // [x], [x, y], [x, y, z] or [x, y, z, w]
    static const FieldTable& Fields();
};

struct AnimTrack {
    std::string path;      // node below the animator's object; "" is the object itself
    std::string property;  // "position", "scale", "rotation", "active" or a registered one
    std::string ease = "Linear";
    std::vector<AnimKey> keys;
    static const FieldTable& Fields();
};

struct AnimClip {
    std::string name;
    float duration = 0.0f; // seconds; 0: the time of the last key
    bool loop = false;
    std::string endEvent;  // fired when the clip reaches its end
    std::string next;      // state played after the end (not for loops)
    std::vector<AnimTrack> tracks;
    static const FieldTable& Fields();
    float Length() const;
};

struct AnimTrigger {
    std::string name;
    std::string state;
    static const FieldTable& Fields();
};

// A shared set of clips and triggers in its own file (e.g. a button's press
// animation given to many animators).
struct AnimatorController {
    std::string defaultState;
    std::vector<AnimClip> clips;
    std::vector<AnimTrigger> triggers;
    static const FieldTable& Fields();
    // Parsed once per path; nullptr (and a log line) when missing or bad.
    static const AnimatorController* Load(std::string_view path);
};

class Animator : public Component {
public:
    // Writes one property on a target object; `value` carries up to four numbers.
    using PropertySetter = std::function<void(GameObject& target, const glm::vec4& value)>;
    static void RegisterProperty(std::string name, PropertySetter setter);
    static bool HasProperty(std::string_view name);

    std::string controller;   // resource path of an AnimatorController file, optional
    std::string defaultState; // played on enable when nothing is playing
    bool realTime = false;    // advance on unscaled time (keeps running at time scale 0)
    float speed = 1.0f;
    std::vector<AnimClip> clips;      // added to (and overriding) the controller's
    std::vector<AnimTrigger> triggers;

    // Fired with the clip's endEvent name (see the top of the file).
    Event<const std::string&> onAnimationEvent;

    void SetTrigger(std::string_view name);
    // Plays a state (clip) by name from normalizedTime (0..1); false when
    // there is no such clip (nothing changes then).
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    void Stop();
    void SetController(std::string_view path);

    const std::string& currentState() const { return _state; }
    bool IsInState(std::string_view state) const { return _state == state; }
    bool IsPlaying() const { return _playing; }
    // Time in the current clip over its length (wraps for loops; 1 when ended).
    float normalizedTime() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static const FieldTable& Fields();

private:
    const AnimClip* FindClip(std::string_view name) const;
    void Apply(const AnimClip& clip, float time);
    void ReachEnd(const AnimClip& clip);
    void ResolveController();

    const AnimatorController* _controller = nullptr;
    bool _controllerResolved = false;
    std::string _state;
    float _time = 0.0f;
    bool _playing = false;
    std::vector<std::string> _warned;
};

} // namespace eng
