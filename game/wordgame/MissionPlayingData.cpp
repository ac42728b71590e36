/*
 * Converts word-level progress between a struct and one line of JSON text. Parse checks each value
 * as it reads and gives up on the whole text at the first bad one, so callers get complete
 * progress or none. Serialise writes what Parse accepts.
 */
#include "wordgame/MissionPlayingData.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace WordProgress {

namespace {
// A key that is absent gives the default; one of another type spoils the text.
bool ReadInt(const nlohmann::ordered_json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) return false;
    const auto v = it->get<int64_t>();
    // Checked at 64 bits before narrowing: 3000000000 is refused instead of wrapping to a negative
    // int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
}
} // namespace

std::optional<MissionPlayingData> Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::ordered_json o = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (o.is_discarded() || !o.is_object()) return std::nullopt;
    MissionPlayingData d;
    if (!ReadInt(o, "mission", d.mission) || !ReadInt(o, "current_win_streak", d.currentWinStreak) ||
        !ReadInt(o, "current_bonus", d.currentBonus))
        return std::nullopt;
    if (auto it = o.find("revealed_words"); it != o.end()) {
        if (!it->is_string()) return std::nullopt;
        const std::string& joined = it->get_ref<const std::string&>();
        size_t start = 0;
        // For "cat,,dog" start goes 0, 4, 5, 9: "cat" is kept, the empty piece at 4 dropped, "dog"
        // kept, and 9 is past the size of 8.
        while (start <= joined.size()) {
            size_t comma = joined.find(',', start);
            if (comma == std::string::npos) comma = joined.size();
            if (comma > start) d.revealedWords.push_back(joined.substr(start, comma - start));
            start = comma + 1;
        }
    }
    return d;
}

std::string Serialise(const MissionPlayingData& data) {
    std::string joined;
    for (size_t i = 0; i < data.revealedWords.size(); ++i) {
        // Words must not contain a comma, since Parse splits on it.
        if (i) joined += ',';
        joined += data.revealedWords[i];
    }
    nlohmann::ordered_json o;
    o["mission"] = data.mission;
    o["current_win_streak"] = data.currentWinStreak;
    o["revealed_words"] = joined;
    o["current_bonus"] = data.currentBonus;
    return o.dump();
}

} // namespace WordProgress
