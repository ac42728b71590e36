#pragma once
// The word game's placement of a level's words in its crossword: the one
// search that the grid (DisplayComponentCtrl), its validity test and the
// content validator all use, so a level that validates plays the same way.
//
// A crossword is rows x cols characters, row-major; "#" and "-" are empty.
// Words are placed longest first (equal lengths keep their order): first
// every word is searched along the rows, then the rest down the columns.
// The scan does not backtrack: the match counter carries across the end of
// a row (column), a mismatch resets it without trying that cell again as a
// first letter, a run whose every cell is already taken is skipped, and a
// run that began on the previous line is rejected; either ends the scan of
// that line. Pure and allocation-light; no engine needed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Crossword {

struct Placement {
    int row = 0;   // first letter
    int col = 0;
    bool horizontal = true;
    bool operator==(const Placement&) const = default;
};

// For each word, in the given order, where it is placed (nullopt: nowhere).
// `cols` x `rows` may cover less than the text; cells outside the text are
// empty.
std::vector<std::optional<Placement>> PlaceWords(std::string_view crossword, const std::vector<std::string>& words,
                                                 int cols, int rows);

// The side of the square grid a level uses: the largest n with n x n <= len.
int SquareSide(size_t length);

// Every word placed, on a grid that covers the text.
bool IsValid(std::string_view crossword, const std::vector<std::string>& words, int cols, int rows);

inline bool IsEmptyCell(char c) { return c == '#' || c == '-'; }

} // namespace Crossword
