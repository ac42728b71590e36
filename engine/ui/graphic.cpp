/*
 * Turns UI images into triangles and runs the tint fade that graphics share. Image::PopulateMesh
 * picks a path from the image type: one quad, a grid of nine for bordered sprites, a shortened
 * quad for linear fills or a fan for radial ones, built through UIMeshBuilder in rectangle space
 * with y up. Vertices come out white; neither color nor the tint is applied here. The mesh and
 * mainTexture fall back to the same white sprite, so uv and texture stay matched.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_fields.h"
#include "engine/render/sprites.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Returns the new vertex's index for use in AddTriangle; it holds until Clear.
uint32_t UIMeshBuilder::AddVertex(glm::vec2 p, glm::vec2 uv, Color32 c) {
    vertices.push_back({p, uv, c});
    return uint32_t(vertices.size() - 1);
}

// Corners go bottom-left, top-left, top-right, bottom-right. Both triangles share the diagonal a-d
// and wind clockwise with y up.
void UIMeshBuilder::AddQuad(const Rect& r, const Rect& uv, Color32 c) {
    uint32_t a = AddVertex({r.x, r.y}, {uv.x, uv.y}, c);
    uint32_t b = AddVertex({r.x, r.yMax()}, {uv.x, uv.yMax()}, c);
    uint32_t d = AddVertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c);
    uint32_t e = AddVertex({r.xMax(), r.y}, {uv.xMax(), uv.y}, c);
    AddTriangle(a, b, d);
    AddTriangle(a, d, e);
}

// Null without an owning object, so the callers here test the result.
RectTransform* Graphic::rectTransform() const { return gameObject() ? GetComponent<RectTransform>() : nullptr; }

// A zero or negative duration sets the tint at once and cancels a running fade. Otherwise the fade
// starts from the tint of this moment, so one fade interrupting another causes no jump.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    if (duration <= 0.0f) {
        _tint = _tintFrom = _tintTo = target;
        _fadeDuration = 0.0f;
        return;
    }
    _tintFrom = _tint;
    _tintTo = target;
    _fadeT = 0.0f;
    _fadeDuration = duration;
    _fadeUnscaled = ignoreTimeScale;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(_tint.WithAlpha(alpha), duration, ignoreTimeScale);
}

void Graphic::TickCrossFade(float unscaledDelta, float scaledDelta) {
    // _fadeDuration doubles as the running flag: 0 means no fade, and reaching the end resets it.
    // With a duration of 0.2, a first tick of 0.05 gives k = 0.25; the cap at 1 keeps a long frame
    // from overshooting _tintTo.
    if (_fadeDuration <= 0.0f) return;
    _fadeT += _fadeUnscaled ? unscaledDelta : scaledDelta;
    float k = std::min(1.0f, _fadeT / _fadeDuration);
    _tint = Color::Lerp(_tintFrom, _tintTo, k);
    if (k >= 1.0f) _fadeDuration = 0.0f;
}

// ---- Image ----

const Texture* Image::mainTexture() const {
    const Sprite* s = sprite ? sprite.get() : Sprites::White().get();
    return s->texture.get();
}

// A side of 64 pixels at 200 pixels per unit gives k = 0.5 and 32 units. The floor of 0.01 keeps
// the division away from zero.
glm::vec2 Image::SpriteUnitSize() const {
    if (!sprite) return {0, 0};
    float k = 100.0f / std::max(0.01f, sprite->pixelsPerUnit);
    return sprite->size() * k;
}

// Reports 0 without a sprite, unlike the base class, whose -1 means no preference.
float Image::preferredWidth() const { return sprite ? SpriteUnitSize().x : 0.0f; }
float Image::preferredHeight() const { return sprite ? SpriteUnitSize().y : 0.0f; }

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    glm::vec2 s = SpriteUnitSize();
    // The anchors are collapsed onto anchorMin, so a stretched element loses its stretch when it
    // takes the sprite's size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = s;
}

std::string Image::DrawDetail() const { return sprite ? sprite->name : std::string(); }

namespace {

glm::vec2 UvAt(const Rect& rect, const Rect& uv, glm::vec2 p) {
    float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f;
    float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where a ray from c at `deg` leaves the rectangle.
glm::vec2 ExitPoint(const Rect& r, glm::vec2 c, float deg) {
    // The smallest t wins, that is the first edge the ray reaches. Components below 1e-6 count as
    // zero because cos(90 degrees) in floats is a tiny remnant; with c lying on an edge, that
    // remnant would give t = 0 and collapse the exit point onto c.
    float a = glm::radians(deg);
    glm::vec2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}

// Fills the part of r swept around c, positive angles being counter-clockwise. The outline is the
// two exit points plus the corners passed between them, each keyed by its fraction t of the sweep.
// In a square with c in the middle, start 90 and sweep -90, the top-right corner lies at 45
// degrees: rel = -45, t = 0.5, so the fan gets two triangles.
void RadialFan(UIMeshBuilder& mb, const Rect& r, const Rect& uv, glm::vec2 c, float startDeg, float sweepDeg, Color32 col) {
    if (std::abs(sweepDeg) < 1e-4f) return;
    struct P { float t; glm::vec2 p; };
    std::vector<P> pts;
    pts.push_back({0.0f, ExitPoint(r, c, startDeg)});
    glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (auto& k : corners) {
        glm::vec2 d = k - c;
        // For Radial90 the centre is itself a corner and has no direction to measure.
        if (glm::length(d) < 1e-4f) continue;
        float ang = glm::degrees(std::atan2(d.y, d.x));
        // Position of the corner along the sweep, 0..1.
        float rel = ang - startDeg;
        // Gives rel the sign of the sweep, so t is not negative and corners past the end get a t
        // above 1.
        if (sweepDeg > 0) { while (rel < 0) rel += 360; while (rel >= 360) rel -= 360; }
        else { while (rel > 0) rel -= 360; while (rel <= -360) rel += 360; }
        float t = rel / sweepDeg;
        // Corners at the very start or end coincide with the exit points already listed; keeping
        // them would add triangles of no area.
        if (t > 1e-4f && t < 1.0f - 1e-4f) pts.push_back({t, k});
    }
    pts.push_back({1.0f, ExitPoint(r, c, startDeg + sweepDeg)});
    // Corners were visited in a fixed order, so they must be put in sweep order before neighbours
    // are joined.
    std::sort(pts.begin(), pts.end(), [](const P& a, const P& b) { return a.t < b.t; });
    // Sweeps beyond one corner-to-corner span need the in-between exit points
    // so triangles stay inside the rectangle; corners already guarantee that.
    uint32_t centre = mb.AddVertex(c, UvAt(r, uv, c), col);
    uint32_t prev = mb.AddVertex(pts[0].p, UvAt(r, uv, pts[0].p), col);
    for (size_t i = 1; i < pts.size(); ++i) {
        uint32_t cur = mb.AddVertex(pts[i].p, UvAt(r, uv, pts[i].p), col);
        mb.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}

} // namespace

void Image::PopulateMesh(UIMeshBuilder& mb, const Rect& rectIn, float) {
    const Sprite* s = sprite ? sprite.get() : Sprites::White().get();
    Rect rect = rectIn;
    Rect uv = s->UvRect();
    Color32 col{255, 255, 255, 255};

    if (preserveAspect && sprite && (type == ImageType::Simple || type == ImageType::Filled)) {
        glm::vec2 ss = s->size();
        if (ss.x > 0 && ss.y > 0 && rect.width > 0 && rect.height > 0) {
            float sa = ss.x / ss.y, ra = rect.width / rect.height;
            glm::vec2 pv = rectTransform() ? rectTransform()->pivot : glm::vec2(0.5f);
            // The sprite is wider than the rectangle, so height gives way, and the pivot shares
            // out the spare space. A 200x100 sprite in a 100x100 rectangle gets h = 50, and a
            // pivot y of 0.5 moves it up by 25.
            if (sa > ra) {
                float h = rect.width / sa;
                rect.y += (rect.height - h) * pv.y;
                rect.height = h;
            } else {
                float w = rect.height * sa;
                rect.x += (rect.width - w) * pv.x;
                rect.width = w;
            }
        }
    }

    // Sliced or Tiled images without a sprite or border skip this block and end as the plain quad
    // below.
    bool sliced = (type == ImageType::Sliced || type == ImageType::Tiled) && sprite && s->HasBorder();
    if (sliced) {
        // Converts border pixels to units as SpriteUnitSize does, then divides by the multiplier:
        // a value of 2 halves the drawn border.
        float k = 100.0f / std::max(0.01f, s->pixelsPerUnit) / std::max(0.01f, pixelsPerUnitMultiplier);
        glm::vec4 b = s->border * k; // units: left, bottom, right, top
        // Shrink borders proportionally when the rectangle is too small.
        float sx = (b.x + b.z) > rect.width && (b.x + b.z) > 0 ? rect.width / (b.x + b.z) : 1.0f;
        // Borders of 20 and 20 on a side of 30 scale by 30 / 40 = 0.75 to 15 each, which leaves
        // the middle cell no size.
        float sy = (b.y + b.w) > rect.height && (b.y + b.w) > 0 ? rect.height / (b.y + b.w) : 1.0f;
        b.x *= sx; b.z *= sx; b.y *= sy; b.w *= sy;
        float tw = s->texture ? float(s->texture->width()) : 1.0f, th = s->texture ? float(s->texture->height()) : 1.0f;
        // Taken from the unscaled pixel border, so a shrunken border still shows its whole strip
        // of the texture.
        glm::vec4 ub{s->border.x / tw, s->border.y / th, s->border.z / tw, s->border.w / th};
        float xs[4] = {rect.x, rect.x + b.x, rect.xMax() - b.z, rect.xMax()};
        float ys[4] = {rect.y, rect.y + b.y, rect.yMax() - b.w, rect.yMax()};
        float us[4] = {uv.x, uv.x + ub.x, uv.xMax() - ub.z, uv.xMax()};
        float vs[4] = {uv.y, uv.y + ub.y, uv.yMax() - ub.w, uv.yMax()};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                // Skips cells emptied by a zero border or by the shrinking above.
                if (q.width <= 0 || q.height <= 0) continue;
                mb.AddQuad(q, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, col);
            }
        return;
    }

    if (type != ImageType::Filled || fillAmount >= 1.0f) {
        mb.AddQuad(rect, uv, col);
        return;
    }
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        // Rectangle and uv shrink by the same factor, so the picture is uncovered rather than
        // squeezed. With width 200, f = 0.25 and origin 1, the quad is 50 wide and starts at xMax
        // - 50.
        Rect q = rect, u = uv;
        q.width *= f;
        u.width *= f;
        if (fillOrigin == 1) {
            q.x = rect.xMax() - q.width;
            u.x = uv.xMax() - u.width;
        }
        mb.AddQuad(q, u, col);
        break;
    }
    case FillMethod::Vertical: {
        Rect q = rect, u = uv;
        q.height *= f;
        u.height *= f;
        if (fillOrigin == 1) {
            q.y = rect.yMax() - q.height;
            u.y = uv.yMax() - u.height;
        }
        mb.AddQuad(q, u, col);
        break;
    }
    case FillMethod::Radial360: {
        // Start angles in degrees, 0 pointing right, indexed by fillOrigin. Origin 2 starts at 90;
        // clockwise with f = 0.25 it sweeps to 0, the top-right quarter.
        static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        float start = starts[std::clamp(fillOrigin, 0, 3)];
        RadialFan(mb, rect, uv, rect.center(), start, (fillClockwise ? -360.0f : 360.0f) * f, col);
        break;
    }
    case FillMethod::Radial180: {
        glm::vec2 centres[4] = {{rect.center().x, rect.y}, {rect.x, rect.center().y}, {rect.center().x, rect.yMax()},
                                {rect.xMax(), rect.center().y}};
        // The centre is the middle of the origin's edge, and cwStart is where a clockwise half
        // turn begins. Counter-clockwise starts from the other end: for origin 0, 180 to 0 becomes
        // 0 to 180.
        static const float cwStart[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        int o = std::clamp(fillOrigin, 0, 3);
        float start = fillClockwise ? cwStart[o] : cwStart[o] - 180.0f;
        RadialFan(mb, rect, uv, centres[o], start, (fillClockwise ? -180.0f : 180.0f) * f, col);
        break;
    }
    case FillMethod::Radial90: {
        glm::vec2 centres[4] = {{rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
        // The centre is the origin's corner and the sweep spans its inner angle. Origin 1,
        // top-left, runs from 0 to -90 clockwise, or from -90 to 0 counter-clockwise.
        static const float cwStart[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        int o = std::clamp(fillOrigin, 0, 3);
        float start = fillClockwise ? cwStart[o] : cwStart[o] - 90.0f;
        RadialFan(mb, rect, uv, centres[o], start, (fillClockwise ? -90.0f : 90.0f) * f, col);
        break;
    }
    }
}

// ---- RawImage ----

void RawImage::PopulateMesh(UIMeshBuilder& mb, const Rect& rect, float) {
    mb.AddQuad(rect, uvRect, {255, 255, 255, 255});
}

// Sizes to the visible window: a texture 256 wide with uvRect.width 0.5 gives 128.
void RawImage::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !texture) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {float(texture->width()) * uvRect.width, float(texture->height()) * uvRect.height};
}

// ---- fields ----

const FieldTable& Graphic::Fields() {
    // A function-local static, built on the first call and shared by later ones.
    static const FieldTable table = FieldsOf<Graphic>()
                                        .Add("color", &Graphic::color)
                                        .Add("raycastTarget", &Graphic::raycastTarget)
                                        .Add("material", &Graphic::material);
    return table;
}

const FieldTable& Image::Fields() {
    static const FieldTable table =
        FieldsOf<Image>()
            .Base<Graphic>()
            .Add("sprite", &Image::sprite)
            .Enum("imageType", &Image::type, // "type" names the component class
                  {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}})
            .Enum("fillMethod", &Image::fillMethod,
                  {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial90", FillMethod::Radial90},
                   {"Radial180", FillMethod::Radial180}, {"Radial360", FillMethod::Radial360}})
            .Add("fillOrigin", &Image::fillOrigin).Range(0, 3)
            .Add("fillAmount", &Image::fillAmount).Range(0, 1)
            .Add("fillClockwise", &Image::fillClockwise)
            .Add("fillCenter", &Image::fillCenter)
            .Add("preserveAspect", &Image::preserveAspect)
            .Add("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier).Range(0.01, 100);
    return table;
}

const FieldTable& RawImage::Fields() {
    static const FieldTable table =
        FieldsOf<RawImage>().Base<Graphic>().Add("texture", &RawImage::texture).Add("uvRect", &RawImage::uvRect);
    return table;
}

const FieldTable& Shadow::Fields() {
    static const FieldTable table = FieldsOf<Shadow>()
                                        .Add("effectColor", &Shadow::effectColor)
                                        .Add("effectDistance", &Shadow::effectDistance)
                                        .Add("useGraphicAlpha", &Shadow::useGraphicAlpha);
    return table;
}

const FieldTable& Outline::Fields() {
    // Adds no keys of its own and names Shadow as its base table.
    static const FieldTable table = FieldsOf<Outline>().Base<Shadow>();
    return table;
}

PARKHAVEN_COMPONENT(Image);
PARKHAVEN_COMPONENT(RawImage);
PARKHAVEN_COMPONENT(Shadow);
PARKHAVEN_COMPONENT(Outline);

} // namespace eng
