/*
 * Computes a pet's hunger on demand from a stored value and a stored start time, with no running
 * timer. Read applies the growth due and writes both back; Feed and FullSecondsLeft go through
 * Read first, so they work on the current value.
 */
#include "vehicle/PetHunger.h"

#include <algorithm>
#include <cmath>

#include "core/LocalStore.h"

namespace PetHunger {
namespace {
constexpr int kEnergy = 257;
constexpr int kCoins = 148;

std::optional<eng::DateTime> StartTime(int petId) {
    return eng::DateTime::Parse(LocalStore::GetDataString(StartTimeKey(petId), ""));
}

void SetStartTime(int petId, const eng::DateTime& t) { LocalStore::SetData(StartTimeKey(petId), t.ToString()); }
} // namespace

std::string ValueKey(int petId) { return "hungry_value_" + std::to_string(petId); }
std::string StartTimeKey(int petId) { return "hungry_production_start_time_" + std::to_string(petId); }

// Clamping keeps an out-of-range stored number from reaching the growth arithmetic.
int Stored(int petId) { return std::clamp(LocalStore::GetDataInt(ValueKey(petId), kVeryHungry), 0, kVeryHungry); }

int ElapsedSeconds(int petId) {
    const std::optional<eng::DateTime> start = StartTime(petId);
    if (!start) return 0;
    const eng::DateTime now = eng::DateTime::Now();
    const double seconds = (now - *start).TotalSeconds();
    if (seconds < 0.0) {
        SetStartTime(petId, now);
        return 0;
    }
    // The cap keeps the conversion within int, whose 32-bit maximum is about 2.147e9.
    return int(std::min(std::floor(seconds), 2.0e9));
}

int Read(int petId) {
    int h = Stored(petId);
    const std::optional<eng::DateTime> start = StartTime(petId);
    int t = ElapsedSeconds(petId);
    // A clock set back gives t == 0 here, so the older start read above is not written over the
    // one ElapsedSeconds just stored.
    if (!start || h == kVeryHungry || t == 0) {
        LocalStore::SetData(ValueKey(petId), h);
        return h;
    }
    int movedSeconds = 0;
    if (h == 0) {
        // From 0 with 5500 s elapsed: 3600 s make it 1, the other 1900 s give two steps to 3, and
        // the start moves by 5400 s, leaving 100 s towards the next step.
        if (t >= kFullSeconds) {
            h = 1;
            movedSeconds += kFullSeconds;
            t -= kFullSeconds;
        }
    }
    if (h >= 1 && h < kVeryHungry) {
        const int steps = std::min(t / kPeriodSeconds, kVeryHungry - h);
        h += steps;
        movedSeconds += steps * kPeriodSeconds;
    }
    LocalStore::SetData(ValueKey(petId), h);
    if (movedSeconds > 0) SetStartTime(petId, start->AddSeconds(movedSeconds));
    return h;
}

int Feed(int petId) {
    const int h = std::max(0, Read(petId) - 1);
    LocalStore::SetData(ValueKey(petId), h);
    // Restarting the period drops any part of it already run. A stored 2 with 1000 s elapsed reads
    // as 3 and is fed back to 2.
    SetStartTime(petId, eng::DateTime::Now());
    return h;
}

int FullSecondsLeft(int petId) {
    // Read must come first, since it may end the full state and move the start time.
    if (Read(petId) != 0) return 0;
    return std::clamp(kFullSeconds - ElapsedSeconds(petId), 0, kFullSeconds);
}

std::string Text(int hunger) {
    switch (hunger) {
    case 1: return "Peckish";
    case 2: return "A little hungry";
    case 3: return "Hungry";
    default: return "Very hungry!";
    }
}

std::optional<Reward> RewardFor(int hunger) {
    switch (hunger) {
    case 1: return Reward{kEnergy, 5};
    case 2: return Reward{kEnergy, 3};
    case 3: return Reward{kCoins, 1000};
    case 4: return Reward{kCoins, 100};
    default: return std::nullopt;
    }
}

} // namespace PetHunger
