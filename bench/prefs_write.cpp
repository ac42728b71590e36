// One durable preference write: the set returns only once the value is on disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

std::filesystem::path TempStore() {
    auto dir = std::filesystem::temp_directory_path() / ("parkhaven-bench-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_PrefsSetInt(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    auto dir = TempStore();
    eng::Prefs::Open(dir.string());
    int i = 0;
    for (auto _ : state) eng::Prefs::SetInt("coins", ++i);
    eng::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PrefsSetProfileString(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    auto dir = TempStore();
    eng::Prefs::Open(dir.string());
    // About the size of the player profile document.
    std::string doc(8 * 1024, 'x');
    size_t n = 0;
    for (auto _ : state) {
        // A different document each time, as real saves are.
        doc[n++ % doc.size()] ^= 1;
        eng::Prefs::SetString("ParkingStoreKey", doc);
    }
    eng::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetProfileString)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
