#pragma once
// Rules of the driving modes shared by mode selection, the level map and the
// result window, so the three never disagree about what is open.
//
// Levels of each mode are shown as 1..50. Progress is StoreData::wins for the
// classic mode and StoreData::advanceWins for the advanced mode; stored
// values outside 0..50 are read clamped into that range.
#include "data/DataEnums.h"

namespace ProgressionRules {

constexpr int levelsPerMode = 50;
// Classic wins needed before the advanced mode can be chosen at all.
constexpr int advanceModeUnlockWins = 2;
// Advanced levels 1..3 are open once the mode is; later ones need this many
// classic wins (the level map and the result window's Next both ask here).
constexpr int advanceFreeLevels = 3;
constexpr int advanceLevelsUnlockWins = 20;

// Clamped classic / advanced progress (0 without a profile).
int ClassicProgress();
int AdvanceProgress();
int Progress(Data::MissionType missionType);

bool IsAdvanceModeUnlocked();
// Shown advanced level 1..50.
bool IsAdvanceLevelOpen(int shownLevel);

} // namespace ProgressionRules
