// The shipped backgrounds, effects and weather: a background shown for a
// battle stands where the camera is and starts (and stops) its wildlife; a
// stage's rain follows the camera; a health bar empties toward its left
// edge whatever its fill's pivot; the content check names a missing effect.
#include <gtest/gtest.h>

#include <filesystem>

#include "../data/content_fixture.h"
#include "BattleFixture.h"
#include "battle/play/BattleEffectTemplates.h"
#include "battle/play/ParallaxLayerCtrl.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/units/BattleScenery.h"
#include "battle/units/UnitOverlays.h"
#include "core/Utils.h"
#include "data/ContentValidator.h"
#include "engine/core/world.h"
#include "engine/templates/assets.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"

namespace fs = std::filesystem;

namespace {
// Both camera tests call this before they show a background or start rain, because the first
// positions they check already depend on the camera's x.
eng::Camera* MainCameraAt(float x) {
    eng::GameObject* go = eng::GameObject::Create("MainCamera");
    go->tag = "MainCamera";
    go->transform()->localPosition = {x, 1.5f, -10.0f};
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.6f;
    return cam;
}

// A handle that no longer resolves to an object is skipped, so a stale entry in the list does not
// raise the count.
int Count(const std::vector<eng::Handle<eng::GameObject>>& objects, const std::string& name) {
    int n = 0;
    for (const auto& h : objects)
        if (const eng::GameObject* g = h.Get(); g && g->name == name) ++n;
    return n;
}
} // namespace

// The shipped templates (the fixture's root is the tests' own assets).
class BattleBackdrops : public BattleTest {
public:
    // The base SetUp builds the scene controller and its first stage under the root it sets
    // itself. The root changes afterwards, so what a test loads next, such as the default effects,
    // comes from the shipped assets.
    void SetUp() override {
        BattleTest::SetUp();
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    }
};

// The steps depend on each other: the layers are checked before a frame runs, a flock must be in
// the air before the background is hidden, and the long wait comes last.
TEST_F(BattleBackdrops, AShownBackgroundFollowsTheCameraAndStartsThenStopsItsWildlife) {
    MainCameraAt(20.0f);
    sc->AddDefaultBattleEffects();
    ASSERT_EQ(sc->stageItemBGPrefabs.size(), 5u);
    ASSERT_EQ(sc->dynamicsItemPrefabs.size(), 4u);
    // Mission 642 without a record: the mission-number rule picks BG_1 (meadow).
    sc->ActivateStageItemBG("");
    StageItemBgPrefabCtrl* bg = sc->GetActivatedStageItemBg();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->gameObject()->name, "BG_1");
    // Asserted rather than expected, because layers 0 and 4 are read by index further down.
    ASSERT_EQ(bg->ParallaxLayers.size(), 5u);
    // Each layer already stands at its initial x + camera x (1 - relativeVelocity).
    for (size_t i = 0; i < bg->ParallaxLayers.size(); ++i) {
        const ParallaxLayerCtrl* l = bg->ParallaxLayers[i].Get();
        ASSERT_TRUE(l) << "layer " << i;
        // With the camera at 20, a relativeVelocity of 0.25 would put a layer at 20 x 0.75 = 15.
        // No frame has run yet, so the place must come from the activation itself. The sum has no
        // starting x in it, so it holds for layers whose template starts at x 0.
        EXPECT_FLOAT_EQ(l->transform()->position().x, 20.0f * (1.0f - l->relativeVelocity)) << "layer " << i;
    }
    EXPECT_FLOAT_EQ(bg->ParallaxLayers[0]->relativeVelocity, 0.0f) << "the sky moves with the camera";
    EXPECT_FLOAT_EQ(bg->ParallaxLayers[4]->relativeVelocity, 1.0f) << "the ground stays on the world";

    DynamicsHelperCtrl* d = bg->dynamicsHelper.Get();
    ASSERT_TRUE(d);
    EXPECT_EQ(Count(d->instances, "LeafItem"), 1) << "the meadow's leaves fall from the start";
    // The first flock comes within 3 to 14 s.
    bool flock = false;
    // At 64 frames a second this allows 15 s, one more than the longest first wait. The loop ends
    // at the first bird, so the flock is still out when the background is hidden.
    for (int f = 0; f < 15 * 64 && !flock; ++f) {
        eng::Engine::Step();
        flock = Count(d->instances, "BirdItem") > 0;
    }
    EXPECT_TRUE(flock);

    sc->DeactivateStageItemBG();
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    // One frame runs before the list is read, which gives the removal of the leaves and birds time
    // to finish.
    eng::Engine::Step();
    EXPECT_TRUE(d->instances.empty());
    // 45 s is three times what the first flock was allowed, so a flock timer left running would
    // have time to fire.
    StepSeconds(45.0f);
    EXPECT_TRUE(d->instances.empty()) << "no flock after the background is hidden";
    int birds = 0;
    // The whole world is searched as well, since a bird could be alive without being in the
    // helper's own list.
    for (eng::GameObject* g : eng::World::AllObjects()) birds += g->GetComponent<BirdItemCtrl>() ? 1 : 0;
    EXPECT_EQ(birds, 0);
}

TEST_F(BattleBackdrops, AStagesRainFollowsTheCamera) {
    eng::Camera* cam = MainCameraAt(7.0f);
    sc->AddDefaultBattleEffects();
    stage->StartRain();
    RainItemCtrl* rain = nullptr;
    // StartRain hands nothing back here, so the rain is found by its component among the world's
    // objects.
    for (eng::GameObject* g : eng::World::AllObjects())
        if (auto* r = g->GetComponent<RainItemCtrl>()) rain = r;
    ASSERT_TRUE(rain) << "the stage made its RainItem";
    EXPECT_FLOAT_EQ(rain->transform()->position().x, 7.0f) << "over the camera from the start";
    // The camera moves without a frame being stepped, so the 12.5 below can come only from OnPan
    // reading the camera again.
    cam->transform()->localPosition.x = 12.5f;
    rain->OnPan();
    EXPECT_FLOAT_EQ(rain->transform()->position().x, 12.5f);
}

TEST_F(BattleBackdrops, AHealthBarEmptiesTowardItsLeftEdge) {
    eng::GameObject* go = Utils::CreateInstance("Prefabs/Battle/Overlays/HealthBar", sc->transform(), true);
    ASSERT_TRUE(go);
    auto* bar = go->GetComponent<HealthBarPrefabCtrl>();
    ASSERT_TRUE(bar && bar->FillerSpriteRenderer);
    eng::SpriteRenderer* fill = bar->FillerSpriteRenderer.Get();
    ASSERT_TRUE(fill->sprite);
    ASSERT_FLOAT_EQ(fill->sprite->pivot.x, 0.5f) << "the shipped fill is a centred sprite";
    // A centred sprite's left edge is its x minus half its width. It is worked out here for the
    // full width, before SetData changes anything, and serves as the reference for each health
    // below.
    const float left = fill->transform()->localPosition.x - 0.5f * bar->fillerFullWidth;
    SceneItemBaseCtrl* u = Add(56, false, StartX() + 1.0f);
    ASSERT_TRUE(u);
    // The current health stands in when MaxHealth() is not positive, because this number is the
    // divisor below.
    const int full = u->MaxHealth() > 0 ? u->MaxHealth() : u->healthPoints;
    // At half health the width halves, so the centre must move left by a quarter of the full width
    // to keep the edge in place. An odd maximum rounds down, and the expected width uses the same
    // rounded number.
    for (int health : {full, full / 2, 0}) {
        u->healthPoints = health;
        bar->SetData(u);
        const float w = fill->size.x;
        EXPECT_NEAR(w, bar->fillerFullWidth * float(health) / float(full), 1e-4f) << health;
        EXPECT_NEAR(fill->transform()->localPosition.x - 0.5f * w, left, 1e-5f) << "the left edge stays at health " << health;
    }
}

TEST(BattleEffectsContent, AMissingEffectTemplateIsNamedWithItsUser) {
    const fs::path dir = content_test::UniqueTempDir("battle_effects");
    fs::create_directories(dir / "Prefabs");
    // The battle templates are copied to a temporary folder so that files can be removed without
    // touching the shipped ones. The item catalogue is still read from the shipped folder.
    fs::copy(fs::path(PARKHAVEN_SOURCE_ASSETS) / "Prefabs" / "Battle", dir / "Prefabs" / "Battle", fs::copy_options::recursive);
    Items items;
    ASSERT_TRUE(items.LoadFromFolder(PARKHAVEN_SOURCE_ASSETS).configLoaded);
    // The untouched copy must give no problems first; otherwise those found later could not be put
    // down to the removals.
    EXPECT_TRUE(ContentValidator::ValidateBattleEffects(items, dir.string()).empty()) << "the shipped set resolves";

    fs::remove(dir / "Prefabs/Battle/Particles/BloodSplashFX.json");
    fs::remove(dir / "Prefabs/Battle/Particles/flame_fx.json");
    fs::remove(dir / "Prefabs/Battle/Projectiles/ProjectileShell.json");
    fs::remove(dir / "Prefabs/Battle/Dynamics/BirdItem.json");
    // This one removal accounts for two of the wanted messages: the battle's own list names BG_4,
    // and so does the check of background template paths.
    fs::remove(dir / "Prefabs/Battle/Backgrounds/BG_4.json");
    const std::vector<std::string> problems = ContentValidator::ValidateBattleEffects(items, dir.string());
    std::string all;
    // Joining the problems lets each wanted text be searched for as a part of the whole, whatever
    // the order and whoever the user named before ": attack particle" is.
    for (const auto& p : problems) all += p + "\n";
    for (const char* want : {"the battle: particle \"BloodSplashFX\" has no template",
                             ": attack particle \"flame_fx\" has no template", "projectile 432: projectile \"ProjectileShell\"",
                             "the battle: dynamics item \"BirdItem\" has no template",
                             "the battle: background \"BG_4\" has no template",
                             "background template \"Prefabs/Battle/Backgrounds/BG_4\" does not exist"})
        EXPECT_NE(all.find(want), std::string::npos) << "missing: " << want << "\n" << all;
    fs::remove_all(dir);
}
