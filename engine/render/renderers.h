#pragma once
// World-space renderers, registered while enabled (batch2d.h).
//   MeshRenderer    a mesh with a material, lit or unlit, at the transform.
//                   A sprite-shader mesh of at most kBatchMaxVertices
//                   vertices (a quad whose uvs and colours animate) goes into
//                   the 2D batch; others are drawn one command each.
//   SpriteRenderer  a sprite as a quad (size = sprite pixels / pixelsPerUnit,
//                   or the drawn `size` when set), in the 2D batch, back to
//                   front after opaque meshes; equal distances fall back to
//                   sortingOrder.
//   VisibilityBox   draws nothing: a box (`size`, centred on the object) that
//                   gets the visibility callbacks like a renderer would.
// Only objects whose layer bit is in the camera's cullingMask are drawn.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/batch2d.h"
#include "engine/render/material.h"
#include "engine/render/render_fields.h" // field codecs for Color, sprites, materials
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace eng {

class FieldTable;

class MeshRenderer : public Component, public RenderItem {
public:
    std::shared_ptr<Mesh> mesh;
    // Shared: editing it changes every renderer using it. Use
    // GetMaterialInstance() for a private copy.
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    bool castShadows = false; // kept for templates; there are no shadows

    Material* GetMaterialInstance();
    static const FieldTable& Fields();

    // A small sprite-shader mesh: CPU-transformed into the 2D batch.
    bool IsBatched() const;
    void OnEnable() override { RegisterRender(); }
    void OnDisable() override { UnregisterRender(); }
    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return sortingOrder; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    bool batched() const override { return IsBatched(); }
    void AppendBatch(BatchBuilder& b) const override;
    const char* RenderKindName() const override { return "Mesh"; }
    std::string RenderDetail() const override;
    Color RenderColor() const override { return material ? material->color : Color::White(); }

private:
    bool _ownsInstance = false;
};

class SpriteRenderer : public Component, public RenderItem {
public:
    std::shared_ptr<Sprite> sprite;
    // Drawn size in local units; (0, 0) keeps the sprite's own size. The
    // quad grows from the pivot (a left pivot fills rightwards).
    glm::vec2 size{0.0f, 0.0f};
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    std::shared_ptr<Material> material; // optional; default: unlit sprite
    static const FieldTable& Fields();

    // The size drawn, local units.
    glm::vec2 drawnSize() const;
    // Sprite quad corners in world space: bottom-left, top-left, top-right,
    // bottom-right.
    void WorldCorners(glm::vec3 out[4]) const;
    void OnEnable() override { RegisterRender(); }
    void OnDisable() override { UnregisterRender(); }
    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return sortingOrder; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    void AppendBatch(BatchBuilder& b) const override;
    const char* RenderKindName() const override { return "Sprite"; }
    std::string RenderDetail() const override { return sprite ? sprite->name : std::string(); }
    Color RenderColor() const override { return color * (material ? material->color : Color::White()); }
};

class VisibilityBox : public Component, public RenderItem {
public:
    glm::vec2 size{0.2f, 1.0f}; // local units
    void OnEnable() override { RegisterRender(); }
    void OnDisable() override { UnregisterRender(); }
    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return 0; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    bool draws() const override { return false; }
    void AppendBatch(BatchBuilder&) const override {}
    const char* RenderKindName() const override { return "VisibilityBox"; }
    static const FieldTable& Fields();
};

} // namespace eng
