// Resizing the real window: the backend reports the new drawable size, the
// canvas keeps the 1500-unit reference width (scaled by the width), the 3D
// view keeps its aspect, and the next frame fills the new size. Needs a
// display (xvfb-run -a); skipped under SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

using namespace eng;

namespace {

class WindowResize : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.headless = false;
        Engine::Init(cfg);
        Engine::SetBackend(CreateSdlBackend(750, 375, "resize test"));
        InstallPresentation();
        if (Engine::GetBackend().IsHeadless()) GTEST_SKIP() << "no display: run under xvfb-run";
        file = (std::filesystem::temp_directory_path() / ("parkhaven_resize_" + std::to_string(::getpid()) + ".png")).string();
    }
    void TearDown() override {
        Engine::Shutdown();
        if (!file.empty()) std::filesystem::remove(file);
    }
    // Resizes the window as the window manager would and waits for the event.
    static bool ResizeTo(int w, int h) {
        SDL_Window* win = SDL_GL_GetCurrentWindow();
        if (!win) return false;
        SDL_SetWindowSize(win, w, h);
        for (int i = 0; i < 60 && !(Screen::width() == w && Screen::height() == h); ++i) {
            Engine::Step(1.0f / 60.0f);
            SDL_Delay(5);
        }
        return Screen::width() == w && Screen::height() == h;
    }
    static Color32 At(const Texture& t, int x, int y) { return t.GetPixel(x, t.height() - 1 - y); }
    std::string file;
};

TEST_F(WindowResize, CanvasAndViewFollowTheNewSize) {
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 1, 1);
    camGo->transform()->localPosition = {0, 0, -5};
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box({1, 1, 1});
    box->material = std::make_shared<Material>(ShaderKind::Unlit);
    box->material->color = Color(1, 1, 0, 1);

    Canvas* canvas = ui::CreateCanvas("UI", 0, {1500, 750});
    // A bar along the right edge, 100 reference units wide.
    Image* bar = ui::CreateImage(canvas->transform(), "RightBar", "white", {100, 100}, Color(1, 0, 0, 1));
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchorMin = {1, 0};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {1, 0.5f};
    barRect->anchoredPosition = {0, 0};
    barRect->sizeDelta = {100, 0};
    Engine::Step(1.0f / 60.0f);
    ASSERT_EQ(Screen::width(), 750);
    EXPECT_NEAR(canvas->scaleFactor, 0.5f, 1e-4f);

    const struct {
        int w, h;
    } sizes[] = {{1200, 400}, {600, 600}, {1500, 750}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        ASSERT_TRUE(ResizeTo(s.w, s.h)) << "the window manager refused the size";
        Engine::Step(1.0f / 60.0f);
        const float scale = float(s.w) / 1500.0f;
        EXPECT_NEAR(canvas->scaleFactor, scale, 1e-4f) << "scaled by the width";
        auto* rt = canvas->GetComponent<RectTransform>();
        EXPECT_NEAR(rt->rect().width, 1500.0f, 0.5f);
        EXPECT_NEAR(rt->rect().height, float(s.h) / scale, 0.5f);
        EXPECT_NEAR(cam->aspect(), float(s.w) / float(s.h), 1e-3f);

        ASSERT_TRUE(CaptureFrame(file));
        auto png = Texture::LoadPNG(file);
        ASSERT_TRUE(png);
        ASSERT_EQ(png->width(), s.w);
        ASSERT_EQ(png->height(), s.h);
        const int barPx = int(100.0f * scale);
        EXPECT_GT(At(*png, s.w - barPx / 2, s.h / 2).r, 200) << "the bar sits on the new right edge";
        EXPECT_LT(At(*png, s.w - barPx - 4, 4).r, 50) << "and is no wider than 100 units";
        // The unit box stays square: as wide as it is tall on screen.
        int wide = 0, tall = 0;
        for (int x = 0; x < s.w - barPx - 2; ++x) wide += At(*png, x, s.h / 2).g > 200;
        for (int y = 0; y < s.h; ++y) tall += At(*png, s.w / 2, y).g > 200;
        EXPECT_NEAR(wide, tall, 3) << "the 3D view keeps its aspect";
    }
}

} // namespace
