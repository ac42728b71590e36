// Standard buttons: the class-wide filter, locks and allowClick; badges,
// state changer and the swipe event.
#include <gtest/gtest.h>

#include <memory>

#include "UITestScene.h"
#include "core/LocalStore.h"
#include "core/SoundController.h"
#include "engine/audio/audio.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/DefaultButtonCtrl.h"
#include "ui/LockComponentCtrl.h"
#include "ui/NotificationComponentCtrl.h"
#include "ui/StateChangerCtrl.h"
#include "ui/UIBindings.h"
#include "ui/WindowDragEventComponentCtrl.h"

namespace {

// The click listener made in MakeButton keeps a raw pointer to this record, so the record must
// stay at one address while its button can still be pressed. That is why it is handed around in a
// unique_ptr and not by value.
struct StandardButton {
    eng::Button* button = nullptr;
    DefaultButtonCtrl* standard = nullptr;
    int clicks = 0;
};

// A button whose click listener was there before the standard button took
// the click over, optionally with a lock on a child.
std::unique_ptr<StandardButton> MakeButton(eng::GameObject* parent, bool withLock, bool allowClick,
                                           const std::string& message, const std::string& key) {
    auto b = std::make_unique<StandardButton>();
    // Everything up to EndConstruction is set up as one unit, so the lock's keys, allowClick and
    // message are already filled in when construction ends.
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Button", parent->transform());
    b->button = go->AddComponent<eng::Button>();
    // The order matters: this listener is subscribed before DefaultButtonCtrl is added, so clicks
    // counts what a listener sees that was there before the take-over. Swapping the two lines
    // would turn it into a late binding, which has its own test below.
    b->button->onClick.Subscribe([p = b.get()] { ++p->clicks; });
    b->standard = go->AddComponent<DefaultButtonCtrl>();
    b->standard->AnimatorController.clear();
    if (withLock) {
        eng::GameObject* lockObj = eng::GameObject::Create("Lock", go->transform());
        eng::GameObject::Create("Overlay", lockObj->transform());
        auto* lock = lockObj->AddComponent<LockComponentCtrl>();
        // One key is enough here, as the matrix varies the value stored under it. A lock with
        // several keys is covered by the LockComponent test.
        lock->keys = {key};
        lock->allowClick = allowClick;
        lock->message = message;
    }
    eng::GameObject::EndConstruction();
    return b;
}

struct ButtonScene : UITestScene {
    std::unique_ptr<LocalStore> store;
    // The preferences are opened on the scene's data folder before the store is created, and the
    // destructor takes the two down in reverse. Tests that call LocalStore::SetData need this
    // scene and not the plain UITestScene.
    ButtonScene() {
        eng::Prefs::Open(dataDir.string());
        store = std::make_unique<LocalStore>();
    }
    ~ButtonScene() {
        // The button filter belongs to the class and not to a scene, so a filter left set here
        // would reach the buttons of the next test or matrix case.
        DefaultButtonCtrl::EnableAllButtons();
        store.reset();
        eng::Prefs::Close();
    }
    // Counts direct children of the overlay by object name. A window already marked for
    // destruction can still hang in the tree, so it is left out and a message on its way out does
    // not count as shown.
    int MessagesShown() const {
        int n = 0;
        for (eng::Transform* t : wc->Overlay->transform()->children())
            if (t->gameObject()->name == "MessageWindow" && !t->gameObject()->IsDestroying()) ++n;
        return n;
    }
};

} // namespace

TEST(DefaultButton, FilterLockAndAllowClickMatrix) {
    enum class Filter { None, This, Other, DestroyedOther };
    enum class Lock { None, Locked, Unlocked };
    struct Case {
        Filter filter;
        Lock lock;
        bool allowClick;
        bool withMessage;
        bool acts;
        bool message;
    };
    // The columns follow Case: filter, lock, allowClick, withMessage, then the two expected
    // results, acts and message. Take {Other, Locked, true, true, false, true}: allowClick would
    // let the locked button act, but the filter names another button, so the listener stays at 0
    // clicks while one message window appears.
    const Case cases[] = {
        {Filter::None, Lock::None, false, false, true, false},
        {Filter::This, Lock::None, false, false, true, false},
        {Filter::Other, Lock::None, false, false, false, false},
        {Filter::DestroyedOther, Lock::None, false, false, true, false}, // a gone filter is no filter
        {Filter::None, Lock::Locked, false, true, false, true},
        {Filter::None, Lock::Locked, true, true, true, true},
        {Filter::None, Lock::Locked, false, false, false, false},
        {Filter::None, Lock::Unlocked, false, true, true, false},
        {Filter::Other, Lock::Locked, true, true, false, true}, // the message shows even when filtered out
        {Filter::This, Lock::Locked, true, false, true, false},
        {Filter::Other, Lock::Unlocked, true, true, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        ButtonScene s;
        // The value is stored before the button is built, because a lock can take its state from
        // the store as construction ends. The value 1 unlocks; None also stores 0, which has no
        // effect as that case has no lock.
        LocalStore::SetData("lock_key", c.lock == Lock::Unlocked ? 1 : 0);
        // An empty text stands for a lock without a message: pressing it while locked must open no
        // window at all, not an empty one.
        auto b = MakeButton(s.root, c.lock != Lock::None, c.allowClick, c.withMessage ? "Locked!" : "", "lock_key");
        auto other = MakeButton(s.root, false, false, "", "");
        switch (c.filter) {
        case Filter::None: DefaultButtonCtrl::EnableAllButtons(); break;
        case Filter::This: DefaultButtonCtrl::SetDisableAllButtonExcept(b->standard); break;
        case Filter::Other: DefaultButtonCtrl::SetDisableAllButtonExcept(other->standard); break;
        case Filter::DestroyedOther:
            DefaultButtonCtrl::SetDisableAllButtonExcept(other->standard);
            // The filter still names this button when its object goes. The step lets the
            // destruction run through before the press, and the pointers inside other must not be
            // used afterwards.
            eng::GameObject::Destroy(other->button->gameObject());
            eng::Engine::Step();
            break;
        }
        b->button->Press();
        EXPECT_EQ(b->clicks, c.acts ? 1 : 0);
        EXPECT_EQ(s.MessagesShown(), c.message ? 1 : 0);
    }
}

TEST(DefaultButton, EnableAllButtonsLiftsTheFilterAndLateBindingsAreFiltered) {
    ButtonScene s;
    auto a = MakeButton(s.root, false, false, "", "");
    auto b = MakeButton(s.root, false, false, "", "");
    int late = 0;
    UIBindings::BindClick(b->standard, [&] { ++late; });
    DefaultButtonCtrl::SetDisableAllButtonExcept(a->standard);
    // The filtered button is pressed first and the excepted one second, so a count of 1 on a next
    // to 0 on b shows that the filter tells them apart and does not merely block or pass both.
    b->button->Press();
    a->button->Press();
    EXPECT_EQ(b->clicks, 0);
    EXPECT_EQ(late, 0) << "a listener bound after the take-over is behind the filter too";
    EXPECT_EQ(a->clicks, 1);
    DefaultButtonCtrl::EnableAllButtons();
    b->button->Press();
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(late, 1);
}

TEST(LockComponent, UnlockedByTheFirstKeyHoldingOne) {
    ButtonScene s;
    LocalStore::SetData("k0", 0);
    LocalStore::SetData("k2", 1);
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Locked", s.root->transform());
    eng::GameObject* overlay = eng::GameObject::Create("Overlay", go->transform());
    auto* lock = go->AddComponent<LockComponentCtrl>();
    // The search has to get past a key holding 0 and a key that was never stored before it reaches
    // k2, which holds 1. Stopping at the first key, or treating a missing one as the end, would
    // leave the lock closed.
    lock->keys = {"k0", "k_missing", "k2"};
    eng::GameObject::EndConstruction();
    EXPECT_TRUE(lock->isUnlocked);
    EXPECT_FALSE(overlay->activeSelf());

    // Replacing the keys is followed by an explicit Refresh, which works out the state again.
    // Without k2 no key holds 1, so the lock closes and its overlay comes back.
    lock->keys = {"k0", "k_missing"};
    lock->Refresh();
    EXPECT_FALSE(lock->isUnlocked);
    EXPECT_TRUE(overlay->activeSelf());
}

TEST(LockComponent, WithoutChildrenOrStoreItShowsNothing) {
    UITestScene s; // no profile store
    eng::GameObject* go = eng::GameObject::Create("Locked", s.root->transform());
    auto* lock = go->AddComponent<LockComponentCtrl>();
    // With no child object there is nothing to serve as the container, so the handle is dead.
    // Refresh has to cope with that and with the absent store, and the lock then counts as locked.
    EXPECT_FALSE(lock->Container.IsAlive());
    lock->Refresh(); // no overlay to touch
    EXPECT_FALSE(lock->isUnlocked);
}

TEST(Badge, ShownOnlyForPositiveCounts) {
    UITestScene s;
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Badge", s.root->transform());
    auto* badge = go->AddComponent<NotificationComponentCtrl>();
    eng::GameObject* label = eng::GameObject::Create("Count", go->transform());
    badge->NotificationCountText = label->AddComponent<eng::Text>();
    eng::GameObject::EndConstruction();
    // The order is deliberate for the check after the loop: 3 comes last, so the badge ends up
    // visible, and the foreign record must leave it that way.
    for (int count : {0, -2, 3}) {
        auto data = std::make_shared<NotificationComponentOptions>();
        data->count = count;
        badge->SetData(data);
        EXPECT_EQ(go->activeSelf(), count > 0) << count;
        EXPECT_EQ(badge->NotificationCountText->text, std::to_string(count)) << "written also while hidden";
    }
    badge->SetData(std::make_shared<UIBehaviourOptions>()); // another record: unchanged
    EXPECT_TRUE(go->activeSelf());
}

TEST(StateChanger, SwitchesSpriteAndColours) {
    UITestScene s;
    eng::GameObject* go = eng::GameObject::Create("State", s.root->transform());
    auto* image = go->AddComponent<eng::Image>();
    auto* changer = go->AddComponent<StateChangerCtrl>();
    auto on = std::make_shared<eng::Sprite>();
    auto off = std::make_shared<eng::Sprite>();
    changer->EnabledSprite = on;
    changer->DisabledSprite = off;
    changer->DisabledSpriteColor = eng::Color(0.5f, 0.5f, 0.5f, 1.0f);
    changer->ChangeState(false);
    EXPECT_EQ(image->sprite, off);
    EXPECT_EQ(image->color, eng::Color(0.5f, 0.5f, 0.5f, 1.0f));
    changer->ChangeState(true);
    EXPECT_EQ(image->sprite, on);
    // The test sets no colour for the enabled state, so white also proves that the grey of the
    // disabled state does not linger.
    EXPECT_EQ(image->color, eng::Color::White());
    // One missing sprite is enough to block the swap in both directions: the image keeps the
    // enabled sprite although the state changes to disabled.
    changer->DisabledSprite = nullptr;
    changer->ChangeState(false);
    EXPECT_EQ(image->sprite, on) << "without both sprites the sprite stays";
}

TEST(SwipeEvent, FiresOnceBeyondTheThreshold) {
    UITestScene s;
    eng::GameObject* go = eng::GameObject::Create("Swipe", s.root->transform());
    auto* swipe = go->AddComponent<WindowDragEventComponentCtrl>();
    swipe->Upwards = true;
    int fired = 0;
    swipe->Event.Subscribe([&] { ++fired; });
    eng::PointerEventData e;
    // The drag starts at y = 100. The next point is 300 to the side and 150 up, which must not
    // fire: sideways travel does not count and the limit itself is excluded. At y = 251 the travel
    // is 151 and the event fires.
    e.position = {100, 100};
    swipe->OnBeginDrag(e);
    e.position = {400, 250}; // exactly 150 up: not beyond
    swipe->OnDrag(e);
    EXPECT_EQ(fired, 0);
    e.position = {100, 251};
    swipe->OnDrag(e);
    EXPECT_EQ(fired, 1);
    e.position = {100, 600};
    swipe->OnDrag(e);
    EXPECT_EQ(fired, 1) << "once per drag";
    swipe->OnEndDrag(e);

    // The new OnBeginDrag arms the event again and sets the start to y = 500. Going to 700 is 200
    // the wrong way; 349 is 151 down and brings the count to 2.
    swipe->Upwards = false;
    e.position = {0, 500};
    swipe->OnBeginDrag(e);
    e.position = {0, 700}; // up, but only down fires now
    swipe->OnDrag(e);
    e.position = {0, 349};
    swipe->OnDrag(e);
    EXPECT_EQ(fired, 2);
}

namespace {
struct SoundScene : ButtonScene {
    SoundController* sound = nullptr;
    // The play log is shared by the whole process, so it is emptied here; otherwise sounds from an
    // earlier scene would be counted. The clip names are what the tests look for, and the samples
    // are silence.
    SoundScene() {
        eng::Audio::SetBackend(eng::AudioBackend::Null);
        eng::Audio::ClearPlayLog();
        sound = root->AddComponent<SoundController>();
        for (const char* n : {"open", "close", "button_tap"})
            sound->AddSound(eng::AudioClip::FromSamples(n, 8000, 1, std::vector<int16_t>(800, 0)));
    }
    // Counts every play since the scene was built, not since the last call, so later expectations
    // in a test include the earlier plays.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& p : eng::Audio::PlayLog()) n += p.clip == clip;
        return n;
    }
};
} // namespace

TEST(UISounds, WindowsOpenAndCloseWithSoundUnlessTurnedOff) {
    SoundScene s;
    auto loud = std::make_shared<ClosableWindowOptions>();
    loud->noQueue = true;
    ClosableWindowCtrl* w = s.wc->ShowWindow(UITestScene::probe, loud);
    EXPECT_EQ(SoundScene::Plays("open"), 1);
    w->Close();
    EXPECT_EQ(SoundScene::Plays("close"), 1);

    // Both counts are still 1 after this window has opened and closed, which shows that the silent
    // flag covers both sounds.
    s.ui->ShowCollectRewardsWindow(); // silent by the catalogue
    s.wc->lastShownWindow()->Close();
    EXPECT_EQ(SoundScene::Plays("open"), 1);
    EXPECT_EQ(SoundScene::Plays("close"), 1);
}

TEST(UISounds, ButtonTapOnlyForClicksThatAct) {
    SoundScene s;
    auto a = MakeButton(s.root, false, false, "", "");
    auto b = MakeButton(s.root, false, false, "", "");
    DefaultButtonCtrl::SetDisableAllButtonExcept(a->standard);
    b->button->Press();
    EXPECT_EQ(SoundScene::Plays("button_tap"), 0) << "a filtered click is silent";
    a->button->Press();
    EXPECT_EQ(SoundScene::Plays("button_tap"), 1);
}
