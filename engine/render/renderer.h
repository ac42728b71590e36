#pragma once
// The Renderer system (Phase::Render): walks the active objects, builds the
// frame's DrawList (cameras by depth with their meshes and sprites, then the
// UI canvases) and hands it to the current RenderDevice.
#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace eng {

class Renderer : public System {
public:
    static Renderer& Get();
    void Run(Phase phase) override;
    // Builds the whole frame into `out` (cleared first). Runs the UI pass.
    void Build(DrawList& out);
    const DrawList& lastFrame() const { return _list; }
    // Frames drawn since the engine started.
    int64_t framesRendered() const { return _frames; }

private:
    DrawList _list;
    int64_t _frames = 0;
};

} // namespace eng
