#pragma once
// Shared enumerations of the content records. The numbers are part of the
// data formats (stored preferences, content ids, goal ids), so every member
// carries its value explicitly.
#include <array>
#include <cstdint>

namespace Data {

// Build environment; DEVELOPMENT and STAGING are test builds.
enum class ENVIRONMENT : int32_t { PRODUCTION = 0, DEVELOPMENT = 1, STAGING = 2 };

// Kind of level being played.
enum class MissionType : int32_t { STARTER = 0, ADVANCE_PARKING = 1, CHALLENGES = 2, CUSTOM = 3 };

enum class MultiplayerMode : int32_t { NONE = 0, LOCAL_WIFI = 1, LOCAL_BLUETOOTH = 2, ONLINE = 3, NPC = 4 };

// Steering control of the driving HUD, stored under "control_type".
enum class ControlsType : int32_t { SLIDE = 0, STEER = 1, BUTTON = 2 };

// Starts at -1: a zero-initialised value means MEDIUM, not the first member.
enum class Difficulty : int32_t { EASY = -1, MEDIUM = 0, HARD = 1, NIGHTMARE = 2 };

enum class MapLength : int32_t { SHORT = -1, MEDIUM = 0, LONG = 1 };

enum class AISetting : int32_t { AGGRESSIVE = -1, GROUPED_AGGRESSIVE = 0, DEFENSIVE = 1, BALANCED = 2 };

enum class SkinColor : int32_t { DEFAULT = 0, YELLOW = 1, RED = 2, BLUE = 3 };

// Look of a campaign location; values do not follow the location ids.
enum class LocationType : int32_t {
    LOCATION_1 = 0,
    COLDWAR = 1,
    INTENSE_WAR = 2,
    LOCATION_2 = 3,
    LOCATION_3 = 4,
    LOCATION_4 = 5,
};

// Item ids of the six location records.
enum class LocationIDs : int32_t {
    LOCATION_1 = 445,
    LOCATION_2 = 446,
    LOCATION_3 = 450,
    LOCATION_4 = 627,
    COLDWAR = 448,
    INTENSE_WAR = 449,
};

// Enumerating the location ids yields them in ascending order of value.
inline constexpr std::array<LocationIDs, 6> AllLocationIDs = {
    LocationIDs::LOCATION_1, LocationIDs::LOCATION_2, LocationIDs::COLDWAR,
    LocationIDs::INTENSE_WAR, LocationIDs::LOCATION_3, LocationIDs::LOCATION_4,
};

// Goal ids written in quest records; the names are spelled as the content
// and the progress reports know them.
enum class QuestGoals : int32_t {
    BUILD_UPGRADES = 728,
    COOLLECT_DAILY_REWARDS = 729,
    FIND_BINUS_WORDS = 731,
    REACH_RANK = 727,
    USE_HINTS = 730,
    GOOD_CHEERS = 738,
};

// State of a battlefield scene item and of its renderers.
enum class State : int32_t { ENTRY = 0, IDLE = 1, WALK = 2, ATTACK = 3, RELOAD = 4, SHAKE = 5, DESTROYED = 6 };

} // namespace Data
