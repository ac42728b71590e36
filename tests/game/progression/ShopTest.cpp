// Shop grants: prices, adverts, real money and unlocks.
#include "ProgressionFixture.h"
#include "data/Items.h"
#include "progression/PurchaseItemWindowCtrl.h"
#include "progression/ShopController.h"

namespace {
// Swaps the purchase window for a probe template that carries the real PurchaseItemWindowCtrl, so
// Buy can open a confirmation whose controller the tests drive directly.
class ShopTest : public ProgressionTest {
public:
    void SetUp() override {
        ProgressionTest::SetUp();
        Probe(probe->ui->PurchaseItemWindow, "PurchaseItemWindow", "PurchaseItemWindowCtrl");
    }
    // The field value and the file written below must both be built from "UI/Probe" plus the name,
    // because the field is the path the template is loaded by. "PurchaseItemWindow" gives
    // UI/ProbePurchaseItemWindow, stored as probe_assets/UI/ProbePurchaseItemWindow.json.
    void Probe(std::string& field, const std::string& name, const std::string& type) {
        field = "UI/Probe" + name;
        std::ofstream(dir / "probe_assets" / ("UI/Probe" + name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": ")" << type << R"("}]})";
        // Dropping the cache makes the next load read the file just written instead of a template
        // kept from before.
        eng::Templates::ClearCache();
    }
};
constexpr int petTreats = 318;   // 2000 coins -> 5 food
constexpr int watchAndEarn = 696; // an advert -> 500 coins
constexpr int pileOfCash = 314;  // real money -> 100 cash
} // namespace

TEST_F(ShopTest, AnInGamePriceIsConfirmedAndTooFewCoinsGrantNothing) {
    const Data::ShopItemData* item = Items::instance->GetShopItem(petTreats);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->cost.costType, 148);
    const int price = item->cost.cost, food = Profile().foodCount;
    // One coin below the price is the tightest refusal: it catches a comparison that is off by
    // one, which a balance of zero would not.
    sc->UpdateCoin(price - 1);
    ShopController::Buy(petTreats);
    ASSERT_TRUE(PurchaseItemWindowCtrl::instance);
    EXPECT_EQ(Coins(), price - 1) << "opening the confirmation charges nothing";
    PurchaseItemWindowCtrl::instance->OnClickBuyButton();
    StepSeconds(0.6f);
    EXPECT_EQ(Coins(), price - 1);
    EXPECT_EQ(Profile().foodCount, food);
    EXPECT_EQ(probe->Count("ShopWindow"), 1) << "being short opens the shop";

    sc->UpdateCoin(price + 100);
    // FinishBuy is called directly, so no confirmation is involved here. Starting from price +
    // 100, the 100 coins left show that the price was taken exactly once.
    EXPECT_TRUE(ShopController::FinishBuy(petTreats));
    StepSeconds(0.6f);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Profile().foodCount, food + item->rewards.Get(792));
}

TEST_F(ShopTest, AnAdvertPricedProductGrantsOnlyInTheAdvertCallback) {
    const int coins = Coins();
    ShopController::Buy(watchAndEarn);
    StepSeconds(0.6f);
    EXPECT_EQ(Coins(), coins) << "nothing while the advert plays";
    ASSERT_TRUE(ads->Finish(AdResult::Skipped));
    StepSeconds(0.6f);
    EXPECT_EQ(Coins(), coins) << "a skipped advert grants nothing";

    ShopController::Buy(watchAndEarn);
    ASSERT_TRUE(ads->Finish(AdResult::Finished));
    StepSeconds(0.6f);
    // The expected amount is read from the item record, so a change to the shipped reward does not
    // break the test. Key 148 is the coin id, the same one that marks a coin price in costType.
    EXPECT_EQ(Coins(), coins + Items::instance->GetShopItem(watchAndEarn)->rewards.Get(148));
}

TEST_F(ShopTest, RealMoneyProductsAreNotGranted) {
    // No shipped product is priced in real money any more (the content check
    // refuses it); a record that still is must change nothing.
    auto& item = const_cast<Data::ShopItemData&>(*Items::instance->GetShopItem(pileOfCash));
    // The edit goes through const_cast into the shared item table, so the price is put back at the
    // end for later readers. The checks in between are EXPECT rather than ASSERT: a failing ASSERT
    // would return early and leave the changed price behind.
    const Data::CostData price = item.cost;
    item.cost.costType = ShopController::realMoneyCostType;
    const int cash = Profile().cashCount;
    ShopController::Buy(pileOfCash);
    EXPECT_EQ(probe->Count("MessageWindow"), 1);
    EXPECT_FALSE(ShopController::FinishBuy(pileOfCash));
    StepSeconds(0.6f);
    EXPECT_EQ(Profile().cashCount, cash);
    EXPECT_TRUE(sc->earnedRewards.empty());
    item.cost = price;
}

TEST_F(ShopTest, LinkedUnlocksApplyInTheFixedOrder) {
    // Takes one snapshot of all four flags per change event. Flags stay set, so each string holds
    // the earlier unlocks plus the new one, and the sequence of strings reveals the order of
    // application.
    std::vector<std::string> seen;
    sc->OnUnlocksChanged.Subscribe([&] {
        std::string s;
        s += Profile().popAdsRemoved ? "ads " : "";
        s += Profile().allVehiclesUnlocked ? "vehicles " : "";
        s += Profile().allSteersUnlocked ? "steers " : "";
        s += Profile().allStickersUnlocked ? "stickers" : "";
        seen.push_back(s);
    });
    Data::IdCountMap linked;
    linked.Set(833, 1);
    linked.Set(799, 1);
    linked.Set(832, 1);
    linked.Set(306, 1);
    ShopController::ApplyLinkedUnlocks(linked);
    // Must be an ASSERT, as the lines below index the vector up to 3.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "ads ");
    EXPECT_EQ(seen[1], "ads vehicles ");
    EXPECT_EQ(seen[2], "ads vehicles steers ");
    EXPECT_EQ(seen[3], "ads vehicles steers stickers");
}
