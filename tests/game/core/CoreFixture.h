#pragma once
// Shared set-up of the core tests: a fresh preference store in a temporary
// folder, the engine loop, the shipped catalogue (loaded once per process),
// a wall clock the test moves, and log capture.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/Items.h"
#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"

class CoreTest : public testing::Test {
public:
    std::filesystem::path dir;
    std::vector<std::string> logLines;
    int logSink = -1;
    // The fake wall clock (UTC); tests move it with AdvanceClock.
    eng::DateTime now = eng::DateTime::FromParts(2024, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);

    static Items& Catalogue() {
        static std::unique_ptr<Items> items = [] {
            auto i = std::make_unique<Items>();
            auto report = i->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
            EXPECT_TRUE(report.configLoaded) << "shipped content must load";
            return i;
        }();
        return *items;
    }

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("parkhaven_core_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
        Items::instance = &Catalogue();
        eng::DateTime::SetClockOverride([this] { return now; });
        logSink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        eng::Log::RemoveSink(logSink);
        eng::Engine::Shutdown();
        store.reset();
        remote.reset();
        eng::DateTime::SetClockOverride(nullptr);
        eng::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void AdvanceClock(double seconds) { now = now.AddSeconds(seconds); }

    // The profile store as start-up creates it (after the catalogue).
    LocalStore& NewStore() {
        store.reset();
        store = std::make_unique<LocalStore>();
        return *store;
    }

    // A scene controller on its own object, woken.
    SceneController* NewSceneController() {
        if (!remote) remote = std::make_unique<RemoteConfig>();
        if (!store) NewStore();
        eng::GameObject* go = eng::GameObject::Create("SceneController");
        SceneController* sc = go->AddComponent<SceneController>();
        eng::GameObject* container = eng::GameObject::Create("StageContainer", go->transform());
        sc->StageContainer = container;
        return sc;
    }

    static void StepSeconds(float s) {
        int frames = int(s * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) eng::Engine::Step();
    }
    // Steps frames until `done` holds (true) or `maxSeconds` of frames passed.
    template <class Pred>
    static bool StepUntil(Pred done, float maxSeconds) {
        for (int i = 0, n = int(maxSeconds * 64.0f); i < n; ++i) {
            if (done()) return true;
            eng::Engine::Step();
        }
        return done();
    }

    int InitialCount(int resourceId) { return Catalogue().GetResourceItem(resourceId)->initialCount; }

    bool Logged(const std::string& line) const {
        for (auto& l : logLines)
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<LocalStore> store;
    std::unique_ptr<RemoteConfig> remote;
};

#include <fstream>

#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

// A window manager and UI root whose windows are small probe templates: each
// window the core opens appears as an object named after it under the
// overlay, so a test can read which windows opened and in what order.
class UiProbe {
public:
    eng::GameObject* root = nullptr;
    eng::GameObject* overlay = nullptr;
    eng::GameObject* popup = nullptr;
    UIController* ui = nullptr;
    WindowController* wc = nullptr;

    explicit UiProbe(const std::filesystem::path& folder) : _folder(folder / "probe_assets") {
        std::filesystem::create_directories(_folder / "UI");
        eng::Assets::AddOverlayRoot(_folder.string());
        eng::Templates::ClearCache();
        root = eng::GameObject::Create("UIRoot");
        overlay = eng::GameObject::Create("Overlay", root->transform());
        popup = eng::GameObject::Create("PopupOverlay", root->transform());
        wc = root->AddComponent<WindowController>();
        wc->Overlay = overlay;
        wc->PopupOverlay = popup;
        ui = root->AddComponent<UIController>();
        Probe(ui->ResultWindow, "ResultWindow", "ResultWindowCtrl");
        Probe(ui->RestorePositionWindow, "RestorePositionWindow");
        Probe(ui->MessageWindow, "MessageWindow");
        Probe(ui->OutOfEnergyWindow, "OutOfEnergyWindow");
        Probe(ui->ShopWindow, "ShopWindow");
        Probe(ui->CollectRewardsWindow, "CollectRewardsWindow", "CollectRewardsWindowCtrl");
        Probe(ui->NewRankWindow, "NewRankWindow");
        Probe(ui->ResourceExpenditureWindow, "ResourceExpenditureWindow");
        Probe(ui->GameOverlayWindow, "GameOverlayWindow", "GameOverlayWindowCtrl");
        Probe(ui->MissionLoadingWindow, "MissionLoadingWindow");
        Probe(ui->VillageWindow, "VillageWindow", "VillageWindowCtrl");
        Probe(ui->MainMenuWindow, "VillageWindow", "VillageWindowCtrl");
    }
    ~UiProbe() {
        eng::Assets::ClearOverlayRoots();
        eng::Templates::ClearCache();
    }

    // Names of the windows alive now, in the order they were opened.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        for (eng::GameObject* layer : {overlay, popup})
            for (eng::Transform* t : layer->transform()->children())
                if (!t->gameObject()->IsDestroying() && t->gameObject()->activeSelf()) names.push_back(t->gameObject()->name);
        return names;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& s : Opened()) n += s == name;
        return n;
    }

private:
    void Probe(std::string& field, const std::string& name, const std::string& type = "ClosableWindowCtrl") {
        field = "UI/Probe" + name;
        std::ofstream(_folder / ("UI/Probe" + name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": ")" << type << R"("}]})";
    }
    std::filesystem::path _folder;
};

#include "core/AnalyticsController.h"

// A scene controller over the test assets' minimal stages, with the probe
// windows and usage events: the set-up of the level-flow tests.
class LevelTest : public CoreTest {
public:
    std::unique_ptr<UiProbe> probe;
    SceneController* sc = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        eng::Assets::SetRoot(PARKHAVEN_TEST_ASSETS);
        eng::Templates::ClearCache();
        probe = std::make_unique<UiProbe>(dir);
        eng::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
        sc = NewSceneController();
        sc->resourceData.Surroundings = "Prefabs/TestSurroundings";
        sc->resourceData.stagePrefabs = {"Prefabs/BattleStageMeadow"};
    }
    void TearDown() override {
        probe.reset();
        CoreTest::TearDown();
    }
};
