#pragma once
// The battle lane of a stage (StageItemBaseCtrl::WaypointsHelper): a chain of
// "WP" waypoint objects under this object from the player's end (StartPoint,
// left) to the enemy's (EndPoint, right), the subset that are trenches, and
// where wires, bunkers and props go. Built by CreateWaypointsAndTrenches from
// the stage's layout line (see LaneBuilder.h), else generated from the trench
// count (and, for the custom battle, the map length). Building again replaces
// the lane: the old waypoints are destroyed.
//
// The x of every waypoint is kept beside the transforms so the walk's queries
// (several per unit per frame) are binary searches, not scans.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class StageItemBaseCtrl;

class WaypointsHelperCtrl : public eng::Component {
public:
    static constexpr float trenchDepth = 0.6f;

    eng::Handle<eng::Transform> StartPoint;
    eng::Handle<eng::Transform> EndPoint;
    std::vector<eng::Handle<eng::Transform>> Points;   // left to right
    std::vector<eng::Handle<eng::Transform>> Trenches; // lane order; each also in Points
    std::vector<glm::vec3> Wires, Bunkers, Props;
    bool consecutive = false;

    // Builds (or rebuilds) the lane for the stage above this object and the
    // scene controller's running battle; moves the stage's CameraClampRight
    // to the lane's end and its BossPosition 0.8 before it.
    void CreateWaypointsAndTrenches();
    // For tests and tools: builds from an explicit stage.
    void CreateWaypointsAndTrenches(StageItemBaseCtrl& stage);

    int GetTrenchCount() const;
    float GetInBetweenTrenchDistance(int trenchIndex);
    // Enemy: first waypoint at or right of x; player: last at or left of it; -1 none.
    int PositionToPointIndex(const glm::vec3& position, bool forEnemy) const;
    // Last trench whose x equals the position's x exactly; -1 none.
    int PositionToTrenchIndex(const glm::vec3& position) const;
    bool IsPointIsTrench(int pointIndex) const;
    int PointToTrenchIndex(int pointIndex) const; // -1 when no trench
    int TrenchToPointIndex(int trenchIndex) const; // 0 when not found
    eng::Transform* CreateWP(const glm::vec3& position);

    int trenchCount() const { return int(_trenchPoint.size()); }
    // World position of trench t (zero outside the lane).
    glm::vec3 TrenchPosition(int trenchIndex) const;
    const std::vector<float>& pointXs() const { return _pointX; }

    static const eng::FieldTable& Fields();

private:
    std::vector<float> _pointX;   // x of Points[i]
    std::vector<int> _trenchPoint; // Points index of each trench
};
