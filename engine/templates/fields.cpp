/*
 * Moves component fields between objects and JSON, and keeps the registries of component classes
 * and known resource names. A FieldTable matches JSON keys to its fields and lets each field's own
 * read, write or copy function do the work; the helpers in fielddetail parse the common value
 * shapes. Errors go to the FieldContext, whose scope stack is pushed and popped around each nested
 * value so that a message can tell where it arose. The registries live in function-local statics,
 * so they can be filled during static initialisation in whatever order it runs.
 */
#include "engine/templates/fields.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/templates/templates.h"

namespace eng {
namespace {

// A name is known if it is in the set or the lookup accepts it. std::less<> allows searching by
// string_view without building a string.
struct NameSet {
    std::set<std::string, std::less<>> names;
    std::function<bool(std::string_view)> lookup;
};

std::map<NameKind, NameSet>& Names() {
    static std::map<NameKind, NameSet> names;
    return names;
}

// infos owns the entries and the two maps point into them. The entries sit on the heap, so growth
// of the vector leaves those pointers valid, and nothing here removes one.
struct Registry {
    std::vector<std::unique_ptr<ComponentInfo>> infos;
    std::map<std::string, ComponentInfo*, std::less<>> byName;
    std::map<std::type_index, ComponentInfo*> byType;
};

Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

// ---- resource names ----

void ResourceNames::Add(NameKind kind, std::string_view name) { Names()[kind].names.emplace(name); }

void ResourceNames::SetLookup(NameKind kind, std::function<bool(std::string_view)> lookup) {
    Names()[kind].lookup = std::move(lookup);
}

// Drops the names and the lookup together, after which IsChecked() is false for the kind, unless
// it is Template, which does not depend on this map.
void ResourceNames::Clear(NameKind kind) { Names().erase(kind); }

// A kind with neither names nor a lookup counts as unchecked, so Exists() accepts every name of
// that kind instead of rejecting them all.
bool ResourceNames::IsChecked(NameKind kind) {
    if (kind == NameKind::None) return false;
    if (kind == NameKind::Template) return true;
    auto it = Names().find(kind);
    return it != Names().end() && (it->second.lookup || !it->second.names.empty());
}

bool ResourceNames::Exists(NameKind kind, std::string_view name) {
    if (kind == NameKind::Template) return Templates::Exists(name);
    if (!IsChecked(kind)) return true;
    // IsChecked() has already found an entry for this kind, so the [] does not insert one.
    const NameSet& set = Names()[kind];
    if (set.names.count(name)) return true;
    return set.lookup && set.lookup(name);
}

// ---- tables ----

const Field* FieldTable::Find(std::string_view name) const {
    // Later entries win so a derived table can redeclare a base field.
    for (auto it = _fields.rbegin(); it != _fields.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// Carries on after a bad key so that one pass reports as many errors as it can. Fields read before
// or after a failure stay written, so on false the object may be partly updated. obj must point to
// the type the table describes, since void* hides any mismatch.
bool FieldTable::Read(void* obj, const Json& object, FieldContext& ctx,
                      std::initializer_list<std::string_view> ignore) const {
    if (!object.is_object()) {
        ctx.Fail("expected an object");
        return false;
    }
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        bool skipped = false;
        for (std::string_view i : ignore) skipped = skipped || i == key;
        if (skipped) continue;
        ctx.PushScope("." + key);
        const Field* f = Find(key);
        if (!f) {
            ctx.Fail("unknown field");
            ok = false;
        } else if (!f->read(*f, obj, it.value(), ctx)) {
            ok = false;
        }
        ctx.PopScope();
    }
    for (const Field& f : _fields) {
        // Find() returns the latest declaration, so comparing addresses skips a base field that a
        // derived table has redeclared: if only the base version was required, the key may be
        // absent.
        if (f.required && !object.contains(f.name) && Find(f.name) == &f) {
            ctx.PushScope("." + f.name);
            ctx.Fail("required field is missing");
            ctx.PopScope();
            ok = false;
        }
    }
    return ok;
}

Json FieldTable::Write(const void* obj, FieldContext& ctx) const {
    Json out = Json::object();
    for (const Field& f : _fields)
        if (Find(f.name) == &f) out[f.name] = f.write(obj, ctx);
    return out;
}

// Overridden declarations are skipped, as in Write(), so a redeclared field is copied once, by its
// latest version.
void FieldTable::Copy(const void* src, void* dst, FieldContext& ctx) const {
    for (const Field& f : _fields)
        if (Find(f.name) == &f) f.copy(src, dst, ctx);
}

// ---- codec helpers ----

namespace fielddetail {

bool ReadNumber(const Json& j, double& out, bool integral, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.Fail(integral ? "expected int" : "expected float");
        return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out)) {
        ctx.Fail("not a finite number");
        return false;
    }
    // A whole number written as a float is accepted as an int: 3.0 passes and 3.5 fails.
    if (integral && !j.is_number_integer() && out != std::floor(out)) {
        ctx.Fail("expected int, got " + j.dump());
        return false;
    }
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// Accepts an array, an object with named components or, for colours, a hex string. count must not
// exceed 4, the size of the local buffer. `out` is written only after everything has parsed, so a
// failure leaves the old value intact.
bool ReadFloats(const Json& j, float* out, int count, bool colour, FieldContext& ctx) {
    static const char* axes[] = {"x", "y", "z", "w"};
    static const char* channels[] = {"r", "g", "b", "a"};
    std::string expected = "expected " + std::to_string(count) + " numbers";
    // Components that are not given keep these defaults: {"x": 2} read as three numbers gives 2,
    // 0, 0, and a colour without alpha becomes opaque.
    double v[4] = {0, 0, 0, 1};
    if (colour && j.is_string()) {
        std::string s = j.get<std::string>();
        // Clearing a string of the wrong length sends it to the same error as a missing '#', and
        // guarantees complete digit pairs for the loop below.
        if (s.size() != 7 && s.size() != 9) s.clear();
        if (s.empty() || s[0] != '#') {
            ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return false;
        }
        // i steps over digit pairs that start at s[i + 1], so i / 2 is the channel: "#FF8000"
        // gives 255 / 255 = 1, 128 / 255 = about 0.502, and 0.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) {
                ctx.Fail("bad hex digit in colour '" + s + "'");
                return false;
            }
            v[i / 2] = (hi * 16 + lo) / 255.0;
        }
    } else if (j.is_array()) {
        size_t n = j.size();
        // Three entries are enough for a colour, as its alpha has a default; otherwise the length
        // must match exactly.
        if (!(n == size_t(count) || (colour && n == 3))) {
            ctx.Fail(expected + ", got " + std::to_string(n));
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            ctx.PushScope("[" + std::to_string(i) + "]");
            bool ok = ReadNumber(j[i], v[i], false, ctx);
            ctx.PopScope();
            if (!ok) return false;
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = -1;
            // A colour may use either naming, so "r" and "x" both select index 0.
            for (int i = 0; i < count; ++i)
                if (it.key() == axes[i] || (colour && it.key() == channels[i])) index = i;
            if (index < 0) {
                ctx.Fail("unknown component '" + it.key() + "'");
                return false;
            }
            ctx.PushScope("." + it.key());
            bool ok = ReadNumber(it.value(), v[index], false, ctx);
            ctx.PopScope();
            if (!ok) return false;
        }
    } else {
        ctx.Fail(expected);
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(v[i]);
    return true;
}

Json WriteFloats(const float* v, int count) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) a.push_back(v[i]);
    return a;
}

// GameObject and Transform are answered before the registry is asked. An unregistered type falls
// back to its demangled name without the namespace, so eng::Foo becomes "Foo".
std::string ComponentTypeName(const std::type_info& type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    if (const ComponentInfo* info = ComponentRegistry::Find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it must be freed here; on failure the
    // pointer is null and free does nothing.
    std::free(demangled);
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}

// A null result has two meanings, told apart by `empty`: true means that the JSON deliberately
// names no node, false that an error has already been reported to ctx.
GameObject* ResolveHandlePath(const Json& j, bool& empty, FieldContext& ctx) {
    empty = j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty());
    if (empty) return nullptr;
    if (!j.is_string()) {
        ctx.Fail("expected a node path");
        return nullptr;
    }
    const std::string& path = j.get_ref<const std::string&>();
    GameObject* go = ctx.ResolvePath(path);
    if (!go) ctx.Fail("no node at path '" + path + "'");
    return go;
}

} // namespace fielddetail

// ---- registry ----

bool ComponentRegistry::Register(ComponentInfo info) {
    if (auto p = info.name.rfind("::"); p != std::string::npos) info.name = info.name.substr(p + 2);
    Registry& r = Reg();
    if (auto it = r.byName.find(info.name); it != r.byName.end()) {
        // Registering the same class again succeeds and keeps the first entry; only a different
        // class under the same name is an error.
        if (it->second->type == info.type) return true;
        Log::Error("ComponentRegistry: name '" + info.name + "' is already taken by another class");
        return false;
    }
    if (!info.attach) {
        // The factory is copied into the lambda because info itself is moved from further down.
        auto create = info.create;
        info.attach = [create](GameObject& obj) { return obj.AddComponentInstance(create()); };
    }
    if (!info.fields) {
        info.fields = []() -> const FieldTable& {
            static const FieldTable empty;
            return empty;
        };
    }
    auto owned = std::make_unique<ComponentInfo>(std::move(info));
    r.byName[owned->name] = owned.get();
    // emplace keeps an existing entry, so a class registered under two names is found by type
    // under the first one.
    r.byType.emplace(owned->type, owned.get());
    // The maps must be filled before this line, since the move leaves `owned` null.
    r.infos.push_back(std::move(owned));
    return true;
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::Find(const std::type_info& type) {
    auto it = Reg().byType.find(std::type_index(type));
    return it == Reg().byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    // The map is ordered by name, so the list comes out sorted.
    for (auto& [name, info] : Reg().byName) out.push_back(name);
    return out;
}

} // namespace eng
