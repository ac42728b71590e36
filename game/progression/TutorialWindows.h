#pragma once
// The tutorial's windows, opened only through UIController:
//
// TutorialWindowCtrl ("tutorial_window", kept and reused): a description
//   panel that slides in (0.8 s; its text appears once it has arrived), one
//   of four thumbnails by image name, and the word game's hint hand. Closing
//   resumes the game and runs OnClose (sequences clear it in their callback).
//   The hint hand keeps its timer and tween and HideHandSuggestion cancels
//   both; it also runs when the window is deactivated.
// TutorialActionWindowCtrl: the driving game's control choice (SLIDE, STEER,
//   BUTTON, stored through LocalStore::SetControlType) or the collision tip
//   (pauses the game until it closes). Closing always resumes the game and,
//   after the control choice, tells the HUD.
// TutorialMessageWindowCtrl ("tutorial_message_window"): one line of
//   instruction; Close plays "hide" and really closes at its end
//   (OnAnimationEndEvent), at once without an animator.
#include <functional>
#include <string>

#include "engine/core/timers.h"
#include "engine/tween/tween.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace eng {
class Graphic;
class Animator;
class Text;
} // namespace eng

class TutorialWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TutorialWindowCtrl> instance;

    eng::Handle<eng::GameObject> DescriptionPanelPositionTop;
    eng::Handle<eng::GameObject> DescriptionPanelPositionMiddle;
    std::function<void()> OnClose;
    eng::Handle<eng::Text> Title;
    eng::Handle<eng::Text> Description;
    eng::Handle<eng::GameObject> MoneyResourceThumb;
    eng::Handle<eng::GameObject> DragNDropThumb;
    eng::Handle<eng::GameObject> RagePointsResourceThumb;
    eng::Handle<eng::GameObject> SwipeThumb;
    eng::Handle<eng::GameObject> DescriptionContainer;
    eng::Handle<eng::GameObject> Hand;
    eng::Handle<eng::GameObject> HandParticleSystem;

    std::shared_ptr<TutorialWindowOptions> _options;
    std::string _handWord;
    int _handIndex = 0;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void ShowDescription(const std::string& description, TutorialWindowOptions::DescriptionAnimationType type);
    void Close() override;
    void HideDescriptionToLeft();
    void MoveLeftAndClose();
    void ShowHandSuggestion(const std::string& word);
    void HideHandSuggestion();
    void _DrawHandBetweenLetters();

    bool handTimerPending() const { return _timerForDraw.IsPending(); }
    bool handTweenActive() const { return _tween.IsActive(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::GameObject* _LetterButton(char letter) const;
    eng::TimerHandle _timerForDraw;
    eng::Tween _tween;
    eng::Tween _grow;
    // Once the hand has shown, the window lets the pointer through to the HUD
    // below (the player types the word there, the hand hiding as they start);
    // these take hits again when the window is set up anew.
    std::vector<eng::Handle<eng::Graphic>> _passThrough;
    void _LetPointerThrough(bool through);
    eng::Tween _slide;
};

class TutorialActionWindowCtrl : public ClosableWindowCtrl {
public:
    using Mode = TutorialActionWindowMode;
    static eng::Handle<TutorialActionWindowCtrl> instance;

    eng::Handle<eng::Text> TitleText;
    eng::Handle<eng::GameObject> ControlSelectionPanel;
    eng::Handle<eng::GameObject> CollisionTipPanel;
    std::shared_ptr<TutorialActionWindowOptions> _options;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void OnClickSlideButton();
    void OnClickSteerButton();
    void OnClickButtonButton();
    void Close() override;
    Mode mode() const { return _options ? _options->mode : Mode::CONTROL_SELECTION; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _Choose(int controlType);
};

class TutorialMessageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TutorialMessageWindowCtrl> instance;

    eng::Handle<eng::Animator> Animator;
    eng::Handle<eng::Text> MessageText;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Plays "hide" (the window base's animator); the window closes at its end.
    void Close() override;
    // End of the "hide" animation: the window really closes.
    void OnAnimationEndEvent();

    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};
