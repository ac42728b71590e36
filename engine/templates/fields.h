#pragma once
// Component field tables and the component registry.
//
// Every component class that can appear in a template registers under its
// class name with one table of its serialisable fields:
//
//   class LiftCtrl : public eng::Component {
//   public:
//       float speed = 2.0f;                    // m/s
//       eng::Handle<eng::Transform> platform;  // node path in the same template
//       std::string soundName;                 // checked as a sound name
//       static const eng::FieldTable& Fields();
//   };
//   // lift_ctrl.cpp
//   const eng::FieldTable& LiftCtrl::Fields() {
//       static const eng::FieldTable table = eng::FieldsOf<LiftCtrl>()
//           .Base<Machine>()                        // inherits Machine::Fields()
//           .Add("speed", &LiftCtrl::speed).Range(0, 20)
//           .Add("platform", &LiftCtrl::platform).Required()
//           .Sound("soundName", &LiftCtrl::soundName);
//       return table;
//   }
//   PARKHAVEN_COMPONENT(LiftCtrl);
//
// Field values in JSON:
//   bool, int, float/double (must be finite), std::string   plain JSON values
//   glm::vec2/vec3/vec4     [x, y, ...] or {"x":..}; a vec4 also takes "#RRGGBB" / "#RRGGBBAA"
//                           and [r, g, b] (alpha 1), so colours are vec4
//   enum classes            an int, or a name when declared with Enum(...)
//   eng::Handle<T>          a node path from the template root ("Body/Wheel"; "." is the
//                           root); T may be GameObject, Transform or any component, which
//                           must be on that node. null or "" leaves it empty.
//   Sprite/Sound/Template   strings checked to name an existing sprite, sound or template
//   std::vector<X>          a JSON array of any of the above
//   structs with a static `const eng::FieldTable& Fields()` (not components): a JSON object
//   any other type          specialise eng::FieldCodec<T> (see below)
//
// Every field's default is the member initialiser: a field missing from the
// JSON keeps it. An unknown field, a wrong type, a bad value or an unresolved
// path is a load error naming the file, node path, component and field.
//
// Registration happens during static initialisation. A static library drops
// object files nothing refers to, so a binary that builds templates from data
// must link the component libraries whole (PARKHAVEN_WHOLE_ARCHIVE in CMakeLists.txt).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace eng {

using Json = nlohmann::ordered_json;

// What a string field names; loading checks that it exists.
enum class NameKind { None, Sprite, Sound, Template };

// The names the render and audio sides know. A kind with neither names nor a
// lookup is not checked (a headless test without atlases still loads).
class ResourceNames {
public:
    static void Add(NameKind kind, std::string_view name);
    // Replaces the name list with a function (e.g. a file check).
    static void SetLookup(NameKind kind, std::function<bool(std::string_view)> lookup);
    static void Clear(NameKind kind);
    static bool IsChecked(NameKind kind);
    // True when the kind is not checked or the name is known.
    static bool Exists(NameKind kind, std::string_view name);
};

// What a field codec sees while it reads, writes or copies a value. The
// templates side implements it; codecs only call it.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reports a bad value for the field being handled. The final message
    // names file, node path, component, field (and index) before `what`.
    virtual void Fail(std::string_view what) = 0;
    // Load: the object at a root-relative node path, or nullptr.
    virtual GameObject* ResolvePath(std::string_view path) = 0;
    // Save: the root-relative path of an object, or nullopt when it lies
    // outside the tree being written.
    virtual std::optional<std::string> PathOf(const GameObject* obj) = 0;
    // Clone: the copy of an object of the original tree, or nullptr when the
    // original lies outside it (the reference is then kept as it is).
    virtual Object* CopyOf(const Object* original) = 0;

    // Element scopes ("[3]", ".name") so messages point inside arrays and structs.
    void PushScope(std::string scope) { _scope.push_back(std::move(scope)); }
    void PopScope() { _scope.pop_back(); }
    std::string ScopeText() const {
        std::string s;
        for (auto& p : _scope) s += p;
        return s;
    }

private:
    std::vector<std::string> _scope;
};

class FieldTable;

// One serialisable member. Built by FieldsOf<T>; the functions take a
// pointer to the table's class.
struct Field {
    std::string name;
    std::string typeName; // for messages: "float", "vec3", "Handle<Transform>", ...
    bool required = false;
    NameKind names = NameKind::None;
    std::optional<double> min, max;
    std::function<bool(const Field& self, void* obj, const Json& value, FieldContext& ctx)> read;
    std::function<Json(const void* obj, FieldContext& ctx)> write;
    std::function<void(const void* src, void* dst, FieldContext& ctx)> copy;
};

class FieldTable {
public:
    FieldTable() = default;
    explicit FieldTable(std::vector<Field> fields) : _fields(std::move(fields)) {}

    const std::vector<Field>& fields() const { return _fields; }
    const Field* Find(std::string_view name) const;

    // Reads every key of a JSON object into obj. Keys in `ignore` belong to
    // the caller (e.g. "type"). Returns false after reporting any error.
    bool Read(void* obj, const Json& object, FieldContext& ctx,
              std::initializer_list<std::string_view> ignore = {}) const;
    Json Write(const void* obj, FieldContext& ctx) const;
    void Copy(const void* src, void* dst, FieldContext& ctx) const;

private:
    std::vector<Field> _fields;
};

// ---- codecs ----
// A codec for T has:
//   static std::string TypeName();
//   static bool Read(const Json& j, T& out, FieldContext& ctx);   // false after ctx.Fail
//   static Json Write(const T& v, FieldContext& ctx);
//   static void Copy(const T& src, T& dst, FieldContext& ctx);    // default: assignment
//   static bool IsEmpty(const T& v);                               // for Required()
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasFieldTable = requires {
    { T::Fields() } -> std::convertible_to<const FieldTable&>;
};

template <class T>
concept HasFieldCodec = requires { FieldCodec<T>::TypeName(); };

namespace fielddetail {
bool ReadNumber(const Json& j, double& out, bool integral, FieldContext& ctx);
bool ReadFloats(const Json& j, float* out, int count, bool colour, FieldContext& ctx);
Json WriteFloats(const float* v, int count);
std::string ComponentTypeName(const std::type_info& type);
// Resolves a path for a handle; reports "no node at path" itself.
GameObject* ResolveHandlePath(const Json& j, bool& empty, FieldContext& ctx);
template <class T> constexpr bool isVector = false;
template <class T, class A> constexpr bool isVector<std::vector<T, A>> = true;
} // namespace fielddetail

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static bool Read(const Json& j, bool& out, FieldContext& ctx) {
        if (!j.is_boolean()) { ctx.Fail("expected bool"); return false; }
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, FieldContext&) { return v; }
    static void Copy(const bool& s, bool& d, FieldContext&) { d = s; }
    static bool IsEmpty(const bool&) { return false; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string TypeName() { return std::is_integral_v<T> ? "int" : "float"; }
    static bool Read(const Json& j, T& out, FieldContext& ctx) {
        double d = 0;
        if (!fielddetail::ReadNumber(j, d, std::is_integral_v<T>, ctx)) return false;
        if constexpr (std::is_integral_v<T>) {
            if (d < double(std::numeric_limits<T>::lowest()) || d > double(std::numeric_limits<T>::max())) {
                ctx.Fail("integer out of range");
                return false;
            }
        }
        out = static_cast<T>(d);
        return true;
    }
    static Json Write(const T& v, FieldContext&) { return v; }
    static void Copy(const T& s, T& d, FieldContext&) { d = s; }
    static bool IsEmpty(const T&) { return false; }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static bool Read(const Json& j, std::string& out, FieldContext& ctx) {
        if (j.is_null()) { out.clear(); return true; }
        if (!j.is_string()) { ctx.Fail("expected string"); return false; }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, FieldContext&) { return v; }
    static void Copy(const std::string& s, std::string& d, FieldContext&) { d = s; }
    static bool IsEmpty(const std::string& v) { return v.empty(); }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string TypeName() { return "vec" + std::to_string(N); }
    static bool Read(const Json& j, V& out, FieldContext& ctx) {
        return fielddetail::ReadFloats(j, &out[0], N, N == 4, ctx);
    }
    static Json Write(const V& v, FieldContext&) { return fielddetail::WriteFloats(&v[0], N); }
    static void Copy(const V& s, V& d, FieldContext&) { d = s; }
    static bool IsEmpty(const V&) { return false; }
};

// Enums as their integer value (Enum(...) in FieldsOf adds names).
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static std::string TypeName() { return "enum"; }
    static bool Read(const Json& j, E& out, FieldContext& ctx) {
        U u{};
        if (!FieldCodec<U>::Read(j, u, ctx)) return false;
        out = static_cast<E>(u);
        return true;
    }
    static Json Write(const E& v, FieldContext&) { return static_cast<U>(v); }
    static void Copy(const E& s, E& d, FieldContext&) { d = s; }
    static bool IsEmpty(const E&) { return false; }
};

// Weak handles bind by node path inside the same template. On a clone they
// follow the copy when the target was part of the copied tree.
template <class T>
struct FieldCodec<Handle<T>> {
    static std::string TypeName() { return "Handle<" + fielddetail::ComponentTypeName(typeid(T)) + ">"; }
    static T* On(GameObject* go) {
        if constexpr (std::is_same_v<T, GameObject>) return go;
        else if constexpr (std::is_same_v<T, Transform>) return go->transform();
        else return go->GetComponent<T>();
    }
    static bool Read(const Json& j, Handle<T>& out, FieldContext& ctx) {
        bool empty = false;
        GameObject* go = fielddetail::ResolveHandlePath(j, empty, ctx);
        if (empty) { out.Reset(); return true; }
        if (!go) return false;
        T* target = On(go);
        if (!target) {
            ctx.Fail("node '" + j.get<std::string>() + "' has no " + fielddetail::ComponentTypeName(typeid(T)));
            return false;
        }
        out = Handle<T>(target);
        return true;
    }
    static Json Write(const Handle<T>& h, FieldContext& ctx) {
        T* t = h.Get();
        if (!t) return nullptr;
        const GameObject* go;
        if constexpr (std::is_same_v<T, GameObject>) go = t;
        else go = static_cast<const Component*>(t)->gameObject();
        auto path = ctx.PathOf(go);
        if (!path) return nullptr;
        return *path;
    }
    static void Copy(const Handle<T>& s, Handle<T>& d, FieldContext& ctx) {
        T* t = s.Get();
        Object* copy = t ? ctx.CopyOf(t) : nullptr;
        d = copy ? Handle<T>(static_cast<T*>(copy)) : s;
    }
    static bool IsEmpty(const Handle<T>& h) { return h.Id().IsNull(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "list of " + FieldCodec<T>::TypeName(); }
    static bool Read(const Json& j, std::vector<T>& out, FieldContext& ctx) {
        if (j.is_null()) { out.clear(); return true; }
        if (!j.is_array()) { ctx.Fail("expected a list of " + FieldCodec<T>::TypeName()); return false; }
        std::vector<T> values(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushScope("[" + std::to_string(i) + "]");
            ok = FieldCodec<T>::Read(j[i], values[i], ctx) && ok;
            ctx.PopScope();
        }
        if (ok) out = std::move(values);
        return ok;
    }
    static Json Write(const std::vector<T>& v, FieldContext& ctx) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, FieldContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], ctx);
    }
    static bool IsEmpty(const std::vector<T>& v) { return v.empty(); }
};

// Plain records with their own table (not components): a JSON object.
template <class T>
struct FieldCodec<T, std::enable_if_t<HasFieldTable<T> && !std::is_base_of_v<Object, T>>> {
    static std::string TypeName() { return "object"; }
    static bool Read(const Json& j, T& out, FieldContext& ctx) {
        if (!j.is_object()) { ctx.Fail("expected an object"); return false; }
        return T::Fields().Read(&out, j, ctx);
    }
    static Json Write(const T& v, FieldContext& ctx) { return T::Fields().Write(&v, ctx); }
    static void Copy(const T& s, T& d, FieldContext& ctx) { T::Fields().Copy(&s, &d, ctx); }
    static bool IsEmpty(const T&) { return false; }
};

// ---- the builder ----
template <class T>
class FieldsOf {
public:
    // Inherits the fields of a base class that has its own Fields().
    template <class B>
        requires std::is_base_of_v<B, T>
    FieldsOf& Base() {
        for (const Field& f : B::Fields().fields()) {
            Field g = f;
            g.read = [r = f.read](const Field& self, void* obj, const Json& v, FieldContext& ctx) {
                return r(self, static_cast<B*>(static_cast<T*>(obj)), v, ctx);
            };
            g.write = [w = f.write](const void* obj, FieldContext& ctx) {
                return w(static_cast<const B*>(static_cast<const T*>(obj)), ctx);
            };
            g.copy = [c = f.copy](const void* s, void* d, FieldContext& ctx) {
                c(static_cast<const B*>(static_cast<const T*>(s)), static_cast<B*>(static_cast<T*>(d)), ctx);
            };
            _fields.push_back(std::move(g));
        }
        return *this;
    }

    template <class M, class C>
        requires std::is_base_of_v<C, T> && HasFieldCodec<M>
    FieldsOf& Add(std::string name, M C::*member) {
        Field f;
        f.name = std::move(name);
        f.typeName = FieldCodec<M>::TypeName();
        f.read = [member](const Field& self, void* obj, const Json& v, FieldContext& ctx) {
            M& m = static_cast<T*>(obj)->*member;
            M value = m;
            if (!FieldCodec<M>::Read(v, value, ctx)) return false;
            if (!Check(self, value, ctx)) return false;
            m = std::move(value);
            return true;
        };
        f.write = [member](const void* obj, FieldContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T*>(obj)->*member, ctx);
        };
        f.copy = [member](const void* s, void* d, FieldContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T*>(s)->*member, static_cast<T*>(d)->*member, ctx);
        };
        _fields.push_back(std::move(f));
        return *this;
    }

    // Strings (or lists of strings) naming a sprite, a sound or a template.
    template <class M, class C> FieldsOf& Sprite(std::string name, M C::*member) { return Named(std::move(name), member, NameKind::Sprite); }
    template <class M, class C> FieldsOf& Sound(std::string name, M C::*member) { return Named(std::move(name), member, NameKind::Sound); }
    template <class M, class C> FieldsOf& Template(std::string name, M C::*member) { return Named(std::move(name), member, NameKind::Template); }

    // An enum read from its name (or its integer value) and written by name.
    template <class E, class C>
        requires std::is_enum_v<E> && std::is_base_of_v<C, T>
    FieldsOf& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        Add(std::move(name), member);
        Field& f = _fields.back();
        auto table = std::make_shared<const std::vector<std::pair<std::string, E>>>(std::move(names));
        f.read = [member, table](const Field&, void* obj, const Json& v, FieldContext& ctx) {
            E& m = static_cast<T*>(obj)->*member;
            if (v.is_string()) {
                for (auto& [n, e] : *table)
                    if (n == v.get<std::string>()) { m = e; return true; }
                std::string known;
                for (auto& [n, e] : *table) known += (known.empty() ? "" : ", ") + n;
                ctx.Fail("unknown value '" + v.get<std::string>() + "' (one of: " + known + ")");
                return false;
            }
            return FieldCodec<E>::Read(v, m, ctx);
        };
        f.write = [member, table](const void* obj, FieldContext& ctx) -> Json {
            E e = static_cast<const T*>(obj)->*member;
            for (auto& [n, x] : *table)
                if (x == e) return n;
            return FieldCodec<E>::Write(e, ctx);
        };
        return *this;
    }

    // Modifiers for the field added last.
    // Required: must be present and not empty (handle set, string/list non-empty).
    FieldsOf& Required() { _fields.back().required = true; return *this; }
    // Numbers (and each number of a list) must lie in [min, max].
    FieldsOf& Range(double min, double max) {
        _fields.back().min = min;
        _fields.back().max = max;
        return *this;
    }

    operator FieldTable() const { return FieldTable(_fields); }
    FieldTable Build() const { return FieldTable(_fields); }

private:
    template <class M, class C>
    FieldsOf& Named(std::string name, M C::*member, NameKind kind) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "sprite, sound and template names are strings or lists of strings");
        Add(std::move(name), member);
        _fields.back().names = kind;
        return *this;
    }

    template <class M>
    static bool Check(const Field& self, const M& value, FieldContext& ctx) {
        if (self.required && FieldCodec<M>::IsEmpty(value)) {
            ctx.Fail("required value is empty");
            return false;
        }
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
            if ((self.min && double(value) < *self.min) || (self.max && double(value) > *self.max)) {
                ctx.Fail("value " + std::to_string(double(value)) + " outside [" + std::to_string(*self.min) +
                         ", " + std::to_string(*self.max) + "]");
                return false;
            }
        } else if constexpr (std::is_same_v<M, std::string>) {
            return CheckName(self, value, ctx);
        } else if constexpr (fielddetail::isVector<M>) {
            bool ok = true;
            Field inner = self;
            inner.required = false;
            for (size_t i = 0; i < value.size(); ++i) {
                ctx.PushScope("[" + std::to_string(i) + "]");
                ok = Check(inner, value[i], ctx) && ok;
                ctx.PopScope();
            }
            return ok;
        }
        return true;
    }

    static bool CheckName(const Field& self, const std::string& value, FieldContext& ctx);

    std::vector<Field> _fields;
};

// ---- the registry ----
struct ComponentInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Puts the component on an object during instantiation. Default: adds a
    // fresh instance. A type that the object already carries (or that must
    // replace something) sets its own.
    std::function<Component*(GameObject& obj)> attach;
    // The table; the function is called on first use so tables may refer to
    // other tables regardless of static initialisation order.
    std::function<const FieldTable&()> fields;
};

class ComponentRegistry {
public:
    // Registers T under `name` (a "ns::Name" spelling keeps only "Name").
    // T needs a default constructor; Fields() is optional.
    template <class T>
        requires std::is_base_of_v<Component, T>
    static bool Register(std::string_view name) {
        ComponentInfo info;
        info.name = std::string(name);
        info.type = typeid(T);
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (HasFieldTable<T>) info.fields = [] () -> const FieldTable& { return T::Fields(); };
        return Register(std::move(info));
    }
    // Returns false (and logs) when the name is already taken by another type.
    static bool Register(ComponentInfo info);
    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(const std::type_info& type);
    template <class T> static const ComponentInfo* Find() { return Find(typeid(T)); }
    static std::vector<std::string> Names();
};

template <class T>
bool FieldsOf<T>::CheckName(const Field& self, const std::string& value, FieldContext& ctx) {
    if (self.names == NameKind::None || value.empty() || ResourceNames::Exists(self.names, value)) return true;
    const char* what = self.names == NameKind::Sprite ? "sprite" : self.names == NameKind::Sound ? "sound" : "template";
    ctx.Fail(std::string("unknown ") + what + " '" + value + "'");
    return false;
}

} // namespace eng

#define PARKHAVEN_COMPONENT_CAT2(a, b) a##b
#define PARKHAVEN_COMPONENT_CAT(a, b) PARKHAVEN_COMPONENT_CAT2(a, b)
// Registers a component class under its name; use once in its .cpp at
// namespace scope: PARKHAVEN_COMPONENT(LiftCtrl); or PARKHAVEN_COMPONENT(eng::Image);
#define PARKHAVEN_COMPONENT(Class)                                                                   \
    [[maybe_unused]] static const bool PARKHAVEN_COMPONENT_CAT(parkhavenComponent_, __LINE__) = \
        ::eng::ComponentRegistry::Register<Class>(#Class)
