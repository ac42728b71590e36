#pragma once
// CharacterAnimation for animals: each action plays one animator state.
//
//   Eat "eat", Eat2 "eat4boar", Idle "idle", Jump "jump", Sleep "sleep",
//   Walk "walk", Idle2 "idle2"
//
// SetAnimation does nothing while IsDead. Otherwise `Acting` takes the
// request and the animator plays its state; a value outside the table, or a
// state the animator has no clip for, plays nothing (Acting still changes).
#include <string_view>

#include "vehicle/CharacterAnimation.h"

class AnimalAnimation : public CharacterAnimation {
public:
    void SetAnimation(::Acting acting) override;

    // The animator state of an action; empty for a value outside the table.
    static std::string_view StateName(::Acting acting);

    static const eng::FieldTable& Fields();
};
