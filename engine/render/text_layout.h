#pragma once
// Lays out text in a rectangle: rich-text subset, wrapping, alignment,
// vertical truncation and best fit. Pure function of its inputs plus the
// glyph atlas, so labels cache the result until something changes.
//
// Rich text (when enabled): <b>..</b>, <i>..</i> (kept upright: DejaVu
// oblique is not shipped in the core package), <color=#RRGGBB[AA]|name>..</color>,
// <size=N>..</size>. A tag that does not parse is shown as written.
//
// Units: `fontSize` and the rectangle are canvas units; glyphs are rasterised
// at fontSize x pixelScale so text stays crisp when the canvas is scaled.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/font.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;     // nullptr: DejaVu Sans
    std::shared_ptr<Font> boldFont; // nullptr: DejaVu Sans Bold
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::White();
    float pixelScale = 1.0f;
    Rect rect{0, 0, 100, 30}; // local rectangle the text lives in
    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    Rect quad; // local units
    Rect uv;
    Color32 color;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    // Caret stops: one per visible character boundary (index i = before the
    // i-th plain character; the last is after the text). x and baseline y in
    // local units, plus the line height.
    struct Caret {
        glm::vec2 position;
        float height;
    };
    std::vector<Caret> carets;
    std::string plainText; // text without tags
    int lineCount = 0;
    int usedFontSize = 0;
    float preferredWidth = 0;  // unwrapped width of the widest line
    float preferredHeight = 0; // height of the wrapped lines at the rect width
    uint64_t atlasGeneration = 0;
};

void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out);
// The plain characters of a rich text (tags removed).
std::string StripRichText(std::string_view text);
// UTF-8 helpers for text fields.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
std::string EncodeUtf8(const std::vector<uint32_t>& cps);

} // namespace eng
