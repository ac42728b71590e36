#pragma once
// A CPU rasteriser for the draw list: unlit and sprite triangles (meshes,
// 2D batch runs, UI), bilinear or point sampling by the texture's filter
// mode, vertex colour times material colour, straight-alpha "over"
// blending. Lit meshes are drawn unlit. It needs no window, so render
// textures use it headless, and the build-time art baker always does: the
// arithmetic is plain float code with no platform calls, so the bytes are
// the same on every machine built with the same flags.
//
// The framebuffer keeps straight (not premultiplied) RGBA: a transparent
// clear colour leaves transparent pixels, which is what baked frames need.
#include <cstdint>
#include <vector>

#include "engine/render/render_device.h"

namespace eng {

class SoftwareRenderDevice : public RenderDevice {
public:
    void Render(const DrawList& list) override;
    // RGBA rows of the last frame, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool RenderOffscreen(const DrawList& list, std::vector<uint8_t>& rgba) override;

    int width() const { return _width; }
    int height() const { return _height; }

private:
    void Clear(int x0, int y0, int w, int h, const float rgba[4], bool color);
    int _width = 0, _height = 0;
    std::vector<float> _color; // straight RGBA, row 0 at the bottom
    std::vector<float> _depth;
};

} // namespace eng
