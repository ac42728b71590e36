/*
 * Checks the script language in two stages: ParseScript turns text into commands or names the bad
 * line, and RunScript drives a host step by step and returns an empty string or the failure with
 * its line. FakeGame and FakeProfile play the game's part through lambdas that capture this, so
 * each fake has to outlive its host. Their clock is derived from the frame count, so timeouts pass
 * in steps and not in real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../../app/script.h"
#include "engine/core/log.h"

TEST(ScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait frames 3\nfly away\n", "line 2: unknown command 'fly'"},
        {"\n# comment\nwait frames x\n", "line 3: bad number; expected: wait frames N"},
        {"press \"a/b\n", "line 1: unterminated string"},
        {"expect label \"a\"\n", "line 1: expected: expect label \"path\" \"text\""},
        {"wait log \"x\" timeout\n", "line 1: expected"},
        {"key sideways Up\n", "line 1: unknown form of 'key'"},
        {"drag 1 2 3 4 -1\n", "line 1: bad number"},
        {"wait visible \"a\" timeout x\n", "line 1: bad number"},
        {"expect no label \"x\"\n", "line 1: expected: expect no log \"text\""},
        {"expect store coinCount == 5\n", "line 1: '==' is not a comparison; expected: expect store KEY OP EXPR"},
        {"expect store coinCount > abc\n", "line 1: 'abc' is not a sum of numbers and $names"},
        {"expect store coinCount = 5 +\n", "line 1: '5 +' is not a sum"},
        {"expect value x = 1\n", "line 1: 'x' is not remembered on an earlier line"},
        {"remember c store coinCount\nexpect store coinCount = $c + $bonus\n",
         "line 2: '$bonus' is not remembered on an earlier line"},
        {"expect store coinCount = $c\nremember c store coinCount\n", "line 1: '$c' is not remembered"},
        {"remember 9x store coinCount\n", "line 1: '9x' is not a name"},
        {"remember x disk coinCount\n", "line 1: expected: remember NAME store|pref|label KEY"},
        {"expect screenshot a.png tolerance 2\n", "line 1: tolerance is a share from 0 to 1"},
        {"expect screenshot a.png within 0.1\n", "line 1: expected: expect screenshot FILE tolerance T"},
        {"autopilot maybe\n", "line 1: expected: autopilot on|off"},
        {"restart now\n", "line 1: expected: restart"},
        {"grant gems 5\n", "line 1: unknown form of 'grant'"},
        {"wait quit 5\n", "line 1: expected: wait quit [timeout S]"},
        {"grant coins 2.5\n", "line 1: bad number; expected: grant coins N"},
        {"grant coins 0\n", "line 1: bad number"},
        {"set store wins 2.5\n", "line 1: bad number; expected: set store KEY N"},
        {"set store wins\n", "line 1: expected: set store KEY N"},
        {"set prefs wins 3\n", "line 1: unknown form of 'set'"},
        {"clock forward 0\n", "line 1: bad number; expected: clock forward S"},
        {"clock back 60\n", "line 1: unknown form of 'clock'"},
    };
    for (auto& c : cases) {
        auto p = ParseScript(c.text);
        // Searching backwards from position 0 can match only at the start, so a row may give just
        // the beginning of the message.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.text << " gave: " << p.error;
    }
    // Covers an escaped quote inside a string and a comment after a command.
    auto ok = ParseScript("press label \"PLAY \\\"now\\\"\"  # trailing comment\nwait seconds 0.5\n");
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.commands.size(), 2u);
    // The form word, label, is args[0], so the quoted text follows as args[1].
    EXPECT_EQ(ok.commands[0].args[1], "PLAY \"now\"");
    EXPECT_EQ(ok.commands[1].line, 2);
    // The two characters \n inside quotes become a real line break, so one script line can expect
    // a label of two lines.
    auto twoLines = ParseScript("expect label \"Result/Text\" \"12/12\\nPASSED\"\n");
    ASSERT_EQ(twoLines.error, "");
    EXPECT_EQ(twoLines.commands[0].args[2], "12/12\nPASSED");
}

namespace {
// A fake game: a clock, a log line at frame 10, a button that changes a label.
struct FakeGame {
    // Only step advances this; the clock, the log line and the button all follow from it.
    int frame = 0;
    std::map<std::string, std::string> labels{{"Top/Coins", "100"}};
    std::map<std::string, bool> keys;
    ScriptHost Host() {
        ScriptHost h;
        h.step = [this] {
            // Goes through the real log, so the runner has to pick the line up from there.
            if (++frame == 10) eng::Log::Info("Items loaded");
        };
        // 64 steps make a second, and the division is exact in binary: 0.5 s is 32 steps.
        h.unscaledNow = [this] { return frame / 64.0; };
        // False means that there is nothing to press yet. Before frame 20 the runner has to step
        // and try again.
        h.press = [this](const std::string& p) {
            if (p != "Village/Play" || frame < 20) return false;
            labels["Top/Coins"] = "150";
            return true;
        };
        h.labelAt = [this](const std::string& p) -> std::optional<std::string> {
            auto it = labels.find(p);
            if (it == labels.end()) return std::nullopt;
            return it->second;
        };
        h.isKnownKey = [](const std::string& k) { return k == "Up" || k == "Space"; };
        // Keeps the last state sent for each key, so a test can read it after the script ends.
        h.key = [this](const std::string& k, bool d) { keys[k] = d; };
        return h;
    }
};
} // namespace

TEST(ScriptRun, WaitsPressesAndExpectations) {
    FakeGame g;
    auto host = g.Host();
    // The log line comes at frame 10, about 0.16 s and within the timeout. The press then succeeds
    // from frame 20, and the hold lasts about 32 frames more.
    auto p = ParseScript("wait log \"Items loaded\" timeout 1\n"
                         "press \"Village/Play\"\n"
                         "expect label \"Top/Coins\" \"150\"\n"
                         "hold Up 0.5\n"
                         "expect log \"Items\"\n");
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(RunScript(p.commands, host), "");
    EXPECT_GE(g.frame, 20) << "press waited until the button was there";
    EXPECT_FALSE(g.keys["Up"]) << "hold releases the key";

    FakeGame g2;
    auto h2 = g2.Host();
    // The last line is there to be skipped: had it run, the frame count would be 102 and not 2.
    auto bad = ParseScript("wait frames 2\nexpect label \"Top/Coins\" \"999\"\nwait frames 100\n");
    EXPECT_EQ(RunScript(bad.commands, h2), "line 2: label \"Top/Coins\" shows \"100\", expected \"999\"");
    EXPECT_EQ(g2.frame, 2) << "a failed expectation stops the script";

    FakeGame g3;
    auto h3 = g3.Host();
    // The timeout passes after about 32 steps of the fake clock, so the test does not really wait.
    auto timeout = ParseScript("wait log \"never\" timeout 0.5\n");
    EXPECT_EQ(RunScript(timeout.commands, h3), "line 1: no log line with \"never\" within 0.5 s");
    auto unknownKey = ParseScript("key down Hyperspace\n");
    EXPECT_EQ(RunScript(unknownKey.commands, h3), "line 1: unknown key 'Hyperspace'");
}

namespace {
// A fake profile behind a result window: Next pays the shown reward.
struct FakeProfile {
    // Set back to 0 by restart, so each run logs its start line again at frame 5.
    int frame = 0;
    // Values are text, as the script reads them; nickname is there so that number checks have
    // something to refuse.
    std::map<std::string, std::string> store{{"coinCount", "100"}, {"isSoundEffectsOn", "0"}, {"nickname", "Pat"}};
    std::map<std::string, std::string> labels{{"Result/Reward", "+1,250"}, {"Result/Title", "Level complete"}};
    int restarts = 0;
    ScriptHost Host() {
        ScriptHost h;
        h.step = [this] {
            if (++frame == 5) eng::Log::Info("SceneController::Init");
        };
        h.unscaledNow = [this] { return frame / 64.0; };
        h.press = [this](const std::string& p) {
            if (p != "Result/Next") return false;
            // Pays the amount that Result/Reward shows as "+1,250", so 100 becomes 1350. The two
            // are separate constants and have to be changed together.
            store["coinCount"] = std::to_string(std::stoi(store["coinCount"]) + 1250);
            return true;
        };
        h.labelAt = [this](const std::string& p) -> std::optional<std::string> {
            auto it = labels.find(p);
            if (it == labels.end()) return std::nullopt;
            return it->second;
        };
        h.storeValue = [this](const std::string& k) -> std::optional<std::string> {
            auto it = store.find(k);
            // An absent key gets its own message, "no store gemCount", and is not treated as zero
            // or as empty text.
            if (it == store.end()) return std::nullopt;
            return it->second;
        };
        h.restart = [this] {
            ++restarts;
            frame = 0;
            // An empty string means success, and other text is the reason for the failure. The
            // store and labels survive the restart.
            return std::string();
        };
        return h;
    }
};

// The "parse: " prefix tells a script that did not parse from one that failed while running, since
// both come back as text.
std::string RunText(ScriptHost& h, const std::string& text) {
    auto p = ParseScript(text);
    if (!p.error.empty()) return "parse: " + p.error;
    return RunScript(p.commands, h);
}
} // namespace

TEST(ScriptRun, RememberedNumbersCheckWhatAButtonPaid) {
    FakeProfile f;
    auto h = f.Host();
    // before is 100 and reward is 1250, so the store has to hold 1350 after the press. The
    // remembered numbers must not follow the store when it changes, or the sum would come out
    // wrong. $reward-1 is read as 1250 - 1 = 1249, not as a longer name.
    EXPECT_EQ(RunText(h,
                  "remember before store coinCount\n"
                  "remember reward label \"Result/Reward\"\n"
                  "expect value reward >= 1000\n"
                  "press \"Result/Next\"\n"
                  "expect store coinCount = $before + $reward\n"
                  "expect store coinCount != $before\n"
                  "expect store coinCount > $reward-1 # no spaces needed\n"
                  "expect store isSoundEffectsOn = 0\n"
                  "expect store nickname = \"Pat\"\n"),
              "");

    // These messages are compared whole. For a sum, the message gives the result, then the
    // expression as written and with its numbers filled in: $c + 5 with c = 100 reads 105 ($c + 5
    // = 100 + 5).
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"expect store coinCount = 99\n", "line 1: store coinCount is 100, expected = 99"},
        {"remember c store coinCount\nexpect store coinCount = $c + 5\n",
         "line 2: store coinCount is 100, expected = 105 ($c + 5 = 100 + 5)"},
        {"remember c store coinCount\nexpect store coinCount < -$c\n",
         "line 2: store coinCount is 100, expected < -100 (-$c = -100)"},
        {"expect store gemCount = 1\n", "line 1: no store gemCount"},
        {"remember r label \"Result/Title\"\n", "line 1: label \"Result/Title\" shows \"Level complete\", no number"},
        {"remember r label \"Result/Gone\"\n", "line 1: no label \"Result/Gone\" to remember"},
        {"remember n store nickname\n", "line 1: store nickname is \"Pat\", not a number"},
        {"expect store nickname != Pat\n", "line 1: store nickname is \"Pat\", expected != \"Pat\""},
        {"expect store nickname > 3\n", "line 1: store nickname is \"Pat\", not a number"},
        {"expect pref \"SoundOn\" = 1\n", "line 1: no pref SoundOn"},
        {"autopilot on\n", "line 1: the autopilot is not available"},
        {"grant coins 5000\n", "line 1: coins cannot be granted now"},
        {"set store wins 5\n", "line 1: the profile cannot be set now"},
        {"clock forward 86401\n", "line 1: the clock cannot be moved now"},
        {"press image \"lesson_stop\"\n", "line 1: no clickable button shows the picture \"lesson_stop\""},
        {"wait quit timeout 0.5\n", "line 1: the game did not ask to quit within 0.5 s"},
        {"expect screenshot village.png tolerance 0.1\n", "line 1: screenshot comparison is not available"},
    };
    for (auto& c : cases) {
        // A fresh profile for each row keeps one script's changes out of the next. FakeProfile
        // assigns nothing for the autopilot, coins, clock or screenshots, so those rows check what
        // the runner says when the host does not offer a feature.
        FakeProfile g;
        auto gh = g.Host();
        EXPECT_EQ(RunText(gh, c.text), c.error) << c.text;
    }
}

TEST(ScriptRun, LogShowsRememberedNumbers) {
    FakeProfile f;
    auto h = f.Host();
    std::vector<std::string> lines;
    int sink = eng::Log::AddSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    // In a log text, an unknown name and a lone $ stay as they are, whereas an expectation with an
    // unknown name does not parse.
    std::string failure = RunText(h,
                                  "remember c store coinCount\n"
                                  "log \"DONE coins=$c, $unknown and $ stay\"\n");
    // The sink refers to the local lines, so it has to be gone before this test returns.
    eng::Log::RemoveSink(sink);
    EXPECT_EQ(failure, "");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DONE coins=100, $unknown and $ stay"), lines.end());
}

TEST(ScriptRun, RestartForgetsTheOldRunsLogAndReportsFailure) {
    FakeProfile f;
    auto h = f.Host();
    // The first wait sees the line from frame 5. After the restart that line must no longer count,
    // and the second wait has to run until the new run logs it again.
    EXPECT_EQ(RunText(h,
                  "wait log \"SceneController::Init\" timeout 1\n"
                  "restart\n"
                  "expect no log \"SceneController::Init\"\n"
                  "wait log \"SceneController::Init\" timeout 1\n"),
              "");
    EXPECT_EQ(f.restarts, 1);
    EXPECT_EQ(f.frame, 5) << "the wait after the restart saw the new run's line";

    FakeProfile g;
    auto gh = g.Host();
    // Replaces the fake's restart with one that fails; the frame count of 0 then shows that the
    // wait after it did not run.
    gh.restart = [] { return std::string("the profile is in use"); };
    EXPECT_EQ(RunText(gh, "restart\nwait frames 50\n"), "line 1: restart failed: the profile is in use");
    EXPECT_EQ(g.frame, 0);
}

TEST(ScriptRun, AutopilotAndScreenshotGoToTheHost) {
    FakeProfile f;
    auto h = f.Host();
    std::vector<bool> pilot;
    h.autopilot = [&](bool on) {
        pilot.push_back(on);
        return true;
    };
    std::string shotFile;
    // -1 is no valid tolerance, so a comparison that was not called cannot pass for one.
    double shotTolerance = -1;
    h.compareScreenshot = [&](const std::string& file, double t) {
        shotFile = file;
        shotTolerance = t;
        // Compares no pictures: it reports a difference for tolerances below 0.05, so 0.1 passes
        // and 0.01 fails. The runner puts the line number in front of the host's text.
        return t < 0.05 ? std::string("screenshot village.png differs in 0.080 of the picture") : std::string();
    };
    EXPECT_EQ(RunText(h, "autopilot on\nexpect screenshot shots/village.png tolerance 0.1\nautopilot off\n"), "");
    EXPECT_EQ(pilot, (std::vector<bool>{true, false}));
    EXPECT_EQ(shotFile, "shots/village.png");
    EXPECT_DOUBLE_EQ(shotTolerance, 0.1);
    EXPECT_EQ(RunText(h, "wait frames 1\nexpect screenshot shots/village.png tolerance 0.01\n"),
              "line 2: screenshot village.png differs in 0.080 of the picture");
}

TEST(ScriptNumbers, FirstWholeNumberOfALabel) {
    // Commas and spaces join digits only as groups of three: "1 250 000" is 1250000, but "3,50"
    // stops at 3 because two digits follow, and "1234,567" stops at 1234 because four digits come
    // first. A minus sign counts, and text before the number is skipped.
    struct Case {
        const char* text;
        std::optional<int64_t> number;
    } cases[] = {
        {"+1,250", 1250},     {"Coins: 300", 300}, {"-50", -50},        {"1 250 000", 1250000},
        {"Level 12/50", 12},  {"1234,567", 1234},  {"3,50", 3},         {"x2", 2},
        {"Level complete", std::nullopt},          {"", std::nullopt},
        // Beyond what 64 bits hold: no number rather than an overflow.
        {"33333333333333333333333", std::nullopt},  {"999,999,999,999,999,999,999", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(NumberInText(c.text), c.number) << c.text;
}

TEST(ScriptRun, VisibilityAndLogAbsence) {
    FakeProfile f;
    auto h = f.Host();
    // The window shows from frame 30 on, at about 0.47 s and well within the 2 s timeout.
    h.isVisible = [&f](const std::string& p) { return p == "ResultWindow" && f.frame >= 30; };
    EXPECT_EQ(RunText(h, "expect hidden \"ResultWindow\"\n"
                         "expect no log \"Victory\"\n"
                         "wait visible \"ResultWindow\" timeout 2\n"
                         "expect visible \"ResultWindow\"\n"),
              "");
    EXPECT_EQ(f.frame, 30) << "the wait ends on the frame the window shows";
    // The scripts share one host, so the frame count carries on from 30 and the window is still
    // visible.
    EXPECT_EQ(RunText(h, "expect hidden \"ResultWindow\"\n"), "line 1: \"ResultWindow\" is visible");
    EXPECT_EQ(RunText(h, "wait visible \"PauseWindow\" timeout 0.25\n"),
              "line 1: \"PauseWindow\" did not become visible within 0.25 s");
    EXPECT_EQ(RunText(h, "log \"Victory level 1\"\nexpect no log \"Victory\"\n"), "line 2: a log line has \"Victory\"");
}
