#pragma once
// Buying and granting shop products. No state of its own.
//
// Buy(id):  cost type 697 (a rewarded advert) grants in the advert's reward
//           callback only; cost type 274 (real money) is not sold on this
//           platform: a message says so and nothing changes; any other cost
//           opens the purchase-item confirmation, whose buy calls FinishBuy.
// FinishBuy(id): charges the in-game cost (UseCost; short: nothing granted,
//           UseCost has reacted), records the product's usage event, queues
//           its rewards and gifts for the reward collection, then applies
//           its linked unlocks in a fixed order (306, 307, 799, 801, 800,
//           832, 833, 345, 402, 406, 407, 789, 798). Real-money products are
//           refused here as well. Returns true when granted.
#include "data/DataShared.h"

class ShopController {
public:
    static constexpr int realMoneyCostType = 274;
    static constexpr int advertCostType = 697;
    static constexpr const char* noStoreMessage = "Purchases with real money are not available in this version.";

    static void Buy(int shopItemId);
    static bool FinishBuy(int shopItemId);
    // The unlocks of a product's linkedRewardItems, in the fixed order above.
    static void ApplyLinkedUnlocks(const Data::IdCountMap& linkedRewardItems);
};
