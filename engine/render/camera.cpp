/*
 * Turns transforms and viewport settings into matrices, pixel rectangles and rays, and keeps the
 * lists from which cameras and lights are chosen. Components enter a list in OnEnable and leave it
 * in OnDisable; allCameras, main and sun then filter by active state. Every conversion starts from
 * pixelRect and the view and projection matrices, so points and rays agree on one viewport.
 * ScreenToWorldPoint goes through ScreenPointToRay, which inverts the combined matrix.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_fields.h"
#include "engine/render/screen.h"

namespace eng {

Color RenderSettings::ambientLight = Color(0.45f, 0.47f, 0.52f, 1.0f);

namespace {
// Holds raw, non-owning pointers, so a camera must be taken out before it dies. The function-local
// static exists from the first call, whatever the start-up order.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> v;
    return v;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> v;
    return v;
}
} // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The stable sort leaves cameras of equal depth in enabling order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    if (targetTexture) w = float(targetTexture->width()), h = float(targetTexture->height());
    // A rect of {0.5, 0, 0.5, 1} on an 800x600 target gives {400, 0, 400, 600}. The one-pixel
    // minimum keeps aspect() and the screen conversions from dividing by zero.
    return {rect.x * w, rect.y * h, std::max(1.0f, rect.width * w), std::max(1.0f, rect.height * h)};
}
int Camera::pixelWidth() const { return int(pixelRect().width); }
int Camera::pixelHeight() const { return int(pixelRect().height); }
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Scale is left out, so a scaled camera object does not stretch the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Our world is left-handed (+Z forward); GL view space looks down -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float a = aspect();
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                          farClipPlane);
    return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    // In perspective, w reaches zero on the camera's own plane; the tiny substitute avoids that
    // division.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec3 ndc = glm::vec3(clip) / w;
    // This is a world-unit distance, not a depth-buffer value, so ScreenToWorldPoint can take it
    // back.
    float z = glm::dot(world - transform()->position(), transform()->forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Rect r = pixelRect();
    // Pixels become -1..1 across the viewport: x = 600 in an 800-wide one starting at 0 gives 0.5.
    glm::vec2 ndc{(screen.x - r.x) / r.width * 2.0f - 1.0f, (screen.y - r.y) / r.height * 2.0f - 1.0f};
    glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Unprojects the same pixel on the near (-1) and far (+1) planes; the line through both points
    // is the ray.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
    Ray ray;
    ray.direction = glm::normalize(pb - pa);
    // Orthographic rays are parallel, so each starts under its own pixel, moved back from the near
    // plane to the camera's plane.
    if (orthographic) ray.origin = pa - transform()->forward() * nearClipPlane;
    else ray.origin = transform()->position();
    return ray;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    float along = glm::dot(ray.direction, transform()->forward());
    if (std::abs(along) < 1e-6f) return ray.origin;
    // screen.z is measured along forward, but the ray may lean away from it: with along = 0.8, a
    // depth of 4 needs 5 units of ray.
    return ray.origin + ray.direction * (screen.z / along);
}

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

Light* Light::sun() {
    Light* best = nullptr;
    for (Light* l : Lights())
        if (l->isActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

const FieldTable& Camera::Fields() {
    static const FieldTable table =
        FieldsOf<Camera>()
            .Add("orthographic", &Camera::orthographic)
            .Add("fieldOfView", &Camera::fieldOfView).Range(1, 179)
            .Add("orthographicSize", &Camera::orthographicSize).Range(0.001, 100000)
            .Add("nearClipPlane", &Camera::nearClipPlane).Range(0.0001, 100000)
            .Add("farClipPlane", &Camera::farClipPlane).Range(0.001, 1000000)
            .Add("depth", &Camera::depth)
            .Enum("clearFlags", &Camera::clearFlags,
                  {{"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}})
            .Add("backgroundColor", &Camera::backgroundColor)
            .Add("cullingMask", &Camera::cullingMask)
            .Add("rect", &Camera::rect);
    return table;
}

const FieldTable& Light::Fields() {
    static const FieldTable table = FieldsOf<Light>()
                                        .Enum("lightType", &Light::type, {{"Directional", LightType::Directional}}) // "type" names the component
                                        .Add("color", &Light::color)
                                        .Add("intensity", &Light::intensity).Range(0, 100);
    return table;
}

PARKHAVEN_COMPONENT(Camera);
PARKHAVEN_COMPONENT(Light);

} // namespace eng
