#pragma once
// Named wall-clock timers that survive restarts (timed shop offers, deal
// rotation). Each timer is a preference key chosen by the caller ("timer_"
// followed by a shop product id) holding the moment of its mark as UTC ticks
// (100 ns since 0001-01-01) in decimal text. UTC keeps daylight-saving and
// time-zone changes out of the elapsed time. One instance lives in
// LocalStore::markedTimer.
#include <cstdint>
#include <string_view>

class MarkedTimer {
public:
    float totalTime = 0.0f; // kept for the record layout; nothing reads it

    // Marks now under `id` unless a mark is already stored.
    void Register(std::string_view id);
    // Marks now under `id`, replacing any mark.
    void ResetTimer(std::string_view id);
    // Seconds since the mark, at millisecond resolution. No mark, a text that
    // is not a decimal tick count, or a mark in the future (the clock was set
    // back) all read as 0: no time has elapsed.
    float GetElapsedTime(std::string_view id) const;

    static uint64_t NowTicks();
};
