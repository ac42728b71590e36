// Every word level can be won by a player: the WordPlayer drags each level
// word over the wheel (only through pointer events) until the level ends.
// The normal run plays a sample; CTest's `slow` label plays all levels in
// blocks (PARKHAVEN_WORD_LEVELS=A-B, see tests/CMakeLists.txt).
#include "word_fixture.h"

#include <cstdlib>

#include "progression/ResultWindowCtrl.h"
#include "wordgame/WordPlayer.h"

namespace {
class WordLevelSweep : public WordScene {
public:
    // Plays one level from the hub's entry; false when it is not won in 120 s.
    bool Play(int level) {
        const int before = SceneController::GetWordWins();
        LocalStore::SetData("word_wins", level - 1); // as if the levels before were won
        if (!sc->LoadWordMission(level)) return false;
        auto* player = eng::GameObject::Create("Player")->AddComponent<WordPlayer>();
        bool won = false;
        for (int frame = 0; frame < 120 * 64 && !won; ++frame) {
            eng::Engine::Step();
            won = SceneController::GetWordWins() >= level;
        }
        eng::GameObject::Destroy(player->gameObject());
        if (ResultWindowCtrl* r = ResultWindowCtrl::instance.Get()) r->OnClickHomeButton();
        Step(0.6f);
        (void)before;
        return won;
    }
    void PlayRange(int first, int last) {
        for (int level = first; level <= last; ++level) EXPECT_TRUE(Play(level)) << "word level " << level << " was not won";
    }
};
} // namespace

TEST_F(WordLevelSweep, ASampleOfLevelsIsWonThroughTheWheel) {
    // Each size of grid and word count.
    for (int level : {3, 12, 31, 71, 120, 150}) EXPECT_TRUE(Play(level)) << "word level " << level;
}

TEST_F(WordLevelSweep, RangeFromEnvironment) {
    const char* range = std::getenv("PARKHAVEN_WORD_LEVELS");
    if (!range) GTEST_SKIP() << "set PARKHAVEN_WORD_LEVELS=A-B (CTest's slow label does)";
    int first = 0, last = 0;
    ASSERT_EQ(std::sscanf(range, "%d-%d", &first, &last), 2);
    last = std::min(last, SceneController::WordMissionCount());
    PlayRange(first, last);
}
