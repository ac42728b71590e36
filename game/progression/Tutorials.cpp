// The tutorial controller, the tutorial windows, the arrow and the tooltip.
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "progression/TutorialArrowCtrl.h"
#include "progression/TutorialController.h"
#include "progression/WordIntroduction.h"
#include "progression/TutorialTooltipCtrl.h"
#include "progression/TutorialWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIBindings.h"
#include "ui/UIController.h"

// Picks, starts and stops the coroutine that plays a tutorial, and runs the windows such a
// tutorial shows. The event name in a tutorial record leads to a registered sequence, and starting
// one first stops the sequence before it, so the controller holds a single routine at a time. A
// tutorial can go on after its routine has ended, through listeners that mission unload detaches
// along with the rest of its state. The windows publish themselves in the static instance handles
// while they are being set up, and sequences reach them that way. Played marks are kept in
// LocalStore, apart from controller and windows.
eng::Handle<TutorialController> TutorialController::instance;
eng::Handle<TutorialWindowCtrl> TutorialWindowCtrl::instance;
eng::Handle<TutorialActionWindowCtrl> TutorialActionWindowCtrl::instance;
eng::Handle<TutorialMessageWindowCtrl> TutorialMessageWindowCtrl::instance;

namespace {
UIController* UI() { return UIController::instance.Get(); }
// Id 7 gives "tutorial_7". Played checks and both mark methods build the key here, so changing the
// format would orphan the marks already stored.
std::string MarkKey(int id) { return "tutorial_" + std::to_string(id); }
// An unassigned or destroyed object is skipped, so windows may leave optional parts unset.
void SetShown(const eng::Handle<eng::GameObject>& obj, bool shown) {
    if (eng::GameObject* go = obj.Get()) go->SetActive(shown);
}
void Unpause() {
    if (SceneController* sc = SceneController::instance.Get()) sc->Pause(false);
}
} // namespace

// ---------------------------------------------------------------- controller

std::map<std::string, TutorialController::Sequence>& TutorialController::Sequences() {
    // Built on first use, so registering does not depend on the order in which statics are
    // initialised. The map belongs to no controller instance and outlives them all.
    static std::map<std::string, Sequence> sequences;
    return sequences;
}

// Registering the same event name again replaces the earlier sequence, which lets Awake run again
// for a new controller without piling up entries.
void TutorialController::RegisterSequence(const std::string& eventName, Sequence sequence) {
    Sequences()[eventName] = std::move(sequence);
}
void TutorialController::UnregisterSequence(const std::string& eventName) { Sequences().erase(eventName); }
// An empty function that was registered still counts as present here, although _PlayTutorial
// refuses to start it.
bool TutorialController::HasSequence(const std::string& eventName) { return Sequences().count(eventName) > 0; }

void TutorialController::Awake() {
    instance = this;
    RegisterWordIntroduction();
    RegisterBattleTutorials();
}

void TutorialController::OnDestroy() {
    // Listeners go first, while the controller is still whole, so no event source keeps a callback
    // into it.
    _DetachAll();
    // A newer controller may have taken over the handle in its Awake; clearing it unconditionally
    // would cut that one off.
    if (instance.Get() == this) instance.Reset();
}

bool TutorialController::IsTutorialPlayed(int tutorialId) const {
    // Development builds report every tutorial as played, so the two mission checks below start
    // none. PlayTutorial does not ask and still works there.
    if (__Config::IsDevelopment()) return true;
    // A missing mark reads as 0, not played; resetting a tutorial writes 0 as well, so both look
    // the same.
    return LocalStore::GetDataInt(MarkKey(tutorialId), 0) == 1;
}

void TutorialController::MarkTutorialAsPlayed(int tutorialId) { LocalStore::SetData(MarkKey(tutorialId), 1); }
void TutorialController::MarkTutorialAsNotPlayed(int tutorialId) { LocalStore::SetData(MarkKey(tutorialId), 0); }

// Starts the tutorial recorded for a driving mission unless that mission is already won: with 3
// wins, mission 3 is refused and mission 4 is looked up. Missing items, a missing record or a
// played mark also give false. A record for the word introduction is left to
// CheckWordTutorialNeededAndPlay.
bool TutorialController::CheckTutorialNeededAndPlay(int mission) {
    // Without a store the player counts as having no wins, so a missing store does not hold a
    // tutorial back.
    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    if (wins >= mission || !Items::instance) return false;
    const Data::TutorialItemData* record = Items::instance->GetTutorialItem(mission);
    if (!record || IsTutorialPlayed(record->itemId) || record->eventName == wordIntroEvent) return false;
    return _PlayTutorial(*record);
}

// The word game's counterpart: it compares with word wins instead of driving wins and accepts
// nothing but the word introduction's event. The two checks split the same record table, so one
// record can't be started by both.
bool TutorialController::CheckWordTutorialNeededAndPlay(int mission) {
    if (SceneController::GetWordWins() >= mission || !Items::instance) return false;
    const Data::TutorialItemData* record = Items::instance->GetTutorialItem(mission);
    if (!record || record->eventName != wordIntroEvent || IsTutorialPlayed(record->itemId)) return false;
    return _PlayTutorial(*record);
}

// Swaps the routine for a later part of the same tutorial, typically from a listener after the
// earlier part has run out. The flag is set whatever the new part does, unlike in _PlayTutorial,
// because what follows may hang on listeners and not on the routine.
void TutorialController::ContinueSequence(eng::Routine part) {
    _StopTutorialCoroutines();
    _tutorialCoroutine = StartRoutine(std::move(part));
    isTutorialPlaying = true;
}

// Starts a tutorial without looking at wins or the played mark.
bool TutorialController::PlayTutorial(const Data::TutorialItemData& tutorialItem) { return _PlayTutorial(tutorialItem); }

bool TutorialController::_PlayTutorial(const Data::TutorialItemData& tutorialItem) {
    auto it = Sequences().find(tutorialItem.eventName);
    // An unknown event leaves by this line before anything is stopped, so a tutorial already
    // running goes on undisturbed.
    if (it == Sequences().end() || !it->second) return false;
    _StopTutorialCoroutines();
    _tutorialCoroutine = StartRoutine(it->second(*this));
    // A sequence that finished at once leaves no tutorial running.
    isTutorialPlaying = _tutorialCoroutine.IsRunning();
    return isTutorialPlaying;
}

// Ends the routine and the flag but leaves listeners attached; a sequence that stops itself has to
// detach its own.
void TutorialController::StopTutorial() {
    isTutorialPlaying = false;
    _StopTutorialCoroutines();
}

// Doesn't touch isTutorialPlaying, since a caller may be about to start the next routine; callers
// set the flag themselves.
void TutorialController::_StopTutorialCoroutines() {
    if (_tutorialCoroutine.IsRunning()) StopRoutine(_tutorialCoroutine);
    _tutorialCoroutine.Reset();
}

void TutorialController::OnMissionLoaded() {
    SceneController* sc = SceneController::instance.Get();
    // Battles choose by what the player has seen and has unlocked, not by
    // driving wins, the level number or experience.
    if (sc && sc->IsBattleLevel()) {
        CheckBattleTutorialNeededAndPlay();
        return;
    }
    const int xp = LocalStore::instance ? LocalStore::instance->storeData.xp : 0;
    // Driving tutorials are for beginners: with 2 xp the mission is still checked, with 3 it is
    // not. A missing store counts as 0 xp.
    if (sc && xp <= 2) CheckTutorialNeededAndPlay(sc->currentMission);
}

// Brings the controller back to its idle state between levels. The routine is stopped first, so it
// can't show new windows or add listeners while the old ones are being taken down.
void TutorialController::OnMissionUnloaded() {
    _StopTutorialCoroutines();
    isTutorialPlaying = false;
    dragGranadeStepIsPlaying = false;
    if (UIController* ui = UI()) {
        ui->HideTutorialMessageWindow();
        ui->HideTutorialArrow();
    }
    _DetachAll();
    _boosterListeners.clear();
    // These ids name listeners that _DetachAll has just removed. Zero means none, so the next
    // level doesn't take them for live ones.
    _mortarDragListener = _mortarClickListener = _trenchListener = 0;
    _artilleryListener = _officerListener = _tapListener = 0;
    _courageStepDue = false;
    tutorialEnemies.clear();
    // A sequence's close callback must not outlive its level.
    if (TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get()) w->OnClose = nullptr;
}

// Removes one listener by id. An id that is not in the list does nothing, so detaching twice does
// no harm.
void TutorialController::Detach(uint64_t listenerId) {
    for (auto it = _detachers.begin(); it != _detachers.end(); ++it)
        if (it->id == listenerId) {
            // The callback is moved out and its entry erased before it is called, so a callback
            // that comes back into this list finds it consistent. The erase invalidates the
            // iterator, hence the return right after.
            auto detach = std::move(it->detach);
            _detachers.erase(it);
            detach();
            return;
        }
}

void TutorialController::_DetachAll() {
    // The list is emptied before the callbacks run, so one that calls Detach or adds an entry
    // doesn't change the vector being walked.
    auto all = std::move(_detachers);
    _detachers.clear();
    for (auto& d : all) d.detach();
}

const eng::FieldTable& TutorialController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialController>();
    return table;
}
PARKHAVEN_COMPONENT(TutorialController);

// ---------------------------------------------------------------- tutorial window

void TutorialWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void TutorialWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // Awake does not run again for a reused window, so the handle is renewed with each set-up.
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<TutorialWindowOptions>(o);
    // Undoes the pass-through a hint hand left behind in an earlier use; otherwise the reused
    // window would ignore clicks.
    _LetPointerThrough(false);
    if (!_options) return;
    ShowDescription(_options->description, _options->animationType);
    const std::string& img = _options->imageName;
    // At most one thumbnail matches; a name that fits none hides all four, including the one left
    // over from the last use.
    SetShown(MoneyResourceThumb, img == "courage_resource_thumb");
    SetShown(DragNDropThumb, img == "drag_n_drop_thumb");
    SetShown(RagePointsResourceThumb, img == "rage_points_resource_thumb");
    SetShown(SwipeThumb, img == "swipe_thumb");
    SetShown(Hand, false);
}

void TutorialWindowCtrl::ShowDescription(const std::string& description,
                                         TutorialWindowOptions::DescriptionAnimationType type) {
    // Without a panel to slide, the text set here is what the player sees. With one, the tween's
    // start clears it and its completion puts it back.
    Utils::ChangeText(Description.Get(), description);
    eng::GameObject* panel = DescriptionContainer.Get();
    if (!panel) return;
    eng::Transform* t = panel->transform();
    // An unassigned anchor falls back to where the panel is now, so the slide still has a sensible
    // height.
    const glm::vec3 top = DescriptionPanelPositionTop ? DescriptionPanelPositionTop->transform()->position() : t->position();
    const glm::vec3 mid =
        DescriptionPanelPositionMiddle ? DescriptionPanelPositionMiddle->transform()->position() : t->position();
    glm::vec3 from = t->position(), to = t->position();
    using A = TutorialWindowOptions::DescriptionAnimationType;
    // The anchors supply height and depth, while x is fixed: with the top anchor at (3, 5, 0),
    // TOP_LEFT_TO_RIGHT runs from (-10, 5, 0) to (0, 5, 0). The last case stays at x 0 and moves
    // down from the top to the middle height.
    switch (type) {
    case A::TOP_LEFT_TO_RIGHT: from = {-10.0f, top.y, top.z}; to = {0.0f, top.y, top.z}; break;
    case A::MIDDLE_LEFT_TO_RIGHT: from = {-10.0f, mid.y, mid.z}; to = {0.0f, mid.y, mid.z}; break;
    case A::FROM_TOP_TO_MIDDLE_DELAYED_TEXT: from = {0.0f, top.y, top.z}; to = {0.0f, mid.y, mid.z}; break;
    }
    t->SetPosition(from);
    // The previous slide must go before a new one starts, or two tweens would move the same panel.
    _slide.Kill();
    // The callbacks hold a handle rather than the raw pointer, so they do nothing once the window
    // is gone.
    eng::Handle<TutorialWindowCtrl> self(this);
    _slide = eng::Tweens::Move(t, to, 0.8f)
                 .OnStart([self] {
                     if (TutorialWindowCtrl* w = self.Get()) Utils::ChangeText(w->Description.Get(), "");
                 })
                 .OnComplete([self, description] {
                     if (TutorialWindowCtrl* w = self.Get()) Utils::ChangeText(w->Description.Get(), description);
                 });
}

// Takes the panel out at the middle height, whatever height it was shown at, over 1.6 s. The
// window itself stays open, so a hint hand can go on without the text.
void TutorialWindowCtrl::HideDescriptionToLeft() {
    eng::GameObject* panel = DescriptionContainer.Get();
    if (!panel) return;
    const glm::vec3 mid = DescriptionPanelPositionMiddle ? DescriptionPanelPositionMiddle->transform()->position()
                                                         : panel->transform()->position();
    panel->transform()->SetPosition({0.0f, mid.y, mid.z});
    _slide.Kill();
    _slide = eng::Tweens::Move(panel->transform(), {-10.0f, mid.y, mid.z}, 1.6f);
}

// Closing waits for the slide to finish. With no panel there is no slide to wait for, and the
// window closes at once.
void TutorialWindowCtrl::MoveLeftAndClose() {
    HideDescriptionToLeft();
    eng::Handle<TutorialWindowCtrl> self(this);
    if (_slide.IsActive())
        _slide.OnComplete([self] {
            if (TutorialWindowCtrl* w = self.Get()) w->Close();
        });
    else
        Close();
}

void TutorialWindowCtrl::Close() {
    // Resumes before the callback, so a sequence continuing from there starts in a running game
    // and may pause it again itself.
    Unpause();
    if (OnClose) {
        auto callback = OnClose; // the callback may clear or replace OnClose
        callback();
    }
    ClosableWindowCtrl::Close();
}

eng::GameObject* TutorialWindowCtrl::_LetterButton(char letter) const {
    // The letter wheel's buttons are named "Key_" followed by their letter.
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    // Null also comes back when the wheel has no button for the letter; the hint then stops
    // instead of pointing at nothing.
    if (!hud) return nullptr;
    eng::Transform* t = hud->transform()->FindDeepChild(std::string("Key_") + letter);
    return t ? t->gameObject() : nullptr;
}

// Passing true switches off pointer hits on the window's graphics and remembers which ones it
// changed; false switches those back on. Graphics that never took hits are not recorded, so
// restoring doesn't turn them on.
void TutorialWindowCtrl::_LetPointerThrough(bool through) {
    if (through) {
        // The hint loop calls this once per round. Graphics already switched off fail the test
        // below, so the list doesn't grow with duplicates.
        for (eng::Graphic* g : gameObject()->GetComponentsInChildren<eng::Graphic>(true))
            if (g->raycastTarget) {
                g->raycastTarget = false;
                _passThrough.emplace_back(g);
            }
        return;
    }
    for (auto& h : _passThrough)
        if (eng::Graphic* g = h.Get()) g->raycastTarget = true;
    _passThrough.clear();
}

// Starts one round of the hint: the hand grows on the first letter for 0.5 s, then moves along the
// word. For "coin" that is three moves of 0.7 s, 2.1 s in all, and a 1 s wait before the next
// round, so a round takes about 3.6 s.
void TutorialWindowCtrl::ShowHandSuggestion(const std::string& word) {
    eng::GameObject* hand = Hand.Get();
    SetShown(Hand, true);
    _LetPointerThrough(true);
    _handWord = word;
    _handIndex = 0;
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    // Pointer and word are already set by now; what is skipped without an active HUD or a word is
    // the movement.
    if (!hud || !hud->IsActive() || word.empty() || !hand) return;
    eng::GameObject* first = _LetterButton(word[0]);
    if (!first) return;
    hand->transform()->SetPosition(first->transform()->position());
    hand->transform()->localScale = glm::vec3(0.0f);
    _grow.Kill();
    eng::Handle<TutorialWindowCtrl> self(this);
    _grow = eng::Tweens::Scale(hand->transform(), 1.0f, 0.5f).OnComplete([self] {
        if (TutorialWindowCtrl* w = self.Get()) w->_DrawHandBetweenLetters();
    });
}

// Makes one move from the current letter to the next, and its completion calls this method again
// until the last letter is reached.
void TutorialWindowCtrl::_DrawHandBetweenLetters() {
    eng::Handle<TutorialWindowCtrl> self(this);
    // The size is cast before 1 is taken off, so an empty word gives -1 and ends here instead of
    // wrapping to a huge number. A one-letter word also goes straight to the wait.
    if (_handIndex >= int(_handWord.size()) - 1) {
        _timerForDraw.Cancel();
        // The next round reads _handWord when the timer fires, so it uses the latest word. The
        // timer is owned by this window.
        _timerForDraw = eng::Timers::After(1.0f, [self] {
            if (TutorialWindowCtrl* w = self.Get()) w->ShowHandSuggestion(w->_handWord);
        }, {.realTime = false, .owner = Id()});
        SetShown(HandParticleSystem, false);
        return;
    }
    eng::GameObject* a = _LetterButton(_handWord[size_t(_handIndex)]);
    eng::GameObject* b = _LetterButton(_handWord[size_t(_handIndex) + 1]);
    eng::GameObject* hand = Hand.Get();
    if (!a || !b || !hand) return;
    hand->transform()->SetPosition(a->transform()->position());
    _tween.Kill();
    _tween = eng::Tweens::Move(hand->transform(), b->transform()->position(), 0.7f)
                 .SetEase(eng::Ease::Linear)
                 .OnStart([self] {
                     if (TutorialWindowCtrl* w = self.Get()) SetShown(w->HandParticleSystem, true);
                 })
                 .OnComplete([self] {
                     if (TutorialWindowCtrl* w = self.Get()) w->_DrawHandBetweenLetters();
                 });
    // The completion runs later and reads the index already advanced: 0 is c to o, 1 is o to i, 2
    // is i to n, and 3 ends the round.
    ++_handIndex;
}

void TutorialWindowCtrl::HideHandSuggestion() {
    SetShown(Hand, false);
    _timerForDraw.Cancel();
    _tween.Kill();
    // The growing tween counts too, since its completion would start the moves between letters.
    _grow.Kill();
}

void TutorialWindowCtrl::OnDisable() { HideHandSuggestion(); }

void TutorialWindowCtrl::OnDestroy() {
    HideHandSuggestion();
    _slide.Kill();
    // Another window may have put itself in the handle since; that one must keep it.
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* TutorialWindowCtrl::GetInvokeTable() const {
    // Lets these methods be called by name; names not listed here are looked up in the base
    // window's table. Renaming a string breaks whatever refers to it.
    static const auto table = eng::MakeInvokeTable<TutorialWindowCtrl>(
        {{"MoveLeftAndClose", &TutorialWindowCtrl::MoveLeftAndClose},
         {"HideDescriptionToLeft", &TutorialWindowCtrl::HideDescriptionToLeft},
         {"Close", &TutorialWindowCtrl::Close}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& TutorialWindowCtrl::Fields() {
    // Ties field names to members, the base window's included. Runtime state such as OnClose and
    // the hand's word is left out on purpose of the table.
    static const eng::FieldTable table = eng::FieldsOf<TutorialWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("DescriptionPanelPositionTop", &TutorialWindowCtrl::DescriptionPanelPositionTop)
                                             .Add("DescriptionPanelPositionMiddle", &TutorialWindowCtrl::DescriptionPanelPositionMiddle)
                                             .Add("Title", &TutorialWindowCtrl::Title)
                                             .Add("Description", &TutorialWindowCtrl::Description)
                                             .Add("MoneyResourceThumb", &TutorialWindowCtrl::MoneyResourceThumb)
                                             .Add("DragNDropThumb", &TutorialWindowCtrl::DragNDropThumb)
                                             .Add("RagePointsResourceThumb", &TutorialWindowCtrl::RagePointsResourceThumb)
                                             .Add("SwipeThumb", &TutorialWindowCtrl::SwipeThumb)
                                             .Add("DescriptionContainer", &TutorialWindowCtrl::DescriptionContainer)
                                             .Add("Hand", &TutorialWindowCtrl::Hand)
                                             .Add("HandParticleSystem", &TutorialWindowCtrl::HandParticleSystem);
    return table;
}
PARKHAVEN_COMPONENT(TutorialWindowCtrl);

// ---------------------------------------------------------------- action window

void TutorialActionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
}

void TutorialActionWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    ClosableWindowCtrl::SetOptions(o);
    _options = OptionsAs<TutorialActionWindowOptions>(o);
    // Options of another type leave _options null, and mode() then answers CONTROL_SELECTION, so
    // the window still shows a usable panel.
    const Mode m = mode();
    if (m == Mode::COLLISION_TIP)
        if (SceneController* sc = SceneController::instance.Get()) sc->Pause(true);
    Utils::ChangeText(TitleText.Get(), m == Mode::CONTROL_SELECTION ? "CONTROL SELECTION" : "TIP");
    SetShown(ControlSelectionPanel, m == Mode::CONTROL_SELECTION);
    SetShown(CollisionTipPanel, m == Mode::COLLISION_TIP);
}

// Stores the choice before the HUD refreshes, so the refresh finds the new value, and closes last.
void TutorialActionWindowCtrl::_Choose(int controlType) {
    LocalStore::SetControlType(static_cast<Data::ControlsType>(controlType));
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->RefreshControlsMode();
    Close();
}

// The three numbers are cast straight to Data::ControlsType, so they must keep matching its
// values.
void TutorialActionWindowCtrl::OnClickSlideButton() { _Choose(0); }
void TutorialActionWindowCtrl::OnClickSteerButton() { _Choose(1); }
void TutorialActionWindowCtrl::OnClickButtonButton() { _Choose(2); }

void TutorialActionWindowCtrl::Close() {
    // A second click during closing stops here, so the HUD is not told twice.
    if (IsClosing()) return;
    ClosableWindowCtrl::Close();
    if (mode() == Mode::CONTROL_SELECTION)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->OnCloseControlSelectionWindow();
    Unpause();
}

void TutorialActionWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* TutorialActionWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<TutorialActionWindowCtrl>(
        {{"OnClickSlideButton", &TutorialActionWindowCtrl::OnClickSlideButton},
         {"OnClickSteerButton", &TutorialActionWindowCtrl::OnClickSteerButton},
         {"OnClickButtonButton", &TutorialActionWindowCtrl::OnClickButtonButton},
         {"Close", &TutorialActionWindowCtrl::Close}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& TutorialActionWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialActionWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("TitleText", &TutorialActionWindowCtrl::TitleText)
                                             .Add("ControlSelectionPanel", &TutorialActionWindowCtrl::ControlSelectionPanel)
                                             .Add("CollisionTipPanel", &TutorialActionWindowCtrl::CollisionTipPanel);
    return table;
}
PARKHAVEN_COMPONENT(TutorialActionWindowCtrl);

// ---------------------------------------------------------------- message window

void TutorialMessageWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // This class has no Awake of its own, so the handle is set here and nowhere else.
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    // Options of another type leave the previous message in place.
    if (auto m = OptionsAs<TutorialMessageWindowOptions>(o)) Utils::ChangeText(MessageText.Get(), m->message);
}

void TutorialMessageWindowCtrl::Close() { ClosableWindowCtrl::Close(); }

// Reached by name through the invoke table below, so the string there has to match the name used
// by the animation's event.
void TutorialMessageWindowCtrl::OnAnimationEndEvent() { CloseEvent(); }

void TutorialMessageWindowCtrl::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    ClosableWindowCtrl::OnDestroy();
}

const eng::InvokeTable* TutorialMessageWindowCtrl::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<TutorialMessageWindowCtrl>(
        {{"Close", &TutorialMessageWindowCtrl::Close},
         {"OnAnimationEndEvent", &TutorialMessageWindowCtrl::OnAnimationEndEvent}},
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

const eng::FieldTable& TutorialMessageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialMessageWindowCtrl>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("Animator", &TutorialMessageWindowCtrl::Animator)
                                             .Add("MessageText", &TutorialMessageWindowCtrl::MessageText);
    return table;
}
PARKHAVEN_COMPONENT(TutorialMessageWindowCtrl);
