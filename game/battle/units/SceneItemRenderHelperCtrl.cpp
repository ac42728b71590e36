/*
 * Connects a scene item to a borrowed renderer and forwards battle calls to it. SetParent leads to
 * Init, which returns the old renderer, borrows and places a new one, then sets offset, depth,
 * side and the idle state in that order. Of the three instance handles Init fills at most one, and
 * the forwarding methods test them to find the kind in use. Unload empties them again, after which
 * calls to the picture have no effect.
 */
#include "battle/units/SceneItemRenderHelperCtrl.h"

#include <cmath>

#include "battle/units/MachineGunCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "core/SceneController.h"
#include "data/SceneItemData.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }
} // namespace

SceneItemRendererCtrl* SceneItemRenderHelperCtrl::renderer() const {
    if (auto* p = pixelSpriteInstance.Get()) return p;
    if (auto* s = spriteInstance.Get()) return s;
    if (auto* a = prefabInstance.Get()) return a;
    return nullptr;
}

// A null item is accepted: Init then returns the old renderer and borrows none.
void SceneItemRenderHelperCtrl::SetParent(SceneItemBaseCtrl* item) {
    _parent = item;
    Init();
}

void SceneItemRenderHelperCtrl::Init() {
    // A renderer still held from the last unit goes back first, so no second
    // picture stays and no pool copy is lost.
    Unload();
    SceneItemBaseCtrl* item = _parent.Get();
    SceneController* sc = SC();
    // The container must be active before the renderer's Init, since an armature plays its idle
    // animation only while active in the hierarchy.
    if (eng::Transform* c = RenderContainer.Get()) c->gameObject()->SetActive(true);
    if (item && item->itemData && sc) {
        const Data::RenderData& rd = item->itemData->renderData;
        SceneItemRendererCtrl* r = nullptr;
        // The first name that is not empty decides the kind. If the controller has no renderer for
        // it, the other names are not tried.
        if (rd.prefabPixelSpriteName && !rd.prefabPixelSpriteName->empty()) {
            SceneItemPixelSpriteCtrl* p = sc->GetSceneItemPixelSpriteByName(*rd.prefabPixelSpriteName);
            pixelSpriteInstance = p;
            r = p;
        } else if (rd.prefabSpriteName && !rd.prefabSpriteName->empty()) {
            SceneItemSpriteCtrl* s = sc->GetSceneItemSpriteByName(*rd.prefabSpriteName);
            spriteInstance = s;
            r = s;
        } else if (rd.armaturePrefabName && !rd.armaturePrefabName->empty()) {
            SceneItemPrefabCtrl* a = sc->GetSceneItemPrefabByName(*rd.armaturePrefabName);
            prefabInstance = a;
            r = a;
        }
        if (r) {
            eng::Transform* parent = RenderContainer ? RenderContainer.Get() : transform();
            // Parenting comes before Init because the renderer finds its scene item by searching
            // upward; the side's material and the death-particle anchor depend on that.
            r->transform()->SetParent(parent, false);
            r->transform()->localPosition = glm::vec3(0.0f);
            r->transform()->localScale = glm::vec3(1.0f);
            r->Init();
            // Quad renderers choose their side's material in their own Init; armatures get theirs
            // here, 1 for an enemy and 0 otherwise.
            if (r->kind() == SceneItemRendererCtrl::Kind::Armature) r->ChangeSprites(item->isEnemy ? 1 : 0);
        }
    }
    // Runs only now that a renderer is held, because it also hands over the depth order. The local
    // position was zeroed above, and the order then sets its z.
    _RandomizePosition();
    Flip(item && item->isEnemy);
    SetState(Data::State::IDLE);
}

void SceneItemRenderHelperCtrl::_RandomizePosition() {
    SceneItemBaseCtrl* item = _parent.Get();
    SceneController* sc = SC();
    eng::Transform* c = RenderContainer.Get();
    if (item && item->itemData && item->itemData->renderData.randomizePosition && sc) {
        // These draws come from the battle's random stream, unlike the renderers' own. Adding,
        // removing or reordering one shifts the later values of that stream.
        randomPosX = sc->battleRandom.Range(-0.25f, 0.25f);
        randomPosY = sc->battleRandom.Range(-1.0f, 2.0f);
        // The height is drawn first and then dropped, so this item uses up as many random values
        // as the others.
        if (item->itemData->itemId == 153) randomPosY = 0.0f;
        if (c) c->localPosition = glm::vec3(randomPosX, randomPosY, 0.0f);
    } else if (c) {
        c->localPosition = glm::vec3(0.0f);
    }
    const float localY = c ? c->localPosition.y : 0.0f;
    // Lower pictures get a higher order and so stand in front. With the default 0.4, a local y of
    // 0 gives 420, -1 gives 1420 and 2 gives -1580; the renderer turns 420 into a local z of
    // -0.42.
    sortingOrder = int(std::trunc((_randomYPosParameter - localY) * 1000.0f)) + 20;
    SetSortingOrder(sortingOrder);
}

void SceneItemRenderHelperCtrl::SetRandomizedPosition(float posX, float posY) {
    // Peer input: a non-finite value reads 0, the offset stays in its range.
    if (!std::isfinite(posX)) posX = 0.0f;
    if (!std::isfinite(posY)) posY = 0.0f;
    // The finite checks have to come first, because clamp lets a NaN through.
    randomPosX = std::clamp(posX, -0.25f, 0.25f);
    randomPosY = std::clamp(posY, -1.0f, 2.0f);
    eng::Transform* c = RenderContainer.Get();
    if (c) c->localPosition = glm::vec3(randomPosX, randomPosY, 0.0f);
    const float worldY = c ? c->position().y : transform()->position().y;
    // Here the order follows the world height and a fixed 0.2, where _RandomizePosition uses the
    // local height: a world y of 0 gives 220.
    sortingOrder = int(std::trunc((0.2f - worldY) * 1000.0f)) + 20;
    SetSortingOrder(sortingOrder);
}

// The value handed on is the sortingOrder field, which both callers in this class set just before
// the call.
void SceneItemRenderHelperCtrl::SetSortingOrder(int) {
    if (SceneItemRendererCtrl* r = renderer()) r->SetSortingOrder(sortingOrder);
}

void SceneItemRenderHelperCtrl::SetState(Data::State state) {
    // A state from outside Data.State (a peer's message) changes nothing.
    if (int(state) < int(Data::State::ENTRY) || int(state) > int(Data::State::DESTROYED)) return;
    _currentState = state;
    if (SceneItemRendererCtrl* r = renderer()) r->SetState(state);
    SceneItemBaseCtrl* item = _parent.Get();
    // This item carries a machine gun with a state of its own, which has to follow the unit's.
    if (item && item->ItemId() == 59)
        if (MachineGunCtrl* gun = gameObject()->GetComponentInChildren<MachineGunCtrl>(false)) gun->SetState(state);
}

// Falls back in steps: the held renderer's muzzle, then the item's position, then the helper's
// own. A renderer without a GunPoint also ends at the item.
glm::vec3 SceneItemRenderHelperCtrl::GetGunPointPosition() const {
    for (SceneItemRendererCtrl* r : {static_cast<SceneItemRendererCtrl*>(pixelSpriteInstance.Get()),
                                     static_cast<SceneItemRendererCtrl*>(spriteInstance.Get()),
                                     static_cast<SceneItemRendererCtrl*>(prefabInstance.Get())})
        if (r && r->GunPoint) return r->GunPoint->transform()->position();
    const SceneItemBaseCtrl* item = _parent.Get();
    return item ? item->transform()->position() : transform()->position();
}

void SceneItemRenderHelperCtrl::WearMask(bool isTrue) {
    if (pixelSpriteInstance) return;
    if (SceneItemSpriteCtrl* s = spriteInstance.Get()) s->WearMask(isTrue);
    else if (SceneItemPrefabCtrl* a = prefabInstance.Get()) a->WearMask(isTrue);
}

void SceneItemRenderHelperCtrl::Blink() {
    if (SceneItemPixelSpriteCtrl* p = pixelSpriteInstance.Get()) p->StartBlink();
    else if (SceneItemSpriteCtrl* s = spriteInstance.Get()) s->StartBlink();
}

void SceneItemRenderHelperCtrl::FadeOut(float time) {
    // A new request replaces one still waiting, so only the last time given takes effect.
    StopRoutine(_fadeOutCoroutine);
    _fadeOutCoroutine = StartRoutine(_FadeOut(time));
}

eng::Routine SceneItemRenderHelperCtrl::_FadeOut(float time) {
    // The body stays visible for 8 s before the fade starts; with time = 2 it is gone about 10 s
    // after the call. The instances are read only after the wait, and Unload stops this routine so
    // that it cannot fade the next unit's picture.
    co_await eng::WaitForSeconds{8.0f};
    if (SceneItemPixelSpriteCtrl* p = pixelSpriteInstance.Get()) p->FadeOut(time);
    else if (SceneItemSpriteCtrl* s = spriteInstance.Get()) s->FadeOut(time);
}

void SceneItemRenderHelperCtrl::DeadFall() {
    if (SceneItemSpriteCtrl* s = spriteInstance.Get()) s->DeadFall();
    if (SceneItemPixelSpriteCtrl* p = pixelSpriteInstance.Get()) p->DeadFall();
}

// Quad renderers stop their own routines before they are returned, so nothing still runs on them
// when they are lent again. Clearing the handles keeps this helper from touching a renderer that
// now serves another unit, and makes a second call harmless.
void SceneItemRenderHelperCtrl::Unload() {
    SceneController* sc = SC();
    if (SceneItemPixelSpriteCtrl* p = pixelSpriteInstance.Get()) {
        p->Unload();
        if (sc) sc->ReturnSceneItemPixelSprite(p);
    }
    if (SceneItemSpriteCtrl* s = spriteInstance.Get()) {
        s->Unload();
        if (sc) sc->ReturnSceneItemSprite(s);
    }
    if (SceneItemPrefabCtrl* a = prefabInstance.Get())
        if (sc) sc->ReturnSceneItemPrefab(a);
    StopRoutine(_fadeOutCoroutine);
    pixelSpriteInstance.Reset();
    spriteInstance.Reset();
    prefabInstance.Reset();
}

void SceneItemRenderHelperCtrl::Flip(bool isEnemy) {
    SceneItemBaseCtrl* item = _parent.Get();
    // The whole item is mirrored, not just the picture, so child objects such as the muzzle change
    // sides with it. The full scale is overwritten, which drops any other scaling set on that
    // transform.
    eng::Transform* t = item ? item->transform() : transform();
    t->localScale = isEnemy ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f);
}

const eng::FieldTable& SceneItemRenderHelperCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<SceneItemRenderHelperCtrl>().Add("RenderContainer", &SceneItemRenderHelperCtrl::RenderContainer);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemRenderHelperCtrl);
