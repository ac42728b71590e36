#pragma once
// The build configuration: one process-wide set of values, fixed before the
// start-up sequence runs and never changed afterwards. Every subsystem reads
// the fields directly.
//
// The multipliers and the environment are shared with the content reader
// (ContentConfig), which applies them while records are filled; the fields
// here are references to those values so there is one source of truth.
// `--env` (tests, development runs) goes through ApplyEnvironmentName before
// anything else is created.
#include <optional>
#include <string>
#include <string_view>

#include "data/ContentConfig.h"
#include "data/DataEnums.h"

class __Config {
public:
    // Prefix of every game API request path (a development server).
    static inline std::string apiPath = "http://127.0.0.1:8080";
    // Port the local-network host listens on and the client connects to.
    static inline int localMultiplayerPort = 9999;
    // Where a hosting device announces itself (discovery listens one port below).
    static inline std::string localMultiplayerBroadcastAddress = "255.255.255.255";
    static inline Data::ENVIRONMENT& env = ContentConfig::env;
    // Battle stages place no stationary enemies and start no opponent.
    static inline bool noEnemyMode = false;
    // true: the live battle rules; false: the older ones.
    static inline bool newWorldOrder = true;
    // Shown in the app details of feedback posts ("patch : ").
    static inline std::string patchName = "rating window change";
    // false: the game API client makes no request at all.
    static inline bool inHouseServerEnabled = false;
    static inline bool localizationEnabled = false;
    // Walking speed = configured speed x slowness x speedMultiplier.
    static inline float& slowness = ContentConfig::slowness;
    // Coin and experience rewards r are stored as ceil(r + rewardsMultiplier x r).
    static inline float& rewardsMultiplier = ContentConfig::rewardsMultiplier;
    // Unit-level unlock rank = ceil(configured rank x unitLevelUpgradeMultiplier).
    static inline float& unitLevelUpgradeMultiplier = ContentConfig::unitLevelUpgradeMultiplier;
    static inline bool newAISystem = true;
    static inline float& speedMultiplier = ContentConfig::speedMultiplier;
    // Converted daily amount in cycle c = base + multiplier x base x c.
    static inline float dailyRewardCycleMultiplier = 1.0f;
    // Length of one day in seconds in development and staging builds.
    static inline int& secondsRegardingDayForTest = ContentConfig::secondsRegardingDayForTest;

    // The three tests made on the environment across the game.
    static bool IsDevelopment() { return env == Data::ENVIRONMENT::DEVELOPMENT; }
    static bool IsDevelopmentOrStaging() {
        return env == Data::ENVIRONMENT::DEVELOPMENT || env == Data::ENVIRONMENT::STAGING;
    }
    static bool IsNotProduction() { return env != Data::ENVIRONMENT::PRODUCTION; }

    // "PRODUCTION", "DEVELOPMENT" or "STAGING"; nullopt for anything else.
    static std::optional<Data::ENVIRONMENT> ParseEnvironment(std::string_view name);
    static const char* EnvironmentName(Data::ENVIRONMENT env);
    // Sets `env` from its name before start-up; false (and no change) for an
    // unknown name.
    static bool ApplyEnvironmentName(std::string_view name);
};
