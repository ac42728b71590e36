// SceneController: life cycle, stored counters and their change events, wins.
#include "core/SceneController.h"

#include "battle/play/CameraController.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "config/__Config.h"
#include "core/LocalStore.h"
#include "engine/core/invoke.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

eng::Handle<SceneController> SceneController::instance;

const eng::FieldTable& ResourceData::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResourceData>()
                                             .Template("MainMenuSceneContainer", &ResourceData::MainMenuSceneContainer)
                                             .Template("Surroundings", &ResourceData::Surroundings)
                                             .Template("stagePrefabs", &ResourceData::stagePrefabs);
    return table;
}

// The strings are the names under which the fields are registered. They match the member names
// except for "ResourceData", which fills resourceData because a type already has that name.
const eng::FieldTable& SceneController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SceneController>()
                                             .Add("VehicleItem", &SceneController::VehicleItem)
                                             .Template("Vehicles", &SceneController::Vehicles)
                                             .Add("UIRoot", &SceneController::UIRoot)
                                             .Add("Design", &SceneController::Design)
                                             .Add("StageContainer", &SceneController::StageContainer)
                                             .Add("MainMenuSceneContainer", &SceneController::MainMenuSceneContainer)
                                             .Add("MainMenuPlatform", &SceneController::MainMenuPlatform)
                                             .Add("MainMenuCameraPosition", &SceneController::MainMenuCameraPosition)
                                             .Add("StickerSelectionCameraTarget", &SceneController::StickerSelectionCameraTarget)
                                             .Add("CameraStartingTarget", &SceneController::CameraStartingTarget)
                                             .Add("Surroundings", &SceneController::Surroundings)
                                             .Add("ResourceData", &SceneController::resourceData)
                                             .Template("stageItemBGPrefabs", &SceneController::stageItemBGPrefabs)
                                             .Template("dynamicsItemPrefabs", &SceneController::dynamicsItemPrefabs)
                                             .Add("userUnitsPooler", &SceneController::userUnitsPooler)
                                             .Add("enemyUnitsPooler", &SceneController::enemyUnitsPooler)
                                             .Add("sceneItemPrefabsPoolers", &SceneController::sceneItemPrefabsPoolers)
                                             .Add("sceneItemUIPooler", &SceneController::sceneItemUIPooler)
                                             .Add("SceneItemContainer", &SceneController::SceneItemContainer)
                                             .Add("ArmaturePrefabsPoolContainer", &SceneController::ArmaturePrefabsPoolContainer)
                                             .Add("StageItemBGContainer", &SceneController::StageItemBGContainer);
    return table;
}
PARKHAVEN_COMPONENT(SceneController);

// Pairs method names with the methods, so these three can be found by string. A renamed method
// needs its string and the callers that use it changed together. The table is built on the first
// call and shared by all SceneController objects.
const eng::InvokeTable* SceneController::GetInvokeTable() const {
    static const auto table = eng::MakeInvokeTable<SceneController>(
        {{"_StoreVehiclePositionAndDirection", &SceneController::_StoreVehiclePositionAndDirection},
         {"_RefillMoney", &SceneController::_RefillMoney},
         {"BoosterMedicAction", &SceneController::BoosterMedicAction}});
    return &table;
}

// Registers the instance that Main looks up before it calls Init. The UI root is switched on while
// the design and main menu containers are switched off, and references that are not set are
// skipped.
void SceneController::Awake() {
    instance = this;
    if (auto* ui = UIRoot.Get()) ui->SetActive(true);
    if (auto* d = Design.Get()) d->SetActive(false);
    if (auto* m = MainMenuSceneContainer.Get()) m->SetActive(false);
}

void SceneController::Start() {
    if (CameraController* cam = CameraController::instance.Get()) {
        // The camera is remembered along with the subscription number, because OnDestroy has to
        // unsubscribe from this same camera even if CameraController::instance has changed by
        // then.
        _scenePanSource = cam;
        _scenePanSubscription = cam->OnUpdateScenePan.Subscribe([this] { OnUpdateScenePan(); }, Id());
    }
}

void SceneController::Update() {
    // Developer shortcut: R loses the running level. Development builds only:
    // a player (or a tester on staging) pressing R must not lose the level.
    if (__Config::IsDevelopment() && eng::Input::GetKeyDown(eng::KeyCode::R)) Defeated();
}

void SceneController::OnDestroy() {
    if (isOnMultiplayerMode)
        if (MultiplayerController* mc = MultiplayerController::instance.Get()) mc->DestroyQuickGame();
    // The handle is empty if the camera was destroyed first, and then there is nothing left to
    // unsubscribe from. The cast fits because Start stores only a CameraController here.
    if (auto* cam = static_cast<CameraController*>(_scenePanSource.Get()))
        cam->OnUpdateScenePan.Unsubscribe(_scenePanSubscription);
    // Cancelled so that a pending refill does not fire for a controller that is gone.
    _fuelTimer.Cancel();
    if (instance.Get() == this) instance.Reset();
}

void SceneController::OnFocusApp() {}

// Called by Main at the end of a frame, after Awake has registered this controller. The id counter
// starts again from its base on each call, and the refill resumes before the village window is
// shown.
void SceneController::Init() {
    _instanceIdCounter = 100000;
    ResumeFuelRefill();
    if (UIController* ui = UIController::instance.Get()) ui->ShowVillageWindow();
    eng::Log::Info("SceneController::Init");
}

// ---- counters ----
namespace {
// Both helpers use LocalStore::instance without a check, so the profile store must exist before
// any counter is updated. Main's start-up sees to this by creating the store before it loads the
// main scene.
StoreData& Record() { return LocalStore::instance->storeData; }
void Save() { LocalStore::instance->SaveStoreData(); }
} // namespace

// Takes the new total, not a change: to add 50 to 100 coins the caller passes 150. The value is
// stored as given, without a range check. The event comes last, so listeners that read the record
// find the new count already stored. The other counters below keep the same order.
void SceneController::UpdateCoin(int value) {
    Record().coinCount = value;
    Save();
    OnChangeCoinCountEvent.Raise();
}

void SceneController::UpdateCash(int value) {
    Record().cashCount = value;
    Save();
    OnChangeCashCountEvent.Raise();
}

// Changes only the stored count; this method itself neither starts nor stops the refill timer.
void SceneController::UpdateEnergy(int value) {
    Record().energyCount = value;
    Save();
    OnChangeEnergyCountEvent.Raise();
}

void SceneController::UpdateXP(int value) {
    Record().xp = value;
    // Rank-gated content and the new-rank window read currentRank.
    LocalStore::instance->RefreshRankFromXP();
    Save();
    OnChangeXPCountEvent.Raise();
}

void SceneController::UpdateKey(int value) {
    Record().keyCount = value;
    Save();
    OnChangeKeyCountEvent.Raise();
}

void SceneController::UpdateFood(int value) {
    Record().foodCount = value;
    Save();
    OnChangeFoodCountEvent.Raise();
}

void SceneController::UpdateToken(int value) {
    Record().tokenCount = value;
    Save();
    OnChangeTokenCountEvent.Raise();
}

// The stored win count only rises: with 12 stored, passing 9 leaves 12 and passing 13 stores 13.
// The save and the rank text refresh happen in both cases.
void SceneController::SetWins(int campaign) {
    if (Record().wins < campaign) Record().wins = campaign;
    Save();
    if (WindowController* wc = WindowController::instance.Get()) wc->RefreshRankText();
}

// Follows the same only-rising rule as SetWins, but for the separate advanceWins counter, so
// neither mode's wins affect the other's.
void SceneController::SetAdvanceWins(int campaign) {
    eng::Log::Info(std::to_string(campaign));
    if (Record().advanceWins < campaign) Record().advanceWins = campaign;
    Save();
    if (WindowController* wc = WindowController::instance.Get()) wc->RefreshRankText();
}
