#pragma once
// The engine log: every line goes to stdout and, once a file is set, to the
// log file in the data folder. Tests and the script runner add sinks to read
// lines back.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Appends to this file from now on; empty path closes it.
    static void SetFile(const std::string& path);
    // Silences stdout (file and sinks still get every line).
    static void SetQuiet(bool quiet);
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

} // namespace eng
