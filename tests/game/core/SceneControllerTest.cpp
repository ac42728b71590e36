// The scene controller's counters, costs, earned rewards, unlocks and rules.
#include "CoreFixture.h"
#include "core/QuestsController.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"

namespace {
// Ties one counter's update method to the profile field it writes and the event it raises. Member
// pointers let a single loop run the same checks over every row, so a new counter is covered by
// adding a row to the table below. The row's address also serves as its identity in that loop.
struct Counter {
    const char* name;
    void (SceneController::*update)(int);
    int32_t StoreData::*field;
    eng::Event<> SceneController::*event;
};
const Counter kCounters[] = {
    {"coins", &SceneController::UpdateCoin, &StoreData::coinCount, &SceneController::OnChangeCoinCountEvent},
    {"cash", &SceneController::UpdateCash, &StoreData::cashCount, &SceneController::OnChangeCashCountEvent},
    {"energy", &SceneController::UpdateEnergy, &StoreData::energyCount, &SceneController::OnChangeEnergyCountEvent},
    {"xp", &SceneController::UpdateXP, &StoreData::xp, &SceneController::OnChangeXPCountEvent},
    {"keys", &SceneController::UpdateKey, &StoreData::keyCount, &SceneController::OnChangeKeyCountEvent},
    {"food", &SceneController::UpdateFood, &StoreData::foodCount, &SceneController::OnChangeFoodCountEvent},
    {"tokens", &SceneController::UpdateToken, &StoreData::tokenCount, &SceneController::OnChangeTokenCountEvent},
};
} // namespace

class SceneControllerTest : public CoreTest {};

TEST_F(SceneControllerTest, EachUpdateSavesThenRaisesItsOwnEventOnce) {
    SceneController* sc = NewSceneController();
    for (const Counter& c : kCounters) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> raised;
        // A value that no update in this test writes, so an event that never fires can't pass for
        // a saved -5.
        int savedWhenRaised = -999;
        // Listens to all the counters and not just the one being updated, which is how a wrong
        // event gets noticed.
        for (const Counter& other : kCounters)
            (sc->*other.event).Subscribe([&raised, &other, &savedWhenRaised, &c] {
                ++raised[other.name];
                // Reads the preferences during the event itself. If the event came before the
                // save, the old value would still be there and the check for -5 would fail.
                if (&other == &c)
                    savedWhenRaised = (*StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))).*c.field;
            });
        (sc->*c.update)(-5); // stored as given: callers keep counters in range
        EXPECT_EQ(store->storeData.*c.field, -5);
        EXPECT_EQ(savedWhenRaised, -5) << "subscribers see the saved value";
        EXPECT_EQ(raised[c.name], 1);
        // The map gains an entry only for a name that was raised or looked up, so a size of 1
        // leaves room for this counter alone.
        EXPECT_EQ(raised.size(), 1u) << "no other counter's event";
        // The subscribers hold references to raised and savedWhenRaised, which end with this pass,
        // so they have to go before the next update raises anything.
        for (const Counter& other : kCounters) (sc->*other.event).Clear();
    }
}

TEST_F(SceneControllerTest, ExperienceRaisesTheRankButNeverLowersIt) {
    SceneController* sc = NewSceneController();
    const int rankAt0 = store->storeData.currentRank;
    sc->UpdateXP(44);
    const int rankAt44 = Catalogue().GetPlayerRankFromXP(44);
    // If 44 experience gave no higher rank than 0, the check after the drop would prove nothing.
    ASSERT_GT(rankAt44, rankAt0);
    EXPECT_EQ(store->storeData.currentRank, rankAt44);
    // The experience itself does go back to 0; the rank stays where it was.
    sc->UpdateXP(0);
    EXPECT_EQ(store->storeData.currentRank, rankAt44);
}

TEST_F(SceneControllerTest, WinsOnlyGrowAndAlwaysSave) {
    SceneController* sc = NewSceneController();
    // Set in memory only. The 7 read from the preferences below can therefore only have got there
    // through SetWins(3), which refuses the lower number but still saves.
    store->storeData.wins = 7;
    sc->SetWins(3);
    EXPECT_EQ(store->storeData.wins, 7);
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))->wins, 7);
    sc->SetWins(9);
    sc->SetAdvanceWins(4);
    // Below the 4 just set, so it is ignored in the same way as a lower number of wins.
    sc->SetAdvanceWins(2);
    auto saved = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
    EXPECT_EQ(saved->wins, 9);
    EXPECT_EQ(saved->advanceWins, 4);
}

TEST_F(SceneControllerTest, InitStartsInstanceIdsAt100000AndOpensTheVillage) {
    UiProbe probe(dir);
    SceneController* sc = NewSceneController();
    sc->Init();
    EXPECT_EQ(sc->_instanceIdCounter, 100000);
    EXPECT_EQ(probe.Count("VillageWindow"), 0) << "the village opens 0.1 s later";
    // Long enough to pass the 0.1 s delay with some frames to spare.
    StepSeconds(0.2f);
    EXPECT_EQ(probe.Count("VillageWindow"), 1);
}

namespace {
struct CostCase {
    int type;
    std::vector<std::string> shortWindows; // what opens when the balance is short
};
} // namespace

TEST_F(SceneControllerTest, UseCostPaysExactlyEnoughAndRefusesOneShort) {
    UiProbe probe(dir);
    SceneController* sc = NewSceneController();
    remote->fetchCompleted = false;
    // An empty list means that a short balance is refused without opening a window. The list is
    // compared as a whole, so an extra window fails as surely as a missing one.
    const std::vector<CostCase> cases = {
        {148, {"ShopWindow"}},
        {151, {}},
        {152, {}},
        {257, {"MessageWindow", "OutOfEnergyWindow"}},
        {272, {"MessageWindow"}},
        {678, {"ShopWindow"}},
        {792, {}},
        {793, {}},
    };
    // Types 151 and 152 live in the scene controller, the others in the stored profile. The
    // default branch stands for 793, the one type in the table without a case, so a new row needs
    // its own case here and in setBalance.
    auto balance = [&](int type) -> int {
        StoreData& s = store->storeData;
        switch (type) {
        case 148: return s.coinCount;
        case 151: return sc->currentCouragePoints();
        case 152: return sc->currentRagePoints();
        case 257: return s.energyCount;
        case 272: return s.cashCount;
        case 678: return s.keyCount;
        case 792: return s.foodCount;
        default: return s.tokenCount;
        }
    };
    // Writes the profile fields directly instead of calling the update methods, so that setting up
    // a balance neither saves nor raises counter events.
    auto setBalance = [&](int type, int v) {
        StoreData& s = store->storeData;
        switch (type) {
        case 148: s.coinCount = v; break;
        case 151: sc->SetCurrentCouragePoints(v); break;
        case 152: sc->SetCurrentRagePoints(v); break;
        case 257: s.energyCount = v; break;
        case 272: s.cashCount = v; break;
        case 678: s.keyCount = v; break;
        case 792: s.foodCount = v; break;
        default: s.tokenCount = v; break;
        }
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE("cost type " + std::to_string(c.type));
        for (eng::GameObject* layer : {probe.overlay, probe.popup}) {
            // Works on a copy of the list, since destroying a child changes the list it came from.
            // The windows go at once, without waiting for a frame, so that Opened reports only
            // what this row opens.
            std::vector<eng::Transform*> open = layer->transform()->children();
            for (eng::Transform* t : open) eng::GameObject::DestroyImmediate(t->gameObject());
        }
        // One short: 99 against a price of 100. The refusal must leave all 99 in place, and the
        // exact 100 further down must pay and leave 0.
        setBalance(c.type, 99);
        EXPECT_FALSE(sc->IsCostAvailable(c.type, 100));
        EXPECT_FALSE(sc->UseCost(c.type, 100));
        EXPECT_EQ(balance(c.type), 99);
        EXPECT_EQ(probe.Opened(), c.shortWindows);

        setBalance(c.type, 100);
        EXPECT_TRUE(sc->IsCostAvailable(c.type, 100)) << "the same balance test as UseCost";
        EXPECT_TRUE(sc->UseCost(c.type, 100));
        EXPECT_EQ(balance(c.type), 0);
    }
    // An unknown type is refused even at a price of 0, where a comparison of balances alone would
    // let it through.
    EXPECT_FALSE(sc->UseCost(999, 0));
    EXPECT_FALSE(sc->IsCostAvailable(999, 0));
    // The loop has spent the energy and the keys down to 0, and 0 still covers a price of 0.
    EXPECT_TRUE(sc->IsCostAvailable(257, 0)) << "energy and keys answer like every other type";
    EXPECT_TRUE(sc->IsCostAvailable(678, 0));
    // Coins stand at 0 here. A plain comparison would accept 0 against -50, and subtracting the
    // price would then add 50 coins.
    EXPECT_FALSE(sc->UseCost(148, -50)) << "a negative price never pays the player";
}

TEST_F(SceneControllerTest, CourageSpendingCountsAsExpenseAndRaisesItsEvent) {
    SceneController* sc = NewSceneController();
    // Set before subscribing, so that the event count covers the spending alone.
    sc->SetCurrentCouragePoints(25);
    int courageEvents = 0;
    sc->OnChangeCouragePointsCountEvent.Subscribe([&] { ++courageEvents; });
    EXPECT_TRUE(sc->UseCost(151, 10));
    EXPECT_EQ(sc->currentCouragePoints(), 15);
    EXPECT_EQ(courageEvents, 1);
    EXPECT_EQ(sc->totalExpense, 10);
    EXPECT_TRUE(sc->UseCost(151, 15));
    // The expense adds up over purchases: 10 and then 15 make 25, which is all the courage there
    // was.
    EXPECT_EQ(sc->totalExpense, 25);
}

TEST_F(SceneControllerTest, EarnedRewardsSumAndAWaitingWindowCreditsFirst) {
    UiProbe probe(dir);
    SceneController* sc = NewSceneController();
    SceneController::RewardMap a, b;
    a.Set(148, 100);
    b.Set(148, 50);
    b.Set(678, 1);
    sc->AddToEarnedRewards(a);
    sc->AddToEarnedRewards(b);
    // An empty pointer is accepted and changes nothing, as the sums below show.
    sc->AddToEarnedRewards(nullptr);
    EXPECT_EQ(sc->earnedRewards.Get(148), 150);
    EXPECT_EQ(sc->earnedRewards.Get(678), 1);
    EXPECT_EQ(sc->earnedRewards.size(), 2u);

    const int coins = store->storeData.coinCount, keys = store->storeData.keyCount;
    sc->CheckAndUpdateEarnedRewards();
    // The rest of the test is about a window that is still waiting, so it stops here if none was
    // opened.
    ASSERT_TRUE(CollectRewardsWindowCtrl::instance);
    // A new grant while the window waits: the waiting batch is credited first.
    SceneController::RewardMap c;
    c.Set(272, 5);
    sc->AddToEarnedRewards(c);
    EXPECT_EQ(store->storeData.coinCount, coins + 150);
    EXPECT_EQ(store->storeData.keyCount, keys + 1);
    // The earlier batch has left the map, so its 150 coins and 1 key can't be credited a second
    // time when the new batch is collected.
    EXPECT_EQ(sc->earnedRewards.size(), 1u);
    EXPECT_EQ(sc->earnedRewards.Get(272), 5);

    // The window applies its batch by itself 0.5 s later.
    const int cash = store->storeData.cashCount;
    // Needed again for the second batch: the credit above came from adding a reward, with no time
    // passing for the window's own delay.
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.6f);
    EXPECT_EQ(store->storeData.cashCount, cash + 5);
    EXPECT_TRUE(sc->earnedRewards.empty());
}

TEST_F(SceneControllerTest, CollectingExperienceOpensTheNewRankWindow) {
    UiProbe probe(dir);
    SceneController* sc = NewSceneController();
    SceneController::RewardMap xp;
    // Id 155 is credited to the experience, and 44 is enough to raise the rank of a new profile,
    // which is what opens the window.
    xp.Set(155, 44);
    sc->AddToEarnedRewards(xp);
    sc->CheckAndUpdateEarnedRewards();
    StepSeconds(0.6f);
    EXPECT_EQ(store->storeData.xp, 44);
    EXPECT_EQ(store->storeData.currentRank, Catalogue().GetPlayerRankFromXP(44));
    EXPECT_EQ(probe.Count("NewRankWindow"), 1);
}

TEST_F(SceneControllerTest, AchievementsUnlockAndStaySet) {
    UiProbe probe(dir);
    SceneController* sc = NewSceneController();
    struct Unlock {
        int id;
        bool StoreData::*flag;
        const char* key;
    };
    // Ids 800 and 833 set the same flag but write different loose keys, so both rows are needed.
    // Each unlock is expected both in the profile and under its loose key, from which a lost
    // document can be restored.
    const Unlock unlocks[] = {
        {306, &StoreData::popAdsRemoved, "popupads_removed"},   {307, &StoreData::allColorsUnlocked, "colors_unlocked"},
        {799, &StoreData::allVehiclesUnlocked, "vehicles_unlocked"}, {800, &StoreData::allStickersUnlocked, "decals_unlocked"},
        {801, &StoreData::allRimsUnlocked, "rims_unlocked"},    {832, &StoreData::allSteersUnlocked, "steers_unlocked"},
        {833, &StoreData::allStickersUnlocked, "stickers_unlocked"},
    };
    int refreshes = 0;
    sc->OnUnlocksChanged.Subscribe([&] { ++refreshes; });
    EXPECT_FALSE(sc->IsAchievementFinished(799));
    for (const Unlock& u : unlocks) {
        sc->FinishAchievement(u.id);
        EXPECT_TRUE(store->storeData.*u.flag) << u.id;
        EXPECT_EQ(eng::Prefs::GetInt(u.key, 0), 1) << u.id;
    }
    // One refresh for each of the seven ids, including 833, whose flag 800 has already set.
    EXPECT_EQ(refreshes, 7);
    EXPECT_TRUE(sc->IsAchievementFinished(799));
    EXPECT_TRUE(sc->IsAchievementFinished(306));
    EXPECT_FALSE(sc->IsAchievementFinished(12345));
    sc->FinishAchievement(789); // no quest-boost window: nothing
    sc->FinishAchievement(798); // no spin wheel: nothing
    auto saved = StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""));
    EXPECT_TRUE(saved->allVehiclesUnlocked && saved->popAdsRemoved && saved->allSteersUnlocked);
}

TEST_F(SceneControllerTest, KingdomLocationAndKeyRules) {
    SceneController* sc = NewSceneController();
    const std::vector<int> kingdoms = Catalogue().GetMarketItem(680)->GetItems();
    // The checks below use the fourth entry, index 3, as the first one that is still locked.
    ASSERT_GE(kingdoms.size(), 4u);
    store->storeData.xp = 25; // kingdom 2: the first three entries are open
    EXPECT_EQ(sc->GetCurrentKingdomIndex(), 2);
    EXPECT_TRUE(sc->IsKingdomUnlocked(kingdoms[0]));
    EXPECT_TRUE(sc->IsKingdomUnlocked(kingdoms[2]));
    EXPECT_FALSE(sc->IsKingdomUnlocked(kingdoms[3]));
    store->storeData.xp = 2500; // past the end of the list
    EXPECT_TRUE(sc->IsKingdomUnlocked(kingdoms.back()));
    // An id outside the list stays locked even though the experience now opens every listed
    // kingdom.
    EXPECT_FALSE(sc->IsKingdomUnlocked(-7));
    store->storeData.xp = -15;
    // With negative experience not even the first kingdom is open.
    EXPECT_FALSE(sc->IsKingdomUnlocked(kingdoms[0]));

    EXPECT_TRUE(SceneController::IsMissionGivesKeyReward(8));
    EXPECT_TRUE(SceneController::IsMissionGivesKeyReward(0));
    EXPECT_FALSE(SceneController::IsMissionGivesKeyReward(10));
    EXPECT_EQ(SceneController::GetUpgradeCost(2), 4500);

    const Data::LocationItemData* coldWar = Catalogue().GetLocationItem(448);
    ASSERT_NE(coldWar, nullptr);
    // A location without a rank requirement can't be shown locked by a low rank, so the steps
    // inside apply only when it has one.
    if (coldWar->unlockRank > 0) {
        // One rank short keeps it locked; an explicit unlock then opens it in spite of the rank.
        store->storeData.currentRank = coldWar->unlockRank - 1;
        EXPECT_FALSE(sc->IsLocationUnlocked(448));
        sc->UnlockLocation(448, true);
        EXPECT_TRUE(sc->IsLocationUnlocked(448));
        EXPECT_TRUE(sc->IsAchievementFinished(345));
        // Takes the explicit unlock back, so that the last check rests on the rank alone. Reaching
        // unlockRank exactly is enough.
        sc->UnlockLocation(448, false);
        store->storeData.currentRank = coldWar->unlockRank;
        EXPECT_TRUE(sc->IsLocationUnlocked(448));
    }
    EXPECT_FALSE(sc->IsLocationUnlocked(-1)) << "no record: locked";
}

TEST_F(SceneControllerTest, QuestProgressFollowsTrackedActions) {
    SceneController* sc = NewSceneController();
    (void)sc;
    QuestsController* qc = eng::GameObject::Create("Quests")->AddComponent<QuestsController>();
    std::vector<const Data::QuestItemData*> upgrades;
    for (int id : Catalogue().GetAcivedQuests())
        if (auto* q = Catalogue().GetQuestItem(id); q && q->linkedQuestId == int(Data::QuestGoals::BUILD_UPGRADES))
            upgrades.push_back(q);
    // With no matching quest the loops below would pass without checking anything.
    ASSERT_FALSE(upgrades.empty()) << "the shipped quests track house upgrades";
    // Quests open by the number of wins compared with their unlockRank, not by the player's rank.
    // At 0 wins one action moves the quests that need none to 1 and leaves the others at 0.
    store->storeData.wins = 0;
    qc->OnFinishUserAction(Data::QuestGoals::BUILD_UPGRADES, 1);
    for (auto* q : upgrades)
        EXPECT_EQ(store->GetQuestValue(q->itemId), q->unlockRank <= 0 ? 1 : 0) << "locked quests stay";
    store->storeData.wins = 1000;
    // Far more actions than the targets ask for, so every quest should end at its linkedQuestValue
    // instead of counting on to 200.
    for (int i = 0; i < 200; ++i) qc->OnFinishUserAction(Data::QuestGoals::BUILD_UPGRADES, 1);
    for (auto* q : upgrades) EXPECT_EQ(store->GetQuestValue(q->itemId), q->linkedQuestValue) << "clamped at the target";
}
