// Pictures of the progression windows for a person to look at. Runs only with
// PARKHAVEN_UI_SHOTS=<folder> and a display (xvfb-run gives one):
//   PARKHAVEN_UI_SHOTS=/tmp/shots xvfb-run -a build/tests/assets_tests --gtest_filter='ProgressionShots.*'
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "data/Items.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "game/core/CoreFixture.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

// The empty subclass keeps CoreTest's set-up and gives these pictures a suite name that a gtest
// filter can select.
class ProgressionShots : public CoreTest {};

TEST_F(ProgressionShots, LevelFlowWindows) {
    const char* out = std::getenv("PARKHAVEN_UI_SHOTS");
    // An empty value counts as unset. The skip comes before the engine is set up for a display.
    if (!out || !*out) GTEST_SKIP() << "set PARKHAVEN_UI_SHOTS to a folder to take pictures";
    eng::EngineConfig config;
    config.headless = false;
    config.dataDir = dir.string();
    eng::Engine::Init(config);
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    eng::Engine::SetBackend(eng::CreateSdlBackend(1500, 750, "Parkhaven progression"));
    // The backend is asked after it is created, because only then is it known whether there is a
    // display to draw on.
    if (eng::Engine::GetBackend().IsHeadless()) GTEST_SKIP() << "no display";
    eng::InstallPresentation();
    std::filesystem::create_directories(out);

    SceneController* sc = NewSceneController();
    ASSERT_NE(eng::Templates::Instantiate("UI/UIRoot"), nullptr);
    UIController* ui = UIController::instance.Get();
    WindowController* wc = WindowController::instance.Get();
    // Both instances are looked up after UI/UIRoot has been instantiated. The assert is fatal
    // because the code below dereferences both pointers without further checks.
    ASSERT_TRUE(ui && wc);
    store->storeData.wins = 12;
    store->storeData.coinCount = 2450;
    for (int i = 0; i < 3; ++i) eng::Engine::Step();

    // The entries run in this order and share one scene controller and store, so state set for one
    // picture is still there for the next. The lambdas capture by reference and must run while
    // this test's locals exist.
    const std::pair<const char*, std::function<void()>> shots[] = {
        {"mode_selection", [&] { ui->ShowModeSelectionWindow(); }},
        {"level_map", [&] { ui->ShowMissionsWindow(Data::MissionType::STARTER); }},
        {"result", [&] {
             sc->currentMission = 12;
             sc->_collisionCount = 1;
             ui->ShowResultWindow(true);
         }},
        {"result_lost", [&] {
             // Only the mission changes here: _collisionCount still holds the 1 set for the won
             // result, unless the windows in between changed it.
             sc->currentMission = 13;
             ui->ShowResultWindow(false);
         }},
        {"reward_collection", [&] {
             SceneController::RewardMap r;
             r.Set(148, 500);
             sc->AddToEarnedRewards(r);
             sc->CheckAndUpdateEarnedRewards();
         }},
        {"new_rank", [&] { ui->ShowNewRankWindow(3); }},
        {"purchase_item", [&] { ui->ShowPurchaseItemWindow(283); }},
        {"tutorial_action", [&] { ui->ShowTutorialActionWindow(TutorialActionWindowMode::CONTROL_SELECTION); }},
    };
    for (auto& [name, show] : shots) {
        show();
        // Done after show(), so the background is on in the picture whatever the show call did to
        // it.
        if (eng::GameObject* bg = ui->BG.Get()) bg->SetActive(true);
        const std::string path = std::string(out) + "/" + name + ".png";
        // The collection closes itself after half a second: catch it in flight.
        EXPECT_TRUE(eng::RunScreenshot(path, std::string(name) == "reward_collection" ? 12 : 40)) << path;
        // The last shown window is looked up afresh on each pass, so if closing one brings up
        // another, that one is closed as well. With none left the pass does nothing.
        for (int i = 0; i < 3; ++i)
            if (ClosableWindowCtrl* w = wc->lastShownWindow()) w->Close();
        // Frames for the closing windows to finish, so that they do not appear in the next
        // picture.
        for (int i = 0; i < 40; ++i) eng::Engine::Step();
    }
}
