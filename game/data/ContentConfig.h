#pragma once
// The build values that content records apply while they are filled. They
// are fixed before the catalogue loads and never change while it runs; the
// shipped build uses the defaults below. Tests may change them around a load
// and must restore them.
#include "data/DataEnums.h"

struct ContentConfig {
    static inline Data::ENVIRONMENT env = Data::ENVIRONMENT::PRODUCTION;
    // Coin and experience rewards r are stored as ceil(r + rewardsMultiplier * r).
    static inline float rewardsMultiplier = 0.8f;
    // Unit-level unlock ranks are stored as ceil(unitLevelUpgradeMultiplier * rank).
    static inline float unitLevelUpgradeMultiplier = 1.8f;
    static inline float slowness = 1.0f;
    static inline float speedMultiplier = 1.25f;
    // Length of one day in seconds in development and staging builds.
    static inline int secondsRegardingDayForTest = 20;

    static bool IsTestEnvironment() {
        return env == Data::ENVIRONMENT::DEVELOPMENT || env == Data::ENVIRONMENT::STAGING;
    }
};
