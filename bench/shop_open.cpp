// Opening the shop over the village of the shipped game at 1280 x 720.
//   BM_ShopOpen      UIController::ShowShopWindow: the window's set-up, both
//                    renders of the two sets and the value card, and the
//                    first frame with the shop up (headless; the window is
//                    destroyed between iterations, outside the timing)
//   BM_ShopFrameGL   one whole frame with the shop open in a real window
//                    (Mesa llvmpipe under xvfb-run -a); skipped without a display
//   xvfb-run -a build/bench/bench_shop_open
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "progression/ShopWindowCtrl.h"
#include "support/game_boot.h"
#include "ui/UIController.h"

namespace {

using benchboot::Where;

// Closes the open shop at once: destroyed, so the next opening builds anew.
void DropShop() {
    if (ShopWindowCtrl* shop = ShopWindowCtrl::instance.Get()) eng::GameObject::DestroyImmediate(shop->gameObject());
    eng::Engine::Step(1.0f / 60.0f);
}

void BM_ShopOpen(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const auto dir = benchboot::BenchDir("shop_open");
    UIController* ui = nullptr;
    if (!benchboot::Boot(Where::Village, false, dir) || !(ui = UIController::instance.Get())) {
        benchboot::Finish(dir);
        state.SkipWithError("the game did not reach the hub");
        return;
    }
    for (auto _ : state) {
        ui->ShowShopWindow();
        eng::Engine::Step(1.0f / 60.0f);
        state.PauseTiming();
        if (!ShopWindowCtrl::instance) state.SkipWithError("the shop did not open");
        DropShop();
        state.ResumeTiming();
    }
    benchboot::Finish(dir);
}
BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShopFrameGL(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    const auto dir = benchboot::BenchDir("shop_frame");
    if (!benchboot::Boot(Where::Village, true, dir) || !UIController::instance) {
        benchboot::Finish(dir);
        state.SkipWithError("no display (run under xvfb-run -a) or the game did not reach the hub");
        return;
    }
    UIController::instance->ShowShopWindow();
    for (int i = 0; i < 60; ++i) eng::Engine::Step(1.0f / 60.0f);
    benchboot::TimeFrames(state);
    if (!ShopWindowCtrl::instance) state.SkipWithError("the shop closed");
    benchboot::Finish(dir);
}
BENCHMARK(BM_ShopFrameGL)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
