#pragma once
// LiftCtrl: a stage prop that carries a platform (`Lift`) through a list of
// stops, once. MoveLift plays "lift" and tweens the platform to the next
// stop's local position in 4.5 s, then goes on from there until the last
// stop. The running tween is the lift's own: it dies with the platform and
// is killed when the lift goes. Positions are local to the platform's parent,
// in metres.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class LiftCtrl : public eng::Component {
public:
    static constexpr float LegSeconds = 4.5f;

    eng::Handle<eng::Transform> Lift;   // the moving platform
    std::vector<glm::vec3> positions;   // stops, local positions

    static const eng::FieldTable& Fields();

    // Moves to the next stop and on through all stops; nothing at the last.
    void MoveLift();
    int posIndex() const { return _posIndex; }
    bool IsMoving() const { return _tween != 0; }
    // The last stop is reached (or there is at most one stop).
    bool IsAtLastStop() const { return _posIndex >= int(positions.size()) - 1; }

    void OnDestroy() override;

private:
    int _posIndex = 0;
    uint64_t _tween = 0;
};
