/*
 * Plays the word game's introduction as two timed routines joined by a listener on the letter
 * wheel. The first part brings in the HUD and hints at "word"; spelling it closes the window and
 * hands the controller the second part, which sets up level 2. There the player needs "coin" and
 * "icon" in either order, and the hand points at the one still open. Between parts no routine is
 * running: the tutorial waits on the listener alone.
 */
#include "progression/WordIntroduction.h"

#include <memory>

#include "core/SceneController.h"
#include "engine/core/routine.h"
#include "progression/TutorialController.h"
#include "progression/TutorialWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"

namespace {
using Anim = TutorialWindowOptions::DescriptionAnimationType;

GameOverlayWindowCtrl* Hud() { return GameOverlayWindowCtrl::instance.Get(); }

void ShowWindow(const std::string& description, Anim animation) {
    if (UIController* ui = UIController::instance.Get()) ui->ShowTutorialWindow("", description, animation, "");
}

void CloseWindow() {
    if (TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get()) w->Close();
}

void Hand(const std::string& word) {
    if (TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get()) w->ShowHandSuggestion(word);
}

// Declared ahead because the parts and the word handler refer to each other: the handler starts
// Part2, and Part2 subscribes the handler.
eng::Routine Part2(TutorialController& t);

// At most one listener on the wheel's word event at a time.
struct Listener {
    // Zero means that nothing is subscribed.
    uint64_t id = 0;
};
Listener& Current() {
    static Listener l;
    return l;
}

void OnRevealWordWord(TutorialController& t, const std::string& word);

void Subscribe(TutorialController& t) {
    GameOverlayWindowCtrl* hud = Hud();
    KeypadComponentCtrl* wheel = hud ? hud->KeyPadComponent.Get() : nullptr;
    if (!wheel) return;
    // The old listener goes first, or one word would be handled twice.
    if (Current().id) t.Detach(Current().id);
    eng::Handle<TutorialController> self(&t);
    Current().id = t.Listen(wheel, wheel->OnRevealWord, [self](const std::string& word) {
        if (TutorialController* c = self.Get()) OnRevealWordWord(*c, word);
    });
}

void Unsubscribe(TutorialController& t) {
    if (Current().id) t.Detach(Current().id);
    Current().id = 0;
}

// Words outside the script are ignored and the listener stays. Revealing "coin" first leaves one
// word on the grid, so the hand turns to "icon"; once that brings the count to two, the mission
// finishes.
void OnRevealWordWord(TutorialController& t, const std::string& word) {
    if (word == "word") {
        Unsubscribe(t);
        CloseWindow();
        t.ContinueSequence(Part2(t));
        return;
    }
    if (word != "coin" && word != "icon") return;
    Unsubscribe(t);
    GameOverlayWindowCtrl* hud = Hud();
    DisplayComponentCtrl* grid = hud ? hud->DisplayComponent.Get() : nullptr;
    if (grid && grid->GetRevealedWords().size() == 2) {
        // The window and the tutorial end before FinishMission, so neither lasts into what follows
        // the level.
        CloseWindow();
        t.StopTutorial();
        hud->FinishMission();
        return;
    }
    Hand(word == "coin" ? "icon" : "coin");
    Subscribe(t);
}

eng::Routine Part1(TutorialController& t) {
    using Parts = std::vector<GameOverlayWindowCtrl::Components>;
    if (GameOverlayWindowCtrl* hud = Hud()) hud->ShowAll(false);
    if (WindowController* wc = WindowController::instance.Get())
        for (auto* h : {&wc->BonusResourcePanel, &wc->XPResourcePanel, &wc->CoinResourcePanel, &wc->KeyResourcePanel,
                        &wc->DiamondResourcePanel, &wc->MenuButton})
            if (eng::GameObject* go = h->Get()) go->SetActive(false);
    co_await eng::WaitForSeconds{0.1f};
    if (GameOverlayWindowCtrl* hud = Hud()) hud->PanFromTop();
    co_await eng::WaitForSeconds{4.0f};
    ShowWindow("Welcome to the Glyphmoor!", Anim::TOP_LEFT_TO_RIGHT);
    co_await eng::WaitForSeconds{1.0f};
    GameOverlayWindowCtrl* hud = Hud();
    // Without a HUD the routine ends before subscribing, so Part2 can't follow.
    if (!hud) co_return;
    hud->ShowAllWithTween(true, Parts{GameOverlayWindowCtrl::Components::DisplayComponent,
                                      GameOverlayWindowCtrl::Components::KeyPadComponent});
    co_await eng::WaitForSeconds{0.5f};
    // Comes about 5.6 s after the start, once the window that owns the hand has been asked for and
    // the wheel is being shown.
    Hand("word");
    Subscribe(t);
}

eng::Routine Part2(TutorialController& t) {
    co_await eng::WaitForSeconds{1.0f};
    if (GameOverlayWindowCtrl* hud = Hud()) hud->ShowAllWithTween(false);
    ShowWindow("Nice one! Let's try something harder...", Anim::FROM_TOP_TO_MIDDLE_DELAYED_TEXT);
    co_await eng::WaitForSeconds{2.0f};
    // Level 2 with the word set-up: its grid, its wheel (the tutorial runs on).
    if (SceneController* sc = SceneController::instance.Get()) sc->BeginWordLevel(2);
    if (GameOverlayWindowCtrl* hud = Hud()) {
        hud->SetWordMission(2);
        hud->ShowAllWithTween(true);
    }
    Hand("coin");
    // The handler dropped its listener on "word", so level 2 needs a new one.
    Subscribe(t);
    co_await eng::WaitForSeconds{1.0f};
    // Only the text leaves; closing the window would take the hint hand with it.
    if (TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get()) w->HideDescriptionToLeft();
}
} // namespace

void RegisterWordIntroduction() {
    TutorialController::RegisterSequence(TutorialController::wordIntroEvent, [](TutorialController& t) {
        // An id from an earlier run may name a listener that mission unload has already detached.
        Current().id = 0;
        return Part1(t);
    });
}
