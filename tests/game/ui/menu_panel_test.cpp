// The menu panel's back stack, the back key and the menu's controls.
#include "counters_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/MenuItemCtrl.h"
#include "ui/NotificationComponentCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/QuitWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"

namespace {
// Counts the stack entries equal to the shared quit action. It returns a number and not a flag, so
// that duplicates from repeated village shows are noticed.
int QuitEntries(const MenuPanelCtrl* menu) {
    int n = 0;
    for (const UIAction& a : menu->backButtonActionStack()) n += a == ClosableWindowCtrl::QuitStackAction();
    return n;
}
} // namespace

TEST_F(CommonUITest, BackWithAnEmptyStackDoesNothing) {
    ASSERT_TRUE(menu->backButtonActionStack().empty());
    menu->OnClickBackButton();
    EXPECT_TRUE(menu->backButtonActionStack().empty());
    EXPECT_EQ(wc->lastShownWindow(), nullptr) << "nothing opened";
}

TEST_F(CommonUITest, ThreeVillageShowsKeepOneQuitEntryAndBackAlternatesAskAndStay) {
    ShowVillage();
    ShowVillage();
    ASSERT_NE(ShowVillage(), nullptr);
    EXPECT_EQ(menu->backButtonActionStack().size(), 1u) << "one quit entry, not one per show";
    // Back takes the quit entry off the stack and opens the quit window, which adds its own
    // closing entry. The size is therefore 1 before and after, though the entry is a different
    // one.
    menu->OnClickBackButton();
    auto* quit = QuitWindowCtrl::instance.Get();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsActive());
    ASSERT_EQ(menu->backButtonActionStack().size(), 1u) << "only the quit window's own entry";
    menu->OnClickBackButton(); // back on the question is "Stay"
    // No time has passed since the press, so the window may still be active while its closing
    // animation runs. Either state counts as closed.
    EXPECT_FALSE(quit->IsActive() && !quit->IsClosing());
    EXPECT_EQ(QuitEntries(menu), 1) << "the hub asks again next time";
    StepSeconds(0.5f);

    // "Stay": the village is still open, so the next back press asks again.
    quit->OnClickNoButton();
    StepSeconds(0.5f);
    // The question had already been dismissed by the back key. Answering it once more must not add
    // a second quit entry.
    EXPECT_EQ(QuitEntries(menu), 1);
    menu->OnClickBackButton();
    EXPECT_TRUE(quit->IsActive());
}

TEST_F(CommonUITest, QuitEntryGoesWithTheVillage) {
    ClosableWindowCtrl* village = ShowVillage();
    ASSERT_EQ(QuitEntries(menu), 1);
    // Closing the hub has to withdraw its entry from the stack; otherwise a back press during a
    // level would offer to quit.
    village->Close();
    StepSeconds(0.5f);
    EXPECT_EQ(QuitEntries(menu), 0) << "no offer to quit once the hub is gone (a level is running)";
    menu->OnClickBackButton();
    EXPECT_EQ(QuitWindowCtrl::instance.Get(), nullptr) << "the quit window never opened";
}

TEST_F(CommonUITest, WindowOverTheVillageClosesFirstAndLeavesTheQuitEntry) {
    ShowVillage();
    ui->ShowSettingsWindow();
    // The quit entry lies at the bottom and the settings window's entry on top. Back works from
    // the top, so the settings window closes and the hub's entry is not touched.
    ASSERT_EQ(menu->backButtonActionStack().size(), 2u);
    menu->OnClickBackButton();
    StepSeconds(0.5f);
    EXPECT_EQ(menu->backButtonActionStack().size(), 1u);
    EXPECT_EQ(QuitEntries(menu), 1);
    EXPECT_EQ(QuitWindowCtrl::instance.Get(), nullptr);
}

TEST_F(CommonUITest, OverlayMessageBlocksBackShopSettingsAndCoins) {
    ShowVillage();
    ui->ShowOverlayMessageWindow("Please wait", 1.5f);
    // Taken after the overlay is shown, so whatever the overlay itself does to the stack is
    // already part of the reference value.
    const size_t entries = menu->backButtonActionStack().size();
    const int coins = Record().coinCount;
    // The coin tap pays out in development. In an environment where it pays nothing, an unchanged
    // coin count would not prove that the overlay blocked it.
    __Config::env = Data::ENVIRONMENT::DEVELOPMENT;
    menu->OnClickBackButton();
    menu->OnClickSettingsButton();
    menu->OnClickCoinResourcePanel();
    EXPECT_EQ(menu->backButtonActionStack().size(), entries);
    EXPECT_EQ(QuitWindowCtrl::instance.Get(), nullptr);
    EXPECT_EQ(Record().coinCount, coins);
    // Past the overlay's 1.5 s, with time left for closing. The tap after it is the counter-check
    // that the overlay was what held the controls back.
    StepSeconds(2.0f);
    EXPECT_FALSE(OverlayMessageWindowCtrl::instance.IsAlive()) << "closed by itself";
    menu->OnClickCoinResourcePanel();
    EXPECT_EQ(Record().coinCount, coins + 1000) << "the development coin tap works again";
}

TEST_F(CommonUITest, EscapeIsTheBackKey) {
    ShowVillage();
    ui->ShowSettingsWindow();
    eng::Handle<ClosableWindowCtrl> settings(wc->lastShownWindow());
    // The key goes down, one step reads it, and it is released again. Without the release the
    // later injection would not be a new press.
    eng::Input::InjectKey(eng::KeyCode::Escape, true);
    eng::Engine::Step();
    eng::Input::InjectKey(eng::KeyCode::Escape, false);
    // Lets the settings window finish closing, so the second press meets the hub's quit entry and
    // not a window on its way out.
    StepSeconds(0.6f);
    EXPECT_FALSE(settings.IsAlive()) << "the settings window closed";
    eng::Input::InjectKey(eng::KeyCode::Escape, true);
    eng::Engine::Step();
    eng::Input::InjectKey(eng::KeyCode::Escape, false);
    eng::Engine::Step();
    ASSERT_NE(QuitWindowCtrl::instance.Get(), nullptr);
    EXPECT_TRUE(QuitWindowCtrl::instance->IsActive()) << "then the hub asks to quit";
}

TEST_F(CommonUITest, DeveloperControlsOnlyOutsideProduction) {
    for (auto env : {Data::ENVIRONMENT::PRODUCTION, Data::ENVIRONMENT::STAGING, Data::ENVIRONMENT::DEVELOPMENT}) {
        __Config::env = env;
        // The controls do not watch the environment, so they are refreshed after each change.
        // Starting with production also checks that they come back after being hidden.
        menu->RefreshDeveloperControls();
        const bool dev = env != Data::ENVIRONMENT::PRODUCTION;
        for (auto* h : {&menu->ResetButton, &menu->TestAdsPanel, &menu->MoreCoinsButton, &menu->FinishUptoPanel}) {
            ASSERT_TRUE(h->IsAlive());
            EXPECT_EQ(h->Get()->activeSelf(), dev) << __Config::EnvironmentName(env);
        }
    }
}

TEST_F(CommonUITest, FinishUptoParsesStrictlyAndClamps) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Surrounding spaces and one sign are accepted, but the rest must be digits to the end, so
    // "12abc" and "1.5" give no value. Numbers out of range are clamped and not rejected: -4
    // becomes 0, and 123456789012, too large for a 32-bit int, still becomes the maximum.
    for (Case c : {Case{"25", 25}, Case{" 7 ", 7}, Case{"+3", 3}, Case{"-4", 0}, Case{"99999", MenuPanelCtrl::FinishUptoMax},
                   Case{"123456789012", MenuPanelCtrl::FinishUptoMax}, Case{"", std::nullopt}, Case{"12abc", std::nullopt},
                   Case{"abc", std::nullopt}, Case{"1.5", std::nullopt}, Case{"-", std::nullopt}, Case{"0x10", std::nullopt}})
        EXPECT_EQ(MenuPanelCtrl::ParseFinishUpto(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(CommonUITest, FinishUptoAddsKeysAndPaysTheBonus) {
    ASSERT_TRUE(menu->FinishUptoInputField.IsAlive());
    // Starting from zero wins makes the entry 9 cover missions 1 to 9, the same range the bonus
    // loop below adds up.
    Record().wins = 0;
    const int keys = Record().keyCount;
    const int coins = Record().coinCount;
    menu->FinishUptoInputField->SetText("9");
    menu->OnClickFinishButton();
    EXPECT_EQ(Record().wins, 9);
    // A key is due at every fourth mission, so 9 / 4 = 2 keys.
    EXPECT_EQ(Record().keyCount, keys + 2) << "missions 4 and 8";
    EXPECT_EQ(sc->currentBonus(), 0) << "paid out";
    int streakBonus = 0;
    // The expected bonus is summed mission by mission with the menu's own reward method, so the
    // check holds when the reward amounts change.
    for (int m = 1; m <= 9; ++m) streakBonus += menu->_GetAllRewardCoinFromMission(m);
    EXPECT_EQ(Record().coinCount, coins + streakBonus) << "c = floor(8 / 10) = 0: no crate rewards";

    // Text that does not parse has to leave the record alone; it must not be read as 0 and reset
    // the wins.
    menu->FinishUptoInputField->SetText("nine");
    menu->OnClickFinishButton();
    EXPECT_EQ(Record().wins, 9) << "not a number: nothing happens";
}

TEST_F(CommonUITest, MenuEntriesShowTheSettingsBadge) {
    // The entries are looked up by id below, so the menu is activated and given two steps to fill
    // its list first.
    menu->gameObject()->SetActive(true);
    eng::Engine::Step();
    eng::Engine::Step();
    ASSERT_TRUE(menu->DataList.IsAlive());
    // The list hands out a general item. The cast gives null for an absent entry or another type,
    // and the assertion stops the test before either pointer is used.
    auto* settings = dynamic_cast<MenuItemCtrl*>(menu->DataList->GetItem(666));
    auto* village = dynamic_cast<MenuItemCtrl*>(menu->DataList->GetItem(676));
    ASSERT_TRUE(settings && village);
    EXPECT_EQ(settings->GetNotificationCount(), 1);
    EXPECT_EQ(village->GetNotificationCount(), 0);
    EXPECT_TRUE(settings->NotificationComponent->gameObject()->activeSelf());
    EXPECT_FALSE(village->NotificationComponent->gameObject()->activeSelf());
    EXPECT_EQ(settings->NameText->text, Catalogue().GetMenuItem(666)->name);

    ClosableWindowCtrl* hub = ShowVillage();
    // Runs the entry's action directly, without a simulated click, and then waits for the closing
    // animation.
    village->InvokeAction();
    StepSeconds(0.5f);
    EXPECT_FALSE(hub->IsActive()) << "entry 676 closes the open village";
}

TEST_F(CommonUITest, ShowMenuSetsTheSwitchesWithoutActing) {
    ASSERT_TRUE(menu->MusicButton.IsAlive() && menu->SFXButton.IsAlive());
    // Music is switched off before the menu appears, so the two switches must show different
    // states. A menu that merely kept its default positions would fail on one of them.
    sound->MusicOn(false);
    menu->gameObject()->SetActive(true);
    eng::Engine::Step();
    menu->ShowMenu(true, false);
    EXPECT_FALSE(menu->MusicButton->isOn());
    EXPECT_TRUE(menu->SFXButton->isOn());
    EXPECT_FALSE(Tracked("music_button_off")) << "showing the menu is not a flip";
    // The counterpart to the silent setup: changing the switch this way counts as a flip, so it
    // must reach the sound settings and be tracked.
    menu->SFXButton->SetIsOn(false);
    EXPECT_FALSE(sound->isSoundEffectsOn);
    EXPECT_TRUE(Tracked("sound_fx_off"));
}
