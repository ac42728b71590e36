/*
 * Registers the pet's root component and its one field, a required animation handle.
 */
#include "vehicle/PetItemCtrl.h"

const eng::FieldTable& PetItemCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PetItemCtrl>().Add("Animation", &PetItemCtrl::Animation).Required();
    return table;
}

PARKHAVEN_COMPONENT(PetItemCtrl);
