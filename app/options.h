#pragma once
// Command line of build/parkhaven. Parsing never exits; main decides.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool help = false;
    bool headless = false;
    bool quiet = false; // no log lines on the console (the log file keeps them)
    int64_t frames = 0;   // 0: no limit
    double seconds = 0.0; // 0: no limit
    std::string dataDir;  // empty: $XDG_DATA_HOME/parkhaven
    std::string assetsDir;
    std::optional<std::string> env; // DEVELOPMENT | STAGING | PRODUCTION
    std::optional<uint64_t> seed;
    std::string screenshot;
    bool validateContent = false;
    int playLevel = 0;
    int playWord = 0; // > 0: word level to play (--play-word)
    bool autopilot = false;
    // --play-battle KIND [N]: custom, boss N, campaign N, quick.
    std::string playBattle;
    int playBattleNumber = 0;
    // --lan-host [BCAST] / --lan-join [HOST]: a local-network match.
    std::string lanRole; // "host", "join" or empty
    std::string lanAddress; // the broadcast address (host) or the host (join); empty: default
    std::optional<int> lanPort;
    double lanSpeed = 0.0; // > 0: headless frames paced to this many times the wall clock
    std::string script;
    std::string crosswordTool; // --crossword-tool DIR: the authoring tool on DIR's files
    std::string toolAction;    // --tool-action NAME: run that control, print its line, quit
    int64_t reportFps = 0; // > 0: time that many frames, print the frame rate, quit
    int width = 1280;
    int height = 720;
};

struct ParseResult {
    AppOptions options;
    std::string error; // non-empty: bad command line (exit 2)
};

ParseResult ParseAppOptions(const std::vector<std::string>& args);
std::string AppUsage();
// $XDG_DATA_HOME/parkhaven, or ~/.local/share/parkhaven.
std::string DefaultDataDir();
