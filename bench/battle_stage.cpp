// The battle stage's bookkeeping under 2 x N live units: each frame 20 units
// reach a trench (their bunch is listed or, in a full trench, sent on), 20
// leave one, 10 die and 10 new ones enter, and the HUD's and the units'
// queries (units and bunches per trench, bunch sizes, both front trenches)
// run for every trench. BM_StageCallback reports the cost per callback: it
// should stay flat from N = 50 to N = 500 (ratio <= 1.3); BM_StageFrame at
// N = 500 is the whole frame (goal <= 0.5 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

constexpr int kTrenches = 7;
constexpr int kCallbacksPerFrame = 20 + 20 + 10 + 10 + 4 * kTrenches + 2;

struct Battle {
    StageItemBaseCtrl* stage = nullptr;
    std::vector<SceneItemBaseCtrl*> units[2];
    eng::Random random{64};
    int nextBunch = 1;

    explicit Battle(int perSide) {
        eng::Log::SetQuiet(true);
        eng::Engine::Init({});
        eng::GameObject* root = eng::GameObject::Create("Stage");
        stage = root->AddComponent<StageItemBaseCtrl>();
        eng::GameObject* left = eng::GameObject::Create("CameraClampLeft", root->transform());
        left->transform()->SetPosition({-6.0f, 0.0f, 0.0f});
        stage->CameraClampLeft = left->transform();
        auto* wp = eng::GameObject::Create("WaypointsHelper", root->transform())->AddComponent<WaypointsHelperCtrl>();
        stage->WaypointsHelper = wp;
        stage->missionConfigData = "--T---T---T---T---T---T---T--";
        stage->CreateWaypointsAndTrenches();
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < perSide; ++i) units[side].push_back(Enter(side == 1));
    }
    ~Battle() { eng::Engine::Shutdown(); }

    void Report(SceneItemBaseCtrl* u, bool live) {
        StageItemBaseCtrl::UnitPlace p;
        p.live = live;
        p.isEnemy = u->isEnemy;
        p.trench = u->currentTrenchIndex;
        p.inTrench = u->isInTrench;
        p.bunchId = u->bunchId;
        stage->UpdateUnitPlace(u->Id(), p);
    }
    SceneItemBaseCtrl* Enter(bool enemy) {
        SceneItemBaseCtrl* u = eng::GameObject::Create("Unit")->AddComponent<SceneItemBaseCtrl>();
        u->isEnemy = enemy;
        Reuse(u);
        return u;
    }
    void Reuse(SceneItemBaseCtrl* u) {
        u->currentTrenchIndex = u->isEnemy ? 999 : -1;
        u->isInTrench = false;
        u->bunchId = nextBunch++ / 3; // squads of three
        Report(u, true);
    }
    SceneItemBaseCtrl* Pick(int side) {
        auto& v = units[side];
        return v[size_t(random.Range(0, int(v.size())))];
    }

    // One frame of callbacks; returns their number.
    int Frame() {
        for (int k = 0; k < 20; ++k) {
            const int side = k & 1;
            SceneItemBaseCtrl* u = Pick(side);
            u->currentTrenchIndex = random.Range(0, kTrenches);
            u->isInTrench = true;
            Report(u, true);
            if (side) stage->OnEnemyUnitReachedTrench(u);
            else stage->OnUserUnitReachedTrench(u);
        }
        for (int k = 0; k < 20; ++k) {
            SceneItemBaseCtrl* u = Pick(k & 1);
            if (!u->isInTrench) continue;
            u->isInTrench = false;
            Report(u, true);
            if (u->isEnemy) stage->OpenTrenchForBunchEnemy(u->currentTrenchIndex, u->bunchId);
            else stage->OpenTrenchForBunchUser(u->currentTrenchIndex, u->bunchId);
        }
        for (int k = 0; k < 10; ++k) {
            const int side = k & 1;
            auto& v = units[side];
            const size_t i = size_t(random.Range(0, int(v.size())));
            SceneItemBaseCtrl* dead = v[i];
            Report(dead, false);
            stage->OnUnitKilled(dead);
            stage->ForgetUnit(dead->Id());
            // The pooled object comes back as a new unit, as in a battle.
            Reuse(dead);
        }
        int sum = 0;
        for (int t = 0; t < kTrenches; ++t) {
            sum += stage->GetUnitsCount(t) + stage->GetUnitsCountEnemy(t);
            sum += stage->GetBunchCountInTrench(t) + stage->GetBunchEnemyCount(t);
        }
        stage->UpdateOccuppiedTrench();
        stage->UpdateOccuppiedTrenchEnemy();
        benchmark::DoNotOptimize(sum);
        return kCallbacksPerFrame;
    }
};

void BM_StageCallback(benchmark::State& state) {
    Battle b(int(state.range(0)));
    int64_t callbacks = 0;
    for (auto _ : state) callbacks += b.Frame();
    state.SetItemsProcessed(callbacks);
    state.counters["ns_per_callback"] =
        benchmark::Counter(double(callbacks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StageCallback)->Arg(50)->Arg(500)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

void BM_StageFrame(benchmark::State& state) {
    Battle b(500);
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_StageFrame)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

} // namespace
