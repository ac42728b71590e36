// The battle HUD's frame under 2 x N live units: the shipped HUD template
// with every unit button of a high-rank player (20), 10 trench buttons and
// 20 speech bubbles over live units. A frame is what the HUD does each
// frame: its own step (counters, marker, trench buttons over their
// trenches), each button's cooldown step, each bubble's follow step, and the
// button and trench refreshes the scene controller asks for after a refill.
// BM_HudFrame at N = 500 should take <= 0.15 ms and stay flat from N = 50
// (nothing in the HUD walks the units).
#include <benchmark/benchmark.h>

#include <vector>

#include "../bench/support/battle_bench.h"
#include "battle/play/DialogueComponentCtrl.h"
#include "battle/play/ItemButtonCtrl.h"
#include "battle/play/TrenchActionButtonCtrl.h"
#include "engine/templates/assets.h"
#include "engine/ui/rect_transform.h"
#include "engine/templates/templates.h"
#include "ui/GameOverlayWindowCtrl.h"

namespace {

struct HudBench {
    BattleBench battle;
    GameOverlayWindowCtrl* hud = nullptr;
    std::vector<ItemButtonCtrl*> buttons;
    std::vector<DialogueComponentCtrl*> bubbles;

    explicit HudBench(int perSide) {
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        LocalStore::instance->storeData.currentRank = 12;
        battle.NewBattle("--T--T--T--T--T--T--T--T--T--T--");
        battle.sc->missionStarted = true;
        const float x0 = battle.StartX(), x1 = battle.EndX();
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < perSide; ++i) {
                const float x = x0 + (x1 - x0) * float(i) / float(perSide);
                battle.sc->AddSceneItem(56, {}, side == 1, glm::vec3(x, battle.lane->StartPoint->position().y, 0.0f));
            }
        eng::GameObject* root = eng::Templates::Instantiate("UI/GameOverlayWindow");
        hud = root ? root->GetComponent<GameOverlayWindowCtrl>() : nullptr;
        if (!hud) return;
        hud->OnMissionLoaded();
        for (auto& h : hud->itemButtons()) buttons.push_back(h.Get());
        for (int t = 0; t < 10; ++t) hud->ShowTrenchActionButton(t);
        int shown = 0;
        for (auto& h : battle.sc->userUnitsPooler->pooledItems)
            if (SceneItemBaseCtrl* u = h.Get(); u && u->IsLive() && shown < 20) {
                hud->ShowDialogue(u);
                ++shown;
            }
        bubbles = hud->MiddleContainer->gameObject()->GetComponentsInChildren<DialogueComponentCtrl>();
        for (ItemButtonCtrl* b : buttons) b->StartProgressForPrepare();
    }

    void Frame() {
        hud->Update();
        for (ItemButtonCtrl* b : buttons) b->Update();
        for (DialogueComponentCtrl* d : bubbles) d->ResetPositions();
        hud->RefreshItemButtons();
        hud->RefreshTreanchActionButtons();
    }
};

void BM_HudFrame(benchmark::State& state) {
    HudBench b(int(state.range(0)));
    if (!b.hud) {
        state.SkipWithError("no HUD template");
        return;
    }
    for (auto _ : state) b.Frame();
    state.counters["buttons"] = double(b.buttons.size());
    state.counters["trench_buttons"] = double(b.hud->trenchActionButtonCount());
    state.counters["bubbles"] = double(b.bubbles.size());
}
BENCHMARK(BM_HudFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
