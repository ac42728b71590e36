/*
 * Draws a line of text into a texture made at run time and shows it on a mesh through an unlit
 * material. Awake finds or adds the renderer, creates the texture and hooks it to the material;
 * after that each SetText stores the string and redraws the whole image. _Draw decodes the UTF-8
 * text to code points, picks a font size that fits, then blends each glyph's coverage from the
 * shared glyph atlas over the plate colour on the CPU. Nothing is drawn until the texture exists,
 * so text set before Awake waits for Awake's own draw.
 */
#include "vehicle/NumberPlateTextCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/render_fields.h"
#include "engine/render/renderers.h"
#include "engine/render/texture.h"

const eng::FieldTable& NumberPlateTextCtrl::Fields() {
    using N = NumberPlateTextCtrl;
    static const eng::FieldTable table = eng::FieldsOf<N>()
        .Add("size", &N::size)
        .Add("textureWidth", &N::textureWidth).Range(8, 2048)
        .Add("textureHeight", &N::textureHeight).Range(8, 2048)
        .Add("textColor", &N::textColor)
        .Add("plateColor", &N::plateColor)
        .Add("text", &N::text);
    return table;
}
PARKHAVEN_COMPONENT(NumberPlateTextCtrl);

namespace {
// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps only the payload bits of the lead byte. For C3 A9 the length is 2, the mask 0x1F
        // and the start value 3; the loop then gives (3 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character right behind it
        // survives: C3 41 gives U+FFFD and then 'A'.
        i += ok ? size_t(len) : 1;
    }
    return out;
}
} // namespace

void NumberPlateTextCtrl::Awake() {
    auto* r = GetComponent<eng::MeshRenderer>();
    if (!r) r = gameObject()->AddComponent<eng::MeshRenderer>();
    // A mesh already on the renderer is kept, so size matters only when there is none.
    if (!r->mesh) r->mesh = eng::Mesh::Quad(size.x, size.y);
    _texture = std::make_shared<eng::Texture>(textureWidth, textureHeight);
    _texture->name = "NumberPlate";
    eng::Material* m = r->GetMaterialInstance();
    m->shader = eng::ShaderKind::Unlit;
    m->color = eng::Color::White();
    m->mainTexture = _texture;
    _Draw();
}

void NumberPlateTextCtrl::SetText(std::string_view value) {
    text = std::string(value);
    _Draw();
}

void NumberPlateTextCtrl::_Draw() {
    if (!_texture) return;
    eng::Texture& tex = *_texture;
    tex.Fill(plateColor.ToColor32());
    // A thin border like a real plate.
    const eng::Color32 edge = textColor.ToColor32();
    // The frame sits one pixel in from each side, leaving the outermost ring in the plate colour.
    for (int x = 0; x < tex.width(); ++x) {
        tex.SetPixel(x, 1, edge);
        tex.SetPixel(x, tex.height() - 2, edge);
    }
    for (int y = 1; y < tex.height() - 1; ++y) {
        tex.SetPixel(1, y, edge);
        tex.SetPixel(tex.width() - 2, y, edge);
    }
    auto font = eng::Font::DefaultBold();
    if (!font || text.empty()) {
        tex.Apply();
        return;
    }
    const std::u32string cps = Decode(text);
    // Pick the largest size whose line fits inside the border.
    const int margin = 6;
    // With a height of 56 the search starts at int(44 * 1.25) = 55 pixels and steps down until the
    // line is no wider than the texture less both margins, 244 of 256.
    int px = std::max(8, int(float(tex.height() - 2 * margin) * 1.25f));
    float width = 0.0f;
    for (; px > 6; --px) {
        width = 0.0f;
        for (char32_t cp : cps) width += font->GetGlyph(uint32_t(cp), px).advance;
        if (width <= float(tex.width() - 2 * margin)) break;
    }
    const float ascender = font->Ascender(px), descender = font->Descender(px);
    // Centres the span from ascender to descender; the descender is negative. With height 56,
    // ascender 40 and descender -10 the baseline is 43, leaving 3 pixels above and below.
    const float baseline = (float(tex.height()) + (ascender + descender)) / 2.0f; // from the top
    float pen = (float(tex.width()) - width) / 2.0f;
    const eng::Texture& atlas = *eng::GlyphAtlas::Get().texture();
    const float aw = float(atlas.width()), ah = float(atlas.height());
    for (char32_t cp : cps) {
        const eng::Glyph& g = font->GetGlyph(uint32_t(cp), px);
        if (g.width > 0 && g.height > 0) {
            const int ax = int(std::lround(g.uv.x * aw));
            // The glyph's uv counts from the bottom while the atlas rows are read from the top,
            // hence the flip. Rounding recovers whole texels from the float coordinates.
            const int ay = int(std::lround((1.0f - g.uv.y - g.uv.height) * ah));
            const int ox = int(std::lround(pen)) + g.left;
            const int oy = int(std::lround(baseline)) - g.top;
            for (int r = 0; r < g.height; ++r)
                for (int c = 0; c < g.width; ++c) {
                    const int x = ox + c, y = oy + r;
                    if (x < 0 || y < 0 || x >= tex.width() || y >= tex.height()) continue;
                    const float a = atlas.pixels()[size_t(ay + r) * size_t(atlas.width()) + size_t(ax + c)] / 255.0f;
                    if (a <= 0.0f) continue;
                    const eng::Color under = eng::Color::FromColor32(tex.GetPixel(x, y));
                    tex.SetPixel(x, y, eng::Color::Lerp(under, textColor, a).ToColor32());
                }
        }
        pen += g.advance;
    }
    tex.Apply();
}
