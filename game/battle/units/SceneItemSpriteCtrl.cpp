/*
 * Plays one named animation of a sprite sheet at a time by turning elapsed time into a frame index
 * and moving the quad's uvs to that frame's cell. SetData fills the sprite sets, SetState maps a
 * unit state to an animation name, and Play looks the name up, resizes the quad and restarts the
 * clock. After that, the LateUpdate step feeds SetFrame, which also counts finished plays and
 * moves the mask, gun point and head. The index of the current set is the shared state: until a
 * Play succeeds there is none, and the drawing methods return early.
 */
#include "battle/units/SceneItemSpriteCtrl.h"

#include <cmath>

#include "battle/units/SceneItemBaseCtrl.h"
#include "core/SceneController.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/templates/assets.h"

void SceneItemSpriteCtrl::Awake() {
    // The plane must exist before the Play below, because _RefreshRenderPlane gives up without
    // one.
    _CreateRenderPlane();
    if (spriteGroup.spriteSets.empty() && !textureData.empty()) {
        std::string error;
        std::optional<std::string> text = eng::Assets::ReadText(textureData);
        // Parsing runs with exceptions off, so malformed text comes back as a discarded value,
        // which the next line reports together with an unreadable file.
        nlohmann::ordered_json j = text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
        if (!text || j.is_discarded()) eng::Log::Error(textureData + ": root: unreadable");
        else if (!SetData(j, error)) eng::Log::Error(error);
    }
    if (!spriteGroup.spriteSets.empty()) Play("Run", 0, false);
}

void SceneItemSpriteCtrl::Init() {
    SceneItemQuadRendererCtrl::Init();
    SetState(Data::State::IDLE);
}

// Offsets the cropped quad so that the art sits where it was in the uncropped frame. With posX 10,
// width 40 and originalWidth 100, x is (10 + 20 - 50) / 100 = -0.2 units.
glm::vec3 SceneItemSpriteCtrl::QuadRestPosition() const {
    // The source frame's centre is the renderer's origin.
    const SpriteSet* s = currentSpriteSet();
    if (!s) return glm::vec3(0.0f);
    return {(float(s->posX) + float(s->width) * 0.5f - float(s->originalWidth) * 0.5f) / 100.0f,
            (float(s->posY) + float(s->height) * 0.5f - float(s->originalHeight) * 0.5f) / 100.0f, 0.0f};
}

// Null before the first successful Play and again after SetData, so callers have to test the
// result.
const SpriteSet* SceneItemSpriteCtrl::currentSpriteSet() const {
    if (_currentSpriteSet < 0 || size_t(_currentSpriteSet) >= spriteGroup.spriteSets.size()) return nullptr;
    return &spriteGroup.spriteSets[size_t(_currentSpriteSet)];
}

void SceneItemSpriteCtrl::SetState(Data::State state) {
    _currentState = state;
    if (eng::GameObject* g = Gun.Get()) g->SetActive(state != Data::State::WALK && state != Data::State::DESTROYED);
    std::string name;
    switch (state) {
    case Data::State::ENTRY: Play(name = "Entry", 0, false); break;
    case Data::State::IDLE: Play(name = "Idle", 0, true); break;
    case Data::State::WALK: Play(name = "Run", 0, true); break;
    case Data::State::ATTACK: Play(name = "Attack", 1, false); break;
    case Data::State::DESTROYED: {
        // The mask is switched off here and no other state in this method switches it back on.
        if (eng::GameObject* m = Mask.Get()) m->SetActive(false);
        SceneController* sc = SceneController::instance.Get();
        if (sc && sc->currentMissionType == Data::MissionType::ADVANCE_PARKING) name = "FallBack";
        else name = _fallAnimations[size_t(RenderRandom().Range(0, int(_fallAnimations.size())))];
        Play(name, 1, false);
        break;
    }
    default: break; // RELOAD, SHAKE: no animation
    }
    // Comes after Play because SetFrame moves HeadPoint to the anchor of the frame it shows.
    if (eng::GameObject* h = HeadPoint.Get()) SetDeathParticlePosition(h->transform());
    // The animator gets the name the state asked for, even where Play swapped one fall animation
    // for the other.
    if (eng::Animator* a = Animator.Get()) a->SetTrigger(name);
}

void SceneItemSpriteCtrl::Play(const std::string& animationIn, int playTimes, bool startRandomFrame) {
    // Asking for the running animation changes nothing: neither the clock nor the play count
    // restarts, so repeated SetState calls do not make a loop stutter.
    if (animationIn == _currentAnimation) return;
    // The name index is built on first use and kept until SetData clears the flag. When two sets
    // share a name, the later one wins.
    if (!_mapBuilt) {
        _animationToSpriteSetMap.clear();
        for (size_t i = 0; i < spriteGroup.spriteSets.size(); ++i)
            _animationToSpriteSetMap[spriteGroup.spriteSets[i].name] = int(i);
        _mapBuilt = true;
    }
    std::string animation = animationIn;
    // A group with a single fall animation uses it for both names, so the random choice in
    // SetState still finds something to play.
    if (animation == "FallFront" && !_animationToSpriteSetMap.count("FallFront")) animation = "FallBack";
    else if (animation == "FallBack" && !_animationToSpriteSetMap.count("FallBack")) animation = "FallFront";
    _playTimes = playTimes;
    auto it = _animationToSpriteSetMap.find(animation);
    if (it == _animationToSpriteSetMap.end()) return;
    _currentAnimation = animation;
    _currentSpriteSet = it->second;
    // The quad takes its size and offset from the set just selected, so this has to follow the
    // assignment of _currentSpriteSet.
    _RefreshRenderPlane();
    const SpriteSet& s = spriteGroup.spriteSets[size_t(it->second)];
    _textureRectStartPos = {s.rect.x, s.rect.y};
    _playStartTime = eng::Time::time();
    if (startRandomFrame && s.frames > 1) SetFrame(RenderRandom().Range(0, s.frames));
    else SetFrame(-1);
}

void SceneItemSpriteCtrl::_RefreshRenderPlane() {
    const SpriteSet* s = currentSpriteSet();
    eng::GameObject* p = renderPlane.Get();
    if (!s || !p) return;
    p->transform()->localScale = {float(s->width) / 100.0f, float(s->height) / 100.0f, 1.0f};
    p->transform()->localPosition = QuadRestPosition();
}

void SceneItemSpriteCtrl::UpdateRenderPlane() {
    const SpriteSet* s = currentSpriteSet();
    // A set of one frame has nothing to advance, and the test also keeps the modulo below from
    // dividing by zero.
    if (!s || s->frames <= 1) return;
    // At 10 fps with 8 frames, 1.25 s gives 12.5, truncated to 12, and 12 % 8 shows frame 4.
    const int frame = int(std::trunc((eng::Time::time() - _playStartTime) * s->fps)) % s->frames;
    SetFrame(frame);
}

void SceneItemSpriteCtrl::SetFrame(int frame) {
    const SpriteSet* s = currentSpriteSet();
    if (!s || frame == _currentFrame) return;
    // -1 is a request to restart: both counters are cleared and frame 0 is drawn.
    if (frame == -1) {
        _ResetAnimation();
        frame = 0;
    } else if (frame < _currentFrame) {
        // UpdateRenderPlane passes indices that wrap, so a lower index than the current one means
        // that the sheet has run through once more.
        ++_currentPlayTimes;
    }
    // Returning before the uvs change is what holds the final frame. In an 8-frame set played
    // once, the step from 7 back to 0 raises the count to 1 and frame 7 stays on the quad. A
    // _playTimes of 0 loops without end.
    if (_playTimes > 0 && _currentPlayTimes >= _playTimes) return;
    // Here `rows` is the number of cells across a line and `columns` the number of lines.
    const float cw = s->rect.width / float(s->rows);
    const float ch = s->rect.height / float(s->columns);
    const float u = _textureRectStartPos.x + cw * float(frame % s->rows);
    const float v = _textureRectStartPos.y + ch * float(s->columns - 1 - frame / s->rows);
    // Vertex order (u, v), (u + cw, v + ch), (u + cw, v), (u, v + ch).
    SetQuadUVs(u, v, u + cw, v + ch);
    _currentFrame = frame;
    const size_t f = size_t(frame);
    // Each anchor list is checked against the frame on its own; where a list is too short, that
    // object keeps its last place.
    if (eng::GameObject* m = Mask.Get(); m && f < s->maskPositions.size()) {
        glm::vec3 pos = s->maskPositions[f];
        // The z from the data is replaced, so the mask keeps one depth through all frames.
        pos.z = -0.1f;
        m->transform()->localPosition = pos;
        m->transform()->SetEulerAngles(s->maskRotations[f]);
    }
    if (eng::GameObject* g = GunPoint.Get(); g && f < s->gunPointPositions.size())
        g->transform()->localPosition = s->gunPointPositions[f];
    if (eng::GameObject* h = HeadPoint.Get(); h && f < s->headPositions.size())
        h->transform()->localPosition = s->headPositions[f];
}

// Reads the anchor from the sheet data and not from the GunPoint object, so it works without one.
// Zero stands for no frame shown or no anchor for it.
glm::vec3 SceneItemSpriteCtrl::GetGunPointPosition() const {
    const SpriteSet* s = currentSpriteSet();
    if (!s || _currentFrame < 0 || size_t(_currentFrame) >= s->gunPointPositions.size()) return glm::vec3(0.0f);
    return s->gunPointPositions[size_t(_currentFrame)];
}

glm::vec3 SceneItemSpriteCtrl::GetHeadPosition() const {
    const SpriteSet* s = currentSpriteSet();
    if (!s || _currentFrame < 0 || size_t(_currentFrame) >= s->headPositions.size()) return glm::vec3(0.0f);
    return s->headPositions[size_t(_currentFrame)];
}

// The first argument is drawn anew on each call, so units that die together do not all get the
// same tween.
void SceneItemSpriteCtrl::DeadFall() { TweenQuadX(RenderRandom().Range(0.3f, 3.0f), 1.0f); }

bool SceneItemSpriteCtrl::SetData(const nlohmann::ordered_json& data, std::string& error) {
    const std::string source = textureData.empty() ? gameObject()->name : textureData;
    std::optional<SpriteGroup> g = SpriteGroup::ReadAtlasData(data, source, error);
    // The group is read into a local first, so a bad description leaves the present template
    // untouched.
    if (!g) return false;
    itemName = g->name;
    spriteGroup = std::move(*g);
    animations.clear();
    for (const SpriteSet& s : spriteGroup.spriteSets) animations.push_back(s.name);
    if (eng::MeshRenderer* mr = meshFilter.Get()) mr->material = material;
    // The name index, the current name and the set index all refer to the old group. Clearing the
    // name also lets Play start an animation of the same name from the new one.
    _mapBuilt = false;
    _currentAnimation.clear();
    _currentSpriteSet = -1;
    return true;
}

// These names are the keys that SheetUnitRenderers::Template writes into its documents; renaming
// one here means renaming it there.
const eng::FieldTable& SceneItemSpriteCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemSpriteCtrl>()
                                             .Add("Animator", &SceneItemSpriteCtrl::Animator)
                                             .Add("Mask", &SceneItemSpriteCtrl::Mask)
                                             .Add("GunPoint", &SceneItemSpriteCtrl::GunPoint)
                                             .Add("HeadPoint", &SceneItemSpriteCtrl::HeadPoint)
                                             .Add("Gun", &SceneItemSpriteCtrl::Gun)
                                             .Add("material", &SceneItemSpriteCtrl::material)
                                             .Add("enemyMaterial", &SceneItemSpriteCtrl::enemyMaterial)
                                             .Add("textureData", &SceneItemSpriteCtrl::textureData);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemSpriteCtrl);
