#pragma once
// The common UI on the shipped UI root: catalogue, profile, energy settings,
// scene controller, sound (null audio, named test clips) and usage events,
// and the real "UI/UIRoot" with its chrome counters and menu panel. The
// village is a probe window (with the village component) so tests control
// the hub without its menu scene. Build environment PRODUCTION unless a test
// changes it; everything is restored afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "UITestScene.h"
#include "config/__Config.h"
#include "core/AnalyticsController.h"
#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "engine/audio/audio.h"
#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "engine/ui/text.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/WindowController.h"

class CommonUITest : public testing::Test {
public:
    std::filesystem::path dir;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<RemoteConfig> remote;
    SceneController* sc = nullptr;
    SoundController* sound = nullptr;
    UIController* ui = nullptr;
    WindowController* wc = nullptr;
    MenuPanelCtrl* menu = nullptr;
    eng::GameObject* root = nullptr;
    eng::DateTime now = eng::DateTime::FromParts(2024, 3, 1, 12, 0, 0, 0, eng::DateTimeKind::Utc);

    static Items& Catalogue() {
        static std::unique_ptr<Items> items = [] {
            auto i = std::make_unique<Items>();
            EXPECT_TRUE(i->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS).configLoaded);
            return i;
        }();
        return *items;
    }

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("parkhaven_commonui_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "probe" / "UI");
        _savedEnv = __Config::env;
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        cfg.assetsDir = PARKHAVEN_SOURCE_ASSETS;
        eng::Engine::Init(cfg);
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::AddOverlayRoot((dir / "probe").string());
        eng::Templates::ClearCache();
        eng::Audio::SetBackend(eng::AudioBackend::Null);
        eng::Audio::ClearPlayLog();
        eng::DateTime::SetClockOverride([this] { return now; });
        Items::instance = &Catalogue();
        store = std::make_unique<LocalStore>();
        remote = std::make_unique<RemoteConfig>();
        eng::GameObject::BeginConstruction();
        eng::GameObject* services = eng::GameObject::Create("Services");
        sc = services->AddComponent<SceneController>();
        sound = services->AddComponent<SoundController>();
        services->AddComponent<AnalyticsController>();
        eng::GameObject::EndConstruction();
        for (const char* n : {"coin_collection_2", "button_tap", "open", "close"})
            sound->AddSound(eng::AudioClip::FromSamples(n, 8000, 1, std::vector<int16_t>(800, 0)));
        root = eng::Templates::Instantiate("UI/UIRoot");
        ASSERT_NE(root, nullptr) << "the shipped UI root must build";
        ui = UIController::instance.Get();
        wc = WindowController::instance.Get();
        menu = MenuPanelCtrl::instance.Get();
        ASSERT_TRUE(ui && wc && menu);
        // The hub's own window class with none of its scene-configured parts.
        Probe("ProbeVillage", R"({"type": "VillageWindowCtrl"})");
        ui->VillageWindow = "UI/ProbeVillage";
        eng::Engine::Step(); // counters start
    }

    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Time::SetTimeScale(1.0f);
        store.reset();
        remote.reset();
        eng::DateTime::SetClockOverride(nullptr);
        eng::Prefs::Close();
        eng::Assets::ClearOverlayRoots();
        eng::Templates::ClearCache();
        __Config::env = _savedEnv;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A template at "UI/<name>" with the given components on its root.
    void Probe(const std::string& name, const std::string& components) {
        std::ofstream(dir / "probe" / "UI" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "components": [)" << components << "]}";
        eng::Templates::ClearCache();
    }

    static void StepSeconds(float s) {
        const int frames = int(s * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) eng::Engine::Step();
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& p : eng::Audio::PlayLog()) n += p.clip == clip;
        return n;
    }
    // Usage events recorded so far, one JSON line each.
    std::string UsageEvents() const {
        std::ifstream in(AnalyticsController::LogPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Tracked(const std::string& event) const { return UsageEvents().find("\"" + event + "\"") != std::string::npos; }

    StoreData& Record() { return store->storeData; }
    template <class C>
    C* Chrome(const eng::Handle<eng::GameObject>& part) {
        return part.Get() ? part.Get()->GetComponent<C>() : nullptr;
    }
    static std::string TextOf(const eng::Handle<eng::Text>& t) { return t.Get() ? t.Get()->text : "<none>"; }

    // A chrome part shown (counters start on their first activation) and settled.
    template <class C>
    C* Live(const eng::Handle<eng::GameObject>& part) {
        part.Get()->SetActive(true);
        eng::Engine::Step();
        return Chrome<C>(part);
    }
    // Closing or gone: a close has begun (the hide animation may still play).
    template <class W>
    static bool Closed(const eng::Handle<W>& w) {
        return !w.IsAlive() || w->IsClosing() || !w->IsActive();
    }

    // The village probe, shown and settled (its show waits 0.1 s).
    ClosableWindowCtrl* ShowVillage() {
        ui->ShowVillageWindow();
        StepSeconds(0.2f);
        return wc->GetSingleton("village_window");
    }

private:
    Data::ENVIRONMENT _savedEnv{};
};
