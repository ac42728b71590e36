#pragma once
// The scene controller of the main scene (class-wide `instance`, set when it
// wakes): the running level and its state, the stored counters' update
// operations with their change events, costs and rewards, energy refill and
// the level flow; the same class carries the driven vehicle and the menu
// scene, the trench battle's state and the word game's round state.
//
// Members are defined per subsystem:
//   SceneController.cpp            life cycle, counters, wins, Init
//   SceneControllerEconomy.cpp     costs, rewards, achievements, unlocks,
//                                  kingdom and locations, upgrades, energy refill
//   SceneControllerLevelFlow.cpp   loading, victory, defeat, unload, restart, pause
//   vehicle/SceneControllerVehicle.cpp   the driven vehicle and the menu scene
//   battle/play/SceneControllerBattle.cpp   the battle half
//   wordgame/SceneControllerWord.cpp        the word game's bonus and streak
//
// Counter updates take the new absolute value, write the record, save it at
// once and then raise the change event (synchronously, so a subscriber reads
// the new value). There is no clamping: callers keep counters in range.
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/DataEnums.h"
#include "data/DataShared.h"
#include "battle/play/BattleLog.h"
#include "battle/units/LaneIndex.h"
#include "engine/core/random.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/templates/fields.h"
#include "wordgame/MissionPlayingData.h"

class VehicleItemBaseCtrl;
class StageItemBaseCtrl;
class SceneItemBaseCtrl;
class SceneItemPooler;
class GameObjectPooler;
class StageItemBgPrefabCtrl;
class SceneItemPrefabCtrl;
class SceneItemSpriteCtrl;
class SceneItemPixelSpriteCtrl;
class SceneItemUICtrl;
class ParticleItemCtrl;
class ProjectileCtrl;
namespace eng {
class Material;
}
namespace Data {
struct MissionItemData;
struct SceneItemData;
} // namespace Data

// Packaged templates of the main scene (template paths).
struct ResourceData {
    std::string MainMenuSceneContainer;
    std::string Surroundings;
    // Stage templates, found by the template's object name (a mission
    // record's prefabName): the last path segment.
    std::vector<std::string> stagePrefabs;
    static const eng::FieldTable& Fields();
};

// How the running level was started; RestartMission re-runs that loader.
enum class LevelKind : int32_t {
    NONE = 0,
    CLASSIC = 1,        // driving level 1..50
    ADVANCED = 2,       // driving level 51..100 (shown as 1..50)
    CUSTOM_BATTLE = 3,  // mission 642
    BOSS = 4,           // mission = boss id
    LOCAL_NETWORK = 5,  // battle level 101
    WORD = 6,           // a word-game level
    BATTLE_CAMPAIGN = 7, // campaign battle 1..100 (the deck window's Battle)
};

class SceneController : public eng::Component {
public:
    using RewardMap = Data::IdCountMap;

    static eng::Handle<SceneController> instance;

    // ---- scene objects and templates (driving, menu) ----
    eng::Handle<VehicleItemBaseCtrl> VehicleItem;
    std::vector<std::string> Vehicles; // vehicle templates by vehicle index
    eng::Handle<eng::GameObject> UIRoot;
    eng::Handle<eng::GameObject> Design;
    eng::Handle<eng::GameObject> StageContainer;
    eng::Handle<eng::GameObject> MainMenuSceneContainer;
    eng::Handle<eng::GameObject> MainMenuPlatform;
    eng::Handle<eng::GameObject> MainMenuCameraPosition;
    eng::Handle<eng::GameObject> StickerSelectionCameraTarget;
    eng::Handle<eng::GameObject> CameraStartingTarget;
    eng::Handle<eng::GameObject> Surroundings;
    ResourceData resourceData;
    eng::Handle<StageItemBaseCtrl> stage;
    std::vector<std::string> stageItemBGPrefabs;
    std::vector<std::string> dynamicsItemPrefabs;

    Data::MissionType currentMissionType = Data::MissionType::STARTER;
    // The running level: classic n, advanced n + 50, 642 custom battle, the
    // boss id in a boss battle, 101 a local-network battle.
    int currentMission = -1;
    int totalExpense = 0; // courage spent in the running battle

    // ---- battle half (see battle/play/SceneControllerBattle.cpp) ----
    int deathCount = 0;
    std::map<int, int> usedItems;
    bool warEnded = false;
    bool warPassed = false;
    bool isGasAttackUser = false;
    bool isGasAttackEnemy = false;
    bool isMaskActivatedUser = false;
    bool isMaskActivatedEnemy = false;
    bool isOnArtilleryMode = false;
    bool isOnAircraftMode = false;
    eng::Handle<SceneItemBaseCtrl> artilleryControllingOfficer;
    eng::Handle<SceneItemBaseCtrl> lastDroppedUnit;
    std::vector<std::string> killedUnits;
    std::vector<std::string> diedUnits;
    int _gainedMoneyFromUnits = 0;
    int _readyDropUnit = -1;
    glm::vec3 spygirlTargetPosition{0.0f};
    eng::Handle<SceneItemPooler> userUnitsPooler;
    eng::Handle<SceneItemPooler> enemyUnitsPooler;
    std::vector<eng::Handle<GameObjectPooler>> sceneItemPrefabsPoolers;
    std::vector<eng::Handle<GameObjectPooler>> sceneItemSpritesPoolers;
    std::vector<eng::Handle<GameObjectPooler>> sceneItemPixelSpritesPoolers;
    std::vector<eng::Handle<GameObjectPooler>> sceneItemUIPooler;
    std::vector<eng::Handle<GameObjectPooler>> particlesPooler;
    std::vector<eng::Handle<GameObjectPooler>> projectilesPooler;
    std::map<int, Data::AISetting> bunchBehaviourMap;
    int trenchCount = 0;
    Data::Difficulty difficulty = Data::Difficulty::MEDIUM;
    Data::MapLength mapLength = Data::MapLength::MEDIUM;
    Data::AISetting aiSetting = Data::AISetting::GROUPED_AGGRESSIVE;
    std::vector<int> selectedUnits;
    std::vector<int> selectedAirUnits;
    int moraleUser = 0;
    int moraleEnemy = 0;
    // Each side's morale at a battle's start: 150 MEDIUM, 100 HARD, 200 any
    // other. The custom window's choice; other battles take their record's.
    static int MoraleFor(Data::Difficulty difficulty);
    std::string selectedBG;
    eng::RoutineHandle _maskDeactivationRoutineUser;
    eng::RoutineHandle _maskDeactivationRoutineEnemy;
    eng::RoutineHandle _artilleryModeRoutine;
    eng::RoutineHandle _aircraftModeRoutine;
    bool isProduction2XBoosterPackActive = false;
    bool isAttack2XBoosterPackActive = false;
    bool isShieldBoosterPackActive = false;
    bool isReinforcementBoosterPackActive = false;
    bool isArtillerySupportBoosterPackActive = false;
    bool isMedicKitBoosterPackActive = false;
    eng::RoutineHandle _production2XBoosterRoutine;
    eng::RoutineHandle _attack2XBoosterRoutine;
    eng::RoutineHandle _shieldBoosterRoutine;
    bool _allowedDragAndDropPosition = false;
    const Data::SceneItemData* _specialItemData = nullptr;
    eng::Handle<StageItemBgPrefabCtrl> _activatedStageItemBG;
    eng::Handle<SceneItemBaseCtrl> _lastGainedUnit;
    bool enemySniperPresence = false;
    bool userSniperPresence = false;
    eng::Handle<eng::GameObject> SceneItemContainer;
    eng::Handle<eng::GameObject> ArmaturePrefabsPoolContainer;
    eng::Handle<eng::GameObject> StageItemBGContainer;
    // Battle rules draw only from this stream: seeded at InitLoadMission
    // from --seed and the battle's ordinal.
    eng::Random battleRandom;
    uint64_t battleSeed = 1;   // --seed (the app sets it)
    int battleOrdinal = 0;     // battles started in this run
    BattleLog battleLog;
    std::string battleLogDir;  // data folder of battle.log (empty: memory only)
    LaneIndex laneIndex;       // where each side's live units stand
    bool battleStarted = false; // StartBattle ran for the running battle
    int64_t _battleStartFrame = 0;
    std::vector<eng::Handle<eng::GameObject>> _stageItemBGs;
    std::vector<eng::RoutineHandle> _squadDecisionRoutines;
    // Pending enemy mask-ups against the player's gas (one per release).
    std::vector<eng::RoutineHandle> _enemyWearMaskRoutines;
    eng::TimerHandle _medicStopTimer, _artillerySupportTimer;
    std::vector<eng::TimerHandle> _boosterTimers;
    std::map<int, float> _boosterEndTimes; // pack id -> game time its run ends

    // ---- change events ----
    eng::Event<> OnChangeBonusEvent;
    eng::Event<> OnChangeCouragePointsCountEvent;
    eng::Event<> OnChangeRagePointsEvent;
    eng::Event<> OnChangeCoinCountEvent;
    eng::Event<> OnChangeCashCountEvent;
    eng::Event<> OnChangeXPCountEvent;
    eng::Event<> OnChangeKeyCountEvent;
    eng::Event<> OnChangeFoodCountEvent;
    eng::Event<> OnChangeTokenCountEvent;
    eng::Event<> OnChangeEnergyCountEvent;
    // Raised after every unlock operation and adverts removal: the garage's
    // locks and the classic main menu refresh from it.
    eng::Event<> OnUnlocksChanged;
    // Raised by every energy refill step: the classic main menu refreshes.
    eng::Event<> OnRefreshMainMenu;

    bool missionStarted = false;
    eng::Event<> OnChangeLevelEvent; // declared beside the others; nothing raises it
    bool isOnMultiplayerMode = false;
    // Rewards and gifts waiting for the reward-collection window; empty when
    // nothing waits.
    RewardMap earnedRewards;
    RewardMap earnedGifts;
    std::vector<eng::Handle<eng::Material>> StickerMaterials;
    int _collisionCount = 0;
    eng::Handle<VehicleItemBaseCtrl> currentVehicle;
    eng::Handle<VehicleItemBaseCtrl> currentMainMenuVehicle;
    bool isAdvanceCampaign = false;
    // An energy refill timer is pending (at most one).
    bool fuelRefilling = false;
    std::vector<glm::vec3> _storedVehiclePositions;
    std::vector<glm::vec3> _storedVehicleDirections;
    // The collision count's subscription to the vehicles' reports (0: none yet).
    uint64_t _vehicleCollisionSubscription = 0;
    bool isPaused = false;
    int _instanceIdCounter = 0;
    int _bunchIdCounter = 1;

    // ---- word half (see wordgame/SceneControllerWord.cpp) ----
    int _currentBonus = 0;
    int _winStreak = 0;      // crossword words found since the last wrong word
    int winStreakStage = 0;  // GetWinStreakStageFromStreaks(_winStreak)

    // What started the running level, and with which arguments.
    LevelKind currentLevelKind = LevelKind::NONE;

    // ---- life cycle (SceneController.cpp) ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Hook for the app regaining focus or resuming; changes nothing.
    void OnFocusApp();
    // At the end of the frame in which the main scene loaded: the unit
    // instance-id counter becomes 100000 and the village opens (0.1 s later).
    void Init();
    // Fills what a main scene without its template lacks for the hub and
    // the levels: the shipped vehicles, the scenery around a stage and the
    // view each level's camera starts from. Keeps whatever is already set.
    void AddDefaultLevelResources();
    // The templates the driving game opens by name (the content check
    // requires every one of them).
    static const std::vector<std::string>& DefaultVehicleTemplates();
    static constexpr const char* menuSceneTemplate = "Prefabs/MenuScene";
    static constexpr const char* surroundingsTemplate = "Prefabs/Surroundings";
    static constexpr int drivingStageCount = 100; // "Prefabs/Stage1" .. "Prefabs/Stage100"

    // ---- counters: new absolute value; save, then raise the event ----
    void UpdateCoin(int value);
    void UpdateCash(int value);
    void UpdateEnergy(int value);
    // Also raises currentRank to the rank of the new experience (never lowers it).
    void UpdateXP(int value);
    void UpdateKey(int value);
    void UpdateFood(int value);
    void UpdateToken(int value);
    // Wins only grow; always saves; refreshes the rank text when the window
    // manager exists. No change event.
    void SetWins(int campaign);
    void SetAdvanceWins(int campaign);

    // ---- economy (SceneControllerEconomy.cpp) ----
    // Pays `cost` of resource `costType`; false (and the short-balance
    // reaction) when the balance is below it or the type is unknown.
    bool UseCost(int costType, int cost);
    // The same balance test as UseCost, without paying or reacting.
    bool IsCostAvailable(int costType, int cost) const;
    void AddToEarnedRewards(const RewardMap* rewards);
    void AddToEarnedRewards(const RewardMap& rewards) { AddToEarnedRewards(&rewards); }
    void AddToEarnedGifts(const RewardMap* gifts);
    void AddToEarnedGifts(const RewardMap& gifts) { AddToEarnedGifts(&gifts); }
    void CheckAndUpdateEarnedRewards();
    void FinishAchievement(int id);
    bool IsAchievementFinished(int id) const;
    void RemovePopupAds();
    void UnlockAllColors();
    void UnlockAllVehicles();
    void UnlockAllRims();
    void UnlockAllDecals();
    void UnlockAllStickers();
    void UnlockAllSteers();
    int GetCurrentKingdomIndex() const;
    bool IsKingdomUnlocked(int kingdomId) const;
    bool IsLocationUnlocked(int locationId) const;
    void UnlockLocation(int locationId, bool isTrue);
    bool UpgradeItem(int itemId);
    bool UpgradeBooster(int itemId);
    bool HireTroop(int itemId);
    static int GetUpgradeCost(int xp);
    void GetEnergyFromUpgrade();
    static bool IsMissionGivesKeyReward(int mission);
    int GetCurrentDealIndex();

    // ---- energy refill (SceneControllerEconomy.cpp) ----
    // Whole seconds of production since the stored start (0 for a start that
    // does not parse or lies in the future).
    int GetFuelProductionTime();
    // Stores a production start `elapsedTime` seconds in the past.
    void StartFuelProduction(int elapsedTime);
    // The same without a scene controller; `onlyWhenAbsent` keeps a start
    // already stored. The profile store starts production for a new or
    // migrated record, so the start-up refill does not fill it to the cap.
    static void StoreFuelProductionStart(int elapsedTime, bool onlyWhenAbsent = false);
    void StartRefillFuel();
    // The refill step, also the timer's callback.
    void CheckFuel();
    // At start-up: below the cap, credits the time since the stored start and
    // keeps a timer pending for the next unit.
    void ResumeFuelRefill();
    // The period p (whole seconds, at least 1) and the cap M.
    int FuelPeriodSeconds() const;
    int FuelMaxCount() const;
    eng::TimerHandle fuelTimer() const { return _fuelTimer; }

    // ---- level flow (SceneControllerLevelFlow.cpp) ----
    bool LoadCampaign(int mission);
    bool LoadAdvanceCampaign(int mission);
    void LoadCustomCampaign(Data::Difficulty difficulty, Data::MapLength mapLength, Data::AISetting aiSetting,
                            int trenchCount, const std::vector<int>& selectedUnits,
                            const std::vector<int>& selectedAirUnits, int morale, const std::string& selectedBG,
                            const std::string& missionConfigData);
    void LoadBoss(int bossId);
    // False (logged) when the stage template is missing.
    bool _LoadCampaignStage(int mission);
    bool _LoadBossStage(int bossId);
    bool _LoadMultiplayerStage(const Data::MissionItemData& missionData);
    std::string GetStagePrefabByName(const std::string& name) const;
    std::string GetStageBGPrefabByName(const std::string& name) const;
    std::string GetDynamicsItemPrefabByName(const std::string& name) const;
    void InitLoadMission();
    void OnMissionLoaded();
    void Victory();
    void Defeated();
    void OnCloseRestorePosiotionWindow();
    void UnloadMission();
    void RestartMission();
    void Pause(bool isTrue);
    // Marks the running level as a word-game level (the word HUD's set-up).
    void BeginWordLevel(int mission);

    // ---- vehicle half (SceneControllerVehicle.cpp) ----
    void InitVehicle(int vehicleIndex, const glm::vec3& position, const glm::vec3& direction);
    void UnloadCurrentVehicle();
    std::string GetVehicleItem(int vehicleIndex) const;
    void SceneCameraInitialized();
    void SceneCameraUnload();
    void OnToggleReverse();
    void OnVehicleCollision();
    int GetCollisionCount() const { return _collisionCount; }
    void StartStoreVehiclePositionAndDirection();
    void StopStoreVehiclePositionAndDirection();
    void _StoreVehiclePositionAndDirection();
    void RestoreVehiclePosition();
    // Menu scene.
    void ActivateMainMenuScene();
    void DeactivateMainMenuScene();
    void LoadMainMenuScene();
    void UnloadMainMenuScene();
    void _LoadMainMenuVehicle(int vehicleIndex);
    void _UnloadMainMenuVehicle();
    void LoadVehiclesForPromo();

    // ---- battle half (battle/play/SceneControllerBattle*.cpp) ----
    // State (SceneControllerBattle.cpp).
    int currentCouragePoints() const { return _currentCouragePoints; }
    void SetCurrentCouragePoints(int value);
    int currentRagePoints() const { return _currentRagePoints; }
    void SetCurrentRagePoints(int value);
    // "_RefillMoney" at once, then every productionTime s of resource 151.
    void StartRefillMoney();
    void StopRefillMoney();
    void _RefillMoney();
    std::string GetUnusedInstanceId();
    int GetUnusedBunchId();
    void IncrementUsedItems(int itemId);
    int GetUsedItemCount(int itemId) const;
    // The one way to put an item on the battlefield (not walking yet).
    SceneItemBaseCtrl* AddSceneItem(int itemId, const std::string& instanceId, bool isEnemy,
                                    const glm::vec3& position);
    SceneItemBaseCtrl* AddAttackBuilding(int itemId, bool isEnemy, const glm::vec3& position);
    SceneItemBaseCtrl* DropTimeBomb(const glm::vec3& position);
    SceneItemBaseCtrl* CreateMoneyBonusItem(const glm::vec3& position, std::function<void()> callback);
    void OnUnitKilled(SceneItemBaseCtrl* unit);
    void GainResourceFromUnit(SceneItemBaseCtrl* unit);
    void _GainMoneyFromUnit(int count);
    void _GainRagePointsFromUnit(int count);
    void _GainCoinsFromUnit(int) {}
    void UpdateSniperPresence();
    // A battle is running: started, not decided, a stage present.
    bool IsBattleRunning() const;
    // The battle's rules: a boss battle reads currentMission as a boss id.
    bool IsBossBattle() const;

    // Drops (SceneControllerDrops.cpp).
    SceneItemBaseCtrl* DropUnit(int itemId);
    SceneItemBaseCtrl* DropUnit(int itemId, const std::string& instanceId);
    void DropBunchUnit(int itemId);
    void DropBunchUnit(int itemId, const std::string& instanceId, bool noCost);
    void DropMask();
    SceneItemBaseCtrl* DropEnemy(int unitId);
    SceneItemBaseCtrl* DropEnemy(int unitId, const glm::vec3& position);
    void DropBunchEnemy(int itemId, const std::string& instanceId);
    // A "dropUnit" room action from the other device; hostile rows change
    // nothing. The unit placed, or nullptr.
    SceneItemBaseCtrl* DropUnitMultiplayer(const Json& data);
    // Local-network match (SceneControllerMultiplayer.cpp): this player's
    // actions go to the stage relay; outside a match they do nothing. A
    // position of 999 is none.
    void RelayDrop(const SceneItemBaseCtrl& unit, float posX = 999.0f, float posY = 999.0f);
    void RelayUnitKilled(const std::string& instanceId);
    void RelayOwnUnitDied(const Data::SceneItemData& item);
    void RelayTrenchPassed(const SceneItemBaseCtrl& unit, int trenchIndex);
    void RelayMask(bool on);
    // The end of a match's battle goes to the other device at once.
    void RelayBattleEnd();
    void ReadyDragAndDropUnit(int itemId);
    int GetReadyDropUnit() const { return _readyDropUnit; }
    void OnUpdateDragAndDrop(const glm::vec3& point);
    void OnStopDragAndDrop(const glm::vec3& point);

    // Gas, masks, modes, special items (SceneControllerGas.cpp).
    void UseMask(bool isEnemy);
    // A side's masks come off now (their expiry, or the other player's word).
    void DeactivateMask(bool isEnemy);
    void OnGasAttackStarted(bool isEnemy);
    void OnGasAttackEnded(bool isEnemy);
    float GetEnemyWearMaskTime();
    void OnArtilleryMode() {}
    void ExitArtillery();
    void OnAircraftMode();
    void ExitAircraft();
    void DropSpecialItem(int itemId);
    bool _IsSatisfyingRequirement(const Data::SceneItemData& item) const;

    // Boosters (SceneControllerBoosters.cpp).
    bool DropBoosterPacks(int itemId, std::function<void()> onSuccess);
    // Seconds of game time the running pack has left (0 when not running).
    float BoosterSecondsLeft(int itemId) const;
    bool UseBoosterPack(int) { return false; }
    void StartBoosterReinforcement();
    void StartBoosterArtillerySupport();
    void StartBoosterMedicKit();
    void BoosterMedicAction();
    void StopBoosters();

    // Pools and backgrounds (SceneControllerPools.cpp).
    SceneItemPrefabCtrl* GetSceneItemPrefabByName(const std::string& name);
    void ReturnSceneItemPrefab(SceneItemPrefabCtrl* item);
    void ResetSceneItemPrefabsPooler();
    SceneItemSpriteCtrl* GetSceneItemSpriteByName(const std::string& name);
    void ReturnSceneItemSprite(SceneItemSpriteCtrl* item);
    void ResetSceneItemSpritesPooler();
    SceneItemPixelSpriteCtrl* GetSceneItemPixelSpriteByName(const std::string& name);
    void ReturnSceneItemPixelSprite(SceneItemPixelSpriteCtrl* item);
    void ResetSceneItemPixelSpritesPooler();
    SceneItemUICtrl* GetSceneItemUIByName(const std::string& name);
    void ReturnSceneItemUI(SceneItemUICtrl* item);
    void ResetSceneItemUIPooler();
    ParticleItemCtrl* GetParticleByName(const std::string& name);
    void ReturnParticle(ParticleItemCtrl* item);
    void ResetParticlesPooler();
    ProjectileCtrl* GetProjectileByName(const std::string& name);
    void ReturnProjectile(ProjectileCtrl* item);
    void ResetProjectilesPooler();
    ParticleItemCtrl* ShowParticle(const std::string& name, const glm::vec3& position, float angle, float time);
    ProjectileCtrl* DropProjectile(int projectileId, SceneItemBaseCtrl* parent, const glm::vec3& target);
    void _PreloadStageItemBGPrefabs();
    void ActivateStageItemBG(std::string prefabName);
    void DeactivateStageItemBG();
    StageItemBgPrefabCtrl* GetActivatedStageItemBg() const;
    // Parallax of the active stage background while the battle camera pans.
    void OnUpdateScenePan();
    // Makes the unit pools (and their containers) when the scene has none.
    void EnsureBattlePools();
    // The shipped backgrounds, weather templates, particle and projectile
    // pools (BattleEffectTemplates) for whichever of the four the scene
    // leaves unconfigured; AddDefaultLevelResources runs it.
    void AddDefaultBattleEffects();

    // Trench openings and squad decisions (SceneControllerTrenches.cpp).
    void OpenTrench(int trenchIndex);
    void OpenTrenchEnemy(int trenchIndex);
    void OpenTrenchUserForBunch(int trenchIndex, int bunchId);
    void OpenTrenchEnemyForBunch(int trenchIndex, int bunchId);
    void MakeDecisionForBunchEnemy(int bunchId, int trenchIndex);
    eng::Routine _MakeDecisionForBunchEnemyOpenTrench(std::vector<int> bunchIds, int trenchIndex);
    float GetDifficultyTime(float time) const;

    // Unit queries (SceneControllerQueries.cpp), answered from the LaneIndex.
    int GetUserUnitCount(int unitId) const;
    int GetEnemyUnitCount(int unitId) const;
    int GetUnitMaxCount(int unitId) const;
    bool IsMaxCountReached(int unitId) const;
    bool IsMaxCountReachedEnemy(int unitId) const;
    std::vector<SceneItemBaseCtrl*> GetUserUnits(int unitId) const;
    SceneItemBaseCtrl* GetSceneItemUserByInstanceId(const std::string& instanceId) const;
    SceneItemBaseCtrl* GetSceneItemEnemyByInstanceId(const std::string& instanceId) const;
    SceneItemBaseCtrl* GetFrontUnitUser() const;
    SceneItemBaseCtrl* GetFrontUnitEnemy() const;
    float GetFrontUnitPosition(bool forEnemy) const;
    int GetBunchUnitsCountUser(int bunchId) const;
    int GetBunchUnitsCountEnemy(int bunchId) const;
    int GetItemIdFromBunchId(int bunchId) const;

    // Battle set-up and end (SceneControllerBattleFlow.cpp).
    // Campaign battle n (1..100) on its battle stage.
    bool LoadBattleCampaign(int mission);
    // The shared battle set-up of every battle loader after the stage is placed.
    void _SetUpBattle(const Data::MissionItemData* mission);
    // Loads battle mission N of the given kind on the stage its record names
    // (a quick game also by number, "Prefabs/Stage" + N), opens the loading
    // window and sets it up.
    bool _LoadMissionBattle(int mission, LevelKind kind);
    // The HUD or the loading window reports the level ready: the battle
    // starts once (stage, camera, opponent, refill, background, HUD).
    void StartBattle();
    // First Victory/Defeated of a battle: flags, stops, rewards.
    void _EndBattle(bool won);
    // The battle's unload: pools parked, particles and projectiles back,
    // background off, routines and timers stopped.
    void _UnloadBattle();
    // Refill, boosters, mask expiries, mode switches, squad decisions; disarms.
    void _StopBattleRoutines();
    bool IsBattleKind(LevelKind kind) const;
    bool IsBattleLevel() const { return IsBattleKind(currentLevelKind); }
    // Frames since the battle started (the log's stamp).
    int64_t BattleFrame() const;
    void LogBattle(std::string_view kind, const std::string& text);

    // ---- word half (wordgame/SceneControllerWord.cpp) ----
    int currentBonus() const { return _currentBonus; }
    void SetCurrentBonus(int value);
    void AddBonus(int bonus);
    void ClaimBonus();
    static int GetWinStreakStageFromStreaks(int streaks);
    // Starts word level `mission` (1 .. the table's rows) on the HUD; false
    // (logged) when there is no such level.
    bool LoadWordMission(int mission);
    // A crossword word (true) or a wrong word (false) was judged.
    void OnRevealWord(bool success);
    // The HUD's progress, saved under "mission_playing_data".
    void SaveCurrentMission();
    void SaveCurrentMissionPlayingData(const WordProgress::MissionPlayingData& data);
    // The stored progress; none when absent, empty or damaged.
    static std::optional<WordProgress::MissionPlayingData> GetCurrentMissionPlayingData();
    static void ClearCurrentMissionPlayingData();
    // Word levels won so far (the preference "word_wins"; only grows).
    static int GetWordWins();
    static void SetWordWins(int mission);
    // The number of word levels.
    static int WordMissionCount();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    int _currentCouragePoints = 0;
    int _currentRagePoints = 0;
    uint64_t _scenePanSubscription = 0;
    eng::Handle<eng::Component> _scenePanSource;
    eng::TimerHandle _fuelTimer;
    // Arguments of the running level's loader, for RestartMission.
    struct LevelArgs {
        int mission = -1;
        Data::Difficulty difficulty = Data::Difficulty::MEDIUM;
        Data::MapLength mapLength = Data::MapLength::MEDIUM;
        Data::AISetting aiSetting = Data::AISetting::GROUPED_AGGRESSIVE;
        int trenchCount = 0;
        std::vector<int> selectedUnits, selectedAirUnits;
        int morale = 0;
        std::string selectedBG, missionConfigData;
    } _levelArgs;
    bool _LoadCampaignAs(int mission, LevelKind kind);
    // LoadCampaign(101): the quick game's battle on its own stage.
    bool _LoadQuickGameBattle(int mission);
    bool _PlaceStage(const std::string& templatePath);
    void _AbortLevelLoad(const std::string& why);
};
