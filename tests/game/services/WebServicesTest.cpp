#include <thread>

#include "core/APIController.h"
#include "core/Slackbot.h"
#include "core/WorldClock.h"
#include "ServicesFixture.h"
#include "support/local_http_server.h"

namespace {

struct WebServicesTest : ServicesFixture {
    LocalHttpServer server;

    // Steps headless frames (real time passes too, for the server) until
    // `done` holds; false when neither limit was enough.
    static bool PumpUntil(const std::function<bool()>& done, int maxFrames = 4000, double realSeconds = 10.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        for (int i = 0; i < maxFrames && !done(); ++i) {
            eng::Engine::Step();
            if (std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
};

// ---- clock ----

TEST_F(WebServicesTest, ClockTakesTheServiceTimeAndAddsTheElapsedDeviceTime) {
    server.http.Get("/api/json/utc/now", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"$id":"1","currentDateTime":"2021-03-04T05:06Z","utcOffset":"00:00:00"})",
                        "application/json");
    });
    server.Start();
    eng::DateTime device = eng::DateTime::FromParts(2030, 1, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);
    eng::DateTime::SetClockOverride([&] { return device; });
    eng::Settings::Set(WorldClock::AddressSetting, server.Url("/api/json/utc/now"));

    auto* clock = Spawn<WorldClock>("WorldClock");
    EXPECT_EQ(clock->GetWorldTime(), eng::DateTime::MinValue()) << "nothing fetched yet";
    ASSERT_TRUE(PumpUntil([&] { return clock->timeFetched; }));
    EXPECT_EQ(clock->timeStamp, eng::DateTime::FromParts(2021, 3, 4, 5, 6, 0, 0, eng::DateTimeKind::Utc));
    EXPECT_EQ(clock->fetchedTime, device);
    device = device.AddSeconds(10);
    EXPECT_EQ(clock->GetWorldTime(), eng::DateTime::FromParts(2021, 3, 4, 5, 6, 10, 0, eng::DateTimeKind::Utc));
    EXPECT_TRUE(Logged("world time fetched!"));
    EXPECT_EQ(clock->attempts, 1);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(WebServicesTest, ClockRejectsAnErrorPageAndRetriesLater) {
    std::atomic<int> calls{0};
    server.http.Get("/api/json/utc/now", [&](const httplib::Request&, httplib::Response& res) {
        if (calls++ == 0) {
            // An error page that even carries a plausible field must not count.
            res.status = 503;
            res.set_content(R"({"currentDateTime":"1999-01-01T00:00Z"})", "application/json");
        } else {
            res.set_content(R"({"currentDateTime":"2022-07-08T09:10Z"})", "application/json");
        }
    });
    server.Start();
    eng::Settings::Set(WorldClock::AddressSetting, server.Url("/api/json/utc/now"));
    auto* clock = Spawn<WorldClock>("WorldClock");
    ASSERT_TRUE(PumpUntil([&] { return calls.load() >= 1 && clock->attempts >= 1 && eng::Http::ActiveCount() == 0; }));
    StepFrames(2);
    EXPECT_FALSE(clock->timeFetched);
    EXPECT_EQ(clock->GetWorldTime(), eng::DateTime::MinValue());
    ASSERT_TRUE(PumpUntil([&] { return clock->timeFetched; }));
    EXPECT_EQ(clock->attempts, 2);
    EXPECT_EQ(clock->timeStamp, eng::DateTime::FromParts(2022, 7, 8, 9, 10, 0, 0, eng::DateTimeKind::Utc));
    EXPECT_GE(eng::Time::realtimeSinceStartup(), WorldClock::FirstRetrySeconds) << "the retry waited";
}

TEST_F(WebServicesTest, ClockResponsesParseStrictly) {
    struct Case { const char* body; bool ok; };
    for (Case c : {
             Case{R"({"currentDateTime":"2021-03-04T05:06Z"})", true},
             Case{R"({"currentDateTime":"2021-03-04T05:06"})", true},
             Case{R"({"currentDateTime":"2021-03-04T05:06:59.123Z"})", true},
             Case{R"({"currentDateTime":"2024-02-29T23:59Z"})", true},
             Case{R"({"currentDateTime":"2023-02-29T10:00Z"})", false},
             Case{R"({"currentDateTime":"2021-13-04T05:06Z"})", false},
             Case{R"({"currentDateTime":"2021-03-04T24:06Z"})", false},
             Case{R"({"currentDateTime":"2021-03-04 05:06Z"})", false},
             Case{R"({"currentDateTime":"2021-3-4T5:6Z"})", false},
             Case{R"({"currentDateTime":"2021-03-04T05:06Zjunk"})", false},
             Case{R"({"currentDateTime":"2021-03-04T05"})", false},
             Case{R"({"currentDateTime":20210304})", false},
             Case{R"({"time":"2021-03-04T05:06Z"})", false},
             Case{R"(["2021-03-04T05:06Z"])", false},
             Case{"<html>Service Unavailable</html>", false},
             Case{"", false},
         }) {
        EXPECT_EQ(WorldClock::ParseResponse(c.body).has_value(), c.ok) << c.body;
    }
}

TEST_F(WebServicesTest, ClockBacksOffUpToFiveMinutes) {
    EXPECT_EQ(WorldClock::RetryDelay(1), 5.0f);
    EXPECT_EQ(WorldClock::RetryDelay(2), 10.0f);
    EXPECT_EQ(WorldClock::RetryDelay(3), 20.0f);
    EXPECT_EQ(WorldClock::RetryDelay(7), 300.0f);
    EXPECT_EQ(WorldClock::RetryDelay(9000), 300.0f);
}

TEST_F(WebServicesTest, ClockWithoutAnAddressFetchesNothing) {
    auto* clock = Spawn<WorldClock>("WorldClock");
    StepFrames(10);
    EXPECT_FALSE(clock->timeFetched);
    EXPECT_EQ(clock->attempts, 0);
    EXPECT_EQ(eng::Http::ActiveCount(), 0u);
}

// ---- game API ----

TEST_F(WebServicesTest, ApiSwitchedOffSendsNothingAndNeverCallsBack) {
    server.Start();
    __Config::inHouseServerEnabled = false;
    eng::Settings::Set(APIController::AddressSetting, server.Url());
    auto* api = Spawn<APIController>("API");
    int callbacks = 0;
    APIController::Json body = {{"a", "b"}};
    EXPECT_EQ(api->API("/scores", &body, [&](const Data::IOResponse&) { ++callbacks; }, true), nullptr);
    api->Get("/x", nullptr, [&](const Data::IOResponse&) { ++callbacks; });
    api->Post("/x", &body, [&](const Data::IOResponse&) { ++callbacks; });
    StepSeconds(14); // the ping would have run three times
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(eng::Http::ActiveCount(), 0u);
}

TEST_F(WebServicesTest, ApiPingsEveryFourSecondsAfterFive) {
    server.http.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    server.Start();
    __Config::inHouseServerEnabled = true;
    eng::Settings::Set(APIController::AddressSetting, server.Url());
    Spawn<APIController>("API");
    StepSeconds(4.9f);
    EXPECT_EQ(eng::Http::ActiveCount(), 0u) << "no ping before 5 s";
    StepSeconds(0.2f);
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 1; }, 40));
    EXPECT_EQ(server.RequestCount(), 1u);
    StepSeconds(3.5f);
    ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() >= 2; }, 64));
    for (auto& r : server.Requests()) EXPECT_EQ(r.path, "/ping");
}

TEST_F(WebServicesTest, ApiGetSendsPostDataAsHeadersAndPostAsBody) {
    server.http.Get("/profile", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Server", "local");
        res.set_content(R"({"status":"success","code":7,"message":"ok","data":{"coins":5}})", "application/json");
    });
    server.http.Post("/profile", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"status":"failed"})", "application/json");
    });
    server.Start();
    __Config::inHouseServerEnabled = true;
    eng::Settings::Set(APIController::AddressSetting, server.Url());
    auto* api = Spawn<APIController>("API");

    std::vector<Data::IOResponse> got;
    APIController::Json post = {{"user", "ann"}, {"token", "t-1"}};
    api->Get("/profile", &post, [&](const Data::IOResponse& r) { got.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
    EXPECT_TRUE(got[0].success);
    EXPECT_EQ(got[0].errorCode, 7);
    EXPECT_EQ(got[0].message, "ok");
    EXPECT_EQ(got[0].data["coins"], 5);
    EXPECT_EQ(got[0].headers.at("X-Server"), std::vector<std::string>{"local"});
    EXPECT_FALSE(api->connectionLost);

    api->Post("/profile", &post, [&](const Data::IOResponse& r) { got.push_back(r); });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_FALSE(got[1].success);
    ASSERT_TRUE(server.WaitForRequests(2));

    auto requests = server.Requests();
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].Header("user"), "ann");
    EXPECT_EQ(requests[0].Header("token"), "t-1");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(APIController::Json::parse(requests[1].body), post);
}

TEST_F(WebServicesTest, ApiResponsesAreParsedWithAGuard) {
    struct Case { const char* body; bool success; int code; const char* message; };
    for (Case c : {
             Case{R"({"message":"x"})", false, 0, "x"},
             Case{R"({"status":"success","code":7})", true, 7, ""},
             Case{R"({"status":"success","code":"7"})", true, 0, ""},
             Case{R"({"status":true,"code":1e40})", false, 0, ""},
             Case{R"(["status","success"])", false, 0, ""},
             Case{"<html>502 Bad Gateway</html>", false, 0, ""},
             Case{R"({"status":"success", "code": 3)", false, 0, ""},
             Case{"", false, 0, ""},
         }) {
        eng::HttpOperation op;
        op.result = eng::HttpResult::Finished;
        op.body = c.body;
        Data::IOResponse r = APIController::MakeResponse(op);
        EXPECT_EQ(r.success, c.success) << c.body;
        EXPECT_EQ(r.errorCode, c.code) << c.body;
        EXPECT_EQ(r.message, c.message) << c.body;
        EXPECT_EQ(r.str, c.body);
        EXPECT_TRUE(r.texture.empty());
    }
}

TEST_F(WebServicesTest, ApiKeepsImagesByAddress) {
    eng::Texture tex(2, 2);
    tex.Fill(eng::Color32{255, 0, 0, 255});
    auto png = tex.EncodeToPNG();
    std::string pngText(png.begin(), png.end());
    server.http.Get("/avatar.png", [&](const httplib::Request&, httplib::Response& res) { res.set_content(pngText, "image/png"); });
    server.Start();
    __Config::inHouseServerEnabled = true;
    eng::Settings::Set(APIController::AddressSetting, server.Url());
    auto* api = Spawn<APIController>("API");
    bool done = false;
    api->Get("/avatar.png", nullptr, [&](const Data::IOResponse& r) {
        EXPECT_EQ(r.texture.size(), png.size());
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    std::shared_ptr<eng::Texture> cached;
    ASSERT_TRUE(api->TryGetTexture(server.Url("/avatar.png"), cached));
    EXPECT_EQ(cached->width(), 2);
    EXPECT_FALSE(api->TryGetTexture(server.Url("/other.png"), cached));
    EXPECT_EQ(cached, nullptr);
}

TEST_F(WebServicesTest, SecondApiControllerRemovesItself) {
    auto* first = Spawn<APIController>("API1");
    eng::Handle<APIController> second = Spawn<APIController>("API2");
    StepFrames(1);
    EXPECT_EQ(APIController::instance.Get(), first);
    EXPECT_FALSE(second);
}

// ---- feedback ----

TEST_F(WebServicesTest, AppDetailsAreOneLabelledLinePerDetail) {
    MakeStore();
    store->storeData.nickname = "Ann";
    store->storeData.currentRank = 3;
    const std::string expected = "user_name : Ann\n"
                                 "user_rank : 3\n"
                                 "version : " + DeviceInfo::ApplicationVersion() + "\n"
                                 "patch : rating window change\n"
                                 "device_model : Test Model\n"
                                 "os : Linux 6.0\n"
                                 "platform : " + DeviceInfo::Platform() + "\n"
                                 "sdk_ver : " + DeviceInfo::EngineVersion();
    EXPECT_EQ(Slackbot::_GetAppDetails(), expected);
}

TEST_F(WebServicesTest, FeedbackPostCarriesTheBodyAndTokenButNeverLogsOrStoresThem) {
    const std::string token = "xoxb-SECRET-4242-token";
    server.http.Post("/hooks/feedback", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Start();
    eng::Settings::Set(Slackbot::FeedbackAddressSetting, server.Url("/hooks/feedback"));
    eng::Settings::Set(Slackbot::TokenSetting, token);
    eng::Log::SetFile((dataDir / "parkhaven.log").string());
    MakeStore();
    store->storeData.nickname = "Ann";
    store->storeData.currentRank = 3;

    const std::string message = "Great game, but \"reverse\" is hard!\nTwo lines";
    auto op = Slackbot::Send(message, true);
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(PollUntilDone(op));
    ASSERT_TRUE(server.WaitForRequests(1));
    eng::Log::SetFile("");

    auto req = server.Requests().at(0);
    EXPECT_EQ(req.Header("Authorization"), "Bearer " + token);
    EXPECT_EQ(req.Header("Content-Type"), "application/json; charset=UTF-8");
    auto body = nlohmann::ordered_json::parse(req.body);
    EXPECT_EQ(body["text"], message);
    ASSERT_EQ(body["attachments"].size(), 1u);
    EXPECT_EQ(body["attachments"][0]["title"], "App Info");
    EXPECT_EQ(body["attachments"][0]["text"], Slackbot::_GetAppDetails());
    EXPECT_EQ(std::vector<std::string>({"text", "attachments"}),
              std::vector<std::string>({body.begin().key(), std::next(body.begin()).key()}));

    for (auto& line : logLines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("reverse"), std::string::npos) << "the message is not logged: " << line;
    }
    for (auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find("SECRET-4242"), std::string::npos) << entry.path();
    }
}

TEST_F(WebServicesTest, FeedbackWithoutSettingsSendsNothing) {
    server.Start();
    eng::Settings::Set(Slackbot::FeedbackAddressSetting, server.Url("/hooks/feedback"));
    EXPECT_EQ(Slackbot::Send("hello", true), nullptr) << "no token";
    eng::Settings::Set(Slackbot::TokenSetting, "t");
    EXPECT_EQ(Slackbot::Send("hello", false), nullptr) << "no log webhook address";
    StepFrames(3);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(WebServicesTest, FeedbackMessageIsCappedOnACharacterBoundary) {
    std::string message(Slackbot::MaxMessageBytes - 1, 'a');
    message += "\xC3\xA9\xC3\xA9"; // two 2-byte letters straddling the cap
    auto body = Slackbot::BuildBody(message);
    std::string text = body["text"];
    EXPECT_EQ(text.size(), Slackbot::MaxMessageBytes - 1) << "the split letter is dropped whole";
    EXPECT_EQ(Slackbot::CutUtf8("short", 10), "short");
    // Not valid UTF-8 at all: the post still goes out, with replacement characters.
    EXPECT_NO_THROW((void)Slackbot::BuildBody("\xFF\xFE").dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace
