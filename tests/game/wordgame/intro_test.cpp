// The word game's introduction (tutorial event "TUTORIAL_INTRO") in word
// level 1 of a new player: "word" moves it to level 2's own grid and wheel,
// coin and icon there win it; it never starts from a driving level, and
// leaving through the upgrade button ends it without a result.
#include "word_fixture.h"

#include "config/__Config.h"
#include "core/LocalStore.h"
#include "progression/ResultWindowCtrl.h"
#include "progression/TutorialWindows.h"

namespace {
class WordIntro : public WordScene {
public:
    Data::ENVIRONMENT savedEnv{};
    void SetUp() override {
        WordScene::SetUp();
        savedEnv = __Config::env;
        __Config::env = Data::ENVIRONMENT::PRODUCTION; // no tutorial runs in DEVELOPMENT
    }
    void TearDown() override {
        __Config::env = savedEnv;
        WordScene::TearDown();
    }
    // Level 1 up to the hand on "word".
    void StartIntro() {
        ASSERT_TRUE(sc->LoadWordMission(1));
        Step(6.0f);
        ASSERT_TRUE(tutorial->isTutorialPlaying);
        ASSERT_TRUE(TutorialWindowCtrl::instance && TutorialWindowCtrl::instance->IsActive());
    }
    static bool ResultOpen() { return ResultWindowCtrl::instance && ResultWindowCtrl::instance->IsActive(); }
};
} // namespace

TEST_F(WordIntro, WordThenCoinAndIconInLevelTwosGridWinIt) {
    StartIntro();
    Drag("row"); // another word: the hand stays on "word"
    Step(1.0f);
    EXPECT_EQ(sc->currentMission, 1);
    Drag("word");
    Step(3.5f);
    // Level 2's own set-up: its grid and wheel, the tutorial still running.
    EXPECT_EQ(sc->currentMission, 2);
    EXPECT_TRUE(tutorial->isTutorialPlaying);
    EXPECT_TRUE(Grid()->ContainsWord("coin") && Grid()->ContainsWord("icon"));
    EXPECT_TRUE(Wheel()->GetKeypadButton("c"));
    Step(1.0f);
    Drag("coin");
    Step(1.0f);
    EXPECT_TRUE(tutorial->isTutorialPlaying) << "one of two words: the hand moves to icon";
    EXPECT_FALSE(Hud()->finishPending());
    Drag("icon");
    EXPECT_FALSE(tutorial->isTutorialPlaying);
    EXPECT_TRUE(Hud()->finishPending());
    Step(0.45f);
    EXPECT_FALSE(ResultOpen());
    Step(0.1f);
    EXPECT_TRUE(ResultOpen()) << "won 0.5 s after the second word";
    EXPECT_EQ(SceneController::GetWordWins(), 2);
    EXPECT_EQ(store->storeData.wins, 0);
}

TEST_F(WordIntro, NeverStartsFromADrivingLevelOrAfterAWordWin) {
    sc->currentMission = 1;
    sc->OnMissionLoaded(); // a driving level 1 starting
    EXPECT_FALSE(tutorial->isTutorialPlaying);
    LocalStore::SetData("word_wins", 1);
    ASSERT_TRUE(sc->LoadWordMission(1));
    Step(1.0f);
    EXPECT_FALSE(tutorial->isTutorialPlaying) << "word progress, not driving wins, decides";
}

TEST_F(WordIntro, UpgradeLeavesThroughTheLevelsEnd) {
    auto leave = [&] {
        Hud()->OnClickUpgradeButton();
        // The loading window calls back; the hub opens.
        for (int i = 0; i < 64 * 5 && Hud() && Hud()->IsActive(); ++i) Frame();
        Step(1.0f);
    };
    // While the introduction waits for coin and icon.
    StartIntro();
    Drag("word");
    Step(3.5f);
    ASSERT_TRUE(tutorial->isTutorialPlaying);
    leave();
    EXPECT_FALSE(tutorial->isTutorialPlaying);
    EXPECT_FALSE(sc->missionStarted);
    // With the level's end already pending: no result over the village.
    StartIntro();
    Drag("word");
    Step(3.5f);
    Drag("coin");
    Step(0.5f);
    Drag("icon");
    ASSERT_TRUE(Hud()->finishPending());
    leave();
    EXPECT_FALSE(ResultOpen());
    EXPECT_EQ(SceneController::GetWordWins(), 0);
}
