/*
 * Animates a scene item by moving a texture window over one sheet. A JSON description is parsed
 * into frames and named ranges and is checked before it is stored; data already in the template
 * gets the same check on Awake. SetState turns a unit state into an animation name, Play looks the
 * name up and notes a start time, and each LateUpdate derives the frame from the time since then.
 * SetFrame counts finished loops and writes the texture coordinates. The render plane has to exist
 * before Create runs, because Create scales it.
 */
#include "battle/units/SceneItemPixelSpriteCtrl.h"

#include <cmath>

#include "battle/units/SceneItemBaseCtrl.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/templates/assets.h"
#include "engine/ui/graphic.h"

namespace {
using json = nlohmann::ordered_json;

// Takes any JSON number and drops its fraction (12.7 gives 12); a missing key or another type
// gives 0. CheckSheet then refuses an absent w or h as size 0, while an absent x or y counts as
// the sheet's edge.
int IntAt(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? int(it->get<double>()) : 0;
}
} // namespace

// Stops at the first bad entry and writes only to error, so it serves both freshly parsed data and
// data already stored in a template.
bool SceneItemPixelSpriteCtrl::CheckSheet(int w, int h, const std::vector<FrameData>& fr,
                                          const std::vector<AnimationData>& an, const std::string& where,
                                          std::string& error) {
    if (w <= 0 || h <= 0) {
        error = where + ": meta.size: " + std::to_string(w) + " x " + std::to_string(h) + " is not above 0";
        return false;
    }
    for (size_t i = 0; i < fr.size(); ++i) {
        const FrameData& f = fr[i];
        // The right and bottom edges are exclusive: in a sheet 128 wide, x 96 with w 32 fits and x
        // 97 does not.
        if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0 || f.x + f.w > w || f.y + f.h > h) {
            error = where + ": frames[" + std::to_string(i) + "]: (" + std::to_string(f.x) + ", " + std::to_string(f.y) +
                    ", " + std::to_string(f.w) + ", " + std::to_string(f.h) + ") is not inside the " + std::to_string(w) +
                    " x " + std::to_string(h) + " sheet";
            return false;
        }
    }
    for (size_t i = 0; i < an.size(); ++i) {
        const AnimationData& a = an[i];
        // Both ends are included, so with 8 frames the largest index is 7. This keeps the span in
        // UpdateRenderPlane at 1 or more. Without frames every range is refused.
        if (a.from < 0 || a.from > a.to || a.to >= int(fr.size())) {
            error = where + ": meta.frameTags[" + std::to_string(i) + "] \"" + a.name + "\": " + std::to_string(a.from) +
                    ".." + std::to_string(a.to) + " is not within 0.." + std::to_string(int(fr.size()) - 1);
            return false;
        }
    }
    return true;
}

void SceneItemPixelSpriteCtrl::Awake() {
    _CreateRenderPlane();
    std::string error;
    // Frames stored in the template win; the JSON path is read only when there are none.
    if (frames.empty() && !SpriteSheetData.empty()) {
        if (!Create(error)) eng::Log::Error(error);
    } else if (!frames.empty() && !CheckSheet(width, height, frames, animations, gameObject()->name, error)) {
        eng::Log::Error(error);
        // With no ranges Play finds no name, so _currentAnimationSet stays -1 and
        // UpdateRenderPlane does not step through the rejected frames.
        animations.clear();
    }
    if (!animations.empty()) Play(animations.front().name, 0, false);
}

bool SceneItemPixelSpriteCtrl::Create(std::string& error) {
    std::optional<std::string> text = eng::Assets::ReadText(SpriteSheetData);
    // Parsing with exceptions off returns a discarded value for malformed text, so unreadable,
    // malformed and non-object input share one error.
    json j = text ? json::parse(*text, nullptr, false) : json();
    if (!text || j.is_discarded() || !j.is_object()) {
        error = gameObject()->name + ": SpriteSheetData: \"" + SpriteSheetData + "\" is no sheet description";
        return false;
    }
    if (!SetData(j, error)) return false;
    // Frame 0 sizes the plane for the whole sheet: 64 x 48 pixels at 100 per unit give 0.64 x
    // 0.48. The floor of 1 prevents a division by zero.
    if (eng::GameObject* p = renderPlane.Get(); p && !frames.empty())
        p->transform()->localScale = {float(frames[0].w) / float(std::max(1, pixelsPerUnit)),
                                      float(frames[0].h) / float(std::max(1, pixelsPerUnit)), 1.0f};
    return true;
}

// Collects into locals and assigns the outputs only after the check passes, so a failed read
// leaves the caller's previous sheet whole. A missing size is refused, while missing frameTags
// give a sheet without animations.
bool SceneItemPixelSpriteCtrl::ReadSheet(const json& data, const std::string& where, int& width, int& height,
                                         std::vector<FrameData>& frames, std::vector<AnimationData>& animations,
                                         std::string& error) {
    int w = 0, h = 0;
    if (auto meta = data.find("meta"); meta != data.end() && meta->is_object())
        if (auto size = meta->find("size"); size != meta->end() && size->is_object()) {
            w = IntAt(*size, "w");
            h = IntAt(*size, "h");
        }
    std::vector<FrameData> fr;
    if (auto f = data.find("frames"); f != data.end() && f->is_array())
        for (const json& e : *f) {
            // The key is tested first because operator[] on a const json must not be given an
            // absent key.
            const json* r = e.is_object() && e.contains("frame") ? &e["frame"] : nullptr;
            if (!r || !r->is_object()) {
                // Each earlier entry added one frame, so fr.size() is the index of the entry at
                // fault.
                error = where + ": frames[" + std::to_string(fr.size()) + "].frame: not an object";
                return false;
            }
            fr.push_back({IntAt(*r, "x"), IntAt(*r, "y"), IntAt(*r, "w"), IntAt(*r, "h")});
        }
    std::vector<AnimationData> an;
    if (auto meta = data.find("meta"); meta != data.end() && meta->is_object())
        if (auto tags = meta->find("frameTags"); tags != meta->end() && tags->is_array())
            for (const json& t : *tags) {
                // A malformed tag still takes its place in the list, which keeps the tag numbers
                // in CheckSheet's message equal to those in the JSON.
                AnimationData a;
                if (t.is_object() && t.contains("name") && t["name"].is_string()) a.name = t["name"].get<std::string>();
                a.from = t.is_object() ? IntAt(t, "from") : 0;
                a.to = t.is_object() ? IntAt(t, "to") : 0;
                an.push_back(a);
            }
    if (!CheckSheet(w, h, fr, an, where, error)) return false;
    width = w;
    height = h;
    frames = std::move(fr);
    animations = std::move(an);
    return true;
}

bool SceneItemPixelSpriteCtrl::SetData(const json& data, std::string& error) {
    return ReadSheet(data, gameObject()->name, width, height, frames, animations, error);
}

void SceneItemPixelSpriteCtrl::Init() {
    SceneItemQuadRendererCtrl::Init();
    SetState(Data::State::IDLE);
    SceneItemBaseCtrl* item = _parent.Get();
    if (item && item->isEnemy) ApplyAsEnemy();
}

void SceneItemPixelSpriteCtrl::ApplyAsEnemy() {
    if (enemyMaterial) ApplySideMaterial(true);
}

// The name is assigned inside each Play call so that the same text can go to the Animator as its
// trigger below. A play count of 0 means endless; 1 stops on the last frame.
void SceneItemPixelSpriteCtrl::SetState(Data::State state) {
    _currentState = state;
    std::string name;
    switch (state) {
    case Data::State::IDLE: Play(name = "Idle", 0, false); break;
    case Data::State::WALK: Play(name = "Run", 0, true); break;
    case Data::State::ATTACK: Play(name = "Attack", 1, false); break;
    case Data::State::RELOAD: Play(name = "Reload", 1, false); break;
    case Data::State::DESTROYED:
        // Range leaves out its upper bound, so the list's size is the right limit; the list needs
        // at least one name.
        name = _dieAnimations[size_t(RenderRandom().Range(0, int(_dieAnimations.size())))];
        Play(name, loopDeathAnimation ? 0 : 1, false);
        break;
    default: break; // ENTRY, SHAKE
    }
    SetDeathParticlePosition(transform());
    if (eng::Animator* a = Animator.Get()) a->SetTrigger(name);
}

void SceneItemPixelSpriteCtrl::DeadPullBack() { TweenQuadX(-1.0f, 0.8f); }

void SceneItemPixelSpriteCtrl::Play(const std::string& animationIn, int playTimes, bool startRandomFrame) {
    // The current name is ignored even after its last frame, so a finished one-shot starts again
    // only once another animation has been played.
    if (animationIn == _currentAnimation) return;
    std::string animation = animationIn;
    // A sheet without a "DieBack" range plays "Die" in place, without the slide.
    if (animation == "DieBack") {
        bool has = false;
        for (const AnimationData& a : animations) has = has || a.name == "DieBack";
        if (has) DeadPullBack();
        else animation = "Die";
    }
    _playTimes = playTimes;
    for (size_t i = 0; i < animations.size(); ++i) {
        // The search runs to the end, so among ranges with the same name the last one wins.
        if (animations[i].name != animation) continue;
        _currentAnimation = animation;
        _currentAnimationSet = int(i);
        // Moving the start up to 2 s into the past puts units that begin together out of step; at
        // 10 fps that is up to 20 frames.
        _playStartTime = eng::Time::time() - (startRandomFrame ? RenderRandom().Range(0.0f, 2.0f) : 0.0f);
        // Clears the loop count of the previous animation; a leftover count would keep the next
        // one-shot from drawing.
        SetFrame(-1);
    }
}

void SceneItemPixelSpriteCtrl::UpdateRenderPlane() {
    if (IsStaticPrefab || frames.size() <= 1 || _currentAnimationSet < 0 || size_t(_currentAnimationSet) >= animations.size())
        return;
    const AnimationData& a = animations[size_t(_currentAnimationSet)];
    const int span = a.to - a.from + 1;
    if (span <= 0) return;
    // The frame follows from elapsed time, not from a counter, so a slow game frame skips pictures
    // and the animation keeps its speed.
    const int step = int(std::trunc((eng::Time::time() - _playStartTime) * float(fps)));
    // For the range 4..7 at 10 fps, 0.65 s gives step 6, 6 % 4 = 2, frame 6. Adding span before
    // the second modulo keeps a negative step inside the range.
    SetFrame(a.from + ((step % span) + span) % span);
}

void SceneItemPixelSpriteCtrl::SetFrame(int frame) {
    if (IsStaticPrefab || frame == _currentFrame) return;
    if (frame == -1) {
        _ResetAnimation();
        frame = 0;
    } else if (frame < _currentFrame) {
        // A lower number than the last one drawn means the range has wrapped. With one play of
        // 4..7, frame 4 after 7 raises the count to 1, the test below returns, and 7 stays on
        // show.
        _OnFinishLoop();
    }
    if (_playTimes > 0 && _currentPlayTimes >= _playTimes) return;
    if (frame < 0 || size_t(frame) >= frames.size() || width <= 0 || height <= 0) return;
    const FrameData& f = frames[size_t(frame)];
    const float left = float(f.x) / float(width);
    // Frame y counts from the top, texture v from the bottom. Frame (64, 0, 32, 32) in a 256 x 128
    // sheet gives left 0.25, bottom 0.75, right 0.375, top 1.
    const float bottom = float(height - f.y - f.h) / float(height);
    const float right = left + float(f.w) / float(width);
    const float top = bottom + float(f.h) / float(height);
    // The image takes an origin and a size, the quad two opposite corners.
    if (eng::RawImage* img = RawImage.Get()) img->uvRect = {left, bottom, right - left, top - bottom};
    SetQuadUVs(left, bottom, right, top);
    _currentFrame = frame;
}

const eng::FieldTable& SceneItemPixelSpriteCtrl::FrameData::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<FrameData>()
                                             .Add("x", &FrameData::x)
                                             .Add("y", &FrameData::y)
                                             .Add("w", &FrameData::w)
                                             .Add("h", &FrameData::h);
    return table;
}

const eng::FieldTable& SceneItemPixelSpriteCtrl::AnimationData::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AnimationData>()
                                             .Add("name", &AnimationData::name)
                                             .Add("from", &AnimationData::from)
                                             .Add("to", &AnimationData::to);
    return table;
}

// Playback state such as _currentFrame is left out of the table. pixelsPerUnit starts at 1 because
// it is a divisor; fps may be 0, which holds the first frame of a range.
const eng::FieldTable& SceneItemPixelSpriteCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPixelSpriteCtrl>()
                                             .Add("IsStaticPrefab", &SceneItemPixelSpriteCtrl::IsStaticPrefab)
                                             .Add("Animator", &SceneItemPixelSpriteCtrl::Animator)
                                             .Add("SpriteSheetData", &SceneItemPixelSpriteCtrl::SpriteSheetData)
                                             .Add("GunPoint", &SceneItemPixelSpriteCtrl::GunPoint)
                                             .Add("RawImage", &SceneItemPixelSpriteCtrl::RawImage)
                                             .Add("width", &SceneItemPixelSpriteCtrl::width)
                                             .Add("height", &SceneItemPixelSpriteCtrl::height)
                                             .Add("frames", &SceneItemPixelSpriteCtrl::frames)
                                             .Add("animations", &SceneItemPixelSpriteCtrl::animations)
                                             .Add("pixelsPerUnit", &SceneItemPixelSpriteCtrl::pixelsPerUnit).Range(1, 10000)
                                             .Add("fps", &SceneItemPixelSpriteCtrl::fps).Range(0, 1000)
                                             .Add("loopDeathAnimation", &SceneItemPixelSpriteCtrl::loopDeathAnimation)
                                             .Add("material", &SceneItemPixelSpriteCtrl::material)
                                             .Add("enemyMaterial", &SceneItemPixelSpriteCtrl::enemyMaterial);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPixelSpriteCtrl);
