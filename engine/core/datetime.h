#pragma once
// Date-time as 64-bit counts of 100 ns since 0001-01-01 00:00:00 (year 1 is
// representable). Text form is one invariant format, "yyyy-MM-ddTHH:mm:ss.fffffff",
// which round-trips exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct TimeSpan {
    int64_t ticks = 0;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static TimeSpan FromSeconds(double s) { return {int64_t(s * double(TicksPerSecond))}; }
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    double TotalMilliseconds() const { return double(ticks) / 10'000.0; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Local, Utc };

class DateTime {
public:
    DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Local) : _ticks(ticks), _kind(kind) {}
    // Calendar fields; out-of-range fields give MinValue.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int fraction100ns = 0, DateTimeKind kind = DateTimeKind::Local);

    static DateTime Now();     // local wall clock
    static DateTime UtcNow();  // UTC wall clock
    static DateTime MinValue() { return DateTime(0); }

    // Replaces the wall clock for tests; pass nullptr to restore. The function
    // returns UTC; Now() adds the local offset of the real machine.
    static void SetClockOverride(std::function<DateTime()> utcNow);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const { return DateTime(_ticks + ticks, _kind); }
    TimeSpan operator-(const DateTime& o) const { return {_ticks - o._ticks}; }
    auto operator<=>(const DateTime& o) const { return _ticks <=> o._ticks; }
    bool operator==(const DateTime& o) const { return _ticks == o._ticks; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // "yyyy-MM-ddTHH:mm:ss.fffffff"
    std::string ToString() const;
    // Accepts the invariant form, with or without the fraction, and a space
    // instead of 'T'. Anything else (or trailing text) gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Local;
};

} // namespace eng
