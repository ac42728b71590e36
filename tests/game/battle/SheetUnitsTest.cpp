// The sheet units on a running battle: every "psn" render name of the
// content draws from its baked atlas in its side's uniform, plays the
// states the render helper sets, and goes back to its pool; and the
// content check names a sheet unit whose template or atlas is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "battle/units/SheetUnitRenderers.h"
#include "battle/units/SpriteAtlas.h"
#include "data/ContentValidator.h"
#include "data/Items.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite_sheets.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

json ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

// The units baked so far: the generated templates.
std::vector<std::string> BakedNames() {
    std::vector<std::string> names;
    const fs::path dir = fs::path(PARKHAVEN_GEN_ASSETS) / SheetUnitRenderers::kTemplateFolder;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SheetUnits : public BattleTest {
public:
    std::string oldRoot;
    void SetUp() override {
        oldRoot = eng::Assets::Root();
        eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
        eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
        eng::Templates::ClearCache();
        BattleTest::SetUp();
        eng::RegisterSpriteSheets(); // the mask's picture, as at start-up
    }
    void TearDown() override {
        BattleTest::TearDown();
        eng::Assets::ClearOverlayRoots();
        eng::Assets::SetRoot(oldRoot);
        eng::Templates::ClearCache();
    }
    // The first catalogue item drawn with `name`.
    int ItemOf(const std::string& name) const {
        for (const Data::SceneItemData& s : Items::instance->GetAllSceneItems())
            if (s.renderData.prefabSpriteName && *s.renderData.prefabSpriteName == name) return s.itemId;
        return -1;
    }
    static SceneItemSpriteCtrl* Sheet(SceneItemBaseCtrl* u) {
        SceneItemRenderHelperCtrl* r = u ? u->RenderHelper.Get() : nullptr;
        return r ? r->spriteInstance.Get() : nullptr;
    }
    static std::string TextureOf(SceneItemSpriteCtrl* s) {
        const eng::Material* m = s ? s->currentMaterial() : nullptr;
        return m && m->mainTexture ? m->mainTexture->name : std::string();
    }
};

TEST_F(SheetUnits, EachUnitWearsItsSidesUniformAndAnimates) {
    const std::vector<std::string> names = BakedNames();
    EXPECT_EQ(names, SheetUnitRenderers::RenderNames(*Items::instance)) << "one template for each sheet name";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int id = ItemOf(name);
        ASSERT_GT(id, 0) << "a template for a name the content does not use";
        SceneItemBaseCtrl* player = Add(id, false, StartX() + 2.0f);
        SceneItemBaseCtrl* enemy = Add(id, true, EndX() - 2.0f);
        SceneItemSpriteCtrl* p = Sheet(player);
        SceneItemSpriteCtrl* e = Sheet(enemy);
        ASSERT_TRUE(p && e);
        EXPECT_NE(p, e);
        EXPECT_EQ(TextureOf(p), SheetUnitRenderers::AtlasTexture(name));
        EXPECT_EQ(TextureOf(e), SheetUnitRenderers::AtlasTexture(name + "Enemy"));
        EXPECT_EQ(p->itemName, name);
        EXPECT_EQ(enemy->transform()->localScale.x, -1.0f) << "the enemy faces the other way";
        EXPECT_EQ(player->transform()->localScale.x, 1.0f);
        // The states the helper sets pick their animations (a unit that never
        // walks or fires has none for it), and the cells move on with time.
        const std::vector<std::string>& anims = p->animations;
        auto has = [&](const char* a) { return std::find(anims.begin(), anims.end(), a) != anims.end(); };
        EXPECT_TRUE(has("Idle") && has("Entry") && has("FallBack"));
        for (auto [state, anim] : {std::pair{Data::State::ATTACK, "Attack"}, {Data::State::IDLE, "Idle"}, {Data::State::WALK, "Run"}})
            if (has(anim)) {
                p->SetState(state);
                EXPECT_EQ(p->_currentAnimation, anim);
            }
        std::set<int> seen;
        for (int i = 0; i < 64; ++i) {
            eng::Engine::Step();
            seen.insert(p->_currentFrame);
        }
        EXPECT_GE(seen.size(), 5u) << "a second of " << p->_currentAnimation << " shows most of its frames";
        // A soldier's gas mask goes on his face (a machine has none).
        const bool soldier = !Items::instance->GetSceneItemById(id)->isVehicle && name != "Generator" && name != "BarbedWire";
        EXPECT_EQ(bool(p->Mask), soldier);
        if (eng::GameObject* mask = p->Mask.Get()) {
            EXPECT_FALSE(mask->activeSelf()) << "no mask until the gas comes";
            p->WearMask(true);
            eng::Engine::Step();
            EXPECT_TRUE(mask->activeSelf());
            auto* picture = mask->GetComponent<eng::SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite) << "the mask's picture is registered";
            EXPECT_LT(glm::distance(glm::vec2(mask->transform()->localPosition), glm::vec2(p->GetHeadPosition())), 0.3f)
                << "on the face, by the head";
            p->WearMask(false);
        }
        p->SetState(Data::State::DESTROYED);
        EXPECT_TRUE(p->_currentAnimation == "FallBack" || p->_currentAnimation == "FallFront") << p->_currentAnimation;
        // Unloaded, the renderers go back to their pool for the next unit.
        player->RenderHelper->Unload();
        enemy->RenderHelper->Unload();
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_FALSE(e->gameObject()->activeSelf());
        SceneItemBaseCtrl* next = Add(id, true, StartX() + 3.0f);
        SceneItemSpriteCtrl* n = Sheet(next);
        ASSERT_TRUE(n);
        EXPECT_TRUE(n == p || n == e) << "a pooled copy is lent again";
        EXPECT_EQ(TextureOf(n), SheetUnitRenderers::AtlasTexture(name + "Enemy"));
        next->RenderHelper->Unload();
    }
}

TEST_F(SheetUnits, ThePoolsFollowTheContentsRenderNames) {
    const std::vector<std::string> names = SheetUnitRenderers::RenderNames(*Items::instance);
    EXPECT_EQ(names.size(), 14u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        int pools = 0;
        for (auto& h : sc->sceneItemSpritesPoolers)
            if (h && h->Name() == name) {
                ++pools;
                EXPECT_EQ(h->itemToPool, SheetUnitRenderers::TemplatePath(name));
                EXPECT_GE(h->amountToPool, 2);
            }
        EXPECT_EQ(pools, 1);
    }
    // Foot soldiers come in numbers, a tank alone.
    EXPECT_GT(SheetUnitRenderers::PoolAmount(*Items::instance, "AssaultSquad"),
              SheetUnitRenderers::PoolAmount(*Items::instance, "LightTank"));
    // A second set-up adds no second pool.
    const size_t before = sc->sceneItemSpritesPoolers.size();
    sc->EnsureBattlePools();
    EXPECT_EQ(sc->sceneItemSpritesPoolers.size(), before);
}

// A folder with baked atlases: every sheet name needs its template, and the
// template's atlases must read back with one layout.
class SheetContentCheck : public testing::Test {
public:
    fs::path dir = fs::temp_directory_path() / ("sheet_check_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / kAtlasFolder);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Copy(const std::string& rel) {
        fs::create_directories((dir / rel).parent_path());
        fs::copy_file(fs::path(PARKHAVEN_GEN_ASSETS) / rel, dir / rel, fs::copy_options::overwrite_existing);
    }
    void CopyUnit(const std::string& name) {
        Copy(SheetUnitRenderers::TemplatePath(name) + ".json");
        for (const std::string& a : {name, name + "Enemy"}) {
            Copy(SheetUnitRenderers::AtlasData(a));
            Copy(SheetUnitRenderers::AtlasTexture(a));
        }
    }
    static std::string Find(const std::vector<std::string>& problems, const std::string& name) {
        for (const std::string& p : problems)
            if (p.find("\"" + name + "\"") != std::string::npos) return p;
        return {};
    }
};

TEST_F(SheetContentCheck, NamesAMissingTemplateAnUnreadableAtlasAndAnotherLayout) {
    Items& items = CoreTest::Catalogue();
    CopyUnit("Rifleman");
    std::vector<std::string> problems = ContentValidator::ValidateSheetRenderers(items, {dir.string()});
    EXPECT_EQ(Find(problems, "Rifleman"), "") << "a whole unit passes";
    EXPECT_NE(Find(problems, "Sniper").find("no template"), std::string::npos) << Find(problems, "Sniper");

    // A torn picture.
    std::ofstream(dir / SheetUnitRenderers::AtlasTexture("RiflemanEnemy"), std::ios::binary) << "not a png";
    problems = ContentValidator::ValidateSheetRenderers(items, {dir.string()});
    EXPECT_NE(Find(problems, "Rifleman").find("enemyMaterial"), std::string::npos) << Find(problems, "Rifleman");

    // A description that does not read back (a short "packedRects").
    CopyUnit("Rifleman");
    json d = ReadFile(dir / SheetUnitRenderers::AtlasData("Rifleman"));
    d["packedRects"].erase(d["packedRects"].size() - 1);
    std::ofstream(dir / SheetUnitRenderers::AtlasData("Rifleman")) << d.dump();
    problems = ContentValidator::ValidateSheetRenderers(items, {dir.string()});
    EXPECT_NE(Find(problems, "Rifleman").find("packedRects"), std::string::npos) << Find(problems, "Rifleman");

    // The enemy's atlas cut another way than the player's.
    CopyUnit("Rifleman");
    json e = ReadFile(dir / SheetUnitRenderers::AtlasData("RiflemanEnemy"));
    e["packedRects"][0] = e["packedRects"][0].get<double>() + 0.01;
    std::ofstream(dir / SheetUnitRenderers::AtlasData("RiflemanEnemy")) << e.dump();
    problems = ContentValidator::ValidateSheetRenderers(items, {dir.string()});
    EXPECT_NE(Find(problems, "Rifleman").find("elsewhere"), std::string::npos) << Find(problems, "Rifleman");

    // A content-only folder (no baked atlases) is not checked.
    fs::remove_all(dir / kAtlasFolder);
    EXPECT_TRUE(ContentValidator::ValidateSheetRenderers(items, {dir.string()}).empty());
}

} // namespace
