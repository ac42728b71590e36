// Walking onto a closed trench: who stops there and who walks on, and a unit
// waiting at one that walks on as soon as it opens.
#include <deque>

#include "BattleFixture.h"
#include "data/Items.h"
#include "multiplayer/MultiplayerController.h"

// Puts single units one waypoint short of a trench, steps their walk helper by hand and checks
// whether they stay there or head for the next waypoint. Approach builds the unit and starts its
// walk, WalkOnto steps it until it stands on the trench, and the tests then read its target and
// state. The mission type, the multiplayer mode and the side's front are set up before the walk.
// One test runs a table of rules, the other keeps a unit waiting until its bunch gets an opening.
class UnitWalkTest : public BattleTest {
public:
    static constexpr float kDt = 1.0f / 64.0f;
    // Units keep raw pointers into these records. A deque leaves its elements in place when
    // emplace_back adds another, so the pointers of earlier units stay valid.
    std::deque<Data::SceneItemData> records;

    // Nine trenches, so the advance-parking rule (every third) shows.
    static constexpr const char* kLane = "-T-T-T-T-T-T-T-T-T-";

    // A rifleman one waypoint short of trench t, heading for it; it fires at
    // no one and its guard line is out of the way.
    SceneItemBaseCtrl* Approach(int t, bool enemy, bool runAndHit, bool avoidTrench) {
        // Players walk towards higher point indices and enemies towards lower ones, so one
        // waypoint short is point - 1 for a player and point + 1 for an enemy.
        const int point = lane->TrenchToPointIndex(t);
        const glm::vec3 from = lane->Points[size_t(enemy ? point + 1 : point - 1)]->position();
        SceneItemBaseCtrl* u = sc->AddSceneItem(56, {}, enemy, from);
        // The unit gets its own copy, so the two flags do not reach the record it was created
        // with.
        Data::SceneItemData& d = records.emplace_back(*u->itemData);
        d.runAndHit = runAndHit;
        d.avoidTrench = avoidTrench;
        u->itemData = &d;
        u->hitPoints = 0;
        u->finishedEntry = true;
        SceneItemWalkHelperCtrl* w = u->WalkHelper.Get();
        w->guardPositionX = enemy ? -1.0e6f : 1.0e6f;
        w->walkStarted = false;
        w->StartWalk();
        return u;
    }
    // Walk steps until the unit stands on trench t's x (at most 10 s).
    bool WalkOnto(SceneItemBaseCtrl* u, int t) {
        const float x = lane->TrenchPosition(t).x;
        for (int f = 0; f < 640; ++f) {
            u->WalkHelper->Step(kDt);
            // The comparison is exact: arrival counts only when a step leaves the unit on the
            // waypoint's own x. A walk that jumped past it would use up all 640 steps (640 / 64 =
            // 10 s) and return false.
            if (u->GetPositionX() == x) return true;
        }
        return false;
    }
};

TEST_F(UnitWalkTest, AClosedTrenchStopsWhomItShould) {
    enum Mode { PLAIN, NPC, ADVANCE };
    struct Case {
        const char* what;
        bool enemy;
        // In the ADVANCE rows the front is 0 for a player and 999 for an enemy, which puts the
        // tested trenches at or beyond it. The front rule alone would stop the unit at each of
        // them, so walking past 1 or 4 shows that the parking rule decides.
        int trench, front; // the side's front: occuppiedTrench or occuppiedTrenchEnemy
        Mode mode;
        bool runAndHit, avoidTrench, open;
        bool stops;
    } cases[] = {
        {"a player unit stops at its front's trench", false, 2, 2, PLAIN, false, false, false, true},
        {"and beyond its front", false, 3, 2, PLAIN, false, false, false, true},
        {"behind its front it walks on", false, 1, 2, PLAIN, false, false, false, false},
        {"run-and-hit stops behind the front too", false, 1, 2, PLAIN, true, false, false, true},
        {"avoidTrench never stops", false, 3, 2, PLAIN, true, true, false, false},
        {"an open trench lets it pass", false, 3, 2, PLAIN, false, false, true, false},
        {"advance parking: a player stops at 3", false, 3, 0, ADVANCE, false, false, false, true},
        {"advance parking: a player walks past 1", false, 1, 0, ADVANCE, false, false, false, false},
        {"advance parking: a player walks past 4", false, 4, 0, ADVANCE, false, false, false, false},
        {"an enemy stops at any closed trench", true, 5, 3, PLAIN, false, false, false, true},
        {"an enemy with avoidTrench walks on", true, 5, 3, PLAIN, false, true, false, false},
        {"an enemy passes a trench opened for its bunch", true, 5, 3, PLAIN, false, false, true, false},
        {"an NPC enemy behind its front walks on", true, 5, 3, NPC, false, false, false, false},
        {"an NPC enemy stops at its front", true, 3, 3, NPC, false, false, false, true},
        {"an NPC enemy stops beyond its front", true, 2, 3, NPC, false, false, false, true},
        {"an NPC run-and-hit enemy stops behind its front", true, 5, 3, NPC, true, false, false, true},
        {"advance parking: an enemy stops at 5", true, 5, 999, ADVANCE, false, false, false, true},
        {"advance parking: an enemy walks past 4", true, 4, 999, ADVANCE, false, false, false, false},
    };
    MultiplayerController* mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(kLane);
        sc->currentMissionType = c.mode == ADVANCE ? Data::MissionType::ADVANCE_PARKING : Data::MissionType::STARTER;
        sc->isOnMultiplayerMode = c.mode == NPC;
        // The controller outlives the single battles, so its mode is written on each pass, NONE
        // included; otherwise an NPC row would carry over into the next one.
        mc->mode = c.mode == NPC ? Data::MultiplayerMode::NPC : Data::MultiplayerMode::NONE;
        if (c.enemy) stage->occuppiedTrenchEnemy = c.front;
        else stage->occuppiedTrench = c.front;
        SceneItemBaseCtrl* u = Approach(c.trench, c.enemy, c.runAndHit, c.avoidTrench);
        u->bunchId = 40;
        if (c.open) {
            // The enemy opening names bunch 40, the id given to the unit above, while UnlockTrench
            // takes no bunch.
            if (c.enemy) stage->OpenTrenchForBunchEnemy(c.trench, 40);
            else stage->UnlockTrench(c.trench);
        }
        const float trenchX = lane->TrenchPosition(c.trench).x;
        ASSERT_EQ(u->WalkHelper->_targetPosition.x, trenchX);
        ASSERT_TRUE(WalkOnto(u, c.trench));
        EXPECT_EQ(u->isInTrench, c.stops) << "the reached-trench handler ran";
        EXPECT_EQ(u->currentTrenchIndex, c.trench);
        const float target = u->WalkHelper->_targetPosition.x;
        if (c.stops) {
            EXPECT_EQ(target, trenchX);
            // Enemies and run-and-hit units idle there; other player units wait walking.
            EXPECT_EQ(u->WalkHelper->walkStarted, !c.enemy && !c.runAndHit);
        } else {
            EXPECT_TRUE(u->WalkHelper->walkStarted);
            EXPECT_TRUE(c.enemy ? target < trenchX : target > trenchX) << "heads for the next waypoint";
        }
    }
    sc->isOnMultiplayerMode = false;
}

TEST_F(UnitWalkTest, AUnitWaitingAtAClosedTrenchWalksOnAFrameAfterItOpens) {
    NewBattle(kLane);
    stage->occuppiedTrench = 2;
    SceneItemBaseCtrl* u = Approach(2, false, false, false);
    u->bunchId = 41;
    const float trenchX = lane->TrenchPosition(2).x;
    ASSERT_TRUE(WalkOnto(u, 2));
    ASSERT_TRUE(u->isInTrench);
    for (int f = 0; f < 32; ++f) u->WalkHelper->Step(kDt);
    EXPECT_EQ(u->GetPositionX(), trenchX) << "it waits while the trench is closed";
    // The unit waits with its walk still running, which is why a later step can notice the opening
    // without being told.
    EXPECT_TRUE(u->WalkHelper->walkStarted);
    // Opened for its bunch only: no call reaches the unit, its next step sees it.
    stage->OpenTrenchForBunchUser(2, 41);
    u->WalkHelper->Step(kDt);
    EXPECT_GT(u->WalkHelper->_targetPosition.x, trenchX) << "heading on in the first frame after the opening";
    // The step before this one only had to choose the new target; after this one the unit must
    // have left the trench.
    u->WalkHelper->Step(kDt);
    EXPECT_GT(u->GetPositionX(), trenchX);

    // Another bunch's opening does not let a waiting unit through.
    SceneItemBaseCtrl* other = Approach(2, false, false, false);
    other->bunchId = 42;
    ASSERT_TRUE(WalkOnto(other, 2));
    // Bunch 42 does not match the opening made for 41, so these steps must leave the unit in
    // place.
    for (int f = 0; f < 8; ++f) other->WalkHelper->Step(kDt);
    EXPECT_EQ(other->GetPositionX(), trenchX);
}
