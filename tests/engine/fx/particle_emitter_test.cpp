/*
 * Checks a particle emitter by stepping it by hand and looking at the particles it holds.
 * MakeEmitter gives each test an idle emitter; the test sets its fields, starts it with Play or
 * Emit, and advances it with Simulate in fixed steps of 1/64 s, so counts and positions can be
 * worked out in advance. The last test instead lets the UI fixture run whole frames, to see the
 * emitter drawn on a canvas and driven by game time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/ui_fixture.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/fx/particle_emitter.h"

using namespace eng;

namespace {

class ParticleEmitterTest : public uitest::UiFixture {
protected:
    ParticleEmitter* MakeEmitter(Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("Fx", parent);
        go->SetActive(false); // so playOnAwake is off before the first enable
        auto* e = go->AddComponent<ParticleEmitter>();
        e->playOnAwake = false;
        go->SetActive(true);
        return e;
    }
    // 1/64 is exact in binary, so 16 steps add up to exactly 0.25 s and the burst times below fall
    // on whole steps.
    static constexpr float kDt = 1.0f / 64.0f;
};

// A spray with every random start value in play.
void Spray(ParticleEmitter& e) {
    e.rate = 200;
    e.duration = 1;
    e.lifetime = {0.3f, 0.8f};
    e.startSpeed = {50, 150};
    e.startSize = {4, 12};
    e.startRotation = {0, 360};
    e.angularVelocity = {-90, 90};
    e.startColorB = Color::Hex(0xff8800);
    e.shape = ParticleShape::Circle;
    e.radius = 10;
    e.spread = 60;
    e.gravity = {0, -200};
}

TEST_F(ParticleEmitterTest, SameSeedGivesTheSameParticlesAndAnotherSeedDoesNot) {
    // Each run builds a new emitter, so nothing but the seed can differ between runs. The seed is
    // set before Play, ahead of the first random draw.
    auto run = [&](uint32_t seed) {
        ParticleEmitter* e = MakeEmitter();
        Spray(*e);
        e->SetSeed(seed);
        e->Play();
        // 40 steps are 0.625 s. No particle lives less than 0.3 s, so at 200 a second about 60
        // from the last 0.3 s alone must still be alive.
        for (int i = 0; i < 40; ++i) e->Simulate(kDt);
        std::vector<Particle> out(e->particles().begin(), e->particles().end());
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_GT(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without a tolerance: the same seed and the same steps have to repeat
        // the same arithmetic.
        EXPECT_EQ(a[i].position, b[i].position) << "particle " << i;
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].color, b[i].color);
    }
    bool differs = a.size() != c.size();
    // The loop only runs while the sizes are equal, so c[i] stays in range.
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position != c[i].position;
    EXPECT_TRUE(differs) << "seed 8 should not repeat seed 7";
    // Draws from the emitter never touch the game's stream.
    Random::InitState(3);
    int before = Random::Global().Range(0, 1 << 30);
    Random::InitState(3);
    run(9);
    EXPECT_EQ(Random::Global().Range(0, 1 << 30), before);
}

TEST_F(ParticleEmitterTest, BurstsRateLoopAndStop) {
    ParticleEmitter* e = MakeEmitter();
    e->duration = 0.5f;
    e->lifetime = {10, 10};
    // Each burst is start time, count, repeats and interval. The second gives 5 particles at 0.25
    // s and 5 more at 0.375 s, so the count goes 10, 15, 20; the long lifetime keeps any from
    // dying meanwhile.
    e->bursts = {{0.0f, 10, 1, 0.1f}, {0.25f, 5, 2, 0.125f}};
    e->Play();
    EXPECT_EQ(e->particleCount(), 10) << "a burst at 0 s shows at once";
    for (int i = 0; i < 16; ++i) e->Simulate(kDt); // 0.25 s
    EXPECT_EQ(e->particleCount(), 15);
    for (int i = 0; i < 8; ++i) e->Simulate(kDt); // 0.375 s
    EXPECT_EQ(e->particleCount(), 20);
    for (int i = 0; i < 40; ++i) e->Simulate(kDt);
    EXPECT_EQ(e->particleCount(), 20) << "one cycle only without loop";
    EXPECT_FALSE(e->isEmitting());

    ParticleEmitter* r = MakeEmitter();
    r->rate = 64;
    r->loop = true;
    r->lifetime = {100, 100};
    r->bursts = {{0.0f, 3, 1, 0.0f}};
    r->Play();
    for (int i = 0; i < 64 * 3; ++i) r->Simulate(kDt); // three cycles of 1 s
    // 64 a second for 3 s is 192. The bursts at 0, 1 and 2 s add 9, and the one at 3 s, where the
    // fourth cycle begins, adds 3, so 204.
    EXPECT_EQ(r->particleCount(), 3 * 64 + 3 * 3 + 3) << "rate every frame, the burst each cycle (and the next one's start)";
    r->Stop();
    int n = r->particleCount();
    for (int i = 0; i < 64; ++i) r->Simulate(kDt);
    EXPECT_EQ(r->particleCount(), n) << "Stop ends emission, live particles stay";
    r->Clear();
    EXPECT_EQ(r->particleCount(), 0);

    ParticleEmitter* capped = MakeEmitter();
    capped->maxParticles = 25;
    capped->lifetime = {10, 10};
    // Asking for more than maxParticles allows fills the emitter to the cap and drops the rest.
    capped->Emit(40);
    EXPECT_EQ(capped->particleCount(), 25);
}

TEST_F(ParticleEmitterTest, MotionLifetimeAndOverLifeValues) {
    ParticleEmitter* e = MakeEmitter();
    e->angle = 0;
    e->startSpeed = {64, 64};
    e->gravity = {0, -64};
    e->lifetime = {1, 1};
    e->startSize = {10, 10};
    e->sizeOverLife = {1, 3};
    e->colorOverLife = {Color::White(), Color(1, 1, 1, 0)};
    int finished = 0;
    e->onFinished.Subscribe([&] { ++finished; });
    e->Emit(1);
    // Explicit Euler with the velocity updated first, as the header says.
    glm::vec2 pos{0}, vel{64, 0};
    // 32 steps are 0.5 s, half the lifetime. The order of the two updates shows: y ends at -528 /
    // 64 = -8.25, while the exact parabola gives -8, far outside the tolerance of 0.001.
    for (int i = 0; i < 32; ++i) {
        e->Simulate(kDt);
        vel += glm::vec2(0, -64) * kDt;
        pos += vel * kDt;
    }
    ASSERT_EQ(e->particleCount(), 1);
    const Particle& p = e->particles()[0];
    EXPECT_NEAR(p.position.x, pos.x, 1e-3);
    EXPECT_NEAR(p.position.y, pos.y, 1e-3);
    // The factor halfway between 1 and 3 is 2, times the start size of 10.
    EXPECT_NEAR(p.size, 20.0f, 1e-3) << "halfway from 1x to 3x";
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    // This makes 63 steps in all, one short of the 1 s lifetime; the 64th removes the particle.
    for (int i = 0; i < 31; ++i) e->Simulate(kDt);
    EXPECT_EQ(e->particleCount(), 1) << "alive until its age reaches the lifetime";
    e->Simulate(kDt);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(finished, 0) << "Emit without Play never finishes a cycle";

    e->Play();
    e->duration = 0.1f;
    e->Emit(1);
    // 200 steps are 3.125 s, well beyond the 0.1 s cycle and the 1 s lifetime, so a second
    // onFinished would have had time to show.
    for (int i = 0; i < 200; ++i) e->Simulate(kDt);
    EXPECT_EQ(finished, 1) << "finished once, after the last particle";
}

TEST_F(ParticleEmitterTest, LocalParticlesFollowTheObjectWorldParticlesStay) {
    ParticleEmitter* local = MakeEmitter();
    ParticleEmitter* world = MakeEmitter();
    world->space = ParticleSpace::World;
    for (ParticleEmitter* e : {local, world}) {
        e->transform()->localPosition = {100, 50, 0};
        e->startSpeed = {0, 0};
        e->lifetime = {10, 10};
        e->Emit(1);
        // Moved after the particle was emitted: a local one is carried along to x = 300, while a
        // world one keeps the 100 where it was born.
        e->transform()->localPosition = {300, 50, 0};
        e->Simulate(kDt);
    }
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), glm::vec2(300, 50));
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), glm::vec2(100, 50));
}

TEST_F(ParticleEmitterTest, DrawnInTheUiPassOnGameTime) {
    Canvas* canvas = MakeCanvas();
    ParticleEmitter* e = MakeEmitter(canvas->transform());
    e->sprite = nullptr;
    e->lifetime = {10, 10};
    e->startSpeed = {100, 100};
    e->sheetColumns = 2;
    e->sheetRows = 2;
    e->Emit(7);
    Frame();
    // Points into the records of the last frame, so it is used before another Frame() call.
    const DrawRecord* rec = nullptr;
    for (auto& r : LastFrame().records)
        if (r.kind == "Particles") rec = &r;
    ASSERT_NE(rec, nullptr) << "the canvas should draw the emitter";
    // A quad is two triangles with six indices, so 7 particles need 42.
    EXPECT_EQ(LastFrame().commands[rec->command].indexCount, 7u * 6u) << "one quad per particle";
    float y = e->particles()[0].position.y;
    Time::SetTimeScale(0);
    Frame(5);
    EXPECT_EQ(e->particles()[0].position.y, y) << "a pause freezes the particles";
    Time::SetTimeScale(1);
    Frame();
    EXPECT_GT(e->particles()[0].position.y, y);

    // Sheet frames: 2 x 2, row 0 at the top, v up.
    Rect f1 = e->FrameUv(1), f2 = e->FrameUv(2);
    EXPECT_EQ(f1.x, 0.5f);
    EXPECT_EQ(f1.y, 0.5f);
    EXPECT_EQ(f2.x, 0.0f);
    EXPECT_EQ(f2.y, 0.0f);
    EXPECT_EQ(f2.width, 0.5f);
}

} // namespace
