/*
 * Gets the UTC time from a web service once and afterwards carries it forward with the device
 * clock. Awake publishes the instance and, if an address is set, starts the fetch routine. That
 * routine passes successful bodies to ParseResponse and spaces its retries with RetryDelay. It
 * shares timeStamp, fetchedTime and timeFetched with GetWorldTime, which relies on the two times
 * only once the flag is set.
 */
#include "core/WorldClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/settings.h"

eng::Handle<WorldClock> WorldClock::instance;

const eng::FieldTable& WorldClock::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WorldClock>();
    return table;
}
PARKHAVEN_COMPONENT(WorldClock);

namespace {

// Reads exactly `count` digits and checks the bounds itself. On failure `out` may hold a partial
// number, so callers must not use it then.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    // The month must already be 1 to 12, since it indexes the table; ParseResponse tests the month
    // before it calls this.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

} // namespace

std::optional<eng::DateTime> WorldClock::ParseResponse(std::string_view body) {
    // Exceptions are turned off here, so malformed JSON comes back as a discarded value and not as
    // a throw.
    auto doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find("currentDateTime");
    if (it == doc.end() || !it->is_string()) return std::nullopt;
    const std::string text = it->get<std::string>();

    int year, month, day, hour, minute;
    // The length test has to come before the separator tests, which index the text directly up to
    // position 13.
    if (!Digits(text, 0, 4, year) || text.size() < 16 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) ||
        text[13] != ':' || !Digits(text, 14, 2, minute))
        return std::nullopt;
    // Optional seconds (and a fraction), then an optional UTC designator.
    size_t pos = 16;
    if (pos < text.size() && text[pos] == ':') {
        int second;
        // Seconds are checked but not kept; the result is built with second 0.
        if (!Digits(text, pos + 1, 2, second) || second > 59) return std::nullopt;
        pos += 3;
        if (pos < text.size() && text[pos] == '.') {
            size_t start = ++pos;
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
            if (pos == start) return std::nullopt;
        }
    }
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    // Whatever is left over fails the reading, so a text with an offset such as "+02:00" is not
    // mistaken for UTC.
    if (pos != text.size()) return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59)
        return std::nullopt;
    return eng::DateTime::FromParts(year, month, day, hour, minute, 0, 0, eng::DateTimeKind::Utc);
}

float WorldClock::RetryDelay(int failedAttempts) {
    float delay = FirstRetrySeconds;
    // The waits run 5, 10, 20, 40, 80, 160 and then 300 seconds, the seventh being 320 cut to the
    // maximum. The loop stops at the maximum, so a high attempt count cannot make the delay grow
    // without bound.
    for (int i = 1; i < failedAttempts && delay < MaxRetrySeconds; ++i) delay *= 2.0f;
    return std::min(delay, MaxRetrySeconds);
}

void WorldClock::Awake() {
    instance = this;
    auto address = eng::Settings::Get(AddressSetting);
    if (!address) {
        eng::Log::Info("WorldClock: no clock address set; using the device clock");
        return;
    }
    StartRoutine(_FetchWorldTime(*address));
}

void WorldClock::OnDestroy() {
    // Only the current instance clears the handle, so destroying an older clock leaves a newer one
    // in place.
    if (instance.Get() == this) instance.Reset();
}

eng::DateTime WorldClock::GetWorldTime() const {
    if (!timeFetched) return eng::DateTime::MinValue();
    // A constant error of the device clock cancels out: taken at 12:00 while the device shows
    // 12:10, the result is 12:05 when the device shows 12:15.
    return timeStamp.AddTicks((eng::DateTime::UtcNow() - fetchedTime).ticks);
}

// The address is taken by value because the routine outlives the local setting in Awake.
eng::Routine WorldClock::_FetchWorldTime(std::string address) {
    attempts = 0;
    while (!timeFetched && attempts < MaxAttempts) {
        auto op = eng::Http::Get(address, 10.0, 20.0);
        // Counted before the wait, so failed requests use up attempts too and RetryDelay gets at
        // least 1.
        ++attempts;
        co_await op;
        if (op->result == eng::HttpResult::Finished && op->IsSuccessStatus()) {
            if (auto t = ParseResponse(op->body)) {
                timeStamp = *t;
                fetchedTime = eng::DateTime::UtcNow();
                timeFetched = true;
                eng::Log::Info("world time fetched!");
                eng::Log::Info(timeStamp.ToString());
                co_return;
            }
            eng::Log::Warning("WorldClock: unreadable clock response; retrying");
        } else if (op->result == eng::HttpResult::Finished) {
            eng::Log::Warning("WorldClock: clock service answered " + std::to_string(op->status) + "; retrying");
        } else {
            eng::Log::Warning(std::string("WorldClock: request ") + eng::ToString(op->result) + "; retrying");
        }
        co_await eng::WaitForSecondsRealtime{RetryDelay(attempts)};
    }
}
