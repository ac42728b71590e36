// Quests, crates, daily rewards and the spin wheel on the real templates.
#include <map>

#include "ProgressionFixture.h"
#include "core/QuestsController.h"
#include "data/ContentStore.h"
#include "data/Items.h"
#include "engine/core/datetime.h"
#include "engine/core/random.h"
#include "progression/CratesWindowCtrl.h"
#include "progression/DailyRewardsWindowCtrl.h"
#include "progression/QuestsWindowCtrl.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"

namespace {

// Puts the shipped templates over the test assets and replaces the wall clock with one the test
// moves. Engine steps do not advance that clock, so waits in dates need Forward, while timers and
// animations need StepSeconds.
class RewardWindowsTest : public ProgressionTest {
public:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The cache is cleared after the new root is added, so that templates found before it are
        // looked up again.
        eng::Assets::AddOverlayRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Templates::ClearCache();
        // the coin flight must call back for the grants to happen
        probe->ui->ResourceExpenditureWindow = "UI/ResourceExpenditureWindow";
        // The lambda reads now through this on each call, so a change made by Forward is seen at
        // once.
        eng::DateTime::SetClockOverride([this] { return eng::DateTime(now, eng::DateTimeKind::Utc); });
    }
    void TearDown() override {
        // The override points into this fixture, so it is removed before the rest is torn down.
        eng::DateTime::SetClockOverride(nullptr);
        ProgressionTest::TearDown();
    }
    void Forward(double seconds) { now += int64_t(seconds * double(eng::TimeSpan::TicksPerSecond)); }
    // A fixed starting moment, so that results do not depend on the day the tests run.
    int64_t now = eng::DateTime::FromParts(2026, 6, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc).Ticks();
    const Items& Catalogue() { return *Items::instance; }
};

// Returns -1 for a missing cell or one without data, which cannot be mistaken for a real count of
// 0.
int CellCount(const eng::Handle<ResourceItemCtrl>& h) { return h && h->data ? h->data->count : -1; }

// ---- quests ----

TEST_F(RewardWindowsTest, QuestRowsFollowTheWinsWithFillers) {
    // Fillers make up what the open slots leave, to five rows in each case: 3 + 2 at no wins, 4 +
    // 1 at 301 and 5 + 0 at 600.
    struct Case {
        int wins;
        size_t slots;
        std::vector<int> fillers;
    } cases[] = {{0, 3, {747, 748}}, {301, 4, {747}}, {600, 5, {}}};
    for (const Case& c : cases) {
        Profile().wins = c.wins;
        const std::vector<int> rows = QuestsWindowCtrl::RowIds();
        // Asserted, not just expected, because the next line steps back from the end by the number
        // of fillers and needs that many rows.
        ASSERT_EQ(rows.size(), c.slots + c.fillers.size()) << "wins " << c.wins;
        EXPECT_EQ(std::vector<int>(rows.end() - long(c.fillers.size()), rows.end()), c.fillers) << "wins " << c.wins;
        for (size_t i = 0; i < c.slots; ++i) EXPECT_NE(rows[i], 0) << "empty slots get no row";
    }
}

TEST_F(RewardWindowsTest, ADoubleTappedQuestClaimPaysOnceAndFreesTheSlot) {
    Profile().wins = 0;
    // A stored value of 1 meets this quest's goal, which is what brings up its claim button.
    store->SetQuestValue(751, 1); // "First brick": 500 coins
    probe->ui->ShowQuestsWindow();
    QuestsWindowCtrl* w = QuestsWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    StepSeconds(0.2f);
    QuestItemCtrl* row = nullptr;
    // The row is found by its quest id, so the test does not depend on the order of the rows.
    for (QuestItemCtrl* r : w->gameObject()->GetComponentsInChildren<QuestItemCtrl>())
        if (r->_itemId == 751) row = r;
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ClaimButton->activeSelf());
    // a locked filler says why
    for (QuestItemCtrl* r : w->gameObject()->GetComponentsInChildren<QuestItemCtrl>())
        if (r->_itemId == 747) EXPECT_EQ(r->UnlockRankText->text, "Unlocks at rank 300");
    const int coins = Coins();
    row->OnClickClaimButton();
    EXPECT_FALSE(row->ClaimButton->activeSelf()) << "the button hides on the tap";
    row->OnClickClaimButton(); // a second tap inside the 0.5 s flight
    StepSeconds(2.0f);
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_TRUE(store->IsQuestClaimed(751));
    const std::vector<int> rows = QuestsWindowCtrl::RowIds();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), 751), 0);
    // Compares the linked goals and not only the item ids, as a different item could still be tied
    // to the goal just finished.
    const int goal = Catalogue().GetQuestItem(751)->linkedQuestId;
    EXPECT_NE(Catalogue().GetQuestItem(rows[0])->linkedQuestId, goal) << "the next slot holds another goal";
}

TEST_F(RewardWindowsTest, TheBoostWindowPaysOnceEitherWayAndNeverForAClaimedQuest) {
    const Data::QuestItemData* quest = Catalogue().GetQuestItem(752); // 5 energy
    // Checks that the last reward is energy, id 257, since the counts expected below rest on it.
    ASSERT_TRUE(quest && quest->reward.back().first == 257);
    probe->ui->ShowQuestBoostWindow(quest);
    QuestBoostWindowCtrl* w = QuestBoostWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CellCount(w->ResourceItemFrom), 5);
    // The offer is 80000 coins together with 10 energy, twice the quest's own 5.
    EXPECT_EQ(CellCount(w->ResourceItemTo1), 80000);
    EXPECT_EQ(CellCount(w->ResourceItemTo2), 10);
    const int energy = Profile().energyCount, coins = Coins();
    // Two declines and a finished purchase arrive before the first payment has landed. The first
    // choice decides, so only the plain 5 energy is paid and no coins.
    w->OnClickNoBoostButton();
    w->OnClickNoBoostButton();
    w->OnFinishPurchase();
    StepSeconds(2.0f);
    EXPECT_EQ(Profile().energyCount, energy + 5) << "declined: the quest's own reward, once";
    EXPECT_EQ(Coins(), coins);

    // Boosted: twice the energy and the coins, once; a claimed quest pays nothing more.
    const Data::QuestItemData* other = Catalogue().GetQuestItem(758); // 10 energy
    ASSERT_TRUE(other && other->reward.back().first == 257);
    probe->ui->ShowQuestBoostWindow(other);
    QuestBoostWindowCtrl* b = QuestBoostWindowCtrl::instance.Get();
    b->OnFinishPurchase();
    b->OnFinishPurchase();
    StepSeconds(2.0f);
    // The 5 from the declined quest plus 2 x 10 from this boosted one, although the purchase was
    // reported twice.
    EXPECT_EQ(Profile().energyCount, energy + 5 + 20);
    EXPECT_EQ(Coins(), coins + 80000);
    probe->ui->ShowQuestBoostWindow(other);
    QuestBoostWindowCtrl::instance->OnFinishPurchase();
    StepSeconds(2.0f);
    EXPECT_EQ(Coins(), coins + 80000) << "a claimed quest is never boosted again";
}

// ---- crates ----

TEST_F(RewardWindowsTest, RandomCrateRolls) {
    const Data::CrateItemData* crate = Catalogue().GetCrateItem(CrateOpenWindowCtrl::RandomCrate);
    ASSERT_NE(crate, nullptr);
    // RollCrate draws a position in randomItems, not an id, so the scripted draw needs the
    // position of the wanted id. Gives -1 when the crate has no such id.
    auto indexOf = [&](int key) {
        int i = 0;
        for (const auto& [id, n] : crate->randomItems) {
            if (id == key) return i;
            ++i;
        }
        return -1;
    };
    // Scripted draws: the entry first, then the amount.
    struct Case {
        // k scales the coins: at 0 a draw of 6000 stays 6000, at 5 a draw of 14999 becomes 29998.
        int key, k, amount, wantId, want;
    } cases[] = {{148, 0, 6000, 148, 6000}, {148, 5, 14999, 148, 29998}, {678, 0, 4, 678, 4}};
    for (const Case& c : cases) {
        std::vector<int> draws = {indexOf(c.key), c.amount};
        size_t next = 0;
        // The stub ignores the range it is given and hands out its two values in order, so
        // RollCrate may draw at most twice here.
        auto roll = CrateOpenWindowCtrl::RollCrate(crate, c.k, [&](int, int) { return draws[next++]; });
        EXPECT_EQ(roll.shownId, c.wantId);
        EXPECT_EQ(roll.guaranteed.Get(c.wantId), c.want) << "k " << c.k << " r " << c.amount;
    }
    // Seeded draws: keys always 2 to 4, every entry about equally often.
    eng::Random random(5);
    std::map<int, int> seen, keys;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        auto roll = CrateOpenWindowCtrl::RollCrate(crate, 0, [&](int a, int b) { return random.Range(a, b); });
        // The first guaranteed entry is the one that was drawn, so its id is what gets counted.
        ++seen[roll.guaranteed.front().first];
        if (const int* k = roll.guaranteed.Find(678)) ++keys[*k];
    }
    EXPECT_EQ(seen.size(), crate->randomItems.size());
    // With 4000 draws the standard deviation of a share is at most 0.5 / sqrt(4000), about 0.008,
    // so a tolerance of 0.03 leaves room for chance but not for a skewed roll.
    for (auto& [id, count] : seen) EXPECT_NEAR(double(count) / n, 1.0 / double(crate->randomItems.size()), 0.03) << id;
    for (auto& [k, count] : keys) EXPECT_TRUE(k >= 2 && k <= 4) << k;
}

// Follows one crate from refusal to payment. Without a key nothing opens, one key is spent on
// opening, and the claim closes the window first and credits the coins only afterwards.
TEST_F(RewardWindowsTest, CratesOpenOnlyWhenPaidAndClaimAfterTheirWindowClosed) {
    Profile().keyCount = 0;
    probe->ui->ShowCrateCollectionWindow();
    CrateCollectionWindowCtrl* col = CrateCollectionWindowCtrl::instance.Get();
    ASSERT_NE(col, nullptr);
    col->WoodenCrateItem->OnClickOpen();
    EXPECT_EQ(CrateOpenWindowCtrl::instance.Get(), nullptr) << "an unpaid crate stays shut";
    Profile().keyCount = 1;
    col->WoodenCrateItem->OnClickOpen();
    CrateOpenWindowCtrl* w = CrateOpenWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Profile().keyCount, 0);
    // Gives the opening time to play out, since the claim button has to be showing before it is
    // used.
    StepSeconds(2.5f);
    ASSERT_TRUE(w->ClaimButton->activeSelf());
    const int coins = Coins();
    w->OnClickClaimButton();
    w->OnClickClaimButton();
    StepSeconds(0.2f);
    EXPECT_EQ(CrateOpenWindowCtrl::instance.Get(), nullptr) << "the window closed at once";
    // After 0.2 s the window is gone but nothing is paid yet, so the grant must not depend on the
    // window staying alive.
    EXPECT_EQ(Coins(), coins);
    StepSeconds(2.0f);
    EXPECT_EQ(Coins(), coins + 1000) << "kingdom 0 pays the first coin entry, once, after the window went";
    EXPECT_TRUE(CrateCollectionWindowCtrl::instance->IsActive()) << "the collection comes back";
}

TEST_F(RewardWindowsTest, TheRewardTileCreditsAtOnceAndFliesAtMostThirtyIcons) {
    // The icons do not decide the amount: 2 coins fly none, 30 fly 10 and 6000 stop at 30, yet the
    // full count is credited each time.
    for (auto [count, icons] : {std::pair{2, 0}, {30, 10}, {6000, 30}}) {
        eng::GameObject* go = eng::GameObject::Create("Tile", probe->overlay->transform());
        auto* tile = go->AddComponent<CrateCollectItemCtrl>();
        tile->SetData(148, count);
        const int coins = Coins();
        tile->Collect();
        EXPECT_EQ(Coins(), coins + count) << "credited before any icon flies";
        // A second Collect must neither pay nor send out more icons, which both checks after the
        // wait cover.
        tile->Collect();
        StepSeconds(0.6f);
        EXPECT_EQ(Coins(), coins + count);
        EXPECT_EQ(tile->iconsSpawned, icons) << count;
        eng::GameObject::Destroy(go);
        StepSeconds(0.05f);
    }
}

// ---- daily rewards ----

TEST_F(RewardWindowsTest, ADayPaysOnlyWhenDueAndOnce) {
    Items::instance->GetLastCollectedTimeOfDailyReward(); // a fresh profile's wait starts now
    probe->ui->ShowDailyRewardsWindow();
    DailyRewardsWindowCtrl* early = DailyRewardsWindowCtrl::instance.Get();
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->_isDue);
    const int coins = Coins();
    // Calls the paying step directly, past the buttons, so the check for a due day has to be made
    // in there as well.
    early->FinishDailyReward();
    EXPECT_EQ(Coins(), coins) << "not due: nothing pays";
    EXPECT_EQ(Items::instance->GetLastCollectedDailyRewardIndex(), -1);
    early->Close();

    struct Case {
        // paid is the total for the day: 500 for a plain claim and 3500 with the advert. After a
        // plain claim the advert brings nothing more, so that row stays at 500.
        bool advert, claimFirst;
        int paid;
    } cases[] = {{false, false, 500}, {true, false, 3500}, {true, true, 500}};
    for (const Case& c : cases) {
        // One second more than a day of 86400 s, so each case starts with a reward due.
        Forward(86401);
        // Puts the cycle back to its start, otherwise the second case would be on day 2 with other
        // amounts.
        ContentStore::SetInt("last_daily_reward_index", -1);
        probe->ui->ShowDailyRewardsWindow();
        DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get();
        ASSERT_TRUE(w && w->_isDue);
        EXPECT_EQ(w->_currentDailyRewardIndex, 0) << "nothing stored: day 1";
        const int before = Coins();
        if (c.claimFirst) w->OnClickClaimButton();
        if (c.advert) {
            w->OnClickRewardAdButton();
            // The result is dropped because in the claim-first case there may be no advert
            // waiting.
            ads->Finish();
        }
        if (!c.claimFirst && !c.advert) w->OnClickClaimButton();
        // One more claim in each case, after the day has been paid, must add nothing.
        w->OnClickClaimButton();
        EXPECT_EQ(Coins(), before + c.paid) << "advert " << c.advert << " claim first " << c.claimFirst;
        EXPECT_FALSE(w->RewardAdButton->activeSelf()) << "after a claim the advert button hides";
        w->Close();
        StepSeconds(1.0f);
    }
    // After the last day of the cycle: day 1 again, no entry finished.
    const int days = int(Catalogue().GetAllDailyRewards().size());
    // The stored index is that of the last day, so the next due day wraps round to index 0.
    ContentStore::SetInt("last_daily_reward_index", days - 1);
    Forward(86401);
    probe->ui->ShowDailyRewardsWindow();
    DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get();
    EXPECT_EQ(w->_currentDailyRewardIndex, 0);
    StepSeconds(0.2f);
    for (auto* e : w->gameObject()->GetComponentsInChildren<DailyRewardsCompletedItemCtrl>())
        EXPECT_FALSE(e->FinishedPanel->activeSelf());
}

TEST_F(RewardWindowsTest, TimedRewardWaitsAndTileDays) {
    // now - h hours + m minutes + (s + 10) seconds, as the gift's never-collected time
    struct Case {
        int wait, remaining;
    } cases[] = {{3600, 10}, {5400, 3610}, {14400, 10}};
    // For 5400 s, which is 1 h 30 min, the offset is -3600 + 1800 + 10 = -1790, leaving 5400 -
    // 1790 = 3610. Waits of whole hours, such as 3600 and 14400, leave just the 10 s.
    for (const Case& c : cases)
        EXPECT_EQ(c.wait - int(-DailyRewardItemCtrl::NeverCollectedOffsetSeconds(c.wait)), c.remaining) << c.wait;
    EXPECT_EQ(SevenDaysRewardItemCtrl::DayLabel("3", 2, 1), "13");
    EXPECT_EQ(SevenDaysRewardItemCtrl::DayLabel("3", 2, 0), "3");

    // The gift pays its 300 coins and reports one daily-reward action, once per wait.
    eng::GameObject::Create("Quests")->AddComponent<QuestsController>();
    probe->ui->ShowDailyRewardsWindow();
    DailyRewardsWindowCtrl* w = DailyRewardsWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    DailyRewardItemCtrl* gift = w->GiftItem.Get();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->ClaimButton->activeSelf());
    // The overridden clock stands still here, so the countdown must run on engine steps; 10.5 s
    // takes it just past its ten.
    StepSeconds(10.5f);
    ASSERT_TRUE(gift->ClaimButton->activeSelf()) << "nothing stored: claimable 10 s after it is shown";
    // Quest 752 serves as the counter for daily-reward actions, so a rise of 1 after two taps
    // shows that the second was not reported.
    const int coins = Coins(), progress = store->GetQuestValue(752);
    gift->OnClickClaimButton();
    gift->OnClickClaimButton();
    StepSeconds(1.5f);
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(store->GetQuestValue(752), progress + 1);
    EXPECT_FALSE(gift->ClaimButton->activeSelf()) << "the next wait started";

    // A stored minimum date-time: the gift waits as if nothing were stored.
    Items::instance->SetRewardCollected(DailyRewardsWindowCtrl::TimedGift, eng::DateTime::MinValue());
    gift->SetData(DailyRewardsWindowCtrl::TimedGift);
    // The same 10 s as for a gift with nothing stored, and not a wait worked out from the minimum
    // date.
    EXPECT_EQ(gift->_timeRemaining, 10);
}

// ---- spin wheel ----

TEST_F(RewardWindowsTest, WheelAngles) {
    // Twelve full turns are 4320 degrees and slot 3 adds 3 x 45 = 135. The angle is negative in
    // the direction of the spin.
    EXPECT_EQ(SpinWheelController::EndAngle(12, 3), -(4320.0f + 135.0f));
    struct Case {
        float angle;
        int slot;
    } cases[] = {{0, 0}, {-45, 1}, {-135, 3}, {-315, 7}, {-360, 0}, {45, 7}, {-4455, 3}};
    // Full turns drop out and positive angles wrap round: -4455 + 4320 = -135 is slot 3, and 45 is
    // the same as -315, slot 7.
    for (const Case& c : cases) EXPECT_EQ(SpinWheelController::SlotUnderPointer(c.angle), c.slot) << c.angle;
}

TEST_F(RewardWindowsTest, EverySeededSpinPaysTheCellUnderThePointer) {
    // Enough for 200 spins at up to five keys each, so no spin is refused for lack of keys.
    Profile().keyCount = 1000;
    probe->ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::FirstWheel);
    SpinWheelWindowCtrl* w = SpinWheelWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    SpinWheelController* wheel = w->SpinWheelController.Get();
    ASSERT_NE(wheel, nullptr);
    eng::Random random(42);
    // The wheel keeps a pointer to the local generator, which therefore has to outlive the spins.
    // The fixed seed makes each run stop at the same slots.
    wheel->random = &random;
    auto* arrow = w->gameObject()->GetComponentInChildren<SpinWheelArrowCtrl>();
    ASSERT_NE(arrow, nullptr);
    std::set<int> slots;
    for (int spin = 0; spin < 200; ++spin) {
        // Showing the wheel again sets it up for a new spin. With the last reward still shown, the
        // waiting loop below would end before the wheel had moved.
        probe->ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::FirstWheel);
        // flicks keeps counting from spin to spin, so only its growth says something about this
        // one.
        const int flicksBefore = arrow->flicks;
        w->OnClickSpinButton();
        ASSERT_FALSE(w->_closeAvailable);
        w->Close();
        ASSERT_TRUE(w->IsActive()) << "no closing from the spin on";
        // At most 224 steps of 1/16 s, or 14 s, with an early end once the reward shows. 1/16 is
        // exact in binary, so the step adds no rounding of its own.
        for (int i = 0; i < 16 * 14 && !w->rewardShown(); ++i) eng::Engine::Step(1.0f / 16.0f);
        ASSERT_TRUE(w->rewardShown()) << "spin " << spin;
        const float angle = wheel->WheelAngle();
        const int slot = SpinWheelController::SlotUnderPointer(angle);
        // std::remainder gives the signed distance to the nearest multiple of 45: 0 for -4455, but
        // 1 for -4454.
        EXPECT_NEAR(std::remainder(angle, 45.0f), 0.0f, 0.01f) << "never between two slots";
        // The slot comes from the angle where the wheel came to rest, so the reward is compared
        // with what the player sees and not with the slot that was drawn.
        EXPECT_EQ(w->_rewardId, wheel->ResourceItems[size_t(slot)]->data->id);
        EXPECT_EQ(w->_rewardCount, wheel->ResourceItems[size_t(slot)]->data->count);
        EXPECT_GT(arrow->flicks, flicksBefore) << "the pegs flick the pointer";
        slots.insert(slot);
        w->_closeAvailable = true; // skip the collect for the next spin
    }
    // Shows that the draw can reach all eight slots and that the checks above were not passed on a
    // few of them.
    EXPECT_EQ(slots.size(), 8u);
}

TEST_F(RewardWindowsTest, CollectOnTheFirstWheelShowsTheGoldenOneAndAStaleSpinNeverPays) {
    Profile().keyCount = 5;
    probe->ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::FirstWheel);
    SpinWheelWindowCtrl* w = SpinWheelWindowCtrl::instance.Get();
    w->OnClickSpinButton();
    // Long enough for a whole spin, as the reward check that follows requires.
    StepSeconds(13.0f);
    ASSERT_TRUE(w->rewardShown());
    w->CollectReward();
    // Collecting has already started the change to the golden wheel, and a close at this point
    // must not cut it short.
    w->Close();
    EXPECT_TRUE(w->IsActive()) << "closing waits for the golden wheel";
    StepSeconds(2.2f);
    EXPECT_EQ(w->spinWheelId(), SpinWheelWindowCtrl::GoldenWheel);
    // The golden wheel offers a product where the first one has its spin button.
    EXPECT_TRUE(w->ShopItem->activeSelf());
    EXPECT_FALSE(w->SpinButton->activeSelf());

    // The product's unlock turns only the golden wheel on screen.
    w->TurnWheel();
    // Stops partway through the turn, so that hiding and showing the window leaves an unfinished
    // spin behind.
    StepSeconds(2.0f);
    w->Hide();
    probe->ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::GoldenWheel); // set-up stops the leftover spin
    // Longer than the 13 s that were enough for a full spin above, so a spin that had survived
    // would have shown its reward by now.
    StepSeconds(15.0f);
    EXPECT_FALSE(w->rewardShown()) << "a stopped spin never pays";
    w->Hide();
    // Finishing this achievement is how the unlock arrives. The window is hidden at that moment,
    // so the wheel must stay still and nothing may be shown.
    sc->FinishAchievement(798);
    StepSeconds(15.0f);
    EXPECT_FALSE(w->rewardShown()) << "a hidden window does not turn";
}

} // namespace
