/*
 * Maps an action to an animator state name and plays it. The lookup is static and needs no
 * instance; an empty name is its signal for nothing to play.
 */
#include "vehicle/AnimalAnimation.h"

#include "engine/anim/animator.h"

std::string_view AnimalAnimation::StateName(::Acting acting) {
    switch (acting) {
    case ::Acting::Eat: return "eat";
    case ::Acting::Eat2: return "eat4boar";
    case ::Acting::Idle: return "idle";
    case ::Acting::Jump: return "jump";
    case ::Acting::Sleep: return "sleep";
    case ::Acting::Walk: return "walk";
    case ::Acting::Idle2: return "idle2";
    }
    return {};
}

void AnimalAnimation::SetAnimation(::Acting acting) {
    if (IsDead) return;
    // Stored before the lookup, so the request is remembered even without an animator. The member
    // hides the enum's name, hence the `::Acting` spelling.
    Acting = acting;
    const std::string_view state = StateName(acting);
    if (state.empty()) return;
    if (eng::Animator* a = Animator.Get()) a->Play(state);
}

const eng::FieldTable& AnimalAnimation::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AnimalAnimation>().Base<CharacterAnimation>();
    return table;
}

PARKHAVEN_COMPONENT(AnimalAnimation);
