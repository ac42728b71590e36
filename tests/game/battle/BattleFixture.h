/*
 * Gives a test a battle it can drive at once: SetUp initialises the controller, runs one frame and
 * hands over to NewBattle, which a test may call again for another lane or kind. The controller
 * stays for the whole test while the stage and lane are replaced, so pointers into them do not
 * outlive the next NewBattle. Add puts units on the current lane, and particles taken from the
 * pools are counted by name as they are enabled.
 */
#pragma once
// A running battle built in code: a scene controller with its unit pools, a
// stage root with a lane from a layout line, the shipped catalogue, and a
// particle pool that counts what the rules show.
#include "../../../bench/support/battle_bench.h"
#include "../core/CoreFixture.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/SceneItemPooler.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/ParticleItemCtrl.h"
#include "battle/units/SceneItemAttackHelperCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemWalkHelperCtrl.h"
#include "data/SceneItemData.h"
#include "vehicle/StageItemBaseCtrl.h"

class BattleTest : public CoreTest {
public:
    SceneController* sc = nullptr;
    StageItemBaseCtrl* stage = nullptr;
    WaypointsHelperCtrl* lane = nullptr;
    std::map<std::string, int> particlesShown;

    void SetUp() override {
        CoreTest::SetUp();
        sc = NewSceneController();
        sc->Init();
        eng::Engine::Step();
        NewBattle("--T--T--");
    }

    // A fresh stage and lane, and the battle reset as a loader runs it.
    void NewBattle(const std::string& line, LevelKind kind = LevelKind::CUSTOM_BATTLE) {
        if (stage) eng::GameObject::Destroy(stage->gameObject());
        sc->currentLevelKind = kind;
        sc->currentMission = 642;
        sc->currentMissionType = Data::MissionType::STARTER;
        stage = BuildBattleStage(*sc, line);
        lane = stage->WaypointsHelper.Get();
        // The pools hang on the controller, not on the stage, so they are made for the first
        // battle and kept for later ones.
        if (sc->particlesPooler.empty()) AddParticlePool();
        // Runs last, because by now the kind, the mission, the stage and the pools are in place
        // for it to work with.
        sc->InitLoadMission();
    }

    void AddParticlePool() {
        eng::GameObject* go = eng::GameObject::Create("Particles", sc->transform());
        for (const char* name : {"BloodSplatterFX", "BloodSplashFX"}) {
            GameObjectPooler* pool = go->AddComponent<GameObjectPooler>();
            pool->amountToPool = 4;
            const std::string n = name;
            // The factory keeps a pointer to the fixture for its counter, so the pool must not
            // make or enable particles after the fixture is gone.
            pool->factory = [this, n](eng::Transform* parent) {
                eng::GameObject* p = eng::GameObject::Create(n, parent);
                p->AddComponent<ParticleItemCtrl>();
                // The callback is set after the component is added. An enable that happens during
                // the adding finds it empty and is not counted.
                p->AddComponent<Counter>()->onEnable = [this, n] { ++particlesShown[n]; };
                return p;
            };
            pool->poolName = n;
            sc->particlesPooler.emplace_back(pool);
        }
    }

    struct Counter : eng::Component {
        std::function<void()> onEnable;
        void OnEnable() override {
            if (onEnable) onEnable();
        }
    };

    // The height comes from the lane's start point, so callers choose the x alone.
    SceneItemBaseCtrl* Add(int id, bool enemy, float x) {
        return sc->AddSceneItem(id, {}, enemy, glm::vec3(x, lane->StartPoint->position().y, 0.0f));
    }
    float StartX() const { return lane->StartPoint->position().x; }
    float EndX() const { return lane->EndPoint->position().x; }
};
