// One headless battle frame (1/64 s) with N mixed units a side walking and
// fighting on a lane that grows with N; every fallen unit is replaced in its
// side's half. The counter `per_unit_us` is the frame's cost per unit; the
// goal is 2x500 <= 4 ms a frame and per_unit_us at N=500 within 1.3x of N=50.
// BM_BattleFrameWired adds barbed wire, so the units' trigger areas count.
//
// The battle must stay on for the whole run: a unit at the far end would end
// it (and with it every attack), so one that gets within 1.5 of the other
// side's end goes home (unloads) and is replaced. `fighting` reports the
// share of timed frames the battle was running (1 when all is well).
#include <benchmark/benchmark.h>

#include "../bench/support/battle_bench.h"
#include "engine/core/random.h"

namespace {
const int kKinds[] = {56, 56, 56, 264, 58, 59, 73, 90, 115, 252};

void Fill(BattleBench& b, int perSide, eng::Random& r) {
    for (bool enemy : {false, true}) {
        int live = b.sc->laneIndex.LiveTotal(enemy);
        while (live < perSide) {
            const int id = kKinds[r.Range(0, int(std::size(kKinds)))];
            // Each side in its own half, clear of the ends.
            const float mid = (b.StartX() + b.EndX()) * 0.5f;
            const float x = enemy ? r.Range(mid + 0.5f, b.EndX() - 2.0f) : r.Range(b.StartX() + 2.0f, mid - 0.5f);
            if (SceneItemBaseCtrl* u = b.sc->AddSceneItem(id, {}, enemy, glm::vec3(x, 0.0f, 0.0f))) {
                u->initialShieldEnded = true;
                if (u->WalkHelper) u->WalkHelper->StartWalk();
            }
            ++live;
        }
    }
}

// Units about to walk off the other side's end go home.
void SendHome(BattleBench& b) {
    const float lo = b.StartX() + 1.5f, hi = b.EndX() - 1.5f;
    for (bool enemy : {false, true}) {
        const float from = enemy ? -1.0e6f : hi, to = enemy ? lo : 1.0e6f;
        b.sc->laneIndex.ForEachInWindow(enemy, from, to, LaneIndex::Order::FirstToLast, [](SceneItemBaseCtrl* u) {
            if (u->IsLive()) u->Unload();
            return true;
        });
    }
}

void Run(benchmark::State& state, const std::string& line, bool custom, bool wired = false) {
    BattleBench b;
    const int n = int(state.range(0));
    b.NewBattle(line, custom);
    if (wired)
        for (const glm::vec3& p : b.lane->Wires) b.sc->AddSceneItem(643, {}, false, p);
    eng::Random r(5);
    Fill(b, n, r);
    for (int i = 0; i < 64; ++i) { // warm up: entries end, fights start
        eng::Engine::Step();
        SendHome(b);
        Fill(b, n, r);
    }
    int64_t frames = 0, fighting = 0;
    for (auto _ : state) {
        eng::Engine::Step();
        state.PauseTiming();
        fighting += b.sc->missionStarted && !b.sc->warEnded;
        // The fallen are replaced and long-lived stalemates broken outside the timing.
        SendHome(b);
        Fill(b, n, r);
        if (++frames % 16 == 0)
            for (int t = 0; t < b.lane->trenchCount(); ++t) {
                b.sc->OpenTrench(t);
                b.sc->OpenTrenchEnemy(t);
            }
        state.ResumeTiming();
    }
    state.counters["units"] = double(2 * n);
    state.counters["fighting"] = frames ? double(fighting) / double(frames) : 0.0;
    int kills = 0;
    for (const std::string& l : b.sc->battleLog.lines()) kills += l.find(" kill ") != std::string::npos;
    state.counters["kills"] = double(kills);
    int walking = 0;
    for (bool enemy : {false, true})
        b.sc->laneIndex.ForEach(enemy, LaneIndex::Order::FirstToLast, [&](SceneItemBaseCtrl* u) {
            walking += u->WalkHelper && u->WalkHelper->walkStarted;
            return true;
        });
    state.counters["walking"] = double(walking);
    // Units x frames / 1e6 as a rate, inverted: microseconds per unit-frame.
    state.counters["per_unit_us"] = benchmark::Counter(double(2 * n) * double(state.iterations()) * 1e-6,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Open ground, one layout step per 5 units a side, so the density of the
// fight is the same at every N.
std::string LaneFor(int n) { return std::string(size_t(std::max(8, n / 5)), '-'); }
} // namespace

static void BM_BattleFrame(benchmark::State& state) { Run(state, LaneFor(int(state.range(0))), false); }
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2048);

// The same with a coil of barbed wire every 10 layout steps: every unit
// then carries its trigger area (wire-free lanes switch them off).
std::string WiredLaneFor(int n) {
    std::string line = LaneFor(n);
    for (size_t i = 5; i < line.size(); i += 10) line[i] = 'x';
    return line;
}
static void BM_BattleFrameWired(benchmark::State& state) { Run(state, WiredLaneFor(int(state.range(0))), false, true); }
BENCHMARK(BM_BattleFrameWired)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2048);

static void BM_BattleFrameLongestCustomLane(benchmark::State& state) { Run(state, "", true); }
BENCHMARK(BM_BattleFrameLongestCustomLane)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2048);
