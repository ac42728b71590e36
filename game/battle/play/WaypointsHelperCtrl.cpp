/*
 * Turns the geometry from lane::Build into waypoint objects and answers lookups between positions,
 * waypoints and trenches. CreateWaypointsAndTrenches has to run first, as it fills _pointX and
 * _trenchPoint, which the index lookups read instead of the objects. _pointX runs parallel to
 * Points, so both must change together; moving a waypoint object afterwards changes TrenchPosition
 * but not the index lookups.
 */
#include "battle/play/WaypointsHelperCtrl.h"

#include <algorithm>

#include "battle/play/LaneBuilder.h"
#include "core/SceneController.h"
#include "data/MissionData.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

// Whatever has no source, such as a missing clamp, mission or controller, keeps the default of
// LaneInput.
lane::LaneInput InputFor(const StageItemBaseCtrl& stage) {
    lane::LaneInput in;
    in.layoutLine = stage.missionConfigData;
    if (eng::Transform* left = stage.CameraClampLeft.Get()) in.clampLeft = left->position();
    if (const Data::MissionItemData* m = stage.missionData()) in.difficulty = m->difficulty;
    if (SceneController* sc = SceneController::instance.Get()) {
        in.missionType = sc->currentMissionType;
        in.currentMission = sc->currentMission;
        in.mapLength = sc->mapLength;
        in.customTrenchCount = sc->trenchCount;
        // The custom battle keeps currentMissionType at STARTER: its lane
        // follows the battle's kind.
        in.customBattle = sc->currentLevelKind == LevelKind::CUSTOM_BATTLE ||
                          sc->currentMissionType == Data::MissionType::CUSTOM;
    }
    return in;
}

} // namespace

void WaypointsHelperCtrl::CreateWaypointsAndTrenches() {
    StageItemBaseCtrl* stage = GetComponentInParent<StageItemBaseCtrl>();
    // The controller's current stage takes precedence over the one found among the parents.
    if (SceneController* sc = SceneController::instance.Get(); sc && sc->stage.Get()) stage = sc->stage.Get();
    if (stage) CreateWaypointsAndTrenches(*stage);
}

void WaypointsHelperCtrl::CreateWaypointsAndTrenches(StageItemBaseCtrl& stage) {
    const lane::LaneInput in = InputFor(stage);
    // The props of "-" draw from a stream of the lane's own, so the lane is
    // the same whatever the battle drew before it.
    eng::Random random(0x1A4E0000ull + uint64_t(uint32_t(in.currentMission)));
    const lane::LaneGeometry g = lane::Build(in, random);
    if (g.mapLengthUnits > 0.0f) eng::Log::Info(std::to_string(int(g.mapLengthUnits)));

    // A rebuild replaces the lane.
    for (auto& h : Points)
        if (eng::Transform* t = h.Get()) eng::GameObject::Destroy(t->gameObject());
    // Trenches refers to the same objects as Points, so both lists are emptied once those are
    // destroyed.
    Points.clear();
    Trenches.clear();
    _pointX.clear();
    _trenchPoint = g.trenchPoints;
    for (const glm::vec3& p : g.points) {
        Points.emplace_back(CreateWP(p));
        _pointX.push_back(p.x);
    }
    // Trenches are existing waypoints, not new objects, so each index must lie within the points
    // just made.
    for (int i : g.trenchPoints) Trenches.push_back(Points[size_t(i)]);
    // Needs at least one point: front and back of an empty list are undefined.
    StartPoint = Points.front();
    EndPoint = Points.back();
    // Without props the three lists keep what they held.
    if (g.hasProps) {
        Wires = g.wires;
        Bunkers = g.bunkers;
        Props = g.props;
    }
    if (eng::Transform* right = stage.CameraClampRight.Get()) right->SetPosition(g.clampRight);
    // The boss stands 0.8 short of the last waypoint: x 19.2 for a lane ending at 20.
    if (eng::Transform* boss = stage.BossPosition.Get()) boss->SetPosition(g.points.back() - glm::vec3(0.8f, 0.0f, 0.0f));
}

int WaypointsHelperCtrl::GetTrenchCount() const {
    lane::LaneInput in;
    if (SceneController* sc = SceneController::instance.Get()) {
        in.currentMission = sc->currentMission;
        in.customTrenchCount = sc->trenchCount;
        // Here the custom battle is recognised by mission number 642, while InputFor goes by level
        // kind and mission type. GetInBetweenTrenchDistance overrides InputFor's answer with this
        // same test.
        in.customBattle = sc->currentMission == 642;
    }
    return lane::TrenchCount(in);
}

float WaypointsHelperCtrl::GetInBetweenTrenchDistance(int trenchIndex) {
    StageItemBaseCtrl* stage = GetComponentInParent<StageItemBaseCtrl>();
    lane::LaneInput in = stage ? InputFor(*stage) : lane::LaneInput{};
    if (SceneController* sc = SceneController::instance.Get()) in.customBattle = sc->currentMission == 642;
    return lane::InBetweenTrenchDistance(in, trenchIndex, consecutive);
}

// Gives the waypoint at or just behind the walker, seen in its own direction. With points at 0, 5
// and 10, x 7 gives 2 for an enemy, who comes from the high end, and 1 for the player's side.
// Nothing behind gives -1: 11 for an enemy, -1 for the player. If two points share x 5, an enemy
// there gets the lower index and the player the higher.
int WaypointsHelperCtrl::PositionToPointIndex(const glm::vec3& position, bool forEnemy) const {
    // Waypoint x never decreases along the lane.
    if (forEnemy) {
        auto it = std::lower_bound(_pointX.begin(), _pointX.end(), position.x);
        return it == _pointX.end() ? -1 : int(it - _pointX.begin());
    }
    auto it = std::upper_bound(_pointX.begin(), _pointX.end(), position.x);
    return it == _pointX.begin() ? -1 : int(it - _pointX.begin()) - 1;
}

// Compares x exactly, so it finds a trench only for a position taken from its waypoint; slightly
// off gives -1. The search runs from the end, so of two trenches at one x the higher index wins.
int WaypointsHelperCtrl::PositionToTrenchIndex(const glm::vec3& position) const {
    for (int t = int(_trenchPoint.size()) - 1; t >= 0; --t)
        if (_pointX[size_t(_trenchPoint[size_t(t)])] == position.x) return t;
    return -1;
}

// Matches by x, not by index: a point that shares its x with a trench waypoint counts too,
// although PointToTrenchIndex returns -1 for it.
bool WaypointsHelperCtrl::IsPointIsTrench(int pointIndex) const {
    if (pointIndex < 0 || pointIndex >= int(_pointX.size())) return false;
    const float x = _pointX[size_t(pointIndex)];
    for (int i : _trenchPoint)
        if (_pointX[size_t(i)] == x) return true;
    return false;
}

// The binary search needs _trenchPoint in ascending order. With trenches at points 2, 5 and 9,
// point 5 gives 1; point 6 lands on 9, which differs, and gives -1.
int WaypointsHelperCtrl::PointToTrenchIndex(int pointIndex) const {
    auto it = std::lower_bound(_trenchPoint.begin(), _trenchPoint.end(), pointIndex);
    return it != _trenchPoint.end() && *it == pointIndex ? int(it - _trenchPoint.begin()) : -1;
}

int WaypointsHelperCtrl::TrenchToPointIndex(int trenchIndex) const {
    // An index out of range gives 0, which is also the valid index of the first waypoint, so
    // callers cannot detect the miss.
    if (trenchIndex < 0 || trenchIndex >= int(_trenchPoint.size())) return 0;
    return _trenchPoint[size_t(trenchIndex)];
}

glm::vec3 WaypointsHelperCtrl::TrenchPosition(int trenchIndex) const {
    // A bad index or a destroyed waypoint gives the origin, which can also be a real position.
    if (trenchIndex < 0 || trenchIndex >= int(Trenches.size())) return glm::vec3(0.0f);
    eng::Transform* t = Trenches[size_t(trenchIndex)].Get();
    return t ? t->position() : glm::vec3(0.0f);
}

eng::Transform* WaypointsHelperCtrl::CreateWP(const glm::vec3& position) {
    eng::GameObject* wp = eng::GameObject::Create("WP", transform());
    wp->transform()->SetPosition(position);
    return wp->transform();
}

const eng::FieldTable& WaypointsHelperCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WaypointsHelperCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(WaypointsHelperCtrl);
