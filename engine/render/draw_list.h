#pragma once
// The frame as data: what the Renderer system decided to draw, in order.
// Every backend consumes the same list; the null device keeps it so tests
// can assert on what would be drawn, and the benchmark measures building it.
//
// Order: for each camera (ascending depth) its opaque meshes, then its
// transparent meshes and 2D batch runs back to front; then every screen-space
// canvas (ascending sortingOrder, then sibling order), each element in
// hierarchy order (parents under children, earlier siblings under later).
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace eng {

class Mesh;
class Texture;

struct UIVertex {
    glm::vec2 position; // screen pixels, bottom-left origin
    glm::vec2 uv;       // v up
    Color32 color;
};

// 2D batch vertex (batch2d.h): world position, uv folded into its page.
struct BatchVertex {
    glm::vec3 position;
    glm::vec2 uv; // v up
    Color32 color;
};

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0; // pixels, bottom-left origin
    bool operator==(const ScissorRect&) const = default;
};

// Batch: a run of the 2D batch (world-space vertices of one texture page and
// shader, firstIndex/indexCount into batchIndices), drawn in its camera.
enum class DrawKind { Mesh, UI, Batch };

struct DrawCommand {
    DrawKind kind = DrawKind::UI;
    int cameraIndex = -1; // Mesh: index into DrawList::cameras
    ShaderKind shader = ShaderKind::UI;
    const Mesh* mesh = nullptr; // Mesh only; alive for the frame
    glm::mat4 model{1.0f};
    Color color = Color::White();
    float intensity = 0.0f;
    const Texture* texture = nullptr; // nullptr: white
    glm::vec4 uvTransform{0, 0, 1, 1}; // Mesh: uv * zw + xy (sprite windows)
    bool transparent = false;
    // UI: index range into DrawList::uiIndices; Batch: into batchIndices.
    uint32_t firstIndex = 0, indexCount = 0;
    bool scissor = false;
    ScissorRect scissorRect;
};

struct CameraPass {
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 position{0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    ScissorRect viewport;
};

// One entry per element drawn, for tests and debugging.
struct DrawRecord {
    ObjectId object;
    std::string kind;   // "Mesh", "Sprite", "Particles", "Trail", "WorldText", "Image", "RawImage", "Text"
    std::string detail; // sprite name, mesh name or the text's plain characters
    Rect screenRect;    // axis-aligned bounds in screen pixels (UI and sprites)
    Color color;        // final colour including canvas-group alpha
    uint32_t command = 0;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    Color clearColor = Color::Black();
    glm::vec3 lightDirection{0.3f, -1.0f, 0.5f}; // towards which the light shines
    Color lightColor = Color::White();
    Color ambient;
    std::vector<CameraPass> cameras;
    std::vector<DrawCommand> commands;
    std::vector<UIVertex> uiVertices;
    std::vector<uint32_t> uiIndices;
    std::vector<BatchVertex> batchVertices;
    std::vector<uint32_t> batchIndices;
    std::vector<DrawRecord> records;
    bool keepRecords = true;

    void Clear();
    // Finds the last record of an object (topmost draw), or nullptr.
    const DrawRecord* FindRecord(ObjectId object) const;
    const DrawRecord* FindRecordByDetail(const std::string& detail) const;
    size_t CountKind(const std::string& kind) const;
};

} // namespace eng
