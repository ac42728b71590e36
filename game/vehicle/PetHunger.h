#pragma once
// A pet's hunger, kept in two loose preference keys (pet id in decimal):
//   "hungry_value_<id>"                  int 0 (full) .. 4 (very hungry); absent reads 4
//   "hungry_production_start_time_<id>"  local date-time text: start of the
//                                        period now running
//
// Growth (Read): a value of 1..3 grows by one for each whole 900 s since the
// start time, up to 4, and the start time moves forward by the periods
// applied, so a later reading never counts the same time again. A full pet
// (0) stays full for 3600 s from the start time, then becomes 1 and grows on
// from there. A value of 4 never changes on reading.
//
// Elapsed time is whole seconds from the start time to now: a missing or
// unreadable start time counts as no time, and so does a clock set back
// before the start time (the start time is then moved to now, so time counts
// again from the moment the clock went back).
#include <optional>
#include <string>

#include "engine/core/datetime.h"

namespace PetHunger {

constexpr int kVeryHungry = 4;
constexpr int kPeriodSeconds = 900;    // one step hungrier
constexpr int kFullSeconds = 3600;     // how long a fed-to-full pet stays full

std::string ValueKey(int petId);
std::string StartTimeKey(int petId);

// The stored value without growth (4 when never stored).
int Stored(int petId);
// Whole seconds since the start time, never negative (see above; a clock
// set back moves the stored start time to now).
int ElapsedSeconds(int petId);
// The value with growth applied; stores the value (and the moved start time).
int Read(int petId);
// One step less hungry (never below 0) from the current value, stored, with
// the start time set to now. Returns the new value.
int Feed(int petId);
// Seconds left of the full state (0 .. 3600); 0 unless the pet is full.
int FullSecondsLeft(int petId);

// "Peckish", "A little hungry", "Hungry", otherwise "Very hungry!".
std::string Text(int hunger);

struct Reward {
    int resourceId = 0;
    int count = 0;
};
// By the value left after feeding: 1 five energy, 2 three energy, 3 1000
// coins, 4 100 coins; nothing otherwise.
std::optional<Reward> RewardFor(int hunger);

} // namespace PetHunger
