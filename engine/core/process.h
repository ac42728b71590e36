#pragma once
// External programs, started with an argument vector and never through a
// shell: each element of `argv` reaches the program as exactly one argument,
// whatever quotes or spaces it holds. Standard input reads as empty.
//
// Run waits: standard output and standard error are read together (poll),
// so a program that fills one pipe while we wait on the other cannot stall
// us; at the time-out the program and the processes it started (its own
// process group) are killed. Each stream keeps at most `maxOutputBytes`;
// more is read and dropped, so a flood cannot fill memory either.
//
// Start does not wait (the desktop opener): programs it started are reaped
// on later calls. Main thread only.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

struct ProcessResult {
    bool started = false;  // false: the program could not be started (startError says why)
    bool timedOut = false; // killed at the time-out
    int exitStatus = -1;   // exit code; -1 when not started, killed or ended by a signal
    std::string output;    // standard output
    std::string error;     // standard error
    std::string startError;
    bool truncated = false; // a stream passed maxOutputBytes

    // Ran to its end by itself with exit code 0.
    bool Succeeded() const { return started && !timedOut && exitStatus == 0; }
};

class Process {
public:
    static constexpr size_t defaultMaxOutputBytes = size_t(4) << 20;

    // argv[0] is the program's path (no search along PATH).
    static ProcessResult Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                             size_t maxOutputBytes = defaultMaxOutputBytes);

    // Starts argv[0], looked up along PATH, without waiting or capturing.
    // False when it could not be started.
    static bool Start(const std::vector<std::string>& argv);
};

} // namespace eng
