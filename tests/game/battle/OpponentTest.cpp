// The computer opponent: the live rules' pace, candidates, air drops and
// life cycle; the older courage-and-rage rules; the evaluation helpers; the
// replay of its decisions.
#include <cmath>

#include "BattleFixture.h"
#include "battle/play/AIController.h"
#include "config/__Config.h"
#include "core/Utils.h"
#include "engine/core/time.h"
#include "progression/TutorialController.h"

namespace {
// Sets a shared value for one test and puts it back (the catalogue is loaded
// once per process).
template <class T>
struct Scoped {
    // This is a reference, not a copy, so the destructor writes back to the very object that was
    // changed. That object has to outlive the guard.
    T& ref;
    T old;
    // The catalogue hands out const records, so the cast is what lets a test change one field. The
    // old value is copied in the initialiser list, before the body assigns the new one; taken
    // after that, it would restore the test's value.
    Scoped(const T& r, T value) : ref(const_cast<T&>(r)), old(r) { ref = value; }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so a
    // failing test does not leak its value into the next one.
    ~Scoped() { ref = old; }
};

// Dereferences the lookup result directly, so the id has to exist in the catalogue.
const Data::SceneItemData& Rec(int id) { return *Items::instance->GetSceneItemById(id); }
} // namespace

// Fixture for the live rules. The Scoped members are built before SetUp runs, so the battle and
// the opponent are created with the flags already set, and they are restored when the fixture is
// destroyed.
class OpponentTest : public BattleTest {
public:
    AIController* ai = nullptr;
    // Tests that assign __Config::newWorldOrder directly depend on this member: its destructor
    // puts back the value from before the fixture, whatever was written in between.
    Scoped<bool> liveRules{__Config::newWorldOrder, true};
    Scoped<bool> aiOn{__Config::newAISystem, true};
    Scoped<bool> enemies{__Config::noEnemyMode, false};

    void SetUp() override {
        BattleTest::SetUp();
        ai = eng::GameObject::Create("AIController")->AddComponent<AIController>();
        // A lane long enough that mid-lane and E - 20 are apart.
        NewBattle(std::string(24, '-') + "T" + std::string(24, '-') + "T" + std::string(24, '-'));
        // Rank 1 keeps kinds such as 261 locked, which the candidate test asserts before it relies
        // on it.
        store->storeData.currentRank = 1;
    }

    // A custom battle whose selections are the opponent's candidates.
    void Custom(std::vector<int> ground, std::vector<int> air = {}) {
        // Tests that want no ground squad pass {68} here: that id is filtered out of the
        // candidates, so the list stays empty unless the player fields something.
        sc->selectedUnits = std::move(ground);
        sc->selectedAirUnits = std::move(air);
    }

    // Battle seconds of the opponent's lines of one kind ("pick", "drop", ...),
    // counted from the load.
    std::vector<float> Times(const std::string& what, int64_t fromFrame) const {
        std::vector<float> out;
        for (const std::string& l : sc->battleLog.lines()) {
            const size_t sp = l.find(' ');
            if (l.compare(sp + 1, 9 + what.size(), "opponent " + what) != 0) continue;
            out.push_back(float(std::stoll(l.substr(0, sp)) - fromFrame) / 64.0f);
        }
        return out;
    }
    // Matches the text anywhere in a line and counts since the log began, so tests that need one
    // step's share take the difference of two calls.
    int Lines(const std::string& part) const {
        return int(std::count_if(sc->battleLog.lines().begin(), sc->battleLog.lines().end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    float Mid() const { return StartX() + (EndX() - StartX()) * 0.5f; }
};

// ---- live rules ----
TEST_F(OpponentTest, LivePaceWaitsTenSecondsAndForThePickedUnitsPreparation) {
    // Traced for 25 s: the pick at 10 stores 25 - 10 = 15, so 12 and 14 are skipped; at 16 the new
    // wait is 9, which no longer blocks, so it picks every 2 s until 26 passes 25 and the squad
    // drops. For 12 s the pick at 10 stores 2, the one at 12 drops, and the clock restarts, giving
    // 22 and 24.
    struct Case {
        float prepare;
        std::vector<float> picks, drops;
    };
    // Decisions every 2 s; t counts from the load or the last squad. A wait
    // w = prepare - t blocks while the elapsed time is below w.
    const Case cases[] = {
        {4.0f, {10, 20, 30}, {10, 20, 30}},
        {12.0f, {10, 12, 22, 24}, {12, 24}},
        {25.0f, {10, 16, 18, 20, 22, 24, 26}, {26}},
        {40.0f, {10, 30}, {}}, // 30 stored at 10 s: 12 to 28 s are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("prepareTimeNew " + std::to_string(c.prepare));
        // Lives for one pass of the loop, so the next case starts from the catalogue's value
        // again. With 56 the only selection and no player unit on the lane, each pick has to be
        // 56.
        Scoped<float> prepare(Rec(56).prepareTimeNew, c.prepare);
        NewBattle(std::string(70, '-'));
        Custom({56});
        ai->OnMissionLoaded(false);
        const int64_t load = sc->BattleFrame();
        // One second past 30, so that the decision due at 30 s is inside the run and the next one,
        // at 32 s or later, is not.
        StepSeconds(31.0f);
        EXPECT_EQ(Times("pick", load), c.picks);
        EXPECT_EQ(Times("drop squad", load), c.drops);
        EXPECT_EQ(Lines("drop enemy squad 56"), int(c.drops.size())) << "each opponent drop is one squad";
        ai->UnloadMission();
    }
}

TEST_F(OpponentTest, AStoredWaitIsTheRemainderAndDangerIgnoresIt) {
    Scoped<float> prepare(Rec(56).prepareTimeNew, 25.0f);
    Custom({56});
    ai->OnMissionLoaded(false);
    // Moves the start time back instead of stepping the battle, then calls the decision directly.
    // The elapsed time is then exactly t, and no scheduled decision comes in between.
    auto decideAt = [&](float t) {
        ai->_progressStartTime = eng::Time::time() - t;
        ai->MakeDecisionForEnemies();
    };
    decideAt(12.0f);
    // 25 - 12 = 13 is what remains of the preparation. The unit is picked but not dropped, because
    // 12 s have not covered its 25 s.
    EXPECT_FLOAT_EQ(ai->waitCostTime, 13.0f);
    EXPECT_EQ(sc->GetEnemyUnitCount(56), 0);
    decideAt(14.0f); // not below 13: picks again
    EXPECT_FLOAT_EQ(ai->waitCostTime, 11.0f);
    const int picks = Lines("opponent pick");
    // A wait of 30 is far above the 12 s elapsed, so outside danger the next decision returns
    // before it picks.
    ai->waitCostTime = 30.0f;
    decideAt(12.0f);
    EXPECT_EQ(Lines("opponent pick"), picks) << "a stored wait blocks outside danger";
    // At 19 from the end the player is inside the last 20, which turns the state to DANGER. The
    // new unit is also a 56, so the candidates still hold only that kind.
    Add(56, false, EndX() - 19.0f);
    decideAt(12.0f);
    EXPECT_EQ(ai->currentState, AIController::State::DANGER);
    EXPECT_EQ(Lines("opponent pick"), picks + 1) << "in danger the wait is ignored";
}

TEST_F(OpponentTest, StateFollowsThePlayersFrontAndBossBattlesAlwaysAttack) {
    // Mid-lane lies before EndX() - 20 only on a lane longer than 40. At 45 the middle is 22.5
    // from the end, which leaves a band of 2.5 for DEFENCE; on a shorter lane the cases would
    // overlap.
    ASSERT_GT(EndX() - StartX(), 45.0f);
    struct Case {
        float frontFromEnd; // the player's front at EndX - this (< 0: at mid-lane)
        bool boss;
        AIController::State state;
    };
    // The rows sit on the limits: exactly mid-lane is still ATTACK, exactly 20 from the end is
    // still DEFENCE, and 19.5 is DANGER. The same 19.5 in an ADVANCE_PARKING mission stays ATTACK.
    // The value 1e6 matches neither Add below, so no unit is placed.
    const Case cases[] = {
        {-1.0f, false, AIController::State::ATTACK}, {20.0f, false, AIController::State::DEFENCE},
        {19.5f, false, AIController::State::DANGER}, {19.5f, true, AIController::State::ATTACK},
        {1e6f, false, AIController::State::ATTACK}, // no player unit: front 0
    };
    for (const Case& c : cases) {
        NewBattle(std::string(24, '-') + "T" + std::string(24, '-') + "T" + std::string(24, '-'));
        sc->currentMissionType = c.boss ? Data::MissionType::ADVANCE_PARKING : Data::MissionType::STARTER;
        if (c.frontFromEnd < 0.0f) Add(56, false, Mid());
        else if (c.frontFromEnd < 1e5f) Add(56, false, EndX() - c.frontFromEnd);
        // Standing 1 from the end, it would turn the ordinary cases into DANGER if it were taken
        // for the front.
        Add(195, false, EndX() - 1.0f); // a drag-and-drop item is no front
        ai->InitForDecision();
        EXPECT_EQ(ai->currentState, c.state) << "front " << ai->opponentFrontUnitPosition;
    }
    // The last case placed no fighting unit, so this one becomes the front. Half a unit past the
    // middle is enough to leave ATTACK.
    Add(56, false, Mid() + 0.5f);
    ai->InitForDecision();
    EXPECT_EQ(ai->currentState, AIController::State::DEFENCE) << "just past mid-lane";
}

TEST_F(OpponentTest, CandidatesWeighUnlockedUnitsAndTheKindsThePlayerFields) {
    auto count = [](const std::vector<int>& v, int id) { return int(std::count(v.begin(), v.end(), id)); };
    // A candidate's weight is how often its id is repeated in the list, so units that prepare
    // quickly appear more often. For 12 s, 100 / 12 = 8.33 rounds up to 9 entries; for 40 s, 2.5
    // rounds up to 3.
    auto weight = [](int id) { return int(std::ceil(100.0f / Rec(id).prepareTimeNew)); };
    store->storeData.currentRank = 99; // everything unlocked, the gas masks too
    std::vector<int> c = ai->GetSquadCandidates();
    // No player unit stands on the lane yet, so each unlocked id has to appear with exactly one
    // weight. Drag-and-drop items and 68 have to be absent although they may be unlocked.
    for (int id : Items::instance->GetUnlockedUnits()) {
        const int expected = Rec(id).dragAndDrop || id == 68 ? 0 : weight(id);
        EXPECT_EQ(count(c, id), expected) << "unit " << id;
    }
    EXPECT_EQ(count(c, 68), 0) << "the gas-mask purchase is no enemy unit";

    store->storeData.currentRank = 1;
    ASSERT_TRUE(Utils::IsItemLocked(261));
    Add(56, false, 3.0f);
    Add(56, false, 4.0f);
    Add(261, false, 5.0f); // a locked kind the player fields counts too
    Add(153, false, 6.0f); // the cash box is no unit
    Add(643, false, 6.5f); // nor is the lane's barbed wire (it was sent as squads)
    Add(195, false, 7.0f); // nor is a drag-and-drop item
    Add(57, true, 8.0f);   // enemy kinds change nothing
    c = ai->GetSquadCandidates();
    // One weight comes from being unlocked and one from the player fielding the kind. Two riflemen
    // on the lane add a single weight, not two, or the count would be three times the weight.
    EXPECT_EQ(count(c, 56), 2 * weight(56)) << "unlocked, and fielded once per kind";
    EXPECT_EQ(count(c, 261), weight(261));
    EXPECT_EQ(count(c, 57), weight(57));
    EXPECT_EQ(count(c, 153) + count(c, 643) + count(c, 195), 0);

    {
        // Dividing by 0 would give no usable count. A preparation time of 0 is weighed as 1 s, so
        // 100 / 1 gives 100 entries.
        Scoped<float> zero(Rec(57).prepareTimeNew, 0.0f);
        EXPECT_EQ(count(ai->GetSquadCandidates(), 57), 100) << "no preparation time weighs as 1 s";
    }
    Custom({59, 68});
    c = ai->GetSquadCandidates();
    // 57 drops out because only the unlocked list supplied it. 56 is not selected either, but it
    // keeps one weight through the player's units on the lane.
    EXPECT_EQ(count(c, 59), weight(59)) << "a custom battle's selections replace the unlocked units";
    EXPECT_EQ(count(c, 57) + count(c, 68), 0);
    EXPECT_EQ(count(c, 56), weight(56)) << "the player's kinds still count";

    // No candidate at all: the decision drops nothing.
    NewBattle(std::string(70, '-'));
    Custom({68});
    ai->OnMissionLoaded(false);
    // Long enough for decisions at both 10 and 20 s. With an empty candidate list neither may log
    // a pick or put a unit on the lane.
    StepSeconds(21.0f);
    EXPECT_EQ(Lines("opponent pick"), 0);
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), 0);
}

TEST_F(OpponentTest, AirDropsStartAtLevelFiveAtThePlayersFront) {
    // The ground list holds only the filtered 68, and the air decision is called by hand, so 195
    // is the only enemy item that can turn up.
    Custom({68}, {195});
    sc->currentMission = 4;
    ai->OnMissionLoaded(false);
    Add(56, false, 7.0f);
    ai->MakeDecisionForAirEnemies();
    EXPECT_EQ(sc->GetEnemyUnitCount(195), 0) << "levels 1-4 see no air or drag-and-drop enemy";
    sc->currentMission = 5;
    ai->MakeDecisionForAirEnemies();
    ASSERT_EQ(sc->GetEnemyUnitCount(195), 1);
    // Only one enemy is live and the predicate accepts everything, so whichever extreme is asked
    // for returns the dropped item. Its x has to equal the player's front at 7.
    EXPECT_FLOAT_EQ(sc->laneIndex.Extreme(true, true, [](auto*) { return true; })->currentPositionX, 7.0f);

    NewBattle(std::string(70, '-'));
    Custom({68}, {195});
    sc->currentMission = 642;
    ai->OnMissionLoaded(false);
    ai->MakeDecisionForAirEnemies();
    ASSERT_EQ(sc->GetEnemyUnitCount(195), 1);
    EXPECT_FLOAT_EQ(sc->laneIndex.Extreme(true, true, [](auto*) { return true; })->currentPositionX, 0.0f)
        << "no player unit: x 0";
    // 56 is in the air list but is not drag-and-drop, and 68 is refused by its id, so both
    // selections are filtered out.
    Custom({68}, {56, 68});
    EXPECT_TRUE(ai->GetAirCandidates().empty()) << "only drag-and-drop items, never the masks";
}

TEST_F(OpponentTest, AirDecisionsFollowTheDifficultyAndTheSpeedMultiplier) {
    // The expected times below hold only for this multiplier. If the setting changes, the test
    // stops here instead of failing on each list.
    ASSERT_FLOAT_EQ(__Config::speedMultiplier, 1.25f);
    struct Case {
        Data::Difficulty difficulty;
        std::vector<float> times;
    };
    // The first air decision comes at 30, 40 or 20 s, and the gaps after it are 48, 64 and 32 s,
    // which are 60, 80 and 40 divided by 1.25. A run of 105 s takes in EASY's second decision at
    // 104 and HARD's third at 84, but not HARD's fourth at 116.
    const Case cases[] = {{Data::Difficulty::MEDIUM, {30, 78}},
                          {Data::Difficulty::EASY, {40, 104}},
                          {Data::Difficulty::HARD, {20, 52, 84}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.difficulty));
        NewBattle(std::string(70, '-'));
        Custom({68}, {195});
        sc->difficulty = c.difficulty;
        ai->OnMissionLoaded(false);
        const int64_t load = sc->BattleFrame();
        StepSeconds(105.0f);
        EXPECT_EQ(Times("air", load), c.times);
    }
    // No Scoped guards the difficulty, and the loop ends on HARD, so it is put back by hand.
    sc->difficulty = Data::Difficulty::MEDIUM;
}

// ---- life cycle ----
TEST_F(OpponentTest, StartsOnlyOutsideTutorialsOrWhenAskedAndNeverWhenSwitchedOff) {
    TutorialController* tutorial = eng::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    tutorial->isTutorialPlaying = true;
    // The argument says whether the start comes from the tutorial itself. While a tutorial is
    // playing, false leaves the opponent idle and true starts it anyway.
    ai->OnMissionLoaded(false);
    EXPECT_FALSE(ai->IsInvoking("MakeDecisionForEnemies")) << "a tutorial holds the opponent";
    ai->OnMissionLoaded(true);
    EXPECT_TRUE(ai->IsInvoking("MakeDecisionForEnemies")) << "unless it runs inside the tutorial";
    ai->UnloadMission();
    tutorial->isTutorialPlaying = false;
    // Flips one switch at a time from the fixture's values: noEnemyMode to true, then newAISystem
    // to false. Either one alone has to keep the opponent from running.
    for (bool* flag : {&__Config::noEnemyMode, &__Config::newAISystem}) {
        NewBattle(std::string(70, '-'));
        const bool old = *flag;
        *flag = !old;
        ai->OnMissionLoaded(false);
        StepSeconds(31.0f);
        *flag = old;
        EXPECT_FALSE(ai->IsRunning());
        EXPECT_EQ(sc->laneIndex.LiveTotal(true), 0) << "nothing dropped";
    }
}

TEST_F(OpponentTest, TheBattleStartsAndStopsItAndALoadTwiceDecidesOnce) {
    // With 12 s of preparation the pick at 10 s drops nothing, so the clock is not restarted and
    // the next pick would come at 12 s, after the 11 s run.
    Scoped<float> prepare(Rec(56).prepareTimeNew, 12.0f);
    Custom({56});
    sc->StartBattle();
    ASSERT_TRUE(ai->IsRunning()) << "the battle set-up starts the opponent";
    ai->OnMissionLoaded(false); // a tutorial starting it again
    const int64_t load = sc->BattleFrame();
    // If the second load had added a second schedule, the list would hold 10 twice. A single entry
    // shows that loading again replaces the running tasks.
    StepSeconds(11.0f);
    EXPECT_EQ(Times("pick", load), std::vector<float>{10}) << "one decision per 2 s, not two";
    sc->Defeated();
    for (const char* name : {"_RefillMoney", "MakeDecisionForCourage", "MakeDecisionForRage", "MakeDecisionForTrenches",
                             "MakeDecisionForEnemies", "MakeDecisionForAirEnemies"})
        EXPECT_FALSE(ai->IsInvoking(name)) << name;
    const size_t lines = sc->battleLog.lines().size();
    // Cancelling the schedule is not enough, since code can still call these directly. Each has to
    // see that the battle is over and return before it logs; the comparison covers the whole log,
    // not only the opponent's lines.
    ai->MakeDecisionForEnemies();
    ai->MakeDecisionForAirEnemies();
    ai->DropUnit(&Rec(56));
    EXPECT_EQ(sc->battleLog.lines().size(), lines) << "nothing after the end";

    // A quick game brings its own opponent.
    NewBattle(std::string(70, '-'), LevelKind::LOCAL_NETWORK);
    sc->battleStarted = false;
    sc->StartBattle();
    EXPECT_FALSE(ai->IsRunning());
}

TEST_F(OpponentTest, UnloadCancelsEveryTaskOfBothRuleSets) {
    __Config::newWorldOrder = false;
    ai->OnMissionLoaded(false);
    // The older rules run on three repeating tasks, the refill and the two purchase decisions, and
    // leave the live rules' squad decision unscheduled.
    for (const char* name : {"_RefillMoney", "MakeDecisionForCourage", "MakeDecisionForRage"})
        EXPECT_TRUE(ai->IsInvoking(name)) << name;
    EXPECT_FALSE(ai->IsInvoking("MakeDecisionForEnemies"));
    // Unloads through the battle and not through the opponent, so this also shows that the battle
    // passes the unload on.
    sc->UnloadMission();
    for (const char* name : {"_RefillMoney", "MakeDecisionForCourage", "MakeDecisionForRage",
                             "MakeDecisionForEnemies", "MakeDecisionForAirEnemies"})
        EXPECT_FALSE(ai->IsInvoking(name)) << name;
    // _RefillMoney adds courage when a battle is running, so an unchanged amount after the direct
    // calls shows that they returned early.
    const int courage = ai->currentCouragePoints;
    ai->MakeDecisionForCourage();
    ai->MakeDecisionForRage();
    ai->MakeDecisionForTrenches();
    ai->MakeDecisionForEnemiesOld();
    ai->_RefillMoney();
    EXPECT_EQ(ai->currentCouragePoints, courage) << "no decision without a running battle";
}

// ---- older rules ----
class OpponentOlderTest : public OpponentTest {
public:
    // The order matters: the base builds the battle and the opponent under the live rules, then
    // the flag is switched, and only then does the load start the older rules. The flag is
    // restored by the base's liveRules member.
    void SetUp() override {
        OpponentTest::SetUp();
        __Config::newWorldOrder = false;
        ai->OnMissionLoaded(false);
    }
};

TEST_F(OpponentOlderTest, StartsWithItsOwnMoneyAndPaysKillsInWholeTallies) {
    // Resource 151 is courage and 152 is rage; the prices and maxima in these tests use the same
    // two ids.
    EXPECT_EQ(ai->currentCouragePoints, InitialCount(151) + 10);
    EXPECT_EQ(ai->currentRagePoints, 6);
    EXPECT_FALSE(ai->UsesLiveRules());
    for (int id : ai->npcUnitList) EXPECT_LE(Rec(id).npcUnlockRank, 1);
    ASSERT_FALSE(ai->npcUnitList.empty());

    // The loop stops one kill short of the threshold. With a limit of 20 it would stop at 18 after
    // six kills, and the kill below would make 21 and pay all 21, not 20.
    const int limit = Items::instance->moneyBonusThresholdLimit;
    const int courage = ai->currentCouragePoints, rage = ai->currentRagePoints;
    int tally = 0, kills = 0;
    while (tally + 3 < limit) {
        Add(56, false, 3.0f)->Kill(); // a player rifleman pays 3 courage and 2 rage
        tally += 3;
        ++kills;
    }
    EXPECT_EQ(ai->currentCouragePoints, courage) << "nothing before the threshold";
    EXPECT_EQ(ai->rewardedCouragePoints, tally);
    // Rage has no tally: each kill pays its 2 at once, up to the maximum. Courage waits in
    // rewardedCouragePoints until the threshold is reached.
    EXPECT_EQ(ai->currentRagePoints, std::min(rage + 2 * kills, Items::instance->GetResourceItem(152)->max));
    Add(56, true, 9.0f)->Kill();
    EXPECT_EQ(ai->rewardedCouragePoints, tally) << "enemy deaths pay the computer nothing";
    Add(56, false, 3.0f)->Kill();
    EXPECT_EQ(ai->currentCouragePoints, courage + tally + 3) << "the whole tally at once";
    EXPECT_EQ(ai->rewardedCouragePoints, 0);

    ai->currentRagePoints = 99;
    ai->_GainRagePointsFromUnit(50);
    EXPECT_EQ(ai->currentRagePoints, Items::instance->GetResourceItem(152)->max);
    ai->currentCouragePoints = Items::instance->GetResourceItem(151)->max - 1;
    ai->_RefillMoney();
    EXPECT_EQ(ai->currentCouragePoints, Items::instance->GetResourceItem(151)->max);
    // Refused although it costs nothing, so the kind of resource is checked and not just the
    // amount.
    EXPECT_FALSE(ai->UseCost(148, 0)) << "only courage and rage";
    EXPECT_FALSE(ai->UseCost(152, 101));
    // Rage was capped at its maximum above, and 99 taken from that leaves 1, so the maximum is
    // 100. That is why 101 is refused just before, and a refused cost takes nothing.
    EXPECT_TRUE(ai->UseCost(152, 99));
    EXPECT_EQ(ai->currentRagePoints, 1);
}

TEST_F(OpponentOlderTest, PlaysABattleWithinItsMeans) {
    NewBattle(std::string(30, '-') + "T" + std::string(30, '-'));
    sc->currentMission = 12;
    store->storeData.currentRank = 6;
    ai->OnMissionLoaded(false);
    const int maxCourage = Items::instance->GetResourceItem(151)->max;
    const int maxRage = Items::instance->GetResourceItem(152)->max;
    for (int i = 0; i < 12; ++i) {
        // Three fresh targets in each of the twelve rounds keep the opponent earning from kills
        // and give it something to answer for 48 s.
        for (int k = 0; k < 3; ++k) Add(56, false, StartX() + 12.0f + float(k));
        StepSeconds(4.0f);
        EXPECT_GE(ai->currentCouragePoints, 0);
        EXPECT_LE(ai->currentCouragePoints, maxCourage + 50) << "the refill stops at the maximum; a tally may pass it";
        EXPECT_GE(ai->currentRagePoints, 0);
        EXPECT_LE(ai->currentRagePoints, maxRage);
    }
    EXPECT_GT(Lines("opponent buy"), 3) << "it spends what it earns";
    EXPECT_EQ(Lines("opponent pick"), 0) << "no live-rules decision";
    // Some bought units die before the end, so the living and the killed are added together; the
    // living alone could fall short although the opponent was buying.
    EXPECT_GT(sc->laneIndex.LiveTotal(true) + Lines("kill enemy"), 3);
}

TEST_F(OpponentOlderTest, CrueltyAddsCouragePerDecision) {
    sc->currentMission = 0; // no candidate: the decision only earns
    // The gains match the cruelty divided by 15, rounded up and capped at 4: 15 gives 1, 16 gives
    // 2, 59 gives 3.93 and so 4, and 200 stays at 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {15, 1}, {16, 2}, {59, 4}, {60, 4}, {200, 4}};
    for (auto [cruelty, gain] : cases) {
        NewBattle(std::string(70, '-'));
        sc->currentMission = 0;
        Add(56, false, 3.0f)->cruelness = cruelty;
        // Set back to 10 in each pass, so a gain cannot carry over into the next case.
        ai->currentCouragePoints = 10;
        ai->MakeDecisionForCourage();
        EXPECT_EQ(ai->currentCouragePoints, 10 + gain) << "cruelty " << cruelty;
    }
}

TEST_F(OpponentOlderTest, TheReserveGuardTurnsOutForAPlayerItemAtTheDoor) {
    struct Case {
        int mission;
        Data::MissionType type;
        float fromEnd;
        int guardsBefore;
        int guardsAfter;
    };
    const int max = sc->GetUnitMaxCount(549);
    ASSERT_LT(max, 999);
    // The first row meets the conditions, and each later row changes one of them: the guards
    // already at their maximum, an item 4 from the end instead of 2.5, mission 40 instead of 60,
    // or an ADVANCE_PARKING mission.
    const Case cases[] = {
        {60, Data::MissionType::STARTER, 2.5f, 0, 1},
        {60, Data::MissionType::STARTER, 2.5f, max, max}, // at its maximum: an ordinary unit
        {60, Data::MissionType::STARTER, 4.0f, 0, 0},
        {40, Data::MissionType::STARTER, 2.5f, 0, 0},
        {60, Data::MissionType::ADVANCE_PARKING, 2.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " from end " + std::to_string(c.fromEnd));
        NewBattle(std::string(70, '-'));
        sc->currentMission = c.mission;
        sc->currentMissionType = c.type;
        for (int i = 0; i < c.guardsBefore; ++i) Add(549, true, EndX() - 30.0f);
        Add(348, false, EndX() - c.fromEnd); // the spy: drag-and-drop with a body
        ai->currentCouragePoints = 500;
        // An unreachable saving target. The guard has to be bought in spite of it and the target
        // cleared to -1, so the emergency goes ahead of saving.
        ai->waitCostCourage = 9999;
        ai->MakeDecisionForCourage();
        EXPECT_EQ(sc->GetEnemyUnitCount(549), c.guardsAfter);
        if (c.guardsAfter > c.guardsBefore) {
            EXPECT_EQ(ai->waitCostCourage, -1) << "the saving target is dropped";
            EXPECT_EQ(ai->currentCouragePoints, 500 - Rec(549).cost.cost);
        }
    }
}

TEST_F(OpponentOlderTest, RagePicksTheDearestAffordableEnabledUnit) {
    struct Case {
        std::vector<int> list;
        int budget;
        int expected; // -1 none
    };
    // The two tie rows mean something only while both cost the same. With different prices the
    // dearer one would win in either order.
    ASSERT_EQ(Rec(348).cost.cost, Rec(647).cost.cost);
    // The budgets lie around the prices: at 65 unit 411 is still too dear and 646 wins, while at
    // 70 it fits and is the dearest.
    const Case cases[] = {
        {{141, 411, 646}, 65, 646},
        {{141, 411, 646}, 70, 411},
        {{141, 411}, 39, -1},     // never above the budget
        {{348, 647}, 100, 348},   // first of equals
        {{647, 348}, 100, 647},
        {{349, 56, 68}, 100, -1}, // no cost, courage units and masks never
        {{}, 100, -1},
    };
    for (const Case& c : cases) {
        ai->npcUnitList = c.list;
        const Data::SceneItemData* pick = ai->GetAvailableRageItemByCost(c.budget);
        EXPECT_EQ(pick ? pick->itemId : -1, c.expected) << "budget " << c.budget;
    }
    {
        Scoped<int> free(Rec(141).cost.cost, 0);
        ai->npcUnitList = {141};
        EXPECT_EQ(ai->GetAvailableRageItemByCost(100), nullptr) << "a cost of 0 is never chosen";
    }
    ai->npcUnitList = {141, 411};
    // At this budget 411 would be the dearest choice. Once the enemy has as many as allowed it is
    // skipped, and the pick falls to the next affordable unit instead of to nothing.
    for (int i = 0; i < sc->GetUnitMaxCount(411); ++i) Add(411, true, 30.0f);
    EXPECT_EQ(ai->GetAvailableRageItemByCost(100)->itemId, 141) << "an enemy at its maximum is not enabled";
}

TEST_F(OpponentOlderTest, SavesOnlyWhenASecondDifferentUnitCouldBeHad) {
    sc->currentMission = 1;
    std::vector<int> ids; // the courage candidates, as the rule draws them
    // The filter and the order have to match the rule's own list, because the draws predicted
    // below are indexes into it.
    for (int id : Items::instance->GetMarketItem(159)->GetItems())
        if (id != 68 && !Rec(id).dragAndDrop && Rec(id).unlockRank <= 1) ids.push_back(id);
    ASSERT_GE(ids.size(), 2u);
    // Six player units just in front of one enemy keep the needed strength above the price of one
    // unit and the player's speed above 0. Without both, the decision would not get as far as
    // choosing between saving and buying.
    const float enemyX = StartX() + 20.0f;
    Add(56, true, enemyX);
    for (int i = 0; i < 6; ++i) Add(56, false, enemyX - 5.0f);
    int saves = 0, drops = 0;
    for (int round = 0; round < 24; ++round) {
        // Each round starts without a target, without a run of equal picks and with plenty of
        // courage, so the outcome depends only on the two draws.
        ai->waitCostCourage = -1;
        ai->sameCourageUnitCounter = 0;
        ai->currentCouragePoints = 1000;
        // Copied by value, so predicting does not move the battle's own generator. The decision
        // then makes the same two draws in the same order; another draw placed before them in the
        // rule would break the prediction.
        eng::Random predict = sc->battleRandom;
        const int first = ids[size_t(predict.Range(0, int(ids.size())))];
        const int second = ids[size_t(predict.Range(0, int(ids.size())))];
        const int enemies = sc->laneIndex.LiveTotal(true);
        ai->MakeDecisionForCourage();
        ASSERT_GT(ai->neededStrength, float(Rec(first).cost.cost));
        ASSERT_GT(ai->opponentSpeed, 0.0f);
        if (first != second) {
            ++saves;
            // The target is the present 1000 points plus what the refill earns in the time the
            // player's units need to arrive, so it is always reached by waiting and not by what is
            // already there.
            EXPECT_EQ(ai->waitCostCourage, ai->ConvertTimeToCost(ai->GetAvailableWaitTime()) + 1000);
            EXPECT_EQ(sc->laneIndex.LiveTotal(true), enemies) << "saving, not buying";
        } else {
            ++drops;
            EXPECT_EQ(ai->waitCostCourage, -1);
            EXPECT_EQ(sc->laneIndex.LiveTotal(true), enemies + 1) << "bought " << first;
        }
    }
    // Both outcomes have to occur in the 24 rounds, or one branch above would have passed without
    // being checked.
    EXPECT_GT(saves, 0);
    EXPECT_GT(drops, 0);

    // Player units that all stand still never arrive: no saving target.
    Scoped<float> still(Rec(56).speed, 0.0f);
    for (int round = 0; round < 6; ++round) {
        ai->waitCostCourage = -1;
        ai->MakeDecisionForCourage();
        EXPECT_EQ(ai->opponentSpeed, 0.0f);
        EXPECT_EQ(ai->waitCostCourage, -1);
    }
}

TEST_F(OpponentOlderTest, TrenchesOpenAtFortyFiveInAttackOnly) {
    __Config::newWorldOrder = true; // arrivals then open nothing by themselves
    // Places the unit at the trench and calls the arrival handler itself, so it is seated at once
    // without walking there.
    auto sit = [&](int id, int t) {
        SceneItemBaseCtrl* u = Add(id, true, lane->TrenchPosition(t).x);
        u->OnEnemyUnitReachedTrench(t);
    };
    ASSERT_EQ(Rec(56).cost.cost + Rec(57).cost.cost, 45);
    // Trench 1 gets 56 and 57, worth 45 together, and trench 0 gets a single 57 worth 35, so only
    // trench 1 reaches the limit.
    sit(56, 1);
    sit(57, 1);
    sit(57, 0);
    struct Case {
        AIController::State state;
        float needed;
        int opened;
    };
    // The opening case last: it sends the squads out.
    const Case cases[] = {{AIController::State::ATTACK, 15.5f, 0},
                          {AIController::State::DEFENCE, 0.0f, 0},
                          {AIController::State::ATTACK, 15.0f, 1}};
    for (const Case& c : cases) {
        // The log keeps the lines of earlier cases, so only the difference belongs to this one.
        const int before = Lines("trench enemy open 1");
        ai->currentState = c.state;
        ai->neededStrength = c.needed;
        ai->MakeDecisionForTrenches();
        EXPECT_EQ(Lines("trench enemy open 1") - before, c.opened);
        EXPECT_EQ(Lines("trench enemy open 0"), 0) << "35 in trench 0 is not enough";
    }
}

TEST_F(OpponentOlderTest, WeightedSquadPickUsesFifteenFourteenThirteen) {
    ai->selectedUnits = {56, 57, 264};
    ai->MakeDecisionForEnemiesOld();
    EXPECT_EQ(ai->weights, (std::vector<int>{15, 14, 13}));
    EXPECT_EQ(Lines("opponent weighted squad"), 1);
    int hits[3] = {};
    // The weights add up to 42, so 4200 draws give 100 per point of weight: 1500, 1400 and 1300.
    // The tolerance of 120 is nearly four standard deviations, about 31 each.
    for (int i = 0; i < 4200; ++i) ++hits[ai->GetRandomWeightedIndex(ai->weights)];
    EXPECT_NEAR(hits[0], 1500, 120);
    EXPECT_NEAR(hits[1], 1400, 120);
    EXPECT_NEAR(hits[2], 1300, 120);

    // A weight of 0 or less cannot be drawn. With no positive weight the result is -1, which
    // callers have to treat as no pick, and with one positive weight its index is certain. Each
    // list is tried 20 times because the pick is random.
    const std::pair<std::vector<int>, int> fixed[] = {{{}, -1}, {{0, 0}, -1}, {{-3, 0}, -1}, {{0, 5}, 1}, {{-2, 7, 0}, 1}};
    for (const auto& [w, expected] : fixed)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(ai->GetRandomWeightedIndex(w), expected);

    ai->selectedUnits = {68};
    ai->weights.clear();
    const int enemies = sc->laneIndex.LiveTotal(true);
    ai->MakeDecisionForEnemiesOld();
    EXPECT_EQ(sc->laneIndex.LiveTotal(true), enemies) << "never the gas masks";
    // With plenty of rage the refusal can only be about the item, and it has to come before the
    // payment.
    ai->currentRagePoints = 100;
    EXPECT_FALSE(ai->DropUnit(&Rec(68)));
    EXPECT_EQ(ai->currentRagePoints, 100);
}

TEST_F(OpponentOlderTest, DragAndDropItemsLandByTheirRuleAndMayBePaidInVain) {
    ai->currentRagePoints = 500;
    Add(56, false, 10.0f);
    Add(56, false, 14.0f);
    Add(56, true, 15.0f); // the enemy's front: the player's units are in range
    ai->InitForDecision(); // the player's centre: 12
    ASSERT_FLOAT_EQ(ai->opponentCenter, 12.0f);
    struct Case {
        int id;
        float x;
    };
    // Four ids, four landing rules: 195 lands on the player's front unit at 14 and 141 on the
    // centre at 12, while 66 lands just short of the rear unit at 10 and 250 beyond the enemy's
    // front at 15.
    const Case cases[] = {{66, 9.5f}, {250, 16.0f}, {195, 14.0f}, {141, 12.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ai->GetDragAndDropItemPosition(c.id), c.x) << c.id;
        ASSERT_TRUE(ai->DropUnit(&Rec(c.id)));
        EXPECT_EQ(sc->GetEnemyUnitCount(c.id), 1) << c.id;
    }
    // A centre past the end of the lane is pulled back to 0.2 before it, so the item still lands
    // on the lane.
    ai->opponentCenter = EndX() + 5.0f;
    EXPECT_FLOAT_EQ(ai->GetDragAndDropItemPosition(141), EndX() - 0.2f);
    // The mortar must land near the enemy's own front: far behind, it is paid and lost.
    ASSERT_TRUE(Rec(644).dragRangeFromFrontUnit);
    ai->opponentCenter = 12.0f;
    // The landing point stays at 12, and the enemy's front is put one unit more than the radius
    // away, just out of range. The drop still reports success and takes its cost, but nothing
    // appears on the lane.
    ai->ourFrontUnitPosition = 12.0f + Rec(644).radius + 1.0f;
    const int rage = ai->currentRagePoints;
    EXPECT_TRUE(ai->DropUnit(&Rec(644)));
    EXPECT_EQ(ai->currentRagePoints, rage - Rec(644).cost.cost);
    EXPECT_EQ(sc->GetEnemyUnitCount(644), 0);
    ai->currentRagePoints = 0;
    EXPECT_FALSE(ai->DropUnit(&Rec(141))) << "short of rage";
    // The mortar that was paid and lost counts as the previous rage unit; the refused 141 does not
    // replace it.
    EXPECT_EQ(ai->previousDroppedRageUnit, 644);
}

// ---- evaluation helpers ----
TEST_F(OpponentTest, EvaluationHelpersReadTheRightUnits) {
    // Sets the two trench fields directly, so the unit counts as seated while its x stays where
    // the test put it.
    auto sitIn = [&](SceneItemBaseCtrl* u, int t) {
        u->isInTrench = true;
        u->currentTrenchIndex = t;
        return u;
    };
    sitIn(Add(56, false, 3.0f), 0);
    sitIn(Add(57, false, 4.0f), 0);
    Add(261, false, 5.0f); // vehicle
    Add(195, false, 6.0f); // drag-and-drop
    Add(153, false, 2.0f); // cash box: a body without a hit
    sitIn(Add(59, true, 20.0f), 1);
    const auto &r56 = Rec(56), &r57 = Rec(57), &r59 = Rec(59), &r153 = Rec(153);
    // The box stands for a body that cannot hit. It adds its health to the defence, but the attack
    // sum divides by hitSpeed, so it has to be left out there, and it is left out of the centre as
    // well.
    ASSERT_EQ(r153.hitSpeed, 0.0f);
    const float attack = r56.attackRange * float(r56.hitPoints) / r56.hitSpeed +
                         r57.attackRange * float(r57.hitPoints) / r57.hitSpeed;
    struct Case {
        const char* what;
        float value, expected;
    };
    // The centre is (3 + 4) / 2 = 3.5: the box at 2, the vehicle at 5 and the drag-and-drop item
    // at 6 do not move it.
    const Case cases[] = {
        {"defence", ai->GetDefenceValue(false), float(r56.healthPoints + r57.healthPoints + r153.healthPoints) / 500.0f},
        {"attack skips hitSpeed 0", ai->GetAttackValue(false), attack / 500.0f},
        {"centre of hitting bodies", ai->GetCenter(false), 3.5f},
        {"enemy centre", ai->GetCenter(true), 20.0f},
        {"attack in trench", ai->GetAttackOnTrench(0, false), float(r56.hitPoints + r57.hitPoints)},
        {"defence in trench", ai->GetDefenceOnTrench(1, true), float(r59.healthPoints)},
        {"nobody in trench", ai->GetDefenceOnTrench(1, false), 0.0f},
        {"player cost in trench", ai->GetUnitStrengthOnTrench(0), float(r56.cost.cost + r57.cost.cost)},
        {"enemy cost in trench", ai->GetUnitStrengthOnTrenchEnemy(1), float(r59.cost.cost)},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.value, c.expected) << c.what;

    stage->occuppiedTrench = 0;
    // With 999 the enemy holds no trench and adds nothing, so the result is the player's trench
    // cost over 100. In the second half -1 does the same for the player; the difference would be
    // negative and is raised to 0.
    stage->occuppiedTrenchEnemy = 999;
    EXPECT_FLOAT_EQ(ai->GetDifferenceBetweenTrenchStrengths(), float(r56.cost.cost + r57.cost.cost) / 100.0f);
    EXPECT_EQ(ai->GetDecisionInputsForTrenchControls(0), std::vector<float>{ai->GetDifferenceBetweenTrenchStrengths()});
    stage->occuppiedTrench = -1;
    stage->occuppiedTrenchEnemy = 1;
    EXPECT_FLOAT_EQ(ai->GetDifferenceBetweenTrenchStrengths(), 0.0f) << "clamped at 0";

    const int max = Items::instance->GetResourceItem(151)->max;
    ai->currentCouragePoints = 100;
    sc->SetCurrentCouragePoints(30);
    // Adding half the maximum puts the neutral point at 0.5, reached when the points just cover
    // the price. The two sides hold 100 and 30, so reading the wrong purse would show.
    EXPECT_FLOAT_EQ(ai->GetCostValue(56, true), (100.0f - float(r56.cost.cost) + float(max) / 2.0f) / float(max));
    EXPECT_FLOAT_EQ(ai->GetCostValue(56, false), (30.0f - float(r56.cost.cost) + float(max) / 2.0f) / float(max));
    {
        Scoped<int> noMax(Items::instance->GetResourceItem(151)->max, 0);
        EXPECT_EQ(ai->GetCostValue(56, true), 0.0f);
    }
    {
        Scoped<float> noPeriod(Items::instance->GetResourceItem(151)->productionTime, 0.0f);
        EXPECT_EQ(ai->ConvertTimeToCost(10.0f), 0);
    }
    // Time is turned into refill periods and a started period counts as a whole one. Negative
    // times give 0, as does a production time of 0, where the division has no result.
    EXPECT_EQ(ai->ConvertTimeToCost(2.5f), int(std::ceil(2.5f / Items::instance->GetResourceItem(151)->productionTime)));
    EXPECT_EQ(ai->ConvertTimeToCost(-1.0f), 0);

    ai->ourFrontUnitPosition = 20.0f;
    ai->opponentCenter = 4.0f;
    ai->opponentRange = 4.0f;
    ai->opponentSpeed = 2.0f;
    // The gap from the centre at 4 to the front at 20 is 16. Shortened by 2, half the range of 4,
    // it leaves 14, and at speed 2 that takes 7 s.
    EXPECT_FLOAT_EQ(ai->GetAvailableWaitTime(), 7.0f);
    // Units that stand still never arrive. The answer is 0 rather than a division by zero, and the
    // older rules then set no saving target.
    ai->opponentSpeed = 0.0f;
    EXPECT_EQ(ai->GetAvailableWaitTime(), 0.0f);
    ai->WaitForCost(77);
    EXPECT_EQ(ai->waitCostCourage, 77);

    ASSERT_TRUE(Rec(644).dragRangeFromFrontUnit);
    // The front is at 20, so this point is exactly one radius away and still accepted; one unit
    // further is refused. 195 lacks the restriction and is accepted at 0.
    EXPECT_TRUE(ai->IsSatisfyingItemRange({20.0f - Rec(644).radius, 0, 0}, Rec(644)));
    EXPECT_FALSE(ai->IsSatisfyingItemRange({19.0f - Rec(644).radius, 0, 0}, Rec(644)));
    EXPECT_TRUE(ai->IsSatisfyingItemRange({0, 0, 0}, Rec(195)));

    EXPECT_EQ(ai->GetAvailableItemByTime(0.0f), nullptr);
    for (int i = 0; i < 20; ++i) {
        const Data::SceneItemData* d = ai->GetAvailableItemByTime(Rec(56).prepareTimeNew);
        ASSERT_NE(d, nullptr);
        EXPECT_LE(d->prepareTimeNew, Rec(56).prepareTimeNew);
        EXPECT_FALSE(Utils::IsItemLocked(d->itemId));
        EXPECT_NE(d->itemId, 68);
    }

    NewBattle(std::string(70, '-'));
    // On an empty lane GetCenter returns 999, while GetStrengthInRange leaves -999 in
    // opponentCenter. The two markers differ, so code that checks for nobody has to use the right
    // one.
    EXPECT_FLOAT_EQ(ai->GetCenter(false), 999.0f) << "nobody";
    EXPECT_FLOAT_EQ(ai->GetStrengthInRange(false, 10.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ai->opponentCenter, -999.0f);
}

TEST_F(OpponentTest, StrengthCountsBodiesInRangeByPreparationOrCost) {
    Add(56, false, 4.0f);  // out of range
    Add(56, false, 6.0f);
    Add(57, false, 9.0f);
    Add(261, false, 9.0f); // vehicle
    Add(195, false, 9.0f); // drag-and-drop
    Add(59, true, 10.0f);
    Add(56, true, 20.0f);  // at from + range: counts
    Add(56, true, 20.5f);
    // For the player the range runs back from 10 to 6, and the unit exactly at 6 counts. The call
    // also stores the averages of the counted units, here (6 + 9) / 2 = 7.5, so the checks read
    // them before the next call.
    const float live = ai->GetStrengthInRange(false, 10.0f, 4.0f);
    EXPECT_FLOAT_EQ(live, Rec(56).prepareTimeNew + Rec(57).prepareTimeNew);
    EXPECT_FLOAT_EQ(ai->opponentCenter, 7.5f);
    EXPECT_FLOAT_EQ(ai->opponentRange, (Rec(56).attackRange + Rec(57).attackRange) / 2.0f);
    EXPECT_FLOAT_EQ(ai->opponentSpeed, (Rec(56).speed + Rec(57).speed) / 2.0f);
    EXPECT_FLOAT_EQ(ai->GetStrengthInRange(true, 10.0f, 10.0f), Rec(59).prepareTimeNew + Rec(56).prepareTimeNew);
    EXPECT_FLOAT_EQ(ai->GetStrengthInRange(false, 0.0f, -1.0f), 2 * Rec(56).prepareTimeNew + Rec(57).prepareTimeNew)
        << "range -1: the whole side";
    // Under the older rules the same units are weighed by their cost instead of their preparation
    // time. The mission is loaded again so that the opponent runs by those rules.
    __Config::newWorldOrder = false;
    ai->OnMissionLoaded(false);
    EXPECT_FLOAT_EQ(ai->GetStrengthInRange(false, 10.0f, 4.0f), float(Rec(56).cost.cost + Rec(57).cost.cost));
    ai->InitForDecision();
    EXPECT_FLOAT_EQ(ai->ourFrontUnitPosition, 10.0f);
    // The player's bodies from 10 - 10 on, less the enemy's up to 9.9 + 10.
    EXPECT_FLOAT_EQ(ai->neededStrength, float(2 * Rec(56).cost.cost + Rec(57).cost.cost) - float(Rec(59).cost.cost));
}

// ---- replay ----
namespace {
// Plays one scripted battle and returns only the opponent's lines, while the hash covers the whole
// log. The seed, the battle's ordinal and the id counter are set before the battle is made;
// otherwise a second run in the same process would carry on from the first one's values and
// differ.
std::vector<std::string> OpponentLines(OpponentTest& t, uint64_t seed, uint64_t* hash) {
    // As a fresh run of the game: first battle, ids from 100000.
    t.sc->battleSeed = seed;
    t.sc->battleOrdinal = 0;
    t.sc->_instanceIdCounter = 100000;
    t.NewBattle(std::string(30, '-') + "T" + std::string(30, '-'));
    t.store->storeData.currentRank = 3;
    t.sc->currentMission = 7;
    t.ai->OnMissionLoaded(false);
    // Eight player squads, 57 and 56 in turn, one every 6 s, make 48 s of battle: enough for
    // several squad decisions and an air decision.
    for (int i = 0; i < 8; ++i) {
        t.sc->DropBunchUnit(i % 2 ? 56 : 57, {}, true);
        BattleTest::StepSeconds(6.0f);
    }
    *hash = t.sc->battleLog.Hash();
    std::vector<std::string> out;
    for (const std::string& l : t.sc->battleLog.lines())
        if (l.find(" opponent ") != std::string::npos) out.push_back(l);
    return out;
}
} // namespace

TEST_F(OpponentTest, TheSameSeedGivesTheSameDecisions) {
    uint64_t a = 0, b = 0, c = 0;
    const std::vector<std::string> first = OpponentLines(*this, 21, &a);
    const std::vector<std::string> again = OpponentLines(*this, 21, &b);
    OpponentLines(*this, 22, &c);
    EXPECT_EQ(first, again);
    EXPECT_EQ(a, b);
    // A different seed has to change the log; otherwise the equal hashes above would also pass if
    // the seed were ignored.
    EXPECT_NE(a, c);
    // Two empty lists would be equal too, so the run has to contain several squads and at least
    // one air decision for the comparison to mean anything.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](auto& l) { return l.find("drop squad") != std::string::npos; }), 2);
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](auto& l) { return l.find("opponent air") != std::string::npos; }), 0);
}
