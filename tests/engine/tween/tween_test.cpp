/*
 * Drives tweens frame by frame on a headless engine and checks the values they write, when their
 * callbacks run and when they end. A step without an argument advances 1/64 s, so durations such
 * as 0.125, 0.25 and 0.5 s are whole numbers of frames (8, 16 and 32) and the tests can look at
 * the exact frame where a tween finishes. Tweens are held in shared state behind the Tweens
 * functions, and a Tween is only a handle that may outlive what it refers to. The ease curves are
 * tested first, on their own, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

using namespace eng;

namespace {

struct TweenTest : testing::Test {
    void SetUp() override { Engine::Init({}); }
    void TearDown() override {
        // Clears the shared list before the engine goes, so no tween of one test is left for the
        // next.
        Tweens::KillAll();
        Engine::Shutdown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step();
    }
    static void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float atHalf; // NAN: no closed value checked
    };
    // Expected values at the halfway point. In curves are powers of one half (0.25, 0.125, 0.0625)
    // and Out curves are 1 minus those. InOut curves meet in the middle at 0.5, whatever their
    // shape.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InSine, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, std::sin(3.14159265f / 4)}, {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f}, {Ease::OutQuart, 0.9375f}, {Ease::InOutQuart, 0.5f},
        {Ease::InBack, NAN},      {Ease::OutBack, NAN},     {Ease::InOutBack, 0.5f},
        {Ease::InBounce, NAN},    {Ease::OutBounce, NAN},   {Ease::InOutBounce, 0.5f},
        {Ease::InElastic, NAN},   {Ease::OutElastic, NAN},  {Ease::InOutElastic, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(c.ease, -3.0f), 0.0f) << "clamped below";
        EXPECT_EQ(EaseValue(c.ease, 7.0f), 1.0f) << "clamped above";
        // The values at 0 and 1 could be right through clamping alone. Sampling just before the
        // end catches a curve that jumps there.
        EXPECT_NEAR(EaseValue(c.ease, 0.999f), 1.0f, 0.05f) << "continuous at the end";
        if (!std::isnan(c.atHalf)) EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        Ease parsed;
        ASSERT_TRUE(EaseFromName(EaseName(c.ease), parsed));
        EXPECT_EQ(parsed, c.ease);
    }
    // Back and elastic curves leave the range 0 to 1 on the way, so code that uses an eased value
    // must not assume it stays inside. Bounce, sampled below, does stay inside.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f) << "back pulls back first";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(EaseValue(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(EaseValue(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
    Ease e;
    EXPECT_FALSE(EaseFromName("OutWobble", e));
}

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTargetWithCallbacksOnce) {
    // Walks the enum by number, which needs the eases to be numbered without gaps from 0 and
    // InOutElastic to stay last. An ease added after it would be skipped here.
    for (int i = 0; i <= int(Ease::InOutElastic); ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        GameObject* go = GameObject::Create("Mover");
        go->transform()->localPosition = {1, 1, 1};
        int starts = 0, updates = 0, completes = 0, kills = 0;
        Tween t = Tweens::LocalMove(go->transform(), {3, -2, 5}, 0.5f)
                      .SetEase(ease)
                      .OnStart([&] { ++starts; })
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
        // 31/64 s is about 0.484 s, one frame short of the end, so nothing may have completed yet.
        Frames(31);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(completes, 0);
        Frames(1); // 32/64 s = 0.5 s
        // Compared exactly, not within a tolerance: the last write must be the target itself and
        // not a rounded result of the curve.
        EXPECT_EQ(go->transform()->localPosition, glm::vec3(3, -2, 5));
        EXPECT_FALSE(t.IsActive());
        // Extra frames after the end, to show that no callback fires a second time.
        Frames(3);
        EXPECT_EQ(starts, 1);
        // One update for each of the 32 frames, the finishing frame included.
        EXPECT_EQ(updates, 32);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCompleting) {
    GameObject* go = GameObject::Create("Doomed");
    bool completed = false, killed = false;
    Tween t = Tweens::Move(go->transform(), {10, 0, 0}, 1.0f)
                  .OnComplete([&] { completed = true; })
                  .OnKill([&] { killed = true; });
    Tween punch = Tweens::PunchScale(go->transform(), glm::vec3(0.2f), 1.0f);
    Frames(5);
    // Tweens are counted by the id of the transform they act on, not by that of its game object.
    EXPECT_EQ(Tweens::CountOf(go->transform()->Id()), 2);
    GameObject::Destroy(go);
    // Destruction ends the tweens through the kill callback alone. Code that must run in either
    // case belongs in OnKill, since OnComplete is skipped.
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(punch.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // A stale handle does nothing.
    t.SetEase(Ease::Linear).SetDelay(1).Kill(true);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int completes = 0;
    Tweens::Scale(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::LocalMove(a->transform(), {0, 4, 0}, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completes; });
    Tween other = Tweens::Scale(b->transform(), 3.0f, 1.0f);
    // 4 frames are 0.0625 s, so the scale is under way while the move is still waiting out its 3 s
    // delay. Complete must count and finish both.
    Frames(4);
    EXPECT_EQ(Tweens::Complete(a->transform()), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->transform()->localScale, glm::vec3(2.0f));
    EXPECT_EQ(a->transform()->localPosition, glm::vec3(0, 4, 0)) << "a delayed tween completes to its end too";
    EXPECT_TRUE(other.IsActive());
    // A value somewhere between start and end, kept to show that Kill neither jumps to the target
    // nor goes back.
    glm::vec3 mid = b->transform()->localScale;
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    Frames(2);
    EXPECT_EQ(b->transform()->localScale, mid) << "kill leaves the value where it was";

    // A value tween has no target object to be found by, so an id is the way to reach it later.
    // The null setter is accepted.
    Tweens::Value(0.0f, 1.0f, 1.0f, nullptr).SetId("pan");
    EXPECT_EQ(Tweens::KillById("pan"), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayAndRealTime) {
    GameObject* go = GameObject::Create("Paused");
    float game = 0.0f, real = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    bool realDone = false;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { real = v; })
        .SetEase(Ease::Linear)
        .SetDelay(0.125f)
        .SetUpdate(true)
        .OnComplete([&] { realDone = true; });
    // Game time stops before the first frame, so only the tween with SetUpdate(true) can advance.
    Time::SetTimeScale(0.0f);
    Frames(8); // 0.125 s of delay passes in real time
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 0.0f);
    Frames(8);
    // 16 frames are 0.25 s: 0.125 s of delay, then 0.125 s of a 0.25 s tween, which is half way on
    // a linear ease.
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    Frames(8);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(game, 0.0f) << "game-time tweens stand still at time scale 0";
    Time::SetTimeScale(1.0f);
    // The stopped tween lost nothing while it waited: it still takes its full 0.25 s, or 16
    // frames.
    Frames(16);
    EXPECT_EQ(game, 1.0f);
    GameObject::DestroyImmediate(go);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // Each loop runs from 0 to 2. Restart ends at 2 whatever the count. Yoyo turns round each
    // time, so 2 loops end at 0 and 3 end at 2. Incremental starts each loop where the last one
    // ended, so 3 loops reach 6.
    const Case cases[] = {{LoopType::Restart, 3, 2.0f}, {LoopType::Yoyo, 2, 0.0f}, {LoopType::Yoyo, 3, 2.0f},
                          {LoopType::Incremental, 3, 6.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        float v = -1.0f, maxSeen = -1.0f;
        int completes = 0;
        Tween t = Tweens::Value(0.0f, 2.0f, 0.25f, [&](float x) {
                      v = x;
                      maxSeen = std::max(maxSeen, x);
                  })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; });
        // A loop of 0.25 s takes 16 frames. For 3 loops this runs 47 of 48 frames, leaving the
        // tween in its last loop with 2 completed.
        Frames(16 * c.loops - 1);
        EXPECT_TRUE(t.IsActive());
        EXPECT_EQ(t.CompletedLoops(), c.loops - 1);
        Frames(1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(v, c.end);
        // With 2 loops the final value equals the start, so the highest value seen is what proves
        // that the tween moved at all.
        if (c.type == LoopType::Yoyo) EXPECT_NEAR(maxSeen, 2.0f, 1e-5f);
    }
    int updates = 0;
    // 0.1 s is 6.4 frames, so loops end in the middle of a frame. There must still be one update
    // per frame, neither skipped nor doubled where a loop turns over.
    Tween forever = Tweens::Value(0.0f, 1.0f, 0.1f, [&](float) { ++updates; }).SetLoops(-1);
    Frames(200);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(updates, 200);
}

TEST_F(TweenTest, PunchAndShakeReturnToRest) {
    GameObject* go = GameObject::Create("Counter");
    Transform* t = go->transform();
    t->localScale = glm::vec3(1.0f);
    t->localPosition = {2, 0, 0};
    t->SetLocalEulerAngles({0, 30, 0});
    glm::quat rest = t->localRotation;
    float maxScale = 1.0f, minScale = 1.0f, maxAngle = 0.0f;
    // Three tweens run on one transform at once, each on a different property: scale, rotation and
    // position. None may disturb the others or leave a remainder behind.
    Tweens::PunchScale(t, glm::vec3(0.2f), 0.5f, 1, 1.0f).OnUpdate([&] {
        maxScale = std::max(maxScale, t->localScale.x);
        minScale = std::min(minScale, t->localScale.x);
    });
    Tweens::ShakeRotation(t, 0.5f, glm::vec3(0, 0, 20)).OnUpdate([&] {
        // The inverse of the rest rotation times the current one is the turn away from rest, so
        // its angle is the size of the shake whatever the starting pose.
        maxAngle = std::max(maxAngle, glm::degrees(glm::angle(glm::inverse(rest) * t->localRotation)));
    });
    Tweens::PunchPosition(t, {0, 1, 0}, 0.5f);
    Frames(32);
    EXPECT_GT(maxScale, 1.05f);
    // The punch of 0.2 is added to a scale of 1, so 1.2 is the most it may reach.
    EXPECT_LE(maxScale, 1.2f + 1e-4f);
    EXPECT_LT(minScale, 0.99f) << "elasticity 1 swings past the start";
    EXPECT_GT(maxAngle, 1.0f);
    EXPECT_LE(maxAngle, 20.0f * 1.01f);
    ExpectVec(t->localScale, glm::vec3(1.0f), 1e-6f);
    ExpectVec(t->localPosition, {2, 0, 0}, 1e-6f);
    EXPECT_NEAR(glm::angle(glm::inverse(rest) * t->localRotation), 0.0f, 1e-3f);
}

TEST_F(TweenTest, PathFollowsCubicBezierAndEndsOnTheLastPoint) {
    GameObject* go = GameObject::Create("Food");
    glm::vec3 p0{0, 0, 0}, c1{0, 4, 0}, c2{4, 4, 0}, p1{4, 0, 0};
    glm::vec3 atHalf{};
    // Four points make one cubic segment: start, two control points, end. The linear ease makes
    // half the time equal half the curve parameter.
    Tweens::Path(go->transform(), {p0, c1, c2, p1}, 0.5f).SetEase(Ease::Linear);
    Frames(16);
    atHalf = go->transform()->position();
    // The cubic Bezier formula at one half, with weights 1, 3, 3, 1 over 8. Here x is (12 + 4) / 8
    // = 2 and y is (12 + 12) / 8 = 3.
    ExpectVec(atHalf, (p0 + 3.0f * c1 + 3.0f * c2 + p1) / 8.0f);
    Frames(16);
    ExpectVec(go->transform()->position(), p1, 1e-6f);

    // Not 1 + 3k points: a polyline through them.
    Tweens::Path(go->transform(), {{0, 0, 0}, {2, 0, 0}}, 0.5f).SetEase(Ease::Linear);
    Frames(8);
    // 8 of 32 frames is a quarter of the way along a line of length 2, so x is 0.5.
    ExpectVec(go->transform()->position(), {0.5f, 0, 0});
}

TEST_F(TweenTest, IntValueTweenWritesWholeNumbersUpToTheEnd) {
    std::vector<int> seen;
    Tweens::Value(10, 110, 1.0f, [&](int v) { seen.push_back(v); });
    Frames(64);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 110);
    // Equal neighbours are allowed, since two frames may round to the same whole number; a step
    // back is not.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenTest, RelativeRotateAndWorldMove) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->SetLocalEulerAngles({0, 45, 0});
    parent->transform()->localScale = glm::vec3(3.0f);
    GameObject* child = GameObject::Create("Child", parent->transform());
    // The target is in world space while the parent is moved, turned and scaled, so the tween has
    // to convert it. Writing {1, 2, 3} as a local position would miss.
    Tweens::Move(child->transform(), {1, 2, 3}, 0.25f);
    Frames(16);
    ExpectVec(child->transform()->position(), {1, 2, 3});
    parent->transform()->localScale = glm::vec3(1.0f);
    Tweens::LocalRotate(parent->transform(), {0, 90, 0}, 0.25f);
    // Relative means added to the start value: 1 + 1 gives 2. Taken as an absolute target, or as a
    // factor, it would stay at 1.
    Tweens::Scale(parent->transform(), glm::vec3(1, 1, 1), 0.25f).SetRelative();
    Frames(16);
    EXPECT_NEAR(parent->transform()->localEulerAngles().y, 90.0f, 1e-2f);
    ExpectVec(parent->transform()->localScale, glm::vec3(2.0f));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    GameObject* go = GameObject::Create("Lift");
    Tween second;
    Tween victim = Tweens::Value(0.0f, 1.0f, 5.0f, nullptr);
    // This callback runs while the tweens are being updated, and it both ends one and adds one.
    // Changes to the list during the update must not upset it.
    Tweens::LocalMove(go->transform(), {0, 1, 0}, 0.125f).OnComplete([&] {
        victim.Kill();
        second = Tweens::LocalMove(go->transform(), {0, 2, 0}, 0.125f);
    });
    Frames(8);
    EXPECT_FALSE(victim.IsActive());
    // The tween started in the callback is still running after the frame that created it and needs
    // its own 8 frames.
    EXPECT_TRUE(second.IsActive());
    Frames(8);
    EXPECT_EQ(go->transform()->localPosition, glm::vec3(0, 2, 0));
    Tween paused = Tweens::LocalMove(go->transform(), {0, 3, 0}, 0.125f);
    paused.Pause();
    // 16 frames are twice the tween's duration, yet a paused tween does not move. After Play it
    // needs its full 8 frames.
    Frames(16);
    EXPECT_EQ(go->transform()->localPosition, glm::vec3(0, 2, 0));
    paused.Play();
    Frames(8);
    EXPECT_EQ(go->transform()->localPosition, glm::vec3(0, 3, 0));
}

TEST_F(TweenTest, ShutdownDropsTweensOfTheOldSession) {
    int updates = 0;
    Tweens::Value(0.0f, 1.0f, 10.0f, [&](float) { ++updates; });
    Frames(2);
    Engine::Shutdown();
    Engine::Init({});
    Tweens::Value(0.0f, 1.0f, 10.0f, nullptr);
    // Only the new tween is counted, so Shutdown has dropped the old one, though it had almost 10
    // s left to run.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(2);
    // The 2 updates are from before the shutdown. A tween carried into the new session would have
    // raised this to 4.
    EXPECT_EQ(updates, 2);
}

} // namespace
