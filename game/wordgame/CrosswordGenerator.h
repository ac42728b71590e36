#pragma once
// CrosswordGenerator: the developer tool that turns word lists into the word
// game's crossword grids (the scene "Scenes/CrosswordGenerator", opened by
// `parkhaven --crossword-tool DIR`; the shipped game never opens it).
//
// For a list of words (the words field, ";" between words) it asks the
// external grid generator ("crossword.py" in the data folder, run by
// `interpreter` with four arguments: the script, the words joined with ",",
// cols, rows) for a grid, shows it in the preview grid and checks with the
// game's own word search (DisplayComponentCtrl::IsValid) that every word is
// placed. A word that another word begins with is sent behind a mark (the
// twelve `encodeMasks`), so the generator keeps it apart; the mark's cell
// comes back empty.
//
// Files: the working folder holds "list.txt" (read: identifier, ",", words),
// "list_out.txt" and "list_not_completed.txt" (appended by Save),
// "list_out_try_1.txt" / "list_out_try_2.txt" (read by Join) and
// "joined.txt" (appended by Join); the data folder holds "crossword.py",
// "missionconfig_original.csv" (read by Prepare), "missionconfig_prepared.csv"
// (appended by Prepare, read by MakeFinal). The command line gives one folder
// for both.
//
// Every operation runs synchronously on the main thread; a generator run
// blocks for at most `generatorTimeout` seconds and is then killed. Each
// control leaves a one-line summary in `lastReport`.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

class DisplayComponentCtrl;
namespace eng {
class InputField;
class Text;
} // namespace eng

class CrosswordGenerator : public eng::Component {
public:
    static constexpr std::array<char, 12> encodeMasks{'@', '*', '$', '%', '^', '&', '~', '`', '|', '{', '}', '?'};

    // Set in the scene.
    eng::Handle<eng::InputField> WordsText, ColsText, RowsText;
    eng::Handle<DisplayComponentCtrl> DisplayComponent;
    eng::Handle<eng::Text> ValidityText;

    std::string _crossword; // the last generated grid ("#" for empty cells)
    int tryCount = 10;      // extra attempts per list in Automate
    bool generateButtonPressed = false;
    std::vector<std::string> words; // the lines of list.txt
    int currentWordIndex = 0;
    int encodedIndex = 0; // marks used so far
    bool _automationStarted = false;
    int _try = 0;
    int _startIndex = 0; // first line of Automate
    int _maxCount = 250; // lines per Automate

    std::string workingFolder = ".";
    std::string dataFolder = ".";
    std::string interpreter = "/usr/bin/python";
    float generatorTimeout = 30.0f; // seconds

    std::string lastReport;

    // ---- controls ----
    void OnClickGenerateButton();
    void OnClickLoadButton();
    void OnClickNextButton();
    void OnClickPrevButton();
    void OnClickSaveButton();
    void OnClickCopyButton();
    void OnClickPrepareButton() { PrepareCSVForAutomation(); }
    void OnClickMakeFinalButton() { MakeFinalCSV(); }
    void OnClickJoinButton();
    void Automate();

    // ---- inner operations ----
    // Marks contained words, generates, shows the grid and its verdict. False
    // when no grid came back (the preview and the verdict stay as they were).
    bool CreateCrossword(std::vector<std::string> words, int cols, int rows);
    // Runs the generator; on success `crosswordoutput` and `_crossword` get the
    // grid and the marks leave `words`.
    bool GenerateCrossword(std::vector<std::string>& words, int cols, int rows, std::string& crosswordoutput);
    void CopyWord();
    // The next mark followed by `str`; nullopt when all twelve are used.
    std::optional<std::string> EncodeString(const std::string& str);
    static std::string DecodeString(std::string str);
    void PrepareCSVForAutomation();
    void MakeFinalCSV();

    // The last Generate made a grid in which the search places every word of
    // its own list (what Save and Automate judge).
    bool currentListValid() const { return _listValid; }
    // Runs a control by its name (Generate, Load, Next, Prev, Save, Copy,
    // Prepare, MakeFinal, Join, Automate); false for an unknown name.
    bool RunAction(const std::string& name);

    void Awake() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    // Marks every word another word begins with (CreateCrossword's and
    // MakeFinalCSV's first step). False when the marks ran out.
    bool MarkContainedWords(std::vector<std::string>& list);
    bool ShowGrid(const std::string& grid, const std::vector<std::string>& list, int cols, int rows);
    std::string CurrentLineName() const;

    bool _listValid = false;
};
