// Scene items: damage rules, attack timers, the lane index against a plain
// pool scan, reuse of pooled units, splash, kills.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "BattleFixture.h"
#include "battle/units/LaneIndex.h"
#include "battle/units/ProjectileCtrl.h"
#include "engine/core/time.h"
#include "config/__Config.h"
#include "data/WorldData.h"
#include "multiplayer/MultiplayerController.h"

// Puts real units on a battle lane, makes them hit, walk, fly or blow up, and compares health,
// flags, positions and times with worked-out values. Units come from pools through Add, and a test
// that needs other stats points a unit's itemData at a local copy of the item record. Such a copy
// lives on the test's stack, so the pointer goes back to the shared record before the copy dies.
// Some tests call a helper's method directly to isolate one rule; others step the engine at 64
// frames a second and watch what changes between two frames.
class BattleUnitsTest : public BattleTest {};

// The factors multiply first and the result is rounded up once at the end. The second row shows
// it: 10 x 1.5 x 0.2 x 0.5 = 1.5, so 2 health is lost; rounding after each factor could give
// another number.
TEST_F(BattleUnitsTest, DamageOrderTable) {
    // Attacker and target records are copies of the rifleman with the flags each row needs.
    const Data::SceneItemData& rifle = *Items::instance->GetSceneItemById(56);
    // The npc row needs this controller's mode as well as the scene's multiplayer flag, so the
    // loop sets both together.
    auto* mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
    struct Case {
        const char* what;
        int hitPoints;
        bool attackerEnemy, npc, shield, inTrench, dragAndDrop, sniper, splash;
        // Health the target must lose. A shield on 3 points leaves 0.6, which counts as 1; a
        // trench on 7 points leaves 3.5, which counts as 4.
        int expectedLoss;
    } cases[] = {
        {"plain", 10, false, false, false, false, false, false, false, 10},
        {"npc x1.5, shield x0.2, trench x0.5, ceil", 10, true, true, true, true, false, false, false, 2},
        {"shield floor 1", 3, false, false, true, false, false, false, false, 1},
        {"trench halves, ceil", 7, false, false, false, true, false, false, false, 4},
        {"the sniper ignores the trench", 7, false, false, false, true, false, true, false, 7},
        {"drag and drop ignores the trench", 7, false, false, false, true, true, false, false, 7},
        {"a splash attacker ignores the shield", 10, false, false, true, false, false, false, true, 10},
        {"npc only for enemy attackers", 10, false, true, false, false, false, false, false, 10},
    };
    // Every row gets its own attacker and target, so no health or flag carries over from the row
    // before.
    for (const Case& c : cases) {
        Data::SceneItemData attackerData = rifle, targetData = rifle;
        // The unit itself is added as item 56; only the id in its record copy makes it count as
        // the sniper.
        attackerData.itemId = c.sniper ? 58 : 56;
        attackerData.dragAndDrop = c.dragAndDrop;
        attackerData.splashAttackRadius = c.splash ? 1.0f : 0.0f;
        targetData.hasShield = c.shield;
        SceneItemBaseCtrl* a = Add(56, c.attackerEnemy, 3.0f);
        // The target is on the other side from the attacker, so flipping attackerEnemy flips both.
        SceneItemBaseCtrl* t = Add(56, !c.attackerEnemy, 4.0f);
        a->itemData = &attackerData;
        // The hit strength is set on the unit, not in the record copy, so the expected loss
        // doesn't depend on the rifleman's own stats.
        a->hitPoints = c.hitPoints;
        t->itemData = &targetData;
        t->isInTrench = c.inTrench;
        sc->isOnMultiplayerMode = c.npc;
        mc->mode = c.npc ? Data::MultiplayerMode::NPC : Data::MultiplayerMode::NONE;
        // Measuring the loss as a difference keeps the table free of the rifleman's starting
        // health.
        const int before = t->healthPoints;
        t->OnReceiveHit(a);
        EXPECT_EQ(before - t->healthPoints, c.expectedLoss) << c.what;
        // Back to the real records before the units leave.
        a->itemData = &rifle;
        t->itemData = &rifle;
        // Unloading both units keeps them from standing on the lane while the next row runs.
        a->Unload();
        t->Unload();
    }
    // The last row has npc set, so the flag would still be on after the loop.
    sc->isOnMultiplayerMode = false;
}

TEST_F(BattleUnitsTest, BoostersKillsAndBlood) {
    SceneItemBaseCtrl* enemy = Add(56, true, 5.0f);
    SceneItemBaseCtrl* user = Add(56, false, 2.0f);
    const int hp = enemy->healthPoints;
    sc->isAttack2XBoosterPackActive = true;
    // This overload takes a bare amount and no attacker, so none of the attacker rules from the
    // damage table come in: 7 doubled is 14.
    enemy->OnReceiveHit(7.0f);
    EXPECT_EQ(enemy->healthPoints, hp - 14) << "the attack booster doubles hits on enemies";
    sc->isShieldBoosterPackActive = true;
    // The hit above may have left entries here, and the check below needs the map to hold only
    // what the next hit shows.
    particlesShown.clear();
    const int userHp = user->healthPoints;
    user->OnReceiveHit(50.0f);
    EXPECT_EQ(user->healthPoints, userHp) << "the shield booster ignores hits on player units";
    EXPECT_TRUE(particlesShown.empty()) << "and shows no blood";
    // The hits below need plain damage. With the shield booster still on, the killing hit on the
    // player unit would be ignored.
    sc->isShieldBoosterPackActive = sc->isAttack2XBoosterPackActive = false;

    // The hit equals the remaining health exactly, which tests the boundary: a comparison with
    // "below 0" would leave the unit standing.
    user->OnReceiveHit(float(user->healthPoints));
    EXPECT_TRUE(user->isDestroyed) << "exactly 0 health kills";
    EXPECT_EQ(sc->deathCount, 1);
    // A second call must return without touching the count, since a unit can be hit again after it
    // has died.
    user->Kill();
    EXPECT_EQ(sc->deathCount, 1) << "a destroyed item is not killed (nor booked) again";

    // A building that does not attack bleeds nothing.
    SceneItemBaseCtrl* generator = Add(211, false, 1.0f);
    // Cleared again so that an empty map can only mean the building showed nothing.
    particlesShown.clear();
    generator->OnReceiveHit(3.0f);
    EXPECT_TRUE(particlesShown.empty());
    // The map is still empty here, so the counts of 1 belong to this single hit.
    enemy->OnReceiveHit(1.0f);
    EXPECT_EQ(particlesShown["BloodSplatterFX"], 1);
    EXPECT_EQ(particlesShown["BloodSplashFX"], 1);
}

// Two periods overlap: a reload of 1 s between shots and an attack phase of 2.5 s that is followed
// by the cooldown. With a cooldown of 2 s the shots fall at 0, 1 and 2, the phase ends at 2.5, and
// 2.5 + 2 = 4.5 opens the next one.
TEST_F(BattleUnitsTest, TimersFireOnTheirFrames) {
    struct Case {
        float cooldown;
        std::vector<float> shots;
    } cases[] = {
        {2.0f, {0.0f, 1.0f, 2.0f, 4.5f, 5.5f, 6.5f}}, // the phase ends at 2.5 s, the cooldown holds until 4.5 s
        {0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}}, // no cooldown: no pause
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cooldown " + std::to_string(c.cooldown));
        Data::SceneItemData gun = *Items::instance->GetSceneItemById(56);
        gun.hitSpeed = 1.0f;
        gun.hitTime = 2.5f;
        gun.cooldownTime = c.cooldown;
        // A gun that can't walk stays where it was put, so only the timers decide when it may
        // fire.
        gun.isWalkable = false;
        SceneItemBaseCtrl* a = Add(56, false, 0.0f);
        a->itemData = &gun;
        // Set before Init along with the record, so that Init finds both in place and no random
        // share enters the expected times.
        a->randomParameter = 0.0f;
        a->AttackHelper->Init(a);
        SceneItemAttackHelperCtrl* h = a->AttackHelper.Get();
        std::vector<float> shots;
        const float dt = 1.0f / 64.0f;
        // 448 frames end just short of 7 s, so the shot due at 7.0 isn't recorded and the row
        // without a cooldown has seven shots, 0 to 6.
        for (int frame = 0; frame < 64 * 7; ++frame) {
            h->RunTimers(dt);
            // The loop plays the part of the shooting code. RunTimers only says that a shot may
            // go, so the loop notes the time and starts the reload itself; without that, canAttack
            // would have no reason to drop.
            if (h->canAttack) {
                shots.push_back(float(frame) * dt);
                h->reloadTimer = 0.0f;
                h->onReload = true;
                // The phase timer starts only with the first shot of a phase. Restarting it at
                // each shot would push the end of the phase along, and the 2.5 s would never run
                // out.
                if (!h->onAttack) {
                    h->attackTimer = 0.0f;
                    h->onAttack = true;
                }
            }
        }
        // Must hold before the loop below, which indexes both lists by the expected count.
        ASSERT_EQ(shots.size(), c.shots.size());
        // A shot can only fall on a frame, so one frame of delay is allowed, plus a little for
        // float rounding.
        for (size_t i = 0; i < c.shots.size(); ++i) EXPECT_NEAR(shots[i], c.shots[i], dt + 1e-4f) << "shot " << i;
        a->itemData = Items::instance->GetSceneItemById(56);
        a->Unload();
    }
}

// The index must give the same units in the same order as a plain walk over the pool, after any
// mix of moves, kills and unloads. The fixed seed makes a failing run repeat exactly.
TEST_F(BattleUnitsTest, LaneIndexAnswersWhatAFullScanAnswers) {
    eng::Random r(42);
    std::vector<SceneItemBaseCtrl*> units;
    // Odd numbers are enemies, which gives 120 units in each pool.
    for (int i = 0; i < 240; ++i) {
        SceneItemBaseCtrl* u = Add(56, i % 2 == 1, r.Range(-5.0f, 40.0f));
        units.push_back(u);
    }
    // Moves, drops and unloads mid-way, then compare every window scan.
    for (int step = 0; step < 400; ++step) {
        SceneItemBaseCtrl* u = units[size_t(r.Range(0, int(units.size())))];
        // The same unit can be drawn many times, and one already gone must not be moved or killed
        // again.
        if (!u->gameObject()->activeSelf()) continue;
        // Of ten draws, 0 to 6 move the unit, 7 and 8 kill it, and 9 unloads it, so the lane thins
        // out slowly while many moves go on.
        const int op = r.Range(0, 10);
        // SetPosition has to keep the index up to date, because the plain scan below reads each
        // unit's current x at the time of the query.
        if (op < 7) u->SetPosition(u->GetPosition() + glm::vec3(r.Range(-3.0f, 3.0f), 0, 0));
        else if (op < 9) u->Kill();
        else u->Unload();
    }
    // The reference answer. Both window ends are inclusive, and the test is for an active object
    // rather than a live unit, so a killed unit belongs to the answer as long as its object is
    // active.
    auto brute = [&](bool enemy, float lo, float hi, bool lastFirst) {
        std::vector<SceneItemBaseCtrl*> out;
        SceneItemPooler* pool = enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get();
        for (int i = 0; i < pool->size(); ++i) {
            // The order is that of the pool's slots, not of x, and a slot may be empty.
            SceneItemBaseCtrl* u = pool->At(lastFirst ? pool->size() - 1 - i : i);
            if (u && u->gameObject()->activeSelf() && u->currentPositionX >= lo && u->currentPositionX <= hi) out.push_back(u);
        }
        return out;
    };
    for (int q = 0; q < 200; ++q) {
        // Sides alternate by 2 and orders change by 3, so every six queries go through all pairs
        // of side and order, with last to first twice as frequent.
        const bool enemy = q % 2 == 0;
        // The low end reaches from -8, left of where units were first placed, so some windows hang
        // over the edge of the crowd or hold nothing at all.
        const float lo = r.Range(-8.0f, 40.0f), hi = lo + r.Range(0.0f, 12.0f);
        const bool lastFirst = q % 3 != 0;
        std::vector<SceneItemBaseCtrl*> got;
        sc->laneIndex.ForEachInWindow(enemy, lo, hi, lastFirst ? LaneIndex::Order::LastToFirst : LaneIndex::Order::FirstToLast,
                                      [&](SceneItemBaseCtrl* u) {
                                          got.push_back(u);
                                          // Returning true asks the index to go on; the comparison
                                          // needs the whole window, not the first match.
                                          return true;
                                      });
        // Comparing vectors checks the order as well as the members, and targeting depends on
        // which unit is met first.
        EXPECT_EQ(got, brute(enemy, lo, hi, lastFirst)) << "window " << lo << ".." << hi;
    }
    // Counts per item id follow liveness.
    int live = 0;
    for (SceneItemBaseCtrl* u : units)
        if (!u->isEnemy && u->IsLive()) ++live;
    // Here only live units count, unlike the window scans, which go by the active object.
    EXPECT_EQ(sc->GetUserUnitCount(56), live);
    // The front line: largest x of a live player unit, first of equals.
    SceneItemBaseCtrl* best = nullptr;
    SceneItemPooler* pool = sc->userUnitsPooler.Get();
    for (int i = 0; i < pool->size(); ++i) {
        SceneItemBaseCtrl* u = pool->At(i);
        // Units at -999 or further left are not on the lane and can't be its front, even when they
        // are live.
        if (!u || !u->IsLive() || u->currentPositionX <= -999.0f) continue;
        // The strict comparison keeps the earlier slot when two units share the same x.
        if (!best || u->currentPositionX > best->currentPositionX) best = u;
    }
    // Compares pointers, so choosing the other of two equally advanced units fails too.
    EXPECT_EQ(sc->GetFrontUnitUser(), best);
}

TEST_F(BattleUnitsTest, SingleTargetPicksAffinityThenFreshThenLeastRecent) {
    __Config::newWorldOrder = true;
    SceneItemBaseCtrl* a = Add(56, false, 0.0f);
    // The shooter can't walk in this test, so its arrival and the end of its entry are set by
    // hand.
    a->guardPositionReached = true;
    a->finishedEntry = true;
    Data::SceneItemData shooter = *a->itemData;
    shooter.isWalkable = false;
    // With no affinities in the copy, the first shot is decided by freshness and scan order alone.
    shooter.attackAffinity.Clear();
    a->itemData = &shooter;
    a->AttackHelper->Init(a);
    // Set after Init so that this value stands. A range of 5 covers the enemies at -0.5, 1 and 2,
    // so a unit that isn't shot was passed over for another reason than distance.
    a->AttackHelper->_attackRange = 5.0f;
    SceneItemBaseCtrl* behind = Add(56, true, -0.5f);
    SceneItemBaseCtrl* near = Add(56, true, 1.0f);
    SceneItemBaseCtrl* far = Add(56, true, 2.0f);
    // Taken before any frame runs, so a shot fired during the short step counts as well as one
    // from the direct call.
    const int hpBehind = behind->healthPoints, hpNear = near->healthPoints, hpFar = far->healthPoints;
    StepSeconds(0.05f);
    // Clears the reload so that the call on the next line is free to shoot.
    a->AttackHelper->onReload = false;
    a->AttackHelper->UpdateAttackForUnit(1.0f / 64.0f);
    EXPECT_EQ(behind->healthPoints, hpBehind) << "a player never shoots behind itself";
    // Both are fresh; the scan runs last slot to first, so the later unit is met first.
    EXPECT_LT(far->healthPoints, hpFar) << "the first fresh candidate met is shot";
    EXPECT_EQ(near->healthPoints, hpNear);
    // Affinity wins whatever the distance; 100 or more never.
    shooter.attackAffinity.Set(56, 3);
    a->AttackHelper->onReload = false;
    // Near and far have the same item id and so the same affinity. Either may be picked, and the
    // sum drops whichever it is.
    const int nearNow = near->healthPoints + far->healthPoints;
    a->AttackHelper->UpdateAttackForUnit(1.0f / 64.0f);
    EXPECT_LT(near->healthPoints + far->healthPoints, nearNow);
    a->itemData = Items::instance->GetSceneItemById(56);
}

// Pooled objects are handed out again, so a raw pointer to an old unit can silently mean a new
// one. A handle, a projectile in flight and a kill subscription each hold on to the old unit, and
// none of them may act on or for the new one.
TEST_F(BattleUnitsTest, AReusedUnitIgnoresTheOldUnitsProjectileTimerAndCallback) {
    SceneItemBaseCtrl* shooter = Add(73, false, 0.0f);
    eng::Handle<SceneItemBaseCtrl> oldHandle(shooter);
    bool called = false;
    // The subscription is made under the old unit's id.
    shooter->OnItemKilledEvent.Subscribe([&] { called = true; }, shooter->Id());
    // A projectile and a pending callback hold the old unit.
    eng::GameObject* shell = eng::GameObject::Create("Shell");
    ProjectileCtrl* p = shell->AddComponent<ProjectileCtrl>();
    const Data::ProjectileItemData* rec = Items::instance->GetProjectileItem(434);
    ASSERT_NE(rec, nullptr);
    // The shell is aimed at x 6, where the witness will stand, so a blast on landing would show in
    // the witness's health.
    p->SetData(rec, shooter, glm::vec3(6.0f, 0.0f, 0.0f));
    // The shooter goes back to its pool while the shell is still in the air.
    shooter->Unload();
    // A different item id on purpose: the same object now serves as another kind of unit.
    SceneItemBaseCtrl* again = Add(56, false, 0.0f);
    // The rest of the test proves nothing unless the pool really gave the same object back.
    ASSERT_EQ(again, shooter) << "the same pooled object serves again";
    EXPECT_FALSE(oldHandle) << "the old unit's handle reads absent";
    SceneItemBaseCtrl* witness = Add(56, true, 6.0f);
    Data::SceneItemData still = *witness->itemData;
    still.isWalkable = false;
    still.hitPoints = 0; // holds still and fires at no one
    witness->itemData = &still;
    // The reused unit gets the harmless record too, so that nothing but the shell could hurt the
    // witness.
    again->itemData = &still;
    const int hp = witness->healthPoints;
    StepSeconds(3.0f);
    EXPECT_TRUE(p->landed);
    EXPECT_EQ(witness->healthPoints, hp) << "the old unit's shell lands without a blast";
    // Raises the kill event on the object the old callback was attached to.
    again->Kill();
    EXPECT_FALSE(called) << "the old unit's kill subscribers are gone";
    witness->itemData = again->itemData = Items::instance->GetSceneItemById(56);
}

TEST_F(BattleUnitsTest, SplashOfRadiusZeroHitsNothingAndAGrenadeHurtsItsOwnSide) {
    SceneItemBaseCtrl* friendUnit = Add(56, false, 3.0f);
    SceneItemBaseCtrl* foe = Add(56, true, 3.2f);
    StepSeconds(5.0f); // spawn shields end
    // Read only after the wait, so that what happens during those 5 s doesn't enter the
    // comparison.
    const int hpF = friendUnit->healthPoints, hpE = foe->healthPoints;
    SceneItemBaseCtrl* grenade = Add(195, false, 3.0f);
    // The friendly unit stands exactly on the point, at distance 0, and still takes nothing: a
    // radius of 0 means no blast, not a blast on one spot.
    grenade->AttackHelper->DoSplashAttackOnPoint(glm::vec3(3.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_EQ(friendUnit->healthPoints, hpF);
    EXPECT_EQ(foe->healthPoints, hpE);
    // Leaves the grenade time to go off by itself, with the radius of its own record.
    StepSeconds(0.5f);
    EXPECT_LT(friendUnit->healthPoints, hpF) << "the grenade hurts its thrower's side";
    EXPECT_LT(foe->healthPoints, hpE);
    EXPECT_FALSE(grenade->gameObject()->activeSelf()) << "and unloads";
}

// Wires are counted, not flagged. Two entries bring the count to 2 and the first exit to 1, so the
// unit stays slowed; a plain flag would free it while it still stood in the second coil.
TEST_F(BattleUnitsTest, TwoOverlappingWiresSlowUntilBothAreLeft) {
    SceneItemBaseCtrl* u = Add(56, false, 0.0f);
    u->OnWireEnter();
    u->OnWireEnter();
    u->OnWireExit();
    EXPECT_TRUE(u->isOnWire);
    u->OnWireExit();
    EXPECT_FALSE(u->isOnWire);
}

TEST_F(BattleUnitsTest, WireAreasSlowWhileInsideAndLetGoWhenAWireLeaves) {
    // Two overlapping coils (1.6 wide) at x 5 and 6; a standing rifleman moved by hand.
    SceneItemBaseCtrl* w1 = Add(643, false, 5.0f);
    SceneItemBaseCtrl* w2 = Add(643, false, 6.0f);
    SceneItemBaseCtrl* u = Add(56, true, 3.0f);
    Data::SceneItemData still = *u->itemData;
    still.isWalkable = false;
    still.hitPoints = 0;
    u->itemData = &still;
    // Contact is found between the areas of the wire and the unit, so both must have one.
    ASSERT_TRUE(w1->Area() && u->Area());
    EXPECT_EQ(w1->Area()->Tag(), "Wire");
    // Half of 1.6 is 0.8, so the coils cover 4.2 to 5.8 and 5.2 to 6.8. That gives one coil at
    // 4.5, both at 5.5 and one at 6.5. The path ends at 5.5 again because the removals below need
    // the unit inside both.
    struct Step {
        float x;
        int inside;
    } path[] = {{3.0f, 0}, {4.5f, 1}, {5.5f, 2}, {6.5f, 1}, {7.5f, 0}, {5.5f, 2}};
    for (const Step& st : path) {
        u->SetPosition(glm::vec3(st.x, u->GetPosition().y, 0.0f));
        // Entering and leaving are noticed during a frame, not by SetPosition itself.
        eng::Engine::Step();
        EXPECT_EQ(u->_wireColliderEnterCounter, st.inside) << "at x " << st.x;
        EXPECT_EQ(u->isOnWire, st.inside > 0) << "at x " << st.x;
    }
    EXPECT_EQ(w1->_wireColliderEnterCounter, 0) << "a wire is never on wire";
    // A wire cut down lets go at once; one unloaded too.
    w1->Kill();
    // Read before the next frame: the kill itself has to release the unit.
    EXPECT_EQ(u->_wireColliderEnterCounter, 1);
    // The frame must not count the dead wire again, and the second coil still holds the unit.
    eng::Engine::Step();
    EXPECT_TRUE(u->isOnWire);
    w2->Unload();
    EXPECT_FALSE(u->isOnWire);
    // Both wires have already let go, so a late exit in this frame would take the counter below 0.
    eng::Engine::Step();
    EXPECT_EQ(u->_wireColliderEnterCounter, 0);
    u->itemData = Items::instance->GetSceneItemById(56);
}

TEST_F(BattleUnitsTest, AWalkerCrossingWireSlowsToSevenTenthsAndLeavesItBehind) {
    // Two units ahead of the start leaves room to measure the normal pace before the coil.
    const float wireX = StartX() + 2.0f;
    Add(643, false, wireX);
    SceneItemBaseCtrl* u = Add(56, false, StartX());
    float onStep = 0.0f, offStep = 0.0f;
    bool wasOn = false;
    // Stops 1.5 past the coil, or after 20 s if the walker never gets there.
    for (int f = 0; f < 64 * 20 && u->GetPositionX() < wireX + 1.5f; ++f) {
        const float before = u->GetPositionX();
        // Read before the frame, together with x, because the step about to be measured is matched
        // with the state it starts from.
        const bool on = u->isOnWire;
        eng::Engine::Step();
        const float dx = u->GetPositionX() - before;
        // The larger of the steps is kept for each state, so shorter ones don't pull the measured
        // pace down.
        if (dx <= 0.0f) continue; // entry or a stop
        (on ? onStep : offStep) = std::max(on ? onStep : offStep, dx);
        wasOn = wasOn || on;
        // The coil reaches 0.8 to each side; the remaining 0.15 leaves room for the walker's own
        // width.
        if (on) EXPECT_LT(std::abs(before - wireX), 0.95f) << "on wire only over the coil";
    }
    // Without any step on the wire the ratio below would be 0 and say nothing about the slowdown.
    ASSERT_TRUE(wasOn);
    EXPECT_NEAR(onStep / offStep, 0.7f, 0.01f);
    // The loop can also end by running out of time, so the crossing itself is checked here.
    EXPECT_GT(u->GetPositionX(), wireX + 1.0f);
    EXPECT_FALSE(u->isOnWire);
}

TEST_F(BattleUnitsTest, GasReachesHalfItsRangeAndEndsOnce) {
    int ends = 0;
    SceneItemBaseCtrl* gas = Add(66, false, 10.0f);
    // The two positions lie just inside and just outside half the range, which pins the edge of
    // the cloud to a few tenths of a unit.
    SceneItemBaseCtrl* inside = Add(56, true, 10.0f + gas->attackRange * 0.5f - 0.1f);
    SceneItemBaseCtrl* outside = Add(56, true, 10.0f + gas->attackRange * 0.5f + 0.3f);
    Data::SceneItemData still = *inside->itemData;
    still.isWalkable = false;
    still.hitPoints = 0;
    inside->itemData = outside->itemData = &still;
    // Inside too: one wearing a mask, one whose record gas cannot touch.
    SceneItemBaseCtrl* masked = Add(56, true, 10.0f + gas->attackRange * 0.25f);
    // On the other side of the cloud from the masked unit, at the same quarter of the range, well
    // within reach.
    SceneItemBaseCtrl* immune = Add(56, true, 10.0f - gas->attackRange * 0.25f);
    masked->itemData = &still;
    // Copied from the standing record, so this unit holds still as well and differs only in the
    // gas flag.
    Data::SceneItemData immuneData = still;
    immuneData.isAttackableByGas = false;
    immune->itemData = &immuneData;
    masked->ActivateMask(true);
    const int hpMasked = masked->healthPoints, hpImmune = immune->healthPoints;
    const int hpIn = inside->healthPoints, hpOut = outside->healthPoints;
    for (int i = 0; i < 64 * 12; ++i) {
        // Counts changes from on to off. A flag that came back and dropped again would be counted
        // twice, which a look at the final value alone would miss.
        const bool before = sc->isGasAttackUser;
        eng::Engine::Step();
        if (before && !sc->isGasAttackUser) ++ends;
    }
    EXPECT_LT(inside->healthPoints, hpIn);
    EXPECT_EQ(outside->healthPoints, hpOut) << "a cloud never reaches past half its range";
    EXPECT_EQ(masked->healthPoints, hpMasked) << "a mask keeps the gas out";
    EXPECT_EQ(immune->healthPoints, hpImmune) << "and so does a record gas cannot touch";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(sc->isGasAttackUser);
    EXPECT_EQ(sc->deathCount, 0) << "an ended cloud is no lost unit";
    inside->itemData = outside->itemData = masked->itemData = immune->itemData = Items::instance->GetSceneItemById(56);
}

TEST_F(BattleUnitsTest, AProjectileArcsOverItsAimAndLandsOnTime) {
    Data::ProjectileItemData shell;
    shell.height = 2.0f;
    shell.speed = 5.0f;
    eng::GameObject* go = eng::GameObject::Create("Shell");
    // Start and aim are both at height 1, so the straight line between them is level and the arc's
    // height can be read off directly.
    go->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    ProjectileCtrl* p = go->AddComponent<ProjectileCtrl>();
    // No shooter is given: the flight depends only on the record and the aim.
    p->SetData(&shell, nullptr, glm::vec3(10.0f, 1.0f, 0.0f));
    eng::Engine::Step(); // the launch waits its entry time, here one frame
    EXPECT_TRUE(p->projectileStarted);
    // The middle of the 10 units is x 5, where the full height of 2 is added to the line's 1.
    EXPECT_NEAR(p->ArcY(5.0f), 3.0f, 1e-4f) << "2 above the line at mid-way";
    EXPECT_NEAR(p->ArcY(10.0f), 1.0f, 1e-4f);
    // About half of the 2 s flight, so it must still be in the air.
    StepSeconds(1.0f);
    EXPECT_FALSE(p->landed);
    StepSeconds(1.05f);
    EXPECT_TRUE(p->landed) << "10 units at 5 a second";
    // The last frame goes past the 2 s, but the shell must rest on its aim and not beyond it.
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-4f);

    // Aimed at its own x it lands at once (no division by the distance).
    eng::GameObject* go2 = eng::GameObject::Create("Shell2");
    ProjectileCtrl* q = go2->AddComponent<ProjectileCtrl>();
    q->SetData(&shell, nullptr, glm::vec3(0.0f, 0.0f, 0.0f));
    // One frame launches the shell and the next one lands it.
    eng::Engine::Step();
    eng::Engine::Step();
    EXPECT_TRUE(q->landed);
}

TEST_F(BattleUnitsTest, ATimeBombHitsThreeTimesAtXThenOneEitherSide) {
    const float y = lane->StartPoint->position().y;
    SceneItemBaseCtrl* bomb = sc->DropTimeBomb(glm::vec3(8.0f, y, 0.0f));
    ASSERT_NE(bomb, nullptr);
    const float r = bomb->itemData->splashAttackRadius;
    ASSERT_GT(r, 0.5f);
    // The spot at 7 - r/2 is 1 + r/2 away from the blast at 8, which is out of reach only while r
    // is below 2. With r = 1.5 it stands at 6.25: 0.75 from the blast at 7, 1.75 from the one at
    // 8.
    ASSERT_LT(r, 2.0f) << "the cases below assume the three blasts' reaches differ";
    // Who stands where: within reach of all three, of x - 1 only, of x + 1 only, of none.
    struct Spot {
        float x;
        // firstBlast is an index into the hit times of the unit in the middle; -1 goes with 0 hits
        // and is never used as an index.
        int hits, firstBlast; // blasts 0, 1, 2 at x, x - 1, x + 1
    } spots[] = {{8.0f, 3, 0}, {7.0f - r * 0.5f, 1, 1}, {9.0f + r * 0.5f, 1, 2}, {8.0f - 1.0f - r - 0.2f, 0, -1}};
    std::vector<SceneItemBaseCtrl*> units;
    for (const Spot& s : spots) {
        SceneItemBaseCtrl* u = Add(56, false, s.x);
        u->hitPoints = 0; // neither shoots nor bleeds
        // Enough health to outlast three blasts, so that each one shows as a further drop.
        u->healthPoints = 100000;
        // A spawn shield still running could swallow a hit and spoil the count.
        u->initialShieldEnded = true;
        // The last spot is just 0.2 outside the nearest blast, so no random offset may shift a
        // unit.
        u->RenderHelper->randomPosX = u->RenderHelper->randomPosY = 0.0f;
        units.push_back(u);
    }
    std::vector<std::vector<float>> hitTimes(units.size());
    std::vector<int> hp;
    for (SceneItemBaseCtrl* u : units) hp.push_back(u->healthPoints);
    const float placed = eng::Time::time();
    // The fuse plus 1 s, enough for blasts that follow one another by 0.1 s.
    for (int f = 0; f < int((bomb->itemData->specialItemTime + 1.0f) * 64.0f); ++f) {
        eng::Engine::Step();
        // A drop within one frame counts as one hit. The blasts are about six frames apart, so two
        // of them can't merge into one.
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i]->healthPoints < hp[i]) {
                hitTimes[i].push_back(eng::Time::time() - placed);
                hp[i] = units[i]->healthPoints;
            }
    }
    // The unit at 8 is hit by every blast, so its three times serve as the clock for the other
    // spots.
    const std::vector<float>& middle = hitTimes[0];
    ASSERT_EQ(middle.size(), 3u) << "hit by all three blasts";
    EXPECT_NEAR(middle[0], bomb->itemData->specialItemTime, 1.0f / 32.0f);
    EXPECT_NEAR(middle[1] - middle[0], 0.1f, 1.0f / 32.0f);
    EXPECT_NEAR(middle[2] - middle[1], 0.1f, 1.0f / 32.0f);
    for (size_t i = 1; i < units.size(); ++i) {
        SCOPED_TRACE("spot at x " + std::to_string(spots[i].x));
        ASSERT_EQ(int(hitTimes[i].size()), spots[i].hits);
        // Exact equality is right here: one blast hits all its targets in the same frame, so both
        // times come from the same clock reading.
        if (spots[i].hits) EXPECT_EQ(hitTimes[i][0], middle[size_t(spots[i].firstBlast)]);
    }
    EXPECT_FALSE(bomb->gameObject()->activeSelf()) << "the bomb unloads after its third blast";
}

TEST_F(BattleUnitsTest, LaneEndsDecideOnlyWhatTheyShould) {
    // How the war stands before the unit reaches the end of the lane.
    enum Before { FIGHTING, LOST, WON };
    struct Case {
        const char* what;
        int id;
        bool enemy, crossBorder;
        Before before;
        // The state expected afterwards, with any earlier outcome included: in the row after a
        // lost war, ended is true although the crossing did nothing.
        bool ended, won, unitStays;
    } cases[] = {
        {"a player unit crossing the border wins", 56, false, true, FIGHTING, true, true, true},
        {"an enemy reaching the player's end loses", 56, true, true, FIGHTING, true, false, true},
        {"an enemy that may not cross loses all the same", 56, true, false, FIGHTING, true, false, true},
        {"a unit that may not cross decides nothing", 56, false, false, FIGHTING, false, false, true},
        {"the spy at the end goes home", 348, false, true, FIGHTING, false, false, false},
        {"the enemy spy at the player's end goes home", 348, true, true, FIGHTING, false, false, false},
        {"after a lost war a crossing wins nothing", 56, false, true, LOST, true, false, true},
        {"after a won war an enemy at the end loses nothing", 56, true, true, WON, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ended war stays ended, so each row needs a battle of its own.
        NewBattle("--T--T--");
        if (c.before == LOST) sc->Defeated();
        if (c.before == WON) sc->Victory();
        // Each side is set down at the end it walks towards: enemies at the start of the lane,
        // player units at its far end.
        SceneItemBaseCtrl* u = Add(c.id, c.enemy, c.enemy ? StartX() : EndX());
        ASSERT_NE(u, nullptr);
        Data::SceneItemData data = *u->itemData;
        // Overrides whatever the item's record says, so the table alone decides who may cross.
        data.crossBorder = c.crossBorder;
        u->itemData = &data;
        u->finishedEntry = true;
        // Clears any walk already begun so that the next call starts one afresh. No frame is run
        // afterwards, so the outcome has to be settled within StartWalk.
        u->WalkHelper->walkStarted = false;
        u->WalkHelper->StartWalk();
        EXPECT_EQ(sc->warEnded, c.ended);
        EXPECT_EQ(sc->warPassed, c.won);
        EXPECT_EQ(u->IsLive(), c.unitStays);
        u->itemData = Items::instance->GetSceneItemById(c.id);
    }
}

// A replay works only if everything random in a battle comes from its seed. Two runs on seed 7
// must log the same lines, and a run on seed 8 must differ, which shows that the seed really
// matters.
TEST_F(BattleUnitsTest, ASkirmishOfTwoHundredReplaysItsLogOnOneSeedAndNotOnAnother) {
    auto skirmish = [&](uint32_t seed) {
        // A fresh engine each time, as a replay starts: the clock from 0.
        TearDown();
        // The pointers refer to the scene just torn down and are cleared before a new one is set
        // up.
        stage = nullptr;
        lane = nullptr;
        SetUp();
        NewBattle("----T----T----T----T----");
        sc->battleRandom.Seed(seed);
        const float mid = (StartX() + EndX()) * 0.5f;
        // Taken before any unit is added, so the ids of this battle lie above it.
        const long base = std::stol(sc->GetUnusedInstanceId());
        // A generator of its own for kinds and places, so that setting up the units doesn't use up
        // draws of the battle's generator.
        eng::Random pick(seed);
        // The rifleman is listed twice and so comes up in about 2 of 7 draws.
        const int kinds[] = {56, 56, 264, 58, 59, 73, 252};
        for (bool enemy : {false, true})
            for (int i = 0; i < 100; ++i) {
                const int id = kinds[pick.Range(0, int(std::size(kinds)))];
                // Each side in its own half, clear of the lane's ends.
                const float x = enemy ? pick.Range(mid + 1.0f, EndX() - 3.0f) : pick.Range(StartX() + 3.0f, mid - 1.0f);
                SceneItemBaseCtrl* u = Add(id, enemy, x);
                if (!u) continue;
                // Hits count from the first second, which gives the log enough kills within the 20
                // s.
                u->initialShieldEnded = true;
                // Not every item can walk, so the helper may be absent.
                if (u->WalkHelper) u->WalkHelper->StartWalk();
            }
        StepSeconds(20.0f);
        // Instance ids run on across battles: each is kept as its distance
        // from the counter at the battle's start.
        std::vector<std::string> out;
        for (const std::string& l : sc->battleLog.lines()) {
            if (l.find(" battle mission ") != std::string::npos) continue; // names the battle's ordinal
            std::istringstream in(l);
            std::string token, line;
            while (in >> token) {
                // Only tokens of six or more digits and nothing else are taken for ids. With a
                // base of 100200 the token 100207 becomes "#7"; shorter numbers and those with a
                // point stay as they are and are compared exactly.
                if (token.size() >= 6 && token.find_first_not_of("0123456789") == std::string::npos) {
                    token = "#" + std::to_string(std::stol(token) - base);
                }
                line += token + " ";
            }
            out.push_back(line);
        }
        return out;
    };
    const auto a = skirmish(7), b = skirmish(7), c = skirmish(8);
    int kills = 0;
    for (const std::string& l : a) kills += l.find(" kill ") != std::string::npos;
    // Two empty logs would be equal as well, so the equality below means something only if there
    // was a fight.
    EXPECT_GT(kills, 20) << "the sides fought";
    for (const std::string& l : a) EXPECT_EQ(l.find(" end "), std::string::npos) << "still fighting: " << l;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(BattleUnitsTest, AJetStrafesItsCyclesOnceThenLeavesTwoSecondsAfterTheRun) {
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy jet" : "player jet");
        NewBattle("----T----T----T----");
        SceneItemBaseCtrl* jet = Add(141, enemy, (StartX() + EndX()) * 0.5f);
        ASSERT_NE(jet, nullptr);
        const Data::SceneItemData& d = *jet->itemData;
        // With a single cycle there would be no gap between shots to check.
        ASSERT_GT(d.attackCycles, 1);
        ASSERT_GT(d.airHitSpeed, 0.0f);
        SceneItemAttackHelperCtrl* a = jet->AttackHelper.Get();
        std::vector<float> shots, points;
        float killedAt = -1.0f;
        const float start = eng::Time::time();
        const float x0 = jet->GetPositionX();
        for (int f = 0; f < 64 * 20 && killedAt < 0.0f; ++f) {
            // Count and aim are read before the frame, because the frame that fires may already
            // move the aim on to the next point.
            const int before = a->_attackCycle;
            const float aim = a->_fighterJetAttackCurrentPos.x;
            eng::Engine::Step();
            if (a->_attackCycle > before) {
                shots.push_back(eng::Time::time());
                points.push_back(aim);
            }
            if (jet->isDestroyed) killedAt = eng::Time::time();
        }
        ASSERT_EQ(int(shots.size()), d.attackCycles) << "one run per placement";
        // From 2 behind the jet, forward along its flight in steps of 4 / cycles.
        const float dir = enemy ? -1.0f : 1.0f, step = 4.0f / float(d.attackCycles);
        // With 4 cycles and a player jet at x 10 the step is 1 and the points are 8, 9, 10 and 11;
        // an enemy jet flies the other way and hits 12, 11, 10 and 9.
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(points[i], x0 - 2.0f * dir + dir * step * float(i), 1e-4f) << "strafe point " << i;
        EXPECT_GE(shots.front() - start, d.attackStartTimeMin - 1.0f / 32.0f);
        EXPECT_LE(shots.front() - start, d.entryTime + d.attackStartTimeMax + 1.0f / 32.0f) << "after its entry";
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], d.airHitSpeed, 1.0f / 32.0f);
        // The start value of -1 is still there if the jet did not leave within the 20 s.
        ASSERT_GT(killedAt, 0.0f);
        // The run lasts one full interval per shot, the last one included. Four shots 0.5 s apart
        // take 2 s, and with 2 s more the jet goes 4 s after its first shot.
        EXPECT_NEAR(killedAt - shots.front(), d.airHitSpeed * float(d.attackCycles) + 2.0f, 1.0f / 32.0f);
        EXPECT_EQ(sc->deathCount, 0) << "a jet after its run is no lost unit";
        // Set down again later it runs no second time.
        StepSeconds(3.0f);
        // The count still stands at its final value after three more seconds of frames.
        EXPECT_EQ(a->_attackCycle, d.attackCycles);
    }
}
