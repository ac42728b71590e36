#pragma once
// The vehicle test scene: a car park with painted bays, parked cars, cones
// and a wall, one drivable vehicle and the follow camera. Used by the tool
// tools/vehicle_scene (and by anything that wants to look at a vehicle).
//
// Keys while it runs: up arrow accelerates, left/right steer, space is the
// hand brake, R flips the reverse gear (the HUD's gear selector), C cycles
// the camera views (BACK, TOP, FRONT, SIDE, INTERIOR).
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class VehicleItemBaseCtrl;

namespace VehicleTestScene {

// The six vehicle templates, by vehicle index.
const std::vector<std::string>& VehicleTemplates();

// Builds the scene into the active scene; returns the driven vehicle, or
// nullptr (logged) when the template does not load.
VehicleItemBaseCtrl* Build(int vehicleIndex);

// Drives the scene's vehicle from the keyboard (the input service's rules,
// without needing the scene controller), on the object of the scene's
// VehicleTest marker.
class VehicleTestDriver : public eng::Component {
public:
    bool reversing = false;
    bool autoDrive = false; // scripted: gentle throttle and weave, for captures
    static const eng::FieldTable& Fields();
    void Update() override;

private:
    float _time = 0.0f;
};

} // namespace VehicleTestScene
