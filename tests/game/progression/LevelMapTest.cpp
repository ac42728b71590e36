// Mode selection and the level map on the shipped templates.
#include "ProgressionFixture.h"
#include "config/__Config.h"
#include "engine/templates/assets.h"
#include "progression/MissionsWindowCtrl.h"
#include "progression/ModeSelectionWindowCtrl.h"
#include "engine/ui/text.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/TabComponentCtrl.h"

namespace {
// Checks which modes and levels a player can open with a given number of wins, using the real
// window templates. SetUp adds the shipped assets and points the UI at the real window paths. A
// test writes the wins into the profile, opens a window and reads the selected level, the active
// buttons and the mission that Play started. Loops call CloseAll between rounds, so that each
// window is built from the new profile values.
class LevelMapTest : public ProgressionTest {
public:
    Data::ENVIRONMENT savedEnv{};
    void SetUp() override {
        ProgressionTest::SetUp();
        // The environment is a static setting, so the old value is kept here and put back in
        // TearDown for the tests that follow.
        savedEnv = __Config::env;
        __Config::env = Data::ENVIRONMENT::PRODUCTION;
        // The real windows come from the shipped assets; stages from the test assets.
        eng::Assets::AddOverlayRoot(PARKHAVEN_SOURCE_ASSETS);
        // Templates cached earlier would otherwise be used in place of those from the added
        // assets.
        eng::Templates::ClearCache();
        probe->ui->MissionsWindow = "UI/MissionsWindow";
        probe->ui->ModeSelectionWindow = "UI/ModeSelectionWindow";
        probe->ui->TutorialArrow = "UI/Parts/TutorialArrow";
    }
    void TearDown() override {
        __Config::env = savedEnv;
        // The button filter is static, so a guided test that ends early could leave it set for the
        // next one.
        DefaultButtonCtrl::EnableAllButtons();
        ProgressionTest::TearDown();
    }
    // Returns null if the map did not open, so callers check the result before using it.
    MissionsWindowCtrl* OpenMap(Data::MissionType type) {
        probe->ui->ShowMissionsWindow(type);
        StepSeconds(0.3f);
        return MissionsWindowCtrl::instance.Get();
    }
    // Collects the level buttons of the visible rows, leaving out empty slots, and sorts them by
    // mission. With all levels present, index n holds level n + 1, so index 29 is level 30. A null
    // map gives an empty list.
    static std::vector<CampaignItemCtrl*> Buttons(MissionsWindowCtrl* map) {
        std::vector<CampaignItemCtrl*> out;
        if (!map || !map->DataList) return out;
        for (UIBehaviour* row : map->DataList->GetItems())
            if (auto* r = dynamic_cast<CampaignSetItemCtrl*>(row); r && r->gameObject()->activeSelf())
                for (auto& b : r->campaignItems)
                    if (b) out.push_back(b.Get());
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->mission < b->mission; });
        return out;
    }
    void CloseAll() {
        for (eng::Transform* t : probe->overlay->transform()->children()) eng::GameObject::Destroy(t->gameObject());
        Frames(2);
    }
};
} // namespace

TEST_F(LevelMapTest, MapSelectsTheNextUnbeatenLevelForAnyProgress) {
    struct Row {
        int wins, selected, active, pulsing; // pulsing 0: none
    };
    // The selected level is wins + 1, kept within 1 and 50: 19 wins give 20, 60 give 50 and -3
    // give 1. From 50 wins on no level is left to beat, so none pulses.
    const Row rows[] = {{0, 1, 1, 1},   {1, 2, 2, 2},   {2, 3, 3, 3},    {19, 20, 20, 20},
                        {20, 21, 21, 21}, {50, 50, 50, 0}, {60, 50, 50, 0}, {-3, 1, 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wins);
        Profile().wins = r.wins;
        MissionsWindowCtrl* map = OpenMap(Data::MissionType::STARTER);
        ASSERT_NE(map, nullptr);
        auto buttons = Buttons(map);
        ASSERT_EQ(buttons.size(), 50u);
        ASSERT_TRUE(map->selectedItem);
        EXPECT_EQ(map->selectedItem->mission, r.selected);
        int active = 0, pulsing = 0;
        for (CampaignItemCtrl* b : buttons) {
            active += b->isActive;
            if (b->ShockwaveUIFX && b->ShockwaveUIFX->activeSelf()) pulsing = b->mission;
            // Checked for every button, so exactly one may be marked as selected.
            EXPECT_EQ(b->isSelected, b == map->selectedItem.Get());
        }
        EXPECT_EQ(active, r.active);
        EXPECT_EQ(pulsing, r.pulsing);
        CloseAll();
    }
}

TEST_F(LevelMapTest, AFreshPlayerIsGuidedToClassicAndPlay) {
    Profile().wins = 0;
    probe->ui->ShowModeSelectionWindow();
    Frames(3);
    ModeSelectionWindowCtrl* modes = ModeSelectionWindowCtrl::instance.Get();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->_isAdvanceParkingLocked);
    EXPECT_TRUE(modes->AdvanceParkingLockContainer->activeSelf());
    // The filter holds the button the player is being guided to; it moves on to Play once the map
    // is open and is cleared when Play is pressed.
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), modes->StarterModeButton.Get());
    DefaultButtonCtrl* starter = modes->StarterModeButton.Get();
    modes->OnClickStarterModeButton();
    EXPECT_NE(DefaultButtonCtrl::filter.Get(), starter);
    EXPECT_EQ(sc->currentMissionType, Data::MissionType::STARTER);
    StepSeconds(0.3f);
    MissionsWindowCtrl* map = MissionsWindowCtrl::instance.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), map->PlayButton.Get());
    AllowStage(1);
    map->OnClickPlayButton();
    EXPECT_EQ(DefaultButtonCtrl::filter.Get(), nullptr);
    EXPECT_EQ(sc->currentMission, 1);
    EXPECT_TRUE(sc->missionStarted);
}

TEST_F(LevelMapTest, TheAdvancedModeOpensWithTwoWinsAndItsLevelsPastThreeWithTwenty) {
    for (int wins : {1, 2}) {
        Profile().wins = wins;
        probe->ui->ShowModeSelectionWindow();
        Frames(3);
        ModeSelectionWindowCtrl* modes = ModeSelectionWindowCtrl::instance.Get();
        ASSERT_NE(modes, nullptr);
        const int messages = probe->Count("MessageWindow");
        modes->OnClickAdvanceParkingModeButton();
        StepSeconds(0.3f);
        // One win brings a message and no map, two wins bring the map and no message.
        EXPECT_EQ(probe->Count("MessageWindow"), messages + (wins < 2 ? 1 : 0));
        EXPECT_EQ(MissionsWindowCtrl::instance.Get() != nullptr, wins >= 2);
        CloseAll();
    }
    // Three advanced wins make level 4 the next one, so index 3 is active and index 4, level 5, is
    // not.
    Profile().advanceWins = 3;
    for (int wins : {19, 20}) {
        SCOPED_TRACE(wins);
        Profile().wins = wins;
        MissionsWindowCtrl* map = OpenMap(Data::MissionType::ADVANCE_PARKING);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->selectedItem->mission, 4);
        EXPECT_EQ(Buttons(map)[3]->isActive, true);
        EXPECT_EQ(Buttons(map)[4]->isActive, false);
        // Advanced levels are numbered after the 50 starter levels, so level 4 is mission 54.
        AllowStage(54);
        // No level has the number -1, so finding it unchanged after the press shows that Play was
        // refused.
        sc->currentMission = -1;
        map->OnClickPlayButton();
        EXPECT_EQ(sc->currentMission, wins >= 20 ? 54 : -1);
        // With 20 wins the mission really starts and has to be unloaded before the windows are
        // cleared.
        if (sc->missionStarted) sc->UnloadMission();
        CloseAll();
    }
}

TEST_F(LevelMapTest, LockedLevelsCanBeSelectedButNotPlayedAndTheThirdTabIsComingSoon) {
    Profile().wins = 5;
    MissionsWindowCtrl* map = OpenMap(Data::MissionType::STARTER);
    ASSERT_NE(map, nullptr);
    // Five wins open the levels up to 6, so level 30 is well inside the locked range.
    CampaignItemCtrl* thirty = Buttons(map)[29];
    thirty->OnClickThis();
    EXPECT_EQ(map->selectedItem.Get(), thirty);
    if (Items::instance->GetMissionItem(30)) EXPECT_EQ(map->MissionText->text, "LEVEL 30");
    sc->currentMission = -1;
    map->OnClickPlayButton();
    EXPECT_EQ(sc->currentMission, -1) << "a locked level does not start";

    // Tab indices start at 0, so 2 is the third tab. It hides the bottom container, and going back
    // to the first tab has to bring it back.
    map->TabComponent->SelectTab(2);
    EXPECT_TRUE(map->ComingSoonLabel->activeSelf());
    EXPECT_FALSE(map->BottomContainer->activeSelf());
    map->TabComponent->SelectTab(0);
    EXPECT_FALSE(map->ComingSoonLabel->activeSelf());
    EXPECT_TRUE(map->BottomContainer->activeSelf());
}
