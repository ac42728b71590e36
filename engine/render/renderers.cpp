/*
 * Turns meshes, sprites and plain boxes into world-space bounds and 2D batch geometry. Positions
 * are transformed on the CPU by RenderWorld(), and a sprite's bounds and its drawn quad come from
 * the same corners, so the two agree. RenderBounds returns false when there is no mesh or sprite
 * to measure, whereas AppendBatch expects its mesh and material, or its sprite, to be set already.
 * The field tables pair names with member pointers.
 */
#include "engine/render/renderers.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/render_fields.h"
#include "engine/templates/fields.h"

namespace eng {

bool MeshRenderer::IsBatched() const {
    return mesh && material && material->shader == ShaderKind::Sprite && mesh->vertices.size() <= kBatchMaxVertices;
}

// Transforms the eight corners of the local box and bounds the result, because a rotated box is no
// longer axis-aligned and moving only min and max would give wrong limits.
bool MeshRenderer::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!mesh || mesh->vertices.empty()) return false;
    Bounds b = mesh->ComputeBounds();
    const glm::mat4& m = RenderWorld();
    glm::vec3 c[8];
    // The low three bits of i pick max or min for x, y and z: i = 5 (binary 101) gives max x, min
    // y, max z.
    for (int i = 0; i < 8; ++i)
        c[i] = glm::vec3(m * glm::vec4((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                       (i & 4) ? b.max.z : b.min.z, 1.0f));
    BoundsOfCorners(c, 8, lo, hi);
    return true;
}

// Needs IsBatched() to hold, since mesh and material are dereferenced. The material colour is
// multiplied into each vertex colour here, so the batch needs no tint of its own.
void MeshRenderer::AppendBatch(BatchBuilder& b) const {
    const Material& mat = *material;
    b.Use(mat.mainTexture.get(), ShaderKind::Sprite);
    const glm::mat4& m = RenderWorld();
    const Color tint = mat.color;
    uint32_t base = 0;
    bool first = true;
    for (const Vertex& v : mesh->vertices) {
        Color32 c = (Color::FromColor32(v.color) * tint).ToColor32();
        uint32_t i = b.Vertex(glm::vec3(m * glm::vec4(v.position, 1.0f)), v.uv, c);
        // Mesh indices count from 0, but the batch may already hold vertices. The first index
        // handed out becomes the offset: with base 40, mesh index 2 becomes 42.
        if (first) base = i, first = false;
    }
    // Stops before an incomplete last triangle, so 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        b.Triangle(base + mesh->indices[i], base + mesh->indices[i + 1], base + mesh->indices[i + 2]);
}

std::string MeshRenderer::RenderDetail() const { return mesh ? mesh->name : std::string(); }

glm::vec2 SpriteRenderer::drawnSize() const {
    // One non-zero component is enough to replace the sprite's size, so (3, 0) is taken as it
    // stands and gives a quad with no height.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    if (!sprite) return glm::vec2(0.0f);
    // A 64x32 pixel sprite at 32 pixels per unit is 2x1 units. The lower limit keeps a zero
    // pixelsPerUnit from dividing by zero.
    return sprite->size() / std::max(0.01f, sprite->pixelsPerUnit);
}

void SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    glm::vec2 sz = drawnSize();
    glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    float x0 = -pivot.x * sz.x, x1 = (1.0f - pivot.x) * sz.x;
    float y0 = -pivot.y * sz.y, y1 = (1.0f - pivot.y) * sz.y;
    // Mirrors the extent about the pivot and keeps x0 on the left for positive widths. With
    // pivot.x 0.25 and width 4, the span -1..3 becomes -3..1.
    if (flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    const glm::mat4& m = RenderWorld();
    out[0] = glm::vec3(m * glm::vec4(x0, y0, 0, 1));
    out[1] = glm::vec3(m * glm::vec4(x0, y1, 0, 1));
    out[2] = glm::vec3(m * glm::vec4(x1, y1, 0, 1));
    out[3] = glm::vec3(m * glm::vec4(x1, y0, 0, 1));
}

bool SpriteRenderer::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!sprite) return false;
    glm::vec3 c[4];
    WorldCorners(c);
    BoundsOfCorners(c, 4, lo, hi);
    return true;
}

void SpriteRenderer::AppendBatch(BatchBuilder& b) const {
    b.Use(sprite->texture.get(), ShaderKind::Sprite);
    glm::vec3 c[4];
    WorldCorners(c);
    Rect uv = sprite->UvRect();
    // A flip mirrors the picture, not only the quad.
    if (flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    Color col = color * (material ? material->color : Color::White());
    // The cover rectangles are used only at the sprite's own size; an explicit size draws the
    // whole quad.
    if (sprite->tight.empty() || size != glm::vec2(0.0f)) {
        b.Quad(c[0], c[1], c[2], c[3], uv, col.ToColor32());
        return;
    }
    // The cover rectangles, placed by the same corners and uv window.
    const glm::vec3 across = c[3] - c[0], up = c[1] - c[0];
    // Each rectangle is in fractions of the quad, so r.x = 0.25 starts a quarter of the way from
    // c[0] to c[3].
    for (const Rect& r : sprite->tight) {
        auto at = [&](float fx, float fy) { return c[0] + across * fx + up * fy; };
        const Rect sub{uv.x + uv.width * r.x, uv.y + uv.height * r.y, uv.width * r.width, uv.height * r.height};
        b.Quad(at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y), sub, col.ToColor32());
    }
}

// The first call clones the material, so edits through the returned pointer leave other renderers
// alone; later calls return the current material without cloning. The renderer keeps ownership of
// the pointer.
Material* MeshRenderer::GetMaterialInstance() {
    if (!material) material = std::make_shared<Material>();
    if (!_ownsInstance) {
        material = material->Clone();
        _ownsInstance = true;
    }
    return material.get();
}

const FieldTable& MeshRenderer::Fields() {
    // Built on the first call and shared by all instances afterwards.
    static const FieldTable table = FieldsOf<MeshRenderer>()
                                        .Add("mesh", &MeshRenderer::mesh)
                                        .Add("material", &MeshRenderer::material)
                                        .Add("sortingOrder", &MeshRenderer::sortingOrder)
                                        .Add("castShadows", &MeshRenderer::castShadows);
    return table;
}

const FieldTable& SpriteRenderer::Fields() {
    static const FieldTable table = FieldsOf<SpriteRenderer>()
                                        .Add("sprite", &SpriteRenderer::sprite)
                                        .Add("color", &SpriteRenderer::color)
                                        .Add("size", &SpriteRenderer::size)
                                        .Add("sortingLayer", &SpriteRenderer::sortingLayer)
                                        .Add("flipX", &SpriteRenderer::flipX)
                                        .Add("flipY", &SpriteRenderer::flipY)
                                        .Add("sortingOrder", &SpriteRenderer::sortingOrder)
                                        .Add("material", &SpriteRenderer::material);
    return table;
}

bool VisibilityBox::RenderBounds(glm::vec3& lo, glm::vec3& hi) const {
    const glm::mat4& m = RenderWorld();
    // The box is centred on the object, so the default 0.2 x 1 size reaches 0.1 sideways and 0.5
    // up and down.
    const glm::vec2 h = size * 0.5f;
    glm::vec3 c[4] = {glm::vec3(m * glm::vec4(-h.x, -h.y, 0, 1)), glm::vec3(m * glm::vec4(-h.x, h.y, 0, 1)),
                      glm::vec3(m * glm::vec4(h.x, h.y, 0, 1)), glm::vec3(m * glm::vec4(h.x, -h.y, 0, 1))};
    BoundsOfCorners(c, 4, lo, hi);
    return true;
}

const FieldTable& VisibilityBox::Fields() {
    static const FieldTable table = FieldsOf<VisibilityBox>().Add("size", &VisibilityBox::size);
    return table;
}

PARKHAVEN_COMPONENT(VisibilityBox);
PARKHAVEN_COMPONENT(MeshRenderer);
PARKHAVEN_COMPONENT(SpriteRenderer);

} // namespace eng
