#pragma once
// The word level's saved progress, preference "mission_playing_data": one
// compact JSON object with the keys, in this order,
//   "mission" (int), "current_win_streak" (the shown streak stage, int),
//   "revealed_words" (the found words joined with ",", text),
//   "current_bonus" (the pot, int).
// Pure: no engine, no profile. The reader takes any text (it comes from the
// player's store and may be damaged): not JSON, not an object, or a key of
// the wrong type reads as no progress; a missing key reads as 0 or no words;
// empty pieces of "revealed_words" are dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WordProgress {

inline constexpr const char* prefKey = "mission_playing_data";

struct MissionPlayingData {
    int mission = 0;
    int currentWinStreak = 0;
    std::vector<std::string> revealedWords;
    int currentBonus = 0;
    bool operator==(const MissionPlayingData&) const = default;
};

std::optional<MissionPlayingData> Parse(std::string_view text);
std::string Serialise(const MissionPlayingData& data);

} // namespace WordProgress
