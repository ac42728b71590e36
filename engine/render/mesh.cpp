/*
 * Builds triangle meshes from primitives or JSON text and edits them in place. The primitive
 * builders fill a new Mesh's vertices and indices, and LoadJson joins a document's own triangles
 * with transformed primitives through Append. The field readers report bad input by throwing
 * MeshParseError, which LoadJson turns into error text and a null result, so no half-built mesh
 * gets out. RecalculateNormals trusts the indices it finds, so LoadJson checks them against the
 * vertex count first.
 */
#include "engine/render/mesh.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

namespace eng {

namespace {
// Atomic, so meshes constructed on several threads get distinct ids. A copied Mesh keeps its
// source's id, since only the default constructor draws a new one.
std::atomic<uint64_t> gNextMeshId{1};
constexpr float kPi = 3.14159265358979f;

// Adds triangles a-b-c and a-c-d on four new vertices, so neighbouring quads share none and keep
// hard edges. With 4 vertices already present the indices are 4,5,6 and 4,6,7.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // a b c d counter-clockwise seen from the side `n` points to.
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}, {}});
    m.vertices.push_back({b, n, {1, 0}, {}});
    m.vertices.push_back({c, n, {1, 1}, {}});
    m.vertices.push_back({d, n, {0, 1}, {}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
} // namespace

Mesh::Mesh() : _id(gNextMeshId++) {}

// An empty mesh gives a zero box. Otherwise the box starts from the first vertex, so a mesh
// spanning x 5 to 6 gets min.x 5, not 0.
Bounds Mesh::ComputeBounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    b.min = b.max = vertices[0].position;
    for (auto& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Sums face normals per vertex, then normalises. The cross product's length is twice the
// triangle's area, so larger triangles weigh more. Vertices that share a position but not an index
// are not merged.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> acc(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        auto &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position, &c = vertices[indices[i + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) acc[indices[i + k]] += n;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        float l = glm::length(acc[i]);
        // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero; dividing
        // by that length could give NaN.
        vertices[i].normal = l > 1e-12f ? acc[i] / l : glm::vec3(0, 1, 0);
    }
    MarkModified();
}

// New vertices go at the end and their indices shift by the old count: with 8 present, index 2 of
// `other` becomes 10. `other` must be a different mesh, as growing a vector while looping over it
// invalidates the loop.
void Mesh::Append(const Mesh& other, const glm::mat4& m, Color32 tint) {
    uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: scale (2,1,1) turns
    // a normal along (1,1,0) towards (0.5,1,0). The matrix must be invertible, so no axis may be
    // scaled to zero.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto v : other.vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(nm * v.normal);
        // Channels multiply on a 0 to 255 scale, rounding down: 200 tinted by 128 gives 25600 /
        // 255 = 100.
        v.color = {uint8_t(v.color.r * tint.r / 255), uint8_t(v.color.g * tint.g / 255), uint8_t(v.color.b * tint.b / 255),
                   uint8_t(v.color.a * tint.a / 255)};
        vertices.push_back(v);
    }
    for (uint32_t i : other.indices) indices.push_back(base + i);
    MarkModified();
}

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    glm::vec3 h = size * 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z
    AddQuad(*m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    AddQuad(*m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(*m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    AddQuad(*m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    AddQuad(*m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    int n = std::max(1, subdivisions);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = float(x) / n, v = float(z) / n;
            m->vertices.push_back({{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}, {}});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Rows are n + 1 vertices long, so adding r steps to the next z. For n = 2 the cell x
            // = 1, z = 1 starts at 4 and gives 4,7,8 and 4,8,5.
            uint32_t i = uint32_t(z * (n + 1) + x);
            uint32_t r = uint32_t(n + 1);
            m->indices.insert(m->indices.end(), {i, i + r, i + r + 1, i, i + r + 1, i + 1});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    int s = std::max(3, segments);
    float hy = height * 0.5f;
    // Runs to s inclusive to repeat the first column with u = 1; wrapping back to column 0 would
    // squeeze the texture backwards into the last segment.
    for (int i = 0; i <= s; ++i) {
        float a = 2 * kPi * i / s;
        glm::vec3 n{std::cos(a), 0, std::sin(a)};
        float u = float(i) / s;
        m->vertices.push_back({{n.x * radius, -hy, n.z * radius}, n, {u, 0}, {}});
        m->vertices.push_back({{n.x * radius, hy, n.z * radius}, n, {u, 1}, {}});
    }
    for (int i = 0; i < s; ++i) {
        uint32_t a = uint32_t(i * 2);
        m->indices.insert(m->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // Caps need their own vertices, as their normals point along Y and the side's point outwards.
    // With s = 3 the side takes 8 vertices, so the bottom centre is 8 and its first triangle
    // 8,9,10.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? hy : -hy;
        glm::vec3 n{0, cap ? 1.0f : -1.0f, 0};
        uint32_t centre = uint32_t(m->vertices.size());
        m->vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}, {}});
        for (int i = 0; i <= s; ++i) {
            float a = 2 * kPi * i / s;
            m->vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius}, n,
                                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, {}});
        }
        for (int i = 0; i < s; ++i) {
            uint32_t a = centre + 1 + i, b = centre + 2 + i;
            if (cap) m->indices.insert(m->indices.end(), {centre, b, a});
            else m->indices.insert(m->indices.end(), {centre, a, b});
        }
    }
    return m;
}

// Walks rings from the +Y pole (v = 1) down to the -Y pole, repeating the seam column as Cylinder
// does. A pole is a whole row of vertices at nearly one point, so a cell touching it has one
// triangle of almost no area.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    int s = std::max(3, segments), r = std::max(2, rings);
    for (int j = 0; j <= r; ++j) {
        float phi = kPi * j / r;
        for (int i = 0; i <= s; ++i) {
            float th = 2 * kPi * i / s;
            glm::vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            m->vertices.push_back({n * radius, n, {float(i) / s, 1.0f - float(j) / r}, {}});
        }
    }
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < s; ++i) {
            uint32_t a = uint32_t(j * (s + 1) + i), b = a + uint32_t(s + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    float hw = width * 0.5f, hh = height * 0.5f;
    AddQuad(*m, {-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}, {0, 0, -1});
    return m;
}

namespace {
struct MeshParseError {
    std::string field, problem;
};

std::vector<float> ReadFloats(const nlohmann::json& j, const std::string& field, size_t multiple) {
    if (!j.is_array()) throw MeshParseError{field, "must be an array of numbers"};
    std::vector<float> out;
    out.reserve(j.size());
    for (auto& v : j) {
        if (!v.is_number()) throw MeshParseError{field, "must be an array of numbers"};
        float f = v.get<float>();
        // Tested after narrowing to float, so 1e40, finite as a double, is refused.
        if (!std::isfinite(f)) throw MeshParseError{field, "holds a value that is not finite"};
        out.push_back(f);
    }
    if (multiple && out.size() % multiple) throw MeshParseError{field, "length must be a multiple of " + std::to_string(multiple)};
    return out;
}

glm::vec3 ReadVec3(const nlohmann::json& obj, const char* key, glm::vec3 def, const std::string& path) {
    if (!obj.contains(key)) return def;
    auto f = ReadFloats(obj[key], path + "." + key, 0);
    if (f.size() != 3) throw MeshParseError{path + "." + key, "must hold 3 numbers"};
    return {f[0], f[1], f[2]};
}

Color32 ReadColor(const nlohmann::json& v, const std::string& path) {
    Color c;
    if (v.is_string() && Color::Parse(v.get<std::string>(), c)) return c.ToColor32();
    throw MeshParseError{path, "must be a colour text like \"#rrggbb\""};
}
} // namespace

// Explicit arrays are read before the parts, so their indices count from 0. The document {} gives
// an empty mesh, not null.
std::shared_ptr<Mesh> Mesh::LoadJson(const std::string& jsonText, const std::string& source, std::string* error) {
    auto fail = [&](const std::string& field, const std::string& problem) -> std::shared_ptr<Mesh> {
        if (error) *error = source + ": " + field + ": " + problem;
        return nullptr;
    };
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("(document)", "not a JSON object");
    auto m = std::make_shared<Mesh>();
    m->name = source;
    try {
        std::vector<float> pos, nrm, uvs;
        if (j.contains("vertices")) pos = ReadFloats(j["vertices"], "vertices", 3);
        size_t n = pos.size() / 3;
        if (j.contains("normals")) {
            nrm = ReadFloats(j["normals"], "normals", 3);
            if (nrm.size() != pos.size()) throw MeshParseError{"normals", "must have one normal per vertex"};
        }
        if (j.contains("uvs")) {
            uvs = ReadFloats(j["uvs"], "uvs", 2);
            if (uvs.size() / 2 != n) throw MeshParseError{"uvs", "must have one pair per vertex"};
        }
        for (size_t i = 0; i < n; ++i) {
            Vertex v;
            v.position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
            // Empty means the key was absent: once there are vertices, the length checks refuse an
            // empty array. The Vertex defaults then stay.
            if (!nrm.empty()) v.normal = {nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]};
            if (!uvs.empty()) v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
            m->vertices.push_back(v);
        }
        if (j.contains("colors")) {
            auto& c = j["colors"];
            if (!c.is_array() || c.size() != n) throw MeshParseError{"colors", "must have one colour per vertex"};
            for (size_t i = 0; i < n; ++i) m->vertices[i].color = ReadColor(c[i], "colors[" + std::to_string(i) + "]");
        }
        if (j.contains("triangles")) {
            auto& t = j["triangles"];
            if (!t.is_array() || t.size() % 3) throw MeshParseError{"triangles", "must be an array of index triples"};
            for (size_t i = 0; i < t.size(); ++i) {
                // With 4 vertices, index 4 is refused. RecalculateNormals and the narrowing to 32
                // bits below both depend on this check.
                if (!t[i].is_number_integer() || t[i].get<int64_t>() < 0 || t[i].get<uint64_t>() >= n)
                    throw MeshParseError{"triangles[" + std::to_string(i) + "]", "must be a vertex index below " + std::to_string(n)};
                m->indices.push_back(t[i].get<uint32_t>());
            }
        } else if (n) {
            throw MeshParseError{"triangles", "missing while vertices are given"};
        }
        // Must follow the triangles it sums over and precede the parts, whose primitives bring
        // their own normals.
        if (!nrm.size() && n) m->RecalculateNormals();
        if (j.contains("parts")) {
            auto& parts = j["parts"];
            if (!parts.is_array()) throw MeshParseError{"parts", "must be an array"};
            for (size_t i = 0; i < parts.size(); ++i) {
                std::string path = "parts[" + std::to_string(i) + "]";
                auto& p = parts[i];
                if (!p.is_object() || !p.contains("shape") || !p["shape"].is_string())
                    throw MeshParseError{path + ".shape", "missing"};
                std::string shape = p["shape"];
                glm::vec3 size = ReadVec3(p, "size", glm::vec3(1.0f), path);
                // A zero axis would make the part's matrix singular in Append, and a negative one
                // could flip the winding.
                if (size.x <= 0 || size.y <= 0 || size.z <= 0) throw MeshParseError{path + ".size", "must be positive"};
                int seg = p.value("segments", 16);
                if (seg < 3 || seg > 256) throw MeshParseError{path + ".segments", "must be 3 to 256"};
                std::shared_ptr<Mesh> prim;
                // The box is built at its final size; the other shapes are one unit across and
                // scaled by `size` below. Scaling the box as well would apply its size twice,
                // turning 2 into 4.
                if (shape == "box") prim = Box(size);
                else if (shape == "cylinder") prim = Cylinder(0.5f, 1.0f, seg);
                else if (shape == "sphere") prim = Sphere(0.5f, seg, std::max(2, seg / 2));
                else if (shape == "plane") prim = Plane(1.0f, 1.0f, 1);
                else throw MeshParseError{path + ".shape", "unknown shape \"" + shape + "\""};
                glm::vec3 position = ReadVec3(p, "position", glm::vec3(0.0f), path);
                glm::vec3 rot = ReadVec3(p, "rotation", glm::vec3(0.0f), path);
                Color32 tint = p.contains("color") ? ReadColor(p["color"], path + ".color") : Color32{};
                // The product acts on a vertex from right to left: scale, rotate about Z, X, then
                // Y, then translate. A rotation of [0,90,0] turns +Z to +X.
                glm::mat4 mat = glm::translate(glm::mat4(1.0f), position);
                glm::quat q = glm::angleAxis(glm::radians(rot.y), glm::vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(rot.x), glm::vec3(1, 0, 0)) *
                              glm::angleAxis(glm::radians(rot.z), glm::vec3(0, 0, 1));
                mat = mat * glm::mat4_cast(q);
                if (shape != "box") mat = glm::scale(mat, size);
                m->Append(*prim, mat, tint);
            }
        }
    } catch (const MeshParseError& e) {
        return fail(e.field, e.problem);
    }
    m->MarkModified();
    return m;
}

// The path serves as mesh name and error prefix. An empty file fails as not a JSON object.
std::shared_ptr<Mesh> Mesh::LoadJsonFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": (file): cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str(), path, error);
}

} // namespace eng
