#pragma once
// The contract every renderer kind of a scene item offers (pixel sprite,
// sprite sheet, armature). The render helper is the only caller; it borrows
// one instance from the scene controller's renderer pools between Init and
// Unload. Kinds that lack an operation keep the default, which does nothing
// (armatures neither blink nor fade; a pixel sprite wears no mask).
//
// This base is also the default picture: a renderer template whose object
// carries a sprite renderer named "MainSprite" is drawn as that sprite, with
// the state shown by its tint (a fallen unit greys and lies down). Each kind
// replaces that with its own animations.
#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemRendererCtrl : public eng::Component {
public:
    enum class Kind { PixelSprite, SpriteSheet, Armature };

    eng::Handle<eng::GameObject> GunPoint;   // muzzle, optional
    eng::Handle<eng::GameObject> Mask;       // gas-mask art, optional
    eng::Handle<eng::GameObject> MainSprite; // the picture, optional
    eng::Handle<SceneItemBaseCtrl> _parent;  // the owning item, found by Init
    Data::State _state = Data::State::IDLE;
    int sortingOrder = 0;

    virtual Kind kind() const = 0;
    // Starts a borrowed renderer clean for its new item.
    virtual void Init();
    virtual void SetState(Data::State state);
    // Local z = -order / 1000.
    virtual void SetSortingOrder(int order);
    virtual void WearMask(bool isTrue);
    virtual void StartBlink() {}
    virtual void StopBlink() {}
    virtual void FadeOut(float) {}
    virtual void DeadFall() {}
    // Stops the renderer's own fade and blink.
    virtual void Unload() {}
    // Armatures: the sprite set of a side (0 player, 1 enemy).
    virtual void ChangeSprites(int) {}

    Data::State state() const { return _state; }
};
