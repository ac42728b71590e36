/*
 * Checks that the command-line parser returns either an empty error with the options filled in or
 * an error that names the problem. The default data folder is checked against environment
 * variables, and the last test launches the real executable through a shell to check its exit
 * codes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../app/options.h"

TEST(AppOptions, GoodCommandLines) {
    auto r = ParseAppOptions({"--headless", "--frames", "10", "--seconds", "2.5", "--data-dir", "/tmp/x", "--env",
                              "DEVELOPMENT", "--seed", "7", "--play-level", "100", "--autopilot"});
    // Stops the test on a parse error, before env and seed are dereferenced below.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 10);
    EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.env, "DEVELOPMENT");
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.playLevel, 100);
    EXPECT_TRUE(r.options.autopilot);
}

TEST(AppOptions, BadCommandLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // A fragment that the error has to contain, so the wording around it can change without
        // breaking the table.
        std::string mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "-1"}, "'-1'"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--env", "production"}, "'production'"},
        {{"--play-level", "0"}, "1 to 100"},
        {{"--play-level", "101"}, "1 to 100"},
        {{"--autopilot"}, "--play-level"},
        {{"--data-dir", ""}, "non-empty"},
        {{"--width", "10"}, "64 to 8192"},
        {{"--tool-action", "Automate"}, "needs --crossword-tool"},
        {{"--crossword-tool", "/tmp", "--tool-action", "Delete"}, "'Delete'"},
        {{"--crossword-tool", "/tmp", "--play-word", "3"}, "exclude each other"},
    };
    for (auto& c : cases) {
        auto r = ParseAppOptions(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

TEST(AppOptions, CrosswordTool) {
    auto r = ParseAppOptions({"--headless", "--crossword-tool", "/tmp/lists", "--tool-action", "Automate"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.crosswordTool, "/tmp/lists");
    EXPECT_EQ(r.options.toolAction, "Automate");
}

TEST(AppOptions, DefaultDataDirFollowsXdg) {
    // XDG_DATA_HOME wins while it is set; once it is unset, the folder falls back to .local/share
    // under HOME.
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultDataDir(), "/tmp/xdg-test/parkhaven");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/parkhaven");
}

TEST(AppBinary, ExitCodes) {
    std::string bin = PARKHAVEN_BINARY;
    // std::system returns a wait status here, with the exit code in the second byte: exit code 2
    // arrives as 2 << 8 = 512.
    EXPECT_EQ(std::system((bin + " --bogus > /dev/null 2>&1").c_str()), 2 << 8);
    std::string dir = testing::TempDir() + "/app-exit";
    EXPECT_EQ(std::system((bin + " --headless --frames 10 --data-dir " + dir + " > /dev/null 2>&1").c_str()), 0);
}
