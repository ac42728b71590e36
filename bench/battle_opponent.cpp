// The computer opponent's decisions with N live units a side: the state
// refresh plus one decision of each kind, under the live rules (squad and
// air decisions) and the older ones (courage and rage decisions). Goal:
// <= 0.1 ms at N=500 and linear in N (every decision scans both sides once
// or twice; nothing in it is worse than linear).
#include <benchmark/benchmark.h>

#include "../bench/support/battle_bench.h"
#include "battle/play/AIController.h"
#include "config/__Config.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

static void BM_OpponentDecisions(benchmark::State& state) {
    const int n = int(state.range(0));
    const bool live = state.range(1) != 0;
    const bool savedRules = __Config::newWorldOrder;
    __Config::newWorldOrder = live;
    BattleBench b;
    std::string line = "--";
    for (int i = 0; i < std::max(2, n / 25); ++i) line += "----T";
    b.NewBattle(line + "--");
    AIController* ai = eng::GameObject::Create("AIController")->AddComponent<AIController>();
    ai->OnMissionLoaded(false);
    eng::Random r(11);
    const int kinds[] = {56, 57, 264, 59};
    auto fill = [&] {
        for (bool enemy : {false, true}) {
            // The opponent's drops leave again: back to N a side.
            b.sc->laneIndex.ForEach(enemy, LaneIndex::Order::LastToFirst, [&](SceneItemBaseCtrl* u) {
                if (b.sc->laneIndex.LiveTotal(enemy) > n) u->Unload();
                return true;
            });
            for (int have = b.sc->laneIndex.LiveTotal(enemy); have < n; ++have)
                b.sc->AddSceneItem(kinds[r.Range(0, 4)], {}, enemy, glm::vec3(r.Range(b.StartX(), b.EndX()), 0.0f, 0.0f));
        }
    };
    fill();
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        // Every decision acts: the pace passed, no wait, money to spend.
        ai->_progressStartTime = eng::Time::time() - 1000.0f;
        ai->waitCostTime = -1.0f;
        ai->waitCostCourage = -1;
        ai->currentCouragePoints = ai->currentRagePoints = 1 << 20;
        state.ResumeTiming();
        ai->InitForDecision();
        if (live) {
            ai->MakeDecisionForEnemies();
            ai->MakeDecisionForAirEnemies();
        } else {
            ai->MakeDecisionForCourage();
            ai->MakeDecisionForRage();
        }
    }
    benchmark::DoNotOptimize(ai->neededStrength);
    state.counters["units"] = double(2 * n);
    state.SetLabel(live ? "live rules" : "older rules");
    __Config::newWorldOrder = savedRules;
}
BENCHMARK(BM_OpponentDecisions)
    ->ArgsProduct({{50, 100, 200, 500}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
