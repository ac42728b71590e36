/*
 * Lays out a label's string and turns the result into textured quads. The public fields are packed
 * into a TextSettings value, which GetLayout compares with the one from its last run; mesh
 * building, preferred sizes and the line count share that one cached layout. The cache members are
 * mutable so that const queries can refresh it. GetLayout returns a reference to the member, so a
 * later call may change what it refers to.
 */
#include "engine/ui/text.h"

#include "engine/render/render_fields.h"
#include "engine/ui/rect_transform.h"

namespace eng {

const Texture* Text::mainTexture() const { return GlyphAtlas::Get().texture().get(); }

TextSettings Text::Settings(const Rect& rect, float pixelScale) const {
    TextSettings s;
    s.font = font;
    s.boldFont = nullptr;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.color = Color::White(); // the graphic colour is applied per vertex later
    s.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
    s.rect = rect;
    return s;
}

// A scale of 0 or less means "same as last time". After drawing at scale 2, preferredWidth()
// passes 0 and reuses the layout made at 2 instead of forcing a new one at 1.
const TextLayout& Text::GetLayout(float pixelScale) const {
    if (pixelScale <= 0) pixelScale = _lastPixelScale;
    _lastPixelScale = pixelScale;
    auto* rt = GetComponent<RectTransform>();
    Rect rect = rt ? rt->rect() : Rect{0, 0, 100, 30};
    TextSettings s = Settings(rect, pixelScale);
    // The string is compared separately because TextSettings does not hold it. The atlas
    // generation is part of the test because the glyph uvs refer to the atlas and go stale when it
    // changes.
    if (!_hasLayout || !(s == _cachedSettings) || _cachedText != text ||
        _layout.atlasGeneration != GlyphAtlas::Get().generation()) {
        LayoutText(text, s, _layout);
        _cachedSettings = s;
        _cachedText = text;
        _hasLayout = true;
    }
    return _layout;
}

void Text::PopulateMesh(UIMeshBuilder& mb, const Rect&, float pixelScale) {
    const TextLayout& l = GetLayout(pixelScale);
    for (auto& g : l.glyphs) mb.AddQuad(g.quad, g.uv, g.color);
    if (caretIndex >= 0 && !l.carets.empty()) {
        // An index past the end falls back to the last caret slot: with 4 slots, index 9 uses slot
        // 3.
        size_t i = std::min(size_t(caretIndex), l.carets.size() - 1);
        auto& c = l.carets[i];
        float h = c.height > 0 ? c.height : float(fontSize);
        // The bar reaches a little below the caret position: a height of 20 spans from 4.4 below
        // it to 14.6 above it.
        Rect q{c.position.x, c.position.y - h * 0.22f, caretWidth, h * 0.95f};
        // The atlas corner texel is always empty, so sample a solid texel:
        // the caret uses uv (-1) which the shader treats as solid colour.
        mb.AddQuad(q, {-1, -1, 0, 0}, caretColor.ToColor32());
    }
}

// The cached plain text is used only if it was made from the current string; otherwise the markup
// is stripped directly, so asking for the detail does not trigger a layout.
std::string Text::DrawDetail() const {
    if (_hasLayout && _cachedText == text) return _layout.plainText;
    return StripRichText(text);
}

float Text::preferredWidth() const { return GetLayout().preferredWidth; }
float Text::preferredHeight() const { return GetLayout().preferredHeight; }

const FieldTable& Text::Fields() {
    static const FieldTable table =
        FieldsOf<Text>()
            .Base<Graphic>()
            .Add("text", &Text::text)
            .Add("font", &Text::font)
            .Add("fontSize", &Text::fontSize).Range(1, 500)
            .Enum("fontStyle", &Text::fontStyle,
                  {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}, {"Italic", FontStyle::Italic},
                   {"BoldAndItalic", FontStyle::BoldAndItalic}})
            .Enum("alignment", &Text::alignment,
                  {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}})
            .Enum("horizontalOverflow", &Text::horizontalOverflow,
                  {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
            .Enum("verticalOverflow", &Text::verticalOverflow,
                  {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
            .Add("lineSpacing", &Text::lineSpacing).Range(0.1, 10)
            .Add("supportRichText", &Text::supportRichText)
            .Add("resizeTextForBestFit", &Text::resizeTextForBestFit)
            .Add("resizeTextMinSize", &Text::resizeTextMinSize).Range(1, 500)
            .Add("resizeTextMaxSize", &Text::resizeTextMaxSize).Range(1, 500);
    return table;
}

PARKHAVEN_COMPONENT(Text);

} // namespace eng
