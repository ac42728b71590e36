// The word game's part of the content check: the dictionary lists' form and
// that every level word is listed. Placement uses the game's own search.
#include <fstream>
#include <set>
#include <sstream>

#include "data/ContentValidator.h"
#include "data/Items.h"
#include "wordgame/CrosswordSearch.h"

namespace ContentValidator {

// The crossword is one string of cells, read as a square whose side comes from its length. Only
// whether a position was found is kept; the position itself is dropped.
std::vector<bool> PlaceWords(const std::string& crossword, const std::vector<std::string>& words) {
    const int n = Crossword::SquareSide(crossword.size());
    const auto placed = Crossword::PlaceWords(crossword, words, n, n);
    std::vector<bool> out(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].has_value();
    return out;
}

namespace {
// Checks one list's form; adds its words to `listed`.
void CheckList(int n, const std::string& text, std::set<std::string, std::less<>>& listed,
               std::vector<std::string>& problems) {
    // Lists 0 to 2 must be truly empty: even a lone newline is reported.
    const std::string where = "words/" + std::to_string(n) + ".txt";
    if (n < 3) {
        if (!text.empty()) problems.push_back(where + ": must be empty (bonus words have three letters or more)");
        return;
    }
    if (text.empty()) {
        problems.push_back(where + ": is empty");
        return;
    }
    size_t start = 0, bad = 0;
    std::string firstBad;
    // `<=` lets a trailing space yield one last empty word, which fails the length test. "cat dog"
    // gives two good words, "cat dog " adds a bad empty one, and a final newline spoils the last
    // word.
    while (start <= text.size()) {
        size_t space = text.find(' ', start);
        if (space == std::string::npos) space = text.size();
        const std::string_view w(text.data() + start, space - start);
        bool ok = w.size() == size_t(n);
        for (char c : w) ok = ok && c >= 'a' && c <= 'z';
        // Only well-formed words reach the set, so a misspelt entry cannot satisfy a level. For a
        // repeat, the first copy stays listed.
        if (ok && !listed.emplace(w).second) ok = false; // a repeat
        if (!ok && bad++ == 0) firstBad = std::string(w);
        start = space + 1;
    }
    if (bad)
        problems.push_back(where + ": " + std::to_string(bad) + " entr" + (bad == 1 ? "y is" : "ies are") +
                           " not a single-spaced, unrepeated, lower-case word of " + std::to_string(n) +
                           " letters (first: \"" + firstBad + "\")");
}
} // namespace

std::vector<std::string> ValidateWordTable(const std::string& assetsDir, const Items& items) {
    std::vector<std::string> problems;
    std::set<std::string, std::less<>> listed;
    // All lists must be read before the levels, since a level mixes word lengths. A missing file
    // does not stop the check, but level words of that length are then reported as well.
    for (int n = 0; n <= 10; ++n) {
        std::ifstream in(assetsDir + "/words/" + std::to_string(n) + ".txt", std::ios::binary);
        if (!in) {
            problems.push_back("words/" + std::to_string(n) + ".txt is missing");
            continue;
        }
        std::stringstream body;
        body << in.rdbuf();
        CheckList(n, body.str(), listed, problems);
    }
    const auto& rows = items.GetWordMissionItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Levels are numbered from 1 in the report, so rows[0] is "word level 1".
        const std::string level = "word level " + std::to_string(i + 1);
        for (const std::string& w : rows[i].words)
            if (!listed.count(w)) problems.push_back(level + ": \"" + w + "\" is not in the word lists");
        // Result k belongs to words[k], as PlaceWords keeps the given order. Listing and placement
        // are separate tests, so one word can be reported twice.
        const auto placed = PlaceWords(rows[i].crossword, rows[i].words);
        for (size_t k = 0; k < placed.size(); ++k)
            if (!placed[k]) problems.push_back(level + ": \"" + rows[i].words[k] + "\" is not placed in its crossword");
    }
    return problems;
}

} // namespace ContentValidator
