/*
 * Tracks events through a controller and reads the result back from disk as JSON, one object per
 * line. It covers which build environments write, how quotes and line breaks in a name survive,
 * where names are cut, and which controller holds the shared instance across a scene load. The
 * file is read straight after Track, with no frame stepped in between, so the tests rely on the
 * line being on disk by then.
 */
#include <nlohmann/json.hpp>

#include "core/AnalyticsController.h"
#include "ServicesFixture.h"
#include "engine/core/scene.h"

namespace {

struct AnalyticsTest : ServicesFixture {
    // A missing file reads as an empty string and gives an empty list. A malformed line makes
    // parse throw, which fails the test.
    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> out;
        std::istringstream lines(ReadFile(dataDir / AnalyticsController::FileName));
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTest, EventsAreJsonLinesExceptInDevelopment) {
    struct Case { Data::ENVIRONMENT env; bool written; };
    for (Case c : {Case{Data::ENVIRONMENT::PRODUCTION, true}, Case{Data::ENVIRONMENT::STAGING, true},
                   Case{Data::ENVIRONMENT::DEVELOPMENT, false}}) {
        // Both earlier cases leave a file behind, which would make the existence check in the
        // development case fail.
        std::filesystem::remove(dataDir / AnalyticsController::FileName);
        __Config::env = c.env;
        auto* a = Spawn<AnalyticsController>();
        a->Track("Mission_12");
        a->Track("say \"hi\"\n");
        EXPECT_EQ(std::filesystem::exists(dataDir / AnalyticsController::FileName), c.written)
            << __Config::EnvironmentName(c.env);
        if (c.written) {
            auto events = Events();
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0]["event"], "Mission_12");
            EXPECT_EQ(events[1]["event"], "say \"hi\"\n") << "names are escaped, one event per line";
            EXPECT_TRUE(eng::DateTime::Parse(events[0]["time"].get<std::string>()).has_value());
        }
        // The first controller stays the instance while it lives, so each pass removes its own
        // before the next one spawns.
        eng::GameObject::DestroyImmediate(a->gameObject());
    }
}

TEST_F(AnalyticsTest, FirstControllerStaysTheInstanceAndSurvivesSceneChanges) {
    eng::SceneManager::Register("One", [](eng::Scene&) {});
    eng::SceneManager::Register("Two", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("One");
    auto* first = Spawn<AnalyticsController>("A");
    // Held through a handle because the scene load destroys this object; a raw pointer would
    // dangle, while the handle turns false.
    eng::Handle<AnalyticsController> second = Spawn<AnalyticsController>("B");
    EXPECT_EQ(AnalyticsController::instance.Get(), first);
    eng::SceneManager::LoadScene("Two");
    StepFrames(1);
    ASSERT_TRUE(AnalyticsController::instance) << "kept across the scene change";
    EXPECT_EQ(AnalyticsController::instance.Get(), first);
    EXPECT_FALSE(second) << "the second one went with its scene";
    eng::GameObject::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(AnalyticsController::instance);
}

TEST_F(AnalyticsTest, OverlongNamesAreCut) {
    __Config::env = Data::ENVIRONMENT::PRODUCTION;
    Spawn<AnalyticsController>()->Track(std::string(500, 'x'));
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"].get<std::string>().size(), AnalyticsController::MaxEventNameLength);
}

} // namespace
