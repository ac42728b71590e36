#pragma once
// The movable gun of item 59: at `aimingPosition` while idle or attacking,
// at `runningPosition` otherwise (local positions). The render helper passes
// every state of item 59 on.
#include <glm/glm.hpp>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class MachineGunCtrl : public eng::Component {
public:
    glm::vec3 runningPosition{0.0f};
    glm::vec3 aimingPosition{0.0f};
    void SetState(Data::State state) {
        const bool aiming = state == Data::State::IDLE || state == Data::State::ATTACK;
        transform()->localPosition = aiming ? aimingPosition : runningPosition;
    }
    static const eng::FieldTable& Fields();
};
