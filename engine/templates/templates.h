#pragma once
// Templates: JSON trees of objects under the data folder, loaded by resource
// path ("Prefabs/Stage12" is "<root>/Prefabs/Stage12.json") and instantiated
// under a parent. Files are parsed once and cached.
//
// Template files are the *.json files under the folders listed by Folders()
// ("Prefabs", "UI", "Scenes", "Effects"); other JSON in the data folder
// (atlas data, content configuration) is not a template.
//
// A node:
//   {
//     "name": "Lift", "active": true, "tag": "Untagged", "layer": 0,
//     "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//     "rect": {"anchorMin": [0, 0], ...},        // fields of the registered "RectTransform"
//     "components": [{"type": "LiftCtrl", "enabled": true, "speed": 3, "platform": "Deck"}],
//     "children": [ ...nodes... ]
//   }
// The file holds the root node. Rotation is Euler degrees. A node may instead
// instantiate another template: {"template": "UI/Button", "name": "Play", ...};
// its name/active/tag/layer/transform/rect replace the nested root's, its
// components override fields of the nested root's component of that type
// (or add one), its children are added under the nested root, and
// "overrides": [{"path": "Label", "type": "Text", "text": "Play"}] sets fields
// of components deeper inside it (path from the nested root).
// Handle fields name nodes by path from the root of the template that holds
// the field ("." is the root itself); a nested template's own fields resolve
// inside it.
//
// Instantiation builds every object and component and binds every field
// before the first Awake (inside GameObject::BeginConstruction). Any load
// error fails the whole instantiation: nothing is left in the scene, each
// error is logged as "<file>: node '<path>': <Component>.<field>: <problem>",
// and nullptr is returned. A missing template logs "Template not found: <path>".
#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/fields.h"

namespace eng {

class Templates {
public:
    // Folders (relative to the data roots) that hold templates.
    static const std::vector<std::string>& Folders();
    // Resource paths ("UI/VillageWindow") of every template in every root.
    static std::vector<std::string> List();
    static bool Exists(std::string_view path);

    // The root object of a new instance under `parent` (nullptr: the active
    // scene's root), or nullptr after logging why.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // Same for a document that is not a file; `source` names it in messages.
    static GameObject* InstantiateJson(const Json& root, std::string_view source, Transform* parent = nullptr,
                                       std::vector<std::string>* errors = nullptr);
    // A deep copy of a live object: objects, local poses, active flags and the
    // registered components' fields (handles into the copied tree follow the
    // copy). Components with no registration are not copied (logged once per class).
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    // Builds and discards the template without running any life-cycle
    // callback; true when it loads with no error. Appends messages to errors.
    static bool Validate(std::string_view path, std::vector<std::string>& errors);

    // The template document for a live tree (registered components only).
    static Json Serialize(const GameObject* root);

    // Drops parsed files (after the roots change or files are rewritten).
    static void ClearCache();
};

} // namespace eng
