// The word game's crossword placement, reproduced for content checks: a
// level is playable only when this search places every one of its words.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/ContentValidator.h"

namespace ContentValidator {

namespace {

struct Grid {
    const std::string& cells;
    size_t n;
    std::vector<std::vector<bool>> occupied;
    char At(size_t row, size_t col) const { return cells[row * n + col]; }
};

// One direction of the search. `byRows`: row-major; otherwise column-major.
// The match counter carries across line ends; a mismatch resets it and the
// mismatching cell is not tried again as a first letter.
bool Search(Grid& g, const std::string& word, bool byRows, size_t& outRow, size_t& outCol) {
    if (word.empty()) return false;
    size_t m = 0;
    bool matching = false;
    for (size_t line = 0; line < g.n; ++line) {
        for (size_t pos = 0; pos < g.n; ++pos) {
            const char cell = byRows ? g.At(line, pos) : g.At(pos, line);
            if (cell == word[m]) {
                if (m + 1 < word.size()) {
                    ++m;
                    matching = true;
                    continue;
                }
                const long start = long(pos) - long(m);
                m = 0;
                matching = false;
                bool allTaken = true;
                for (size_t k = 0; k < word.size(); ++k) {
                    const long p = start + long(k);
                    // Outside the grid counts as taken.
                    if (p < 0) continue;
                    const bool taken = byRows ? g.occupied[line][size_t(p)] : g.occupied[size_t(p)][line];
                    allTaken = allTaken && taken;
                }
                if (allTaken || start < 0) break; // go on at the start of the next line
                outRow = byRows ? line : size_t(start);
                outCol = byRows ? size_t(start) : line;
                return true;
            } else if (matching) {
                m = 0;
                matching = false;
            }
        }
    }
    return false;
}

} // namespace

std::vector<bool> PlaceWords(const std::string& crossword, const std::vector<std::string>& words) {
    std::vector<bool> placed(words.size(), false);
    size_t n = size_t(std::sqrt(double(crossword.size())));
    while ((n + 1) * (n + 1) <= crossword.size()) ++n;
    while (n > 0 && n * n > crossword.size()) --n;
    if (n == 0) return placed;
    Grid g{crossword, n, std::vector<std::vector<bool>>(n, std::vector<bool>(n, false))};

    std::vector<size_t> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return words[a].size() > words[b].size(); });

    for (size_t i : order) {
        size_t r = 0, c = 0;
        if (words[i].size() > n || !Search(g, words[i], true, r, c)) continue;
        for (size_t k = 0; k < words[i].size(); ++k) g.occupied[r][c + k] = true;
        placed[i] = true;
    }
    for (size_t i : order) {
        size_t r = 0, c = 0;
        if (placed[i] || words[i].size() > n || !Search(g, words[i], false, r, c)) continue;
        for (size_t k = 0; k < words[i].size(); ++k) g.occupied[r + k][c] = true;
        placed[i] = true;
    }
    return placed;
}

} // namespace ContentValidator
