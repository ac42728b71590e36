// Start-up, headless. BM_InProcessBoot: from the engine's set-up and the
// loader scene's Main to SceneController::Init, in this process, by phase
// (content, profile, templates, pictures, sounds; "scene" is the rest: scene
// objects, frames, routines). Every round starts with the caches a new
// process starts with (templates, sprites, sounds) empty, on a returning
// player's profile. Goal: median <= 60 ms.
// BM_ProcessBoot: the whole game process from exec to the log line
// "SceneController::Init", against `parkhaven --help` started the same way in
// the same round ("help_ms", "ratio"). Goal: <= 100 ms median.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/boot_phases.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/render/sprites.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kPhases[] = {"content", "profile", "templates", "pictures", "sounds"};

const std::string& ProfileDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/parkhaven-bench-startup-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// One boot; seconds from the engine's set-up to SceneController::Init (< 0
// when Init never came).
double BootOnce() {
    eng::Templates::ClearCache();
    eng::Sprites::ClearCache();
    eng::AudioClip::ClearCache();
    Main::ResetProcessState();
    eng::BootPhases::Reset();
    bool initDone = false;
    int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view line) {
        if (line == "SceneController::Init") initDone = true;
    });
    Clock::time_point t0 = Clock::now();
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = ProfileDir();
    cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
    eng::Engine::Init(cfg);
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    eng::InstallPresentation();
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    {
        eng::BootPhases::Scope phase("profile");
        eng::Prefs::Open(ProfileDir());
    }
    BootOptions boot;
    boot.dataDir = ProfileDir();
    GameBoot::RegisterScenes(boot);
    eng::SceneManager::LoadScene("LoaderScene");
    for (int frame = 0; frame < 600 && !initDone; ++frame) eng::Engine::Step();
    double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    eng::Log::RemoveSink(sink);
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    return initDone ? seconds : -1.0;
}

void BM_InProcessBoot(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    BootOnce(); // the returning player's profile
    std::map<std::string, double> sums;
    for (auto _ : state) {
        double s = BootOnce();
        if (s < 0) {
            state.SkipWithError("SceneController::Init never ran");
            break;
        }
        state.SetIterationTime(s);
        double named = 0;
        for (const char* p : kPhases) {
            auto it = eng::BootPhases::Totals().find(p);
            double v = it == eng::BootPhases::Totals().end() ? 0.0 : it->second;
            sums[p] += v;
            named += v;
        }
        sums["scene"] += s - named;
    }
    for (auto& [phase, total] : sums)
        state.counters[phase + "_ms"] = benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InProcessBoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Starts the program with `args`; returns seconds until a line of its output
// contains `until` (or until it exits when `until` is empty). The child is
// killed once the line is seen. < 0 on failure.
double TimeProcess(const std::vector<std::string>& args, const std::string& until) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Clock::time_point t0 = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    std::string seen;
    double seconds = -1;
    char buf[4096];
    for (;;) {
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, size_t(n));
        if (!until.empty() && seen.find(until) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            kill(pid, SIGKILL);
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (until.empty()) seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return seconds;
}

void BM_ProcessBoot(benchmark::State& state) {
    const std::string exe = PARKHAVEN_BINARY;
    const std::string dir = ProfileDir() + "-process";
    fs::create_directories(dir);
    TimeProcess({exe, "--headless", "--data-dir", dir, "--frames", "2000"}, "SceneController::Init");
    double helpSum = 0, ratioSum = 0;
    for (auto _ : state) {
        double help = TimeProcess({exe, "--help"}, "");
        double boot = TimeProcess({exe, "--headless", "--data-dir", dir, "--frames", "2000"}, "SceneController::Init");
        if (help < 0 || boot < 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.SetIterationTime(boot);
        helpSum += help;
        ratioSum += boot / help;
    }
    state.counters["help_ms"] = benchmark::Counter(helpSum * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = benchmark::Counter(ratioSum, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessBoot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
