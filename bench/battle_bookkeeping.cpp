// The battle's bookkeeping in one frame with N live units a side: 10 deaths,
// 10 squad drops, every unit button's queries (count, maximum) and both front
// lines. Goal: <= 0.25 ms at N=500 and within 1.3x of the time at N=50 (the
// work itself does not grow with N, so it stays flat when no query scans).
#include <benchmark/benchmark.h>

#include "../bench/support/battle_bench.h"
#include "engine/core/random.h"

static void BM_BattleBookkeeping(benchmark::State& state) {
    BattleBench b;
    const int n = int(state.range(0));
    std::string line = "--";
    for (int i = 0; i < std::max(2, n / 25); ++i) line += "----T";
    b.NewBattle(line + "--");
    eng::Random r(9);
    std::vector<int> buttons = Items::instance->GetUnlockedUnits();
    auto fill = [&] {
        for (bool enemy : {false, true})
            for (int live = b.sc->laneIndex.LiveTotal(enemy); live < n; ++live)
                b.sc->AddSceneItem(56, {}, enemy, glm::vec3(r.Range(b.StartX(), b.EndX()), 0.0f, 0.0f));
    };
    fill();
    std::vector<SceneItemBaseCtrl*> victims;
    int sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        victims.clear();
        SceneItemPooler* pool = b.sc->enemyUnitsPooler.Get();
        for (int i = 0; i < 10; ++i)
            if (SceneItemBaseCtrl* u = pool->At(r.Range(0, pool->size())); u && u->IsLive()) victims.push_back(u);
        state.ResumeTiming();
        for (SceneItemBaseCtrl* u : victims) u->Kill();
        for (int i = 0; i < 10; ++i) b.sc->DropBunchUnit(56, {}, true);
        for (int id : buttons) {
            sink += b.sc->GetUserUnitCount(id) + b.sc->GetEnemyUnitCount(id);
            sink += b.sc->IsMaxCountReached(id) ? 1 : 0;
            sink += b.sc->IsMaxCountReachedEnemy(id) ? 1 : 0;
        }
        sink += b.sc->GetFrontUnitUser() != nullptr;
        sink += b.sc->GetFrontUnitEnemy() != nullptr;
        sink += int(b.sc->GetFrontUnitPosition(true) + b.sc->GetFrontUnitPosition(false));
        state.PauseTiming();
        for (SceneItemBaseCtrl* u : victims)
            if (u->gameObject()->activeSelf()) u->Unload();
        // Back to N a side: the squads just dropped leave again.
        b.sc->laneIndex.ForEach(false, LaneIndex::Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
            if (b.sc->laneIndex.LiveTotal(false) > n) u->Unload();
            return true;
        });
        fill();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["units"] = double(2 * n);
}
BENCHMARK(BM_BattleBookkeeping)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
