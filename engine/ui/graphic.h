#pragma once
// Things a canvas draws. Each Graphic fills a UIMeshBuilder with its
// geometry in its own rectangle space once per frame; the canvas pass
// transforms it to the screen, applies canvas-group alpha, masks and the
// selectable tint, and batches consecutive draws that share a texture.
//
//   Image     a sprite: Simple, Sliced (9-slice borders), Tiled (drawn as
//             sliced), Filled (horizontal, vertical, radial 90/180/360)
//   RawImage  a texture window (uvRect), e.g. a scrolling pattern
//   Text      lives in text.h
//
// raycastTarget decides whether the graphic catches pointer events.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/render_fields.h" // field codecs for Color, sprites, materials
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

class FieldTable;
class RectTransform;
class Canvas;

struct UIMeshVertex {
    glm::vec2 position; // element rectangle space
    glm::vec2 uv;
    Color32 color;
};

class UIMeshBuilder {
public:
    std::vector<UIMeshVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() { vertices.clear(); indices.clear(); }
    uint32_t AddVertex(glm::vec2 p, glm::vec2 uv, Color32 c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Axis-aligned quad with its uv window.
    void AddQuad(const Rect& r, const Rect& uv, Color32 c);
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // nullptr: the canvas default.
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    virtual const Texture* mainTexture() const { return nullptr; }
    // Geometry in rectangle space. `pixelScale` is screen pixels per unit.
    virtual void PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float pixelScale) = 0;
    // Preferred size for layouts (-1: none).
    virtual float preferredWidth() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual void SetNativeSize() {}
    // What draw records call it, and its detail (sprite name, text).
    virtual const char* DrawKindName() const = 0;
    virtual std::string DrawDetail() const { return {}; }

    // The selectable's transition colour, multiplied in at draw time.
    // duration > 0 fades over real time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tintColor() const { return _tint; }
    // Advances a running cross-fade (the canvas pass calls it).
    void TickCrossFade(float unscaledDelta, float scaledDelta);

    static const FieldTable& Fields();

private:
    Color _tint = Color::White();
    Color _tintFrom = Color::White(), _tintTo = Color::White();
    float _fadeT = 0.0f, _fadeDuration = 0.0f;
    bool _fadeUnscaled = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left,
// 2 top, 3 right.

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple; // "imageType" in templates
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float pixelScale) override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    void SetNativeSize() override;
    const char* DrawKindName() const override { return "Image"; }
    std::string DrawDetail() const override;
    // Unit size of the sprite (pixels scaled by pixelsPerUnit / 100).
    glm::vec2 SpriteUnitSize() const;

    static const FieldTable& Fields();
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    const Texture* mainTexture() const override { return texture.get(); }
    void PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float pixelScale) override;
    float preferredWidth() const override { return texture ? float(texture->width()) : 0.0f; }
    float preferredHeight() const override { return texture ? float(texture->height()) : 0.0f; }
    void SetNativeSize() override;
    const char* DrawKindName() const override { return "RawImage"; }
    std::string DrawDetail() const override { return texture ? texture->name : std::string(); }

    static const FieldTable& Fields();
};

// Mesh effects on the graphic of the same object: a copy of the geometry
// drawn underneath, offset by effectDistance (units; y up) in effectColor.
// Outline draws four copies (±x, ±y).
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
    static const FieldTable& Fields();
};

class Outline : public Shadow {
public:
    static const FieldTable& Fields();
};

} // namespace eng
