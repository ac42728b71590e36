#pragma once
// The canvas pass: layout, then the ordered list of graphics with their
// screen transforms, clip rectangles and group state. The UI event system
// runs it before hit-testing (Update phase) and the Renderer before drawing
// (Render phase), so both see the same frame's layout.
//
// Draw order: canvas layers by ascending sortingOrder (ties: enabling order);
// inside a layer, depth-first in sibling order, a parent before its children.
// Hit order is the reverse: the last drawn graphic under the point is topmost.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace eng {

class Graphic;
class GameObject;
class Canvas;

struct UIEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::mat4 world{1.0f}; // element space -> screen pixels
    Rect rect;             // element rectangle
    float alpha = 1.0f;    // canvas-group alpha product
    bool blocksRaycasts = true;
    bool clipped = false;
    ScissorRect clip;
    bool drawn = true; // false for a Mask with showMaskGraphic off
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0; // higher is nearer the viewer
    glm::vec2 screenPosition{0.0f};
};

class UIPass {
public:
    // Layout of every enabled canvas, then the entry list.
    static void Rebuild();
    // The entries of the last Rebuild.
    static const std::vector<UIEntry>& Entries();
    // Appends the canvases' geometry to the list (call after Rebuild).
    static void AppendDrawList(DrawList& list);
    // Graphics under the point, topmost first (from the last Rebuild).
    static void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);
};

} // namespace eng
