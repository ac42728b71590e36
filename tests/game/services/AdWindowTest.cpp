// The local advertising service end to end: the real advert window template
// on the window framework, counting down on the engine loop.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/__Config.h"
#include "core/AdController.h"
#include "core/AdVideoWindowCtrl.h"
#include "core/LocalStore.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "game/ui/UITestScene.h"

namespace {

std::string ShippedTemplate() {
    std::ifstream in(std::string(PARKHAVEN_SOURCE_ASSETS) + "/UI/AdVideoWindow.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs AdController with its own local service and the shipped advert template, so a result
// travels the whole way from the window to the callbacks. Rewarded() counts rewards and collects
// results separately, because a skipped or failed advert still reports a result.
struct AdWindowTest : testing::Test {
    std::unique_ptr<UITestScene> scene;
    AdController* ads = nullptr;
    Data::ENVIRONMENT savedEnv{};
    int rewards = 0;
    std::vector<AdResult> results;

    void SetUp() override {
        savedEnv = __Config::env;
        // Set before the controller exists: in DEVELOPMENT a rewarded advert is granted at once
        // and no window would appear.
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        scene = std::make_unique<UITestScene>();
        scene->WriteTemplate(AdVideoWindowCtrl::TemplatePath, ShippedTemplate());
        ads = eng::GameObject::Create("Ads")->AddComponent<AdController>();
    }
    void TearDown() override {
        scene.reset();
        __Config::env = savedEnv;
    }
    void Rewarded() {
        ads->ShowRewardAd([this] { ++rewards; }, [this](AdResult r) { results.push_back(r); });
    }
    // The search includes inactive objects, then filters them out together with windows being
    // destroyed. A window that has begun to go away but is still in the tree therefore counts as
    // closed.
    AdVideoWindowCtrl* Window() const {
        for (auto* w : scene->root->GetComponentsInChildren<AdVideoWindowCtrl>(true))
            if (w->gameObject()->activeInHierarchy() && !w->gameObject()->IsDestroying()) return w;
        return nullptr;
    }
};

TEST_F(AdWindowTest, WatchedToTheEndGrantsAndCloses) {
    ASSERT_TRUE(ads->service().IsReady(AdController::RewardedPlacement));
    Rewarded();
    AdVideoWindowCtrl* w = Window();
    ASSERT_NE(w, nullptr) << "the advert window is up";
    ASSERT_TRUE(w->CountdownText);
    EXPECT_EQ(w->CountdownText->text, "Reward in 5 s");
    UITestScene::StepSeconds(3.0f);
    EXPECT_EQ(w->CountdownText->text, "Reward in 2 s");
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(results.empty());
    // Brings the total to 5.1 s, just past the 5 s countdown, so the reward must fall within this
    // step.
    UITestScene::StepSeconds(2.1f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    UITestScene::StepSeconds(0.1f);
    EXPECT_EQ(Window(), nullptr) << "closed itself";
}

TEST_F(AdWindowTest, CloseButtonSkipsWithoutAReward) {
    Rewarded();
    AdVideoWindowCtrl* w = Window();
    ASSERT_NE(w, nullptr);
    UITestScene::StepSeconds(1.0f);
    ASSERT_TRUE(w->CloseButton);
    w->CloseButton->Press();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    // Seven seconds in total, well past the 5 s at which an unskipped advert would pay out, so a
    // countdown still running after the close would show up as a reward or a second result.
    UITestScene::StepSeconds(6.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(results.size(), 1u) << "one result per advert";
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(AdWindowTest, WindowDestroyedFromOutsideStillReportsBack) {
    Rewarded();
    AdVideoWindowCtrl* w = Window();
    ASSERT_NE(w, nullptr);
    // Nobody pressed the close button here, yet the caller still needs an answer or it would wait
    // forever; the window's end counts as a skip.
    eng::GameObject::Destroy(w->gameObject());
    UITestScene::StepSeconds(0.1f);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdWindowTest, BrokenWindowFailsOnTheNextFrame) {
    // Overwrites the template from SetUp with one naming an unknown component type, so the loaded
    // object has no advert controller.
    scene->WriteTemplate(AdVideoWindowCtrl::TemplatePath, R"({"name": "Ad", "components": [{"type": "NoSuchThing"}]})");
    Rewarded();
    EXPECT_TRUE(results.empty()) << "never inside the call";
    UITestScene::StepSeconds(0.05f);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdWindowTest, NoWindowManagerMeansNotReady) {
    // Without the window root nothing can be shown. No frame is run before the check, so NotReady
    // arrives inside the call, unlike the failure of a broken window.
    eng::GameObject::DestroyImmediate(scene->root);
    Rewarded();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::NotReady});
}

TEST_F(AdWindowTest, InterstitialPlaysShorterAndIgnoresItsResult) {
    // The gate needs more than 30 s since the last advert. With game time starting at zero, -100
    // makes the gap at least 100 s without stepping the loop.
    ads->_lastNonRewardedAdShowedTime = -100.0f; // well past the time gate
    // The preferences are opened in the scene's own data folder before the store is created, which
    // keeps the test's data out of any other location.
    eng::Prefs::Open(scene->dataDir.string());
    LocalStore store;
    // Five wins is the lowest count that lets an interstitial through.
    store.storeData.wins = 5;
    ASSERT_TRUE(ads->ShowNonRewardAd());
    AdVideoWindowCtrl* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CountdownText->text, "3");
    // The length comes from the service's constant, so only the text "3" above is tied to the
    // current duration.
    UITestScene::StepSeconds(LocalAdService::InterstitialSeconds + 0.1f);
    EXPECT_EQ(Window(), nullptr);
    eng::Prefs::Close();
}

} // namespace
