#include "engine/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_device.h"
#include "engine/render/renderers.h"
#include "engine/render/screen.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui_pass.h"

namespace eng {

namespace {

NullRenderDevice& SharedNull() {
    static NullRenderDevice d;
    return d;
}
RenderDevice* gDevice = nullptr;

struct Collected {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
};

void Walk(Transform* t, Collected& c) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    for (auto& comp : go->components()) {
        Component* p = comp.get();
        if (!p->enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(p)) c.meshes.push_back(m);
        else if (auto* s = dynamic_cast<SpriteRenderer*>(p)) c.sprites.push_back(s);
    }
    for (Transform* ch : t->children()) Walk(ch, c);
}

const std::shared_ptr<Mesh>& UnitQuad() {
    // 0..1 square; sprites scale and offset it by their size and pivot.
    static std::shared_ptr<Mesh> q = [] {
        auto m = Mesh::Quad(1.0f, 1.0f);
        for (auto& v : m->vertices) v.position += glm::vec3(0.5f, 0.5f, 0.0f);
        m->name = "SpriteQuad";
        return m;
    }();
    return q;
}

} // namespace

RenderDevice& Graphics::Device() { return gDevice ? *gDevice : SharedNull(); }
NullRenderDevice* Graphics::NullDevice() { return gDevice ? nullptr : &SharedNull(); }
void Graphics::SetDevice(RenderDevice* device) { gDevice = device; }

Renderer& Renderer::Get() {
    static Renderer r;
    return r;
}

void Renderer::Run(Phase phase) {
    if (phase != Phase::Render) return;
    Build(_list);
    Graphics::Device().Render(_list);
    ++_frames;
}

void Renderer::Build(DrawList& out) {
    out.Clear();
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    out.ambient = RenderSettings::ambientLight;
    if (Light* sun = Light::sun()) {
        out.lightDirection = sun->transform()->forward();
        out.lightColor = sun->color * sun->intensity;
    } else {
        out.lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        out.lightColor = Color(0, 0, 0, 1);
    }

    Collected col;
    auto cameras = Camera::allCameras();
    if (!cameras.empty()) {
        for (GameObject* g : World::AllObjects())
            if (!g->transform()->parent()) Walk(g->transform(), col);
    }
    out.clearColor = cameras.empty() ? Color::Black() : cameras.front()->backgroundColor;

    for (size_t ci = 0; ci < cameras.size(); ++ci) {
        Camera* cam = cameras[ci];
        CameraPass pass;
        pass.view = cam->ViewMatrix();
        pass.projection = cam->ProjectionMatrix();
        pass.position = cam->transform()->position();
        pass.clearFlags = cam->clearFlags;
        pass.backgroundColor = cam->backgroundColor;
        Rect pr = cam->pixelRect();
        pass.viewport = {int(pr.x), int(pr.y), int(pr.width), int(pr.height)};
        out.cameras.push_back(pass);
        glm::vec3 camPos = pass.position, camFwd = cam->transform()->forward();

        struct Transparent {
            float depth;
            int order;
            DrawCommand cmd;
            DrawRecord rec;
        };
        std::vector<Transparent> later;
        auto visible = [&](const Component* c) { return (cam->cullingMask & (1 << (c->gameObject()->layer & 31))) != 0; };

        for (MeshRenderer* mr : col.meshes) {
            if (!mr->mesh || !visible(mr)) continue;
            DrawCommand cmd;
            cmd.kind = DrawKind::Mesh;
            cmd.cameraIndex = int(ci);
            cmd.mesh = mr->mesh.get();
            cmd.model = mr->transform()->LocalToWorld();
            const Material* mat = mr->material.get();
            cmd.shader = mat ? mat->shader : ShaderKind::Lit;
            cmd.color = mat ? mat->color : Color::White();
            cmd.intensity = mat ? mat->intensity : 0.0f;
            cmd.texture = mat && mat->mainTexture ? mat->mainTexture.get() : nullptr;
            cmd.transparent = mat && (mat->transparent || mat->shader == ShaderKind::Sprite);
            DrawRecord rec;
            rec.object = mr->gameObject()->Id();
            rec.kind = "Mesh";
            rec.detail = mr->mesh->name;
            rec.color = cmd.color;
            if (cmd.transparent) {
                float d = glm::dot(glm::vec3(cmd.model[3]) - camPos, camFwd);
                later.push_back({d, mr->sortingOrder, cmd, rec});
            } else {
                out.commands.push_back(cmd);
                rec.command = uint32_t(out.commands.size() - 1);
                if (out.keepRecords) out.records.push_back(std::move(rec));
            }
        }
        for (SpriteRenderer* sr : col.sprites) {
            if (!sr->sprite || !visible(sr)) continue;
            const Sprite& sp = *sr->sprite;
            glm::vec2 size = sp.size() / std::max(0.01f, sp.pixelsPerUnit);
            glm::mat4 local = glm::scale(glm::mat4(1.0f), glm::vec3(size.x * (sr->flipX ? -1.0f : 1.0f), size.y * (sr->flipY ? -1.0f : 1.0f), 1.0f));
            local = local * glm::translate(glm::mat4(1.0f), glm::vec3(-sp.pivot, 0.0f));
            DrawCommand cmd;
            cmd.kind = DrawKind::Mesh;
            cmd.cameraIndex = int(ci);
            cmd.mesh = UnitQuad().get();
            cmd.model = sr->transform()->LocalToWorld() * local;
            cmd.shader = ShaderKind::Sprite;
            cmd.color = sr->color * (sr->material ? sr->material->color : Color::White());
            cmd.texture = sp.texture.get();
            Rect uv = sp.UvRect();
            cmd.uvTransform = {uv.x, uv.y, uv.width, uv.height};
            cmd.transparent = true;
            DrawRecord rec;
            rec.object = sr->gameObject()->Id();
            rec.kind = "Sprite";
            rec.detail = sp.name;
            rec.color = cmd.color;
            glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(cmd.model * glm::vec4(0, 0, 0, 1)));
            glm::vec3 e = cam->WorldToScreenPoint(glm::vec3(cmd.model * glm::vec4(1, 1, 0, 1)));
            rec.screenRect = {std::min(s.x, e.x), std::min(s.y, e.y), std::abs(e.x - s.x), std::abs(e.y - s.y)};
            float d = glm::dot(glm::vec3(sr->transform()->position()) - camPos, camFwd);
            later.push_back({d, sr->sortingOrder, cmd, rec});
        }
        // Far to near; equal depth falls back to the sorting order.
        std::stable_sort(later.begin(), later.end(), [](const Transparent& a, const Transparent& b) {
            if (std::abs(a.depth - b.depth) > 1e-5f) return a.depth > b.depth;
            return a.order < b.order;
        });
        for (auto& t : later) {
            out.commands.push_back(t.cmd);
            t.rec.command = uint32_t(out.commands.size() - 1);
            if (out.keepRecords) out.records.push_back(std::move(t.rec));
        }
    }

    UIPass::Rebuild();
    UIPass::AppendDrawList(out);
}

} // namespace eng
