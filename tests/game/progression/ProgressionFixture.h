#pragma once
// The progression tests' set-up: the core fixture (fresh profile, shipped
// catalogue, engine loop) with a probe UI root, a scene controller, minimal
// stage templates for any level number, and an advert service the test
// answers by hand.
#include <fstream>
#include <optional>

#include "core/AdController.h"
#include "core/AdService.h"
#include "game/core/CoreFixture.h"
#include "progression/CollectRewardsWindowCtrl.h"
#include "progression/ResultWindowCtrl.h"

// Rewarded adverts end only when the test says so.
class ManualAdService : public AdService {
public:
    std::vector<ResultHandler> pending;
    void Initialize(const std::string&, bool) override {}
    bool IsReady(std::string_view) override { return true; }
    void Show(std::string_view, ResultHandler handler) override { pending.push_back(std::move(handler)); }
    void SetBannerPosition(BannerPosition) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    // Finishes the oldest advert; false when none waits.
    bool Finish(AdResult result = AdResult::Finished) {
        if (pending.empty()) return false;
        auto h = std::move(pending.front());
        pending.erase(pending.begin());
        if (h) h(result);
        return true;
    }
};

class ProgressionTest : public CoreTest {
public:
    std::unique_ptr<UiProbe> probe;
    SceneController* sc = nullptr;
    ManualAdService* ads = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        eng::Assets::SetRoot(PARKHAVEN_TEST_ASSETS);
        eng::Templates::ClearCache();
        probe = std::make_unique<UiProbe>(dir);
        sc = NewSceneController();
        sc->resourceData.Surroundings = "Prefabs/TestSurroundings";
        auto* controller = eng::GameObject::Create("Ads")->AddComponent<AdController>();
        auto service = std::make_unique<ManualAdService>();
        ads = service.get();
        controller->SetService(std::move(service));
    }
    void TearDown() override {
        probe.reset();
        CoreTest::TearDown();
    }

    // A loadable stage for level `mission` (a copy of the test assets' Stage7).
    void AllowStage(int mission) {
        std::ifstream in(std::string(PARKHAVEN_TEST_ASSETS) + "/Prefabs/Stage7.json");
        std::stringstream body;
        body << in.rdbuf();
        std::string json = body.str();
        const std::string name = "Stage" + std::to_string(mission);
        json.replace(json.find("Stage7"), 6, name);
        std::filesystem::create_directories(dir / "probe_assets" / "Prefabs");
        std::ofstream(dir / "probe_assets" / "Prefabs" / (name + ".json")) << json;
        eng::Templates::ClearCache();
    }

    StoreData& Profile() { return store->storeData; }
    int Coins() { return store->storeData.coinCount; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step();
    }
};
