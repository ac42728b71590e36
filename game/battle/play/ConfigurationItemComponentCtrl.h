#pragma once
// One row of the unit stats panel; its Type selects a unit statistic.
#include <cstdint>

#include "ui/UIBehaviour.h"

class ConfigurationItemComponentCtrl : public UIBehaviour {
public:
    enum class Type : int32_t { DAMAGE = 0, HEALTH = 1, RANGE = 2, SPEED = 3, DURATION = 4 };
    Type type = Type::DAMAGE;
};
