/*
 * Turns the command words into an AppOptions, or into one error message, in a single pass from
 * left to right. A branch matches a flag, fetches a required value through the need lambda,
 * converts it with ParseInt64 or ParseDouble where a number is expected, and checks it before the
 * loop goes on. Rules that tie several options together are checked after the pass, so their order
 * on the command line does not matter. Once error is set the options may be half filled, and the
 * caller must not act on them.
 */
#include "options.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <iterator>
#include <cstdlib>

namespace {
// The end pointer check makes the whole word count: "12x" stops at the x and is refused, and so is
// an empty word. from_chars takes a leading minus but no plus sign or blanks, and ignores the
// locale. On failure out may be left unset.
bool ParseInt64(const std::string& s, int64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Same whole-word rule as ParseInt64. from_chars also accepts "inf" and "nan", so each caller has
// to rule those out itself.
bool ParseDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

// This text is kept by hand: an option added to ParseAppOptions, or a changed limit or default,
// needs its line here changed too.
std::string AppUsage() {
    return "Usage: parkhaven [options]\n"
           "  --help                 show this text\n"
           "  --headless             no window or sound device; fixed 1/64 s frames\n"
           "  --quiet                log only to parkhaven.log, not to the console\n"
           "  --frames N             quit after N frames\n"
           "  --seconds S            quit after S seconds of game loop time\n"
           "  --data-dir DIR         profile and logs (default $XDG_DATA_HOME/parkhaven)\n"
           "  --assets DIR           read-only data folder (default: the built assets)\n"
           "  --env ENV              DEVELOPMENT, STAGING or PRODUCTION (overrides the build)\n"
           "  --seed N               seed of the random source\n"
           "  --width W --height H   window size (default 1280x720)\n"
           "  --screenshot FILE      render in a window, write the last frame as PNG, quit\n"
           "  --validate-content     check the content files and quit (non-zero on problems)\n"
           "  --play-level N         start level N (1-100) on a fresh temporary profile\n"
           "  --autopilot            with --play-level, --play-battle or --play-word: play through the player's controls\n"
           "  --play-battle KIND [N] custom, boss N, campaign N (1-100) or quick, on a fresh\n"
           "                         temporary profile unless --data-dir is given\n"
           "  --lan-host [BCAST]     host a local-network match (discovery broadcast to BCAST, default\n"
           "                         127.255.255.255), play it with --autopilot; prints \"Battle victory lan\"\n"
           "                         or \"Battle defeat lan\"\n"
           "  --lan-join [HOST]      join the first host heard (or HOST) and play the match\n"
           "  --lan-port N           the match's port (default 9999; discovery uses N - 1)\n"
           "  --lan-speed K          headless frames paced to K times the wall clock (both players' clocks agree)\n"
           "  --play-word N          start word level N on a fresh temporary profile; with --autopilot a\n"
           "                         player drags each word over the letter wheel\n"
           "  --crossword-tool DIR   open the crossword authoring tool on the lists and generator in DIR\n"
           "  --tool-action NAME     with --crossword-tool: run Generate, Automate, Prepare, MakeFinal or\n"
           "                         Join, print its one-line result, quit\n"
           "  --script FILE          run an automation script against the game (on a fresh\n"
           "                         temporary profile unless --data-dir is given)\n"
           "  --report-fps N         after a 180-frame warm-up, time N frames uncapped, print\n"
           "                         the median and 5th-percentile frame rate, quit\n";
}

// A variable that is set but empty counts as unset. With neither variable the result is a relative
// path, so the profile then depends on the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/parkhaven";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/parkhaven";
    return ".parkhaven";
}

ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    // Steps i onto the value, so the loop does not read that word again as an option. The next
    // word is taken whatever it looks like, which lets "--frames -1" reach the range check and get
    // its own message. The pointer refers into args and stays valid when i moves on; null means
    // error is already set.
    auto need = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // The first error ends the pass, either through a break or through this condition, so a branch
    // may set r.error and still fall through to its assignment.
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--autopilot") o.autopilot = true;
        else if (a == "--validate-content") o.validateContent = true;
        else if (a == "--frames" || a == "--report-fps" || a == "--seed" || a == "--play-level" || a == "--width" ||
                 a == "--play-word" ||
                 a == "--height") {
            const std::string* v = need(i, a);
            if (!v) break;
            int64_t n;
            // n has no initial value; it is read only after ParseInt64 has succeeded, so the order
            // of the two tests matters.
            if (!ParseInt64(*v, n) || n < 0) {
                r.error = a + " takes a whole number >= 0, not '" + *v + "'";
                break;
            }
            // The signed parse limits a seed to the int64_t range. The seed is an optional, so
            // "--seed 0" remains distinct from no seed at all.
            if (a == "--frames") o.frames = n;
            else if (a == "--report-fps") o.reportFps = n;
            else if (a == "--seed") o.seed = uint64_t(n);
            else if (a == "--play-level") {
                if (n < 1 || n > 100) r.error = "--play-level takes a level from 1 to 100, not '" + *v + "'";
                o.playLevel = int(n);
            } else if (a == "--play-word") {
                if (n < 1 || n > 9999) r.error = "--play-word takes a word level from 1, not '" + *v + "'";
                o.playWord = int(n);
            } else {
                // What is left here is --width or --height, so a flag added to the list above
                // needs its own branch before this one.
                if (n < 64 || n > 8192) r.error = a + " takes a size from 64 to 8192, not '" + *v + "'";
                (a == "--width" ? o.width : o.height) = int(n);
            }
        } else if (a == "--seconds") {
            const std::string* v = need(i, a);
            if (!v) break;
            double s;
            // Written as !(s >= 0.0) rather than s < 0.0 because each comparison with NaN is
            // false: this form refuses "nan", and the upper limit refuses "inf".
            if (!ParseDouble(*v, s) || !(s >= 0.0) || s > 1e7) {
                r.error = "--seconds takes a number of seconds >= 0, not '" + *v + "'";
                break;
            }
            o.seconds = s;
        } else if (a == "--data-dir" || a == "--assets" || a == "--screenshot" || a == "--script" ||
                   a == "--crossword-tool" || a == "--tool-action") {
            const std::string* v = need(i, a);
            if (!v) break;
            if (v->empty()) {
                r.error = a + " needs a non-empty value";
                break;
            }
            if (a == "--data-dir") o.dataDir = *v;
            else if (a == "--assets") o.assetsDir = *v;
            else if (a == "--screenshot") o.screenshot = *v;
            else if (a == "--crossword-tool") o.crosswordTool = *v;
            else if (a == "--tool-action") {
                static const char* actions[] = {"Generate", "Automate", "Prepare", "MakeFinal", "Join"};
                // The entries are C strings, but *v is a std::string, so find compares text and
                // not addresses. The match is case-sensitive.
                if (std::find(std::begin(actions), std::end(actions), *v) == std::end(actions))
                    r.error = "--tool-action takes Generate, Automate, Prepare, MakeFinal or Join, not '" + *v + "'";
                o.toolAction = *v;
            } else o.script = *v;
        } else if (a == "--play-battle") {
            const std::string* v = need(i, a);
            if (!v) break;
            if (*v != "custom" && *v != "boss" && *v != "campaign" && *v != "quick") {
                r.error = "--play-battle takes custom, boss N, campaign N or quick, not '" + *v + "'";
                break;
            }
            o.playBattle = *v;
            if (*v == "boss" || *v == "campaign") {
                // A second value for the same option: "--play-battle boss 3" uses three words and
                // moves i twice. The longer flag text makes the message read "--play-battle boss
                // needs a value".
                const std::string* nv = need(i, a + " " + *v);
                if (!nv) break;
                int64_t n;
                if (!ParseInt64(*nv, n) || n < 1 || n > 100000) {
                    r.error = "--play-battle " + *v + " takes a number, not '" + *nv + "'";
                    break;
                }
                // A campaign number has a tighter limit than a boss number, so 101 passes the
                // shared check above and is refused here.
                if (*v == "campaign" && n > 100) {
                    r.error = "--play-battle campaign takes a mission from 1 to 100, not '" + *nv + "'";
                    break;
                }
                o.playBattleNumber = int(n);
            }
        } else if (a == "--lan-host" || a == "--lan-join") {
            // lanRole doubles as the mark that a role was given, so repeating the same flag is
            // refused as well.
            if (!o.lanRole.empty()) {
                r.error = "--lan-host and --lan-join exclude each other";
                break;
            }
            o.lanRole = a == "--lan-host" ? "host" : "join";
            // The address is optional: a next word that is not an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Moving i consumes the address; otherwise the next round would report it as an
                // unknown option. An empty word also gets here and is refused below, instead of
                // being taken for the default.
                const std::string& v = args[++i];
                if (v.empty() || v.size() > 253 || v.find_first_of(" \t/") != std::string::npos) {
                    r.error = a + " takes an address, not '" + v + "'";
                    break;
                }
                o.lanAddress = v;
            }
        } else if (a == "--lan-port" || a == "--lan-speed") {
            const std::string* v = need(i, a);
            if (!v) break;
            double s;
            // Both flags share the double parse, so isfinite has to stop "inf" and "nan" before
            // the range checks.
            if (!ParseDouble(*v, s) || !std::isfinite(s)) {
                r.error = a + " takes a number, not '" + *v + "'";
                break;
            }
            if (a == "--lan-port") {
                // The discovery listens one port below.
                if (s != std::floor(s) || s < 2 || s > 65535) {
                    r.error = "--lan-port takes a port from 2 to 65535, not '" + *v + "'";
                    break;
                }
                o.lanPort = int(s);
            } else {
                // Zero is refused because 0.0 in lanSpeed means the option was not given, which
                // the last check relies on.
                if (s <= 0.0 || s > 1000.0) {
                    r.error = "--lan-speed takes a factor above 0 up to 1000, not '" + *v + "'";
                    break;
                }
                o.lanSpeed = s;
            }
        } else if (a == "--env") {
            const std::string* v = need(i, a);
            if (!v) break;
            if (*v != "DEVELOPMENT" && *v != "STAGING" && *v != "PRODUCTION") {
                r.error = "--env takes DEVELOPMENT, STAGING or PRODUCTION, not '" + *v + "'";
                break;
            }
            o.env = *v;
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    // The checks from here on need the complete set of options. Each one first tests that error is
    // empty, so an earlier message is not overwritten.
    if (r.error.empty() && o.autopilot && o.playLevel == 0 && o.playBattle.empty() && o.playWord == 0 && o.lanRole.empty())
        r.error = "--autopilot needs --play-level N, --play-battle KIND, --play-word N or --lan-host/--lan-join";
    // Each term is a bool that adds 0 or 1, and the sum is taken before the comparison:
    // "--play-level 3 --play-word 2" gives 2 and is refused. A new play mode needs its term here.
    if (r.error.empty() &&
        (o.playLevel > 0) + !o.playBattle.empty() + (o.playWord > 0) + !o.crosswordTool.empty() + !o.lanRole.empty() > 1)
        r.error = "--play-level, --play-battle, --play-word, --crossword-tool and --lan-host/--lan-join exclude each other";
    if (r.error.empty() && !o.toolAction.empty() && o.crosswordTool.empty())
        r.error = "--tool-action needs --crossword-tool DIR";
    // lanPort is tested for having been given, whatever its value, while lanSpeed is tested
    // against its default of 0.0.
    if (r.error.empty() && o.lanRole.empty() && (o.lanPort || o.lanSpeed > 0.0))
        r.error = "--lan-port and --lan-speed need --lan-host or --lan-join";
    return r;
}
