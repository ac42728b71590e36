/*
 * Reads 2D bone animations from JSON and plays them on a tree of objects with sprite renderers.
 * Parse turns bone and slot names into indices and yields read-only data that Load shares between
 * armatures. Build creates or finds one object per bone and one renderer per slot, in lists that
 * run parallel to the data, so an index from a track fits both. After that Play chooses an
 * animation, Update passes the frame time to Advance, and Pose samples the tracks and writes the
 * result. Build must have run with data before Play has any effect.
 */
#include "engine/anim/armature.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"
#include "engine/templates/assets.h"
#include "engine/templates/fields.h"

namespace eng {

namespace {

using json = nlohmann::ordered_json;

// Thrown by the reading helpers below and caught in Parse, which turns it into the error text. The
// where strings build up the place of the fault, such as "bones[2].x".
struct ParseError {
    std::string what;
};

// Only a missing key gives the fallback; a present value of the wrong type is an error. The finite
// check catches numbers that are valid JSON but too large for a float, such as 1e300.
float Num(const json& o, const char* key, float fallback, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) throw ParseError{where + "." + key + ": not a number"};
    float v = it->get<float>();
    if (!std::isfinite(v)) throw ParseError{where + "." + key + ": not finite"};
    return v;
}

std::string Str(const json& o, const char* key, const std::string& where, bool required) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) throw ParseError{where + "." + key + ": missing"};
        return {};
    }
    if (!it->is_string()) throw ParseError{where + "." + key + ": not a string"};
    return it->get<std::string>();
}

Color ColorOf(const json& o, const char* key, const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) return Color::White();
    Color c;
    if (!it->is_string() || !Color::Parse(it->get<std::string>(), c)) throw ParseError{where + "." + key + ": not a colour"};
    return c;
}

// Returns a reference into the document, or to a static empty array that outlives the call, so
// callers can loop without testing for a missing key.
const json& Array(const json& o, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = o.find(key);
    if (it == o.end()) return empty;
    if (!it->is_array()) throw ParseError{where + "." + key + ": not an array"};
    return *it;
}

// kind selects the fields read: 0 x and y offsets, 1 an angle, 2 x and y factors, anything else a
// colour. Missing numbers default to 0 for offsets and angles and to 1 for factors, so an axis
// left out keeps its set-up value in Pose.
std::vector<ArmatureData::Key> Keys(const json& track, const char* key, const std::string& where, int kind) {
    std::vector<ArmatureData::Key> out;
    const json& arr = Array(track, key, where);
    for (size_t i = 0; i < arr.size(); ++i) {
        const std::string w = where + "." + key + "[" + std::to_string(i) + "]";
        const json& k = arr[i];
        if (!k.is_object()) throw ParseError{w + ": not an object"};
        ArmatureData::Key out1;
        out1.time = Num(k, "time", 0.0f, w);
        switch (kind) {
        case 0: out1.value = {Num(k, "x", 0.0f, w), Num(k, "y", 0.0f, w), 0, 0}; break;
        case 1: out1.value = {Num(k, "angle", 0.0f, w), 0, 0, 0}; break;
        case 2: out1.value = {Num(k, "x", 1.0f, w), Num(k, "y", 1.0f, w), 0, 0}; break;
        default: {
            Color c = ColorOf(k, "color", w);
            out1.value = {c.r, c.g, c.b, c.a};
        }
        }
        std::string ease = Str(k, "ease", w, false);
        if (!ease.empty() && !EaseFromName(ease, out1.ease)) throw ParseError{w + ".ease: unknown ease \"" + ease + "\""};
        // Sample walks the keys in order and relies on this. Equal times are allowed and make a
        // jump.
        if (!out.empty() && out1.time < out.back().time) throw ParseError{w + ".time: keys out of order"};
        out.push_back(out1);
    }
    return out;
}

// The ease of the earlier key shapes the span up to the next one. Linear keys of 0 at 0 s and 10
// at 1 s give 2.5 at 0.25 s. Outside the keys the nearest value holds, and fallback is used only
// when there are none. For two inner keys at 0.5 s, t = 0.5 already takes the second, because the
// comparison is strict.
glm::vec4 Sample(const std::vector<ArmatureData::Key>& keys, float t, glm::vec4 fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& a = keys[i];
        const auto& b = keys[i + 1];
        if (t < b.time) {
            float span = b.time - a.time;
            float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * EaseValue(a.ease, f);
        }
    }
    return keys.back().value;
}

glm::quat ZRotation(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

} // namespace

// Bones come first, then slots, then animations, because each step looks up names collected by the
// ones before it. The first error abandons the whole result: the caller gets nullptr and, if error
// is given, a message starting with source.
std::shared_ptr<const ArmatureData> ArmatureData::Parse(const json& j, const std::string& source, std::string* error) {
    auto d = std::make_shared<ArmatureData>();
    try {
        if (!j.is_object()) throw ParseError{"root: not an object"};
        d->name = Str(j, "name", "root", false);
        std::map<std::string, int> boneIndex, slotIndex;
        const json& bones = Array(j, "bones", "root");
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string w = "bones[" + std::to_string(i) + "]";
            const json& b = bones[i];
            if (!b.is_object()) throw ParseError{w + ": not an object"};
            Bone bone;
            bone.name = Str(b, "name", w, true);
            if (boneIndex.count(bone.name)) throw ParseError{w + ".name: duplicate \"" + bone.name + "\""};
            std::string parent = Str(b, "parent", w, false);
            // A parent must be listed before its children. This rules out cycles and lets Build
            // take the parent's object from _bones while it walks the list once.
            if (!parent.empty()) {
                auto it = boneIndex.find(parent);
                if (it == boneIndex.end()) throw ParseError{w + ".parent: unknown bone \"" + parent + "\""};
                bone.parent = it->second;
            }
            bone.position = {Num(b, "x", 0, w), Num(b, "y", 0, w)};
            bone.rotation = Num(b, "rotation", 0, w);
            bone.scale = {Num(b, "scaleX", 1, w), Num(b, "scaleY", 1, w)};
            boneIndex[bone.name] = int(d->bones.size());
            d->bones.push_back(bone);
        }
        const json& slots = Array(j, "slots", "root");
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string w = "slots[" + std::to_string(i) + "]";
            const json& s = slots[i];
            if (!s.is_object()) throw ParseError{w + ": not an object"};
            Slot slot;
            slot.name = Str(s, "name", w, true);
            std::string bone = Str(s, "bone", w, true);
            auto it = boneIndex.find(bone);
            if (it == boneIndex.end()) throw ParseError{w + ".bone: unknown bone \"" + bone + "\""};
            slot.bone = it->second;
            slot.sprite = Str(s, "sprite", w, false);
            // Without an explicit order the place in the list is used, so the third slot gets 2.
            slot.order = int(Num(s, "order", float(i), w));
            slot.position = {Num(s, "x", 0, w), Num(s, "y", 0, w)};
            slot.rotation = Num(s, "rotation", 0, w);
            slot.color = ColorOf(s, "color", w);
            slotIndex[slot.name] = int(d->slots.size());
            d->slots.push_back(slot);
        }
        const json& anims = Array(j, "animations", "root");
        for (size_t i = 0; i < anims.size(); ++i) {
            const std::string w = "animations[" + std::to_string(i) + "]";
            const json& a = anims[i];
            if (!a.is_object()) throw ParseError{w + ": not an object"};
            Animation anim;
            anim.name = Str(a, "name", w, true);
            anim.duration = Num(a, "duration", 1.0f, w);
            // Advance subtracts the duration until the time falls below it, which would never end
            // with a duration of 0.
            if (anim.duration <= 0.0f) throw ParseError{w + ".duration: not above 0"};
            if (auto it = a.find("bones"); it != a.end()) {
                if (!it->is_object()) throw ParseError{w + ".bones: not an object"};
                for (auto& [name, track] : it->items()) {
                    const std::string tw = w + ".bones." + name;
                    auto bi = boneIndex.find(name);
                    if (bi == boneIndex.end()) throw ParseError{tw + ": unknown bone"};
                    if (!track.is_object()) throw ParseError{tw + ": not an object"};
                    BoneTrack t;
                    t.bone = bi->second;
                    t.translate = Keys(track, "translate", tw, 0);
                    t.rotate = Keys(track, "rotate", tw, 1);
                    t.scale = Keys(track, "scale", tw, 2);
                    anim.bones.push_back(std::move(t));
                }
            }
            if (auto it = a.find("slots"); it != a.end()) {
                if (!it->is_object()) throw ParseError{w + ".slots: not an object"};
                for (auto& [name, track] : it->items()) {
                    const std::string tw = w + ".slots." + name;
                    auto si = slotIndex.find(name);
                    if (si == slotIndex.end()) throw ParseError{tw + ": unknown slot"};
                    if (!track.is_object()) throw ParseError{tw + ": not an object"};
                    SlotTrack t;
                    t.slot = si->second;
                    t.color = Keys(track, "color", tw, 3);
                    const json& sk = Array(track, "sprite", tw);
                    for (size_t k = 0; k < sk.size(); ++k) {
                        const std::string kw = tw + ".sprite[" + std::to_string(k) + "]";
                        if (!sk[k].is_object()) throw ParseError{kw + ": not an object"};
                        // The name must be present but may be empty; Pose then clears the sprite,
                        // which is how a track hides a slot.
                        t.sprite.push_back({Num(sk[k], "time", 0, kw), Str(sk[k], "name", kw, true)});
                    }
                    anim.slots.push_back(std::move(t));
                }
            }
            d->animations.push_back(std::move(anim));
        }
    } catch (const ParseError& e) {
        if (error) *error = source + ": " + e.what;
        return nullptr;
    } catch (const json::exception& e) {
        if (error) *error = source + ": root: " + e.what();
        return nullptr;
    }
    return d;
}

// Only successful parses are cached, so a missing or bad file is read again, and its error
// reported again, on the next call.
std::shared_ptr<const ArmatureData> ArmatureData::Load(const std::string& resourcePath, std::string* error) {
    // One parse per file: every pooled copy of a unit shares it.
    static std::map<std::string, std::shared_ptr<const ArmatureData>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<std::string> text = Assets::ReadText(resourcePath);
    if (!text) {
        if (error) *error = resourcePath + ": root: file missing";
        return nullptr;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, tested next.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = resourcePath + ": root: not JSON";
        return nullptr;
    }
    auto d = Parse(j, resourcePath, error);
    if (d) cache[resourcePath] = d;
    return d;
}

const ArmatureData::Animation* ArmatureData::Find(const std::string& animation) const {
    for (const Animation& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

// Data already given through Build is kept. A play count of 0 repeats the starting animation
// without end.
void Armature::Awake() {
    if (_data || armatureData.empty()) return;
    std::string error;
    auto d = ArmatureData::Load(armatureData, &error);
    if (!d) {
        Log::Error(error);
        return;
    }
    Build(d);
    if (!animationName.empty()) Play(animationName, 0);
}

// Objects that already exist under the right names are reused, so building again with the same
// data makes no duplicates; a bone found under another parent is moved. Null data only clears the
// playback state.
void Armature::Build(std::shared_ptr<const ArmatureData> data) {
    _data = std::move(data);
    // _anim points into the data just replaced, which may now be freed, so it must be cleared
    // before anything else can use it.
    _anim = nullptr;
    _current.clear();
    _playing = _completed = false;
    if (!_data) return;
    _bones.assign(_data->bones.size(), {});
    for (size_t i = 0; i < _data->bones.size(); ++i) {
        const ArmatureData::Bone& b = _data->bones[i];
        Transform* parent = b.parent >= 0 ? _bones[size_t(b.parent)]->transform() : transform();
        Transform* t = transform()->FindDeepChild(b.name);
        GameObject* go = t ? t->gameObject() : GameObject::Create(b.name, parent);
        if (t && t->parent() != parent) t->SetParent(parent, false);
        _bones[i] = go;
    }
    _slots.assign(_data->slots.size(), {});
    for (size_t i = 0; i < _data->slots.size(); ++i) {
        const ArmatureData::Slot& s = _data->slots[i];
        Transform* bone = _bones[size_t(s.bone)]->transform();
        Transform* t = bone->Find(s.name);
        GameObject* go = t ? t->gameObject() : GameObject::Create(s.name, bone);
        SpriteRenderer* sr = go->GetComponent<SpriteRenderer>();
        if (!sr) sr = go->AddComponent<SpriteRenderer>();
        _slots[i] = sr;
    }
    // The set-up pose.
    for (size_t i = 0; i < _data->bones.size(); ++i) {
        const ArmatureData::Bone& b = _data->bones[i];
        Transform* t = _bones[i]->transform();
        t->localPosition = {b.position, t->localPosition.z};
        t->localRotation = ZRotation(b.rotation);
        t->localScale = {b.scale, 1.0f};
    }
    for (size_t i = 0; i < _data->slots.size(); ++i) {
        const ArmatureData::Slot& s = _data->slots[i];
        SpriteRenderer* sr = _slots[i].Get();
        // Slots with different orders get slightly different depths: order 3 gives z = -0.00003.
        sr->transform()->localPosition = {s.position, -float(s.order) * 1e-5f};
        sr->transform()->localRotation = ZRotation(s.rotation);
        sr->sprite = s.sprite.empty() ? nullptr : Sprites::Get(s.sprite);
        sr->color = s.color;
        sr->sortingOrder = sortingOrder + s.order;
    }
}

// The armature's order is a base added to each slot's own: base 100 and slot order 3 give 103.
// Assigning the field alone does not reach renderers that are already built.
void Armature::SetSortingOrder(int order) {
    sortingOrder = order;
    if (!_data) return;
    for (size_t i = 0; i < _slots.size(); ++i)
        if (SpriteRenderer* sr = _slots[i].Get()) sr->sortingOrder = order + _data->slots[i].order;
}

bool Armature::HasAnimation(const std::string& name) const { return _data && _data->Find(name); }

std::vector<std::string> Armature::animationNames() const {
    std::vector<std::string> out;
    if (_data)
        for (const auto& a : _data->animations) out.push_back(a.name);
    return out;
}

// 0 can only mean that the name is unknown, since Parse accepts no duration of 0 or below.
float Armature::Duration(const std::string& name) const {
    const ArmatureData::Animation* a = _data ? _data->Find(name) : nullptr;
    return a ? a->duration : 0.0f;
}

// An unknown name leaves the current animation running. A known one restarts from 0, even if it is
// already playing, and is posed at once rather than on the next Update. playTimes of 0 or less
// repeats forever.
void Armature::Play(const std::string& name, int playTimes) {
    const ArmatureData::Animation* a = _data ? _data->Find(name) : nullptr;
    if (!a) return;
    _anim = a;
    _current = name;
    _time = 0.0f;
    _playTimes = std::max(0, playTimes);
    _played = 0;
    _playing = true;
    _completed = false;
    Pose(*a, 0.0f);
}

// Freezes on one pose without raising onComplete: progress 0.5 of a 0.8 s animation shows the pose
// at 0.4 s.
void Armature::GotoAndStopByProgress(const std::string& name, float progress) {
    const ArmatureData::Animation* a = _data ? _data->Find(name) : nullptr;
    if (!a) return;
    _anim = a;
    _current = name;
    _time = std::clamp(progress, 0.0f, 1.0f) * a->duration;
    _playing = false;
    Pose(*a, _time);
}

void Armature::Update() { Advance(Time::deltaTime()); }

void Armature::Advance(float dt) {
    if (!_playing || !_anim) return;
    _time += dt * timeScale;
    const float d = _anim->duration;
    // A long frame may finish several rounds. With duration 1, two plays and the time at 2.2, the
    // first pass counts one round and leaves 1.2; the second reaches the limit and pins the time
    // to 1. Rounds are not counted when _playTimes is 0.
    while (_time >= d) {
        if (_playTimes > 0 && ++_played >= _playTimes) {
            _time = d;
            _playing = false;
            _completed = true;
            Pose(*_anim, d);
            // Raised last, after the state is settled, so that a listener can call Play without
            // its changes being overwritten here.
            onComplete.Raise(_current);
            return;
        }
        _time -= d;
    }
    Pose(*_anim, _time);
}

// Keys are relative to the set-up pose: offsets and angles are added, scales multiplied. A bone
// set up at 30 degrees with a key of 15 stands at 45. Starting from the set-up values each time
// keeps frames from adding up. Bones and slots without a track keep what they last had.
void Armature::Pose(const ArmatureData::Animation& a, float t) {
    for (const ArmatureData::BoneTrack& tr : a.bones) {
        GameObject* go = _bones[size_t(tr.bone)].Get();
        if (!go) continue;
        const ArmatureData::Bone& b = _data->bones[size_t(tr.bone)];
        Transform* x = go->transform();
        glm::vec4 dp = Sample(tr.translate, t, glm::vec4(0.0f));
        glm::vec4 dr = Sample(tr.rotate, t, glm::vec4(0.0f));
        glm::vec4 ds = Sample(tr.scale, t, glm::vec4(1.0f));
        x->localPosition = {b.position + glm::vec2(dp), x->localPosition.z};
        x->localRotation = ZRotation(b.rotation + dr.x);
        x->localScale = {b.scale * glm::vec2(ds), 1.0f};
    }
    for (const ArmatureData::SlotTrack& tr : a.slots) {
        SpriteRenderer* sr = _slots[size_t(tr.slot)].Get();
        if (!sr) continue;
        // A key colour replaces the slot's colour; without colour keys, one set from code stays.
        if (!tr.color.empty()) {
            glm::vec4 c = Sample(tr.color, t, glm::vec4(1.0f));
            sr->color = Color(c.r, c.g, c.b, c.a);
        }
        if (!tr.sprite.empty()) {
            // Sprites switch without blending. The set-up sprite shows until the first key: with
            // keys "a" at 0.2 and "b" at 0.5, time 0.1 shows the set-up sprite and 0.4 shows "a".
            // A loop back to the start therefore restores it.
            const std::string* name = &_data->slots[size_t(tr.slot)].sprite;
            for (const auto& k : tr.sprite)
                if (k.time <= t) name = &k.sprite;
            sr->sprite = name->empty() ? nullptr : Sprites::Get(*name);
        }
    }
}

// Also gives nullptr when the bone is known but its object has since been destroyed.
GameObject* Armature::Bone(const std::string& name) const {
    if (!_data) return nullptr;
    for (size_t i = 0; i < _data->bones.size(); ++i)
        if (_data->bones[i].name == name) return _bones[i].Get();
    return nullptr;
}

SpriteRenderer* Armature::Slot(const std::string& name) const {
    if (!_data) return nullptr;
    for (size_t i = 0; i < _data->slots.size(); ++i)
        if (_data->slots[i].name == name) return _slots[i].Get();
    return nullptr;
}

// armatureData and animationName are used by Awake, while timeScale is read on each Advance, so
// changing it affects a running animation and 0 pauses it.
const FieldTable& Armature::Fields() {
    static const FieldTable table = FieldsOf<Armature>()
                                        .Add("armatureData", &Armature::armatureData)
                                        .Add("animationName", &Armature::animationName)
                                        .Add("timeScale", &Armature::timeScale).Range(0, 100)
                                        .Add("sortingOrder", &Armature::sortingOrder);
    return table;
}

PARKHAVEN_COMPONENT(Armature);

} // namespace eng
