// The level flow against the minimal stage templates of the test assets.
#include <fstream>
#include <sstream>

#include "CoreFixture.h"
#include "core/AnalyticsController.h"
#include "config/__Config.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

// Runs levels through the scene controller's loaders, then wins, loses, restarts or unloads them,
// and checks the stage under the container, the stored progress, the windows opened and the usage
// events logged. A replaced stage stays in the container until a frame has run, so the helpers
// skip objects that are being destroyed. Progress and windows are read straight after the call,
// while checks that depend on the HUD, on input or on finished destruction step the engine first.
// A derived fixture at the end repeats the advanced level on the shipped templates.
class LevelFlowTest : public LevelTest {
public:

    // The stage under the container that is not being destroyed.
    std::string StageName() const {
        for (eng::Transform* t : sc->StageContainer->transform()->children())
            if (!t->gameObject()->IsDestroying()) return t->gameObject()->name;
        return "";
    }
    // Counts stages that are staying. Right after a reload childCount would still include the one
    // on its way out.
    int LiveStages() const {
        int n = 0;
        for (eng::Transform* t : sc->StageContainer->transform()->children()) n += !t->gameObject()->IsDestroying();
        return n;
    }
    // Reads the usage log back from disk, one JSON object per line, in the order written, so
    // back() is the latest event. It needs at least one logged event before back() may be called.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream in(AnalyticsController::LogPath());
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a line that does not parse yields a discarded value,
            // which is not an object and is skipped.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) events.push_back(j.value("event", ""));
        }
        return events;
    }
    void Frame() { eng::Engine::Step(); }
};

TEST_F(LevelFlowTest, AdvancedLevelSevenLoadsStage57AndWinsAdvancedProgress) {
    // Level 7 of the advanced campaign runs as mission 57 but is recorded as 7. Starting from 20
    // classic wins shows that neither number ends up in the classic counter.
    store->storeData.wins = 20;
    EXPECT_TRUE(sc->LoadAdvanceCampaign(7));
    EXPECT_EQ(StageName(), "Stage57");
    ASSERT_TRUE(sc->stage);
    EXPECT_TRUE(sc->stage->isInitialized());
    EXPECT_EQ(sc->currentMission, 57);
    EXPECT_TRUE(sc->isAdvanceCampaign);
    EXPECT_TRUE(sc->missionStarted);
    EXPECT_TRUE(sc->Surroundings && sc->Surroundings->activeSelf());
    EXPECT_EQ(probe->Count("GameOverlayWindow"), 1);
    EXPECT_EQ(Events().back(), "Mission_57");

    sc->Victory();
    EXPECT_EQ(store->storeData.advanceWins, 7);
    EXPECT_EQ(store->storeData.wins, 20) << "classic progress untouched";
    ASSERT_TRUE(ResultWindowCtrl::instance);
    EXPECT_TRUE(ResultWindowCtrl::instance->victory);
}

TEST_F(LevelFlowTest, ALevelEndsAtMostOnce) {
    sc->LoadCampaign(7);
    sc->Victory();
    EXPECT_EQ(store->storeData.wins, 7);
    EXPECT_EQ(probe->Count("ResultWindow"), 1);
    // The counter is cleared because a second recording would write 7 again and look the same as
    // none.
    store->storeData.wins = 0;
    sc->Victory();
    sc->Defeated();
    EXPECT_EQ(store->storeData.wins, 0) << "a second victory records nothing";
    EXPECT_EQ(probe->Count("ResultWindow"), 1);
    EXPECT_EQ(probe->Count("RestorePositionWindow"), 0) << "no defeat after the victory";
}

TEST_F(LevelFlowTest, DefeatOffersTheRestoreOnlyInDrivingLevels) {
    sc->LoadCampaign(7);
    Frame();
    ASSERT_TRUE(GameOverlayWindowCtrl::instance);
    sc->Defeated();
    EXPECT_FALSE(sc->missionStarted);
    EXPECT_EQ(probe->Count("RestorePositionWindow"), 1);
    // In a driving level the defeat first opens the restore offer. The result window comes up only
    // once that offer is turned down, which is what this call stands for.
    sc->OnCloseRestorePosiotionWindow();
    EXPECT_EQ(probe->Count("ResultWindow"), 1);
    EXPECT_FALSE(ResultWindowCtrl::instance->victory);

    sc->LoadCustomCampaign(Data::Difficulty::HARD, Data::MapLength::LONG, Data::AISetting::DEFENSIVE, 3, {56}, {141}, 80,
                           "BackgroundMeadow", "");
    sc->Defeated();
    // The 1 is the offer from the driving level, which is still counted; an offer made by the
    // battle would raise it to 2.
    EXPECT_EQ(probe->Count("RestorePositionWindow"), 1) << "no restore offer in a battle";
}

TEST_F(LevelFlowTest, RestartReRunsTheLoaderThatStartedTheLevel) {
    sc->LoadAdvanceCampaign(7);
    // No frame runs between the two loads, so both stages may sit in the container here. The name
    // check works because StageName passes over the dying one.
    sc->RestartMission();
    EXPECT_EQ(StageName(), "Stage57");
    EXPECT_EQ(LiveStages(), 1) << "the old stage is on its way out";
    EXPECT_EQ(sc->currentMission, 57);
    EXPECT_TRUE(sc->isAdvanceCampaign);

    sc->LoadBoss(224);
    EXPECT_EQ(StageName(), "BattleStageMeadow");
    EXPECT_EQ(sc->stage->bossId, 224);
    ASSERT_NE(sc->stage->missionData(), nullptr);
    EXPECT_EQ(sc->stage->missionData()->itemId, 2020);
    // During a boss battle currentMission holds the boss id, 224. A restart that went by that
    // number alone would ask for a driving stage, so the controller has to remember which loader
    // was used.
    sc->RestartMission();
    EXPECT_EQ(StageName(), "BattleStageMeadow") << "a boss battle never reloads as a driving stage";
    EXPECT_EQ(sc->currentMission, 224);
    EXPECT_EQ(sc->stage->bossId, 224);
    EXPECT_EQ(Events().back(), "Mission_boss_Iron Baron");

    sc->LoadCustomCampaign(Data::Difficulty::HARD, Data::MapLength::LONG, Data::AISetting::DEFENSIVE, 3, {56}, {141}, 80,
                           "BackgroundMeadow", "");
    // Courage is moved away from its starting 50, so the check after the restart proves that it
    // was set again and not merely left alone.
    sc->SetCurrentCouragePoints(3);
    sc->RestartMission();
    EXPECT_EQ(StageName(), "Stage642");
    EXPECT_EQ(sc->currentMission, 642);
    EXPECT_EQ(sc->trenchCount, 3);
    EXPECT_EQ(sc->moraleEnemy, 80);
    EXPECT_EQ(sc->currentCouragePoints(), 50);
}

TEST_F(LevelFlowTest, CustomBattleWinLeavesDrivingProgressAlone) {
    // The two counters get different values, so a win written to either one, or copied from one to
    // the other, would show.
    store->storeData.wins = 5;
    store->storeData.advanceWins = 2;
    int courage = 0, rage = 0;
    // Both handlers are attached before the load, because the loader itself raises each event,
    // exactly once.
    sc->OnChangeCouragePointsCountEvent.Subscribe([&] { ++courage; });
    sc->OnChangeRagePointsEvent.Subscribe([&] { ++rage; });
    sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {56}, {}, 60,
                           "BackgroundMeadow", "ignored");
    EXPECT_EQ(StageName(), "Stage642");
    EXPECT_EQ(probe->Count("MissionLoadingWindow"), 1);
    EXPECT_EQ(sc->currentCouragePoints(), 50);
    EXPECT_EQ(sc->currentRagePoints(), 2);
    EXPECT_EQ(courage, 1);
    EXPECT_EQ(rage, 1);
    // Logged compares whole lines, so each setting must be written to the log as a line of its
    // own.
    EXPECT_TRUE(Logged("EASY") && Logged("SHORT") && Logged("BALANCED"));
    EXPECT_EQ(Events().back(), "Custom_Mission");
    sc->Victory();
    EXPECT_EQ(store->storeData.wins, 5);
    EXPECT_EQ(store->storeData.advanceWins, 2);
}

TEST_F(LevelFlowTest, ABattleAfterADrivingLevelShowsTheKeptHudAgain) {
    probe->ui->ShowGameOverlayWindow();
    eng::Engine::Step();
    GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
    ASSERT_NE(hud, nullptr);
    // Closing the HUD hides it but keeps the object and its instance pointer. The second of frames
    // lets the closing finish, and the battle below must then show a HUD again instead of taking
    // the hidden one as already open.
    hud->Close();
    StepSeconds(1.0f);
    ASSERT_EQ(GameOverlayWindowCtrl::instance.Get(), hud) << "the HUD is kept under its name";
    ASSERT_FALSE(hud->IsActive());
    sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {56}, {}, 60, "", "");
    sc->StartBattle();
    eng::Engine::Step();
    ASSERT_TRUE(GameOverlayWindowCtrl::instance);
    EXPECT_TRUE(GameOverlayWindowCtrl::instance->IsActive()) << "the battle's controls are on screen";
}

TEST_F(LevelFlowTest, EveryBattleLoaderLeavesTheMenuSceneAndTheDrivingSurroundingsBehind) {
    // The lambdas give the three battle loaders one signature, so the same checks run on each.
    const std::vector<std::pair<const char*, std::function<void()>>> loaders = {
        {"campaign battle", [&] { sc->LoadBattleCampaign(12); }},
        {"boss", [&] { sc->LoadBoss(224); }},
        {"custom", [&] {
             sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {},
                                    {}, 60, "", "");
         }},
    };
    for (const auto& [name, load] : loaders) {
        // Each pass starts from a driving level, since the previous loader has switched the
        // surroundings off and the check below would otherwise pass without testing anything.
        sc->LoadCampaign(7); // the driving surroundings are up
        ASSERT_TRUE(sc->Surroundings && sc->Surroundings->activeSelf());
        // The hub's menu scene, as the village leaves it up.
        eng::GameObject* menu = eng::GameObject::Create("MainMenuScene");
        // The menu is attached after LoadCampaign, so only the battle loader under test can be
        // what hides it.
        sc->MainMenuSceneContainer = menu;
        load();
        EXPECT_TRUE(sc->IsBattleLevel()) << name;
        EXPECT_FALSE(sc->Surroundings->activeSelf()) << name << ": driving surroundings still shown";
        EXPECT_FALSE(menu->activeSelf()) << name << ": the menu scene (and its carousel car) still runs under the battle";
    }
}

TEST_F(LevelFlowTest, EveryLoaderUnloadsTheRunningLevelFirst) {
    sc->LoadCampaign(7);
    sc->LoadCampaign(8);
    EXPECT_EQ(StageName(), "Stage8");
    EXPECT_EQ(LiveStages(), 1);
    sc->LoadBoss(224);
    EXPECT_EQ(LiveStages(), 1);
    EXPECT_FALSE(sc->isAdvanceCampaign);
    sc->LoadAdvanceCampaign(7);
    sc->LoadCustomCampaign(Data::Difficulty::EASY, Data::MapLength::SHORT, Data::AISetting::BALANCED, 2, {}, {}, 60, "", "");
    EXPECT_EQ(LiveStages(), 1);
    EXPECT_FALSE(sc->isAdvanceCampaign) << "the custom battle clears the advanced flag";
    // Up to here the old stages were only marked for destruction. After one frame the plain child
    // count, which includes dying objects, must be down to the current stage.
    Frame();
    EXPECT_EQ(sc->StageContainer->transform()->childCount(), 1) << "old stages are destroyed";
}

TEST_F(LevelFlowTest, UnloadRestartPauseAndAMissingStage) {
    sc->LoadCampaign(7);
    sc->UnloadMission();
    EXPECT_FALSE(sc->missionStarted);
    EXPECT_FALSE(sc->stage);
    EXPECT_FALSE(sc->Surroundings->activeSelf());

    // The scale starts at 0.5 to show that leaving the pause sets it to 1 and does not bring back
    // the earlier value.
    eng::Time::SetTimeScale(0.5f);
    sc->Pause(true);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(sc->isPaused);
    sc->Pause(false);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sc->isPaused);

    // No template for level 9: nothing to play, back to the hub.
    EXPECT_FALSE(sc->LoadCampaign(9));
    EXPECT_FALSE(sc->missionStarted);
    EXPECT_FALSE(sc->stage);
    // With no level running a victory must be ignored, so the counter stays at 0.
    sc->Victory();
    EXPECT_EQ(store->storeData.wins, 0);
}

TEST_F(LevelFlowTest, ThePoseIsRecordedEveryTwoSecondsAfterTheHudSetUp) {
    sc->LoadCampaign(7);
    // A leftover collision count is planted to show that OnMissionLoaded clears it.
    sc->_collisionCount = 1;
    sc->OnMissionLoaded();
    EXPECT_EQ(sc->_collisionCount, 0);
    EXPECT_TRUE(sc->IsInvoking("_StoreVehiclePositionAndDirection"));
    sc->Defeated();
    // The recording must end with the level, or it would go on storing poses after the defeat.
    EXPECT_FALSE(sc->IsInvoking("_StoreVehiclePositionAndDirection"));
}

TEST_F(LevelFlowTest, DeveloperDefeatKeyOnlyOutsideProduction) {
    sc->LoadCampaign(7);
    Frame();
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
    eng::Input::InjectKey(eng::KeyCode::R, true);
    Frame();
    // The release gets its own frame, so that the next injection counts as a fresh key press and
    // not as a key still held.
    eng::Input::InjectKey(eng::KeyCode::R, false);
    Frame();
    EXPECT_TRUE(sc->missionStarted) << "R does nothing in a shipped build";
    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    eng::Input::InjectKey(eng::KeyCode::R, true);
    Frame();
    eng::Input::InjectKey(eng::KeyCode::R, false);
    // The environment is a static shared by the whole process, so it is put back before the test
    // ends.
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
    EXPECT_FALSE(sc->missionStarted);
}

#include "vehicle/NumberPlateTextCtrl.h"
#include "vehicle/VehicleItemAudioCtrl.h"
#include "vehicle/VehicleItemBaseCtrl.h"
#include "vehicle/VehicleItemCustomizationCtrl.h"

// The same road on the shipped stage and vehicle templates.
class ShippedStageTest : public LevelFlowTest {
public:
    // The base set-up runs first because it points the asset root at the test assets; the shipped
    // root then replaces it. The template cache has to be emptied after the switch, or a stage
    // already loaded from the test assets could be served under the same name.
    void SetUp() override {
        LevelFlowTest::SetUp();
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS); // generated sounds
        eng::Templates::ClearCache();
        // Keeps the vehicle's component registrations linked into this binary.
        (void)&VehicleItemAudioCtrl::Fields;
        (void)&VehicleItemCustomizationCtrl::Fields;
        (void)&NumberPlateTextCtrl::Fields;
        sc->Vehicles = {"Prefabs/Vehicles/VehicleCityHatch"};
        // The base fixture named surroundings that belong to the test assets. Clearing the name
        // keeps the loader from looking for them under the shipped root.
        sc->resourceData.Surroundings.clear();
    }
};

TEST_F(ShippedStageTest, AdvancedLevelSevenOnTheRealStage) {
    // Checked first, so that a missing template is told apart from a loader that fails.
    ASSERT_TRUE(eng::Templates::Exists("Prefabs/Stage57"));
    ASSERT_TRUE(sc->LoadAdvanceCampaign(7));
    EXPECT_EQ(StageName(), "Stage57");
    ASSERT_TRUE(sc->stage);
    EXPECT_TRUE(sc->currentVehicle) << "the stage's set-up creates the stored vehicle";
    // Searching for "rror" catches both "Error" and "error". The scan covers what was logged
    // during set-up and the first load.
    for (auto& l : logLines)
        if (l.find("rror") != std::string::npos || l.find("not found") != std::string::npos) ADD_FAILURE() << l;
    EXPECT_EQ(Events().back(), "Mission_57");
    // A few frames let the stage and its vehicle run before the restart tears them down.
    for (int i = 0; i < 10; ++i) Frame();

    sc->RestartMission();
    EXPECT_EQ(StageName(), "Stage57");
    EXPECT_TRUE(sc->isAdvanceCampaign);
    for (int i = 0; i < 10; ++i) Frame();
    sc->Victory();
    EXPECT_EQ(store->storeData.advanceWins, 7);
    EXPECT_EQ(store->storeData.wins, 0);
    sc->UnloadMission();
    // Destruction is finished by this frame, after which the vehicle reference must read as empty
    // along with the container.
    Frame();
    EXPECT_FALSE(sc->currentVehicle);
    EXPECT_EQ(LiveStages(), 0);
}
