/*
 * Gives each test an empty folder of its own and starts the engine in it, then undoes every global
 * change afterwards. Tests advance the game only by stepping frames, create components with Spawn,
 * and check effects through the log and files on disk. No LocalStore exists until a test calls
 * MakeStore. A derived fixture that overrides SetUp has to call this one first, because the folder
 * and the engine come from here.
 */
#pragma once
// A running engine with a temporary data folder and preference store, the
// build environment and settings restored after each test, and every log
// line kept for inspection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/__Config.h"
#include "core/DeviceInfo.h"
#include "core/LocalStore.h"
#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/net/settings.h"
#include "engine/prefs/prefs.h"

struct ServicesFixture : testing::Test {
    std::filesystem::path dataDir;
    std::vector<std::string> logLines;
    std::unique_ptr<LocalStore> store;

    void SetUp() override {
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run in parallel out of each
        // other's folders.
        dataDir = std::filesystem::temp_directory_path() /
                  ("parkhaven_services_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        // Clears what an aborted run with the same process id may have left.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::EngineConfig cfg;
        cfg.dataDir = dataDir.string();
        eng::Engine::Init(cfg);
        eng::Prefs::Open(dataDir.string());
        eng::Settings::Reset();
        // These are globals that tests overwrite freely, so the values are saved before the test
        // body runs.
        _savedEnv = __Config::env;
        _savedServer = __Config::inHouseServerEnabled;
        _savedLocalization = __Config::localizationEnabled;
        // A fixed device keeps results independent of the machine; language selection, for one,
        // depends on it.
        DeviceInfo::Override({std::string("English"), std::string("Test Model"), std::string("Linux 6.0")});
        // Each line is copied because the view need not outlive the call. The sink points at this
        // fixture, so it has to be removed before the fixture goes away.
        _sink = eng::Log::AddSink([this](eng::LogLevel, std::string_view l) { logLines.emplace_back(l); });
    }

    void TearDown() override {
        eng::Http::AbortAll();
        eng::Http::Poll();
        store.reset();
        eng::Engine::Shutdown();
        eng::Prefs::Close();
        eng::Settings::Reset();
        eng::DateTime::SetClockOverride(nullptr);
        __Config::env = _savedEnv;
        __Config::inHouseServerEnabled = _savedServer;
        __Config::localizationEnabled = _savedLocalization;
        DeviceInfo::Override({});
        // Removed after the shutdown, so lines logged while the engine closes still reach
        // logLines.
        eng::Log::RemoveSink(_sink);
        std::filesystem::remove_all(dataDir);
    }

    LocalStore& MakeStore() {
        // On a second call the new store is constructed before the old one is destroyed, so both
        // exist for a moment.
        store = std::make_unique<LocalStore>();
        return *store;
    }

    static void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) eng::Engine::Step();
    }
    // Headless frames of 1/64 s until `seconds` of game time have passed.
    static void StepSeconds(float seconds) {
        // Rounds to the nearest frame: 0.2 s is 12.8 frames and gives 13.
        int frames = int(seconds * 64.0f + 0.5f);
        StepFrames(frames);
    }

    // Searches every line since SetUp and nothing is cleared in between, so a check that something
    // was not logged must come before the step that logs it.
    bool Logged(std::string_view text) const {
        for (auto& l : logLines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // A file that cannot be opened gives an empty string, not an error.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    template <class T>
    static T* Spawn(const char* name = "Service") {
        // The object is active from the start, so the component wakes before the caller can set
        // any field. When fields are needed earlier, create the object, deactivate it, add the
        // component and activate it last.
        return eng::GameObject::Create(name)->AddComponent<T>();
    }

private:
    Data::ENVIRONMENT _savedEnv{};
    bool _savedServer = false;
    bool _savedLocalization = false;
    int _sink = 0;
};
