#include "battle/units/SceneItemPixelUIPrefabCtrl.h"

const eng::FieldTable& SceneItemPixelUIPrefabCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<SceneItemPixelUIPrefabCtrl>().Add("itemId", &SceneItemPixelUIPrefabCtrl::itemId);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPixelUIPrefabCtrl);
