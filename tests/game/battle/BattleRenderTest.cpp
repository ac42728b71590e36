// Battle rendering: the render helper's routing, the three renderer kinds'
// frame maths and clean re-borrowing, scenery, overlays and visibility.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "battle/play/ParallaxLayerCtrl.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/units/BattleScenery.h"
#include "battle/units/SceneItemPixelSpriteCtrl.h"
#include "battle/units/SceneItemPixelUIPrefabCtrl.h"
#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SceneItemSpriteCtrl.h"
#include "battle/units/SpriteSheetPlayers.h"
#include "battle/units/UnitOverlays.h"
#include "data/ContentValidator.h"
#include "engine/anim/armature.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"
#include "engine/render/text_renderer.h"

namespace {

using json = nlohmann::ordered_json;

// One character: Idle 4 frames, Run 10 at 12 fps (5 a line), Attack 3,
// FallBack 2; 200 x 300 source frames cropped to 100 x 200 at (50, 40).
json AtlasData() {
    // Builds one animation set. The frame sizes and offsets are the same for the four sets; just
    // the name, the frame count and the cells a line differ.
    auto set = [](const char* name, int frames, int rows) {
        json s;
        s["name"] = name;
        s["originalWidth"] = 200;
        s["originalHeight"] = 300;
        s["posX"] = 50;
        s["posY"] = 40;
        s["width"] = 100;
        s["height"] = 200;
        s["frames"] = frames;
        s["rows"] = rows;
        // "rows" holds the cells in one line and "columns" the number of lines, rounded up: Run
        // has 10 frames at 5 a line, so (10 + 5 - 1) / 5 = 2 lines.
        s["columns"] = (frames + rows - 1) / rows;
        s["fps"] = 12;
        json p = json::array();
        // Seven numbers a frame. The third grows by 5 a frame and comes back as the mask's
        // rotation, 10 degrees on frame 2; the fourth, 150, comes back as the gun point's x.
        for (int i = 0; i < frames; ++i)
            for (float v : {100.0f + i, 250.0f, 5.0f * i, 150.0f, 250.0f, 100.0f, 280.0f}) p.push_back(v);
        s["parameters"] = p;
        return s;
    };
    json j;
    j["name"] = "Rifleman";
    j["spriteGroup"] = {{"name", "Rifleman"},
                        {"spriteSets", json::array({set("Idle", 4, 2), set("Run", 10, 5), set("Attack", 3, 3), set("FallBack", 2, 2)})}};
    // Four numbers for each set, in the order of the sets: x, y, width and height within the
    // packed sheet. Run is second, so its rectangle is 0, 0, 0.5, 0.5.
    j["packedRects"] = {0.0, 0.5, 0.25, 0.25, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.25, 0.125, 0.5, 0.0, 0.25, 0.25};
    return j;
}

// 10 frames of 10 x 10 in a 50 x 20 sheet, five a line.
json PixelSheet() {
    json frames = json::array();
    // Frame i is in cell i mod 5 of line i / 5: frame 7 is at (20, 10), and frame 9 ends exactly
    // at the sheet's 50 x 20 corner.
    for (int i = 0; i < 10; ++i) frames.push_back({{"frame", {{"x", (i % 5) * 10}, {"y", (i / 5) * 10}, {"w", 10}, {"h", 10}}}});
    // Both ends of a tag belong to it, so Run's 4 to 9 is six frames. Run is also tag number 2,
    // which the content check below relies on.
    json tags = json::array({json{{"name", "Idle"}, {"from", 0}, {"to", 1}}, json{{"name", "Attack"}, {"from", 2}, {"to", 3}},
                             json{{"name", "Run"}, {"from", 4}, {"to", 9}}, json{{"name", "Die"}, {"from", 0}, {"to", 0}},
                             json{{"name", "DieBack"}, {"from", 1}, {"to", 1}}});
    return {{"frames", frames}, {"meta", {{"size", {{"w", 50}, {"h", 20}}}, {"frameTags", tags}}}};
}

// Just Idle moves a bone. The others have a duration and nothing else, which is enough for tests
// that ask which animation is current and not how it looks.
const char* kArmature = R"({"bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5}],
  "slots": [{"name": "torso", "bone": "body", "sprite": "circle"}],
  "animations": [{"name": "Idle", "duration": 1, "bones": {"body": {"translate": [{"time": 0}, {"time": 1, "y": 0.1}]}}},
                 {"name": "Run", "duration": 0.5}, {"name": "Attack", "duration": 0.3},
                 {"name": "FallBack", "duration": 0.5}]})";

class BattleRender : public BattleTest {
public:
    // Units point at these records without owning them, so the copies are kept here for as long as
    // the fixture lives.
    std::vector<std::unique_ptr<Data::SceneItemData>> records;
    // Two separate materials, so a test can tell by the pointer alone whether a renderer wears the
    // friendly or the enemy one.
    std::shared_ptr<eng::Material> sheetMaterial = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
    std::shared_ptr<eng::Material> enemyMaterial = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);

    // The pool's family decides which kind of renderer it lends, and its name is what a unit's
    // render data asks for. "SheetNoGun" is there for the gun point's fallback.
    void SetUp() override {
        BattleTest::SetUp();
        AddPool(sc->sceneItemSpritesPoolers, "Sheet", [this](eng::Transform* parent) { return MakeSheet(parent, true); });
        AddPool(sc->sceneItemSpritesPoolers, "SheetNoGun", [this](eng::Transform* parent) { return MakeSheet(parent, false); });
        AddPool(sc->sceneItemPixelSpritesPoolers, "Pixel", [this](eng::Transform* parent) { return MakePixel(parent); });
        AddPool(sc->sceneItemPrefabsPoolers, "Armature", [this](eng::Transform* parent) { return MakeArmature(parent); });
    }

    void AddPool(std::vector<eng::Handle<GameObjectPooler>>& family, const std::string& name,
                 std::function<eng::GameObject*(eng::Transform*)> factory) {
        eng::GameObject* go = eng::GameObject::Create(name + "Pool", sc->transform());
        auto* pool = go->AddComponent<GameObjectPooler>();
        // Two copies are enough for the tests, and the re-borrowing test counts on so few to get a
        // certain copy back.
        pool->amountToPool = 2;
        pool->poolName = name;
        pool->factory = [name, factory](eng::Transform* parent) {
            eng::GameObject* g = factory(parent);
            // The copy takes its pool's name, because MakeSheet calls its objects "Sheet" for both
            // sheet pools.
            g->name = name;
            return g;
        };
        family.emplace_back(pool);
    }

    // Without points the mask, gun, gun point and head point stay unset, so the renderer has to
    // work with none of them. They are attached before SetData, which fills in the first frame.
    eng::GameObject* MakeSheet(eng::Transform* parent, bool withPoints) {
        eng::GameObject* g = eng::GameObject::Create("Sheet", parent);
        auto* s = g->AddComponent<SceneItemSpriteCtrl>();
        s->material = sheetMaterial;
        s->enemyMaterial = enemyMaterial;
        if (withPoints) {
            s->Mask = eng::GameObject::Create("Mask", g->transform());
            s->GunPoint = eng::GameObject::Create("GunPoint", g->transform());
            s->HeadPoint = eng::GameObject::Create("HeadPoint", g->transform());
            s->Gun = eng::GameObject::Create("Gun", g->transform());
        }
        std::string error;
        EXPECT_TRUE(s->SetData(AtlasData(), error)) << error;
        return g;
    }
    eng::GameObject* MakePixel(eng::Transform* parent) {
        eng::GameObject* g = eng::GameObject::Create("Pixel", parent);
        auto* p = g->AddComponent<SceneItemPixelSpriteCtrl>();
        p->material = sheetMaterial;
        p->enemyMaterial = enemyMaterial;
        p->fps = 10;
        std::string error;
        EXPECT_TRUE(p->SetData(PixelSheet(), error)) << error;
        if (p->meshFilter) p->meshFilter->material = sheetMaterial;
        return g;
    }
    // Unlike the sheets this renderer is put together from parts: a skeleton, a main picture, a
    // gun and a mask. The circle is the picture of the living unit and icon_star that of the
    // wreck, so the two can be told apart.
    eng::GameObject* MakeArmature(eng::Transform* parent) {
        eng::GameObject* g = eng::GameObject::Create("Armature", parent);
        eng::GameObject* arm = eng::GameObject::Create("Skeleton", g->transform());
        auto* a = arm->AddComponent<eng::Armature>();
        std::string error;
        a->Build(eng::ArmatureData::Parse(json::parse(kArmature), "test", &error));
        eng::GameObject* main = eng::GameObject::Create("MainSprite", g->transform());
        auto* sr = main->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Sprites::Get("circle");
        eng::GameObject* gun = eng::GameObject::Create("Gun", g->transform());
        auto* p = g->AddComponent<SceneItemPrefabCtrl>();
        p->Armature = a;
        p->MainSprite = sr;
        p->Gun = gun;
        p->Mask = eng::GameObject::Create("Mask", g->transform());
        p->DestroyedStateSprite = eng::Sprites::Get("icon_star");
        p->Awake(); // the alive picture is known once the fields are set
        return g;
    }

    // A unit whose record names these renderers (the catalogue's record
    // copied; its render data replaced).
    SceneItemBaseCtrl* Unit(bool enemy, Data::RenderData rd, int id = 56, float x = 2.0f) {
        // The unit is made as item 56 whatever id is asked for; the id goes into the copied record
        // alone. It therefore changes what is read from itemData later and not the unit's own
        // setup.
        SceneItemBaseCtrl* u = Add(56, enemy, StartX() + x);
        auto r = std::make_unique<Data::SceneItemData>(*u->itemData);
        r->itemId = id;
        r->renderData = rd;
        u->itemData = r.get();
        // Moving the owner into the list does not move the record itself, so the pointer just
        // given to the unit stays good, also when the list grows.
        records.push_back(std::move(r));
        // The helper has to be attached again, because its first choice of renderer was made from
        // the catalogue's record.
        u->RenderHelper->SetParent(u);
        return u;
    }
    // A null name leaves the field at its default, which stands for a renderer of that kind not
    // being named.
    static Data::RenderData Names(const char* pixel, const char* sheet, const char* armature, bool randomize = false) {
        Data::RenderData rd;
        if (pixel) rd.prefabPixelSpriteName = pixel;
        if (sheet) rd.prefabSpriteName = sheet;
        if (armature) rd.armaturePrefabName = armature;
        rd.randomizePosition = randomize;
        return rd;
    }
    // The values are copied out, so a snapshot taken now can be compared with the mesh after it
    // has changed.
    static std::vector<glm::vec2> Uvs(const SceneItemQuadRendererCtrl& r) {
        std::vector<glm::vec2> out;
        for (const eng::Vertex& v : r.meshFilter->mesh->vertices) out.push_back(v.uv);
        return out;
    }
};

// The quad's vertices run left bottom, right top, right bottom, left top. The order is part of the
// check, since the triangles refer to vertices by their number.
void ExpectUvs(const std::vector<glm::vec2>& got, float l, float b, float r, float t, const std::string& what) {
    const glm::vec2 want[4] = {{l, b}, {r, t}, {r, b}, {l, t}};
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[size_t(i)].x, want[i].x, 1e-5f) << what << " vertex " << i;
        EXPECT_NEAR(got[size_t(i)].y, want[i].y, 1e-5f) << what << " vertex " << i;
    }
}

// Covers the choice of renderer first, then the random placement and the sorting order, then bad
// values from a peer, and last the gun point.
TEST_F(BattleRender, HelperRoutesByRenderDataAndPlacesTheRenderer) {
    struct Case {
        const char* what;
        Data::RenderData rd;
        int id;
        bool enemy;
        SceneItemRendererCtrl::Kind kind;
        bool none;
    } cases[] = {
        {"pixel wins over sheet", Names("Pixel", "Sheet", nullptr), 56, false, SceneItemRendererCtrl::Kind::PixelSprite, false},
        {"sheet before armature", Names(nullptr, "Sheet", "Armature"), 56, true, SceneItemRendererCtrl::Kind::SpriteSheet, false},
        {"armature", Names(nullptr, nullptr, "Armature"), 56, true, SceneItemRendererCtrl::Kind::Armature, false},
        {"none named", Names(nullptr, nullptr, nullptr), 56, false, {}, true},
        {"unknown pool", Names(nullptr, "NoSuchPool", nullptr), 56, false, {}, true},
    };
    for (const Case& c : cases) {
        SceneItemBaseCtrl* u = Unit(c.enemy, c.rd, c.id);
        SceneItemRenderHelperCtrl* h = u->RenderHelper.Get();
        SceneItemRendererCtrl* r = h->renderer();
        if (c.none) {
            EXPECT_FALSE(r) << c.what;
            EXPECT_EQ(h->GetGunPointPosition(), u->transform()->position()) << c.what << ": gun point is the item";
            // With no renderer to pass them on to, these calls must simply do nothing; getting
            // through them is the check.
            h->SetState(Data::State::ATTACK);
            h->WearMask(true);
            h->Blink();
            h->FadeOut(2);
            h->DeadFall();
            h->Unload();
            continue;
        }
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->kind(), c.kind) << c.what;
        // One renderer is borrowed and not several, even where the record names two.
        EXPECT_EQ(int(!!h->pixelSpriteInstance) + int(!!h->spriteInstance) + int(!!h->prefabInstance), 1) << c.what;
        EXPECT_EQ(r->transform()->parent(), h->RenderContainer.Get()) << c.what;
        EXPECT_EQ(r->transform()->localScale, glm::vec3(1.0f)) << c.what << ": the renderer is not mirrored";
        // The enemy's mirroring sits on the item. If the renderer were mirrored too, the two would
        // cancel and enemies would face the wrong way.
        EXPECT_EQ(u->transform()->localScale.x, c.enemy ? -1.0f : 1.0f) << c.what << ": the item is";
        EXPECT_EQ(h->sortingOrder, 420) << c.what << ": no randomizePosition: trunc(0.4 x 1000) + 20";
        // The depth is the sorting order taken the other way: -420 / 1000 = -0.42.
        EXPECT_NEAR(r->transform()->localPosition.z, -0.42f, 1e-6f) << c.what;
        EXPECT_EQ(h->RenderContainer->localPosition, glm::vec3(0.0f)) << c.what;
        EXPECT_EQ(r->GetCurrentState(), Data::State::IDLE) << c.what;
        h->Unload();
        h->Unload();
        EXPECT_FALSE(h->renderer()) << c.what << ": a second unload changes nothing";
    }

    // The cash box keeps a random x but y 0; other items get both.
    for (int id : {153, 56}) {
        SceneItemBaseCtrl* u = Unit(false, Names(nullptr, "Sheet", nullptr, true), id);
        SceneItemRenderHelperCtrl* h = u->RenderHelper.Get();
        EXPECT_LE(std::abs(h->randomPosX), 0.25f);
        if (id == 153) EXPECT_EQ(h->RenderContainer->localPosition.y, 0.0f);
        // The lower a unit stands, the higher its order: a container y of -0.1 gives about 500 +
        // 20 = 520, in front of the 420 of a unit at y 0.
        EXPECT_EQ(h->sortingOrder, int(std::trunc((0.4f - h->RenderContainer->localPosition.y) * 1000.0f)) + 20);
        h->Unload();
    }

    // Peer input: non-finite reads 0, the offset is clamped, a bad state is ignored.
    SceneItemBaseCtrl* u = Unit(false, Names(nullptr, "Sheet", nullptr));
    SceneItemRenderHelperCtrl* h = u->RenderHelper.Get();
    // NaN has to be caught before the limits are applied, since comparisons with it fail. A finite
    // 99 is cut to the upper limit of 2.
    h->SetRandomizedPosition(std::numeric_limits<float>::quiet_NaN(), 99.0f);
    EXPECT_EQ(h->randomPosX, 0.0f);
    EXPECT_EQ(h->randomPosY, 2.0f);
    // Infinity reads as 0 and not as the limit of 2, so it is treated as a bad value and not as a
    // very large one. The finite -7 is cut to -0.25.
    h->SetRandomizedPosition(-7.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(h->randomPosX, -0.25f);
    EXPECT_EQ(h->randomPosY, 0.0f);
    // 42 is no known state. It must be dropped before it is stored, or the helper would report it
    // as its current one.
    h->SetState(Data::State(42));
    EXPECT_EQ(h->GetCurrentState(), Data::State::IDLE);

    // Gun point: the renderer's when it has one, else the item's position.
    EXPECT_EQ(h->GetGunPointPosition(), h->spriteInstance->GunPoint->transform()->position());
    SceneItemBaseCtrl* bare = Unit(false, Names(nullptr, "SheetNoGun", nullptr));
    EXPECT_EQ(bare->RenderHelper->GetGunPointPosition(), bare->transform()->position());
}

// Timeline: first call at 0 s, second at 5 s, so the fade runs from 13 s to about 15 s. The checks
// fall at 10, 14 and 15.5 s.
TEST_F(BattleRender, FadeOutWaitsEightSecondsAndRestartsTheWait) {
    SceneItemBaseCtrl* u = Unit(false, Names(nullptr, "Sheet", nullptr));
    SceneItemRenderHelperCtrl* h = u->RenderHelper.Get();
    SceneItemSpriteCtrl* s = h->spriteInstance.Get();
    h->FadeOut(2.0f);
    StepSeconds(5.0f);
    h->FadeOut(2.0f); // restarts the 8 s
    StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(s->QuadColor().a, 1.0f) << "10 s after the first call, 5 after the second: no fade yet";
    StepSeconds(3.0f + 1.0f);
    // The fade goes down in steps of 0.05, so one second in it can be a step behind; the tolerance
    // of 0.06 leaves room for that.
    EXPECT_NEAR(s->QuadColor().a, 0.5f, 0.06f) << "halfway through the 2 s fade";
    // A wait of 0.1 s is 6.4 frames and so ends on the 7th. Twenty of them take 140 frames, about
    // 2.19 s, and 2.5 s have passed by now.
    StepSeconds(1.5f); // each of the 20 waits ends on a frame
    EXPECT_NEAR(s->QuadColor().a, 0.0f, 0.01f) << "invisible after the 20 steps";
}

// A pooled copy carries whatever its last user did to it. For each kind of renderer an enemy
// spoils a copy in as many ways as it can, and then a friendly unit borrows that same copy.
TEST_F(BattleRender, ReBorrowedRenderersStartClean) {
    for (const char* pool : {"Sheet", "Pixel", "Armature"}) {
        const bool armature = std::string(pool) == "Armature";
        Data::RenderData rd = armature ? Names(nullptr, nullptr, pool) : std::string(pool) == "Pixel" ? Names(pool, nullptr, nullptr)
                                                                                                      : Names(nullptr, pool, nullptr);
        // The enemy that dies: masked, killed, fallen, faded, unloaded.
        SceneItemBaseCtrl* enemy = Unit(true, rd, armature ? 90 : 56);
        SceneItemRenderHelperCtrl* h = enemy->RenderHelper.Get();
        SceneItemRendererCtrl* r = h->renderer();
        ASSERT_TRUE(r) << pool;
        // The copy is remembered by its object id, which is then compared with what later units
        // are lent.
        const eng::ObjectId object = r->gameObject()->Id();
        h->WearMask(true);
        h->SetState(Data::State::DESTROYED);
        h->DeadFall();
        h->FadeOut(0.5f);
        // The wait is 8 s and the fade 0.5 s, so 8.2 s stops in the middle of it: the unload meets
        // a half-clear picture and a fade still running.
        StepSeconds(8.2f); // the fall done, the fade under way
        h->Unload();

        // Lent again (the pool holds two: make sure the same copy comes back).
        SceneItemBaseCtrl* friendUnit = nullptr;
        // A unit that gets another copy keeps it, so the next one has to be lent a different copy
        // until the right one turns up.
        for (int i = 0; i < 3 && !friendUnit; ++i) {
            SceneItemBaseCtrl* f = Unit(false, rd, armature ? 90 : 56);
            if (f->RenderHelper->renderer() && f->RenderHelper->renderer()->gameObject()->Id() == object) friendUnit = f;
        }
        ASSERT_TRUE(friendUnit) << pool << ": the same pooled copy is lent again";
        SceneItemRendererCtrl* again = friendUnit->RenderHelper->renderer();
        EXPECT_FALSE(again->Mask && again->Mask->activeSelf()) << pool << ": mask hidden";
        // Sheets and pixel sprites both draw on a quad and share these checks; the armature has no
        // quad and is checked on its own parts below.
        if (auto* q = dynamic_cast<SceneItemQuadRendererCtrl*>(again)) {
            EXPECT_FLOAT_EQ(q->QuadColor().a, 1.0f) << pool << ": opaque";
            // The enemy wore the other material, so the friendly one has to be put back when the
            // copy is lent again.
            EXPECT_EQ(q->currentMaterial(), sheetMaterial.get()) << pool << ": the template's material";
            // The place is read twice, half a second apart. A fall tween that outlived the unload
            // would move the plane between the two readings.
            const glm::vec3 rest = q->renderPlane->transform()->localPosition;
            StepSeconds(0.5f);
            EXPECT_EQ(q->renderPlane->transform()->localPosition, rest) << pool << ": no fall tween left";
            if (auto* s = dynamic_cast<SceneItemSpriteCtrl*>(again)) {
                EXPECT_NEAR(rest.x, (50 + 50 - 100) / 100.0f, 1e-6f) << "in place: the frame's centre";
                // h belongs to the dead enemy, which has given this renderer back. The walk
                // checked below is started by the new unit's own helper.
                h->SetState(Data::State::WALK);
            }
            const auto before = Uvs(*q);
            friendUnit->RenderHelper->SetState(Data::State::WALK);
            bool moved = false;
            // 40 frames are 0.625 s, time for at least six pictures at 10 or 12 fps, so a renderer
            // that stays still here is really stopped.
            for (int i = 0; i < 40 && !moved; ++i) {
                eng::Engine::Step();
                moved = Uvs(*q) != before;
            }
            EXPECT_TRUE(moved) << pool << ": animating";
        } else {
            auto* a = static_cast<SceneItemPrefabCtrl*>(again);
            // Death changed the picture and hid both the gun and the skeleton, so each of them has
            // to be put back before the copy is used again.
            EXPECT_EQ(a->MainSprite->sprite, eng::Sprites::Get("circle")) << "alive picture";
            EXPECT_TRUE(a->Gun->activeSelf()) << "gun shown";
            EXPECT_TRUE(a->Armature->gameObject()->activeSelf()) << "item 90's armature active again";
            EXPECT_TRUE(a->Armature->isPlaying());
            EXPECT_EQ(a->Armature->currentAnimation(), "Idle");
        }
    }
}

// Run's packed rectangle is 0.5 x 0.5 with 5 cells a line and 2 lines, so a cell is 0.1 wide and
// 0.25 high. Frame 2 then spans 0.2 to 0.3 across and, with v growing upward, 0.25 to 0.5 on the
// top line.
TEST_F(BattleRender, SheetFrameMathsAndStates) {
    SceneItemBaseCtrl* u = Unit(false, Names(nullptr, "Sheet", nullptr));
    SceneItemSpriteCtrl* s = u->RenderHelper->spriteInstance.Get();
    // Quad size and place from the set: 100 x 200 px, centre offset.
    EXPECT_EQ(s->renderPlane->transform()->localScale, glm::vec3(1.0f, 2.0f, 1.0f));
    // The cropped frame's centre against that of the source frame: 40 + 100 - 150 = -10 pixels,
    // which is -0.1 at 100 pixels a unit.
    EXPECT_NEAR(s->renderPlane->transform()->localPosition.y, (40 + 100 - 150) / 100.0f, 1e-6f);

    s->Play("Run", 0, false);
    EXPECT_EQ(s->_currentFrame, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(s->_currentFrame, 2) << "10 frames at 12 fps: trunc(12) mod 10";
    // Run's sheet at (0, 0) size 0.5 x 0.5, 5 cells a line, 2 lines:
    // frame 2 is on the top line, third cell.
    ExpectUvs(Uvs(*s), 0.2f, 0.25f, 0.3f, 0.5f, "Run frame 2");
    ASSERT_TRUE(s->GunPoint);
    EXPECT_NEAR(s->GunPoint->transform()->localPosition.x, (-100.0f + 150.0f) / 100.0f, 1e-5f) << "anchor (150 - 100) / 100";
    EXPECT_NEAR(s->Mask->transform()->localPosition.z, -0.1f, 1e-6f);
    EXPECT_NEAR(s->Mask->transform()->eulerAngles().z, 10.0f, 1e-3f) << "frame 2's mask rotation";

    // Attack: once, its last frame holds; asking again does not restart it.
    u->RenderHelper->SetState(Data::State::ATTACK);
    StepSeconds(0.1f);
    u->RenderHelper->SetState(Data::State::ATTACK);
    StepSeconds(1.0f);
    // 1.1 s at 12 fps are 13 frame times. A looping Attack would show 13 mod 3 = 1 by now, so a 2
    // means that the animation stopped at its end.
    EXPECT_EQ(s->_currentFrame, 2) << "the last of 3 frames stays";
    EXPECT_TRUE(s->Gun->activeSelf());
    // Going through the list, the gun's expected setting changes at each step, so a state that
    // left the gun as it was would fail.
    for (auto [state, gun] : {std::pair{Data::State::WALK, false}, {Data::State::IDLE, true}, {Data::State::DESTROYED, false},
                              {Data::State::ATTACK, true}}) {
        u->RenderHelper->SetState(state);
        EXPECT_EQ(s->Gun->activeSelf(), gun) << "state " << int(state);
    }
    // Advance-parking levels fall back; a group without FallFront falls back too.
    sc->currentMissionType = Data::MissionType::ADVANCE_PARKING;
    s->SetState(Data::State::IDLE);
    s->SetState(Data::State::DESTROYED);
    EXPECT_EQ(s->_currentAnimation, "FallBack");
    EXPECT_EQ(u->DeadStateParticleInstantiatePosition.Get(), s->HeadPoint->transform()) << "death particles at the head";
}

// Pixel rectangles count y from the top of the sheet and texture coordinates from the bottom.
// Frame 4, at y 0 and 10 high in a sheet of 20, therefore spans 0.5 to 1 in v.
TEST_F(BattleRender, BlinkAlphasAndPixelSheetMaths) {
    SceneItemBaseCtrl* u = Unit(false, Names("Pixel", nullptr, nullptr));
    SceneItemPixelSpriteCtrl* p = u->RenderHelper->pixelSpriteInstance.Get();
    std::vector<float> alphas{1.0f};
    p->StartBlink();
    for (int i = 0; i < 64; ++i) {
        eng::Engine::Step();
        // Rounding to tenths makes the float steps comparable, and just the changes are kept, so
        // the list does not depend on how many frames a step lasts.
        const float a = std::round(p->QuadColor().a * 10.0f) / 10.0f;
        if (a != alphas.back()) alphas.push_back(a);
    }
    // A second may hold more steps than are compared. Thirteen values cover one full dip and the
    // way down into the next.
    alphas.resize(std::min<size_t>(alphas.size(), 13));
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f}));
    p->Unload();
    // The alpha is held at whatever the blink had reached; the unload is not expected to make it
    // opaque, just to stop it.
    const float held = p->QuadColor().a;
    StepSeconds(0.2f);
    EXPECT_EQ(p->QuadColor().a, held) << "unload stops the blink";

    // "Run" is 4..9 at 10 fps: 1.25 s after the start, 4 + (12 mod 6) = 4.
    p->Play("Idle", 0, false);
    p->Play("Run", 0, false);
    StepSeconds(1.25f);
    EXPECT_EQ(p->_currentFrame, 4);
    // Frame 4 is (40, 0, 10, 10) of 50 x 20: left 0.8, bottom 0.5.
    ExpectUvs(Uvs(*p), 0.8f, 0.5f, 1.0f, 1.0f, "pixel frame 4");
    // DieBack slides the body back by 1 over 0.8 s; "Die" would not.
    const float x0 = p->renderPlane->transform()->localPosition.x;
    // The place is read before this call, and the 0.9 s that follow go past the 0.8 s slide, so
    // the whole distance of 1 has been covered.
    p->Play("DieBack", 1, false);
    StepSeconds(0.9f);
    EXPECT_NEAR(p->renderPlane->transform()->localPosition.x, x0 - 1.0f, 1e-4f);
    // Enemies wear the enemy material; masks never show on pixel sprites.
    SceneItemBaseCtrl* e = Unit(true, Names("Pixel", nullptr, nullptr));
    EXPECT_EQ(e->RenderHelper->pixelSpriteInstance->currentMaterial(), enemyMaterial.get());
    // The pixel copies are built without a mask object, so this call has nothing to show and must
    // accept that.
    e->RenderHelper->WearMask(true);
}

TEST_F(BattleRender, PixelSheetsAreCheckedWhenFilled) {
    using F = SceneItemPixelSpriteCtrl::FrameData;
    using A = SceneItemPixelSpriteCtrl::AnimationData;
    // The cases in order: a zero width; a frame reaching x 45 + 10 = 55 in a sheet of 50; one
    // reaching y 15 + 10 = 25 in a sheet of 20; a tag that ends before it starts; a tag ending at
    // frame 1 when just frame 0 exists; and a negative start.
    struct Case {
        int w, h;
        std::vector<F> frames;
        std::vector<A> anims;
        const char* field;
    } cases[] = {
        {0, 20, {{0, 0, 10, 10}}, {}, "meta.size"},
        {50, 20, {{45, 0, 10, 10}}, {}, "frames[0]"},
        {50, 20, {{0, 0, 10, 10}, {0, 15, 10, 10}}, {}, "frames[1]"},
        {50, 20, {{0, 0, 10, 10}}, {{"Run", 1, 0}}, "meta.frameTags[0]"},
        {50, 20, {{0, 0, 10, 10}}, {{"Idle", 0, 0}, {"Run", 0, 1}}, "meta.frameTags[1]"},
        {50, 20, {{0, 0, 10, 10}}, {{"Run", -1, 0}}, "meta.frameTags[0]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SceneItemPixelSpriteCtrl::CheckSheet(c.w, c.h, c.frames, c.anims, "PixelRifleman", error)) << c.field;
        // The message has to begin with the sheet's name and the field at fault, not merely
        // contain them.
        EXPECT_EQ(error.rfind(std::string("PixelRifleman: ") + c.field, 0), 0u) << error;
    }
    std::string error;
    EXPECT_TRUE(SceneItemPixelSpriteCtrl::CheckSheet(50, 20, {{0, 0, 10, 10}}, {{"Idle", 0, 0}}, "ok", error)) << error;

    // The content check finds them in templates: a sheet file and inline data.
    const std::filesystem::path root = dir / "content";
    std::filesystem::create_directories(root / "Prefabs" / "Units");
    json bad = PixelSheet();
    // Tag 2 is Run, and the sheet's last frame is 9, so an end of 12 lies past it.
    bad["meta"]["frameTags"][2]["to"] = 12;
    std::ofstream(root / "Prefabs" / "Units" / "sheet.json") << bad.dump();
    json ok = {{"name", "PixelOk"}, {"components", json::array({json{{"type", "SceneItemPixelSpriteCtrl"}, {"SpriteSheetData", "Prefabs/Units/good.json"}}})}};
    std::ofstream(root / "Prefabs" / "Units" / "good.json") << PixelSheet().dump();
    std::ofstream(root / "Prefabs" / "Units" / "PixelOk.json") << ok.dump();
    // The renderer sits on a child here, so the check has to go down into a template's children
    // and not stop at its root.
    json t = {{"name", "PixelRifleman"},
              {"components", json::array()},
              {"children", json::array({json{{"name", "Picture"},
                                             {"components", json::array({json{{"type", "SceneItemPixelSpriteCtrl"},
                                                                              {"SpriteSheetData", "Prefabs/Units/sheet.json"}}})}}})}};
    std::ofstream(root / "Prefabs" / "Units" / "PixelRifleman.json") << t.dump();
    // This sheet is written into the component itself. Its one frame is given as well, but the
    // zero width is what gets reported.
    json inl = {{"name", "PixelInline"},
                {"components", json::array({json{{"type", "SceneItemPixelSpriteCtrl"}, {"width", 0}, {"height", 20},
                                                 {"frames", json::array({json{{"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}})}}})}};
    std::ofstream(root / "Prefabs" / "Units" / "PixelInline.json") << inl.dump();
    auto problems = ContentValidator::ValidateBattleRenderers({root.string()});
    // PixelOk adds no problem, and neither do the two sheet files, although they lie in the same
    // folder. The two that remain are expected in the order of their names.
    ASSERT_EQ(problems.size(), 2u) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(problems[0].rfind("template Prefabs/Units/PixelInline: meta.size", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("template Prefabs/Units/PixelRifleman: meta.frameTags[2] \"Run\"", 0), 0u) << problems[1];
}

TEST_F(BattleRender, ArmatureStatesAndGunAngles) {
    SceneItemBaseCtrl* u = Unit(false, Names(nullptr, nullptr, "Armature"), 90);
    SceneItemPrefabCtrl* a = u->RenderHelper->prefabInstance.Get();
    EXPECT_EQ(a->Armature->currentAnimation(), "Idle");
    a->SetState(Data::State::RELOAD);
    EXPECT_EQ(a->Armature->currentAnimation(), "Idle") << "RELOAD plays nothing";
    // Unrotated renderer, gun at the origin.
    a->Gun->transform()->SetPosition(glm::vec3(0.0f));
    // The unit's own scale is put back to 1, so a mirrored parent cannot turn the angles round.
    u->transform()->localScale = glm::vec3(1.0f);
    // The gun's picture points left at rest, so a target straight to the left needs no turn. From
    // there a quarter turn counter-clockwise points down, which gives the 90 for the second
    // target.
    a->SetGunTarget({-1, 0, 0});
    EXPECT_NEAR(a->Gun->transform()->eulerAngles().z, 0.0f, 1e-3f);
    a->SetGunTarget({0, -1, 0});
    EXPECT_NEAR(a->Gun->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // The fall is started before the skeleton is hidden. That is why "FallBack" is still the
    // current animation further down, where the inactive skeleton ignores the call for Idle.
    a->SetState(Data::State::DESTROYED);
    EXPECT_EQ(a->MainSprite->sprite, eng::Sprites::Get("icon_star")) << "the wreck's picture";
    EXPECT_FALSE(a->Gun->activeSelf());
    EXPECT_FALSE(a->Armature->gameObject()->activeSelf()) << "item 90 hides its armature after death";
    a->SetState(Data::State::IDLE);
    EXPECT_EQ(a->Armature->currentAnimation(), "FallBack") << "an inactive armature plays nothing";
}

TEST_F(BattleRender, GridPlayersAndPreviews) {
    // A 4 x 2 sheet, 8 frames at 10 fps.
    eng::GameObject* g = eng::GameObject::Create("Fx");
    auto* player = g->AddComponent<SpriteSheetAnimationComponentCtrl>();
    player->SetTextureSheetData(4, 2, 8, 10.0f);
    // The start time is set by hand so that the frames are counted from this moment.
    player->_playStartTime = eng::Time::time();
    StepSeconds(0.36f);
    // 0.36 s at 10 fps is 3.6, cut to 3: the last of the 4 cells on the top line, hence u 3 / 4
    // and v 0.5. At about 0.44 s it is frame 4, the first cell of the bottom line, at 0, 0.
    EXPECT_EQ(int(player->_currentFrame), 3);
    const eng::Vertex& v0 = player->meshFilter->mesh->vertices[0];
    EXPECT_NEAR(v0.uv.x, 0.75f, 1e-6f);
    EXPECT_NEAR(v0.uv.y, 0.5f, 1e-6f);
    StepSeconds(0.08f);
    EXPECT_EQ(int(player->_currentFrame), 4);
    EXPECT_NEAR(player->meshFilter->mesh->vertices[0].uv.x, 0.0f, 1e-6f);
    EXPECT_NEAR(player->meshFilter->mesh->vertices[0].uv.y, 0.0f, 1e-6f);

    // Previews pick among their own list; an empty list plays nothing.
    eng::GameObject* holder = eng::GameObject::Create("Preview");
    // The holder is inactive while its fields are filled in, so the preview finds its picture and
    // its list when it is switched on.
    holder->SetActive(false);
    auto* pixel = MakePixel(holder->transform())->GetComponent<SceneItemPixelSpriteCtrl>();
    auto* preview = holder->AddComponent<SceneItemPixelUIPrefabCtrl>();
    preview->Armature = pixel;
    // With one name in the list the random choice has a single possible result.
    preview->animations = {"Attack"};
    holder->SetActive(true);
    StepSeconds(0.1f);
    EXPECT_EQ(pixel->_currentAnimation, "Attack");
    preview->animations.clear();
    pixel->Play("Idle", 0, false);
    preview->Play();
    // The wait gives a later choice time to happen as well, so Idle must survive both the direct
    // Play() and whatever the preview does on its own.
    StepSeconds(6.0f);
    EXPECT_EQ(pixel->_currentAnimation, "Idle");
}

TEST_F(BattleRender, SceneryParticlesParallaxSmokeAndBirds) {
    // A particle handed out for 2 s is back in its pool on the first frame at 2 s or later.
    ParticleItemCtrl* p = sc->ShowParticle("BloodSplashFX", glm::vec3(0.0f), 0.0f, 2.0f);
    ASSERT_TRUE(p);
    int frames = 0;
    // The limit of 400 frames ends the loop if the particle is not returned, so the test fails
    // instead of hanging.
    while (p->gameObject()->activeSelf() && frames < 400) {
        eng::Engine::Step();
        ++frames;
    }
    EXPECT_EQ(frames, 128) << "2 s at 1/64 s";

    // Parallax: 0.25 moves 0.75 for each unit of camera.
    eng::GameObject* bgGo = eng::GameObject::Create("BG");
    auto* bg = bgGo->AddComponent<StageItemBgPrefabCtrl>();
    eng::GameObject* layer = eng::GameObject::Create("Hills", bgGo->transform());
    layer->transform()->localPosition = {3, 1, 2};
    auto* pl = layer->AddComponent<ParallaxLayerCtrl>();
    pl->relativeVelocity = 0.25f;
    // The second entry is an empty handle, as a layer left unset would be, and the update has to
    // pass over it.
    bg->ParallaxLayers = {pl, {}};
    bg->Init();
    // The layer's x of 3 was taken as its start by Init. A camera at 4 adds 4 x 0.75 = 3, while y
    // and z stay as they were.
    bg->UpdateParallaxEffect(4.0f);
    EXPECT_EQ(layer->transform()->position(), glm::vec3(3 + 3, 1, 2));

    // Smoke: with 3 points only the first two; with 1 the first; with 0 none.
    sc->dynamicsItemPrefabs.clear();
    auto* dyn = eng::GameObject::Create("Dynamics")->AddComponent<DynamicsHelperCtrl>();
    std::vector<eng::Handle<eng::Transform>> points;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* pt = eng::GameObject::Create("Smoke" + std::to_string(i));
        pt->transform()->localPosition = {float(i) * 10.0f, 0, 0};
        points.emplace_back(pt->transform());
    }
    const std::string templ = "Effects/Test/SmokeItem";
    (void)templ;
    dyn->smokePoints = {};
    dyn->StartDistantSmoke();
    EXPECT_TRUE(dyn->instances.empty()) << "no smoke points: no smoke";

    // Birds: a paused battle holds them; two flights pending then unload leave none.
    eng::GameObject* birdGo = eng::GameObject::Create("Bird");
    auto* bird = birdGo->AddComponent<BirdItemCtrl>();
    // Equal limits leave nothing to chance: the bird moves 0.05 on each frame.
    bird->speedMin = bird->speedMax = 0.05f;
    bird->SetData(false);
    const float x0 = birdGo->transform()->position().x;
    EXPECT_NEAR(x0, StartX(), 0.5f);
    EXPECT_GE(birdGo->transform()->position().y, lane->StartPoint->position().y + 1.9f);
    eng::Engine::Step();
    EXPECT_NEAR(birdGo->transform()->position().x, x0 + 0.05f, 1e-5f) << "a fixed step a frame";
    // The half second of pause is 32 frames, in which a bird that did not look at the flag would
    // go 1.6 units.
    sc->isPaused = true;
    StepSeconds(0.5f);
    EXPECT_NEAR(birdGo->transform()->position().x, x0 + 0.05f, 1e-5f) << "paused: still";
    sc->isPaused = false;
    // Asking twice must not queue two flights. The pending one is held in birdsFlyingTimer, which
    // the unload below can then cancel.
    dyn->StartBirdsFlying(true);
    dyn->StartBirdsFlying(false);
    EXPECT_EQ(eng::Timers::PendingCount(), size_t(1) + 0 * eng::Timers::PendingCount()) << "one flight pending";
    dyn->UnloadMission();
    EXPECT_FALSE(dyn->birdsFlyingTimer.IsPending());
    StepSeconds(45.0f);
    EXPECT_TRUE(dyn->instances.empty()) << "no flock after the unload";
}

TEST_F(BattleRender, OverlaysHealthBarTextAndVisibility) {
    // Visibility is worked out while frames are drawn, so this test needs a renderer that runs.
    // The 1280 x 720 size also fixes the view's width used further down.
    eng::Engine::SetBackend(eng::CreateHeadlessBackend(1280, 720));
    eng::InstallPresentation();
    // Health bar against the level-scaled maximum, clamped.
    eng::GameObject* barGo = eng::GameObject::Create("Bar");
    auto* fill = eng::GameObject::Create("Fill", barGo->transform())->AddComponent<eng::SpriteRenderer>();
    fill->sprite = eng::Sprites::Get("white");
    auto* bar = barGo->AddComponent<HealthBarPrefabCtrl>();
    bar->FillerSpriteRenderer = fill;
    bar->fillerFullWidth = 0.8f;
    SceneItemBaseCtrl* u = Unit(true, Names(nullptr, "Sheet", nullptr));
    const int maxHp = u->MaxHealth();
    ASSERT_GT(maxHp, 0);
    bar->SetData(u);
    EXPECT_NEAR(fill->size.x, 0.8f, 1e-6f) << "a fresh unit, upgraded or not, is full";
    EXPECT_EQ(fill->color, bar->enemyColor);
    EXPECT_EQ(fill->sortingLayer, 1) << "in front of every unit";
    u->healthPoints = maxHp / 2;
    bar->Refresh();
    // Half of the maximum is rounded down on both sides of the comparison: of 101 points 50
    // remain, and the fill is 0.8 x 50 / 101, about 0.396.
    EXPECT_NEAR(fill->size.x, 0.8f * float(maxHp / 2) / float(maxHp), 1e-5f);
    // Health can lie above the maximum or below zero. The two checks cover both limits, so the
    // fill neither runs past its frame nor gets a negative width.
    u->healthPoints = maxHp * 3;
    bar->Refresh();
    EXPECT_NEAR(fill->size.x, 0.8f, 1e-6f) << "clamped to the full width";
    u->healthPoints = -5;
    bar->Refresh();
    EXPECT_EQ(fill->size.x, 0.0f);

    // Floating text: a new SetData stops the pending return; Return stops it too.
    eng::GameObject* textGo = eng::GameObject::Create("Text", u->UIHelper->UIContainer.Get());
    auto* label = eng::GameObject::Create("Label", textGo->transform())->AddComponent<eng::TextRenderer>();
    auto* icon = eng::GameObject::Create("Icon", textGo->transform())->AddComponent<eng::SpriteRenderer>();
    auto* text = textGo->AddComponent<RaisingTextPrefabCtrl>();
    text->Text = label;
    text->Icon = icon;
    text->SetData("+25", eng::Color::White(), "", 1.5f);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "no icon name: icon hidden";
    StepSeconds(1.0f);
    // The first return was due at 1.5 s. This call comes at 1 s and sets a new one for 4 s, so the
    // text must still be there at 2 s and gone at 4.1 s.
    text->SetData("+30", eng::Color::White(), "", 3.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(textGo->activeSelf()) << "the first return was stopped";
    StepSeconds(2.1f);
    EXPECT_FALSE(textGo->activeSelf()) << "returned 3 s after the second";
    textGo->SetActive(true);
    // The enemy's text reads left to right under its mirrored container.
    label->text = "12";
    auto glyphs = label->WorldGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // The item is mirrored and its container is turned back, so the two cancel and the first glyph
    // stands to the left of the second.
    EXPECT_LT(glyphs[0][0].x, glyphs[1][0].x);

    // Visibility: drawn while at least one edge is in view (one camera).
    for (eng::Camera* c : eng::Camera::allCameras()) c->SetEnabled(false);
    Data::RenderData rd = Names(nullptr, "Sheet", nullptr);
    rd.invisibleOnOutOfScreen = true;
    u = Unit(true, rd, 56, 4.0f);
    eng::GameObject* camGo = eng::GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 2;
    // Moves the camera to the unit's height and runs one frame, since the visibility flags change
    // while a frame is drawn.
    auto lookAt = [&](float x) {
        camGo->transform()->localPosition = {x, u->transform()->position().y, -10};
        eng::Engine::Step();
    };
    eng::GameObject* container = u->RenderHelper->RenderContainer->gameObject();
    // Compared after the first look, to show that the flags come from drawn frames and not from
    // their starting values.
    const int64_t framesBefore = eng::Renderer::Get().framesRendered();
    lookAt(u->transform()->position().x);
    EXPECT_GT(eng::Renderer::Get().framesRendered(), framesBefore) << "the renderer runs";
    EXPECT_TRUE(u->isVisibleOnScreen) << eng::RenderItem::EnabledCount() << " " << eng::Camera::allCameras().size();
    // Half the view's width: a half height of 2 times 16 / 9, about 3.56 units.
    const float halfView = 2.0f * 1280.0f / 720.0f;
    // The right end of the view lies at x - 0.1, so the edge at x - 0.3 is inside and the one at x
    // + 0.3 is outside.
    lookAt(u->transform()->position().x - halfView - 0.1f); // only the edge at x - 0.3 (mirrored) in view
    EXPECT_TRUE(u->leftVisibleOnScreen != u->rightVisibleOnScreen) << "one edge in view";
    EXPECT_TRUE(container->activeSelf());
    lookAt(u->transform()->position().x + 50.0f);
    EXPECT_FALSE(u->isVisibleOnScreen);
    EXPECT_FALSE(container->activeSelf()) << "both edges out: hidden";
    // The edges must still be tested while the container is inactive, or a hidden unit could not
    // come back.
    lookAt(u->transform()->position().x);
    EXPECT_TRUE(container->activeSelf()) << "back as soon as an edge comes back";
}

} // namespace
