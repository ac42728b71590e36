#pragma once
// A battle stage built in code (no template): a scene controller with a
// stage root carrying StageItemBaseCtrl, its WaypointsHelper, clamp markers,
// flags and a boss marker, the shipped catalogue, and the engine loop.
#include "../core/CoreFixture.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "data/MissionData.h"
#include "vehicle/StageItemBaseCtrl.h"

class StageTest : public CoreTest {
public:
    SceneController* sc = nullptr;
    StageItemBaseCtrl* stage = nullptr;
    WaypointsHelperCtrl* wp = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        sc = NewSceneController();
        stage = NewStage();
    }

    StageItemBaseCtrl* NewStage(float clampLeftX = -6.0f) {
        eng::GameObject* root = eng::GameObject::Create("Stage", sc->StageContainer->transform());
        StageItemBaseCtrl* s = root->AddComponent<StageItemBaseCtrl>();
        auto marker = [&](const char* name, glm::vec3 p) {
            eng::GameObject* go = eng::GameObject::Create(name, root->transform());
            go->transform()->SetPosition(p);
            return go->transform();
        };
        s->CameraClampLeft = marker("CameraClampLeft", {clampLeftX, 0.0f, 0.0f});
        s->CameraClampRight = marker("CameraClampRight", {20.0f, 0.0f, 0.0f});
        s->FlagUser = marker("FlagUser", {});
        s->FlagEnemy = marker("FlagEnemy", {});
        s->BossPosition = marker("BossPosition", {});
        s->GroundLevel = marker("GroundLevel", {});
        eng::GameObject* helper = eng::GameObject::Create("WaypointsHelper", root->transform());
        wp = helper->AddComponent<WaypointsHelperCtrl>();
        s->WaypointsHelper = wp;
        sc->stage = s;
        return s;
    }

    // A battle of the given kind and mission with a layout line (empty: generated).
    void Battle(int mission, const std::string& line, LevelKind kind = LevelKind::NONE,
                Data::MissionType type = Data::MissionType::STARTER) {
        sc->currentMission = mission;
        sc->currentMissionType = type;
        sc->currentLevelKind = kind;
        stage->missionConfigData = line;
        stage->CreateWaypointsAndTrenches();
    }

    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (auto& h : wp->Points) xs.push_back(h->position().x);
        return xs;
    }
};
