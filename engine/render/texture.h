#pragma once
// CPU-side images. A texture owns its pixels; the GPU copy is made by the
// render device on first use and refreshed whenever `version` changes (Apply).
// Textures are shared resources (shared_ptr), not scene objects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace eng {
struct Rect;
}

namespace eng {

enum class TextureFormat { RGBA8, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int BytesPerPixel() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }
    // Row 0 is the top row of the image (as PNG stores it).
    std::vector<uint8_t>& pixels() {
        if (!_deferredPng.empty()) _Realise();
        return _pixels;
    }
    const std::vector<uint8_t>& pixels() const {
        if (!_deferredPng.empty()) _Realise();
        return _pixels;
    }

    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Marks the pixels changed so the GPU copy is refreshed.
    void Apply() { ++_version; }

    uint64_t id() const { return _id; }
    uint64_t version() const { return _version; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    // PNG (RGBA8; Alpha8 is written as white with alpha).
    std::vector<uint8_t> EncodeToPNG() const;
    bool SavePNG(const std::string& path) const;
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    static std::shared_ptr<Texture> DecodePNG(const uint8_t* data, size_t size);
    // An RGBA8 texture of a known size whose PNG file is decoded on the first
    // use of its pixels (drawing, reading, writing): a page of pictures costs
    // nothing until it is shown. A file that is missing, unreadable or of
    // another size leaves the pixels clear (logged once).
    static std::shared_ptr<Texture> DeferredPNG(const std::string& path, int width, int height);

    // Packs RGBA8 textures into one new atlas no larger than maxSize on a
    // side (power-of-two sides, `padding` pixels between images, edges
    // repeated into the padding). uvRects gets each input's window (v up),
    // in input order. nullptr when they do not fit.
    static std::shared_ptr<Texture> Pack(const std::vector<const Texture*>& textures, int padding, int maxSize,
                                         std::vector<Rect>& uvRects);

private:
    int _width, _height;
    TextureFormat _format;
    struct Deferred {};
    Texture(int width, int height, Deferred);
    void _Realise() const;

    mutable std::vector<uint8_t> _pixels;
    mutable std::string _deferredPng; // the file still to decode
    uint64_t _id;
    uint64_t _version = 1;
};

// Writes tightly packed RGBA rows (top row first) as PNG. False on I/O error.
bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba);

} // namespace eng
