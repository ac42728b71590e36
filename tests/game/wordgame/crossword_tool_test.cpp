// The crossword authoring tool on its own scene, with a stand-in generator
// (tests/assets/crossword_tool/fake_generator.py, run through the real
// eng::Process by /usr/bin/python) or the shipped one (tools/content/crossword.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "wordgame/CrosswordGenerator.h"
#include "wordgame/CrosswordToolBoot.h"
#include "wordgame/DisplayComponentCtrl.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFake = fs::path(PARKHAVEN_TEST_ASSETS) / "crossword_tool" / "fake_generator.py";
const fs::path kRealGenerator = fs::path(PARKHAVEN_SOURCE_ASSETS) / ".." / "tools" / "content" / "crossword.py";

// "@cat,cats,dog" laid out 5 x 5 by the shipped generator: the mark sits
// before cat, cats runs down through its c.
const std::string kCatsReply = "\ndog--\n---c-\n-@cat\n---t-\n---s-\n";
// Row by row this reads dog##, ###c#, ##cat, ###t#, ###s#. A cell's index is row * 5 + column, so
// cat takes 12 to 14 and cats runs down through 8, 13, 18 and 23, sharing the a at 13.
const std::string kCatsGrid = "dog#####c###cat###t####s#";

class CrosswordTool : public testing::Test {
public:
    fs::path dir;
    CrosswordGenerator* tool = nullptr;
    std::vector<std::string> log;
    int sink = 0;

    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart, and the counter keeps
        // tests within one process apart.
        dir = fs::temp_directory_path() / ("parkhaven_crossword_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(counter++));
        fs::create_directories(dir);
        fs::copy_file(kFake, dir / "crossword.py");
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        // The lambda captures this, so TearDown must remove the sink before the fixture goes away.
        // Each line is copied because a string_view does not own its text.
        sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { log.emplace_back(line); });
        CrosswordToolBoot::RegisterScene(dir.string());
        ASSERT_TRUE(eng::SceneManager::LoadScene(CrosswordToolBoot::sceneName));
        eng::Engine::Step();
        tool = CrosswordToolBoot::Find();
        ASSERT_NE(tool, nullptr);
    }

    void TearDown() override {
        eng::Log::RemoveSink(sink);
        eng::Engine::Shutdown();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps \r\n and \n exactly as given, truncation replaces an earlier step's
        // text, and the stream closes on return, before a button is pressed.
        std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // A missing file reads as an empty string, just like an empty one, so tests that care about
    // absence ask fs::exists.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Each call's arguments after the script's path.
    std::vector<std::vector<std::string>> Calls() const {
        // calls.txt holds one JSON array per call, such as ["@cat,cats,dog","5","5"]. Without the
        // file the result is empty; a malformed line makes the parse throw.
        std::vector<std::vector<std::string>> out;
        std::istringstream lines(Read("calls.txt"));
        for (std::string line; std::getline(lines, line);)
            out.push_back(nlohmann::json::parse(line).get<std::vector<std::string>>());
        return out;
    }
    // crossword.py stays the fake and the shipped script is placed beside it as real.py, so
    // calls.txt is still written for the tests that count calls.
    void UseRealGenerator() { fs::copy_file(kRealGenerator, dir / "real.py"); }
    // The attempt is over when the click handler returns, so callers check its result at once
    // without stepping the engine.
    void Generate(const std::string& words, int cols, int rows) {
        tool->WordsText->SetText(words);
        tool->ColsText->SetText(std::to_string(cols));
        tool->RowsText->SetText(std::to_string(rows));
        tool->OnClickGenerateButton();
    }
    std::string Verdict() const {
        eng::Text* t = tool->ValidityText.Get();
        return t && t->gameObject()->activeSelf() ? t->text : "(hidden)";
    }
    bool Logged(const std::string& part) const {
        for (const std::string& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CrosswordTool, GenerateMarksThePrefixWordAndShowsThePlainWords) {
    EXPECT_EQ(Verdict(), "(hidden)") << "the verdict label is hidden until a grid is judged";
    Write("reply.txt", kCatsReply);
    Generate("Cat;cats;dog;", 5, 5);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"@cat,cats,dog", "5", "5"}))
        << "trailing ; dropped, lower case, the prefix word behind the first mark";
    EXPECT_EQ(tool->_crossword, kCatsGrid) << "empty cells and the mark's cell read as #";
    EXPECT_EQ(tool->DisplayComponent->words(), (std::vector<std::string>{"cat", "cats", "dog"}));
    EXPECT_EQ(Verdict(), "VALID");
    EXPECT_TRUE(tool->currentListValid());
    EXPECT_EQ(tool->lastReport, "Generate: VALID");
}

TEST_F(CrosswordTool, AThirteenthMarkFailsTheAttemptAndNamesTheLine) {
    // "ab" begins thirteen longer words: one mark each, one more than there are.
    std::string words = "ab";
    for (char c = 'c'; c < 'c' + 13; ++c) words += std::string(";ab") + c;
    Write("list.txt", "7," + words + "\n");
    tool->OnClickLoadButton();
    tool->OnClickGenerateButton();
    EXPECT_FALSE(fs::exists(dir / "calls.txt")) << "the generator is not asked without marks";
    EXPECT_EQ(tool->lastReport, "Generate: no grid");
    EXPECT_TRUE(Logged("no mark left")) << "the log names the mark shortage";
    EXPECT_TRUE(Logged("line 1 (7,ab;"));
    EXPECT_FALSE(tool->currentListValid());
    // Twelve are enough.
    fs::remove(dir / "calls.txt");
    Write("reply.txt", "\n-\n");
    // The loop above added ;abc to ;abo. Each is four characters long, so cutting four drops ;abo
    // and leaves twelve longer words.
    tool->WordsText->SetText(words.substr(0, words.size() - 4));
    tool->ColsText->SetText("1");
    tool->RowsText->SetText("1");
    tool->OnClickGenerateButton();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0][0].substr(0, 4), "?ab,") << "the twelfth mark is the last";
}

TEST_F(CrosswordTool, FailedGenerationsLeaveTheGridAndTheVerdictAsTheyWere) {
    Write("reply.txt", kCatsReply);
    Generate("cat;cats;dog", 5, 5);
    ASSERT_EQ(Verdict(), "VALID");
    struct Case {
        const char* what;
        std::string reply, error, status;
    };
    // A usable reply needs no error text, exit status 0, a leading line break and exactly the
    // asked number of rows and columns. The first two cases carry a good grid, so only the error
    // text or the status can reject them.
    const Case cases[] = {
        {"error text", kCatsReply, "Traceback: something broke\n", "0"},
        {"a failing exit status", kCatsReply, "", "3"},
        {"empty output", "", "", "0"},
        {"a line break only", "\n", "", "0"},
        {"no leading line break", "dog--\n---c-\n-@cat\n---t-\n---s-\n", "", "0"},
        {"four rows of five", "\ndog--\n---c-\n-@cat\n---t-\n", "", "0"},
        {"rows of four", "\ndog-\n---c\n-@ca\n---t\n---s\n", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three files are rewritten each time, so an error text or status from the case before
        // cannot cause the failure.
        Write("reply.txt", c.reply);
        Write("error.txt", c.error);
        Write("status.txt", c.status);
        Generate("sun;son", 5, 5);
        EXPECT_EQ(tool->lastReport, "Generate: no grid");
        EXPECT_EQ(tool->_crossword, kCatsGrid);
        EXPECT_EQ(tool->DisplayComponent->words(), (std::vector<std::string>{"cat", "cats", "dog"}));
        EXPECT_EQ(Verdict(), "VALID") << "the label keeps the old verdict";
        // The fields now hold sun;son while the grid still belongs to the cats list, so validity
        // must follow the list and not the label.
        EXPECT_FALSE(tool->currentListValid()) << "but the new list has no grid of its own";
    }
}

TEST_F(CrosswordTool, AHangingGeneratorIsStoppedAtTheTimeOut) {
    // The wait asked for is far longer than the 0.3 s limit and the reply is a good one, so only
    // the limit can fail the attempt. The 10 s bound leaves room for a slow machine.
    Write("sleep.txt", "30");
    Write("reply.txt", kCatsReply);
    tool->generatorTimeout = 0.3f;
    const auto begin = std::chrono::steady_clock::now();
    Generate("cat;cats;dog", 5, 5);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    EXPECT_EQ(tool->lastReport, "Generate: no grid");
    EXPECT_TRUE(Logged("did not finish"));
}

TEST_F(CrosswordTool, WordsWithQuotesAndSpacesArriveAsOneArgument) {
    Write("reply.txt", "\n-\n");
    Generate("It's \"a\" cat;dog x", 1, 1);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"it's \"a\" cat,dog x", "1", "1"}));
}

TEST_F(CrosswordTool, AGeneratorThatCannotStartFailsTheAttempt) {
    tool->interpreter = (dir / "no-such-interpreter").string();
    Write("list.txt", "1,cat;cats;dog\n");
    tool->OnClickLoadButton();
    tool->OnClickGenerateButton();
    EXPECT_EQ(tool->lastReport, "Generate: no grid");
    EXPECT_TRUE(Logged("could not be started"));
    // Next still records a failed attempt: the line goes to both files with nothing after its last
    // comma.
    tool->OnClickNextButton();
    EXPECT_EQ(Read("list_out.txt"), "1,cat;cats;dog,\n") << "never an empty grid saved as valid";
    EXPECT_EQ(Read("list_not_completed.txt"), "1,cat;cats;dog,\n");
}

// Walks one list from load to past its end, each step relying on the line and files the one before
// left. The source has CRLF line ends and the expected output LF alone, so no carriage return may
// reach a saved line.
TEST_F(CrosswordTool, SaveAndNavigation) {
    Write("list.txt", "1,cat;cats;dog\r\n2,sun;son\r\n3,ant;tan\r\n");
    tool->ColsText->SetText("5");
    tool->RowsText->SetText("5");
    tool->OnClickLoadButton();
    EXPECT_EQ(tool->WordsText->text(), "cat;cats;dog");
    tool->OnClickPrevButton();
    EXPECT_EQ(tool->WordsText->text(), "cat;cats;dog") << "before the first line nothing is copied";
    tool->OnClickNextButton();
    EXPECT_FALSE(fs::exists(dir / "list_out.txt")) << "Next without Generate appends nothing";
    EXPECT_EQ(tool->WordsText->text(), "cat;cats;dog");

    Write("reply.txt", kCatsReply);
    tool->OnClickGenerateButton();
    tool->OnClickNextButton();
    EXPECT_EQ(Read("list_out.txt"), "1,cat;cats;dog," + kCatsGrid + "\n");
    EXPECT_EQ(tool->WordsText->text(), "sun;son");
    EXPECT_TRUE(tool->_crossword.empty());

    // sun and son cannot both sit in this grid: the search misses them.
    tool->OnClickGenerateButton();
    EXPECT_EQ(Verdict(), "INVALID");
    tool->OnClickNextButton();
    EXPECT_EQ(Read("list_out.txt"), "1,cat;cats;dog," + kCatsGrid + "\n2,sun;son,\n");
    EXPECT_EQ(Read("list_not_completed.txt"), "2,sun;son,\n");

    // After a valid list, a list whose generation fails is not judged by the
    // grid still on show.
    Write("error.txt", "no layout\n");
    tool->OnClickGenerateButton();
    tool->OnClickNextButton();
    EXPECT_EQ(Read("list_not_completed.txt"), "2,sun;son,\n3,ant;tan,\n");
    tool->OnClickNextButton();
    tool->OnClickNextButton();
    EXPECT_EQ(tool->WordsText->text(), "ant;tan") << "past the last line nothing is copied";
}

TEST_F(CrosswordTool, PrepareGivesTheSameLinesForLfAndCrlfSources) {
    const std::string source = "1,cat,dog,,bird\n2,sun,moon,\n3,one\n";
    std::string crlf;
    for (char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Write("missionconfig_original.csv", source);
    tool->OnClickPrepareButton();
    const std::string fromLf = Read("missionconfig_prepared.csv");
    // The comma after the id stays, later ones become semicolons, and empty cells vanish, so
    // cat,dog,,bird gives cat;dog;bird.
    EXPECT_EQ(fromLf, "1,cat;dog;bird\n2,sun;moon\n3,one\n") << "no word loses its last letter";
    // Without this removal the first pass's file could satisfy the check even if the second pass
    // wrote nothing.
    fs::remove(dir / "missionconfig_prepared.csv");
    Write("missionconfig_original.csv", crlf);
    tool->OnClickPrepareButton();
    EXPECT_EQ(Read("missionconfig_prepared.csv"), fromLf);
    EXPECT_EQ(tool->lastReport, "Prepare: 3 lines");
}

TEST_F(CrosswordTool, JoinTakesTheFirstSecondTryGridAndSkipsLinesWithout) {
    Write("list_out_try_1.txt", "id,words,grid\n1,a;b,GRIDONE\n2,c;d,\n3,e;f,\n4,g\n");
    Write("list_out_try_2.txt", "2,c;d,x,GRIDTWO\n2,c;d,x,LATER\n3,e;f\n4\n");
    tool->OnClickJoinButton();
    EXPECT_EQ(Read("joined.txt"), "1,a;b,GRIDONE\n2,c;d,GRIDTWO\n");
    EXPECT_EQ(tool->lastReport, "Join: 2 lines");
}

TEST_F(CrosswordTool, AutomateTriesElevenTimesThenMovesOn) {
    UseRealGenerator();
    Write("list.txt", "1,cat;cats;dog\n2,elephantine;zz\n3,ant;tan;tab\n");
    tool->ColsText->SetText("5");
    tool->RowsText->SetText("5");
    tool->Automate();
    EXPECT_EQ(tool->lastReport, "Automate: 3 lines, 2 valid");
    EXPECT_EQ(Read("list_not_completed.txt"), "2,elephantine;zz,\n");
    int middle = 0;
    for (const auto& call : Calls()) middle += call[0] == "elephantine,zz";
    EXPECT_EQ(middle, 11);
    EXPECT_EQ(Calls().size(), 13u) << "the two others succeed at once";
    const std::string out = Read("list_out.txt");
    EXPECT_NE(out.find("1,cat;cats;dog," + kCatsGrid + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("2,elephantine;zz,\n"), std::string::npos) << out;
    EXPECT_FALSE(tool->_automationStarted);
}

TEST_F(CrosswordTool, MakeFinalStopsAtTheFirstRowWithoutASolution) {
    UseRealGenerator();
    std::string table;
    // These rows only fill the table up to row 26: the report counts two lines, which are rows 26
    // and 27.
    for (int i = 0; i < 26; ++i) table += std::to_string(i) + ",unused\n";
    table += "26,cat;act\n27,Sun;Son;\n28,abcdefghijk\n29,dog;god\n";
    Write("missionconfig_prepared.csv", table);
    tool->OnClickMakeFinalButton();
    EXPECT_EQ(tool->lastReport, "MakeFinal: 2 lines, stopped at row 28");
    EXPECT_TRUE(Logged("can't find solution at row 28"));
    // dog;god would be sent as dog,god, so its absence from the calls shows that row 29 was not
    // tried.
    for (const auto& call : Calls()) EXPECT_NE(call[0], "dog,god") << "the pass stops at row 28";
}

} // namespace
