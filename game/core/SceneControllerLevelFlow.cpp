// SceneController: the level flow. One level runs at a time; `missionStarted`
// is its life flag, so a level ends (victory or defeat) at most once. Every
// loader records what kind of level it started, which decides where a win is
// recorded and what RestartMission re-runs.
#include "battle/play/SceneItemPooler.h"
#include "core/CoreServices.h"
#include "core/SceneController.h"
#include "engine/prefs/prefs.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/templates/templates.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/TutorialController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/InputSystem.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// The result may be null, so callers test it before opening a window; a level can load or end
// without a UI.
UIController* UI() { return UIController::instance.Get(); }

void StartVehicleInput() {
    if (InputSystem* input = InputSystem::instance.Get()) input->Init();
}

// WORD is left out, so a lost word level goes straight to the result window and is not offered a
// position restore.
bool IsDrivingKind(LevelKind kind) { return kind == LevelKind::CLASSIC || kind == LevelKind::ADVANCED; }

// What a plain LoadCampaign(n) starts: the local-network battle is 101,
// advanced driving stages are 51..100, everything else a classic level.
LevelKind KindForNumber(int mission) {
    // Both range ends matter: 50 is CLASSIC, 51 and 100 are ADVANCED, 101 is LOCAL_NETWORK, and
    // 102 falls through to CLASSIC again.
    if (mission == 101) return LevelKind::LOCAL_NETWORK;
    if (mission > 50 && mission <= 100) return LevelKind::ADVANCED;
    return LevelKind::CLASSIC;
}

const char* DifficultyName(Data::Difficulty d) {
    switch (d) {
    case Data::Difficulty::EASY: return "EASY";
    case Data::Difficulty::MEDIUM: return "MEDIUM";
    case Data::Difficulty::HARD: return "HARD";
    case Data::Difficulty::NIGHTMARE: return "NIGHTMARE";
    }
    // Reached only by a value outside the four enumerators, such as one cast from a bad integer.
    // Having no default label lets a compiler warn when a new enumerator lacks a case.
    return "UNKNOWN";
}
const char* MapLengthName(Data::MapLength m) {
    switch (m) {
    case Data::MapLength::SHORT: return "SHORT";
    case Data::MapLength::MEDIUM: return "MEDIUM";
    case Data::MapLength::LONG: return "LONG";
    }
    return "UNKNOWN";
}
const char* AISettingName(Data::AISetting a) {
    switch (a) {
    case Data::AISetting::AGGRESSIVE: return "AGGRESSIVE";
    case Data::AISetting::GROUPED_AGGRESSIVE: return "GROUPED_AGGRESSIVE";
    case Data::AISetting::DEFENSIVE: return "DEFENSIVE";
    case Data::AISetting::BALANCED: return "BALANCED";
    }
    return "UNKNOWN";
}

// "Prefabs/BattleStageSnow" gives "BattleStageSnow". A path without a slash comes back whole, and
// one ending in a slash gives an empty string.
std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The match is exact and case-sensitive, and the first hit wins when two folders hold the same
// name. An empty result means not found; the stage loaders treat it as a failed load.
std::string FindByName(const std::vector<std::string>& templates, const std::string& name) {
    for (const std::string& t : templates)
        if (LastSegment(t) == name) return t;
    return {};
}
} // namespace

// ---- loaders ----
bool SceneController::LoadCampaign(int mission) { return _LoadCampaignAs(mission, KindForNumber(mission)); }

// Takes the number within the advanced set, while the rest of the flow works with the number
// shifted by 50. LoadAdvanceCampaign(3) loads Stage53 and records 53, and both Victory and
// RestartMission subtract 50 to get back to 3.
bool SceneController::LoadAdvanceCampaign(int mission) {
    bool loaded = _LoadCampaignAs(mission + 50, LevelKind::ADVANCED);
    // Set after the load: the stage and the HUD are set up with the flag clear.
    if (loaded) isAdvanceCampaign = true;
    return loaded;
}

bool SceneController::_LoadCampaignAs(int mission, LevelKind kind) {
    // Handed over before any state is touched here, because the battle loader does its own set-up.
    if (kind == LevelKind::LOCAL_NETWORK) return _LoadQuickGameBattle(mission);
    CoreServices::HideBannerAds();
    isAdvanceCampaign = false;
    // Must come before the assignments below. UnloadMission clears missionStarted, so running it
    // later would leave the new level with its life flag down, and Victory and Defeated would both
    // return at once.
    UnloadMission();
    currentMission = mission;
    missionStarted = true;
    currentLevelKind = kind;
    // Starting from a blank record keeps the settings of an earlier custom battle out of this
    // level's restart data.
    _levelArgs = LevelArgs{};
    _levelArgs.mission = mission;
    // The stage's Init runs inside this call, so the mission number, kind and life flag above are
    // already in place when it does. On failure the abort takes the flag down again.
    if (!_LoadCampaignStage(mission)) {
        _AbortLevelLoad("Stage template missing: Prefabs/Stage" + std::to_string(mission));
        return false;
    }
    // Created on the first level that needs it and then kept: UnloadMission only deactivates it,
    // and the next line switches it back on.
    if (!Surroundings && !resourceData.Surroundings.empty())
        Surroundings = Utils::CreateInstance(resourceData.Surroundings, transform(), false);
    if (eng::GameObject* s = Surroundings.Get()) s->SetActive(true);
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get()) v->Close();
    if (MissionsWindowCtrl* m = MissionsWindowCtrl::instance.Get()) m->Close();
    StartVehicleInput();
    if (UIController* ui = UI()) ui->ShowGameOverlayWindow();
    DeactivateMainMenuScene();
    CoreServices::PlaySeaBGM();
    CoreServices::Track("Mission_" + std::to_string(mission));
    return true;
}

void SceneController::LoadCustomCampaign(Data::Difficulty difficultyValue, Data::MapLength mapLengthValue,
                                         Data::AISetting aiSettingValue, int trenchCountValue,
                                         const std::vector<int>& selectedUnitsValue,
                                         const std::vector<int>& selectedAirUnitsValue, int morale,
                                         const std::string& selectedBGValue, const std::string& missionConfigData) {
    // A running level is unloaded first, as every loader does.
    UnloadMission();
    // Set after the unload, like the fields below, so the old level is torn down with its own
    // settings still in place.
    isAdvanceCampaign = false;
    trenchCount = trenchCountValue;
    difficulty = difficultyValue;
    mapLength = mapLengthValue;
    aiSetting = aiSettingValue;
    selectedUnits = selectedUnitsValue;
    selectedAirUnits = selectedAirUnitsValue;
    // One morale value feeds both sides, so they start level.
    moraleUser = morale;
    moraleEnemy = morale;
    selectedBG = selectedBGValue;
    eng::Log::Info(DifficultyName(difficulty));
    eng::Log::Info(MapLengthName(mapLength));
    eng::Log::Info(AISettingName(aiSetting));

    // 642 is the fixed number of the custom battle. The loading window, the stage template and the
    // mission item are all looked up by it, so the uses in this method must change together.
    currentMission = 642;
    currentLevelKind = LevelKind::CUSTOM_BATTLE;
    // Keeps the caller's values apart from the live fields, so RestartMission can replay the same
    // set-up even if the battle has changed those fields. The initialisers are positional and must
    // follow the field order of LevelArgs.
    _levelArgs = LevelArgs{642, difficultyValue, mapLengthValue, aiSettingValue, trenchCountValue, selectedUnitsValue,
                           selectedAirUnitsValue, morale, selectedBGValue, missionConfigData};
    if (UIController* ui = UI()) ui->ShowMissionLoadingWindow(642);
    if (!_LoadCampaignStage(642)) {
        _AbortLevelLoad("Stage template missing: Prefabs/Stage642");
        return;
    }
    // Init has already run inside _LoadCampaignStage, so it cannot see this text; only later steps
    // can. An empty text leaves the stage's own value alone.
    if (StageItemBaseCtrl* s = stage.Get(); s && !missionConfigData.empty()) s->missionConfigData = missionConfigData;
    _SetUpBattle(Items::instance ? Items::instance->GetMissionItem(642) : nullptr);
    CoreServices::Track("Custom_Mission");
}

// The event is tracked only after a successful load, so a failed one leaves no trace in the
// mission counts.
bool SceneController::_LoadQuickGameBattle(int mission) {
    if (!_LoadMissionBattle(mission, LevelKind::LOCAL_NETWORK)) return false;
    CoreServices::Track("Mission_" + std::to_string(mission));
    return true;
}

void SceneController::LoadBoss(int bossId) {
    UnloadMission();
    isAdvanceCampaign = false;
    // For this kind currentMission and the restart record hold the boss id, not a mission number.
    // The mission is found through the item linked to that id.
    currentMission = bossId;
    currentLevelKind = LevelKind::BOSS;
    _levelArgs = LevelArgs{};
    _levelArgs.mission = bossId;
    if (UIController* ui = UI()) ui->ShowMissionLoadingWindow(bossId);
    if (!_LoadBossStage(bossId)) {
        _AbortLevelLoad("No stage for boss " + std::to_string(bossId));
        return;
    }
    _SetUpBattle(Items::instance ? Items::instance->GetLinkedMissionItemFromBossId(bossId) : nullptr);
    const Data::BossItemData* boss = Items::instance ? Items::instance->GetBossItem(bossId) : nullptr;
    // Without item data or a matching boss the event is still sent, with nothing after the prefix.
    CoreServices::Track("Mission_boss_" + (boss ? boss->name : std::string()));
}

// Does the bookkeeping only: it neither unloads the old level nor places a stage. A caller must
// unload first, because UnloadMission would clear the missionStarted set here.
void SceneController::BeginWordLevel(int mission) {
    isAdvanceCampaign = false;
    currentMission = mission;
    missionStarted = true;
    currentLevelKind = LevelKind::WORD;
    _levelArgs = LevelArgs{};
    _levelArgs.mission = mission;
}

void SceneController::_AbortLevelLoad(const std::string& why) {
    // No stage means nothing to play: back to the hub instead of an empty level.
    eng::Log::Error(why);
    // Runs while currentLevelKind still names the failed level, since the unload asks
    // IsBattleLevel whether there is a battle to clear. After the switch to NONE, RestartMission
    // does nothing.
    UnloadMission();
    currentLevelKind = LevelKind::NONE;
    if (UIController* ui = UI()) ui->ShowMainMenuWindow();
}

// ---- stages ----
bool SceneController::_PlaceStage(const std::string& templatePath) {
    eng::GameObject* container = StageContainer.Get();
    // Without a stage container the stage hangs directly under this controller, so a scene lacking
    // one still gets its level.
    eng::GameObject* go = Utils::CreateInstance(templatePath, container ? container->transform() : transform(), true);
    if (!go) return false;
    StageItemBaseCtrl* s = go->GetComponent<StageItemBaseCtrl>();
    // The root is tried first, then its children, so a template may carry the controller on a
    // nested object.
    if (!s) s = go->GetComponentInChildren<StageItemBaseCtrl>(true);
    if (!s) {
        eng::Log::Error("Template has no StageItemBaseCtrl: " + templatePath);
        // The instance exists by now, so it is destroyed here; otherwise a stage that no handle
        // points to would stay in the scene.
        eng::GameObject::Destroy(go);
        return false;
    }
    // Assigned only on success. The callers dereference stage without a test right after a true
    // result, so no true return may skip this line.
    stage = s;
    return true;
}

bool SceneController::_LoadCampaignStage(int mission) {
    if (!_PlaceStage("Prefabs/Stage" + std::to_string(mission))) return false;
    stage->transform()->localPosition = glm::vec3(0.0f);
    stage->Init();
    return true;
}

bool SceneController::_LoadBossStage(int bossId) {
    const Data::MissionItemData* mission =
        Items::instance ? Items::instance->GetLinkedMissionItemFromBossId(bossId) : nullptr;
    if (!mission) return false;
    const std::string path = GetStagePrefabByName(mission->prefabName);
    if (path.empty() || !_PlaceStage(path)) return false;
    // Mission data and boss id go in before Init, so the stage can already read them while it sets
    // itself up.
    stage->SetMissionData(mission);
    stage->bossId = bossId;
    stage->transform()->localPosition = glm::vec3(0.0f);
    stage->Init();
    return true;
}

bool SceneController::_LoadMultiplayerStage(const Data::MissionItemData& missionData) {
    const std::string path = GetStagePrefabByName(missionData.prefabName);
    // An unknown prefab name stops here, before an empty path can reach CreateInstance.
    if (path.empty() || !_PlaceStage(path)) return false;
    stage->transform()->localPosition = glm::vec3(0.0f);
    stage->Init();
    return true;
}

std::string SceneController::GetStagePrefabByName(const std::string& name) const {
    return FindByName(resourceData.stagePrefabs, name);
}
std::string SceneController::GetStageBGPrefabByName(const std::string& name) const {
    return FindByName(stageItemBGPrefabs, name);
}
std::string SceneController::GetDynamicsItemPrefabByName(const std::string& name) const {
    return FindByName(dynamicsItemPrefabs, name);
}

// ---- battle reset ----
void SceneController::InitLoadMission() {
    StartVehicleInput();
    // The last battle leaves with nothing booked: its units, wrecks, cash box
    // and boss are parked while no battle runs.
    missionStarted = false;
    _UnloadBattle();
    // Raised before it is used, so the seed and the log header below carry the same ordinal.
    ++battleOrdinal;
    // Gives successive battles different seeds while the same battleSeed and ordinal repeat the
    // same one. With battleSeed 7 and ordinal 3 the value is 7 * 1000003 + 3 = 7000024. The large
    // factor keeps neighbouring battle seeds apart until ordinals reach about a million.
    battleRandom.Seed(battleSeed * 1000003ull + uint64_t(battleOrdinal));
    _battleStartFrame = eng::Time::frameCount();
    battleLog.Begin(battleLogDir, "mission " + std::to_string(currentMission) + " kind " +
                                      std::to_string(int(currentLevelKind)) + " seed " + std::to_string(battleSeed) +
                                      " ordinal " + std::to_string(battleOrdinal));
    killedUnits.clear();
    diedUnits.clear();
    isOnMultiplayerMode = currentLevelKind == LevelKind::LOCAL_NETWORK;
    totalExpense = 0;
    deathCount = 0;
    // Raised only after _UnloadBattle has parked the old units, so nothing in that clean-up can
    // count for the new battle.
    missionStarted = true;
    warEnded = false;
    warPassed = false;
    SetCurrentCouragePoints(50);
    SetCurrentRagePoints(2);
    EnsureBattlePools();
    ResetSceneItemPrefabsPooler();
    ResetSceneItemUIPooler();
    usedItems.clear();
    isProduction2XBoosterPackActive = false;
    isAttack2XBoosterPackActive = false;
    isShieldBoosterPackActive = false;
    isOnArtilleryMode = false;
    artilleryControllingOfficer.Reset();
    isGasAttackUser = false;
    isGasAttackEnemy = false;
    isMaskActivatedUser = false;
    isMaskActivatedEnemy = false;
    // The flags are already down; stopping the routines as well keeps a booster begun in the last
    // battle from running on into this one.
    StopRoutine(_production2XBoosterRoutine);
    StopRoutine(_attack2XBoosterRoutine);
    StopRoutine(_shieldBoosterRoutine);
    enemySniperPresence = false;
    userSniperPresence = false;
    // Rewards granted and not yet credited (the collection window waits
    // 0.5 s) are credited now rather than dropped with the old level.
    if (!earnedRewards.empty() || !earnedGifts.empty()) CollectRewardsWindowCtrl::Collect();
    // Starts one below the limit: a limit of 500 gives 499. Without item data the limit counts as
    // 0 and the start is -1.
    _gainedMoneyFromUnits = (Items::instance ? Items::instance->moneyBonusThresholdLimit : 0) - 1;
    ReadyDragAndDropUnit(-1);
    StopRoutine(_maskDeactivationRoutineUser);
    StopRoutine(_maskDeactivationRoutineEnemy);
    bunchBehaviourMap.clear();
}

void SceneController::OnMissionLoaded() {
    _collisionCount = 0;
    if (IsBattleLevel()) {
        // The loading window and the HUD both report; the battle starts once.
        if (battleStarted) return;
        // The tutorial hears of the level before the battle starts, so it can prepare ahead of the
        // first battle step.
        if (TutorialController* t = TutorialController::instance.Get()) t->OnMissionLoaded();
        StartBattle();
        return;
    }
    CoreServices::StopAllSounds();
    StartStoreVehiclePositionAndDirection();
    if (TutorialController* t = TutorialController::instance.Get()) t->OnMissionLoaded();
}

// ---- end of a level ----
void SceneController::Victory() {
    if (!missionStarted) return;
    // Cleared before any ending work, so a Victory or Defeated call triggered by the steps below
    // returns at once. The batch after it lasts until the method returns, by whichever path.
    missionStarted = false;
    // The win and its rewards land in one write: no instant has the one
    // without the other. The collection window opened here only shows them.
    eng::Prefs::Batch batch;
    if (IsBattleLevel()) {
        // A battle win pays the battle's own rewards and no driving progress.
        _EndBattle(true);
        // A two-sided match has its own result window, which pays the match.
        if (currentLevelKind == LevelKind::LOCAL_NETWORK) {
            // Returns before the reward steps below, so the match is not paid a second time here.
            if (UIController* ui = UI()) ui->ShowMultiplayerResultWindow(true);
            return;
        }
        if (UIController* ui = UI()) ui->ShowResultWindow(true);
        CheckAndUpdateEarnedRewards();
        CollectRewardsWindowCtrl::Collect();
        return;
    }
    // Only driving levels are driving progress.
    if (currentLevelKind == LevelKind::CLASSIC) SetWins(currentMission);
    else if (currentLevelKind == LevelKind::ADVANCED) SetAdvanceWins(currentMission - 50);
    else if (currentLevelKind == LevelKind::WORD) {
        // Word progress is its own; a won level's words are not kept, so a
        // replay starts empty and pays only as a fresh play.
        SetWordWins(currentMission);
        ClearCurrentMissionPlayingData();
        ClaimBonus();
    }
    if (UIController* ui = UI()) ui->ShowResultWindow(true);
    // Looked up by the full number: advanced level 3 is 53 here, although its win was recorded as
    // 3.
    if (Items::instance) AddToEarnedRewards(Items::instance->GetRewardsFromMission(currentMission));
    CheckAndUpdateEarnedRewards();
    CollectRewardsWindowCtrl::Collect();
}

void SceneController::Defeated() {
    if (!missionStarted) return;
    missionStarted = false;
    if (IsBattleLevel()) _EndBattle(false);
    // No further poses are stored after the loss, so those taken while driving are still there
    // when the restore window opens.
    StopStoreVehiclePositionAndDirection();
    // A match's HUD stays under its result window, as after a won match.
    if (currentLevelKind != LevelKind::LOCAL_NETWORK)
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->Close();
    UIController* ui = UI();
    if (!ui) return;
    // Restoring the vehicle's position only means something in a driving level.
    if (IsDrivingKind(currentLevelKind)) ui->ShowRestorePositionWindow();
    else if (currentLevelKind == LevelKind::LOCAL_NETWORK) ui->ShowMultiplayerResultWindow(false);
    else ui->ShowResultWindow(false);
}

// Second half of a driving defeat: Defeated shows only the restore window, and the result follows
// when that closes.
void SceneController::OnCloseRestorePosiotionWindow() {
    if (UIController* ui = UI()) ui->ShowResultWindow(false);
}

// Can be called with nothing loaded, as the loaders do, since missing objects are skipped. It
// leaves currentMission, currentLevelKind and _levelArgs untouched, so a caller that starts or
// drops a level must set them itself.
void SceneController::UnloadMission() {
    // Down first, so nothing during the teardown can be taken for a win or a loss.
    missionStarted = false;
    // battleStarted is tested too, so a battle still under way is cleared whatever kind is
    // recorded.
    if (IsBattleLevel() || battleStarted) {
        _UnloadBattle();
        isOnMultiplayerMode = false;
    }
    if (TutorialController* t = TutorialController::instance.Get()) t->OnMissionUnloaded();
    UnloadCurrentVehicle();
    if (StageItemBaseCtrl* s = stage.Get()) {
        // The stage is told while it is still whole; its object is destroyed only afterwards.
        s->OnMissionUnloaded();
        eng::GameObject::Destroy(s->gameObject());
    }
    stage.Reset();
    if (eng::GameObject* s = Surroundings.Get()) s->SetActive(false);
    CoreServices::StopSeaBGM();
    CoreServices::StopAllSounds();
    SceneCameraUnload();
    StopStoreVehiclePositionAndDirection();
}

void SceneController::RestartMission() {
    const LevelKind kind = currentLevelKind;
    // A copy, because the loaders overwrite _levelArgs. LoadCustomCampaign takes its lists and
    // texts by reference, and these would otherwise point into the record it is assigning to.
    const LevelArgs args = _levelArgs;
    UnloadMission();
    switch (kind) {
    case LevelKind::CLASSIC:
    case LevelKind::LOCAL_NETWORK: LoadCampaign(args.mission); break;
    // Undoes the shift that the loader adds again: a recorded 53 is passed as 3 and loads Stage53.
    case LevelKind::ADVANCED: LoadAdvanceCampaign(args.mission - 50); break;
    case LevelKind::CUSTOM_BATTLE:
        LoadCustomCampaign(args.difficulty, args.mapLength, args.aiSetting, args.trenchCount, args.selectedUnits,
                           args.selectedAirUnits, args.morale, args.selectedBG, args.missionConfigData);
        break;
    case LevelKind::BOSS: LoadBoss(args.mission); break;
    case LevelKind::BATTLE_CAMPAIGN: LoadBattleCampaign(args.mission); break;
    case LevelKind::WORD:
        // A restart starts the level over, without its found words.
        ClearCurrentMissionPlayingData();
        LoadWordMission(args.mission);
        break;
    case LevelKind::NONE: break;
    }
}

void SceneController::Pause(bool isTrue) {
    // Pauses are not counted: a single Pause(false) resumes the game after several Pause(true)
    // calls, and sets the scale to 1 whatever it was before.
    eng::Time::SetTimeScale(isTrue ? 0.0f : 1.0f);
    isPaused = isTrue;
}

const std::vector<std::string>& SceneController::DefaultVehicleTemplates() {
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> paths = {
        "Prefabs/Vehicles/VehicleCityHatch", "Prefabs/Vehicles/VehicleDeliveryVan", "Prefabs/Vehicles/VehiclePickup",
        "Prefabs/Vehicles/VehicleSportsCoupe", "Prefabs/Vehicles/VehicleSchoolBus", "Prefabs/Vehicles/VehicleFireTruck"};
    return paths;
}

void SceneController::AddDefaultLevelResources() {
    // Fills gaps only: a list or path that is already set is kept as it is, and a default whose
    // template does not exist is skipped. An empty list can therefore stay empty.
    if (Vehicles.empty())
        for (const std::string& v : DefaultVehicleTemplates())
            if (eng::Templates::Exists(v)) Vehicles.push_back(v);
    if (resourceData.MainMenuSceneContainer.empty() && eng::Templates::Exists(menuSceneTemplate))
        resourceData.MainMenuSceneContainer = menuSceneTemplate;
    if (resourceData.stagePrefabs.empty())
        for (const char* theme : {"Meadow", "Forest", "Snow", "Ruins", "Canyon", "Harbor", "Custom"})
            if (const std::string path = std::string("Prefabs/BattleStage") + theme; eng::Templates::Exists(path))
                resourceData.stagePrefabs.push_back(path);
    AddDefaultBattleEffects();
    if (resourceData.Surroundings.empty() && eng::Templates::Exists(surroundingsTemplate))
        resourceData.Surroundings = surroundingsTemplate;
    if (!CameraStartingTarget) {
        // The stage flies the camera from here to the vehicle.
        eng::GameObject* view = eng::GameObject::Create("CameraStartingTarget", transform());
        view->transform()->SetPosition({0.0f, 14.0f, -34.0f});
        view->transform()->SetEulerAngles({20.0f, 0.0f, 0.0f});
        // Storing the handle makes a later call skip this block, so no second view object is
        // created.
        CameraStartingTarget = view;
    }
}
