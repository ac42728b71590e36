#pragma once
// VehicleTest: a development marker that points at a vehicle in a scene (the
// test scene of tools/vehicle_scene uses it to find the car to drive). It has
// no behaviour of its own.
#include "engine/core/object.h"
#include "engine/templates/fields.h"

class VehicleItemBaseCtrl;

class VehicleTest : public eng::Component {
public:
    eng::Handle<VehicleItemBaseCtrl> Vehicle;
    static const eng::FieldTable& Fields();
};
