#pragma once
// Two looping players of a regular grid sheet (tilesX x tilesY tiles, read
// left to right, top line first) for effects and decorations: a quad in the
// scene and a UI raw image. Both count from the game time at creation and
// loop for ever at `fps`; one frame (or none) never changes the picture.
// Tile f: column f mod tilesX, line f div tilesX; left = column / tilesX,
// bottom = (tilesY - 1 - line) / tilesY, size 1/tilesX by 1/tilesY.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"

namespace eng {
class MeshRenderer;
class RawImage;
} // namespace eng

namespace eng {
class Mesh;
}

// The uv window of tile `frame`.
eng::Rect SheetTile(int tilesX, int tilesY, int frame);
// The unit quad every sheet renderer draws: vertices (-0.5, -0.5), (0.5,
// 0.5), (0.5, -0.5), (-0.5, 0.5); triangles (0, 1, 2), (1, 0, 3); normals
// (0, 0, -1); uvs (0, 0), (1, 1), (1, 0), (0, 1); opaque white.
std::shared_ptr<eng::Mesh> MakeRenderPlaneQuad();
// Its uvs, vertex by vertex: (left, bottom), (right, top), (right, bottom),
// (left, top).
void SetRenderPlaneWindow(eng::Mesh& quad, float left, float bottom, float right, float top);

class SpriteSheetAnimationComponentCtrl : public eng::Component {
public:
    std::shared_ptr<eng::Material> material;
    eng::Handle<eng::GameObject> container;
    eng::Handle<eng::GameObject> renderPlane;
    eng::Handle<eng::MeshRenderer> meshFilter;
    int tilesX = 1, tilesY = 1;
    int framesCount = 1;
    float fps = 10.0f;
    float _currentFrame = -1.0f;
    float _playStartTime = 0.0f;

    void SetFrame(int frame);
    void SetTextureSheetData(int tilesX, int tilesY, int frames, float fps);
    // The quad under `container` when there is none.
    void CreateRenderPlane();
    void Awake() override;
    void Update() override;
    static const eng::FieldTable& Fields();
};

class UISpriteAnimationCtrl : public eng::Component {
public:
    int tilesX = 1, tilesY = 1;
    int framesCount = 1;
    float fps = 10.0f;
    eng::Handle<eng::RawImage> image;
    float currentFrame = -1.0f;
    float playStartTime = 0.0f;

    void SetFrame(int frame);
    void Awake() override;
    void Update() override;
    static const eng::FieldTable& Fields();
};
