#pragma once
// Triangle meshes. A mesh owns its vertex arrays; code may rewrite positions,
// texture coordinates or colours each frame and call MarkModified() so the GPU
// copy is refreshed. Meshes are shared (shared_ptr) between renderers.
//
// Authored shapes use our JSON mesh format (LoadJson):
//   { "vertices": [x,y,z, ...], "normals": [...], "uvs": [u,v, ...],
//     "colors": ["#rrggbb", ...], "triangles": [i0,i1,i2, ...],
//     "parts": [ { "shape": "box"|"cylinder"|"sphere"|"plane",
//                  "size": [x,y,z], "position": [x,y,z], "rotation": [x,y,z] (degrees),
//                  "color": "#rrggbb", "segments": 16 } ] }
// Every key is optional; "parts" are appended after the explicit triangles.
// Units are metres; +Y up, +Z forward; triangles wind counter-clockwise.
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace eng {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0.0f};
    Color32 color{};
};

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh {
public:
    Mesh();
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void MarkModified() { ++_version; }
    uint64_t id() const { return _id; }
    uint64_t version() const { return _version; }
    Bounds ComputeBounds() const;
    // Flat per-face normals are baked by the primitives; this averages
    // normals of shared vertices for smooth authored meshes.
    void RecalculateNormals();
    // Appends `other` transformed by `m`, tinted by `tint`.
    void Append(const Mesh& other, const glm::mat4& m, Color32 tint = {});

    // Primitives, centred on the origin, white vertex colour.
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // XY quad facing -Z (towards a default camera), for sprites.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // Parses our JSON mesh format. On failure returns nullptr and sets `error`
    // to "<source>: <field>: <problem>".
    static std::shared_ptr<Mesh> LoadJson(const std::string& jsonText, const std::string& source, std::string* error);
    static std::shared_ptr<Mesh> LoadJsonFile(const std::string& path, std::string* error);

private:
    uint64_t _id;
    uint64_t _version = 1;
};

} // namespace eng
