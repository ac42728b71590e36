// Full content load (the JSON tree, every typed list and the three tables)
// against a bare parse of the same "appconfig.txt". The goal: the full load
// within 3x of the bare parse.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/Items.h"
#include "engine/core/log.h"

namespace {

std::string ReadAsset(const char* name) {
    std::ifstream in(std::string(PARKHAVEN_SOURCE_ASSETS) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string& Config() {
    static const std::string text = ReadAsset("appconfig.txt");
    return text;
}

void BM_BareJsonParse(benchmark::State& state) {
    const std::string& text = Config();
    for (auto _ : state) {
        Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_BareJsonParse)->Unit(benchmark::kMillisecond);

void BM_FullContentLoad(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const std::string& text = Config();
    const std::string mission = ReadAsset("missionconfig.csv");
    const std::string house = ReadAsset("house_upgrades_economy.csv");
    const std::string tokens = ReadAsset("token_and_food_configs.csv");
    for (auto _ : state) {
        Items items;
        auto report = items.LoadFromTexts(text, mission, house, tokens);
        if (!report.ok()) state.SkipWithError("content did not load");
        benchmark::DoNotOptimize(items.GetAllSceneItems().data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FullContentLoad)->Unit(benchmark::kMillisecond);

} // namespace
