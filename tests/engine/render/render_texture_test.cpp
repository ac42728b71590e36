// Render textures on the software device, its blending and sampling, and
// named sprite sheets read from the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/software_device.h"
#include "engine/render/sprite_sheets.h"
#include "engine/render/sprites.h"
#include "engine/templates/assets.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Every test gets its own engine with a headless 320 x 200 backend, a size unlike the small square
// targets, so a frame drawn at the wrong size shows up at once.
class RenderTexture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Engine::SetBackend(CreateHeadlessBackend(320, 200));
        InstallPresentation();
    }
    void TearDown() override { Engine::Shutdown(); }

    // An orthographic camera 2 units high over a 32 x 32 transparent target.
    Camera* TargetCamera(int size = 32) {
        GameObject* g = GameObject::Create("BakeCam");
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        // This is half the view height: the view runs from -1 to 1, so a 32-pixel target has 16
        // pixels to each world unit.
        c->orthographicSize = 1.0f;
        c->backgroundColor = Color(0, 0, 0, 0);
        c->targetTexture = std::make_shared<Texture>(size, size);
        // The camera looks along +z from here, so a square with a larger z is farther away.
        g->transform()->localPosition = {0, 0, -10};
        return c;
    }
    // Makes a centred square with sides of `side` world units. The 4-pixel texture gets 4 / side
    // pixels per unit: for side 0.5 that is 8, and 4 / 8 gives 0.5 units. The tint multiplies the
    // fill, so a white fill shows the tint itself.
    static SpriteRenderer* Square(Color32 fill, Color tint, float z = 0.0f, float side = 1.0f) {
        auto t = std::make_shared<Texture>(4, 4);
        t->Fill(fill);
        GameObject* g = GameObject::Create("Square");
        g->transform()->localPosition = {0, 0, z};
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(t, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, glm::vec4(0), 4.0f / side);
        sr->color = tint;
        return sr;
    }
};

TEST_F(RenderTexture, DrawsOnceIntoTheTargetKeepingTransparencyAndVertexColour) {
    Camera* cam = TargetCamera();
    Square({255, 255, 255, 255}, Color(1, 0.5f, 0, 1));
    ASSERT_TRUE(cam->Render());
    const Texture& t = *cam->targetTexture;
    // The square covers pixels 8 to 23 each way, so (16, 16) lies inside it and (1, 1) well
    // outside. A green tint of 0.5 becomes 127.5 of 255, hence the tolerance of 1.
    Color32 centre = t.GetPixel(16, 16), corner = t.GetPixel(1, 1);
    EXPECT_EQ(centre.r, 255);
    EXPECT_NEAR(centre.g, 128, 1);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(corner.a, 0) << "the transparent background stays transparent";
    // The unit square covers half the 2-unit view: 16 of 32 pixels a side.
    int covered = 0;
    for (int x = 0; x < 32; ++x) covered += t.GetPixel(x, 16).a > 0;
    EXPECT_EQ(covered, 16);
}

// Two cameras are in the scene, but only the one without a target texture may appear in the
// window's draw list. Drawing the other by hand must then leave the window's device and frame size
// as they were.
TEST_F(RenderTexture, IsLeftOutOfTheWindowFrameWhichStillRenders) {
    Camera* cam = TargetCamera();
    GameObject* mg = GameObject::Create("Main");
    mg->tag = "MainCamera";
    mg->AddComponent<Camera>()->orthographic = true;
    mg->transform()->localPosition = {0, 0, -10};
    Square({255, 255, 255, 255}, Color::White());
    Engine::Step();
    const DrawList& frame = Renderer::Get().lastFrame();
    EXPECT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.screenWidth, 320);
    // Read after the first step, so that any change in the count can only come from the Render
    // call that follows.
    const int64_t before = Graphics::NullDevice()->framesRendered;
    ASSERT_TRUE(cam->Render());
    EXPECT_EQ(Graphics::NullDevice()->framesRendered, before) << "the window's device is not drawn into";
    EXPECT_EQ(&Graphics::Device(), Graphics::NullDevice());
    // A second step shows that the 32-pixel target size did not stick: the window frame is again
    // 320 wide.
    Engine::Step();
    EXPECT_EQ(Renderer::Get().lastFrame().screenWidth, 320);
}

// Half red over opaque blue gives 0.5 * 255 = 127.5 in both channels, and an alpha of 0.5 + 1 *
// 0.5 = 1. Drawn in the other order, the blue square would hide the red one.
TEST_F(RenderTexture, StraightAlphaOverAndBackToFront) {
    Camera* cam = TargetCamera();
    Square({0, 0, 255, 255}, Color::White(), 1.0f);             // far: opaque blue
    Square({255, 0, 0, 255}, Color(1, 1, 1, 0.5f), 0.0f, 0.5f); // near: half red, smaller
    ASSERT_TRUE(cam->Render());
    const Texture& t = *cam->targetTexture;
    // The near square covers pixels 12 to 19 and the far one 8 to 23, so x = 10 sees only the far
    // blue.
    Color32 mixed = t.GetPixel(16, 16), blue = t.GetPixel(10, 16);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);

}

// The target holds straight alpha: over an empty background the red stays at 255 and only alpha
// carries the half. Premultiplied output would store a red of about 128 and darken again when
// drawn later as an ordinary sprite.
TEST_F(RenderTexture, HalfAlphaOverNothingKeepsItsColourAndAlpha) {
    Camera* cam = TargetCamera();
    Square({255, 0, 0, 255}, Color(1, 1, 1, 0.5f));
    ASSERT_TRUE(cam->Render());
    Color32 alone = cam->targetTexture->GetPixel(16, 16);
    EXPECT_EQ(alone.r, 255);
    EXPECT_EQ(alone.b, 0);
    EXPECT_NEAR(alone.a, 128, 1);
}

TEST(SoftwareDevice, SamplesBilinearOrPointByTheTexturesFilterMode) {
    // A 2 x 1 texture, black then white, stretched over a 4-pixel-wide UI quad.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, {0, 0, 0, 255});
    tex->SetPixel(1, 0, {255, 255, 255, 255});
    DrawList list;
    list.screenWidth = 4, list.screenHeight = 1;
    list.clearColor = Color(0, 0, 0, 0);
    // Positions are in pixels and u runs from 0 to 1 across the four of them, so each texel is
    // stretched over two pixels.
    list.uiVertices = {{{0, 0}, {0, 0}, {}}, {{0, 1}, {0, 1}, {}}, {{4, 1}, {1, 1}, {}}, {{4, 0}, {1, 0}, {}}};
    list.uiIndices = {0, 1, 2, 0, 2, 3};
    DrawCommand cmd;
    // The command holds a plain pointer, so tex must outlive the list. It also means the filter
    // mode changed further down is seen without building a new list.
    cmd.texture = tex.get();
    cmd.indexCount = 6;
    list.commands.push_back(cmd);
    SoftwareRenderDevice dev;
    std::vector<uint8_t> px;
    ASSERT_TRUE(dev.RenderOffscreen(list, px));
    // Four pixels in one row at four bytes each, so the red channels sit at 0, 4, 8 and 12.
    ASSERT_EQ(px.size(), 16u);
    // Pixel centres at u = 1/8, 3/8, 5/8, 7/8: clamped, a quarter, three quarters, clamped.
    EXPECT_EQ(px[0], 0);
    // u = 3/8 falls at 3/8 * 2 - 0.5 = 0.25 between the texel centres, and 0.25 * 255 is about 64.
    EXPECT_NEAR(px[4], 64, 1);
    EXPECT_NEAR(px[8], 191, 1);
    EXPECT_EQ(px[12], 255);
    // Point sampling takes the texel that holds u: 3/8 * 2 = 0.75 falls in the black one, 5/8 * 2
    // = 1.25 in the white one.
    tex->filterMode = FilterMode::Point;
    ASSERT_TRUE(dev.RenderOffscreen(list, px));
    EXPECT_EQ(px[4], 0);
    EXPECT_EQ(px[8], 255);
}

// Gives each test an empty sheet folder under a temporary overlay root. The process id in its name
// keeps test processes running side by side out of each other's files.
class SpriteSheetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sheets_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / kSpriteSheetFolder);
        Assets::AddOverlayRoot(dir.string());
    }
    // The overlay roots and the sprite cache outlive a test, so both are reset here; otherwise
    // later tests could still find sprites from the deleted folder.
    void TearDown() override {
        Assets::ClearOverlayRoots();
        Sprites::ClearCache();
        fs::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the caller reads it. Each call replaces the previous text.
    void WriteIndex(const std::string& text) {
        std::ofstream(dir / kSpriteSheetFolder / "bad.json") << text;
    }
    fs::path dir;
};

TEST_F(SpriteSheetFiles, WrittenSheetIsRegisteredByNameAtStartUp) {
    SpriteSheet sheet;
    sheet.name = "thumbs";
    sheet.texture = std::make_shared<Texture>(64, 32);
    sheet.texture->Fill({10, 20, 30, 255});
    sheet.pixelsPerUnit = 50;
    sheet.sprites = {{"thumb_rifle", {0, 0, 32, 32}, {0.5f, 0.0f}}, {"boss_tank", {32, 0, 32, 16}, {0.5f, 0.5f}}};
    ASSERT_TRUE(WriteSpriteSheet(sheet, (dir / kSpriteSheetFolder).string()));
    EXPECT_FALSE(fs::exists(dir / kSpriteSheetFolder / "thumbs.png.tmp"));
    // Forgets what was looked up so far, so the sprites below have to come from the sheet just
    // written to disk.
    Sprites::ClearCache();
    auto s = Sprites::Get("boss_tank");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelRect, (Rect{32, 0, 32, 16}));
    EXPECT_EQ(s->pixelsPerUnit, 50.0f);
    EXPECT_EQ(s->texture->GetPixel(40, 4).g, 20);
    ASSERT_TRUE(Sprites::Get("thumb_rifle"));
    EXPECT_EQ(Sprites::Get("thumb_rifle")->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_TRUE(Sprites::Exists("circle")) << "built-ins stay";
}

TEST_F(SpriteSheetFiles, BadIndexFailsNamingFileAndField) {
    // One byte that is no PNG: the cases that name this file must fail on their own bad field, not
    // on the picture.
    std::ofstream(dir / kSpriteSheetFolder / "bad.png") << "x";
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"width": 8, "height": 8, "sprites": []})", "texture"},
        {R"({"texture": "../x.png", "width": 8, "height": 8, "sprites": []})", "texture"},
        {R"({"texture": "bad.png", "width": "8", "height": 8, "sprites": []})", "width/height"},
        {R"({"texture": "bad.png", "width": 8, "height": 8, "sprites": [{"name": "a", "rect": [0, 0, 8]}]})", "sprites[0].rect"},
        {R"({"texture": "bad.png", "width": 8, "height": 8, "sprites": [{"name": "a", "rect": [4, 0, 8, 8]}]})", "sprites[0].rect"},
        {R"({"texture": "bad.png", "width": 8, "height": 8, "sprites": [{"rect": [0, 0, 8, 8]}]})", "sprites[0].name"},
        {R"([1, 2])", "(root)"},
    };
    // Each index breaks one rule. The rectangle [4, 0, 8, 8], for instance, ends at 4 + 8 = 12 on
    // a texture 8 wide.
    for (const Case& c : cases) {
        WriteIndex(c.json);
        std::string error;
        EXPECT_FALSE(ReadSpriteSheet((dir / kSpriteSheetFolder / "bad.json").string(), error)) << c.json;
        // The colon after the field makes the match exact at its end, so an error on a longer
        // field path does not pass.
        EXPECT_NE(error.find("bad.json: " + std::string(c.field) + ":"), std::string::npos) << error;
    }
    // The folder still holds the last case, an array at the root, so registering reports that one
    // file as one error and returns normally.
    auto errors = RegisterSpriteSheets();
    ASSERT_EQ(errors.size(), 1u);
}

} // namespace
