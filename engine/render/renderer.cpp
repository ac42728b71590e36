/*
 * Turns the enabled render items into a DrawList and hands it to the current device. In the Render
 * phase, Run builds the list with one pass per screen camera and the UI last, draws it, then
 * updates visibility. Camera::Render uses the same AppendCamera step for a single camera, but
 * draws offscreen and stores the pixels in its target texture. Commands refer to their camera by
 * its index in the list, so a camera's pass is added before its commands.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/batch2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "engine/render/software_device.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui_pass.h"

namespace eng {

namespace {

NullRenderDevice& SharedNull() {
    static NullRenderDevice d;
    return d;
}
// Not owned: a device must be unset with SetDevice(nullptr) before it is destroyed.
RenderDevice* gDevice = nullptr;

} // namespace

RenderDevice& Graphics::Device() { return gDevice ? *gDevice : SharedNull(); }
NullRenderDevice* Graphics::NullDevice() { return gDevice ? nullptr : &SharedNull(); }
void Graphics::SetDevice(RenderDevice* device) { gDevice = device; }

Renderer& Renderer::Get() {
    static Renderer r;
    return r;
}

// Opens the render pass itself, so Build finds one running and leaves it open for the visibility
// update.
void Renderer::Run(Phase phase) {
    if (phase != Phase::Render) return;
    // One pass for the build and the visibility after drawing: nothing
    // moves in between, so each item's world matrix is computed once.
    RenderItem::BeginRenderPass();
    Build(_list);
    Graphics::Device().Render(_list);
    ++_frames;
    RenderItem::UpdateVisibility(Camera::allCameras());
    RenderItem::EndRenderPass();
}

namespace {

// Light and screen fields every list carries.
void BeginList(DrawList& out, int width, int height) {
    out.Clear();
    out.screenWidth = width;
    out.screenHeight = height;
    out.ambient = RenderSettings::ambientLight;
    if (Light* sun = Light::sun()) {
        out.lightDirection = sun->transform()->forward();
        out.lightColor = sun->color * sun->intensity;
    } else {
        // With no sun the light is black, so this direction just keeps the field a valid unit
        // vector.
        out.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        out.lightColor = Color(0, 0, 0, 1);
    }
}

// One camera's pass: its opaque meshes, then the transparent ones and the
// 2D batch back to front.
void AppendCamera(DrawList& out, Camera* cam, const std::vector<RenderItem*>& items) {
    const size_t ci = out.cameras.size();
    CameraPass pass;
    pass.view = cam->ViewMatrix();
    pass.projection = cam->ProjectionMatrix();
    pass.position = cam->transform()->position();
    pass.clearFlags = cam->clearFlags;
    pass.backgroundColor = cam->backgroundColor;
    Rect pr = cam->pixelRect();
    pass.viewport = {int(pr.x), int(pr.y), int(pr.width), int(pr.height)};
    out.cameras.push_back(pass);
    glm::vec3 camPos = pass.position, camFwd = cam->transform()->forward();

    // An item held back for sorting. `depth` is the distance along the camera's forward axis, not
    // the straight-line distance: a camera at z = -10 facing +Z sees an item at z = 5 at depth 15.
    struct Later {
        int layer;
        float depth;
        int order;
        size_t index; // registry order
        RenderItem* item;
    };
    std::vector<Later> later;
    later.reserve(items.size());
    auto record = [&](RenderItem* it, uint32_t command) {
        if (!out.keepRecords) return;
        DrawRecord rec;
        Component* c = it->renderComponent();
        rec.object = c->gameObject()->Id();
        rec.kind = it->RenderKindName();
        rec.detail = it->RenderDetail();
        rec.color = it->RenderColor();
        rec.command = command;
        glm::vec3 lo, hi;
        if (rec.kind != "Mesh" && it->RenderBounds(lo, hi)) {
            glm::vec3 s = cam->WorldToScreenPoint(lo), e = cam->WorldToScreenPoint(hi);
            // Projection can swap the corners, hence min and abs: x values 300 and 100 give a rect
            // at 100, 200 wide.
            rec.screenRect = {std::min(s.x, e.x), std::min(s.y, e.y), std::abs(e.x - s.x), std::abs(e.y - s.y)};
        }
        out.records.push_back(std::move(rec));
    };

    // One mesh drawn on its own (not batched).
    auto meshCommand = [&](const MeshRenderer* mr, bool transparent) {
        const Material* mat = mr->material.get();
        DrawCommand cmd;
        cmd.kind = DrawKind::Mesh;
        cmd.cameraIndex = int(ci);
        cmd.mesh = mr->mesh.get();
        cmd.model = mr->RenderWorld();
        cmd.shader = mat ? mat->shader : ShaderKind::Lit;
        cmd.color = mat ? mat->color : Color::White();
        cmd.intensity = mat ? mat->intensity : 0.0f;
        cmd.texture = mat && mat->mainTexture ? mat->mainTexture.get() : nullptr;
        cmd.transparent = transparent;
        out.commands.push_back(cmd);
    };

    for (size_t i = 0; i < items.size(); ++i) {
        RenderItem* it = items[i];
        Component* comp = it->renderComponent();
        GameObject* go = comp->gameObject();
        // Stamped ahead of the skip tests, so culled items carry this pass's values too.
        it->_seenPass = RenderItem::CurrentRenderPass();
        // The mask keeps the shift within 0 to 31: layer 5 gives bit 32, and layer 33 wraps to
        // layer 1's bit.
        it->_layerBit = 1 << (go->layer & 31);
        it->_destroying = go->IsDestroying();
        if (!it->draws() || it->_destroying || (cam->cullingMask & it->_layerBit) == 0) continue;
        auto* mr = dynamic_cast<MeshRenderer*>(it);
        if (mr && !mr->mesh) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(it); sr && !sr->sprite) continue;
        const Material* mat = mr ? mr->material.get() : nullptr;
        // Whatever is not a plain opaque mesh waits for the sort. Opaque meshes are emitted at
        // once in registry order, and so come before this camera's blended items.
        const bool transparent = !mr || mr->IsBatched() || (mat && (mat->transparent || mat->shader == ShaderKind::Sprite));
        if (!transparent) {
            meshCommand(mr, false);
            record(it, uint32_t(out.commands.size() - 1));
            continue;
        }
        later.push_back({it->sortingLayer, glm::dot(it->renderSortPoint() - camPos, camFwd), it->renderSortingOrder(), i, it});
    }
    // Layer, then far to near; equal depth falls back to the sorting
    // order, then to the registry order.
    std::sort(later.begin(), later.end(), [](const Later& a, const Later& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable; the unique index settles ties, so equal items do not swap
        // places between frames.
        return a.index < b.index;
    });
    BatchBuilder batch(out, int(ci));
    for (const Later& l : later) {
        RenderItem* it = l.item;
        if (it->batched()) {
            it->AppendBatch(batch);
            record(it, batch.currentCommand());
            continue;
        }
        // Closes the pending batch so that items sorted before this mesh stay before it in the
        // command list.
        batch.Flush();
        // The cast relies on batched() being true for every item that is not a MeshRenderer.
        meshCommand(static_cast<MeshRenderer*>(it), true);
        record(it, uint32_t(out.commands.size() - 1));
    }
    batch.Flush();
}

} // namespace

void Renderer::Build(DrawList& out) {
    // Begins and ends a pass only when the caller has none open, so Build also works outside Run.
    const bool ownPass = !RenderItem::InRenderPass();
    if (ownPass) RenderItem::BeginRenderPass();
    BeginList(out, Screen::width(), Screen::height());
    const std::vector<RenderItem*> items = RenderItem::Enabled();
    std::vector<Camera*> cameras = Camera::allCameras();
    // Cameras with a target texture are drawn by Camera::Render, not to the screen.
    std::erase_if(cameras, [](Camera* c) { return c->targetTexture != nullptr; });
    out.clearColor = cameras.empty() ? Color::Black() : cameras.front()->backgroundColor;
    for (Camera* cam : cameras) AppendCamera(out, cam, items);
    if (ownPass) RenderItem::EndRenderPass();

    // Appended after the cameras so the UI lies on top; this happens even with no camera.
    UIPass::Rebuild();
    UIPass::AppendDrawList(out);
}

} // namespace eng

namespace eng {

// Adds one camera's pass without the UI; the list is sized to reach the far edge of the camera's
// pixel rect.
void Renderer::BuildCamera(DrawList& out, Camera& camera) {
    const Rect pr = camera.pixelRect();
    BeginList(out, int(pr.x + pr.width), int(pr.y + pr.height));
    out.clearColor = camera.backgroundColor;
    AppendCamera(out, &camera, RenderItem::Enabled());
}

// Needs an RGBA8 target, and leaves its pixels untouched when it returns false.
bool Camera::Render() {
    if (!targetTexture || targetTexture->format() != TextureFormat::RGBA8) return false;
    DrawList list;
    list.keepRecords = false;
    Renderer::Get().BuildCamera(list, *this);
    const int w = targetTexture->width(), h = targetTexture->height();
    // RenderOffscreen sizes its output from these fields, and the size test below expects exactly
    // the target's: 256 x 128 needs 131072 bytes.
    list.screenWidth = w, list.screenHeight = h;
    std::vector<uint8_t> rgba;
    RenderDevice& device = Graphics::Device();
    // The null device is skipped, and the software device steps in for it or for a device that
    // fails.
    bool ok = !device.IsNull() && device.RenderOffscreen(list, rgba);
    if (!ok) {
        static SoftwareRenderDevice software;
        ok = software.RenderOffscreen(list, rgba);
    }
    if (!ok || rgba.size() != size_t(w) * h * 4) return false;
    targetTexture->pixels() = std::move(rgba);
    targetTexture->Apply();
    return true;
}

} // namespace eng
