// Energy and advert windows; rating, sharing, social and feedback windows.
#include <thread>

#include "ShopWindowsFixture.h"
#include "core/Clipboard.h"
#include "core/Slackbot.h"
#include "core/Utils.h"
#include "engine/core/app_focus.h"
#include "engine/net/http.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "progression/EnergyWindows.h"
#include "progression/EngagementWindows.h"
#include "progression/ShopItemCtrl.h"
#include "engine/ui/text.h"
#include "support/local_http_server.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/ResourcePanelCtrl.h"
#include "ui/WindowController.h"

namespace {
// Opens each window through the probe's UI, presses its buttons by calling their handlers and
// checks coins, energy, stored flags, tracked events and whether the window has closed. Adverts
// end only when a test calls ads->Finish, so the test decides when and with which result the
// reward path runs. A window is reached through its static instance, which is read after a few
// frames have passed since it was shown. Where a reward is credited with a delay, the test lets
// time run, often with Settle, before it compares.
class EngagementWindowsTest : public ShopWindowsTest {
public:
    void TearDown() override {
        // The focus state is static and the share test takes it away. Restoring it here also
        // covers a test that an assertion ended early.
        eng::AppFocus::Set(true);
        ShopWindowsTest::TearDown();
    }
    // The reward collection credits 0.5 s of real time after a grant.
    static void Settle() { StepSeconds(1.5f); }
};
} // namespace

// ---------------------------------------------------------------- energy and adverts

TEST_F(EngagementWindowsTest, OutOfEnergyCopiesTheCountdownAndItsAdvertAddsOneWhenTheIconLands) {
    // The energy counter of the top bar with 125 s left on its refill.
    auto* counter = eng::GameObject::Create("DiamondResourcePanel", probe->root->transform());
    auto* panel = counter->AddComponent<ResourcePanelCtrl>();
    auto* refill = eng::GameObject::Create("Timer", counter->transform())->AddComponent<CountDownTimerCtrl>();
    panel->Timer = refill;
    refill->SetTime(125);
    // The window reaches the countdown through this slot and the panel's Timer, so both are linked
    // before it is shown. Despite its name, the slot holds the energy counter here.
    probe->wc->DiamondResourcePanel = counter;
    Profile().energyCount = 1;

    probe->ui->ShowOutOfEnergyWindow();
    Frames(2);
    OutOfEnergyWindowCtrl* w = OutOfEnergyWindowCtrl::instance.Get();
    ASSERT_TRUE(w);
    // The window's own timer has to show the 125 s of the counter and not start a count of its
    // own.
    EXPECT_EQ(w->Timer->GetRemainingTime(), 125);

    // The press only starts the advert; closing and reward both wait for its result.
    w->OnClickWatchButton();
    EXPECT_TRUE(Open<OutOfEnergyWindowCtrl>()) << "nothing before the advert ends";
    ASSERT_TRUE(ads->Finish(AdResult::Finished));
    EXPECT_FALSE(Open<OutOfEnergyWindowCtrl>()) << "closes at once";
    EXPECT_EQ(Profile().energyCount, 1) << "the energy comes with the icon";
    // Gives the flying icon time to land, which is the moment the energy goes from 1 to 2.
    StepSeconds(3.0f);
    EXPECT_EQ(Profile().energyCount, 2);
}

// Takes one window through three outcomes: an advert still running, one skipped and one finished.
// Only the last grants energy and closes the window.
TEST_F(EngagementWindowsTest, TheFuelAdvertAddsSixAndAnAdvertNeverFinishedGrantsNothing) {
    Profile().energyCount = 0;
    probe->ui->ShowFuelRewardAdWindow();
    Frames(2);
    FuelRewardAdWindowCtrl* w = FuelRewardAdWindowCtrl::instance.Get();
    ASSERT_TRUE(w);
    w->OnClickWatchButton();
    StepSeconds(1.0f);
    EXPECT_EQ(Profile().energyCount, 0);
    EXPECT_TRUE(Open<FuelRewardAdWindowCtrl>()) << "an advert that never ends leaves the window open";
    ASSERT_TRUE(ads->Finish(AdResult::Skipped));
    EXPECT_EQ(Profile().energyCount, 0);
    EXPECT_TRUE(Open<FuelRewardAdWindowCtrl>());
    // A skipped advert is over, so a second press is needed to start another before it can be
    // finished.
    w->OnClickWatchButton();
    ASSERT_TRUE(ads->Finish(AdResult::Finished));
    // All six are there at once, 0 + 6, without the wait for an icon that the out-of-energy window
    // has.
    EXPECT_EQ(Profile().energyCount, 6);
    EXPECT_FALSE(Open<FuelRewardAdWindowCtrl>());
}

TEST_F(EngagementWindowsTest, TheAdvertPlaceholderFinishesOnce) {
    // Without a callback the close button does nothing; the window ends after 1 s.
    probe->ui->ShowAdWindow(nullptr);
    Frames(2);
    ASSERT_TRUE(AdWindowCtrl::instance);
    AdWindowCtrl::instance->OnClickCloseButton();
    StepSeconds(0.5f);
    EXPECT_TRUE(Open<AdWindowCtrl>());
    // Brings the total to 2 s, well past the 1 s after which the window ends by itself.
    StepSeconds(1.5f);
    EXPECT_FALSE(AdWindowCtrl::instance);

    // With one, the button and the 1 s routine together run it once.
    int runs = 0;
    probe->ui->ShowAdWindow([&runs] { ++runs; });
    Frames(2);
    ASSERT_TRUE(AdWindowCtrl::instance);
    AdWindowCtrl::instance->OnClickFinishButton();
    // Waits beyond the 1 s routine after the button has already run the callback, so a second run
    // would show as 2.
    StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdWindowCtrl::instance);

    // Its close button closes without running the callback.
    probe->ui->ShowAdWindow([&runs] { ++runs; });
    Frames(2);
    AdWindowCtrl::instance->OnClickCloseButton();
    // The count stays at 1 from the part before. The wait shows that the routine does not run the
    // callback after the window was closed either.
    StepSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdWindowCtrl::instance);
}

TEST_F(EngagementWindowsTest, WatchAndEarnShowsTheAdvertCard) {
    probe->ui->ShowWatchAndEarnWindow();
    Frames(2);
    WatchAndEarnWindowCtrl* w = WatchAndEarnWindowCtrl::instance.Get();
    // The card's data is filled in when the window opens and has to exist before its id is read
    // below.
    ASSERT_TRUE(w && w->ShopItem->shopItemData);
    EXPECT_EQ(w->ShopItem->shopItemData->itemId, 696);
    EXPECT_EQ(w->ShopItem->CostText->text, "WATCH ADS");
    const int coins = Coins();
    w->ShopItem->OnClickThis();
    ASSERT_TRUE(ads->Finish(AdResult::Finished));
    Settle();
    // The expected amount is read from the shop item itself, under reward id 148, so a changed
    // amount in the data does not break the test.
    EXPECT_EQ(Coins(), coins + Items::instance->GetShopItem(696)->rewards.Get(148));
}

// ---------------------------------------------------------------- rating

namespace {
// One rating to try, with the window it is given in and the effects expected from it.
struct RatingCase {
    bool starClick;   // the star-click window, else the rate window
    int star;         // zero-based
    // The number in the name depends on the window: index 2 is reported as rate_app_2_star by the
    // rate window but as rate_app_3_star by the star-click window.
    const char* event;
    bool highRating;  // store page (rate window) or review flow (star-click)
};
} // namespace

// Rates twice in each case. The first press pays and records the rating, the second finds it
// recorded and only thanks and closes.
TEST_F(EngagementWindowsTest, AStarRatingLightsStarsPaysTheFirstTimeOnlyAndCloses) {
    eng::Settings::Set(RateAppWindowCtrl::starPageSetting, "https://example.org/rate");
    const RatingCase cases[] = {
        {false, 2, "rate_app_2_star", false},
        {false, 3, "rate_app_3_star", true},
        {true, 2, "rate_app_3_star", false},
        {true, 4, "rate_app_5_star", true},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(std::string(c.starClick ? "star-click " : "rate window ") + std::to_string(c.star));
        // Stored values last from one case to the next. Without this reset, the second case would
        // count as rated already and pay nothing.
        LocalStore::SetData("rated_app", 0);
        LocalStore::SetData("vehicle_index", 0);
        LocalStore::SetData("vehicle_unlocked_5", 0);
        opened.clear();
        // The log is not cleared between cases, so its length marks where the lines of this case
        // begin.
        const size_t logBefore = logLines.size();
        const int coins = Coins();
        if (c.starClick) probe->ui->ShowStarClickWindow();
        else probe->ui->ShowRateAppWindow();
        Frames(2);
        // Both windows share the base class, and the casts give the two branches of the
        // conditional one common type.
        StarRatingWindowCtrl* w = c.starClick ? static_cast<StarRatingWindowCtrl*>(StarClickWindowCtrl::instance.Get())
                                              : static_cast<StarRatingWindowCtrl*>(RateAppWindowCtrl::instance.Get());
        ASSERT_TRUE(w);
        ASSERT_EQ(w->RateStars.size(), 5u);
        for (auto& star : w->RateStars) EXPECT_EQ(star->color, w->RateStarInActiveColor);
        w->OnClickRateStar(c.star);
        // The chosen index is included: index 2 turns stars 0, 1 and 2 white and leaves 3 and 4 as
        // they were.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->RateStars[size_t(i)]->color == eng::Color::White(), i <= c.star) << "star " << i;
        EXPECT_EQ(LocalStore::GetDataInt("rated_app", 0), 1);
        EXPECT_EQ(Coins(), coins + 300);
        EXPECT_TRUE(Tracked(c.event));
        bool reviewed = false;
        for (size_t i = logBefore; i < logLines.size(); ++i) reviewed |= logLines[i].find("review") != std::string::npos;
        if (c.starClick) {
            // The star-click window both unlocks vehicle 5 and selects it, whatever the number of
            // stars.
            EXPECT_EQ(LocalStore::GetDataInt("vehicle_unlocked_5", 0), 1);
            EXPECT_EQ(LocalStore::GetDataInt("vehicle_index", 0), 5);
            EXPECT_TRUE(opened.empty());
        } else {
            EXPECT_EQ(LocalStore::GetDataInt("vehicle_unlocked_5", 0), 0) << "only the star-click window gives the vehicle";
            EXPECT_EQ(opened.size(), c.highRating ? 1u : 0u) << "the store page from the fourth star";
        }

        // A second rating: nothing paid, still thanks and closes after 0.5 s.
        w->OnClickRateStar(c.star);
        // Still 300 above the start and not 600, because rated_app is already 1.
        EXPECT_EQ(Coins(), coins + 300);
        // No time has passed since the press, so the checks fall at 0.4 s and 0.6 s, on either
        // side of the 0.5 s delay.
        StepSeconds(0.4f);
        EXPECT_TRUE(c.starClick ? Open<StarClickWindowCtrl>() : Open<RateAppWindowCtrl>());
        StepSeconds(0.2f);
        EXPECT_GE(probe->Count("MessageWindow"), 1) << "thank-you message";
        StepSeconds(1.0f);
        EXPECT_FALSE(c.starClick ? StarClickWindowCtrl::instance.IsAlive() : RateAppWindowCtrl::instance.IsAlive());
        StepSeconds(2.5f);
    }
}

TEST_F(EngagementWindowsTest, TheRateButtonPaysOnlyWhileTheGameWasNotRated) {
    // Nothing is reset between the rounds: the first stores rated_app, and the second has to
    // respect it.
    for (int round = 0; round < 2; ++round) {
        const int coins = Coins();
        probe->ui->ShowRateAppWindow();
        Frames(2);
        RateAppWindowCtrl* w = RateAppWindowCtrl::instance.Get();
        ASSERT_TRUE(w);
        // The window holds 300 in both rounds, also in the second where nothing is paid, so this
        // field does not tell whether a reward is due.
        EXPECT_EQ(w->_rewardCount, 300) << "RATE_APP_REWARD";
        w->OnClickRateButton();
        Settle();
        EXPECT_EQ(Coins(), coins + (round == 0 ? 300 : 0)) << "round " << round;
        EXPECT_EQ(LocalStore::GetDataInt("rated_app", 0), 1);
        StepSeconds(1.0f);
    }
}

// ---------------------------------------------------------------- share

TEST_F(EngagementWindowsTest, ShareCopiesTheInvitationAndPaysOnceFocusIsBack) {
    eng::Settings::Set(ShareAppWindowCtrl::storeLinkSetting, "https://example.org/parkhaven");
    const int coins = Coins();
    probe->ui->ShowShareAppWindow();
    Frames(2);
    ShareAppWindowCtrl* w = ShareAppWindowCtrl::instance.Get();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->_rewardCount, 200) << "SHARE_APP_REWARD";
    EXPECT_TRUE(w->isFocus);

    // The focus goes before the press, so the payment has to wait until it returns.
    eng::AppFocus::Set(false); // the share sheet takes the focus
    w->OnClickShareButton();
    EXPECT_TRUE(w->isProcessing);
    const std::string copied = Clipboard::GetText();
    EXPECT_NE(copied.find("Play this strategic military game for free."), std::string::npos);
    EXPECT_NE(copied.find("https://example.org/parkhaven"), std::string::npos) << "text and link";
    // Emptying the clipboard makes a second copy visible: if the next press were handled, the
    // invitation would be back.
    Clipboard::CopyToClipboard("");
    w->OnClickShareButton();
    EXPECT_EQ(Clipboard::GetText(), "") << "a press during the share is ignored";
    // This wait would be long enough for a payment, so unchanged coins show that focus holds it
    // back and not time.
    Settle();
    EXPECT_EQ(Coins(), coins) << "nothing while the player is away";
    EXPECT_TRUE(Open<ShareAppWindowCtrl>());

    eng::AppFocus::Set(true);
    Settle();
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_EQ(LocalStore::GetDataInt("shared_app", 0), 1);
    EXPECT_FALSE(Open<ShareAppWindowCtrl>());
}

// Closing alone stores shared_app, so a value of 1 does not prove that the player shared anything.
TEST_F(EngagementWindowsTest, ClosingTheShareWindowWithoutSharingStillSetsTheFlag) {
    probe->ui->ShowShareAppWindow();
    Frames(2);
    ASSERT_TRUE(ShareAppWindowCtrl::instance);
    ShareAppWindowCtrl::instance->Close();
    EXPECT_EQ(LocalStore::GetDataInt("shared_app", 0), 1);
}

// ---------------------------------------------------------------- social

TEST_F(EngagementWindowsTest, ThreeFollowsPayThreeHundredOnceAndCloseTheWindow) {
    // Only this page gets an address here, which lets the test compare a follow that opens a page
    // with one that has none.
    eng::Settings::Set("youtube_url", "https://example.org/videos");
    const int coins = Coins();
    probe->ui->ShowSocialMediaWindow();
    Frames(2);
    SocialMediaWindowCtrl* w = SocialMediaWindowCtrl::instance.Get();
    ASSERT_TRUE(w);
    w->OnClickYoutubeButton();
    // The repeated tap must neither open the page again nor count as another follow, or the window
    // would close one button too early.
    w->OnClickYoutubeButton(); // a second tap before the button hides
    EXPECT_FALSE(w->YoutubeButton->activeSelf());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/videos"});
    // The second follow counts although its page has no address; the window stays open until the
    // third.
    w->OnClickFacebookButton();
    EXPECT_TRUE(Open<SocialMediaWindowCtrl>());
    w->OnClickInstagramButton();
    EXPECT_FALSE(Open<SocialMediaWindowCtrl>()) << "closes after the third";
    Settle();
    // The 300 are for all three follows together.
    EXPECT_EQ(Coins(), coins + 300);
    for (const char* key : {"facebook_subscribed", "youtube_subscribed", "instagram_subscribed"}) {
        EXPECT_EQ(LocalStore::GetDataInt(key, 0), 1) << key;
        EXPECT_TRUE(Tracked(key)) << key;
    }
    EXPECT_TRUE(logLines.end() != std::find_if(logLines.begin(), logLines.end(), [](const std::string& l) {
                    return l.find("No web address set for facebook_url") != std::string::npos;
                })) << "an unset page opens nothing and is logged";
}

// ---------------------------------------------------------------- feedback

TEST_F(EngagementWindowsTest, FeedbackPostsATextOnceAndClears) {
    // A server on this machine takes the place of the real feedback address, so the test can count
    // the requests and read their text.
    LocalHttpServer server;
    server.http.Post("/feedback", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server.Start();
    eng::Settings::Set(Slackbot::FeedbackAddressSetting, server.Url("/feedback"));
    eng::Settings::Set(Slackbot::TokenSetting, "test-token");
    probe->ui->ShowFeedbackWindow();
    Frames(2);
    FeedbackWindowCtrl* w = FeedbackWindowCtrl::instance.Get();
    ASSERT_TRUE(w && w->InputField);
    // The field is still empty at this press, so nothing may be sent.
    w->OnClickPostButton();
    w->InputField->SetText("Level 12 is too hard");
    w->OnClickPostButton();
    // The field is cleared by the press itself, before any reply arrives, which turns the next
    // press into an empty one.
    EXPECT_EQ(w->InputField->text(), "");
    w->OnClickPostButton();
    // The request needs real time as well as engine steps, so each round does one step and sleeps
    // 2 ms. The limit of 400 rounds keeps a request that hangs from blocking the test.
    for (int i = 0; i < 400 && eng::Http::ActiveCount() > 0; ++i) {
        eng::Engine::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(server.WaitForRequests(1));
    // Leaves a wrongly sent second request time to arrive before the requests are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u) << "the empty field sends nothing";
    EXPECT_NE(requests[0].body.find("Level 12 is too hard"), std::string::npos);
    EXPECT_TRUE(Tracked("post_feedback"));
}

TEST_F(EngagementWindowsTest, FeedbackBackOpensTheSettingsAndHomeTheVillage) {
    probe->ui->SettingsWindow = "UI/ProbeVillageWindow"; // any probe shows the opening
    probe->ui->ShowFeedbackWindow();
    Frames(2);
    ASSERT_TRUE(FeedbackWindowCtrl::instance);
    FeedbackWindowCtrl::instance->OnClickBackButton();
    StepSeconds(1.0f);
    EXPECT_FALSE(Open<FeedbackWindowCtrl>());
    // The settings path was pointed at the village probe above, so one village window here means
    // that the settings were opened.
    EXPECT_EQ(probe->Count("VillageWindow"), 1) << "the settings window opened";

    // Back has closed the window, so it is opened anew for the home button.
    probe->ui->ShowFeedbackWindow();
    Frames(2);
    const int before = probe->Count("VillageWindow");
    FeedbackWindowCtrl::instance->OnClickHomeButton();
    StepSeconds(1.0f);
    EXPECT_FALSE(Open<FeedbackWindowCtrl>());
    EXPECT_GE(probe->Count("VillageWindow"), before);
}
