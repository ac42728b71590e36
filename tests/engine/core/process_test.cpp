/*
 * Runs small shell scripts through Process::Run and checks what comes back: both output streams,
 * the exit status, and the flags for a time-out, cut output or failed start. The tests need a
 * POSIX system with /bin/sh, and one reads /proc to see whether a killed process is really gone.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/process.h"

using namespace std::chrono_literals;
using eng::Process;

namespace {
// The tests' programs are small shell texts; the code under test never uses a shell.
std::vector<std::string> Sh(const std::string& script, std::vector<std::string> args = {}) {
    // The shell takes the first word after the script as $0, so "sh" fills that place and the
    // caller's args begin at $1.
    std::vector<std::string> argv{"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}
} // namespace

TEST(Process, CapturesBothStreamsAndTheExitCode) {
    auto r = Process::Run(Sh("echo out; echo err >&2; echo more; exit 3"), 10s);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.output, "out\nmore\n");
    EXPECT_EQ(r.error, "err\n");
    EXPECT_FALSE(r.Succeeded());
    EXPECT_TRUE(Process::Run(Sh("true"), 10s).Succeeded());
}

TEST(Process, EachArgumentArrivesWholeWithQuotesAndSpaces) {
    const std::string word = "it's \"a\" cat; rm -rf x";
    // printf repeats its format for each argument: first the count 3, then the word, the empty
    // text and "b c". The empty argument shows as two bars in a row.
    auto r = Process::Run(Sh("printf '%s|' \"$#\" \"$@\"", {word, "", "b c"}), 10s);
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.output, "3|" + word + "||b c|");
}

TEST(Process, AFullErrorPipeDoesNotStallTheReader) {
    // 1 MB on standard error before anything on standard output: reading one
    // stream to its end first would deadlock against the child.
    auto r = Process::Run(Sh("head -c 1000000 /dev/zero >&2; echo done"), 20s, 4096);
    ASSERT_TRUE(r.Succeeded());
    EXPECT_EQ(r.output, "done\n");
    EXPECT_EQ(r.error.size(), 4096u) << "kept to the limit";
    EXPECT_TRUE(r.truncated);
}

TEST(Process, AHangingProgramAndItsChildrenAreKilledAtTheTimeOut) {
    const auto begin = std::chrono::steady_clock::now();
    // The grandchild holds the pipes open too; it must go with its parent.
    auto r = Process::Run(Sh("sleep 30 & echo $!; sleep 30"), 300ms);
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.exitStatus, -1);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_LT(took, 10s) << "waited for the program instead of killing it";
    const pid_t grandchild = pid_t(std::stoi(r.output));
    // Killed (a zombie until its parent's reaper takes it, or gone).
    bool gone = false;
    // Polls for up to 200 * 10 ms = 2 s, because a killed process may take a moment to disappear.
    for (int i = 0; i < 200 && !gone; ++i) {
        // Signal 0 delivers nothing and only asks whether the process can be signalled.
        gone = kill(grandchild, 0) != 0;
        if (!gone) {
            std::string stat;
            if (FILE* f = std::fopen(("/proc/" + std::to_string(grandchild) + "/stat").c_str(), "r")) {
                char buf[256] = {};
                if (std::fgets(buf, sizeof buf, f)) stat = buf;
                std::fclose(f);
            }
            // In /proc stat the state letter follows the program name in parentheses, and Z means
            // zombie.
            gone = stat.find(") Z") != std::string::npos;
        }
        if (!gone) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone) << "the program's own child outlived the time-out";
}

TEST(Process, AProgramThatCannotStartIsReportedAsSuch) {
    // Three kinds of failure: a path that does not exist, no arguments at all, and an empty
    // program name.
    for (const std::vector<std::string>& argv :
         {std::vector<std::string>{"/no/such/program", "x"}, std::vector<std::string>{}, std::vector<std::string>{""}}) {
        auto r = Process::Run(argv, 1s);
        EXPECT_FALSE(r.started);
        EXPECT_FALSE(r.startError.empty());
        EXPECT_EQ(r.exitStatus, -1);
        EXPECT_TRUE(r.output.empty());
    }
    EXPECT_FALSE(Process::Start({"no-such-program-of-ours"}));
}
