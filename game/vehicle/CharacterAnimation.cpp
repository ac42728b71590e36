/*
 * Binds a character to its animator and offers its actions by name to animation events and
 * templates. Awake finds the animator before requesting Idle, because the subclass's SetAnimation
 * may already need it.
 */
#include "vehicle/CharacterAnimation.h"

#include "engine/anim/animator.h"

void CharacterAnimation::Awake() {
    eng::Animator* a = GetComponent<eng::Animator>();
    if (!a) a = GetComponentInChildren<eng::Animator>(true);
    Animator = a;
    SetAnimation(::Acting::Idle);
}

const eng::InvokeTable* CharacterAnimation::GetInvokeTable() const {
    // One table serves all instances; the strings must match the names used in clips and
    // templates.
    static const auto table = eng::MakeInvokeTable<CharacterAnimation>({
        {"PlayAnimationComplete", &CharacterAnimation::PlayAnimationComplete},
        {"Eat", &CharacterAnimation::Eat},
        {"Eat2", &CharacterAnimation::Eat2},
        {"Idle", &CharacterAnimation::Idle},
        {"Jump", &CharacterAnimation::Jump},
        {"Sleep", &CharacterAnimation::Sleep},
        {"Walk", &CharacterAnimation::Walk},
        {"Idle2", &CharacterAnimation::Idle2},
    });
    return &table;
}

const eng::FieldTable& CharacterAnimation::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CharacterAnimation>().Add("IsDead", &CharacterAnimation::IsDead);
    return table;
}
