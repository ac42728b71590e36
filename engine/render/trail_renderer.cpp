/*
 * Records where an object has been and draws the path as a tapering, fading strip of triangles.
 * Step() maintains the list of points, oldest first, and drawing walks it backwards from the
 * object's current position. Age alone sets a point's width and colour, so the strip keeps
 * shrinking and fading after emission stops.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/render_fields.h"
#include "engine/templates/fields.h"

namespace eng {

void TrailRenderer::OnEnable() {
    _points.clear();
    RegisterRender();
}

void TrailRenderer::OnDisable() {
    UnregisterRender();
    _points.clear();
}

void TrailRenderer::LateUpdate() { Step(Time::deltaTime()); }

void TrailRenderer::Step(float dt) {
    for (Point& p : _points) p.age += dt;
    // The lower limit keeps the age / life division in AppendBatch away from zero.
    const float life = std::max(1e-4f, time);
    // Points are appended in time order and age together, so the expired ones form a prefix and
    // the first young enough point ends it.
    auto dead = std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return p.age < life; });
    _points.erase(_points.begin(), dead);
    // Checked after ageing and expiry, so a trail that no longer emits still dies out.
    if (!emitting) return;
    const glm::vec3 here = transform()->position();
    if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, 0.0f});
}

bool TrailRenderer::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (_points.empty()) return false;
    // The strip begins at the object itself, which may have moved since the last recorded point,
    // so the box must include it.
    lo = hi = glm::vec3(RenderWorld()[3]);
    for (const Point& p : _points) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    const float w = std::max(startWidth, endWidth) * 0.5f;
    lo -= glm::vec3(w, w, 0);
    hi += glm::vec3(w, w, 0);
    return true;
}

void TrailRenderer::AppendBatch(BatchBuilder& b) const {
    // Head (the object) first, then the points newest to oldest.
    std::vector<Point> line;
    line.reserve(_points.size() + 1);
    line.push_back({glm::vec3(RenderWorld()[3]), 0.0f});
    // Points that coincide with the last kept one are skipped, since a segment without length has
    // no direction to widen across. This often drops the newest point, recorded where the object
    // still stands.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        if (glm::distance(it->position, line.back().position) > 1e-5f) line.push_back(*it);
    if (line.size() < 2) return;
    b.Use(sprite ? sprite->texture.get() : nullptr, ShaderKind::Sprite);
    const Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    const float life = std::max(1e-4f, time);
    uint32_t prevA = 0, prevB = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // Each vertex pair is set across the segment towards the next older point; the last point
        // has none and reuses the segment before it.
        glm::vec2 d = i + 1 < line.size() ? glm::vec2(line[i].position - line[i + 1].position)
                                          : glm::vec2(line[i - 1].position - line[i].position);
        float len = glm::length(d);
        // The spacing test above is in 3D, so a move purely along z still gives a zero length
        // here; the fixed normal avoids dividing by it.
        glm::vec2 n = len > 1e-6f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
        float t = std::clamp(line[i].age / life, 0.0f, 1.0f);
        // With widths 0.2 and 0, a point at half its life has t = 0.5 and reaches 0.05 to each
        // side.
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color32 c = Color::Lerp(startColor, endColor, t).ToColor32();
        glm::vec3 off(n * half, 0.0f);
        // u advances evenly per point, not by distance: five points give 0, 0.25, 0.5, 0.75 and 1
        // of the sprite's width.
        float u = uv.x + uv.width * (float(i) / float(line.size() - 1));
        uint32_t a = b.Vertex(line[i].position + off, {u, uv.yMax()}, c);
        uint32_t bb = b.Vertex(line[i].position - off, {u, uv.y}, c);
        // Neighbouring segments share their vertex pair, so the strip has no gaps at bends.
        if (i > 0) {
            b.Triangle(prevA, a, bb);
            b.Triangle(bb, prevB, prevA);
        }
        prevA = a;
        prevB = bb;
    }
}

const FieldTable& TrailRenderer::Fields() {
    static const FieldTable table = FieldsOf<TrailRenderer>()
                                        .Add("time", &TrailRenderer::time).Range(0.0001, 3600)
                                        .Add("minVertexDistance", &TrailRenderer::minVertexDistance).Range(0, 1000)
                                        .Add("startWidth", &TrailRenderer::startWidth).Range(0, 1000)
                                        .Add("endWidth", &TrailRenderer::endWidth).Range(0, 1000)
                                        .Add("startColor", &TrailRenderer::startColor)
                                        .Add("endColor", &TrailRenderer::endColor)
                                        .Add("sprite", &TrailRenderer::sprite)
                                        .Add("sortingOrder", &TrailRenderer::sortingOrder)
                                        .Add("sortingLayer", &TrailRenderer::sortingLayer)
                                        .Add("emitting", &TrailRenderer::emitting);
    return table;
}

PARKHAVEN_COMPONENT(TrailRenderer);

} // namespace eng
