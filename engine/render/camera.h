#pragma once
// Cameras. A camera looks along its transform's +Z with +Y up (the engine's
// left-handed world). Cameras render in ascending `depth`; UI canvases in
// screen-space overlay mode are drawn after every camera.
#include <glm/glm.hpp>

#include <memory>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "engine/render/render_fields.h" // field codecs for Color, sprites, materials
#include "engine/render/sprite.h"

namespace eng {

class FieldTable;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1}; // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;     // vertical, degrees
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Hex(0x5b8fd0);
    int cullingMask = -1; // bit per layer
    Rect rect{0, 0, 1, 1}; // viewport, fractions of the screen (of the target when set)
    // When set, the camera draws only into this texture, and only when
    // Render() is called: it is left out of the window's frame.
    std::shared_ptr<Texture> targetTexture;

    // Draws this camera's view once into targetTexture (RGBA8): offscreen on
    // the current device when it can (a framebuffer object on GL, leaving
    // the window's target bound as before), else on the software device, so
    // it works headless. The background colour's alpha is kept. False
    // without a target.
    bool Render();

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();
    static std::vector<Camera*> allCameras(); // enabled, active, by depth

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;

    glm::mat4 ViewMatrix() const;       // world -> GL view space
    glm::mat4 ProjectionMatrix() const; // GL clip space
    // x, y in screen pixels (bottom-left origin); z = distance in front of the
    // camera along its forward axis (negative: behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // z of `screen` is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
    static const FieldTable& Fields();
};

// Directional light (the only kind the game uses) plus the ambient term.
enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    // Direction is the transform's forward (+Z).
    void OnEnable() override;
    void OnDisable() override;
    static Light* sun(); // the brightest enabled directional light, or nullptr
    static const FieldTable& Fields();
};

class RenderSettings {
public:
    static Color ambientLight;
};

} // namespace eng
