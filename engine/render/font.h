#pragma once
// Fonts through FreeType, rasterised on demand into one shared glyph atlas
// (an Alpha8 texture). Glyphs are cached per (font, pixel size, code point).
// When the atlas fills up it is cleared and its generation bumps; text caches
// compare the generation and lay themselves out again.
//
// Fonts are looked up by file stem ("DejaVuSans", "DejaVuSans-Bold") in
// $PARKHAVEN_FONT_DIR, then /usr/share/fonts/truetype/dejavu/ (Debian's
// fonts-dejavu-core); they are never copied into the repository.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

struct Glyph {
    float advance = 0;            // pixels
    int left = 0, top = 0;        // bitmap offset from the pen (top: above the baseline)
    int width = 0, height = 0;    // bitmap pixels
    Rect uv;                      // atlas window, v up
};

class GlyphAtlas {
public:
    static GlyphAtlas& Get();
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    uint64_t generation() const { return _generation; }
    // Reserves a w x h cell (with a 1 px gutter). False when full.
    bool Allocate(int w, int h, int& x, int& y);
    void Clear();

private:
    GlyphAtlas();
    std::shared_ptr<Texture> _texture;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    uint64_t _generation = 1;
};

class Font {
public:
    ~Font();
    // nullptr when the file cannot be opened.
    static std::shared_ptr<Font> LoadFile(const std::string& path);
    // By file stem in the font folders; nullptr when missing.
    static std::shared_ptr<Font> Get(std::string_view name);
    // DejaVu Sans and DejaVu Sans Bold; nullptr only when the package is missing.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> DefaultBold();
    static std::string FindFontFile(std::string_view name);

    const std::string& name() const { return _name; }
    // Rasterises when needed. A missing code point gives the font's
    // replacement glyph.
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    float Kerning(uint32_t left, uint32_t right, int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize); // negative
    float LineHeight(int pixelSize);

private:
    Font() = default;
    void SetSize(int pixelSize);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    uint64_t _atlasGeneration = 0;
    int _currentSize = 0;
};

} // namespace eng
