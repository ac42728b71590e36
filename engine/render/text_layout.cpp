/*
 * Converts UTF-8 text with optional rich text tags into positioned glyph quads, caret positions
 * and preferred sizes. LayoutText drives it: Parse decodes the text and gives each character its
 * style, then a Layouter measures advances, breaks them into lines and emits quads. The steps
 * share character indices, so the measured arrays, line ranges and carets refer to the same parsed
 * list, with tags already removed. Measure must run before Break and Emit at the same scale, since
 * both read its results.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

// Malformed input becomes U+FFFD instead of failing. A bad lead or continuation byte skips a
// single byte, so the bytes after it are decoded afresh: C3 41 gives U+FFFD and then 'A'. A
// sequence cut off by the end of the text gives one U+FFFD and ends the decoding.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        // The high bits of the lead byte give the sequence length, and the rest start the value.
        // For E2 82 AC: 0x2, then 0x82 after the second byte, then 0x20AC.
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c >> 5) == 6) { cp = c & 0x1f; extra = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0f; extra = 2; }
        else if ((c >> 3) == 30) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xfffd); ++i; continue; }
        if (i + size_t(extra) >= s.size()) {
            out.push_back(0xfffd);
            break;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) { bad = true; break; }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (bad) { out.push_back(0xfffd); ++i; continue; }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The thresholds pick the shortest form: 0x20AC is below 0x10000, so it takes three bytes, E2 82
// AC.
std::string EncodeUtf8(const std::vector<uint32_t>& cps) {
    std::string s;
    for (uint32_t cp : cps) {
        if (cp < 0x80) s += char(cp);
        else if (cp < 0x800) { s += char(0xc0 | (cp >> 6)); s += char(0x80 | (cp & 0x3f)); }
        else if (cp < 0x10000) { s += char(0xe0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 0x3f)); s += char(0x80 | (cp & 0x3f)); }
        else { s += char(0xf0 | (cp >> 18)); s += char(0x80 | ((cp >> 12) & 0x3f)); s += char(0x80 | ((cp >> 6) & 0x3f)); s += char(0x80 | (cp & 0x3f)); }
    }
    return s;
}

namespace {

struct StyledChar {
    uint32_t cp;
    bool bold;
    float size; // canvas units before best-fit scaling
    Color32 color;
};

// Parses one tag at text[i] ('<'); returns the tag length or 0 when it is not a tag we know.
size_t ParseTag(const std::vector<uint32_t>& t, size_t i, std::string& name, std::string& value, bool& closing) {
    size_t j = i + 1;
    closing = false;
    if (j < t.size() && t[j] == '/') { closing = true; ++j; }
    std::string body;
    // The cap of 64 characters keeps a stray '<' from scanning the rest of the text.
    for (; j < t.size() && t[j] != '>' && body.size() < 64; ++j) {
        // Another '<' or a line break means the first '<' was ordinary text.
        if (t[j] == '<' || t[j] == '\n') return 0;
        body += char(t[j] < 128 ? t[j] : '?');
    }
    if (j >= t.size() || t[j] != '>') return 0;
    auto eq = body.find('=');
    name = body.substr(0, eq);
    value = eq == std::string::npos ? "" : body.substr(eq + 1);
    // An opening quote drops the first and last characters, so "red" in quotes becomes red; a lone
    // quote becomes empty.
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
    for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (name != "b" && name != "i" && name != "color" && name != "size") return 0;
    if (closing && !value.empty()) return 0;
    // The length counts both brackets, so "<b>" gives 3.
    return j - i + 1;
}

// Applies tags as it walks the text. A tag that is unknown or has an unusable value stays in the
// output as literal characters.
std::vector<StyledChar> Parse(std::string_view text, const TextSettings& s) {
    std::vector<uint32_t> cps = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    // A depth rather than a flag, so nested bold tags close one at a time.
    int bold = 0;
    // The bottom entry of each stack is the base style. Surplus closing tags leave it in place, so
    // back() is valid below.
    std::vector<Color32> colors{s.color.ToColor32()};
    std::vector<float> sizes{float(s.fontSize)};
    for (size_t i = 0; i < cps.size(); ++i) {
        if (s.richText && cps[i] == '<') {
            std::string name, value;
            bool closing;
            size_t len = ParseTag(cps, i, name, value, closing);
            bool ok = len > 0;
            if (ok) {
                // A closing tag without an opening one is swallowed and the depth stays at 0.
                // Italic tags are removed from the text but change no style.
                if (name == "b") bold += closing ? (bold > 0 ? -1 : 0) : 1;
                else if (name == "i") {
                } else if (name == "color") {
                    if (closing) { if (colors.size() > 1) colors.pop_back(); }
                    else {
                        Color c;
                        if (Color::Parse(value, c)) {
                            // Tag alpha multiplies the base alpha, so fading the whole text fades
                            // coloured parts too: 0.5 times 0.5 gives 0.25.
                            c.a *= s.color.a;
                            colors.push_back(c.ToColor32());
                        } else ok = false;
                    }
                } else if (name == "size") {
                    if (closing) { if (sizes.size() > 1) sizes.pop_back(); }
                    else {
                        char* end = nullptr;
                        double v = std::strtod(value.c_str(), &end);
                        // The whole value must be a number, so "20px" is refused; an empty value
                        // parses as 0 and is refused as well.
                        if (end && *end == '\0' && v > 0 && v < 1000) sizes.push_back(float(v));
                        else ok = false;
                    }
                }
            }
            if (ok) {
                // The loop's own ++i steps over the last character of the tag.
                i += len - 1;
                continue;
            }
        }
        // Dropped so that CRLF counts as one line break.
        if (cps[i] == '\r') continue;
        out.push_back({cps[i], baseBold || bold > 0, sizes.back(), colors.back()});
    }
    return out;
}

struct Line {
    // `end` leaves out the newline or space that caused the break.
    size_t start = 0, end = 0; // chars [start, end)
    float width = 0, ascent = 0, height = 0;
};

// Both arrays run parallel to the parsed characters; `px` is the pixel size each glyph was
// measured at, and Emit must fetch the same size.
struct Measured {
    std::vector<float> advance; // units
    std::vector<int> px;
};

// Keeps references to the settings and characters, so both must outlive it. Check ok() before
// measuring, because without a regular font there is nothing to measure with.
class Layouter {
public:
    Layouter(const TextSettings& s, const std::vector<StyledChar>& chars) : _s(s), _chars(chars) {
        _regular = s.font ? s.font : Font::Default();
        _bold = s.boldFont ? s.boldFont : Font::DefaultBold();
        if (!_bold) _bold = _regular;
    }
    bool ok() const { return _regular != nullptr; }

    Font& FontOf(const StyledChar& c) { return c.bold ? *_bold : *_regular; }
    // At least 1, so tiny scales still ask for a real size. 14 units at scale 1 and pixelScale 1.5
    // give 21 pixels.
    int PixelSize(float units, float scale) const {
        return std::max(1, int(std::lround(units * scale * _s.pixelScale)));
    }

    void Measure(float scale, Measured& m) {
        m.advance.resize(_chars.size());
        m.px.resize(_chars.size());
        for (size_t i = 0; i < _chars.size(); ++i) {
            int px = PixelSize(_chars[i].size, scale);
            m.px[i] = px;
            if (_chars[i].cp == '\n') { m.advance[i] = 0; continue; }
            float adv = FontOf(_chars[i]).GetGlyph(_chars[i].cp, px).advance;
            // Kerning needs both characters in the same font at the same pixel size; a style
            // change between them skips it.
            if (i > 0 && _chars[i - 1].bold == _chars[i].bold && m.px[i - 1] == px)
                adv += FontOf(_chars[i]).Kerning(_chars[i - 1].cp, _chars[i].cp, px);
            m.advance[i] = adv / _s.pixelScale;
        }
    }

    // Greedy breaking. With advances of 10 and a width of 45, "ab cd" overflows at 'd' (40 + 10),
    // so the first line is [0, 2) with width 20 and the next starts at 'c'.
    std::vector<Line> Break(const Measured& m, float scale, bool wrap) {
        std::vector<Line> lines;
        float maxW = _s.rect.width;
        Line cur;
        // SIZE_MAX means the current line has no space to break at yet.
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0;
        auto finish = [&](size_t end, float width) {
            cur.end = end;
            cur.width = width;
            lines.push_back(cur);
            cur = Line{};
        };
        float w = 0;
        for (size_t i = 0; i < _chars.size(); ++i) {
            uint32_t cp = _chars[i].cp;
            if (cp == '\n') {
                finish(i, w);
                cur.start = i + 1;
                w = 0;
                lastSpace = SIZE_MAX;
                continue;
            }
            float adv = m.advance[i];
            // Requiring i > cur.start leaves at least one character on each wrapped line, even in
            // a rect narrower than a glyph. Spaces may hang past the edge without wrapping, and
            // 0.01 absorbs rounding.
            if (wrap && i > cur.start && w + adv > maxW + 0.01f && cp != ' ') {
                if (lastSpace != SIZE_MAX && lastSpace > cur.start) {
                    size_t next = lastSpace + 1;
                    finish(lastSpace, widthAtSpace);
                    cur.start = next;
                    w = 0;
                    // The characters after the space move to the new line, so their width is
                    // summed again.
                    for (size_t k = next; k < i; ++k) w += m.advance[k];
                } else {
                    // With no usable space, the word itself is split before this character.
                    finish(i, w);
                    cur.start = i;
                    w = 0;
                }
                lastSpace = SIZE_MAX;
            }
            if (cp == ' ') {
                lastSpace = i;
                widthAtSpace = w;
            }
            w += adv;
        }
        // Runs for empty text too, so there is at least one line to give the caret a height.
        finish(_chars.size(), w);
        for (auto& l : lines) {
            // Trailing spaces do not count for alignment.
            size_t e = l.end;
            float tw = l.width;
            while (e > l.start && _chars[e - 1].cp == ' ') tw -= m.advance[--e];
            l.width = std::max(0.0f, tw);
            // The regular font at the base size sets a minimum, so blank lines keep their height;
            // larger characters then raise it. The scale is already in baseUnits, hence 1.0 in the
            // next call.
            float baseUnits = float(_s.fontSize) * scale;
            int basePx = PixelSize(baseUnits, 1.0f);
            l.ascent = _regular->Ascender(basePx) / _s.pixelScale;
            l.height = _regular->LineHeight(basePx) / _s.pixelScale;
            for (size_t k = l.start; k < l.end; ++k) {
                Font& f = FontOf(_chars[k]);
                l.ascent = std::max(l.ascent, f.Ascender(m.px[k]) / _s.pixelScale);
                l.height = std::max(l.height, f.LineHeight(m.px[k]) / _s.pixelScale);
            }
            l.height *= _s.lineSpacing;
        }
        return lines;
    }

    static float TotalHeight(const std::vector<Line>& lines) {
        float h = 0;
        for (auto& l : lines) h += l.height;
        return h;
    }

    // Places lines from the top down with y pointing up, so `y` falls by each line's height.
    void Emit(const Measured& m, std::vector<Line> lines, TextLayout& out) {
        const Rect& r = _s.rect;
        bool truncate = _s.verticalOverflow == VerticalWrapMode::Truncate;
        // Whole lines are dropped from the first that does not fit: with height 50 and lines of
        // 20, two stay, since 60 exceeds 51.
        if (truncate) {
            float h = 0;
            size_t keep = 0;
            for (; keep < lines.size(); ++keep) {
                if (h + lines[keep].height > r.height + 1.0f) break;
                h += lines[keep].height;
            }
            lines.resize(keep);
        }
        out.lineCount = int(lines.size());
        float total = TotalHeight(lines);
        // Alignment values run in rows of three: 4 gives row 1, column 1, centred both ways.
        int row = int(_s.alignment) / 3, col = int(_s.alignment) % 3;
        // For a middle row in a rect from 0 to 100 with 40 units of text, the top is 50 + 20 = 70
        // and the block ends at 30.
        float top = row == 0 ? r.yMax() : row == 1 ? r.y + r.height * 0.5f + total * 0.5f : r.y + total;
        float ps = _s.pixelScale;
        // One caret per character plus one for the end. Prefilling gives characters on truncated
        // lines a defined position.
        out.carets.assign(_chars.size() + 1, {{r.x, top}, lines.empty() ? 0.0f : lines[0].height});
        float y = top;
        for (auto& l : lines) {
            float baseline = y - l.ascent;
            float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - l.width) * 0.5f : r.xMax() - l.width;
            // Baseline and glyph x are rounded to whole pixels, but `pen` stays unrounded so the
            // errors do not add up along the line.
            float basePx = std::round(baseline * ps);
            float pen = x;
            for (size_t k = l.start; k < l.end; ++k) {
                out.carets[k] = {{pen, baseline}, l.height};
                const StyledChar& c = _chars[k];
                const Glyph& g = FontOf(c).GetGlyph(c.cp, m.px[k]);
                // Blank glyphs and fully transparent characters get no quad but still advance the
                // pen.
                if (g.width > 0 && c.color.a > 0) {
                    float gx = std::round(pen * ps) + float(g.left);
                    float gy = basePx + float(g.top) - float(g.height);
                    out.glyphs.push_back({{gx / ps, gy / ps, g.width / ps, g.height / ps}, g.uv, c.color});
                }
                pen += m.advance[k];
            }
            // Caret after the last character of the line (and on the break char).
            size_t after = std::min(l.end, _chars.size());
            // When a word was split, this index is also the next line's first character, and that
            // line then overwrites it with its own start.
            out.carets[after] = {{pen, baseline}, l.height};
            y -= l.height;
        }
    }

private:
    const TextSettings& _s;
    const std::vector<StyledChar>& _chars;
    std::shared_ptr<Font> _regular, _bold;
};

} // namespace

// Parse also drops '\r', so the result can differ from the input even without tags.
std::string StripRichText(std::string_view text) {
    TextSettings s;
    auto chars = Parse(text, s);
    std::vector<uint32_t> cps;
    for (auto& c : chars) cps.push_back(c.cp);
    return EncodeUtf8(cps);
}

void LayoutText(std::string_view text, const TextSettings& settings, TextLayout& out) {
    out = TextLayout{};
    auto chars = Parse(text, settings);
    {
        std::vector<uint32_t> cps;
        cps.reserve(chars.size());
        for (auto& c : chars) cps.push_back(c.cp);
        out.plainText = EncodeUtf8(cps);
    }
    Layouter e(settings, chars);
    // plainText is already filled at this point; without a font or a positive size the rest of the
    // output keeps its defaults.
    if (!e.ok() || settings.fontSize <= 0) return;
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;

    for (int attempt = 0; attempt < 2; ++attempt) {
        // Fetching glyphs can reset the atlas, which makes the coordinates already stored stale. A
        // changed generation triggers one more full pass, and no more than that.
        uint64_t gen = GlyphAtlas::Get().generation();
        out.glyphs.clear();
        float scale = 1.0f;
        Measured m;
        if (settings.bestFit && settings.fontSize > 0) {
            // Binary search for the largest size that fits, assuming smaller sizes fit whenever a
            // larger one does. From 10 to 40 it tries 25, then 33 if that fits. If nothing fits,
            // the minimum is used.
            int lo = std::max(1, settings.minSize), hi = std::max(lo, settings.maxSize), best = lo;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                // Scaling relative to fontSize keeps size tags in proportion: at base 20, trying
                // 10 gives 0.5, so a tagged 40 becomes 20.
                float sc = float(mid) / float(settings.fontSize);
                e.Measure(sc, m);
                auto lines = e.Break(m, sc, wrap);
                float maxW = 0;
                for (auto& l : lines) maxW = std::max(maxW, l.width);
                // Width is tested only without wrapping, since Break already limits wrapped lines.
                bool fits = Layouter::TotalHeight(lines) <= settings.rect.height + 0.5f && (wrap || maxW <= settings.rect.width + 0.5f);
                if (fits) { best = mid; lo = mid + 1; }
                else hi = mid - 1;
            }
            scale = float(best) / float(settings.fontSize);
            out.usedFontSize = best;
        } else {
            out.usedFontSize = settings.fontSize;
        }
        e.Measure(scale, m);
        // Preferred width counts explicit line breaks only, while preferred height uses the real
        // wrapping. Both are taken before Emit truncates.
        auto unwrapped = e.Break(m, scale, false);
        for (auto& l : unwrapped) out.preferredWidth = std::max(out.preferredWidth, l.width);
        auto lines = e.Break(m, scale, wrap);
        out.preferredHeight = Layouter::TotalHeight(lines);
        e.Emit(m, lines, out);
        out.atlasGeneration = GlyphAtlas::Get().generation();
        if (out.atlasGeneration == gen) break; // atlas was not reset under us
    }
}

} // namespace eng
