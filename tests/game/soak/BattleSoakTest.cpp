// One game process plays trench battles in a row with the battle autopilot
// (which presses only the HUD's buttons), each to its end, then goes home
// through the result window as a player does. After each battle the live
// scene objects, the objects the battle pools hold and the resident memory
// must stay flat: every tenth battle within 2 % of the first. As in the
// level soak, the battles are played twice and the second pass is measured
// (the first fills what is loaded once and kept). The normal run plays
// campaign battles 1-5 (the last measured against the first); the slow entry
// 1-50 (PARKHAVEN_SOAK_BATTLES=50).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SoakSupport.h"
#include "battle/play/BattleAutopilot.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/AutoplayDriver.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
// Every copy the battle's pools have made and still hold.
size_t PooledObjects(const SceneController& sc) {
    size_t n = 0;
    for (const auto* pools : {&sc.sceneItemPrefabsPoolers, &sc.sceneItemSpritesPoolers, &sc.sceneItemPixelSpritesPoolers,
                              &sc.sceneItemUIPooler, &sc.particlesPooler, &sc.projectilesPooler})
        for (const auto& h : *pools)
            if (const GameObjectPooler* p = h.Get()) n += size_t(p->LiveCopies());
    for (const auto& h : {sc.userUnitsPooler, sc.enemyUnitsPooler})
        if (const SceneItemPooler* p = h.Get()) n += size_t(p->size());
    return n;
}
} // namespace

TEST(BattleSoak, BattlesInARowLeaveObjectsPoolsAndMemoryFlat) {
    const char* env = std::getenv("PARKHAVEN_SOAK_BATTLES");
    const int last = env ? std::clamp(std::atoi(env), 2, 100) : 5;
    ASSERT_TRUE(Soak::Boot("battle-soak"));
    // What the command-line battle driver adds to the main scene.
    AutoplayDriver::AddDrivingServices();

    std::vector<Soak::Sample> samples;
    for (int run = 0; run < 2 * last; ++run) {
        const int battle = 1 + run % last;
        SceneController* sc = SceneController::instance.Get();
        ASSERT_NE(sc, nullptr);
        sc->battleSeed = uint64_t(battle);
        sc->LoadBattleCampaign(battle);
        ASSERT_TRUE(sc->stage) << "battle " << battle << " did not load";
        eng::GameObject* pilotHost = eng::GameObject::Create("SoakBattleAutopilot");
        pilotHost->AddComponent<BattleAutopilot>()->seed = uint64_t(battle);
        for (int f = 0; f < 64 * 10 && !sc->battleStarted; ++f) eng::Engine::Step();
        ASSERT_TRUE(sc->battleStarted) << "battle " << battle << " did not start";
        Soak::Frames(2);
        // Every battle of the session shows its controls, not only the first.
        GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get();
        eng::GameObject* bar = hud ? hud->battleBar() : nullptr;
        EXPECT_TRUE(bar && bar->activeInHierarchy()) << "battle " << battle << " (run " << run << ") has no unit buttons";
        // Twenty battle minutes at most, as the command-line driver allows.
        const int frameCap = int(BattlePlayDriver::undecidedSeconds * 64.0f);
        for (int f = 0; f < frameCap && !sc->warEnded && sc->stage; ++f) eng::Engine::Step();
        const bool won = sc->warEnded && sc->warPassed;
        eng::GameObject::Destroy(pilotHost);
        Soak::GoHome();
        if (run >= last)
            samples.push_back({"battle " + std::to_string(battle), won, eng::ObjectDB::LiveCount(), PooledObjects(*sc),
                               Soak::ResidentBytes()});
    }

    int decided = 0;
    for (const Soak::Sample& s : samples) decided += s.won;
    EXPECT_GE(decided, int(samples.size()) / 2) << "the autopilot wins most campaign battles:\n" << Soak::Table(samples);
    Soak::ExpectFlat(samples);
    std::printf("%s", Soak::Table(samples).c_str());
    Soak::Shutdown();
}
