// Sprite sets, sheets and atlases: cropping, sheet layout, anchors, the
// "TextureData.json" round trip, and baking an armature through a render
// camera into an atlas on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "battle/units/SceneItemPrefabCtrl.h"
#include "battle/units/SpriteAtlas.h"
#include "battle/units/SpriteSheetBaking.h"
#include "engine/anim/armature.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A frame of w x h with an opaque box [x0, x1] x [y0, y1] (bottom-left origin).
std::shared_ptr<Texture> Frame(int w, int h, int x0, int x1, int y0, int y1, Color32 c = {200, 0, 0, 255}) {
    // The box is given from the bottom-left, while SetPixel takes rows from the top, so row y
    // lands at h - 1 - y: in a 30 high frame y = 5 goes to row 24. Both ends of the box are
    // painted. With x0 > x1 or y0 > y1 the loops do not run and the frame stays fully transparent.
    auto t = std::make_shared<Texture>(w, h);
    t->Fill({0, 0, 0, 0});
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) t->SetPixel(x, h - 1 - y, c);
    return t;
}
// Reads with the same flip that Frame paints with, so tests can give pixels from the bottom-left.
Color32 AtBL(const Texture& t, int x, int y) { return t.GetPixel(x, t.height() - 1 - y); }

TEST(SpriteSetBake, CropMeasuresDifferencesOfTheExtremes) {
    // The parameters hold seven floats a frame, hence 14 for two frames.
    SpriteSet s("Idle", {Frame(40, 30, 10, 20, 5, 12), Frame(40, 30, 12, 15, 3, 8)}, 5, 12, std::vector<float>(14, 0));
    // Together the boxes span x 10 to 20 and y 3 to 12. The size is the plain difference of these
    // extremes, 10 x 9, not the 11 x 10 pixels that an inclusive count would give.
    Rect r = s._CalculateContainingRect();
    EXPECT_EQ(r, (Rect{10, 3, 10, 9}));
    ASSERT_TRUE(s.Pack());
    EXPECT_EQ(s.posX, 10);
    EXPECT_EQ(s.posY, 3);
    EXPECT_EQ(s.width, 10);
    EXPECT_EQ(s.height, 9);
    EXPECT_EQ(s.originalWidth, 40);
    EXPECT_EQ(s.originalHeight, 30);
}

TEST(SpriteSetBake, SevenFramesAtFiveALineFillTwoLinesTopFirst) {
    std::vector<std::shared_ptr<Texture>> frames;
    // The red value marks the frame, from 10 for the first to 190 for the seventh, so a pixel read
    // from the sheet tells which frame was put there.
    for (int i = 0; i < 7; ++i) frames.push_back(Frame(64, 64, 8, 28, 4, 44, {uint8_t(10 + i * 30), 50, 60, 255}));
    SpriteSet s("Run", frames, 5, 12, std::vector<float>(49, 0));
    // "columns" counts the lines of the sheet and "rows" the frames on one line: seven frames at
    // five a line need two lines.
    EXPECT_EQ(s.columns, 2);
    ASSERT_TRUE(s.Pack());
    // The box 8..28 by 4..44 crops to 20 x 40. Each cell adds 10 pixels of spacing, so the sheet
    // is 5 * 30 = 150 wide and 2 * 50 = 100 high.
    const int w = 20, h = 40;
    ASSERT_EQ(s.packedTexture->width(), 5 * (w + 10));
    ASSERT_EQ(s.packedTexture->height(), 2 * (h + 10));
    const Texture& sheet = *s.packedTexture;
    // Cell k of a line starts at x = 5 + k (w + 10); the top line at y = H - h - 5.
    auto cell = [&](int k, int line) { return AtBL(sheet, 5 + k * (w + 10) + 2, sheet.height() - h - 5 - line * (h + 10) + 2); };
    // The probe sits two pixels inside the cell. For cell 0 of the top line that is x = 7, y = 100
    // - 40 - 5 + 2 = 57 from the bottom; one line further down it is y = 7.
    EXPECT_EQ(cell(0, 0).r, 10);
    EXPECT_EQ(cell(4, 0).r, 10 + 4 * 30);
    EXPECT_EQ(cell(0, 1).r, 10 + 5 * 30) << "frame 6 at line 2's left";
    EXPECT_EQ(cell(1, 1).r, 10 + 6 * 30) << "frame 7 next to it";
    EXPECT_EQ(cell(2, 1).a, 0) << "the rest of line 2 is empty";
    EXPECT_EQ(AtBL(sheet, 2, 2).a, 0) << "spacing stays transparent";
}

TEST(SpriteSetBake, AnchorsShiftByHalfTheWidthOnBothAxes) {
    // One frame's seven values: mask x and y, mask rotation, gun point x and y, head x and y, with
    // the points in pixels of the uncropped frame.
    std::vector<float> p = {0, 0, 30, 150, 250, 100, 300};
    SpriteSet s("Attack", {Frame(200, 300, 0, 199, 0, 299)}, 5, 12, p);
    ASSERT_TRUE(s.Pack());
    ASSERT_EQ(s.gunPointPositions.size(), 1u);
    // The frame is 200 wide, so 100 is taken off x and y alike before dividing by 100 pixels a
    // unit: the gun point (150, 250) gives (0.5, 1.5). Taking half the height, 150, off y would
    // give 1.0 here and 1.5 instead of 2.0 for the head.
    EXPECT_FLOAT_EQ(s.gunPointPositions[0].x, 0.5f);
    EXPECT_FLOAT_EQ(s.gunPointPositions[0].y, 1.5f);
    EXPECT_FLOAT_EQ(s.maskRotations[0].z, 30.0f);
    EXPECT_FLOAT_EQ(s.headPositions[0].y, 2.0f);
}

TEST(SpriteSetBake, AllTransparentSetFailsNamingIt) {
    SpriteGroup g("Rifleman");
    std::string error;
    // Boxes from 1 to 0 are empty, so both frames have no opaque pixel and there is nothing to
    // crop to. The call must fail and leave the group without a half-made set.
    EXPECT_FALSE(g.AddSpriteSet("Ghost", {Frame(16, 16, 1, 0, 1, 0), Frame(16, 16, 1, 0, 1, 0)}, 5, 12,
                                std::vector<float>(14, 0), &error));
    EXPECT_NE(error.find("Ghost"), std::string::npos) << error;
    EXPECT_TRUE(g.spriteSets.empty());
}

class AtlasFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static SpriteGroup TwoSets() {
        SpriteGroup g("Rifleman");
        // Multiples of 1.5 differ from one another and are exact as floats, so a swapped or lost
        // value shows up in the equality checks after the round trip.
        std::vector<float> p(7 * 3);
        for (size_t i = 0; i < p.size(); ++i) p[i] = float(i) * 1.5f;
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a SpriteGroup.
        EXPECT_TRUE(g.AddSpriteSet("Idle", {Frame(50, 60, 5, 30, 2, 50), Frame(50, 60, 6, 31, 2, 49), Frame(50, 60, 5, 29, 3, 50)}, 5, 12, p));
        EXPECT_TRUE(g.AddSpriteSet("Run", {Frame(50, 60, 10, 20, 0, 40)}, 5, 10, std::vector<float>(7, 3.0f)));
        return g;
    }
    fs::path dir;
};

TEST_F(AtlasFiles, WriteThenReadKeepsEveryFieldAndTheKeyOrder) {
    Atlas atlas(TwoSets());
    ASSERT_TRUE(atlas.PackTextures());
    ASSERT_TRUE(atlas.Write(dir.string()));
    EXPECT_TRUE(fs::exists(dir / "Rifleman" / "Texture.png"));
    for (auto& e : fs::directory_iterator(dir / "Rifleman")) EXPECT_NE(e.path().extension(), ".tmp") << "no temporary file stays";
    std::ifstream in(dir / "Rifleman" / "TextureData.json");
    // ordered_json keeps the keys as they stand in the file. The plain json type sorts them, and
    // the order checks below would then say nothing about what was written.
    auto j = nlohmann::ordered_json::parse(in);
    std::vector<std::string> keys, setKeys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    for (auto& [k, v] : j["spriteGroup"]["spriteSets"][0].items()) setKeys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "spriteGroup", "packedRects"}));
    EXPECT_EQ(setKeys, (std::vector<std::string>{"name", "originalWidth", "originalHeight", "posX", "posY", "width", "height",
                                                 "frames", "rows", "columns", "fps", "parameters"}));
    std::string error;
    auto back = SpriteGroup::ReadAtlasData(j, "TextureData.json", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->spriteSets.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const SpriteSet &a = atlas.spriteGroup.spriteSets[i], &b = back->spriteSets[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(std::tie(b.originalWidth, b.originalHeight, b.posX, b.posY, b.width, b.height, b.frames, b.rows, b.columns),
                  std::tie(a.originalWidth, a.originalHeight, a.posX, a.posY, a.width, a.height, a.frames, a.rows, a.columns));
        EXPECT_EQ(b.fps, a.fps);
        EXPECT_EQ(b.parameters, a.parameters);
        EXPECT_EQ(b.rect, a.rect);
        // The anchors are not among the written keys. They have to be worked out again from the
        // parameters and the frame size while reading, and must come out equal to those made when
        // packing.
        EXPECT_EQ(b.gunPointPositions, a.gunPointPositions);
    }
    // The packed sheet sits in the atlas where its rect says.
    auto png = Texture::LoadPNG((dir / "Rifleman" / "Texture.png").string());
    ASSERT_TRUE(png);
    const SpriteSet& run = atlas.spriteGroup.spriteSets[1];
    // The rect is in fractions of the atlas, so it is scaled by the picture's size. Five pixels
    // skip the spacing before the first cell and one more steps inside it, where Frame's default
    // red of 200 must show.
    const int px = int(run.rect.x * float(png->width())) + 5 + 1, py = int(run.rect.y * float(png->height())) + 5 + 1;
    EXPECT_EQ(AtBL(*png, px, py).r, 200);

    // "fps": 12.5 reads as 12.
    j["spriteGroup"]["spriteSets"][0]["fps"] = 12.5;
    // The same tree is read again after each edit, so the rate is cut to a whole number by the
    // reader, not by the writer.
    back = SpriteGroup::ReadAtlasData(j, "TextureData.json", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->spriteSets[0].fps, 12.0f);
    // A short "packedRects" fails naming the field.
    j["packedRects"].erase(j["packedRects"].size() - 1);
    EXPECT_FALSE(SpriteGroup::ReadAtlasData(j, "TextureData.json", error));
    EXPECT_NE(error.find("packedRects"), std::string::npos) << error;
}

TEST_F(AtlasFiles, OversizeCharacterFailsNamingTheAtlasAndWritesNothing) {
    SpriteGroup g("Zeppelin");
    // The ten entries share one texture. The crop is 499 x 299, so the sheet alone is 5 * 509 =
    // 2545 by 2 * 309 = 618 pixels. Adding the set still succeeds; the size limit applies when the
    // atlas is packed.
    std::vector<std::shared_ptr<Texture>> frames(10, Frame(500, 300, 0, 499, 0, 299));
    ASSERT_TRUE(g.AddSpriteSet("Idle", frames, 5, 12, std::vector<float>(70, 0)));
    Atlas atlas(std::move(g));
    std::string error;
    EXPECT_FALSE(atlas.PackTextures(&error));
    EXPECT_NE(error.find("Zeppelin"), std::string::npos) << error;
    // Writing after a failed pack must refuse too, and do so before it makes the character's
    // folder.
    EXPECT_FALSE(atlas.Write(dir.string()));
    EXPECT_FALSE(fs::exists(dir / "Zeppelin"));
}

// A fixture model: a red body and a blue mask dot on the "maskBone", photographed
// by a 128 x 128 camera at 100 px a unit.
class SpriteBake : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Engine::SetBackend(CreateHeadlessBackend(320, 200));
        InstallPresentation();
        auto tex = [](Color32 c) {
            auto t = std::make_shared<Texture>(8, 8);
            t->Fill(c);
            return t;
        };
        // Eight pixels at 8 / 0.6 pixels a unit make a body 0.6 units wide and high, about 60
        // pixels in the photograph. The pivot at the bottom centre makes it stand on its bone.
        auto body = Sprite::Create(tex({200, 40, 40, 255}), Rect{0, 0, 8, 8}, {0.5f, 0.0f}, glm::vec4(0), 8.0f / 0.6f);
        body->name = "bake_test_body";
        // The dot is 0.06 units, about 6 pixels in the photograph, and is centred on its bone, so
        // the bone's own pixel is blue.
        auto dot = Sprite::Create(tex({0, 0, 255, 255}), Rect{0, 0, 8, 8}, {0.5f, 0.5f}, glm::vec4(0), 8.0f / 0.06f);
        dot->name = "bake_test_dot";
        // The armature's slots name their pictures by string, so both must be registered under
        // those names before the model is built and drawn.
        Sprites::Register(body);
        Sprites::Register(dot);

        auto data = std::make_shared<ArmatureData>();
        data->name = "baker";
        // The mask bone is a child of the root: 0.1 across and -0.5 + 0.45 = -0.05 up. At 100
        // pixels a unit around the centre (64, 64) the dot starts near pixel (74, 59), over the
        // red body.
        data->bones = {{"root", -1, {0, -0.5f}, 0, {1, 1}}, {"maskBone", 0, {0.1f, 0.45f}, 0, {1, 1}}};
        data->slots = {{"body", 0, "bake_test_body", 0, {0, 0}, 0, Color::White()},
                       {"dot", 1, "bake_test_dot", 1, {0, 0}, 0, Color::White()}};
        auto anim = [](const char* name, float duration) {
            ArmatureData::Animation a;
            a.name = name;
            a.duration = duration;
            ArmatureData::BoneTrack t;
            t.bone = 1;
            // The mask bone moves 0.2 right and 0.1 up over the whole animation, so a mask anchor
            // taken at the wrong time misses the dot.
            t.translate = {{0, {0, 0, 0, 0}}, {duration, {0.2f, 0.1f, 0, 0}}};
            a.bones.push_back(t);
            return a;
        };
        // The durations serve the rate checks, where the rate is frames / duration cut to a whole
        // number: 0.8 s gives a fraction, 1.0 s an exact rate, 0 s no rate at all and 3.0 s less
        // than 1 for two frames.
        data->animations = {anim("Idle", 0.8f), anim("Run", 1.0f), anim("Broken", 0.0f), anim("Slow", 3.0f)};

        model = GameObject::Create("TestSoldier");
        GameObject* arm = GameObject::Create("Armature");
        arm->transform()->SetParent(model->transform());
        auto* armature = arm->AddComponent<Armature>();
        armature->Build(data);
        prefab = model->AddComponent<SceneItemPrefabCtrl>();
        prefab->Armature = armature;
        GameObject* mask = GameObject::Create("Mask");
        // Build must come first, since it makes the bone that the mask hangs on. As a child of the
        // bone, the mask follows the animation.
        mask->transform()->SetParent(armature->Bone("maskBone")->transform());
        prefab->Mask = mask;

        GameObject* camGo = GameObject::Create("RenderCamera");
        camGo->transform()->localPosition = {0, 0, -10};
        cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 0.64f; // 128 px over 1.28 units: 100 px a unit
        // The background must be transparent, because cropping finds the figure by its opaque
        // pixels.
        cam->backgroundColor = Color(0, 0, 0, 0);
        cam->targetTexture = std::make_shared<Texture>(128, 128);
        camGo->AddComponent<RenderCameraCtrl>();

        composer = GameObject::Create("Composer")->AddComponent<SpriteSheetComposer>();
        composer->Rendercamera = cam;
        composer->Prefab = prefab;
        Engine::Step();
    }
    void TearDown() override {
        // The pictures were registered through static calls, outside the engine's objects, so they
        // are cleared separately once nothing draws them.
        Engine::Shutdown();
        Sprites::ClearCache();
    }
    GameObject* model = nullptr;
    SceneItemPrefabCtrl* prefab = nullptr;
    Camera* cam = nullptr;
    SpriteSheetComposer* composer = nullptr;
};

TEST_F(SpriteBake, BakesEachNamedAnimationTheArmatureHas) {
    // "Missing" is not in the armature. It is passed over without an error, unlike an animation
    // that exists but has no usable rate.
    composer->animations = {"Idle", "Missing", "Run"};
    composer->framesCount = 10;
    std::string error;
    ASSERT_TRUE(composer->ComposeSprite(&error)) << error;
    const SpriteGroup& g = composer->atlas->spriteGroup;
    EXPECT_EQ(g.name, "TestSoldier");
    ASSERT_EQ(g.spriteSets.size(), 2u) << "the missing animation gives no set";
    const SpriteSet& idle = g.spriteSets[0];
    EXPECT_EQ(idle.name, "Idle");
    // 10 / 0.8 = 12.5, cut to 12.
    EXPECT_EQ(idle.fps, 12.0f) << "10 frames of 0.8 s";
    EXPECT_EQ(g.spriteSets[1].fps, 10.0f);
    EXPECT_EQ(idle.frames, 10);
    EXPECT_EQ(idle.rows, 5);
    EXPECT_EQ(idle.columns, 2);
    EXPECT_EQ(idle.originalWidth, 128);
    // The mask anchor is the pixel where the mask bone draws its dot, in
    // every frame (the dot moves with the animation).
    for (int f : {0, 5, 9}) {
        const Texture& photo = *idle.textures[size_t(f)];
        // Each frame owns seven parameters and the first two are the mask's pixel, so frame 5
        // reads entries 35 and 36. The photograph itself is the reference: pure blue can come only
        // from the dot, as the body has a red of 200.
        const int x = int(idle.parameters[size_t(f) * 7]), y = int(idle.parameters[size_t(f) * 7 + 1]);
        Color32 c = AtBL(photo, x, y);
        EXPECT_EQ(c.b, 255) << "frame " << f << " at " << x << ", " << y;
        EXPECT_EQ(c.r, 0);
    }
    EXPECT_GT(idle.parameters[9 * 7], idle.parameters[0]) << "the dot moved right";
    EXPECT_FALSE(prefab->Mask.Get()->activeSelf()) << "the mask is hidden while photographed";
}

TEST_F(SpriteBake, TwelveFramesMakeFiveByThreeAndABadRateFailsByName) {
    composer->animations = {"Run"};
    composer->framesCount = 12;
    ASSERT_TRUE(composer->ComposeSprite());
    const SpriteSet& run = composer->atlas->spriteGroup.spriteSets[0];
    EXPECT_EQ(run.rows, 5);
    EXPECT_EQ(run.columns, 3);
    // Twelve frames fill lines of 5, 5 and 2, and the short third line still takes its full
    // height.
    EXPECT_EQ(run.packedTexture->height(), 3 * (run.height + 10));

    composer->animations = {"Idle", "Broken"};
    std::string error;
    // One animation without a rate fails the whole bake, though "Idle" before it is good, and the
    // error must name the bad one.
    EXPECT_FALSE(composer->ComposeSprite(&error));
    EXPECT_NE(error.find("Broken"), std::string::npos) << error;
    // 2 frames over 3 s truncate to 0 fps.
    composer->animations = {"Run", "Slow"};
    // "Run" still gets 2 fps, so the failure can come only from "Slow" with 2 / 3 = 0.67.
    composer->framesCount = 2;
    EXPECT_FALSE(composer->ComposeSprite(&error));
    EXPECT_NE(error.find("Slow"), std::string::npos) << error;
    composer->animations = {"Run"};
    // The lowest rate that passes. It also shows that the composer can be used again after a
    // failed bake.
    composer->framesCount = 1;
    EXPECT_TRUE(composer->ComposeSprite(&error)) << "1 frame over 1 s is 1 fps";
}

TEST_F(SpriteBake, TheWrittenAtlasIsByteIdenticalRunToRun) {
    const fs::path dir = fs::temp_directory_path() / ("bake_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    composer->animations = {"Idle", "Run"};
    composer->streamingAssets = dir.string();
    auto read = [&](const char* file) {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(dir / "TestSoldier" / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(composer->ComposeSprite());
    const std::string png = read("Texture.png"), json = read("TextureData.json");
    // Without this check two missing pictures would compare as equal.
    EXPECT_FALSE(png.empty());
    // The second bake uses the same composer and model, so animation state left over from the
    // first run would also change the bytes.
    ASSERT_TRUE(composer->ComposeSprite());
    EXPECT_EQ(read("Texture.png"), png);
    EXPECT_EQ(read("TextureData.json"), json);
    fs::remove_all(dir);
}

} // namespace

namespace {

// The art generator's atlases (built before the tests) read back whole.
TEST(GeneratedAtlases, ReadBackWithEveryAnimationInsideTheirTexture) {
    std::vector<fs::path> dirs;
    for (auto& e : fs::directory_iterator(fs::path(PARKHAVEN_GEN_ASSETS) / kAtlasFolder))
        if (e.is_directory()) dirs.push_back(e.path());
    // A directory iterator gives no fixed order; sorting keeps the failure output the same from
    // run to run.
    std::sort(dirs.begin(), dirs.end());
    // Keeps the loop below from passing on an almost empty folder.
    ASSERT_GE(dirs.size(), 2u);
    for (const fs::path& dir : dirs) {
        const std::string name = dir.filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(dir / "TextureData.json");
        ASSERT_TRUE(in) << dir;
        std::string error;
        auto g = SpriteGroup::ReadAtlasData(nlohmann::ordered_json::parse(in), name, error);
        ASSERT_TRUE(g) << error;
        EXPECT_EQ(g->name, name);
        std::vector<std::string> names;
        for (const SpriteSet& s : g->spriteSets) {
            names.push_back(s.name);
            EXPECT_EQ(s.frames, 10);
            EXPECT_GE(s.fps, 1.0f);
            EXPECT_GT(s.rect.width, 0.0f);
            // The rect is in fractions of the texture, so its far edge may reach 1. The small
            // margin allows for float rounding in the sum.
            EXPECT_LE(s.rect.x + s.rect.width, 1.0f + 1e-6f);
            EXPECT_LE(s.rect.y + s.rect.height, 1.0f + 1e-6f);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), "Idle"), names.end());
        // The prefix also takes in "RiflemanEnemy", so both uniforms must hold the same animations
        // in the same order.
        if (name.starts_with("Rifleman"))
            EXPECT_EQ(names, (std::vector<std::string>{"Entry", "Idle", "Run", "Attack", "Reload", "Shake", "FallBack", "FallFront"}));
        auto png = Texture::LoadPNG((dir / "Texture.png").string());
        ASSERT_TRUE(png);
        EXPECT_LE(png->width(), Atlas::kMaxSize);
    }
}

} // namespace

#include "data/ContentValidator.h"

namespace {

TEST_F(AtlasFiles, ContentCheckReadsEveryAtlasBack) {
    Atlas atlas(TwoSets());
    ASSERT_TRUE(atlas.PackTextures());
    // The check is given the content root and looks in the atlas folder below it, so the atlas is
    // written one level down.
    ASSERT_TRUE(atlas.Write((dir / kAtlasFolder).string()));
    EXPECT_TRUE(ContentValidator::ValidateBattleRenderers({dir.string()}).empty());
    // A short "packedRects" is reported naming the file and the field.
    auto j = atlas.GetJSONData();
    j["packedRects"].erase(j["packedRects"].size() - 1);
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the check reads it.
    std::ofstream(dir / kAtlasFolder / "Rifleman" / "TextureData.json") << j.dump();
    auto problems = ContentValidator::ValidateBattleRenderers({dir.string()});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Atlases/Rifleman/TextureData.json: packedRects"), std::string::npos) << problems[0];
}

} // namespace
