/*
 * Switches a picture's groups of objects on or off by level, and supplies the kingdom count and
 * index that decide whether the given level or the complete one applies.
 */
#include "vehicle/LevelComponentCtrl.h"

#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"

const eng::FieldTable& LevelComponentCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<LevelComponentCtrl>().Add("gameObjects", &LevelComponentCtrl::gameObjects);
    return table;
}

int LevelComponentCtrl::KingdomCount() {
    // A count of 0 means no index is below it, so ShowGroups then uses completeLevel.
    if (!Items::instance) return 0;
    const Data::MarketItemData* list = Items::instance->GetMarketItem(680);
    return list ? int(list->GetItems().size()) : 0;
}

int LevelComponentCtrl::KingdomIndex() {
    // The scene controller's answer takes precedence; the profile is read only without one, where
    // xp 37 gives index 3.
    if (SceneController* sc = SceneController::instance.Get()) return sc->GetCurrentKingdomIndex();
    return LocalStore::instance ? LocalStore::instance->storeData.xp / 10 : 0;
}

void LevelComponentCtrl::ShowGroups(std::vector<LevelComponentCtrl>& groups, int level, int completeLevel) {
    const int effective = KingdomIndex() < KingdomCount() ? level : completeLevel;
    for (size_t g = 0; g < groups.size(); ++g)
        for (auto& h : groups[g].gameObjects)
            if (eng::GameObject* go = h.Get()) go->SetActive(int(g) + 1 <= effective);
}
