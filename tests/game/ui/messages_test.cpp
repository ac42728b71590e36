// Message, toast, overlay, loading, new-feature, alert and profile windows.
#include "counters_fixture.h"

#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "ui/InfoWindowsCtrl.h"
#include "ui/LogWindowCtrl.h"
#include "ui/MessageWindowCtrl.h"
#include "ui/OverlayMessageWindowCtrl.h"
#include "ui/VillageWindowCtrl.h"

TEST_F(CommonUITest, MessagesCloseInRealTimeDuringAPause) {
    ui->ShowMessageWindow("No Energy!", 2.0f);
    // Taken before the second message is shown, because the instance then moves on to the newer
    // window and the first could no longer be reached through it.
    eng::Handle<MessageWindowCtrl> first(MessageWindowCtrl::instance.Get());
    ui->ShowMessageWindow("No Cash!", 1.0f);
    eng::Handle<MessageWindowCtrl> second(MessageWindowCtrl::instance.Get());
    ASSERT_TRUE(first.IsAlive() && second.IsAlive() && first != second) << "both open at once";
    EXPECT_EQ(first->MessageText->text, "No Energy!");
    // Game time stops after both messages are open. From here the steps reach 0.9, 1.1 and 2.1 s
    // of real time, around the closing times of 1 s and 2 s.
    eng::Time::SetTimeScale(0.0f);
    StepSeconds(0.9f);
    EXPECT_FALSE(Closed(second));
    StepSeconds(0.2f);
    EXPECT_FALSE(Closed(first));
    EXPECT_TRUE(Closed(second)) << "each closes after its own time";
    StepSeconds(1.0f);
    EXPECT_TRUE(Closed(first)) << "game time stood still, real time did not";

    // The time scale is still 0 here, so the toast is also shown to close by real time.
    ui->ShowLogWindow("Bonus Word!", 1.5f);
    eng::Handle<LogWindowCtrl> toast(LogWindowCtrl::instance.Get());
    StepSeconds(1.6f);
    EXPECT_TRUE(Closed(toast));
}

TEST_F(CommonUITest, ToastShowsItsCountersThenGivesTheVillageItsChrome) {
    ShowVillage();
    ui->ShowLogWindow("Good!", 1.0f);
    // The toast brings its own set of counters, which differs from the village's: the bonus
    // counter is on now and has to be off again once the toast has gone.
    EXPECT_TRUE(wc->CoinResourcePanel->activeSelf());
    EXPECT_TRUE(wc->BonusResourcePanel->activeSelf());
    EXPECT_TRUE(wc->KeyResourcePanel->activeSelf());
    EXPECT_FALSE(wc->XPResourcePanel->activeSelf());
    StepSeconds(1.6f);
    EXPECT_TRUE(wc->MenuFillerPanel->activeSelf()) << "the village's chrome is back";
    EXPECT_FALSE(wc->BonusResourcePanel->activeSelf());
}

TEST_F(CommonUITest, EachOverlayTimerClosesItsOwnWindow) {
    ui->ShowOverlayMessageWindow("Spinning...", 1.0f);
    eng::Handle<OverlayMessageWindowCtrl> timed(OverlayMessageWindowCtrl::instance.Get());
    StepSeconds(0.5f);
    // A negative duration means no automatic close; the window stays until it is closed
    // explicitly.
    ui->ShowOverlayMessageWindow("Please wait", -1.0f);
    eng::Handle<OverlayMessageWindowCtrl> lasting(OverlayMessageWindowCtrl::instance.Get());
    ASSERT_NE(timed, lasting);
    // The first overlay is now 1.5 s old and its timer has fired. A timer that closed the current
    // instance instead of its own window would have hit the newer overlay.
    StepSeconds(1.0f);
    EXPECT_FALSE(timed.IsAlive() && timed->IsActive()) << "the first closed after its 1 s";
    ASSERT_TRUE(lasting.IsAlive());
    EXPECT_TRUE(lasting->IsActive()) << "the newer one has no automatic close and stays";
    // The explicit close acts on the overlay that is current, which is the lasting one.
    ui->CloseOverlayMessageWindow();
    StepSeconds(0.5f);
    EXPECT_FALSE(lasting.IsAlive());
}

TEST_F(CommonUITest, LoadingRunsItsCallbackOnceWhenItCloses) {
    int calls = 0;
    ui->ShowLoadingWindow([&] { ++calls; });
    eng::Handle<LoadingWindowCtrl> w(LoadingWindowCtrl::instance.Get());
    // The steps reach 0.7, 0.9 and 1.9 s: before the close at 0.8 s, just after it, and long
    // enough for a repeated call to show up.
    StepSeconds(0.7f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1) << "closed at 0.8 s and called back";
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(w.IsAlive());

    ui->ShowLoadingWindow([&] { ++calls; });
    // The callback belongs to closing, not to the timer, so an early close still runs it. The
    // total must be 2 and not 3: the time that would have run out at 0.8 s must not call it again.
    LoadingWindowCtrl::instance->Close(); // closed early by hand
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(CommonUITest, NewFeatureHidesWhatItIsNotGiven) {
    ui->ShowNewFeatureWindow("Carnival", "", "icon_gift", "Collect tokens at the carnival.");
    auto* w = NewFeatureWindowCtrl::instance.Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TitleText->text, "Carnival");
    EXPECT_FALSE(w->HeadLineText->gameObject()->activeSelf());
    EXPECT_TRUE(w->DescriptionText->gameObject()->activeSelf());
    EXPECT_TRUE(w->Thumb->gameObject()->activeSelf());
    // An active image could still be blank, so the sprite itself is checked to have been found by
    // its name.
    EXPECT_NE(w->Thumb->sprite, nullptr);
}

TEST_F(CommonUITest, AlertButtonsRunThenClose) {
    int ran = 0;
    // The second button gets no action, and the final false hides the close button, which leaves
    // the two buttons as the visible ways out.
    ui->ShowAlertWindow("RESET", "Sure?", "YES", "NO", [&] { ++ran; }, nullptr, false);
    eng::Handle<AlertWindowCtrl> alert(AlertWindowCtrl::instance.Get());
    ASSERT_TRUE(alert.IsAlive());
    EXPECT_FALSE(alert->CloseButton->activeSelf());
    EXPECT_EQ(alert->Button1Text->text, "YES");
    // The click runs the action and starts the closing; the following 0.5 s lets the window be
    // destroyed.
    alert->OnClickButton1();
    StepSeconds(0.5f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(alert.IsAlive());
}

TEST_F(CommonUITest, NicknamesAreCleanedAndSavedAtOnce) {
    struct Case {
        const char* raw;
        const char* stored;
    };
    // Complete tags are removed with their contents, a lone "<" loses just that character, control
    // characters such as the tab are dropped, and outer spaces are trimmed. The limit is 16
    // characters, not bytes: "Zoë Åsa Øster-Ña" keeps all 16 although its accented letters take
    // two bytes each in UTF-8.
    for (Case c : {Case{"  Ana  ", "Ana"}, Case{"<color=red>Boss</color>", "Boss"}, Case{"a<b", "ab"},
                   Case{"ThisNameIsFarTooLongToShow", "ThisNameIsFarToo"}, Case{"Zoë Åsa Øster-Ñandú", "Zoë Åsa Øster-Ña"},
                   Case{"   ", ""}, Case{"<b></b>", ""}, Case{"tab\there", "tabhere"}})
        EXPECT_EQ(ProfileWindowCtrl::SanitizeNickname(c.raw), c.stored) << c.raw;

    Record().nickname = "Player";
    ui->ShowProfileWindow();
    auto* profile = ProfileWindowCtrl::instance.Get();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->NicknameInputField->text(), "Player");
    profile->NicknameInputField->SetText("   ");
    // Three spaces clean up to nothing, so the old name must survive; the window stays open for
    // another try, and the same window is used below.
    profile->OnClickOKButton();
    EXPECT_TRUE(profile->IsActive()) << "an empty name keeps the window open";
    EXPECT_EQ(Record().nickname, "Player");

    profile->NicknameInputField->SetText(" <i>Speedy</i> ");
    profile->OnClickOKButton();
    EXPECT_EQ(Record().nickname, "Speedy");
    // Reads the stored data back instead of the record in memory, which would hold the new name
    // even if nothing had been saved.
    auto saved = store->GetLocalData(store->storeKey);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->nickname, "Speedy") << "saved at once, not with the next counter change";
    EXPECT_TRUE(Tracked("nickname_change"));
}
