/*
 * Converts between tick counts, calendar fields and text. FromParts and the field getters go
 * through a pair of day-number routines that count from 1970, and kUnixEpochDays shifts those to
 * year 1. Parse checks the layout, then leaves the calendar rules to FromParts. The current time
 * comes from the system clock or from a replacement set by SetClockOverride, and Now is UtcNow
 * plus the machine's offset.
 */
#include "engine/core/datetime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {
constexpr int64_t kTicksPerDay = 864'000'000'000LL;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

std::function<DateTime()>& ClockOverride() {
    static std::function<DateTime()> f;
    return f;
}

// Howard Hinnant's civil-from-days algorithms, shifted to year 1.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years here begin in March, which puts the leap day last; January and February belong to the
    // year before. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so the
    // result is 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468; // days since 1970-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // An era is 400 years, or 146097 days. The adjustment for negative z makes the division round
    // down, so doe stays within 0..146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 0 has doe 135080: (135080 - 92 + 3 - 0)
    // / 365 gives 369, hence March-based year 1969.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March = 0, so 10 is January, and the line below moves January and
    // February into the next calendar year.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int64_t RealUtcTicks() {
    using namespace std::chrono;
    auto ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochDays * kTicksPerDay + ns / 100;
}

int64_t LocalOffsetTicks() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, with daylight saving included. It is the offset in
    // force at the moment of the call.
    return int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    // from_chars would accept a leading minus, so anything but digits is turned away first. Its
    // own error check then catches values too large for an int.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int fraction,
                             DateTimeKind kind) {
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || fraction < 0 || fraction > 9'999'999)
        return MinValue();
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February gets its 29th day in leap years: 2000 qualifies through the 400 rule, 1900 does
    // not.
    int maxDay = mdays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > maxDay) return MinValue();
    int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDays;
    int64_t ticks = days * kTicksPerDay + (int64_t(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond +
                    fraction;
    return DateTime(ticks, kind);
}

void DateTime::SetClockOverride(std::function<DateTime()> utcNow) { ClockOverride() = std::move(utcNow); }

DateTime DateTime::UtcNow() {
    // An empty function tests false, which is how passing nullptr restores the real clock. The
    // result is marked Utc whatever kind the override returned.
    if (auto& f = ClockOverride()) return DateTime(f().Ticks(), DateTimeKind::Utc);
    return DateTime(RealUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return DateTime(UtcNow().Ticks() + LocalOffsetTicks(), DateTimeKind::Local); }

DateTime DateTime::AddSeconds(double seconds) const {
    // The cast drops any part smaller than a tick, rounding toward zero.
    return DateTime(_ticks + int64_t(seconds * double(TimeSpan::TicksPerSecond)), _kind);
}

int DateTime::Year() const { int y, m, d; CivilFromDays(_ticks / kTicksPerDay - kUnixEpochDays, y, m, d); return y; }
int DateTime::Month() const { int y, m, d; CivilFromDays(_ticks / kTicksPerDay - kUnixEpochDays, y, m, d); return m; }
int DateTime::Day() const { int y, m, d; CivilFromDays(_ticks / kTicksPerDay - kUnixEpochDays, y, m, d); return d; }
int DateTime::Hour() const { return int((_ticks % kTicksPerDay) / (3600 * TimeSpan::TicksPerSecond)); }
int DateTime::Minute() const { return int((_ticks % (3600 * TimeSpan::TicksPerSecond)) / (60 * TimeSpan::TicksPerSecond)); }
int DateTime::Second() const { return int((_ticks % (60 * TimeSpan::TicksPerSecond)) / TimeSpan::TicksPerSecond); }

std::string DateTime::ToString() const {
    char buf[40];
    int frac = int(_ticks % TimeSpan::TicksPerSecond);
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", Year(), Month(), Day(), Hour(), Minute(),
                  Second(), frac);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view t, DateTimeKind kind) {
    // yyyy-MM-ddTHH:mm:ss[.f{1,7}]
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' ||
        t[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, s, frac = 0;
    if (!ParseInt(t.substr(0, 4), y) || !ParseInt(t.substr(5, 2), mo) || !ParseInt(t.substr(8, 2), d) ||
        !ParseInt(t.substr(11, 2), h) || !ParseInt(t.substr(14, 2), mi) || !ParseInt(t.substr(17, 2), s))
        return std::nullopt;
    if (t.size() > 19) {
        // After 19 characters there must be a dot and 1 to 7 digits, so the whole text is 21 to 27
        // long.
        if (t[19] != '.' || t.size() < 21 || t.size() > 27) return std::nullopt;
        std::string digits(t.substr(20));
        if (!ParseInt(digits, frac)) return std::nullopt;
        // Scales the digits to 100 ns units: ".5" reads as 5 and is multiplied by ten six times,
        // giving 5000000.
        for (size_t i = digits.size(); i < 7; ++i) frac *= 10;
    }
    DateTime dt = FromParts(y, mo, d, h, mi, s, frac, kind);
    // FromParts reports bad fields as tick 0, which is also the valid first instant of year 1.
    // Only text that spells out that instant may yield it; February 30 gives nullopt.
    if (dt.Ticks() == 0 && !(y == 1 && mo == 1 && d == 1 && h == 0 && mi == 0 && s == 0 && frac == 0))
        return std::nullopt;
    return dt;
}

} // namespace eng
