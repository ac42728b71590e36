/*
 * Turns a string into textured glyph quads in world space for the 2D batch. Drawing and the bounds
 * query both start from a cached layout in font pixels and carry its corners through one matrix,
 * which joins the object's world frame with the pixel-to-world scale. The cache is checked on use
 * inside const methods, so its members are mutable and the public fields can be changed without
 * notifying anyone.
 */
#include "engine/render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/font.h"
#include "engine/render/render_fields.h"
#include "engine/templates/fields.h"

namespace eng {

// Settings, text and atlas generation must all match for the cached layout to be reused; the
// generation counts because the glyphs' uv windows point into the atlas. The result refers to the
// cache itself, so a later call may overwrite it.
const TextLayout& TextRenderer::Layout() const {
    TextSettings s;
    s.fontSize = std::max(1, fontSize);
    s.fontStyle = fontStyle;
    s.alignment = anchor;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.richText = richText;
    s.color = Color::White(); // the renderer's colour tints at drawing
    // With an empty rectangle the anchor falls on the object's origin, and the two Overflow modes
    // keep the text from being wrapped or cut to fit it.
    s.rect = {0, 0, 0, 0};
    const uint64_t gen = GlyphAtlas::Get().generation();
    if (!_laid || s != _laidSettings || text != _laidText || _layout.atlasGeneration != gen) {
        LayoutText(text, s, _layout);
        _laidSettings = s;
        _laidText = text;
        _laid = true;
    }
    return _layout;
}

glm::mat4 TextRenderer::TextToWorld() const {
    glm::mat4 m = RenderWorld();
    // A mirrored frame would print the text backwards: mirror it back.
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // One em is fontSize layout units, so the defaults give 0.3 / 32 = 0.009375 world units per
    // unit.
    const float k = characterSize / float(std::max(1, fontSize));
    return m * glm::scale(glm::mat4(1.0f), glm::vec3(det < 0.0f ? -k : k, k, 1.0f));
}

std::vector<std::array<glm::vec3, 4>> TextRenderer::WorldGlyphs() const {
    std::vector<std::array<glm::vec3, 4>> out;
    const TextLayout& l = Layout();
    glm::mat4 m = TextToWorld();
    for (const LaidGlyph& g : l.glyphs) {
        const Rect& q = g.quad;
        out.push_back({glm::vec3(m * glm::vec4(q.x, q.y, 0, 1)), glm::vec3(m * glm::vec4(q.x, q.yMax(), 0, 1)),
                       glm::vec3(m * glm::vec4(q.xMax(), q.yMax(), 0, 1)), glm::vec3(m * glm::vec4(q.xMax(), q.y, 0, 1))});
    }
    return out;
}

bool TextRenderer::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    auto glyphs = WorldGlyphs();
    if (glyphs.empty()) return false;
    // Starting from a real corner keeps the origin out of the box when the text lies elsewhere.
    lo = hi = glyphs[0][0];
    for (const auto& g : glyphs)
        for (const glm::vec3& p : g) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    return true;
}

void TextRenderer::AppendBatch(BatchBuilder& b) const {
    const TextLayout& l = Layout();
    if (l.glyphs.empty()) return;
    b.Use(GlyphAtlas::Get().texture().get(), ShaderKind::Sprite);
    glm::mat4 m = TextToWorld();
    for (const LaidGlyph& g : l.glyphs) {
        const Rect& q = g.quad;
        // Tag colours are multiplied by the renderer's colour here, so changing `color` needs no
        // new layout.
        Color32 c = (Color::FromColor32(g.color) * color).ToColor32();
        b.Quad(glm::vec3(m * glm::vec4(q.x, q.y, 0, 1)), glm::vec3(m * glm::vec4(q.x, q.yMax(), 0, 1)),
               glm::vec3(m * glm::vec4(q.xMax(), q.yMax(), 0, 1)), glm::vec3(m * glm::vec4(q.xMax(), q.y, 0, 1)), g.uv, c);
    }
}

const FieldTable& TextRenderer::Fields() {
    static const FieldTable table =
        FieldsOf<TextRenderer>()
            .Add("text", &TextRenderer::text)
            .Add("color", &TextRenderer::color)
            .Add("fontSize", &TextRenderer::fontSize).Range(1, 512)
            .Add("characterSize", &TextRenderer::characterSize).Range(0.0001, 1000)
            .Enum("anchor", &TextRenderer::anchor,
                  {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}})
            .Add("richText", &TextRenderer::richText)
            .Add("sortingOrder", &TextRenderer::sortingOrder);
    return table;
}

PARKHAVEN_COMPONENT(TextRenderer);

} // namespace eng
