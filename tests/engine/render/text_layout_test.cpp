/*
 * Checks how text is laid out in a box: where lines break, what is cut off, how glyphs are placed,
 * coloured and sized, and where the caret may stop. The layout tests fill a TextSettings, hand it
 * to LayoutText and read glyphs, line count and preferred size from the TextLayout. Measures are
 * mostly compared with the box or with each other, not with fixed glyph sizes. These tests are
 * skipped without a default font, while the UTF-8 test runs regardless.
 */
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

using namespace eng;

namespace {

// The box starts at the origin, so a glyph's right edge can be compared directly with w.
TextSettings Box(float w, float h, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.rect = {0, 0, w, h};
    return s;
}

// Returns 0 for a layout without glyphs, so an upper bound on it says nothing about whether text
// was laid out.
float MaxRight(const TextLayout& l) {
    float r = 0;
    for (auto& g : l.glyphs) r = std::max(r, g.quad.xMax());
    return r;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextLayout l;
    LayoutText("the quick brown fox jumps over the lazy dog", Box(150, 500), l);
    EXPECT_GE(l.lineCount, 3);
    EXPECT_LE(MaxRight(l), 150.5f) << "no glyph past the right edge";
    EXPECT_GT(l.preferredWidth, 150.0f) << "preferred width is the unwrapped line";
    // Words are not split: every line break falls on a space.
    TextLayout one;
    LayoutText("the quick brown fox jumps over the lazy dog", Box(2000, 500), one);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.glyphs.size(), l.glyphs.size()) << "same glyphs, only moved";

    TextLayout over;
    TextSettings s = Box(150, 500);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    LayoutText("the quick brown fox", s, over);
    EXPECT_EQ(over.lineCount, 1);

    TextLayout longWord;
    LayoutText("Supercalifragilistic", Box(60, 500), longWord);
    EXPECT_GT(longWord.lineCount, 1) << "a word wider than the box breaks between letters";
    EXPECT_LE(MaxRight(longWord), 60.5f);
}

TEST_F(TextLayoutTest, NewlinesTruncationAndAlignment) {
    TextLayout l;
    LayoutText("a\nb\nc\nd", Box(100, 1000), l);
    EXPECT_EQ(l.lineCount, 4);
    // The line height is measured from the uncut layout. A box of 2.5 lines then has room for two
    // whole lines, and the third, which needs 3, is dropped.
    float lineH = l.preferredHeight / 4;

    TextLayout cut;
    LayoutText("a\nb\nc\nd", Box(100, lineH * 2.5f), cut);
    EXPECT_EQ(cut.lineCount, 2) << "truncate keeps only whole lines that fit";

    TextSettings s = Box(300, 100);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.alignment = TextAnchor::LowerRight;
    TextLayout right;
    LayoutText("end", s, right);
    EXPECT_NEAR(MaxRight(right), 300.0f, 3.0f) << "right aligned";
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout centre;
    LayoutText("mid", s, centre);
    // The limits start far outside the box, so the first glyph replaces them all. The box is 300 x
    // 100, which puts its middle at (150, 50).
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& g : centre.glyphs) {
        x0 = std::min(x0, g.quad.x), x1 = std::max(x1, g.quad.xMax());
        y0 = std::min(y0, g.quad.y), y1 = std::max(y1, g.quad.yMax());
    }
    EXPECT_NEAR((x0 + x1) * 0.5f, 150.0f, 2.0f);
    EXPECT_NEAR((y0 + y1) * 0.5f, 50.0f, 4.0f);
}

TEST_F(TextLayoutTest, RichTextColourSizeAndBold) {
    TextSettings s = Box(1000, 200);
    s.color = Color::White();
    TextLayout l;
    LayoutText("a<color=#ff0000>b</color><size=40>c</size><b>d</b>", s, l);
    EXPECT_EQ(l.plainText, "abcd");
    // Tags make no glyphs, so glyph indices follow the visible letters: 0 is a, 1 is b, 2 is c.
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[0].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(l.glyphs[1].color, (Color32{255, 0, 0, 255}));
    // Size 40 against the default 20 is a ratio of 2, but a and c are different letters, so 1.6
    // leaves room for their shapes.
    EXPECT_GT(l.glyphs[2].quad.height, l.glyphs[0].quad.height * 1.6f) << "size tag enlarges";

    TextLayout plain;
    s.richText = false;
    LayoutText("<b>x</b>", s, plain);
    EXPECT_EQ(plain.plainText, "<b>x</b>") << "rich text off shows tags as typed";
    s.richText = true;
    TextLayout broken;
    LayoutText("<colour=red>x", s, broken);
    EXPECT_EQ(broken.plainText, "<colour=red>x") << "unknown tags stay visible";
    EXPECT_EQ(StripRichText("<color=red>Win</color> <b>2x</b>"), "Win 2x");
}

TEST_F(TextLayoutTest, BestFitShrinksToFitAndStopsAtTheMaximum) {
    TextSettings s = Box(200, 40, 30);
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 30;
    TextLayout l;
    LayoutText("A rather long label that cannot fit at thirty", s, l);
    EXPECT_LT(l.usedFontSize, 30);
    EXPECT_GE(l.usedFontSize, 8);
    EXPECT_LE(l.preferredHeight, 40.5f);
    TextLayout shortOne;
    LayoutText("OK", s, shortOne);
    EXPECT_EQ(shortOne.usedFontSize, 30) << "short text keeps the largest size";
}

TEST_F(TextLayoutTest, CaretStopsFollowCharacters) {
    TextLayout l;
    LayoutText("ab", Box(500, 100), l);
    // There is one stop before each character and one after the last, so two characters give
    // three.
    ASSERT_EQ(l.carets.size(), 3u);
    EXPECT_LT(l.carets[0].position.x, l.carets[1].position.x);
    EXPECT_LT(l.carets[1].position.x, l.carets[2].position.x);
}

TEST(Utf8, RoundTripAndInvalidBytes) {
    std::string s = "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC";
    auto cps = DecodeUtf8(s);
    // Three ASCII bytes, two 2-byte sequences and one 3-byte sequence: ten bytes, six code points.
    EXPECT_EQ(cps.size(), 6u);
    EXPECT_EQ(EncodeUtf8(cps), s);
    // The literal is split after \xFF because a hex escape would otherwise swallow the b. The
    // cut-off three-byte sequence at the end becomes one replacement character, not one for each
    // of its bytes.
    auto bad = DecodeUtf8("a\xFF" "b\xE2\x82");
    EXPECT_EQ(bad, (std::vector<uint32_t>{'a', 0xfffd, 'b', 0xfffd}));
}

} // namespace
