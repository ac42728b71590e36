// Platform events through the real window backend: SDL key codes reach the
// game's keys (the driving keys, Escape and the phone back key), and mouse
// clicks arrive in screen pixels with y up. Needs a display (xvfb-run -a);
// skipped under SDL's dummy driver.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"

using namespace eng;

namespace {

class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        EngineConfig cfg;
        cfg.headless = false;
        Engine::Init(cfg);
        Engine::SetBackend(CreateSdlBackend(400, 300, "input test"));
        InstallPresentation();
        if (Engine::GetBackend().IsHeadless()) GTEST_SKIP() << "no display: run under xvfb-run";
    }
    void TearDown() override { Engine::Shutdown(); }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlInput, KeysReachTheGameAsItsKeyCodes) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_UP, KeyCode::UpArrow},     {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_w, KeyCode::W},          {SDLK_a, KeyCode::A},
        {SDLK_s, KeyCode::S},            {SDLK_d, KeyCode::D},            {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},  {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_r, KeyCode::R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        PushKey(c.sdl, true);
        Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKey(c.key)) << "held until released";
        PushKey(c.sdl, false);
        Engine::Step(1.0f / 60.0f);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

TEST_F(SdlInput, MouseClicksArriveInScreenPixelsWithYUp) {
    // The real pointer goes there first, so the server's own motion events agree.
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), 100, 50);
    for (int i = 0; i < 5; ++i) {
        Engine::Step(1.0f / 60.0f);
        SDL_Delay(5);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 100;
    e.button.y = 50; // from the top
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
    Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Screen::height(), 300);
    EXPECT_NEAR(Input::mousePosition().x, 100.0f, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 250.0f, 0.5f);
    ASSERT_GE(Input::touchCount(), 1) << "the left button is also touch 0";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

} // namespace
