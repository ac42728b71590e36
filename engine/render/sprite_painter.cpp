/*
 * Draws pictures from signed distance functions, which are negative inside a shape and positive
 * outside, with y up and the image's short side as the unit. Shapes are closures holding copies of
 * their inputs, so they can be nested freely by the combining functions. Fill samples a shape at
 * each pixel centre, turns distance into coverage and blends the paint over what is there, so
 * calls run from back to front. The float pixels stay premultiplied until ToRGBA8 converts them to
 * straight-alpha bytes.
 */
#include "engine/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

Sdf Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// half is the full extent with the rounding included, as the radius is taken off before measuring
// and subtracted again after. With half 0.4 and radius 0.1, a point 0.4 to the right gives q.x =
// 0.1 and a distance of 0.
Sdf Box(glm::vec2 c, glm::vec2 half, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Segment(glm::vec2 a, glm::vec2 b, float hw) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // Clamping h to the ends gives round caps. The floor on the divisor turns a segment of
        // zero length into a circle instead of 0 / 0.
        float h = std::clamp(glm::dot(pa, ba) / std::max(1e-9f, glm::dot(ba, ba)), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - hw;
    };
}

// Keeps the smallest squared distance to an edge and flips the sign at each crossing, so either
// winding works. Needs at least one vertex, since v[0] is read unconditionally.
Sdf Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(1e-9f, glm::dot(e, e)), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Ring(glm::vec2 c, float r, float hw) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - hw; };
}

// Outer and inner points alternate, 180 / n degrees apart. With n = 5 that is 10 points at 36
// degrees, and rot = 90 puts a tip at the top.
Sdf Star(glm::vec2 c, float outer, float inner, int n, float rot) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = glm::radians(rot) + float(i) * 3.14159265f / float(n);
        float r = i % 2 ? inner : outer;
        pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(pts);
}

Sdf Ellipse(glm::vec2 c, glm::vec2 r) {
    // Approximate distance: good enough for soft shapes and highlights.
    return [=](glm::vec2 p) {
        glm::vec2 q = (p - c) / r;
        float k = glm::length(q);
        // Exact at the outline but short along the longer axis: with radii 0.4 and 0.2, a point
        // 0.6 out in x gives 0.5 * 0.2 = 0.1, not 0.2.
        return (k - 1.0f) * std::min(r.x, r.y);
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        float d = 1e9f;
        for (auto& s : parts) d = std::min(d, s(p));
        return d;
    };
}
Sdf Subtract(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Sdf Offset(Sdf a, float grow) {
    return [=](glm::vec2 p) { return a(p) - grow; };
}
Sdf Move(Sdf a, glm::vec2 by) {
    return [=](glm::vec2 p) { return a(p - by); };
}
Sdf Rotate(Sdf a, glm::vec2 c, float deg) {
    // The sample point is turned by -deg, which turns the shape itself by +deg, counter-clockwise.
    float r = glm::radians(-deg), cs = std::cos(r), sn = std::sin(r);
    return [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        return a(c + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    };
}

Color Paint::At(float y) const {
    if (y1 == y0) return bottom;
    float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
    return Color::Lerp(bottom, top, t);
}

Painter::Painter(int w, int h) : _w(w), _h(h), _px(size_t(w) * h, glm::vec4(0.0f)) {}

void Painter::Fill(const Sdf& shape, const Paint& paint, float blur, float opacity) {
    float scale = float(std::min(_w, _h));
    float blurPx = blur * scale;
    for (int y = 0; y < _h; ++y) {
        float v = 1.0f - (float(y) + 0.5f) / float(_h);
        for (int x = 0; x < _w; ++x) {
            glm::vec2 p{(float(x) + 0.5f) / float(_w), v};
            // Non-square images keep unit-box units on the short side.
            if (_w != _h) p = {(float(x) + 0.5f) / scale, (float(_h - y) - 0.5f) / scale};
            float d = shape(p) * scale;
            float cov;
            // The blur ramp is centred on the outline: full coverage at -blurPx / 2, half at 0,
            // none at +blurPx / 2, then smoothed. Below half a pixel, a one-pixel ramp does the
            // antialiasing and avoids dividing by zero.
            if (blurPx > 0.5f) cov = std::clamp(0.5f - d / blurPx, 0.0f, 1.0f), cov = cov * cov * (3 - 2 * cov);
            else cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            // Rescaled so that gradients span the image height as 0 to 1 whatever its proportions.
            Color c = paint.At(p.y * (_w != _h ? scale / float(_h) : 1.0f));
            float a = c.a * cov * opacity;
            glm::vec4& dst = _px[size_t(y) * _w + x];
            dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
    }
}

std::vector<uint8_t> Painter::ToRGBA8() const {
    std::vector<uint8_t> out(size_t(_w) * _h * 4, 0);
    std::vector<bool> covered(size_t(_w) * _h, false);
    for (size_t i = 0; i < _px.size(); ++i) {
        const glm::vec4& p = _px[i];
        if (p.a <= 1e-5f) continue;
        covered[i] = true;
        glm::vec3 rgb = glm::vec3(p) / p.a;
        out[i * 4 + 0] = uint8_t(std::clamp(rgb.r, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 4 + 1] = uint8_t(std::clamp(rgb.g, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 4 + 2] = uint8_t(std::clamp(rgb.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 4 + 3] = uint8_t(std::clamp(p.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Two rounds of colour bleeding into the transparent border.
    for (int round = 0; round < 2; ++round) {
        // Reading coverage from the round's start limits the spread to one pixel per round. Alpha
        // stays 0; the colour only keeps bilinear sampling from mixing black into the edges.
        std::vector<bool> next = covered;
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                size_t i = size_t(y) * _w + x;
                if (covered[i]) continue;
                static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = x + dx[k], ny = y + dy[k];
                    if (nx < 0 || ny < 0 || nx >= _w || ny >= _h) continue;
                    size_t j = size_t(ny) * _w + nx;
                    if (!covered[j]) continue;
                    out[i * 4 + 0] = out[j * 4 + 0];
                    out[i * 4 + 1] = out[j * 4 + 1];
                    out[i * 4 + 2] = out[j * 4 + 2];
                    next[i] = true;
                    break;
                }
            }
        covered = std::move(next);
    }
    return out;
}

Color Lighter(Color c, float k) { return Color::Lerp(c, Color(1, 1, 1, c.a), k); }
Color Darker(Color c, float k) { return Color::Lerp(c, Color(0, 0, 0, c.a), k); }

// Layers a blurred shadow, a darker copy grown by outline, and the body, which leaves the grown
// part visible as a rim.
void ObjectIcon(Painter& p, const Sdf& s, Color base, float outline) {
    p.Fill(Move(s, {0.0f, -0.035f}), Paint::Solid(Color(0.05f, 0.08f, 0.15f, 0.38f)), 0.06f);
    p.Fill(Offset(s, outline), Paint::Solid(Darker(base, 0.45f)));
    p.Fill(s, Paint::Gradient(Lighter(base, 0.35f), Darker(base, 0.08f), 0.15f, 0.85f));
}

void Gloss(Painter& p, const Sdf& s, glm::vec2 c, glm::vec2 r, float alpha) {
    // The shape is shrunk by 0.03 first, so the highlight stops short of its edge.
    p.Fill(Intersect(Offset(s, -0.03f), Ellipse(c, r)), Paint::Solid(Color(1, 1, 1, alpha)), 0.02f);
}

} // namespace eng::art
