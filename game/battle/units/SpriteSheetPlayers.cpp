/*
 * Plays sprite sheets by moving a texture window from cell to cell, on a mesh quad in the scene or
 * on a RawImage in the interface. Both components note the time in Awake, and each Update turns
 * the time since then into a frame number, which SheetTile turns into a window. The mesh version
 * writes that window into the quad's corners, so it needs the plane that CreateRenderPlane
 * prepares; the interface version sets uvRect.
 */
#include "battle/units/SpriteSheetPlayers.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/ui/graphic.h"

namespace {
// Wraps around at `count`: 1.3 s at 12 fps is 15.6, cut to 15, and with 10 frames that shows frame
// 5. A count of 0 is treated as 1, which avoids a modulo by zero and gives frame 0.
int FrameAt(float start, float fps, int count) {
    return int(std::trunc((eng::Time::time() - start) * fps)) % std::max(1, count);
}
} // namespace

eng::Rect SheetTile(int tilesX, int tilesY, int frame) {
    tilesX = std::max(1, tilesX);
    tilesY = std::max(1, tilesY);
    const int column = frame % tilesX, line = frame / tilesX;
    return {float(column) / float(tilesX), float(tilesY - 1 - line) / float(tilesY), 1.0f / float(tilesX),
            1.0f / float(tilesY)};
}

// A unit square centred on the origin. The corners go bottom-left, top-right, bottom-right,
// top-left, and SetRenderPlaneWindow depends on that order. Both triangles share the diagonal 0-1
// and wind the same way.
std::shared_ptr<eng::Mesh> MakeRenderPlaneQuad() {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "RenderPlane";
    const glm::vec3 pos[4] = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        eng::Vertex v;
        v.position = pos[i];
        v.normal = {0, 0, -1};
        v.uv = uv[i];
        v.color = {255, 255, 255, 255};
        m->vertices.push_back(v);
    }
    m->indices = {0, 1, 2, 1, 0, 3};
    return m;
}

void SetRenderPlaneWindow(eng::Mesh& quad, float left, float bottom, float right, float top) {
    if (quad.vertices.size() < 4) return;
    auto& v = quad.vertices;
    v[0].uv = {left, bottom};
    v[1].uv = {right, top};
    v[2].uv = {right, bottom};
    v[3].uv = {left, top};
    quad.MarkModified();
}

void SpriteSheetAnimationComponentCtrl::Awake() {
    _playStartTime = eng::Time::time();
    CreateRenderPlane();
}

// Fills in only what is missing, so a plane, material or mesh renderer assigned beforehand is
// kept.
void SpriteSheetAnimationComponentCtrl::CreateRenderPlane() {
    if (!renderPlane) {
        eng::Transform* parent = container ? container->transform() : transform();
        eng::GameObject* p = eng::GameObject::Create("RenderPlane", parent);
        renderPlane = p;
        auto* mr = p->AddComponent<eng::MeshRenderer>();
        mr->material = material ? material : std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
        meshFilter = mr;
    }
    if (!meshFilter) meshFilter = renderPlane->GetComponent<eng::MeshRenderer>();
    eng::MeshRenderer* mr = meshFilter.Get();
    // A mesh that already has four vertices stays; any other is replaced by a new quad. The quad
    // is made per component because SetFrame writes into its vertices, and a shared one would make
    // all its users show the same frame.
    if (!mr || (mr->mesh && mr->mesh->vertices.size() == 4)) return;
    mr->mesh = MakeRenderPlaneQuad();
}

// With one frame or none there is nothing to animate, so the window is left alone.
void SpriteSheetAnimationComponentCtrl::Update() {
    if (!meshFilter || framesCount <= 1) return;
    SetFrame(FrameAt(_playStartTime, fps, framesCount));
}

// Takes edges from the tile, not its size, because the quad stores corner coordinates.
// _currentFrame changes only after the window is written, so a call made before the mesh exists
// does not count as shown.
void SpriteSheetAnimationComponentCtrl::SetFrame(int frame) {
    if (float(frame) == _currentFrame) return;
    eng::MeshRenderer* mr = meshFilter.Get();
    if (!mr || !mr->mesh || mr->mesh->vertices.size() < 4) return;
    const eng::Rect t = SheetTile(tilesX, tilesY, frame);
    SetRenderPlaneWindow(*mr->mesh, t.x, t.y, t.xMax(), t.yMax());
    _currentFrame = float(frame);
}

void SpriteSheetAnimationComponentCtrl::SetTextureSheetData(int x, int y, int frames, float rate) {
    tilesX = x;
    tilesY = y;
    framesCount = frames;
    fps = rate;
    SetFrame(0);
}

void UISpriteAnimationCtrl::Awake() {
    if (!image) image = gameObject()->GetComponent<eng::RawImage>();
    playStartTime = eng::Time::time();
}

// An image without a texture is skipped, and because the frame comes from the clock, playback
// joins at the current frame once a texture arrives.
void UISpriteAnimationCtrl::Update() {
    eng::RawImage* img = image.Get();
    if (!img || !img->texture || framesCount <= 1) return;
    SetFrame(FrameAt(playStartTime, fps, framesCount));
}

// uvRect takes position and size, so the tile is used as it comes.
void UISpriteAnimationCtrl::SetFrame(int frame) {
    if (float(frame) == currentFrame) return;
    if (eng::RawImage* img = image.Get()) img->uvRect = SheetTile(tilesX, tilesY, frame);
    currentFrame = float(frame);
}

// The upper limits agree with each other: 256 x 256 tiles make 65536 cells, the largest
// framesCount. The start time and current frame are running state and are not listed.
const eng::FieldTable& SpriteSheetAnimationComponentCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<SpriteSheetAnimationComponentCtrl>()
            .Add("material", &SpriteSheetAnimationComponentCtrl::material)
            .Add("container", &SpriteSheetAnimationComponentCtrl::container)
            .Add("renderPlane", &SpriteSheetAnimationComponentCtrl::renderPlane)
            .Add("meshFilter", &SpriteSheetAnimationComponentCtrl::meshFilter)
            .Add("tilesX", &SpriteSheetAnimationComponentCtrl::tilesX).Range(1, 256)
            .Add("tilesY", &SpriteSheetAnimationComponentCtrl::tilesY).Range(1, 256)
            .Add("framesCount", &SpriteSheetAnimationComponentCtrl::framesCount).Range(0, 65536)
            .Add("fps", &SpriteSheetAnimationComponentCtrl::fps).Range(0, 1000);
    return table;
}
PARKHAVEN_COMPONENT(SpriteSheetAnimationComponentCtrl);

const eng::FieldTable& UISpriteAnimationCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<UISpriteAnimationCtrl>()
                                             .Add("tilesX", &UISpriteAnimationCtrl::tilesX).Range(1, 256)
                                             .Add("tilesY", &UISpriteAnimationCtrl::tilesY).Range(1, 256)
                                             .Add("framesCount", &UISpriteAnimationCtrl::framesCount).Range(0, 65536)
                                             .Add("fps", &UISpriteAnimationCtrl::fps).Range(0, 1000)
                                             .Add("image", &UISpriteAnimationCtrl::image);
    return table;
}
PARKHAVEN_COMPONENT(UISpriteAnimationCtrl);
