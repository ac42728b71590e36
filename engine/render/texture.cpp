/*
 * Holds images in memory, converts them to and from PNG and packs several into one atlas. Pixel
 * access goes through pixels(), which decodes a deferred file the first time and afterwards just
 * returns the buffer. Loaded PNGs end up as RGBA8 whatever channels the file had. Writing pixels
 * does not touch the version, so a caller finishes its edits with Apply().
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"
#include "engine/render/sprite.h"

#include <atomic>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace eng {

namespace {
// Ids start at 1 and count up, so a new texture is never mistaken for a destroyed one; the atomic
// keeps them distinct if textures are made on several threads.
std::atomic<uint64_t> gNextTextureId{1};

// The PNG writer may hand over its output in several pieces, so each call appends to the vector
// passed as ctx.
void AppendBytes(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
} // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format), _id(gNextTextureId++) {
    _pixels.assign(size_t(_width) * size_t(_height) * size_t(BytesPerPixel()), 0);
}

// Leaves _pixels empty: the buffer is allocated only when _Realise() runs.
Texture::Texture(int width, int height, Deferred)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(TextureFormat::RGBA8), _id(gNextTextureId++) {}

std::shared_ptr<Texture> Texture::DeferredPNG(const std::string& path, int width, int height) {
    std::shared_ptr<Texture> tex(new Texture(width, height, Deferred{}));
    // A non-empty _deferredPng is what marks a pending decode, so an empty path needs a
    // placeholder; the decode then fails in the normal way and leaves clear pixels.
    tex->_deferredPng = path.empty() ? std::string("?") : path;
    tex->name = path;
    return tex;
}

void Texture::_Realise() const {
    std::string path;
    // Emptying _deferredPng before the load ends the pending state whatever the outcome, so a bad
    // file is tried and logged once, not at every access.
    std::swap(path, _deferredPng);
    _pixels.assign(size_t(_width) * size_t(_height) * 4, 0);
    int w = 0, h = 0, n = 0;
    uint8_t* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    // The size must match exactly, because the copy length comes from the declared size and not
    // from the file's.
    if (px && w == _width && h == _height) std::memcpy(_pixels.data(), px, _pixels.size());
    else Log::Warning("Texture '" + path + "': cannot read a " + std::to_string(_width) + "x" + std::to_string(_height) + " PNG; drawn clear");
    if (px) stbi_image_free(px);
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // Widening to size_t first keeps large images from overflowing int. In an RGBA8 image 10 wide,
    // pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    size_t i = (size_t(y) * _width + x) * BytesPerPixel();
    const std::vector<uint8_t>& px = pixels();
    if (_format == TextureFormat::Alpha8) return {255, 255, 255, px[i]};
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (size_t(y) * _width + x) * BytesPerPixel();
    std::vector<uint8_t>& px = pixels();
    // Alpha8 stores coverage only, so the colour channels of c are dropped and read back as 255.
    if (_format == TextureFormat::Alpha8) {
        px[i] = c.a;
        return;
    }
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
}

void Texture::Fill(Color32 c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, c);
}

std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> rgba;
    const uint8_t* src = pixels().data();
    // The writer below is told four channels per pixel, so single-byte pixels are expanded first;
    // rgba must outlive that call because src points into it.
    if (_format == TextureFormat::Alpha8) {
        rgba.resize(size_t(_width) * _height * 4);
        for (size_t i = 0; i < size_t(_width) * _height; ++i) {
            rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
            rgba[i * 4 + 3] = pixels()[i];
        }
        src = rgba.data();
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, _width, _height, 4, src, _width * 4);
    return out;
}

bool Texture::SavePNG(const std::string& path) const {
    auto bytes = EncodeToPNG();
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

std::shared_ptr<Texture> Texture::DecodePNG(const uint8_t* data, size_t size) {
    int w = 0, h = 0, n = 0;
    uint8_t* px = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
    if (!px) return nullptr;
    // The loader was asked for four channels, which matches the default RGBA8 format and the copy
    // length below.
    auto tex = std::make_shared<Texture>(w, h);
    std::memcpy(tex->pixels().data(), px, size_t(w) * h * 4);
    stbi_image_free(px);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, n = 0;
    uint8_t* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return nullptr;
    auto tex = std::make_shared<Texture>(w, h);
    std::memcpy(tex->pixels().data(), px, size_t(w) * h * 4);
    stbi_image_free(px);
    tex->name = path;
    return tex;
}

// Shelf packing: images go left to right in rows, and a row is as tall as its tallest image.
// uvRects stays empty on failure; an empty input gives a clear 32x32 atlas if maxSize allows one.
std::shared_ptr<Texture> Texture::Pack(const std::vector<const Texture*>& textures, int padding, int maxSize,
                                       std::vector<Rect>& uvRects) {
    uvRects.clear();
    padding = std::max(0, padding);
    std::vector<size_t> order(textures.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first wastes less height per row, and the stable sort keeps equal heights in input
    // order, so the same input always packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return textures[a]->height() > textures[b]->height(); });
    // Try growing square-ish power-of-two sizes until everything fits.
    for (int w = 32; w <= maxSize; w *= 2)
        for (int h = std::max(32, w / 2); h <= w; h *= 2) {
            std::vector<std::pair<int, int>> pos(textures.size());
            int x = padding, y = padding, row = 0;
            bool fits = true;
            for (size_t i : order) {
                const Texture* t = textures[i];
                // With padding 2 and w = 32, 12x10 images land at x = 2 and 16; the third would
                // need 30 + 12 + 2 = 44, so it starts a new row at y = 2 + 10 + 2 = 14.
                if (x + t->width() + padding > w) {
                    x = padding;
                    y += row + padding;
                    row = 0;
                }
                if (t->width() + 2 * padding > w || y + t->height() + padding > h) {
                    fits = false;
                    break;
                }
                pos[i] = {x, y};
                x += t->width() + padding;
                row = std::max(row, t->height());
            }
            if (!fits) continue;
            auto atlas = std::make_shared<Texture>(w, h);
            // Repeated edges stop bilinear sampling from mixing in a neighbour. Each image takes
            // half the gap, rounded down, so neighbours never overwrite each other.
            int e = padding / 2; // edge repeat on each side of an image
            for (size_t i = 0; i < textures.size(); ++i) {
                const Texture* t = textures[i];
                for (int yy = -e; yy < t->height() + e; ++yy)
                    for (int xx = -e; xx < t->width() + e; ++xx)
                        atlas->SetPixel(pos[i].first + xx, pos[i].second + yy,
                                        t->GetPixel(std::clamp(xx, 0, t->width() - 1), std::clamp(yy, 0, t->height() - 1)));
                // Rows count down from the top but v counts up, hence the flip: an image 10 high
                // at y = 2 in an atlas 64 high gets v = 1 - 12 / 64 = 0.8125.
                uvRects.push_back({float(pos[i].first) / w, 1.0f - float(pos[i].second + t->height()) / h, float(t->width()) / w,
                                   float(t->height()) / h});
            }
            return atlas;
        }
    return nullptr;
}

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

} // namespace eng
