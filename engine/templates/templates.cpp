#include "engine/templates/templates.h"

#include <map>
#include <set>
#include <typeindex>

#include "engine/core/boot_phases.h"
#include "engine/core/log.h"
#include "engine/templates/assets.h"

namespace eng {
namespace {

const char* const kRectType = "RectTransform";

struct Doc {
    std::string file; // resource file name for messages, "Prefabs/Stage1.json"
    Json root;
    std::string parseError;
};

std::map<std::string, std::shared_ptr<const Doc>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Doc>, std::less<>> cache;
    return cache;
}

// nullptr when no such file; a doc with parseError when it is not JSON.
std::shared_ptr<const Doc> LoadDoc(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = std::string(path) + ".json";
    auto text = Assets::ReadText(file);
    if (!text) return nullptr;
    auto doc = std::make_shared<Doc>();
    doc->file = file;
    try {
        doc->root = Json::parse(*text);
    } catch (const Json::exception& e) {
        // Not only syntax: a number out of range ("1e999") fails here too.
        doc->parseError = e.what();
    }
    cache.emplace(std::string(path), doc);
    return doc;
}

Component* FindOfType(GameObject* go, std::type_index type) {
    for (auto& c : go->components())
        if (std::type_index(typeid(*c)) == type) return c.get();
    return nullptr;
}

std::string NodeMessage(const std::string& file, const std::string& nodePath, std::string_view what) {
    return file + ": node '" + nodePath + "': " + std::string(what);
}

class LoadContext : public FieldContext {
public:
    explicit LoadContext(std::vector<std::string>& errors) : _errors(errors) {}

    void Set(const std::string& file, const std::string& nodePath, const std::string& subject, GameObject* root) {
        _file = &file;
        _nodePath = &nodePath;
        _subject = subject;
        _root = root;
    }
    void Fail(std::string_view what) override {
        _errors.push_back(NodeMessage(*_file, *_nodePath, _subject + ScopeText() + ": " + std::string(what)));
    }
    GameObject* ResolvePath(std::string_view path) override {
        if (path == ".") return _root;
        Transform* t = _root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }
    Object* CopyOf(const Object*) override { return nullptr; }

private:
    std::vector<std::string>& _errors;
    const std::string* _file = nullptr;
    const std::string* _nodePath = nullptr;
    std::string _subject;
    GameObject* _root = nullptr;
};

struct PendingRead {
    Component* comp;
    const ComponentInfo* info;
    const Json* json;
    std::shared_ptr<const Doc> doc; // keeps json alive
    std::string nodePath;
    std::string subject; // "LiftCtrl" or "rect"
    GameObject* root;
    bool isOverride = false; // "path" names the node, not a field
};

class Builder {
public:
    explicit Builder(std::vector<std::string>& errors) : _errors(errors), _ctx(errors) {}

    // Phase 1: objects and components. Returns the node's object (nullptr
    // only when nothing could be created for it).
    GameObject* Node(const Json& node, Transform* parent, const std::shared_ptr<const Doc>& doc, GameObject* root,
                     const std::string& parentPath) {
        const std::string& file = doc->file;
        if (!node.is_object()) {
            _errors.push_back(NodeMessage(file, parentPath.empty() ? "(root)" : parentPath + "/?", "a node must be an object"));
            return nullptr;
        }
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else _errors.push_back(NodeMessage(file, parentPath + "/?", "name: expected string"));
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;

        GameObject* go = nullptr;
        bool nested = false;
        if (auto it = node.find("template"); it != node.end()) {
            nested = true;
            go = Nested(*it, parent, file, path);
            if (!go) return nullptr;
            if (node.contains("name")) go->name = name;
        } else {
            go = GameObject::Create(name, parent);
        }
        if (!root) root = go;

        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "name" || key == "template" || key == "components" || key == "children" || key == "rect" ||
                key == "overrides")
                continue;
            if (key == "active") {
                if (v.is_boolean()) go->SetActive(v.get<bool>());
                else _errors.push_back(NodeMessage(file, path, "active: expected bool"));
            } else if (key == "tag") {
                if (v.is_string()) go->tag = v.get<std::string>();
                else _errors.push_back(NodeMessage(file, path, "tag: expected string"));
            } else if (key == "layer") {
                if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < 32) go->layer = v.get<int>();
                else _errors.push_back(NodeMessage(file, path, "layer: expected an int from 0 to 31"));
            } else if (key == "transform") {
                Pose(v, go, file, path, root);
            } else {
                _errors.push_back(NodeMessage(file, path, "unknown key '" + key + "'"));
            }
        }
        if (auto it = node.find("rect"); it != node.end()) {
            const ComponentInfo* info = ComponentRegistry::Find(kRectType);
            if (!info) {
                _errors.push_back(NodeMessage(file, path, "rect: no RectTransform component is registered"));
            } else {
                Component* c = FindOfType(go, info->type);
                if (!c) c = info->attach(*go);
                _reads.push_back({c, info, &*it, doc, path, "rect", root});
            }
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) _errors.push_back(NodeMessage(file, path, "components: expected a list"));
            else
                for (size_t i = 0; i < it->size(); ++i) ComponentEntry((*it)[i], i, go, doc, path, root, nested);
        }
        if (auto it = node.find("overrides"); it != node.end()) {
            if (!nested) _errors.push_back(NodeMessage(file, path, "overrides: only a nested template node has them"));
            else if (!it->is_array()) _errors.push_back(NodeMessage(file, path, "overrides: expected a list"));
            else
                for (size_t i = 0; i < it->size(); ++i) Override((*it)[i], i, go, doc, path, root);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) _errors.push_back(NodeMessage(file, path, "children: expected a list"));
            else
                for (const Json& child : *it) Node(child, go->transform(), doc, root, path);
        }
        return go;
    }

    // Phase 2: every field, once every object of the tree exists.
    void BindFields() {
        for (PendingRead& r : _reads) {
            _ctx.Set(r.doc->file, r.nodePath, r.subject, r.root);
            if (r.isOverride) r.info->fields().Read(r.comp, *r.json, _ctx, {"type", "enabled", "path"});
            else r.info->fields().Read(r.comp, *r.json, _ctx, {"type", "enabled"});
        }
        _reads.clear();
    }

    std::vector<std::string> stack; // templates being built, to catch cycles

private:
    GameObject* Nested(const Json& ref, Transform* parent, const std::string& file, const std::string& path) {
        if (!ref.is_string()) {
            _errors.push_back(NodeMessage(file, path, "template: expected a template path"));
            return nullptr;
        }
        std::string target = ref.get<std::string>();
        for (auto& s : stack)
            if (s == target) {
                _errors.push_back(NodeMessage(file, path, "template '" + target + "' includes itself"));
                return nullptr;
            }
        auto doc = LoadDoc(target);
        if (!doc) {
            _errors.push_back(NodeMessage(file, path, "template '" + target + "' not found"));
            return nullptr;
        }
        if (!doc->parseError.empty()) {
            _errors.push_back(doc->file + ": " + doc->parseError);
            return nullptr;
        }
        stack.push_back(target);
        GameObject* go = Node(doc->root, parent, doc, nullptr, "");
        stack.pop_back();
        return go;
    }

    void Pose(const Json& v, GameObject* go, const std::string& file, const std::string& path, GameObject* root) {
        if (!v.is_object()) {
            _errors.push_back(NodeMessage(file, path, "transform: expected an object"));
            return;
        }
        _ctx.Set(file, path, "transform", root);
        Transform* t = go->transform();
        for (auto it = v.begin(); it != v.end(); ++it) {
            glm::vec3 value{0.0f};
            _ctx.PushScope("." + it.key());
            bool known = it.key() == "position" || it.key() == "rotation" || it.key() == "scale";
            if (!known) _ctx.Fail("unknown field");
            else if (FieldCodec<glm::vec3>::Read(it.value(), value, _ctx)) {
                if (it.key() == "position") t->localPosition = value;
                else if (it.key() == "rotation") t->SetLocalEulerAngles(value);
                else t->localScale = value;
            }
            _ctx.PopScope();
        }
    }

    void ComponentEntry(const Json& entry, size_t index, GameObject* go, const std::shared_ptr<const Doc>& doc,
                        const std::string& path, GameObject* root, bool nested) {
        const std::string& file = doc->file;
        std::string where = "components[" + std::to_string(index) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            _errors.push_back(NodeMessage(file, path, where + ": expected an object with a \"type\""));
            return;
        }
        std::string type = entry["type"].get<std::string>();
        const ComponentInfo* info = ComponentRegistry::Find(type);
        if (!info) {
            _errors.push_back(NodeMessage(file, path, where + ": unknown component '" + type + "'"));
            return;
        }
        // A nested template's node overrides the component it already has.
        Component* c = nested ? FindOfType(go, info->type) : nullptr;
        if (!c) c = info->attach(*go);
        if (!c) {
            _errors.push_back(NodeMessage(file, path, type + ": could not be added"));
            return;
        }
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (it->is_boolean()) c->SetEnabled(it->get<bool>());
            else _errors.push_back(NodeMessage(file, path, type + ".enabled: expected bool"));
        }
        _reads.push_back({c, info, &entry, doc, path, type, root});
    }

    // {"path": "Label", "type": "Text", "text": "Play"}: fields of a component
    // deeper inside a nested template ("path" from the nested root).
    void Override(const Json& entry, size_t index, GameObject* go, const std::shared_ptr<const Doc>& doc,
                  const std::string& path, GameObject* root) {
        const std::string& file = doc->file;
        std::string where = "overrides[" + std::to_string(index) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
            (entry.contains("path") && !entry["path"].is_string())) {
            _errors.push_back(NodeMessage(file, path, where + ": expected an object with a \"type\" and a \"path\""));
            return;
        }
        std::string type = entry["type"].get<std::string>();
        std::string sub = entry.value("path", std::string());
        Transform* t = sub.empty() || sub == "." ? go->transform() : go->transform()->Find(sub);
        if (!t) {
            _errors.push_back(NodeMessage(file, path, where + ": no node at path '" + sub + "'"));
            return;
        }
        const ComponentInfo* info = ComponentRegistry::Find(type);
        Component* c = info ? FindOfType(t->gameObject(), info->type) : nullptr;
        if (!c) {
            _errors.push_back(NodeMessage(file, path, where + ": node '" + sub + "' has no " + type));
            return;
        }
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (it->is_boolean()) c->SetEnabled(it->get<bool>());
            else _errors.push_back(NodeMessage(file, path, type + ".enabled: expected bool"));
        }
        _reads.push_back({c, info, &entry, doc, sub.empty() ? path : path + "/" + sub, type, root, true});
    }

    std::vector<std::string>& _errors;
    LoadContext _ctx;
    std::vector<PendingRead> _reads;
};

// Builds one document; on any error nothing stays in the scene. `keep`
// false builds and discards (validation). Returns the root when kept.
GameObject* Build(const std::shared_ptr<const Doc>& doc, std::string_view path, Transform* parent,
                  std::vector<std::string>& errors, bool keep) {
    if (!doc->parseError.empty()) {
        errors.push_back(doc->file + ": " + doc->parseError);
        return nullptr;
    }
    size_t before = errors.size();
    GameObject::BeginConstruction();
    Builder b(errors);
    if (!path.empty()) b.stack.emplace_back(path);
    GameObject* root = b.Node(doc->root, parent, doc, nullptr, "");
    if (root) b.BindFields();
    bool ok = root && errors.size() == before;
    if ((!ok || !keep) && root) GameObject::DestroyImmediate(root);
    GameObject::EndConstruction();
    return ok && keep ? root : nullptr;
}

void LogErrors(const std::vector<std::string>& errors) {
    for (auto& e : errors) Log::Error(e);
}

// ---- copies ----

class CopyContext : public FieldContext {
public:
    std::map<uint64_t, Object*> copies; // original id -> copy
    std::string subject;
    void Fail(std::string_view what) override { Log::Error("Instantiate copy: " + subject + ": " + std::string(what)); }
    GameObject* ResolvePath(std::string_view) override { return nullptr; }
    std::optional<std::string> PathOf(const GameObject*) override { return std::nullopt; }
    Object* CopyOf(const Object* original) override {
        auto it = copies.find(original->Id().Raw());
        return it == copies.end() ? nullptr : it->second;
    }
};

struct CopyPair {
    const Component* from;
    Component* to;
    const ComponentInfo* info;
};

GameObject* CopyTree(const GameObject* src, Transform* parent, CopyContext& ctx, std::vector<CopyPair>& pairs) {
    GameObject* go = GameObject::Create(src->name, parent);
    go->tag = src->tag;
    go->layer = src->layer;
    if (!src->activeSelf()) go->SetActive(false);
    Transform* t = go->transform();
    t->localPosition = src->transform()->localPosition;
    t->localRotation = src->transform()->localRotation;
    t->localScale = src->transform()->localScale;
    ctx.copies[src->Id().Raw()] = go;
    ctx.copies[src->transform()->Id().Raw()] = t;
    for (auto& c : src->components()) {
        if (c.get() == src->transform()) continue;
        const ComponentInfo* info = ComponentRegistry::Find(typeid(*c));
        if (!info) {
            static std::set<std::type_index> warned;
            if (warned.insert(typeid(*c)).second)
                Log::Warning("Instantiate copy: " + fielddetail::ComponentTypeName(typeid(*c)) +
                             " has no registration and is not copied");
            continue;
        }
        Component* copy = FindOfType(go, info->type);
        if (!copy) copy = info->attach(*go);
        if (!copy) continue;
        copy->SetEnabled(c->enabled());
        ctx.copies[c->Id().Raw()] = copy;
        pairs.push_back({c.get(), copy, info});
    }
    for (Transform* child : src->transform()->children()) CopyTree(child->gameObject(), t, ctx, pairs);
    return go;
}

// ---- serialisation ----

class SaveContext : public FieldContext {
public:
    const GameObject* root = nullptr;
    std::string subject;
    void Fail(std::string_view what) override { Log::Warning("Serialize: " + subject + ": " + std::string(what)); }
    GameObject* ResolvePath(std::string_view) override { return nullptr; }
    std::optional<std::string> PathOf(const GameObject* obj) override {
        if (obj == root) return std::string(".");
        std::string path;
        for (const Transform* t = obj->transform(); t; t = t->parent()) {
            if (t == root->transform()) return path;
            path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
        }
        return std::nullopt;
    }
    Object* CopyOf(const Object*) override { return nullptr; }
};

Json SaveNode(const GameObject* go, SaveContext& ctx) {
    Json node = Json::object();
    node["name"] = go->name;
    if (!go->activeSelf()) node["active"] = false;
    if (go->tag != "Untagged") node["tag"] = go->tag;
    if (go->layer != 0) node["layer"] = go->layer;
    const Transform* t = go->transform();
    Json pose = Json::object();
    pose["position"] = fielddetail::WriteFloats(&t->localPosition[0], 3);
    glm::vec3 euler = t->localEulerAngles();
    pose["rotation"] = fielddetail::WriteFloats(&euler[0], 3);
    pose["scale"] = fielddetail::WriteFloats(&t->localScale[0], 3);
    node["transform"] = pose;
    Json comps = Json::array();
    for (auto& c : go->components()) {
        if (c.get() == t) continue;
        const ComponentInfo* info = ComponentRegistry::Find(typeid(*c));
        if (!info) continue;
        ctx.subject = go->name + "/" + info->name;
        Json fields = info->fields().Write(c.get(), ctx);
        if (info->name == kRectType) {
            node["rect"] = fields;
            continue;
        }
        Json entry = Json::object();
        entry["type"] = info->name;
        if (!c->enabled()) entry["enabled"] = false;
        for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = it.value();
        comps.push_back(entry);
    }
    if (!comps.empty()) node["components"] = comps;
    if (t->childCount() > 0) {
        Json children = Json::array();
        for (Transform* child : t->children()) children.push_back(SaveNode(child->gameObject(), ctx));
        node["children"] = children;
    }
    return node;
}

} // namespace

const std::vector<std::string>& Templates::Folders() {
    static const std::vector<std::string> folders{"Prefabs", "UI", "Scenes", "Effects"};
    return folders;
}

std::vector<std::string> Templates::List() {
    std::vector<std::string> out;
    for (const std::string& folder : Folders())
        for (std::string& file : Assets::List(folder, ".json")) out.push_back(file.substr(0, file.size() - 5));
    return out;
}

bool Templates::Exists(std::string_view path) {
    if (Cache().count(path)) return true;
    return Assets::Exists(std::string(path) + ".json");
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    BootPhases::Scope phase("templates");
    auto doc = LoadDoc(path);
    if (!doc) {
        Log::Error("Template not found: " + std::string(path));
        return nullptr;
    }
    std::vector<std::string> errors;
    GameObject* root = Build(doc, path, parent, errors, true);
    LogErrors(errors);
    return root;
}

GameObject* Templates::InstantiateJson(const Json& rootNode, std::string_view source, Transform* parent,
                                       std::vector<std::string>* errors) {
    BootPhases::Scope phase("templates");
    auto doc = std::make_shared<Doc>();
    doc->file = std::string(source);
    doc->root = rootNode;
    std::vector<std::string> local;
    std::vector<std::string>& out = errors ? *errors : local;
    size_t before = out.size();
    GameObject* root = Build(doc, "", parent, out, true);
    LogErrors(std::vector<std::string>(out.begin() + std::ptrdiff_t(before), out.end()));
    return root;
}

GameObject* Templates::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject::BeginConstruction();
    CopyContext ctx;
    std::vector<CopyPair> pairs;
    GameObject* root = CopyTree(original, parent, ctx, pairs);
    for (CopyPair& p : pairs) {
        ctx.subject = original->name + ": " + p.info->name;
        p.info->fields().Copy(p.from, p.to, ctx);
    }
    GameObject::EndConstruction();
    return root;
}

bool Templates::Validate(std::string_view path, std::vector<std::string>& errors) {
    auto doc = LoadDoc(path);
    if (!doc) {
        errors.push_back("Template not found: " + std::string(path));
        return false;
    }
    size_t before = errors.size();
    Build(doc, path, nullptr, errors, false);
    return errors.size() == before;
}

Json Templates::Serialize(const GameObject* root) {
    if (!root) return nullptr;
    SaveContext ctx;
    ctx.root = root;
    return SaveNode(root, ctx);
}

void Templates::ClearCache() { Cache().clear(); }

} // namespace eng
