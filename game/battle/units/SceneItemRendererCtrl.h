#pragma once
// The contract every renderer kind of a scene item offers (pixel sprite,
// sprite sheet, armature). The render helper is the only caller; it borrows
// one instance from the scene controller's renderer pools between Init and
// Unload. Kinds that lack an operation keep the default, which does nothing
// (armatures neither blink nor fade; a pixel sprite wears no mask).
//
// Init starts a borrowed instance clean for its new unit, whatever the last
// one left: each kind puts back its colours, picture, quad and mask.
#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/templates/fields.h"

class SceneItemBaseCtrl;

class SceneItemRendererCtrl : public eng::Component {
public:
    enum class Kind { PixelSprite, SpriteSheet, Armature };

    eng::Handle<eng::GameObject> GunPoint; // muzzle, optional
    eng::Handle<eng::GameObject> Mask;     // gas-mask picture, optional
    eng::Handle<SceneItemBaseCtrl> _parent;
    Data::State _currentState = Data::State::ENTRY;
    int sortingOrder = 0;

    virtual Kind kind() const = 0;
    // _parent = the scene item found upward; the kind's clean start.
    virtual void Init();
    virtual void SetState(Data::State state) { _currentState = state; }
    // Keeps local x and y; local z = -order / 1000.
    virtual void SetSortingOrder(int order);
    // Shows or hides Mask when there is one.
    virtual void WearMask(bool isTrue);
    virtual void StartBlink() {}
    virtual void StopBlink() {}
    virtual void FadeOut(float) {}
    virtual void DeadFall() {}
    virtual void Unload() {}
    virtual void ChangeSprites(int) {}

    Data::State GetCurrentState() const { return _currentState; }
    // The pictures' own random stream (start frames, falls, birds, sway):
    // never the battle's, so what is drawn cannot change a battle.
    static eng::Random& RenderRandom();

protected:
    // The scene item's death particles appear at `t`.
    void SetDeathParticlePosition(eng::Transform* t);
};
