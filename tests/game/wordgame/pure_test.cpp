// The word game's pure pieces: the crossword search shared by the grid, its
// validity test and the content validator; the saved-progress text; and the
// dictionary's reading of its lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/templates/assets.h"
#include "wordgame/CrosswordSearch.h"
#include "wordgame/MissionPlayingData.h"
#include "wordgame/WordDictionary.h"

using Crossword::Placement;
using P = std::optional<Placement>;

TEST(CrosswordSearch, PlacesLongestFirstWithoutBacktracking) {
    struct Case {
        const char* name;
        std::string grid;
        std::vector<std::string> words;
        std::vector<P> expected;
    };
    // A placement is row, column and whether the word runs across, listed in the order of the
    // words given although longer ones are placed first. In the first case cats takes cells 0 to
    // 3; cat across would use only taken cells, so it goes down through 0, 5 and 10, sharing just
    // the c. A word that cannot be placed is nullopt.
    const std::vector<Case> cases = {
        // cat inside cats is all taken: searched on, found down column 0.
        {"cat inside cats", "cats#" "a####" "t####" "#####" "#####", {"cat", "cats"},
         {Placement{0, 0, false}, Placement{0, 0, true}}},
        // The third a breaks the match and is not tried as a first letter.
        {"no aab in aaab", "aaab#" "#####" "#####" "#####" "#####", {"aab"}, {std::nullopt}},
        // A run that began at the end of row 0 is rejected.
        {"run wraps a row end", "###ca" "t####" "#####" "#####" "#####", {"cat"}, {std::nullopt}},
        {"down a column", "##c##" "##a##" "##t##" "#####" "#####", {"cat"}, {Placement{0, 2, false}}},
        {"a run carried over a row end is rejected", "dog#cat##", {"cat", "dog"}, {std::nullopt, Placement{0, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grids are square, so the text length gives the side: 25 characters make 5, and 9
        // make 3.
        const int n = Crossword::SquareSide(c.grid.size());
        EXPECT_EQ(Crossword::PlaceWords(c.grid, c.words, n, n), c.expected);
        const bool all = std::all_of(c.expected.begin(), c.expected.end(), [](const P& p) { return p.has_value(); });
        EXPECT_EQ(Crossword::IsValid(c.grid, c.words, n, n), all);
    }
    EXPECT_FALSE(Crossword::IsValid("cat######", {"cat"}, 2, 2)) << "a grid smaller than its text is not valid";
}

TEST(MissionPlayingData, WritesTheExactTextAndReadsOnlySoundOnes) {
    // The text is compared character for character, so the order of the keys and the lack of
    // spaces are part of the format.
    const WordProgress::MissionPlayingData d{12, 0, {"cat", "act"}, 40};
    EXPECT_EQ(WordProgress::Serialise(d),
              R"({"mission":12,"current_win_streak":0,"revealed_words":"cat,act","current_bonus":40})");
    EXPECT_EQ(WordProgress::Parse(WordProgress::Serialise(d)), d);

    struct Case {
        const char* text;
        std::optional<WordProgress::MissionPlayingData> expected;
    };
    // Text that is not a JSON object, or that holds a wrong type or a number too large for an int,
    // gives no progress at all. Absent keys take their defaults, so {} is sound. Empty pieces of
    // revealed_words are dropped: ,gate,,age, gives gate and age.
    const std::vector<Case> cases = {
        {"", std::nullopt},
        {"{not json", std::nullopt},
        {"[1,2]", std::nullopt},
        {R"({"mission":"12"})", std::nullopt},
        {R"({"mission":99999999999})", std::nullopt},
        {R"({"revealed_words":7})", std::nullopt},
        {"{}", WordProgress::MissionPlayingData{}},
        {R"({"mission":3,"revealed_words":",gate,,age,"})", WordProgress::MissionPlayingData{3, 0, {"gate", "age"}, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WordProgress::Parse(c.text), c.expected);
    }
}

namespace {
// Lets the dictionary see only lists written by the test: the temporary directory becomes the
// asset root and the overlays are cleared, so a list missing here cannot be found elsewhere.
class DictionaryLists : public testing::Test {
public:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("parkhaven_words_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "words");
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        eng::Assets::SetRoot(dir.string());
        eng::Assets::ClearOverlayRoots();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        std::filesystem::remove_all(dir);
    }
    void Write(int n, const std::string& text) { std::ofstream(dir / "words" / (std::to_string(n) + ".txt"), std::ios::binary) << text; }
};
} // namespace

TEST_F(DictionaryLists, ReadsOneListAFrameAndAnswersByLength) {
    Write(3, "cat dog\n");            // LF-ended
    Write(4, "cats\r\ndogs\r\n");     // CRLF
    Write(5, "apple  pears apple");   // two spaces, a repeat
    Write(10, "abcdefghij");
    // no list 7
    auto* d = eng::GameObject::Create("WordDictionary")->AddComponent<WordDictionary>();
    d->Init();
    EXPECT_FALSE(d->IsWordIsInDictionary("cat")) << "a lookup before its list is read is false";
    // Three frames read at most three of the eleven lists, so loading cannot be over yet. The
    // limit on the next loop turns a load that never ends into a failure instead of a hang.
    for (int i = 0; i < 3 && !d->IsLoaded(); ++i) eng::Engine::Step();
    EXPECT_FALSE(d->IsLoaded()) << "one list a frame: eleven lists take eleven frames";
    for (int i = 0; i < 20 && !d->IsLoaded(); ++i) eng::Engine::Step();
    ASSERT_TRUE(d->IsLoaded());

    struct Case {
        const char* word;
        bool listed;
    };
    // DoG shows that case is ignored. kitchen needs the missing list 7, abcdefghijk is longer than
    // the words of the longest list, and cow has a list that lacks it.
    for (const Case& c : std::vector<Case>{{"dog", true}, {"DoG", true}, {"dogs", true}, {"cats", true},
                                          {"pears", true}, {"apple", true}, {"", false}, {"abcdefghij", true},
                                          {"abcdefghijk", false}, {"kitchen", false}, {"cow", false}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(d->IsWordIsInDictionary(c.word), c.listed);
    }
    EXPECT_EQ(d->wordDictionaries()[5]->size(), 2u) << "white-space runs split, empty pieces dropped, repeats kept once";
    // An entry that has a value but no words means the length was dealt with and found empty; the
    // assertion also guards the dereference below.
    ASSERT_TRUE(d->wordDictionaries()[7].has_value());
    EXPECT_TRUE(d->wordDictionaries()[7]->empty()) << "a missing list leaves its length empty";
}
