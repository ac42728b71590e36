/*
 * Sends each log line to the console, to an optional file and to the registered sinks, in that
 * order. Info, Warning and Error all go through Write, which reads the shared state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <memory>

namespace eng {
namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool quiet = false;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
    }
}
} // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

// The length is passed explicitly because a string_view need not end in a zero byte. Flushing
// after each line keeps the output current if the process dies. Quiet mode skips stderr as well as
// stdout.
void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    if (!s.quiet) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        std::fflush(out);
    }
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        std::fflush(s.file);
    }
    // Copy: a sink may remove itself while we raise.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

// If the file can't be opened the pointer stays null, and Write then skips the file without an
// error.
void Log::SetFile(const std::string& path) {
    auto& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids count upwards and are not reused, so a stale id can't remove a newer sink.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

} // namespace eng
