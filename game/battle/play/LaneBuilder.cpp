/*
 * Turns a battle's settings into lane points, trench indices and a right camera limit, from a
 * drawn layout line, a custom length or the campaign's spacing rules. Build makes that choice; the
 * two generated kinds take their trench count from TrenchCount and step x from left to right,
 * while a layout line brings its own trenches. The text helpers cut a layout out of a file's text,
 * and the checks report on a layout or a finished lane. No state is kept between calls, apart from
 * the draws taken from the caller's random source.
 */
#include "battle/play/LaneBuilder.h"

#include <cmath>
#include <cstdio>

#include <cmath>

#include "engine/core/random.h"

namespace lane {

// The custom battle is tested first, so its count wins whatever the mission number is. The
// division is done in floats and rounded up: mission 20 gives 3, while mission 21 gives 3.05 and
// so 4.
int TrenchCount(const LaneInput& in) {
    const int mission = in.currentMission;
    if (in.customBattle) return in.customTrenchCount;
    if (mission < 3) return 2;
    if (mission == 296) return 3;
    return int(std::ceil(float(mission) / 20.0f + 2.0f));
}

float InBetweenTrenchDistance(const LaneInput& in, int trenchIndex, bool& consecutive) {
    const int n = TrenchCount(in);
    const float base = consecutive && n >= 4 ? 8.0f : 4.5f;
    float gap = base;
    if (in.missionType == Data::MissionType::ADVANCE_PARKING) gap = 3.0f;
    else if (in.missionType == Data::MissionType::STARTER) {
        if (in.difficulty == Data::Difficulty::MEDIUM) {
            if (trenchIndex == 1 && n >= 4) gap = 3.5f;
        } else if (in.difficulty == Data::Difficulty::HARD) {
            if ((trenchIndex == 1 && n >= 4) || trenchIndex == n - 1) gap = 3.5f;
        }
    }
    // The flip also happens when a fixed gap has replaced the base, so wide and narrow turns keep
    // alternating by trench.
    consecutive = !consecutive;
    return gap;
}

namespace {

LaneGeometry FromLine(const LaneInput& in, eng::Random& random) {
    LaneGeometry g;
    g.hasProps = true;
    glm::vec3 p = in.clampLeft + glm::vec3(0.2f, 0.0f, 0.0f);
    g.points.push_back(p);
    for (char c : in.layoutLine) {
        switch (c) {
        case '-':
            if (random.Range(0, 10) >= 8) g.props.push_back(p + glm::vec3(2.0f, 0.0f, 0.0f));
            p.x += 2.0f;
            break;
        case 'B':
            g.bunkers.push_back(p + glm::vec3(3.0f, 0.0f, 0.0f));
            p.x += 4.6f;
            break;
        case 'x':
            g.wires.push_back(p + glm::vec3(2.0f, 0.0f, 0.0f));
            p.x += 3.0f;
            break;
        case 'T':
            g.points.push_back(p + glm::vec3(2.0f, 0.0f, 0.0f));
            // Read after the left edge is pushed and before the bottom, so the size is the
            // bottom's index: a leading T gives 2, behind the start and the edge.
            g.trenchPoints.push_back(int(g.points.size()));
            g.points.push_back(p + glm::vec3(2.3f, -trenchDepth, 0.0f));
            g.points.push_back(p + glm::vec3(2.6f, 0.0f, 0.0f));
            p.x += 2.6f;
            break;
        default: break; // not a layout character
        }
    }
    g.points.push_back(p + glm::vec3(2.0f, 0.0f, 0.0f));
    const glm::vec3 end = g.points.back();
    g.clampRight = glm::vec3(end.x + 0.2f, end.y, end.z);
    return g;
}

LaneGeometry Custom(const LaneInput& in) {
    LaneGeometry g;
    float a = 20.0f;
    if (in.mapLength == Data::MapLength::MEDIUM) a = 30.0f;
    else if (in.mapLength == Data::MapLength::LONG) a = 40.0f;
    g.mapLengthUnits = a;
    // Clamping at 0 keeps n + 1 positive for the division below; with no trenches just the start
    // and end remain.
    const int n = std::max(0, TrenchCount(in));
    const glm::vec3 p = in.clampLeft + glm::vec3(0.2f, 0.0f, 0.0f);
    g.clampRight = glm::vec3(a - 5.2f, p.y, p.z);
    float x = -5.0f;
    // Point 0 is the start, each trench adds left edge, bottom and right edge, and the last point
    // is the end. With 3 trenches and length 30, the wide steps at k = 1, 4, 7 and 10 are 7.5
    // each.
    for (int k = 0; k <= 3 * n + 1; ++k) {
        x += k % 3 == 1 ? a / float(n + 1) : 0.3f;
        const bool trench = (k + 1) % 3 == 0;
        if (trench) g.trenchPoints.push_back(k);
        g.points.emplace_back(x, trench ? p.y - trenchDepth : p.y, p.z);
    }
    return g;
}

LaneGeometry Campaign(const LaneInput& in) {
    LaneGeometry g;
    const int n = std::max(0, TrenchCount(in));
    const glm::vec3 p = in.clampLeft;
    bool consecutive = in.currentMission % 2 == 1;
    float x = p.x;
    int trenches = 0;
    for (int k = 0; k <= 3 * n + 1; ++k) {
        // The trench counter holds the trenches already placed, so the gap is asked for with
        // indices 1 to n - 1. Two trenches with a 4.5 gap have their bottoms 4.4 and 9.3 right of
        // the left clamp.
        if (k == 0) x += 0.2f;
        else if (k == 1 || k == 3 * n + 1) x += 4.0f;
        else if (k % 3 == 1) x += InBetweenTrenchDistance(in, trenches, consecutive);
        else x += 0.2f;
        const bool trench = (k + 1) % 3 == 0;
        if (trench) {
            g.trenchPoints.push_back(k);
            ++trenches;
        }
        // Generated campaign trenches are shallower than layout ones.
        g.points.emplace_back(x, trench ? p.y - 0.3f : p.y, p.z);
    }
    g.clampRight = glm::vec3(x + 0.2f, p.y, p.z);
    return g;
}

} // namespace

LaneGeometry Build(const LaneInput& in, eng::Random& random) {
    // A layout line wins even over the custom battle's settings.
    if (!in.layoutLine.empty()) return FromLine(in, random);
    if (in.customBattle) return Custom(in);
    return Campaign(in);
}

// The result is a view into rawLine and must not outlive its text.
std::string_view LayoutColumn(std::string_view rawLine) {
    const size_t comma = rawLine.find(',');
    std::string_view column = comma == std::string_view::npos ? rawLine : rawLine.substr(0, comma);
    if (!column.empty() && column.back() == '\r') column.remove_suffix(1);
    return column;
}

std::string LayoutLineOf(std::string_view fileText, int lineNumber) {
    if (lineNumber < 1) return {};
    size_t start = 0;
    for (int line = 1; line < lineNumber; ++line) {
        const size_t nl = fileText.find('\n', start);
        if (nl == std::string_view::npos) return {};
        start = nl + 1;
    }
    // Reached when the text ends in a newline and the line after it is asked for.
    if (start >= fileText.size()) return {};
    const size_t nl = fileText.find('\n', start);
    return std::string(LayoutColumn(fileText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start)));
}

std::string MirrorProblem(const LaneGeometry& lane) {
    if (lane.points.size() < 2) return "the lane has no waypoints";
    if (!lane.wires.empty() || !lane.bunkers.empty()) return "wires or bunkers stand on one side only";
    const size_t n = lane.points.size();
    // With an odd number of points the middle one is compared with itself, so it must stand at x =
    // 0 within 0.005.
    for (size_t i = 0; i < n; ++i) {
        const float a = lane.points[i].x, b = lane.points[n - 1 - i].x;
        if (std::abs(a + b) > 0.01f || std::abs(lane.points[i].y - lane.points[n - 1 - i].y) > 0.01f) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "waypoint at x %.2f has no mirror (x %.2f stands opposite)", double(a), double(b));
            return buf;
        }
    }
    return {};
}

LayoutCheck CheckLayout(std::string_view layout) {
    LayoutCheck c;
    for (char ch : layout) {
        if (ch == 'T') ++c.trenches;
        else if (ch != '-' && ch != 'B' && ch != 'x' && !c.badChar) c.badChar = ch;
    }
    return c;
}

} // namespace lane
