// The result window: what leaving a level pays, once.
#include "ProgressionFixture.h"
#include "data/Items.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

// Keeps the set-up that the result tests share. End() plays a level to its result window and hands
// that window back; the tests then call its click handlers directly and compare the profile's
// coins, wins and current mission with what they were before.
class ResultTest : public ProgressionTest {
public:
    // Read from the catalogue in SetUp, so the expected sums follow the shipped prices and not
    // numbers fixed in the tests.
    int reward = 0, adReward = 0, skipCost = 0;
    void SetUp() override {
        ProgressionTest::SetUp();
        reward = Items::instance->missionReward;
        adReward = Items::instance->moreCoinAdsReward;
        skipCost = Items::instance->skipCost;
        // With a zero amount a missing or doubled payment would look the same as a correct one, so
        // the set-up stops here.
        ASSERT_GT(reward, 0);
        ASSERT_GT(adReward, 0);
        // Has to follow the base SetUp, which creates the probe whose template paths are replaced
        // here.
        ProbeWindow(probe->ui->ModeFinishedWindow, "ModeFinishedWindow");
        ProbeWindow(probe->ui->RateAppWindow, "RateAppWindow");
        ProbeWindow(probe->ui->ModeSelectionWindow, "ModeSelectionWindow");
    }
    // Points a window's template path at a minimal file holding a name and a ClosableWindowCtrl.
    // The field gets the path without its extension: RateAppWindow becomes UI/ProbeRateAppWindow,
    // stored as UI/ProbeRateAppWindow.json. The stream creates no folders, so the UI folder must
    // exist already. The cache is cleared so that the new file is the one read.
    void ProbeWindow(std::string& field, const std::string& name) {
        field = "UI/Probe" + name;
        std::ofstream(dir / "probe_assets" / ("UI/Probe" + name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "ClosableWindowCtrl"}]})";
        eng::Templates::ClearCache();
    }
    // Plays shown level `level` to its end with `collisions` hits; the level's
    // own catalogue rewards are collected before the window is examined.
    ResultWindowCtrl* End(int level, bool won, int collisions = 0, bool advance = false) {
        // Stage files use the running number over both modes, while LoadAdvanceCampaign takes the
        // shown one. Advanced level 5 therefore needs Stage55, and Stage56 for Next or a skip to
        // load; classic level 7 needs Stage7 and Stage8.
        const int stage = advance ? level + 50 : level;
        AllowStage(stage);
        AllowStage(stage + 1);
        if (advance) sc->LoadAdvanceCampaign(level);
        else sc->LoadCampaign(level);
        // Set between the load and the end of the level, so that the window works out its bonus
        // from this count.
        sc->_collisionCount = collisions;
        if (won) {
            sc->Victory();
        } else {
            // A lost driving level reaches its result in two steps, through closing the
            // restore-position window. A lost battle, further down, gets there with Defeated
            // alone.
            sc->Defeated();
            sc->OnCloseRestorePosiotionWindow();
        }
        ResultWindowCtrl* w = ResultWindowCtrl::instance.Get();
        // Collection waits half a second of real time, so 0.6 s puts the level's own rewards into
        // the profile before a test reads its starting coins.
        StepSeconds(0.6f);
        return w;
    }
};

// The steps a table row can take on the result window. Reinit calls Init on the same window again,
// to show that this does not make a paid level payable once more.
enum class Act { Next, Restart, Home, Advert, Reinit };

// One row of the payout table. rewards and adverts are multipliers of the catalogue amounts, while
// bonus is a plain number of coins: 1, 50, 0 expects one mission reward plus 50 coins.
struct PayoutCase {
    const char* name;
    int level;
    bool won;
    int collisions;
    std::vector<Act> acts;
    // Expected coin change, in units of (reward, bonus, advert).
    int rewards, bonus, adverts;
    int missionAfter; // currentMission 0.6 s after the last act
};

} // namespace

// Runs each row on a freshly loaded level and compares the change in coins, not the total, because
// the profile carries over from row to row.
TEST_F(ResultTest, PayoutTable) {
    const PayoutCase cases[] = {
        {"win without a hit, Next twice", 7, true, 0, {Act::Next, Act::Next}, 1, 100, 0, 8},
        {"win with one hit", 7, true, 1, {Act::Next}, 1, 50, 0, 8},
        {"Init again after paying", 7, true, 0, {Act::Next, Act::Reinit, Act::Next}, 1, 100, 0, 8},
        {"advert, then Next", 7, true, 0, {Act::Advert, Act::Next}, 1, 100, 1, 8},
        {"advert after a defeat, then Restart", 7, false, 0, {Act::Advert, Act::Restart}, 0, 0, 1, 7},
        {"Home after a win", 7, true, 0, {Act::Home}, 0, 0, 0, 7},
        {"Next, then Home before the level loads", 7, true, 0, {Act::Next, Act::Home, Act::Next}, 1, 100, 0, 7},
        {"every 4th level asks to rate first", 8, true, 1, {Act::Next}, 0, 0, 0, 8},
        {"every 4th level pays on the second Next", 8, true, 1, {Act::Next, Act::Next}, 1, 50, 0, 9},
    };
    for (const PayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResultWindowCtrl* w = End(c.level, c.won, c.collisions);
        ASSERT_NE(w, nullptr);
        // A win starts at 100 and loses 50 for each hit, so one hit leaves 50. A defeat has no
        // bonus at all.
        EXPECT_EQ(w->noCollisionBonus, c.won ? 100 - 50 * c.collisions : 0);
        EXPECT_EQ(w->Payout(), c.won ? reward + 100 - 50 * c.collisions : 0);
        const int before = Coins();
        // An act can lead to the window being destroyed. The handle then yields null and the
        // remaining acts of the row are skipped, which a raw pointer could not detect.
        eng::Handle<ResultWindowCtrl> h(w);
        for (Act a : c.acts) {
            ResultWindowCtrl* live = h.Get();
            if (!live) break;
            switch (a) {
            case Act::Next: live->OnClickNextButton(); break;
            case Act::Restart: live->OnClickRestartButton(); break;
            case Act::Home: live->OnClickHomeButton(); break;
            case Act::Reinit: live->Init(); break;
            case Act::Advert:
                live->OnClickWatchAdsButton();
                // The service only stores the handler in Show, so the coins must not move until
                // Finish calls it.
                EXPECT_EQ(Coins(), before) << "nothing before the advert ends";
                ASSERT_TRUE(ads->Finish());
                // The full 100 is right because both advert rows have no hits. A row with hits and
                // an advert would need the 50 per hit taken off here too.
                EXPECT_EQ(live->_totalRewardsCount, (c.won ? reward + 100 : 0) + adReward);
                break;
            }
        }
        StepSeconds(0.6f);
        // For the row with an advert followed by Next this expects reward + 100 + adReward.
        EXPECT_EQ(Coins() - before, c.rewards * reward + c.bonus + c.adverts * adReward);
        EXPECT_EQ(sc->currentMission, c.missionAfter);
        // Whatever happened, the level's result window is finished with after leaving.
        if (ResultWindowCtrl* live = h.Get(); live && live->leaving()) EXPECT_TRUE(live->IsClosing() || !live->IsActive());
        // Clears the window and the level by hand, since rows that end on the same level, such as
        // those with Home, leave them standing.
        if (ResultWindowCtrl* live = h.Get()) eng::GameObject::Destroy(live->gameObject());
        if (sc->missionStarted) sc->UnloadMission();
        // The level 8 rows count on being asked to rate on their first Next. A flag left over from
        // an earlier row would make that click pay at once.
        LocalStore::SetData("rated_app", false);
        Frames(2);
    }
}

TEST_F(ResultTest, TheLastLevelOfEachModeLeadsToModeFinished) {
    // Shown level 50 is the end of both modes: running number 50 in classic, 100 in advanced.
    for (bool advance : {false, true}) {
        SCOPED_TRACE(advance ? "advanced 50" : "classic 50");
        LocalStore::SetData("rated_app", true); // stage 100 would ask to rate first
        // The profile is set so that level 50 is the one still to be won in the mode under test,
        // with classic complete in the advanced pass.
        Profile().wins = advance ? 50 : 49;
        Profile().advanceWins = advance ? 49 : 0;
        ResultWindowCtrl* w = End(50, true, 0, advance);
        ASSERT_NE(w, nullptr);
        const int before = Coins();
        w->OnClickNextButton();
        EXPECT_EQ(Coins(), before + reward + 100);
        StepSeconds(0.6f);
        EXPECT_EQ(probe->Count("ModeFinishedWindow"), 1);
        EXPECT_FALSE(sc->missionStarted) << "the level was unloaded";
        EXPECT_EQ(sc->currentMission, advance ? 100 : 50) << "no level 51 / 101 is loaded";
        // Removes the window by name, so that the count of 1 in the second pass cannot come from
        // the first.
        for (eng::Transform* t : probe->overlay->transform()->children())
            if (t->gameObject()->name == "ModeFinishedWindow") eng::GameObject::Destroy(t->gameObject());
        Frames(2);
    }
}

// Shown level 5 of the advanced mode is mission 55. One skip takes advanceWins from 4 to 5 and
// loads 56; a second skip that got through would show in the coins, the wins or the mission.
TEST_F(ResultTest, SkipOnAdvancedLevelFiveChargesOnceAndWinsIt) {
    Profile().wins = 30;
    Profile().advanceWins = 4;
    ResultWindowCtrl* w = End(5, false, 0, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shownLevel(), 5);
    // UpdateCoin sets the total and does not add to it. The 10 coins over the price are what must
    // be left after a single charge.
    sc->UpdateCoin(skipCost + 10);
    w->OnClickSkipLevelButton();
    w->OnClickSkipLevelButton();
    EXPECT_EQ(Coins(), 10) << "charged once";
    EXPECT_EQ(Profile().advanceWins, 5);
    EXPECT_EQ(sc->currentMission, 56);
    EXPECT_TRUE(sc->isAdvanceCampaign);
}

TEST_F(ResultTest, SkipWithoutCoinsChangesNothingAndOpensTheShop) {
    Profile().wins = 4;
    ResultWindowCtrl* w = End(5, false);
    ASSERT_NE(w, nullptr);
    // One coin short of the price is the nearest total that must be refused.
    sc->UpdateCoin(skipCost - 1);
    w->OnClickSkipLevelButton();
    EXPECT_EQ(Coins(), skipCost - 1);
    EXPECT_EQ(Profile().wins, 4);
    EXPECT_FALSE(w->leaving()) << "the window stays for another choice";
    EXPECT_EQ(probe->Count("ShopWindow"), 1);
    // Level 50 lost: no skip is offered at all.
    Profile().wins = 49;
    sc->UpdateCoin(skipCost * 2);
    // The level 5 window goes first, so that the instance End() reads belongs to level 50.
    eng::GameObject::Destroy(w->gameObject());
    ResultWindowCtrl* last = End(50, false);
    // The handler is called directly with twice the price in hand, so neither a hidden button nor
    // a lack of coins can be the reason why nothing changes.
    last->OnClickSkipLevelButton();
    EXPECT_EQ(Profile().wins, 49);
    EXPECT_EQ(Coins(), skipCost * 2);
}

TEST_F(ResultTest, AdvancedLevelsPastThreeContinueOnlyWithTwentyClassicWins) {
    // Tests both sides of the limit. With 19 classic wins Next pays but stays on mission 54; with
    // 20 it goes on to 55.
    for (int wins : {19, 20}) {
        SCOPED_TRACE(wins);
        Profile().wins = wins;
        Profile().advanceWins = 3;
        ResultWindowCtrl* w = End(4, true, 0, true);
        ASSERT_NE(w, nullptr);
        const int before = Coins();
        // Set before the click, so that a rating question cannot take the place of the payout.
        LocalStore::SetData("rated_app", true);
        w->OnClickNextButton();
        EXPECT_EQ(Coins(), before + reward + 100) << "paid either way";
        StepSeconds(0.6f);
        EXPECT_EQ(sc->currentMission, wins >= 20 ? 55 : 54);
        if (ResultWindowCtrl* live = ResultWindowCtrl::instance.Get()) eng::GameObject::Destroy(live->gameObject());
        if (sc->missionStarted) sc->UnloadMission();
        Frames(2);
    }
}

TEST_F(ResultTest, BattleFormPaysNothingOfItsOwnNextGoesHomeRestartReplays) {
    sc->resourceData.stagePrefabs = {"Prefabs/BattleStageMeadow"};
    // The probe window with the rows the battle form hides.
    std::ofstream(dir / "probe_assets" / "UI/ProbeResultWindow.json") << R"({"name": "ResultWindow",
        "components": [{"type": "ResultWindowCtrl", "SkipLevelPanel": "SkipPanel", "MissionRewardText": "Score/Reward"}],
        "children": [{"name": "SkipPanel"}, {"name": "Score", "children": [{"name": "Reward", "components": [{"type": "Text"}]}]}]})";
    // Without this a result window template cached earlier could be used in place of the one just
    // written.
    eng::Templates::ClearCache();
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Profile().wins = 3;
        ASSERT_TRUE(sc->LoadBattleCampaign(12));
        if (won) sc->Victory();
        else sc->Defeated();
        // Taken before the wait, as a handle, so a window that vanished during collection fails
        // the null check below instead of being used.
        eng::Handle<ResultWindowCtrl> h(ResultWindowCtrl::instance.Get());
        StepSeconds(0.6f); // the battle's own rewards are collected meanwhile
        ResultWindowCtrl* w = h.Get();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->SkipLevelPanel);
        EXPECT_EQ(w->Payout(), 0);
        EXPECT_EQ(w->noCollisionBonus, 0);
        EXPECT_FALSE(w->SkipLevelPanel->activeSelf()) << "no skip after a battle";
        ASSERT_TRUE(w->MissionRewardText);
        // The text's parent is the Score row of the template above; hiding that row hides the
        // reward with it.
        EXPECT_FALSE(w->MissionRewardText->transform()->parent()->gameObject()->activeSelf())
            << "no driving reward or collision bonus rows";
        const int before = Coins();
        // Called although the panel is hidden: the handler itself must refuse, which the unchanged
        // coins and wins below confirm.
        w->OnClickSkipLevelButton();
        if (won) w->OnClickNextButton();
        else w->OnClickRestartButton();
        StepSeconds(0.6f);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(Profile().wins, 3);
        if (won) {
            EXPECT_FALSE(sc->missionStarted) << "Next goes home";
            EXPECT_FALSE(sc->stage);
        } else {
            EXPECT_TRUE(sc->missionStarted) << "Restart replays the battle";
            EXPECT_EQ(sc->currentLevelKind, LevelKind::BATTLE_CAMPAIGN);
            EXPECT_EQ(sc->currentMission, 12);
        }
        if (ResultWindowCtrl* live = h.Get()) eng::GameObject::Destroy(live->gameObject());
        if (sc->missionStarted) sc->UnloadMission();
        Frames(2);
    }
}
