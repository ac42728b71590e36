#pragma once
// The screen (window drawable) in pixels. The backend writes the size when the
// window opens or is resized; headless runs keep whatever tests set.
// Screen coordinates everywhere in the engine: pixels, origin bottom-left,
// y up (input positions, UI world corners, camera screen points).
#include "engine/render/sprite.h"

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Desktop: the whole window (there is no notch).
    static Rect safeArea();
    // Raised by the backend and tests; counts changes so scalers can react.
    static void SetSize(int width, int height);
    static uint64_t sizeVersion();
};

} // namespace eng
