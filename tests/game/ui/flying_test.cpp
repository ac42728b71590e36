// The flying-resource window: icon counts, the callback's timing, closing,
// destinations and landings.
#include "counters_fixture.h"

#include "engine/ui/canvas.h"
#include "ui/ResourceExpenditureWindowCtrl.h"
#include "ui/ResourcePanelCtrl.h"

namespace {
// Collects the icons still in flight or fading. An icon whose destruction is pending can still
// hang under the container, so it is skipped; otherwise a landed icon would be counted as present.
std::vector<ResourceExpenditureItemCtrl*> Icons(ResourceExpenditureWindowCtrl* w) {
    std::vector<ResourceExpenditureItemCtrl*> out;
    for (eng::Transform* t : w->ItemsContainer->transform()->children())
        if (auto* i = t->gameObject()->GetComponent<ResourceExpenditureItemCtrl>(); i && !t->gameObject()->IsDestroying())
            out.push_back(i);
    return out;
}
} // namespace

TEST_F(CommonUITest, FlightCountsAreCappedAndScaled) {
    struct Case {
        int count;
        int icons;
        float scale;
        bool flying;
    };
    // The sign selects gain or spend and the magnitude gives the icons, capped at 10: 15 and -25
    // both make 10. Icons shrink to 0.5 only when more than one flies, so 1 keeps full size, and
    // so do zero and negative counts.
    for (Case c : {Case{15, 10, 0.5f, true}, Case{3, 3, 0.5f, true}, Case{1, 1, 1.0f, true}, Case{0, 0, 1.0f, false},
                   Case{-1, 1, 1.0f, false}, Case{-25, 10, 1.0f, false}}) {
        ui->ShowResourceExpenditureWindow(148, nullptr, c.count, nullptr, nullptr);
        auto* w = ResourceExpenditureWindowCtrl::instance.Get();
        ASSERT_NE(w, nullptr);
        StepSeconds(0.9f); // every icon is out by 10 x 0.08 s
        EXPECT_EQ(w->iconsCreated(), c.icons) << "count " << c.count;
        EXPECT_EQ(ResourceExpenditureWindowCtrl::IconScale(c.count), c.scale) << c.count;
        // Checks the icons that still exist at this moment; for count 0 the loop has nothing to
        // visit.
        for (auto* icon : Icons(w)) {
            EXPECT_FLOAT_EQ(icon->Container->localScale.x, c.scale) << c.count;
            EXPECT_EQ(icon->window(), w) << "each icon knows its own window";
        }
        // Together with the 0.9 s above this makes 3.9 s, past the window's 3.5 s life, so the
        // next row starts without the previous window.
        StepSeconds(3.0f);
    }
}

TEST_F(CommonUITest, CallbackRunsOnceAtHalfASecondAndTheWindowClosesAt3_5) {
    int calls = 0;
    // With count 0 no icon is created, so the callback must come from the window's own timer and
    // not from a landing.
    ui->ShowResourceExpenditureWindow(257, [&] { ++calls; }, 0, nullptr, nullptr);
    // A handle and not a raw pointer, because the window is destroyed during the test and must
    // still be asked whether it is alive.
    eng::Handle<ResourceExpenditureWindowCtrl> w(ResourceExpenditureWindowCtrl::instance.Get());
    ASSERT_TRUE(w.IsAlive());
    EXPECT_EQ(w->gameObject()->transform()->parent(), wc->PopupOverlay->transform()) << "on the popup layer";
    // The steps add up to 0.45, 0.55, 3.35 and 3.65 s, which brackets the callback at 0.5 s and
    // the close at 3.5 s.
    StepSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    StepSeconds(2.8f);
    EXPECT_TRUE(w.IsAlive()) << "still open at 3.35 s";
    StepSeconds(0.3f);
    EXPECT_FALSE(w.IsAlive()) << "closed (destroyed) at 3.5 s";
    EXPECT_EQ(calls, 1) << "exactly once";
    EXPECT_EQ(Plays("open") + Plays("close"), 0) << "the effect plays no window sounds";
}

TEST_F(CommonUITest, CallbackIsNotLostWhenTheWindowGoesFirst) {
    int calls = 0;
    ui->ShowResourceExpenditureWindow(148, [&] { ++calls; }, 5, nullptr, nullptr);
    auto* w = ResourceExpenditureWindowCtrl::instance.Get();
    // Still before the callback's time of 0.5 s, so destroying the window now is what could lose
    // it.
    StepSeconds(0.2f);
    eng::GameObject::Destroy(w->gameObject());
    StepSeconds(0.5f);
    EXPECT_EQ(calls, 1) << "the reward it grants still arrives";
    // Runs far past both the callback time and the normal close, to catch a second call from a
    // timer left behind.
    StepSeconds(4.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonUITest, DestinationsFollowTargetThenItemId) {
    eng::GameObject* target = eng::GameObject::Create("Target", root->transform());
    struct Case {
        int itemId;
        eng::GameObject* target;
        eng::GameObject* expected;
    };
    // Without a target the item id picks the chrome counter, and three ids share the bonus one. Id
    // 155 has no counter and yields null, so callers must allow for that. In the last row the
    // explicit target wins over the coin counter that 148 would give.
    for (Case c : {Case{148, nullptr, wc->CoinResourcePanel.Get()}, Case{257, nullptr, wc->DiamondResourcePanel.Get()},
                   Case{678, nullptr, wc->KeyResourcePanel.Get()}, Case{792, nullptr, wc->BonusResourcePanel.Get()},
                   Case{793, nullptr, wc->BonusResourcePanel.Get()}, Case{677, nullptr, wc->BonusResourcePanel.Get()},
                   Case{155, nullptr, nullptr}, Case{148, target, target}}) {
        ui->ShowResourceExpenditureWindow(c.itemId, nullptr, 0, nullptr, c.target);
        // No time passes between the rows, so earlier windows can still be open; the instance
        // refers to the one shown last.
        EXPECT_EQ(ResourceExpenditureWindowCtrl::instance->GetTargetOfResource(c.itemId), c.expected) << c.itemId;
    }
}

TEST_F(CommonUITest, IconsLandOnTheirOwnWindowsDestination) {
    // Two flights at once: the older one's icons must not bounce the newer one's target.
    eng::GameObject* first = eng::GameObject::Create("First", root->transform());
    // Both flights carry item 148, so the id cannot tell them apart. The landings can be right
    // only if each icon reports to the window that made it.
    ui->ShowResourceExpenditureWindow(148, nullptr, 2, wc->BonusResourcePanel.Get(), first);
    auto* older = ResourceExpenditureWindowCtrl::instance.Get();
    StepSeconds(0.1f);
    ui->ShowResourceExpenditureWindow(148, nullptr, 3, nullptr, nullptr);
    auto* newer = ResourceExpenditureWindowCtrl::instance.Get();
    ASSERT_NE(older, newer);
    StepSeconds(1.6f);
    EXPECT_EQ(older->landings(), 2);
    EXPECT_EQ(newer->landings(), 3);
    EXPECT_TRUE(Icons(older).empty()) << "landed icons are gone";
    // A landing on a counter bounces it (the chrome coin counter, 1 + 0.2 punch).
    auto* coins = Live<ResourcePanelCtrl>(wc->CoinResourcePanel);
    // A single icon gives a single landing, so one bounce can be observed without others
    // overlapping it.
    ui->ShowResourceExpenditureWindow(148, nullptr, 1, nullptr, nullptr);
    // The icon has landed by 1.1 s and the bounce is still running. The 0.6 s afterwards is enough
    // for the scale to settle.
    StepSeconds(1.1f);
    EXPECT_GT(coins->transform()->localScale.x, 1.0f) << "bouncing right after the landing";
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(coins->transform()->localScale.x, 1.0f) << "back to 1 afterwards";
}

TEST_F(CommonUITest, SpendIconsFadeInPlaceAndNothingBounces) {
    ui->ShowResourceExpenditureWindow(257, nullptr, -1, nullptr, nullptr);
    auto* w = ResourceExpenditureWindowCtrl::instance.Get();
    // Gives the window time to create its icon before the container is read.
    StepSeconds(0.1f);
    auto icons = Icons(w);
    ASSERT_EQ(icons.size(), 1u);
    eng::Handle<ResourceExpenditureItemCtrl> icon(icons[0]);
    const glm::vec3 start = icon->transform()->position();
    StepSeconds(1.7f);
    ASSERT_TRUE(icon.IsAlive());
    EXPECT_LT(icon->CanvasGroup->alpha, 1.0f) << "fading";
    EXPECT_EQ(icon->transform()->position(), start) << "it does not fly";
    // This reaches 3.3 s, still before the window closes at 3.5 s. The icon therefore vanished
    // through its own fade, and the window is still there to be asked for its landings.
    StepSeconds(1.5f);
    EXPECT_FALSE(icon.IsAlive()) << "gone when the alpha reaches 0";
    EXPECT_EQ(w->landings(), 0);
}
