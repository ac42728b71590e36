// The simulated opponent of NPC quick games on a battle built in code: its
// gates by level, the gas rule, trench openings, income, the start pause
// and its mask expiry.
#include "../battle/BattleFixture.h"
#include "multiplayer/MC_NPCHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"

namespace {

// Drives the simulated opponent on a lane with three trenches and checks what it places, what it
// pays and what it remembers. SetUp creates the multiplayer controller, builds a started battle
// and takes the opponent from the controller. A test then calls Begin to start the opponent's game
// with a chosen level, money and age, and either feeds choices to _Act or lets time run with
// StepSeconds. Units it drops are counted as enemies through the scene controller. A test that
// needs an empty lane builds another battle and must set battleStarted again before Begin.
class SimulatedOpponentTest : public BattleTest {
public:
    MultiplayerController* mc = nullptr;
    MC_NPCHelperCtrl* npc = nullptr;

    void SetUp() override {
        BattleTest::SetUp();
        mc = eng::GameObject::Create("MultiplayerController")->AddComponent<MultiplayerController>();
        eng::Engine::Step();
        NewBattle("--T--T--T--", LevelKind::LOCAL_NETWORK);
        sc->currentMission = 101;
        sc->battleStarted = true;
        mc->InitNPCMultiplayer();
        mc->mode = Data::MultiplayerMode::NPC;
        // Borrowed from the smart pointer in the controller, so it is read after
        // InitNPCMultiplayer and would dangle if the helper were replaced.
        npc = mc->npcHelper.get();
        ASSERT_TRUE(sc->IsBattleRunning());
        // The trench test relies on indices 0 to 2 existing, with 3 meaning that no trench is
        // open.
        ASSERT_EQ(lane->trenchCount(), 3);
    }

    // The game begins on this battle; then the level, money and age are set.
    void Begin(int level, int money, float secondsSinceStart = 0.0f) {
        npc->_BeginGame();
        npc->SetForTest(level, money, secondsSinceStart);
    }
    int EnemyCount() const { return sc->laneIndex.LiveTotal(true); }
    int EnemiesOf(int id) const { return sc->GetEnemyUnitCount(id); }
    // Gives true for either value when no enemy is alive, so a caller first has to make sure that
    // a unit exists. The visitor returns true to keep the walk going over the whole lane.
    bool AllEnemiesMasked(bool on) const {
        bool all = true;
        sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
            all = all && u->isMaskActivated == on;
            return true;
        });
        return all;
    }
};

// Runs each row with 1000 money, so that only the level and the age can refuse the choice.
TEST_F(SimulatedOpponentTest, EachChoiceHasItsLevelGateAndPaysOnlyForWhatItDrops) {
    struct Case {
        int choice, level;
        float age; // seconds since the start
        bool acts;
    };
    // The aircraft and the gas also wait a random 20-99 and 35-124 s: past
    // 125 s both are due at their lowest level.
    const Case cases[] = {
        {141, 3, 130.0f, false}, {141, 4, 130.0f, true},  {141, 9, 10.0f, false},
        {66, 5, 130.0f, false},  {66, 6, 130.0f, true},   {66, 9, 20.0f, false},
        {68, 2, 0.0f, false},    {68, 3, 0.0f, true},
        {56, 0, 0.0f, true},     {59, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        // A battle per row keeps units dropped by earlier rows out of the exact count of one taken
        // below.
        NewBattle("--T--T--T--", LevelKind::LOCAL_NETWORK);
        sc->battleStarted = true;
        Add(56, false, StartX() + 1.0f); // something for the aircraft to aim at
        Begin(c.level, 1000, c.age);
        const Data::SceneItemData* d = Items::instance->GetSceneItemById(c.choice);
        ASSERT_NE(d, nullptr);
        npc->_Act(c.choice);
        const bool masked = npc->isMaskActivated();
        const bool dropped = EnemiesOf(c.choice) == 1;
        SCOPED_TRACE("choice " + std::to_string(c.choice) + " at level " + std::to_string(c.level));
        EXPECT_EQ(c.choice == 68 ? masked : dropped, c.acts);
        // The mask is free; what is dropped is paid.
        const int paid = c.acts && c.choice != 68 ? d->cost.cost : 0;
        // A refused choice leaves 1000, a unit that costs 10 leaves 990, and choice 68 leaves 1000
        // even when it acts.
        EXPECT_EQ(npc->moneyResource(), 1000 - paid);
        // A refusal by level or age must not use up the aircraft; the same holds for the gas
        // below.
        if (c.choice == 141) EXPECT_EQ(npc->isAircraftUsed(), c.acts);
        if (c.choice == 66) EXPECT_EQ(npc->isGasUsed(), c.acts);
    }
}

TEST_F(SimulatedOpponentTest, AUnitAtItsMaximumOrOverTheMoneyKeepsTheMoney) {
    Begin(5, 5);
    npc->_Act(56); // costs 10
    EXPECT_EQ(EnemyCount(), 0);
    EXPECT_EQ(npc->moneyResource(), 5);

    // Only the values change here, the game goes on: money is now ample, so the unit count is the
    // one reason left to refuse.
    npc->SetForTest(5, 1000);
    const int max = sc->GetUnitMaxCount(56);
    ASSERT_GT(max, 0);
    // The units stand 0.5 apart, going back from the enemy end: the first at EndX(), the third at
    // EndX() - 1.
    for (int i = 0; i < max; ++i) Add(56, true, EndX() - 0.5f * float(i));
    ASSERT_TRUE(sc->IsMaxCountReachedEnemy(56));
    npc->_Act(56);
    EXPECT_EQ(EnemiesOf(56), max);
    EXPECT_EQ(npc->moneyResource(), 1000);
}

TEST_F(SimulatedOpponentTest, AnAircraftWithNobodyToAimAtDropsNothingAndStaysUsed) {
    // Level 9 at 130 s passes both gates of the aircraft, which leaves the missing target as the
    // only obstacle.
    Begin(9, 1000, 130.0f);
    ASSERT_TRUE(sc->GetUserUnits(56).empty());
    EXPECT_FALSE(npc->_GetBestPositionForAircraft().has_value());
    npc->_Act(141);
    EXPECT_EQ(EnemyCount(), 0) << "nothing is placed at a marker position";
    EXPECT_EQ(npc->moneyResource(), 1000);
    // The flag is set although nothing was dropped or paid, so it cannot be read as proof of a
    // drop.
    EXPECT_TRUE(npc->isAircraftUsed());

    // With riflemen it aims at one of them.
    SceneItemBaseCtrl* a = Add(56, false, StartX() + 1.0f);
    SceneItemBaseCtrl* b = Add(56, false, StartX() + 2.0f);
    // The pick may differ from call to call, so it is tried ten times, and every result must match
    // the position of a rifleman exactly.
    for (int i = 0; i < 10; ++i) {
        const auto p = npc->_GetBestPositionForAircraft();
        ASSERT_TRUE(p.has_value());
        EXPECT_TRUE(p->x == a->GetPosition().x || p->x == b->GetPosition().x);
    }
}

TEST_F(SimulatedOpponentTest, GasWithNoTrenchHeldGoesToItsFrontLine) {
    Begin(9, 1000, 130.0f);
    // 999 stands for no trench held. It is no index into the lane's three trenches, so the gas
    // needs another place to go.
    ASSERT_EQ(stage->occuppiedTrenchEnemy, 999);
    npc->_Act(66);
    ASSERT_EQ(EnemiesOf(66), 1) << "the gas is released, not lost past the lane's trenches";
    SceneItemBaseCtrl* gas = nullptr;
    // Returning false ends the walk at the first enemy, which is the gas because the count above
    // was one.
    sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
        gas = u;
        return false;
    });
    ASSERT_NE(gas, nullptr);
    EXPECT_LE(gas->GetPosition().x, EndX());
    EXPECT_GE(gas->GetPosition().x, StartX());
}

TEST_F(SimulatedOpponentTest, TrenchChoicesOpenFromTheEnemyEndAndWrapToNobody) {
    Begin(0, 0);
    std::vector<int> opened;
    // Five calls go once round the cycle of four and one step further: 2, 1, 0, then 3 for no
    // trench, then 2 again.
    for (int i = 0; i < 5; ++i) {
        npc->_Act(MC_NPCHelperCtrl::openTrenchChoice);
        opened.push_back(npc->lastOpenedTrenchIndex());
    }
    EXPECT_EQ(opened, (std::vector<int>{2, 1, 0, 3, 2}));
    EXPECT_EQ(npc->moneyResource(), 0) << "opening a trench is free";
}

TEST_F(SimulatedOpponentTest, AfterThePlayersGasLowLevelsStopAndHigherOnesSaveForTheMask) {
    // The player's gas tells the simulated player a mask is needed.
    sc->OnGasAttackStarted(false);
    // The need is recorded before Begin and outlives it, so the games started below begin with a
    // mask already wanted.
    ASSERT_TRUE(npc->isMaskNeeded);

    // Level 2 lies under the mask's gate of 3, so the refusals come from the level and not from
    // the 1000 money.
    Begin(2, 1000);
    for (int choice : {56, 57, 1001, 141, 66, 59})
        npc->_Act(choice);
    EXPECT_EQ(EnemyCount(), 0) << "every choice became the refused mask";
    EXPECT_EQ(npc->moneyResource(), 1000);
    EXPECT_EQ(npc->lastOpenedTrenchIndex(), 3);

    // The price acts as a threshold and not as a payment: 20 is too little, exactly 25 is enough,
    // and all 25 remain afterwards.
    Begin(3, 20); // the mask costs 25
    npc->_Act(56);
    EXPECT_FALSE(npc->isMaskActivated());
    EXPECT_EQ(npc->moneyResource(), 20) << "it saves instead";
    npc->SetForTest(3, 25);
    npc->_Act(56);
    ASSERT_TRUE(npc->isMaskActivated());
    EXPECT_EQ(npc->moneyResource(), 25) << "the mask is not paid";
    // The same choice for the third time: the first call was refused for money, the second became
    // the mask, and this one drops the unit.
    npc->_Act(56);
    ASSERT_EQ(EnemiesOf(56), 1) << "masked, it acts normally";
    // The unit was dropped after the mask went on, so a running mask also has to cover later
    // arrivals.
    EXPECT_TRUE(AllEnemiesMasked(true));
    EXPECT_FALSE(sc->isMaskActivatedEnemy) << "separate from the scene controller's enemy masks";

    const float duration = Items::instance->GetSceneItemById(68)->specialItemDuration;
    StepSeconds(duration + 0.1f);
    EXPECT_FALSE(npc->isMaskActivated());
    EXPECT_TRUE(AllEnemiesMasked(false));
    // The unit took 10 of the 25, which leaves less than the mask asks for, so this step also
    // relies on income earned during the wait.
    npc->_Act(57);
    EXPECT_TRUE(npc->isMaskActivated()) << "back to the mask once it expired";
}

TEST_F(SimulatedOpponentTest, FirstDecisionAtTwoSecondsAndIncomeAtTheTickAfterItsInterval) {
    struct Case {
        int level;
        float incomeTick; // seconds after the start
        int income;
    };
    for (const Case& c : {Case{0, 3.5f, 25}, Case{9, 2.5f, 43}}) {
        NewBattle("--T--T--T--", LevelKind::LOCAL_NETWORK);
        sc->battleStarted = true;
        // Every decision turns into the mask: level 0 is refused it, level
        // 9 takes it for free, so only income moves the money.
        npc->isMaskNeeded = true;
        Begin(c.level, 0);
        SCOPED_TRACE("level " + std::to_string(c.level));
        StepSeconds(1.95f);
        EXPECT_EQ(npc->decisionCount, 0);
        StepSeconds(0.1f);
        EXPECT_EQ(npc->decisionCount, 1) << "the first decision 2 s after the start";
        EXPECT_EQ(npc->moneyResource(), 0) << "no income before it";
        // The steps so far add up to 2.05 s. For level 0 this one is 1.4 s and ends at 3.45 s,
        // just before the income at 3.5 s; the next ends at 3.55 s, just after it. For level 9 the
        // two ends are 2.45 s and 2.55 s.
        StepSeconds(c.incomeTick - 2.05f - 0.05f);
        EXPECT_EQ(npc->moneyResource(), 0);
        StepSeconds(0.1f);
        EXPECT_EQ(npc->moneyResource(), c.income);
        EXPECT_EQ(EnemyCount(), 0);
    }
}

TEST_F(SimulatedOpponentTest, DestroyingTheGameStopsThePendingStartAndTheMaskExpiry) {
    NewBattle("--T--T--T--", LevelKind::CUSTOM_BATTLE);
    const int mission = sc->currentMission;
    npc->CreateQuickGame();
    ASSERT_TRUE(npc->opponent.has_value());
    EXPECT_EQ(npc->opponent->id, "2");
    ASSERT_TRUE(npc->isStartPending());
    mc->DestroyQuickGame();
    // Longer than the pending start would need, so a start that was not cancelled would show up as
    // a changed mission.
    StepSeconds(5.0f);
    EXPECT_FALSE(npc->isStartPending());
    EXPECT_FALSE(npc->isDeciding());
    EXPECT_EQ(sc->currentMission, mission) << "no match was loaded";

    // A mask expiry outliving its game would unmask the next battle's units.
    NewBattle("--T--T--T--", LevelKind::LOCAL_NETWORK);
    sc->battleStarted = true;
    Begin(5, 100);
    npc->UseMask();
    ASSERT_TRUE(npc->isMaskExpiryRunning());
    mc->DestroyQuickGame();
    EXPECT_FALSE(npc->isMaskExpiryRunning());
    // The second round leaves the quick game in place and unloads only the battle, which has to
    // stop the expiry by itself.
    Begin(5, 100);
    npc->UseMask();
    sc->UnloadMission();
    EXPECT_FALSE(npc->isMaskExpiryRunning()) << "the battle's unload stops it too";
}

TEST_F(SimulatedOpponentTest, EnemyHitsCountHalfAgainOnlyAgainstTheSimulatedPlayer) {
    for (auto [mode, factor] : {std::pair{Data::MultiplayerMode::NPC, 1.5f}, std::pair{Data::MultiplayerMode::LOCAL_WIFI, 1.0f}}) {
        mc->mode = mode;
        SceneItemBaseCtrl* target = Add(56, false, StartX() + 3.0f);
        SceneItemBaseCtrl* attacker = Add(56, true, EndX() - 1.0f);
        attacker->hitPoints = 10;
        // Enough health to survive the hit, so the loss equals the damage dealt: 15 in NPC mode
        // and 10 in LOCAL_WIFI mode.
        target->healthPoints = 1000;
        const int before = target->healthPoints;
        target->OnReceiveHit(attacker);
        EXPECT_EQ(before - target->healthPoints, int(std::ceil(10.0f * factor))) << "mode " << int(mode);
    }
}

} // namespace
