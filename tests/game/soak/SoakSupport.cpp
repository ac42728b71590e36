#include "SoakSupport.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace Soak {
namespace {
namespace fs = std::filesystem;
fs::path g_dir;
} // namespace

bool Boot(const std::string& tag) {
    g_dir = fs::temp_directory_path() / ("parkhaven-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(g_dir);
    fs::create_directories(g_dir);
    eng::Log::SetQuiet(true);
    Main::ResetProcessState();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = g_dir.string();
    cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    eng::Engine::Init(cfg);
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    eng::InstallPresentation();
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    if (!eng::Prefs::Open(g_dir.string())) return false;
    BootOptions boot;
    boot.dataDir = g_dir.string();
    if (!GameBoot::RegisterScenes(boot)) return false;
    eng::SceneManager::LoadScene("LoaderScene");
    for (int f = 0; f < 600 && !SceneController::instance; ++f) eng::Engine::Step();
    Frames(64);
    return SceneController::instance.Get() != nullptr;
}

void Shutdown() {
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    Main::ResetProcessState();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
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
        EXPECT_LE(double(s.resident), double(first.resident) * 1.02) << "memory grows:\n" << table;
    }
}

} // namespace Soak
