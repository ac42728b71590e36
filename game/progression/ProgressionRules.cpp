/*
 * Turns the two stored win counts into mode progress and unlock answers. Each count is clamped
 * before it is compared or returned, and both unlock checks depend on classic wins alone.
 */
#include "progression/ProgressionRules.h"

#include <algorithm>

#include "core/LocalStore.h"

namespace ProgressionRules {

namespace {
int Clamped(int value) { return std::clamp(value, 0, levelsPerMode); }
} // namespace

int ClassicProgress() { return LocalStore::instance ? Clamped(LocalStore::instance->storeData.wins) : 0; }
int AdvanceProgress() { return LocalStore::instance ? Clamped(LocalStore::instance->storeData.advanceWins) : 0; }

int Progress(Data::MissionType missionType) {
    return missionType == Data::MissionType::ADVANCE_PARKING ? AdvanceProgress() : ClassicProgress();
}

bool IsAdvanceModeUnlocked() { return ClassicProgress() >= advanceModeUnlockWins; }

bool IsAdvanceLevelOpen(int shownLevel) {
    // With 19 classic wins level 3 is open and level 4 is closed; the 20th win opens it.
    return shownLevel <= advanceFreeLevels || ClassicProgress() >= advanceLevelsUnlockWins;
}

} // namespace ProgressionRules
