/*
 * Registers VehicleTest as a component and exposes its Vehicle handle as a field.
 */
#include "vehicle/VehicleTest.h"

#include "vehicle/VehicleItemBaseCtrl.h"

const eng::FieldTable& VehicleTest::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<VehicleTest>().Add("Vehicle", &VehicleTest::Vehicle);
    return table;
}
PARKHAVEN_COMPONENT(VehicleTest);
