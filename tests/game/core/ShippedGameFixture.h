#pragma once
// The shipped game booted headless from its loader scene on the shipped
// assets (PRODUCTION, a fresh profile in the test's folder), with the
// driving services the autopilot needs, and the steps tests drive it with.
#include <string>

#include "core/GameBoot.h"
#include "core/Main.h"
#include "engine/core/scene.h"
#include "engine/templates/assets.h"
#include "game/core/CoreFixture.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/WindowButtonCtrl.h"
#include "vehicle/AutoplayDriver.h"

class ShippedGameTest : public CoreTest {
public:
    void SetUp() override {
        CoreTest::SetUp();
        Main::ResetProcessState();
        BootOptions options;
        options.dataDir = dir.string();
        options.assetsDir = PARKHAVEN_SOURCE_ASSETS;
        options.env = Data::ENVIRONMENT::PRODUCTION;
        ASSERT_TRUE(GameBoot::RegisterScenes(options));
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        GameBoot::AddMainSceneBuilder([](eng::Scene&) { AutoplayDriver::AddDrivingServices(); });
    }
    void TearDown() override {
        GameBoot::ClearMainSceneBuilders();
        DefaultButtonCtrl::EnableAllButtons();
        CoreTest::TearDown();
        Main::ResetProcessState();
    }
    // Presses the template button at `path` below `under` as a click would.
    static bool Press(const eng::Component* under, const std::string& path) {
        if (!under) return false;
        eng::Transform* t = under->transform()->Find(path);
        WindowButtonCtrl* b = t ? t->gameObject()->GetComponent<WindowButtonCtrl>() : nullptr;
        if (!b || !t->gameObject()->activeInHierarchy()) return false;
        b->Run();
        return true;
    }
};
