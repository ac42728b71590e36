#pragma once
// Trench art placed on a trench waypoint (StageItemBaseCtrl::FillTrenchItems).
// When created inside a running level it shows its sandbag trench for
// STARTER and CUSTOM missions and its roadblock for ADVANCE_PARKING ones.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class TrenchItemCtrl : public eng::Component {
public:
    eng::Handle<eng::GameObject> TrenchContainer;
    eng::Handle<eng::GameObject> RoadblockContainer;

    void Awake() override;
    static const eng::FieldTable& Fields();
};
