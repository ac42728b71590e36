#include "engine/render/renderers.h"

namespace eng {

Material* MeshRenderer::GetMaterialInstance() {
    if (!material) material = std::make_shared<Material>();
    if (!_ownsInstance) {
        material = material->Clone();
        _ownsInstance = true;
    }
    return material.get();
}

} // namespace eng
