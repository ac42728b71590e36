/*
 * Draws a DrawList on the CPU into a float RGBA buffer and a depth buffer, both stored bottom row
 * first. Render clears them and takes the commands in list order, turning batch, mesh and UI
 * vertices into one common form that Raster fills triangle by triangle. Each pixel is
 * depth-tested, sampled, tinted and blended over what is already there. A camera is cleared
 * whenever the commands switch to it, so all commands of one camera must be consecutive.
 * ReadPixels then converts the result to 8-bit rows, top row first.
 */
#include "engine/render/software_device.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

struct RVertex {
    glm::vec4 clip; // clip-space position (UI: pixels, w = 1)
    glm::vec2 uv;
    glm::vec4 color; // 0..1, material colour folded in
};

struct Sampler {
    const Texture* tex = nullptr; // nullptr: white
    bool alphaOnly = false;
    bool white = false; // UI's "no texture" marker (uv.x < -0.5)

    // Takes texel coordinates with y up, which may lie outside the texture; the wrap mode brings
    // them back in. The texture must be at least 1x1.
    glm::vec4 Texel(int x, int y) const {
        const int w = tex->width(), h = tex->height();
        if (tex->wrapMode == WrapMode::Repeat) {
            // The remainder of a negative number is negative in C++, hence the second step: for w
            // = 4, x = -1 gives -1, then 3.
            x = ((x % w) + w) % w;
            y = ((y % h) + h) % h;
        } else {
            x = std::clamp(x, 0, w - 1);
            y = std::clamp(y, 0, h - 1);
        }
        const auto& px = tex->pixels();
        const int row = h - 1 - y; // v up; pixels() start at the top row
        // One byte per pixel, read as white with that alpha, so the vertex colour alone decides
        // the hue.
        if (tex->format() == TextureFormat::Alpha8) return {1, 1, 1, px[size_t(row) * w + x] / 255.0f};
        const uint8_t* p = &px[(size_t(row) * w + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    glm::vec4 Sample(glm::vec2 uv) const {
        if (!tex || white) return glm::vec4(1.0f);
        // Texel centres lie at half positions, so subtracting 0.5 puts them on whole numbers. In a
        // texture 4 wide, uv.x = 0.375 gives exactly 1.0, which is texel 1 with no blending.
        const float fx = uv.x * float(tex->width()) - 0.5f, fy = uv.y * float(tex->height()) - 0.5f;
        // Adding 0.5 back picks the texel that contains the point: uv.x = 0.3 in a width of 4
        // gives 1.2, so texel 1.
        if (tex->filterMode == FilterMode::Point) return Texel(int(std::floor(fx + 0.5f)), int(std::floor(fy + 0.5f)));
        const float x0f = std::floor(fx), y0f = std::floor(fy);
        const float tx = fx - x0f, ty = fy - y0f;
        const int x0 = int(x0f), y0 = int(y0f);
        const glm::vec4 a = Texel(x0, y0), b = Texel(x0 + 1, y0), c = Texel(x0, y0 + 1), d = Texel(x0 + 1, y0 + 1);
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
    }
};

// Points into the device's buffers without owning them: four floats of colour and one of depth per
// pixel.
struct Target {
    int width, height;
    float* color;
    float* depth;
    ScissorRect clip; // pixels that may be written
};

// Straight-alpha "over": the destination keeps its own alpha underneath.
inline void Blend(float* dst, const glm::vec4& src) {
    const float sa = src.a, da = dst[3];
    // Colour is weighted by alpha and divided by the combined alpha. White at alpha 0.5 over black
    // at alpha 0.5 gives alpha 0.75 and colour 0.5 / 0.75, about 0.67.
    const float oa = sa + da * (1.0f - sa);
    // Both sides are fully transparent here, and dividing by oa would give NaN.
    if (oa <= 0.0f) {
        dst[0] = dst[1] = dst[2] = dst[3] = 0.0f;
        return;
    }
    for (int k = 0; k < 3; ++k) dst[k] = (src[k] * sa + dst[k] * da * (1.0f - sa)) / oa;
    dst[3] = oa;
}

// The state for filling triangles. Render sets the sampler, clip and flags again for each command,
// while the viewport changes only when another camera is entered.
struct Raster {
    Target t;
    Sampler s;
    bool depthTest = false, depthWrite = false;
    bool uiSpace = false; // vertices already in pixels
    bool grayscale = false;
    int vx = 0, vy = 0, vw = 1, vh = 1; // viewport

    // Maps normalised device coordinates to viewport pixels and depth to 0..1, matching the
    // cleared depth of 1. With vx = 100 and vw = 200, an ndc.x of 0.5 lands at 250. Triangle
    // rejects unusable w values before calling this.
    glm::vec3 ToScreen(const glm::vec4& c) const {
        if (uiSpace) return {c.x, c.y, 0.0f};
        const glm::vec3 ndc = glm::vec3(c) / c.w;
        return {float(vx) + (ndc.x * 0.5f + 0.5f) * float(vw), float(vy) + (ndc.y * 0.5f + 0.5f) * float(vh),
                ndc.z * 0.5f + 0.5f};
    }

    void Triangle(const RVertex& a, const RVertex& b, const RVertex& c) {
        // No near-plane clipping: triangles reaching behind the eye are
        // dropped (sprites and baked armatures never do).
        if (!uiSpace && (a.clip.w <= 1e-6f || b.clip.w <= 1e-6f || c.clip.w <= 1e-6f)) return;
        const glm::vec3 p0 = ToScreen(a.clip), p1 = ToScreen(b.clip), p2 = ToScreen(c.clip);
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
        // A triangle without area covers nothing and would make the division by area fail.
        if (area == 0.0f || !std::isfinite(area)) return;
        // Weighting by 1/w keeps textures straight in perspective. Halfway on screen between
        // corners with w = 1 and w = 3, the weights 0.5 and 0.167 normalise to 0.75 and 0.25,
        // favouring the nearer corner.
        const float w0i = uiSpace ? 1.0f : 1.0f / a.clip.w, w1i = uiSpace ? 1.0f : 1.0f / b.clip.w,
                    w2i = uiSpace ? 1.0f : 1.0f / c.clip.w;
        int minX = int(std::floor(std::min({p0.x, p1.x, p2.x})));
        int maxX = int(std::ceil(std::max({p0.x, p1.x, p2.x})));
        int minY = int(std::floor(std::min({p0.y, p1.y, p2.y})));
        int maxY = int(std::ceil(std::max({p0.y, p1.y, p2.y})));
        minX = std::max(minX, t.clip.x);
        minY = std::max(minY, t.clip.y);
        // The last pixel is inclusive: a clip at x = 10 with width 5 ends at 14. An empty clip
        // leaves max below min, so the loops do not run.
        maxX = std::min(maxX, t.clip.x + t.clip.width - 1);
        maxY = std::min(maxY, t.clip.y + t.clip.height - 1);
        const float inv = 1.0f / area;
        for (int y = minY; y <= maxY; ++y) {
            const float py = float(y) + 0.5f;
            for (int x = minX; x <= maxX; ++x) {
                const float px = float(x) + 0.5f;
                // Barycentric weights taken at the pixel centre. Dividing by the signed area makes
                // them positive inside for either winding, so mirrored quads are drawn too.
                float e0 = ((p2.x - p1.x) * (py - p1.y) - (p2.y - p1.y) * (px - p1.x)) * inv;
                float e1 = ((p0.x - p2.x) * (py - p2.y) - (p0.y - p2.y) * (px - p2.x)) * inv;
                float e2 = 1.0f - e0 - e1;
                if (e0 < 0.0f || e1 < 0.0f || e2 < 0.0f) continue;
                const float z = e0 * p0.z + e1 * p1.z + e2 * p2.z;
                const size_t i = size_t(y) * size_t(t.width) + size_t(x);
                // Equal depth passes, so of two coplanar surfaces the one later in the list ends
                // up on top.
                if (depthTest && z > t.depth[i]) continue;
                // Perspective-correct attributes.
                const float q0 = e0 * w0i, q1 = e1 * w1i, q2 = e2 * w2i, qs = 1.0f / (q0 + q1 + q2);
                const glm::vec2 uv = (a.uv * q0 + b.uv * q1 + c.uv * q2) * qs;
                const glm::vec4 col = (a.color * q0 + b.color * q1 + c.color * q2) * qs;
                Sampler ss = s;
                // Set on a copy and per pixel, so one UI command can mix textured and untextured
                // triangles.
                if (uiSpace && uv.x < -0.5f) ss.white = true;
                glm::vec4 src = ss.Sample(uv) * col;
                // The weights add up to 1, so a colour that is already grey keeps its brightness.
                if (grayscale) src.r = src.g = src.b = src.r * 0.299f + src.g * 0.587f + src.b * 0.114f;
                // The limit is just below 1/255, so the faintest 8-bit alpha still draws. Skipping
                // comes before the depth write, so see-through texels of an opaque mesh do not
                // hide what is drawn behind them later.
                if (src.a < 0.003f) continue;
                src = glm::clamp(src, 0.0f, 1.0f);
                Blend(t.color + i * 4, src);
                if (depthWrite) t.depth[i] = z;
            }
        }
    }
};

glm::vec4 ToVec(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

} // namespace

// Resets depth to the far value 1 within the rectangle, cut to the buffer, and writes the colour
// only when asked.
void SoftwareRenderDevice::Clear(int x0, int y0, int w, int h, const float rgba[4], bool color) {
    const int x1 = std::min(_width, x0 + w), y1 = std::min(_height, y0 + h);
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x) {
            const size_t i = size_t(y) * _width + x;
            if (color)
                for (int k = 0; k < 4; ++k) _color[i * 4 + k] = rgba[k];
            _depth[i] = 1.0f;
        }
}

void SoftwareRenderDevice::Render(const DrawList& list) {
    _width = std::max(1, list.screenWidth);
    _height = std::max(1, list.screenHeight);
    // The buffers get their final size before Raster takes pointers to them; resizing them during
    // the loop would leave those pointers dangling.
    _color.assign(size_t(_width) * _height * 4, 0.0f);
    _depth.assign(size_t(_width) * _height, 1.0f);
    const float clear[4] = {list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a};
    Clear(0, 0, _width, _height, clear, true);

    Raster r{Target{_width, _height, _color.data(), _depth.data(), {0, 0, _width, _height}}, {}};
    int camera = -1;
    glm::mat4 vp(1.0f);
    // Does nothing while the camera stays the same. The index must be checked beforehand, as it is
    // used directly to look up the pass.
    auto enterCamera = [&](int index) {
        if (index == camera) return;
        camera = index;
        const CameraPass& p = list.cameras[size_t(index)];
        const float bg[4] = {p.backgroundColor.r, p.backgroundColor.g, p.backgroundColor.b, p.backgroundColor.a};
        // Nothing keeps both buffers, SolidColor clears both, and other flags clear depth only, so
        // the colour of earlier cameras stays visible.
        if (p.clearFlags != CameraClearFlags::Nothing)
            Clear(p.viewport.x, p.viewport.y, p.viewport.width, p.viewport.height, bg,
                  p.clearFlags == CameraClearFlags::SolidColor);
        vp = p.projection * p.view;
        r.vx = p.viewport.x, r.vy = p.viewport.y, r.vw = p.viewport.width, r.vh = p.viewport.height;
    };

    for (const DrawCommand& c : list.commands) {
        r.s = Sampler{c.texture, c.texture && c.texture->format() == TextureFormat::Alpha8};
        r.grayscale = false;
        r.t.clip = {0, 0, _width, _height};
        if (c.kind == DrawKind::Batch) {
            if (c.cameraIndex < 0 || size_t(c.cameraIndex) >= list.cameras.size()) continue;
            enterCamera(c.cameraIndex);
            r.t.clip = list.cameras[size_t(camera)].viewport;
            // Batches are hidden by nearer opaque meshes but write no depth, so their order among
            // themselves comes from the list alone.
            r.uiSpace = false, r.depthTest = true, r.depthWrite = false;
            // Adding as size_t avoids 32-bit overflow, and the end is capped to the indices that
            // exist.
            const size_t end = std::min(list.batchIndices.size(), size_t(c.firstIndex) + c.indexCount);
            for (size_t i = c.firstIndex; i + 2 < end; i += 3) {
                const uint32_t ids[3] = {list.batchIndices[i], list.batchIndices[i + 1], list.batchIndices[i + 2]};
                if (ids[0] >= list.batchVertices.size() || ids[1] >= list.batchVertices.size() ||
                    ids[2] >= list.batchVertices.size())
                    continue;
                RVertex v[3];
                for (int k = 0; k < 3; ++k) {
                    const BatchVertex& bv = list.batchVertices[ids[k]];
                    v[k] = {vp * glm::vec4(bv.position, 1.0f), bv.uv, ToVec(bv.color)};
                }
                r.Triangle(v[0], v[1], v[2]);
            }
            continue;
        }
        if (c.kind == DrawKind::Mesh) {
            if (!c.mesh || c.cameraIndex < 0 || size_t(c.cameraIndex) >= list.cameras.size()) continue;
            enterCamera(c.cameraIndex);
            r.t.clip = list.cameras[size_t(camera)].viewport;
            // Only opaque meshes write depth, so a transparent one does not block what is drawn
            // behind it afterwards.
            r.uiSpace = false, r.depthTest = true, r.depthWrite = !c.transparent;
            const glm::mat4 mvp = vp * c.model;
            const glm::vec4 tint{c.color.r, c.color.g, c.color.b, c.color.a};
            const auto& verts = c.mesh->vertices;
            const auto& idx = c.mesh->indices;
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) continue;
                RVertex v[3];
                for (int k = 0; k < 3; ++k) {
                    const Vertex& mv = verts[idx[i + k]];
                    // uvTransform holds the offset in x, y and the scale in z, w: a uv of 0.5 with
                    // scale 2 and offset 0.25 becomes 1.25.
                    const glm::vec2 uv{mv.uv.x * c.uvTransform.z + c.uvTransform.x,
                                       mv.uv.y * c.uvTransform.w + c.uvTransform.y};
                    v[k] = {mvp * glm::vec4(mv.position, 1.0f), uv, ToVec(mv.color) * tint};
                }
                r.Triangle(v[0], v[1], v[2]);
            }
            continue;
        }
        // UI: pixel-space vertices over every camera.
        r.uiSpace = true, r.depthTest = false, r.depthWrite = false;
        r.grayscale = c.shader == ShaderKind::Grayscale;
        // Cuts the scissor to the screen: x = -10 with width 50 becomes x = 0 with width 40. A
        // scissor wholly outside gives no positive size, and nothing is drawn.
        if (c.scissor) {
            const int x0 = std::max(0, c.scissorRect.x), y0 = std::max(0, c.scissorRect.y);
            r.t.clip = {x0, y0, std::min(_width, c.scissorRect.x + c.scissorRect.width) - x0,
                        std::min(_height, c.scissorRect.y + c.scissorRect.height) - y0};
        }
        const size_t end = std::min(list.uiIndices.size(), size_t(c.firstIndex) + c.indexCount);
        for (size_t i = c.firstIndex; i + 2 < end; i += 3) {
            const uint32_t i0 = list.uiIndices[i], i1 = list.uiIndices[i + 1], i2 = list.uiIndices[i + 2];
            if (i0 >= list.uiVertices.size() || i1 >= list.uiVertices.size() || i2 >= list.uiVertices.size()) continue;
            RVertex v[3];
            const uint32_t ids[3] = {i0, i1, i2};
            for (int k = 0; k < 3; ++k) {
                const UIVertex& u = list.uiVertices[ids[k]];
                v[k] = {glm::vec4(u.position, 0.0f, 1.0f), u.uv, ToVec(u.color)};
            }
            r.Triangle(v[0], v[1], v[2]);
        }
    }
}

// Returns false while the width is still zero; Render makes it at least 1.
bool SoftwareRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (_width == 0) return false;
    width = _width;
    height = _height;
    rgba.resize(size_t(_width) * _height * 4);
    for (int y = 0; y < _height; ++y) {
        // Reads the rows in reverse, since the buffer starts at the bottom and the output at the
        // top.
        const float* src = _color.data() + size_t(_height - 1 - y) * _width * 4;
        uint8_t* dst = rgba.data() + size_t(y) * _width * 4;
        // Adding 0.5 rounds instead of truncating: 0.5 becomes 128.
        for (int k = 0; k < _width * 4; ++k) dst[k] = uint8_t(std::clamp(src[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return true;
}

// Overwrites the device's own buffers. The size is not returned, so the caller must take it from
// the list's screen size, with 1 as the minimum.
bool SoftwareRenderDevice::RenderOffscreen(const DrawList& list, std::vector<uint8_t>& rgba) {
    Render(list);
    int w = 0, h = 0;
    return ReadPixels(rgba, w, h);
}

} // namespace eng
