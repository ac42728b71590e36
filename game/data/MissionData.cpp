/*
 * Turns two kinds of source record into level data: a JSON item for a trench-battle level and a
 * comma-separated row for a word-game level. MissionItemData::SetData reads the header first,
 * because the later lookups go through the data pointer, then takes its values from sections "C"
 * and "T" and hands each trench to TrenchUnitsData::SetData. When it returns false, the fields
 * read before the failure stay filled. WordMissionData::SetData uses no JSON and derives its
 * letters from the words it has just split off.
 */
#include "data/MissionData.h"

#include <algorithm>
#include <cmath>

#include "data/ContentConfig.h"

namespace Data {

using JsonPath::GetFloat;
using JsonPath::GetInt;
using JsonPath::GetObject;
using JsonPath::GetOptString;

// A null list is valid: the trench then has only its stationary count. Both vectors are created
// after the list has parsed, so they are present together or absent together, even on failure.
bool MissionItemData::TrenchUnitsData::SetData(int count, const Json* list, std::string* error) {
    stationaryCount = count;
    units.reset();
    counts.reset();
    if (!list) return true;
    std::vector<IdCountMap::Entry> entries;
    if (!Fill::ReadIdCountEntries(list, entries, true, "trench units", error)) return false;
    units.emplace();
    counts.emplace();
    for (const auto& [id, n] : entries) {
        units->push_back(id);
        counts->push_back(n);
    }
    return true;
}

bool MissionItemData::SetData(const Json& item, std::string* error) {
    // Start from the constructor's values; the name is the catalogue's.
    std::string keptName = std::move(name);
    *this = MissionItemData{};
    // The reset above wipes every field, so the name has to be moved out before it and back after
    // it.
    name = std::move(keptName);
    if (!Fill::ReadHeader(item, itemId, data, false, error)) return false;

    // A missing "dff" reads as MEDIUM, while a text that matches none of the four leaves the EASY
    // set by the reset.
    const std::string dff = JsonPath::GetString(data, {"C", "dff"}, "MEDIUM");
    if (dff == "EASY") difficulty = Difficulty::EASY;
    else if (dff == "MEDIUM") difficulty = Difficulty::MEDIUM;
    else if (dff == "HARD") difficulty = Difficulty::HARD;
    else if (dff == "NIGHTMARE") difficulty = Difficulty::NIGHTMARE;

    struct Pair { std::string_view key; float* min; float* max; };
    // Each text is "minimum:maximum", so "2:5" stores 2 and 5. A missing or empty text leaves both
    // at 0. The pointers lead straight to this record's fields.
    for (const Pair& p : {Pair{"wrt", &waveRepeatationTimeMin, &waveRepeatationTimeMax},
                          Pair{"wt", &waitTimeMin, &waitTimeMax},
                          Pair{"wml", &wearMaskLogicMin, &wearMaskLogicMax}}) {
        auto text = GetOptString(data, {"C", p.key});
        if (!text || text->empty()) continue;
        auto parts = ContentText::Split(*text, ':');
        // The size test comes first because it guards parts[0] and parts[1]; further parts are
        // ignored.
        if (parts.size() < 2 || !ContentText::ParseFloat(parts[0], *p.min) || !ContentText::ParseFloat(parts[1], *p.max))
            return Fill::Fail(error, "\"C\"/\"" + std::string(p.key) + "\" must be two numbers joined by ':', got \"" +
                                         *text + "\"");
    }

    prefabName = JsonPath::GetString(data, {"C", "pn"}, "");
    bgPrefabName = JsonPath::GetString(data, {"C", "bgpn"}, "");
    maximumWavesCount = GetInt(data, {"C", "mwc"}, 0);
    unitsCountPerWave = GetInt(data, {"C", "ucpw"}, 0);
    timeout = GetFloat(data, {"C", "tout"}, -1.0f);

    trenchUnitsDataList.clear();
    for (int t = 0; t < 5; ++t) {
        // Trench t uses the keys "t<t>u" for its units and "t<t>sc" for its stationary count, for
        // example "t2u" and "t2sc".
        const std::string unitsKey = "t" + std::to_string(t) + "u";
        const std::string countKey = "t" + std::to_string(t) + "sc";
        const Json* units = GetObject(data, {"T", unitsKey});
        const int count = GetInt(data, {"T", countKey}, 0);
        // Either source is enough: "t2sc" of 3 without "t2u" still gives trench 2 an entry, with
        // no unit list.
        if (units || count >= 1) {
            TrenchUnitsData trench;
            if (!trench.SetData(count, units, error)) {
                if (error) *error = "\"T\"/\"" + unitsKey + "\": " + *error;
                return false;
            }
            trenchUnitsDataList.emplace_back(std::move(trench));
        } else {
            // The empty entry keeps the index equal to the trench number; skipping it would shift
            // later trenches down.
            trenchUnitsDataList.emplace_back(std::nullopt);
        }
    }

    holdingTrenches.reset();
    if (auto hot = GetOptString(data, {"T", "hot"})) {
        holdingTrenches.emplace();
        // Trenches not named in "hot" hold 0 seconds.
        holdingTrenches->fill(0);
        for (const std::string& part : ContentText::Split(*hot, ',')) {
            auto kv = ContentText::Split(part, ':');
            int trench = 0, seconds = 0;
            // Trench numbers here start at 1, and the range test keeps the array index within 0 to
            // 9. "1:30,3:45" puts 30 in slot 0 and 45 in slot 2; if a trench is repeated, the last
            // value wins.
            if (kv.size() < 2 || !ContentText::ParseIntTrimmed(kv[0], trench) ||
                !ContentText::ParseIntTrimmed(kv[1], seconds) || trench < 1 || trench > 10)
                return Fill::Fail(error, "\"T\"/\"hot\" part \"" + part + "\" must be trench:seconds, trench 1 to 10");
            (*holdingTrenches)[size_t(trench - 1)] = seconds;
        }
    }

    auto readScaled = [&](std::string_view key, IdCountMap& out) {
        IdCountMap raw;
        if (!Fill::ReadIdCountMap(data, {"C", key}, raw, "\"C\"/\"" + std::string(key) + "\"", error)) return false;
        out.Clear();
        // Only ids 148 and 155 go through the rewards multiplier; other amounts are copied as they
        // are, in the same order.
        for (const auto& [id, v] : raw)
            out.Append(id, (id == 148 || id == 155) ? Fill::ScaleReward(v, ContentConfig::rewardsMultiplier) : v);
        return true;
    };
    if (!readScaled("r", rewards) || !readScaled("sr", subRewards)) return false;
    gifts.Clear();
    // Gifts are read directly, so the multiplier does not touch them.
    return Fill::ReadIdCountMap(data, {"C", "g"}, gifts, "\"C\"/\"g\"", error);
}

// For each letter the result holds the highest count found in a single word, not the sum over the
// words. "banana" adds b, a, n, then two more a's at the second a and one more n at the second n,
// giving b, a, n, a, a, n. Double quotes are skipped.
std::vector<char> WordMissionData::_GetBuildingLettersFromWords(const std::vector<std::string>& words) {
    std::vector<char> letters;
    for (const std::string& word : words) {
        for (char c : word) {
            if (c == '"') continue;
            const auto inLetters = std::count(letters.begin(), letters.end(), c);
            if (inLetters == 0) {
                letters.push_back(c);
                continue;
            }
            // The shortfall is added in one go, so later repeats of c in this word find nothing
            // left to add.
            const auto inWord = std::count(word.begin(), word.end(), c);
            if (inWord >= 2 && inWord - inLetters >= 1) letters.insert(letters.end(), size_t(inWord - inLetters), c);
        }
    }
    return letters;
}

bool WordMissionData::SetData(std::string_view line, std::string* error) {
    auto columns = ContentText::Split(line, ',');
    if (columns.size() < 4) return Fill::Fail(error, "a word row needs four columns");
    // The reward is parsed into a local before any field is touched, so a rejected row leaves the
    // record as it was.
    int coins = 0;
    if (!ContentText::ParseIntTrimmed(columns[3], coins))
        return Fill::Fail(error, "column 4 (reward) is not an integer: \"" + columns[3] + "\"");

    words.clear();
    for (std::string& w : ContentText::Split(columns[1], ';')) {
        // Drops the empty pieces left by doubled or trailing semicolons, and a lone carriage
        // return.
        if (w.empty() || w == "\r") continue;
        words.push_back(std::move(w));
    }
    letters.clear();
    for (char c : _GetBuildingLettersFromWords(words)) letters.emplace_back(1, c);

    crossword = columns[2];
    // n becomes the largest whole number whose square fits the text; the two loops correct any
    // rounding in the floating-point root. With 26 characters n is 5 and the character at index 25
    // is removed, leaving 25. An empty text gives 0 and is left alone.
    size_t n = size_t(std::sqrt(double(crossword.size())));
    while ((n + 1) * (n + 1) <= crossword.size()) ++n;
    while (n > 0 && n * n > crossword.size()) --n;
    // A grid with one trailing extra character becomes a perfect square.
    if (n * n < crossword.size()) crossword.erase(n * n, 1);
    reward = coins;
    return true;
}

} // namespace Data
