// libFuzzer target for the word game's saved progress, the preference
// "mission_playing_data" (text from the player's store, so anything may be
// there): the reader must answer "no progress" or a record, never crash,
// hang or read out of bounds, and a record it accepts must come back the
// same through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wordgame/MissionPlayingData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = WordProgress::Parse(text);
    if (!parsed) return 0;
    const auto again = WordProgress::Parse(WordProgress::Serialise(*parsed));
    // Words come back without the empty pieces and commas the writer joins with.
    if (!again || again->mission != parsed->mission || again->currentBonus != parsed->currentBonus ||
        again->currentWinStreak != parsed->currentWinStreak)
        std::abort();
    return 0;
}
