#include "SoakSupport.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include "../../../bench/support/game_boot_core.h"
#include "engine/core/log.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"

namespace Soak {
namespace {
std::filesystem::path g_dir;
} // namespace

bool Boot(const std::string& tag) {
    eng::Log::SetQuiet(true);
    g_dir = benchboot::BenchDir(tag);
    return benchboot::Boot(benchboot::Where::Village, false, g_dir);
}

void Shutdown() { benchboot::Finish(g_dir); }

void GoHome() {
    Frames(64 * 2); // the rewards are collected, the result window opens
    if (ResultWindowCtrl* result = ResultWindowCtrl::instance.Get()) {
        result->OnClickHomeButton();
    } else {
        if (SceneController* sc = SceneController::instance.Get()) sc->UnloadMission();
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
        if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
    }
    Frames(64 * 2); // home again, every closing animation done
}

void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Step();
}

size_t ResidentBytes() {
    // Freed heap the allocator still holds is no leak: hand it back first, so
    // the reading follows what is live rather than how busy the machine was.
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

std::string Table(const std::vector<Sample>& samples) {
    std::string table;
    for (const Sample& s : samples)
        table += "  " + s.what + (s.won ? " won" : " not won") + ": " + std::to_string(s.objects) + " objects, " +
                 std::to_string(s.pooled) + " pooled, " + std::to_string(s.resident / 1024) + " KiB\n";
    return table;
}

namespace {
// Under AddressSanitizer freed blocks wait in its quarantine, so resident
// memory grows with the work done, not with what stays live; its own leak
// check stands in for the memory reading there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMeaningful = false;
#else
constexpr bool kResidentMeaningful = true;
#endif
#else
constexpr bool kResidentMeaningful = true;
#endif
} // namespace

void ExpectFlat(const std::vector<Sample>& samples) {
    ASSERT_FALSE(samples.empty());
    const Sample& first = samples.front();
    const std::string table = Table(samples);
    std::vector<size_t> checked;
    for (size_t i = 9; i < samples.size(); i += 10) checked.push_back(i);
    if (checked.empty() || checked.back() != samples.size() - 1) checked.push_back(samples.size() - 1);
    for (size_t i : checked) {
        const Sample& s = samples[i];
        EXPECT_LE(double(s.objects), double(first.objects) * 1.02) << "objects grow:\n" << table;
        EXPECT_LE(double(s.pooled), double(first.pooled) * 1.02) << "pools grow:\n" << table;
        if (kResidentMeaningful)
            EXPECT_LE(double(s.resident), double(first.resident) * 1.02) << "memory grows:\n" << table;
    }
}

} // namespace Soak
