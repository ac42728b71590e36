// The attack scans go through the lane index; here they are checked against
// the rules read as a plain walk over the pools (last slot to first for a
// side's units, the player pool first for a blast) on random pools: shields,
// kills, unloads, vehicles, trenches, affinities, aim times, ties, a grown
// pool, and moves and drops between the scans.
#include <cmath>
#include <deque>
#include <map>

#include "BattleFixture.h"
#include "config/__Config.h"
#include "data/Items.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

class UnitLaneIndexTest : public BattleTest {
public:
    std::deque<Data::SceneItemData> records;
    eng::Random r{1234};

    SceneItemPooler* Pool(bool enemy) const { return enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get(); }

    // An enemy of a random kind and state somewhere on x in [0, 30].
    SceneItemBaseCtrl* RandomEnemy() {
        static const int kinds[] = {56, 56, 264, 59, 73, 267};
        const float x = r.Range(0, 4) == 0 ? float(r.Range(0, 30)) : r.Range(0.0f, 30.0f); // whole x: ties
        SceneItemBaseCtrl* u = sc->AddSceneItem(kinds[r.Range(0, int(std::size(kinds)))], {}, true, glm::vec3(x, 0.0f, 0.0f));
        u->hitPoints = 0; // the scans are the attackers' here
        u->healthPoints = 1000000;
        u->initialShieldEnded = r.Range(0, 6) != 0;
        u->isInTrench = r.Range(0, 3) == 0;
        u->lastAimedTime = eng::Time::time() - r.Range(0.0f, 3.0f);
        const int fate = r.Range(0, 12);
        if (fate == 0) u->Kill();
        else if (fate == 1) u->Unload();
        return u;
    }

    // The attacker's single-target pick (last slot to first), walked over the whole enemy pool.
    struct Pick {
        SceneItemBaseCtrl* target = nullptr;
        SceneItemBaseCtrl* marked = nullptr; // the fresh pick whose aim time is set
    };
    Pick Expected(const SceneItemBaseCtrl* a, float range) const {
        const Data::SceneItemData& d = *a->itemData;
        const float now = eng::Time::time();
        SceneItemBaseCtrl *affinity = nullptr, *fresh = nullptr, *least = nullptr;
        int best = 100;
        float leastAge = 0.0f;
        SceneItemPooler* pool = Pool(true);
        for (int i = pool->size() - 1; i >= 0; --i) {
            SceneItemBaseCtrl* t = pool->At(i);
            if (!t || !t->gameObject()->activeSelf() || t->waitingToUnload || !t->initialShieldEnded) continue;
            if (t->itemData->healthPoints == 0 || !t->itemData->isAttackableByUnits) continue;
            if (d.isAttackBuilding && t->itemData->isVehicle) continue;
            if (d.attackTrenchOnly && !t->isInTrench) continue;
            const float dx = t->currentPositionX - a->currentPositionX;
            if (dx < 0.0f || std::fabs(dx) > range) continue;
            if ((d.itemId == 58 || d.itemId == 252) && t->itemData->isVehicle && std::fabs(dx) > 4.0f) continue;
            if (const int* v = d.attackAffinity.Find(t->itemData->itemId)) {
                if (*v < best) {
                    best = *v;
                    affinity = t;
                }
                continue;
            }
            const float age = now - t->lastAimedTime;
            if (!fresh && age > 1.0f) fresh = t;
            if (age > 0.0f && age > leastAge) {
                leastAge = age;
                least = t;
            }
        }
        Pick p;
        p.target = affinity ? affinity : fresh ? fresh : least;
        if (!affinity) p.marked = fresh;
        return p;
    }
};

TEST_F(UnitLaneIndexTest, SingleTargetsAndFreshMarksMatchThePlainScan) {
    ASSERT_TRUE(__Config::newWorldOrder);
    for (int i = 0; i < 160; ++i) RandomEnemy(); // past the pool's 50: it grows
    ASSERT_GT(Pool(true)->size(), 50);
    // Attackers: a rifleman, the sniper and 252 (far vehicles skipped), one
    // with affinities, one in a trench (range 9), one hitting trenches only.
    struct Kind {
        const char* what;
        int id;
        bool affinities, inTrench, trenchOnly;
    } kinds[] = {
        {"rifleman", 56, false, false, false}, {"sniper", 58, false, false, false},
        {"252", 252, false, false, false},     {"with affinities", 56, true, false, false},
        {"in a trench", 56, false, true, false}, {"trenches only", 56, false, false, true},
    };
    int compared = 0, freshMarks = 0, affinityPicks = 0;
    for (int round = 0; round < 120; ++round) {
        const Kind& k = kinds[round % std::size(kinds)];
        SCOPED_TRACE(std::string(k.what) + ", round " + std::to_string(round));
        Data::SceneItemData& d = records.emplace_back(*Items::instance->GetSceneItemById(56));
        d.itemId = k.id;
        d.isWalkable = false;
        d.splashAttackRadius = 0.0f;
        d.attackTrenchOnly = k.trenchOnly;
        d.attackAffinity.Clear();
        if (k.affinities) {
            d.attackAffinity.Set(264, 3);
            d.attackAffinity.Set(59, 1);
            d.attackAffinity.Set(73, 150); // never picked, never fresh
        }
        SceneItemBaseCtrl* a = sc->AddSceneItem(56, {}, false, glm::vec3(r.Range(0.0f, 25.0f), 0.0f, 0.0f));
        a->itemData = &d;
        a->isInTrench = k.inTrench;
        a->hitPoints = 50;
        a->AttackHelper->Init(a);
        const float range = k.inTrench ? 9.0f : a->attackRange;
        const Pick want = Expected(a, range);
        std::map<SceneItemBaseCtrl*, std::pair<int, float>> before;
        for (int i = 0; i < Pool(true)->size(); ++i)
            if (SceneItemBaseCtrl* t = Pool(true)->At(i)) before[t] = {t->healthPoints, t->lastAimedTime};
        a->AttackHelper->UpdateAttackForUnit(1.0f / 64.0f);
        SceneItemBaseCtrl* hit = nullptr;
        for (auto& [t, was] : before) {
            if (t->healthPoints < was.first) {
                EXPECT_EQ(hit, nullptr) << "one target";
                hit = t;
            }
            const bool marked = t->lastAimedTime != was.second;
            EXPECT_EQ(marked, t == want.marked) << "fresh mark on slot " << t->poolSlot;
        }
        EXPECT_EQ(hit, want.target) << "slot " << (hit ? hit->poolSlot : -1) << " instead of "
                                    << (want.target ? want.target->poolSlot : -1);
        ++compared;
        freshMarks += want.marked != nullptr;
        affinityPicks += k.affinities && want.target && !want.marked;
        a->Unload();
        // Between scans: moves, kills, unloads and fresh drops (the pool may grow).
        for (int j = 0; j < 6; ++j) {
            SceneItemBaseCtrl* t = Pool(true)->At(r.Range(0, Pool(true)->size()));
            if (!t || !t->IsLive()) continue;
            const int op = r.Range(0, 4);
            if (op == 0) t->SetPosition(t->GetPosition() + glm::vec3(r.Range(-2.0f, 2.0f), 0.0f, 0.0f));
            else if (op == 1) t->Kill();
            else if (op == 2) t->Unload();
            else t->SetPosition(glm::vec3(std::round(t->GetPositionX()), 0.0f, 0.0f)); // onto a tie
        }
        RandomEnemy();
        RandomEnemy();
        eng::Engine::Step(); // time moves on: aim times age
    }
    EXPECT_EQ(compared, 120);
    EXPECT_GT(freshMarks, 20) << "the fresh pick was exercised";
    EXPECT_GT(affinityPicks, 5) << "and the affinity pick";
}

TEST_F(UnitLaneIndexTest, ABlastHitsInPoolOrderAsThePlainScanDoes) {
    // Both sides mixed around x 10; every hit kills, so the kill order is the hit order.
    std::vector<SceneItemBaseCtrl*> all;
    for (int i = 0; i < 140; ++i) {
        const bool enemy = i % 3 != 0;
        const float x = r.Range(0, 3) == 0 ? float(r.Range(7, 14)) : r.Range(6.0f, 14.0f);
        SceneItemBaseCtrl* u = sc->AddSceneItem(r.Range(0, 5) == 0 ? 267 : 56, {}, enemy, glm::vec3(x, 0.0f, 0.0f));
        u->hitPoints = 0;
        u->healthPoints = 1;
        u->initialShieldEnded = r.Range(0, 5) != 0;
        if (r.Range(0, 10) == 0) u->Kill();
        all.push_back(u);
    }
    // Drops and moves after the first units: a grown pool, slots out of x order.
    for (SceneItemBaseCtrl* u : all)
        if (u->IsLive() && r.Range(0, 4) == 0) u->SetPosition(glm::vec3(r.Range(6.0f, 14.0f), 0.0f, 0.0f));
    SceneItemBaseCtrl* bomb = sc->AddSceneItem(195, {}, false, glm::vec3(10.0f, 0.0f, 0.0f));
    bomb->hitPoints = 1000000;
    const glm::vec3 point(10.0f, 0.0f, 0.0f);
    const float radius = 2.5f;
    std::vector<SceneItemBaseCtrl*> want;
    for (bool enemy : {false, true}) {
        SceneItemPooler* pool = Pool(enemy);
        for (int k = 0; k < pool->size(); ++k) {
            SceneItemBaseCtrl* t = pool->At(enemy ? pool->size() - 1 - k : k);
            if (!t || !t->gameObject()->activeSelf() || t->waitingToUnload || t->itemData->healthPoints == 0) continue;
            if (std::fabs(t->transform()->position().x - point.x) > radius || !t->initialShieldEnded) continue;
            const float dist = glm::length(t->GetActualPosition() - point);
            if (int(std::clamp(1.0f - dist / radius, 0.0f, 1.0f) * float(bomb->hitPoints)) >= 1) want.push_back(t);
        }
    }
    ASSERT_GT(want.size(), 20u);
    std::vector<SceneItemBaseCtrl*> got;
    for (SceneItemBaseCtrl* u : all)
        u->OnItemKilledEvent.Subscribe([&got, u] { got.push_back(u); }, u->Id());
    bomb->AttackHelper->DoSplashAttackOnPoint(point, radius);
    EXPECT_EQ(got, want);
}
