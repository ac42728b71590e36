// The one real-window test: a known scene drawn by OpenGL gives known
// colours at known pixels. Needs a display, so run it under xvfb-run:
//   xvfb-run -a build/tests/render_engine_tests --gtest_filter='WindowPixels.*'
// Without one (ctest sets SDL's dummy video driver) it is skipped.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/batch2d.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

using namespace eng;

namespace {

class WindowPixels : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.headless = false;
        Engine::Init(cfg);
        Engine::SetBackend(CreateSdlBackend(320, 200, "pixel test"));
        InstallPresentation();
        if (Engine::GetBackend().IsHeadless()) GTEST_SKIP() << "no display: run under xvfb-run";
        file = (std::filesystem::temp_directory_path() / ("parkhaven_pixels_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        Engine::Shutdown();
        if (!file.empty()) std::filesystem::remove(file);
    }
    // (x, y) in screen pixels, origin bottom-left.
    static Color32 At(const Texture& t, int x, int y) { return t.GetPixel(x, t.height() - 1 - y); }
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
    cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
    camGo->transform()->localPosition = {0, 0, -5};
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box({1, 1, 1});
    box->material = std::make_shared<Material>(ShaderKind::Unlit);
    box->material->color = Color(1, 1, 0, 1);

    Canvas* canvas = ui::CreateCanvas("UI", 0, {320, 200});
    Image* red = ui::CreateImage(canvas->transform(), "Red", "white", {80, 80}, Color(1, 0, 0, 1));
    ui::Place(red->GetComponent<RectTransform>(), {0, 0}, {0, 0}, {20, 20}, {80, 80});
    Image* half = ui::CreateImage(canvas->transform(), "Half", "white", {60, 60}, Color(1, 1, 1, 1));
    ui::Place(half->GetComponent<RectTransform>(), {1, 0}, {1, 0}, {-20, 20}, {60, 60});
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
    for (int y = 160; y < 195; ++y)
        for (int x = 10; x < 310; ++x) textPixels += At(*png, x, y).r > 240 && At(*png, x, y).b > 240;
    EXPECT_GT(textPixels, 100) << "the text was drawn";

    // A capture in the middle of a run draws the same frame again.
    ASSERT_TRUE(CaptureFrame(file));
    auto again = Texture::LoadPNG(file);
    ASSERT_TRUE(again);
    ExpectNear(At(*again, 60, 60), {255, 0, 0, 255}, 2, "capture frame");
}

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
    TexturePages::Clear();
    TexturePages::Add({red, green});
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
    ExpectNear(At(*png, 160 + 35, 100), {255, 0, 0, 255}, 2, "the far sprite around it");
    ExpectNear(At(*png, 10, 10), {0, 0, 0, 255}, 2, "background");
    int batches = 0;
    for (const DrawCommand& c : Renderer::Get().lastFrame().commands) batches += c.kind == DrawKind::Batch;
    EXPECT_EQ(batches, 1) << "one page, one draw";
    TexturePages::Clear();
}

TEST_F(WindowPixels, ScreenshotFailsCleanlyOnABadPath) {
    EXPECT_FALSE(RunScreenshot("/nonexistent-dir/out.png", 1));
}

} // namespace
