// Kingdom upgrades from the village and the kingdom view's refresh rules.
#include "VillageFixture.h"
#include "vehicle/MapsWindowCtrl.h"

namespace {
// Gives -1 when the upgrade has no cost. Upgrades count from 1 and are named by the xp they lead
// to: at xp 9 the next one is Price(10).
int Price(int upgrade) { return Items::instance->GetHouseUpgradeCost(upgrade).value_or(-1); }
// Every kingdom takes ten xp, so ten times this count is the xp at which all of them are complete.
int KingdomCount() { return int(Items::instance->GetMarketItem(680)->GetItems().size()); }
} // namespace

class KingdomTest : public VillageTest {
public:
    // Stores the xp, refreshes the village and steps a frame, so a test begins with the view
    // matching the record. Xp runs on across kingdoms: 9 is level 9 of the first, 10 is level 0 of
    // the second.
    void SetXp(int xp) {
        SC()->UpdateXP(xp);
        V()->Refresh();
        eng::Engine::Step();
    }
};

TEST_F(KingdomTest, UpgradeAtXp9CompletesTheKingdomAndMovesToTheNext) {
    DefaultButtonCtrl::EnableAllButtons();
    // With the tutorial out of the way, its steps do not narrow the buttons down to one during the
    // upgrade.
    TutorialController::instance->MarkTutorialAsPlayed(693);
    SetXp(9);
    ASSERT_EQ(Kingdom()->itemId, 851);
    EXPECT_EQ(Kingdom()->ShownLevel(), 9);
    const int price = Price(10);
    ASSERT_GT(price, 0);
    // Seven coins more than needed, so the remainder shows that exactly the price was taken.
    SC()->UpdateCoin(price + 7);
    V()->OnClickUpgradeButton();
    EXPECT_TRUE(Shown("UpgradePanel"));
    EXPECT_FALSE(Shown("BottomContainer"));
    EXPECT_EQ(Label("UpgradePanel/UpgradeCost"), std::to_string(price));
    // Buying takes two clicks: the upgrade button only opens the panel with the price, and the
    // click on the panel pays.
    V()->OnClickUpgradePanel();
    EXPECT_EQ(Rec().xp, 10);
    EXPECT_EQ(Rec().coinCount, 7);
    EXPECT_NE(UsageEvents().find("upgrade_kingdom_harbor_10"), std::string::npos) << UsageEvents();
    EXPECT_TRUE(V()->IsUpgradeBuilding());

    // A second purchase while the first is building is refused.
    SC()->UpdateCoin(1000000);
    // With a million coins in hand the refusal cannot be due to a lack of money; only the running
    // building can cause it.
    V()->OnClickUpgradePanel();
    EXPECT_EQ(Rec().xp, 10);
    EXPECT_EQ(Rec().coinCount, 1000000);

    // Read after the purchase and before the building ends, so the five energy expected below are
    // the reward for the finished kingdom.
    const int energy = Rec().energyCount;
    StepSeconds(V()->upgradeTime + 0.1f);
    EXPECT_EQ(Kingdom()->ShownLevel(), 10) << "the finished kingdom is shown first";
    StepSeconds(1.2f);
    ASSERT_TRUE(MapsWindowCtrl::instance);
    EXPECT_TRUE(MapsWindowCtrl::instance->IsActive());
    ASSERT_TRUE(Kingdom());
    // Xp is still 10, but it now reads as the second kingdom at level 0 and no longer as the first
    // at level 10.
    EXPECT_EQ(Kingdom()->itemId, 852);
    EXPECT_EQ(Kingdom()->ShownLevel(), 0);
    StepSeconds(2.0f);
    EXPECT_EQ(Rec().energyCount, energy + 5);
}

TEST_F(KingdomTest, NothingIsBoughtOnceEveryKingdomIsComplete) {
    DefaultButtonCtrl::EnableAllButtons();
    SetXp(10 * KingdomCount());
    SC()->UpdateCoin(1000000);
    V()->OnClickUpgradeButton();
    EXPECT_FALSE(Shown("UpgradePanel"));
    // Called although the panel is not showing, so the purchase itself has to refuse when no
    // upgrade is left.
    V()->OnClickUpgradePanel();
    EXPECT_EQ(Rec().xp, 10 * KingdomCount());
    EXPECT_EQ(Rec().coinCount, 1000000);
    EXPECT_EQ(Kingdom()->ShownLevel(), 10);
}

// Xp 10 shows both sides of the rule: without a wait the view goes straight to the next kingdom at
// level 0, with one it shows the finished kingdom at 10 and then opens the map. At full xp there
// is no next kingdom, so no map opens.
TEST_F(KingdomTest, RefreshShowsTheProgressAfterItsWait) {
    const int n = KingdomCount();
    struct Case {
        int xp;
        float wait;
        int shown;
        bool mapOpens;
    } cases[] = {
        {0, 0.0f, 0, false}, {8, 4.0f, 8, false},     {10, 0.0f, 0, false}, {10, 4.0f, 10, true},
        {59, 0.0f, 9, false}, {10 * n, 4.0f, 10, false},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: xp 10 with a wait of 4 reads 104.
        SCOPED_TRACE(c.xp * 10 + int(c.wait));
        SC()->UpdateXP(c.xp);
        KingdomComponentCtrl* k = Kingdom();
        ASSERT_TRUE(k);
        // No row expects level 3, so a refresh that does nothing cannot pass on what was left from
        // before.
        k->SetLevel(3);
        k->Refresh(c.wait);
        // Only where there is a wait and the expected group lies above the preset level can it be
        // seen as still hidden. Groups count from 0, so level 8 is Levels[7].
        if (c.wait > 0 && c.shown > 3 && c.xp < 10 * n)
            EXPECT_FALSE(k->Levels[size_t(c.shown - 1)].gameObjects[0]->activeSelf()) << "not before the wait";
        StepSeconds(c.wait + 0.1f);
        EXPECT_EQ(k->ShownLevel(), c.shown);
        StepSeconds(1.1f);
        const bool opened = MapsWindowCtrl::instance && MapsWindowCtrl::instance->IsActive();
        EXPECT_EQ(opened, c.mapOpens);
        if (opened) {
            StepSeconds(10.0f); // the sequence closes the map by itself
            EXPECT_FALSE(MapsWindowCtrl::instance && MapsWindowCtrl::instance->IsActive());
            // Back to the first kingdom, so the next row does not start from the one the map has
            // just unlocked.
            SC()->UpdateXP(0);
            V()->Refresh();
        }
    }
}

TEST_F(KingdomTest, PreviewPopsInTheNextGroup) {
    SetXp(7);
    KingdomComponentCtrl* k = Kingdom();
    eng::GameObject* next = k->Levels[7].gameObjects[0].Get();
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->activeSelf());
    k->ShowNextUpgradePreview();
    EXPECT_TRUE(next->activeSelf());
    // The group is active at once but starts at almost no size and grows to full scale within half
    // a second.
    EXPECT_LT(next->transform()->localScale.x, 0.01f);
    StepSeconds(0.5f);
    EXPECT_NEAR(next->transform()->localScale.x, 1.0f, 1e-3f);
    k->HideNextUpgradePreview();
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(KingdomTest, TutorialStepsFollowTheUpgradeAndAFailedPurchaseFreesTheShop) {
    ASSERT_FALSE(TutorialController::instance->IsTutorialPlayed(693));
    DefaultButtonCtrl::EnableAllButtons();
    SC()->UpdateCoin(0);
    V()->OnClickUpgradeButton();
    // While the filter is set the tutorial points at one button, and each step moves it to the
    // next one to press.
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), V()->UpgradePanelButton.Get());
    V()->OnClickUpgradePanel(); // no coins: the shop opens
    EXPECT_EQ(Rec().xp, 0);
    EXPECT_FALSE(DefaultButtonCtrl::filter.IsAlive()) << "the shop must react";
    // Longer than the building would have taken, so a tutorial step wrongly left waiting for it
    // would have set the filter by now.
    StepSeconds(V()->upgradeTime + 0.5f);
    EXPECT_FALSE(DefaultButtonCtrl::filter.IsAlive()) << "step 3 is skipped";
    EXPECT_FALSE(TutorialController::instance->IsTutorialPlayed(693));

    SC()->UpdateCoin(Price(1));
    V()->OnClickUpgradeButton();
    V()->OnClickUpgradePanel();
    EXPECT_EQ(Rec().xp, 1);
    StepSeconds(V()->upgradeTime + 0.1f);
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), V()->PlayButton.Get());
    EXPECT_TRUE(TutorialController::instance->IsTutorialPlayed(693));
}

TEST_F(KingdomTest, ClosingTheHubFinishesTheBuildingUpgradeAndDestroyingTheViewCancelsItsTimers) {
    DefaultButtonCtrl::EnableAllButtons();
    TutorialController::instance->MarkTutorialAsPlayed(693);
    SetXp(9);
    SC()->UpdateCoin(Price(10));
    V()->OnClickUpgradePanel();
    ASSERT_TRUE(V()->IsUpgradeBuilding());
    // Destroyed while the building is still running, so its pending timers have a view to outlive.
    eng::GameObject::Destroy(Kingdom()->gameObject());
    V()->Close();
    EXPECT_FALSE(V()->IsUpgradeBuilding());
    // The upgrade test sees the map within 1.3 s of the building's end; two seconds are enough for
    // a timer left behind to show itself.
    StepSeconds(V()->upgradeTime + 2.0f);
    EXPECT_FALSE(MapsWindowCtrl::instance && MapsWindowCtrl::instance->IsActive())
        << "a destroyed view opens no map";
}
