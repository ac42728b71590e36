#include "vehicle/PetWorldComponentCtrl.h"

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"

namespace {
int KingdomCount() {
    if (!Items::instance) return 0;
    const Data::MarketItemData* list = Items::instance->GetMarketItem(680);
    return list ? int(list->GetItems().size()) : 0;
}

int KingdomIndex() {
    if (SceneController* sc = SceneController::instance.Get()) return sc->GetCurrentKingdomIndex();
    return LocalStore::instance ? LocalStore::instance->storeData.xp / 10 : 0;
}
} // namespace

void PetWorldComponentCtrl::SetData(UIBehaviourOptionsPtr data) {
    UIBehaviour::SetData(data);
    if (data) itemId = data->id;
}

void PetWorldComponentCtrl::SetLevel(int level, float) {
    const int effective = KingdomIndex() < KingdomCount() ? level : int(Levels.size());
    for (size_t g = 0; g < Levels.size(); ++g)
        for (auto& h : Levels[g].gameObjects)
            if (eng::GameObject* go = h.Get()) go->SetActive(int(g) + 1 <= effective);
}

const eng::FieldTable& PetWorldComponentCtrl::LevelComponentCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<LevelComponentCtrl>().Add("gameObjects", &LevelComponentCtrl::gameObjects);
    return table;
}

const eng::FieldTable& PetWorldComponentCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PetWorldComponentCtrl>()
        .Base<UIBehaviour>()
        .Add("itemId", &PetWorldComponentCtrl::itemId)
        .Add("Levels", &PetWorldComponentCtrl::Levels);
    return table;
}

PARKHAVEN_COMPONENT(PetWorldComponentCtrl);
