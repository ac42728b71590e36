/*
 * Checks how a setting is looked up: a value set in the process wins over an environment variable,
 * which wins over the JSON file in the engine's data directory. The settings are static, so the
 * fixture points the engine at a fresh directory and resets them before and after each test. Log
 * output is captured to check what is reported about the file and that values stay out of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/settings.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct SettingsFixture : testing::Test {
    fs::path dir;
    std::vector<std::string> logLines;
    int sink = 0;
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the directory is still cleared first
        // in case an earlier process had the same id.
        dir = fs::temp_directory_path() / ("parkhaven_settings_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        EngineConfig cfg;
        cfg.dataDir = dir.string();
        Engine::Init(cfg);
        Settings::Reset();
        // Added after Engine::Init, so start-up messages are not captured and a test may expect no
        // lines at all. The sink captures this, so it must be removed before the fixture goes
        // away.
        sink = Log::AddSink([this](LogLevel, std::string_view l) { logLines.emplace_back(l); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        // The environment belongs to the process; a variable left set would beat the file in later
        // tests.
        unsetenv("PARKHAVEN_CHAT_BEARER_TOKEN");
        Settings::Reset();
        Engine::Shutdown();
        fs::remove_all(dir);
    }
    void WriteFile(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Reset makes the next lookup read it.
        std::ofstream(dir / Settings::FileName) << text;
        Settings::Reset();
    }
};

TEST_F(SettingsFixture, OverrideBeatsEnvironmentBeatsFile) {
    WriteFile(R"({"chat_bearer_token": "from-file", "clock_url": "http://clock.local", "empty": ""})");
    EXPECT_EQ(Settings::Get("clock_url").value_or(""), "http://clock.local");
    EXPECT_EQ(Settings::Get("chat_bearer_token").value_or(""), "from-file");

    setenv("PARKHAVEN_CHAT_BEARER_TOKEN", "from-env", 1);
    EXPECT_EQ(Settings::Get("chat_bearer_token").value_or(""), "from-env");

    Settings::Set("chat_bearer_token", "from-process");
    EXPECT_EQ(Settings::Get("chat_bearer_token").value_or(""), "from-process");
    // Setting an empty value withdraws the override, and the environment shows through again.
    Settings::Set("chat_bearer_token", "");
    EXPECT_EQ(Settings::Get("chat_bearer_token").value_or(""), "from-env");

    EXPECT_FALSE(Settings::Has("empty")) << "an empty value is no value";
    EXPECT_FALSE(Settings::Has("not_there"));
    EXPECT_EQ(Settings::Get("not_there", "fallback"), "fallback");
}

TEST_F(SettingsFixture, EnvironmentNamesAreUpperCaseWithUnderscores) {
    EXPECT_EQ(Settings::EnvironmentName("chat_bearer_token"), "PARKHAVEN_CHAT_BEARER_TOKEN");
    // Dots and dashes both become underscores, so keys that differ only in these characters share
    // one variable.
    EXPECT_EQ(Settings::EnvironmentName("api.path-v2"), "PARKHAVEN_API_PATH_V2");
}

TEST_F(SettingsFixture, BadFilesAreIgnoredAndNoValueIsLogged) {
    // The files are unparsable text, valid JSON that is not an object, and an object with a number
    // where text is needed. The last one stays in place after the loop, where its good entry must
    // still be readable.
    for (const char* text : {"{not json", "[\"a\"]", R"({"chat_bearer_token": 5, "ok": "s3cr3t-value"})"}) {
        WriteFile(text);
        EXPECT_FALSE(Settings::Has("chat_bearer_token")) << text;
    }
    EXPECT_EQ(Settings::Get("ok").value_or(""), "s3cr3t-value");
    ASSERT_FALSE(logLines.empty()) << "a bad file is reported";
    for (auto& l : logLines) EXPECT_EQ(l.find("s3cr3t"), std::string::npos) << l;
}

TEST_F(SettingsFixture, MissingFileIsNoValueAndNoMessage) {
    EXPECT_FALSE(Settings::Has("clock_url"));
    // Having no file is a normal setup, unlike a bad file, which is reported.
    EXPECT_TRUE(logLines.empty());
}

} // namespace
