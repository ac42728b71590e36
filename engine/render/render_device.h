#pragma once
// Where a built DrawList goes. The null device keeps a copy of the last list
// (tests read it); the GL device draws it into the window. One device is
// current at a time (Graphics::Device); the windowed backend installs its own.
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void Render(const DrawList& list) = 0;
    // Reads the last rendered frame as RGBA rows, top row first.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    virtual bool IsNull() const { return false; }
    // Draws `list` into an offscreen target of list.screenWidth x
    // list.screenHeight and returns its RGBA rows (top row first), leaving
    // the window's own target as it was. False when the device cannot.
    virtual bool RenderOffscreen(const DrawList& list, std::vector<uint8_t>& rgba) {
        (void)list, (void)rgba;
        return false;
    }
};

class NullRenderDevice : public RenderDevice {
public:
    void Render(const DrawList& list) override {
        lastFrame = list;
        ++framesRendered;
    }
    bool IsNull() const override { return true; }
    DrawList lastFrame;
    int64_t framesRendered = 0;
};

class Graphics {
public:
    // Never null: falls back to a shared null device.
    static RenderDevice& Device();
    // Returns the null device when it is current, else nullptr.
    static NullRenderDevice* NullDevice();
    // Not owned; nullptr restores the null device.
    static void SetDevice(RenderDevice* device);
};

} // namespace eng
