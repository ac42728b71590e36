#pragma once
// Keyboard, mouse and touch state for the current frame.
//
// The backend feeds platform events through the Inject* calls (tests do the
// same). An event injected before a frame starts belongs to that frame:
// "pressed this frame" reads true for the whole of the next Engine::Step and
// false after it. State rolls over lazily on the first read of a new frame,
// so no system has to run first.
//
// Positions are screen pixels, origin bottom-left, y up (the UI's convention).
// On the desktop the left mouse button is also touch 0 (fingerId 0); real
// touch fingers get ids 1 and up. Ctrl + wheel is a desktop pinch: two
// touches either side of the mouse that spread or close per notch and lift
// 0.3 s after the last notch or when Ctrl is released.
// Escape is the phone's back key. Vibrate() does nothing on the desktop.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/keycode.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // since the previous frame
    glm::vec2 rawPosition{0.0f};   // where it began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    // Keys.
    static bool GetKey(KeyCode key);     // held
    static bool GetKeyDown(KeyCode key); // went down this frame
    static bool GetKeyUp(KeyCode key);   // went up this frame
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // Mouse: button 0 left, 1 right, 2 middle.
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel notches this frame (y up = away from the user). Ctrl + wheel is
    // the pinch and does not show here.
    static glm::vec2 mouseScrollDelta();
    static bool mousePresent() { return true; }

    // "Horizontal" / "Vertical" (arrows and WASD) smoothed at 3 units/s,
    // "Mouse ScrollWheel" (0.1 per notch), "Mouse X" / "Mouse Y" (pixels / 10).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Touches (mouse-as-touch first, then fingers). Ended touches are listed
    // in the frame they ended and gone the next.
    static int touchCount();
    static Touch GetTouch(int index); // default Touch when out of range
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled;
    static bool touchSupported() { return true; }

    static void Vibrate() {}

    // ---- platform side (backend and tests) ----
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string_view utf8);
    static void InjectMouseMove(glm::vec2 position);
    static void InjectMouseButton(int button, bool down, glm::vec2 position);
    // Notches; `ctrl` makes it a pinch step.
    static void InjectScroll(glm::vec2 notches, bool ctrl = false);
    // Real finger events; `id` is the platform's finger id.
    static void InjectFingerDown(int64_t id, glm::vec2 position);
    static void InjectFingerMove(int64_t id, glm::vec2 position);
    static void InjectFingerUp(int64_t id, glm::vec2 position);
    // Forgets everything (held keys, touches). InstallPresentation calls it,
    // so a restarted engine starts with nothing held.
    static void Reset();
};

} // namespace eng
