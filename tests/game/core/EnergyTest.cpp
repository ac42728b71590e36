// Energy refill: the production start, the refill step and its timer.
#include "CoreFixture.h"

// Checks how energy comes back over time: a stored start time gives the elapsed seconds, CheckFuel
// turns whole periods into units up to the cap, and a timer waits for the next unit. Two clocks
// are involved. The fixture's wall clock decides how much has been earned, while engine steps
// decide when the timer fires, so a test that wants a natural wait has to move both. The profile
// is edited directly through the store that NewSceneController creates.
class EnergyTest : public CoreTest {
public:
    SceneController* sc = nullptr;
    int energyEvents = 0;

    void SetUp() override {
        CoreTest::SetUp();
        // P = 600 s, cap 5 (the stored overrides win over the catalogue).
        LocalStore::SetData("energy_production_time_saved", 600.0f);
        LocalStore::SetData("energy_max_count_saved", 5);
        sc = NewSceneController();
        sc->OnChangeEnergyCountEvent.Subscribe([this] { ++energyEvents; });
    }
    void SetEnergy(int e) { store->storeData.energyCount = e; }
    int Energy() const { return store->storeData.energyCount; }
    // Game seconds in 0.1 s frames (the timer runs on game time).
    static void RunGameSeconds(float s) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off, so 1.5 s gives 15 frames.
        for (int i = 0, n = int(s * 10.0f + 0.5f); i < n; ++i) eng::Engine::Step(0.1f);
    }
    // Moves the wall clock and game time together.
    void Wait(float s) {
        // The wall clock jumps first, so a timer that fires during the frames already sees the
        // whole wait as elapsed.
        AdvanceClock(s);
        RunGameSeconds(s);
    }
};

TEST_F(EnergyTest, WorkedExamples) {
    struct Case {
        const char* name;
        int energy;
        int startSecondsAgo; // -1: never started
        int energyAfter;
        int productionAfter; // seconds the stored start lies in the past after the check
        bool timer;
    };
    // With P = 600, 1500 s hold two periods and leave 300 s, so energy 1 becomes 3 and the start
    // moves to 300 s ago. From energy 4 the same two units would give 6, which is cut to 5, and
    // the start stays at 1500. A start that was never stored counts as 5 * 600 = 3000 s.
    const Case cases[] = {
        {"never started: a full refill's worth has elapsed", 2, -1, 5, 3000, false},
        {"two units earned, the spent part of a period kept", 1, 1500, 3, 300, true},
        {"less than a period: nothing yet", 1, 100, 1, 100, true},
        {"clamped at the cap, start left alone", 4, 1500, 5, 1500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a clean slate, because an earlier one may leave a stored start, a pending
        // timer and the refilling flag behind.
        eng::Prefs::DeleteKey("fuel_production_start_time");
        sc->fuelTimer().Cancel();
        sc->fuelRefilling = false;
        SetEnergy(c.energy);
        if (c.startSecondsAgo >= 0) sc->StartFuelProduction(c.startSecondsAgo);
        sc->CheckFuel();
        EXPECT_EQ(Energy(), c.energyAfter);
        EXPECT_EQ(sc->GetFuelProductionTime(), c.productionAfter);
        EXPECT_EQ(sc->fuelRefilling, c.timer);
        EXPECT_EQ(sc->fuelTimer().IsPending(), c.timer);
    }
}

TEST_F(EnergyTest, TheTimerFiresWhenTheNextUnitIsDue) {
    SetEnergy(1);
    sc->StartFuelProduction(100);
    sc->CheckFuel();
    // The start is 100 s old, so the next unit is due in 500 s. At 599 s nothing may arrive yet;
    // the following 1.5 s bring it to 600.5.
    Wait(499.0f);
    EXPECT_EQ(Energy(), 1);
    EXPECT_TRUE(sc->fuelTimer().IsPending());
    Wait(1.5f);
    EXPECT_EQ(Energy(), 2);
    EXPECT_TRUE(sc->fuelRefilling) << "still below the cap: the next unit is pending";
    // Three more periods on top of the 0.5 s left over earn three units, 2 + 3 = 5, which is the
    // cap and ends the refilling.
    Wait(600.0f * 3);
    EXPECT_EQ(Energy(), 5);
    EXPECT_FALSE(sc->fuelRefilling);
    EXPECT_FALSE(sc->fuelTimer().IsPending());
}

TEST_F(EnergyTest, SpendingAtTheCapStartsOneRefill) {
    SetEnergy(5);
    energyEvents = 0;
    EXPECT_TRUE(sc->UseCost(257, 1));
    EXPECT_EQ(Energy(), 4);
    EXPECT_EQ(energyEvents, 3) << "the spend, the check and the refill start";
    EXPECT_EQ(sc->GetFuelProductionTime(), 0) << "production starts now";
    EXPECT_TRUE(sc->fuelRefilling);
    const std::string start = eng::Prefs::GetString("fuel_production_start_time", "");

    AdvanceClock(10);
    RunGameSeconds(10);
    EXPECT_TRUE(sc->UseCost(257, 1));
    EXPECT_EQ(eng::Prefs::GetString("fuel_production_start_time", ""), start) << "a pending refill keeps its start";
    EXPECT_EQ(eng::Timers::PendingCount(), 1u) << "never more than one refill timer";
    // Together with the 10 s above this makes 600.5 s since the first spend. The second spend left
    // 3 units, and the one earned brings them to 4.
    Wait(590.5f);
    EXPECT_EQ(Energy(), 4);
}

TEST_F(EnergyTest, UnparsableStartCountsAsNoTimeAndKeepsATimer) {
    SetEnergy(1);
    eng::Prefs::SetString("fuel_production_start_time", "yesterday-ish");
    sc->CheckFuel();
    EXPECT_EQ(Energy(), 1);
    EXPECT_TRUE(sc->fuelTimer().IsPending());
    EXPECT_EQ(sc->GetFuelProductionTime(), 0);
}

TEST_F(EnergyTest, AClockSetBackRestartsProductionFromNow) {
    SetEnergy(1);
    sc->StartFuelProduction(0);
    // The stored start now lies an hour ahead. If it were kept, the next unit would be 3600 + 600
    // s away.
    AdvanceClock(-3600);
    sc->CheckFuel();
    EXPECT_EQ(Energy(), 1);
    EXPECT_TRUE(sc->fuelRefilling);
    Wait(600.5f);
    EXPECT_EQ(Energy(), 2) << "one period after the clock went back, not an hour later";
}

TEST_F(EnergyTest, ARestartAtZeroEnergyResumesAndCreditsTheTimeAway) {
    SetEnergy(0);
    sc->StartFuelProduction(1500);
    store->SaveStoreData();
    // The game restarts: a fresh scene controller comes up with the saved profile.
    eng::GameObject::DestroyImmediate(sc->gameObject());
    // Dropping the store makes NewSceneController build a new one, which has to read the zero
    // energy saved above. The 1500 s since the start are then worth two units.
    store.reset();
    SceneController* again = NewSceneController();
    EXPECT_FALSE(again->fuelRefilling);
    again->Init();
    EXPECT_EQ(store->storeData.energyCount, 2);
    EXPECT_TRUE(again->fuelRefilling);
    EXPECT_TRUE(again->fuelTimer().IsPending());
}

TEST_F(EnergyTest, ThePeriodIsAWholeNumberOfSecondsAtLeastOne) {
    LocalStore::SetData("energy_production_time_saved", 0.25f);
    EXPECT_EQ(sc->FuelPeriodSeconds(), 1);
    LocalStore::SetData("energy_production_time_saved", 90.9f);
    EXPECT_EQ(sc->FuelPeriodSeconds(), 90);
    SetEnergy(0);
    // A zero period is raised to one second, so a start 3 s ago earns three units and no division
    // by zero can occur.
    LocalStore::SetData("energy_production_time_saved", 0.0f);
    sc->StartFuelProduction(3);
    sc->CheckFuel();
    EXPECT_EQ(Energy(), 3);
    EXPECT_TRUE(sc->fuelTimer().IsPending());
}

// A new or migrated record keeps the energy it was given: production counts
// from the moment the record was made, not from "never", which would fill it
// to the cap at the first start-up refill.
TEST_F(EnergyTest, ANewOrMigratedProfileKeepsItsEnergyAtStartUp) {
    const int initial = InitialCount(257);
    LocalStore::SetData("energy_max_count_saved", initial + 10);
    struct Case {
        const char* name;
        std::function<void()> before;
        int energy;
    } cases[] = {
        {"fresh profile", [] {}, initial},
        {"old document migrated",
         [] { LocalStore::SetData("game_save_data", std::string(R"({"campaign_wins": 3, "energy_count": 2})")); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject::DestroyImmediate(sc->gameObject());
        store.reset();
        // The cap sits ten above the initial count, so an unearned refill would show instead of
        // being hidden by the cap.
        const int cap = initial + 10;
        // This wipes the overrides along with the old profile, so both are written again before
        // the new store is made.
        eng::Prefs::DeleteAll();
        LocalStore::SetData("energy_production_time_saved", 600.0f);
        LocalStore::SetData("energy_max_count_saved", cap);
        // The old document has to be in place before NewSceneController creates the store that
        // migrates it.
        c.before();
        sc = NewSceneController();
        sc->Init();
        EXPECT_EQ(Energy(), c.energy) << "the start-up refill credited time from before the profile existed";
        EXPECT_TRUE(sc->fuelRefilling);
        Wait(601.0f); // a little over: game time is summed in float steps
        EXPECT_EQ(Energy(), c.energy + 1) << "production runs from the moment the profile was made";
    }
}
