// The shipped game booted headless on the real assets and generated sounds,
// with the null audio device: the menu music and the menu's sounds reach the
// device, and usage events are written in PRODUCTION but not in DEVELOPMENT.
#include "config/__Config.h"
#include "core/AnalyticsController.h"
#include "core/GameBoot.h"
#include "core/Main.h"
#include "core/SoundController.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/templates/assets.h"
#include "engine/ui/toggle.h"
#include "game/core/CoreFixture.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowButtonCtrl.h"

namespace {

class ShippedGameServices : public CoreTest, public testing::WithParamInterface<Data::ENVIRONMENT> {
public:
    Data::ENVIRONMENT savedEnv{};
    void SetUp() override {
        CoreTest::SetUp();
        savedEnv = __Config::env;
        Main::ResetProcessState();
        eng::Audio::SetBackend(eng::AudioBackend::Null);
        eng::Audio::ClearPlayLog();
        BootOptions options;
        options.dataDir = dir.string();
        options.assetsDir = PARKHAVEN_SOURCE_ASSETS;
        options.env = GetParam();
        ASSERT_TRUE(GameBoot::RegisterScenes(options));
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::AudioClip::ClearCache();
    }
    void TearDown() override {
        CoreTest::TearDown();
        Main::ResetProcessState();
        eng::Assets::ClearOverlayRoots();
        eng::AudioClip::ClearCache();
        __Config::env = savedEnv;
    }
    static int Played(const std::string& clip) {
        int n = 0;
        for (auto& p : eng::Audio::PlayLog()) n += p.clip == clip;
        return n;
    }
    static eng::GameObject* UINode(const std::string& path) {
        UIController* ui = UIController::instance.Get();
        eng::Transform* t = ui ? ui->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

TEST_P(ShippedGameServices, MenuMusicAndMenuSoundsPlayAndEventsFollowTheEnvironment) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("LoaderScene"));
    ASSERT_TRUE(StepUntil([] { return VillageWindowCtrl::instance && VillageWindowCtrl::instance->IsActive(); }, 30.0f));
    StepUntil([] { return false; }, 0.5f);
    ASSERT_TRUE(SoundController::instance);
    EXPECT_EQ(Played("menu_bgm"), 1) << "the village starts the menu music once";
    SoundHandle music = SoundController::instance->GetAudioSource("menu_bgm");
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.source()->loop);

    // The chrome's menu button opens the menu panel with its sound.
    eng::GameObject* menuButton = UINode("Chrome/MenuButton");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_NE(menuButton->GetComponent<WindowButtonCtrl>(), nullptr);
    int opens = Played("open");
    menuButton->GetComponent<WindowButtonCtrl>()->Run();
    StepUntil([] { return false; }, 0.3f);
    EXPECT_EQ(Played("open"), opens + 1);

    // The player switches the music off in the menu panel.
    ASSERT_TRUE(MenuPanelCtrl::instance && MenuPanelCtrl::instance->MusicButton);
    MenuPanelCtrl::instance->MusicButton->SetIsOn(false);
    StepUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(SoundController::instance->isMusicOn);
    EXPECT_FLOAT_EQ(music.source()->volume, 0.0f);

    const auto events = dir / AnalyticsController::FileName;
    if (GetParam() == Data::ENVIRONMENT::DEVELOPMENT) {
        EXPECT_FALSE(std::filesystem::exists(events)) << "no usage events in DEVELOPMENT";
    } else {
        ASSERT_TRUE(std::filesystem::exists(events));
        std::ifstream in(events);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(all.find("\"event\":\"music_button_off\""), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, ShippedGameServices,
                         testing::Values(Data::ENVIRONMENT::PRODUCTION, Data::ENVIRONMENT::DEVELOPMENT),
                         [](const auto& info) { return std::string(__Config::EnvironmentName(info.param)); });

} // namespace
