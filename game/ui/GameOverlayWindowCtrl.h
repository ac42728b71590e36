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
#include <map>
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
class Image;
class RectTransform;
} // namespace eng
class DrivingControlsCtrl;
class ItemButtonCtrl;
class BoosterPackItemCtrl;
class BossHealthComponentCtrl;
class ProgressPanelCtrl;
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
    // Operations with nothing to do in the driving game.
    void EnableAnimator(bool) {}
    void OnUpdateScenePan();
    void ShowRagePointsResourcePanel(bool) {}
    void InitBoosterPackButtons() { LoadBoosterPackButtons(); }
    void OnUnitKilled() {}
    // Switched by the mortar tutorial; the scope has no look of its own.
    void ShowTutorialScope(bool isTrue) { tutorialScope = isTrue; }
    bool tutorialScope = false;

    // ---- battle half (battle/play/GameOverlayWindowBattle.cpp) ----
    // Everything under `BattleBoard` (shown in battles only). The bar holds
    // one ItemButtonCtrl per unit of the battle ("Button" + id; 264
    // "ButtonOfficer", 76 "ButtonArtillery"); the mask button "ButtonMask"
    // sits beside it; trench buttons come as units reach trenches and stand
    // over their trenches, following the camera.
    std::string TrenchActionButton = "UI/Parts/TrenchActionButton";
    std::string DialogueComponent = "UI/Parts/DialogueBubble";
    std::string ItemButton = "UI/Parts/BattleItemButton";
    eng::Handle<eng::GameObject> BattleBoard;
    eng::Handle<eng::RectTransform> MiddleContainer;
    eng::Handle<eng::GameObject> BottomContainer;
    eng::Handle<eng::GameObject> TrenchActionButtonsContainer;
    eng::Handle<eng::GameObject> RangeCircle;
    eng::Handle<eng::RectTransform> TargetItem;
    eng::Handle<eng::Image> TargetItemImage;
    eng::Handle<eng::GameObject> CourageResourcePanel;
    eng::Handle<eng::Text> CourageText;
    eng::Handle<eng::Text> RageText;
    eng::Handle<eng::GameObject> BoosterPacksPanel;
    eng::Handle<eng::GameObject> ActivedBoosterPacksPanel;
    std::vector<eng::Handle<BoosterPackItemCtrl>> BoosterPackItems;
    eng::Handle<eng::GameObject> BossScope;
    eng::Handle<eng::GameObject> SniperUserIndicator;
    eng::Handle<eng::GameObject> SniperEnemyIndicator;
    eng::Handle<BossHealthComponentCtrl> BossHealthComponent;
    eng::Handle<eng::GameObject> TimeoutCatastropheOverlay;
    eng::Handle<ProgressPanelCtrl> MoraleProgressBarUser;
    eng::Handle<ProgressPanelCtrl> MoraleProgressBarEnemy;
    eng::Handle<ItemButtonCtrl> buttonMask;
    eng::Handle<eng::GameObject> SpecialItemModeExitButton;
    eng::Handle<eng::GameObject> BarPlate; // the plate under the unit bar
    eng::Handle<eng::GameObject> HomeButton;
    eng::Handle<eng::GameObject> ExitButton;
    // The two sides' name tags over the morale bars (filled by multiplayer).
    eng::Handle<eng::Text> UserNameTag;
    eng::Handle<eng::Text> EnemyNameTag;
    // The player's morale at battle load; denominator of both morale bars.
    int totalMorale = 0;
    eng::TimerHandle bossScopeTimer;

    // Battle start (UIController::OnMissionLoaded, StartBattle): trench
    // buttons reset, aiming modes off, marker and timeout hidden, the bar
    // built, morale and buttons refreshed. Hides the driving controls.
    virtual void OnMissionLoaded();
    void SetUpBattle() { OnMissionLoaded(); }
    // Hides the battle half (driving and word set-ups, the HUD's close).
    void TearDownBattle();
    // The bar for the battle: unlocked units but 68, or a custom battle's
    // selections; then the booster cells.
    void BuildItemButtons();
    // The units of the running battle's bar, in bar order (68 included when
    // unlocked; the bar leaves it out).
    static std::vector<int> BattleUnitIds();
    // Destroys every child of the bar and starts an empty list.
    void LoadItemButtons();
    void RefreshItemButtons();
    // Only `filter` keeps the active look (none: every button inactive);
    // while a tutorial plays the narrowing survives the refreshes until
    // ClearItemButtonFilter.
    void DeactivateAllItemButtons(ItemButtonCtrl* filter = nullptr);
    void ClearItemButtonFilter();
    void OnClickItemButton(ItemButtonCtrl* button);
    void StartProgressForPrepare(int itemId);
    void StartProgressForAllItemButtons();
    ItemButtonCtrl* GetItemButton(int itemId) const;
    const std::vector<eng::Handle<ItemButtonCtrl>>& itemButtons() const { return _itemButtons; }
    void LoadForTutorialSoldiersStep1();
    void ShowBottomContainer(bool isTrue);
    // The battle's controls (unit bar, mask, boosters, trench buttons, the
    // frame's home, exit and pause): hidden once the battle has ended, so the
    // result window sits over the battlefield and its counters, not over dead
    // buttons; shown again by the next set-up.
    void ShowBattleControls(bool shown);
    void ReadyDragAndDropUnit(int itemId);
    void ShowTargetItem(bool isTrue, const glm::vec3& targettedPosition, bool allowedTargetItemPosition);
    const glm::vec3& targetItemTargettedPosition() const { return _targetItemTargettedPosition; }
    void OnAircraftMode();
    void OnExitAircraftMode();
    void OnExitArtilleryMode();
    void OnClickSpecialItemModeExitButton();
    void OnClickSpecialItemButton(int itemId);
    void OnClickMaskButton();
    void RefreshMorale();
    void OnTimeout();
    // Creates the action button of that trench once.
    virtual void ShowTrenchActionButton(int trenchIndex);
    TrenchActionButtonCtrl* GetTrenchActionButton(int trenchIndex) const;
    void HideTrenchActionButton(int trenchIndex);
    void RefreshTreanchActionButtons();
    void OnClickTrenchActionButton(int trenchIndex);
    int trenchActionButtonCount() const { return int(_trenchActionButtons.size()); }
    // Places every trench button over its trench (screen x of the trench).
    void PositionTrenchActionButtons();
    void ShowBossScope();
    void ShowBossScope(bool isTrue);
    void ShowMoneyResourcePanel(bool isTrue);
    void LoadBoosterPackButtons();
    void RefreshBoosterPackItemsCount();
    void ShowDialogue(SceneItemBaseCtrl* target);
    // The boss bar after a hit (the stage binds it when it places the boss).
    void RefreshBossHealth(SceneItemBaseCtrl* boss);
    // The bar's root (nullptr outside a battle).
    eng::GameObject* battleBar() const;
    // A world point as a local point of MiddleContainer (false without a camera).
    bool WorldToMiddle(const glm::vec3& world, glm::vec2& local) const;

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
    std::vector<eng::Handle<ItemButtonCtrl>> _itemButtons;
    std::map<int, eng::Handle<TrenchActionButtonCtrl>> _trenchActionButtons;
    glm::vec3 _targetItemTargettedPosition{0.0f};
    uint64_t _dialogueSubscription = 0;
    bool _buttonFilterOn = false;
    eng::Handle<ItemButtonCtrl> _buttonFilter;
    void _BattleUpdate();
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
