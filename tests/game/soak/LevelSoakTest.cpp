// One game process drives driving levels in a row with the autopilot, the
// way a player goes level -> result -> home -> next level. After each level
// the live scene objects and the resident memory must stay flat: every tenth
// level leaves them within 2 % of the first. The levels are driven twice and
// the second pass is measured: the first pass fills what is loaded once and
// kept (each level's stage document, meshes, glyphs, the heap itself), which
// grows the memory by about a third over the first ten levels and then stops.
// The normal run drives levels 1-10; the slow entry 1-100
// (PARKHAVEN_SOAK_LEVELS=100). The driving game has no object pools; the
// battle soak joins with the battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
namespace fs = std::filesystem;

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

void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::Step();
}

struct Sample {
    int level;
    bool won;
    size_t objects, resident;
};
} // namespace

TEST(LevelSoak, LevelsInARowLeaveObjectsAndMemoryFlat) {
    const char* env = std::getenv("PARKHAVEN_SOAK_LEVELS");
    const int last = env ? std::clamp(std::atoi(env), 2, 100) : 10;
    const fs::path dir = fs::temp_directory_path() / ("parkhaven-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    eng::Log::SetQuiet(true);
    Main::ResetProcessState();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dir.string();
    cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    eng::Engine::Init(cfg);
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    eng::InstallPresentation();
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    ASSERT_TRUE(eng::Prefs::Open(dir.string()));
    BootOptions boot;
    boot.dataDir = dir.string();
    ASSERT_TRUE(GameBoot::RegisterScenes(boot));
    eng::SceneManager::LoadScene("LoaderScene");
    for (int f = 0; f < 600 && !SceneController::instance; ++f) eng::Engine::Step();
    Frames(64);
    SceneController* sc = SceneController::instance.Get();
    ASSERT_NE(sc, nullptr);

    std::vector<Sample> samples;
    for (int run = 0; run < 2 * last; ++run) {
        const int level = 1 + run % last;
        const bool measured = run >= last;
        sc = SceneController::instance.Get();
        ASSERT_NE(sc, nullptr);
        if (level > 50) {
            sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
            sc->LoadAdvanceCampaign(level - 50);
        } else {
            sc->currentMissionType = Data::MissionType::STARTER;
            sc->LoadCampaign(level);
        }
        ASSERT_TRUE(sc->stage) << "level " << level << " did not load";
        eng::GameObject* pilotHost = eng::GameObject::Create("SoakAutopilot");
        AutopilotCtrl* pilot = pilotHost->AddComponent<AutopilotCtrl>();
        eng::Handle<AutopilotCtrl> pilotHandle(pilot);
        // Five minutes of game time at most; a level the autopilot cannot
        // finish still goes home the same way.
        for (int f = 0; f < 64 * 300 && sc->missionStarted; ++f) {
            eng::Engine::Step();
            if (AutopilotCtrl* a = pilotHandle.Get(); a && a->IsStuck()) break;
        }
        const bool won = !sc->missionStarted;
        eng::GameObject::Destroy(pilotHost);
        Frames(64 * 2); // the result window opens
        if (ResultWindowCtrl* result = ResultWindowCtrl::instance.Get()) {
            result->OnClickHomeButton();
        } else {
            sc->UnloadMission();
            if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
            if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
        }
        Frames(64 * 2); // home again, every closing animation done
        if (measured) samples.push_back({level, won, eng::ObjectDB::LiveCount(), ResidentBytes()});
    }

    std::string table;
    for (const Sample& s : samples)
        table += "  level " + std::to_string(s.level) + (s.won ? " won" : " not won") + ": " +
                 std::to_string(s.objects) + " objects, " + std::to_string(s.resident / 1024) + " KiB\n";
    const Sample& first = samples.front();
    int wonCount = 0;
    for (const Sample& s : samples) wonCount += s.won;
    EXPECT_GE(wonCount, int(samples.size()) / 2) << table;
    // Every tenth level against the first: flat within 2 %.
    for (size_t i = 9; i < samples.size(); i += 10) {
        const Sample& s = samples[i];
        EXPECT_LE(double(s.objects), double(first.objects) * 1.02) << "objects grow:\n" << table;
        EXPECT_LE(double(s.resident), double(first.resident) * 1.02) << "memory grows:\n" << table;
    }
    std::printf("%s", table.c_str());

    eng::Engine::Shutdown();
    eng::Prefs::Close();
    Main::ResetProcessState();
    fs::remove_all(dir);
}
