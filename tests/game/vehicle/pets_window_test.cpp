// The pets window on the shipped UI root and its own template: the first
// opening, waking, feeding with food and its flight, rewards by the hunger
// left, a full pet, no food, closing mid-feed and reopening the cached window.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/counters_fixture.h"
#include "ui/WindowButtonCtrl.h"
#include "vehicle/PetHunger.h"
#include "vehicle/PetItemCtrl.h"
#include "vehicle/PetWorldComponentCtrl.h"
#include "vehicle/PetsWindowCtrl.h"

namespace {

// Drives the pets window through the running UI: a test sets the stored hunger and the food count,
// opens the window, presses template buttons by path and steps time until the animations have
// settled. Results are read from the window's components, the player's record, the stored hunger
// and the captured log. The window opens with the pet asleep, and a sleeping pet takes no food, so
// Wake has to come before Feed. The stored hunger and the food count change at the tap, while the
// reward is checked only after the meal and its flying icons.
constexpr int kPet = 871; // the first entry of market list 791

class PetsWindowTest : public CommonUITest {
public:
    std::vector<std::string> logLines;
    int logSink = -1;
    void SetUp() override {
        CommonUITest::SetUp();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        // It is added after the base set-up, so lines logged during that set-up are not collected.
        logSink = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        eng::Log::RemoveSink(logSink);
        CommonUITest::TearDown();
    }
    bool Logged(const std::string& line) const {
        for (auto& l : logLines)
            if (l == line) return true;
        return false;
    }
    // A failed expectation does not stop the test here, so the returned pointer can be null and a
    // caller that needs it has to assert on it.
    PetsWindowCtrl* Open() {
        ui->ShowPetsWindow();
        StepSeconds(0.25f);
        PetsWindowCtrl* w = PetsWindowCtrl::instance.Get();
        EXPECT_TRUE(w && w->IsActive());
        return w;
    }
    void CloseAndSettle(PetsWindowCtrl* w) {
        w->Close();
        StepSeconds(0.5f);
    }
    // Clicks a template button of the window the way a tap does.
    void Press(PetsWindowCtrl* w, const char* path) {
        eng::Transform* t = w->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        WindowButtonCtrl* b = t->gameObject()->GetComponent<WindowButtonCtrl>();
        ASSERT_NE(b, nullptr) << path;
        // Run is called on the component directly, without a pointer event. A button scaled to
        // zero can therefore still be pressed, which lets a test reach the window's own refusal to
        // feed a sleeping pet.
        b->Run();
    }
    void Wake(PetsWindowCtrl* w) {
        Press(w, "Body/Stage/TapArea");
        StepSeconds(0.6f);
    }
    void Feed(PetsWindowCtrl* w) { Press(w, "Body/Info/FoodResourceButton"); }
    void SetHunger(int value) {
        LocalStore::SetData(PetHunger::ValueKey(kPet), value);
        // The period starts now, so no growth is pending and the window reads exactly the value
        // stored here.
        LocalStore::SetData(PetHunger::StartTimeKey(kPet), eng::DateTime::Now().ToString());
    }
    // The number replaces the count instead of adding to it: each feeding round gives 2 and
    // expects 1 left after one meal.
    void GiveFood(int n) { sc->UpdateFood(n); }
    static std::string TextAt(PetsWindowCtrl* w, const char* path) {
        eng::Transform* t = w->transform()->Find(path);
        eng::Text* label = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
        return label ? label->text : "<none>";
    }
    // A path that does not exist also counts as not active.
    static bool ActiveAt(PetsWindowCtrl* w, const char* path) {
        eng::Transform* t = w->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    // The count is 5 minus the hunger for values 0 to 3, so hunger 3 gives 2 white icons, but very
    // hungry (4) gives 0 and not 1. Empty slots are not counted.
    static int WhiteIcons(PetsWindowCtrl* w) {
        int n = 0;
        for (auto& h : w->LifeIcons) n += h.Get() && h->color == eng::Color::White();
        return n;
    }
    // Live pets and worlds under the stage (objects being destroyed excluded).
    static int Live(PetsWindowCtrl* w, bool worlds) {
        eng::Transform* stage = w->transform()->Find("Body/Stage");
        int n = 0;
        // A missing stage gives -1, which can never match an expected number of objects.
        if (!stage) return -1;
        if (worlds) {
            for (auto* c : stage->gameObject()->GetComponentsInChildren<PetWorldComponentCtrl>(true))
                n += !c->gameObject()->IsDestroying();
        } else {
            for (auto* c : stage->gameObject()->GetComponentsInChildren<PetItemCtrl>(true))
                n += !c->gameObject()->IsDestroying();
        }
        return n;
    }
};

TEST_F(PetsWindowTest, FirstOpeningShowsTheSleepingVeryHungryPetInItsWorld) {
    PetsWindowCtrl* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->pet(), nullptr) << "the pet template was created";
    EXPECT_EQ(w->pet()->transform()->parent(), w->PetContainer->transform());
    EXPECT_EQ(w->pet()->Animation->Acting, Acting::Sleep);
    EXPECT_EQ(w->pet()->Animation->Animator->currentState(), "sleep");
    ASSERT_NE(w->petWorld(), nullptr);
    EXPECT_EQ(w->petWorld()->transform()->GetSiblingIndex(), 0) << "the world is drawn behind everything on the stage";
    EXPECT_EQ(TextAt(w, "Body/Info/PetName"), "Biscuit");
    EXPECT_EQ(TextAt(w, "Body/Info/PetState"), "Very hungry!");
    EXPECT_TRUE(ActiveAt(w, "Body/Info/PetState"));
    EXPECT_EQ(WhiteIcons(w), 0) << "all hunger icons black";
    EXPECT_FALSE(ActiveAt(w, "Body/Info/Timer")) << "no countdown while hungry";
    EXPECT_TRUE(ActiveAt(w, "Body/Stage/TapToWakeLabel"));
    EXPECT_EQ(w->FoodResourceButton->localScale.x, 0.0f) << "no feeding while asleep";
    // The fallback of -1 shows that opening the window really wrote the default 4 under the key.
    EXPECT_EQ(LocalStore::GetDataInt(PetHunger::ValueKey(kPet), -1), 4);

    // Feeding a sleeping pet does nothing; the tap wakes it.
    GiveFood(3);
    Feed(w);
    EXPECT_EQ(Record().foodCount, 3);
    Wake(w);
    EXPECT_EQ(w->pet()->Animation->Acting, Acting::Idle);
    EXPECT_FALSE(ActiveAt(w, "Body/Stage/TapToWakeLabel"));
    EXPECT_FLOAT_EQ(w->FoodResourceButton->localScale.x, 1.0f);
    // A tap on the awake pet makes it jump, back to idle afterwards.
    Press(w, "Body/Stage/TapArea");
    EXPECT_EQ(w->pet()->Animation->Acting, Acting::Jump);
    StepSeconds(1.0f);
    EXPECT_EQ(w->pet()->Animation->Acting, Acting::Idle);
}

TEST_F(PetsWindowTest, FeedingPaysTheRewardOfTheHungerLeft) {
    struct Case {
        int hunger;
        int after;
        const char* text; // "" : hidden
        int coins;
        int energy;
        int whiteIcons;
    };
    // The reward goes by the hunger after the meal, not before it: 4 drops to 3 and pays 1000
    // coins, 2 drops to 1 and pays 5 energy, and 1 drops to 0 and pays nothing.
    const Case cases[] = {
        {4, 3, "Hungry", 1000, 0, 2},
        {3, 2, "A little hungry", 0, 3, 3},
        {2, 1, "Peckish", 0, 5, 4},
        {1, 0, "", 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hunger);
        SetHunger(c.hunger);
        GiveFood(2);
        PetsWindowCtrl* w = Open();
        ASSERT_NE(w, nullptr);
        Wake(w);
        // The rounds share one player record, so rewards add up and each round compares against
        // its own starting counts.
        const int coins = Record().coinCount, energy = Record().energyCount;
        logLines.clear();
        Feed(w);
        EXPECT_TRUE(w->isFeeding());
        EXPECT_EQ(Record().foodCount, 1) << "one food is charged";
        EXPECT_EQ(PetHunger::Stored(kPet), c.after) << "stored at once";
        EXPECT_TRUE(Logged("Pet fed: Biscuit, hunger " + std::to_string(c.after)));
        Feed(w); // a second tap while the pet eats is ignored
        EXPECT_EQ(Record().foodCount, 1);
        // At 1.5 s the 0.5 s food flight is over and the pet is eating; after another 2.25 s the
        // meal has ended and the pet is idle again.
        StepSeconds(1.5f);
        EXPECT_EQ(w->pet()->Animation->Acting, Acting::Eat);
        StepSeconds(2.25f);
        EXPECT_FALSE(w->isFeeding());
        EXPECT_EQ(w->pet()->Animation->Acting, Acting::Idle);
        EXPECT_FALSE(w->FlyingFood->activeSelf());
        EXPECT_EQ(ActiveAt(w, "Body/Info/PetState"), c.text[0] != '\0');
        // The text is compared only while the label shows, because hunger 0 still has a text of
        // its own, "Very hungry!", behind the hidden label.
        if (c.text[0]) {
            EXPECT_EQ(TextAt(w, "Body/Info/PetState"), c.text);
        }
        EXPECT_EQ(WhiteIcons(w), c.whiteIcons);
        EXPECT_EQ(ActiveAt(w, "Body/Info/Timer"), c.after == 0);
        StepSeconds(3.0f); // flying icons, then the collection window
        EXPECT_EQ(Record().coinCount - coins, c.coins);
        EXPECT_EQ(Record().energyCount - energy, c.energy);
        // Closing puts the window back to its sleeping start, which the next round's Open and Wake
        // rely on.
        CloseAndSettle(w);
    }
}

TEST_F(PetsWindowTest, FullPetIsNotFedAndCostsNothing) {
    SetHunger(0);
    GiveFood(2);
    PetsWindowCtrl* w = Open();
    Wake(w);
    EXPECT_TRUE(ActiveAt(w, "Body/Info/Timer"));
    EXPECT_FALSE(ActiveAt(w, "Body/Info/PetState"));
    // The refusal comes before any charge: the food count stays at 2 and the only trace is the log
    // line.
    Feed(w);
    EXPECT_FALSE(w->isFeeding());
    EXPECT_EQ(Record().foodCount, 2);
    EXPECT_EQ(PetHunger::Stored(kPet), 0);
    EXPECT_TRUE(Logged("Pet is full: Biscuit"));
}

TEST_F(PetsWindowTest, WithoutFoodNothingHappens) {
    SetHunger(3);
    GiveFood(0);
    PetsWindowCtrl* w = Open();
    Wake(w);
    Feed(w);
    EXPECT_FALSE(w->isFeeding());
    EXPECT_FALSE(w->FlyingFood->activeSelf());
    EXPECT_EQ(PetHunger::Stored(kPet), 3);
}

TEST_F(PetsWindowTest, FoodFliesInACurveOntoThePlacingPosition) {
    GiveFood(1);
    PetsWindowCtrl* w = Open();
    Wake(w);
    eng::Transform* food = w->FlyingFood->transform();
    // localPosition is relative to the food's parent, so both end points are converted into that
    // space. They are taken before feeding starts.
    eng::Transform* space = food->parent();
    const glm::vec3 from = space->InverseTransformPoint(w->FoodResourceButton->position());
    const glm::vec3 to = space->InverseTransformPoint(w->FoodPlacingPosition->position());
    Feed(w);
    EXPECT_TRUE(w->FlyingFood->activeSelf());
    float highest = -1e9f;
    // 32 steps cover the flight as long as one step lasts at least 1/64 s.
    for (int i = 0; i < 32; ++i) { // the 0.5 s flight
        eng::Engine::Step();
        highest = std::max(highest, food->localPosition.y);
    }
    // A straight flight could never rise above the higher of its two end points, so a peak 100
    // units over that proves the curve.
    EXPECT_GT(highest, std::max(from.y, to.y) + 100.0f) << "the food rises above the straight line";
    EXPECT_NEAR(food->localPosition.x, to.x, 1.0f);
    EXPECT_NEAR(food->localPosition.y, to.y, 1.0f);
}

TEST_F(PetsWindowTest, ReopeningTheCachedWindowKeepsOnePetAndStartsAsleep) {
    PetsWindowCtrl* first = Open();
    ASSERT_NE(first, nullptr);
    Wake(first);
    CloseAndSettle(first);
    EXPECT_FALSE(first->IsActive());
    for (int i = 0; i < 3; ++i) {
        PetsWindowCtrl* again = Open();
        EXPECT_EQ(again, first) << "the named window is reused";
        EXPECT_EQ(Live(again, false), 1);
        EXPECT_EQ(Live(again, true), 1);
        // Destroyed objects stay in the hierarchy until a step has run. Live skips them, but
        // childCount does not, so the step has to come first.
        eng::Engine::Step();
        EXPECT_EQ(again->PetContainer->transform()->childCount(), 1) << "the old pet is gone";
        EXPECT_TRUE(again->isAsleep());
        EXPECT_EQ(again->pet()->Animation->Acting, Acting::Sleep);
        CloseAndSettle(again);
    }
}

TEST_F(PetsWindowTest, ClosingWhileThePetEatsStillPaysTheReward) {
    SetHunger(4);
    GiveFood(1);
    PetsWindowCtrl* w = Open();
    Wake(w);
    const int coins = Record().coinCount;
    Feed(w);
    // One second in, the food has landed but the meal is not finished, so the reward is still owed
    // when the window closes.
    StepSeconds(1.0f);
    CloseAndSettle(w);
    StepSeconds(2.0f);
    EXPECT_EQ(Record().coinCount - coins, 1000);
    EXPECT_EQ(PetHunger::Stored(kPet), 3);
    // Reopened: nothing is left half-fed.
    PetsWindowCtrl* again = Open();
    EXPECT_FALSE(again->isFeeding());
    EXPECT_FALSE(again->FlyingFood->activeSelf());
    // This wait gives a second payment time to arrive, so the unchanged total proves that
    // reopening does not pay again.
    StepSeconds(3.0f);
    EXPECT_EQ(Record().coinCount - coins, 1000) << "paid once";
}

} // namespace
