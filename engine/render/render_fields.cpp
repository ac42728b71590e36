/*
 * Turns names, paths and JSON objects from templates into sprites, textures, materials and meshes,
 * and writes materials back as JSON. The field codecs call these functions and report a null
 * result as a failed field. Textures and mesh files are cached by the name they were asked for,
 * which also becomes the resource's name, so a written field can be read back.
 */
#include "engine/render/render_fields.h"

#include <map>

#include "engine/render/sprites.h"
#include "engine/templates/assets.h"

namespace eng::renderfields {

std::shared_ptr<Sprite> SpriteByName(const std::string& name) { return Sprites::Get(name); }

// The cache holds a shared_ptr, so a loaded texture stays alive until the program ends and later
// lookups share it. Failures are not cached, so a missing file is looked for again next time.
std::shared_ptr<Texture> TextureByPath(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto full = Assets::Resolve(path);
    std::shared_ptr<Texture> tex = full ? Texture::LoadPNG(*full) : nullptr;
    if (tex) {
        tex->name = path;
        cache[path] = tex;
    }
    return tex;
}

std::shared_ptr<Material> MaterialByName(const std::string& name) {
    if (name == "UI/Default") return Material::DefaultUI();
    if (name == "UI/Grayscale") return Material::GrayscaleUI();
    return nullptr;
}

// Builds a fresh material per object and assigns `out` only at the end, so a failed read leaves
// the caller's material as it was. Absent keys keep Material's defaults.
bool ReadMaterialObject(const Json& j, std::shared_ptr<Material>& out, FieldContext& ctx) {
    auto m = std::make_shared<Material>(ShaderKind::Lit);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.PushScope("." + key);
        bool ok = true;
        if (key == "shader") {
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "Lit") m->shader = ShaderKind::Lit;
            else if (s == "Unlit") m->shader = ShaderKind::Unlit;
            else if (s == "Sprite") m->shader = ShaderKind::Sprite;
            else {
                ctx.Fail("shader must be Lit, Unlit or Sprite");
                ok = false;
            }
        } else if (key == "color") {
            ok = FieldCodec<Color>::Read(v, m->color, ctx);
        } else if (key == "texture") {
            ok = FieldCodec<std::shared_ptr<Texture>>::Read(v, m->mainTexture, ctx);
        } else if (key == "intensity") {
            double d = 0;
            ok = fielddetail::ReadNumber(v, d, false, ctx);
            m->intensity = float(d);
        } else if (key == "transparent") {
            ok = FieldCodec<bool>::Read(v, m->transparent, ctx);
        } else if (key == "name") {
            ok = FieldCodec<std::string>::Read(v, m->name, ctx);
        } else {
            ctx.Fail("unknown material key");
            ok = false;
        }
        // Popped before the early return, so the scope stack stays balanced on failure too.
        ctx.PopScope();
        if (!ok) return false;
    }
    out = m;
    return true;
}

// The codec writes UI and Grayscale materials by name and does not bring them here, where they
// would come out as "Lit".
Json WriteMaterial(const Material& m) {
    Json j = Json::object();
    j["shader"] = m.shader == ShaderKind::Unlit ? "Unlit" : m.shader == ShaderKind::Sprite ? "Sprite" : "Lit";
    j["color"] = fielddetail::WriteFloats(&m.color.r, 4);
    if (m.mainTexture) j["texture"] = m.mainTexture->name;
    if (m.intensity != 0.0f) j["intensity"] = m.intensity;
    if (m.transparent) j["transparent"] = true;
    return j;
}

// Primitive names win over files and give a new mesh per call, while a mesh file is shared:
// rewriting its vertices changes it for every holder.
std::shared_ptr<Mesh> MeshByName(const std::string& name, std::string& error) {
    if (name == "Box" || name == "Cube") return Mesh::Box();
    if (name == "Sphere") return Mesh::Sphere();
    if (name == "Cylinder") return Mesh::Cylinder();
    if (name == "Plane") return Mesh::Plane();
    if (name == "Quad") return Mesh::Quad();
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto full = Assets::Resolve(name);
    if (!full) {
        error = "no primitive or mesh file '" + name + "'";
        return nullptr;
    }
    auto mesh = Mesh::LoadJsonFile(*full, &error);
    if (mesh) {
        mesh->name = name;
        cache[name] = mesh;
    }
    return mesh;
}

} // namespace eng::renderfields
