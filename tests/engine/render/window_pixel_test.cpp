// The one real-window test: a known scene drawn by OpenGL gives known
// colours at known pixels. Needs a display, so run it under xvfb-run:
//   xvfb-run -a build/tests/render_engine_tests --gtest_filter='WindowPixels.*'
// Without one (ctest sets SDL's dummy video driver) it is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/batch2d.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/software_device.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

using namespace eng;

namespace {

// Opens a real 320 x 200 window for each test and gives it a PNG path that carries the process id,
// so parallel runs do not overwrite each other's captures.
class WindowPixels : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.headless = false;
        Engine::Init(cfg);
        Engine::SetBackend(CreateSdlBackend(320, 200, "pixel test"));
        InstallPresentation();
        // The check comes after the backend is set, since only then is it known whether a window
        // was opened. On a skip, file is still empty, and TearDown runs all the same, which is why
        // it tests for that.
        if (Engine::GetBackend().IsHeadless()) GTEST_SKIP() << "no display: run under xvfb-run";
        file = (std::filesystem::temp_directory_path() / ("parkhaven_pixels_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        Engine::Shutdown();
        if (!file.empty()) std::filesystem::remove(file);
    }
    // (x, y) in screen pixels, origin bottom-left.
    static Color32 At(const Texture& t, int x, int y) { return t.GetPixel(x, t.height() - 1 - y); }
    // Compares red, green and blue, each within tol, and leaves alpha out. The checks are not
    // fatal, so one wrong pixel does not hide the results for the others.
    static void ExpectNear(Color32 got, Color32 want, int tol, const char* what) {
        EXPECT_NEAR(got.r, want.r, tol) << what;
        EXPECT_NEAR(got.g, want.g, tol) << what;
        EXPECT_NEAR(got.b, want.b, tol) << what;
    }
    std::string file;
};

TEST_F(WindowPixels, KnownSceneGivesKnownColours) {
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    // In bytes this is 51, 102, 153, the background colour looked for in the capture.
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    camGo->transform()->localPosition = {0, 0, -5};
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box({1, 1, 1});
    box->material = std::make_shared<Material>(ShaderKind::Unlit);
    box->material->color = Color(1, 1, 0, 1);

    // The canvas size equals the window's, so the sizes and offsets below can be read as pixels.
    Canvas* canvas = ui::CreateCanvas("UI", 0, {320, 200});
    Image* red = ui::CreateImage(canvas->transform(), "Red", "white", {80, 80}, Color(1, 0, 0, 1));
    // Hung from the bottom-left corner, 20 pixels in and 80 wide, it covers 20 to 100 both ways,
    // with (60, 60) in its middle.
    ui::Place(red->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {20, 20}, {80, 80});
    Image* half = ui::CreateImage(canvas->transform(), "Half", "white", {60, 60}, Color(1, 1, 1, 1));
    // Hung from the bottom-right corner, it covers x 240 to 300 and y 20 to 80, with (270, 50) in
    // its middle.
    ui::Place(half->GetComponent<RectTransform>(), {1, 0}, {1, 0}, {-20, 20}, {60, 60});
    // The image itself is opaque white, so the half can only come from the group. Over the
    // background, red becomes 0.5 * 255 + 0.5 * 51 = 153, and green and blue become about 178 and
    // 204.
    half->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* label = ui::CreateText(canvas->transform(), "Label", "Parkhaven", 28, {300, 40}, Color(1, 1, 1, 1),
                                 TextAnchor::MiddleCenter, true, false);
    ui::Place(label->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, -5}, {300, 40});

    ASSERT_TRUE(RunScreenshot(file, 3));
    auto png = Texture::LoadPNG(file);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 320);
    ASSERT_EQ(png->height(), 200);
    ExpectNear(At(*png, 5, 5), {51, 102, 153, 255}, 2, "camera background");
    ExpectNear(At(*png, 60, 60), {255, 0, 0, 255}, 2, "opaque UI image");
    ExpectNear(At(*png, 270, 50), {153, 178, 204, 255}, 3, "half-transparent group over the background");
    ExpectNear(At(*png, 160, 100), {255, 255, 0, 255}, 2, "unlit box in the middle of the view");
    // The label: some pixels in its box are bright text, not background.
    int textPixels = 0;
    // Red and blue must both be bright: the background has a red of 51, and the yellow box and the
    // red image have no blue, so only the white letters count.
    for (int y = 160; y < 195; ++y)
        for (int x = 10; x < 310; ++x) textPixels += At(*png, x, y).r > 240 && At(*png, x, y).b > 240;
    EXPECT_GT(textPixels, 100) << "the text was drawn";

    // A capture in the middle of a run draws the same frame again.
    ASSERT_TRUE(CaptureFrame(file));
    auto again = Texture::LoadPNG(file);
    ASSERT_TRUE(again);
    ExpectNear(At(*again, 60, 60), {255, 0, 0, 255}, 2, "capture frame");
}

// The two sprites use different textures and overlap. They must still be sorted by depth, and
// sharing a page must let them go out in a single draw.
TEST_F(WindowPixels, TheBatchDrawsPagedSpritesBackToFrontInOneDraw) {
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1;
    cam->backgroundColor = Color(0, 0, 0, 1);
    camGo->transform()->localPosition = {0, 0, -5};
    auto red = std::make_shared<Texture>(4, 4), green = std::make_shared<Texture>(4, 4);
    red->Fill({255, 0, 0, 255});
    green->Fill({0, 255, 0, 255});
    // The registered pages are global, so they are emptied before the test adds its own and again
    // at its end.
    TexturePages::Clear();
    TexturePages::Add({red, green});
    // The renderer's size is set directly, so the sprite's extent in world units does not rest on
    // its pixels per unit.
    auto sprite = [&](const char* name, const std::shared_ptr<Texture>& t, glm::vec3 pos, float size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = pos;
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(t, Rect{0, 0, 4, 4});
        sr->size = {size, size};
        return sr;
    };
    sprite("Near", green, {0, 0, -1}, 0.5f); // made first, drawn last
    sprite("Far", red, {0, 0, 1}, 1.0f);
    ASSERT_TRUE(RunScreenshot(file, 2));
    auto png = Texture::LoadPNG(file);
    ASSERT_TRUE(png);
    // 200 px tall view of 2 units: the far square spans 100 px, the near 50.
    ExpectNear(At(*png, 160, 100), {0, 255, 0, 255}, 2, "the near sprite over the far one");
    // The far square spans x 110 to 210 and the near one 135 to 185, so x = 195 shows only the far
    // one.
    ExpectNear(At(*png, 160 + 35, 100), {255, 0, 0, 255}, 2, "the far sprite around it");
    ExpectNear(At(*png, 10, 10), {0, 0, 0, 255}, 2, "background");
    int batches = 0;
    // Adding a bool counts 1 for each batch command; commands of other kinds in the frame are
    // ignored.
    for (const DrawCommand& c : Renderer::Get().lastFrame().commands) batches += c.kind == DrawKind::Batch;
    EXPECT_EQ(batches, 1) << "one page, one draw";
    TexturePages::Clear();
}

// A render texture drawn by GL (a framebuffer object) and by the software
// device agree: sprites with bilinear edges, vertex colours, half alpha over
// a transparent background, and an unlit mesh behind them.
TEST_F(WindowPixels, RenderTextureOnGLMatchesTheSoftwareDevice) {
    GameObject* camGo = GameObject::Create("BakeCam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 2.0f;
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->targetTexture = std::make_shared<Texture>(64, 64);
    camGo->transform()->localPosition = {0, 0, -10};
    // The steps of 36 reach 7 * 36 = 252 and so fit in a byte. The first two columns are fully
    // transparent, which puts a soft alpha edge inside the sprite as well as at its border.
    auto grad = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) grad->SetPixel(x, y, {uint8_t(x * 36), uint8_t(y * 36), 200, uint8_t(x < 2 ? 0 : 255)});
    // The second sprite is nearer (z = -0.5), half transparent and overlaps the first, so the
    // result depends on both drawing order and blending.
    const struct {
        float x, y, z, side;
        Color tint;
    } items[] = {{-0.6f, 0.3f, 0.0f, 1.7f, Color(1, 1, 1, 1)}, {0.5f, -0.4f, -0.5f, 1.3f, Color(1, 0.5f, 0.2f, 0.5f)}};
    for (const auto& it : items) {
        GameObject* g = GameObject::Create("Sprite");
        g->transform()->localPosition = {it.x, it.y, it.z};
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(grad, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, glm::vec4(0), 8.0f / it.side);
        sr->color = it.tint;
    }
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->transform()->localPosition = {0.8f, 0.8f, 2.0f};
    box->mesh = Mesh::Box({1.5f, 1.5f, 0.1f});
    box->material = std::make_shared<Material>(ShaderKind::Unlit);
    box->material->color = Color(0.1f, 0.8f, 0.3f, 1);
    Engine::Step(1.0f / 60.0f);

    ASSERT_TRUE(cam->Render());
    // Takes a copy, so the GL result stays fixed whatever happens to the target texture
    // afterwards.
    const std::vector<uint8_t> gl = cam->targetTexture->pixels();
    SoftwareRenderDevice software;
    DrawList list;
    // Builds the draw list from the same camera and scene, so that differences in the pixels come
    // from the devices and not from the input.
    Renderer::Get().BuildCamera(list, *cam);
    std::vector<uint8_t> sw;
    ASSERT_TRUE(software.RenderOffscreen(list, sw));
    ASSERT_EQ(sw.size(), gl.size());
    int worst = 0, off = 0;
    for (size_t i = 0; i < sw.size(); i += 4) {
        // Colour under near-zero alpha is not defined on GL.
        const int tol = std::min(sw[i + 3], gl[i + 3]) < 16 ? 255 : 0;
        int d = std::abs(int(sw[i + 3]) - int(gl[i + 3]));
        // Under low alpha, tol is 255, so a colour difference cannot raise d. With alphas 3 and 0
        // and reds 200 apart, 200 - 255 is negative and d stays 3. Alpha itself is compared
        // without allowance.
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(sw[i + k]) - int(gl[i + k])) - tol);
        worst = std::max(worst, d);
        off += d > 2;
    }
    std::printf("render texture GL vs software: worst %d, %d pixels off by more than 2\n", worst, off);
    EXPECT_LE(worst, 8) << "every channel of every pixel within 8 of GL's";
    int opaque = 0;
    // Two blank images would agree perfectly, so this asks for more than 500 fully opaque pixels
    // out of 64 * 64 = 4096.
    for (size_t i = 3; i < gl.size(); i += 4) opaque += gl[i] == 255;
    EXPECT_GT(opaque, 500) << "the target holds the scene";
}

// The folder does not exist, so the picture cannot be written; the failure must come back as false
// and not end the process.
TEST_F(WindowPixels, ScreenshotFailsCleanlyOnABadPath) {
    EXPECT_FALSE(RunScreenshot("/nonexistent-dir/out.png", 1));
}

} // namespace
