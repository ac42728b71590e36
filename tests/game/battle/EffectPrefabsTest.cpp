// The effect objects' renderers on a running battle: the sandbag nest's
// gunner, the gas cloud's emitters, the aircraft's triggers, the cash box's
// tap point and its pay-once tap.
#include "BattleFixture.h"
#include "battle/play/CameraController.h"
#include "battle/units/BattleEffectPrefabs.h"
#include "battle/units/MoneyBonusItemTapPointCtrl.h"
#include "core/Utils.h"
#include "data/Items.h"
#include "engine/anim/animator.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "engine/ui/rect_transform.h"
#include "ui/GameOverlayWindowCtrl.h"

// Puts single effect items on a running battle and checks the renderer component behind each. A
// test adds an item, reaches its renderer with RendererOf, then changes the item's state or steps
// the clock and reads back the renderer's parts or the pools through Live. SetUp switches the
// process to the shipped templates before the base fixture starts, and TearDown undoes this in
// reverse. Tests that use a tap point call MakeHudAndCamera before the box appears, because the
// point belongs under the container made there.
class EffectPrefabsTest : public BattleTest {
public:
    std::string oldRoot;
    // The shipped renderer templates under Prefabs/Battle/Effects.
    void SetUp() override {
        // The asset root is static and outlives the test, so the old value is kept for TearDown to
        // put back.
        oldRoot = eng::Assets::Root();
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        // Templates cached under the previous root would still be served after the switch, so the
        // cache is emptied before the base SetUp loads anything.
        eng::Templates::ClearCache();
        BattleTest::SetUp();
    }
    void TearDown() override {
        // The base teardown runs while the shipped root is still set. The root and cache change
        // only afterwards, so the next test meets none of these templates.
        BattleTest::TearDown();
        eng::Assets::SetRoot(oldRoot);
        eng::Templates::ClearCache();
    }
    // Gives null for a null item, an empty RenderHelper handle or a renderer of another type,
    // since a pointer dynamic_cast yields null on a mismatch. One null check therefore proves both
    // that the item is drawn and by which class.
    template <class T>
    T* RendererOf(SceneItemBaseCtrl* u) {
        SceneItemRenderHelperCtrl* r = u ? u->RenderHelper.Get() : nullptr;
        return r ? dynamic_cast<T*>(r->renderer()) : nullptr;
    }
    // The battle HUD's middle area (where tap points go) and the battle camera.
    eng::GameObject* MakeHudAndCamera() {
        eng::GameObject* hudGo = eng::GameObject::Create("GameOverlayWindow");
        hudGo->AddComponent<eng::RectTransform>();
        hudGo->AddComponent<GameOverlayWindowCtrl>();
        eng::GameObject* middle = eng::GameObject::Create("MiddleContainer", hudGo->transform());
        middle->AddComponent<eng::RectTransform>();
        auto* cam = eng::GameObject::Create("CameraController")->AddComponent<CameraController>();
        eng::GameObject* camGo = eng::GameObject::Create("MainCamera", cam->transform());
        // The camera can be reached both by this tag and through the controller's MainCamera
        // handle, so both are set.
        camGo->tag = "MainCamera";
        camGo->AddComponent<eng::Camera>()->orthographic = true;
        cam->MainCamera = camGo;
        // A fixed size keeps screen positions independent of what an earlier test left behind.
        eng::Screen::SetSize(1280, 720);
        return middle;
    }
    MoneyBonusItemTapPointCtrl* TapPointOf(SceneItemBaseCtrl* box) {
        auto* pic = RendererOf<MoneyBonusItemPrefabCtrl>(box);
        return pic ? pic->moneyBonusItemTapPoint.Get() : nullptr;
    }
    // Pools also hold entries that are not live, so each handle is checked before its id is
    // compared. The result is a snapshot of raw pointers: call it again after stepping instead of
    // keeping it.
    std::vector<SceneItemBaseCtrl*> Live(int itemId, bool enemy) {
        std::vector<SceneItemBaseCtrl*> out;
        SceneItemPooler* pool = enemy ? sc->enemyUnitsPooler.Get() : sc->userUnitsPooler.Get();
        for (auto& h : pool->pooledItems)
            if (h && h->IsLive() && h->ItemId() == itemId) out.push_back(h.Get());
        return out;
    }
};

TEST_F(EffectPrefabsTest, TheNestAddsItsGunnerAfterHalfASecondWhoDiesWithIt) {
    SceneItemBaseCtrl* nest = Add(75, true, 8.0f);
    auto* pic = RendererOf<SackMGGuyPrefabCtrl>(nest);
    ASSERT_NE(pic, nullptr) << "the bunker is drawn as the sandbag nest";
    // The two steps bracket the delay of 0.5 s: no gunner at 0.45 s, exactly one at 0.55 s.
    StepSeconds(0.45f);
    EXPECT_TRUE(Live(74, true).empty());
    StepSeconds(0.1f);
    auto gunners = Live(74, true);
    ASSERT_EQ(gunners.size(), 1u);
    SceneItemBaseCtrl* gunner = gunners[0];
    EXPECT_TRUE(gunner->isEnemy) << "always an enemy-side item";
    // The gunner's x comes from the renderer's marker, not from the nest's own position.
    EXPECT_NEAR(gunner->GetPositionX(), pic->SackMGGuyControllerPosition->position().x, 1e-4f);
    EXPECT_EQ(pic->_sackMGGuyController.Get(), gunner);
    nest->Kill();
    EXPECT_TRUE(gunner->isDestroyed) << "killed with the nest";
}

TEST_F(EffectPrefabsTest, ANestKilledBeforeItsGunnerCameGetsNone) {
    SceneItemBaseCtrl* nest = Add(75, true, 8.0f);
    StepSeconds(0.2f);
    nest->Kill();
    // The kill falls at 0.2 s, and this wait runs to 1.2 s, well past the moment the gunner would
    // have come.
    StepSeconds(1.0f);
    EXPECT_TRUE(Live(74, true).empty());
    // Its slot taken by another item before the 0.5 s: no gunner either.
    SceneItemBaseCtrl* other = Add(75, true, 9.0f);
    StepSeconds(0.2f);
    // Unload takes the nest off the field without killing it, so the pending gunner has to be
    // dropped on this path as well as on Kill.
    other->Unload();
    Add(56, true, 9.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(Live(74, true).empty());
}

TEST_F(EffectPrefabsTest, GasSpreadsBothWaysWhileAttackingAndStopsAtOnce) {
    SceneItemBaseCtrl* gas = Add(66, false, 10.0f);
    auto* pic = RendererOf<GasPrefabCtrl>(gas);
    ASSERT_NE(pic, nullptr);
    auto* left = pic->ParticleLeft->GetComponent<eng::ParticleEmitter>();
    auto* right = pic->ParticleRight->GetComponent<eng::ParticleEmitter>();
    ASSERT_TRUE(left && right);
    const float speed = gas->itemData->splashAttackRadiusSpeed;
    // With a speed of 0 both emitters would match and the check on their opposite signs would
    // prove nothing.
    ASSERT_GT(speed, 0.0f);
    gas->RenderHelper->SetState(Data::State::ATTACK);
    EXPECT_TRUE(left->isEmitting() && right->isEmitting());
    EXPECT_FLOAT_EQ(right->startSpeed.x, speed);
    EXPECT_FLOAT_EQ(left->startSpeed.x, -speed);
    // Lifetime is half the attack range: a range of 6 gives particles a lifetime of 3.
    EXPECT_FLOAT_EQ(right->lifetime.x, gas->attackRange * 0.5f);
    for (Data::State s : {Data::State::IDLE, Data::State::DESTROYED}) {
        // Attack is set again in each round so that each state is entered with the gas flowing.
        // Otherwise DESTROYED would meet emitters already stopped by IDLE.
        gas->RenderHelper->SetState(Data::State::ATTACK);
        gas->RenderHelper->SetState(s);
        EXPECT_FALSE(left->isEmitting() || right->isEmitting()) << int(s);
        EXPECT_EQ(right->lifetime.x, 0.0f);
    }
}

TEST_F(EffectPrefabsTest, AircraftFireTheirTriggersAndFlyAlongTheTopOfTheView) {
    eng::Screen::SetSize(1280, 720);
    eng::GameObject* camGo = eng::GameObject::Create("MainCamera");
    camGo->tag = "MainCamera";
    auto* view = camGo->AddComponent<eng::Camera>();
    view->orthographic = true;
    view->orthographicSize = 5.0f;
    // The view's centre is at y 2 and its half height is 5, so its top edge is at 7 and the
    // aircraft is expected at 6.
    camGo->transform()->SetPosition({10.0f, 2.0f, -20.0f});
    SceneItemBaseCtrl* jet = Add(141, false, 6.0f);
    auto* pic = RendererOf<AircraftPrefabCtrl>(jet);
    ASSERT_NE(pic, nullptr);
    auto* anim = pic->GetComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    const struct {
        Data::State state;
        const char* clip;
    } rows[] = {{Data::State::WALK, "walk"}, {Data::State::ATTACK, "attack"}, {Data::State::IDLE, "idle"},
                {Data::State::DESTROYED, "idle"}}; // no trigger for other states
    // The order of the rows matters: DESTROYED fires no trigger, so its "idle" is what the row
    // before it left. Placed after ATTACK it would still show "attack".
    for (const auto& row : rows) {
        jet->RenderHelper->SetState(row.state);
        EXPECT_EQ(anim->currentState(), row.clip) << int(row.state);
        EXPECT_NEAR(pic->MainSprite->transform()->position().y, 2.0f + 5.0f - 1.0f, 1e-3f) << "top edge less 1";
    }
}

TEST_F(EffectPrefabsTest, ACashBoxTapPaysOnceKillsTheBoxAndItsTapPointGoesWithIt) {
    eng::GameObject* middle = MakeHudAndCamera();
    CameraController* cam = CameraController::instance.Get();
    ASSERT_NE(cam, nullptr);
    eng::GameObject* camGo = cam->MainCamera.Get();

    int collected = 0;
    SceneItemBaseCtrl* box = sc->CreateMoneyBonusItem(glm::vec3(StartX() + 3.0f, 0.0f, 0.0f), [&] { ++collected; });
    auto* pic = RendererOf<MoneyBonusItemPrefabCtrl>(box);
    ASSERT_NE(pic, nullptr);
    MoneyBonusItemTapPointCtrl* tap = pic->moneyBonusItemTapPoint.Get();
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->transform()->parent(), middle->transform()) << "made under the HUD's MiddleContainer";
    EXPECT_EQ(tap->_parent.Get(), box);

    // The tap point follows the box while the camera pans, and only then.
    const glm::vec2 before = tap->RectTransform->anchoredPosition;
    StepSeconds(0.2f);
    EXPECT_EQ(tap->RectTransform->anchoredPosition, before);
    camGo->transform()->localPosition.x += 2.0f;
    // The pan event is raised by hand in place of a real drag. Only x is compared below because
    // the camera moved along x alone.
    cam->OnUpdateScenePan.Raise();
    EXPECT_NE(tap->RectTransform->anchoredPosition.x, before.x);

    const int max = Items::instance->GetResourceItem(151)->max;
    const int gain = Items::instance->moneyBonusThresholdLimit;
    ASSERT_GT(gain, 0);
    // A known start makes the sum exact: with a maximum of 100 and a gain of 25 the total becomes
    // 35, and a gain of 95 would stop at 100.
    sc->SetCurrentCouragePoints(10);
    tap->OnClickThis();
    // No step runs between the taps, so the refusal of the second cannot depend on work left for
    // the next frame.
    tap->OnClickThis(); // the same frame
    EXPECT_EQ(sc->currentCouragePoints(), std::min(max, 10 + gain));
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(box->isDestroyed);
    // At the maximum a tap still collects (the generator restarts) but adds nothing.
    SceneItemBaseCtrl* full = sc->CreateMoneyBonusItem(glm::vec3(StartX() + 4.0f, 0.0f, 0.0f), [&] { ++collected; });
    MoneyBonusItemTapPointCtrl* tap2 = RendererOf<MoneyBonusItemPrefabCtrl>(full)->moneyBonusItemTapPoint.Get();
    ASSERT_NE(tap2, nullptr);
    sc->SetCurrentCouragePoints(max);
    tap2->OnClickThis();
    EXPECT_EQ(sc->currentCouragePoints(), max);
    EXPECT_EQ(collected, 2);
    // The box leaves the field: its tap point goes too.
    eng::Handle<MoneyBonusItemTapPointCtrl> gone(tap);
    box->Unload();
    eng::Engine::Step();
    EXPECT_FALSE(gone.Get());
    EXPECT_EQ(sc->deathCount, 0) << "a collected box is no lost unit";
}

TEST_F(EffectPrefabsTest, EveryStageParksItsTruckWhichShakesAsUnitsComeAndNoScanSees) {
    eng::GameObject* go = Utils::CreateInstance("Prefabs/BattleStageForest", sc->StageContainer->transform(), true);
    ASSERT_NE(go, nullptr);
    auto* forest = go->GetComponent<StageItemBaseCtrl>();
    ASSERT_TRUE(forest && forest->truck);
    eng::GameObject::Destroy(stage->gameObject());
    // The old stage has just been destroyed, so the fixture's and the controller's references both
    // move to the new one. The lane follows once CreateWaypointsAndTrenches has run.
    stage = forest;
    sc->stage = forest;
    forest->CreateWaypointsAndTrenches(); // the template's own layout line
    lane = forest->WaypointsHelper.Get();
    EXPECT_NEAR(forest->BossPosition->position().x, EndX() - 0.8f, 1e-4f) << "the boss stands 0.8 before the end";
    // Called directly because this stage was created from its template and not through a mission
    // load.
    forest->OnMissionLoaded();
    SceneItemBaseCtrl* truck = forest->truck.Get();
    EXPECT_EQ(truck->ItemId(), 266);
    EXPECT_FALSE(truck->isEnemy);
    ASSERT_NE(RendererOf<SceneItemPrefabCtrl>(truck), nullptr) << "drawn";
    EXPECT_NEAR(truck->GetPositionX(), forest->WaypointsHelper->StartPoint->position().x, 2.5f) << "at the start";
    EXPECT_GT(truck->GetPosition().z, 0.0f) << "behind the lane's units";
    EXPECT_EQ(sc->laneIndex.LiveTotal(false), 0) << "outside the pools: no unit scan finds it";
    SceneItemRenderHelperCtrl* look = truck->RenderHelper.Get();
    Add(56, false, StartX());
    EXPECT_EQ(look->GetCurrentState(), Data::State::SHAKE);
    // A second arrival during the shake: back to IDLE one second after the first.
    StepSeconds(0.5f);
    Add(56, false, StartX());
    // This is 1.05 s after the first arrival and 0.55 s after the second. Had the second restarted
    // the shake, the truck would still be shaking here. The check at 1.55 s shows that the second
    // arrival has no late effect either.
    StepSeconds(0.55f);
    EXPECT_EQ(look->GetCurrentState(), Data::State::IDLE);
    StepSeconds(0.5f);
    EXPECT_EQ(look->GetCurrentState(), Data::State::IDLE);
    // Enemy arrivals never shake it; nor do player ones while it drives.
    Add(56, true, StartX() + 5.0f);
    EXPECT_EQ(look->GetCurrentState(), Data::State::IDLE);
    look->SetState(Data::State::WALK);
    Add(56, false, StartX());
    EXPECT_EQ(look->GetCurrentState(), Data::State::WALK);
}

TEST_F(EffectPrefabsTest, TheGeneratorsNextBoxComesItsIntervalAfterTheCollection) {
    MakeHudAndCamera();
    SceneItemBaseCtrl* gen = Add(211, false, StartX() + 2.0f);
    ASSERT_NE(gen, nullptr);
    const float interval = gen->itemData->specialItemTime;
    // The steps below use margins of up to half a second around the interval, which only make
    // sense when it is clearly longer.
    ASSERT_GT(interval, 1.0f);
    StepSeconds(interval + 0.1f);
    ASSERT_EQ(Live(153, false).size(), 1u);
    StepSeconds(interval); // an uncollected box holds the next one back
    auto boxes = Live(153, false);
    ASSERT_EQ(boxes.size(), 1u);
    MoneyBonusItemTapPointCtrl* tap = TapPointOf(boxes[0]);
    ASSERT_NE(tap, nullptr);
    tap->OnClickThis();
    // The two checks bracket the interval as counted from the tap: for 10 s, no box at 9.5 s and
    // one at 10.5 s.
    StepSeconds(interval - 0.5f);
    EXPECT_TRUE(Live(153, false).empty()) << "the interval runs from the collection";
    StepSeconds(1.0f);
    EXPECT_EQ(Live(153, false).size(), 1u);
}
