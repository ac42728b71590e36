// build/parkhaven: the game. Parses the command line, prepares the data
// folder, the engine and its backends, then hands over to the game's boot.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/presentation.h"
#include "engine/templates/assets.h"
#include "config/__Config.h"
#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/TemplateCheck.h"
#include "data/ContentValidator.h"
#include "vehicle/AutoplayDriver.h"
#include "battle/play/BattleAutopilot.h"
#include "wordgame/CrosswordGenerator.h"
#include "wordgame/CrosswordToolBoot.h"
#include "multiplayer/LanPlayDriver.h"
#include "wordgame/WordAutoplay.h"
#include "fps_report.h"
#include "options.h"
#include "play_narration.h"
#include "script_host.h"
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The installed layout: <prefix>/bin/parkhaven with its data in
// <prefix>/share/parkhaven/{assets,gen_assets}.
fs::path InstalledData() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().parent_path() / "share" / "parkhaven";
}

std::string FindAssets() {
    // An installed game first, then a copy with assets beside the binary,
    // then the source tree of this build.
    std::error_code ec;
    if (fs::path p = InstalledData() / "assets"; fs::exists(p / "appconfig.txt", ec)) return p.string();
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::exists(beside / "appconfig.txt", ec)) return beside.string();
    }
    return PARKHAVEN_SOURCE_ASSETS;
}

// The generated pictures and sounds: installed beside the data, else the
// build tree's.
std::string FindGenAssets() {
    std::error_code ec;
    if (fs::path p = InstalledData() / "gen_assets"; fs::is_directory(p, ec)) return p.string();
#ifdef PARKHAVEN_GEN_ASSETS
    return PARKHAVEN_GEN_ASSETS;
#else
    return "";
#endif
}
std::vector<std::string> gStartupLines;

// The data folder and the generated pictures and sounds beside it.
void UseAssets(const std::string& assetsDir) {
    static const std::string gen = FindGenAssets();
    eng::Assets::SetRoot(assetsDir);
    eng::Assets::ClearOverlayRoots();
    if (!gen.empty()) eng::Assets::AddOverlayRoot(gen);
}

// The engine, its backend and the profile for one run of the game; a
// script's `restart` calls it again after a shutdown. False when the profile
// cannot be opened.
bool StartEngine(const AppOptions& opt) {
    eng::EngineConfig cfg;
    cfg.headless = opt.headless;
    cfg.dataDir = opt.dataDir;
    cfg.assetsDir = opt.assetsDir;
    cfg.seed = opt.seed.value_or(1);
    eng::Engine::Init(cfg);
    if (!opt.headless) {
        // Below 800 x 450 the hub's rows run into each other.
        constexpr int minWidth = 800, minHeight = 450;
        auto backend = eng::CreateSdlBackend(std::max(opt.width, minWidth), std::max(opt.height, minHeight), "Parkhaven",
                                             minWidth, minHeight);
        if (backend->IsHeadless()) {
            // No display: carry on headless with the fixed frame step.
            cfg.headless = true;
            eng::Engine::Init(cfg);
        }
        eng::Engine::SetBackend(std::move(backend));
    } else {
        eng::Engine::SetBackend(eng::CreateHeadlessBackend(opt.width, opt.height));
    }
    eng::InstallPresentation();
    UseAssets(opt.assetsDir);
    // main holds the store (and its folder lock) from before the engine starts.
    return eng::Prefs::IsOpen() || eng::Prefs::Open(opt.dataDir);
}

BootOptions BootOf(const AppOptions& opt) {
    BootOptions boot;
    boot.dataDir = opt.dataDir;
    boot.assetsDir = opt.assetsDir;
    if (opt.env) boot.env = __Config::ParseEnvironment(*opt.env);
    return boot;
}

// The script's commands, or a message saying why there are none: a folder,
// an unreadable file and an empty one are refused before the game starts.
std::string LoadScriptFile(const std::string& path, ScriptParse& parsed) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "script '" + path + "' is a folder, not a file";
    std::ifstream in(path);
    if (!in) return "cannot read script '" + path + "'";
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad() || (in.fail() && !in.eof())) return "cannot read script '" + path + "'";
    parsed = ParseScript(text.str());
    if (!parsed.error.empty()) return path + ": " + parsed.error;
    if (parsed.commands.empty()) return "script '" + path + "' has no commands";
    return "";
}

int RunScriptFile(const std::string& path, const ScriptParse& parsed, const AppOptions& opt) {
    ScriptHost host = MakeGameScriptHost(fs::path(path).parent_path().string());
    // A new run of the game in this process on the same data folder.
    host.restart = [&opt]() -> std::string {
        eng::Engine::Shutdown();
        eng::Prefs::Close();
        Main::ResetProcessState();
        if (!StartEngine(opt)) return eng::Prefs::OpenProblemText();
        GameBoot::RegisterScenes(BootOf(opt));
        if (!eng::SceneManager::LoadScene("LoaderScene")) return "the loader scene did not load";
        return "";
    };
    std::string failure = RunScript(parsed.commands, host, gStartupLines);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), failure.c_str());
        return 1;
    }
    std::printf("script passed: %s\n", path.c_str());
    return 0;
}
// The crossword authoring tool instead of the game: one control run headless
// (its line printed), a script, or the tool's window until it is closed.
int RunCrosswordTool(const AppOptions& opt, const ScriptParse& script) {
    CrosswordToolBoot::RegisterScene(opt.crosswordTool);
    if (!eng::SceneManager::LoadScene(CrosswordToolBoot::sceneName)) {
        std::fprintf(stderr, "parkhaven: the crossword tool's scene did not load\n");
        return 1;
    }
    if (!opt.toolAction.empty()) {
        // Up to its first frame (Awake and Start), then the control.
        eng::Engine::Step();
        CrosswordGenerator* tool = CrosswordToolBoot::Find();
        if (!tool || !tool->RunAction(opt.toolAction)) {
            std::fprintf(stderr, "parkhaven: the crossword tool cannot run %s\n", opt.toolAction.c_str());
            return 1;
        }
        std::printf("%s\n", tool->lastReport.c_str());
        return 0;
    }
    if (!opt.script.empty()) return RunScriptFile(opt.script, script, opt);
    eng::Engine::Run(opt.frames, opt.seconds);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "parkhaven: %s\n%s", parsed.error.c_str(), AppUsage().c_str());
        return 2;
    }
    AppOptions opt = parsed.options;
    if (opt.help) {
        std::printf("%s", AppUsage().c_str());
        return 0;
    }
    if (opt.assetsDir.empty()) opt.assetsDir = FindAssets();
    // Without its data the game would wait for content forever: stop now.
    if (std::string missing = ContentValidator::FirstMissingFile(opt.assetsDir); !missing.empty()) {
        std::fprintf(stderr, "parkhaven: cannot use the assets folder '%s': %s\n", opt.assetsDir.c_str(),
                     missing.c_str());
        return 2;
    }
    if (opt.validateContent) {
        // Reads the content files and templates only: no profile, no window.
        eng::Log::SetQuiet(true);
        ContentValidator::GeneratedAssets() = FindGenAssets();
        std::vector<std::string> problems = ContentValidator::Validate(opt.assetsDir);
        eng::Engine::Init({});
        UseAssets(opt.assetsDir);
        for (std::string& p : TemplateCheck::Problems()) problems.push_back(std::move(p));
        eng::Engine::Shutdown();
        return ContentValidator::Report(problems, opt.assetsDir, std::cout);
    }
    ScriptParse script;
    if (!opt.script.empty()) {
        if (std::string error = LoadScriptFile(opt.script, script); !error.empty()) {
            std::fprintf(stderr, "parkhaven: %s\n", error.c_str());
            return 2;
        }
    }
    if (!opt.crosswordTool.empty()) {
        std::error_code dirError;
        if (!fs::is_directory(opt.crosswordTool, dirError)) {
            std::fprintf(stderr, "parkhaven: --crossword-tool needs a folder, not '%s'\n", opt.crosswordTool.c_str());
            return 2;
        }
    }
    std::string tempProfile;
    if (opt.dataDir.empty() && (opt.playLevel > 0 || !opt.playBattle.empty() || opt.playWord > 0 || !opt.script.empty() ||
                                !opt.crosswordTool.empty() || !opt.lanRole.empty())) {
        // A level played from the command line or a script never touches the
        // player's own profile: each starts as a new player.
        char pattern[] = "/tmp/parkhaven-play-XXXXXX";
        if (const char* made = mkdtemp(pattern)) tempProfile = opt.dataDir = made;
    }
    if (opt.dataDir.empty()) opt.dataDir = DefaultDataDir();

    std::error_code ec;
    fs::create_directories(opt.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "parkhaven: cannot create data folder '%s': %s\n", opt.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The store first: a folder another game holds, or one that cannot be
    // written, is refused before anything (the log included) is written there.
    if (!eng::Prefs::Open(opt.dataDir)) {
        std::fprintf(stderr, "parkhaven: %s\n", eng::Prefs::OpenProblemText().c_str());
        if (!tempProfile.empty()) fs::remove_all(tempProfile, ec);
        return 1;
    }
    eng::Log::SetFile((fs::path(opt.dataDir) / "parkhaven.log").string());
    if (opt.quiet) eng::Log::SetQuiet(true);

    if (!StartEngine(opt)) {
        std::fprintf(stderr, "parkhaven: %s\n", eng::Prefs::OpenProblemText().c_str());
        return 1;
    }
    BootOptions boot = BootOf(opt);
    int startupSink = 0;
    if (!opt.script.empty())
        startupSink = eng::Log::AddSink([](eng::LogLevel, std::string_view l) { gStartupLines.emplace_back(l); });
    GameBoot::RegisterScenes(boot);
    if (!opt.crosswordTool.empty()) {
        if (startupSink) eng::Log::RemoveSink(startupSink);
        int toolRc = RunCrosswordTool(opt, script);
        eng::Engine::Shutdown();
        eng::Prefs::Close();
        eng::Log::SetFile("");
        if (!tempProfile.empty()) fs::remove_all(tempProfile, ec);
        return toolRc;
    }
    if (opt.playLevel > 0) {
        AutoplayDriver::Start(opt.playLevel, opt.autopilot);
        PlayNarration::Start(opt.playLevel, opt.autopilot);
    }
    if (!opt.playBattle.empty())
        BattlePlayDriver::Start(opt.playBattle, opt.playBattleNumber, opt.autopilot, opt.seed.value_or(1), opt.dataDir);
    if (opt.playWord > 0) WordAutoplay::Start(opt.playWord, opt.autopilot);
    if (!opt.lanRole.empty()) {
        if (opt.lanPort) __Config::localMultiplayerPort = *opt.lanPort;
        eng::Engine::headlessSpeed = opt.headless ? opt.lanSpeed : 0.0;
        LanPlayDriver::Start({opt.lanRole == "host", opt.lanAddress, opt.seed.value_or(1), opt.dataDir});
    }
    eng::SceneManager::LoadScene("LoaderScene");

    int rc = 0;
    if (startupSink) eng::Log::RemoveSink(startupSink);
    if (!opt.script.empty()) {
        rc = RunScriptFile(opt.script, script, opt);
    } else if (opt.reportFps > 0) {
        RunFpsReport(opt.reportFps);
    } else if (!opt.screenshot.empty()) {
        rc = eng::RunScreenshot(opt.screenshot, int(opt.frames > 0 ? opt.frames : 30)) ? 0 : 1;
    } else {
        eng::Engine::Run(opt.frames, opt.seconds);
        if (opt.playLevel > 0) rc = AutoplayDriver::ExitCode();
        if (!opt.playBattle.empty()) rc = BattlePlayDriver::ExitCode();
        if (opt.playWord > 0) rc = WordAutoplay::ExitCode();
        if (!opt.lanRole.empty()) rc = LanPlayDriver::ExitCode();
    }
    if (Main* m = Main::instance.Get(); m && !m->loadError.empty()) {
        std::fprintf(stderr, "parkhaven: the content in '%s' could not be loaded: %s\n", opt.assetsDir.c_str(),
                     m->loadError.c_str());
        rc = 2;
    }
    if (opt.playLevel > 0)
        PlayNarration::Finish(rc == 0 && std::string(AutoplayDriver::Outcome()).rfind("Victory", 0) == 0);
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    eng::Log::SetFile("");
    if (!tempProfile.empty()) fs::remove_all(tempProfile, ec);
    return rc;
}

