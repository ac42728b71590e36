#pragma once
// The actions a hub character can be asked to perform (see
// CharacterAnimation). The numbers are part of the content contract: scene
// configuration names actions by these values.
#include <cstdint>

enum class Acting : int32_t {
    Eat = 0,
    Eat2 = 1,
    Idle = 2,
    Jump = 3,
    Sleep = 4,
    Walk = 5,
    Idle2 = 6,
};
