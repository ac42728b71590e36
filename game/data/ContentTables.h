#pragma once
// Readers of the three CSV tables. Lines are separated by LF; a CR before
// the LF belongs to the line's last column, and a line holding nothing but
// that CR counts as empty, so CR LF files read like LF files. Each line is
// lower-cased before its columns are taken. A reader stops at the first line
// it cannot read; what it read before stays, and `error` names the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MissionData.h"

namespace ContentTables {

// "missionconfig.csv": the first non-empty line is the header; every later
// non-empty line is one word level.
struct WordTable {
    std::vector<Data::WordMissionData> rows;
    std::optional<std::string> error;
};
WordTable ReadWordMissions(std::string_view text);

// One slot per value; `error` set when reading stopped early.
struct NumberTable {
    std::vector<int> slots;
    size_t rowsRead = 0; // data rows stored, from slot 0
    std::optional<std::string> error;
};
// "house_upgrades_economy.csv": no header; one slot per line (empty lines
// included, holding 0); column 2 of the k-th non-empty line is the coin cost
// of upgrade k.
NumberTable ReadHouseUpgradeCosts(std::string_view text);
// "token_and_food_configs.csv": the first line is the header whatever it
// holds; one slot per later line; column 2 of the k-th later non-empty line
// is the tokens of level k (a value that is no integer gives 0).
NumberTable ReadTokens(std::string_view text);

} // namespace ContentTables
