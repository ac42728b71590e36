/*
 * Turns a finished player action into progress on the matching active quests, reading quest
 * definitions from the catalogue and writing values through the profile store. Without either of
 * them the action is dropped.
 */
#include "core/QuestsController.h"

#include "core/LocalStore.h"
#include "data/Items.h"

eng::Handle<QuestsController> QuestsController::instance;

void QuestsController::Awake() { instance = this; }

void QuestsController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void QuestsController::OnFinishUserAction(Data::QuestGoals action, int value) {
    LocalStore* store = LocalStore::instance;
    if (!Items::instance || !store) return;
    for (int questId : Items::instance->GetAcivedQuests()) {
        const Data::QuestItemData* quest = Items::instance->GetQuestItem(questId);
        if (!quest) continue;
        if (quest->linkedQuestId != int(action)) continue;
        // With an unlockRank of 5, four wins skip the quest and five count.
        if (store->storeData.wins < quest->unlockRank) continue;
        store->SetQuestValue(questId, store->GetQuestValue(questId) + value);
    }
}
