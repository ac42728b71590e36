/*
 * Drives a scene item's armature picture: it turns a battle state into a skeleton animation and
 * swaps in the wreck look on death. Awake keeps the living picture, SetState replaces it when the
 * unit is destroyed, and Init puts it back when the instance is lent again, ending in SetState so
 * that both paths share one piece of code. Gun aiming and the choice of side pictures work apart
 * from the states. SpriteChangerCtrl is the small component that ChangeSprites reaches among the
 * children.
 */
#include "battle/units/SceneItemPrefabCtrl.h"

#include <cmath>

#include "battle/units/SceneItemBaseCtrl.h"
#include "engine/anim/armature.h"
#include "engine/render/renderers.h"

// The flag is kept apart from the pointer because an empty picture is a valid one to restore; a
// null _aliveSprite alone could not tell "none" from "not saved yet".
void SceneItemPrefabCtrl::Awake() {
    if (eng::SpriteRenderer* m = MainSprite.Get()) {
        _aliveSprite = m->sprite;
        _aliveSpriteSaved = true;
    }
}

void SceneItemPrefabCtrl::Init() {
    SceneItemRendererCtrl::Init();
    // A wreck lent again is alive: its picture, gun and skeleton come back.
    // The alive picture may be none (a wreck shown only after death).
    if (eng::SpriteRenderer* m = MainSprite.Get(); m && _aliveSpriteSaved) m->sprite = _aliveSprite;
    if (eng::GameObject* g = Gun.Get()) g->SetActive(true);
    // The skeleton has to be active before the SetState below, which returns without playing
    // anything while the armature's object is inactive. That call also shows ExtraObjects again.
    if (eng::Armature* a = Armature.Get()) a->gameObject()->SetActive(true);
    if (eng::GameObject* m = Mask.Get()) m->SetActive(false);
    SetState(Data::State::IDLE);
}

void SceneItemPrefabCtrl::SetState(Data::State state) {
    _currentState = state;
    const bool dead = state == Data::State::DESTROYED;
    if (dead) {
        // Without a DestroyedStateSprite the living picture stays, while the gun is hidden all the
        // same.
        if (eng::SpriteRenderer* m = MainSprite.Get(); m && DestroyedStateSprite) m->sprite = DestroyedStateSprite;
        if (eng::GameObject* g = Gun.Get()) g->SetActive(false);
    }
    for (auto& h : ExtraObjects)
        if (eng::GameObject* o = h.Get()) o->SetActive(!dead);
    eng::Armature* a = Armature.Get();
    // A hidden skeleton plays nothing and leaves the death-particle anchor as it was. An item with
    // no armature at all goes on to set the anchor.
    if (a && !a->gameObject()->activeInHierarchy()) return;
    if (a) {
        switch (state) {
        case Data::State::ENTRY: a->Play("Entry", 0); break;
        case Data::State::IDLE: a->Play("Idle", 0); break;
        case Data::State::WALK: a->Play("Run", 0); break;
        case Data::State::ATTACK: a->Play("Attack", 1); break;
        case Data::State::SHAKE: a->Play("Shake", 0); break;
        case Data::State::DESTROYED:
            if (a->HasAnimation("Destroy")) a->Play("Destroy", 0);
            else a->Play(_fallAnimations[size_t(RenderRandom().Range(0, int(_fallAnimations.size())))], 1);
            // For these two items the skeleton is hidden at once, so later states stop at the
            // activity check above until Init shows it again. The anchor below is still set in
            // this call.
            if (SceneItemBaseCtrl* item = _parent.Get(); item && (item->ItemId() == 90 || item->ItemId() == 115))
                a->gameObject()->SetActive(false);
            break;
        default: break; // RELOAD
        }
    }
    if (eng::Transform* t = DeadStateParticleInstantiatePosition.Get()) SetDeathParticlePosition(t);
}

// The base call moves this object in depth; the skeleton and the main picture hold sorting orders
// of their own and need the same number.
void SceneItemPrefabCtrl::SetSortingOrder(int order) {
    SceneItemRendererCtrl::SetSortingOrder(order);
    if (eng::Armature* a = Armature.Get()) a->SetSortingOrder(order);
    if (eng::SpriteRenderer* m = MainSprite.Get()) m->sortingOrder = order;
}

void SceneItemPrefabCtrl::SetGunTarget(const glm::vec3& target) {
    eng::GameObject* g = Gun.Get();
    if (!g) return;
    // The vector runs from the target to the gun, so a target straight to the left gives angle 0.
    // With right = (1, 0, 0), a target straight below gives +90 and one straight above gives -90.
    const glm::vec3 d = g->transform()->position() - target;
    const glm::vec3 right = transform()->right();
    const glm::vec3 axis(0.0f, 0.0f, -1.0f);
    // Signed angle from d to the right direction about the axis.
    const float len = glm::length(d) * glm::length(right);
    // A gun standing on its target has no direction to aim in and keeps its present angle; this
    // also avoids dividing by zero.
    if (len <= 1e-6f) return;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float cosA = glm::clamp(glm::dot(d, right) / len, -1.0f, 1.0f);
    float angle = glm::degrees(std::acos(cosA));
    if (glm::dot(axis, glm::cross(d, right)) < 0.0f) angle = -angle;
    const glm::vec3 e = g->transform()->eulerAngles();
    g->transform()->SetEulerAngles({e.x, e.y, angle});
}

void SceneItemPrefabCtrl::ChangeSprites(int spriteIndex) {
    for (SpriteChangerCtrl* c : gameObject()->GetComponentsInChildren<SpriteChangerCtrl>(false)) c->ChangeSprite(spriteIndex);
}

void SpriteChangerCtrl::ChangeSprite(int index) {
    eng::SpriteRenderer* r = spriteRenderer.Get();
    // An index without a picture leaves the present one showing, so a changer with a single
    // picture looks the same for both sides.
    if (!r || index < 0 || size_t(index) >= sprites.size()) return;
    r->sprite = sprites[size_t(index)];
}

const eng::FieldTable& SceneItemPrefabCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<SceneItemPrefabCtrl>()
            .Add("Armature", &SceneItemPrefabCtrl::Armature)
            .Add("MainSprite", &SceneItemPrefabCtrl::MainSprite)
            .Add("Mask", &SceneItemPrefabCtrl::Mask)
            .Add("Gun", &SceneItemPrefabCtrl::Gun)
            .Add("GunPoint", &SceneItemPrefabCtrl::GunPoint)
            .Add("ExtraObjects", &SceneItemPrefabCtrl::ExtraObjects)
            .Add("DeadStateParticleInstantiatePosition", &SceneItemPrefabCtrl::DeadStateParticleInstantiatePosition)
            .Add("DestroyedStateSprite", &SceneItemPrefabCtrl::DestroyedStateSprite);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPrefabCtrl);

const eng::FieldTable& SpriteChangerCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SpriteChangerCtrl>()
                                             .Add("sprites", &SpriteChangerCtrl::sprites)
                                             .Add("spriteRenderer", &SpriteChangerCtrl::spriteRenderer);
    return table;
}
PARKHAVEN_COMPONENT(SpriteChangerCtrl);
