/*
 * Runs external programs on POSIX through posix_spawn, in two ways. Run waits: it captures the
 * child's stdout and stderr through two pipes until both end, then collects the exit status, and
 * one deadline covers both phases; a child that outlasts it is killed with its process group.
 * Start only launches and remembers the pid in a static list. Both begin by reaping finished
 * children from that list, so an ended one stays a zombie until the next call.
 */
#include "engine/core/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow from argv, which must outlive the result unchanged; the closing null marks
// the end for posix_spawn.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Children of Start that have not been reaped yet.
std::vector<pid_t>& Detached() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapDetached() {
    // With WNOHANG, waitpid returns 0 only while the child still runs, so that pid stays; a reaped
    // child (its pid) or an error (-1) drops out.
    std::erase_if(Detached(), [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
}

// Owns both ends. Close resets the descriptor to -1, so an end closed early is not closed again by
// the destructor.
struct Pipe {
    int read = -1, write = -1;
    bool Open() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    static void Close(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    ~Pipe() {
        Close(read);
        Close(write);
    }
};

// Keeps at most `limit` bytes; reports whether anything was dropped.
bool Append(std::string& to, const char* data, size_t n, size_t limit) {
    // With limit 10, 8 bytes held and 5 arriving, room is 2: two bytes are kept and the result is
    // true.
    const size_t room = to.size() < limit ? limit - to.size() : 0;
    to.append(data, n < room ? n : room);
    return n > room;
}

// An exit code comes back as is; death by a signal gives -1.
int StatusOf(int wstatus) { return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1; }

void KillGroup(pid_t pid) {
    // The program got a process group of its own: its children go with it.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
}

} // namespace

ProcessResult Process::Run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                           size_t maxOutputBytes) {
    ProcessResult r;
    ReapDetached();
    if (argv.empty() || argv[0].empty()) {
        r.startError = "no program given";
        return r;
    }
    Pipe out, err;
    if (!out.Open() || !err.Open()) {
        r.startError = std::string("cannot make a pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // dup2 clears close-on-exec on the copies, so the program keeps stdout and stderr while the
    // original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Group 0 means a new group numbered by the child's own pid, which KillGroup relies on.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    auto args = ArgvOf(argv);
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number, so the message uses rc and not errno.
    if (rc != 0) {
        r.startError = "cannot start '" + argv[0] + "': " + std::strerror(rc);
        return r;
    }
    r.started = true;
    // Only the child writes now: our copies would keep the pipes from ending.
    Pipe::Close(out.write);
    Pipe::Close(err.write);

    const auto deadline = Clock::now() + timeout;
    auto remainingMs = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Capped to fit poll's int; a 1,800,000 ms timeout polls for up to 1,000,000 ms, then
        // loops for the rest.
        return left > 0 ? int(left < 1000000 ? left : 1000000) : 0;
    };
    char buffer[65536];
    while (out.read >= 0 || err.read >= 0) {
        pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        const int wait = remainingMs();
        if (wait == 0) {
            r.timedOut = true;
            break;
        }
        const int n = poll(fds, 2, wait);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.timedOut = true; // cannot watch it any longer: treat as hung
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // poll skips negative descriptors and zeroes their revents, so a closed stream is
            // passed over.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            int& fd = i == 0 ? out.read : err.read;
            if (got <= 0) {
                Pipe::Close(fd);
                continue;
            }
            // Reading goes on past the limit, or the child could block on a full pipe.
            r.truncated |= Append(i == 0 ? r.output : r.error, buffer, size_t(got), maxOutputBytes);
        }
    }
    int wstatus = 0;
    if (!r.timedOut) {
        // Both streams ended; the program may still be running (it closed them).
        for (;;) {
            const pid_t done = waitpid(pid, &wstatus, WNOHANG);
            if (done == pid) {
                r.exitStatus = StatusOf(wstatus);
                return r;
            }
            if (done < 0 && errno != EINTR) return r;
            if (remainingMs() == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        r.timedOut = true;
    }
    KillGroup(pid);
    // SIGKILL cannot be caught, so this blocking wait just reaps the child.
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    r.exitStatus = -1;
    return r;
}

bool Process::Start(const std::vector<std::string>& argv) {
    ReapDetached();
    if (argv.empty() || argv[0].empty()) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    auto args = ArgvOf(argv);
    // Unlike Run, this searches PATH and leaves the child in our process group with our stdout and
    // stderr.
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    Detached().push_back(pid);
    return true;
}

} // namespace eng
