/*
 * Drives the service components by hand, setting a state or calling a method, stepping 1/64 s
 * frames, then reading public counters, fields and the log. It covers logout, delayed uploads,
 * cloud data, the safe area panel, the in-app review flow and the performance scene. Work spread
 * over frames is checked twice where timing matters: once before it may happen and once after. The
 * review tests swap in a client whose operations finish only when the test completes them.
 */
#include "core/CloudSaving.h"
#include "core/GameServicesController.h"
#include "core/InAppReviewController.h"
#include "core/SafeAreaPanelCtrl.h"
#include "engine/render/screen.h"
#include "ServicesFixture.h"

namespace {

using GameServicesTest = ServicesFixture;

TEST_F(GameServicesTest, LogoutOnlyFromConnected) {
    auto* gs = Spawn<GameServicesController>();
    int calls = 0;
    // In both of these states Logout must neither run the callback nor touch the status. The
    // counter lives outside the loop, so the later check for 1 also proves that these two calls
    // added nothing.
    for (auto status : {GameServicesController::ConnectionStatus::CONNECTING,
                        GameServicesController::ConnectionStatus::NOT_CONNECTED}) {
        gs->connectionStatus = status;
        gs->Logout([&] { ++calls; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(gs->connectionStatus, status);
    }
    gs->connectionStatus = GameServicesController::ConnectionStatus::CONNECTED;
    gs->Logout([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gs->connectionStatus, GameServicesController::ConnectionStatus::NOT_CONNECTED);
}

TEST_F(GameServicesTest, SaveGameProgressCollapsesIntoOneUpload) {
    auto* gs = Spawn<GameServicesController>();
    gs->OnKeyValueStoreInitialised(true);
    // Three calls 1/32 s apart; the last at 1/16 s.
    for (int i = 0; i < 3; ++i) {
        // No step before the first call, so the calls fall on frames 0, 2 and 4, which is 0, 1/32
        // and 1/16 s.
        if (i) StepFrames(2);
        gs->SaveGameProgress();
    }
    StepFrames(5); // 0.078 s after the last call, 0.14 s after the first
    EXPECT_EQ(gs->syncUploadCount, 0) << "0.1 s after the last call, not the first";
    // Now eight frames after the last call, 8/64 = 0.125 s, which is past the 0.1 s wait. One
    // upload for three calls shows that each call restarts the wait.
    StepFrames(3);
    EXPECT_EQ(gs->syncUploadCount, 1);
    EXPECT_EQ(gs->postAllLeaderBoardsCount, 1);
    EXPECT_TRUE(Logged("SyncUpload"));
}

TEST_F(GameServicesTest, CloudSyncWaitsForTheStore) {
    auto* gs = Spawn<GameServicesController>();
    MakeStore();
    // The store has not reported itself ready, so both calls must end before they log. These
    // checks have to come first, because the log keeps every line and SyncLoad does appear later.
    gs->SyncLoad(R"({"campaign_wins": 9})");
    gs->SyncUpload();
    EXPECT_FALSE(Logged("SyncLoad"));
    EXPECT_FALSE(Logged("SyncUpload"));
    gs->OnKeyValueStoreInitialised(false);
    EXPECT_TRUE(Logged("CloudServices.NotInitialised !"));
    EXPECT_FALSE(gs->isCloudInitialized);
    gs->OnKeyValueStoreInitialised(true);
    EXPECT_TRUE(gs->isCloudInitialized);
    // Text that does not parse must not throw once the cloud is ready. The log line shows that the
    // call got past the readiness check this time.
    gs->SyncLoad("not json");
    EXPECT_TRUE(Logged("SyncLoad"));
    EXPECT_EQ(GameServicesController::GetMissionWinsFromData(R"({"campaign_wins": 9})"), 9);
    // A missing key and unreadable text both count as zero wins, so a caller can't tell them from
    // a real zero.
    EXPECT_EQ(GameServicesController::GetMissionWinsFromData("{}"), 0);
    EXPECT_EQ(GameServicesController::GetMissionWinsFromData("garbage"), 0);
}

TEST_F(GameServicesTest, InitLogsAndReportsNothingWithoutAProvider) {
    auto* gs = Spawn<GameServicesController>();
    bool called = false;
    gs->Init([&](bool) { called = true; });
    // A few frames give a delayed callback the chance to show up before the test claims that none
    // came.
    StepFrames(3);
    EXPECT_TRUE(Logged("GameServices: Init"));
    EXPECT_FALSE(called);
    EXPECT_EQ(gs->connectionStatus, GameServicesController::ConnectionStatus::CONNECTING);
}

TEST_F(GameServicesTest, CloudRecordIsPreparedNotStored) {
    auto* cloud = Spawn<CloudSaving>();
    StepFrames(1);
    EXPECT_EQ(CloudSaving::instance.Get(), cloud);
    // The returned text is the record as JSON. The flag is set in memory too, but the preference
    // store stays untouched, as the last check with key "k" shows.
    auto text = cloud->RemoveAds();
    EXPECT_TRUE(cloud->myCloudData.hasRemovedAds);
    EXPECT_EQ(nlohmann::json::parse(text)["hasRemovedAds"], true);
    EXPECT_EQ(nlohmann::json::parse(cloud->SaveCloudData("k", {12, false}))["highScore"], 12);
    EXPECT_FALSE(eng::Prefs::HasKey("k"));
}

TEST_F(GameServicesTest, SafeAreaBecomesTheAnchors) {
    eng::Screen::SetSize(1080, 2400);
    auto* go = eng::GameObject::Create("Panel");
    auto* rt = go->AddComponent<eng::RectTransform>();
    auto* filler = eng::GameObject::Create("Filler");
    filler->SetActive(false);
    // The panel is added to an inactive object so that NotchFillerTop is set before activation
    // runs its start-up code. That activation is what switches the filler on.
    go->SetActive(false);
    auto* panel = go->AddComponent<SafeAreaPanelCtrl>();
    panel->NotchFillerTop = filler;
    go->SetActive(true);
    EXPECT_TRUE(filler->activeSelf());
    // The rectangle is x, y, width, height in pixels, and the anchors are fractions of the screen:
    // 100 / 2400 = 0.0417 at the bottom and (100 + 2200) / 2400 = 0.9583 at the top. The width
    // covers all 1080 pixels, so x runs from 0 to 1.
    panel->RefreshPanel({0, 100, 1080, 2200});
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.0f);
    EXPECT_NEAR(rt->anchorMin.y, 0.0417f, 1e-4);
    EXPECT_FLOAT_EQ(rt->anchorMax.x, 1.0f);
    EXPECT_NEAR(rt->anchorMax.y, 0.9583f, 1e-4);

    // A window resize on the desktop fits it to the new (whole) screen.
    eng::Screen::SetSize(1500, 750);
    StepFrames(1);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 1));
}

// Hands out operations that stay pending until the test completes them, so each stage of the
// review can be held open and inspected. The operations are shared: the test keeps one pointer and
// the caller gets the other, and both see the same completion.
class ScriptedReviewClient : public ReviewClient {
public:
    bool fail = false;
    int launches = 0;
    std::shared_ptr<ReviewRequestOperation> pendingRequest;
    std::shared_ptr<eng::AsyncOperation> pendingFlow;
    std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() override {
        pendingRequest = std::make_shared<ReviewRequestOperation>();
        return pendingRequest;
    }
    std::shared_ptr<eng::AsyncOperation> LaunchReviewFlow(const ReviewInfo&) override {
        ++launches;
        pendingFlow = std::make_shared<eng::AsyncOperation>();
        return pendingFlow;
    }
};

TEST_F(GameServicesTest, ReviewRequestsThenLaunchesAndAFailedRequestEndsSilently) {
    for (bool fail : {false, true}) {
        ScriptedReviewClient* client = nullptr;
        // The factory gives ownership away and leaves only a raw pointer here for the test. It
        // also captures that local variable by reference, so it must not stay installed after the
        // test; the reset at the end takes care of that.
        InAppReviewController::SetClientFactory([&] {
            auto c = std::make_unique<ScriptedReviewClient>();
            client = c.get();
            return c;
        });
        auto* review = Spawn<InAppReviewController>();
        review->ShowRequestReview();
        ASSERT_NE(client, nullptr);
        StepFrames(2);
        EXPECT_EQ(client->launches, 0) << "waits for the answer";
        // The outcome and the info are filled in before Complete, because the waiting side may
        // read them as soon as the operation counts as done.
        client->pendingRequest->isError = fail;
        if (!fail) client->pendingRequest->info = std::make_shared<ReviewInfo>(ReviewInfo{"t"});
        client->pendingRequest->Complete();
        StepFrames(2);
        EXPECT_EQ(client->launches, fail ? 0 : 1);
        if (!fail) {
            EXPECT_NE(review->_playReviewInfo, nullptr) << "kept while the flow runs";
            // The info is dropped only after the launched flow ends. A failed request never
            // launches one, so there is nothing to complete and the info must be null already.
            client->pendingFlow->Complete();
            StepFrames(2);
        }
        EXPECT_EQ(review->_playReviewInfo, nullptr);
        EXPECT_FALSE(review->IsReviewRunning());
        eng::GameObject::DestroyImmediate(review->gameObject());
    }
    InAppReviewController::SetClientFactory(nullptr);
}

TEST_F(GameServicesTest, LocalReviewFlowEndsOnItsOwn) {
    auto* review = Spawn<InAppReviewController>();
    review->ShowRequestReview();
    // The extra 0.2 s, about 13 frames, covers the frames spent between the request, the launch
    // and the end of the flow.
    StepSeconds(LocalReviewClient::ReviewSeconds + 0.2f);
    EXPECT_EQ(review->launchedFlows, 1);
    EXPECT_FALSE(review->IsReviewRunning());
}

} // namespace

#include "core/PerformanceTestCtrl.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace {

TEST_F(GameServicesTest, PerformanceSceneRebuildsItsCrowd) {
    std::filesystem::create_directories(dataDir / "Prefabs");
    std::ofstream(dataDir / "Prefabs/ArmatureUnit.json") << R"({"name": "ArmatureUnit"})";
    std::ofstream(dataDir / "Prefabs/SheetUnit.json") << R"({"name": "SheetUnit"})";
    eng::Assets::SetRoot(dataDir.string());
    // Templates cached from an earlier root would otherwise hide the two files just written.
    eng::Templates::ClearCache();

    auto* container = eng::GameObject::Create("Container");
    auto* perf = Spawn<PerformanceTestCtrl>("Perf");
    // The fields can be set after Spawn here because they are first needed in Start, which runs
    // with the next frame.
    perf->ArmatureItem = "Prefabs/ArmatureUnit";
    perf->SpriteSheetItem = "Prefabs/SheetUnit";
    perf->Container = container->transform();
    StepFrames(1); // Start builds the first crowd
    ASSERT_EQ(perf->items().size(), 1u);

    perf->OnClickItemButton(20);
    // Children are counted one frame after the click, when the previous crowd has left the
    // container. Counting must give 20, not 21 with the first unit still there.
    StepFrames(1);
    EXPECT_EQ(container->transform()->childCount(), 20) << "the old crowd is gone";
    for (auto* child : container->transform()->children()) {
        EXPECT_EQ(child->gameObject()->name, "ArmatureUnit");
        glm::vec3 p = child->localPosition;
        EXPECT_TRUE(p.x >= -7 && p.x <= 7 && p.y >= -4 && p.y <= 4 && p.z == 0) << p.x << "," << p.y;
    }
    // This button changes the kind of unit but keeps the last requested count, so 20 sheet units
    // replace 20 armature units.
    perf->OnClickSpriteSheetButton();
    StepFrames(1);
    EXPECT_EQ(container->transform()->childCount(), 20);
    EXPECT_EQ(container->transform()->GetChild(0)->gameObject()->name, "SheetUnit");
    perf->OnClickItemButton(0);
    StepFrames(1);
    EXPECT_EQ(container->transform()->childCount(), 0);
    EXPECT_TRUE(perf->items().empty());
}

TEST_F(GameServicesTest, PerformanceProgressWrapsAtOne) {
    auto* perf = Spawn<PerformanceTestCtrl>("Perf");
    // Each call adds 0.05, so 19 calls give 0.95. The twentieth would reach 1 and goes back to
    // exactly 0 instead.
    for (int i = 0; i < 19; ++i) perf->Test();
    EXPECT_NEAR(perf->progress, 0.95f, 1e-5);
    perf->Test();
    EXPECT_EQ(perf->progress, 0.0f);
}

} // namespace
