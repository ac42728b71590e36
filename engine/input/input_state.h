#pragma once
// Engine side of Input: per-pointer press/release flags for the UI event
// system. A pointer is the mouse (id 0, also touch 0) or a real finger.
#include <glm/glm.hpp>

#include <vector>

namespace eng {

struct PointerState {
    int id = 0;
    glm::vec2 position{0.0f};
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    bool isMouse = false;
};

class InputState {
public:
    // Mouse first (always listed: it hovers), then fingers down or just lifted.
    static const std::vector<PointerState>& Pointers();
};

} // namespace eng
