// The generated unit art behind the armature and pixel-sprite render names:
// every name lends a drawn renderer from its pool, the two uniforms, the
// states' animations, the medic's and flamethrower's wrecks, and the
// content check for a name without a template.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "battle/units/RendererTemplates.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "data/ContentValidator.h"
#include "engine/anim/armature.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite_sheets.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace {

using RendererTemplates::Kind;

// Battle tests run with the generated art added as an asset root. The root list and the template
// cache outlive a single test, so SetUp and TearDown change them as a pair.
class UnitArt : public BattleTest {
public:
    // Calls CoreTest's SetUp instead of BattleTest's and then builds the scene itself, because the
    // art root has to be added before Init.
    void SetUp() override {
        // The art is in the build's generated assets: there before the pools.
        CoreTest::SetUp();
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        // Drops templates cached by an earlier test, so that names are looked up again with the
        // new root in place.
        eng::Templates::ClearCache();
        eng::RegisterSpriteSheets();
        sc = NewSceneController();
        sc->Init();
        eng::Engine::Step();
        NewBattle("--T--T--");
    }
    // The battle is torn down while its art is still reachable. Only then do the root and the
    // cached templates go, so a later test in the process does not see them.
    void TearDown() override {
        BattleTest::TearDown();
        eng::Assets::ClearOverlayRoots();
        eng::Templates::ClearCache();
    }

    // A missing renderer or sprite gives an empty string, so a check on the name fails with a
    // message instead of reading through null.
    static std::string SpriteOf(eng::SpriteRenderer* r) { return r && r->sprite ? r->sprite->name : std::string(); }
};

TEST_F(UnitArt, EveryArmatureAndPixelNameLendsADrawnRenderer) {
    const auto names = RendererTemplates::BattleRenderNames(Catalogue());
    // Counted once per side for each unit that reaches the end of its checks. Without the totals
    // below, a run that skipped every name would still pass.
    int armatures = 0, pixels = 0;
    for (const auto& r : names) {
        SCOPED_TRACE(r.name);
        // The effect objects (jet, truck, nest...) are the data folder's
        // templates, not this art's: skipped whatever root an earlier test
        // in this process left behind.
        if (eng::Templates::Exists("Prefabs/Battle/Effects/" + r.name)) continue;
        const auto candidates = RendererTemplates::Candidates(r.kind, r.name);
        // A name with no template under any candidate path is passed over here. The content check
        // test at the end covers missing templates.
        if (std::none_of(candidates.begin(), candidates.end(), [](const std::string& c) { return eng::Templates::Exists(c); }))
            continue;
        for (bool enemy : {false, true}) {
            SceneItemBaseCtrl* u = Add(r.itemId, enemy, StartX() + 3.0f);
            ASSERT_NE(u, nullptr);
            SceneItemRenderHelperCtrl* h = u->RenderHelper.Get();
            if (r.kind == Kind::Pixel) {
                SceneItemPixelSpriteCtrl* p = h->pixelSpriteInstance.Get();
                ASSERT_NE(p, nullptr) << "no pixel sprite lent";
                // Ten frames is a lower bound, so a sheet may grow without breaking the test.
                EXPECT_GE(p->frames.size(), 10u);
                const eng::Material* m = p->currentMaterial();
                ASSERT_TRUE(m && m->mainTexture) << "no sheet texture";
                EXPECT_EQ(m->mainTexture->width(), p->width);
                for (const char* a : {"Idle", "Run", "Attack", "Die"})
                    EXPECT_TRUE(std::any_of(p->animations.begin(), p->animations.end(), [&](const auto& x) { return x.name == a; })) << a;
                ++pixels;
            } else {
                SceneItemPrefabCtrl* a = h->prefabInstance.Get();
                ASSERT_NE(a, nullptr) << "no armature renderer lent";
                eng::Armature* arm = a->Armature.Get();
                if (!arm) { // an effect object drawn without a skeleton
                    u->Unload();
                    continue;
                }
                ASSERT_NE(arm->data(), nullptr);
                // A slot without a sprite would leave a hole in the drawn figure even though the
                // skeleton itself loaded.
                for (const auto& slot : arm->data()->slots)
                    EXPECT_NE(arm->Slot(slot.name)->sprite, nullptr) << "slot " << slot.name << " has no picture";
                ASSERT_TRUE(a->Mask && a->GunPoint && a->Gun) << "Mask, Gun and GunPoint hang on the bones";
                // The mask must start hidden. After WearMask the check is activeInHierarchy, which
                // also fails if a parent bone is inactive.
                EXPECT_FALSE(a->Mask->activeSelf());
                h->WearMask(true);
                EXPECT_TRUE(a->Mask->activeInHierarchy());
                // Both sides wear their own uniform, bosses their one look.
                const std::string torso = SpriteOf(arm->Slot("torsoPic"));
                const bool boss = r.itemId >= 230 && r.itemId <= 234;
                // The sprite name carries the uniform: item 115 on the enemy side needs "_e_",
                // while boss 232 needs "_p_" on both sides.
                EXPECT_NE(torso.find(enemy && !boss ? "_e_" : "_p_"), std::string::npos) << torso;
                for (auto [state, anim] : {std::pair{Data::State::WALK, "Run"}, {Data::State::ATTACK, "Attack"},
                                           {Data::State::SHAKE, "Shake"}, {Data::State::IDLE, "Idle"}}) {
                    // No engine step runs between the two lines, so SetState has to switch the
                    // animation at once.
                    h->SetState(state);
                    EXPECT_EQ(arm->currentAnimation(), anim);
                }
                ++armatures;
            }
            // The unit is unloaded before the other side's turn, so the second pass also shows
            // that a renderer lent again changes uniform.
            u->Unload();
        }
    }
    // Eight names on two sides make at least 16. The pixel count below is exact, so adding a pixel
    // sprite means changing it.
    EXPECT_GE(armatures, 2 * 8) << "medic, flamethrower, spy and five bosses";
    EXPECT_EQ(pixels, 2 * 10);
}

// Each armature unit and pixel sprite photographed alone on the software
// device: standing and firing, it covers pixels (the fault was units drawn
// by nothing). PARKHAVEN_ART_PREVIEW=<dir> keeps the photographs.
TEST_F(UnitArt, EachUnitIsDrawnStandingAndFiring) {
    eng::GameObject* camGo = eng::GameObject::Create("ArtCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.6f;
    // The background is fully transparent, so any opaque pixel in the photograph belongs to
    // something that was drawn.
    cam->backgroundColor = eng::Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<eng::Texture>(160, 160);
    const char* keep = std::getenv("PARKHAVEN_ART_PREVIEW");
    std::vector<std::vector<uint8_t>> shots;
    // Counts pixels by alpha, the fourth byte of each, and leaves out those that are half
    // transparent or fainter.
    auto covered = [](const eng::Texture& t) {
        int n = 0;
        for (size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 128;
        return n;
    };
    for (const auto& r : RendererTemplates::BattleRenderNames(Catalogue())) {
        if (!eng::Templates::Exists(RendererTemplates::Candidates(r.kind, r.name).back())) continue; // effect objects
        SCOPED_TRACE(r.name);
        for (bool enemy : {false, true}) {
            SceneItemBaseCtrl* u = Add(r.itemId, enemy, StartX() + 3.0f);
            ASSERT_NE(u, nullptr);
            const glm::vec3 at = u->RenderHelper->RenderContainer->position();
            // The camera has no parent, so its local position is its world position. It is raised
            // 1.2 above the render container to frame the body and not the feet.
            camGo->transform()->localPosition = {at.x, at.y + 1.2f, -10.0f};
            for (auto [state, label] : {std::pair{Data::State::IDLE, "idle"}, {Data::State::ATTACK, "attack"}}) {
                u->RenderHelper->SetState(state);
                // Several steps let the new state's animation play on before the photograph is
                // taken.
                for (int f = 0; f < 6; ++f) eng::Engine::Step();
                ASSERT_TRUE(cam->Render());
                // The picture has 25600 pixels, so 60 only tells a drawn unit from an empty frame
                // and says nothing about how it looks.
                EXPECT_GT(covered(*cam->targetTexture), 60) << label << (enemy ? " enemy" : " player");
                // The pixels are copied because the next Render reuses the same target texture.
                if (keep) shots.push_back(cam->targetTexture->pixels());
            }
            u->Unload();
        }
    }
    if (keep) { // one contact sheet, four photographs a unit in a row
        // Rows are rounded up: 18 photographs give (18 + 7) / 8 = 3 rows. With four photographs a
        // unit, eight columns hold two units side by side.
        const int side = 160, columns = 8, rows = int(shots.size() + columns - 1) / columns;
        eng::Texture sheet(side * columns, side * rows);
        for (size_t i = 0; i < shots.size(); ++i)
            for (int y = 0; y < side; ++y)
                std::copy_n(&shots[i][size_t(y * side) * 4], side * 4,
                            &sheet.pixels()[(size_t((int(i) / columns) * side + y) * size_t(side * columns) + size_t(int(i) % columns) * side) * 4]);
        sheet.SavePNG(std::string(keep) + "/units.png");
    }
}

TEST_F(UnitArt, AKilledMedicLeavesAWreckAndComesBackAlive) {
    for (int id : {115, 90}) {
        SCOPED_TRACE(id);
        SceneItemBaseCtrl* u = Add(id, true, StartX() + 3.0f);
        SceneItemPrefabCtrl* a = u->RenderHelper->prefabInstance.Get();
        ASSERT_TRUE(a && a->MainSprite);
        EXPECT_EQ(a->MainSprite->sprite, nullptr) << "no wreck while alive";
        // Sets the state on the render helper alone, so the wreck is tested without the rest of a
        // unit's death.
        u->RenderHelper->SetState(Data::State::DESTROYED);
        EXPECT_FALSE(a->Armature->gameObject()->activeSelf());
        EXPECT_NE(SpriteOf(a->MainSprite.Get()).find("_wreck"), std::string::npos);
        u->Unload();
        // The same copy lent again, now to the player.
        SceneItemBaseCtrl* v = Add(id, false, StartX() + 3.0f);
        // The checks below mean something only if this is the copy that was just wrecked, hence
        // the ASSERT.
        ASSERT_EQ(v->RenderHelper->prefabInstance.Get(), a);
        EXPECT_TRUE(a->Armature->gameObject()->activeInHierarchy());
        EXPECT_EQ(a->MainSprite->sprite, nullptr) << "the wreck stayed on a live unit";
        // The first loan was to the enemy, so the uniform must have changed along with the wreck
        // being cleared.
        EXPECT_NE(SpriteOf(a->Armature->Slot("torsoPic")).find("_p_"), std::string::npos);
        v->Unload();
    }
}

TEST_F(UnitArt, TruckWheelsTurnOnlyWhileItDrivesAndPropellersBlur) {
    // The truck and the planes are templates of the data folder, which SetUp does not add.
    // TearDown clears this root too.
    eng::Assets::AddOverlayRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::GameObject* truck = eng::Templates::Instantiate("Prefabs/Battle/Effects/SupplyTruck");
    ASSERT_NE(truck, nullptr);
    auto* prefab = truck->GetComponent<SceneItemPrefabCtrl>();
    ASSERT_TRUE(prefab && prefab->Armature);
    eng::GameObject* wheel = prefab->Armature->Bone("wheelFront");
    ASSERT_NE(wheel, nullptr);
    auto angle = [&] { return wheel->transform()->localRotation; };
    prefab->SetState(Data::State::IDLE);
    // The parked angle is the reference for both checks: eight idle steps must leave it exactly
    // equal, and eight driving steps must change it.
    const glm::quat parked = angle();
    for (int f = 0; f < 8; ++f) eng::Engine::Step();
    EXPECT_EQ(angle(), parked) << "a parked truck's wheels stand still";
    prefab->SetState(Data::State::WALK);
    for (int f = 0; f < 8; ++f) eng::Engine::Step();
    EXPECT_NE(angle(), parked) << "a driving truck's wheels turn";

    for (const char* plane : {"FighterJet", "Bomber"}) {
        eng::GameObject* g = eng::Templates::Instantiate(std::string("Prefabs/Battle/Effects/") + plane);
        ASSERT_NE(g, nullptr);
        eng::Transform* prop = g->transform()->Find("MainSprite/Propeller1");
        ASSERT_NE(prop, nullptr) << plane;
        // Collects the distinct vertical scales over 12 steps. More than two are required, so a
        // propeller that only flips between two sizes fails.
        std::set<float> heights;
        for (int f = 0; f < 12; ++f) {
            eng::Engine::Step();
            heights.insert(prop->localScale.y);
        }
        EXPECT_GT(heights.size(), 2u) << plane << "'s propeller should flicker";
    }
}

TEST_F(UnitArt, ARenderNameWithoutATemplateFailsTheContentCheck) {
    EXPECT_TRUE(ContentValidator::ValidateRenderNames(Catalogue(), {PARKHAVEN_SOURCE_ASSETS, PARKHAVEN_GEN_ASSETS}).empty());
    // The same catalogue without the generated root: the names that only the generated art
    // supplies must now be reported.
    const auto problems = ContentValidator::ValidateRenderNames(Catalogue(), {PARKHAVEN_SOURCE_ASSETS});
    auto names = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(names("scene item 115: armature \"FieldMedic\" has no template"));
    EXPECT_TRUE(names("scene item 195: pixel sprite \"Grenade\" has no template"));
    EXPECT_FALSE(names("\"GasCloud\"")) << "the effect objects' templates ship with the data";
    // A template of the wrong kind is named too.
    const std::filesystem::path root = dir / "wrongkind";
    // The template is placed where the pixel sprite is looked for, but holds only a plain
    // SpriteRenderer. Its root is listed first, ahead of the generated art that has a proper
    // Grenade.
    std::filesystem::create_directories(root / "Prefabs/Battle/Pixel");
    std::ofstream(root / "Prefabs/Battle/Pixel/Grenade.json") << R"({"name": "Grenade", "components": [{"type": "SpriteRenderer"}]})";
    const auto wrong = ContentValidator::ValidateRenderNames(Catalogue(), {root.string(), PARKHAVEN_SOURCE_ASSETS, PARKHAVEN_GEN_ASSETS});
    // Exactly one problem shows that the bad template does not disturb other names, and makes
    // reading wrong[0] valid.
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0], "scene item 195: pixel sprite \"Grenade\": its template holds no pixel sprite renderer");
}

} // namespace
