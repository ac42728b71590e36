#pragma once
// The lane geometry of a trench battle, as plain data: what
// WaypointsHelperCtrl turns into "WP" objects. Kept apart from the scene so
// the three ways of building a lane are checked without a stage.
//
// Layout line characters, read left to right from the running point:
//   "-"  open ground, x + 2; a prop at x + 2 when a draw from [0, 10) is >= 8
//   "B"  a bunker at x + 3, x + 4.6
//   "x"  barbed wire at x + 2, x + 3
//   "T"  waypoints at x + 2, the trench at (x + 2.3, y - 0.6), x + 2.6; x + 2.6
//   other characters are skipped. Units: lane units (world x).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "data/DataEnums.h"

namespace eng {
class Random;
}

namespace lane {

inline constexpr float trenchDepth = 0.6f;

struct LaneInput {
    std::string layoutLine;      // empty: a generated lane
    bool customBattle = false;   // the custom battle's kind (not its mission type)
    Data::MissionType missionType = Data::MissionType::STARTER;
    Data::Difficulty difficulty = Data::Difficulty::MEDIUM; // of the mission record
    Data::MapLength mapLength = Data::MapLength::MEDIUM;
    int currentMission = 0;
    int customTrenchCount = 0; // SceneController::trenchCount of the custom battle
    glm::vec3 clampLeft{0.0f}; // the stage's CameraClampLeft
};

struct LaneGeometry {
    std::vector<glm::vec3> points;  // every waypoint, left to right; first start, last end
    std::vector<int> trenchPoints;  // index into points of each trench, in lane order
    std::vector<glm::vec3> wires, bunkers, props;
    bool hasProps = false;          // wires, bunkers and props come from a layout line
    glm::vec3 clampRight{0.0f};     // where the stage's CameraClampRight goes
    float mapLengthUnits = 0.0f;    // custom lanes: the chosen length (logged)
};

// Trenches of a generated lane: 2 below mission 3, the custom trench count for
// the custom battle, 3 for mission 296, else ceil(mission / 20 + 2).
int TrenchCount(const LaneInput& in);

// Gap before trench `trenchIndex` of a generated campaign lane; flips
// `consecutive` on every call.
float InBetweenTrenchDistance(const LaneInput& in, int trenchIndex, bool& consecutive);

// `random` draws the props of "-" (one draw per "-").
LaneGeometry Build(const LaneInput& in, eng::Random& random);

// Column 1 of a raw line of "missionconfig.csv": the text up to the first
// ",", or the whole line without one; a trailing "\r" is dropped.
std::string_view LayoutColumn(std::string_view rawLine);
// Column 1 of raw line `lineNumber` (from 1) of the file's text; empty when
// the text has fewer lines.
std::string LayoutLineOf(std::string_view fileText, int lineNumber);
// Trenches and whether every character is a layout one, for the content check.
struct LayoutCheck {
    int trenches = 0;
    char badChar = 0; // the first character outside "-", "B", "x", "T"; 0 none
};
LayoutCheck CheckLayout(std::string_view layout);

// Why a lane cannot carry a local-network battle, empty when it can: each
// device mirrors the other's x, so every waypoint (the ends, each trench)
// needs its mirror image about x = 0 (within 0.01), and wires and bunkers,
// which stand on one side only, are refused.
std::string MirrorProblem(const LaneGeometry& lane);

} // namespace lane
