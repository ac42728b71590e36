// --validate-content on the battle stages: lane layouts, garrisons against
// the lanes, stage templates and boss links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../data/content_fixture.h"
#include "data/ContentValidator.h"
#include "data/Items.h"

namespace fs = std::filesystem;

namespace {
// An empty list gives an empty string, so a test can compare the result with "" and a failure
// prints the whole list of problems, one to a line.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += p + "\n";
    return s;
}
// Matches on part of a problem's text, so a test can name the file, line and fault without fixing
// the rest of the message.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}
} // namespace

// Each test works on its own temporary copy of the content, so it can break files there while the
// source assets stay as they are.
struct StageContent : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = content_test::UniqueTempDir("stage_content");
        for (const char* f : {"appconfig.txt", "missionconfig.csv", "house_upgrades_economy.csv", "token_and_food_configs.csv"})
            fs::copy_file(fs::path(PARKHAVEN_SOURCE_ASSETS) / f, dir / f);
        fs::create_directories(dir / "Prefabs");
        // Takes the templates whose names begin with BattleStage (rfind at position 0 is a prefix
        // test) and two numbered stages, and leaves the other prefabs out.
        for (const auto& e : fs::directory_iterator(fs::path(PARKHAVEN_SOURCE_ASSETS) / "Prefabs"))
            if (e.path().filename().string().rfind("BattleStage", 0) == 0 || e.path().filename() == "Stage101.json" ||
                e.path().filename() == "Stage642.json")
                fs::copy_file(e.path(), dir / "Prefabs" / e.path().filename());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces column 1 of raw line n.
    void SetLane(int n, const std::string& layout) {
        std::ifstream in(dir / "missionconfig.csv");
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // n counts from 1 at the top of the file, as the problem messages do, and must not pass
        // the last line.
        std::string& line = lines[size_t(n - 1)];
        // Keeps the first comma and what follows it, so the mission's other columns survive. A
        // line without a comma would make substr throw.
        line = layout + line.substr(line.find(','));
        // Opening for output empties the file, which is why the lines were read into memory first.
        std::ofstream out(dir / "missionconfig.csv", std::ios::binary);
        for (const auto& l : lines) out << l << "\n";
    }
};

TEST_F(StageContent, TheShippedStagesPass) {
    EXPECT_EQ(Joined(ContentValidator::Validate(PARKHAVEN_SOURCE_ASSETS)), "");
    Items items;
    ASSERT_TRUE(items.LoadFromFolder(dir.string()).configLoaded);
    EXPECT_EQ(Joined(ContentValidator::ValidateBattleStages(items, dir.string())), "")
        << "the copy holds every stage the records name";
}

TEST_F(StageContent, BrokenLanesTemplatesAndGarrisonsAreNamed) {
    SetLane(12, "Q---T---T---T--");
    SetLane(13, "----T----");
    SetLane(14, "-T-T-T-T-T-T-T-T-T-T-T-");
    // Two trenches are left, so trench 3 does not exist for the garrison.
    SetLane(41, "--T--T--"); // mission 41's record garrisons trenches 3 and 4
    fs::remove(dir / "Prefabs" / "BattleStageSnow.json");
    const auto problems = ContentValidator::Validate(dir.string());
    EXPECT_TRUE(Mentions(problems, "missionconfig.csv line 12: lane layout holds \"Q\"")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "missionconfig.csv line 13: lane layout has 1 trenches")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "missionconfig.csv line 14: lane layout has 11 trenches")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "missionconfig.csv line 41: mission 41 garrisons trench 3")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "stage template \"BattleStageSnow\" is missing")) << Joined(problems);
    EXPECT_FALSE(Mentions(problems, "line 15:")) << "only the broken lines";
}
