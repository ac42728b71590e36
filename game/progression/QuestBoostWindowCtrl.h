#pragma once
// The quest-boost window: pays a quest's reward twice after a purchase.
#include "ui/ClosableWindowCtrl.h"

namespace Data {
struct QuestItemData;
}

class QuestBoostWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuestBoostWindowCtrl> instance;

    // Coins added to the doubled quest reward.
    int coinReward = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // With a quest: flies the quest reward's last resource (0..10 icons); when
    // the flight calls back, adds twice that count and `coinReward` coins to
    // the earned rewards (one summed entry when the resource is coins), grants
    // them, marks the quest claimed and closes. Nothing without a quest.
    void OnFinishPurchase();

    void OnDestroy() override;

    const Data::QuestItemData* questItem() const { return _questItem; }

private:
    const Data::QuestItemData* _questItem = nullptr;
};
