// SceneController, battle half: the one battle set-up every battle loader
// shares, the start once the level is ready, the end and the unload.
//
// Set-up (loader): unload the running level, record the kind, set the
// mission type (boss ADVANCE_PARKING, every other battle STARTER), place the
// stage with its mission record, InitLoadMission (seeds battleRandom, starts
// battle.log), then the stage's art. Start (OnMissionLoaded, from the
// loading window or the HUD, once): stage, camera, opponent, refill,
// background, HUD.
// End (first Victory/Defeated): warEnded, warPassed, every routine stopped,
// drag and drop disarmed, the battle's own rewards.
#include "battle/play/AIController.h"
#include "battle/play/CameraController.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/units/ParticleItemCtrl.h"
#include "battle/units/ProjectileCtrl.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "data/MissionData.h"
#include "core/Utils.h"
#include "data/WorldData.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "multiplayer/MC_NPCHelperCtrl.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "progression/MissionsWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

bool SceneController::IsBattleKind(LevelKind kind) const {
    return kind == LevelKind::CUSTOM_BATTLE || kind == LevelKind::BOSS || kind == LevelKind::LOCAL_NETWORK ||
           kind == LevelKind::BATTLE_CAMPAIGN;
}

bool SceneController::LoadBattleCampaign(int mission) { return _LoadMissionBattle(mission, LevelKind::BATTLE_CAMPAIGN); }

bool SceneController::_LoadMissionBattle(int mission, LevelKind kind) {
    UnloadMission();
    isAdvanceCampaign = false;
    currentMission = mission;
    currentLevelKind = kind;
    _levelArgs = LevelArgs{};
    _levelArgs.mission = mission;
    const Data::MissionItemData* record = Items::instance ? Items::instance->GetMissionItem(mission) : nullptr;
    const std::string path = record ? GetStagePrefabByName(record->prefabName) : std::string();
    // The quick game's stage also goes by number; a campaign battle never
    // falls back so, since "Prefabs/Stage1".."100" are driving stages.
    const bool byNumber = kind == LevelKind::LOCAL_NETWORK;
    const bool placed = (record && !path.empty() && _PlaceStage(path)) ||
                        (byNumber && _PlaceStage("Prefabs/Stage" + std::to_string(mission)));
    if (!placed) {
        _AbortLevelLoad("No battle stage for mission " + std::to_string(mission));
        return false;
    }
    if (UIController* ui = UIController::instance.Get()) ui->ShowMissionLoadingWindow(mission);
    _SetUpBattle(record);
    return true;
}

int SceneController::MoraleFor(Data::Difficulty d) {
    if (d == Data::Difficulty::MEDIUM) return 150;
    if (d == Data::Difficulty::HARD) return 100;
    return 200;
}

void SceneController::_SetUpBattle(const Data::MissionItemData* mission) {
    // Only the custom window chooses a morale; every other battle shows the
    // one of its record's difficulty (it decides nothing, the bars show it).
    if (currentLevelKind != LevelKind::CUSTOM_BATTLE) moraleUser = moraleEnemy = mission ? MoraleFor(mission->difficulty) : 0;
    currentMissionType = currentLevelKind == LevelKind::BOSS ? Data::MissionType::ADVANCE_PARKING : Data::MissionType::STARTER;
    isOnMultiplayerMode = currentLevelKind == LevelKind::LOCAL_NETWORK;
    StageItemBaseCtrl* s = stage.Get();
    if (s) {
        s->transform()->localPosition = glm::vec3(0.0f);
        s->SetMissionData(mission);
        if (currentLevelKind == LevelKind::BOSS) s->SetAsBossStage(currentMission);
    }
    InitLoadMission();
    // Every battle leaves the hub behind, as a driving level does (the
    // unload already hid the driving surroundings): the hub windows close and
    // the menu scene goes dark, else its carousel car falls onto the battle's
    // ground and collides every frame.
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get()) v->Close();
    if (MissionsWindowCtrl* m = MissionsWindowCtrl::instance.Get()) m->Close();
    DeactivateMainMenuScene();
    if ((s = stage.Get())) {
        s->FillTrenchItems();
        s->FillObjects();
        if (currentLevelKind == LevelKind::BATTLE_CAMPAIGN) s->InstantiateLinkedBoss();
    }
}

void SceneController::StartBattle() {
    if (battleStarted || !IsBattleLevel() || !missionStarted) return;
    StageItemBaseCtrl* s = stage.Get();
    if (!s) return;
    battleStarted = true;
    s->OnMissionLoaded();
    if (CameraController* cam = CameraController::instance.Get()) cam->OnMissionLoaded();
    // The computer opponent plays single-player battles; quick games have their own.
    if (!isOnMultiplayerMode)
        if (AIController* ai = AIController::instance.Get()) ai->OnMissionLoaded(false);
    StartRefillMoney();
    ActivateStageItemBG(s->missionData() ? s->missionData()->bgPrefabName : std::string());
    // The HUD is kept closed between levels: the second battle of a session
    // must open it again, not only the first.
    if (UIController* ui = UIController::instance.Get())
        if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get(); !hud || !hud->IsActive() || hud->IsClosing())
            ui->ShowGameOverlayWindow();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->SetUpBattle();
    LogBattle("start", "");
}

void SceneController::_StopBattleRoutines() {
    StopRefillMoney();
    if (AIController* ai = AIController::instance.Get()) ai->UnloadMission();
    StopBoosters();
    StopRoutine(_maskDeactivationRoutineUser);
    StopRoutine(_maskDeactivationRoutineEnemy);
    StopRoutine(_aircraftModeRoutine);
    StopRoutine(_artilleryModeRoutine);
    for (auto* routines : {&_squadDecisionRoutines, &_enemyWearMaskRoutines}) {
        for (eng::RoutineHandle& r : *routines) StopRoutine(r);
        routines->clear();
    }
    ReadyDragAndDropUnit(-1);
}

void SceneController::_EndBattle(bool won) {
    if (warEnded) return;
    warEnded = true;
    warPassed = won;
    _StopBattleRoutines();
    const float seconds = float(BattleFrame()) / 64.0f;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", double(seconds));
    LogBattle("end", std::string(won ? "victory" : "defeat") + " after " + buf + " s");
    battleLog.End();
    RelayBattleEnd();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get()) hud->ShowBattleControls(false);

    // A match's coins are the multiplayer result window's to pay.
    if (!won || !Items::instance || currentLevelKind == LevelKind::LOCAL_NETWORK) return;
    // A battle win pays the battle's own rewards; the driving counters stay.
    if (currentLevelKind == LevelKind::BOSS) {
        if (const Data::BossItemData* boss = Items::instance->GetBossItem(currentMission)) AddToEarnedRewards(boss->rewards);
        // The next fight against this boss is one level up.
        Utils::RaiseBossLevel(currentMission);
        return;
    }
    const StageItemBaseCtrl* s = stage.Get();
    const Data::MissionItemData* record = s ? s->missionData() : nullptr;
    if (!record) return;
    const std::string key = "battle_won_" + std::to_string(record->itemId);
    if (eng::Prefs::GetInt(key, 0) == 0) {
        eng::Prefs::SetInt(key, 1);
        AddToEarnedRewards(record->rewards);
    } else {
        AddToEarnedRewards(record->subRewards);
    }
}

void SceneController::_UnloadBattle() {
    const bool wasStarted = battleStarted;
    battleStarted = false;
    _StopBattleRoutines();
    // Nothing of the battle is booked from here: missionStarted is down.
    if (SceneItemPooler* p = userUnitsPooler.Get()) p->Reset();
    if (SceneItemPooler* p = enemyUnitsPooler.Get()) p->Reset();
    laneIndex.Clear();
    for (auto* family : {&particlesPooler, &projectilesPooler})
        for (auto& h : *family)
            if (GameObjectPooler* pool = h.Get())
                for (auto& item : pool->pooledItems)
                    if (eng::GameObject* go = item.Get(); go && go->activeSelf()) pool->ReturnPooledItem(go);
    DeactivateStageItemBG();
    // The simulated player's mask expiry must not unmask the next battle's units.
    if (MultiplayerController* mc = MultiplayerController::instance.Get(); mc && mc->npcHelper) mc->npcHelper->StopMaskExpiry();
    if (wasStarted)
        if (CameraController* cam = CameraController::instance.Get()) cam->OnMissionUnloaded();
    if (wasStarted) battleLog.End();
}
