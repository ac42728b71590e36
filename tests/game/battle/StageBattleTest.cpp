// The stage's battle part on a running battle: bunches per trench, the
// one-second openings, front trenches, the kept counts against a rescan,
// the garrison cut to the lane, linked bosses and the tutorial hold.
#include "BattleFixture.h"
#include "engine/core/random.h"
#include "progression/TutorialController.h"

// Shared helpers for tests that drive the stage directly: units report their arrival at a trench
// by a call instead of walking there.
class StageBattleTest : public BattleTest {
public:
    // A player or enemy rifleman (56) sitting in trench t with a bunch.
    SceneItemBaseCtrl* Sit(bool enemy, int t, int bunch) {
        SceneItemBaseCtrl* u = Add(56, enemy, lane->TrenchPosition(t).x);
        // The bunch is set before the arrival is reported, because the stage decides by bunch
        // whether the unit may stay. A refused unit is returned all the same, so callers must not
        // assume that it sits.
        u->SetBunchId(bunch);
        if (enemy) u->OnEnemyUnitReachedTrench(t);
        else u->OnUserUnitReachedTrench(t);
        return u;
    }
    int LiveEnemies() const {
        int n = 0;
        // The pool keeps its entries after a unit dies or is unloaded, so its size says nothing;
        // live entries are counted.
        for (auto& h : sc->enemyUnitsPooler->pooledItems)
            if (h && h->IsLive()) ++n;
        return n;
    }
};

TEST_F(StageBattleTest, AFourthBunchIsSentOnAndListedAsReleased) {
    // Three bunches are the most a trench takes, one rifleman each here.
    for (int b = 1; b <= 3; ++b) Sit(false, 0, b);
    EXPECT_EQ(stage->GetBunchCountInTrench(0), 3);
    SceneItemBaseCtrl* fourth = Sit(false, 0, 4);
    EXPECT_EQ(stage->GetBunchCountInTrench(0), 3);
    EXPECT_FALSE(stage->IsTrenchContainsBunch(4, 0));
    EXPECT_TRUE(stage->IsTrenchOpenForBunchUser(0, 4)) << "the refused bunch passes from then on";
    EXPECT_FALSE(fourth->isInTrench) << "sent on at once";
    EXPECT_EQ(stage->occuppiedTrench, 0);
}

TEST_F(StageBattleTest, OpeningsLastOneSecondFromTheFirstCall) {
    stage->OpenTrench(1);
    StepSeconds(0.5f);
    stage->OpenTrench(1); // not extended
    // 0.5 + 0.45 = 0.95 s after the first call the trench is still open, and at 1.05 s it is
    // closed. Had the second call started the second anew, it would stay open until 1.5 s.
    StepSeconds(0.45f);
    EXPECT_TRUE(stage->IsTrenchOpen(1));
    StepSeconds(0.1f);
    EXPECT_FALSE(stage->IsTrenchOpen(1));

    stage->UnlockTrench(0);
    // Bunch 77 has no units and was never released here, so the answer comes from the unlocking
    // alone. Index -1, no trench, is refused for both sides.
    EXPECT_TRUE(stage->IsTrenchOpenForBunchUser(0, 77)) << "an unlocked trench is open to every bunch";
    EXPECT_FALSE(stage->IsTrenchOpenForBunchUser(-1, 77));
    EXPECT_FALSE(stage->IsTrenchOpenForBunchEnemy(-1, 77));
    stage->LockTrench(0);
    EXPECT_FALSE(stage->IsTrenchOpenForBunchUser(0, 77));
}

TEST_F(StageBattleTest, FrontTrenchesFollowArrivalsAndDeaths) {
    EXPECT_EQ(stage->occuppiedTrenchEnemy, 999) << "before any enemy reached a trench";
    // Bunch -1 stands for no bunch; the unit still counts for the front trench.
    SceneItemBaseCtrl* e = Sit(true, 1, -1);
    EXPECT_EQ(stage->occuppiedTrenchEnemy, 1);
    SceneItemBaseCtrl* a = Sit(false, 0, 5);
    SceneItemBaseCtrl* b = Add(56, false, lane->TrenchPosition(0).x);
    b->SetBunchId(5);
    b->OnUserUnitReachedTrench(0);
    b->OpenTrench(); // walks on: still of trench 0, not sitting
    // Two ways of belonging are kept apart: the unit count takes sitters only, while the front
    // trench and the bunch also take a unit that has left its seat but not yet reached another
    // trench.
    EXPECT_EQ(stage->GetUnitsCount(0), 1);
    a->Kill();
    EXPECT_EQ(stage->GetUnitsCount(0), 0);
    EXPECT_EQ(stage->occuppiedTrench, 0) << "the walking unit still holds trench 0";
    EXPECT_TRUE(stage->IsTrenchContainsBunch(5, 0)) << "its bunch is not empty yet";
    b->Kill();
    // With nobody left the player's front falls back to -1, before the first trench. The enemy's
    // goes to the trench count, 2 on this lane, and not back to the 999 of the start.
    EXPECT_EQ(stage->occuppiedTrench, -1);
    e->Kill();
    EXPECT_EQ(stage->occuppiedTrenchEnemy, 2) << "no enemy left: the trench count";
}

TEST_F(StageBattleTest, KeptCountsEqualARescanAfterSeededRandomPlay) {
    // Four trenches, to match the indices 0 to 3 drawn below.
    NewBattle("--T--T--T--T--");
    // The fixed seed repeats the same play, so a failure can be run again.
    eng::Random r(24);
    std::vector<SceneItemBaseCtrl*> units;
    // Bunch ids as the counter gives them (rising, from 100000), small ones,
    // and ids far from the rest (a peer's): the counts keep each apart.
    std::vector<int> bunches = {-1, 0, 1, 2, 3, 4, 5, 1 << 30, 100000 + (1 << 17)};
    for (int step = 0; step < 600; ++step) {
        // The upper bound is exclusive, so op is 0 to 5: 0 and 1 add a unit, 2 reports an arrival,
        // 3 sends the unit on, 4 kills it and 5 unloads it.
        const int op = r.Range(0, 6);
        if (op <= 1 || units.empty()) {
            SceneItemBaseCtrl* u = Add(56, r.Range(0, 2) == 1, StartX() + r.Range(0.0f, 10.0f));
            if (u) {
                if (step % 7 == 0) bunches.push_back(100000 + step);
                u->SetBunchId(bunches[size_t(r.Range(0, int(bunches.size())))]);
                units.push_back(u);
            }
            continue;
        }
        SceneItemBaseCtrl* u = units[size_t(r.Range(0, int(units.size())))];
        // Units killed or unloaded stay in the list, so a pick may be dead and is skipped.
        if (!u->IsLive()) continue;
        const int t = r.Range(0, 4);
        if (op == 2) u->isEnemy ? u->OnEnemyUnitReachedTrench(t) : u->OnUserUnitReachedTrench(t);
        else if (op == 3) u->OpenTrench();
        else if (op == 4) u->Kill();
        else u->Unload();
    }
    for (bool enemy : {false, true}) {
        SceneItemPooler* pool = enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get();
        // Starting values for an empty side: the enemy's front is the lowest trench held, so it
        // starts at the trench count; the player's is the highest, so it starts at -1.
        int front = enemy ? stage->laneTrenchCount() : -1;
        for (int t = 0; t < 4; ++t) {
            int sitting = 0;
            for (auto& h : pool->pooledItems)
                if (h && h->IsLive() && h->isInTrench && h->currentTrenchIndex == t) ++sitting;
            EXPECT_EQ(enemy ? stage->GetUnitsCountEnemy(t) : stage->GetUnitsCount(t), sitting) << enemy << " trench " << t;
        }
        for (int b : bunches) {
            // -1 marks units without a bunch, which is no group to count.
            if (b < 0) continue;
            int members = 0;
            for (auto& h : pool->pooledItems)
                if (h && h->IsLive() && h->bunchId == b) ++members;
            EXPECT_EQ(enemy ? stage->GetBunchEnemyCount(b) : stage->GetBunchUnitsCount(b), members) << enemy << " bunch " << b;
        }
        // No test for sitting here, unlike the count above: a unit walking on still holds its last
        // trench.
        for (auto& h : pool->pooledItems)
            if (h && h->IsLive() && h->currentTrenchIndex >= 0 && h->currentTrenchIndex < 4)
                front = enemy ? std::min(front, h->currentTrenchIndex) : std::max(front, h->currentTrenchIndex);
        if (enemy) stage->UpdateOccuppiedTrenchEnemy();
        else stage->UpdateOccuppiedTrench();
        EXPECT_EQ(enemy ? stage->occuppiedTrenchEnemy : stage->occuppiedTrench, front) << enemy;
    }
}

TEST_F(StageBattleTest, GarrisonIsCutToTheLanesTrenches) {
    // A copy, so that the edits do not reach the catalogue shared with other tests.
    Data::MissionItemData record = *Catalogue().GetMissionItem(642);
    record.trenchUnitsDataList.assign(5, Data::MissionItemData::TrenchUnitsData{});
    for (auto& t : record.trenchUnitsDataList) t->stationaryCount = 1;
    stage->SetMissionData(&record); // "--T--T--": two trenches
    // The record lists five trenches of one unit each and the lane has two, so the last three
    // entries are dropped.
    EXPECT_EQ(stage->stationaryUnitCounts, (std::vector<int>{1, 1}));
    EXPECT_EQ(stage->trenchSlotsEnemy.size(), 2u);
    EXPECT_EQ(stage->GetStationaryUnitsCount(4), 1) << "the record's own entry";
    // Index 5 is past the record's five entries and gives 0.
    EXPECT_EQ(stage->GetStationaryUnitsCount(5), 0);
    sc->currentMission = 100; // every troop unlocked
    stage->InitUnits();
    EXPECT_EQ(LiveEnemies(), 2);
    EXPECT_EQ(stage->GetUnitsCountEnemy(0) + stage->GetUnitsCountEnemy(1), 2) << "both sit in their trenches";
}

TEST_F(StageBattleTest, TutorialHoldsGarrisonAndBoss) {
    Data::MissionItemData record = *Catalogue().GetMissionItem(642);
    record.trenchUnitsDataList.assign(5, Data::MissionItemData::TrenchUnitsData{});
    record.trenchUnitsDataList[1]->stationaryCount = 2;
    record.timeout = -1.0f;
    stage->SetMissionData(&record);
    stage->SetAsBossStage(224);
    TutorialController* t = eng::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    t->isTutorialPlaying = true;
    // Loading the mission would place the garrison and the boss, but both wait while the tutorial
    // plays.
    stage->OnMissionLoaded();
    EXPECT_EQ(LiveEnemies(), 0);
    t->isTutorialPlaying = false;
    stage->InitUnits();
    stage->InitBoss();
    // Two units of the second trench and the boss. The hold only puts them off; the same calls
    // work once the flag is cleared.
    EXPECT_EQ(LiveEnemies(), 3);
}

TEST_F(StageBattleTest, LinkedBossJoinsEveryFifthMissionFrom201Once) {
    NewStore().storeData.currentRank = 100;
    sc->currentMissionType = Data::MissionType::STARTER;
    struct Case {
        int mission;
        bool boss;
    } cases[] = {{205, true}, {206, false}, {200, false}};
    // 205 meets both conditions, 206 is no multiple of five, and 200 is one but lies below 201.
    for (const Case& c : cases) {
        // A new battle for each case, so that the boss of the case before does not count.
        NewBattle("--T--T--");
        sc->currentMission = c.mission;
        stage->InstantiateLinkedBoss();
        EXPECT_EQ(stage->bossInited, c.boss) << c.mission;
        EXPECT_EQ(stage->bossId != -1, c.boss) << c.mission;
        if (!c.boss) continue;
        const int first = stage->bossId;
        const int before = LiveEnemies();
        stage->InstantiateLinkedBoss();
        EXPECT_EQ(stage->bossId, first);
        EXPECT_EQ(LiveEnemies(), before) << "a second call adds none";
    }
}

TEST_F(StageBattleTest, TheTimeoutCatastropheDropsAtMostFiftyRegularsAndStopsWithTheBattle) {
    auto drops = [&] {
        int n = 0;
        for (const std::string& l : sc->battleLog.lines())
            if (l.find(" drop enemy ") != std::string::npos) {
                ++n;
                // The spaces around each number make it match as a whole: " 66 " is not found in
                // 166 or 660.
                for (const char* special : {" 66 ", " 141 ", " 195 ", " 250 "})
                    EXPECT_EQ(l.find(std::string(" drop enemy") + special), std::string::npos) << l;
            }
        return n;
    };
    stage->StartTimeoutCatastrophe();
    EXPECT_TRUE(stage->isTimedout);
    StepSeconds(30.0f);
    const int all = drops();
    EXPECT_GT(all, 0);
    EXPECT_LE(all, 50) << "five rounds of ten picks";
    // Stopped by the unload.
    stage->StartTimeoutCatastrophe();
    StepSeconds(1.0f);
    stage->OnMissionUnloaded();
    // Drops made in the first second are allowed, so the count at the unload is the mark that must
    // not grow.
    const int atUnload = drops();
    StepSeconds(20.0f);
    EXPECT_EQ(drops(), atUnload);
    // And nothing lands once the war is decided.
    NewBattle("--T--T--");
    stage->StartTimeoutCatastrophe();
    StepSeconds(0.5f);
    sc->Victory();
    const int atEnd = drops();
    StepSeconds(20.0f);
    EXPECT_EQ(drops(), atEnd);
}

TEST_F(StageBattleTest, OldRuleWavesStopAtTheirLimitAndMinusOneNeverStops) {
    const Data::MissionItemData* record = Items::instance->GetMissionItem(12);
    ASSERT_NE(record, nullptr);
    for (int limit : {0, 2, -1}) {
        SCOPED_TRACE(limit);
        NewBattle("----T------T------T------T------T----");
        Data::MissionItemData m = *record;
        m.maximumWavesCount = limit;
        // Equal bounds take the chance out of the pause: a wave every 3 s leaves room for about
        // six in 20 s, so at least four is a loose bound for the endless case and a limit of 2 is
        // reached early.
        m.waveRepeatationTimeMin = m.waveRepeatationTimeMax = 3.0f;
        stage->SetMissionData(&m);
        stage->StartUnitWaves();
        StepSeconds(20.0f);
        if (limit == -1) EXPECT_GE(stage->_unitWaveCount, 4) << "waves go on";
        else EXPECT_EQ(stage->_unitWaveCount, limit);
        if (limit == 0) {
            int drops = 0;
            for (const std::string& l : sc->battleLog.lines()) drops += l.find(" drop enemy ") != std::string::npos;
            EXPECT_EQ(drops, 0) << "a limit of 0 sends no wave";
        }
        stage->OnMissionUnloaded();
        // The stage was given the address of m, which ends with this pass of the loop, so it is
        // taken back before that.
        stage->SetMissionData(nullptr);
    }
}
