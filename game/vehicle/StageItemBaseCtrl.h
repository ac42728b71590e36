#pragma once
// The loaded stage, on the root of every stage template ("Prefabs/Stage"
// followed by the level number). The level flow creates it under the scene
// controller's stage container and calls Init right away; battle loaders give
// it its mission record first (SetMissionData). One class carries both the
// driving (parking) part, here, and the battle part (lane, trenches,
// garrison, boss, stage events), built in battle/play/StageItemBattle.cpp
// and battle/play/StageEvents.cpp.
//
// Parking part. Init collects the stage's active ParkingSlotItemCtrl in
// hierarchy order, drops the pose records of the previous level, has the
// scene controller create the stored vehicle ("vehicle_index") at
// VehicleStartPoint and puts the follow camera on the scene's starting view.
// Then the camera walk: 1 s later the camera glides to the current slot,
// 3 s later back to the vehicle, 1 s later it follows and the HUD's controls
// appear (SceneCameraInitialized) and the vehicle takes input again. A parked
// slot holds the vehicle; 1 s later either the level is won (the last slot)
// or the parked slot disappears and the walk runs for the next one.
//
// Every step of the walk and the victory are one-shot timers owned by the
// stage and cancelled by OnMissionUnloaded (and when the stage goes), and a
// step of a stage that is no longer the scene controller's stage does
// nothing: a restart or a home press mid-walk, or within the second after
// the last slot, neither crashes nor wins the next level.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"

namespace Data {
struct MissionItemData;
}
class ParkingSlotItemCtrl;
class SceneItemBaseCtrl;
class WaypointsHelperCtrl;
class StageMultiplayerHelperCtrl;
namespace Data {
struct UserData;
}
struct CameraEvent;

class StageItemBaseCtrl : public eng::Component {
public:
    // Seconds of the camera walk and of the pause after a parked slot.
    static constexpr float FirstFocusDelay = 1.0f;
    static constexpr float SlotViewSeconds = 3.0f;
    static constexpr float HandOverSeconds = 1.0f;
    static constexpr float AfterParkingSeconds = 1.0f;

    // Position and forward direction of the vehicle at the start.
    eng::Handle<eng::Transform> VehicleStartPoint;
    // The boss fought on the stage (battle stages), -1 none.
    int bossId = -1;
    bool isBossStage = false;

    // Set-up of the stage; called once by every stage loader.
    void Init();
    // Keeps the mission record for the stage, takes its layout line, builds
    // the lane (sizing every per-trench container to it) and places the two
    // flags. Battle loaders call it right after placing the template, before
    // InitLoadMission. The catalogue outlives the stage.
    void SetMissionData(const Data::MissionItemData* missionData);
    // The level is being unloaded: the stage's time-out, catastrophe, camera
    // walk and pending victory stop.
    void OnMissionUnloaded();

    // ---- parking part ----
    // A slot reports that it is parked.
    void OnFinishedParking();
    // The camera walk to the current slot and back.
    void _FocusToCurrentParkingSlot();
    // Forgets every slot's markers (a new vehicle is placed).
    void ResetParkingMarkers();
    bool IsCurrentTargetSlot(const ParkingSlotItemCtrl* slot) const;

    const std::vector<eng::Handle<ParkingSlotItemCtrl>>& parkingSlots() const { return _parkingSlots; }
    int currentTargetSlotIndex() const { return _currentTargetSlotIndex; }
    // The slot to park next, or nullptr when all are parked.
    ParkingSlotItemCtrl* CurrentTargetSlot() const;
    // A camera walk or the pause after a parked slot is pending.
    bool IsWalking() const;

    const Data::MissionItemData* missionData() const { return _missionData; }
    bool isInitialized() const { return _initialized; }
    int initCount() const { return _initCount; }

    // ==== battle part (battle/play/StageItemBattle.cpp) ====
    // Template configuration.
    std::string TrenchItemPrefab, PropsItemPrefab; // templates placed by FillTrenchItems
    std::vector<std::string> sceneObjects;         // scenery templates of FillObjects
    eng::Handle<eng::GameObject> Art;              // art root; trench art, props, dynamic items
    eng::Handle<eng::Transform> FlagUser, FlagEnemy;
    eng::Handle<WaypointsHelperCtrl> WaypointsHelper;
    eng::Handle<eng::Transform> CameraClampLeft, CameraClampRight;
    eng::Handle<eng::Transform> GroundLevel; // its y is the lane's ground height
    eng::Handle<eng::Transform> BossPosition; // moved 0.8 before the lane's end by the lane builder
    eng::Handle<SceneItemBaseCtrl> truck;     // the parked supply truck, when the template has one

    // Old rules: enemy units sitting in a trench at which it opens; cut to the lane.
    std::vector<int> enemyTrenchThresholdCounts;
    // Garrison per trench; from the record's trench data when it has any, cut to the lane.
    std::vector<int> stationaryUnitCounts;
    // Bunches (squad ids) sitting in each trench, in order of arrival; one entry per lane trench.
    std::vector<std::vector<int>> trenchSlotsUser, trenchSlotsEnemy;
    // Bunches released from each trench (an id may repeat); one entry per lane trench.
    std::vector<std::vector<int>> openedTrenchBunchMapUser, openedTrenchBunchMapEnemy;
    std::vector<bool> finishedHoldingTrenches;
    int occuppiedTrench = -1;       // player's front trench (highest held), -1 none
    int occuppiedTrenchEnemy = 999; // enemy's front (lowest held); 999 before the first arrival
    bool isTimedout = false;
    // Layout line (see WaypointsHelperCtrl): the template's own, replaced by
    // column 1 of "missionconfig.csv" line N for a STARTER mission N.
    std::string missionConfigData;
    bool bossInited = false;

    // Set-up, in this order: SetMissionData, SetAsBossStage, (InitLoadMission),
    // FillTrenchItems, FillObjects, OnMissionLoaded.
    void SetAsBossStage(int id) { bossId = id; }
    // A local-network match: the room-action relay (room name not kept).
    void InitMultiplayer(const std::string& room, const Data::UserData& user, const Data::UserData& opponent);
    std::unique_ptr<StageMultiplayerHelperCtrl> MultiplayerHelper;
    // Starts the battle: garrison and boss (unless a tutorial holds them), the
    // ground-tap subscription, the mission timeout and the dialogues.
    void OnMissionLoaded();
    void InitUnits();
    void InitBoss();
    // Campaign battles: a random unlocked boss joins missions >= 201 that are
    // multiples of 5 (>= 11 in development), once per stage.
    void InstantiateLinkedBoss();
    void CreateWaypointsAndTrenches();

    // Unit callbacks (the unit has already set its trench and isInTrench).
    void OnUserUnitReachedTrench(SceneItemBaseCtrl* unit);
    void OnEnemyUnitReachedTrench(SceneItemBaseCtrl* unit);
    // Through SceneController::OnUnitKilled; the unit is no longer live.
    void OnUnitKilled(SceneItemBaseCtrl* unit);
    void OnOccuppiedNewTrench(int trenchIndex);
    void OnOccuppiedNewTrenchEnemy(int trenchIndex);
    void UpdateOccuppiedTrench();
    void UpdateOccuppiedTrenchEnemy();
    void OnTapGround(const CameraEvent& event);

    // Where a live unit stands for the stage's counts. Units report every
    // change of liveness, trench, isInTrench or bunch through UpdateUnitPlace
    // (and ForgetUnit when they unload), so no query rescans a pool.
    struct UnitPlace {
        bool live = false; // active and not waiting to unload
        bool isEnemy = false;
        int trench = -1; // currentTrenchIndex
        bool inTrench = false;
        int bunchId = -1;
        int itemId = 0;
    };
    void UpdateUnitPlace(eng::ObjectId unit, const UnitPlace& place);
    void ForgetUnit(eng::ObjectId unit);
    // Drops every count (pool reset at a battle start).
    void ResetUnitPlaces();

    // Trench state, player side.
    bool IsTrenchOpen(int trenchIndex) const;
    bool IsTrenchUnlocked(int trenchIndex) const;
    void UnlockTrench(int trenchIndex);
    void LockTrench(int trenchIndex);
    // Open for one second; a second call while open does not extend it.
    void OpenTrench(int trenchIndex);
    void OpenTrenchForBunchUser(int trenchIndex, int bunchId);
    bool IsTrenchOpenForBunchUser(int trenchIndex, int bunchId) const;
    void SetFinishHoldTimeForTrench(int trenchIndex);
    bool IsTrenchOccuppied(int trenchIndex) const { return occuppiedTrench >= trenchIndex; }
    // Trench state, enemy side.
    bool IsTrenchOpenEnemy(int trenchIndex) const;
    void OpenTrenchEnemy(int trenchIndex);
    void OpenTrenchForBunchEnemy(int trenchIndex, int bunchId);
    bool IsTrenchOpenForBunchEnemy(int trenchIndex, int bunchId) const;
    bool IsTrenchOccuppiedEnemy(int trenchIndex) const { return trenchIndex >= occuppiedTrenchEnemy; }

    // Bunches per trench.
    bool IsTrenchContainsBunch(int bunchId, int trenchIndex) const;
    bool IsTrenchContainsBunchEnemy(int bunchId, int trenchIndex) const;
    int GetBunchCountInTrench(int trenchIndex) const;
    int GetBunchCountInTrenchEnemy(int trenchIndex) const;
    // The trench's list, or nullptr outside the lane.
    const std::vector<int>* GetBunchIdsInTrench(int trenchIndex) const;
    const std::vector<int>* GetBunchIdsInTrenchEnemy(int trenchIndex) const;
    bool AddBunchToTrench(int bunchId, int trenchIndex);
    bool AddBunchToTrenchEnemy(int bunchId, int trenchIndex);
    void RemoveBunchFromTrench(int bunchId, int trenchIndex);
    void RemoveBunchFromTrenchEnemy(int bunchId, int trenchIndex);

    // Counts, from the kept bookkeeping.
    int GetUnitsCount(int trenchIndex) const;      // live player units sitting in the trench
    int GetUnitsCountEnemy(int trenchIndex) const; // live enemy units sitting in the trench
    int GetBunchUnitsCount(int bunchId) const;     // live player units of the bunch
    int GetBunchEnemyCount(int bunchId) const;
    int GetStationaryUnitsCount(int trenchIndex) const;
    // Trenches of the built lane (0 before SetMissionData).
    int laneTrenchCount() const;

    // ==== stage events (battle/play/StageEvents.cpp) ====
    // Old rules: enemy waves from the opponent's list.
    void StartUnitWaves();
    void OnTimeout();
    // Five rounds of ten picks, 4 s apart; regular units only.
    void StartTimeoutCatastrophe();
    // A player-side item entered the field: the parked truck shakes for 1 s.
    void ShakeTruck();
    void StartRain();
    eng::GameObject* CreateDynamicItem(const std::string& itemName);
    void InstantiateTruck();
    void CreateStationaryEnemyItems();
    // Single-player battles: speech bubbles of random runners, both sides.
    // The routine picks the speaker; the HUD shows its line (OnUnitDialogue).
    void StartUnitDialogues();
    eng::Event<SceneItemBaseCtrl*> OnUnitDialogue;
    int _GetUsableAttackUnitId();
    glm::vec3 _GetSpecialItemDropPosition(int forUnit);
    float _GetEnemyWeightageAtPosition(float positionX, int forUnit);
    int GetUnitsCountPerWave() const;
    float GetWaveRepeatationTime() const;
    static bool _IsSpecialItem(int itemId) { return itemId == 66 || itemId == 141 || itemId == 195 || itemId == 250; }

    // ==== stage art (battle/play/StageArt.cpp) ====
    // Trench art, props, wires (643, player side) and bunkers (75, enemy side)
    // on the built lane; after InitLoadMission, whose pool reset kills units.
    void FillTrenchItems();
    void FillObjects();
    void ResetSortingOrders();

    int _unitWaveCount = 0;
    std::map<int, float> _npcItemLastUsedTimes;
    std::vector<int> _unlockedTrenches, _temporaryUnlockedTrenches, _temporaryUnlockedTrenchesEnemy;
    eng::RoutineHandle _unitWavesCoroutine, _unitDialoguesCoroutine, _TimeoutCatastropheCoroutine;
    eng::TimerHandle timeoutTimer;

    void OnDestroy() override;
    StageItemBaseCtrl();
    ~StageItemBaseCtrl() override;

    static const eng::FieldTable& Fields();

protected:
    const Data::MissionItemData* _missionData = nullptr;
    eng::RoutineHandle _timeOutRoutine;
    eng::TimerHandle _timeOutTimer;
    bool _initialized = false;
    int _initCount = 0;

private:
    bool _IsLiveStage() const;
    void _After(float seconds, void (StageItemBaseCtrl::*step)());
    void _CancelSteps();
    void _WalkBackToVehicle();
    void _HandOver();
    void _AfterParking();

    // Battle part.
    void _SizeTrenchContainers(int trenches);
    void _PlaceLaneItems(); // wires and bunkers of the layout line
    eng::Routine _OpenTrenchRoutine(std::vector<int>* list, int trenchIndex);
    eng::Routine _UnitWavesRoutine();
    eng::Routine _TimeoutCatastropheRoutine();
    eng::Routine _ShakeTruckRoutine();
    eng::Routine _UnitDialoguesRoutine();
    eng::Routine _WaitRoutine(float seconds);
    void _ShowDialogueOfSide(bool enemy, int r, int& slotCount);
    // Live units per bunch id. Ids come from one rising counter, so the live
    // ones sit in a narrow window: a vector of counts indexed by id - base,
    // whose front is dropped as the oldest bunches empty. A look-up is one
    // read (a tree's node walk, or a binary search, grew dearer with the
    // number of bunches). Ids outside a window of kSpan (a peer's odd id) go
    // to a small ordered map.
    class BunchCounts {
    public:
        int Get(int bunchId) const;
        void Add(int bunchId, int delta);
        static constexpr int kSpan = 1 << 16;

    private:
        bool _InWindow(int bunchId);
        std::vector<int> _dense; // counts of ids _base, _base + 1, ...
        int _base = 0;
        size_t _front = 0; // leading entries known to be 0
        std::map<int, int> _far;
    };
    struct SideCounts {
        std::vector<int> sitting; // per lane trench: live units sitting there
        std::vector<int> holding; // per lane trench: live units whose currentTrenchIndex is it
        BunchCounts bunch; // live units per bunch id
        int outside = 0;          // live units with a trench index outside the lane
    };
    SideCounts& _Side(bool enemy) { return enemy ? _enemyCounts : _userCounts; }
    const SideCounts& _Side(bool enemy) const { return enemy ? _enemyCounts : _userCounts; }
    void _Count(const UnitPlace& place, int delta);
    SideCounts _userCounts, _enemyCounts;
    std::unordered_map<uint64_t, UnitPlace> _unitPlaces; // looked up by unit id, never iterated
    uint64_t _tapSubscription = 0; // on CameraController::OnTapGround

    std::vector<eng::Handle<ParkingSlotItemCtrl>> _parkingSlots;
    int _currentTargetSlotIndex = 0;
    eng::TimerHandle _stepTimer; // the one pending step of the walk or the victory
};
