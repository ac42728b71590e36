#pragma once
// The computer opponent of a single-player trench battle (class-wide
// `instance`, set when the component wakes). Idle until OnMissionLoaded;
// then repeating tasks, run by method name, drop the enemy's squads and its
// air and drag-and-drop units until UnloadMission (the battle's end or
// unload) or the component is destroyed.
//
// Two rule sets, chosen at each battle load from __Config:
//   newAISystem false           nothing at all;
//   newWorldOrder true (live)   "MakeDecisionForEnemies" every 2 s paced by
//                               the units' prepareTimeNew, nothing paid;
//                               "MakeDecisionForAirEnemies" from level 5;
//   newWorldOrder false (older) the computer earns and spends its own
//                               courage and rage: "_RefillMoney",
//                               "MakeDecisionForCourage" every 2 s,
//                               "MakeDecisionForRage" every 8 s.
// "MakeDecisionForTrenches", MakeDecisionForEnemiesOld and the evaluation
// helpers belong to the older rules and are scheduled by nothing.
//
// Every decision needs a running battle and draws only from
// SceneController::battleRandom; picks, drops, waits, air drops, purchases
// and saving targets are BattleLog lines ("opponent ..."). Positions are lane
// x (player's start left, enemy's end right); times are game seconds.
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace Data {
struct SceneItemData;
}
class SceneController;
class SceneItemBaseCtrl;

class AIController : public eng::Component {
public:
    enum class State : int32_t { ATTACK = 0, DEFENCE = 1, DANGER = 2 };

    static eng::Handle<AIController> instance;

    // ---- fields, in the order of the opponent's data model ----
    int currentCouragePoints = 0, currentRagePoints = 0; // older rules: the computer's own money
    std::vector<int> selectedUnits, selectedAirUnits;    // filled at a live-rules load
    std::map<int, float> droppedCourageUnits, droppedRageUnits; // unit id -> game time of its last drop
    float optimalDecisionDistance = 10.0f; // range of the strength estimate, danger margin (lane units)
    float optimalTrenchStrength = 45.0f;
    float optimalStrengthDifferenceForUseRageItems = 10.0f;
    int optimalUnitCount = 4;
    int rewardedCouragePoints = 0; // courage from kills not yet paid out
    State currentState = State::ATTACK;
    int previousDroppedCourageUnit = -1, previousDroppedRageUnit = -1;
    int waitCostCourage = -1; // older rules' saving target; -1 none
    float waitCostTime = -1.0f; // live rules' stored wait (s); never cleared
    float neededStrength = 0.0f;
    float opponentCenter = -999.0f, opponentRange = 0.0f, opponentSpeed = 0.0f; // the player's counted units
    float ourFrontUnitPosition = 0.0f, opponentFrontUnitPosition = 0.0f;
    std::vector<int> npcUnitList;
    int sameCourageUnitCounter = 0, sameRageUnitCounter = 0;
    std::vector<int> weights;
    std::vector<int> weightsForAirUnits;
    float _progressStartTime = 0.0f; // game time of the load or the last squad drop

    // ---- battle life ----
    // Starts the opponent for the loaded battle (the battle set-up: false;
    // the battle tutorials: true inside a tutorial). Loading again replaces
    // the tasks: each schedule cancels its own name first.
    void OnMissionLoaded(bool includesInTutorial);
    // Cancels every task the opponent schedules (both rule sets).
    void UnloadMission();
    // A load started the tasks and nothing stopped them since.
    bool IsRunning() const { return _running; }
    // The rule set read at the last load (drops, placement and strength follow it).
    bool UsesLiveRules() const { return _liveRules; }

    // ---- live rules ----
    void StartProgressForPrepare();
    float GetProgressTime() const;
    // Front lines, strength estimate and state.
    void InitForDecision();
    void MakeDecisionForEnemies();
    void MakeDecisionForAirEnemies();
    // The squad candidates with their repetitions (the live decision's list).
    std::vector<int> GetSquadCandidates() const;
    // Drag-and-drop and air candidates, each once.
    std::vector<int> GetAirCandidates() const;
    // Live rules: a squad when its preparation has passed; older rules: pays,
    // then drops (drag-and-drop items at their spot). True when it went.
    bool DropUnit(const Data::SceneItemData* itemData);
    void WaitForTime(float time);
    float GetDragAndDropItemPosition(int unitId) const;
    // Every death of the battle (both sides); only player units pay.
    void OnUnitKilled(SceneItemBaseCtrl* unit);

    // ---- older rules: economy ----
    void _RefillMoney();
    void _GainCouragePointsFromUnit(int count);
    void _GainRagePointsFromUnit(int count);
    bool UseCost(int costType, int cost);
    bool IsCostAvailable(int costType, int cost) const;

    // ---- older rules: decisions and their helpers ----
    void MakeDecisionForCourage();
    void MakeDecisionForRage();
    int GetTotalCruelness() const;
    const Data::SceneItemData* GetAvailableCourageItemByCost() const;
    float GetFrontDragAndDropUnitPosition() const;
    int ConvertTimeToCost(float time) const;
    const Data::SceneItemData* GetAvailableRageItemByCost(int budget) const;
    bool IsEnableUnit(int unitId) const;
    bool IsMaxCountReachedEnemy(int unitId) const;
    int GetUnitMaxCount(int unitId) const;
    float GetStrengthNeeded();
    float GetStrengthInRange(bool forEnemy, float from, float range);
    std::vector<int> GetUnlockedNPCUnits() const;

    // ---- older rules, scheduled by nothing ----
    void MakeDecisionForTrenches();
    void MakeDecisionForEnemiesOld();
    // Index drawn with probability weight / total over the positive weights;
    // -1 for an empty array, no positive weight, or a draw past the sum.
    int GetRandomWeightedIndex(const std::vector<int>& weightList) const;

    // ---- evaluation helpers (drag-and-drop items and vehicles left out
    // where marked D) ----
    float GetDefenceValue(bool forEnemy) const;  // D: sum of healthPoints / 500
    float GetAttackValue(bool forEnemy) const;   // D: sum of range x hit / hitSpeed / 500
    float GetCenter(bool forEnemy) const;        // D, hitting units: mean x; 999 none
    float GetCostValue(int itemId, bool forEnemy) const;
    float GetAttackOnTrench(int trench, bool forEnemy) const;  // D
    float GetDefenceOnTrench(int trench, bool forEnemy) const; // D
    float GetUnitStrengthOnTrench(int trench) const;      // player's cost amounts
    float GetUnitStrengthOnTrenchEnemy(int trench) const; // enemy's cost amounts
    float GetDifferenceBetweenTrenchStrengths() const;    // 0..1
    std::vector<float> GetDecisionInputsForTrenchControls(int trench) const;
    const Data::SceneItemData* GetAvailableItemByTime(float time) const;
    bool IsSatisfyingItemRange(const glm::vec3& position, const Data::SceneItemData& item) const;
    float GetAvailableWaitTime() const;
    void WaitForCost(int cost);

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    void _StartOlderRules();
    bool _DropLive(const Data::SceneItemData& item);
    bool _DropOlder(const Data::SceneItemData& item);
    void _Log(const std::string& text) const;
    float _Now() const;
    bool _BattleRunning() const;

    bool _running = false;
    bool _liveRules = true;
};
