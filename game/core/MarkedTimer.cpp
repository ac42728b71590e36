/*
 * Keeps each mark as decimal text in the preference store and turns it back into elapsed seconds
 * on request, so the timer object itself holds no marks.
 */
#include "core/MarkedTimer.h"

#include <charconv>
#include <string>

#include "core/LocalStore.h"
#include "engine/core/datetime.h"

uint64_t MarkedTimer::NowTicks() { return uint64_t(eng::DateTime::UtcNow().Ticks()); }

void MarkedTimer::Register(std::string_view id) {
    if (!LocalStore::GetDataString(id, "").empty()) return;
    ResetTimer(id);
}

void MarkedTimer::ResetTimer(std::string_view id) { LocalStore::SetData(id, std::to_string(NowTicks())); }

float MarkedTimer::GetElapsedTime(std::string_view id) const {
    const std::string text = LocalStore::GetDataString(id, "");
    const uint64_t now = NowTicks();
    uint64_t start = now;
    if (!text.empty()) {
        uint64_t parsed = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be digits: "123abc" leaves a remainder, so start stays at now.
        if (ec == std::errc() && end == text.data() + text.size()) start = parsed;
    }
    // Also keeps the unsigned subtraction below from wrapping.
    if (start >= now) return 0.0f;
    // 10000 ticks make a millisecond: 25,000,000 ticks give 2500 ms, then 2.5 s.
    const uint64_t milliseconds = (now - start) / 10000;
    return float(milliseconds) / 1000.0f;
}
