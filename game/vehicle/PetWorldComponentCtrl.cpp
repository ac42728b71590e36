/*
 * Stores the item id of a pet's scenery and hands the level to LevelComponentCtrl::ShowGroups,
 * which gets the group list and its size.
 */
#include "vehicle/PetWorldComponentCtrl.h"

void PetWorldComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    // Null options leave the previous itemId in place.
    if (data) itemId = data->id;
}

void PetWorldComponentCtrl::SetLevel(int level, float) {
    LevelComponentCtrl::ShowGroups(Levels, level, int(Levels.size()));
}

const eng::FieldTable& PetWorldComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PetWorldComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("itemId", &PetWorldComponentCtrl::itemId)
        .Add("Levels", &PetWorldComponentCtrl::Levels);
    return table;
}

PARKHAVEN_COMPONENT(PetWorldComponentCtrl);
