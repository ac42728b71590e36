#pragma once
// Puts an animated hub character (the pets) into one of the named actions of
// Acting. Subclasses decide how an action is shown (AnimalAnimation maps it
// to a state of the character's animator).
//
// Life cycle: on Awake the component takes the Animator of its own object
// (or, when the root has none, the first one below it) and requests Idle.
// Callers then request actions at will; `Acting` always holds the last
// action that was accepted.
//
// Template hook: a one-shot clip can end with the animation event
// "PlayAnimationComplete", which returns the character to Idle.
#include "engine/core/invoke.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"
#include "vehicle/Acting.h"

namespace eng {
class Animator;
}

class CharacterAnimation : public eng::Component {
public:
    // Set by scene configuration; a dead character ignores every request.
    bool IsDead = false;
    // The character's own animator, taken on Awake.
    eng::Handle<eng::Animator> Animator;
    // The last action requested (written only by the component itself).
    ::Acting Acting = ::Acting::Idle;

    virtual void SetAnimation(::Acting acting) = 0;

    void Eat() { SetAnimation(::Acting::Eat); }
    void Eat2() { SetAnimation(::Acting::Eat2); }
    void Idle() { SetAnimation(::Acting::Idle); }
    void Jump() { SetAnimation(::Acting::Jump); }
    void Sleep() { SetAnimation(::Acting::Sleep); }
    void Walk() { SetAnimation(::Acting::Walk); }
    void Idle2() { SetAnimation(::Acting::Idle2); }
    // End of a one-shot clip: back to Idle.
    void PlayAnimationComplete() { SetAnimation(::Acting::Idle); }

    void Awake() override;
    // "PlayAnimationComplete" and the seven action names, for animation
    // events and template buttons.
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
