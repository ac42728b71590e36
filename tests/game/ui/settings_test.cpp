// Settings, pause and quit windows.
#include "counters_fixture.h"

#include "core/Main.h"
#include "engine/ui/toggle.h"
#include "ui/MessageWindowCtrl.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/QuitWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/StateChangerCtrl.h"
#include "vehicle/ControlsWindowCtrl.h"

namespace {
// Opens the window through the UI controller and reads it back from the window's own static
// instance, so the result is null if nothing opened. The pointer is not a handle: after Close or a
// reset it must not be used again.
SettingsWindowCtrl* OpenSettings(UIController* ui) {
    ui->ShowSettingsWindow();
    return SettingsWindowCtrl::instance.Get();
}
} // namespace

// Opening moves the switches to the stored state, and that must not look like the player's own
// flip. Music is stored off beforehand so that the two switches have to come up different, which
// also shows that each reads its own setting.
TEST_F(CommonUITest, SettingsSetUpFiresNoHandlers) {
    sound->MusicOn(false); // stored off
    // Clearing the log after MusicOn and before the window opens means the counts below cover the
    // opening alone: one "open" and no "button_tap".
    eng::Audio::ClearPlayLog();
    SettingsWindowCtrl* s = OpenSettings(ui);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->MusicButtonToggle->isOn());
    EXPECT_TRUE(s->SoundButtonToggle->isOn());
    EXPECT_EQ(s->MusicButtonLabel->text, "OFF");
    EXPECT_EQ(s->SoundEffectsButtonLabel->text, "ON");
    EXPECT_FALSE(Tracked("music_button_off")) << "opening is not a flip";
    EXPECT_EQ(Plays("button_tap"), 0);
    EXPECT_EQ(Plays("open"), 1);
}

// The order of the two flips matters. Music goes first, while effects can still be heard, and
// gives one tap. Effects go second, and since the play count runs on from the first flip, it has
// to stay at 1 rather than reach 2.
TEST_F(CommonUITest, SettingsSwitchesActAndReport) {
    SettingsWindowCtrl* s = OpenSettings(ui);
    s->MusicButtonToggle->SetIsOn(false);
    EXPECT_FALSE(sound->isMusicOn);
    // The fallback of -1 is neither on nor off, so a key that was never written fails here instead
    // of passing as 0.
    EXPECT_EQ(LocalStore::GetDataInt(SoundController::MusicKey, -1), 0);
    EXPECT_EQ(s->MusicButtonLabel->text, "OFF");
    EXPECT_TRUE(Tracked("music_button_off"));
    EXPECT_EQ(Plays("button_tap"), 1);

    s->SoundButtonToggle->SetIsOn(false);
    EXPECT_TRUE(Tracked("sound_fx_off"));
    EXPECT_EQ(Plays("button_tap"), 1) << "no tap once effects are off";
    EXPECT_EQ(s->SoundEffectsButtonLabel->text, "OFF");
}

TEST_F(CommonUITest, SettingsDeveloperPanelByEnvironment) {
    for (auto env : {Data::ENVIRONMENT::PRODUCTION, Data::ENVIRONMENT::STAGING, Data::ENVIRONMENT::DEVELOPMENT}) {
        __Config::env = env;
        SettingsWindowCtrl* s = OpenSettings(ui);
        // The container is expected to exist in all three environments. Production only keeps it
        // inactive, so a null reference there would be an error and not another way of hiding it.
        ASSERT_TRUE(s->RightContainer.IsAlive());
        EXPECT_EQ(s->RightContainer->activeSelf(), env != Data::ENVIRONMENT::PRODUCTION) << __Config::EnvironmentName(env);
        s->Close();
        // Half a second passes after Close, before the next environment is set and the window is
        // opened again, so a pass does not start on top of a window that is still closing.
        StepSeconds(0.5f);
    }
}

// Walks the reset twice on the same settings window. Cancel has to leave the 12 wins alone, and
// only the second question, answered with the other button, clears the record and leads back to
// the village.
TEST_F(CommonUITest, SettingsResetAsksThenRestartsFresh) {
    // The start-up object without its start-up sequence.
    const bool created = Main::created, loaded = Main::appLoaded;
    // The flags are raised before the component is added, so they already hold when Main comes to
    // life. They are static and outlive the test, which is why their earlier values are put back
    // in the last two lines.
    Main::created = Main::appLoaded = true;
    Main* main = eng::GameObject::Create("Main")->AddComponent<Main>();
    Main::instance = main;
    ShowVillage();
    Record().wins = 12;
    store->SaveStoreData();
    SettingsWindowCtrl* s = OpenSettings(ui);
    // The reset closes the window, after which the raw pointer says nothing about whether the
    // object exists. The handle can still be asked.
    eng::Handle<SettingsWindowCtrl> handle(s);
    s->OnClickResetButton();
    auto* alert = AlertWindowCtrl::instance.Get();
    ASSERT_NE(alert, nullptr) << "asks first";
    EXPECT_EQ(Record().wins, 12) << "nothing is wiped before the answer";
    EXPECT_EQ(alert->Button1Text->text, "CANCEL") << "the green button is the safe one";
    EXPECT_EQ(alert->Button2Text->text, "RESET") << "the red button erases";
    alert->OnClickButton1(); // cancel
    EXPECT_EQ(Record().wins, 12);

    s->OnClickResetButton();
    // The alert is fetched from its instance again because the earlier pointer belongs to the
    // question that Cancel has answered.
    AlertWindowCtrl::instance->OnClickButton2();
    StepSeconds(0.5f);
    EXPECT_EQ(Record().wins, 0) << "a fresh profile";
    EXPECT_FALSE(handle.IsAlive()) << "the settings window closed";
    EXPECT_TRUE(wc->GetSingleton("village_window")->IsActive()) << "back at the hub";
    Main::created = created;
    Main::appLoaded = loaded;
}

TEST_F(CommonUITest, SettingsCloseGivesTheVillageItsChromeBack) {
    ShowVillage();
    // A baseline: it proves the panel was showing before the settings opened, so the same check
    // after Close means it was given back.
    EXPECT_TRUE(wc->MenuFillerPanel->activeSelf());
    OpenSettings(ui)->Close();
    EXPECT_TRUE(wc->MenuFillerPanel->activeSelf());
    EXPECT_FALSE(wc->BackButton->activeSelf());
}

// Pausing has two visible effects, the engine's time scale and the scene's isPaused flag, and they
// have to change together in both directions. Resume must bring the scale back to exactly 1.
TEST_F(CommonUITest, PauseShowsTheMissionAndStopsTime) {
    sc->currentMission = 53; // advanced level 3 keeps its stored number
    ui->ShowPauseWindow();
    auto* pause = PauseWindowCtrl::instance.Get();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->MissionText->text, "MISSION 53");
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sc->isPaused);
    pause->OnClickResumeButton();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sc->isPaused);
}

TEST_F(CommonUITest, PauseControlsAndBackStaysPaused) {
    sc->missionStarted = true;
    ui->ShowPauseWindow();
    auto* pause = PauseWindowCtrl::instance.Get();
    pause->OnClickControlsButton();
    // The time scale is 0 during this half second, so the change from the pause window to the
    // controls has to complete without help from scaled game time.
    StepSeconds(0.5f);
    EXPECT_FALSE(pause->IsActive());
    // The cast gives null both when no such window is registered and when it has another type, so
    // the assertion below covers both cases.
    auto* controls = dynamic_cast<ControlsWindowCtrl*>(wc->GetSingleton("controls_window"));
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "still paused under the controls";
    controls->OnClickBackButton();
    StepSeconds(0.5f);
    EXPECT_TRUE(pause->IsActive()) << "the pause window is back";
    EXPECT_EQ(wc->GetSingleton("pause_window"), pause) << "one reused object";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sc->isPaused);
}

// Mute acts on the two settings as a pair. With music on and effects off, the first press switches
// off whatever is still on. With both off, the second press switches both on, including the
// effects that were off at the start.
TEST_F(CommonUITest, PauseSwitchesShowTheRealStateAfterMute) {
    sound->SoundEffectsOn(false); // music on, effects off
    ui->ShowPauseWindow();
    auto* pause = PauseWindowCtrl::instance.Get();
    EXPECT_EQ(pause->MusicButtonLabel->text, "ON") << "labels are right from the start";
    EXPECT_EQ(pause->SoundEffectsButtonLabel->text, "OFF");
    EXPECT_FALSE(pause->SoundButtonToggle->isOn());

    pause->OnClickMuteButton();
    EXPECT_FALSE(sound->isMusicOn);
    EXPECT_FALSE(sound->isSoundEffectsOn);
    EXPECT_FALSE(pause->MusicButtonToggle->isOn()) << "the switch follows the mute";
    EXPECT_EQ(pause->MusicButtonLabel->text, "OFF");
    EXPECT_FALSE(Tracked("music_button_off")) << "moving the switch for the player is not a flip";

    pause->OnClickMuteButton();
    EXPECT_TRUE(sound->isMusicOn && sound->isSoundEffectsOn) << "both were off: both on";
    EXPECT_TRUE(pause->MusicButtonToggle->isOn() && pause->SoundButtonToggle->isOn());
    EXPECT_EQ(pause->SoundEffectsButtonLabel->text, "ON");
    // Ends the pause so that the time scale does not stay at 0 when the test is over.
    pause->OnClickResumeButton();
}

TEST_F(CommonUITest, BackOverTheHubClosesTheWindowAndItsChromeComesBack) {
    ShowVillage();
    const bool villageCoins = wc->CoinResourcePanel->activeSelf();
    Probe("ProbePets", R"({"type": "ProbeWindowCtrl"})");
    auto pets = std::make_shared<ClosableWindowOptions>();
    pets->noQueue = true;
    pets->isOverAnotherWindow = true;
    // The window asks for the opposite of what the village shows. Whichever state the village has,
    // the coin panel must change when the window opens and change back when it closes, so neither
    // check can pass by chance.
    pets->showCoinResourcePanel = !villageCoins;
    pets->showMenuButton = true;
    eng::Handle<ClosableWindowCtrl> shown(wc->ShowWindow("UI/ProbePets", pets));
    ASSERT_TRUE(shown.IsAlive());
    EXPECT_EQ(wc->CoinResourcePanel->activeSelf(), !villageCoins);
    menu->OnClickBackButton(); // the window over the hub answers, not the quit question
    EXPECT_EQ(QuitWindowCtrl::instance.Get(), nullptr) << "no quit question over an open window";
    // Going back may destroy the window or only deactivate it, and both count as closed. The
    // handle is tested first so that a destroyed window is never dereferenced.
    EXPECT_FALSE(shown.IsAlive() && shown->IsActive());
    EXPECT_EQ(wc->CoinResourcePanel->activeSelf(), villageCoins) << "the hub's chrome is back";
    EXPECT_FALSE(wc->BackButton->activeSelf());

    // On the hub itself back asks; "No" keeps the hub's chrome.
    menu->OnClickBackButton();
    auto* quit = QuitWindowCtrl::instance.Get();
    ASSERT_NE(quit, nullptr);
    quit->OnClickNoButton();
    EXPECT_EQ(wc->CoinResourcePanel->activeSelf(), villageCoins);
    EXPECT_TRUE(wc->MenuFillerPanel->activeSelf());
}
