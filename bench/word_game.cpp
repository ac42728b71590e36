// The word game's hot paths: a dictionary lookup on the shipped lists, the
// grid's SetData of the largest level on a warm HUD (cells reused; the cold
// first build is reported as a counter), and the content validator's whole
// word table (lists' form, membership, spelling, placement).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/ContentValidator.h"
#include "data/Items.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/AutoplayDriver.h"
#include "wordgame/CrosswordSearch.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/WordDictionary.h"
#include "support/game_scene.h"

namespace {
using benchscene::Catalogue;

// The game scene with the dictionary read from the shipped lists.
struct Scene : benchscene::GameScene {
    Scene() {
        eng::GameObject::Create("WordDictionary")->AddComponent<WordDictionary>()->LoadAllNow();
        eng::Engine::Step();
    }
};

void BM_DictionaryLookup(benchmark::State& state) {
    Scene scene;
    WordDictionary* d = WordDictionary::instance.Get();
    // Hits and misses of several lengths, some with capitals.
    const char* words[] = {"journey", "Kitchen", "zzzq", "apple", "Quartzes", "cat", "doorbell", "xylophone",
                           "notaword", "Wonderful"};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += d->IsWordIsInDictionary(words[i]) ? 1 : 0;
        i = (i + 1) % std::size(words);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_DictionaryLookup)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GridSetDataLargestLevelWarm(benchmark::State& state) {
    Scene scene;
    int largest = 1;
    for (int m = 1; m <= SceneController::WordMissionCount(); ++m)
        if (Catalogue().GetWordMissionData(m)->crossword.size() > Catalogue().GetWordMissionData(largest)->crossword.size())
            largest = m;
    LocalStore::SetData("token_intro", true);
    scene.sc->LoadWordMission(largest);
    for (int i = 0; i < 20; ++i) eng::Engine::Step();
    DisplayComponentCtrl* grid = GameOverlayWindowCtrl::instance->DisplayComponent.Get();
    const Data::WordMissionData& row = *Catalogue().GetWordMissionData(largest);
    const int n = Crossword::SquareSide(row.crossword.size());
    // Cold: the first build of this size on a fresh grid object's cells.
    const auto t0 = std::chrono::steady_clock::now();
    grid->SetData(row.crossword, row.words, n, n);
    const double coldUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    for (auto _ : state) grid->SetData(row.crossword, row.words, n, n);
    state.counters["cold_us"] = coldUs;
    state.counters["cells"] = double(row.crossword.size());
}
BENCHMARK(BM_GridSetDataLargestLevelWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ValidatorWordTable(benchmark::State& state) {
    Items& items = Catalogue();
    size_t problems = 0;
    for (auto _ : state) problems += ContentValidator::ValidateWordTable(PARKHAVEN_SOURCE_ASSETS, items).size();
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_ValidatorWordTable)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
} // namespace
