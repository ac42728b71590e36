#pragma once
// The shipped game booted headless from the real assets up to the village
// hub: loader scene, catalogue, profile, main scene, UI root and the hub with
// its menu scene and kingdom view. Restart() shuts everything down and boots
// again on the same data folder, as a new run of the game would.
#include <fstream>
#include <sstream>
#include <string>

#include "config/__Config.h"
#include "core/AnalyticsController.h"
#include "core/GameBoot.h"
#include "core/Main.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/CoreFixture.h"
#include "progression/TutorialController.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/KingdomComponentCtrl.h"

class VillageTest : public CoreTest {
public:
    Data::ENVIRONMENT env = Data::ENVIRONMENT::PRODUCTION;

    void SetUp() override {
        CoreTest::SetUp();
        Boot();
    }
    void TearDown() override {
        CoreTest::TearDown();
        Main::ResetProcessState();
    }

    void Boot() {
        Main::ResetProcessState();
        Main::randomSource = [](float a, float b) { return (a + b) / 2.0f; };
        BootOptions options;
        options.dataDir = dir.string();
        options.assetsDir = PARKHAVEN_SOURCE_ASSETS;
        options.contentDir = PARKHAVEN_SOURCE_ASSETS;
        options.env = env;
        ASSERT_TRUE(GameBoot::RegisterScenes(options));
        // The generated sounds the vehicle templates name.
        eng::Assets::ClearOverlayRoots();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
        for (int i = 0; i < 900 && !(V() && V()->IsActive()); ++i) eng::Engine::Step();
        ASSERT_TRUE(V() && V()->IsActive()) << "the village did not open";
        StepSeconds(0.2f);
    }

    // A new run on the same data folder.
    void Restart() {
        Main::randomSource = nullptr;
        eng::Engine::Shutdown();
        eng::Prefs::Close();
        Main::ResetProcessState();
        eng::EngineConfig cfg;
        cfg.dataDir = dir.string();
        eng::Engine::Init(cfg);
        ASSERT_TRUE(eng::Prefs::Open(dir.string()));
        Items::instance = &Catalogue();
        Boot();
    }

    static VillageWindowCtrl* V() { return VillageWindowCtrl::instance.Get(); }
    static SceneController* SC() { return SceneController::instance.Get(); }
    static StoreData& Rec() { return LocalStore::instance->storeData; }
    static KingdomComponentCtrl* Kingdom() { return V() ? V()->kingdomComponent() : nullptr; }

    static eng::GameObject* Node(const std::string& path) {
        eng::Transform* t = V() ? V()->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) {
        eng::GameObject* go = Node(path);
        return go && go->activeInHierarchy();
    }
    static std::string Label(const std::string& path) {
        eng::GameObject* go = Node(path);
        eng::Text* t = go ? go->GetComponent<eng::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    // A click as the player makes it: through the button, its lock and the filter.
    static void Click(const std::string& path) {
        eng::GameObject* go = Node(path);
        ASSERT_TRUE(go) << path;
        eng::Button* b = go->GetComponent<eng::Button>();
        ASSERT_TRUE(b) << path;
        b->Press();
        eng::Engine::Step();
    }

    std::string UsageEvents() const {
        std::ifstream in(dir / AnalyticsController::FileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
