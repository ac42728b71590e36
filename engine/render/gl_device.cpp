/*
 * Turns a DrawList into OpenGL calls: world meshes, 2D batches and canvas triangles go through
 * five small shader programs linked in the constructor. Render first works out an order for the
 * commands, then walks it once, changing camera and program only when the next command needs it.
 * Meshes and textures reach the GPU lazily through MeshFor and Upload, which stamp their entry
 * with the frame counter that Evict later compares. RenderOffscreen calls Render with another
 * framebuffer bound, so both paths share the caches, the counter and the capture flag. Canvas
 * commands must come after all camera commands, because their state is set up once per frame.
 */
#include "engine/render/gl_device.h"

// Must come before the GL headers: glext.h declares the functions past OpenGL 1.x only when this
// is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

// Positions are pixels from the bottom left corner. On an 800 x 600 screen (400, 150) becomes (0,
// -0.5) in clip space.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
})";

// A u below -0.5 marks an untextured vertex and gives plain white, so solid and textured triangles
// can share one draw call. v is flipped because images are uploaded top row first while v points
// up. An Alpha8 texture lives in the red channel, which is used as coverage for the vertex colour.
const char* kUiFs = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
uniform int uGray;
out vec4 oColor;
void main() {
    vec4 t = vUV.x < -0.5 ? vec4(1.0) : texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, vUV.x < -0.5 ? 1.0 : t.r);
    vec4 c = t * vColor;
    if (uGray == 1) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    oColor = c;
})";

// uUVT holds the offset in xy and the scale in zw: with (0.5, 0, 0.25, 1) a u of 1 becomes 0.75.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUVT;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uUVT.zw + uUVT.xy;
    vColor = aColor;
})";

// uLightDir points the way the light travels, hence the minus sign in the dot product. uIntensity
// adds the base colour once more on top of the lighting, so it shows even where the light adds
// nothing. The cut at 0.003 lies just under one 8-bit step (1/255 is about 0.0039).
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uIntensity;
out vec4 oColor;
void main() {
    vec4 base = texture(uTex, vec2(vUV.x, 1.0 - vUV.y)) * uColor * vColor;
    if (base.a < 0.003) discard;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        float nd = max(dot(normalize(vNormal), -uLightDir), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * nd) + base.rgb * uIntensity;
    }
    oColor = vec4(rgb, base.a);
})";

// The 2D batch: world-space vertices, texture x vertex colour, unlit.
const char* kBatchVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUV = aUV;
    vColor = aColor;
})";

// There is no white sentinel in u here, unlike in the canvas shader: an untextured batch samples
// the white texel instead.
const char* kBatchFs = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 oColor;
void main() {
    vec4 t = texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = t * vColor;
    if (c.a < 0.003) discard;
    oColor = c;
})";

// Opaque surfaces with an opaque texture: the same colour without the
// discard, so the rasteriser can reject hidden fragments before shading them.
// Untextured ones (most of the low-poly world) also skip the texture fetch:
// a software rasteriser pays for every sample of the white texel.
const std::string kMeshOpaqueFs = [] {
    // Derived from the text of kMeshFs, so the cut line must match it character for character,
    // spaces included. If it is not found, erase gets npos and throws while the program is still
    // starting up.
    std::string fs = kMeshFs;
    const std::string cut = "    if (base.a < 0.003) discard;\n";
    fs.erase(fs.find(cut), cut.size());
    return fs;
}();
const std::string kMeshOpaquePlainFs = [] {
    // Relies on kMeshOpaqueFs being initialised first, which its earlier place in this same source
    // file ensures. The sampling expression must match the shader text exactly, as above.
    std::string fs = kMeshOpaqueFs;
    const std::string sample = "texture(uTex, vec2(vUV.x, 1.0 - vUV.y))";
    fs.replace(fs.find(sample), sample.size(), "vec4(1.0)");
    return fs;
}();

// Returns the shader object even when compilation failed. The error is logged here, and the later
// link then fails, which is where the failure reaches the caller.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL shader: ") + log);
    }
    return s;
}

// One vertex attribute of an interleaved layout.
struct Attrib {
    // Number of components, not bytes: 3 for a position, 4 for a colour.
    GLint size;
    GLenum type;
    // GL_TRUE maps a byte of 0..255 to 0..1 in the shader, which is how colours stay at four bytes
    // per vertex.
    GLboolean normalized;
    size_t offset;
};

// A vertex array with its own vertex and index buffers, left bound, whose
// attributes 0, 1, ... follow `attribs`.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLuint& ebo, GLsizei stride, std::initializer_list<Attrib> attribs) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ebo);
    // The vertex array must be bound before the rest: it records the index buffer binding, and
    // each attribute pointer records the vertex buffer bound at that moment.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    GLuint index = 0;
    for (const Attrib& a : attribs) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, a.size, a.type, a.normalized, stride, reinterpret_cast<void*>(a.offset));
    }
}

// Gives 0 when compiling or linking failed, which is what ok() tests for.
GLuint Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint a = Compile(GL_VERTEX_SHADER, vs), b = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, a);
    glAttachShader(p, b);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here and lives on until the
    // program goes.
    glDeleteShader(a);
    glDeleteShader(b);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL program: ") + log);
        return 0;
    }
    return p;
}

// An id of 0 means that no GL texture exists yet. The version is that of the pixels last uploaded,
// so a mismatch asks for a new upload.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    bool opaque = false; // every texel has alpha 255
};

// Scans every fourth byte, the alpha, and stops at the first one below 255. It runs only after an
// upload, so the cost is not paid per frame. Alpha8 counts as not opaque since its value is the
// coverage itself.
bool AllOpaque(const Texture& t) {
    if (t.format() != TextureFormat::RGBA8) return false;
    const std::vector<uint8_t>& px = t.pixels();
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

// Uniform locations belong to one linked program, so each of the three mesh programs needs its own
// set.
struct MeshUniforms {
    GLint model, viewProj, normalMat, uvt, tex, color, lit, lightDir, lightColor, ambient, intensity;
};
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    GLsizei count = 0;
    int64_t lastUsed = 0;
    bool opaque = false; // no vertex colour the discard would cut
};

// Evict runs on every 120th frame, so an entry really goes 601 to 720 frames after its last use.
// One last used in frame 120 is exactly 600 old in frame 720, stays, and goes in frame 840.
constexpr int64_t kEvictAfterFrames = 600;

} // namespace

struct GLRenderDevice::Impl {
    GLuint uiProgram = 0, meshProgram = 0, meshOpaqueProgram = 0, meshPlainProgram = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    GLuint batchProgram = 0, batchVao = 0, batchVbo = 0, batchEbo = 0;
    GLint batchViewProj = -1, batchTex = -1, batchAlphaTex = -1;
    GLuint white = 0;
    // Keyed by the texture's or mesh's id. References into these maps stay valid while other
    // entries are added, which lets Render hold one entry while it looks up another; only Evict
    // removes entries, after the drawing is done.
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    // Counts every Render call, offscreen ones included, and serves as the clock for eviction.
    int64_t frame = 0;
    std::vector<uint8_t> captured;
    int capturedW = 0, capturedH = 0;
    bool hasCapture = false;

    struct {
        GLint screen, tex, alphaTex, gray;
    } ui{};
    MeshUniforms mesh{}, meshOpaque{}, meshPlain{};
    // Per frame: mesh commands in drawing order (opaque runs front to back).
    std::vector<uint32_t> order;
    // Scratch space for one run of opaque meshes: view distance and command index. Kept between
    // frames to reuse its memory.
    std::vector<std::pair<float, uint32_t>> run;

    GLuint TextureFor(const Texture* t) { return t ? Upload(*t).id : white; }

    // The texture's GPU copy, uploaded again when its pixels changed.
    GpuTexture& Upload(const Texture& tex) {
        const Texture* t = &tex;
        auto& g = textures[t->id()];
        g.lastUsed = frame;
        // The usage stamp above is set before this early return, otherwise a texture that never
        // changes would be evicted while in use.
        if (g.id && g.version == t->version()) return g;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are tightly packed. With the default alignment of 4, an Alpha8 image 5 pixels wide
        // would be read as 8 bytes per row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t->format() == TextureFormat::Alpha8)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE, t->pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
        GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = t->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // No mipmaps are made, so the minifying filter has to be set: GL's default expects them
        // and would leave the texture incomplete. Filter and wrap are applied only along with an
        // upload.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = t->version();
        g.opaque = AllOpaque(*t);
        return g;
    }

    // Works like Upload, for vertices and indices. It may leave another vertex array bound, so the
    // caller binds the one it wants before drawing.
    GpuMesh& MeshFor(const Mesh* m) {
        auto& g = meshes[m->id()];
        g.lastUsed = frame;
        if (g.vao && g.version == m->version()) return g;
        if (!g.vao)
            MakeVertexArray(g.vao, g.vbo, g.ebo, sizeof(Vertex),
                            {{3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position)},
                             {3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal)},
                             {2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                             {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)}});
        // The attribute layout is stored in the vertex array, so a changed mesh only needs its
        // buffers refilled. Binding it first also keeps the index buffer binding below from
        // landing in some other vertex array.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m->vertices.size() * sizeof(Vertex)), m->vertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        // Indices are 32 bits wide, matching GL_UNSIGNED_INT in the draw calls.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m->indices.size() * 4), m->indices.data(), GL_DYNAMIC_DRAW);
        g.count = GLsizei(m->indices.size());
        g.version = m->version();
        // The test is on the stored byte: 1 is already 0.0039 in the shader, above the 0.003 cut.
        // So this means that vertex alpha alone triggers no discard, not that the mesh is fully
        // solid.
        g.opaque = std::all_of(m->vertices.begin(), m->vertices.end(), [](const Vertex& v) { return v.color.a >= 1; });
        return g;
    }

    // erase returns the next element, so the iterator advances by itself only when the entry
    // stays.
    void Evict() {
        for (auto it = textures.begin(); it != textures.end();)
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else ++it;
        for (auto it = meshes.begin(); it != meshes.end();)
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                it = meshes.erase(it);
            } else ++it;
    }
};

GLRenderDevice::GLRenderDevice() : _impl(std::make_unique<Impl>()) {
    auto& d = *_impl;
    d.uiProgram = Link(kUiVs, kUiFs);
    d.meshProgram = Link(kMeshVs, kMeshFs);
    d.meshOpaqueProgram = Link(kMeshVs, kMeshOpaqueFs.c_str());
    d.meshPlainProgram = Link(kMeshVs, kMeshOpaquePlainFs.c_str());
    d.ui = {glGetUniformLocation(d.uiProgram, "uScreen"), glGetUniformLocation(d.uiProgram, "uTex"),
            glGetUniformLocation(d.uiProgram, "uAlphaTex"), glGetUniformLocation(d.uiProgram, "uGray")};
    // A uniform that the linker dropped gets location -1, and GL ignores writes to -1. That lets
    // the untextured program, which never samples uTex, share the same setup code.
    auto uniforms = [](GLuint p) {
        auto m = [p](const char* n) { return glGetUniformLocation(p, n); };
        return MeshUniforms{m("uModel"), m("uViewProj"), m("uNormalMat"), m("uUVT"), m("uTex"), m("uColor"),
                            m("uLit"), m("uLightDir"), m("uLightColor"), m("uAmbient"), m("uIntensity")};
    };
    d.mesh = uniforms(d.meshProgram);
    d.meshOpaque = uniforms(d.meshOpaqueProgram);
    d.meshPlain = uniforms(d.meshPlainProgram);
    MakeVertexArray(d.uiVao, d.uiVbo, d.uiEbo, sizeof(UIVertex),
                    {{2, GL_FLOAT, GL_FALSE, offsetof(UIVertex, position)},
                     {2, GL_FLOAT, GL_FALSE, offsetof(UIVertex, uv)},
                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UIVertex, color)}});
    // Unbinds it so that later index buffer bindings cannot change this vertex array by accident.
    glBindVertexArray(0);
    d.batchProgram = Link(kBatchVs, kBatchFs);
    d.batchViewProj = glGetUniformLocation(d.batchProgram, "uViewProj");
    d.batchTex = glGetUniformLocation(d.batchProgram, "uTex");
    d.batchAlphaTex = glGetUniformLocation(d.batchProgram, "uAlphaTex");
    MakeVertexArray(d.batchVao, d.batchVbo, d.batchEbo, sizeof(BatchVertex),
                    {{3, GL_FLOAT, GL_FALSE, offsetof(BatchVertex, position)},
                     {2, GL_FLOAT, GL_FALSE, offsetof(BatchVertex, uv)},
                     {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(BatchVertex, color)}});
    glBindVertexArray(0);
    // One white texel stands in for a missing texture: multiplying by it leaves the colour as it
    // is, so such draws need no shader of their own.
    uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &d.white);
    glBindTexture(GL_TEXTURE_2D, d.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The GL context must still be current here. Names that are 0 are ignored by the delete calls, so
// a partly built device can be destroyed too.
GLRenderDevice::~GLRenderDevice() {
    auto& d = *_impl;
    for (auto& [id, t] : d.textures) glDeleteTextures(1, &t.id);
    for (auto& [id, m] : d.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteTextures(1, &d.white);
    glDeleteVertexArrays(1, &d.uiVao);
    glDeleteBuffers(1, &d.uiVbo);
    glDeleteBuffers(1, &d.uiEbo);
    glDeleteVertexArrays(1, &d.batchVao);
    glDeleteBuffers(1, &d.batchVbo);
    glDeleteBuffers(1, &d.batchEbo);
    glDeleteProgram(d.batchProgram);
    glDeleteProgram(d.uiProgram);
    glDeleteProgram(d.meshProgram);
    glDeleteProgram(d.meshOpaqueProgram);
    glDeleteProgram(d.meshPlainProgram);
}

bool GLRenderDevice::ok() const {
    return _impl->uiProgram && _impl->meshProgram && _impl->meshOpaqueProgram && _impl->meshPlainProgram &&
           _impl->batchProgram;
}

void GLRenderDevice::Render(const DrawList& list) {
    auto& d = *_impl;
    ++d.frame;
    // An empty window still gets a 1 x 1 target, which keeps the canvas shader from dividing by
    // zero.
    int w = std::max(1, list.screenWidth), h = std::max(1, list.screenHeight);
    // glClear obeys both the scissor box and the depth mask, so both are reset before clearing;
    // the previous frame may have ended with depth writes off.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, _offscreen ? list.clearColor.a : 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a source alpha of 0.5 over a clear
    // target gives 0.5, where the colour factors would give 0.25. RenderOffscreen depends on this.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // Opaque meshes of one camera may be drawn in any order (depth sorts them
    // out): nearest first, so hidden fragments fail the depth test early.
    d.order.clear();
    // Transparent meshes, batches and canvas commands keep their place and end a run, so sorting
    // never moves an opaque mesh across them or into another camera.
    for (uint32_t i = 0; i < uint32_t(list.commands.size());) {
        const DrawCommand& c = list.commands[i];
        if (c.kind != DrawKind::Mesh || c.transparent) {
            d.order.push_back(i++);
            continue;
        }
        d.run.clear();
        // cameraIndex has to be a valid index into list.cameras for mesh and batch commands; it is
        // not checked.
        const glm::mat4& view = list.cameras[size_t(c.cameraIndex)].view;
        for (; i < list.commands.size(); ++i) {
            const DrawCommand& o = list.commands[i];
            if (o.kind != DrawKind::Mesh || o.transparent || o.cameraIndex != c.cameraIndex) break;
            // model[3] is the mesh's origin in the world. The camera looks down -z, so a view z of
            // -5 gives a distance of 5 and sorts before one of -20, which gives 20. The origin is
            // only an estimate of the nearest surface, which costs speed at worst, not
            // correctness.
            d.run.emplace_back(-(view * o.model[3]).z, i);
        }
        // Stable, so meshes at equal distance keep the list's order from frame to frame.
        std::stable_sort(d.run.begin(), d.run.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& r : d.run) d.order.push_back(r.second);
    }

    int camera = -1;
    bool uiStarted = false;
    GLuint program = 0;
    glm::mat4 vp(1.0f);
    // Sets what stays the same for a whole camera, only when the program changes. It reads vp by
    // reference, so enterCamera must have run first.
    auto useMeshProgram = [&](GLuint p, const MeshUniforms& u) {
        if (program == p) return;
        program = p;
        glUseProgram(p);
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glm::vec3 ld = glm::normalize(list.lightDirection);
        glUniform3f(u.lightDir, ld.x, ld.y, ld.z);
        glUniform3f(u.lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
        glUniform3f(u.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
        glUniform1i(u.tex, 0);
    };
    bool batchUploaded = false;
    // Does nothing while the camera stays the same. Otherwise it sets viewport and depth state,
    // and clears as the camera asks.
    auto enterCamera = [&](int index) {
        if (index == camera) return;
        camera = index;
        const CameraPass& p = list.cameras[size_t(camera)];
        glViewport(p.viewport.x, p.viewport.y, p.viewport.width, p.viewport.height);
        // The viewport does not limit glClear; only the scissor box keeps one camera's clear off
        // the rest of the screen.
        glEnable(GL_SCISSOR_TEST);
        glScissor(p.viewport.x, p.viewport.y, p.viewport.width, p.viewport.height);
        glDepthMask(GL_TRUE);
        if (p.clearFlags == CameraClearFlags::SolidColor) {
            glClearColor(p.backgroundColor.r, p.backgroundColor.g, p.backgroundColor.b, _offscreen ? p.backgroundColor.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (p.clearFlags == CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so a surface drawn again at the same depth lands on top of the
        // earlier one.
        glDepthFunc(GL_LEQUAL);
        vp = p.projection * p.view;
        program = 0; // new camera: both programs need its uniforms
    };
    for (uint32_t index : d.order) {
        const DrawCommand& c = list.commands[index];
        if (c.kind == DrawKind::Batch) {
            enterCamera(c.cameraIndex);
            if (program != d.batchProgram) {
                program = d.batchProgram;
                glUseProgram(program);
                glUniformMatrix4fv(d.batchViewProj, 1, GL_FALSE, glm::value_ptr(vp));
                glUniform1i(d.batchTex, 0);
            }
            glBindVertexArray(d.batchVao);
            // All batches of the frame share one vertex and one index buffer, uploaded at the
            // first batch; each command then draws its own range.
            if (!batchUploaded) {
                batchUploaded = true;
                glBindBuffer(GL_ARRAY_BUFFER, d.batchVbo);
                glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.batchVertices.size() * sizeof(BatchVertex)),
                             list.batchVertices.data(), GL_STREAM_DRAW);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.batchEbo);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.batchIndices.size() * 4), list.batchIndices.data(),
                             GL_STREAM_DRAW);
            }
            // Batches are tested against the depth of earlier meshes but write none, so among
            // themselves the later one covers the earlier.
            glDepthMask(GL_FALSE);
            glBindTexture(GL_TEXTURE_2D, d.TextureFor(c.texture));
            glUniform1i(d.batchAlphaTex, c.texture && c.texture->format() == TextureFormat::Alpha8 ? 1 : 0);
            // The offset is in bytes: a firstIndex of 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT, (void*)(uintptr_t(c.firstIndex) * 4));
            continue;
        }
        if (c.kind == DrawKind::Mesh) {
            enterCamera(c.cameraIndex);
            // Both lookups may bind objects for an upload, so the texture and vertex array are
            // bound again just before the draw.
            GpuMesh& gm = d.MeshFor(c.mesh);
            const GpuTexture* gt = c.texture ? &d.Upload(*c.texture) : nullptr; // nullptr: the white texel
            // Picks a shader without discard when none is needed. A colour alpha of 0.01 is above
            // the 0.003 cut, so a faint but visible material still qualifies; blending stays on
            // and gives the same result either way.
            const bool opaque = !c.transparent && gm.opaque && c.color.a >= 0.01f && (!gt || gt->opaque);
            const bool plain = opaque && !c.texture;
            const MeshUniforms& u = plain ? d.meshPlain : opaque ? d.meshOpaque : d.mesh;
            useMeshProgram(plain ? d.meshPlainProgram : opaque ? d.meshOpaqueProgram : d.meshProgram, u);
            glDepthMask(c.transparent ? GL_FALSE : GL_TRUE);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(c.model));
            // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of
            // (2, 1, 1) multiplies normals by (0.5, 1, 1). The fragment shader restores their
            // length.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(c.model)));
            glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
            glUniform4f(u.uvt, c.uvTransform.x, c.uvTransform.y, c.uvTransform.z, c.uvTransform.w);
            glUniform4f(u.color, c.color.r, c.color.g, c.color.b, c.color.a);
            glUniform1i(u.lit, c.shader == ShaderKind::Lit ? 1 : 0);
            glUniform1f(u.intensity, c.intensity);
            glBindTexture(GL_TEXTURE_2D, gt ? gt->id : d.white);
            glBindVertexArray(gm.vao);
            glDrawElements(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        // Runs once per frame, at the first canvas command. From then on program, vertex array and
        // viewport are taken as given, so a mesh or batch after this point would break the canvas
        // commands following it.
        if (!uiStarted) {
            uiStarted = true;
            glViewport(0, 0, w, h);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glUseProgram(d.uiProgram);
            glUniform2f(d.ui.screen, float(w), float(h));
            glUniform1i(d.ui.tex, 0);
            glBindVertexArray(d.uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.uiVertices.size() * sizeof(UIVertex)), list.uiVertices.data(), GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.uiEbo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.uiIndices.size() * 4), list.uiIndices.data(), GL_STREAM_DRAW);
        }
        // Set for each command, since the box of the previous one would otherwise clip this one.
        // Scissor rectangles count from the bottom left, like the canvas vertices.
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.scissorRect.x, c.scissorRect.y, c.scissorRect.width, c.scissorRect.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.TextureFor(c.texture));
        glUniform1i(d.ui.alphaTex, c.texture && c.texture->format() == TextureFormat::Alpha8 ? 1 : 0);
        glUniform1i(d.ui.gray, c.shader == ShaderKind::Grayscale ? 1 : 0);
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT, (void*)(uintptr_t(c.firstIndex) * 4));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);

    // Reads from the framebuffer just drawn, before the caller can present it. The request covers
    // one frame only.
    if (_captureNext) {
        _captureNext = false;
        d.captured.assign(size_t(w) * h * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, d.captured.data());
        // GL rows run bottom-up; images top-down.
        std::vector<uint8_t> row(size_t(w) * 4);
        // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 change
        // places, and row 2 stays.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = d.captured.data() + size_t(y) * w * 4;
            uint8_t* b = d.captured.data() + size_t(h - 1 - y) * w * 4;
            std::copy(a, a + w * 4, row.data());
            std::copy(b, b + w * 4, a);
            std::copy(row.begin(), row.end(), b);
        }
        // Makes the captured image opaque, whatever alpha the framebuffer holds.
        for (size_t i = 3; i < d.captured.size(); i += 4) d.captured[i] = 255;
        d.capturedW = w;
        d.capturedH = h;
        d.hasCapture = true;
    }
    if (d.frame % 120 == 0) d.Evict();
}

// Hands out a copy, and the capture stays available until a later one replaces it. When there is
// none, the arguments are left untouched.
bool GLRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!_impl->hasCapture) return false;
    rgba = _impl->captured;
    width = _impl->capturedW;
    height = _impl->capturedH;
    return true;
}

bool GLRenderDevice::RenderOffscreen(const DrawList& list, std::vector<uint8_t>& rgba) {
    const int w = std::max(1, list.screenWidth), h = std::max(1, list.screenHeight);
    // Remembered because the caller may have its own framebuffer bound, which is not necessarily
    // number 0.
    GLint previous = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A pending capture is meant for the next screen frame. It is set aside here so that this
        // Render does not use it up.
        const bool capture = _captureNext;
        _captureNext = false;
        _offscreen = true;
        Render(list);
        _offscreen = false;
        _captureNext = capture;
        rgba.assign(size_t(w) * h * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Restoring and deleting happen before the failure return, so an incomplete framebuffer leaves
    // neither a changed binding nor leaked objects.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    if (!complete) return false;
    // GL rows run bottom-up. Blending against a transparent clear leaves the
    // colour premultiplied; textures keep straight alpha.
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba.data() + size_t(h - 1 - y) * w * 4;
        uint8_t* dst = flipped.data() + size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            const int a = src[3];
            // Divides the colour by alpha, with a / 2 added for rounding. White at half cover is
            // stored as 128 with alpha 128: (128 * 255 + 64) / 128 is 255, full white again. Alpha
            // 0 has no colour to recover and gives black, and min catches a colour that is larger
            // than its alpha.
            for (int k = 0; k < 3; ++k) dst[k] = a == 0 ? 0 : uint8_t(std::min(255, (src[k] * 255 + a / 2) / a));
            dst[3] = uint8_t(a);
        }
    }
    rgba = std::move(flipped);
    return true;
}

} // namespace eng
