#pragma once
// World renderers and the 2D batch.
//
// Registry
//   Every world renderer (mesh, sprite, particles outside a canvas, trail,
//   world text) is a RenderItem. It sits in one registry from OnEnable to
//   OnDisable, so the Renderer reads the enabled set instead of walking the
//   scene. Order in the registry is enabling order (a stable tie-break).
//
// The batch
//   Sprites, sprite-shader quad meshes (at most kBatchMaxVertices vertices),
//   particles, trails and world text are turned into world-space vertices
//   on the CPU, one stream per frame (DrawList::batchVertices), sorted back
//   to front: by sortingLayer, then distance along the camera's forward
//   axis, then sortingOrder, then registry order. A run of items with the
//   same texture page and shader is one DrawCommand (DrawKind::Batch);
//   every element still gets its own DrawRecord.
//
// Texture pages
//   TexturePages packs textures (Texture::Pack, sides up to 4096) into
//   shared pages and remembers each source's window; the batch draws a paged
//   texture from its page with the UVs folded into the window, so kinds
//   that use different source textures still share a run. Only textures
//   sampled inside [0, 1] (sprites, atlases, sheets) may be paged.
//
// Visibility
//   After each drawn frame (headless too: the null device still "draws") the
//   Renderer tests each item's world bounds against every enabled camera.
//   An item that comes into view of some camera gets OnBecameVisible on
//   every component of its object; one that is in no camera's view any more
//   gets OnBecameInvisible. Disabling or deactivating a visible item counts
//   as leaving: its OnBecameInvisible comes in the next visibility pass.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace eng {

class Camera;
class Component;
class Texture;
struct DrawList;

inline constexpr size_t kBatchMaxVertices = 64;

// Appends one item's geometry to the frame's stream, starting a new run when
// the texture page or shader changes.
class BatchBuilder {
public:
    explicit BatchBuilder(DrawList& list, int cameraIndex) : _list(list), _camera(cameraIndex) {}
    // Selects texture (nullptr: white) and shader for what follows.
    void Use(const Texture* texture, ShaderKind shader = ShaderKind::Sprite);
    // A quad from four world corners (bottom-left, top-left, top-right,
    // bottom-right) and its uv window (v up) in the source texture.
    void Quad(const glm::vec3& bl, const glm::vec3& tl, const glm::vec3& tr, const glm::vec3& br, const Rect& uv,
              Color32 color);
    // One vertex; uv in the source texture. Returns its index for Triangle.
    uint32_t Vertex(const glm::vec3& position, glm::vec2 uv, Color32 color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Closes the open run (the Renderer does this between cameras).
    void Flush();
    // Index of the command the last geometry went into.
    uint32_t currentCommand() const;
    int runs() const { return _runs; }

private:
    glm::vec2 Fold(glm::vec2 uv) const { return {_window.x + uv.x * _window.width, _window.y + uv.y * _window.height}; }
    DrawList& _list;
    int _camera;
    const Texture* _page = nullptr; // texture the open run samples
    ShaderKind _shader = ShaderKind::Sprite;
    Rect _window{0, 0, 1, 1};
    bool _open = false;
    uint32_t _first = 0;
    int _runs = 0;
};

class RenderItem {
public:
    virtual ~RenderItem();
    // Groups drawn in ascending order whatever their depth (overlays use 1+).
    int sortingLayer = 0;

    bool isVisible() const { return _visible; }
    virtual Component* renderComponent() = 0;
    virtual int renderSortingOrder() const = 0;
    // World point whose distance along the camera's forward sorts the item.
    virtual glm::vec3 renderSortPoint() const;
    // World-space box for visibility; false: nothing to show.
    virtual bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const = 0;
    // Batched items: Append their geometry. Others are drawn by the Renderer.
    virtual bool batched() const { return true; }
    // False: only watched for visibility, never drawn (VisibilityBox).
    virtual bool draws() const { return true; }
    virtual void AppendBatch(BatchBuilder& b) const = 0;
    // Record kind and detail ("Sprite", sprite name).
    virtual const char* RenderKindName() const = 0;
    virtual std::string RenderDetail() const { return {}; }
    virtual Color RenderColor() const { return Color::White(); }

    // The enabled items, in enabling order.
    static std::vector<RenderItem*> Enabled();
    static size_t EnabledCount();
    // Runs the visibility pass against these cameras (the Renderer calls it
    // after each frame with every enabled camera).
    static void UpdateVisibility(const std::vector<Camera*>& cameras);
    // The object's world matrix; within a render pass (building a frame and
    // its visibility, when nothing moves) computed once per item.
    const glm::mat4& RenderWorld() const;
    // Opens / closes a render pass (the Renderer and the visibility pass).
    static void BeginRenderPass();
    static void EndRenderPass();
    static bool InRenderPass();
    static uint64_t CurrentRenderPass(); // 0 outside a pass

    // The object's layer bit and destruction as the frame's build saw them
    // (written by the Renderer; the visibility pass of the same render pass
    // then does not read the object again).
    uint64_t _seenPass = 0;
    int _layerBit = 1;
    bool _destroying = false;

protected:
    void RegisterRender();
    void UnregisterRender();

private:
    friend struct RenderRegistry;
    int _slot = -1;
    uint64_t _sequence = 0;
    bool _visible = false;
    mutable glm::mat4 _world{1.0f};
    mutable uint64_t _worldPass = 0;

};

// World-space box of a transformed rectangle (for RenderBounds).
void BoundsOfCorners(const glm::vec3* corners, int count, glm::vec3& lo, glm::vec3& hi);

class TexturePages {
public:
    struct Entry {
        std::shared_ptr<Texture> page;
        Rect window; // v up, in the page
    };
    // Packs these textures into as few pages as fit (sides up to maxSide) and
    // registers them; textures already paged are skipped. Returns the number
    // of pages made. Textures that fit no page (larger than maxSide) stay on
    // their own.
    static int Add(const std::vector<std::shared_ptr<Texture>>& textures, int maxSide = 4096, int padding = 2);
    // The page entry of a texture, or nullptr.
    static const Entry* Find(const Texture* texture);
    static size_t PageCount();
    static void Clear();
};

} // namespace eng
