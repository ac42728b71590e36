#pragma once
// World-space rich text (damage numbers, rewards over a unit) on the shared
// glyph atlas, drawn in the 2D batch. The text is laid out as a label would
// be (text_layout.h: colour, bold, size tags), with glyphs rasterised at
// `fontSize` pixels and `characterSize` world units per em, around the
// object's origin by `anchor`. It always reads left to right: under a
// mirrored parent (an enemy's x scale -1) the layout is mirrored back.
#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/render/batch2d.h"
#include "engine/render/text_layout.h"

namespace eng {

class FieldTable;

class TextRenderer : public Component, public RenderItem {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;           // raster pixels per em
    float characterSize = 0.3f;  // world units per em
    TextAnchor anchor = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    int sortingOrder = 0;

    // Glyph quads in world space, bottom-left, top-left, top-right,
    // bottom-right per glyph (tests read the reading direction from these).
    std::vector<std::array<glm::vec3, 4>> WorldGlyphs() const;

    void OnEnable() override { RegisterRender(); }
    void OnDisable() override { UnregisterRender(); }
    Component* renderComponent() override { return this; }
    int renderSortingOrder() const override { return sortingOrder; }
    bool RenderBounds(glm::vec3& lo, glm::vec3& hi) const override;
    void AppendBatch(BatchBuilder& b) const override;
    const char* RenderKindName() const override { return "WorldText"; }
    std::string RenderDetail() const override { return StripRichText(text); }
    Color RenderColor() const override { return color; }
    static const FieldTable& Fields();

private:
    const TextLayout& Layout() const;
    glm::mat4 TextToWorld() const;
    mutable TextLayout _layout;
    mutable TextSettings _laidSettings;
    mutable std::string _laidText;
    mutable bool _laid = false;
};

} // namespace eng
