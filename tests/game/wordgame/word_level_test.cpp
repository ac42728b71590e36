// Word levels on the shipped HUD, driven through pointer events as a player
// does: judging, the wheel, the streak and its pot, saved progress, the HUD's
// buttons and the end of a level.
#include "word_fixture.h"

#include "config/__Config.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "ui/ResourceItemCtrl.h"
#include "core/LocalStore.h"
#include "progression/ResultWindowCtrl.h"
#include "ui/LogWindowCtrl.h"
#include "wordgame/MissionPlayingData.h"

namespace {
class WordLevel : public WordScene {
public:
    // Lets every coin flight land and every delayed step run.
    static void Settle() { Step(1.5f); }
    std::string Saved() { return LocalStore::GetDataString(WordProgress::prefKey, ""); }
    // Connecting lines (ended on a letter) still alive.
    static int JoinedLines() {
        int n = 0;
        for (const auto& h : Wheel()->_lines)
            if (KeypadLineCtrl* l = h.Get(); l && l->_endButton && !l->gameObject()->IsDestroying()) ++n;
        return n;
    }
};
} // namespace

TEST_F(WordLevel, SetUpShowsTheWordHalfOnlyAndPlacesEveryWord) {
    GameOverlayWindowCtrl* hud = Load(3);
    ASSERT_TRUE(hud && Grid() && Wheel());
    EXPECT_TRUE(hud->isWordLevel());
    EXPECT_TRUE(hud->WordBoard->activeSelf());
    for (auto* h : {&hud->Container, &hud->CollisionPanel, &hud->GearBox, &hud->CameraPanel})
        EXPECT_FALSE((*h)->activeSelf());
    EXPECT_TRUE(Grid()->IsValid());
    EXPECT_EQ(Wheel()->buttons.size(), Items::instance->GetWordMissionData(3)->letters.size());
    EXPECT_EQ(hud->HintButtonResourceItem->data->count, Items::instance->GetHintCost(3));
    EXPECT_FALSE(hud->FinishButton->activeSelf()) << "the finish aid shows in DEVELOPMENT only";
    EXPECT_TRUE(Wheel()->GetKeypadButton("g")) << "the hint hand finds letters by name";
}

TEST_F(WordLevel, AWordLightsItsCellsColumnByColumnAndPaysOnce) {
    Load(3);
    // A word in row 2, columns 3 to 6, on a grid of our own.
    const std::string row2 = "##########" "##########" "###gate###" + std::string(70, '#');
    Grid()->SetData(row2, {"gate"}, 10, 10);
    Step(0.3f);
    Drag("gate");
    const auto cells = Grid()->CellsOf("gate");
    ASSERT_EQ(cells.size(), 4u);
    // The release frame submitted; a cell lights at 0.45 + 0.05 x column.
    float t = 1.0f / 64.0f;
    std::vector<float> litAt(4, -1.0f);
    while (t < 1.0f) {
        Frame();
        t += 1.0f / 64.0f;
        for (size_t k = 0; k < 4; ++k)
            if (litAt[k] < 0 && cells[k]->LetterShown()) litAt[k] = t;
    }
    // Within a frame or two of 0.60 s, then 0.05 s apart.
    EXPECT_GE(litAt[0], 0.60f);
    EXPECT_LE(litAt[0], 0.60f + 2.0f / 64.0f);
    for (size_t k = 1; k < 4; ++k) EXPECT_NEAR(litAt[k] - litAt[0], 0.05f * float(k), 1.5f / 64.0f) << "cell " << k;
    Settle();
    EXPECT_EQ(sc->_winStreak, 1);
    const int pot = sc->currentBonus();
    Drag("gate");
    Settle();
    EXPECT_EQ(sc->_winStreak, 1) << "a word found again changes nothing";
    EXPECT_EQ(sc->currentBonus(), pot);
    EXPECT_EQ(Grid()->GetRevealedWords(), std::vector<std::string>{"gate"});
}

TEST_F(WordLevel, BonusWordsPayOnceWrongWordsResetTheStreak) {
    Load(3); // gate, age, ate; "tea" is a dictionary word off the grid
    Drag("gate");
    Settle();
    ASSERT_EQ(sc->_winStreak, 1);
    Drag("tea");
    EXPECT_TRUE(LogWindowCtrl::instance && LogWindowCtrl::instance->IsActive());
    Settle();
    EXPECT_EQ(sc->currentBonus(), 30) << "a bonus word pays 10 a letter when its coins land";
    EXPECT_EQ(sc->_winStreak, 1) << "bonus words leave the streak alone";
    Drag("tea");
    Settle();
    EXPECT_EQ(sc->currentBonus(), 30) << "the same bonus word pays once";
    Drag("aet"); // not a word
    Settle();
    EXPECT_EQ(sc->_winStreak, 0);
    EXPECT_EQ(sc->winStreakStage, 0);
    EXPECT_EQ(sc->currentBonus(), 30) << "a wrong word takes no coins";
}

TEST_F(WordLevel, StreakStagesFillThePotAndSurviveAWrongWord) {
    // Seven words in a row across levels (the streak carries over), then a wrong one.
    Load(12); // speak, peak, sake, ape
    const int start = sc->currentBonus();
    for (const char* w : {"speak", "peak", "sake"}) Drag(w), Step(0.3f);
    EXPECT_EQ(sc->winStreakStage, 1);
    EXPECT_EQ(sc->currentBonus(), start) << "the stage's coins are paid when the flight lands";
    Step(0.6f);
    EXPECT_EQ(sc->currentBonus(), start + 50);
    EXPECT_EQ(Hud()->_currentWinStreakStage, 1);
    EXPECT_TRUE(Hud()->StarParticle->activeSelf());
    EXPECT_FALSE(Hud()->RimGlow->activeSelf());
    Drag("ape");
    Step(1.2f); // the level is won: the pot is claimed
    const int afterClaim = sc->currentBonus();
    EXPECT_EQ(afterClaim, 0);
    ASSERT_TRUE(ResultWindowCtrl::instance);
    ResultWindowCtrl::instance->OnClickHomeButton();
    Step(0.6f);
    Load(21); // flood, fold, food, fool
    for (const char* w : {"flood", "fold", "food"}) Drag(w), Step(0.3f);
    Settle();
    EXPECT_EQ(sc->_winStreak, 7);
    EXPECT_EQ(sc->winStreakStage, 4);
    EXPECT_EQ(sc->currentBonus(), 100) << "stages 2 and 4 are reached in this level";
    Drag("dolf");
    Settle();
    EXPECT_EQ(sc->winStreakStage, 0);
    EXPECT_EQ(sc->currentBonus(), 100);
    EXPECT_FALSE(Hud()->StarParticle->activeSelf());
    EXPECT_EQ(store->storeData.wins, 0) << "word wins are not driving wins";
}

TEST_F(WordLevel, ProgressIsSavedAfterEveryWordAndRestoredOnlyForItsLevel) {
    Load(12);
    sc->SetCurrentBonus(40);
    Drag("peak");
    Step(0.3f);
    Drag("sake");
    Step(0.3f);
    EXPECT_EQ(Saved(), R"({"mission":12,"current_win_streak":0,"revealed_words":"peak,sake","current_bonus":40})");
    // The level again: its words come back without paying again.
    const int coins = Coins();
    Load(12);
    EXPECT_EQ(Grid()->GetRevealedWords(), (std::vector<std::string>{"peak", "sake"}));
    for (auto* c : Grid()->CellsOf("sake")) EXPECT_TRUE(c->revealed && c->LetterShown());
    Settle();
    EXPECT_EQ(Coins(), coins);
    // Another level's progress is not this one's.
    Load(21);
    EXPECT_TRUE(Grid()->GetRevealedWords().empty());
    // Damaged or foreign text restores nothing; restored words count once.
    LocalStore::SetData(WordProgress::prefKey, R"({"mission":12,"revealed_words":"peak,peak,zzzz"})");
    Load(12);
    EXPECT_EQ(Grid()->GetRevealedWords(), std::vector<std::string>{"peak"});
    LocalStore::SetData(WordProgress::prefKey, "{broken");
    Load(12);
    EXPECT_TRUE(Grid()->GetRevealedWords().empty());
}

TEST_F(WordLevel, AWonLevelEndsOnceClearsItsProgressAndReplaysFromEmpty) {
    Load(3);
    for (const char* w : {"gate", "age"}) Drag(w), Step(0.3f);
    const int coins = Coins();
    Drag("ate");
    EXPECT_TRUE(Hud()->finishPending());
    Hud()->FinishMission(); // the finish button on top: still one end
    Step(0.6f);
    EXPECT_EQ(SceneController::GetWordWins(), 3);
    EXPECT_EQ(store->storeData.wins, 0);
    ResultWindowCtrl* result = ResultWindowCtrl::instance.Get();
    ASSERT_TRUE(result && result->IsActive() && result->victory);
    EXPECT_EQ(result->noCollisionBonus, 0) << "no without-hit bonus after a word level";
    EXPECT_TRUE(WordProgress::Parse(Saved()) == std::nullopt) << "a won level's words are not kept";
    Settle();
    EXPECT_GE(Coins(), coins);
    Load(3);
    EXPECT_TRUE(Grid()->GetRevealedWords().empty()) << "a replay starts from an empty grid";
}

TEST_F(WordLevel, HintsCostTheLevelsPriceAndAreRefundedWhenNothingIsLeft) {
    Load(21); // a level-21 hint costs 1000
    ASSERT_EQ(Items::instance->GetHintCost(21), 1000);
    sc->UpdateCoin(5000);
    Hud()->OnClickHintButton();
    EXPECT_EQ(Coins(), 4000);
    EXPECT_TRUE(Grid()->CellsOf("flood")[0]->revealedAsHint) << "the first word's first letter";
    for (const char* w : {"flood", "fold", "food", "fool"}) Drag(w), Step(0.3f);
    // Every word is found: nothing left to hint, the coins come back.
    const int before = Coins();
    Hud()->OnClickHintButton();
    EXPECT_EQ(Coins(), before);
    sc->UpdateCoin(10);
    Hud()->OnClickHintButton();
    EXPECT_EQ(Coins(), 10) << "a hint that cannot be paid does nothing";
}

TEST_F(WordLevel, TheWheelFollowsThePointerAndTakesBackOnlyTheLastLetter) {
    Load(12); // letters s, p, e, a, k
    auto* wheel = Wheel();
    auto key = [&](int i) { return wheel->buttons[size_t(i)].Get(); };
    const std::string A = key(0)->letter, B = key(1)->letter, C = key(2)->letter, D = key(3)->letter;
    Press(At(key(0)));
    MoveTo(At(key(1)));
    MoveTo(At(key(2)));
    EXPECT_EQ(wheel->_instantInput, A + B + C);
    EXPECT_EQ(JoinedLines(), 2);
    MoveTo(At(key(1))); // back on B
    EXPECT_EQ(wheel->_instantInput, A + B);
    EXPECT_EQ(JoinedLines(), 1) << "only the line from A to B is kept";
    EXPECT_EQ(wheel->_lines.size(), 2u) << "the removed lines leave the list at once";
    MoveTo(At(key(0))); // back on A at once: nothing
    EXPECT_EQ(wheel->_instantInput, A + B);
    MoveTo(At(key(3)));
    EXPECT_EQ(wheel->_instantInput, A + B + D);
    EXPECT_EQ(JoinedLines(), 2);
    EXPECT_EQ(wheel->PreviewText(), A + B + D);
    Release(At(key(3)));
    EXPECT_FALSE(wheel->isTypingStarted);
    EXPECT_TRUE(wheel->_lines.empty());
    Step(0.1f);
    EXPECT_EQ(wheel->LiveLineCount(), 0);
}

TEST_F(WordLevel, ShufflesWithinALayoutAreDropped) {
    Load(12);
    auto* b = Wheel()->buttons[0].Get();
    Hud()->OnClickShuffleButton();
    Step(0.1f);
    Hud()->OnClickShuffleButton(); // within 0.2 s: dropped
    Step(0.3f);
    const glm::vec2 first = b->rect()->anchoredPosition;
    EXPECT_NEAR(glm::length(first), KeypadComponentCtrl::radius, 1.0f);
    EXPECT_FALSE(Wheel()->_isPositioning);
    int moved = 0;
    for (int i = 0; i < 8; ++i) {
        Hud()->OnClickShuffleButton();
        Step(0.3f);
        moved += b->rect()->anchoredPosition != first ? 1 : 0;
    }
    EXPECT_GT(moved, 0) << "a shuffle after the layout ends moves the letters";
}

TEST_F(WordLevel, KeyBPaysTheTestBonusWordAfterItsFlight) {
    Load(3);
    const int pot = sc->currentBonus();
    eng::Input::InjectKey(eng::KeyCode::B, true);
    Frame();
    eng::Input::InjectKey(eng::KeyCode::B, false);
    Frame();
    EXPECT_EQ(sc->currentBonus(), pot);
    Settle();
    EXPECT_EQ(sc->currentBonus(), pot + 40);
}

TEST_F(WordLevel, ANewWordKeepsItsPreviewWhenTheLastOneWasWrong) {
    Load(12);
    Drag("kaep"); // wrong
    Step(0.2f);
    const auto keys = Keys("peak");
    Press(At(keys[0]));
    MoveTo(At(Wheel()));
    MoveTo(At(keys[1]));
    Step(0.8f); // the wrong word's clear and shake would have run by now
    EXPECT_TRUE(Wheel()->previewShown());
    EXPECT_EQ(Wheel()->PreviewText(), "pe");
    Release(At(keys[1]));
}

TEST_F(WordLevel, TheFinishAidPaysByTheLevelsWordCount) {
    // 6 words: stage 2 (100); 7 words: stage 4 (200).
    int six = 0;
    for (int m = 1; m <= SceneController::WordMissionCount() && !six; ++m)
        if (Items::instance->GetWordMissionData(m)->words.size() == 6) six = m;
    ASSERT_GT(six, 0);
    Load(six);
    int pot = sc->currentBonus();
    Hud()->OnClickFinishButton();
    EXPECT_EQ(sc->currentBonus(), pot + 100);
    Step(0.6f);
    // No shipped level has seven words: one gets a seventh for this check.
    auto& words = const_cast<std::vector<std::string>&>(Items::instance->GetWordMissionData(six)->words);
    words.push_back("extra");
    Load(six);
    pot = sc->currentBonus();
    Hud()->OnClickFinishButton();
    words.pop_back();
    EXPECT_EQ(sc->currentBonus(), pot + 200);
}

TEST_F(WordLevel, TheKeyHidesInAMiddleWordAndPaysOnce) {
    for (int seed = 1; seed <= 12; ++seed) {
        eng::Random::Global().Seed(uint64_t(seed));
        Load(31); // five words
        const auto& words = Items::instance->GetWordMissionData(31)->words;
        ASSERT_EQ(words.size(), 5u);
        ASSERT_TRUE(Hud()->keyRewardHideWords && Hud()->keyRewardHideWords->size() == 1);
        const auto at = std::find(words.begin(), words.end(), Hud()->keyRewardHideWords->front()) - words.begin();
        EXPECT_GE(at, 1);
        EXPECT_LE(at, 3);
    }
    const std::string key = Hud()->keyRewardHideWords->front();
    const int keys = store->storeData.keyCount;
    Drag(key);
    Settle();
    EXPECT_EQ(store->storeData.keyCount, keys + 1);
    EXPECT_TRUE(Hud()->keyRewardHideWords->empty());
    Load(1); // two words: no key
    EXPECT_TRUE(Hud()->keyRewardHideWords && Hud()->keyRewardHideWords->empty());
}

TEST_F(WordLevel, TheHintFlareWaitsForThreeWordWins) {
    for (int wins : {2, 3}) {
        SCOPED_TRACE(wins);
        LocalStore::SetData("word_wins", wins);
        Load(12);
        Drag("peak");
        const int before = Hud()->hintFlareCount();
        Step(10.2f);
        EXPECT_EQ(Hud()->hintFlareCount() - before, wins > 2 ? 1 : 0);
        Step(10.0f);
        EXPECT_EQ(Hud()->hintFlareCount() - before, wins > 2 ? 2 : 0);
    }
}
