#pragma once
// The Renderer system (Phase::Render): walks the active objects, builds the
// frame's DrawList (cameras by depth with their meshes and sprites, then the
// UI canvases) and hands it to the current RenderDevice.
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace eng {
class Camera;
}

namespace eng {

class Renderer : public System {
public:
    static Renderer& Get();
    void Run(Phase phase) override;
    // Builds the whole frame into `out` (cleared first). Runs the UI pass.
    // Cameras with a target texture are left out (Camera::Render draws them).
    void Build(DrawList& out);
    // Only `camera`'s pass, sized to its pixel rect, no UI; the clear colour
    // is its background (alpha kept).
    void BuildCamera(DrawList& out, Camera& camera);
    const DrawList& lastFrame() const { return _list; }
    // Frames drawn since the engine started.
    int64_t framesRendered() const { return _frames; }

private:
    DrawList _list;
    int64_t _frames = 0;
};

} // namespace eng
