#pragma once
// A text label. Rendered with FreeType glyphs from the shared atlas,
// anti-aliased, at the screen's pixel density. Layout is cached and redone
// only when the text, a setting, the rectangle or the pixel scale changes.
// `text` may use the rich-text subset (see text_layout.h) when
// supportRichText is on.
#include <string>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace eng {

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font; // nullptr: DejaVu Sans (bold style: DejaVu Sans Bold)
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Set by an InputField while it has focus: caret before this plain
    // character index (-1: none).
    int caretIndex = -1;
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    float caretWidth = 2.0f;

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float pixelScale) override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    const char* DrawKindName() const override { return "Text"; }
    std::string DrawDetail() const override;

    // The layout for the current rectangle (pixelScale: screen pixels per unit).
    const TextLayout& GetLayout(float pixelScale = 0.0f) const;
    int lineCount() const { return GetLayout().lineCount; }

    static const FieldTable& Fields();

private:
    TextSettings Settings(const Rect& rect, float pixelScale) const;
    mutable TextLayout _layout;
    mutable TextSettings _cachedSettings;
    mutable std::string _cachedText;
    mutable bool _hasLayout = false;
    mutable float _lastPixelScale = 1.0f;
};

} // namespace eng
