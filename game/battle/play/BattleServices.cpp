// The battle services the core and the window framework reach before the
// trench battle itself is built: camera pan notification, pools, stage
// backgrounds and the army windows' entry points.
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/play/TruckWindowCtrl.h"
#include "core/Utils.h"

eng::Handle<TruckWindowCtrl> TruckWindowCtrl::instance;

void StageItemBgPrefabCtrl::Awake() {
    _basePositions.clear();
    for (auto& l : layers) _basePositions.push_back(l ? l->localPosition : glm::vec3(0.0f));
}
void StageItemBgPrefabCtrl::UpdateParallax(float cameraX) {
    ++updateCount;
    for (size_t i = 0; i < layers.size() && i < _basePositions.size(); ++i) {
        eng::Transform* t = layers[i].Get();
        if (!t) continue;
        float factor = i < parallaxFactors.size() ? parallaxFactors[i] : 0.0f;
        t->localPosition = _basePositions[i] + glm::vec3(cameraX * factor, 0.0f, 0.0f);
    }
}
const eng::FieldTable& StageItemBgPrefabCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<StageItemBgPrefabCtrl>()
                                             .Add("layers", &StageItemBgPrefabCtrl::layers)
                                             .Add("parallaxFactors", &StageItemBgPrefabCtrl::parallaxFactors);
    return table;
}
PARKHAVEN_COMPONENT(StageItemBgPrefabCtrl);

void TruckWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}
void TruckWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}
void TruckWindowCtrl::OnSelectSkinColor(Data::SkinColor) {}

void BoosterPackItemCtrl::SetData(UIBehaviourOptionsPtr data) {
    if (data) itemId = data->id;
}
