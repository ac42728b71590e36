#pragma once
// Template field codecs for render types (the UI and render component
// headers include this, so a component with a Color field just works):
//   Color                    like vec4: [r, g, b(, a)], "#RRGGBB(AA)"
//   Rect                     [x, y, width, height]
//   shared_ptr<Sprite>       a registered sprite name ("" or null: none)
//   shared_ptr<Texture>      a PNG path in the data folder ("" or null: none)
//   shared_ptr<Font>         a font file stem ("DejaVuSans-Bold")
//   shared_ptr<Material>     "UI/Default", "UI/Grayscale" ("" or null: default), or a
//                            new material: {"shader": "Lit"|"Unlit"|"Sprite", "color": ...,
//                            "texture": "path.png", "intensity": 0, "transparent": false}
//   shared_ptr<Mesh>         "Box", "Sphere", "Cylinder", "Plane", "Quad" or the path of
//                            one of our JSON meshes in the data folder
#include <memory>

#include "engine/render/color.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/templates/fields.h"

namespace eng {

template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "colour"; }
    static bool Read(const Json& j, Color& out, FieldContext& ctx) { return fielddetail::ReadFloats(j, &out.r, 4, true, ctx); }
    static Json Write(const Color& v, FieldContext&) { return fielddetail::WriteFloats(&v.r, 4); }
    static void Copy(const Color& s, Color& d, FieldContext&) { d = s; }
    static bool IsEmpty(const Color&) { return false; }
};

template <>
struct FieldCodec<Rect> {
    static std::string TypeName() { return "rect"; }
    static bool Read(const Json& j, Rect& out, FieldContext& ctx) { return fielddetail::ReadFloats(j, &out.x, 4, false, ctx); }
    static Json Write(const Rect& v, FieldContext&) { return fielddetail::WriteFloats(&v.x, 4); }
    static void Copy(const Rect& s, Rect& d, FieldContext&) { d = s; }
    static bool IsEmpty(const Rect&) { return false; }
};

namespace renderfields {
std::shared_ptr<Sprite> SpriteByName(const std::string& name);
std::shared_ptr<Texture> TextureByPath(const std::string& path);
std::shared_ptr<Material> MaterialByName(const std::string& name);
// Reads {"shader", "color", "texture", "intensity", "transparent"}; false after ctx.Fail.
bool ReadMaterialObject(const Json& j, std::shared_ptr<Material>& out, FieldContext& ctx);
Json WriteMaterial(const Material& m);
// A primitive name or a mesh file; nullptr (with `error`) when neither.
std::shared_ptr<Mesh> MeshByName(const std::string& name, std::string& error);
} // namespace renderfields

template <class R>
struct NamedResourceCodec {
    static bool ReadName(const Json& j, std::string& name, FieldContext& ctx) {
        if (j.is_null()) { name.clear(); return true; }
        if (!j.is_string()) { ctx.Fail("expected a name"); return false; }
        name = j.get<std::string>();
        return true;
    }
    static void Copy(const std::shared_ptr<R>& s, std::shared_ptr<R>& d, FieldContext&) { d = s; }
    static bool IsEmpty(const std::shared_ptr<R>& v) { return !v; }
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> : NamedResourceCodec<Sprite> {
    static std::string TypeName() { return "sprite"; }
    static bool Read(const Json& j, std::shared_ptr<Sprite>& out, FieldContext& ctx) {
        std::string n;
        if (!ReadName(j, n, ctx)) return false;
        if (n.empty()) { out.reset(); return true; }
        out = renderfields::SpriteByName(n);
        if (!out) { ctx.Fail("unknown sprite '" + n + "'"); return false; }
        return true;
    }
    static Json Write(const std::shared_ptr<Sprite>& v, FieldContext&) { return v ? Json(v->name) : Json(nullptr); }
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> : NamedResourceCodec<Texture> {
    static std::string TypeName() { return "texture"; }
    static bool Read(const Json& j, std::shared_ptr<Texture>& out, FieldContext& ctx) {
        std::string n;
        if (!ReadName(j, n, ctx)) return false;
        if (n.empty()) { out.reset(); return true; }
        out = renderfields::TextureByPath(n);
        if (!out) { ctx.Fail("no PNG texture at '" + n + "'"); return false; }
        return true;
    }
    static Json Write(const std::shared_ptr<Texture>& v, FieldContext&) { return v ? Json(v->name) : Json(nullptr); }
};

template <>
struct FieldCodec<std::shared_ptr<Font>> : NamedResourceCodec<Font> {
    static std::string TypeName() { return "font"; }
    static bool Read(const Json& j, std::shared_ptr<Font>& out, FieldContext& ctx) {
        std::string n;
        if (!ReadName(j, n, ctx)) return false;
        if (n.empty()) { out.reset(); return true; }
        out = Font::Get(n);
        if (!out) { ctx.Fail("unknown font '" + n + "'"); return false; }
        return true;
    }
    static Json Write(const std::shared_ptr<Font>& v, FieldContext&) { return v ? Json(v->name()) : Json(nullptr); }
};

template <>
struct FieldCodec<std::shared_ptr<Material>> : NamedResourceCodec<Material> {
    static std::string TypeName() { return "material"; }
    static bool Read(const Json& j, std::shared_ptr<Material>& out, FieldContext& ctx) {
        if (j.is_object()) return renderfields::ReadMaterialObject(j, out, ctx);
        std::string n;
        if (!ReadName(j, n, ctx)) return false;
        if (n.empty()) { out.reset(); return true; }
        out = renderfields::MaterialByName(n);
        if (!out) { ctx.Fail("unknown material '" + n + "' (UI/Default or UI/Grayscale)"); return false; }
        return true;
    }
    static Json Write(const std::shared_ptr<Material>& v, FieldContext&) {
        if (!v) return nullptr;
        if (v->shader == ShaderKind::UI || v->shader == ShaderKind::Grayscale) return v->name;
        return renderfields::WriteMaterial(*v);
    }
};

template <>
struct FieldCodec<std::shared_ptr<Mesh>> : NamedResourceCodec<Mesh> {
    static std::string TypeName() { return "mesh"; }
    static bool Read(const Json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx) {
        std::string n;
        if (!ReadName(j, n, ctx)) return false;
        if (n.empty()) { out.reset(); return true; }
        std::string error;
        out = renderfields::MeshByName(n, error);
        if (!out) { ctx.Fail(error); return false; }
        return true;
    }
    static Json Write(const std::shared_ptr<Mesh>& v, FieldContext&) { return v ? Json(v->name) : Json(nullptr); }
};

} // namespace eng
