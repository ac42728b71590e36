/*
 * Opens an SDL window with an OpenGL context, feeds its events to Input, and falls back to a
 * headless backend when any step of that fails. Window points and normalised finger positions are
 * both converted to drawable pixels with a bottom-left origin before they reach Input. The backend
 * object owns the window, context and render device, and their order of creation and destruction
 * matters. The functions at the end register the event and render systems and save frames as PNG
 * files.
 */
#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <cstring>

#include "engine/core/app_focus.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gl_device.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"

namespace eng {

namespace {

// Opens no window: it only sets the screen size and leaves Graphics without a device.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int w, int h) {
        Screen::SetSize(w, h);
        Graphics::SetDevice(nullptr);
    }
};

// Returns KeyCode::None for keys the engine has no use for, which PollEvents then drops.
KeyCode MapKey(SDL_Keycode k) {
    // SDL keycodes for letters and digits are their ASCII values, and the cast relies on KeyCode
    // using the same ones: 'a' is 97 in both.
    if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) return KeyCode(int32_t(k));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F5 is F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int32_t(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

// Takes ownership of the window and the context. The context must be current when this is
// constructed, because the render device is created at once.
class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* w, SDL_GLContext ctx) : _window(w), _ctx(ctx) {
        _device = std::make_unique<GLRenderDevice>();
        Graphics::SetDevice(_device.get());
        UpdateSize();
    }
    ~SdlBackend() override {
        // Teardown order matters: Graphics must let go of the device before it is destroyed, and
        // the device must go while its GL context still exists. The context goes before its
        // window.
        Graphics::SetDevice(nullptr);
        _device.reset();
        SDL_GL_DeleteContext(_ctx);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return _device && _device->ok(); }
    bool IsHeadless() const override { return false; }
    GLRenderDevice& device() { return *_device; }

    // On a high-DPI display the drawable has more pixels than the window has points. A 1500x750
    // window with a 3000x1500 drawable gives a scale of 2 on both axes, which ToScreen applies to
    // mouse positions.
    void UpdateSize() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(_window, &dw, &dh);
        SDL_GetWindowSize(_window, &ww, &wh);
        // A window size of zero would divide by zero, so the scale falls back to 1.
        _scaleX = ww > 0 ? float(dw) / float(ww) : 1.0f;
        _scaleY = wh > 0 ? float(dh) / float(wh) : 1.0f;
        Screen::SetSize(dw, dh);
    }
    // With a drawable 1500 high and a scale of 2, the point (100, 50) becomes (200, 1400).
    glm::vec2 ToScreen(float x, float y) const {
        // SDL: window points, top-left origin. Ours: drawable pixels, bottom-left.
        return {x * _scaleX, float(Screen::height()) - y * _scaleY};
    }

    // Drains the whole queue before returning. A quit event only clears the flag, so events queued
    // behind it are still delivered; false tells the caller to stop.
    bool PollEvents() override {
        SDL_Event e;
        bool keepRunning = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: keepRunning = false; break;
            case SDL_WINDOWEVENT:
                // SDL can send both events for one resize. The second is harmless, since
                // Screen::SetSize ignores an unchanged size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppFocus::Set(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppFocus::Set(false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k == KeyCode::None) break;
                bool down = e.type == SDL_KEYDOWN;
                // Auto-repeat re-presses editing keys so text fields repeat.
                if (down && e.key.repeat) {
                    // A repeat arrives without a release in between, so a release is injected
                    // first to make it a new press. Repeats of other keys are dropped and the key
                    // simply stays held.
                    if (k == KeyCode::Backspace || k == KeyCode::Delete || k == KeyCode::LeftArrow || k == KeyCode::RightArrow) {
                        Input::InjectKey(k, false);
                        Input::InjectKey(k, true);
                    }
                    break;
                }
                Input::InjectKey(k, down);
                break;
            }
            case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
            case SDL_MOUSEMOTION:
                // SDL marks mouse events that it made from touches with this id. The finger cases
                // below already handle those touches, so passing these on would count them twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::InjectMouseMove(ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The engine numbers buttons 0 left, 1 right, 2 middle, unlike SDL's order. Other
                // buttons give -1 and are ignored.
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (b >= 0) Input::InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(float(e.button.x), float(e.button.y)));
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // SDL reports a flipped direction when the system reverses scrolling; multiplying
                // by -1 turns the values back to the normal sense.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
                Input::InjectScroll({float(e.wheel.x) * dir, float(e.wheel.y) * dir}, ctrl);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1 with y down, so they scale straight to drawable
                // pixels without _scaleX or _scaleY. On a 1500x750 screen (0.5, 0.25) becomes
                // (750, 562.5).
                glm::vec2 p{e.tfinger.x * float(Screen::width()), (1.0f - e.tfinger.y) * float(Screen::height())};
                int64_t id = int64_t(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Input::InjectFingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::InjectFingerMove(id, p);
                else Input::InjectFingerUp(id, p);
                break;
            }
            default: break;
            }
        }
        return keepRunning;
    }

    void Present() override { SDL_GL_SwapWindow(_window); }

private:
    SDL_Window* _window;
    SDL_GLContext _ctx;
    std::unique_ptr<GLRenderDevice> _device;
    float _scaleX = 1.0f, _scaleY = 1.0f;
};

} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height) { return std::make_unique<HeadlessBackend>(width, height); }

// Returns a usable backend on every path: each failure logs its reason, releases what was acquired
// so far and returns a headless one of the requested size.
std::unique_ptr<Backend> CreateSdlBackend(int width, int height, const std::string& title, int minWidth, int minHeight) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These two drivers show no window, so SDL video is not even started for them.
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        Log::Info("Headless: SDL video driver is " + std::string(driver));
        return CreateHeadlessBackend(width, height);
    }
    // Stops SDL from turning mouse events into touches and touches into mouse events, so one tap
    // reaches Input once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Headless: no display (") + SDL_GetError() + ")");
        return CreateHeadlessBackend(width, height);
    }
    // GL attributes take effect when the window is created, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Log::Warning(std::string("Headless: window failed (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return CreateHeadlessBackend(width, height);
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Warning(std::string("Headless: no OpenGL 3.3 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return CreateHeadlessBackend(width, height);
    }
    if (minWidth > 0 && minHeight > 0) SDL_SetWindowMinimumSize(w, minWidth, minHeight);
    SDL_GL_SetSwapInterval(0); // the engine paces frames itself
    auto backend = std::make_unique<SdlBackend>(w, ctx);
    if (!backend->ok()) {
        Log::Warning("Headless: GL shaders failed to build");
        // The backend already owns the window and context, so its destructor does all the cleanup;
        // destroying them here as well would free them twice.
        backend.reset();
        return CreateHeadlessBackend(width, height);
    }
    // Logs the requested size, which can differ from the drawable size on a high-DPI display.
    Log::Info(std::string("Window ") + std::to_string(width) + "x" + std::to_string(height) + " on " +
              reinterpret_cast<const char*>(glGetString(0x1F01 /* GL_RENDERER */)));
    return backend;
}

// Removes both systems before adding them, so that a repeated call does not register them twice.
// The resets drop event and input state left from earlier.
void InstallPresentation() {
    Engine::RemoveSystem(&EventSystem::current());
    Engine::RemoveSystem(&Renderer::Get());
    EventSystem::current().Reset();
    Input::Reset();
    Engine::AddSystem(Phase::Update, &EventSystem::current());
    Engine::AddSystem(Phase::Render, &Renderer::Get());
}

bool RunScreenshot(const std::string& path, int frames) {
    // The cast gives null for the headless backend, which has no GL device to read from.
    auto* gl = dynamic_cast<SdlBackend*>(&Engine::GetBackend());
    if (!gl) {
        Log::Error("Screenshot needs a window (run under xvfb-run when there is no display)");
        return false;
    }
    frames = std::max(1, frames);
    for (int i = 0; i < frames; ++i) {
        // The capture is requested just before the last step, so earlier frames only advance the
        // engine. With frames = 3, steps 0 and 1 run plainly and step 2 is captured.
        if (i == frames - 1) gl->device().RequestCapture();
        Engine::Step();
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!gl->device().ReadPixels(px, w, h)) {
        Log::Error("Screenshot: no frame was captured");
        return false;
    }
    if (!WritePNG(path, w, h, px.data())) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

// Saves the present state without stepping the engine. The frame is built into a local list and
// drawn directly, and the buffers are not swapped here.
bool CaptureFrame(const std::string& path) {
    auto* gl = dynamic_cast<SdlBackend*>(&Engine::GetBackend());
    if (!gl) {
        Log::Error("Screenshot needs a window (run under xvfb-run when there is no display)");
        return false;
    }
    DrawList list;
    list.keepRecords = false;
    Renderer::Get().Build(list);
    gl->device().RequestCapture();
    gl->device().Render(list);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // The order matters: WritePNG runs only once ReadPixels has filled the pixels and the size.
    if (!gl->device().ReadPixels(px, w, h) || !WritePNG(path, w, h, px.data())) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

} // namespace eng
