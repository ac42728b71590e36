/*
 * Shows a level's crossword as letter cells and judges the words played on it. SetData comes
 * first: it sizes the layout, has the data list build the cells and records where each word lies.
 * The lookups turn a word into its cells through those records, and Reveal, the hints and the
 * resource markers all work on the cells they return. Reveal also keeps the lists of found words
 * and ends the mission once the grid is complete.
 */
#include "wordgame/DisplayComponentCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "progression/TutorialController.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"
#include "wordgame/DisplayComponentItemCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"
#include "wordgame/WordDictionary.h"

namespace {
void PlaySound(const char* name) { CoreServices::PlaySoundEffect(name, false, 1.0f, 1.0f, false); }
bool Contains(const std::vector<std::string>& list, const std::string& w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}
// Null when the grid has no GameOverlayWindowCtrl above it, so callers must test the result.
KeypadComponentCtrl* Wheel(const DisplayComponentCtrl& grid) {
    GameOverlayWindowCtrl* hud = grid.GetComponentInParent<GameOverlayWindowCtrl>();
    return hud ? hud->KeyPadComponent.Get() : nullptr;
}
} // namespace

const eng::FieldTable& DisplayComponentCtrl::Fields() {
    using D = DisplayComponentCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
                                             .Base<UIBehaviour>()
                                             .Add("DisplayComponentItem", &D::DisplayComponentItem)
                                             .Add("DataList", &D::DataList);
    return table;
}
PARKHAVEN_COMPONENT(DisplayComponentCtrl);

void DisplayComponentCtrl::Awake() {
    // RenderDisplay puts the grid back to this position for each new crossword.
    if (auto* rt = GetComponent<eng::RectTransform>()) _initialPosition = rt->anchoredPosition;
    if (!DataList) DataList = GetComponent<DataListComponentCtrl>();
}

void DisplayComponentCtrl::OnDestroy() { _previewHide.Cancel(); }

// ---- building ----
void DisplayComponentCtrl::SetData(const std::string& crossword, const std::vector<std::string>& words, int cols,
                                   int rows) {
    _previewHide.Cancel();
    _words = words;
    // Negative sizes become 0, since they are later cast to size_t to size the arrays. Both sizes
    // must be set before RefreshGridSize and RenderDisplay, and the first must precede the second,
    // which computes its padding from the cell size.
    _cols = std::max(cols, 0);
    _rows = std::max(rows, 0);
    RefreshGridSize();
    _revealedWords.clear();
    _revealedHintWords.clear();
    _revealedBonusWords.clear();
    lastRevealedWord.clear();
    _crossword = crossword;
    RenderDisplay(crossword);
    _rowWordsMap.clear();
    _columnWordsMap.clear();
    _occuppyMap.assign(size_t(_cols) * size_t(_rows), 0);
    const auto placed = Crossword::PlaceWords(crossword, words, _cols, _rows);
    for (size_t i = 0; i < words.size(); ++i) {
        // A word without a placement gets no map entry, so ContainsWord denies it and Reveal
        // treats it as a word outside the grid.
        if (!placed[i]) continue;
        const Crossword::Placement& p = *placed[i];
        (p.horizontal ? _rowWordsMap : _columnWordsMap)[words[i]] = {p.row, p.col};
        for (size_t k = 0; k < words[i].size(); ++k) {
            const int r = p.row + (p.horizontal ? 0 : int(k));
            const int c = p.col + (p.horizontal ? int(k) : 0);
            // On 5 columns, a three-letter word starting at row 1, column 2 marks 7, 8 and 9 when
            // it runs along the row, and 7, 12 and 17 when it runs down.
            _occuppyMap[size_t(r) * size_t(_cols) + size_t(c)] = 1;
        }
    }
}

void DisplayComponentCtrl::RefreshGridSize() {
    _gridLayoutGroup = GetComponent<eng::GridLayoutGroup>();
    eng::GridLayoutGroup* g = _gridLayoutGroup.Get();
    auto* rt = GetComponent<eng::RectTransform>();
    if (!g || !rt || _cols <= 0) return;
    g->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = _cols;
    // Cells are square and fitted to the width alone: 700 wide with 7 columns and spacing 5 gives
    // 100 - 5 = 95, unless maxCellSize is smaller. The test above keeps the division from meeting
    // zero columns.
    const float edge = std::min(rt->size().x / float(_cols) - g->spacing.x, maxCellSize);
    g->cellSize = {edge, edge};
}

void DisplayComponentCtrl::RenderDisplay(const std::string& crossword) {
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->anchoredPosition = _initialPosition;
    // The array gets its full size before the list is tested, so that without a list Cell finds
    // empty handles instead of reading out of range.
    _displayComponentItemsArray.assign(size_t(_cols) * size_t(_rows), {});
    DataListComponentCtrl* list = DataList.Get();
    if (!list) return;
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = DisplayComponentItem;
    // Each character gets an item, empty ones too, so that an item's index equals row * _cols +
    // column, which the lookup below relies on.
    for (size_t i = 0; i < crossword.size(); ++i) {
        auto o = std::make_shared<DisplayComponentItemOptions>();
        o->id = int(i);
        o->letter = std::string(1, crossword[i]);
        options->list.push_back(o);
    }
    list->Clear();
    list->SetData(options);
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < _cols; ++c)
            if (auto* cell = dynamic_cast<DisplayComponentItemCtrl*>(list->GetItem(r * _cols + c)))
                _displayComponentItemsArray[size_t(r * _cols + c)] = cell;
    // Centre the letters: empty outer columns shift the grid half a cell each.
    auto columnEmpty = [&](int c) {
        // Columns outside the grid don't count as empty, so a grid of one column is not shifted
        // for a neighbour that doesn't exist.
        if (c < 0 || c >= _cols) return false;
        for (int r = 0; r < _rows; ++r) {
            const size_t i = size_t(r * _cols + c);
            if (i < crossword.size() && !Crossword::IsEmptyCell(crossword[i])) return false;
        }
        return true;
    };
    if (eng::GridLayoutGroup* g = _gridLayoutGroup.Get()) {
        const int emptyLast = int(columnEmpty(_cols - 1)) + int(columnEmpty(_cols - 2));
        const int emptyFirst = int(columnEmpty(0)) + int(columnEmpty(1));
        // With 95-wide cells and one empty first column, x is -47.5, which floors to -48: the left
        // padding becomes -48 and the right 48. The two cancel out, so the grid moves without
        // changing its total width.
        const float x = g->cellSize.x * float(emptyLast - emptyFirst) * 0.5f;
        g->padding.left = int(std::floor(x));
        g->padding.right = -int(std::floor(x));
    }
}

void DisplayComponentCtrl::FillResources() {
    if (!Items::instance) return;
    SceneController* sc = SceneController::instance.Get();
    const int mission = sc ? sc->currentMission : 0;
    const int food = Items::instance->GetFoodResourceFromMission(mission);
    const int tokens = Items::instance->GetTokenResourceFromMission(mission);
    int resource = -1, amount = 0;
    // Food wins when the mission has both. The amount also serves as the length of the word that
    // will carry the resource.
    if (food > 0) resource = 792, amount = food;
    else if (tokens > 0) resource = 793, amount = tokens;
    if (resource != -1) {
        std::vector<const std::string*> group; // words of that length, level order
        for (const std::string& w : _words)
            if (int(w.size()) == amount) group.push_back(&w);
        if (!group.empty()) {
            // The choice is fixed per mission: with three words of that length, mission 7 takes
            // index 1. If the level has no such word, nothing is marked.
            const std::string& word = *group[size_t(mission) % group.size()];
            for (DisplayComponentItemCtrl* cell : CellsOf(word)) cell->SetAvailableResource(resource, 1);
        }
    }
    // Tested apart from the marking above, so the introduction also appears when food took the
    // word. The stored flag keeps it from showing again.
    if (tokens > 0 && !LocalStore::GetDataBool("token_intro", false)) {
        if (UIController* ui = UIController::instance.Get())
            ui->ShowNewFeatureWindow("Carnival", "Collect 40 tokens to spin for rewards.", "token_intro_thumb", "");
        LocalStore::SetData("token_intro", true);
    }
}

// ---- lookups ----
std::optional<Crossword::Placement> DisplayComponentCtrl::PlacementOf(const std::string& word) const {
    // Rows are asked first, so a word found in both maps is reported with its row placement.
    if (auto it = _rowWordsMap.find(word); it != _rowWordsMap.end())
        return Crossword::Placement{it->second.first, it->second.second, true};
    if (auto it = _columnWordsMap.find(word); it != _columnWordsMap.end())
        return Crossword::Placement{it->second.first, it->second.second, false};
    return std::nullopt;
}

bool DisplayComponentCtrl::ContainsWord(const std::string& word) const {
    return _rowWordsMap.count(word) > 0 || _columnWordsMap.count(word) > 0;
}

DisplayComponentItemCtrl* DisplayComponentCtrl::Cell(int row, int col) const {
    // Callers may pass any position; outside the grid, or where no cell was built, they get null.
    if (row < 0 || col < 0 || row >= _rows || col >= _cols) return nullptr;
    return _displayComponentItemsArray[size_t(row * _cols + col)].Get();
}

std::vector<DisplayComponentItemCtrl*> DisplayComponentCtrl::CellsOf(const std::string& word) const {
    std::vector<DisplayComponentItemCtrl*> out;
    const auto p = PlacementOf(word);
    if (!p) return out;
    // Cells come in letter order, with absent ones left out, so the list can be shorter than the
    // word.
    for (size_t k = 0; k < word.size(); ++k)
        if (DisplayComponentItemCtrl* c = Cell(p->row + (p->horizontal ? 0 : int(k)), p->col + (p->horizontal ? int(k) : 0)))
            out.push_back(c);
    return out;
}

bool DisplayComponentCtrl::IsAllLettersRevealed() const {
    bool any = false;
    for (const auto& h : _displayComponentItemsArray) {
        const DisplayComponentItemCtrl* c = h.Get();
        if (!c || !c->IsLetter()) continue;
        any = true;
        if (!c->revealed) return false;
    }
    // A grid without letters counts as not revealed; otherwise an empty grid would pass for a
    // finished one in Reveal.
    return any;
}

bool DisplayComponentCtrl::IsValid() const {
    if (_words.empty() && _crossword.empty()) return false;
    // The maps are keyed by word, so a word listed twice and placed twice in the same direction
    // counts once and makes the grid invalid.
    const size_t placed = _rowWordsMap.size() + _columnWordsMap.size();
    return placed == _words.size() && size_t(_cols) * size_t(_rows) >= _crossword.size();
}

// ---- judging ----
void DisplayComponentCtrl::Reveal(const std::string& word, bool instant) {
    // Set before any judging, so it holds wrong and bonus words too.
    lastRevealedWord = word;
    KeypadComponentCtrl* wheel = Wheel(*this);
    SceneController* sc = SceneController::instance.Get();
    // Instant words never reach the dictionary or bonus branches; one without a placement is
    // dropped without effect.
    if (ContainsWord(word) || instant) {
        const auto p = PlacementOf(word);
        if (!p) return;
        if (!Contains(_revealedWords, word) || instant) {
            const auto cells = CellsOf(word);
            for (size_t k = 0; k < cells.size(); ++k) {
                // This is the cell's column or row in the grid, not the letter's place in the
                // word: a row word starting at column 2 passes 2, 3, 4.
                const int index = p->horizontal ? p->col + int(k) : p->row + int(k);
                cells[k]->Reveal(true, index, instant, 0.45f);
                if (wheel) wheel->TweenMoveInstantLettersToTarget(true, cells[k]);
            }
            if (wheel && !instant) wheel->HidePreviewAfter(1.0f);
            // An instant reveal can repeat a listed word; adding it twice would make the count
            // below reach the total too early.
            if (!Contains(_revealedWords, word)) _revealedWords.push_back(word);
            if (!instant) PlaySound("word_finished");
            // The letters are tested as well because crossing words can open a word that was never
            // entered itself.
            if (_revealedWords.size() >= _words.size() || IsAllLettersRevealed()) FinishMission();
            if (!instant && sc) sc->OnRevealWord(true);
            return;
        }
        // A word already found only bounces its cells, then goes on to the wheel call at the end.
        for (DisplayComponentItemCtrl* c : CellsOf(word)) c->DoPunchScale(0.5f);
    } else if (!WordDictionary::instance || !WordDictionary::instance->IsWordIsInDictionary(word)) {
        // Without a dictionary, every word outside the grid ends up here as wrong.
        if (sc) sc->OnRevealWord(false);
    } else if (Contains(_revealedBonusWords, word)) {
        if (WindowController* wc = WindowController::instance.Get())
            if (eng::GameObject* panel = wc->BonusResourcePanel.Get())
                if (ResourcePanelCtrl* r = panel->GetComponent<ResourcePanelCtrl>()) r->PunchScaleAndRotation();
        PlaySound("coin_collection_2");
    } else {
        // Recorded first, so that entering the same word again takes the branch above and is not
        // reported to the overlay twice.
        _revealedBonusWords.push_back(word);
        if (GameOverlayWindowCtrl* hud = GetComponentInParent<GameOverlayWindowCtrl>()) hud->OnGetBonusWord(word);
        if (UIController* ui = UIController::instance.Get()) ui->ShowLogWindow("Bonus Word!", 1.5f);
        PlaySound("coin_collection_2");
        eng::Log::Info("Bonus word!");
    }
    // Reached by repeated, wrong and bonus words; a newly opened word has already returned after
    // sending its letters to the cells.
    if (wheel) wheel->TweenMoveInstantLettersToTarget(false, nullptr);
}

void DisplayComponentCtrl::FinishMission() {
    // While a tutorial is playing, completing the grid does not end the mission.
    if (TutorialController* t = TutorialController::instance.Get(); t && t->isTutorialPlaying) return;
    if (GameOverlayWindowCtrl* hud = GetComponentInParent<GameOverlayWindowCtrl>()) {
        ++_finishCount;
        hud->FinishMission();
    }
}

bool DisplayComponentCtrl::RevealHint() {
    const std::string* chosen = nullptr;
    // Takes the first placed word, in level order, that is neither found nor used up by hints. The
    // pointer stays valid because _words is not changed here.
    for (const std::string& w : _words)
        if (!Contains(_revealedWords, w) && !Contains(_revealedHintWords, w) && ContainsWord(w)) {
            chosen = &w;
            break;
        }
    if (!chosen) return false;
    const auto cells = CellsOf(*chosen);
    for (size_t k = 0; k < cells.size(); ++k) {
        // Opens one letter per call: for CAT with C showing, this call opens A and the next one T.
        if (cells[k]->revealed || cells[k]->revealedAsHint) continue;
        cells[k]->RevealAsHint(true);
        // Opening the last letter retires the word, so the next hint moves on to another one.
        if (k + 1 == cells.size()) _revealedHintWords.push_back(*chosen);
        return true;
    }
    // Every cell was already showing, so no hint was given; the word is retired and a further call
    // can try the next.
    _revealedHintWords.push_back(*chosen);
    return false;
}

void DisplayComponentCtrl::SetRevealedWords(const std::vector<std::string>& words) {
    // Replays found words without sound or OnRevealWord, but still fills _revealedWords and can
    // finish the mission. SetData must have run before, since it clears that list and creates the
    // placements.
    for (const std::string& w : words) Reveal(w, true);
}

void DisplayComponentCtrl::RevealAll(bool instant) {
    // Opens the cells directly, so no word is recorded as found and FinishMission is not called.
    for (const auto& h : _displayComponentItemsArray)
        if (DisplayComponentItemCtrl* c = h.Get()) c->Reveal(true, 0, instant, 0.0f);
}
