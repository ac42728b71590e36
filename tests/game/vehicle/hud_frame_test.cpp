// The driving HUD's frame on the shipped HUD template, opened by the level
// flow: what shows per level, the caption, the first-level and third-level
// tips and their timers, the gear selector, the back key, and the restore
// window's refusal countdown.
#include "stage_fixture.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/TutorialWindows.h"
#include "ui/CatalogueWindows.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "vehicle/InputSystem.h"
#include "vehicle/RestorePositionWindowCtrl.h"

namespace {
// Loads a level through the scene controller, which opens the HUD, and then calls the HUD's button
// and pedal handlers directly. Results are read from the HUD's own nodes and flags, from the input
// service and from the windows that open over it. Timers run on stepped time, so most timed checks
// step to just before a limit and then just past it. Stored tip flags and the number of wins
// decide which tips come, and some tests set them beforehand.
class HudFrame : public DrivingScene {
public:
    // Loads the level and steps 0.05 s for the HUD to come up. That time counts towards the HUD's
    // timers. Calling it again replaces the level, so use the newly returned pointer, which is
    // null if no HUD exists.
    GameOverlayWindowCtrl* Open(int level, bool advanced = false) {
        sc->currentMissionType = advanced ? Data::MissionType::ADVANCE_PARKING : Data::MissionType::STARTER;
        if (advanced) sc->LoadAdvanceCampaign(level);
        else sc->LoadCampaign(level);
        Step(0.05f);
        return GameOverlayWindowCtrl::instance.Get();
    }
    // Looks at the node's own switch, not at its parents, and treats an empty handle as hidden.
    static bool Shown(const eng::Handle<eng::GameObject>& h) { return h && h->activeSelf(); }
    // A window that is closing can still be active, so it is counted as closed from the moment
    // closing starts.
    static bool TipOpen() {
        TutorialActionWindowCtrl* w = TutorialActionWindowCtrl::instance.Get();
        return w && w->IsActive() && !w->IsClosing();
    }
};
} // namespace

TEST_F(HudFrame, LevelOneHasOnlyPedalsAndSteeringLevelTwoEverything) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        GameOverlayWindowCtrl* hud = Open(level);
        ASSERT_TRUE(hud);
        const bool shown = level > 1;
        EXPECT_EQ(Shown(hud->PauseButton), shown);
        EXPECT_EQ(hud->CurrentLevelText->gameObject()->activeSelf(), shown);
        EXPECT_EQ(Shown(hud->CollisionPanel), shown);
        EXPECT_EQ(Shown(hud->ControlsChangeButton), shown);
        EXPECT_EQ(Shown(hud->CameraPanel), shown);
        EXPECT_EQ(Shown(hud->GearBox), shown);
        EXPECT_TRUE(Shown(hud->ThrottlePanel));
        EXPECT_TRUE(Shown(hud->BrakePanel));
        // The two trailing spaces are part of the text. The count is filled in on level 1 too,
        // though its panel is hidden there.
        EXPECT_EQ(hud->CollisionCountText->text, "0/2  ");
        EXPECT_EQ(sc->currentMission, level);
    }
}

TEST_F(HudFrame, AdvancedLevelsAreCaptionedByTheirOwnNumber) {
    GameOverlayWindowCtrl* hud = Open(7, true);
    ASSERT_TRUE(hud);
    // Advanced levels are numbered 50 higher inside the game: 7 becomes mission 57, while the
    // caption keeps 7.
    EXPECT_EQ(sc->currentMission, 57);
    EXPECT_EQ(hud->CurrentLevelText->text, "LEVEL #7");
    hud = Open(7);
    EXPECT_EQ(hud->CurrentLevelText->text, "LEVEL #7");
}

TEST_F(HudFrame, ControlSelectionOpensFiveSecondsIntoTheVeryFirstLevel) {
    Open(1);
    // With the 0.05 s from Open this is 4.95 s, and the next step makes 5.15 s, on either side of
    // the 5 s limit.
    Step(4.9f);
    EXPECT_FALSE(TipOpen());
    Step(0.2f);
    EXPECT_TRUE(TipOpen()) << "first level 1 with no wins: the control choice after 5 s";
    TutorialActionWindowCtrl::instance->Close();
    Step(0.5f);

    // After a first win it no longer comes.
    sc->SetWins(1);
    // Loading the level a second time puts a new vehicle where the first one stood. If the two
    // touched, the collision tip would be marked as shown.
    Open(1);
    Step(6.0f);
    EXPECT_FALSE(TipOpen());
    EXPECT_FALSE(LocalStore::GetDataBool("collision_tip_showed", false))
        << "the new vehicle must not meet the one it replaces";
}

TEST_F(HudFrame, TimersOfAClosedHudNeverFire) {
    GameOverlayWindowCtrl* hud = Open(1);
    Step(2.0f);
    // Makes sure a timer is really waiting; otherwise the silence after the home press would prove
    // nothing.
    EXPECT_GT(hud->PendingSteps(), 0);
    hud->OnClickHomeButton();
    Step(6.0f);
    EXPECT_FALSE(TipOpen()) << "the home press cancelled the pending control choice";
    EXPECT_EQ(hud->PendingSteps(), 0);
}

TEST_F(HudFrame, GearSelectorFlipsTheReverseGearAndItsPicture) {
    // Level 3, because level 1 hides the gear box. Nothing is stepped between the toggles and the
    // checks, so gear and picture must change within the call.
    GameOverlayWindowCtrl* hud = Open(3);
    InputSystem* input = InputSystem::instance.Get();
    ASSERT_TRUE(hud && input);
    EXPECT_FALSE(input->IsReversing());
    EXPECT_TRUE(Shown(hud->GearboxNonReversing));
    hud->ToggleReverse();
    EXPECT_TRUE(input->IsReversing());
    EXPECT_TRUE(Shown(hud->GearboxReversing));
    EXPECT_FALSE(Shown(hud->GearboxNonReversing));
    hud->ToggleReverse();
    EXPECT_FALSE(input->IsReversing()) << "twice returns to drive";
    EXPECT_TRUE(Shown(hud->GearboxNonReversing));
}

TEST_F(HudFrame, ReverseTipInLevelThreeEndsAtTheGearSelector) {
    GameOverlayWindowCtrl* hud = Open(3);
    // 0.05 + 3.9 = 3.95 s is just short of the 3 s and 1 s waits together; 0.2 s more passes them.
    Step(3.9f);
    EXPECT_FALSE(hud->reverseTutorial());
    Step(0.2f);
    EXPECT_TRUE(hud->reverseTutorial()) << "3 s, then 1 s: the reverse tip";
    hud->ToggleReverse();
    EXPECT_FALSE(hud->reverseTutorial());
}

TEST_F(HudFrame, ATipStillWaitingClosesWithTheHud) {
    // Marks the collision tip as already seen, so that it does not come up in this test beside the
    // reverse tip.
    LocalStore::SetData("collision_tip_showed", true);
    GameOverlayWindowCtrl* hud = Open(3);
    Step(4.2f);
    ASSERT_TRUE(hud->reverseTutorial());
    auto messageShown = [] {
        TutorialMessageWindowCtrl* m = TutorialMessageWindowCtrl::instance.Get();
        return m && m->IsActive() && !m->IsClosing();
    };
    ASSERT_TRUE(messageShown()) << "\"Change gear to R\" is up";
    sc->Defeated(); // closes the HUD and offers the restore
    Step(0.5f);
    EXPECT_FALSE(hud->reverseTutorial());
    EXPECT_FALSE(messageShown()) << "the tip does not cover the restore offer";
    EXPECT_TRUE(RestorePositionWindowCtrl::instance && RestorePositionWindowCtrl::instance->IsActive());
}

TEST_F(HudFrame, BrakeTipRunsOncePerInstallation) {
    GameOverlayWindowCtrl* hud = Open(2);
    hud->StartBrakeTutorial();
    EXPECT_TRUE(hud->brakeTutorial());
    // The flag is stored as the tip starts, before any brake press, so a tip that is interrupted
    // does not come back either.
    EXPECT_TRUE(LocalStore::GetDataBool("brake_tutorial_finished", false));
    hud->Brake(true);
    hud->Brake(false);
    EXPECT_FALSE(hud->brakeTutorial()) << "the next brake press ends it";
    hud->StartBrakeTutorial();
    EXPECT_FALSE(hud->brakeTutorial()) << "never again on this installation";
}

TEST_F(HudFrame, PedalsReachTheInputServiceThroughTheHoldControls) {
    GameOverlayWindowCtrl* hud = Open(2);
    // Pedal input is not expected to count until the controls have been handed to the player.
    Step(5.5f); // controls handed over
    InputSystem* input = InputSystem::instance.Get();
    hud->Throttle(true);
    Step(0.05f);
    EXPECT_FLOAT_EQ(input->motorInput, 1.0f);
    // The accelerator is still held from above, so changing gear alone turns 1 into -1.
    hud->ToggleReverse();
    Step(0.05f);
    EXPECT_FLOAT_EQ(input->motorInput, -1.0f) << "the reverse gear negates the accelerator";
    hud->Throttle(false);
    hud->Brake(true);
    Step(0.05f);
    EXPECT_FLOAT_EQ(input->motorInput, 0.0f);
    EXPECT_TRUE(input->handBrake);
}

TEST_F(HudFrame, BackKeyOpensThePauseWindowOnlyWhileALevelRuns) {
    Open(2);
    Step(0.1f);
    auto pauseOpen = [] {
        PauseWindowCtrl* p = PauseWindowCtrl::instance.Get();
        return p && p->IsActive() && !p->IsClosing();
    };
    // Pausing first gives the back key a running level in which it must be ignored; the same key
    // press is repeated once the pause is lifted.
    sc->Pause(true);
    eng::Input::InjectKey(eng::KeyCode::Escape, true);
    eng::Engine::Step();
    // The release gets a step of its own, so that the second injection is a new press and not a
    // key still held.
    eng::Input::InjectKey(eng::KeyCode::Escape, false);
    eng::Engine::Step();
    EXPECT_FALSE(pauseOpen()) << "paused: the back key does nothing";
    sc->Pause(false);
    eng::Input::InjectKey(eng::KeyCode::Escape, true);
    eng::Engine::Step();
    eng::Input::InjectKey(eng::KeyCode::Escape, false);
    eng::Engine::Step();
    EXPECT_TRUE(pauseOpen());
}

TEST_F(HudFrame, RestoreWindowOffersNoThanksAfterFiveSeconds) {
    Open(5);
    sc->Defeated();
    RestorePositionWindowCtrl* w = RestorePositionWindowCtrl::instance.Get();
    ASSERT_TRUE(w && w->IsActive());
    EXPECT_FALSE(GameOverlayWindowCtrl::instance->IsActive()) << "the HUD closes for the offer";
    EXPECT_FALSE(w->NoThanksButton->activeSelf());
    // The countdown starts with the offer, after Open, so here the steps alone count: 4.9 s, then
    // 5.1 s.
    Step(4.9f);
    EXPECT_FALSE(w->NoThanksButton->activeSelf());
    Step(0.2f);
    EXPECT_TRUE(w->NoThanksButton->activeSelf());
    w->OnClickNoThanksButton();
    Step(0.5f);
    ResultWindowCtrl* result = ResultWindowCtrl::instance.Get();
    EXPECT_TRUE(result && result->IsActive()) << "no thanks: the level is lost";
}
