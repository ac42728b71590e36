#pragma once
// The one way battle code reaches a scene item's picture. Init borrows one
// renderer (pixel sprite, else sprite sheet, else armature, by the record's
// RenderData) from the scene controller's pools by template name, parents
// it under RenderContainer, gives the item a random offset and the depth
// order derived from it, mirrors enemies; from then on states, mask, blink,
// the delayed fade and the gun point go through here. A name without a pool
// leaves the item without a renderer; every operation then does nothing and
// the gun point is the item's own position. Unload gives the renderer back.
#include <glm/glm.hpp>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;
class SceneItemRendererCtrl;
class SceneItemPixelSpriteCtrl;
class SceneItemSpriteCtrl;
class SceneItemPrefabCtrl;

class SceneItemRenderHelperCtrl : public eng::Component {
public:
    eng::Handle<eng::Transform> RenderContainer;
    eng::Handle<SceneItemPixelSpriteCtrl> pixelSpriteInstance;
    eng::Handle<SceneItemPrefabCtrl> prefabInstance;
    eng::Handle<SceneItemSpriteCtrl> spriteInstance;
    float randomPosX = 0.0f;
    float randomPosY = 0.0f;
    eng::Handle<SceneItemBaseCtrl> _parent;
    Data::State _currentState = Data::State::ENTRY;
    int sortingOrder = 0;
    float _randomYPosParameter = 0.4f;
    eng::RoutineHandle _fadeOutCoroutine;

    void SetParent(SceneItemBaseCtrl* item);
    void Init();
    void SetState(Data::State state);
    Data::State GetCurrentState() const { return _currentState; }
    glm::vec3 GetGunPointPosition() const;
    // An offset received from elsewhere (the mirrored multiplayer drop).
    void SetRandomizedPosition(float posX, float posY);
    void SetSortingOrder(int order);
    void WearMask(bool isTrue);
    void Blink();
    void FadeOut(float time);
    void DeadFall();
    void Unload();
    void Flip(bool isEnemy);

    // The renderer held (pixel sprite, sprite sheet, armature order), or nullptr.
    SceneItemRendererCtrl* renderer() const;

    static const eng::FieldTable& Fields();

private:
    void _RandomizePosition();
    eng::Routine _FadeOut(float time);
};
