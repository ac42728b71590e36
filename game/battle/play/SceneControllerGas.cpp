// SceneController, battle half: gas, masks, the aircraft and artillery
// modes, special items and boosters.
#include <algorithm>

#include "battle/units/SceneItemBaseCtrl.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "data/SceneItemData.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/color.h"
#include "multiplayer/MC_NPCHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }
constexpr eng::Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr eng::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
void Message(const std::string& text, eng::Color c, bool top) {
    if (UIController* ui = UIController::instance.Get()) ui->ShowMessageLog(text, c, top);
}
// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's lambda would dangle once the wait begins.
eng::Routine WaitThen(float seconds, std::function<void()> then) {
    co_await eng::WaitForSeconds{seconds};
    then();
}
} // namespace

// ---- masks and gas ----
void SceneController::UseMask(bool isEnemy) {
    (isEnemy ? isMaskActivatedEnemy : isMaskActivatedUser) = true;
    laneIndex.ForEach(isEnemy, LaneIndex::Order::FirstToLast, [](SceneItemBaseCtrl* u) {
        if (u->IsLive()) u->ActivateMask(true);
        return true;
    });
    eng::RoutineHandle& expiry = isEnemy ? _maskDeactivationRoutineEnemy : _maskDeactivationRoutineUser;
    // Using the mask again restarts its time. With a duration of 10, uses at 0 and 6 end at 16;
    // without this stop the first expiry would switch the mask off at 10.
    StopRoutine(expiry);
    const Data::SceneItemData* mask = Item(68);
    // Without a record for item 68 the wait is zero, so the mask goes off again almost at once.
    const float duration = mask ? mask->specialItemDuration : 0.0f;
    eng::Handle<SceneController> self(this);
    expiry = StartRoutine(WaitThen(duration, [self, isEnemy] {
        if (SceneController* sc = self.Get()) sc->DeactivateMask(isEnemy);
    }));
    if (!isEnemy) RelayMask(true);
    LogBattle("mask", std::string(isEnemy ? "enemy" : "user") + " on");
}

void SceneController::DeactivateMask(bool isEnemy) {
    // A pending expiry that finds the masks off does nothing.
    bool& on = isEnemy ? isMaskActivatedEnemy : isMaskActivatedUser;
    // Also keeps the log and the relay to one "off" for each time the mask was on.
    if (!on) return;
    on = false;
    laneIndex.ForEach(isEnemy, LaneIndex::Order::FirstToLast, [](SceneItemBaseCtrl* u) {
        if (u->IsLive()) u->ActivateMask(false);
        return true;
    });
    LogBattle("mask", std::string(isEnemy ? "enemy" : "user") + " off");
    if (!isEnemy) RelayMask(false);
}

// isEnemy names the side that launched the gas. For the enemy's gas, the enemy puts its masks on
// at once, while the user must act alone. For the user's gas, the enemy follows after a delay from
// GetEnemyWearMaskTime.
void SceneController::OnGasAttackStarted(bool isEnemy) {
    LogBattle("gas", std::string(isEnemy ? "enemy" : "user") + " start");
    if (isEnemy) {
        isGasAttackEnemy = true;
        Message("GAS GAS GAS!", eng::Color::White(), false);
        UseMask(true);
        return;
    }
    isGasAttackUser = true;
    if (MultiplayerController* mc = MultiplayerController::instance.Get();
        isOnMultiplayerMode && mc && mc->mode == Data::MultiplayerMode::NPC && mc->npcHelper)
        mc->npcHelper->isMaskNeeded = true;
    const float wait = GetEnemyWearMaskTime();
    if (wait > 0.0f) {
        eng::Handle<SceneController> self(this);
        // Handles that no longer refer to a routine are removed first, so repeated gas attacks do
        // not make the list grow without end.
        std::erase_if(_enemyWearMaskRoutines, [](const eng::RoutineHandle& r) { return !r; });
        _enemyWearMaskRoutines.push_back(StartRoutine(WaitThen(GetEnemyWearMaskTime(), [self] {
            SceneController* sc = self.Get();
            // Checked when the wait is over, because the gas or the battle may have ended in the
            // meantime; OnGasAttackEnded just clears the flag and stops no routine.
            if (sc && sc->isGasAttackUser && sc->IsBattleRunning()) sc->UseMask(true);
        })));
    }
}

void SceneController::OnGasAttackEnded(bool isEnemy) {
    (isEnemy ? isGasAttackEnemy : isGasAttackUser) = false;
    LogBattle("gas", std::string(isEnemy ? "enemy" : "user") + " end");
}

// Picks a random delay around a base of 19 seconds. With difficulty and mission number at 0 the
// range is 15 to 19. STARTER mission 35 with difficulty 1 has a base of 19 - 5 = 14, which gives
// 11 to 13. STARTER missions below 27 return 0, and then no routine is started.
float SceneController::GetEnemyWearMaskTime() {
    float d = 0.0f, m = 0.0f;
    const Items* items = Items::instance;
    if (currentMissionType == Data::MissionType::ADVANCE_PARKING) {
        // Without a linked mission the difficulty reads 0.
        const Data::MissionItemData* mission = items ? items->GetLinkedMissionItemFromBossId(currentMission) : nullptr;
        d = mission ? float(int(mission->difficulty)) : 0.0f;
    } else if (currentMissionType == Data::MissionType::STARTER) {
        if (currentMission < 27) return 0.0f;
        const Data::MissionItemData* mission = items ? items->GetMissionItem(currentMission) : nullptr;
        d = mission ? float(int(mission->difficulty)) : 0.0f;
        m = float(currentMission);
    }
    const float a = 19.0f - m / 7.0f;
    return battleRandom.Range(d + a - 4.0f, a - d);
}

// ---- modes ----
void SceneController::OnAircraftMode() {
    // Stopping the earlier routine makes a repeated call start the half second anew. The flag
    // turns true after that wait, not on return.
    StopRoutine(_aircraftModeRoutine);
    eng::Handle<SceneController> self(this);
    _aircraftModeRoutine = StartRoutine(WaitThen(0.5f, [self] {
        if (SceneController* sc = self.Get()) sc->isOnAircraftMode = true;
    }));
}

void SceneController::ExitAircraft() {
    isOnAircraftMode = false;
    // Stops an entry still in its wait; otherwise it would set the flag again after the exit.
    StopRoutine(_aircraftModeRoutine);
}

void SceneController::ExitArtillery() {
    isOnArtilleryMode = false;
    StopRoutine(_artilleryModeRoutine);
}

// The two lists are matched by index, and an item without a number needs 0 units. With
// requiredItems {5, 9} and numbers {2}, two units of 5 are enough and 9 is not needed.
bool SceneController::_IsSatisfyingRequirement(const Data::SceneItemData& item) const {
    for (size_t i = 0; i < item.requiredItems.size(); ++i) {
        const int need = i < item.numberOfItemsRequired.size() ? item.numberOfItemsRequired[i] : 0;
        if (GetUserUnitCount(item.requiredItems[i]) < need) return false;
    }
    return true;
}

void SceneController::DropSpecialItem(int itemId) {
    if (!IsBattleRunning()) return;
    const Data::SceneItemData* d = Item(itemId);
    if (!d) return;
    if (!_IsSatisfyingRequirement(*d)) {
        if (itemId == 76) Message("No Officer!", Yellow, false);
        return;
    }
    if (itemId == 68) {
        // Tested before UseCost, so asking for the mask while it is on costs nothing.
        if (isMaskActivatedUser) {
            Message("Already used!", Yellow, false);
            return;
        }
        if (UseCost(d->cost.costType, d->cost.cost)) {
            UseMask(false);
            IncrementUsedItems(68);
        }
    } else if (itemId == 141 && !isOnAircraftMode && !_aircraftModeRoutine) {
        // Reached when the mode is neither on nor waiting to start, so repeated presses do not
        // push its start back.
        OnAircraftMode();
    }
}

// ---- boosters ----
bool SceneController::DropBoosterPacks(int itemId, std::function<void()> onSuccess) {
    // Each refusal shows the same message and returns false without calling onSuccess. An active
    // pack is refused before UseCost, so it is neither paid twice nor prolonged.
    const Data::BoosterPackItemData* pack = Items::instance ? Items::instance->GetBoosterPackItem(itemId) : nullptr;
    auto refuse = [] {
        Message("No Items remaining !", Red, true);
        return false;
    };
    if (!pack || !IsBattleRunning()) return refuse();
    // Points at the member for the chosen pack. The end timer writes through it, which is valid
    // while the controller lives; hence the handle check there comes before the write.
    bool* flag = nullptr;
    switch (itemId) {
    case 106: flag = &isProduction2XBoosterPackActive; break;
    case 107: flag = &isShieldBoosterPackActive; break;
    case 108: flag = &isAttack2XBoosterPackActive; break;
    case 649: flag = &isReinforcementBoosterPackActive; break;
    case 650: flag = &isArtillerySupportBoosterPackActive; break;
    case 651: flag = &isMedicKitBoosterPackActive; break;
    default: return refuse();
    }
    if (*flag || !UseCost(pack->cost.costType, pack->cost.cost)) return refuse();
    *flag = true;
    if (itemId == 649) StartBoosterReinforcement();
    else if (itemId == 650) StartBoosterArtillerySupport();
    else if (itemId == 651) StartBoosterMedicKit();
    LogBattle("booster", std::to_string(itemId) + " start");
    _boosterEndTimes[itemId] = eng::Time::time() + pack->duration;
    eng::Handle<SceneController> self(this);
    _boosterTimers.push_back(eng::Timers::After(
        pack->duration,
        [self, flag, itemId] {
            SceneController* sc = self.Get();
            if (!sc) return;
            *flag = false;
            sc->LogBattle("booster", std::to_string(itemId) + " end");
            if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->LoadBoosterPackButtons();
        },
        {false, Id()}));
    if (onSuccess) onSuccess();
    return true;
}

// Entries stay in the map after a pack has ended, so the result is held at 0: an end time of 30
// gives 2.5 at 27.5 and 0 at 31.
float SceneController::BoosterSecondsLeft(int itemId) const {
    auto it = _boosterEndTimes.find(itemId);
    return it == _boosterEndTimes.end() ? 0.0f : std::max(0.0f, it->second - eng::Time::time());
}

// Timers are cancelled along with the flags, since one left running would clear the flag of a pack
// started later. The medic's repeat needs its own CancelInvoke, because cancelling _medicStopTimer
// removes what would have ended it.
void SceneController::StopBoosters() {
    for (eng::TimerHandle& t : _boosterTimers) t.Cancel();
    _boosterTimers.clear();
    _boosterEndTimes.clear();
    _medicStopTimer.Cancel();
    _artillerySupportTimer.Cancel();
    CancelInvoke("BoosterMedicAction");
    StopRoutine(_production2XBoosterRoutine);
    StopRoutine(_attack2XBoosterRoutine);
    StopRoutine(_shieldBoosterRoutine);
    isProduction2XBoosterPackActive = isAttack2XBoosterPackActive = isShieldBoosterPackActive = false;
    isReinforcementBoosterPackActive = isArtillerySupportBoosterPackActive = isMedicKitBoosterPackActive = false;
}

// Sends free squads drawn from market list 159. An item leaves the candidates after its second
// squad, so a list with one usable item gives two squads and then the loop ends.
void SceneController::StartBoosterReinforcement() {
    eng::Log::Info("StartBoosterReinforcement");
    const Data::MarketItemData* troops = Items::instance ? Items::instance->GetMarketItem(159) : nullptr;
    std::vector<int> candidates;
    if (troops)
        for (int id : troops->GetItems()) {
            const Data::SceneItemData* d = Item(id);
            // Never the mask or a drag-and-drop item as a squad.
            if (d && id != 68 && !d->dragAndDrop) candidates.push_back(id);
        }
    std::map<int, int> drops;
    const int rounds = battleRandom.Range(4, 5);
    for (int round = 0; round < rounds && !candidates.empty(); ++round) {
        const size_t pick = size_t(battleRandom.Range(0, int(candidates.size())));
        const int id = candidates[pick];
        DropBunchUnit(id, {}, true);
        if (++drops[id] >= 2) candidates.erase(candidates.begin() + long(pick));
    }
}

void SceneController::StartBoosterArtillerySupport() {
    eng::Log::Info("StartBoosterArtillerySupport");
    StageItemBaseCtrl* s = stage.Get();
    const float ground = s && s->GroundLevel ? s->GroundLevel->position().y : 0.0f;
    // Fixed once for both pieces: the second arrives a second later, 1 to the right of this point,
    // even if the front has moved by then.
    const glm::vec3 at(GetFrontUnitPosition(true), ground, 0.0f);
    AddSceneItem(648, {}, false, at);
    eng::Handle<SceneController> self(this);
    _artillerySupportTimer = eng::Timers::After(
        1.0f,
        [self, at] {
            if (SceneController* sc = self.Get(); sc && sc->IsBattleRunning())
                sc->AddSceneItem(648, {}, false, at + glm::vec3(1.0f, 0.0f, 0.0f));
        },
        {false, Id()});
}

void SceneController::StartBoosterMedicKit() {
    eng::Log::Info("StartBoosterMedicKit");
    CancelInvoke("BoosterMedicAction");
    // Heals from second 1 on, four times a second, until the timer below stops it at second 8:
    // about 28 rounds of 5 points for each unit that qualifies.
    InvokeRepeating("BoosterMedicAction", 1.0f, 0.25f);
    eng::Handle<SceneController> self(this);
    _medicStopTimer = eng::Timers::After(
        8.0f,
        [self] {
            if (SceneController* sc = self.Get()) sc->CancelInvoke("BoosterMedicAction");
        },
        {false, Id()});
}

// Called through its name as text, so renaming it means changing the strings in
// StartBoosterMedicKit and StopBoosters too. healthPoints is the record's value, not the unit's
// current health.
void SceneController::BoosterMedicAction() {
    laneIndex.ForEach(false, LaneIndex::Order::FirstToLast, [](SceneItemBaseCtrl* u) {
        const Data::SceneItemData* d = u->itemData;
        if (u->IsLive() && d && !d->dragAndDrop && !d->isVehicle && d->healthPoints > 0) u->OnReceiveHealth(5.0f);
        return true;
    });
}
