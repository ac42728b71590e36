// The shipped game loop, headless, from start-up on the shipped assets:
// village play -> mode selection -> level map -> level 1 -> the autopilot
// parks -> result window -> Next pays the level's coins and the no-hit bonus
// -> level 2 loads. Buttons are pressed through their template bindings.
#include "config/__Config.h"
#include "core/GameBoot.h"
#include "core/Main.h"
#include "data/Items.h"
#include "engine/core/time.h"
#include "engine/core/scene.h"
#include "engine/templates/assets.h"
#include "game/core/ShippedGameFixture.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/ModeSelectionWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowButtonCtrl.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/AutoplayDriver.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// An empty fixture that only gives this suite its own name. Unlike the progression tests it has no
// probe templates or hand-run adverts, so a failure here can come from the shipped assets as well
// as from the code.
class MainRoadTest : public ShippedGameTest {};
} // namespace

TEST_F(MainRoadTest, VillageToLevelTwoPaysTheLevelOnce) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    // The handle is tested before IsActive because the window does not exist until its scene has
    // loaded.
    ASSERT_TRUE(StepUntil([] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); }, 30.0f));
    SceneController* sc = SceneController::instance.Get();
    ASSERT_NE(sc, nullptr);

    ASSERT_TRUE(Press(VillageWindowCtrl::instance.Get(), "BottomContainer/PlayButton"));
    ASSERT_TRUE(StepUntil([] { return ModeSelectionWindowCtrl::instance && ModeSelectionWindowCtrl::instance->IsActive(); }, 2.0f));
    ASSERT_TRUE(Press(ModeSelectionWindowCtrl::instance.Get(), "Body/StarterCard/Button"));
    // Waits for selectedItem rather than for IsActive, since the next check dereferences it.
    ASSERT_TRUE(StepUntil([] { return MissionsWindowCtrl::instance && MissionsWindowCtrl::instance->selectedItem; }, 2.0f));
    EXPECT_EQ(MissionsWindowCtrl::instance->selectedItem->mission, 1);
    // A predicate that never holds turns StepUntil into a plain wait, here 0.3 s, so its false
    // result is dropped on purpose.
    StepUntil([] { return false; }, 0.3f);
    ASSERT_TRUE(Press(MissionsWindowCtrl::instance.Get(), "Body/Bottom/PlayButton"));
    ASSERT_TRUE(sc->missionStarted);
    ASSERT_EQ(sc->currentMission, 1);
    ASSERT_TRUE(sc->stage);

    // The pilot is added only after the checks above have shown a started mission with a stage.
    eng::GameObject::Create("Pilot")->AddComponent<AutopilotCtrl>();
    ASSERT_TRUE(StepUntil([] { return ResultWindowCtrl::instance && ResultWindowCtrl::instance->IsActive(); }, 600.0f))
        << "the autopilot parks level 1";
    ResultWindowCtrl* result = ResultWindowCtrl::instance.Get();
    EXPECT_TRUE(result->victory);
    std::printf("level 1 parked after %.1f s of game time\n", eng::Time::time());
    EXPECT_EQ(LocalStore::instance->storeData.wins, 1);
    // The level's catalogue rewards arrive through the collection first.
    StepUntil([] { return false; }, 1.0f);
    // The base is read after the one-second wait, so the catalogue rewards are already in it and
    // the later difference is the Next payout alone.
    const int coins = LocalStore::instance->storeData.coinCount;
    const int expected = Items::instance->missionReward + result->noCollisionBonus;
    EXPECT_EQ(result->noCollisionBonus, 100) << "levels 1 and 2 count no collisions";

    ASSERT_TRUE(Press(result, "Body/NextButton"));
    // The second press is not asserted, as the window may already be going away. What matters is
    // that the coin total on the next line holds one payout.
    Press(result, "Body/NextButton");
    EXPECT_EQ(LocalStore::instance->storeData.coinCount, coins + expected);
    // All three conditions are needed, so a level number that moved on without a loaded, started
    // stage does not pass.
    ASSERT_TRUE(StepUntil([sc] { return sc->currentMission == 2 && sc->stage && sc->missionStarted; }, 2.0f));
    StepUntil([] { return false; }, 1.0f);
    EXPECT_EQ(LocalStore::instance->storeData.coinCount, coins + expected) << "paid exactly once";
}
