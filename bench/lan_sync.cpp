// The local-network match's per-message work. Goals: writing the sync of N
// units <= 1 ms at N=500; reading, checking and applying it <= 2 ms, per
// unit flat from 50 to 500 (units found by id through a map, not a scan);
// one frame's poll of 256 hostile packets <= 2 ms.
#include <benchmark/benchmark.h>

#include "../bench/support/battle_bench.h"
#include "battle/play/StageMultiplayerHelperCtrl.h"
#include "engine/core/random.h"
#include "engine/net/transport.h"
#include "multiplayer/MC_LocalHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "multiplayer/NetworkMessage.h"

namespace {
struct LanBench {
    BattleBench b;
    MultiplayerController* mc = nullptr;
    explicit LanBench(int n) {
        std::string line = "--";
        for (int i = 0; i < std::max(2, n / 25); ++i) line += "----T";
        b.NewBattle(line + "--");
        b.sc->isOnMultiplayerMode = true;
        mc = eng::GameObject::Create("Multiplayer")->AddComponent<MultiplayerController>();
        Data::UserData me, other;
        me.id = "1";
        other.id = "2";
        b.stage->InitMultiplayer("", me, other);
        eng::Random r(5);
        for (bool enemy : {false, true})
            for (int i = 0; i < n; ++i) {
                SceneItemBaseCtrl* u =
                    b.sc->AddSceneItem(56, enemy ? std::to_string(700000 + i) : std::string(), enemy,
                                       glm::vec3(r.Range(b.StartX(), b.EndX()), 0.0f, 0.0f));
                if (u && u->WalkHelper) u->WalkHelper->StopWalk();
            }
    }
    // The other side's sync of its n units, as its text.
    std::string PeerSync(int n, float shift) const {
        Json units = Json::array();
        for (int i = 0; i < n; ++i)
            units.push_back(Json{{"instanceId", std::to_string(700000 + i)}, {"posX", -(b.StartX() + 1.0f + shift)},
                                 {"posY", 0.0}, {"isInTrench", false}, {"isWalking", true}, {"state", 2}});
        Json e = Json::object();
        e["actionName"] = "syncData";
        e["data"] = Json{{"units", units}, {"killedUnits", Json::array()}, {"diedUnits", Json::array()},
                         {"warEnded", false}, {"warPassed", false}};
        return e.dump();
    }
};
} // namespace

static void BM_SyncWrite(benchmark::State& state) {
    LanBench l(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) bytes += l.mc->_GetSyncData().dump().size();
    benchmark::DoNotOptimize(bytes);
    state.counters["units"] = double(state.range(0));
}
BENCHMARK(BM_SyncWrite)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

static void BM_SyncReadCheckApply(benchmark::State& state) {
    const int n = int(state.range(0));
    LanBench l(n);
    const std::string texts[2] = {l.PeerSync(n, 0.0f), l.PeerSync(n, 0.5f)};
    int k = 0;
    for (auto _ : state) {
        std::optional<Json> e = NetworkMessage::Read(texts[k++ & 1]);
        l.b.stage->MultiplayerHelper->OnSyncDataEvent((*e)["data"]);
    }
    state.counters["per_unit_us"] =
        benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncReadCheckApply)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

static void BM_PollHostilePackets(benchmark::State& state) {
    LanBench l(50);
    auto pair = std::make_shared<eng::MemoryNetPair>(eng::MemoryNetPair::Create());
    eng::NetTransport::SetFactory([pair] { return std::move(pair->host); });
    l.mc->InitLocalMultiplayer();
    l.mc->CreateQuickGame(Data::MultiplayerMode::LOCAL_WIFI, true);
    LocalServerObjectCtrl* server = l.mc->localHelper->_serverObject.Get();
    pair->client->Connect("127.0.0.1", 9999);
    server->Update();
    // A mix: deep nesting, bad UTF-8, bad framing, out of turn, unknown ids.
    const std::string deep = "{\"a\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
    const std::string junk[] = {deep, "{\"actionName\":\"\xff\"}", "{\"actionName\":\"startGame\",\"data\":{}}",
                                "{\"actionName\":\"roomAction\",\"data\":{}}", std::string(4000, '{')};
    for (auto _ : state) {
        state.PauseTiming();
        // 2 s on: the rate bucket is full again, so every frame is the worst
        // case (240 events checked in full, the rest over the rate).
        eng::Engine::Step(2.0f);
        for (int i = 0; i < 256; ++i) {
            if (i % 16 == 15) pair->client->SendRaw(1, "\x03\xe8\x00\x00\x00\x40{}");
            else pair->client->Send(1, i % 31 == 0 ? 999 : 1000, junk[size_t(i) % 5]);
        }
        state.ResumeTiming();
        server->Update();
    }
    eng::NetTransport::SetFactory(nullptr);
}
BENCHMARK(BM_PollHostilePackets)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);
