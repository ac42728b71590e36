#pragma once
// Armature renderer of a scene item (RenderData armaturePrefabName), also the
// base of the battle effect objects (artillery, aircraft, gas, sandbag nest,
// cash box), which override Init and SetState. Armatures neither blink nor
// fade.
//
// States (play count 0 endless, 1 once): ENTRY "Entry", IDLE "Idle", WALK
// "Run", SHAKE "Shake" endless; ATTACK "Attack" once; DESTROYED "Destroy"
// endless when the armature has it, else FallBack or FallFront once, with
// MainSprite showing DestroyedStateSprite, the gun and ExtraObjects hidden
// (and for items 90 and 115 the armature itself). RELOAD plays nothing.
//
// Init starts a borrowed instance alive: MainSprite back to its own picture,
// the gun shown, the armature object active again, Mask hidden.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "battle/units/SceneItemRendererCtrl.h"

namespace eng {
class Armature;
class Sprite;
class SpriteRenderer;
} // namespace eng

class SceneItemPrefabCtrl : public SceneItemRendererCtrl {
public:
    eng::Handle<eng::Armature> Armature;
    eng::Handle<eng::SpriteRenderer> MainSprite;
    eng::Handle<eng::GameObject> Gun;
    std::vector<eng::Handle<eng::GameObject>> ExtraObjects;
    eng::Handle<eng::Transform> DeadStateParticleInstantiatePosition;
    std::shared_ptr<eng::Sprite> DestroyedStateSprite;
    std::vector<std::string> _fallAnimations{"FallBack", "FallFront"};

    Kind kind() const override { return Kind::Armature; }
    void Init() override;
    void SetState(Data::State state) override;
    void SetSortingOrder(int order) override;
    // Aims Gun at a world point (the attack logic's target).
    virtual void SetGunTarget(const glm::vec3& target);
    void ChangeSprites(int spriteIndex) override;

    void Awake() override;
    static const eng::FieldTable& Fields();

private:
    std::shared_ptr<eng::Sprite> _aliveSprite; // MainSprite's own picture
    bool _aliveSpriteSaved = false;
};

// Switches one picture between its player (0) and enemy (1) variants.
class SpriteChangerCtrl : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    eng::Handle<eng::SpriteRenderer> spriteRenderer;

    void ChangeSprite(int index);
    static const eng::FieldTable& Fields();
};
