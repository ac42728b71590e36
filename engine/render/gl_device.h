#pragma once
// The OpenGL 3.3 core device. Needs a current GL context (the SDL backend
// makes one). GPU copies of meshes and textures are cached by their id and
// refreshed when their version changes; entries unused for a while are freed.
//
// Fill rate is what a software rasteriser runs out of, so within a camera the
// opaque meshes are drawn nearest first, and meshes that cannot be cut by
// alpha (opaque material colour, vertex colours and texture) use a shader
// without the alpha discard, which keeps the early depth test; untextured
// ones also skip the texture fetch. Transparent meshes and the UI keep the
// draw list's order.
#include <memory>

#include "engine/render/render_device.h"

namespace eng {

class GLRenderDevice : public RenderDevice {
public:
    GLRenderDevice();
    ~GLRenderDevice() override;
    void Render(const DrawList& list) override;
    // Pixels of the last rendered frame; only available when capture was
    // requested before that frame (RequestCapture).
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void RequestCapture() { _captureNext = true; }
    // Into a framebuffer object; the bound target and viewport come back.
    bool RenderOffscreen(const DrawList& list, std::vector<uint8_t>& rgba) override;
    bool ok() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    bool _captureNext = false;
    bool _offscreen = false; // keep the clear colour's alpha
};

} // namespace eng
