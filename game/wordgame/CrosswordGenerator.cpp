/*
 * Turns lists of words into crossword grids by running an external Python script, checking the
 * shape of its output and letting the display component judge the result. Load fills the words
 * list, CopyWord puts the current line's words in the input field, Generate marks the words, runs
 * the script and shows the grid, and Next saves the outcome before moving on. Automate walks the
 * list through those same handlers. They share currentWordIndex, the last grid in _crossword and
 * its verdict in _listValid, so the order of calls matters. The Prepare, MakeFinal and Join steps
 * work on whole text files instead.
 */
#include "wordgame/CrosswordGenerator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/Clipboard.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "wordgame/DisplayComponentCtrl.h"

namespace fs = std::filesystem;

namespace {

void Log(const std::string& line) { eng::Log::Info("Crossword tool: " + line); }
void Warn(const std::string& line) { eng::Log::Warning("Crossword tool: " + line); }

// Empty optional when the file cannot be opened, but an empty string for an empty file; callers
// that need content test for both.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Append mode creates a missing file, even for empty text, and keeps what earlier runs wrote.
bool AppendFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text;
    // Flushing before the test brings buffered write errors into the stream state, so the result
    // covers the disk write and not just the buffer.
    out.flush();
    if (!out) Warn("cannot append to " + path.string());
    return bool(out);
}

// Lines split at line breaks, each without a trailing carriage return.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // The bound includes text.size(), so text after the last break is still taken. For "a\n\n"
    // this yields "a", "" and ""; the last is dropped below, leaving the genuine blank line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        start = end + 1;
    }
    // A final line break ends the last line; it does not start another.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// Keeps empty pieces and returns at least one element, even for an empty string. Callers rely on
// this when they read columns[0] unchecked.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// A missing column reads as empty.
std::string Column(const std::vector<std::string>& columns, size_t i) { return i < columns.size() ? columns[i] : ""; }

// The whole string must be a number: "12a", " 12" and "+12" fail, as does a value too large for
// long long. A leading minus is accepted.
bool IsInteger(const std::string& s) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Accepts a whole number from 1 to 40 with nothing around it. The upper bound also keeps the size
// arithmetic in GenerateCrossword small.
std::optional<int> ParseSize(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 1 || v > 40) return std::nullopt;
    return v;
}

std::string Lower(std::string s) {
    // The cast is needed because std::tolower is undefined for negative char values. Conversion is
    // byte by byte, so multi-byte letters are not handled as one character.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsMark(char c) {
    return std::find(CrosswordGenerator::encodeMasks.begin(), CrosswordGenerator::encodeMasks.end(), c) !=
           CrosswordGenerator::encodeMasks.end();
}

std::string Join(const std::vector<std::string>& list, char sep) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) out += (i ? std::string(1, sep) : "") + list[i];
    return out;
}

// Without a line break find returns npos, and the minimum then limits the text to 200 characters.
std::string FirstLine(const std::string& s) { return s.substr(0, std::min(s.find('\n'), size_t(200))); }

} // namespace

void CrosswordGenerator::Awake() {
    // The verdict stays hidden until CreateCrossword has one to show.
    if (eng::Text* t = ValidityText.Get()) t->gameObject()->SetActive(false);
}

// ---- marks ----
std::optional<std::string> CrosswordGenerator::EncodeString(const std::string& str) {
    // Each call uses up one mark. Once encodeMasks is exhausted the result is empty until
    // encodedIndex is set back, which the Generate handler does on each press.
    if (encodedIndex < 0 || encodedIndex >= int(encodeMasks.size())) return std::nullopt;
    return std::string(1, encodeMasks[size_t(encodedIndex++)]) + str;
}

// Undoes EncodeString by dropping the first character for each mark found. It looks for the mark
// anywhere in the word but erases at the front, so it relies on marks standing only there.
// Unmarked words come back unchanged.
std::string CrosswordGenerator::DecodeString(std::string str) {
    for (char mark : encodeMasks)
        if (!str.empty() && str.find(mark) != std::string::npos) str.erase(0, 1);
    return str;
}

// Puts a mark before a word that also opens a longer word in the list. Returns false when the
// marks run out, leaving the list partly marked.
bool CrosswordGenerator::MarkContainedWords(std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        // A copy, because list[i] is overwritten below while further comparisons must still use
        // the unmarked word.
        const std::string w = list[i];
        if (w.empty()) continue;
        for (size_t j = 0; j < list.size(); ++j) {
            const std::string& v = list[j];
            if (j == i || v.empty() || v == w || v.find(w) == std::string::npos) continue;
            // Compares the first letter and the letter at the shorter word's end. "car" in
            // "carpet" matches c and r and is marked; "art" in "cart" fails on the first letter.
            // The index is in range because v contains w.
            if (v[0] != w[0] || v[w.size() - 1] != w.back()) continue;
            // Marked again for each longer word; the last mark stays.
            std::optional<std::string> marked = EncodeString(w);
            if (!marked) {
                Warn("no mark left for \"" + w + "\" at " + CurrentLineName() + ": the attempt fails");
                return false;
            }
            list[i] = *marked;
        }
    }
    return true;
}

// ---- the generator ----
bool CrosswordGenerator::GenerateCrossword(std::vector<std::string>& list, int cols, int rows,
                                           std::string& crosswordoutput) {
    crosswordoutput.clear();
    // Four arguments, each whole: no quoting, no shell.
    const std::vector<std::string> argv{interpreter, (fs::path(dataFolder) / "crossword.py").string(), Join(list, ','),
                                        std::to_string(cols), std::to_string(rows)};
    const auto timeout = std::chrono::milliseconds(int64_t(double(generatorTimeout) * 1000.0));
    const eng::ProcessResult run = eng::Process::Run(argv, timeout);
    if (!run.started) {
        Warn("the generator could not be started: " + run.startError);
        return false;
    }
    if (run.timedOut) {
        Warn("the generator did not finish within " + std::to_string(int(generatorTimeout)) + " s and was stopped");
        return false;
    }
    // Any error text rejects the run, even with exit status 0, and is tested first so the script's
    // own message is logged.
    if (!run.error.empty()) {
        Log("the generator reported: " + FirstLine(run.error));
        return false;
    }
    if (run.exitStatus != 0) {
        Warn("the generator ended with status " + std::to_string(run.exitStatus));
        return false;
    }
    // A line break, then `rows` lines of `cols` characters, each ended by a
    // line break (the last one may be missing).
    const std::string& out = run.output;
    // The leading break, the cells and the breaks between rows, without the optional last one. For
    // 4 columns and 3 rows that is 1 + 15 - 1 = 15.
    const size_t needed = 1 + size_t(rows) * size_t(cols + 1) - 1;
    bool shaped = out.size() >= needed && out[0] == '\n';
    std::string grid;
    grid.reserve(size_t(rows) * size_t(cols));
    for (int r = 0; shaped && r < rows; ++r) {
        // Each row takes cols + 1 characters after the leading break, so with 4 columns row 1
        // starts at 6.
        const size_t at = 1 + size_t(r) * size_t(cols + 1);
        grid.append(out, at, size_t(cols));
        if (r + 1 < rows) shaped = out[at + size_t(cols)] == '\n';
    }
    // A break inside the grid means some row was shorter than cols, even though the total length
    // was sufficient.
    if (!shaped || grid.find('\n') != std::string::npos) {
        Warn("the generator's output is not a line break and " + std::to_string(rows) + " lines of " +
             std::to_string(cols) + " characters");
        return false;
    }
    // Dashes, marks and digits all become '#', so the saved grid has one sign for cells without a
    // letter and no trace of the marking.
    for (char& c : grid)
        if (c == '-' || IsMark(c) || (c >= '0' && c <= '9')) c = '#';
    for (std::string& w : list) w = DecodeString(w);
    crosswordoutput = grid;
    _crossword = grid;
    return true;
}

// The display decides validity from the grid and the unmarked words. Without a display the answer
// is false, so no list can count as valid.
bool CrosswordGenerator::ShowGrid(const std::string& grid, const std::vector<std::string>& list, int cols, int rows) {
    DisplayComponentCtrl* display = DisplayComponent.Get();
    if (!display) return false;
    display->SetData(grid, list, cols, rows);
    display->RevealAll(true);
    return display->IsValid();
}

// Returns whether a grid was made, not whether it is valid; the verdict is left in _listValid.
// That flag is cleared first so each early return leaves it false. The list is taken by value
// because marking changes it.
bool CrosswordGenerator::CreateCrossword(std::vector<std::string> list, int cols, int rows) {
    _listValid = false;
    if (!MarkContainedWords(list)) return false;
    std::string grid;
    if (!GenerateCrossword(list, cols, rows, grid)) return false;
    const bool valid = ShowGrid(grid, list, cols, rows);
    _listValid = valid;
    if (eng::Text* t = ValidityText.Get()) {
        t->text = valid ? "VALID" : "INVALID";
        t->color = valid ? eng::Color::Hex(0x2fb34a) : eng::Color::Hex(0xd8342c);
        t->gameObject()->SetActive(true);
    }
    return true;
}

// ---- controls ----
void CrosswordGenerator::OnClickGenerateButton() {
    _listValid = false;
    std::string text = Lower(WordsText ? WordsText->text() : "");
    // A closing separator would otherwise make Split add an empty word at the end.
    if (!text.empty() && text.back() == ';') text.pop_back();
    encodedIndex = 0;
    std::vector<std::string> list = Split(text, ';');
    const auto cols = ParseSize(ColsText ? ColsText->text() : "");
    const auto rows = ParseSize(RowsText ? RowsText->text() : "");
    // Set before the size check, so Next records the line as attempted even when no grid could be
    // made.
    generateButtonPressed = true;
    if (!cols || !rows) {
        Warn("cols and rows take whole numbers from 1 to 40");
        lastReport = "Generate: no grid";
        return;
    }
    const bool made = CreateCrossword(std::move(list), *cols, *rows);
    lastReport = std::string("Generate: ") + (!made ? "no grid" : _listValid ? "VALID" : "INVALID");
}

void CrosswordGenerator::OnClickLoadButton() {
    words.clear();
    if (auto text = ReadFile(fs::path(workingFolder) / "list.txt")) {
        for (std::string& line : Lines(*text))
            if (!line.empty()) words.push_back(std::move(line));
    } else {
        Warn("no list.txt in " + workingFolder);
    }
    currentWordIndex = 0;
    _listValid = false;
    CopyWord();
}

void CrosswordGenerator::CopyWord() {
    if (currentWordIndex < 0 || currentWordIndex >= int(words.size())) return;
    // A line "12,cat;dog" puts "cat;dog" in the field. A line without a second column clears it,
    // while an index outside the list leaves the old text.
    if (eng::InputField* f = WordsText.Get()) f->SetText(Column(Split(words[size_t(currentWordIndex)], ','), 1));
}

void CrosswordGenerator::OnClickNextButton() {
    // Saving must come before the index moves, since it writes the line at currentWordIndex. A
    // line that was never generated is skipped without being saved.
    if (generateButtonPressed) OnClickSaveButton();
    // May step one past the last line. Nothing is copied or saved there, and Automate uses that
    // position as its end.
    currentWordIndex = std::min(currentWordIndex + 1, int(words.size()));
    _crossword.clear();
    _listValid = false;
    CopyWord();
    generateButtonPressed = false;
}

void CrosswordGenerator::OnClickPrevButton() {
    currentWordIndex = std::max(currentWordIndex - 1, -1);
    _crossword.clear();
    _listValid = false;
    CopyWord();
    generateButtonPressed = false;
}

void CrosswordGenerator::OnClickSaveButton() {
    if (currentWordIndex < 0 || currentWordIndex >= int(words.size())) return;
    const std::string& line = words[size_t(currentWordIndex)];
    // Judged on this list's own generation, never on a grid left from another.
    const bool valid = _listValid && !_crossword.empty();
    // For the line "12,cat;dog" this writes "12,cat;dog," followed by the grid, or by nothing if
    // invalid. An invalid line also goes to the second file.
    AppendFile(fs::path(workingFolder) / "list_out.txt", line + "," + (valid ? _crossword : "") + "\n");
    if (!valid) AppendFile(fs::path(workingFolder) / "list_not_completed.txt", line + ",\n");
}

void CrosswordGenerator::OnClickCopyButton() {
    if (!_crossword.empty()) Clipboard::CopyToClipboard(_crossword);
}

void CrosswordGenerator::Automate() {
    _try = 0;
    _automationStarted = true;
    // Present (empty when every list succeeds) for whoever checks it after the walk.
    AppendFile(fs::path(workingFolder) / "list_not_completed.txt", "");
    OnClickLoadButton();
    // Load has reset the index to 0 and copied that line, so the start line has to be set and
    // copied again. A start outside the list leaves the loop unentered and reports 0 lines.
    currentWordIndex = _startIndex;
    CopyWord();
    int lines = 0, valid = 0;
    for (int i = 0; currentWordIndex >= 0 && currentWordIndex < int(words.size()); ++i) {
        for (;;) {
            OnClickGenerateButton();
            // The test follows the attempt, so a line gets up to tryCount + 1 of them: with
            // tryCount 2, _try goes 0, 1, 2 and the third failure ends it.
            if (_listValid || _try >= tryCount) break;
            ++_try;
        }
        ++lines;
        valid += _listValid ? 1 : 0;
        if (!_listValid) Warn("no valid grid for " + CurrentLineName() + " after " + std::to_string(_try + 1) + " attempts");
        // Saves this line and moves on. The count and the warning above come first because this
        // clears _listValid and changes the current line.
        OnClickNextButton();
        // Tested after a line is done, so at least one line is handled even when _maxCount is 0.
        if (currentWordIndex >= int(words.size()) || i >= _maxCount - 1) break;
        _try = 0;
    }
    _automationStarted = false;
    lastReport = "Automate: " + std::to_string(lines) + " lines, " + std::to_string(valid) + " valid";
}

void CrosswordGenerator::PrepareCSVForAutomation() {
    auto text = ReadFile(fs::path(dataFolder) / "missionconfig_original.csv");
    if (!text || text->empty()) {
        lastReport = "Prepare: no missionconfig_original.csv";
        return;
    }
    std::string out;
    int count = 0;
    for (const std::string& line : Lines(*text)) { // carriage returns already gone
        if (line.empty()) continue;
        const auto columns = Split(line, ',');
        // Keeps the first column and joins the other non-empty ones with semicolons: "7,cat,,dog"
        // becomes "7,cat;dog".
        std::string built = columns[0] + ",";
        for (size_t i = 1; i < columns.size(); ++i) {
            if (columns[i].empty()) continue;
            built += columns[i];
            if (i + 1 < columns.size()) built += ";";
        }
        // Empty columns at the end leave a separator behind: "7,cat,dog,," has built "7,cat;dog;"
        // by now.
        if (!built.empty() && built.back() == ';') built.pop_back();
        out += built + "\n";
        ++count;
    }
    AppendFile(fs::path(dataFolder) / "missionconfig_prepared.csv", out);
    lastReport = "Prepare: " + std::to_string(count) + " lines";
}

void CrosswordGenerator::MakeFinalCSV() {
    auto text = ReadFile(fs::path(dataFolder) / "missionconfig_prepared.csv");
    if (!text || text->empty()) {
        lastReport = "MakeFinal: no missionconfig_prepared.csv";
        return;
    }
    const auto lines = Lines(*text);
    int done = 0;
    // Covers zero-based rows 26 to 40 of the prepared file; a shorter file just ends the loop
    // early.
    for (int index = 26; index <= 40 && index < int(lines.size()); ++index) {
        std::vector<std::string> list;
        for (const std::string& w : Split(Column(Split(lines[size_t(index)], ','), 1), ';'))
            if (!w.empty() && w != "\r") list.push_back(Lower(w));
        currentWordIndex = index;
        bool found = false;
        if (MarkContainedWords(list)) {
            // Tries square grids from 4 by 4 up to 10 by 10, twice each, so a row costs at most 14
            // script runs and the smallest size that works wins.
            for (int n = 4; n <= 10 && !found; ++n) {
                for (int attempt = 0; attempt < 2 && !found; ++attempt) {
                    std::string grid;
                    if (GenerateCrossword(list, n, n, grid)) found = ShowGrid(grid, list, n, n);
                }
            }
        }
        if (!found) {
            eng::Log::Error("can't find solution at row " + std::to_string(index));
            lastReport = "MakeFinal: " + std::to_string(done) + " lines, stopped at row " + std::to_string(index);
            // The first row without a solution ends the whole run; later rows are not tried.
            return;
        }
        eng::Log::Info(_crossword);
        ++done;
    }
    lastReport = "MakeFinal: " + std::to_string(done) + " lines";
}

void CrosswordGenerator::OnClickJoinButton() {
    std::map<std::string, std::string, std::less<>> second;
    if (auto text = ReadFile(fs::path(workingFolder) / "list_out_try_2.txt")) {
        for (const std::string& line : Lines(*text)) {
            const auto columns = Split(line, ',');
            // A line saved with a trailing comma, as in list_not_completed.txt, gains another when
            // saved again: "12,cat;dog,," and then the grid. That puts the grid in column 3 here
            // but in column 2 for first-try lines.
            const std::string grid = Column(columns, 3);
            if (IsInteger(columns[0]) && !grid.empty()) second.emplace(columns[0], grid); // the first one wins
        }
    }
    std::string out;
    int count = 0;
    if (auto text = ReadFile(fs::path(workingFolder) / "list_out_try_1.txt")) {
        for (const std::string& line : Lines(*text)) {
            const auto columns = Split(line, ',');
            if (!IsInteger(columns[0])) continue;
            std::string grid = Column(columns, 2);
            // The second try only fills gaps. A grid from the first try is kept, and an id found
            // only in the second file is not written.
            if (grid.empty())
                if (auto it = second.find(columns[0]); it != second.end()) grid = it->second;
            if (grid.empty()) continue;
            out += columns[0] + "," + Column(columns, 1) + "," + grid + "\n";
            ++count;
        }
    }
    AppendFile(fs::path(workingFolder) / "joined.txt", out);
    lastReport = "Join: " + std::to_string(count) + " lines";
}

std::string CrosswordGenerator::CurrentLineName() const {
    std::string name = "line " + std::to_string(currentWordIndex + 1);
    if (currentWordIndex >= 0 && currentWordIndex < int(words.size()))
        name += " (" + words[size_t(currentWordIndex)] + ")";
    return name;
}

bool CrosswordGenerator::RunAction(const std::string& name) {
    const eng::InvokeTable* table = GetInvokeTable();
    // Accepts the full handler name or its short form: "Load" is tried as is, then as
    // "OnClickLoadButton". Returns false if neither is in the table.
    for (const std::string& key : {name, "OnClick" + name + "Button"})
        if (const auto* fn = table->Find(key)) {
            (*fn)(this);
            return true;
        }
    return false;
}

const eng::InvokeTable* CrosswordGenerator::GetInvokeTable() const {
    using C = CrosswordGenerator;
    // Built once and shared by all instances. RunAction can reach only what is listed here, so a
    // new handler needs its own entry.
    static const auto table = eng::MakeInvokeTable<C>({
        {"OnClickGenerateButton", &C::OnClickGenerateButton},
        {"OnClickLoadButton", &C::OnClickLoadButton},
        {"OnClickNextButton", &C::OnClickNextButton},
        {"OnClickPrevButton", &C::OnClickPrevButton},
        {"OnClickSaveButton", &C::OnClickSaveButton},
        {"OnClickCopyButton", &C::OnClickCopyButton},
        {"OnClickPrepareButton", &C::OnClickPrepareButton},
        {"OnClickMakeFinalButton", &C::OnClickMakeFinalButton},
        {"OnClickJoinButton", &C::OnClickJoinButton},
        {"Automate", &C::Automate},
    });
    return &table;
}

const eng::FieldTable& CrosswordGenerator::Fields() {
    using C = CrosswordGenerator;
    // The folders, interpreter and timeout used above are not among these fields, so they cannot
    // be set through this table.
    static const eng::FieldTable table = eng::FieldsOf<C>()
                                             .Add("WordsText", &C::WordsText)
                                             .Add("ColsText", &C::ColsText)
                                             .Add("RowsText", &C::RowsText)
                                             .Add("DisplayComponent", &C::DisplayComponent)
                                             .Add("ValidityText", &C::ValidityText)
                                             .Add("tryCount", &C::tryCount)
                                             .Add("_startIndex", &C::_startIndex)
                                             .Add("_maxCount", &C::_maxCount);
    return table;
}
PARKHAVEN_COMPONENT(CrosswordGenerator);
