#include "engine/render/renderers.h"

#include "engine/render/render_fields.h"

namespace eng {

Material* MeshRenderer::GetMaterialInstance() {
    if (!material) material = std::make_shared<Material>();
    if (!_ownsInstance) {
        material = material->Clone();
        _ownsInstance = true;
    }
    return material.get();
}

const FieldTable& MeshRenderer::Fields() {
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
                                        .Add("flipX", &SpriteRenderer::flipX)
                                        .Add("flipY", &SpriteRenderer::flipY)
                                        .Add("sortingOrder", &SpriteRenderer::sortingOrder)
                                        .Add("material", &SpriteRenderer::material);
    return table;
}

PARKHAVEN_COMPONENT(MeshRenderer);
PARKHAVEN_COMPONENT(SpriteRenderer);

} // namespace eng
