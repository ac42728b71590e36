// GameOverlayWindowCtrl, word half: the grid and the wheel on a portrait
// board, the hint, shuffle, upgrade, menu and finish buttons, the streak
// cheers and effects, the hint reminder, the key hidden in one word, the
// slides the introduction drives, and the end of a word level.
//
// Delayed steps of this half (slides, the finish timer, the banner refit,
// the reminder routine) belong to the HUD and die with its next set-up or
// its Close, so none runs into another level.
#include <algorithm>

#include "config/__Config.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/QuestsController.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"
#include "wordgame/CrosswordSearch.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"

namespace {
// Looked up afresh at each use, also inside delayed callbacks, because the controller may be gone
// by then; callers check for null.
SceneController* SC() { return SceneController::instance.Get(); }
UIController* UI() { return UIController::instance.Get(); }
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}
template <class C>
void ShowOf(const eng::Handle<C>& h, bool shown) {
    if (C* c = h.Get()) c->gameObject()->SetActive(shown);
}
eng::RectTransform* RectOf(eng::GameObject* go) { return go ? go->GetComponent<eng::RectTransform>() : nullptr; }
void Quest(Data::QuestGoals goal) {
    if (QuestsController* q = QuestsController::instance.Get()) q->OnFinishUserAction(goal, 1);
}
} // namespace

// Finished handles are swept out on each call, so the list holds just the steps that can still be
// cancelled and does not grow with every hint flare.
void GameOverlayWindowCtrl::_WordAfter(float seconds, std::function<void()> step) {
    std::erase_if(_wordSteps, [](const eng::TimerHandle& t) { return !t.IsPending(); });
    _wordSteps.push_back(eng::Timers::After(seconds, std::move(step), {.realTime = false, .owner = Id()}));
}

void GameOverlayWindowCtrl::_CancelWordSteps() {
    // Dropping the finish timer matters most: left pending, it would call Victory on whatever
    // level is current when it fires.
    _finish.Cancel();
    for (eng::TimerHandle& t : _wordSteps) t.Cancel();
    _wordSteps.clear();
    // Completing instead of just stopping also runs the slide's end callback, which hides a part
    // on its way out and puts it back at its home position.
    for (eng::Tween& t : _slides) t.Kill(true); // a slide cut short still ends in place
    _slides.clear();
    if (_hintReminder.IsRunning()) StopRoutine(_hintReminder);
    _hintReminder.Reset();
}

void GameOverlayWindowCtrl::_ShowDrivingParts(bool shown) {
    Show(Container, shown);
    Show(CollisionPanel, shown);
    Show(GearBox, shown);
    Show(CameraPanel, shown);
    Show(ControlsChangeButton, shown);
}

// ---- set-up ----
void GameOverlayWindowCtrl::SetWordMission(int mission) {
    _CancelSteps();
    // Comes before the board is touched, because finishing the slides can hide parts that ShowAll
    // below must show again.
    _CancelWordSteps();
    SceneController* sc = SC();
    const Data::WordMissionData* row = Items::instance ? Items::instance->GetWordMissionData(mission) : nullptr;
    _wordLevel = true;
    // Releases both pedals, so input held in a driving level does not carry over into this one.
    throttle = brake = false;
    _ShowDrivingParts(false);
    TearDownBattle();
    Show(PauseButton, true);
    if (eng::Text* t = CurrentLevelText.Get()) {
        t->gameObject()->SetActive(true);
        t->text = "LEVEL #" + std::to_string(mission);
    }
    Show(WordBoard, true);
    ShowAll(true);
    Show(FinishButton, __Config::IsDevelopment());
    if (ResourceItemCtrl* price = HintButtonResourceItem.Get(); price && Items::instance) {
        auto o = std::make_shared<ResourceItemOptions>();
        // The same resource id that OnClickHintButton charges, with the same GetHintCost, so the
        // price shown and the price paid agree.
        o->id = 148;
        o->count = Items::instance->GetHintCost(mission);
        o->isAvailable = true;
        price->SetData(o);
    }
    if (sc) {
        // Must be set before HideKeyRewardInCrossword, which finds its word list through
        // sc->currentMission.
        sc->currentMission = mission;
        _currentWinStreakStage = sc->winStreakStage; // the streak carries over
    }
    // No list at all until the row is known; OnRevealWord skips the key reward while this is empty
    // of a value.
    keyRewardHideWords.reset();
    if (!row) return;
    if (KeypadComponentCtrl* wheel = KeyPadComponent.Get()) wheel->PlaceLetters(row->letters);
    if (DisplayComponentCtrl* grid = DisplayComponent.Get()) {
        // The crossword text is a square grid, so one side length serves as both columns and rows.
        const int n = Crossword::SquareSide(row->crossword.size());
        grid->SetData(row->crossword, row->words, n, n);
        // Belongs between building the cells and restoring saved words: a revealed cell refuses a
        // new resource, and an instant reveal removes the icon a cell carries.
        grid->FillResources();
    }
    HideKeyRewardInCrossword();
    // Only this level's own progress comes back (never another level's).
    if (auto saved = SceneController::GetCurrentMissionPlayingData(); saved && saved->mission == mission)
        SetCurrentMissionPlayingData(*saved);
    // Runs after the restore, so the effects match the stage finally in force, whether carried
    // over or saved.
    RefreshWinStreakEffect();
    TutorialController* tutorial = TutorialController::instance.Get();
    if (tutorial && !tutorial->isTutorialPlaying) tutorial->CheckWordTutorialNeededAndPlay(mission);
}

void GameOverlayWindowCtrl::ShowAll(bool isTrue) {
    Show(DisplayComponentHolder, isTrue);
    Show(HintButton, isTrue);
    Show(UpgradeButton, isTrue);
    Show(ShuffleButton, isTrue);
    Show(MenuButton, isTrue);
    ShowOf(KeyPadComponent, isTrue);
}

// Slides the grid and the wheel in or out and switches the buttons at once. No filter means all
// six parts; an empty filter means none.
void GameOverlayWindowCtrl::ShowAllWithTween(bool isTrue, std::optional<std::vector<Components>> filter) {
    using C = Components;
    const std::vector<C> all{C::DisplayComponent, C::HintButton, C::UpgradeButton, C::ShuffleButton, C::MenuButton,
                             C::KeyPadComponent};
    // Slides run from and back to the part's place; one in flight ends first.
    for (eng::Tween& t : _slides) t.Kill(true);
    _slides.clear();
    auto slide = [&](eng::GameObject* go, glm::vec2 away) {
        eng::RectTransform* rt = RectOf(go);
        if (!rt) return;
        // The current position is taken as the resting place, which is why slides in flight are
        // completed above: read halfway, a wrong home would stick.
        const glm::vec2 home = rt->anchoredPosition;
        eng::Handle<eng::GameObject> part(go);
        if (isTrue) {
            // Moved away before it is activated, so the part is not shown at its resting place
            // first.
            rt->anchoredPosition = home + away;
            go->SetActive(true);
            _slides.push_back(eng::UITweens::AnchorPos(rt, home, 0.5f));
        } else {
            eng::Handle<eng::RectTransform> r(rt);
            _slides.push_back(eng::UITweens::AnchorPos(rt, home + away, 0.5f).OnComplete([part, r, home] {
                if (eng::GameObject* g = part.Get()) g->SetActive(false);
                // Returned home while hidden, ready for the next slide. A grid resting at x = 0
                // leaves to -1000, is hidden and goes back to 0; the next slide in then starts at
                // -1000 and lands on 0.
                if (eng::RectTransform* x = r.Get()) x->anchoredPosition = home;
            }));
        }
    };
    for (C part : filter ? *filter : all) {
        switch (part) {
        case C::DisplayComponent: slide(DisplayComponentHolder.Get(), {-1000.0f, 0.0f}); break;
        case C::KeyPadComponent:
            slide(KeyPadComponent ? KeyPadComponent->gameObject() : nullptr, {0.0f, -800.0f});
            break;
        case C::HintButton: Show(HintButton, isTrue); break;
        case C::UpgradeButton: Show(UpgradeButton, isTrue); break;
        case C::ShuffleButton: Show(ShuffleButton, isTrue); break;
        case C::MenuButton: Show(MenuButton, isTrue); break;
        }
    }
}

void GameOverlayWindowCtrl::PanFromTop() {
    // Starts a sky's height above its place (screen y grows upwards) and
    // comes down in 4 s.
    const glm::vec3 home = transform()->position();
    const float sky = Sky ? Sky->transform()->position().y : home.y;
    // With home at y = 3 and Sky at y = 5 the HUD starts at y = 13 and moves back to 3. Without a
    // Sky its own y is used for the height. Being in _slides, a cut-short pan still lands at home.
    transform()->SetPosition(home + glm::vec3(0.0f, 2.0f * sky, 0.0f));
    _slides.push_back(eng::Tweens::Move(transform(), home, 4.0f));
}

void GameOverlayWindowCtrl::RefreshSizeForBannerAd(bool adLoaded) {
    if (eng::RectTransform* rt = GetComponent<eng::RectTransform>()) {
        // A loaded banner lifts the bottom edge by 150 and its absence brings it back to 0; the
        // left and right offsets are kept.
        rt->SetOffsetMin({rt->offsetMin().x, adLoaded ? 150.0f : 0.0f});
        rt->SetOffsetMax({rt->offsetMax().x, 0.0f});
    }
    eng::Handle<GameOverlayWindowCtrl> self(this);
    // The grid is refitted 0.1 s after the offsets change. Going through _WordAfter lets a new
    // set-up cancel a refit that is still waiting.
    _WordAfter(0.1f, [self] {
        if (GameOverlayWindowCtrl* hud = self.Get())
            if (DisplayComponentCtrl* grid = hud->DisplayComponent.Get()) grid->RefreshGridSize();
    });
}

// ---- buttons ----
void GameOverlayWindowCtrl::OnClickHintButton() {
    SceneController* sc = SC();
    DisplayComponentCtrl* grid = DisplayComponent.Get();
    // Everything the refund below needs is checked before any coins are taken, so a charge cannot
    // be left without its way back.
    if (!sc || !grid || !Items::instance || !LocalStore::instance) return;
    const int cost = Items::instance->GetHintCost(sc->currentMission);
    if (!sc->UseCost(148, cost)) return;
    // The charge comes first and is given back when no letter could be shown. At a cost of 25,
    // that adds 25 to the stored coin count. The quest counts hints that really appeared.
    if (grid->RevealHint()) Quest(Data::QuestGoals::USE_HINTS);
    else sc->UpdateCoin(LocalStore::instance->storeData.coinCount + cost);
}

void GameOverlayWindowCtrl::OnClickShuffleButton() {
    if (KeypadComponentCtrl* wheel = KeyPadComponent.Get()) wheel->ShuffleAndPositionLetters(true);
}

void GameOverlayWindowCtrl::OnClickUpgradeButton() {
    UIController* ui = UI();
    if (!ui) return;
    // Leave as every exit does, at once: the level ends (its tutorial, its
    // pending end), so nothing of it runs on while the loading window shows.
    if (SceneController* sc = SC()) sc->UnloadMission();
    // Also drops a pending finish timer, which would otherwise declare Victory while the loading
    // window is up.
    _CancelWordSteps();
    eng::Handle<GameOverlayWindowCtrl> self(this);
    // The HUD may be gone when loading ends, so it is reached through a handle; the scene change
    // and the village window do not depend on it.
    ui->ShowLoadingWindow([self] {
        if (SceneController* sc = SC()) sc->ActivateMainMenuScene();
        if (GameOverlayWindowCtrl* hud = self.Get()) hud->Close();
        if (UIController* u = UI()) u->ShowVillageWindow();
    });
}

void GameOverlayWindowCtrl::OnClickMenuButton() {
    if (WindowController* wc = WindowController::instance.Get()) wc->OnClickMenuButton();
}

void GameOverlayWindowCtrl::OnClickFinishButton() {
    SceneController* sc = SC();
    const Data::WordMissionData* row =
        sc && Items::instance ? Items::instance->GetWordMissionData(sc->currentMission) : nullptr;
    if (!sc || !row) return;
    // Pays 50 for each streak stage that a run as long as the word list would reach, then ends
    // through the same path as a solved grid.
    sc->AddBonus(50 * SceneController::GetWinStreakStageFromStreaks(int(row->words.size())));
    FinishMission();
}

void GameOverlayWindowCtrl::FinishMission() {
    // Repeated calls within the half second are ignored and do not push Victory back.
    if (_finish.IsPending()) return; // the level ends once
    _finish = eng::Timers::After(0.5f, [] {
        if (SceneController* sc = SC()) sc->Victory();
    }, {.realTime = false, .owner = Id()});
}

// ---- words ----
void GameOverlayWindowCtrl::OnGetBonusWord(const std::string& word) {
    if (KeypadComponentCtrl* wheel = KeyPadComponent.Get()) wheel->OnGetBonusWord(word);
}

void GameOverlayWindowCtrl::OnRevealWord(bool success) {
    SceneController* sc = SC();
    if (!sc) return;
    // The HUD keeps its own copy of the stage, so a cheer sounds when the stage changes and not on
    // each word. A fall to 0 is silent but still refreshes the effects; stages of 3 and above
    // share the last cheer.
    if (sc->winStreakStage != _currentWinStreakStage) {
        _currentWinStreakStage = sc->winStreakStage;
        const char* cheer = nullptr;
        switch (_currentWinStreakStage) {
        case 1: cheer = "Good!"; break;
        case 2: cheer = "Great!"; break;
        case 0: break;
        default: cheer = "Fantastic!"; break;
        }
        if (cheer) {
            if (UIController* ui = UI()) ui->ShowLogWindow(cheer, 1.5f);
            CoreServices::PlaySoundEffect("streak", false, 0.6f, 1.0f, false);
            Quest(Data::QuestGoals::GOOD_CHEERS);
        }
        RefreshWinStreakEffect();
    }
    // Restarted after wrong words too, so the reminder counts from the latest attempt.
    HintButtonHilightAnimation();
    DisplayComponentCtrl* grid = DisplayComponent.Get();
    if (!success || !keyRewardHideWords || !grid) return;
    auto& keys = *keyRewardHideWords;
    // Relies on the grid setting lastRevealedWord before it reports the success.
    auto it = std::find(keys.begin(), keys.end(), grid->lastRevealedWord);
    if (it == keys.end()) return;
    // Removed before the payment is shown, so the same word cannot pay its key twice while the
    // window is still animating.
    keys.erase(it);
    CoreServices::PlaySoundEffect("streak", false, 1.0f, 1.0f, false);
    auto pay = [] {
        // The key count is read when the payment lands, so keys gained during the animation are
        // not overwritten.
        if (SceneController* s = SC(); s && LocalStore::instance) s->UpdateKey(LocalStore::instance->storeData.keyCount + 1);
    };
    if (UIController* ui = UI()) ui->ShowResourceExpenditureWindow(678, pay, 1, nullptr, nullptr);
    else pay();
}

void GameOverlayWindowCtrl::RefreshWinStreakEffect() {
    const int stage = _currentWinStreakStage;
    Show(StarParticle, stage > 0);
    Show(RimGlow, stage > 1);
    if (eng::Animator* a = SideHilightAnimator.Get()) {
        a->gameObject()->SetActive(stage > 0);
        // Stages beyond 3 reuse the third trigger: a stage of 5 still fires "stage3".
        if (stage > 0) a->SetTrigger(stage == 1 ? "stage1" : stage == 2 ? "stage2" : "stage3");
    }
}

void GameOverlayWindowCtrl::HintButtonHilightAnimation() {
    // New players are not nagged: the reminder starts after two word wins.
    if (SceneController::GetWordWins() <= 2) return;
    // Each call starts the 10 s wait over. OnStartDrawing calls this for each letter drawn, so the
    // button flares after a pause in play and not during it.
    if (_hintReminder.IsRunning()) StopRoutine(_hintReminder);
    _hintReminder = StartRoutine(_HintButtonShake());
}

// Never returns by itself: it ends by StopRoutine, from a restart or from _CancelWordSteps. The
// flare is hidden after 1.2 s, well before the next one at 10 s.
eng::Routine GameOverlayWindowCtrl::_HintButtonShake() {
    for (;;) {
        co_await eng::WaitForSeconds{10.0f};
        ++_hintFlareCount;
        if (eng::GameObject* flare = HintFlareParticle.Get()) {
            flare->SetActive(false);
            flare->SetActive(true); // its sparks burst each time it shows
            eng::Handle<eng::GameObject> f(flare);
            _WordAfter(1.2f, [f] {
                if (eng::GameObject* go = f.Get()) go->SetActive(false);
            });
        }
    }
}

void GameOverlayWindowCtrl::HideKeyRewardInCrossword() {
    eng::Log::Info("HideKeyRewardInCrossword");
    // From here on an empty list, not a missing one: the level has been dealt with but may hide no
    // key.
    keyRewardHideWords = std::vector<std::string>{};
    SceneController* sc = SC();
    const Data::WordMissionData* row =
        sc && Items::instance ? Items::instance->GetWordMissionData(sc->currentMission) : nullptr;
    // The first and the last word never carry the key: under three words, none does.
    if (!row || row->words.size() < 3) return;
    // Five words give Range(1, 4). The last word, index 4, stays out because the upper bound is
    // taken as exclusive; with three words the middle one is the sole choice.
    const int index = eng::Random::Global().Range(1, int(row->words.size()) - 1);
    keyRewardHideWords->push_back(row->words[size_t(index)]);
}

// ---- saved progress ----
WordProgress::MissionPlayingData GameOverlayWindowCtrl::GetCurrentMissionPlayingData() const {
    WordProgress::MissionPlayingData d;
    SceneController* sc = SC();
    // SetWordMission compares this number with the level being opened before it restores anything;
    // 0 stands in when there is no controller.
    d.mission = sc ? sc->currentMission : 0;
    d.currentWinStreak = _currentWinStreakStage;
    if (DisplayComponentCtrl* grid = DisplayComponent.Get()) d.revealedWords = grid->GetRevealedWords();
    d.currentBonus = sc ? sc->currentBonus() : 0;
    return d;
}

void GameOverlayWindowCtrl::SetCurrentMissionPlayingData(const WordProgress::MissionPlayingData& d) {
    _currentWinStreakStage = d.currentWinStreak;
    // The grid must already be built by SetData for this level. The mission number in d is not
    // checked here; the caller has to do that.
    if (DisplayComponentCtrl* grid = DisplayComponent.Get()) grid->SetRevealedWords(d.revealedWords);
    if (SceneController* sc = SC()) sc->SetCurrentBonus(d.currentBonus);
    RefreshWinStreakEffect();
}
