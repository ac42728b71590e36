#pragma once
// Wall time of the start-up by phase ("content", "profile", "templates",
// "pictures", "sounds", ...), for the start-up benchmark and the log. A
// Scope counts only its own time: a nested scope's time goes to the nested
// phase. Main thread only; a few clock reads per scope.
#include <chrono>
#include <map>
#include <string>

namespace eng {

class BootPhases {
public:
    class Scope {
    public:
        explicit Scope(const char* phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const char* _phase;
        Scope* _outer;
        std::chrono::steady_clock::time_point _start;
        double _nested = 0.0; // seconds spent in scopes inside this one
    };

    // Seconds per phase since the last Reset.
    static const std::map<std::string, double>& Totals();
    static void Reset();
};

} // namespace eng
