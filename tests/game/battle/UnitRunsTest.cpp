// The timed runs of special items (air strikes, artillery, bomber) and the
// timed specials (generator, time bomb, cash box), watched through what they
// do to targets standing on the lane.
#include <algorithm>
#include <cmath>
#include <deque>

#include "BattleFixture.h"
#include "battle/units/MoneyBonusItemTapPointCtrl.h"
#include "battle/units/ProjectileCtrl.h"
#include "battle/units/SceneItemSpecialHelperCtrl.h"
#include "data/Items.h"
#include "data/WorldData.h"
#include "engine/core/time.h"

// Steps a battle frame by frame and judges special items by what they cost rows of inert targets
// and by when their own object goes inactive. A test places a row, takes its Health, adds the
// item, points it at an edited copy of its record and steps the engine; Lost then tells the damage
// since the last look. The health must be taken before the first hit, and the copy must be in
// place before the step that first reads it.
class UnitRunsTest : public BattleTest {
public:
    static constexpr float kDt = 1.0f / 64.0f;
    // A deque, because adding at its end leaves earlier elements where they are: a test may take a
    // second record while a unit still points at the first.
    std::deque<Data::SceneItemData> records; // copies the units point at (outlive the battle)

    // A copy of item `id`'s record that the test may change.
    Data::SceneItemData& Record(int id) { return records.emplace_back(*Items::instance->GetSceneItemById(id)); }

    // A rifleman that neither walks nor fires, with health to spare and its
    // picture on its logical place, so a blast's distance is exact.
    SceneItemBaseCtrl* Dummy(bool enemy, float x, float y = 0.0f) {
        SceneItemBaseCtrl* u = sc->AddSceneItem(56, {}, enemy, glm::vec3(x, y, 0.0f));
        u->hitPoints = 0;
        // Far more than the blasts should take, so a target stays alive through all waves and each
        // hit shows as a difference in health.
        u->healthPoints = 100000;
        u->initialShieldEnded = true;
        if (SceneItemRenderHelperCtrl* r = u->RenderHelper.Get()) r->randomPosX = r->randomPosY = 0.0f;
        return u;
    }
    // A row of dummies from x0 to x1 every `step` at the strike's height.
    std::vector<SceneItemBaseCtrl*> Row(bool enemy, float x0, float x1, float step, float y) {
        std::vector<SceneItemBaseCtrl*> out;
        // The small slack keeps the last dummy when rounding carries x just past x1. From x - 5 to
        // x + 1 by 0.25 this makes 25 dummies.
        for (float x = x0; x <= x1 + 1e-4f; x += step) out.push_back(Dummy(enemy, x, y));
        return out;
    }
    // Sums the health lost since hp was last filled and moves hp on to the present, so a second
    // call without a step between gives 0. hp must come from Health on the same row, as the two
    // are matched by index.
    static int Lost(const std::vector<SceneItemBaseCtrl*>& row, std::vector<int>& hp) {
        int lost = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            lost += hp[i] - row[i]->healthPoints;
            hp[i] = row[i]->healthPoints;
        }
        return lost;
    }
    static std::vector<int> Health(const std::vector<SceneItemBaseCtrl*>& row) {
        std::vector<int> hp;
        for (SceneItemBaseCtrl* u : row) hp.push_back(u->healthPoints);
        return hp;
    }
    // Counts live units only: empty pool slots are skipped, and a unit that is dying or unloaded
    // no longer counts.
    int ActiveCount(int id, bool enemy) const {
        SceneItemPooler* pool = enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get();
        int n = 0;
        for (int i = 0; i < pool->size(); ++i)
            if (SceneItemBaseCtrl* u = pool->At(i); u && u->IsLive() && u->ItemId() == id) ++n;
        return n;
    }
    // A pool of real shells for the projectile records, so bombs fly.
    void AddProjectilePool(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create("Projectiles", sc->transform());
        GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
        pool->amountToPool = 8;
        pool->poolName = name;
        // The name is captured by value, since the pool keeps the factory and may call it after
        // this function has returned and its argument is gone.
        pool->factory = [name](eng::Transform* parent) {
            eng::GameObject* p = eng::GameObject::Create(name, parent);
            p->AddComponent<ProjectileCtrl>();
            return p;
        };
        sc->projectilesPooler.emplace_back(pool);
    }
};

TEST_F(UnitRunsTest, AnAirStrikeLeavesAfterItsLastWaveOrAtItsHitTime) {
    // The first blast comes 0.5 s after the wait, the next ones 1 s apart: 1.5, 2.5, 3.5, 4.5 and
    // so on. Leaving at 5.0 therefore allows four waves, as the fifth would fall at 5.5; without a
    // hit time the eighth falls at 8.5 and the strike goes 0.5 s later.
    struct Case {
        float hitTime;
        int wavesBeforeLeaving;
        float leavesAt; // s after placement
    } cases[] = {
        {0.0f, 8, 9.0f}, // 1 s wait, then 8 waves of 0.5 + 0.5 s
        {5.0f, 4, 5.0f}, // in the middle of its waves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hitTime " + std::to_string(c.hitTime));
        NewBattle("----T----T----");
        Data::SceneItemData& d = Record(646);
        d.airWavesCount = 8;
        d.airAttackWaitTime = 1.0f;
        d.airHitSpeed = 0.5f;
        d.airAttackRange = 0.0f;
        d.hitTime = c.hitTime;
        d.hitPoints = 0; // no direct fire: only the waves hit
        const float x = (StartX() + EndX()) * 0.5f, y = lane->StartPoint->position().y;
        // The row lies mostly on the -x side because the waves walk that way: eight waves, 0.5
        // apart, reach x - 3.5.
        const std::vector<SceneItemBaseCtrl*> row = Row(true, x - 5.0f, x + 1.0f, 0.25f, y);
        std::vector<int> hp = Health(row);
        const float placed = eng::Time::time();
        SceneItemBaseCtrl* strike = Add(646, false, x);
        // Swapped after placing but before any step; the strike's routine and timer start with the
        // first step and so read the copy.
        strike->itemData = &d;
        int waves = 0;
        float left = -1.0f;
        // Twelve seconds is more than the longest case needs. A strike that never goes ends the
        // loop with left at -1, which fails the time check.
        for (int f = 0; f < 64 * 12 && left < 0.0f; ++f) {
            eng::Engine::Step();
            // Counts frames with damage, not damaged targets, so one blast over many dummies is
            // one wave.
            waves += Lost(row, hp) > 0;
            if (!strike->gameObject()->activeSelf()) left = eng::Time::time() - placed;
        }
        EXPECT_EQ(waves, c.wavesBeforeLeaving);
        EXPECT_NEAR(left, c.leavesAt, 2.0f * kDt);
        EXPECT_EQ(sc->deathCount, 0) << "a strike that leaves is no lost unit";
    }
}

TEST_F(UnitRunsTest, ACarpetStrikeFallsHalfAUnitFurtherBackEachWave) {
    // Item 646 with no spread: the start, then 0.5, 1.0, 1.5 toward -x.
    Data::SceneItemData& d = Record(646);
    d.airAttackRange = 0.0f;
    d.hitTime = 0.0f;
    d.hitPoints = 0;
    const float x = 6.0f;
    SceneItemBaseCtrl* strike = Add(646, false, x);
    strike->itemData = &d;
    std::vector<float> xs;
    bool wasWaiting = true;
    for (int f = 0; f < 64 * 10 && strike->gameObject()->activeSelf(); ++f) {
        // Taken before the step, because a jump shows only as a difference across one frame.
        const float before = strike->transform()->position().x;
        const float beforeY = strike->transform()->position().y;
        eng::Engine::Step();
        SceneItemAttackHelperCtrl* a = strike->AttackHelper.Get();
        // A wave begins where the object jumps (or, at the start, when the wait ends).
        const glm::vec3 now = strike->transform()->position();
        // The first wave does not move the object, so only the end of the wait reveals it; later
        // ones are seen by the jump. Exact comparison works as the object rests between waves.
        // From x = 6 the list begins 6.0, 5.5, 5.0.
        if ((a->_airAttackWaitTimeFinished && wasWaiting) || now.x != before || now.y != beforeY) xs.push_back(now.x);
        wasWaiting = !a->_airAttackWaitTimeFinished;
        EXPECT_EQ(strike->GetPositionX(), x) << "the logical place stays where it was dropped";
    }
    // Consecutive waves may land on the same x only by a y change; keep the x steps.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ASSERT_EQ(xs.size(), size_t(d.airWavesCount));
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], x - 0.5f * float(i), 1e-4f) << "wave " << i;
}

TEST_F(UnitRunsTest, TheShippedStrikesLiveThroughTheirWaves) {
    // A strike taken off the lane before its first blast would be paid for and
    // do nothing.
    for (int id : {646, 647, 644, 648}) {
        SCOPED_TRACE("item " + std::to_string(id));
        NewBattle("----T----T----");
        // The record is used unedited, so a change to the item data that makes a strike leave too
        // early fails here.
        const Data::SceneItemData& d = *Items::instance->GetSceneItemById(id);
        ASSERT_TRUE(d.dragAndDrop);
        const float x = (StartX() + EndX()) * 0.5f, y = lane->StartPoint->position().y;
        const std::vector<SceneItemBaseCtrl*> row = Row(true, x - 4.0f, x + 4.0f, 0.25f, y);
        std::vector<int> hp = Health(row);
        SceneItemBaseCtrl* strike = Add(id, false, x);
        StepSeconds(d.airAttackWaitTime);
        EXPECT_TRUE(strike->IsLive()) << "still there when its wait ends";
        // Each wave but the last takes 0.5 s to its blast plus the hit speed, and the last needs
        // only its 0.5 s. With a wait of 1, eight waves and a hit speed of 0.5 that is 1 + 7 + 0.5
        // = 8.5 s.
        const float lastBlast = d.airAttackWaitTime + float(d.airWavesCount - 1) * (0.5f + d.airHitSpeed) + 0.5f;
        StepSeconds(lastBlast - d.airAttackWaitTime + 0.1f);
        EXPECT_GT(Lost(row, hp), 0) << "its waves hit";
        // The strike stays one more hit speed after its last blast; with the 0.1 s already
        // stepped, this ends 0.3 s past that moment.
        StepSeconds(d.airHitSpeed + 0.2f);
        EXPECT_FALSE(strike->gameObject()->activeSelf()) << "and it leaves after the last";
    }
}

TEST_F(UnitRunsTest, AnArtilleryBarrageGrowsItsRadiusFromZeroAndNeverPastItsSplash) {
    Data::SceneItemData& d = Record(76);
    d.splashAttackRadiusSpeed = 2.0f;
    d.splashAttackRadius = 3.0f;
    d.attackCycles = 12;
    d.attackStartTimeMin = d.attackStartTimeMax = 0.5f;
    const float x = 4.0f, y = lane->StartPoint->position().y;
    // Reaches much further toward +x than back, since the impact point only moves that way during
    // the twelve shots.
    const std::vector<SceneItemBaseCtrl*> row = Row(true, x - 6.0f, x + 20.0f, 0.25f, y);
    std::vector<int> hp = Health(row);
    SceneItemBaseCtrl* strike = Add(76, false, x);
    strike->itemData = &d;
    SceneItemAttackHelperCtrl* a = strike->AttackHelper.Get();
    // Add has already set the helper up from the shipped record, so it must be set up again once
    // the copy is in place.
    a->Init(strike); // the hit speed from the copy
    int shots = 0;
    float widest = 0.0f, prevImpact = x;
    for (int f = 0; f < 64 * 12 && shots < d.attackCycles; ++f) {
        const int before = a->_attackCycle;
        eng::Engine::Step();
        // A changed cycle number marks a shot. Frames without one must leave the row's health
        // untouched, so damage seen below belongs to the shot of this very frame.
        if (a->_attackCycle == before) {
            EXPECT_EQ(Lost(row, hp), 0) << "hits come only with shots";
            continue;
        }
        ++shots;
        const float impact = strike->transform()->position().x;
        EXPECT_GE(impact, prevImpact) << "the barrage creeps toward +x";
        // Each impact lies at most half the attack range beyond the one before; the first is
        // measured from the drop point.
        EXPECT_LE(impact - prevImpact, strike->attackRange * 0.5f + 1e-4f);
        prevImpact = impact;
        // Compares with hp directly, as Lost would overwrite the old values before the distance of
        // each hit target could be taken.
        for (size_t i = 0; i < row.size(); ++i) {
            const float dist = std::fabs(row[i]->GetPositionX() - impact);
            if (row[i]->healthPoints < hp[i]) {
                EXPECT_LT(dist, 3.0f) << "shot " << shots << " hit past the splash radius";
                widest = std::max(widest, dist);
            }
        }
        // With dummies 0.25 apart a tiny radius may hit none at all; widest then stays 0 and the
        // check still holds.
        if (shots == 1) EXPECT_LT(widest, 0.25f) << "the first shot's radius starts near 0";
        // Called only to move hp on, so that the next shot is compared with the health this one
        // left.
        Lost(row, hp);
    }
    EXPECT_EQ(shots, d.attackCycles);
    EXPECT_GT(widest, 2.0f) << "the radius grew to the splash's";
    EXPECT_TRUE(strike->IsLive()) << "the runs never remove the strike";
}

TEST_F(UnitRunsTest, ADownedBombersBombsStillHitWhereTheyLand) {
    const Data::SceneItemData& bomberRecord = *Items::instance->GetSceneItemById(411);
    const Data::ProjectileItemData* bomb = Items::instance->GetProjectileItem(bomberRecord.linkedProjectile);
    ASSERT_NE(bomb, nullptr);
    // Without a falling time the bomb could land in the frame of its drop, leaving no moment to
    // down the bomber in between.
    ASSERT_GT(bomb->speed, 0.0f);
    // Must be there before the bomber's first drop, under the bomb's own prefab name.
    AddProjectilePool(bomb->prefabName);
    const float x = 8.0f, y = lane->StartPoint->position().y;
    const std::vector<SceneItemBaseCtrl*> row = Row(true, x - 6.0f, x + 8.0f, 0.25f, y);
    std::vector<int> hp = Health(row);
    SceneItemBaseCtrl* bomber = Add(411, false, x);
    SceneItemAttackHelperCtrl* a = bomber->AttackHelper.Get();
    // Fly until the first bomb is away, then shoot the bomber down.
    for (int f = 0; f < 64 * 10 && a->_attackCycle == 0; ++f) eng::Engine::Step();
    ASSERT_GE(a->_attackCycle, 1);
    bomber->Kill();
    ASSERT_TRUE(bomber->isDestroyed);
    // Also moves hp on, so the later check counts only damage done after the bomber's death.
    EXPECT_EQ(Lost(row, hp), 0) << "the bomb is still in the air";
    StepSeconds(4.0f);
    EXPECT_GT(Lost(row, hp), 0) << "the bomb of a downed bomber still hits";
    EXPECT_EQ(a->_attackCycle, 1) << "a downed bomber drops no more";
}

TEST_F(UnitRunsTest, AGeneratorsNextIntervalStartsWhenItsBoxIsCollected) {
    Data::SceneItemData& d = Record(211);
    d.specialItemTime = 10.0f;
    SceneItemBaseCtrl* gen = Add(211, false, 3.0f);
    gen->itemData = &d;
    auto boxes = [&] { return ActiveCount(153, false); };
    StepSeconds(9.9f);
    EXPECT_EQ(boxes(), 0);
    StepSeconds(0.2f);
    ASSERT_EQ(boxes(), 1) << "the first box 10 s after placing";
    // Now 22.1 s after placing. A generator that kept its own rhythm would have brought a second
    // box at 20 s.
    StepSeconds(12.0f);
    EXPECT_EQ(boxes(), 1) << "an uncollected box holds production";
    // Collect it 12 s after it came: the next one 10 s after the collection.
    SceneItemBaseCtrl* box = nullptr;
    for (int i = 0; i < sc->userUnitsPooler.Get()->size(); ++i)
        if (SceneItemBaseCtrl* u = sc->userUnitsPooler.Get()->At(i); u && u->IsLive() && u->ItemId() == 153) box = u;
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetPositionX(), 3.5f, 1e-4f) << "half a unit ahead of the generator";
    box->Kill();
    EXPECT_EQ(sc->deathCount, 0) << "a collected box is no lost unit";
    // The count starts anew at the collection, so nothing may come for 9.9 s although far more
    // than 10 s have passed since the last box.
    StepSeconds(9.9f);
    EXPECT_EQ(boxes(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(boxes(), 1);
}

TEST_F(UnitRunsTest, TappingACashBoxPaysOnceAndNothingPastTheMaximum) {
    const Items& items = *Items::instance;
    const int max = items.GetResourceItem(151)->max;
    const int gain = items.moneyBonusThresholdLimit;
    ASSERT_GT(gain, 0);
    struct Case {
        const char* what;
        int before, after;
    } cases[] = {
        {"two taps pay once", 10, 10 + gain},
        {"at the maximum nothing is added", max, max},
        {"near it the gain is cut", max - 1, max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int collected = 0;
        // The callback stands in for the generator's, and counting its calls shows whether the
        // second tap is passed on.
        SceneItemBaseCtrl* box = sc->CreateMoneyBonusItem(glm::vec3(4.0f, 0.0f, 0.0f), [&] { ++collected; });
        ASSERT_NE(box, nullptr);
        eng::GameObject* go = eng::GameObject::Create("TapPoint");
        MoneyBonusItemTapPointCtrl* tap = go->AddComponent<MoneyBonusItemTapPointCtrl>();
        tap->SetData(box);
        sc->SetCurrentCouragePoints(c.before);
        tap->OnClickThis();
        tap->OnClickThis();
        EXPECT_EQ(sc->currentCouragePoints(), c.after);
        EXPECT_TRUE(box->isDestroyed);
        EXPECT_EQ(collected, 1) << "the generator hears of it once";
        eng::GameObject::Destroy(go);
        eng::Engine::Step();
    }
}

TEST_F(UnitRunsTest, AReusedUnitIgnoresTheOldStrikesTimerAndTheOldGeneratorsBox) {
    // The strike's unload timer.
    Data::SceneItemData& d = Record(646);
    d.hitTime = 2.0f;
    SceneItemBaseCtrl* strike = Add(646, false, 5.0f);
    strike->itemData = &d;
    // Without this step no timer would be pending at the unload, and the test would pass without
    // proving anything.
    eng::Engine::Step(); // its routine and timer start
    strike->Unload();
    SceneItemBaseCtrl* again = Dummy(false, 5.0f);
    ASSERT_EQ(again, strike) << "the same pooled object serves again";
    // One second past the old strike's hit time of 2 s, so a timer left running would have fired
    // by now.
    StepSeconds(3.0f);
    EXPECT_TRUE(again->IsLive()) << "the old strike's timer does not unload the new unit";

    // The generator's box callback.
    Data::SceneItemData& g = Record(211);
    g.specialItemTime = 1.0f;
    SceneItemBaseCtrl* gen = Add(211, false, 2.0f);
    gen->itemData = &g;
    StepSeconds(1.1f);
    SceneItemBaseCtrl* oldBox = nullptr;
    for (int i = 0; i < sc->userUnitsPooler.Get()->size(); ++i)
        if (SceneItemBaseCtrl* u = sc->userUnitsPooler.Get()->At(i); u && u->IsLive() && u->ItemId() == 153) oldBox = u;
    ASSERT_NE(oldBox, nullptr);
    // Unloaded while its box still lies on the field, so the box's callback outlives the generator
    // it was made for.
    gen->Unload();
    SceneItemBaseCtrl* gen2 = Add(211, false, 2.0f);
    ASSERT_EQ(gen2, gen);
    gen2->itemData = &g;
    SceneItemSpecialHelperCtrl* sp = gen2->SpecialHelper.Get();
    // Read before the old box is collected; a callback that reached the reused object would move
    // this value.
    const float start = sp->startTime;
    StepSeconds(0.5f);
    oldBox->Kill(); // collected: the old generator's callback
    EXPECT_EQ(sp->startTime, start) << "the new generator's interval is its own";
    // Now 1.1 s into the new generator's interval of 1 s. Had the old box restarted it at 0.5 s,
    // the bonus would not be ready before 1.5 s.
    StepSeconds(0.6f);
    EXPECT_TRUE(sp->bonusMoneyIsReady) << "and it produced on time";
}
