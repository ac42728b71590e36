/*
 * Finds where each word of a list lies in a flat character grid and tells whether the whole list
 * fits. PlaceWords sends the full list through Search along the rows before the columns, and hands
 * each find to Occupy. The marks this leaves in the shared Grid steer the later searches, so the
 * result depends on the order of the words.
 */
#include "wordgame/CrosswordSearch.h"

#include <algorithm>
#include <numeric>

namespace Crossword {

namespace {

struct Grid {
    std::string_view cells;
    int cols, rows;
    std::vector<char> occupied;
    char At(int row, int col) const {
        const size_t i = size_t(row) * size_t(cols) + size_t(col);
        // On a 5 x 5 grid with 23 characters, indexes 23 and 24 lie past the text and read as
        // empty.
        return i < cells.size() ? cells[i] : '#';
    }
    bool Taken(int row, int col) const {
        // Outside the grid counts as taken.
        if (row < 0 || col < 0 || row >= rows || col >= cols) return true;
        return occupied[size_t(row) * size_t(cols) + size_t(col)] != 0;
    }
    void Take(int row, int col) { occupied[size_t(row) * size_t(cols) + size_t(col)] = 1; }
};

// One direction of the scan; `byRows` walks row-major, else column-major.
std::optional<Placement> Search(const Grid& g, const std::string& word, bool byRows) {
    if (word.empty()) return std::nullopt;
    const int lines = byRows ? g.rows : g.cols;
    const int length = byRows ? g.cols : g.rows;
    size_t m = 0;
    bool matching = false;
    for (int line = 0; line < lines; ++line) {
        for (int pos = 0; pos < length; ++pos) {
            const char cell = byRows ? g.At(line, pos) : g.At(pos, line);
            if (cell == word[m]) {
                if (m + 1 < word.size()) {
                    ++m;
                    matching = true;
                    continue;
                }
                // With 5 columns, a C ending row 0 and AT opening row 1 complete CAT at pos 1 with
                // m = 2, so start is -1 and the find is refused below.
                const int start = pos - int(m);
                m = 0;
                matching = false;
                bool allTaken = true;
                for (int k = 0; k < int(word.size()) && allTaken; ++k)
                    allTaken = byRows ? g.Taken(line, start + k) : g.Taken(start + k, line);
                if (allTaken || start < 0) break; // on with the next line
                return byRows ? Placement{line, start, true} : Placement{start, line, false};
            } else if (matching) {
                m = 0;
                matching = false;
            }
        }
    }
    return std::nullopt;
}

void Occupy(Grid& g, const Placement& p, size_t length) {
    // Take has no bounds check, so the placement must lie wholly inside the grid; Search returns
    // no other kind.
    for (size_t k = 0; k < length; ++k)
        p.horizontal ? g.Take(p.row, p.col + int(k)) : g.Take(p.row + int(k), p.col);
}

} // namespace

std::vector<std::optional<Placement>> PlaceWords(std::string_view crossword, const std::vector<std::string>& words,
                                                 int cols, int rows) {
    std::vector<std::optional<Placement>> placed(words.size());
    if (cols <= 0 || rows <= 0) return placed;
    Grid g{crossword, cols, rows, std::vector<char>(size_t(cols) * size_t(rows), 0)};
    // Indexes are sorted, not words, so the result keeps the caller's order. Longest goes first so
    // that CATS claims its cells before CAT is searched; CAT then finds that run taken and needs
    // another place.
    std::vector<size_t> order(words.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return words[a].size() > words[b].size(); });
    for (bool byRows : {true, false}) {
        for (size_t i : order) {
            if (placed[i]) continue;
            if (auto p = Search(g, words[i], byRows)) {
                Occupy(g, *p, words[i].size());
                placed[i] = p;
            }
        }
    }
    return placed;
}

int SquareSide(size_t length) {
    // 49 and 50 give 7, 48 gives 6, and 0 gives 0.
    int n = 0;
    while (size_t(n + 1) * size_t(n + 1) <= length) ++n;
    return n;
}

bool IsValid(std::string_view crossword, const std::vector<std::string>& words, int cols, int rows) {
    // An empty word list passes once the size fits, while an empty word in the list fails, as
    // Search never places it.
    if (cols <= 0 || rows <= 0 || size_t(cols) * size_t(rows) < crossword.size()) return false;
    const auto placed = PlaceWords(crossword, words, cols, rows);
    return std::all_of(placed.begin(), placed.end(), [](const auto& p) { return p.has_value(); });
}

} // namespace Crossword
