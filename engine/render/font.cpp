/*
 * Loads font faces through FreeType and rasterizes glyphs on demand into one atlas texture shared
 * by every font. Get finds and caches a Font by name; GetGlyph then renders a missing glyph, asks
 * GlyphAtlas for room, copies the pixels and remembers the metrics and UV window. When the atlas
 * fills up it is wiped and its generation rises, which makes each Font drop its cached glyphs at
 * its next GetGlyph call.
 */
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/log.h"

namespace eng {

namespace {
constexpr int kAtlasSize = 2048;

FT_Library Library() {
    // Initialization runs once; after a failure the handle stays null and LoadFile returns nullptr
    // each time.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) Log::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}
} // namespace

GlyphAtlas::GlyphAtlas() {
    _texture = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::Alpha8);
    _texture->name = "GlyphAtlas";
}

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

// Packs in rows, left to right, with a one-pixel gap: a 10-wide glyph placed at x = 1 moves the
// pen to 12. A row is as high as its tallest glyph.
bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    int size = _texture->width();
    // Rejects what would not fit even an empty atlas, border included.
    if (w + 2 > size || h + 2 > size) return false;
    if (_penX + w + 1 > size) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > size) return false;
    x = _penX;
    y = _penY;
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

void GlyphAtlas::Clear() {
    std::fill(_texture->pixels().begin(), _texture->pixels().end(), 0);
    _texture->Apply();
    _penX = _penY = 1;
    _rowHeight = 0;
    // Tells fonts that the UVs they cached no longer point at their glyphs.
    ++_generation;
}

struct Font::Impl {
    FT_Face face = nullptr;
};

Font::~Font() {
    // The face can be null when LoadFile drops a Font whose file did not open.
    if (_impl && _impl->face) FT_Done_Face(_impl->face);
}

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    std::shared_ptr<Font> f(new Font());
    f->_impl = std::make_unique<Impl>();
    if (FT_New_Face(lib, path.c_str(), 0, &f->_impl->face)) return nullptr;
    f->_name = std::filesystem::path(path).stem().string();
    return f;
}

std::string Font::FindFontFile(std::string_view name) {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("PARKHAVEN_FONT_DIR")) dirs.emplace_back(env);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    for (auto& d : dirs) {
        std::string p = d + "/" + std::string(name) + ".ttf";
        // With an error code, a failing file check counts as "not there" instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}

std::shared_ptr<Font> Font::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string path = FindFontFile(name);
    std::shared_ptr<Font> f = path.empty() ? nullptr : LoadFile(path);
    if (!f) Log::Warning("Font not found: " + std::string(name));
    // Misses are cached as null too, so a missing font is searched for and warned about once per
    // name.
    cache.emplace(std::string(name), f);
    return f;
}

std::shared_ptr<Font> Font::Default() { return Get("DejaVuSans"); }
std::shared_ptr<Font> Font::DefaultBold() { return Get("DejaVuSans-Bold"); }

void Font::SetSize(int pixelSize) {
    // The pixel size is state on the face, so metrics, kerning and rendering all set it first.
    if (_currentSize == pixelSize) return;
    FT_Set_Pixel_Sizes(_impl->face, 0, FT_UInt(pixelSize));
    _currentSize = pixelSize;
}

const Glyph& Font::GetGlyph(uint32_t cp, int pixelSize) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    if (_atlasGeneration != atlas.generation()) {
        _glyphs.clear();
        _atlasGeneration = atlas.generation();
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Size in the high half, code point in the low half, so the same character at two sizes gets
    // two entries.
    uint64_t key = (uint64_t(pixelSize) << 32) | cp;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    SetSize(pixelSize);
    FT_Face face = _impl->face;
    // A character the font lacks gives index 0, which draws the font's missing-glyph shape.
    FT_UInt index = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        FT_GlyphSlot slot = face->glyph;
        FT_Bitmap& bm = slot->bitmap;
        // FreeType advances are in 1/64 pixel: 640 means 10 pixels.
        g.advance = float(slot->advance.x) / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.height = int(bm.rows);
        // Blank glyphs such as a space take no atlas room but keep their advance.
        if (g.width > 0 && g.height > 0) {
            int x = 0, y = 0;
            if (!atlas.Allocate(g.width, g.height, x, y)) {
                // Full: start over. Callers notice the new generation.
                atlas.Clear();
                // This ends the life of every Glyph reference this font returned earlier.
                _glyphs.clear();
                _atlasGeneration = atlas.generation();
                atlas.Allocate(g.width, g.height, x, y);
            }
            Texture& tex = *atlas.texture();
            for (int r = 0; r < g.height; ++r)
                for (int c = 0; c < g.width; ++c)
                    tex.pixels()[size_t(y + r) * tex.width() + size_t(x + c)] = bm.buffer[r * bm.pitch + c];
            tex.Apply();
            float tw = float(tex.width()), th = float(tex.height());
            // Pixels are stored top row first while v points up, so the window's bottom edge is
            // flipped: y = 1 and height 20 give 1 - 21/2048.
            g.uv = {x / tw, 1.0f - (y + g.height) / th, g.width / tw, g.height / th};
        }
    }
    return _glyphs.emplace(key, g).first->second;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelSize) {
    FT_Face face = _impl->face;
    if (!FT_HAS_KERNING(face)) return 0.0f;
    SetSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k);
    return float(k.x) / 64.0f;
}

float Font::Ascender(int pixelSize) {
    SetSize(pixelSize);
    return float(_impl->face->size->metrics.ascender) / 64.0f;
}
float Font::Descender(int pixelSize) {
    SetSize(pixelSize);
    return float(_impl->face->size->metrics.descender) / 64.0f;
}
float Font::LineHeight(int pixelSize) {
    // Line metrics belong to the size currently set on the face, hence SetSize before reading
    // them.
    SetSize(pixelSize);
    return float(_impl->face->size->metrics.height) / 64.0f;
}

} // namespace eng
