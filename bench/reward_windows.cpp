// The reward windows in the shipped game, headless.
//   BM_RewardFrame        one 1/64 s frame over the village with the quests
//                         window open, the spin wheel turning on top and
//                         three UI particle emitters of 200 live particles
//   BM_ParticlesPerParticle/N  one emitter of N live particles: a step and
//                         its UI geometry, reported per particle (items/s);
//                         the cost per particle should stay flat from 50 to 500
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/fx/particle_emitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "progression/SpinWheelWindowCtrl.h"
#include "support/game_boot.h"
#include "ui/UIController.h"

namespace {

using benchboot::Where;

eng::ParticleEmitter* Emitter(eng::Transform* parent, int live, uint32_t seed) {
    eng::GameObject* go = eng::CreateUIObject("BenchFx", parent);
    go->SetActive(false);
    auto* e = go->AddComponent<eng::ParticleEmitter>();
    e->loop = true;
    e->duration = 1.0f;
    e->rate = float(live);
    e->lifetime = {1.0f, 1.0f};
    e->maxParticles = live;
    e->startSpeed = {80, 240};
    e->startSize = {10, 24};
    e->spread = 120;
    e->gravity = {0, -200};
    e->sizeOverLife = {1.0f, 0.5f};
    e->colorOverLife = {eng::Color::White(), eng::Color(1, 1, 1, 0)};
    e->SetSeed(seed);
    go->SetActive(true);
    e->Emit(live); // start full
    return e;
}

void BM_RewardFrame(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const auto dir = benchboot::BenchDir("reward_frame");
    UIController* ui = nullptr;
    if (!benchboot::Boot(Where::Village, false, dir) || !(ui = UIController::instance.Get())) {
        benchboot::Finish(dir);
        state.SkipWithError("the game did not reach the hub");
        return;
    }
    // Arg: what is on screen, cumulatively: 0 the village, 1 + quests,
    // 2 + the turning wheel, 3 + the emitters (the budgeted case).
    const int parts = int(state.range(0));
    if (parts >= 1) ui->ShowQuestsWindow();
    if (parts >= 2) ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::FirstWheel);
    SpinWheelWindowCtrl* wheel = SpinWheelWindowCtrl::instance.Get();
    if (parts >= 2 && !wheel) {
        benchboot::Finish(dir);
        state.SkipWithError("no wheel window");
        return;
    }
    if (parts >= 3)
        for (int i = 0; i < 3; ++i) Emitter(wheel->transform(), 200, uint32_t(i + 1));
    if (wheel) wheel->TurnWheel();
    for (int i = 0; i < 30; ++i) eng::Engine::Step(1.0f / 64.0f);
    for (auto _ : state) {
        eng::Engine::Step(1.0f / 64.0f);
        if (wheel && wheel->SpinWheelController && !wheel->SpinWheelController->busy()) {
            state.PauseTiming();
            ui->ShowSpinWheelWindow(SpinWheelWindowCtrl::FirstWheel);
            wheel->TurnWheel();
            state.ResumeTiming();
        }
    }
    benchboot::Finish(dir);
}
BENCHMARK(BM_RewardFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ParticlesPerParticle(benchmark::State& state) {
    const int n = int(state.range(0));
    eng::GameObject* go = eng::GameObject::Create("Fx");
    auto* e = go->AddComponent<eng::ParticleEmitter>();
    e->playOnAwake = false;
    e->lifetime = {1e6f, 1e6f};
    e->maxParticles = n;
    e->startSpeed = {10, 50};
    e->startRotation = {0, 360};
    e->gravity = {0, -1};
    e->sizeOverLife = {1.0f, 0.5f};
    e->colorOverLife = {eng::Color::White(), eng::Color(1, 1, 1, 0)};
    e->SetSeed(3);
    e->Emit(n);
    eng::UIMeshBuilder mb;
    for (auto _ : state) {
        e->Simulate(1.0f / 64.0f);
        mb.Clear();
        e->PopulateMesh(mb, {}, 1.0f);
        benchmark::DoNotOptimize(mb.vertices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    eng::GameObject::DestroyImmediate(go);
}
BENCHMARK(BM_ParticlesPerParticle)->Arg(50)->Arg(500);

} // namespace
