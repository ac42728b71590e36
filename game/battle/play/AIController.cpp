// AIController: life cycle and the live rules. The older rules and the
// evaluation helpers are in AIControllerOlder.cpp.
#include "battle/play/AIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/play/AIControllerScan.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "progression/TutorialController.h"
#include "vehicle/StageItemBaseCtrl.h"

// Set in Awake and reset in OnDestroy.
eng::Handle<AIController> AIController::instance;

namespace {
// A unit of the troops (159) or air (645) list: what either side can send.
// The lane's barbed wire (643), the cash box and a boss are on the field
// too, but are no squad to copy.
bool InUnitLists(int id) {
    if (!Items::instance) return false;
    for (int list : {159, 645})
        if (const Data::MarketItemData* m = Items::instance->GetMarketItem(list))
            for (int listed : m->GetItems())
                if (listed == id) return true;
    return false;
}

// Every task the opponent schedules, in either rule set.
constexpr const char* allTasks[] = {"_RefillMoney",          "MakeDecisionForCourage", "MakeDecisionForRage",
                                    "MakeDecisionForTrenches", "MakeDecisionForEnemies", "MakeDecisionForAirEnemies"};
} // namespace

namespace AIScan {
SceneController* SC() { return SceneController::instance.Get(); }

const Data::SceneItemData* Item(int id) { return Items::instance ? Items::instance->GetSceneItemById(id) : nullptr; }

// The gas-mask purchase (68) is never an enemy unit, in either rule set.
bool Droppable(int id) { return id != 68 && Item(id) != nullptr; }

// An end whose stage, lane or point is missing keeps the default LaneEnds gives it, so callers get
// a value without checking for null.
LaneEnds Ends(const SceneController& sc) {
    LaneEnds e;
    const StageItemBaseCtrl* s = sc.stage.Get();
    const WaypointsHelperCtrl* lane = s ? s->WaypointsHelper.Get() : nullptr;
    if (lane && lane->StartPoint) e.start = lane->StartPoint->position();
    if (lane && lane->EndPoint) e.end = lane->EndPoint->position();
    return e;
}

std::string Fmt(float v) {
    char buf[32];
    // Fixed three decimals, so 2.5 becomes "2.500"; snprintf cuts longer text to fit the buffer
    // and still ends it with a null.
    std::snprintf(buf, sizeof buf, "%.3f", double(v));
    return buf;
}
} // namespace AIScan

using namespace AIScan;

// ---- life ----
void AIController::Awake() {
    instance = this;
    _liveRules = __Config::newWorldOrder;
}

void AIController::OnDestroy() {
    // A controller that woke later has already taken over the handle, and destroying this one must
    // not clear it.
    if (instance.Get() == this) instance.Reset();
}

const eng::InvokeTable* AIController::GetInvokeTable() const {
    // Built once and shared. InvokeRepeating and CancelInvoke go by these strings, so a task
    // renamed here must also be renamed at its schedule and in allTasks.
    static const auto table = eng::MakeInvokeTable<AIController>(
        {{"_RefillMoney", &AIController::_RefillMoney},
         {"MakeDecisionForCourage", &AIController::MakeDecisionForCourage},
         {"MakeDecisionForRage", &AIController::MakeDecisionForRage},
         {"MakeDecisionForTrenches", &AIController::MakeDecisionForTrenches},
         {"MakeDecisionForEnemies", &AIController::MakeDecisionForEnemies},
         {"MakeDecisionForAirEnemies", &AIController::MakeDecisionForAirEnemies}});
    return &table;
}

float AIController::_Now() const { return eng::Time::time(); }

bool AIController::_BattleRunning() const {
    const SceneController* sc = SC();
    return sc && sc->IsBattleRunning();
}

void AIController::_Log(const std::string& text) const {
    if (SceneController* sc = SC()) sc->LogBattle("opponent", text);
}

void AIController::OnMissionLoaded(bool includesInTutorial) {
    if (!__Config::newAISystem || __Config::noEnemyMode) return;
    const TutorialController* tutorial = TutorialController::instance.Get();
    if (tutorial && tutorial->isTutorialPlaying && !includesInTutorial) return;
    SceneController* sc = SC();
    if (!sc) return;
    // A second load (the set-up, then a tutorial) replaces the first's tasks.
    UnloadMission();
    _running = true;
    // Read before either rule set starts, because DropUnit, the strength estimate and the drop
    // position all branch on it for the rest of the battle.
    _liveRules = __Config::newWorldOrder;
    if (!_liveRules) {
        _StartOlderRules();
        _Log("start older rules");
        return;
    }
    selectedUnits.clear();
    selectedAirUnits.clear();
    if (Items::instance)
        for (int list : {159, 645})
            if (const Data::MarketItemData* m = Items::instance->GetMarketItem(list))
                for (int id : m->GetItems())
                    if (!Utils::IsItemLocked(id)) (list == 159 ? selectedUnits : selectedAirUnits).push_back(id);
    // Emptied with the unit list, so that MakeDecisionForEnemiesOld builds new weights to match
    // the new selectedUnits.
    weights.clear();
    CancelInvoke("MakeDecisionForEnemies");
    InvokeRepeating("MakeDecisionForEnemies", 2.0f, 2.0f);
    // Divides the repeat interval of the air task below: a multiplier of 2 halves it, while the
    // first delay is left as it is. Zero or a negative value counts as 1, which avoids a division
    // by zero.
    const float speed = __Config::speedMultiplier > 0.0f ? __Config::speedMultiplier : 1.0f;
    CancelInvoke("MakeDecisionForAirEnemies");
    InvokeRepeating("MakeDecisionForAirEnemies", sc->GetDifficultyTime(10.0f) * 4.0f,
                    sc->GetDifficultyTime(20.0f) * (1.0f / speed) * 4.0f);
    _progressStartTime = _Now();
    _Log("start live rules");
}

void AIController::UnloadMission() {
    _running = false;
    if (!__Config::newAISystem) return;
    // Names from both rule sets are cancelled, since the set may change between one load and the
    // next.
    for (const char* name : allTasks) CancelInvoke(name);
}

// ---- live rules ----
void AIController::StartProgressForPrepare() { _progressStartTime = _Now(); }

float AIController::GetProgressTime() const { return _Now() - _progressStartTime; }

void AIController::InitForDecision() {
    // The order matters here: GetStrengthNeeded measures from ourFrontUnitPosition, so both fronts
    // are read first. It also refreshes opponentCenter, opponentRange and opponentSpeed, which the
    // older rules use right after this call. Without a scene the previous values stay.
    SceneController* sc = SC();
    if (!sc) return;
    ourFrontUnitPosition = sc->GetFrontUnitPosition(true);
    opponentFrontUnitPosition = sc->GetFrontUnitPosition(false);
    neededStrength = GetStrengthNeeded();
    const LaneEnds lane = Ends(*sc);
    const float s = lane.start.x, e = lane.end.x;
    // On a lane from 0 to 100 with a decision distance of 10, a player front up to 50 means
    // ATTACK, above 80 DANGER, and between them DEFENCE. The half-way test comes first, so on a
    // short lane it wins where both would hold.
    if (opponentFrontUnitPosition <= s + (e - s) * 0.5f) currentState = State::ATTACK;
    else if (opponentFrontUnitPosition > e - 2.0f * optimalDecisionDistance) currentState = State::DANGER;
    else currentState = State::DEFENCE;
    if (sc->currentMissionType == Data::MissionType::ADVANCE_PARKING) currentState = State::ATTACK;
}

std::vector<int> AIController::GetSquadCandidates() const {
    std::vector<int> out;
    const SceneController* sc = SC();
    if (!sc || !Items::instance) return out;
    // A unit prepared in p seconds weighs ceil(100 / p); p <= 0 weighs as 1 s.
    auto add = [&](int id) {
        // Item is not checked for null, so ids must pass Droppable before they get here.
        const Data::SceneItemData* d = Item(id);
        const float p = d->prepareTimeNew > 0.0f ? d->prepareTimeNew : 1.0f;
        // Repetition is the weight, since the decision draws evenly from the list. A preparation
        // of 8 s gives 13 entries and one of 30 s gives 4, so quick units come up more often; a
        // very slow one still gets 1.
        out.insert(out.end(), size_t(std::ceil(100.0f / p)), id);
    };
    // A custom battle's ground selections, when made, stand for the unlocked units.
    const bool custom = sc->currentLevelKind == LevelKind::CUSTOM_BATTLE && !sc->selectedUnits.empty();
    for (int id : custom ? sc->selectedUnits : Items::instance->GetUnlockedUnits())
        if (Droppable(id) && !Item(id)->dragAndDrop) add(id);
    // Then each kind of unit the player fields, once.
    std::vector<int> kinds, seen;
    // An id is marked as seen before it is filtered, so ten soldiers of one kind are judged once.
    ForLive(*sc, false, [&](SceneItemBaseCtrl& u) {
        const int id = u.itemData->itemId;
        if (u.itemData->dragAndDrop || std::find(seen.begin(), seen.end(), id) != seen.end()) return;
        seen.push_back(id);
        if (Droppable(id) && InUnitLists(id)) kinds.push_back(id);
    });
    // A kind that is already in the list above gets its entries a second time. With 8 s of
    // preparation it then has 26 entries instead of 13, which tilts the draw towards what the
    // player fields.
    for (int id : kinds) add(id);
    return out;
}

void AIController::MakeDecisionForEnemies() {
    if (!_BattleRunning()) return;
    SceneController* sc = SC();
    // Runs before the time checks so that the state is fresh: DANGER has to be known now, because
    // it overrides a stored wait.
    InitForDecision();
    const float t = GetProgressTime();
    if (t < 10.0f) return;
    // The stored wait is compared with the time since the load or the last squad drop, the same
    // clock as t.
    if (waitCostTime > 0.0f && t < waitCostTime && currentState != State::DANGER) return;
    const std::vector<int> candidates = GetSquadCandidates();
    if (candidates.empty()) return;
    // Using the draw as an index relies on Range leaving out its upper bound; the empty list has
    // returned above.
    const int id = candidates[size_t(sc->battleRandom.Range(0, int(candidates.size())))];
    const Data::SceneItemData* d = Item(id);
    _Log("pick " + std::to_string(id) + " state " + std::to_string(int(currentState)) + " after " + Fmt(t));
    // With 30 s of preparation and t at 12, the unit is not ready and 18 is stored. The pick
    // itself is not remembered: once the wait allows, a later run draws again from a new list.
    if (t >= d->prepareTimeNew) DropUnit(d);
    else WaitForTime(d->prepareTimeNew - t);
}

std::vector<int> AIController::GetAirCandidates() const {
    std::vector<int> out;
    const SceneController* sc = SC();
    if (!sc || !Items::instance) return out;
    const bool custom = sc->currentLevelKind == LevelKind::CUSTOM_BATTLE && !sc->selectedAirUnits.empty();
    // Leaving out duplicates gives each id the same chance, unlike the squad list, where
    // repetition is the weight.
    for (int id : custom ? sc->selectedAirUnits : Items::instance->GetUnlockedUnits())
        if (Droppable(id) && Item(id)->dragAndDrop && std::find(out.begin(), out.end(), id) == out.end())
            out.push_back(id);
    return out;
}

// Air drops go straight to DropEnemy, with no preparation check and no payment. They leave
// _progressStartTime alone, so they do not delay the next squad.
void AIController::MakeDecisionForAirEnemies() {
    if (!_BattleRunning()) return;
    SceneController* sc = SC();
    if (sc->currentMission < 5) return;
    const std::vector<int> candidates = GetAirCandidates();
    if (candidates.empty()) return;
    const int id = candidates[size_t(sc->battleRandom.Range(0, int(candidates.size())))];
    const LaneEnds lane = Ends(*sc);
    // Only x is chosen; height and depth come from the lane's start point.
    const float x = GetDragAndDropItemPosition(id);
    sc->DropEnemy(id, glm::vec3(x, lane.start.y, lane.start.z));
    _Log("air " + std::to_string(id) + " at " + Fmt(x));
}

bool AIController::DropUnit(const Data::SceneItemData* itemData) {
    // Null is an accepted argument: the older decisions pass their candidate on without checking
    // it and rely on this refusal.
    if (!itemData || !_BattleRunning() || !Droppable(itemData->itemId)) return false;
    return _liveRules ? _DropLive(*itemData) : _DropOlder(*itemData);
}

bool AIController::_DropLive(const Data::SceneItemData& item) {
    // Checked before any state changes, so a refused drop leaves the repeat counter and the clock
    // as they were.
    if (item.prepareTimeNew > GetProgressTime()) return false;
    const int id = item.itemId;
    // Counts repeats, not drops: the same unit four times in a row gives 0, 1, 2, 3.
    sameCourageUnitCounter = id == previousDroppedCourageUnit ? sameCourageUnitCounter + 1 : 0;
    previousDroppedCourageUnit = id;
    _Log("drop squad " + std::to_string(id));
    SC()->DropBunchEnemy(id, {});
    // The next unit's preparation is counted from this drop.
    _progressStartTime = _Now();
    return true;
}

void AIController::WaitForTime(float time) {
    waitCostTime = time;
    eng::Log::Info("WaitForTime");
    _Log("wait " + Fmt(time));
}

float AIController::GetDragAndDropItemPosition(int unitId) const {
    const SceneController* sc = SC();
    if (!sc) return 0.0f;
    if (_liveRules) return sc->GetFrontUnitPosition(false);
    // The centre comes from the last strength estimate, so InitForDecision has to run first. With
    // a centre of 50, item 66 aims at 47.5 and item 250 at 54, while 195 ignores the centre and
    // takes the player's front.
    float x = opponentCenter;
    if (unitId == 66) x -= 2.5f;
    else if (unitId == 250) x += 4.0f;
    else if (unitId == 195) x = sc->GetFrontUnitPosition(false);
    const LaneEnds lane = Ends(*sc);
    // A spot at or past the enemy's end is pulled back to 0.2 before it.
    if (x >= lane.end.x) x = lane.end.x - 0.2f;
    // Without a counted player unit the centre is -999: keep the drop on the lane.
    if (x < lane.start.x) x = lane.start.x;
    return x;
}

const eng::FieldTable& AIController::Fields() {
    // Built on the first call; later calls return the same table.
    static const eng::FieldTable table =
        eng::FieldsOf<AIController>()
            .Add("optimalDecisionDistance", &AIController::optimalDecisionDistance)
            .Range(0.0, 100.0)
            .Add("optimalTrenchStrength", &AIController::optimalTrenchStrength)
            .Range(0.0, 10000.0)
            .Add("optimalStrengthDifferenceForUseRageItems", &AIController::optimalStrengthDifferenceForUseRageItems)
            .Range(0.0, 10000.0)
            .Add("optimalUnitCount", &AIController::optimalUnitCount)
            .Range(0.0, 100.0);
    return table;
}
PARKHAVEN_COMPONENT(AIController);
