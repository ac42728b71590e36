/*
 * Sends named float and colour properties either to the material's own fields or to its maps, and
 * hands out two canvas materials that are built on first use.
 */
#include "engine/render/material.h"

namespace eng {

void Material::SetFloat(const std::string& key, float value) {
    if (key == "intensity" || key == "_Intensity") intensity = value;
    else _floats[key] = value;
}

float Material::GetFloat(const std::string& key) const {
    if (key == "intensity" || key == "_Intensity") return intensity;
    auto it = _floats.find(key);
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& key, Color value) {
    if (key == "_Color" || key == "color") color = value;
    else _colors[key] = value;
}

Color Material::GetColor(const std::string& key) const {
    if (key == "_Color" || key == "color") return color;
    auto it = _colors.find(key);
    // An unset colour reads as white, which changes nothing when multiplied; an unset float reads
    // as 0.
    return it == _colors.end() ? Color::White() : it->second;
}

// The four built-in names always count as present, even if nobody set them.
bool Material::HasProperty(const std::string& key) const {
    return key == "intensity" || key == "_Intensity" || key == "_Color" || key == "color" || _floats.count(key) ||
           _colors.count(key);
}

std::shared_ptr<Material> Material::DefaultUI() {
    // Built once, on the first call. All callers get the same object, so change a Clone instead.
    static auto m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::UI);
        mat->name = "UI/Default";
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> Material::GrayscaleUI() {
    static auto m = [] {
        auto mat = std::make_shared<Material>(ShaderKind::Grayscale);
        mat->name = "UI/Grayscale";
        return mat;
    }();
    return m;
}

} // namespace eng
