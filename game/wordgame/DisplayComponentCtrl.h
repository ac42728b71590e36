#pragma once
// DisplayComponentCtrl: the crossword grid of a word level (the HUD's
// DisplayComponent; the crossword authoring tool validates with it too).
// SetData builds the cells and places the level's words with the one search
// of wordgame/CrosswordSearch.h; Reveal judges a word the wheel submits:
//   a placed word found for the first time lights its cells 0.05 s apart
//     from 0.45 s (by column or row), sends the preview letters to them,
//     pays the streak (SceneController::OnRevealWord(true)) and ends the
//     level once every word (or every letter cell) is found;
//   a placed word found before only pulses;
//   a word the dictionary knows is a bonus word, paid once;
//   anything else is wrong (SceneController::OnRevealWord(false)).
// While the tutorial plays, the finished grid does not end the level (the
// introduction does). Hints show single letters, word by word in level
// order. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "ui/UIBehaviour.h"
#include "wordgame/CrosswordSearch.h"

class DataListComponentCtrl;
class DisplayComponentItemCtrl;
namespace eng {
class GridLayoutGroup;
}

class DisplayComponentCtrl : public UIBehaviour {
public:
    static constexpr float maxCellSize = 150.0f;

    std::string DisplayComponentItem = "UI/Parts/WordCell";
    eng::Handle<DataListComponentCtrl> DataList;

    std::string lastRevealedWord;

    void SetData(const std::string& crossword, const std::vector<std::string>& words, int cols, int rows);
    void RefreshGridSize();
    void RenderDisplay(const std::string& crossword);
    void FillResources();
    void Reveal(const std::string& word, bool instant);
    bool ContainsWord(const std::string& word) const;
    bool IsAllLettersRevealed() const;
    void FinishMission();
    bool RevealHint();
    const std::vector<std::string>& GetRevealedWords() const { return _revealedWords; }
    void SetRevealedWords(const std::vector<std::string>& words);
    void RevealAll(bool instant);
    bool IsValid() const;

    // Where a placed word lies (nullopt: not placed).
    std::optional<Crossword::Placement> PlacementOf(const std::string& word) const;
    DisplayComponentItemCtrl* Cell(int row, int col) const;
    // The cells of a placed word, first letter first.
    std::vector<DisplayComponentItemCtrl*> CellsOf(const std::string& word) const;
    const std::vector<std::string>& words() const { return _words; }
    const std::vector<std::string>& revealedBonusWords() const { return _revealedBonusWords; }
    const std::vector<std::string>& revealedHintWords() const { return _revealedHintWords; }
    int cols() const { return _cols; }
    int rows() const { return _rows; }
    // The grid has finished its level (FinishMission reached the HUD).
    int finishCount() const { return _finishCount; }

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    std::string _crossword;
    std::vector<std::string> _words;
    int _cols = 0, _rows = 0;
    std::vector<eng::Handle<DisplayComponentItemCtrl>> _displayComponentItemsArray; // row-major
    std::map<std::string, std::pair<int, int>, std::less<>> _rowWordsMap, _columnWordsMap;
    std::vector<int> _occuppyMap;
    std::vector<std::string> _revealedWords, _revealedBonusWords, _revealedHintWords;
    glm::vec2 _initialPosition{0.0f};
    eng::Handle<eng::GridLayoutGroup> _gridLayoutGroup;
    eng::TimerHandle _previewHide;
    int _finishCount = 0;
};
