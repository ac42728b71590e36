// One game process drives driving levels in a row with the autopilot, the
// way a player goes level -> result -> home -> next level. After each level
// the live scene objects and the resident memory must stay flat: every tenth
// level leaves them within 2 % of the first. The levels are driven twice and
// the second pass is measured: the first pass fills what is loaded once and
// kept (each level's stage document, meshes, glyphs, the heap itself), which
// grows the memory by about a third over the first ten levels and then stops.
// The normal run drives levels 1-10; the slow entry 1-100
// (PARKHAVEN_SOAK_LEVELS=100). The driving game has no object pools; the
// battles have their own soak (BattleSoakTest.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SoakSupport.h"
#include "core/SceneController.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "vehicle/AutopilotCtrl.h"
#include "vehicle/StageItemBaseCtrl.h"

TEST(LevelSoak, LevelsInARowLeaveObjectsAndMemoryFlat) {
    const char* env = std::getenv("PARKHAVEN_SOAK_LEVELS");
    const int last = env ? std::clamp(std::atoi(env), 2, 100) : 10;
    ASSERT_TRUE(Soak::Boot("soak"));
    SceneController* sc = SceneController::instance.Get();

    std::vector<Soak::Sample> samples;
    for (int run = 0; run < 2 * last; ++run) {
        const int level = 1 + run % last;
        const bool measured = run >= last;
        sc = SceneController::instance.Get();
        ASSERT_NE(sc, nullptr);
        if (level > 50) {
            sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
            sc->LoadAdvanceCampaign(level - 50);
        } else {
            sc->currentMissionType = Data::MissionType::STARTER;
            sc->LoadCampaign(level);
        }
        ASSERT_TRUE(sc->stage) << "level " << level << " did not load";
        eng::GameObject* pilotHost = eng::GameObject::Create("SoakAutopilot");
        AutopilotCtrl* pilot = pilotHost->AddComponent<AutopilotCtrl>();
        eng::Handle<AutopilotCtrl> pilotHandle(pilot);
        // Five minutes of game time at most; a level the autopilot cannot
        // finish still goes home the same way.
        for (int f = 0; f < 64 * 300 && sc->missionStarted; ++f) {
            eng::Engine::Step();
            if (AutopilotCtrl* a = pilotHandle.Get(); a && a->IsStuck()) break;
        }
        const bool won = !sc->missionStarted;
        eng::GameObject::Destroy(pilotHost);
        Soak::GoHome();
        if (measured)
            samples.push_back({"level " + std::to_string(level), won, eng::ObjectDB::LiveCount(), 0, Soak::ResidentBytes()});
    }

    int wonCount = 0;
    for (const Soak::Sample& s : samples) wonCount += s.won;
    EXPECT_GE(wonCount, int(samples.size()) / 2) << Soak::Table(samples);
    Soak::ExpectFlat(samples);
    std::printf("%s", Soak::Table(samples).c_str());
    Soak::Shutdown();
}
