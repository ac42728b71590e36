/*
 * Turns the text of three CSV files into word rows or lists of numbers. Each reader splits the
 * text into lines, skips the empty ones and lower-cases the rest before taking it apart. The first
 * fatal line ends the reading with an error that names the file and the line, counted from 1. Rows
 * read before it stay in the table, so `error` has to be checked before the data is used.
 */
#include "data/ContentTables.h"

namespace ContentTables {

namespace {

// A lone "\r" is what an empty line leaves when CRLF text is split at "\n".
bool IsEmptyLine(std::string_view line) { return line.empty() || line == "\r"; }

std::string LineError(std::string_view file, size_t lineNumber, std::string_view what) {
    return std::string(file) + " line " + std::to_string(lineNumber) + ": " + std::string(what);
}

} // namespace

WordTable ReadWordMissions(std::string_view text) {
    WordTable table;
    const auto lines = ContentText::Split(text, '\n');
    bool headerSeen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsEmptyLine(lines[i])) continue;
        // The header is the first line that is not empty, wherever it stands.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        Data::WordMissionData row;
        std::string why;
        if (!row.SetData(ContentText::ToLowerAscii(lines[i]), &why)) {
            table.error = LineError("missionconfig.csv", i + 1, why);
            return table;
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

NumberTable ReadHouseUpgradeCosts(std::string_view text) {
    NumberTable table;
    const auto pieces = ContentText::Split(text, '\n');
    // There is one slot per piece, empty lines included, and k fills them from the front; slots
    // from rowsRead on stay 0. No header is skipped here.
    table.slots.assign(pieces.size(), 0);
    size_t k = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (IsEmptyLine(pieces[i])) continue;
        const auto columns = ContentText::Split(ContentText::ToLowerAscii(pieces[i]), ',');
        int cost = 0;
        if (columns.size() < 2) {
            table.error = LineError("house_upgrades_economy.csv", i + 1, "needs two columns");
            return table;
        }
        if (!ContentText::ParseIntTrimmed(columns[1], cost)) {
            table.error = LineError("house_upgrades_economy.csv", i + 1, "column 2 is not an integer: \"" + columns[1] + "\"");
            return table;
        }
        table.slots[k++] = cost;
        table.rowsRead = k;
    }
    return table;
}

NumberTable ReadTokens(std::string_view text) {
    NumberTable table;
    const auto pieces = ContentText::Split(text, '\n');
    // Piece 0 is the header and gets no slot, even if it is empty; Split must return at least one
    // piece for this size to hold.
    table.slots.assign(pieces.size() - 1, 0);
    size_t k = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (IsEmptyLine(pieces[i])) continue;
        const auto columns = ContentText::Split(ContentText::ToLowerAscii(pieces[i]), ',');
        if (columns.size() < 2) {
            table.error = LineError("token_and_food_configs.csv", i + 1, "needs at least two columns");
            return table;
        }
        int tokens = 0;
        // A value that is no integer counts as 0 and still takes its slot, whereas the house costs
        // treat it as an error.
        if (!ContentText::ParseIntTrimmed(columns[1], tokens)) tokens = 0;
        table.slots[k++] = tokens;
        table.rowsRead = k;
    }
    return table;
}

} // namespace ContentTables
