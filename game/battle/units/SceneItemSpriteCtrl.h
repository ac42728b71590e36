#pragma once
// Sprite-sheet renderer of a scene item (RenderData prefabSpriteName): one
// quad whose uvs walk the cells of the current animation's sheet in the
// character's atlas (SpriteGroup), with the mask, gun point and head moved
// to each frame's baked anchors. 100 source pixels make one local unit.
//
// States: ENTRY "Entry", IDLE "Idle" and WALK "Run" endless (IDLE and WALK
// from a random frame), ATTACK "Attack" once (its last frame holds),
// DESTROYED "FallBack" in advance-parking levels, else FallBack or FallFront
// at random, once; RELOAD and SHAKE change no animation. The gun is hidden
// while walking and dead. A name the group lacks keeps the running one.
//
// The per-frame step (LateUpdate, after every Update) shows frame
// truncate(elapsed x fps) mod frames. Template filling (SetData) reads the
// atlas's "TextureData.json".
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/SceneItemQuadRendererCtrl.h"
#include "battle/units/SpriteSet.h"

namespace eng {
class Animator;
}

class SceneItemSpriteCtrl : public SceneItemQuadRendererCtrl {
public:
    eng::Handle<eng::Animator> Animator;
    eng::Handle<eng::GameObject> HeadPoint;
    eng::Handle<eng::GameObject> Gun;
    std::string itemName;
    SpriteGroup spriteGroup;
    std::vector<std::string> animations;
    // Atlas description ("Atlases/<Name>/TextureData.json") read on Awake
    // when the group is still empty; the material's texture is the atlas.
    std::string textureData;

    std::string _currentAnimation;
    int _currentFrame = -1;
    float _playStartTime = 0.0f;
    int _playTimes = 0;
    int _currentPlayTimes = 0;
    int _currentSpriteSet = -1;
    glm::vec2 _textureRectStartPos{0.0f};
    std::vector<std::string> _fallAnimations{"FallBack", "FallFront"};

    Kind kind() const override { return Kind::SpriteSheet; }
    void Init() override;
    void SetState(Data::State state) override;
    void DeadFall() override;
    void Play(const std::string& animation, int playTimes, bool startRandomFrame);
    void SetFrame(int frame);
    void UpdateRenderPlane();
    // Fills the template from an atlas description; false (error names the
    // field) on a bad one.
    bool SetData(const nlohmann::ordered_json& data, std::string& error);
    void _ResetAnimation() {
        _currentFrame = -1;
        _currentPlayTimes = 0;
    }
    const SpriteSet* currentSpriteSet() const;
    glm::vec3 GetGunPointPosition() const;
    glm::vec3 GetHeadPosition() const;

    void Awake() override;
    void LateUpdate() override { UpdateRenderPlane(); }
    static const eng::FieldTable& Fields();

protected:
    glm::vec3 QuadRestPosition() const override;

private:
    void _RefreshRenderPlane();
    std::map<std::string, int> _animationToSpriteSetMap;
    bool _mapBuilt = false;
};
