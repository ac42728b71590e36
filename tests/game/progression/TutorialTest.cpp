// The tutorial controller: marks, the one running sequence, level hooks.
#include "ProgressionFixture.h"
#include "config/__Config.h"
#include "data/Items.h"
#include "progression/TutorialController.h"

namespace {
class TutorialTest : public ProgressionTest {
public:
    TutorialController* t = nullptr;
    Data::ENVIRONMENT savedEnv{};
    int steps = 0;
    void SetUp() override {
        ProgressionTest::SetUp();
        savedEnv = __Config::env;
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        t = eng::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
        TutorialController::RegisterSequence("TUTORIAL_INTRO", [this](TutorialController&) -> eng::Routine {
            ++steps;
            co_await eng::WaitForSeconds{100.0f};
            ++steps;
        });
    }
    void TearDown() override {
        TutorialController::UnregisterSequence("TUTORIAL_INTRO");
        __Config::env = savedEnv;
        ProgressionTest::TearDown();
    }
};
} // namespace

TEST_F(TutorialTest, MarksAndTheDevelopmentBuild) {
    EXPECT_FALSE(t->IsTutorialPlayed(112));
    t->MarkTutorialAsPlayed(112);
    EXPECT_TRUE(t->IsTutorialPlayed(112));
    t->MarkTutorialAsNotPlayed(112);
    EXPECT_FALSE(t->IsTutorialPlayed(112));
    LocalStore::SetData("tutorial_112", 2);
    EXPECT_FALSE(t->IsTutorialPlayed(112)) << "only 1 means played";

    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    EXPECT_TRUE(t->IsTutorialPlayed(700));
    EXPECT_FALSE(t->CheckTutorialNeededAndPlay(1)) << "tutorials never start in DEVELOPMENT";
    EXPECT_FALSE(t->isTutorialPlaying);
    EXPECT_EQ(steps, 0);
}

TEST_F(TutorialTest, TheLevelTutorialStartsOnceDueAndOnlyWhenItsSequenceExists) {
    // The one record with a sequence here is the word game's introduction
    // (level 1): it goes by word wins and never starts from a driving level.
    LocalStore::SetData("word_wins", 1);
    EXPECT_FALSE(t->CheckWordTutorialNeededAndPlay(1)) << "word level 1 was won before";
    LocalStore::SetData("word_wins", 0);
    EXPECT_FALSE(t->CheckTutorialNeededAndPlay(1)) << "driving level 1 never starts the introduction";
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(t->CheckWordTutorialNeededAndPlay(1));
    EXPECT_TRUE(t->isTutorialPlaying);
    EXPECT_EQ(steps, 1);

    // An event without a sequence starts nothing and does not set the flag.
    t->StopTutorial();
    Data::TutorialItemData unknown;
    unknown.itemId = 118;
    unknown.eventName = "TUTORIAL_UNKNOWN";
    EXPECT_FALSE(t->PlayTutorial(unknown));
    EXPECT_FALSE(t->isTutorialPlaying);

    // Starting again replaces the running routine.
    EXPECT_TRUE(t->CheckWordTutorialNeededAndPlay(1));
    EXPECT_TRUE(t->CheckWordTutorialNeededAndPlay(1));
    EXPECT_EQ(steps, 3);
}

TEST_F(TutorialTest, TheLevelHooksStartAndEndTheLevelsTutorial) {
    Profile().xp = 3;
    sc->currentMission = 1;
    t->OnMissionLoaded();
    EXPECT_FALSE(t->isTutorialPlaying) << "more than 2 experience: no tutorial";
    Profile().xp = 0;
    AllowStage(1);
    sc->LoadCampaign(1);
    sc->OnMissionLoaded(); // what the HUD runs when the level starts
    EXPECT_FALSE(t->isTutorialPlaying) << "the word game's introduction is not a driving tutorial";
    t->CheckWordTutorialNeededAndPlay(1); // what the word HUD runs at level 1
    EXPECT_TRUE(t->isTutorialPlaying);
    const int started = steps;

    int heard = 0;
    t->Listen(sc, sc->OnChangeCoinCountEvent, [&] { ++heard; });
    EXPECT_EQ(t->listenerCount(), 1u);
    sc->UnloadMission();
    EXPECT_FALSE(t->isTutorialPlaying);
    EXPECT_FALSE(t->IsSequenceRunning());
    EXPECT_EQ(t->listenerCount(), 0u);
    sc->UpdateCoin(Coins() + 1);
    EXPECT_EQ(heard, 0) << "the level's end detached the sequence's listener";
    StepSeconds(1.0f);
    EXPECT_EQ(steps, started) << "the stopped sequence never resumes";
}
