// TutorialController, battle half: the seven scripted battle sequences
// (trench action, courage, mortar drag-and-drop, rage, swipe, booster,
// artillery) and the level-start choice among them.
//
// A sequence chosen at level start holds the stage's garrison and boss and
// the opponent (isTutorialPlaying is up when the stage starts); when it ends
// it releases them: garrison and boss placed, an idle opponent started.
// Steps that take a HUD button wait for the HUD's set-up first.
#include <algorithm>

#include "battle/play/AIController.h"
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/CameraController.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/EconomyData.h"
#include "data/SceneItemData.h"
#include "data/WorldData.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "progression/TutorialController.h"
#include "progression/TutorialWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
using Anim = TutorialWindowOptions::DescriptionAnimationType;

SceneController* SC() { return SceneController::instance.Get(); }
GameOverlayWindowCtrl* Hud() { return GameOverlayWindowCtrl::instance.Get(); }
UIController* UI() { return UIController::instance.Get(); }
// Null when there is no scene controller or when it has no stage yet, so callers check the result.
StageItemBaseCtrl* Stage() {
    SceneController* sc = SC();
    return sc ? sc->stage.Get() : nullptr;
}

// Per battle: whether a level-start sequence holds the start.
struct BattleHold {
    bool held = false;
};
// One state for the whole process, not one per controller. CheckBattleTutorialNeededAndPlay resets
// it at each level start, and ReleaseBattleStart consumes it.
BattleHold& Hold() {
    static BattleHold h;
    return h;
}

// Serves as the condition of WaitUntil, so it fetches both singletons afresh on each check and
// holds on to neither between checks.
bool HudReady() {
    SceneController* sc = SC();
    GameOverlayWindowCtrl* hud = Hud();
    return sc && sc->battleStarted && hud && hud->battleBar();
}

void ShowWindow(const std::string& caption, const std::string& description) {
    if (UIController* ui = UI()) ui->ShowTutorialWindow(caption, description, Anim::MIDDLE_LEFT_TO_RIGHT, "");
}

// Runs `then` once when the tutorial window closes.
void OnWindowClose(std::function<void()> then) {
    TutorialWindowCtrl* w = TutorialWindowCtrl::instance.Get();
    // With no window on screen there is no close to wait for, so the next step runs at once and
    // the sequence does not stall.
    if (!w) return then();
    eng::Handle<TutorialWindowCtrl> wh(w);
    w->OnClose = [wh, then] {
        if (TutorialWindowCtrl* win = wh.Get()) win->OnClose = nullptr;
        then();
    };
}

void Message(const std::string& text) {
    if (UIController* ui = UI()) ui->ShowTutorialMessageWindow(text, 0.0f);
}

void CloseMessage() {
    if (UIController* ui = UI()) ui->HideTutorialMessageWindow();
}

void Arrow(eng::GameObject* target, float angle) {
    if (UIController* ui = UI(); ui && target) ui->ShowTutorialArrow(target, angle);
}

void HideArrow() {
    if (UIController* ui = UI()) ui->HideTutorialArrow();
}

// Drops an enemy and starts its walk; `halve` truncates its health to half.
SceneItemBaseCtrl* DropEnemy(int id, bool halve) {
    SceneController* sc = SC();
    SceneItemBaseCtrl* unit = sc ? sc->DropEnemy(id) : nullptr;
    if (!unit) return nullptr;
    // The cast drops the fraction: 75 health becomes 37.
    if (halve) unit->healthPoints = int(float(unit->healthPoints) * 0.5f);
    if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) w->StartWalk();
    return unit;
}

void DropEnemyBunch(int id) {
    if (SceneController* sc = SC()) sc->DropBunchEnemy(id, "");
}

// The HUD's unit button by object name inside its bar.
ItemButtonCtrl* BarButton(const std::string& name) {
    // Any missing link, from the HUD to the bar, the named child or its component, gives null; the
    // artillery steps then show their message without an arrow or a listener.
    GameOverlayWindowCtrl* hud = Hud();
    eng::GameObject* bar = hud ? hud->BottomContainer.Get() : nullptr;
    eng::Transform* t = bar ? bar->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<ItemButtonCtrl>() : nullptr;
}

void ShowTrenchButtons(bool shown) {
    if (GameOverlayWindowCtrl* hud = Hud())
        if (eng::GameObject* c = hud->TrenchActionButtonsContainer.Get()) c->SetActive(shown);
}

void DeactivateAll(ItemButtonCtrl* except) {
    if (GameOverlayWindowCtrl* hud = Hud()) hud->DeactivateAllItemButtons(except);
}

// Tutorials teach the campaign and the bosses. The custom battle is a
// sandbox with the player's own units and layout: it teaches nothing, so
// nothing holds its start and an idle player meets the opponent at once.
bool TeachingBattle(const SceneController& sc) {
    return sc.IsBattleLevel() && !sc.isOnMultiplayerMode && sc.currentLevelKind != LevelKind::CUSTOM_BATTLE;
}

// A sequence about a unit makes sense only if the player can use it in this battle, so the unit
// must be both unlocked and among the battle's units.
bool Offered(const std::vector<int>& units, int id) {
    return !Utils::IsItemLocked(id) && std::find(units.begin(), units.end(), id) != units.end();
}

// The start a level-start sequence held: garrison and boss, then an idle
// opponent.
void ReleaseBattleStart(bool startOpponent) {
    // The flag drops before the units are placed, so a second call places no second garrison.
    // Sequences that never held the start, such as one begun in mid-battle, skip this part and
    // only reach the opponent.
    if (Hold().held) {
        Hold().held = false;
        if (StageItemBaseCtrl* s = Stage()) {
            s->InitUnits();
            s->InitBoss();
        }
    }
    if (startOpponent) TutorialController::StartOpponent(false);
}

// ---- sequences started by event name ----
eng::Routine SwipeStep1(TutorialController& t) {
    // The window callback can run long after this step, when the controller may be gone. It
    // therefore captures a handle and looks the controller up again instead of keeping the
    // reference. The other sequences follow the same pattern.
    eng::Handle<TutorialController> self(&t);
    co_await eng::WaitForSeconds{1.5f};
    ShowWindow("Swipe", "Swipe the screen to view the whole battlefield!");
    OnWindowClose([self] {
        TutorialController* c = self.Get();
        if (!c) return;
        c->MarkTutorialAsPlayed(118);
        c->StopTutorial();
        ReleaseBattleStart(true);
    });
}

eng::Routine DragNDropStep1(TutorialController& t) {
    eng::Handle<TutorialController> self(&t);
    co_await eng::WaitUntil{HudReady};
    if (CameraController* cam = CameraController::instance.Get()) {
        // The camera's own move to the mission is stopped first, since it would otherwise compete
        // with the jump to the right edge, where the view is then clamped.
        cam->StopMoveCameraToMission();
        if (eng::Transform* right = cam->CameraClampRight.Get()) cam->MoveCameraToPoint(right->position(), 0.0f);
        cam->ClampCamera();
    }
    for (int i = 0; i < 2; ++i)
        if (SceneItemBaseCtrl* u = DropEnemy(56, true)) {
            // Both enemies go into tutorialEnemies, while _soldier ends up holding just the last
            // one dropped.
            t._soldier = u;
            t.tutorialEnemies.emplace_back(u);
        }
    if (GameOverlayWindowCtrl* hud = Hud()) hud->ShowTutorialScope(true);
    co_await eng::WaitForSeconds{1.5f};
    SceneController* sc = SC();
    const Data::SceneItemData* grenade = Items::instance ? Items::instance->GetSceneItemById(195) : nullptr;
    // Sets the rage to twice the cost of item 195, replacing the current amount: a cost of 15
    // gives 30. It comes before RefreshItemButtons so that the buttons are refreshed against the
    // new amount.
    if (sc && grenade) sc->SetCurrentRagePoints(2 * grenade->cost.cost);
    if (GameOverlayWindowCtrl* hud = Hud()) hud->RefreshItemButtons();
    ShowWindow("Drag 'n' Drop", "Try to destroy enemy with mortar!");
    OnWindowClose([self] {
        TutorialController* c = self.Get();
        GameOverlayWindowCtrl* hud = Hud();
        if (!c || !hud) return;
        hud->ShowBottomContainer(true);
        hud->ShowTutorialScope(false);
        ItemButtonCtrl* mortar = hud->GetItemButton(644);
        // Stored before the call to OnClickSoldierButtonListener below, which reads the button
        // from this field and does nothing when it is empty.
        c->_mortarButton = mortar;
        if (!mortar) return;
        // Usable at once, without its countdown.
        mortar->StopProgressForPrepare();
        c->OnClickSoldierButtonListener(); // hooks both the drag start and the tap
        Arrow(mortar->gameObject(), 0.0f);
    });
}

eng::Routine BoosterStep1(TutorialController& t) {
    eng::Handle<TutorialController> self(&t);
    co_await eng::WaitUntil{HudReady};
    co_await eng::WaitForSeconds{3.0f};
    // The first call attaches the listener to every cell of pack 649.
    t.OnClickBoosterButtonListener();
    if (GameOverlayWindowCtrl* hud = Hud())
        for (BoosterPackItemCtrl* cell : hud->gameObject()->GetComponentsInChildren<BoosterPackItemCtrl>(false))
            if (cell->GetItemId() == 649) Arrow(cell->gameObject(), 180.0f);
    // The opponent starts while the step still waits for the tap on the pack. When the tap later
    // ends the sequence, StartOpponent is called again and leaves the running opponent alone.
    TutorialController::StartOpponent(true);
}

eng::Routine ArtilleryStep1(TutorialController& t) {
    co_await eng::WaitUntil{HudReady};
    t._PlayTutorialArtilleryStep1();
}
} // namespace

// ---- registration, the opponent hook ----
void TutorialController::RegisterBattleTutorials() {
    // Ties each event name to the routine that plays it. The small lambdas turn the controller
    // passed in at play time into the step's argument, so no controller is captured here.
    RegisterSequence(swipeEvent, [](TutorialController& t) { return SwipeStep1(t); });
    RegisterSequence(dragNDropEvent, [](TutorialController& t) {
        t._isFirstBunchReachedTrench = true; // the trench tutorial stays quiet
        return DragNDropStep1(t);
    });
    RegisterSequence(boosterEvent, [](TutorialController& t) { return BoosterStep1(t); });
    RegisterSequence(artilleryEvent, [](TutorialController& t) { return ArtilleryStep1(t); });
}

void TutorialController::StartOpponent(bool insideTutorial) {
    // An opponent already playing keeps its tasks.
    if (AIController* ai = AIController::instance.Get(); ai && !ai->IsRunning()) ai->OnMissionLoaded(insideTutorial);
}

// Plays the catalogue's tutorial record for this event if there is one. Otherwise a default record
// carrying just the event name is used, so a sequence can run without a catalogue entry. The
// result is whatever PlayTutorial reports.
bool TutorialController::_PlayBattleSequence(const std::string& eventName) {
    eng::Log::Info("Battle tutorial: " + eventName);
    if (Items::instance)
        for (const Data::TutorialItemData& record : Items::instance->GetAllTutorialItems())
            if (record.eventName == eventName) return PlayTutorial(record);
    Data::TutorialItemData record;
    record.eventName = eventName;
    return PlayTutorial(record);
}

// ---- level start ----
bool TutorialController::CheckBattleTutorialNeededAndPlay() {
    SceneController* sc = SC();
    // Reset ahead of the early return, so a hold left over from an earlier battle cannot leak into
    // one that teaches nothing.
    Hold() = BattleHold{};
    if (!sc || !TeachingBattle(*sc)) return false;
    const std::vector<int> units = GameOverlayWindowCtrl::BattleUnitIds();
    bool started = false;
    // At most one sequence starts per level, in the order swipe, mortar, booster, artillery. A
    // sequence whose units or pack are not available is passed over and does not block the rest:
    // with 118 played, 117 unplayed and unit 644 not offered, the choice moves on to the booster.
    if (!IsTutorialPlayed(118)) started = _PlayBattleSequence(swipeEvent);
    else if (!IsTutorialPlayed(117) && Offered(units, 644)) _PlayTutorialDragNDrop(), started = isTutorialPlaying;
    else if (!IsTutorialPlayed(664) && Utils::IsBoosterPackUnlocked(649)) started = _PlayBattleSequence(boosterEvent);
    else if (!IsTutorialPlayed(artilleryTutorialId) && Offered(units, 76) && Offered(units, 264))
        started = _PlayBattleSequence(artilleryEvent);
    // The stage and the opponent read the flag when the battle starts.
    Hold().held = started;
    return started;
}

// ---- trench action (112) and courage ----
void TutorialController::OnFirstUnitReachedTrench() {
    // The flag makes this a one-time step. The mortar sequence raises it too, which keeps the
    // trench hint from cutting in on it.
    if (_isFirstBunchReachedTrench) return;
    if (SceneController* sc = SC(); !sc || !TeachingBattle(*sc)) return;
    GameOverlayWindowCtrl* hud = Hud();
    if (!hud) return;
    TrenchActionButtonCtrl* button = hud->GetTrenchActionButton(0);
    // Takes the first trench button that exists among indexes 0 to 11.
    for (int i = 1; !button && i < 12; ++i) button = hud->GetTrenchActionButton(i);
    if (!button) return;
    _trenchActionButton = button;
    // Raised only once a button has been found; a call that comes too early, with no HUD or no
    // button, leaves it down so that the next unit to arrive can try again.
    _isFirstBunchReachedTrench = true;
    eng::Log::Info("Battle tutorial: TUTORIAL_TRENCH_ACTION");
    eng::Handle<TutorialController> self(this);
    // The handle is passed as a parameter and not captured. A coroutine copies its parameters into
    // its own frame, but captures live in the lambda object, which is a temporary here and is gone
    // by the time the routine resumes from its first wait.
    StartRoutine([](eng::Handle<TutorialController> self) -> eng::Routine {
        co_await eng::WaitForSeconds{0.1f};
        // The bunch may be booked in the trench a moment later: look again
        // for up to 3 s.
        for (int tries = 0; tries < 30; ++tries) {
            // Looked up again after every wait, because the controller or the button may have been
            // destroyed meanwhile; the routine then ends quietly.
            TutorialController* c = self.Get();
            TrenchActionButtonCtrl* b = c ? c->_trenchActionButton.Get() : nullptr;
            if (!b) co_return;
            b->Refresh();
            if (TrenchActionGroupItemButtonCtrl* entry = b->FirstGroupItem()) {
                c->_trenchActionGroupItemButton = entry;
                eng::Handle<TutorialController> h(c);
                // The listener's id is kept so that OnClickTrenchActionButtonListener can detach
                // it after the first tap.
                c->_trenchListener = c->Listen(entry, entry->OnClick, [h] {
                    if (TutorialController* t = h.Get()) t->OnClickTrenchActionButtonListener();
                });
                Arrow(entry->gameObject(), 0.0f);
                co_return;
            }
            co_await eng::WaitForSeconds{0.1f};
        }
    }(self));
}

void TutorialController::OnClickTrenchActionButtonListener() {
    HideArrow();
    if (_trenchListener) Detach(_trenchListener);
    _trenchListener = 0;
    DropEnemyBunch(56);
    MarkTutorialAsPlayed(112);
    StopTutorial();
    // Arms the courage explanation for the next enemy killed, normally one of the bunch dropped
    // above.
    _courageStepDue = true;
}

void TutorialController::OnEnemyUnitKilled() {
    if (!_courageStepDue) return;
    // Lowered before the step starts, so further kills during its one-second delay do not open a
    // second window.
    _courageStepDue = false;
    OnSoldierKilledEvent();
}

void TutorialController::OnSoldierKilledEvent() { StartRoutine(_OnSoldierKilledEvent()); }

eng::Routine TutorialController::_OnSoldierKilledEvent() {
    co_await eng::WaitForSeconds{1.0f};
    ShowWindow("Courage Points", std::string("Courage accumulates automatically. ") + "\n" + "Spend it to hire units.");
    eng::Handle<TutorialController> self(this);
    OnWindowClose([self] {
        TutorialController* c = self.Get();
        if (!c) return;
        // The two half-health enemies arrive only after the window is closed, so the player is not
        // attacked while reading.
        for (int i = 0; i < 2; ++i)
            if (SceneItemBaseCtrl* u = DropEnemy(56, true)) {
                c->_soldier = u;
                c->tutorialEnemies.emplace_back(u);
            }
        c->MarkTutorialAsPlayed(112);
    });
}

// ---- mortar (117) and rage ----
void TutorialController::_PlayTutorialDragNDrop() {
    // Raised here as well as in the registered sequence, so the trench hint is already quiet
    // before the sequence is looked up and started.
    _isFirstBunchReachedTrench = true;
    _PlayBattleSequence(dragNDropEvent);
}

void TutorialController::OnClickSoldierButtonListener() {
    // The mortar step's hooks on its button: a drag start or a tap.
    ItemButtonCtrl* mortar = _mortarButton.Get();
    if (!mortar) return;
    eng::Handle<TutorialController> self(this);
    auto fire = [self] {
        if (TutorialController* t = self.Get()) t->OnClickGranadeButtonListener();
    };
    // Both events lead to the same handler, so the step ends whether the player drags the mortar
    // or taps it. Each keeps its own id because each has to be detached separately.
    _mortarDragListener = Listen(mortar, mortar->OnStartDrag, fire);
    _mortarClickListener = Listen(mortar, mortar->OnClick, fire);
}

void TutorialController::OnClickGranadeButtonListener() {
    // Both ids are zero once the step is done. If a drag start and a click both arrive from one
    // gesture, the second one stops here and does not drop another bunch.
    if (!_mortarDragListener && !_mortarClickListener) return;
    HideArrow();
    if (_mortarDragListener) Detach(_mortarDragListener);
    if (_mortarClickListener) Detach(_mortarClickListener);
    _mortarDragListener = _mortarClickListener = 0;
    MarkTutorialAsPlayed(117);
    // Ends the sequence and releases the held garrison, boss and opponent before the extra enemy
    // bunch is dropped.
    _FinishBattleTutorial(117);
    DropEnemyBunch(56);
    // The next drag-and-drop drop explains rage.
    dragGranadeStepIsPlaying = true;
}

void TutorialController::OnAfterDragAndDrop() {
    if (!dragGranadeStepIsPlaying) return;
    // Cleared at once, so only the first drop after the mortar step explains rage and later ones
    // pass straight through.
    dragGranadeStepIsPlaying = false;
    StartRoutine(_OnAfterDragAndDrop());
}

eng::Routine TutorialController::_OnAfterDragAndDrop() {
    co_await eng::WaitForSeconds{2.0f};
    ShowWindow("Rage Points", "Destroy enemies and gain rage!");
    eng::Handle<TutorialController> self(this);
    OnWindowClose([self] {
        TutorialController* c = self.Get();
        if (!c) return;
        c->MarkTutorialAsPlayed(117);
        for (int i = 0; i < 3; ++i)
            if (SceneItemBaseCtrl* u = DropEnemy(56, false)) {
                c->_soldier = u;
                c->tutorialEnemies.emplace_back(u);
            }
    });
}

// ---- swipe (118) ----
void TutorialController::_PlayTutorialSwipe() { _PlayBattleSequence(swipeEvent); }

// ---- booster (664) ----
void TutorialController::_PlayTutorialBooster() { _PlayBattleSequence(boosterEvent); }

// Plays two parts, told apart by whether listeners are attached: with none it attaches them and
// returns, and with some it treats the call as the player's tap. If no cell holds pack 649 the
// list stays empty, so the next call tries to attach again.
void TutorialController::OnClickBoosterButtonListener() {
    GameOverlayWindowCtrl* hud = Hud();
    if (_boosterListeners.empty()) {
        // First call (from the step): attach to every cell of pack 649.
        if (!hud) return;
        eng::Handle<TutorialController> self(this);
        for (BoosterPackItemCtrl* cell : hud->gameObject()->GetComponentsInChildren<BoosterPackItemCtrl>(false))
            if (cell->GetItemId() == 649)
                _boosterListeners.push_back(Listen(cell, cell->OnClick, [self] {
                    if (TutorialController* t = self.Get()) t->OnClickBoosterButtonListener();
                }));
        return;
    }
    HideArrow();
    // A tap on one cell detaches the listeners of all of them, so the remaining cells cannot
    // finish the sequence again. The emptied list also returns this method to its attaching part.
    for (uint64_t id : _boosterListeners) Detach(id);
    _boosterListeners.clear();
    MarkTutorialAsPlayed(664);
    _FinishBattleTutorial(664);
}

// ---- artillery (665, marks 117 too) ----
void TutorialController::_PlayTutorialArtilleryStep1() {
    // The gunner is remembered because step 4 points the arrow at it. The field keeps its old
    // value when the drop fails.
    if (SceneItemBaseCtrl* gunner = DropEnemy(59, false)) _machineGunGuy = gunner;
    ItemButtonCtrl* artillery = BarButton("ButtonArtillery");
    _artilleryButton = artillery;
    Message("YOU CAN USE ARTILLERY FOR DISTANT ATTACK! LET'S USE ONE.");
    if (!artillery) return;
    Arrow(artillery->gameObject(), 90.0f);
    eng::Handle<TutorialController> self(this);
    _artilleryListener = Listen(artillery, artillery->OnClick, [self] {
        if (TutorialController* t = self.Get()) t->OnClickArtilleryButtonListener();
    });
    // The artillery button is passed as the exception, leaving it as the one to tap. The trench
    // buttons are hidden as well and return in step 5.
    DeactivateAll(artillery);
    ShowTrenchButtons(false);
}

void TutorialController::OnClickArtilleryButtonListener() {
    // The listener goes before the next step starts, so a second tap cannot run step 2 twice. The
    // officer and final artillery handlers do the same.
    if (_artilleryListener) Detach(_artilleryListener);
    _artilleryListener = 0;
    StartRoutine(_PlayTutorialArtilleryStep2());
}

eng::Routine TutorialController::_PlayTutorialArtilleryStep2() {
    CloseMessage();
    HideArrow();
    // With no exception given, every item button is deactivated for the pause; the officer's
    // button becomes the exception once the message is up.
    DeactivateAll(nullptr);
    co_await eng::WaitForSeconds{1.0f};
    ItemButtonCtrl* officer = BarButton("ButtonOfficer");
    _officerButton = officer;
    Message("OOPS! THERE IS NO OFFICERS! LET'S DEPLOY AN OFFICER FIRST, HE WILL OPERATE ARTILLERY.");
    if (!officer) co_return;
    Arrow(officer->gameObject(), 0.0f);
    DeactivateAll(officer);
    eng::Handle<TutorialController> self(this);
    _officerListener = Listen(officer, officer->OnClick, [self] {
        if (TutorialController* t = self.Get()) t->OnClickOfficerButtonListener();
    });
}

void TutorialController::OnClickOfficerButtonListener() {
    if (_officerListener) Detach(_officerListener);
    _officerListener = 0;
    StartRoutine(_PlayTutorialArtilleryStep3());
}

eng::Routine TutorialController::_PlayTutorialArtilleryStep3() {
    CloseMessage();
    HideArrow();
    DeactivateAll(nullptr);
    co_await eng::WaitForSeconds{1.5f};
    Message("NOW YOU READY TO USE ARTILLERY");
    // Reuses the button stored by step 1. The handle gives null if the button has been destroyed
    // since, and the step then ends after its message.
    ItemButtonCtrl* artillery = _artilleryButton.Get();
    if (!artillery) co_return;
    Arrow(artillery->gameObject(), 90.0f);
    eng::Handle<TutorialController> self(this);
    // The same button as in step 1 but with the final handler, so this tap leads on to step 4 and
    // does not return to the officer step.
    _artilleryListener = Listen(artillery, artillery->OnClick, [self] {
        if (TutorialController* t = self.Get()) t->OnClickArtilleryButtonFinalListener();
    });
    DeactivateAll(artillery);
    ShowTrenchButtons(false);
}

void TutorialController::OnClickArtilleryButtonFinalListener() {
    if (_artilleryListener) Detach(_artilleryListener);
    _artilleryListener = 0;
    StartRoutine(_PlayTutorialArtilleryStep4());
}

eng::Routine TutorialController::_PlayTutorialArtilleryStep4() {
    CloseMessage();
    HideArrow();
    DeactivateAll(nullptr);
    co_await eng::WaitForSeconds{1.0f};
    Message("TAP HERE!");
    // The gunner may have been killed during the earlier steps; the tap is then still awaited,
    // just without an arrow.
    if (SceneItemBaseCtrl* gunner = _machineGunGuy.Get()) Arrow(gunner->gameObject(), 0.0f);
    if (CameraController* cam = CameraController::instance.Get()) {
        eng::Handle<TutorialController> self(this);
        // Listens for a tap on the ground and not on the gunner itself, so a tap anywhere on the
        // ground moves the sequence on.
        _tapListener = Listen(cam, cam->OnTapGround, [self](const CameraEvent& e) {
            if (TutorialController* t = self.Get()) t->OnTapGroundEvent(e);
        });
    }
}

void TutorialController::OnTapGroundEvent(const CameraEvent& evt) {
    // A zero id means the tap has already been taken, so only one tap is forwarded and step 5
    // starts once.
    if (!_tapListener) return;
    Detach(_tapListener);
    _tapListener = 0;
    CloseMessage();
    HideArrow();
    // Hands the same event on to the stage, so the tap acts on the battlefield as well as ending
    // the step.
    if (StageItemBaseCtrl* s = Stage()) s->OnTapGround(evt);
    StartRoutine(_PlayTutorialArtilleryStep5());
}

eng::Routine TutorialController::_PlayTutorialArtilleryStep5() {
    // Leaves three seconds for the result of the tap to be seen before the trench buttons return
    // and the sequence closes.
    co_await eng::WaitForSeconds{3.0f};
    ShowTrenchButtons(true);
    // Artillery can be reached with 117 unplayed when the mortar is not offered. Marking it here
    // means the mortar sequence is not chosen at a later level start, even if the mortar is
    // unlocked by then.
    MarkTutorialAsPlayed(117);
    MarkTutorialAsPlayed(artilleryTutorialId);
    _FinishBattleTutorial(artilleryTutorialId);
}

// The shared ending of the mortar, booster and artillery sequences. It stops the tutorial, lifts
// the filter that the artillery steps put on the item buttons, then releases whatever the level
// start held. An opponent that is already running, as in the booster sequence, keeps its tasks.
void TutorialController::_FinishBattleTutorial(int) {
    StopTutorial();
    if (GameOverlayWindowCtrl* hud = Hud()) hud->ClearItemButtonFilter();
    ReleaseBattleStart(true);
}
