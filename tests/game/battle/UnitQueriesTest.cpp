// The battlefield's unit queries (each with its own filter) and the enemy
// squads' trench decisions by behaviour and difficulty.
#include "BattleFixture.h"
#include "config/__Config.h"

namespace {

class UnitQueriesTest : public BattleTest {
public:
    void TearDown() override {
        __Config::newWorldOrder = true;
        BattleTest::TearDown();
    }
    SceneItemBaseCtrl* AddIn(int id, bool enemy, float x, int squad) {
        SceneItemBaseCtrl* u = Add(id, enemy, x);
        u->SetBunchId(squad);
        return u;
    }
};

TEST_F(UnitQueriesTest, EachQueryKeepsItsOwnFilter) {
    // The player's front line counts from 0: the player's units stand right of it.
    const float s = std::max(StartX(), 0.0f), e = EndX();
    ASSERT_GT(e - s, 9.0f);
    ASSERT_TRUE(Items::instance->GetSceneItemById(261)->isVehicle);
    ASSERT_TRUE(Items::instance->GetSceneItemById(211)->dragAndDrop);
    // The player's squad 900, in pool order: a soldier, a dying soldier, a
    // wreck (a dying vehicle), a drag-and-drop item and a cash box.
    SceneItemBaseCtrl* soldier = AddIn(56, false, s + 1.0f, 900);
    SceneItemBaseCtrl* dying = AddIn(56, false, s + 2.0f, 900);
    SceneItemBaseCtrl* wreck = AddIn(261, false, s + 3.0f, 900);
    SceneItemBaseCtrl* generator = AddIn(211, false, s + 4.0f, 900);
    SceneItemBaseCtrl* box = AddIn(153, false, s + 5.0f, 900);
    dying->Kill();
    wreck->Kill();
    ASSERT_TRUE(dying->gameObject()->activeSelf() && dying->waitingToUnload);
    ASSERT_TRUE(wreck->gameObject()->activeSelf() && wreck->waitingToUnload);
    // The enemy's squad 901: a soldier behind a wreck, a drag-and-drop item in front.
    SceneItemBaseCtrl* enemySoldier = AddIn(56, true, e - 1.0f, 901);
    SceneItemBaseCtrl* enemyWreck = AddIn(261, true, e - 2.0f, 901);
    AddIn(211, true, e - 3.0f, 901);
    enemyWreck->Kill();

    // Counts, lists and lookups: live units only, drag-and-drop included.
    EXPECT_EQ(sc->GetUserUnitCount(56), 1);
    EXPECT_EQ(sc->GetUserUnitCount(261), 0);
    EXPECT_EQ(sc->GetUserUnitCount(211), 1);
    EXPECT_EQ(sc->GetUserUnitCount(153), 1);
    EXPECT_EQ(sc->GetEnemyUnitCount(56), 1);
    EXPECT_EQ(sc->GetEnemyUnitCount(211), 1);
    EXPECT_EQ(sc->GetUserUnits(56), std::vector<SceneItemBaseCtrl*>{soldier});
    EXPECT_EQ(sc->GetSceneItemUserByInstanceId(soldier->instanceId), soldier);
    EXPECT_EQ(sc->GetSceneItemUserByInstanceId(generator->instanceId), generator);
    EXPECT_EQ(sc->GetSceneItemUserByInstanceId(dying->instanceId), nullptr);
    EXPECT_EQ(sc->GetSceneItemEnemyByInstanceId(soldier->instanceId), nullptr) << "each side its own";
    EXPECT_EQ(sc->GetSceneItemEnemyByInstanceId(enemySoldier->instanceId), enemySoldier);
    EXPECT_EQ(sc->GetItemIdFromBunchId(900), 56);
    EXPECT_EQ(sc->GetItemIdFromBunchId(901), 56) << "the enemy's pool after the player's";

    // Leaders: a dying vehicle still leads; drag-and-drop and the cash box never.
    EXPECT_EQ(sc->GetFrontUnitUser(), wreck);
    EXPECT_EQ(sc->GetFrontUnitEnemy(), enemyWreck);
    // Front lines: no dying unit, no vehicle, no drag-and-drop item; the
    // cash box stands in the line.
    EXPECT_FLOAT_EQ(sc->GetFrontUnitPosition(false), box->currentPositionX);
    EXPECT_FLOAT_EQ(sc->GetFrontUnitPosition(true), enemySoldier->currentPositionX);
    // Squads: a dying vehicle still counts, a dying soldier, drag-and-drop and cash box do not.
    EXPECT_EQ(sc->GetBunchUnitsCountUser(900), 2);
    EXPECT_EQ(sc->GetBunchUnitsCountEnemy(901), 2);
    EXPECT_EQ(sc->GetBunchUnitsCountEnemy(900), 0);

    // The squad's last live members die: no item id, the wreck still counts.
    soldier->Kill();
    generator->Kill();
    box->Kill();
    EXPECT_EQ(sc->GetItemIdFromBunchId(900), -1);
    EXPECT_EQ(sc->GetBunchUnitsCountUser(900), 1);
    EXPECT_EQ(sc->GetItemIdFromBunchId(12345), -1);

    // An empty field: the end point's x and 0; no leaders.
    NewBattle("--T--T--");
    EXPECT_FLOAT_EQ(sc->GetFrontUnitPosition(true), EndX());
    EXPECT_FLOAT_EQ(sc->GetFrontUnitPosition(false), 0.0f);
    EXPECT_EQ(sc->GetFrontUnitUser(), nullptr);
    EXPECT_EQ(sc->GetFrontUnitEnemy(), nullptr);
    EXPECT_TRUE(sc->GetUserUnits(56).empty());
}

TEST_F(UnitQueriesTest, MaximaHoldForTheEnemyAlwaysAndForThePlayerUnderTheOldRules) {
    EXPECT_EQ(sc->GetUnitMaxCount(99999), 999) << "an id without an entry";
    const int id = 59; // the machine gunner has a maximum
    const int max = sc->GetUnitMaxCount(id);
    ASSERT_LT(max, 20);
    for (int i = 0; i < max; ++i) {
        Add(id, false, StartX() + 0.01f * float(i));
        Add(id, true, EndX() - 0.01f * float(i));
    }
    __Config::newWorldOrder = true;
    EXPECT_FALSE(sc->IsMaxCountReached(id)) << "no player maximum under the new rules";
    EXPECT_TRUE(sc->IsMaxCountReachedEnemy(id));
    __Config::newWorldOrder = false;
    EXPECT_TRUE(sc->IsMaxCountReached(id));
    EXPECT_TRUE(sc->IsMaxCountReachedEnemy(id));
    sc->SetCurrentCouragePoints(100000);
    EXPECT_EQ(sc->DropUnit(id), nullptr) << "a button drop at the maximum is refused";
    EXPECT_EQ(sc->currentCouragePoints(), 100000) << "and pays nothing";
    sc->GetUserUnits(id).front()->Kill();
    sc->laneIndex.Extreme(true, false, [](const SceneItemBaseCtrl* u) { return u->IsLive(); })->Kill();
    EXPECT_FALSE(sc->IsMaxCountReached(id)) << "a dying unit frees its place";
    EXPECT_FALSE(sc->IsMaxCountReachedEnemy(id));
}

TEST_F(UnitQueriesTest, UnitsInAGrownPoolAreCountedFoundAndLead) {
    std::vector<SceneItemBaseCtrl*> added;
    for (int i = 0; i < 55; ++i) added.push_back(Add(264, false, StartX() + 0.01f * float(i)));
    ASSERT_GT(sc->userUnitsPooler->pooledCount, 50);
    SceneItemBaseCtrl* last = added.back();
    last->SetPosition(glm::vec3(StartX() + 6.0f, 0.0f, 0.0f));
    EXPECT_EQ(sc->GetUserUnitCount(264), 55);
    EXPECT_EQ(sc->GetUserUnits(264).size(), 55u);
    EXPECT_EQ(sc->GetSceneItemUserByInstanceId(last->instanceId), last);
    EXPECT_EQ(sc->GetFrontUnitUser(), last);
    EXPECT_FLOAT_EQ(sc->GetFrontUnitPosition(false), StartX() + 6.0f);
}

// ---- enemy squads in a trench ----

TEST_F(UnitQueriesTest, EnemySquadsDecideByBehaviourAndWaitByDifficulty) {
    using AI = Data::AISetting;
    using D = Data::Difficulty;
    EXPECT_FLOAT_EQ((sc->difficulty = D::EASY, sc->GetDifficultyTime(8.0f)), 8.0f);
    EXPECT_FLOAT_EQ((sc->difficulty = D::MEDIUM, sc->GetDifficultyTime(8.0f)), 6.0f);
    EXPECT_FLOAT_EQ((sc->difficulty = D::HARD, sc->GetDifficultyTime(8.0f)), 4.0f);
    EXPECT_FLOAT_EQ((sc->difficulty = D::NIGHTMARE, sc->GetDifficultyTime(8.0f)), 8.0f);

    constexpr int kNone = -99; // no stored behaviour
    struct Case {
        const char* name;
        D difficulty;
        int trench;
        int self;                 // the arriving squad's behaviour (kNone: none)
        std::vector<int> waiting; // behaviours of the squads already there
        std::vector<int> leaves;  // who leaves: 0 the arriving squad, i the i-th waiting one
        float lo, hi;             // seconds
    };
    const auto A = int(AI::AGGRESSIVE), G = int(AI::GROUPED_AGGRESSIVE), Df = int(AI::DEFENSIVE), B = int(AI::BALANCED);
    const Case cases[] = {
        {"aggressive leaves alone", D::MEDIUM, 3, A, {G, G}, {0}, 1.5f, 7.5f},
        {"aggressive on trench 0", D::EASY, 0, A, {}, {0}, 7.0f, 10.0f},
        {"nightmare waits as long as easy", D::NIGHTMARE, 0, A, {}, {0}, 7.0f, 10.0f},
        {"hard halves the wait", D::HARD, 2, A, {}, {0}, 1.0f, 5.0f},
        {"grouped with two grouped", D::MEDIUM, 0, G, {G, G}, {0, 1, 2}, 5.25f, 7.5f},
        {"grouped with one grouped waits", D::MEDIUM, 0, G, {G, Df}, {}, 0.0f, 0.0f},
        {"defensive takes two grouped first", D::MEDIUM, 1, Df, {Df, G, Df, G}, {0, 2, 4}, 1.5f, 7.5f},
        {"defensive with two defensive", D::MEDIUM, 1, Df, {Df, G, Df}, {0, 1, 3}, 1.5f, 7.5f},
        {"no behaviour acts grouped", D::MEDIUM, 1, kNone, {G, G}, {0, 1, 2}, 1.5f, 7.5f},
        {"a waiting squad without behaviour counts as grouped", D::MEDIUM, 1, G, {kNone, G}, {0, 1, 2}, 1.5f, 7.5f},
        {"any other behaviour does nothing", D::MEDIUM, 1, B, {G, G}, {}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewBattle("--T--T--T--T--");
        ASSERT_GT(int(stage->trenchSlotsEnemy.size()), c.trench);
        sc->difficulty = c.difficulty;
        const int self = 900;
        std::vector<int> squads{self};
        if (c.self != kNone) sc->bunchBehaviourMap[self] = AI(c.self);
        for (size_t i = 0; i < c.waiting.size(); ++i) {
            const int id = 901 + int(i);
            squads.push_back(id);
            if (c.waiting[i] != kNone) sc->bunchBehaviourMap[id] = AI(c.waiting[i]);
        }
        // The stage lists the arriving squad before it asks.
        stage->trenchSlotsEnemy[size_t(c.trench)] = std::vector<int>(squads.begin() + 1, squads.end());
        stage->trenchSlotsEnemy[size_t(c.trench)].push_back(self);
        const int64_t start = sc->BattleFrame();
        sc->MakeDecisionForBunchEnemy(self, c.trench);
        StepSeconds(12.0f);
        std::map<int, int64_t> opened; // squad -> frame of its opening
        for (const std::string& line : sc->battleLog.lines())
            for (int id : squads)
                if (line.ends_with("trench enemy open " + std::to_string(c.trench) + " squad " + std::to_string(id)))
                    opened.emplace(id, std::stoll(line));
        std::vector<int> who;
        for (size_t i = 0; i < squads.size(); ++i)
            if (opened.count(squads[i])) who.push_back(int(i));
        EXPECT_EQ(who, c.leaves);
        for (auto [id, frame] : opened) {
            const float seconds = float(frame - start) / 64.0f;
            EXPECT_GE(seconds, c.lo - 1.0f / 64.0f) << id;
            EXPECT_LE(seconds, c.hi + 1.0f / 64.0f) << id;
            EXPECT_EQ(frame, opened.begin()->second) << "a group leaves together";
        }
    }
    // An ended battle leaves its waiting decisions behind.
    NewBattle("--T--T--T--T--");
    sc->bunchBehaviourMap[900] = AI::AGGRESSIVE;
    sc->MakeDecisionForBunchEnemy(900, 3);
    sc->Defeated();
    const size_t lines = sc->battleLog.lines().size();
    StepSeconds(12.0f);
    EXPECT_EQ(sc->battleLog.lines().size(), lines);
}

} // namespace
