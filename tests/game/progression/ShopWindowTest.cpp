// The shop window and its sets, the deal windows and remove-adverts.
#include "ShopWindowsFixture.h"
#include "data/Items.h"
#include "engine/ui/rect_transform.h"
#include "progression/DealWindows.h"
#include "progression/PurchaseItemWindowCtrl.h"
#include "progression/RemoveAdsWindowCtrl.h"
#include "progression/ShopItemCtrl.h"
#include "ui/CountDownTimerCtrl.h"
#include "progression/ShopWindowCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/TabComponentCtrl.h"

namespace {
// Drives the shop, deal and remove-adverts windows through their shipped templates, with helpers
// to open the shop and to find a card by product id.
class ShopWindowTest : public ShopWindowsTest {
public:
    // Gives the window two frames to come up before reading its instance. The result is null when
    // no shop opened, so callers assert it first.
    ShopWindowCtrl* OpenShop() {
        probe->ui->ShowShopWindow();
        Frames(2);
        return ShopWindowCtrl::instance.Get();
    }
    // Null covers a missing set, a set without a list, an id that is not listed and an entry that
    // is not a ShopItemCtrl, so a test needs only one check.
    static ShopItemCtrl* Card(ShopSetItemCtrl* set, int productId) {
        DataListComponentCtrl* list = set ? set->DataList.Get() : nullptr;
        return list ? dynamic_cast<ShopItemCtrl*>(list->GetItem(productId)) : nullptr;
    }
};
constexpr int hiddenCoins = 319; // a hidden product of the cash set
} // namespace

TEST_F(ShopWindowTest, ASecondOpenWhileTheShopIsActiveDoesNothing) {
    ShopWindowCtrl* shop = OpenShop();
    ASSERT_TRUE(shop);
    probe->ui->ShowShopWindow();
    Frames(2);
    // The count alone would miss a window that was replaced, so the instance pointer is compared
    // as well.
    EXPECT_EQ(probe->Count("ShopWindow"), 1);
    EXPECT_EQ(ShopWindowCtrl::instance.Get(), shop);
}

TEST_F(ShopWindowTest, HiddenCardsWaitForMoreOffersAndTheNextTabThenSlideIn) {
    ShopWindowCtrl* shop = OpenShop();
    ASSERT_TRUE(shop);
    ShopSetItemCtrl* cash = shop->CashShopSetItem.Get();
    ShopItemCtrl* hidden = Card(cash, hiddenCoins);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "a hidden product stays out of view";

    shop->OnClickMoreOffers();
    Frames(2);
    EXPECT_FALSE(shop->MoreOffersButton->activeSelf()) << "the button hides after use";
    EXPECT_FALSE(hidden->gameObject()->activeSelf()) << "hidden cards wait for the next render";

    // Changing the tab is what triggers the render that the hidden cards wait for after the button
    // was used.
    shop->TabComponent->SelectTab(1);
    Frames(1); // the 0.01 s visibility timer
    ASSERT_TRUE(hidden->gameObject()->activeSelf());
    eng::Transform* body = hidden->Container->transform();
    // Only one frame has passed, so the card should still be near its starting offset of 1000; the
    // limit of 900 leaves room for the movement made in that frame.
    EXPECT_GT(body->localPosition.x, 900.0f) << "the card slides in from +1000";
    // About half of the 0.5 s slide: the card must be strictly between its ends, which rules out
    // both a jump and a slide that has not begun. The further 0.35 s brings the total to about 0.6
    // s, past the end.
    StepSeconds(0.25f);
    EXPECT_GT(body->localPosition.x, 1.0f);
    EXPECT_LT(body->localPosition.x, 999.0f);
    StepSeconds(0.35f);
    EXPECT_NEAR(body->localPosition.x, 0.0f, 0.5f) << "over 0.5 s";
    const ShopItemCtrl* shown = Card(cash, 310);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->Container->transform()->localPosition.x, 0.0f, 0.5f) << "only hidden cards slide";

    // Two states are told apart from here on. The static MoreOffersOpen() stays true after the
    // window closes, while the moreOffersOpened member starts false in a new window, and it is the
    // new window's cards that are hidden again.
    shop->Close();
    StepSeconds(1.0f);
    EXPECT_TRUE(ShopWindowCtrl::MoreOffersOpen()) << "the state outlives the closed window";
    ShopWindowCtrl* again = OpenShop();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->moreOffersOpened);
    EXPECT_TRUE(again->MoreOffersButton->activeSelf()) << "a new shop offers more again";
    EXPECT_FALSE(Card(again->CashShopSetItem.Get(), hiddenCoins)->gameObject()->activeSelf());
}

TEST_F(ShopWindowTest, TheDealsListTakesEachProductsOwnTemplateAndSkipsOneWithout) {
    // The set is assembled by hand, without a shop window around it, so the list and both kinds of
    // template path have to be in place before SetData builds the cards.
    auto* set = eng::GameObject::Create("Set", probe->root->transform())->AddComponent<ShopSetItemCtrl>();
    auto* content = eng::GameObject::Create("Content", set->transform());
    set->DataList = content->AddComponent<DataListComponentCtrl>();
    set->ShopItem = "UI/ShopItems/ShopItemDefault";
    // No template for 682's "DealPopupUnlockAll".
    set->BundlePrefabs = {"UI/ShopItems/DealPremiumPack", "UI/ShopItems/DealOpportunityPack"};
    auto o = std::make_shared<UIBehaviourOptions>();
    o->id = 308;
    set->SetData(o);
    Frames(2);
    // The lookup searches BundlePrefabs only. ShopItemDefault is a valid template here, yet it is
    // set as ShopItem and not in that list, so the answer is an empty string.
    EXPECT_EQ(set->GetBundlePrefab("DealOpportunityPack"), "UI/ShopItems/DealOpportunityPack");
    EXPECT_EQ(set->GetBundlePrefab("ShopItemDefault"), "");
    EXPECT_EQ(set->DataList->GetItem(682), nullptr) << "an entry without its template is skipped";
    // The offer timer is what distinguishes a deal template from the default one, so its presence
    // on these cards, and its absence on the plain card further down, shows which template was
    // used.
    for (int id : {802, 803}) {
        ShopItemCtrl* card = Card(set, id);
        ASSERT_TRUE(card) << id;
        EXPECT_TRUE(card->CountDownTimer) << id << " uses its deal template, which has the offer timer";
        EXPECT_EQ(card->shopItemData->itemId, id);
    }
    // The same options object is reused with another id, and the second SetData rebuilds the list
    // from it. The card is looked up without running a frame, so it has to exist by the time
    // SetData returns.
    o->id = 286; // any other list: the one ShopItem template
    set->SetData(o);
    ShopItemCtrl* plain = Card(set, 310);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->CountDownTimer);
}

TEST_F(ShopWindowTest, BackClosesTheShopWithoutOpeningTheVillage) {
    ShopWindowCtrl* shop = OpenShop();
    ASSERT_TRUE(shop);
    // Compared with the count after closing, so the test does not depend on how many village
    // windows were opened earlier.
    const int villages = probe->Count("VillageWindow");
    shop->BackButtonStack();
    StepSeconds(1.0f);
    EXPECT_FALSE(ShopWindowCtrl::instance);
    EXPECT_EQ(probe->Count("VillageWindow"), villages);
}

TEST_F(ShopWindowTest, DealIndexOneShowsOnlyTheSecondComponentAndCard) {
    // The index counts from zero: 1 selects DealComponents[1], whose card is OpportunityPack with
    // product 803.
    probe->ui->ShowDealWindow(1);
    Frames(2);
    DealWindowCtrl* deal = DealWindowCtrl::instance.Get();
    ASSERT_TRUE(deal);
    ASSERT_EQ(deal->DealComponents.size(), 2u);
    EXPECT_FALSE(deal->DealComponents[0]->activeSelf());
    EXPECT_TRUE(deal->DealComponents[1]->activeSelf());
    EXPECT_EQ(deal->PremiumPack->shopItemData, nullptr) << "only the shown deal's card is filled";
    ASSERT_TRUE(deal->OpportunityPack->shopItemData);
    EXPECT_EQ(deal->OpportunityPack->shopItemData->itemId, 803);
}

TEST_F(ShopWindowTest, ThePopupCardShowsItsPopupBodyAndItsClickBuysAndClosesThePopup) {
    probe->ui->ShowDealPopupWindow(682);
    Frames(2);
    DealPopupWindowCtrl* popup = DealPopupWindowCtrl::instance.Get();
    ASSERT_TRUE(popup);
    // Exactly one child is required, so that GetChild(0) below is certain to be the popup's card.
    ASSERT_EQ(popup->Container->transform()->childCount(), 1);
    auto* card = popup->Container->transform()->GetChild(0)->gameObject()->GetComponent<ShopItemCtrl>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->ContainerForPopup->activeSelf());
    EXPECT_FALSE(card->Container->activeSelf());
    // One click has two effects: the confirmation is there at once, while the popup is checked a
    // second later to give its closing time to finish.
    card->OnClickThis();
    EXPECT_TRUE(PurchaseItemWindowCtrl::instance) << "the cash price is confirmed";
    StepSeconds(1.0f);
    EXPECT_FALSE(DealPopupWindowCtrl::instance) << "the click closed the popup";
}

TEST_F(ShopWindowTest, RemoveAdsGrantsOnceAndClosesOnce) {
    // Set well above the price so the purchase goes through; the charge is then checked as 1000
    // minus the price read from the card.
    Profile().cashCount = 1000;
    probe->ui->ShowRemoveAdsWindow();
    Frames(2);
    RemoveAdsWindowCtrl* w = RemoveAdsWindowCtrl::instance.Get();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShopItem->shopItemData);
    EXPECT_EQ(w->ShopItem->shopItemData->itemId, 825);
    const int price = w->ShopItem->shopItemData->cost.cost;
    int closes = 0;
    // Remembers where the log ends, so that only lines written during the click are searched.
    const size_t before = logLines.size();
    w->OnClickBuyButton();
    // Each matching line adds one, so a second grant or close that logged the message again would
    // make the count 2.
    for (size_t i = before; i < logLines.size(); ++i) closes += logLines[i].find("popup ads removed") != std::string::npos;
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Profile().popAdsRemoved);
    EXPECT_EQ(Profile().cashCount, 1000 - price);
    // Right after the click the window may be gone already or still closing; both are accepted
    // here, and a second later it must be gone.
    EXPECT_TRUE(!RemoveAdsWindowCtrl::instance || RemoveAdsWindowCtrl::instance->IsClosing());
    StepSeconds(1.0f);
    EXPECT_FALSE(RemoveAdsWindowCtrl::instance);
}
