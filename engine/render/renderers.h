#pragma once
// World-space renderers walked by the Renderer system each frame.
//   MeshRenderer    a mesh with a material, lit or unlit, at the transform.
//   SpriteRenderer  a sprite as a quad (size = sprite pixels / pixelsPerUnit),
//                   alpha-blended and drawn back to front after opaque meshes;
//                   equal distances fall back to sortingOrder.
// Only objects whose layer bit is in the camera's cullingMask are drawn.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/render_fields.h" // field codecs for Color, sprites, materials
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace eng {

class FieldTable;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Shared: editing it changes every renderer using it. Use
    // GetMaterialInstance() for a private copy.
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    bool castShadows = false; // kept for templates; there are no shadows

    Material* GetMaterialInstance();
    static const FieldTable& Fields();

private:
    bool _ownsInstance = false;
};

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    std::shared_ptr<Material> material; // optional; default: unlit sprite
    static const FieldTable& Fields();
};

} // namespace eng
