// The window base and the window manager: reuse by cache name, the active
// list, chrome, the back stack and the queue.
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/anim/animator.h"
#include "ui/VillageWindowCtrl.h"
#include "ui/WindowOptions.h"

namespace {

// With noQueue set, a show takes place at once even if another window is open. Tests of the queue
// build their own record and leave that flag alone.
ClosableWindowOptionsPtr Options(std::string singleton = "", bool showMenuButton = false, bool showMenu = false) {
    auto o = std::make_shared<ClosableWindowOptions>();
    o->noQueue = true;
    o->singleton = std::move(singleton);
    o->showMenuButton = showMenuButton;
    o->showMenu = showMenu;
    return o;
}

// Null has two meanings here: the request is waiting in the queue, or the window built from the
// template has no ProbeWindowCtrl.
ProbeWindowCtrl* Show(UITestScene& s, ClosableWindowOptionsPtr o, const char* path = UITestScene::probe) {
    return dynamic_cast<ProbeWindowCtrl*>(s.wc->ShowWindow(path, std::move(o)));
}

bool Active(eng::GameObject* go) { return go->activeSelf(); }

} // namespace

TEST(WindowManager, NamedWindowIsReusedAndSetUpOnEveryShow) {
    UITestScene s;
    ProbeWindowCtrl* first = Show(s, Options("pause_window"));
    ASSERT_NE(first, nullptr);
    // The handle is what tells whether the window outlived its close. Reading through the raw
    // pointer would touch freed memory if it had not.
    eng::Handle<ProbeWindowCtrl> handle(first);
    first->Close();
    eng::Engine::Step();
    ASSERT_TRUE(handle.IsAlive()) << "a named window is kept when closed";
    EXPECT_FALSE(first->gameObject()->activeSelf());

    auto second = Options("pause_window");
    ProbeWindowCtrl* again = Show(s, second);
    EXPECT_EQ(again, first) << "the kept object is reactivated, not rebuilt";
    EXPECT_TRUE(again->IsActive());
    // One call for each show, so a reused window is set up again and does not run on its old
    // record.
    EXPECT_EQ(again->setOptionsCount, 2);
    EXPECT_EQ(again->options, second) << "the window keeps the record of its latest show";
}

TEST(WindowManager, UnnamedWindowIsDestroyedOnCloseAndReadsAsAbsent) {
    UITestScene s;
    ProbeWindowCtrl* w = Show(s, Options());
    eng::Handle<ProbeWindowCtrl> handle(w);
    w->Close();
    eng::Engine::Step();
    EXPECT_FALSE(handle.IsAlive());
    ProbeWindowCtrl* other = Show(s, Options());
    // Compares handles, not addresses, because a new window may be allocated at the address the
    // destroyed one had.
    EXPECT_NE(eng::Handle<ProbeWindowCtrl>(other), handle);
}

TEST(WindowManager, CloseAllClosesEachDuplicateAndEmptiesTheActiveList) {
    UITestScene s;
    ProbeWindowCtrl* named = Show(s, Options("units_window", true));
    Show(s, Options("units_window", true));
    ProbeWindowCtrl* plain = Show(s, Options("", true));
    ProbeWindowCtrl* noMenuButton = Show(s, Options("", false));
    // Four shows give three entries: units_window is listed twice, the plain window once, and the
    // window without the menu button is left out.
    ASSERT_EQ(s.wc->activeWindows().size(), 3u);

    named->Close();
    ASSERT_EQ(s.wc->activeWindows().size(), 2u) << "one close removes one occurrence";
    named->gameObject()->SetActive(true); // shown again without a new show: still listed once

    s.wc->CloseAllWindows();
    // One close came from the test itself and one from CloseAllWindows, since after the first
    // close the list still held a single units_window entry.
    EXPECT_EQ(named->closeCount, 2) << "Close once per occurrence still in the list";
    EXPECT_EQ(plain->closeCount, 1);
    EXPECT_EQ(noMenuButton->closeCount, 0) << "windows without the menu button stay open";
    EXPECT_TRUE(s.wc->activeWindows().empty());
    // Stepping a frame first lets a deferred destroy take effect, so a wrongly closed window would
    // not pass as still active.
    eng::Engine::Step();
    EXPECT_TRUE(noMenuButton->IsActive());
}

TEST(WindowManager, ChromeFollowsTheLatestShownWindow) {
    UITestScene s;
    auto other = Options("", true);
    other->showCoinResourcePanel = true;
    other->showKeyResourcePanel = true;
    Show(s, other);
    EXPECT_TRUE(Active(s.chrome["CoinResourcePanel"]));
    EXPECT_TRUE(Active(s.chrome["KeyResourcePanel"]));
    EXPECT_FALSE(Active(s.chrome["XPResourcePanel"]));
    EXPECT_TRUE(Active(s.chrome["MenuButton"]));
    EXPECT_TRUE(Active(s.chrome["BackButton"])) << "any window but the village shows the back button";
    EXPECT_FALSE(Active(s.chrome["MenuFillerPanel"]));
    EXPECT_FALSE(Active(s.chrome["MenuPanel"]));

    auto village = Options("village_window", false, true);
    // Being over another window does not keep that window's chrome: the coin panel and menu button
    // turned on by the first show go off, because this record does not ask for them.
    village->isOverAnotherWindow = true;
    Show(s, village, UITestScene::probeVillage);
    EXPECT_FALSE(Active(s.chrome["CoinResourcePanel"])) << "every flag false hides its counter";
    EXPECT_FALSE(Active(s.chrome["MenuButton"]));
    EXPECT_FALSE(Active(s.chrome["BackButton"]));
    EXPECT_TRUE(Active(s.chrome["MenuFillerPanel"]));
    EXPECT_TRUE(Active(s.chrome["MenuPanel"]));
}

// A window shown over another leaves the menu button on when it closes, as the one beneath still
// uses it. Closing the base window, which has no such flag, turns it off.
TEST(WindowManager, CloseHidesMenuButtonUnlessOverAnotherWindow) {
    UITestScene s;
    ProbeWindowCtrl* base = Show(s, Options("", true));
    auto over = Options("", true);
    over->isOverAnotherWindow = true;
    ProbeWindowCtrl* top = Show(s, over);
    top->Close();
    EXPECT_TRUE(Active(s.chrome["MenuButton"]));
    base->Close();
    EXPECT_FALSE(Active(s.chrome["MenuButton"]));
}

TEST(WindowManager, HomeButtonActsOnTheNewestWindowWithMenuButton) {
    UITestScene s;
    s.wc->OnClickHomeButton(); // empty list: nothing happens
    ProbeWindowCtrl* older = Show(s, Options("", true));
    ProbeWindowCtrl* newer = Show(s, Options("", true));
    // Both windows are listed with a menu button. One click closes the later one and leaves the
    // older untouched, so the list is taken from its newest end and not emptied.
    s.wc->OnClickHomeButton();
    EXPECT_EQ(newer->closeCount, 1);
    EXPECT_EQ(older->closeCount, 0);
}

TEST(WindowManager, HideAndUnhideChangeNothingElse) {
    UITestScene s;
    ProbeWindowCtrl* w = Show(s, Options("", true, true));
    const auto options = w->options;
    w->Hide();
    EXPECT_FALSE(w->IsActive());
    w->Unhide();
    EXPECT_TRUE(w->IsActive());
    EXPECT_EQ(w->options, options);
    // The show put the window into the active list and the back stack once. A second entry in
    // either, or a second SetOptions call, would mean Unhide had gone through the whole show
    // again.
    EXPECT_EQ(s.wc->activeWindows().size(), 1u);
    EXPECT_EQ(s.menu->backButtonActionStack().size(), 1u);
    EXPECT_EQ(w->setOptionsCount, 1);
}

TEST(BackStack, NamedWindowShownTwiceHasOneEntryAndOneBackPressClosesIt) {
    UITestScene s;
    ProbeWindowCtrl* w = Show(s, Options("garage_window", false, true));
    // The same name brings back the same window, so its stack entry has to move and not be added
    // twice; otherwise the first back press would close the window and the next would hit a
    // leftover entry.
    Show(s, Options("garage_window", false, true));
    ASSERT_EQ(s.menu->backButtonActionStack().size(), 1u) << "one entry per window, moved to the top";
    s.menu->OnClickBackButton();
    EXPECT_EQ(w->backButtonStackCount, 1);
    EXPECT_FALSE(w->IsActive());
    EXPECT_TRUE(s.menu->backButtonActionStack().empty());
}

TEST(BackStack, VillageShowsReuseOneWindowAndBackOnItAsksToQuit) {
    UITestScene s;
    for (int i = 0; i < 3; ++i) s.ui->ShowVillageWindow();
    // The village show is delayed, so nothing can be checked straight after the loop. A quarter
    // second is 16 frames, enough for all three requests to land.
    UITestScene::StepSeconds(0.25f);
    auto* village = dynamic_cast<ProbeWindowCtrl*>(s.wc->GetSingleton("village_window"));
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->setOptionsCount, 3) << "three requests reuse one kept village";
    ASSERT_FALSE(s.menu->backButtonActionStack().empty());
    EXPECT_EQ(village->backButtonStackCount, 0);

    s.menu->OnClickBackButton();
    // The cast works because the scene wrote a probe template at the quit window's path too.
    auto* quit = dynamic_cast<ProbeWindowCtrl*>(s.wc->GetSingleton("quit_window"));
    ASSERT_NE(quit, nullptr) << "back on the village opens the quit window";
    EXPECT_TRUE(quit->IsActive());
    EXPECT_TRUE(village->IsActive()) << "and leaves the village open";
}

TEST(BackStack, WithoutMenuPanelNothingIsPushedOrRemoved) {
    UITestScene s;
    // Destroying the panel at once leaves the static instance handle dead. The show asks for the
    // menu and the close would normally drop a stack entry, so both must cope without a panel.
    eng::GameObject::DestroyImmediate(s.menu->gameObject());
    ProbeWindowCtrl* w = Show(s, Options("", false, true));
    ASSERT_NE(w, nullptr);
    w->Close();
    EXPECT_FALSE(MenuPanelCtrl::instance.IsAlive());
}

TEST(BackStack, ActionOfADestroyedWindowDoesNothing) {
    UITestScene s;
    ProbeWindowCtrl* w = Show(s, Options("", false, true));
    // The test holds its own action in addition to the entry the show pushed. The direct Invoke
    // tries the first and the back press the second, both after the window is gone.
    const UIAction action = w->BackStackAction();
    eng::GameObject::DestroyImmediate(w->gameObject());
    action.Invoke(); // must not touch the freed window
    s.menu->OnClickBackButton();
    EXPECT_TRUE(s.menu->backButtonActionStack().empty());
}

TEST(WindowManager, QueuedRequestsWaitForTheWindowBeforeThem) {
    UITestScene s;
    // These records leave noQueue unset, which sends both requests through the queue.
    auto first = std::make_shared<ClosableWindowOptions>();
    auto second = std::make_shared<ClosableWindowOptions>();
    ProbeWindowCtrl* w1 = Show(s, first);
    ASSERT_NE(w1, nullptr) << "the only queued request is shown at once";
    EXPECT_EQ(Show(s, second), nullptr) << "a second queued request waits";
    // The request on screen still counts as pending until its window closes, hence two and not
    // one.
    EXPECT_EQ(s.wc->pendingRequests(), 2u);
    w1->Close();
    // Show returned null for the second request, so its window is fetched from the manager. No
    // frame is stepped in between: the next window opens within Close itself.
    auto* w2 = s.LastProbe();
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->options, second) << "closing the first shows the next";
    w2->Close();
    EXPECT_EQ(s.wc->pendingRequests(), 0u);
}

TEST(WindowManager, AlwaysTopMovesTheWindowInFrontEveryFrame) {
    UITestScene s;
    auto top = Options();
    top->alwaysTop = true;
    ProbeWindowCtrl* w = Show(s, top);
    // The second window goes in after the first and would cover it; the step gives the first its
    // chance to move back to the end. With two children in the layer, its index has to be 1.
    Show(s, Options());
    eng::Engine::Step();
    eng::Transform* layer = w->transform()->parent();
    EXPECT_EQ(w->transform()->GetSiblingIndex(), layer->childCount() - 1);
}

TEST(WindowManager, ShowingHidesTheStartupBackground) {
    UITestScene s;
    eng::Engine::Step();
    EXPECT_TRUE(Active(s.chrome["BG"]));
    Show(s, Options());
    // No frame passes between the show and this check, so the background is hidden by the show
    // itself and not by a later update.
    EXPECT_FALSE(Active(s.chrome["BG"]));
}

namespace {
// The animator sits on the window's own object, which the "." path refers to. The show trigger
// plays open and the hide trigger plays close, 0.25 s each. The close clip's end event carries the
// name of the window's CloseEvent method, which finishes the close.
const char* kAnimatedWindow = R"({
  "name": "Animated",
  "components": [
    {"type": "ProbeWindowCtrl", "WindowAnimator": "."},
    {"type": "Animator",
     "triggers": [{"name": "show", "state": "open"}, {"name": "hide", "state": "close"}],
     "clips": [
       {"name": "open", "duration": 0.25,
        "tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [0.8, 0.8, 0.8]}, {"time": 0.25, "value": [1, 1, 1]}]}]},
       {"name": "close", "duration": 0.25, "endEvent": "CloseEvent",
        "tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [0.8, 0.8, 0.8]}]}]}]}
  ]})";
} // namespace

TEST(WindowAnimator, CloseActsAtOnceAndDestroysAtTheEndEvent) {
    UITestScene s;
    s.WriteTemplate("UI/Animated", kAnimatedWindow);
    auto o = Options("", true, true);
    ProbeWindowCtrl* w = Show(s, o, "UI/Animated");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->WindowAnimator.IsAlive());
    eng::Handle<ProbeWindowCtrl> h(w);
    // Half a second is twice the length of the open clip, so the close starts from a window at
    // rest.
    UITestScene::StepSeconds(0.5f);

    w->Close();
    EXPECT_TRUE(w->IsClosing());
    EXPECT_TRUE(s.wc->activeWindows().empty()) << "out of the active list at once";
    EXPECT_FALSE(s.chrome["MenuButton"]->activeSelf()) << "menu button off at once";
    EXPECT_TRUE(s.menu->backButtonActionStack().empty());
    w->Close(); // while closing: nothing
    // The probe counts a call before passing it on, so the ignored second close is counted as
    // well.
    EXPECT_EQ(w->closeCount, 2);
    // 0.125 s is 8 of the hide clip's 16 frames, so the window must still be there. The later 0.25
    // s brings the total to 0.375 s, past the end event.
    UITestScene::StepSeconds(0.125f);
    ASSERT_TRUE(h.IsAlive()) << "still on screen while the hide animation plays";
    EXPECT_TRUE(w->IsActive());
    UITestScene::StepSeconds(0.25f);
    EXPECT_FALSE(h.IsAlive()) << "destroyed at the end event";
}

TEST(WindowAnimator, ShowingAgainDuringTheHideAnimationKeepsTheWindowOpen) {
    UITestScene s;
    s.WriteTemplate("UI/Animated", kAnimatedWindow);
    ProbeWindowCtrl* w = Show(s, Options("kept_window"), "UI/Animated");
    UITestScene::StepSeconds(0.5f);
    w->Close();
    UITestScene::StepSeconds(0.125f);
    ProbeWindowCtrl* again = Show(s, Options("kept_window"), "UI/Animated");
    ASSERT_EQ(again, w);
    EXPECT_FALSE(w->IsClosing());
    // Calls the handler by hand, as a late event would. The new show has cleared the closing
    // state, and without that check the event would shut a window the player has just reopened.
    w->CloseEvent(); // a stale end event of the interrupted hide
    UITestScene::StepSeconds(1.0f);
    EXPECT_TRUE(w->IsActive()) << "the window shown again stays open";
    w->Close();
    UITestScene::StepSeconds(0.5f);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "a named window is deactivated at the end event";
}
