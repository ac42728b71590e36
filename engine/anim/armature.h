#pragma once
// Skeletal animation from our own JSON: bones are scene objects (so a gas
// mask, a gun point or a head marker can hang on one), slots are sprite
// renderers on their bones with a draw order, and animations key bones
// (translate, rotate, scale) and slots (colour, picture) with eases.
//
// Format (every key but the names optional; units: local units and degrees)
//   { "name": "rifleman",
//     "bones": [ {"name": "root"},
//                {"name": "body", "parent": "root", "x": 0, "y": 0.4,
//                 "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "torso", "bone": "body", "sprite": "unit_torso",
//                 "order": 0, "x": 0, "y": 0, "rotation": 0,
//                 "color": "#ffffffff"} ],
//     "animations": [ {"name": "Idle", "duration": 1.0,
//        "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0, "ease": "InOutSine"}],
//                           "rotate":    [{"time": 0, "angle": 0}],
//                           "scale":     [{"time": 0, "x": 1, "y": 1}]}},
//        "slots": {"torso": {"color":  [{"time": 0, "color": "#ffffffff"}],
//                            "sprite": [{"time": 0.5, "name": "unit_torso_b"}]}} } ] }
// Bone keys are offsets from the set-up pose (translation and rotation add,
// scale multiplies); a key's ease shapes the way to the next key; before the
// first key the first holds, after the last the last. Slot pictures switch
// at their key's time. Bones are parented in the listed order (a parent
// before its children); a bone whose object already exists under the
// armature (by name, anywhere below) is used as it is, so templates can put
// their Mask and GunPoint on bones by path.
//
// Playback
//   Play(name, playTimes): 0 = endless, n = n times then the last pose
//   holds and onComplete fires once. Playing the running animation again
//   restarts it. Advance(dt) moves the clock by dt x timeScale; Update does
//   so with the frame's game time. GotoAndStopByProgress(name, p) poses
//   progress p in [0, 1] of the animation and stops. A name the armature
//   lacks changes nothing. Slot draw order: local z = -order x 1e-5, so
//   within one unit the slots sort in order without reaching a neighbour.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/tween/ease.h"

namespace eng {

class FieldTable;
class SpriteRenderer;
class Sprite;

struct ArmatureData {
    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
        glm::vec2 scale{1.0f};
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string sprite;
        int order = 0;
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
        Color color = Color::White();
    };
    struct Key {
        float time = 0.0f;
        glm::vec4 value{0.0f}; // translate/scale: xy; rotate: x; colour: rgba
        Ease ease = Ease::Linear;
    };
    struct SpriteKey {
        float time = 0.0f;
        std::string sprite;
    };
    struct BoneTrack {
        int bone = 0;
        std::vector<Key> translate, rotate, scale;
    };
    struct SlotTrack {
        int slot = 0;
        std::vector<Key> color;
        std::vector<SpriteKey> sprite;
    };
    struct Animation {
        std::string name;
        float duration = 1.0f;
        std::vector<BoneTrack> bones;
        std::vector<SlotTrack> slots;
    };
    std::string name;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;

    // nullptr with `error` = "<source>: <field>: <problem>" on a bad file.
    static std::shared_ptr<const ArmatureData> Parse(const nlohmann::ordered_json& j, const std::string& source,
                                                     std::string* error);
    static std::shared_ptr<const ArmatureData> Load(const std::string& resourcePath, std::string* error);
    const Animation* Find(const std::string& animation) const;
};

class Armature : public Component {
public:
    // Resource path of the armature JSON (built on Awake when set).
    std::string armatureData;
    // Played endlessly when the armature is built (empty: none).
    std::string animationName;
    float timeScale = 1.0f;
    // Base sorting order of the slots (slot k: base + its order).
    int sortingOrder = 0;
    // Raised with the animation's name when a counted play ends.
    Event<const std::string&> onComplete;

    // Builds bones and slots from data (again: bones already built stay).
    void Build(std::shared_ptr<const ArmatureData> data);
    const ArmatureData* data() const { return _data.get(); }

    void Play(const std::string& name, int playTimes = 0);
    void Stop() { _playing = false; }
    bool HasAnimation(const std::string& name) const;
    std::vector<std::string> animationNames() const;
    // Seconds; 0 for an unknown name.
    float Duration(const std::string& name) const;
    void GotoAndStopByProgress(const std::string& name, float progress);
    const std::string& currentAnimation() const { return _current; }
    bool isPlaying() const { return _playing; }
    bool isCompleted() const { return _completed; }
    float currentTime() const { return _time; }

    void Advance(float dt);
    GameObject* Bone(const std::string& name) const;
    SpriteRenderer* Slot(const std::string& name) const;
    void SetSortingOrder(int order);

    void Awake() override;
    void Update() override;
    static const FieldTable& Fields();

private:
    void Pose(const ArmatureData::Animation& a, float t);
    std::shared_ptr<const ArmatureData> _data;
    std::vector<Handle<GameObject>> _bones;
    std::vector<Handle<SpriteRenderer>> _slots;
    std::string _current;
    const ArmatureData::Animation* _anim = nullptr;
    float _time = 0.0f;
    int _playTimes = 0, _played = 0;
    bool _playing = false, _completed = false;
};

} // namespace eng
