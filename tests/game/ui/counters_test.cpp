// Resource counters of the chrome and resource cells.
#include "counters_fixture.h"

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ResourceItemCtrl.h"
#include "ui/ResourcePanelCtrl.h"

namespace {

// One row of the energy table: the value to set and which of the two displays must then be active.
// In each row used below exactly one flag is true, because the number and the unlimited label
// replace each other.
struct EnergyCase {
    int energy;
    bool numberShown;
    bool unlimitedShown;
};

} // namespace

TEST_F(CommonUITest, EnergyCountdownIsTheTimeLeftOfTheCurrentUnit) {
    auto* energy = Chrome<ResourcePanelCtrl>(wc->DiamondResourcePanel);
    ASSERT_NE(energy, nullptr);
    ASSERT_TRUE(energy->Timer.IsAlive());
    // The saved period is the length of one energy unit in seconds, and the countdown is derived
    // from it and the elapsed production time.
    LocalStore::SetData("energy_production_time_saved", 300.0f);
    Record().energyCount = 3;
    sc->fuelRefilling = true;
    // The division in the formula drops the fraction: 420 / 300 gives 1 finished unit, so the
    // current one ends at 300 x 2 = 600 s and 600 - 420 leaves 180.
    sc->StartFuelProduction(420);
    energy->Refresh();
    CountDownTimerCtrl* timer = energy->Timer.Get();
    EXPECT_TRUE(timer->gameObject()->activeSelf()) << "a pending refill shows the countdown";
    EXPECT_EQ(timer->GetRemainingTime(), 180) << "300 x (420 / 300 + 1) - 420";

    sc->fuelRefilling = false;
    energy->Refresh();
    EXPECT_FALSE(timer->gameObject()->activeSelf()) << "no refill pending: no countdown";

    // A period of 0 would divide by zero: the countdown stays hidden.
    LocalStore::SetData("energy_production_time_saved", 0.0f);
    // The refill flag is raised again so that the zero period is the one remaining reason for a
    // hidden countdown.
    sc->fuelRefilling = true;
    energy->Refresh();
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    // The result -1 means that there is no countdown at all, which keeps it distinct from 0
    // seconds left.
    EXPECT_EQ(ResourcePanelCtrl::SecondsToNextUnit(0.0f, 420), -1);
    // The period loses its fraction before the formula is applied: 300.9 becomes 300, and 300 x (0
    // / 300 + 1) - 0 is 300.
    EXPECT_EQ(ResourcePanelCtrl::SecondsToNextUnit(300.9f, 0), 300) << "the period is whole seconds";
}

// Walks over the threshold and back on one live counter, so both switching directions are covered.
TEST_F(CommonUITest, UnlimitedEnergyShowsTheLabelFrom30000) {
    auto* energy = Live<ResourcePanelCtrl>(wc->DiamondResourcePanel);
    ASSERT_TRUE(energy && energy->UnlimitedLabel.IsAlive());
    // 29999 and 30000 pin the exact boundary. The final 5 proves that the label is switched off
    // and the number comes back after an unlimited phase.
    for (EnergyCase c : {EnergyCase{29999, true, false}, EnergyCase{30000, false, true}, EnergyCase{5, true, false}}) {
        sc->UpdateEnergy(c.energy);
        EXPECT_EQ(energy->CountText->gameObject()->activeSelf(), c.numberShown) << c.energy;
        EXPECT_EQ(energy->UnlimitedLabel->activeSelf(), c.unlimitedShown) << c.energy;
        // The text is written even while its object is hidden: at 30000 it reads "30000" although
        // the label is what shows.
        EXPECT_EQ(energy->CountText->text, std::to_string(c.energy));
    }
}

TEST_F(CommonUITest, ExperienceReadsTowardsTheNextKingdom) {
    struct Case {
        int xp, kingdoms;
        const char* text;
    };
    // The target is the next multiple of ten strictly above the experience, capped at ten per
    // kingdom: 23 gives (23 / 10 + 1) x 10 = 30. With 5 kingdoms the cap is 50, so 50 does not ask
    // for 60, and 55 is cut to 50 on both sides. Without kingdoms the cap is 0 and both sides read
    // 0.
    for (Case c : {Case{23, 5, "23/30"}, Case{37, 5, "37/40"}, Case{0, 5, "0/10"}, Case{55, 5, "50/50"}, Case{50, 5, "50/50"},
                   Case{3, 0, "0/0"}})
        EXPECT_EQ(ResourcePanelCtrl::ExperienceText(c.xp, c.kingdoms), c.text) << c.xp << " with " << c.kingdoms;

    // The chrome counter follows the change event with the shipped kingdoms.
    auto* xp = Live<ResourcePanelCtrl>(wc->XPResourcePanel);
    ASSERT_NE(xp, nullptr);
    // Hidden before the update on purpose: an inactive counter has to keep its subscription, or it
    // would show a stale value when it is activated again.
    wc->XPResourcePanel->SetActive(false);
    ASSERT_TRUE(xp->joined()) << "a counter hidden after its start stays joined";
    const int kingdoms = int(Catalogue().GetMarketItem(680)->GetItems().size());
    // 17 has to read "17/20", which takes a cap of at least 20. With a single kingdom the cap
    // would be 10 and the literal check below could not hold.
    ASSERT_GT(kingdoms, 1);
    sc->UpdateXP(17);
    EXPECT_EQ(xp->CountText->text, ResourcePanelCtrl::ExperienceText(17, kingdoms));
    EXPECT_EQ(xp->CountText->text, "17/20");
}

TEST_F(CommonUITest, CoinCounterCountsAndOnlyTheFirstCountIsSilent) {
    auto* coins = Live<ResourcePanelCtrl>(wc->CoinResourcePanel);
    ASSERT_NE(coins, nullptr);
    // A count runs for 1 s, so 1.1 s lets it finish before text and sound are checked.
    StepSeconds(1.1f);
    EXPECT_EQ(Plays("coin_collection_2"), 0) << "the count at start is silent";
    EXPECT_EQ(coins->CountText->text, std::to_string(Record().coinCount));

    sc->UpdateCoin(120);
    StepSeconds(1.1f);
    ASSERT_EQ(coins->CountText->text, "120");
    // Plays() accumulates over the test, so this expects 1 for the first change and the end of the
    // test expects 2.
    EXPECT_EQ(Plays("coin_collection_2"), 1);

    sc->UpdateCoin(80);
    StepSeconds(0.5f);
    // Sampled halfway through the count. The bounds only ask for a value strictly between the two
    // ends, so the test does not depend on the exact curve of the count.
    const int midway = std::stoi(coins->CountText->text);
    EXPECT_LT(midway, 120);
    EXPECT_GT(midway, 80) << "counts down over 1 s rather than jumping";
    StepSeconds(0.6f);
    EXPECT_EQ(coins->CountText->text, "80");
    EXPECT_EQ(Plays("coin_collection_2"), 2);
}

TEST_F(CommonUITest, DestroyedCounterLeavesItsEventAndKeepsTheOtherEnergyCounter) {
    // Builds a minimal counter: an object with the panel and a child holding its text. The id and
    // the text are assigned before the next engine step, because the counter starts in that step
    // and needs both by then.
    auto make = [&](int id) {
        eng::GameObject* go = eng::GameObject::Create("Counter", root->transform());
        eng::GameObject* label = eng::GameObject::Create("Count", go->transform());
        auto* text = label->AddComponent<eng::Text>();
        auto* p = go->AddComponent<ResourcePanelCtrl>();
        p->resourceItemId = id;
        p->CountText = text;
        return p;
    };
    ResourcePanelCtrl* cash = make(272);
    ResourcePanelCtrl* energyA = make(257);
    ResourcePanelCtrl* energyB = make(257);
    eng::Engine::Step();
    ASSERT_EQ(ResourcePanelCtrl::fuelResourceInstance.Get(), energyB) << "the energy counter that started last";
    // Taken after the step in which the counters started, so the new cash counter is already
    // included and its removal must lower the number by exactly one.
    const size_t cashSubscribers = sc->OnChangeCashCountEvent.Count();

    eng::GameObject::Destroy(cash->gameObject());
    // The older energy counter goes first. If its teardown cleared the shared instance without
    // checking whom it points to, the surviving counter would be lost.
    eng::GameObject::Destroy(energyA->gameObject());
    // Destruction is carried out by the engine step, so the subscriber count and the instance are
    // checked after it.
    eng::Engine::Step();
    EXPECT_EQ(sc->OnChangeCashCountEvent.Count(), cashSubscribers - 1);
    sc->UpdateCash(55); // reaches no destroyed counter
    EXPECT_EQ(ResourcePanelCtrl::fuelResourceInstance.Get(), energyB) << "another counter's end does not clear it";
    eng::GameObject::Destroy(energyB->gameObject());
    eng::Engine::Step();
    EXPECT_FALSE(ResourcePanelCtrl::fuelResourceInstance.IsAlive());
}

TEST_F(CommonUITest, FillsNeverDivideByZero) {
    EXPECT_FLOAT_EQ(ResourcePanelCtrl::Fill(150, 300), 0.5f);
    EXPECT_FLOAT_EQ(ResourcePanelCtrl::Fill(5, 0), 0.0f);
    // A negative maximum is treated like zero and gives an empty bar, not a negative fill.
    EXPECT_FLOAT_EQ(ResourcePanelCtrl::Fill(5, -3), 0.0f);

    // The courage counter divides by its record's maximum.
    eng::GameObject* go = eng::GameObject::Create("Courage", root->transform());
    eng::GameObject* bar = eng::GameObject::Create("Bar", go->transform());
    auto* progress = bar->AddComponent<ProgressPanelCtrl>();
    eng::GameObject* fill = eng::GameObject::Create("Fill", bar->transform());
    auto* fillRect = fill->AddComponent<eng::RectTransform>();
    fillRect->sizeDelta = {77.0f, 10.0f};
    progress->ProgressFiller = fillRect;
    auto* panel = go->AddComponent<ResourcePanelCtrl>();
    // The id makes this the courage counter. No CountText is assigned, so the panel must also work
    // with nothing but a bar.
    panel->resourceItemId = 151;
    panel->Progress = progress;
    eng::Engine::Step();
    sc->SetCurrentCouragePoints(150);
    // The expected width is half of the full width the bar itself holds, so the check follows the
    // bar and not the literal set above.
    EXPECT_NEAR(fillRect->sizeDelta.x, 0.5f * progress->fillerFullWidth, 0.01f) << "150 of the record's 300";
}

TEST_F(CommonUITest, ResourceCellFormatsAndColoursEachTime) {
    struct Case {
        int count;
        bool kFormat;
        const char* text;
    };
    // Thousands are cut towards zero, not rounded: 1999 / 1000 is 1 and -1500 / 1000 is -1.
    // Magnitudes below 1000 stay as they are, and without the format flag the full number is
    // printed.
    for (Case c : {Case{15500, true, "15k"}, Case{1999, true, "1k"}, Case{999, true, "999"}, Case{1, true, "1"},
                   Case{0, true, "0"}, Case{-1500, true, "-1k"}, Case{15500, false, "15500"}})
        EXPECT_EQ(ResourceItemCtrl::FormatCount(c.count, c.kFormat), c.text) << c.count;

    eng::GameObject* cellObj = eng::Templates::Instantiate("UI/Parts/ResourceItem", root->transform());
    ASSERT_NE(cellObj, nullptr);
    auto* cell = cellObj->GetComponent<ResourceItemCtrl>();
    // Read before the first SetData(), which may recolour the text. Later it would no longer be
    // the template's own colour.
    const eng::Color templateColour = cell->CountText->color;
    auto record = [](int id, int count, bool available) {
        auto o = std::make_shared<ResourceItemOptions>();
        o->id = id;
        o->count = count;
        o->isAvailable = available;
        o->kFormat = true;
        return o;
    };
    cell->SetData(UIBehaviourOptionsPtr(record(148, 15500, false)));
    EXPECT_EQ(cell->CountText->text, "15k");
    EXPECT_EQ(cell->CountText->color, eng::Color(1, 0, 0, 1)) << "unaffordable reads red";
    ASSERT_NE(cell->Icon->sprite, nullptr) << "the coin record's sprite is found";
    // Refills the same cell, as a reused list entry would be. The colour has to be set on both
    // paths, since the red from the previous data is still on the text.
    cell->SetData(record(148, 200, true));
    EXPECT_EQ(cell->CountText->color, templateColour) << "a refill as affordable is not stuck red";
    EXPECT_EQ(cell->CountText->text, "200");

    // Names come from different sources depending on the id: 650 takes the sprite name of its
    // booster pack record.
    EXPECT_EQ(ResourceItemCtrl::SpriteNameFor(650), Catalogue().GetBoosterPackItem(650)->spriteName);
    EXPECT_EQ(ResourceItemCtrl::SpriteNameFor(291), "crate_legendary_icon");
    EXPECT_EQ(ResourceItemCtrl::SpriteNameFor(148), "coin_icon");
    EXPECT_EQ(ResourceItemCtrl::SpriteNameFor(999999), "");
}
