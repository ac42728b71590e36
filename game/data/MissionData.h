#pragma once
// Level records: a campaign level of the trench battle (group "MISSIONS",
// found by name "CAMPAIGN_" + number or "CUSTOM_CAMPAIGN") and a word-game
// level (one row of "missionconfig.csv", whose coin reward also pays the
// driving level with the same number). Times are seconds.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/DataShared.h"

namespace Data {

struct MissionItemData {
    // The units waiting in one trench.
    struct TrenchUnitsData {
        int stationaryCount = 0;
        std::optional<std::vector<int>> units;  // absent when the trench has no unit list
        std::optional<std::vector<int>> counts; // parallel to units
        bool SetData(int stationaryCount, const Json* units, std::string* error = nullptr);
    };

    int itemId = 0;
    const Json* data = nullptr;
    std::string name; // set by the catalogue before SetData
    Difficulty difficulty = Difficulty::EASY;
    float waveRepeatationTimeMin = 0.0f;
    float waveRepeatationTimeMax = 0.0f;
    float waitTimeMin = 0.0f;
    float waitTimeMax = 0.0f;
    int maximumWavesCount = 0;
    int unitsCountPerWave = 0;
    float wearMaskLogicMin = 0.0f;
    float wearMaskLogicMax = 0.0f;
    std::string prefabName;
    std::string bgPrefabName;
    float timeout = -1.0f; // -1: no time limit
    // Always five entries, trenches 0 to 4; an entry may be absent.
    std::vector<std::optional<TrenchUnitsData>> trenchUnitsDataList;
    std::optional<std::array<int, 10>> holdingTrenches; // seconds per trench
    IdCountMap rewards;    // first win; coins and experience scaled
    IdCountMap subRewards; // replay; coins and experience scaled
    IdCountMap gifts;

    bool SetData(const Json& item, std::string* error = nullptr);
};

struct WordMissionData {
    std::vector<std::string> letters; // one character each, for the letter wheel
    std::string crossword;            // n x n cells, row after row
    std::vector<std::string> words;
    int reward = 0; // coins

    // `line` is one data row, already lower-cased. False when the row has
    // fewer than four columns or column 3 is no integer.
    bool SetData(std::string_view line, std::string* error = nullptr);
    // The smallest multiset of letters that spells every word, in order of
    // first need ("loop", "pool" give l, o, o, p).
    static std::vector<char> _GetBuildingLettersFromWords(const std::vector<std::string>& words);
};

} // namespace Data
