/*
 * Runs the letter wheel: it builds the buttons on a circle, collects a word as the player drags
 * across them and hands it over on release. OnStartDrawing appends letters, Update notices the
 * release, OnFinishDrawing lets the grid judge the word and _EndWord wipes the drawing state.
 * _instantInput is the word so far and is shared by all of them, so it must survive until the grid
 * has answered. The preview above the wheel outlives the word: its flights, delayed clear and
 * shake go on until they end or the next word cancels them.
 */
#include "wordgame/KeypadComponentCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/CoreServices.h"
#include "core/QuestsController.h"
#include "core/SceneController.h"
#include "core/Extensions.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/templates/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "progression/TutorialWindows.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/DisplayComponentItemCtrl.h"

namespace {
void PlaySound(const char* name) { CoreServices::PlaySoundEffect(name, false, 1.0f, 1.0f, false); }

eng::RectTransform* RectOf(const eng::GameObject* go) { return go ? go->GetComponent<eng::RectTransform>() : nullptr; }
} // namespace

const eng::FieldTable& KeypadComponentCtrl::Fields() {
    using K = KeypadComponentCtrl;
    static const eng::FieldTable table = eng::FieldsOf<K>()
                                             .Add("KeypadButton", &K::KeypadButton)
                                             .Add("KeypadLine", &K::KeypadLine)
                                             .Add("InstantLetterItem", &K::InstantLetterItem)
                                             .Add("LinesPanel", &K::LinesPanel)
                                             .Add("LettersPanel", &K::LettersPanel)
                                             .Add("InstantInputDisplay", &K::InstantInputDisplay)
                                             .Add("InstantInputDisplayText", &K::InstantInputDisplayText);
    return table;
}
PARKHAVEN_COMPONENT(KeypadComponentCtrl);

// The table is empty: this component offers no methods to be invoked by name.
const eng::InvokeTable* KeypadComponentCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<KeypadComponentCtrl>({});
    return &table;
}

void KeypadComponentCtrl::Awake() {}

void KeypadComponentCtrl::Start() {
    _lines.clear();
    if (DataListComponentCtrl* d = InstantInputDisplay.Get()) d->gameObject()->SetActive(false);
}

// Stops the delayed work that would act on the wheel or its preview after it is gone.
void KeypadComponentCtrl::OnDestroy() {
    _CancelPreviewSteps();
    _layoutUnlock.Cancel();
    _typing.Kill();
}

// ---- building ----
void KeypadComponentCtrl::PlaceLetters(const std::vector<std::string>& letters) {
    // A new level: nothing of the last one's word may run on.
    _CancelPreviewSteps();
    _layoutUnlock.Cancel();
    for (eng::Tween& t : _layoutMoves) t.Kill();
    _layoutMoves.clear();
    // Clears the lock a running layout may have left. Otherwise the shuffle at the end would
    // return early and the new buttons would stay piled up in the centre.
    _isPositioning = false;
    _EndWord();
    if (DataListComponentCtrl* d = InstantInputDisplay.Get())
        for (UIBehaviour* item : d->GetItems())
            if (auto* l = dynamic_cast<InstantLetterItemCtrl*>(item)) l->StopFlight();
    SetInstantInputDisplay("");
    if (DataListComponentCtrl* d = InstantInputDisplay.Get()) d->gameObject()->SetActive(false);

    eng::GameObject* panel = LettersPanel.Get();
    if (!panel) return;
    // Gone at once (not at the frame's end), so the new buttons' names are
    // the only ones the tutorial hand finds.
    while (panel->transform()->childCount() > 0)
        eng::GameObject::DestroyImmediate(panel->transform()->GetChild(0)->gameObject());
    buttons.clear();
    const size_t n = letters.size();
    // An empty level leaves an empty wheel; it also keeps the scale below from dividing by zero.
    if (n == 0) return;
    // Fewer letters get bigger buttons: 8 letters give 0.76 + 0.75 = 1.51, 4 letters give 0.76 +
    // 1.5 = 2.26.
    const float scale = 0.76f + (8.0f / float(n)) * 0.75f;
    for (const std::string& letter : letters) {
        eng::GameObject* go = eng::Templates::Instantiate(KeypadButton, panel->transform());
        KeypadButtonCtrl* b = go ? go->GetComponent<KeypadButtonCtrl>() : nullptr;
        if (!b) {
            eng::Log::Error("Letter wheel: template " + KeypadButton + " has no KeypadButtonCtrl");
            if (go) eng::GameObject::DestroyImmediate(go);
            continue;
        }
        // Numbers repeated letters so that each button has its own name: A, B, A become Key_A,
        // Key_B and Key_A2. The count runs before this button joins the list.
        const int same = int(std::count_if(buttons.begin(), buttons.end(), [&](const auto& h) {
            return h && h->letter == letter;
        }));
        go->name = "Key_" + letter + (same > 0 ? std::to_string(same + 1) : "");
        go->SetActive(true);
        b->SetData(letter);
        // Starts in the centre; the animated layout at the end spreads the buttons out to the
        // circle.
        if (eng::RectTransform* rt = b->rect()) rt->anchoredPosition = {0.0f, 0.0f};
        go->transform()->localScale = glm::vec3(scale);
        buttons.emplace_back(b);
    }
    ShuffleAndPositionLetters(true);
}

void KeypadComponentCtrl::ShuffleAndPositionLetters(bool animationNeeded) {
    // A second shuffle during a layout is ignored, so tweens of two layouts never pull at the same
    // button.
    if (_isPositioning) return;
    _isPositioning = true;
    const size_t n = buttons.size();
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = int(i);
    // Shuffles the indices and not the buttons themselves, so `buttons` keeps the level's letter
    // order.
    Extensions::Shuffle(order);
    _layoutMoves.clear();
    for (size_t k = 0; k < n; ++k) {
        KeypadButtonCtrl* b = buttons[size_t(order[k])].Get();
        eng::RectTransform* rt = b ? b->rect() : nullptr;
        if (!rt) continue;
        // Sine for x and cosine for y put the slots clockwise from the top. With four buttons the
        // first sits at 90 degrees, to the right, and the last at 360, at the top.
        const float angle = glm::radians(360.0f / float(n) * float(k + 1));
        const glm::vec2 to{radius * std::sin(angle), radius * std::cos(angle)};
        if (animationNeeded) {
            const glm::vec2 target{std::round(to.x), std::round(to.y)};
            _layoutMoves.push_back(eng::UITweens::AnchorPos(rt, target, layoutSeconds));
        } else {
            rt->anchoredPosition = to;
        }
    }
    eng::Handle<KeypadComponentCtrl> self(this);
    _layoutUnlock.Cancel();
    // Unlocks after the same time the moves take. Without animation the lock lasts as long, so
    // quick repeats are held back there too.
    _layoutUnlock = eng::Timers::After(layoutSeconds, [self] {
        if (KeypadComponentCtrl* k = self.Get()) k->_isPositioning = false;
    }, {.realTime = false, .owner = Id()});
}

// With repeated letters this returns the first button in level order; null when no button has the
// letter.
KeypadButtonCtrl* KeypadComponentCtrl::GetKeypadButton(const std::string& letter) const {
    for (const auto& h : buttons)
        if (KeypadButtonCtrl* b = h.Get(); b && b->letter == letter) return b;
    return nullptr;
}

// ---- drawing ----
void KeypadComponentCtrl::OnStartDrawing(KeypadButtonCtrl* button) {
    if (!button) return;
    const bool newWord = !isTypingStarted;
    if (newWord) _CancelPreviewSteps(); // the last word's clear and shake must not touch this one
    // Keeps the step before this one, which is what OnEnterPreviouslyConnectedButton needs to take
    // a letter back.
    _previousButton = _currentButton;
    _previousLine = _currentLine;
    if (_currentButton) {
        button->isDrawStarted = false;
        button->SetSelected(false);
        _currentButton.Reset();
    }
    _currentButton = button;
    if (KeypadLineCtrl* line = _currentLine.Get()) {
        // The loose line of the last letter is tied to this button, and a new loose line starts
        // from here below.
        line->SetEndButton(button);
        _currentLine.Reset();
    }
    if (eng::GameObject* panel = LinesPanel.Get()) {
        eng::GameObject* go = eng::Templates::Instantiate(KeypadLine, panel->transform());
        if (KeypadLineCtrl* line = go ? go->GetComponent<KeypadLineCtrl>() : nullptr) {
            go->SetActive(true);
            line->SetData(RectOf(panel), button);
            _lines.emplace_back(line);
            _currentLine = line;
        } else if (go) {
            eng::GameObject::Destroy(go);
        }
    }
    if (newWord) {
        _typing.Kill();
        _typing = eng::Tweens::Scale(transform(), 1.025f, 0.25f);
    }
    isTypingStarted = true;
    button->isDrawStarted = true;
    _instantInput += button->letter;
    if (DataListComponentCtrl* d = InstantInputDisplay.Get()) d->gameObject()->SetActive(true);
    SetInstantInputDisplay(_instantInput);
    if (TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get()) w->HideHandSuggestion();
    // Every button leaves its resting touch size while a word is drawn; OnFinishDrawing switches
    // them back.
    for (const auto& h : buttons)
        if (KeypadButtonCtrl* b = h.Get()) b->ChangeInteractableRegionSize(false);
    if (GameOverlayWindowCtrl* hud = GetComponentInParent<GameOverlayWindowCtrl>()) hud->HintButtonHilightAnimation();
}

// Takes back the last letter when the drag returns to the one before it. Other buttons are
// ignored, as is a return when no step is remembered.
void KeypadComponentCtrl::OnEnterPreviouslyConnectedButton(KeypadButtonCtrl* button) {
    if (!button || !_previousButton || _previousButton.Get() != button) return;
    // Both lines go at once and leave the list, so the line drawn next never
    // ends a destroyed one.
    for (eng::Handle<KeypadLineCtrl>* h : {&_currentLine, &_previousLine}) {
        if (KeypadLineCtrl* line = h->Get()) {
            const eng::Handle<KeypadLineCtrl> gone = *h;
            std::erase_if(_lines, [&](const auto& l) { return l == gone; });
            eng::GameObject::Destroy(line->gameObject());
        }
        h->Reset();
    }
    if (KeypadButtonCtrl* current = _currentButton.Get()) {
        current->isDrawStarted = false;
        current->SetSelected(false);
    }
    // Two letters go because OnStartDrawing adds one again. For CAT with the drag back on A, the
    // text is cut to C and redrawing A makes it CA. This counts on each button holding a single
    // character.
    if (_instantInput.size() >= 2) _instantInput.resize(_instantInput.size() - 2);
    else _instantInput.clear();
    eng::Log::Info(_instantInput);
    // Continue from the letter before: no line is current, so none is ended.
    KeypadButtonCtrl* previous = _previousButton.Get();
    OnStartDrawing(previous);
    _previousLine.Reset();
    // The redraw has just stored the dropped letter as the previous one. Forgetting it means
    // another step back needs a new letter first.
    _previousButton.Reset();
}

void KeypadComponentCtrl::Update() {
    const bool pressed = eng::Input::GetMouseButtonDown(0);
    const bool released = eng::Input::GetMouseButtonUp(0);
    // A press with no word under way cleans up as well, in case the last release was not seen. A
    // release also runs this when nothing was drawn; the empty text then skips the judging.
    if ((pressed && !isTypingStarted) || released) {
        // Must come before _EndWord, which clears _instantInput: the grid's answer sends preview
        // letters by matching them against that text.
        if (!_instantInput.empty()) OnFinishDrawing();
        _typing.Kill();
        eng::Handle<KeypadComponentCtrl> self(this);
        _typing = eng::Tweens::Scale(transform(), 1.0f, 0.5f).OnComplete([self] {
            if (KeypadComponentCtrl* k = self.Get()) k->transform()->localScale = glm::vec3(1.0f);
        });
        _EndWord();
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::B)) OnGetBonusWord("test");
}

// Resets the drawing but leaves the preview alone, so letters can still fly to the grid or shake
// after the word is over.
void KeypadComponentCtrl::_EndWord() {
    isTypingStarted = false;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (KeypadButtonCtrl* b = it->Get()) {
            b->isDrawStarted = false;
            b->SetSelected(false);
        }
    for (auto it = _lines.rbegin(); it != _lines.rend(); ++it)
        if (KeypadLineCtrl* line = it->Get()) eng::GameObject::Destroy(line->gameObject());
    _lines.clear();
    _currentButton.Reset();
    _currentLine.Reset();
    _previousButton.Reset();
    _previousLine.Reset();
    _instantInput.clear();
}

void KeypadComponentCtrl::OnFinishDrawing() {
    // A copy, so the grid and the listeners get the same word even if one of them makes the wheel
    // start afresh.
    const std::string word = _instantInput;
    if (GameOverlayWindowCtrl* hud = GetComponentInParent<GameOverlayWindowCtrl>())
        if (DisplayComponentCtrl* grid = hud->DisplayComponent.Get()) grid->Reveal(word, false);
    // Raised after the grid has judged, so listeners see the result already in place.
    OnRevealWord.Raise(word);
    for (const auto& h : buttons)
        if (KeypadButtonCtrl* b = h.Get()) b->ChangeInteractableRegionSize(true);
}

// ---- preview ----
void KeypadComponentCtrl::SetInstantInputDisplay(const std::string& text) {
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    if (!list) return;
    // Puts the row back in its place, since a shake killed midway leaves it shifted.
    if (eng::RectTransform* rt = list->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {0.0f, 815.0f};
    auto options = std::make_shared<DataListComponentOptions>();
    options->prefab = InstantLetterItem;
    for (size_t i = 0; i < text.size(); ++i) {
        auto o = std::make_shared<InstantLetterItemOptions>();
        // The index doubles as the position in _instantInput, which is how
        // TweenMoveInstantLettersToTarget finds the item for a letter.
        o->id = int(i);
        o->letter = std::string(1, text[i]);
        options->list.push_back(o);
    }
    list->Clear();
    list->SetData(options);
}

bool KeypadComponentCtrl::previewShown() const {
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    return list && list->gameObject()->activeSelf();
}

// Letters hidden one by one are left out, so this can be shorter than the word drawn; a hidden
// preview gives an empty string.
std::string KeypadComponentCtrl::PreviewText() const {
    std::string out;
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    if (!list || !list->gameObject()->activeSelf()) return out;
    for (UIBehaviour* item : list->GetItems())
        if (auto* l = dynamic_cast<InstantLetterItemCtrl*>(item); l && l->gameObject()->activeSelf()) out += l->letter();
    return out;
}

void KeypadComponentCtrl::HidePreviewAfter(float seconds) {
    // A new request replaces the waiting one. It empties the letters but leaves the preview object
    // active.
    _previewClear.Cancel();
    eng::Handle<KeypadComponentCtrl> self(this);
    _previewClear = eng::Timers::After(seconds, [self] {
        if (KeypadComponentCtrl* k = self.Get()) k->SetInstantInputDisplay("");
    }, {.realTime = false, .owner = Id()});
}

void KeypadComponentCtrl::_CancelPreviewSteps() {
    _previewClear.Cancel();
    _shake.Kill();
}

// On failure the preview just clears after half a second and the cell may be null. On success this
// is called per cell and needs _instantInput still filled.
void KeypadComponentCtrl::TweenMoveInstantLettersToTarget(bool success, DisplayComponentItemCtrl* cell) {
    if (!success) {
        HidePreviewAfter(0.5f);
        return;
    }
    if (_instantInput.empty() || !cell) return;
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    if (!list) return;
    const std::string& letter = cell->letter();
    const glm::vec3 target = cell->transform()->position();
    for (size_t i = 0; i < _instantInput.size(); ++i) {
        // Compares with the cell's stored letter, not its upper-cased label, so the case must
        // match. Cells without a single-character letter attract nothing.
        if (letter.size() != 1 || _instantInput[i] != letter[0]) continue;
        if (auto* item = dynamic_cast<InstantLetterItemCtrl*>(list->GetItem(int(i)))) item->TweenMoveToPosition(target);
    }
}

// ---- rewards and reactions ----
void KeypadComponentCtrl::OnGetBonusWord(const std::string& word) {
    // Pays 10 per letter, so a five-letter word adds 50, while the window is given the letter
    // count 5. Without a UI the bonus is added at once.
    const int count = int(word.size());
    UIController* ui = UIController::instance.Get();
    WindowController* wc = WindowController::instance.Get();
    auto pay = [count] {
        if (SceneController* sc = SceneController::instance.Get()) sc->AddBonus(count * 10);
    };
    if (ui) ui->ShowResourceExpenditureWindow(148, pay, count, nullptr, wc ? wc->BonusResourcePanel.Get() : nullptr);
    else pay();
    if (QuestsController* q = QuestsController::instance.Get()) q->OnFinishUserAction(Data::QuestGoals::FIND_BINUS_WORDS, 1);
}

void KeypadComponentCtrl::AnimationForWrongWord() {
    PlaySound("wrong");
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    if (!list) return;
    // Remembered once for the whole chain: the return legs aim here, so small errors of one leg do
    // not add up.
    _shakeOrigin = list->transform()->position();
    _ShakeLeg(0);
}

// Each finished leg starts the next: legs 0 and 2 move 0.2 to the right, 1 and 3 come back, and 4
// hides the row. Killing _shake without completing it breaks the chain, as no further leg is
// started.
void KeypadComponentCtrl::_ShakeLeg(int leg) {
    DataListComponentCtrl* list = InstantInputDisplay.Get();
    if (!list) return;
    // Four 0.1 s legs (out, back with a bounce, twice), then the preview
    // hides; a new word kills the chain.
    if (leg >= 4) {
        list->gameObject()->SetActive(false);
        return;
    }
    const bool back = leg % 2 == 1;
    const glm::vec3 to = back ? _shakeOrigin : _shakeOrigin + glm::vec3(0.2f, 0.0f, 0.0f);
    eng::Handle<KeypadComponentCtrl> self(this);
    _shake = eng::Tweens::Move(list->transform(), to, 0.1f)
                 .SetEase(back ? eng::Ease::OutBounce : eng::Ease::OutQuad)
                 .OnComplete([self, leg] {
                     if (KeypadComponentCtrl* k = self.Get()) k->_ShakeLeg(leg + 1);
                 });
}

int KeypadComponentCtrl::LiveLineCount() const {
    int n = 0;
    if (eng::GameObject* panel = LinesPanel.Get())
        for (int i = 0; i < panel->transform()->childCount(); ++i) {
            eng::GameObject* go = panel->transform()->GetChild(i)->gameObject();
            // Lines already marked for destruction are still children of the panel for a moment,
            // so they are left out of the count.
            n += go->GetComponent<KeypadLineCtrl>() && !go->IsDestroying() ? 1 : 0;
        }
    return n;
}
