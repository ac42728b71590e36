// The battle services the core and the window framework reach before the
// trench battle itself is built: camera pan notification, pools, stage
// backgrounds and the army windows' entry points.
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/ConfigurationItemComponentCtrl.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/play/TruckWindowCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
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

eng::GameObject* GameObjectPooler::GetPooledObject() {
    for (auto& h : pooledObjects)
        if (auto* go = h.Get(); go && !go->activeSelf()) return go;
    if (!willGrow && !pooledObjects.empty()) return nullptr;
    eng::GameObject* go = Utils::CreateInstance(prefab, transform(), false);
    if (go) pooledObjects.emplace_back(go);
    return go;
}
void GameObjectPooler::Reset() {
    std::erase_if(pooledObjects, [](const eng::Handle<eng::GameObject>& h) { return !h.IsAlive(); });
    for (auto& h : pooledObjects) {
        h->SetActive(false);
        h->transform()->SetParent(transform());
    }
}
const eng::FieldTable& GameObjectPooler::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GameObjectPooler>()
                                             .Template("prefab", &GameObjectPooler::prefab)
                                             .Add("pooledAmount", &GameObjectPooler::pooledAmount)
                                             .Range(0, 10000)
                                             .Add("willGrow", &GameObjectPooler::willGrow);
    return table;
}
PARKHAVEN_COMPONENT(GameObjectPooler);

void SceneItemPooler::Reset() {
    int n = std::min<int>(pooledCount, int(pooledItems.size()));
    for (int i = 0; i < n; ++i) {
        SceneItemBaseCtrl* unit = pooledItems[size_t(i)].Get();
        if (!unit || !unit->gameObject()->activeSelf()) continue;
        unit->Kill();
        unit->Unload();
        unit->gameObject()->SetActive(false);
    }
}
const eng::FieldTable& SceneItemPooler::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneItemPooler>().Add("pooledCount", &SceneItemPooler::pooledCount);
    return table;
}
PARKHAVEN_COMPONENT(SceneItemPooler);

void SceneItemBaseCtrl::Kill() { isDead = true; }
void SceneItemBaseCtrl::Unload() { currentTrenchIndex = -1; }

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
