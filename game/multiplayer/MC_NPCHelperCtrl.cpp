/*
 * Plays the enemy side of a quick game on this device. CreateQuickGame draws a name and waits out
 * a start pause, StartGame has MultiplayerController load the battle, and _BeginGame resets the
 * level, money and flags and starts the decision loop. A tick of that loop adds income when it is
 * due and then, while the battle runs, passes one drawn choice to _Act, which checks limits and
 * money before it drops anything. The start, the loop and the mask expiry are separate routines
 * that use this object, so DestroyQuickGame has to stop all three.
 */
#include "multiplayer/MC_NPCHelperCtrl.h"

#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "multiplayer/MultiplayerController.h"
#include "vehicle/StageItemBaseCtrl.h"

const std::array<const char*, 49> MC_NPCHelperCtrl::randomNames = {
    "uneasinessnet",     "tacitdifference",   "wrathbatter",        "dropletbriefcase", "pioneerevil",
    "kneepadsdarcy",     "orbitcrewmate",     "machineoverhead",    "writhepage",       "exclusiveeasington",
    "winterblog",        "camrosekool",       "harmonicascheme",    "citricwizard",     "answeruncross",
    "raspingtrainer",    "follicleskid",      "thinchanged",        "anxietyarnold",    "stubbedtwister",
    "supplysubsidize",   "woolyengland",      "missionblossom",     "coshefty",         "skitclay",
    "skiingbestow",      "tigeradvance",      "erasercheck",        "zitdose",          "mensglaze",
    "identicalgreasily", "zoeypathetic",      "lobblyangina",       "wossprune",        "mustardtirade",
    "hexapodhill",       "compostexile",      "fetalsalami",        "drolsayfertile",   "unhealthyfootnote",
    "draftpetrified",    "unwatchedisraeli",  "maintainrichard",    "helixchallenge",   "bunionwashing",
    "bankeroverfill",    "handclaspwhatever", "patterndoughy",      "asymmetricsurcharge",
};

namespace {
SceneController* SC() { return SceneController::instance.Get(); }
MultiplayerController* MC() { return MultiplayerController::instance.Get(); }
const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }
float Now() { return eng::Time::time(); }
// By id: the host component may already be gone at teardown.
void Stop(eng::RoutineHandle& h) {
    eng::Routines::Stop(h.Id());
    h.Reset();
}

WaypointsHelperCtrl* Lane(SceneController& sc) {
    StageItemBaseCtrl* s = sc.stage.Get();
    return s ? s->WaypointsHelper.Get() : nullptr;
}
int TrenchCount(SceneController& sc) {
    WaypointsHelperCtrl* lane = Lane(sc);
    return lane ? lane->trenchCount() : 0;
}
} // namespace

MC_NPCHelperCtrl::~MC_NPCHelperCtrl() { DestroyQuickGame(); }

// Only stops the timer and clears the flag; unlike _SetMasks(false) it leaves the units' masks as
// they are.
void MC_NPCHelperCtrl::StopMaskExpiry() {
    Stop(_maskExpiryRoutine);
    _isMaskActivated = false;
}

void MC_NPCHelperCtrl::CreateQuickGame() {
    // Drawn before the controller check, so `opponent` is already set when MultiplayerController
    // reads it right after this call.
    opponent = Data::UserData(userId, randomNames[size_t(random.Range(0, int(randomNames.size())))]);
    MultiplayerController* mc = MC();
    if (!mc) return;
    Stop(_gameCreationRoutine);
    _gameCreationRoutine = mc->StartRoutine(_CreateQuickGame(float(random.Range(3, 5))));
}

eng::Routine MC_NPCHelperCtrl::_CreateQuickGame(float pause) {
    co_await eng::WaitForSeconds{pause};
    // Cleared before the battle loads: a DestroyQuickGame reached from inside StartGame then finds
    // no handle to the routine that is still executing.
    _gameCreationRoutine.Reset();
    StartGame();
}

void MC_NPCHelperCtrl::StartGame() {
    SceneController* sc = SC();
    MultiplayerController* mc = MC();
    if (!sc || !mc || sc->missionStarted) return;
    mc->StartGame();
    if (sc->stage) _BeginGame();
}

void MC_NPCHelperCtrl::_BeginGame() {
    SceneController* sc = SC();
    MultiplayerController* mc = MC();
    if (!sc || !mc) return;
    // The level comes from the battle's own stream, so it can be drawn only once the battle is
    // loaded. Adding or moving a draw here shifts the later ones and changes what a seed replays.
    _difficultyLevel = sc->battleRandom.Range(0, 10);
    _moneyResource = startMoney;
    _isMaskActivated = _isAircraftUsed = _isGasUsed = false;
    _startTime = _lastMoneyResourceUpdateTime = Now();
    // Starts one past the last trench, since _Act steps down before it opens. With 5 trenches the
    // choices open 4, 3, 2, 1, 0, then 5 (the release of nobody), then 4 again.
    _lastOpenedTrenchIndex = TrenchCount(*sc);
    decisionCount = 0;
    // A fresh game's masks start off (and no old expiry may reach it).
    StopMaskExpiry();
    Stop(_decisionRoutine);
    _decisionRoutine = mc->StartRoutine(_Decision());
    eng::Log::Info("Simulated opponent " + (opponent ? opponent->nickname : std::string()) + ", difficulty " +
                   std::to_string(_difficultyLevel));
    sc->LogBattle("npc", "difficulty " + std::to_string(_difficultyLevel));
}

void MC_NPCHelperCtrl::DestroyQuickGame() {
    Stop(_gameCreationRoutine);
    Stop(_decisionRoutine);
    // The expiry would otherwise unmask the next battle's units.
    StopMaskExpiry();
}

eng::Routine MC_NPCHelperCtrl::_Decision() {
    co_await eng::WaitForSeconds{decisionDelay};
    for (;;) {
        SceneController* sc = SC();
        // The loop ends for good here; another game needs _BeginGame to start a new one.
        if (!sc || sc->warEnded) co_return;
        _UpdateIncome();
        _Decide();
        co_await eng::WaitForSeconds{decisionPeriod};
    }
}

// Moves the start time back, so that _Act sees `secondsSinceStart` as the elapsed time when it
// weighs aircraft and gas.
void MC_NPCHelperCtrl::SetForTest(int difficulty, int money, float secondsSinceStart) {
    _difficultyLevel = difficulty;
    _moneyResource = money;
    _startTime = Now() - secondsSinceStart;
}

void MC_NPCHelperCtrl::_UpdateIncome() {
    const float now = Now();
    // A hair of slack: the ticks land on whole frames of 1/64 s.
    if (now - _lastMoneyResourceUpdateTime + 1e-4f >= 3.2f - 0.1f * float(_difficultyLevel)) {
        // Level 0 earns 25 once 3.2 s have passed, level 9 earns 43 after 2.3 s. With ticks 0.5 s
        // apart that means 3.5 s and 2.5 s in practice, because the timer restarts at the paying
        // tick and the overshoot is lost.
        _moneyResource += 25 + 2 * _difficultyLevel;
        _lastMoneyResourceUpdateTime = now;
    }
}

void MC_NPCHelperCtrl::_Decide() {
    SceneController* sc = SC();
    if (!sc || sc->warEnded || !sc->IsBattleRunning()) return;
    // Counts the draw even when _Act then refuses it for lack of money, level or room.
    ++decisionCount;
    _Act(_itemIDs[size_t(sc->battleRandom.Range(0, int(_itemIDs.size())))]);
}

void MC_NPCHelperCtrl::_Act(int choice) {
    SceneController* sc = SC();
    if (!sc || sc->warEnded || !sc->IsBattleRunning()) return;
    // The gas rule replaces whatever was drawn, trench opening included. `isMaskNeeded` stays set,
    // so the rule applies again after the expiry clears `_isMaskActivated`.
    if (isMaskNeeded && !_isMaskActivated) choice = maskItemId;

    if (choice == openTrenchChoice) {
        int t = _lastOpenedTrenchIndex - 1;
        if (t < 0) t = TrenchCount(*sc); // no unit stands there: nobody is released
        _lastOpenedTrenchIndex = t;
        sc->OpenTrenchEnemy(t);
        return;
    }
    const float elapsed = Now() - _startTime;
    if (choice == 141) {
        if (_isAircraftUsed || _difficultyLevel < 4) return;
        // The threshold is drawn anew on each attempt, so the call grows likelier with time:
        // impossible up to 20 s, an even chance at 60 s (40 of the 80 values lie below it),
        // certain past 99 s. Gas works the same way with 35 to 124 s.
        if (!(elapsed > float(sc->battleRandom.Range(20, 100)))) return;
        _isAircraftUsed = true;
    } else if (choice == 66) {
        if (_isGasUsed || _difficultyLevel < 6) return;
        if (!(elapsed > float(sc->battleRandom.Range(35, 125)))) return;
        _isGasUsed = true;
    } else if (choice == maskItemId) {
        if (_isMaskActivated || _difficultyLevel <= 2) return;
    } else if (sc->IsMaxCountReachedEnemy(choice)) {
        return;
    }
    const Data::SceneItemData* d = Item(choice);
    if (!d || _moneyResource < d->cost.cost) return; // a used aircraft or gas stays used
    // The mask had to be affordable to get here, but this return comes before the payment below,
    // so it costs nothing.
    if (choice == maskItemId) {
        UseMask();
        return;
    }
    StageItemBaseCtrl* stage = sc->stage.Get();
    WaypointsHelperCtrl* lane = Lane(*sc);
    if (!stage || !lane || !lane->EndPoint) return;
    // Ordinary units enter at the lane's end point; aircraft and gas replace this position, and
    // gas without a trench replaces only its x.
    glm::vec3 position = lane->EndPoint->position();
    if (choice == 141) {
        const std::optional<glm::vec3> target = _GetBestPositionForAircraft();
        if (!target) return; // nobody to aim at: nothing dropped or paid
        position = *target;
    } else if (choice == 66) {
        const int t = stage->occuppiedTrenchEnemy;
        if (t >= 0 && t < lane->trenchCount()) position = lane->TrenchPosition(t);
        else position.x = sc->GetFrontUnitPosition(true); // no trench held: its front line
    }
    SceneItemBaseCtrl* unit = sc->AddSceneItem(choice, {}, true, position);
    if (!unit) return;
    // _SetMasks reached only the units present when the masks went on, so a later arrival gets its
    // mask here.
    if (_isMaskActivated) unit->ActivateMask(true);
    if (SceneItemWalkHelperCtrl* w = unit->WalkHelper.Get()) w->StartWalk();
    // Paid only after a unit really came out of AddSceneItem; a failed drop leaves the money
    // untouched.
    _moneyResource -= d->cost.cost;
    sc->LogBattle("drop", "npc " + std::to_string(choice) + " " + unit->instanceId);
}

std::optional<glm::vec3> MC_NPCHelperCtrl::_GetBestPositionForAircraft() {
    SceneController* sc = SC();
    if (!sc) return std::nullopt;
    const std::vector<SceneItemBaseCtrl*> units = sc->GetUserUnits(56);
    // Also keeps the draw below from running on an empty range.
    if (units.empty()) return std::nullopt;
    return units[size_t(sc->battleRandom.Range(0, int(units.size())))]->GetPosition();
}

void MC_NPCHelperCtrl::_SetMasks(bool on) {
    _isMaskActivated = on;
    if (SceneController* sc = SC()) {
        sc->laneIndex.ForEach(true, LaneIndex::Order::FirstToLast, [on](SceneItemBaseCtrl* u) {
            if (u->IsLive()) u->ActivateMask(on);
            return true;
        });
        sc->LogBattle("mask", std::string("npc ") + (on ? "on" : "off"));
    }
}

void MC_NPCHelperCtrl::UseMask() {
    SceneController* sc = SC();
    if (!sc) return;
    _SetMasks(true);
    // A second use replaces the pending expiry, so the masks last the full duration counted from
    // the latest use.
    Stop(_maskExpiryRoutine);
    const Data::SceneItemData* mask = Item(maskItemId);
    const float duration = mask ? mask->specialItemDuration : 0.0f;
    // The expiry lives on the scene controller; DestroyQuickGame stops it.
    _maskExpiryRoutine = sc->StartRoutine([](MC_NPCHelperCtrl* self, float seconds) -> eng::Routine {
        co_await eng::WaitForSeconds{seconds};
        // The handle goes first, as this routine is ending itself and must not be stopped through
        // it while _SetMasks runs.
        self->_maskExpiryRoutine.Reset();
        self->_SetMasks(false);
    }(this, duration));
}
