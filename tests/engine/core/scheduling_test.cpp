/*
 * Checks the engine's ways of running code later or at random: coroutines, calls by method name,
 * timers, events, the random source and date texts. The Sched fixture brings the engine up and
 * down around the tests that need frames, and StepSeconds turns a time into a number of
 * Engine::Step calls. Those tests start some work on a component or with a timer, let frames pass,
 * sometimes with the time scale at 0, and then compare counters and flags. The remaining tests
 * need no engine and call their types directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/invoke.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

using namespace eng;

namespace {
class Host : public Component {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    // Maps the text "Tick" to the method, which is how Invoke and CancelInvoke find it. The table
    // is a function-local static, built once and shared by all Host objects, so the returned
    // pointer stays valid.
    const InvokeTable* GetInvokeTable() const override {
        static const auto table = MakeInvokeTable<Host>({{"Tick", &Host::Tick}});
        return &table;
    }
};

struct Sched : testing::Test {
    void SetUp() override { Engine::Init({}); }
    void TearDown() override { Engine::Shutdown(); }
    // Counts on a Step advancing the clock by 1/64 s, and rounds to the nearest frame: 1.05 s is
    // 67.2 frames, so 67 steps.
    static void StepSeconds(float s) {
        int frames = int(s * 64.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Engine::Step();
    }
};

// The flag is held by reference across the wait, so the caller's variable must still exist when
// the routine resumes.
Routine WaitGame(float s, bool& done) {
    co_await WaitForSeconds{s};
    done = true;
}
Routine WaitReal(float s, bool& done) {
    co_await WaitForSecondsRealtime{s};
    done = true;
}
Routine Child(std::vector<int>& order) {
    order.push_back(2);
    co_await NextFrame{};
    order.push_back(3);
}
// The pushed numbers give the expected order across both routines: 1, then the child's 2 and 3,
// then 4 and 5.
Routine Parent(std::vector<int>& order) {
    order.push_back(1);
    co_await Child(order);
    order.push_back(4);
    co_await EndOfFrame{};
    order.push_back(5);
}
// Never ends by itself, so it stops only when something else stops it; n shows how often it has
// resumed.
Routine Forever(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}
} // namespace

TEST_F(Sched, GameTimeWaitsStopAtTimeScaleZeroRealTimeGoesOn) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    bool game = false, real = false;
    h->StartRoutine(WaitGame(1.0f, game));
    h->StartRoutine(WaitReal(1.0f, real));
    Time::SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_FALSE(game) << "a paused game clock holds game-time waits";
    EXPECT_TRUE(real) << "real-time waits go on during a pause";
    Time::SetTimeScale(1.0f);
    // Slightly more than the 1 s wait, 67 frames instead of 64, so the result does not hang on the
    // exact frame.
    StepSeconds(1.05f);
    EXPECT_TRUE(game);
}

TEST_F(Sched, NestedRoutinesAndEndOfFrame) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    std::vector<int> order;
    RoutineHandle r = h->StartRoutine(Parent(order));
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "runs at once up to the first wait, child included";
    // One frame covers three resumptions: NextFrame lets the child push 3, its end lets the parent
    // push 4, and EndOfFrame then yields 5.
    Engine::Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5})) << "child resumes, parent continues, end of frame same frame";
    EXPECT_FALSE(r.IsRunning());
}

TEST_F(Sched, RoutineDiesWithHostAndByHandle) {
    auto* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ra = h->StartRoutine(Forever(a));
    RoutineHandle rb = h->StartRoutine(Forever(b));
    Engine::Step();
    h->StopRoutine(rb);
    int bAtStop = b;
    Engine::Step();
    EXPECT_EQ(b, bAtStop) << "stopped by handle";
    EXPECT_TRUE(ra.IsRunning());
    go->SetActive(false);
    EXPECT_FALSE(ra.IsRunning()) << "deactivating the host stops its routines";
    go->SetActive(true);
    // A new routine is needed, since the first one was ended by the deactivation. It counts in the
    // same variable, so `a` goes on rising until the host is destroyed.
    RoutineHandle rc = h->StartRoutine(Forever(a));
    GameObject::Destroy(go);
    Engine::Step();
    EXPECT_FALSE(rc.IsRunning()) << "destroying the host stops its routines";
    int at = a;
    Engine::Step();
    EXPECT_EQ(a, at);
    // Nothing may stay registered, whichever way a routine ended: by handle, by deactivation or by
    // destruction.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(Sched, RepeatByNameCancelIsPerOwner) {
    auto* h1 = GameObject::Create("H1")->AddComponent<Host>();
    auto* h2 = GameObject::Create("H2")->AddComponent<Host>();
    h1->InvokeRepeating("Tick", 0.5f, 1.0f);
    h2->InvokeRepeating("Tick", 0.5f, 1.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(h1->ticks, 0) << "first delay";
    // The clock is now at 0.75 s, past the first call at 0.5 s and before the second at 1.5 s.
    StepSeconds(0.5f);
    EXPECT_EQ(h1->ticks, 1);
    h1->CancelInvoke("Tick");
    EXPECT_FALSE(h1->IsInvoking("Tick"));
    EXPECT_TRUE(h2->IsInvoking("Tick"));
    StepSeconds(2.0f);
    EXPECT_EQ(h1->ticks, 1);
    EXPECT_EQ(h2->ticks, 3) << "the other owner's task runs on: 0.5, 1.5, 2.5";
    h2->Invoke("Nope", 0.0f); // unknown names are logged, not crashed on
}

TEST_F(Sched, OwnedTimersNeverFireAfterOwnerDies) {
    auto* go = GameObject::Create("Owner");
    int fired = 0, unowned = 0, real = 0;
    // The options hold the real-time flag first and then the owner's id. This timer runs on game
    // time and is tied to go.
    Timers::After(1.0f, [&] { ++fired; }, {false, go->Id()});
    Timers::After(1.0f, [&] { ++unowned; });
    TimerHandle cancelled = Timers::After(0.5f, [&] { ++fired; });
    cancelled.Cancel();
    Timers::After(0.5f, [&] { ++real; }, {true, {}});
    // The owner goes during the next Step, well before the timer's 1 s of game time is up.
    GameObject::Destroy(go);
    Time::SetTimeScale(0.0f);
    StepSeconds(0.75f);
    EXPECT_EQ(real, 1) << "real-time timers run during a pause";
    EXPECT_EQ(unowned, 0);
    Time::SetTimeScale(1.0f);
    StepSeconds(1.5f);
    EXPECT_EQ(fired, 0) << "owner destroyed; cancelled timer";
    EXPECT_EQ(unowned, 1);
    // Dropped timers must leave the queue too, not merely stay silent.
    EXPECT_EQ(Timers::PendingCount(), 0u);
}

TEST(Events, SubscriberLeavingDuringRaiseIsSafe) {
    Event<int> e;
    std::vector<std::string> got;
    // Captured by reference because the first subscriber is added before the second one's id
    // exists. By the time of Raise it holds the real id.
    uint64_t second = 0;
    e.Subscribe([&](int v) {
        got.push_back("a" + std::to_string(v));
        e.Unsubscribe(second); // removes a later subscriber mid-raise
    });
    second = e.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    e.Subscribe([&](int v) { got.push_back("c" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(RandomSource, RangeConventions) {
    Random r(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3) << "integer upper bound is excluded";
        sawMin |= v == 0;
        float f = r.Range(0.4f, 0.9f);
        EXPECT_GE(f, 0.4f);
        EXPECT_LE(f, 0.9f);
    }
    EXPECT_TRUE(sawMin);
    // Equal bounds give that value, even though the upper bound is otherwise excluded.
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "same seed, same sequence";
}

TEST(DateTimeText, RoundTripAndRejects) {
    auto year1 = DateTime::FromParts(1, 1, 1);
    EXPECT_EQ(year1.Ticks(), 0);
    EXPECT_EQ(year1.ToString(), "0001-01-01T00:00:00.0000000");
    // The last number is the fraction of a second in units of 100 ns, which gives the seven digits
    // of the text.
    auto d = DateTime::FromParts(2026, 12, 26, 6, 37, 24, 1234567);
    EXPECT_EQ(d.ToString(), "2026-12-26T06:37:24.1234567");
    auto back = DateTime::Parse(d.ToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), d.Ticks());
    EXPECT_TRUE(DateTime::Parse("2024-02-29 23:59:59")) << "leap day, space separator";
    // In order: empty, 29 February in a common year, month 13, a slashed date, a trailing letter,
    // a point without digits, and letters for the year.
    for (const char* bad : {"", "2023-02-29T00:00:00", "2026-13-01T00:00:00", "12/26/2026 6:37:24 AM",
                            "2026-12-26T06:37:24x", "2026-12-26T06:37:24.", "abcd-12-26T06:37:24"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    EXPECT_DOUBLE_EQ((d.AddSeconds(90) - d).TotalSeconds(), 90.0);
    DateTime::SetClockOverride([] { return DateTime::FromParts(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); });
    EXPECT_EQ(DateTime::UtcNow().Year(), 2030);
    // The override is static state, so leaving it set would give later tests in this process the
    // year 2030.
    DateTime::SetClockOverride(nullptr);
}
