#pragma once
// Materials: how a surface is shaded. Shared between renderers (shared_ptr);
// changing one changes every renderer that uses it, as the game expects.
#include <map>
#include <memory>
#include <string>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace eng {

enum class ShaderKind {
    Lit,       // directional light + ambient, texture x colour x vertex colour
    Unlit,     // texture x colour x vertex colour, no lighting
    Sprite,    // unlit, alpha-blended, drawn after opaque geometry
    UI,        // canvas default
    Grayscale, // canvas: luminance of texture x colour
};

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit) : shader(shader) {}

    std::string name;
    ShaderKind shader;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    // Emission scale: 0 is plain lit; head and brake lights raise it so the
    // surface glows regardless of the light.
    float intensity = 0.0f;
    bool transparent = false;

    // Named properties for game code ("_Color", "intensity", ...). The two
    // well-known names map onto the fields above.
    void SetFloat(const std::string& key, float value);
    float GetFloat(const std::string& key) const;
    void SetColor(const std::string& key, Color value);
    Color GetColor(const std::string& key) const;
    bool HasProperty(const std::string& key) const;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Shared canvas materials.
    static std::shared_ptr<Material> DefaultUI();
    static std::shared_ptr<Material> GrayscaleUI();

private:
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

} // namespace eng
