#pragma once
// GameOverlayWindowCtrl: the in-game HUD window shared by the three play
// modes, one cached window ("game_overlay_window") opened through
// UIController::ShowGameOverlayWindow and reused for every level; `instance`
// is the HUD while its object exists.
//
// This header is the frame and the driving controls; the battle and
// word-game halves add their operations in their own sources.
//
// Every opening runs SetOptions: the window base's set-up, then
// SetMission(currentMission). SetMission always records the level and runs
// SceneController::OnMissionLoaded; the driving controls (steering, gear
// picture, collision counter, caption, first- and third-level tutorials) are
// set up only when a vehicle is being driven, so battle and word levels share
// the set-up without touching vehicle state. The driving controls' root
// (`Container`) is hidden by every set-up until the stage hands control to
// the player.
//
// Steering lives in DrivingControlsCtrl (the control types, slider, wheel,
// buttons and the throttle/brake flags the input service reads); the HUD
// forwards to it.
//
// The HUD's delayed steps (control-selection window, tips, pointer) are
// one-shot timers owned by the window and cancelled by every set-up and by
// Close, so none runs into another level. The back key (the HUD's entry on
// the back stack, beneath any window opened over it) opens the pause window
// (the leave question in a multiplayer match) while a level runs and the
// game is not paused.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/routine.h"
#include "engine/core/timers.h"
#include "engine/tween/tween.h"
#include "ui/ClosableWindowCtrl.h"
#include "wordgame/MissionPlayingData.h"

namespace eng {
class Text;
class Animator;
} // namespace eng
class DrivingControlsCtrl;
class ItemButtonCtrl;
class TrenchActionButtonCtrl;
class SceneItemBaseCtrl;
class DisplayComponentCtrl;
class KeypadComponentCtrl;
class ResourceItemCtrl;

class GameOverlayWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<GameOverlayWindowCtrl> instance;

    // ---- frame (shown from level 2 on unless noted) ----
    eng::Handle<eng::GameObject> PauseButton;
    eng::Handle<eng::GameObject> CollisionPanel;
    eng::Handle<eng::GameObject> ControlsPanel;        // not used
    eng::Handle<eng::GameObject> ControlsChangeButton;
    eng::Handle<eng::GameObject> ThrottlePanel;        // always; throttle tutorial's pointer target
    eng::Handle<eng::GameObject> BrakePanel;           // always; brake tutorial's pointer target
    eng::Handle<eng::GameObject> GearBox;              // the reverse toggle
    eng::Handle<eng::GameObject> CameraPanel;
    eng::Handle<eng::GameObject> SteeringButton;       // not used
    eng::Handle<eng::GameObject> GearboxReversing;     // gear picture while reverse is selected
    eng::Handle<eng::GameObject> GearboxNonReversing;
    eng::Handle<eng::GameObject> CoinResourcePanel;
    eng::Handle<eng::Text> CollisionCountText;         // "<count>/2  "
    eng::Handle<eng::Text> CurrentLevelText;           // "LEVEL #<n>"
    eng::Handle<eng::GameObject> Container;            // root of the driving controls
    eng::Handle<DrivingControlsCtrl> DrivingControls;  // steering, throttle and brake flags

    // ---- word game (wordgame/GameOverlayWindowWord.cpp) ----
    // The parts ShowAllWithTween moves.
    enum class Components { DisplayComponent = 0, HintButton = 1, UpgradeButton = 2, ShuffleButton = 3,
                            MenuButton = 4, KeyPadComponent = 5 };
    eng::Handle<eng::GameObject> WordBoard;           // root of the word half: shown in word levels only
    eng::Handle<eng::GameObject> DisplayComponentHolder;
    eng::Handle<DisplayComponentCtrl> DisplayComponent;
    eng::Handle<KeypadComponentCtrl> KeyPadComponent;
    eng::Handle<eng::GameObject> HintButton;
    eng::Handle<eng::GameObject> ShuffleButton;
    eng::Handle<eng::GameObject> UpgradeButton;
    eng::Handle<eng::GameObject> MenuButton;
    eng::Handle<ResourceItemCtrl> HintButtonResourceItem; // the hint's price
    eng::Handle<eng::GameObject> HintFlareParticle;
    eng::Handle<eng::GameObject> FinishButton;         // DEVELOPMENT builds only
    eng::Handle<eng::GameObject> Sky;
    eng::Handle<eng::GameObject> StarParticle;
    eng::Handle<eng::GameObject> RimGlow;
    eng::Handle<eng::Animator> SideHilightAnimator;
    int _currentWinStreakStage = 0;
    std::optional<std::vector<std::string>> keyRewardHideWords;

    bool throttle = false; // the accelerator is held
    bool brake = false;    // the brake is held

    // ---- window slots ----
    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickHomeButton() override;
    // The back key: pause (or the leave question); nothing while paused or
    // when no level runs. The HUD stays open, so its entry stays.
    void BackButtonStack() override;
    // The base's chrome, without the chrome's back button and rank: the HUD
    // has its own pause and home controls.
    void InitUI() override;

    // ---- driving level ----
    void SetMission(int mission);
    // SetMission for the profile's wins + 1 (the HUD only; no stage loads).
    void LoadNextMission();
    void _RefreshGearBoxUI();
    void RefreshVehicleCollision();
    // Press (true) and release (false) of the accelerator and brake controls.
    void Throttle(bool isTrue);
    void Brake(bool isTrue);
    // The gear selector: flips the reverse gear.
    void ToggleReverse();
    void OnClickCameraChangeButton();
    void OnChangeCameraAngle();
    void OnClickPauseButton();
    void OnClickExitGameButton();
    void ShowCollisionTip();
    void OnEnterParking();
    void OnCloseControlSelectionWindow();
    void StartReverseTutorial();
    void StartBrakeTutorial();
    void ShowCoinResourcePanel(bool isTrue);
    // Press/release of the hold controls, by name from the template.
    void OnPressThrottle() { Throttle(true); }
    void OnReleaseThrottle() { Throttle(false); }
    void OnPressBrake() { Brake(true); }
    void OnReleaseBrake() { Brake(false); }

    // ---- steering (forwarded to DrivingControls) ----
    virtual void RefreshControlsMode();
    void OnClickControlsChangeButton();
    float GetSteerInput() const;
    void OnPressedLeftSteerButton();
    void OnReleasedLeftSteerButton();
    void OnPressedRightSteerButton();
    void OnReleasedRightSteerButton();

    // ---- word level ----
    // Sets the HUD up for word level `mission` (the level is already marked
    // running): wheel, grid, rewards on letters, key word, restored progress,
    // then the tutorial check. Hides the driving controls.
    void SetWordMission(int mission);
    bool isWordLevel() const { return _wordLevel; }
    void ShowAll(bool isTrue);
    // nullopt: all six parts.
    void ShowAllWithTween(bool isTrue, std::optional<std::vector<Components>> filter = std::nullopt);
    void PanFromTop();
    void RefreshSizeForBannerAd(bool adLoaded);
    void OnClickHintButton();
    void OnClickShuffleButton();
    void OnClickUpgradeButton();
    void OnClickMenuButton();
    void OnClickFinishButton();
    void OnGetBonusWord(const std::string& word);
    void OnRevealWord(bool success);
    void RefreshWinStreakEffect();
    void HintButtonHilightAnimation();
    void HideKeyRewardInCrossword();
    void FinishMission();
    WordProgress::MissionPlayingData GetCurrentMissionPlayingData() const;
    void SetCurrentMissionPlayingData(const WordProgress::MissionPlayingData& playingData);
    // Flare plays so far (the hint reminder).
    int hintFlareCount() const { return _hintFlareCount; }
    bool finishPending() const { return _finish.IsPending(); }

    // ---- other modes ----
    // Battle set-up when a battle level has loaded.
    virtual void OnMissionLoaded();
    // Creates the action button of that trench once.
    virtual void ShowTrenchActionButton(int trenchIndex);
    // Operations with nothing to do in the driving game.
    void EnableAnimator(bool) {}
    void OnUpdateScenePan() {}
    void ShowRagePointsResourcePanel(bool) {}
    void InitBoosterPackButtons() {}
    void OnUnitKilled() {}
    void ShowTutorialScope(bool) {}

    // ---- battle half (battle/play/GameOverlayWindowBattle.cpp) ----
    // Builds the battle bar: one ItemButtonCtrl per unlocked unit but 68
    // ("Button" + id; "ButtonOfficer" 264, "ButtonArtillery" 76), the mask
    // button ("ButtonMask"); trench buttons come as units reach trenches.
    void SetUpBattle();
    // Hides the battle bar (driving and word set-ups, the HUD's close).
    void TearDownBattle();
    ItemButtonCtrl* GetItemButton(int itemId) const;
    TrenchActionButtonCtrl* GetTrenchActionButton(int trenchIndex) const;
    void HideTrenchActionButton(int trenchIndex);
    void OnClickTrenchActionButton(int trenchIndex);
    void StartProgressForPrepare(int itemId);
    void StartProgressForAllItemButtons();
    void RefreshItemButtons();
    void RefreshMorale();
    void RefreshBossHealth(SceneItemBaseCtrl* boss);
    void ReadyDragAndDropUnit(int itemId);
    void ShowTargetItem(bool show, const glm::vec3& point, bool allowed);
    void LoadBoosterPackButtons();
    void OnClickMaskButton();
    // The battle bar's root (nullptr outside a battle).
    eng::GameObject* battleBar() const { return _battleBar.Get(); }
    bool targetItemShown = false;
    bool targetItemAllowed = false;
    glm::vec3 targetItemPosition{0.0f};
    float bossHealthFill = 1.0f; // the boss bar's fill, 0..1

    // Tutorial state (read by tests and the autopilot's tip answers).
    bool throttleTutorial() const { return _throttleTutorial; }
    bool brakeTutorial() const { return _brakeTutorial; }
    bool parkingTutorial() const { return _parkingTutorial; }
    bool reverseTutorial() const { return _reverseTutorial; }
    // Delayed HUD steps still pending.
    int PendingSteps() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    // Runs `step` on this HUD after `seconds` (a timer the HUD owns).
    eng::Handle<eng::GameObject> _battleBar;
    std::vector<eng::Handle<ItemButtonCtrl>> _itemButtons;
    std::vector<eng::Handle<TrenchActionButtonCtrl>> _trenchButtons;
    void _After(float seconds, void (GameOverlayWindowCtrl::*step)());
    void _CancelSteps();
    void _ShowTip(const std::string& message, eng::GameObject* pointAt, float angle);
    void _HideTip();
    void _OpenControlSelection();
    void _StartThrottleTutorial();
    void _HidePointer();
    void _HideMessage();
    void _ShowReverseTip();

    // Word half.
    void _WordAfter(float seconds, std::function<void()> step);
    void _CancelWordSteps();
    void _ShowDrivingParts(bool shown);
    eng::Routine _HintButtonShake();
    bool _wordLevel = false;
    eng::TimerHandle _finish;
    std::vector<eng::TimerHandle> _wordSteps;
    std::vector<eng::Tween> _slides;
    eng::RoutineHandle _hintReminder;
    int _hintFlareCount = 0;

    bool _throttleTutorial = false;
    bool _brakeTutorial = false;
    bool _parkingTutorial = false;
    bool _reverseTutorial = false;
    uint64_t _scenePanSubscription = 0;
    std::vector<eng::TimerHandle> _steps;
};
