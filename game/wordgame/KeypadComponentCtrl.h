#pragma once
// KeypadComponentCtrl: the word game's letter wheel, inside the HUD
// (GameOverlayWindowCtrl::KeyPadComponent). The level's letters sit as
// buttons on a circle of radius 250; the player presses one and drags over
// others, each joining the typed word with a line from the previous one;
// releasing submits the word to the HUD's grid. A preview of the word floats
// above the wheel; after a submission its letters fly into the grid, or it
// shakes and empties.
//
// Drawing: pressing a letter starts a word; entering a letter not in the word
// adds it; entering the letter before the last takes the last one back (once
// until a new letter is added; any other letter of the word is ignored, and
// a letter is never used twice). The per-frame step ends the word when the
// primary pointer is released (or pressed while no word is drawn): it
// submits a non-empty word, then clears highlights, lines and the word.
//
// Delayed steps (the preview clear after a submission, the layout lock, the
// wrong-word shake, letter flights) are owned by the wheel and die with its
// next PlaceLetters; a new word cancels the last word's preview clear and
// shake, so its own preview stays. Main thread only.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"
#include "engine/tween/tween.h"
#include "wordgame/KeypadParts.h"

class DataListComponentCtrl;
class DisplayComponentItemCtrl;

class KeypadComponentCtrl : public eng::Component {
public:
    static constexpr float radius = 250.0f;
    static constexpr float layoutSeconds = 0.2f;

    std::string KeypadButton = "UI/Parts/WordKey";
    std::string KeypadLine = "UI/Parts/WordKeyLine";
    std::string InstantLetterItem = "UI/Parts/WordPreviewLetter";
    eng::Handle<eng::GameObject> LinesPanel;
    eng::Handle<eng::GameObject> LettersPanel;
    eng::Handle<DataListComponentCtrl> InstantInputDisplay;
    eng::Handle<eng::Text> InstantInputDisplayText;

    // Raised with every submitted word (the introduction listens).
    eng::Event<const std::string&> OnRevealWord;

    bool isTypingStarted = false;
    std::vector<eng::Handle<KeypadButtonCtrl>> buttons;
    eng::Handle<KeypadButtonCtrl> _currentButton, _previousButton;
    eng::Handle<KeypadLineCtrl> _currentLine, _previousLine;
    std::vector<eng::Handle<KeypadLineCtrl>> _lines;
    std::string _instantInput;
    bool _isPositioning = false;

    void PlaceLetters(const std::vector<std::string>& letters);
    void ShuffleAndPositionLetters(bool animationNeeded);
    KeypadButtonCtrl* GetKeypadButton(const std::string& letter) const;
    void OnStartDrawing(KeypadButtonCtrl* button);
    void OnEnterPreviouslyConnectedButton(KeypadButtonCtrl* button);
    void OnFinishDrawing();
    void SetInstantInputDisplay(const std::string& text);
    void TweenMoveInstantLettersToTarget(bool success, DisplayComponentItemCtrl* cell);
    // Empties the preview after `seconds` (replaces a pending clear).
    void HidePreviewAfter(float seconds);
    void OnGetBonusWord(const std::string& word);
    void AnimationForWrongWord();

    // Lines that still exist.
    int LiveLineCount() const;
    bool previewShown() const;
    // Preview letters shown now, in order.
    std::string PreviewText() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _EndWord();
    void _CancelPreviewSteps();
    void _ShakeLeg(int leg);
    glm::vec3 _shakeOrigin{0.0f};
    eng::Tween _typing;
    eng::Tween _shake;
    eng::TimerHandle _previewClear;
    eng::TimerHandle _layoutUnlock;
    std::vector<eng::Tween> _layoutMoves;
};
