// Which battles a new player's tutorials hold: a campaign battle waits for
// the swipe window before the opponent starts; the custom battle (the
// sandbox) teaches nothing, so its opponent plays from the start and an
// idle player can lose.
#include "battle/play/AIController.h"
#include "core/SceneController.h"
#include "engine/core/scene.h"
#include "game/core/ShippedGameFixture.h"
#include "progression/TutorialController.h"
#include "progression/TutorialWindows.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"

namespace {
class TutorialGateTest : public ShippedGameTest {
public:
    SceneController* sc = nullptr;
    TutorialController* tc = nullptr;

    void Boot() {
        ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
        ASSERT_TRUE(StepUntil([] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); }, 30.0f));
        sc = SceneController::instance.Get();
        tc = TutorialController::instance.Get();
        ASSERT_TRUE(sc && tc && AIController::instance);
        ASSERT_FALSE(tc->IsTutorialPlayed(118)) << "a new player";
    }
    void AwaitStart() {
        ASSERT_TRUE(StepUntil([this] {
            GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
            return sc->battleStarted && hud && hud->battleBar();
        }, 10.0f));
    }
    static bool WindowOpen() { return TutorialWindowCtrl::instance && TutorialWindowCtrl::instance->IsActive(); }
};
} // namespace

TEST_F(TutorialGateTest, TheCustomBattleTeachesNothingAndItsOpponentStartsAtOnce) {
    Boot();
    sc->LoadCustomCampaign(Data::Difficulty::MEDIUM, Data::MapLength::LONG, Data::AISetting::BALANCED, 2, {56}, {}, 150,
                           "BG_1", "");
    AwaitStart();
    StepUntil([] { return false; }, 3.0f);
    EXPECT_FALSE(tc->isTutorialPlaying);
    EXPECT_FALSE(WindowOpen()) << "no swipe window over the sandbox";
    EXPECT_TRUE(AIController::instance->IsRunning());
    // Its first trench button points at nothing either.
    tc->OnFirstUnitReachedTrench();
    EXPECT_FALSE(tc->_isFirstBunchReachedTrench);
    // Nobody answers anything: the opponent's squads come all the same.
    ASSERT_TRUE(StepUntil([this] { return sc->warEnded; }, 240.0f)) << "the opponent beats an idle player";
    EXPECT_FALSE(sc->warPassed);
    EXPECT_FALSE(tc->IsTutorialPlayed(118)) << "the campaign still teaches the swipe";
}

TEST_F(TutorialGateTest, ACampaignBattleHoldsTheOpponentUntilTheSwipeIsAnswered) {
    Boot();
    ASSERT_TRUE(sc->LoadBattleCampaign(1));
    AwaitStart();
    ASSERT_TRUE(StepUntil(WindowOpen, 5.0f));
    EXPECT_TRUE(tc->isTutorialPlaying);
    EXPECT_FALSE(AIController::instance->IsRunning());
    TutorialWindowCtrl::instance->Close();
    ASSERT_TRUE(StepUntil([] { return AIController::instance->IsRunning(); }, 2.0f));
    EXPECT_TRUE(tc->IsTutorialPlayed(118));
    EXPECT_FALSE(tc->isTutorialPlaying);
}
