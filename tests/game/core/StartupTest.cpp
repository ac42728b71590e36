// The start-up sequence: order, progress values and the hand-over.
#include "CoreFixture.h"
#include "core/GameBoot.h"
#include "core/Main.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

// Drives the start-up sequence frame by frame and checks its order, its progress values, how it
// stops on unreadable content and what a second run keeps. SetUp replaces the random source with
// one that records the requested range and returns its midpoint, and a log sink stores each line
// with the current frame. Tests can then compare log positions and frame numbers instead of
// measuring time. Scenes have to be registered before LoadScene, after which the engine is stepped
// until the SceneController::Init line appears or a limit is reached. Main's state is static, so
// it is reset before and after each test.
class StartupTest : public CoreTest {
public:
    std::vector<std::pair<float, float>> drawn;
    std::vector<std::pair<std::string, int64_t>> timeline; // log line and frame
    int timelineSink = -1;

    void SetUp() override {
        CoreTest::SetUp();
        Main::ResetProcessState();
        // Scripted random source: the middle of each range, recorded.
        Main::randomSource = [this](float a, float b) {
            // Recording the range lets a test check what was asked for, while the midpoint makes
            // the result exact: 0.4 to 0.6 gives 0.5.
            drawn.emplace_back(a, b);
            return (a + b) / 2.0f;
        };
        // The sink captures this fixture, so the id is kept for TearDown to remove it. The line is
        // copied because a string_view does not own its text.
        timelineSink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) {
            timeline.emplace_back(std::string(line), eng::Time::frameCount());
        });
        BootOptions options;
        options.dataDir = dir.string();
        options.assetsDir = PARKHAVEN_TEST_ASSETS; // no main-scene template: the core services only
        // The configuration comes from the source assets because the test assets hold no
        // appconfig.txt.
        options.contentDir = PARKHAVEN_SOURCE_ASSETS;
        ASSERT_TRUE(GameBoot::RegisterScenes(options));
    }
    void TearDown() override {
        // The scripted source points into this fixture and would dangle once the test object is
        // gone.
        Main::randomSource = nullptr;
        eng::Log::RemoveSink(timelineSink);
        CoreTest::TearDown();
        Main::ResetProcessState();
    }
    // Needs the whole line to match and gives the frame of its first occurrence. RunUntilInit
    // treats the -1 for an absent line as "not yet".
    int64_t FrameOf(const std::string& line) const {
        for (auto& [l, f] : timeline)
            if (l == line) return f;
        return -1;
    }
    size_t IndexOf(const std::string& line) const {
        for (size_t i = 0; i < timeline.size(); ++i)
            if (timeline[i].first == line) return i;
        return SIZE_MAX;
    }
    bool RunUntilInit(int maxFrames = 200) {
        // The log is looked at before each step, so stepping ends with the frame that logged Init.
        // The frame limit turns a stalled sequence into a failed test rather than an endless loop.
        for (int i = 0; i < maxFrames && FrameOf("SceneController::Init") < 0; ++i) eng::Engine::Step();
        return FrameOf("SceneController::Init") >= 0;
    }
};

TEST_F(StartupTest, RunsInOrderWithItsProgressSteps) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    ASSERT_TRUE(Main::instance);
    Main* main = Main::instance.Get();
    EXPECT_TRUE(Main::created && Main::appLoaded);
    EXPECT_EQ(eng::Engine::targetFrameRate, 60);
    EXPECT_EQ(eng::Engine::sleepTimeout, -1);

    ASSERT_TRUE(RunUntilInit());
    // The first two steps are fixed. The last three are the midpoints of the ranges drawn below,
    // so five steps go with three draws.
    const std::vector<float> expected = {0.1f, 0.3f, 0.5f, 0.65f, 0.8f};
    ASSERT_EQ(main->progressHistory.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(main->progressHistory[i], expected[i]) << i;
    const std::vector<std::pair<float, float>> ranges = {{0.4f, 0.6f}, {0.6f, 0.7f}, {0.7f, 0.9f}};
    EXPECT_EQ(drawn, ranges);

    // Order of the sequence in the log.
    const std::vector<std::string> order = {"Loading progress: 10%", "Items loaded", "Loading progress: 30%",
                                            "SaveStoreData",         "Loading progress: 50%",
                                            "Loading progress: 65%", "Loading progress: 80%",
                                            "Scene loaded: MainScene", "SceneController::Init"};
    // Each position found becomes the lower bound for the next line. Positions are compared rather
    // than frames because several lines can fall in one frame.
    size_t last = 0;
    for (const std::string& line : order) {
        size_t at = IndexOf(line);
        // This must come before the order check, since SIZE_MAX for an absent line would pass any
        // "at least last" comparison.
        ASSERT_NE(at, SIZE_MAX) << line;
        EXPECT_GE(at, last) << line;
        last = at;
    }
    // The hand-over happens at the end of the frame in which the main scene loaded.
    EXPECT_EQ(FrameOf("SceneController::Init"), FrameOf("Scene loaded: MainScene"));
    // 0.1 s of game time passes between the second and the third step.
    EXPECT_GE(FrameOf("Loading progress: 80%") - FrameOf("Loading progress: 65%"), 6);

    SceneController* sc = SceneController::instance.Get();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->_instanceIdCounter, 100000);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "MainScene");
    EXPECT_TRUE(Main::instance) << "Main survives the scene change";
    EXPECT_FALSE(eng::Prefs::GetString("ParkingStoreKey", "").empty());

    // The bar never moves once the main scene is active.
    main->SetProgress(0.99f);
    // Had the bar accepted 0.99, the history would now hold six values.
    EXPECT_EQ(main->progressHistory.size(), expected.size());

    // Entering the loader again neither re-runs the sequence nor registers a second Main.
    const size_t itemsLoaded = std::count_if(timeline.begin(), timeline.end(), [](auto& e) { return e.first == "Items loaded"; });
    eng::SceneManager::LoadScene("LoaderScene");
    eng::Engine::Step();
    EXPECT_EQ(Main::instance.Get(), main);
    EXPECT_EQ(std::count_if(timeline.begin(), timeline.end(), [](auto& e) { return e.first == "Items loaded"; }),
              long(itemsLoaded));
}

TEST_F(StartupTest, ProfileReadyInsideTheMainSceneSkipsTheLoad) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("MainScene"));
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Main");
    Main* main = go->AddComponent<Main>();
    // Set while construction is still open, so the folder is known by the time EndConstruction
    // completes the object.
    main->dataFolder = PARKHAVEN_SOURCE_ASSETS;
    eng::GameObject::EndConstruction();
    // This is still the frame in which the main scene was loaded. Step moves on to the next one,
    // which is why Init is expected at frame + 1.
    const int64_t frame = eng::Time::frameCount();
    EXPECT_TRUE(main->progressHistory.empty()) << "the bar is not touched in the main scene";
    eng::Engine::Step();
    EXPECT_EQ(FrameOf("SceneController::Init"), frame + 1) << "Init at the end of that frame";
    EXPECT_EQ(FrameOf("Scene loaded: MainScene"), frame) << "no second load";
}

TEST_F(StartupTest, ASecondRunKeepsTheProfile) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    ASSERT_TRUE(RunUntilInit());
    SceneController::instance->UpdateCoin(4242);
    SceneController::instance->SetWins(3);
    // A new process: everything torn down, the same data folder.
    eng::Engine::Shutdown();
    eng::Prefs::Close();
    Main::ResetProcessState();
    // Without this, RunUntilInit would find the Init line of the first run and return without
    // stepping.
    timeline.clear();
    eng::Engine::Init({});
    // The values fill BootOptions by position. Using the same dir as the first run is what carries
    // the profile over.
    ASSERT_TRUE(GameBoot::RegisterScenes({dir.string(), PARKHAVEN_TEST_ASSETS, PARKHAVEN_SOURCE_ASSETS, std::nullopt}));
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    ASSERT_TRUE(RunUntilInit());
    EXPECT_EQ(LocalStore::instance->storeData.coinCount, 4242);
    EXPECT_EQ(LocalStore::instance->storeData.wins, 3);
}

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/ProgressPanelCtrl.h"

TEST_F(StartupTest, TheLoaderWindowShowsTheProgressOnItsBar) {
    std::vector<std::string> errors;
    // SetUp chose the test assets, so the root has to change before the scene loads to get the
    // real loader window. Clearing the cache keeps a template read from the old root from being
    // used.
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Templates::ClearCache();
    ASSERT_TRUE(eng::Templates::Validate(GameBoot::loaderSceneTemplate, errors)) << (errors.empty() ? "" : errors[0]);
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    Main* main = Main::instance.Get();
    ASSERT_NE(main, nullptr);
    ProgressPanelCtrl* bar = main->ProgressPanel.Get();
    ASSERT_NE(bar, nullptr) << "the loader's bar is wired to Main";
    eng::RectTransform* fill = bar->ProgressFiller.Get();
    ASSERT_NE(fill, nullptr);
    // The first random step (0.5 with the scripted source) is on the bar now.
    EXPECT_NEAR(fill->sizeDelta.x, 0.5f * bar->fillerFullWidth, 0.01f);
    ASSERT_TRUE(bar->PercentageText);
    EXPECT_EQ(bar->PercentageText->text, "50%");
    // Root and template cache are shared by the whole process, so the test root is put back for
    // whatever runs next.
    eng::Assets::SetRoot(PARKHAVEN_TEST_ASSETS);
    eng::Templates::ClearCache();
}

TEST_F(StartupTest, RestartKeepsOrResetsTheProfile) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    ASSERT_TRUE(RunUntilInit());
    SceneController::instance->UpdateCoin(7);
    Main::instance->Restart(false);
    EXPECT_EQ(LocalStore::instance->storeData.coinCount, 7);
    Main::instance->Restart(true);
    EXPECT_EQ(LocalStore::instance->storeData.coinCount, InitialCount(148));
    // Reads the saved text as well as the live object, so a reset that stayed in memory would fail
    // here.
    EXPECT_EQ(StoreData::Deserialize(eng::Prefs::GetString("ParkingStoreKey", ""))->coinCount, InitialCount(148));
}

TEST_F(StartupTest, UnreadableContentStopsAtTenPercentAndSaysWhy) {
    BootOptions options;
    options.dataDir = dir.string();
    options.assetsDir = PARKHAVEN_TEST_ASSETS;
    options.contentDir = PARKHAVEN_TEST_ASSETS; // no "appconfig.txt" here
    // Registers again on top of SetUp's registration, before the loader scene loads, so that the
    // run uses the folder without content.
    ASSERT_TRUE(GameBoot::RegisterScenes(options));
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    // Init is not expected here, so a fixed number of frames is run instead of waiting for its log
    // line.
    for (int i = 0; i < 30; ++i) eng::Engine::Step();
    Main* main = Main::instance.Get();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->progressHistory, std::vector<float>{0.1f});
    EXPECT_FALSE(main->loadError.empty());
    EXPECT_TRUE(eng::Engine::QuitRequested()) << "the run ends rather than waiting for ever";
    EXPECT_EQ(LocalStore::instance, nullptr) << "no profile before the content";
    EXPECT_EQ(FrameOf("SceneController::Init"), -1);
}
