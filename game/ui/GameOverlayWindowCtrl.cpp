/*
 * Runs the in-game HUD that driving, word and battle levels share. SetOptions picks the set-up by
 * level kind; SetMission then shows or hides panels and, when there is a vehicle, prepares the
 * driving controls and tutorials. Throttle, brake and steering input is passed on to
 * DrivingControls, while the tutorial flags make the next use of a control hide its tip. Delayed
 * steps go through _After and are cancelled on a new mission, on Close and on destruction, so none
 * of them reaches into a later level.
 */
#include "ui/GameOverlayWindowCtrl.h"

#include "engine/anim/animator.h"
#include "ui/ResourceItemCtrl.h"
#include "wordgame/DisplayComponentCtrl.h"
#include "wordgame/KeypadComponentCtrl.h"

#include "battle/play/BossHealthComponentCtrl.h"
#include "battle/play/BoosterPackItemCtrl.h"
#include "battle/play/CameraController.h"
#include "battle/play/ItemButtonCtrl.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/ProgressPanelCtrl.h"
#include "core/AdController.h"
#include "core/CoreServices.h"
#include "core/LocalStore.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "engine/core/invoke.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "multiplayer/MultiplayerController.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"
#include "vehicle/CameraSmoothFollow.h"
#include "vehicle/ControlsWindowCtrl.h"
#include "vehicle/DrivingControlsCtrl.h"
#include "vehicle/InputSystem.h"
#include "vehicle/SteeringWheelCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"

eng::Handle<GameOverlayWindowCtrl> GameOverlayWindowCtrl::instance;

namespace {
// The controllers are looked up at each use and may be null, so callers test the result.
SceneController* SC() { return SceneController::instance.Get(); }
UIController* UI() { return UIController::instance.Get(); }

// An unset or destroyed handle is skipped, which lets the callers below pass optional panels
// without a check.
void Show(const eng::Handle<eng::GameObject>& h, bool shown) {
    if (eng::GameObject* go = h.Get()) go->SetActive(shown);
}

void PlaySound(const char* name) { CoreServices::PlaySoundEffect(name, false, 1.0f, 1.0f, false); }
} // namespace

const eng::FieldTable& GameOverlayWindowCtrl::Fields() {
    using G = GameOverlayWindowCtrl;
    // Built once, on the first call. The three entries added through Template are patterns for
    // objects to be created, unlike the references added through Add.
    static const eng::FieldTable table = eng::FieldsOf<G>()
                                             .Base<ClosableWindowCtrl>()
                                             .Add("PauseButton", &G::PauseButton)
                                             .Add("CollisionPanel", &G::CollisionPanel)
                                             .Add("ControlsPanel", &G::ControlsPanel)
                                             .Add("ControlsChangeButton", &G::ControlsChangeButton)
                                             .Add("ThrottlePanel", &G::ThrottlePanel)
                                             .Add("BrakePanel", &G::BrakePanel)
                                             .Add("GearBox", &G::GearBox)
                                             .Add("CameraPanel", &G::CameraPanel)
                                             .Add("SteeringButton", &G::SteeringButton)
                                             .Add("GearboxReversing", &G::GearboxReversing)
                                             .Add("GearboxNonReversing", &G::GearboxNonReversing)
                                             .Add("CoinResourcePanel", &G::CoinResourcePanel)
                                             .Add("CollisionCountText", &G::CollisionCountText)
                                             .Add("CurrentLevelText", &G::CurrentLevelText)
                                             .Add("Container", &G::Container)
                                             .Add("DrivingControls", &G::DrivingControls)
                                             .Add("WordBoard", &G::WordBoard)
                                             .Add("DisplayComponentHolder", &G::DisplayComponentHolder)
                                             .Add("DisplayComponent", &G::DisplayComponent)
                                             .Add("KeyPadComponent", &G::KeyPadComponent)
                                             .Add("HintButton", &G::HintButton)
                                             .Add("ShuffleButton", &G::ShuffleButton)
                                             .Add("UpgradeButton", &G::UpgradeButton)
                                             .Add("MenuButton", &G::MenuButton)
                                             .Add("HintButtonResourceItem", &G::HintButtonResourceItem)
                                             .Add("HintFlareParticle", &G::HintFlareParticle)
                                             .Add("FinishButton", &G::FinishButton)
                                             .Add("Sky", &G::Sky)
                                             .Add("StarParticle", &G::StarParticle)
                                             .Add("RimGlow", &G::RimGlow)
                                             .Add("SideHilightAnimator", &G::SideHilightAnimator)
                                             .Template("TrenchActionButton", &G::TrenchActionButton)
                                             .Template("DialogueComponent", &G::DialogueComponent)
                                             .Template("ItemButton", &G::ItemButton)
                                             .Add("BattleBoard", &G::BattleBoard)
                                             .Add("MiddleContainer", &G::MiddleContainer)
                                             .Add("BottomContainer", &G::BottomContainer)
                                             .Add("TrenchActionButtonsContainer", &G::TrenchActionButtonsContainer)
                                             .Add("RangeCircle", &G::RangeCircle)
                                             .Add("TargetItem", &G::TargetItem)
                                             .Add("TargetItemImage", &G::TargetItemImage)
                                             .Add("CourageResourcePanel", &G::CourageResourcePanel)
                                             .Add("CourageText", &G::CourageText)
                                             .Add("RageText", &G::RageText)
                                             .Add("BoosterPacksPanel", &G::BoosterPacksPanel)
                                             .Add("ActivedBoosterPacksPanel", &G::ActivedBoosterPacksPanel)
                                             .Add("BossScope", &G::BossScope)
                                             .Add("SniperUserIndicator", &G::SniperUserIndicator)
                                             .Add("SniperEnemyIndicator", &G::SniperEnemyIndicator)
                                             .Add("BossHealthComponent", &G::BossHealthComponent)
                                             .Add("TimeoutCatastropheOverlay", &G::TimeoutCatastropheOverlay)
                                             .Add("MoraleProgressBarUser", &G::MoraleProgressBarUser)
                                             .Add("MoraleProgressBarEnemy", &G::MoraleProgressBarEnemy)
                                             .Add("buttonMask", &G::buttonMask)
                                             .Add("SpecialItemModeExitButton", &G::SpecialItemModeExitButton)
                                             .Add("BarPlate", &G::BarPlate)
                                             .Add("HomeButton", &G::HomeButton)
                                             .Add("ExitButton", &G::ExitButton)
                                             .Add("UserNameTag", &G::UserNameTag)
                                             .Add("EnemyNameTag", &G::EnemyNameTag);
    return table;
}
PARKHAVEN_COMPONENT(GameOverlayWindowCtrl);

const eng::InvokeTable* GameOverlayWindowCtrl::GetInvokeTable() const {
    using G = GameOverlayWindowCtrl;
    // Maps a text name to each handler, with the base window's table passed along as the second
    // argument. The strings do not follow a renamed method, so whoever refers to a handler by name
    // depends on them staying unchanged.
    static const auto table = eng::MakeInvokeTable<G>(
        {
            {"OnClickPauseButton", &G::OnClickPauseButton},
            {"OnClickHomeButton", &G::OnClickHomeButton},
            {"OnClickExitGameButton", &G::OnClickExitGameButton},
            {"OnClickCameraChangeButton", &G::OnClickCameraChangeButton},
            {"OnClickControlsChangeButton", &G::OnClickControlsChangeButton},
            {"ToggleReverse", &G::ToggleReverse},
            {"OnPressThrottle", &G::OnPressThrottle},
            {"OnReleaseThrottle", &G::OnReleaseThrottle},
            {"OnPressBrake", &G::OnPressBrake},
            {"OnReleaseBrake", &G::OnReleaseBrake},
            {"OnPressedLeftSteerButton", &G::OnPressedLeftSteerButton},
            {"OnReleasedLeftSteerButton", &G::OnReleasedLeftSteerButton},
            {"OnPressedRightSteerButton", &G::OnPressedRightSteerButton},
            {"OnReleasedRightSteerButton", &G::OnReleasedRightSteerButton},
            {"OnClickHintButton", &G::OnClickHintButton},
            {"OnClickShuffleButton", &G::OnClickShuffleButton},
            {"OnClickUpgradeButton", &G::OnClickUpgradeButton},
            {"OnClickMenuButton", &G::OnClickMenuButton},
            {"OnClickFinishButton", &G::OnClickFinishButton},
            {"OnClickSpecialItemModeExitButton", &G::OnClickSpecialItemModeExitButton},
            {"OnClickMaskButton", &G::OnClickMaskButton},
            {"RefreshBoosterPackItemsCount", &G::RefreshBoosterPackItemsCount},
        },
        &ClosableWindowCtrl::WindowInvokeTable());
    return &table;
}

void GameOverlayWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    // The children are searched only when the field was not assigned, so an explicit assignment
    // wins.
    if (!DrivingControls) DrivingControls = GetComponentInChildren<DrivingControlsCtrl>(true);
}

void GameOverlayWindowCtrl::OnDestroy() {
    _CancelSteps();
    _CancelWordSteps();
    ClosableWindowCtrl::OnDestroy();
    // A newer HUD may already have registered itself in Awake; its entry must not be cleared by
    // the old one.
    if (instance.Get() == this) instance.Reset();
}

// ---- delayed steps ----
void GameOverlayWindowCtrl::_After(float seconds, void (GameOverlayWindowCtrl::*step)()) {
    // Finished timers are dropped first, so the list does not grow over a long level with many
    // steps.
    std::erase_if(_steps, [](const eng::TimerHandle& t) { return !t.IsPending(); });
    // The step runs later, so it holds a weak handle instead of this and does nothing when the HUD
    // is gone.
    eng::Handle<GameOverlayWindowCtrl> self(this);
    eng::TimerOptions options;
    options.owner = Id();
    _steps.push_back(eng::Timers::After(
        seconds,
        [self, step] {
            if (GameOverlayWindowCtrl* hud = self.Get()) (hud->*step)();
        },
        options));
}

void GameOverlayWindowCtrl::_CancelSteps() {
    // Cancelling comes before clearing, because the handles in _steps are what the timers are
    // reached by.
    for (eng::TimerHandle& t : _steps) t.Cancel();
    _steps.clear();
}

// Counts pending timers instead of taking the size of _steps, since finished ones stay in the list
// until the next _After.
int GameOverlayWindowCtrl::PendingSteps() const {
    int n = 0;
    for (const eng::TimerHandle& t : _steps) n += t.IsPending() ? 1 : 0;
    return n;
}

// ---- window slots ----
void GameOverlayWindowCtrl::SetOptions(ClosableWindowOptionsPtr options) {
    // The options are moved into the base here and must not be read afterwards.
    ClosableWindowCtrl::SetOptions(std::move(options));
    // The HUD is reused between levels; the stored id, 0 when not subscribed, keeps a second
    // SetOptions without a Close from subscribing twice.
    if (CameraController* cam = CameraController::instance.Get(); cam && _scenePanSubscription == 0)
        _scenePanSubscription = cam->OnUpdateScenePan.Subscribe([this] { OnUpdateScenePan(); }, Id());
    SceneController* sc = SC();
    if (!sc) return;
    // Battle levels take the SetMission path too; only word levels have a set-up of their own.
    if (sc->currentLevelKind == LevelKind::WORD) SetWordMission(sc->currentMission);
    else SetMission(sc->currentMission);
}

void GameOverlayWindowCtrl::Close() {
    if (CameraController* cam = CameraController::instance.Get(); cam && _scenePanSubscription != 0)
        cam->OnUpdateScenePan.Unsubscribe(_scenePanSubscription);
    // Set to 0 even when the camera controller is gone, so the next SetOptions can subscribe to a
    // new one.
    _scenePanSubscription = 0;
    _CancelSteps();
    _CancelWordSteps();
    // A tip still waiting for its control goes with the HUD, so the restore
    // offer or the result never sits under "Change gear to R".
    if (_throttleTutorial || _brakeTutorial || _reverseTutorial) {
        _throttleTutorial = _brakeTutorial = _reverseTutorial = false;
        _HideTip();
    }
    // Must come after the tip flags are cleared: with _throttleTutorial still set, Throttle(false)
    // would arm the brake tutorial and queue a step after _CancelSteps has already run.
    Throttle(false);
    brake = false;
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->brake = false;
    ClosableWindowCtrl::Close();
}

// The back button and the rank text belong to the shared window controller, so they are switched
// off there each time this window is initialised.
void GameOverlayWindowCtrl::InitUI() {
    ClosableWindowCtrl::InitUI();
    if (WindowController* wc = WindowController::instance.Get()) {
        Show(wc->BackButton, false);
        if (wc->RankText) wc->RankText->gameObject()->SetActive(false);
    }
}

void GameOverlayWindowCtrl::OnClickHomeButton() {
    // Closing first cancels the pending steps and releases throttle and brake before the mission
    // under them is unloaded.
    Close();
    if (UIController* ui = UI()) ui->ShowVillageWindow();
    if (SceneController* sc = SC()) {
        sc->UnloadMission();
        sc->ActivateMainMenuScene();
    }
}

// ---- level set-up ----
void GameOverlayWindowCtrl::SetMission(int mission) {
    // Steps left from the previous mission, such as a reverse tip still counting down, would
    // otherwise fire in this one.
    _CancelSteps();
    _CancelWordSteps();
    _wordLevel = false;
    Show(WordBoard, false);
    SceneController* sc = SC();
    // The cached HUD serves every mode: a driving or word level shows no battle bar.
    if (!sc || !sc->IsBattleLevel()) TearDownBattle();
    // A driving level is recognised by its vehicle, so the vehicle has to be in place before
    // SetMission is called.
    const bool driving = sc && sc->currentVehicle;

    // Mission 1 hides the pause button, level text, collision, control change, camera and gear
    // panels; from mission 2 on they are shown.
    const bool shown = mission > 1;
    Show(PauseButton, shown);
    if (eng::Text* t = CurrentLevelText.Get()) t->gameObject()->SetActive(shown);
    Show(CollisionPanel, shown);
    Show(ControlsChangeButton, shown);
    Show(CameraPanel, shown);
    Show(GearBox, shown);

    // The fields are written directly because Throttle and Brake would also advance a waiting
    // tutorial.
    throttle = false;
    brake = false;
    if (DrivingControlsCtrl* d = DrivingControls.Get()) {
        d->throttle = false;
        d->brake = false;
        if (driving)
            if (SteeringWheelCtrl* w = d->SteeringWheel.Get()) w->Init();
    }
    if (sc) {
        // The number is stored before OnMissionLoaded, so the controller sees the new mission when
        // it is told about it.
        sc->currentMission = mission;
        sc->OnMissionLoaded();
    }
    if (!driving) return; // battle and word levels share the frame only

    // From here on sc is not null, because driving is true only with a scene controller.
    _RefreshGearBoxUI();
    RefreshVehicleCollision();
    if (SoundController* sound = SoundController::instance.Get()) sound->StopMenuBGM();
    RefreshControlsMode();

    const bool advanced = sc->currentMissionType != Data::MissionType::STARTER;
    // Missions outside the starter type are shown 50 lower: mission 53 reads "LEVEL #3", while
    // starter mission 7 stays "LEVEL #7".
    const int level = advanced ? mission - 50 : mission;
    if (eng::Text* t = CurrentLevelText.Get()) t->text = "LEVEL #" + std::to_string(level);

    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    // Starts the first-time chain, for a player without a win: control selection after 5 s, then
    // the accelerator tip 1 s after OnCloseControlSelectionWindow is called.
    if (mission == 1 && wins <= 0) _After(5.0f, &GameOverlayWindowCtrl::_OpenControlSelection);
    // StartReverseTutorial adds another second, so the tip appears about 4 s after the set-up.
    if (mission == 3) _After(3.0f, &GameOverlayWindowCtrl::StartReverseTutorial);
    Show(Container, false);
}

void GameOverlayWindowCtrl::LoadNextMission() {
    const int wins = LocalStore::instance ? LocalStore::instance->storeData.wins : 0;
    // With 4 wins mission 5 is loaded; without a store the count is 0 and mission 1 is loaded.
    SetMission(wins + 1);
}

void GameOverlayWindowCtrl::_RefreshGearBoxUI() {
    InputSystem* input = InputSystem::instance.Get();
    // Without an input system the gear counts as not reversing, so exactly one of the two gear
    // panels is asked to show.
    const bool reverse = input && input->IsReversing();
    Show(GearboxReversing, reverse);
    Show(GearboxNonReversing, !reverse);
}

void GameOverlayWindowCtrl::RefreshVehicleCollision() {
    SceneController* sc = SC();
    // One collision reads "1/2" followed by two spaces; without a scene controller the count is 0.
    if (eng::Text* t = CollisionCountText.Get())
        t->text = std::to_string(sc ? sc->GetCollisionCount() : 0) + "/2  ";
}

// ---- driving controls ----
void GameOverlayWindowCtrl::Throttle(bool isTrue) {
    // The state is kept here and in DrivingControls, and both copies have to change together.
    throttle = isTrue;
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->throttle = isTrue;
    // The first call while the tip waits ends it, whether a press or a release. The message goes
    // at once and the arrow 0.5 s later, and the brake flag is armed so that the next Brake call
    // clears its tip in the same way.
    if (_throttleTutorial) {
        _throttleTutorial = false;
        _HideMessage();
        _brakeTutorial = true;
        _After(0.5f, &GameOverlayWindowCtrl::_HidePointer);
    }
}

void GameOverlayWindowCtrl::Brake(bool isTrue) {
    brake = isTrue;
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->brake = isTrue;
    // The sound belongs to the press; a release stays silent.
    if (isTrue) PlaySound("brake_puff");
    if (_brakeTutorial) {
        _brakeTutorial = false;
        _HideMessage();
        _After(0.5f, &GameOverlayWindowCtrl::_HidePointer);
    }
}

void GameOverlayWindowCtrl::ToggleReverse() {
    InputSystem* input = InputSystem::instance.Get();
    // The input system switches first, because the gear panels and the sound choice below read the
    // new state back from it.
    if (input) input->ToggleReverse();
    if (SceneController* sc = SC()) sc->OnToggleReverse();
    _RefreshGearBoxUI();
    PlaySound("gear_change");
    // The extra puff is heard only when going into reverse, not when leaving it.
    if (input && input->IsReversing()) PlaySound("brake_puff");
    // Either direction of the switch completes the tip, and message and arrow go together here.
    if (_reverseTutorial) {
        _reverseTutorial = false;
        _HideTip();
    }
}

void GameOverlayWindowCtrl::OnClickCameraChangeButton() {
    if (CameraSmoothFollow* cam = CameraSmoothFollow::instance.Get()) cam->ChangeCamera();
}

void GameOverlayWindowCtrl::OnChangeCameraAngle() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnChangeCameraAngle();
}

void GameOverlayWindowCtrl::OnClickPauseButton() {
    if (UIController* ui = UI()) ui->ShowPauseWindow();
}

void GameOverlayWindowCtrl::OnClickExitGameButton() {
    UIController* ui = UI();
    if (!ui) return;
    // The answer may come after this HUD is destroyed. The weak handle guards only the Close call,
    // so the rest of the exit still runs.
    eng::Handle<GameOverlayWindowCtrl> self(this);
    ui->ShowAlertWindow(
        "Leave Game?", "Are you sure want to leave the game?", "Yes", "No",
        [self] {
            // The controllers are fetched again when the player answers, since those found when
            // the dialog opened may be gone by then.
            if (AdController* ads = AdController::instance.Get()) ads->ShowNonRewardAd();
            if (UIController* u = UIController::instance.Get()) u->ShowMainMenuWindow();
            if (SceneController* sc = SceneController::instance.Get()) sc->UnloadMission();
            if (MultiplayerController* mp = MultiplayerController::instance.Get()) mp->DestroyQuickGame();
            if (GameOverlayWindowCtrl* hud = self.Get()) hud->Close();
        },
        {}, true);
}

void GameOverlayWindowCtrl::ShowCoinResourcePanel(bool isTrue) { Show(CoinResourcePanel, isTrue); }

void GameOverlayWindowCtrl::Update() {
    ClosableWindowCtrl::Update();
    // Called in every mode, as the HUD itself is the same object for all of them.
    _BattleUpdate();
}

void GameOverlayWindowCtrl::BackButtonStack() {
    SceneController* sc = SC();
    // The back key does nothing before the mission has started or while it is already paused.
    if (!sc || sc->isPaused || !sc->missionStarted) return;
    // A multiplayer game is not paused; the player is asked whether to leave instead.
    if (sc->isOnMultiplayerMode) OnClickExitGameButton();
    else if (UIController* ui = UI()) ui->ShowPauseWindow();
}

// ---- steering ----
void GameOverlayWindowCtrl::RefreshControlsMode() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->RefreshControlsMode();
}
void GameOverlayWindowCtrl::OnClickControlsChangeButton() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnClickControlsChangeButton();
}
float GameOverlayWindowCtrl::GetSteerInput() const {
    DrivingControlsCtrl* d = DrivingControls.Get();
    // Without driving controls the steering input is neutral.
    return d ? d->GetSteerInput() : 0.0f;
}
void GameOverlayWindowCtrl::OnPressedLeftSteerButton() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnPressedLeftSteerButton();
}
void GameOverlayWindowCtrl::OnReleasedLeftSteerButton() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnReleasedLeftSteerButton();
}
void GameOverlayWindowCtrl::OnPressedRightSteerButton() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnPressedRightSteerButton();
}
void GameOverlayWindowCtrl::OnReleasedRightSteerButton() {
    if (DrivingControlsCtrl* d = DrivingControls.Get()) d->OnReleasedRightSteerButton();
}

// ---- tips ----
void GameOverlayWindowCtrl::_ShowTip(const std::string& message, eng::GameObject* pointAt, float angle) {
    UIController* ui = UI();
    if (!ui) return;
    ui->ShowTutorialMessageWindow(message, 0.0f);
    // A null target shows the message alone and leaves an earlier arrow in place, so a caller
    // changing from a pointed tip has to hide that one first.
    if (pointAt) ui->ShowTutorialArrow(pointAt, angle);
}

void GameOverlayWindowCtrl::_HideTip() {
    _HidePointer();
    _HideMessage();
}

// Arrow and message have separate hide steps, so a finished tip can drop its text at once and keep
// the arrow a moment longer.
void GameOverlayWindowCtrl::_HidePointer() {
    if (UIController* ui = UI()) ui->HideTutorialArrow();
}

void GameOverlayWindowCtrl::_HideMessage() {
    if (UIController* ui = UI()) ui->HideTutorialMessageWindow();
}

// Takes no arguments so that it can be passed to _After as a step.
void GameOverlayWindowCtrl::_OpenControlSelection() {
    if (UIController* ui = UI()) ui->ShowTutorialActionWindow(TutorialActionWindowMode::CONTROL_SELECTION);
}

void GameOverlayWindowCtrl::ShowCollisionTip() {
    // The flag is only written here, not tested, so calling this again shows the tip again.
    LocalStore::SetData("collision_tip_showed", true);
    if (UIController* ui = UI()) ui->ShowTutorialActionWindow(TutorialActionWindowMode::COLLISION_TIP);
}

void GameOverlayWindowCtrl::OnCloseControlSelectionWindow() {
    // As a pending step this is dropped when the HUD closes within the second.
    _After(1.0f, &GameOverlayWindowCtrl::_StartThrottleTutorial);
}

void GameOverlayWindowCtrl::_StartThrottleTutorial() {
    // From above (the gear selector is hidden in level 1): an arrow from the
    // left would lie over the brake beside it.
    _ShowTip("Move bus by pressing Accelerator", ThrottlePanel.Get(), 270.0f);
    // From now on the next Throttle call counts as the answer to the tip.
    _throttleTutorial = true;
}

void GameOverlayWindowCtrl::StartBrakeTutorial() {
    // Shown once per stored profile. The flag is saved when the tip appears, not when the brake is
    // pressed, so a tip left unanswered does not come back.
    if (LocalStore::GetDataBool("brake_tutorial_finished", false)) return;
    _ShowTip("Brake Hold", BrakePanel.Get(), 0.0f);
    _brakeTutorial = true;
    LocalStore::SetData("brake_tutorial_finished", true);
}

void GameOverlayWindowCtrl::OnEnterParking() {
    SceneController* sc = SC();
    // The parking tip belongs to mission 1 only.
    if (!sc || sc->currentMission != 1) return;
    if (!_parkingTutorial) {
        // A tip still waiting for its pedal is dropped, otherwise the next press would hide the
        // parking message in its place.
        _throttleTutorial = false;
        _brakeTutorial = false;
        _HideTip();
        _ShowTip("Parking spot switch to green color", nullptr, 0.0f);
        _parkingTutorial = true;
        return;
    }
    // On a later entry the message has been seen already and goes away after a second.
    _After(1.0f, &GameOverlayWindowCtrl::_HideMessage);
}

void GameOverlayWindowCtrl::StartReverseTutorial() {
    // The wait is a separate step, so a new mission or Close can still cancel the tip during it.
    _After(1.0f, &GameOverlayWindowCtrl::_ShowReverseTip);
}

void GameOverlayWindowCtrl::_ShowReverseTip() {
    _ShowTip("Change gear to R", GearBox.Get(), 90.0f);
    // ToggleReverse clears this flag and hides the tip; Close does the same if the gear is never
    // changed.
    _reverseTutorial = true;
}

